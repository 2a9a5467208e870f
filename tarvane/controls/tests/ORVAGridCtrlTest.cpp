#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <cmath>

#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"
#include "tarvane/model/Projet.h"

namespace {

struct LoadGrid {
    CORVAGridCtrl grid;
    std::vector<std::tuple<int, int, int>> requests;
    LoadGrid()
    {
        grid.SetControlId(1301);
        grid.setRowCount(2);
        grid.setColumnCount(3);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setItem(r, c, CORVAGridCtrl::CreateNumberItem(10.0 * r + c));
        grid.resize(400, 200);
        QObject::connect(&grid, &CORVAGridCtrl::InsertNewRecord,
                         [this](int id, int row, int column) { requests.emplace_back(id, row, column); });
        testsupport::ShowActive(grid);
        grid.setFocus();
    }
    QLineEdit* Editor() { return grid.findChild<QLineEdit*>(); }
};

} // namespace

TEST(ORVAGridCtrlWidget, EnterEditsThenMovesDownAndTabMovesRight)
{
    LoadGrid g;
    g.grid.setCurrentCell(0, 1);
    QTest::keyClick(&g.grid, Qt::Key_Return);
    QLineEdit* editor = g.Editor();
    ASSERT_NE(editor, nullptr) << "Enter on a cell starts editing it";
    editor->selectAll();
    QTest::keyClicks(editor, "2,5");
    QTest::keyClick(editor, Qt::Key_Return);
    testsupport::Settle(50);
    double value = 0.0;
    EXPECT_TRUE(CORVAGridCtrl::ItemNumber(g.grid.item(0, 1), value));
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(g.grid.item(0, 1)->text(), "2.5");
    EXPECT_EQ(g.grid.currentRow(), 1);
    EXPECT_EQ(g.grid.currentColumn(), 1);

    QTest::keyClick(&g.grid, Qt::Key_Return);
    editor = g.Editor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Tab);
    testsupport::Settle(50);
    EXPECT_TRUE(CORVAGridCtrl::ItemNumber(g.grid.item(1, 1), value));
    EXPECT_EQ(value, 11.0) << "text that is not a number keeps the value";
    EXPECT_EQ(g.grid.currentRow(), 1);
    EXPECT_EQ(g.grid.currentColumn(), 2);
}

TEST(ORVAGridCtrlWidget, CaretKeysStayInTheNumberUntilItsEdge)
{
    LoadGrid g;
    g.grid.setCurrentCell(1, 1);
    QTest::keyClick(&g.grid, Qt::Key_F2);
    QLineEdit* editor = g.Editor();
    ASSERT_NE(editor, nullptr);
    editor->setText("12.5");
    editor->setCursorPosition(2);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(editor->cursorPosition(), 1) << "the caret moves, not the cell";
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(editor->cursorPosition(), 0);
    QTest::keyClick(editor, Qt::Key_Left);
    testsupport::Settle(50);
    EXPECT_EQ(g.grid.currentColumn(), 0) << "at the first character Left moves to the previous cell";
    double value = 0.0;
    EXPECT_TRUE(CORVAGridCtrl::ItemNumber(g.grid.item(1, 1), value));
    EXPECT_EQ(value, 12.5) << "the edit was stored on the way";
}

TEST(ORVAGridCtrlWidget, DownOnTheLastRowAsksTheDialogForARow)
{
    LoadGrid g;
    g.grid.setCurrentCell(1, 2);
    QTest::keyClick(&g.grid, Qt::Key_Down);
    EXPECT_TRUE(g.requests.empty()) << "posted: it arrives after the key";
    testsupport::Settle(50);
    ASSERT_EQ(g.requests.size(), 1u);
    EXPECT_EQ(g.requests[0], std::make_tuple(1301, 1, 2));
    EXPECT_EQ(g.grid.currentRow(), 1) << "the grid does not move";
    g.grid.setCurrentCell(0, 0);
    QTest::keyClick(&g.grid, Qt::Key_Down);
    testsupport::Settle(50);
    EXPECT_EQ(g.requests.size(), 1u);
    EXPECT_EQ(g.grid.currentRow(), 1);
}

TEST(ORVAGridCtrlWidget, OptionItemsOfferEachOptionOnce)
{
    std::unique_ptr<QTableWidgetItem> item(CreateOptionGridItem(2, {"Battu", "Foré", "Battu"}));
    EXPECT_EQ(item->text(), "Battu");
    EXPECT_EQ(item->data(kGridOptionsRole).toStringList(), (QStringList{"Battu", "Foré"}));
    EXPECT_EQ(item->data(kGridOptionDataRole).toList(), (QVariantList{0, 1}));
    std::unique_ptr<QTableWidgetItem> outside(CreateOptionGridItem(5, {"Battu"}));
    EXPECT_EQ(outside->text(), "");
}

TEST(ORVAGridCtrlWidget, TheInertiaButtonFillsInThePilesSectionConstant)
{
    auto project = std::make_unique<CProjet>();
    ScopedCurrentProject use(*project);
    g_GroupePieux.nNbPieux = 2;
    g_GroupePieux.vPieux.resize(2);
    g_GroupePieux.vPieux[1].bSectionCirculaire = true;
    g_GroupePieux.vPieux[1].dB = 0.6; // m: d = 60 cm

    CORVAGridCtrl grid;
    grid.setRowCount(1);
    grid.setColumnCount(2);
    auto* iw = new CGPIntertieButtonsItem(5.0, CGPIntertieButtonsItem::kIw, 1);
    auto* it = new CGPIntertieButtonsItem(5.0, CGPIntertieButtonsItem::kIt, 1);
    grid.setItem(0, 0, iw);
    grid.setItem(0, 1, it);
    grid.setColumnWidth(0, 150);
    grid.resize(400, 120);
    testsupport::ShowActive(grid);
    const QRect cell = grid.visualItemRect(iw);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CGPIntertieButtonsItem::ButtonRect(cell).center());
    double value = 0.0;
    ASSERT_TRUE(CORVAGridCtrl::ItemNumber(iw, value));
    // Circular section of 60 cm: I = pi d^4 / 64 = pi x 202500 = 636172.512 cm4; It = 2 I.
    EXPECT_NEAR(value, 636172.5124, 1e-3);
    it->OnClickButton();
    ASSERT_TRUE(CORVAGridCtrl::ItemNumber(it, value));
    EXPECT_NEAR(value, 1272345.0249, 1e-3);

    CGPIntertieButtonsItem missing(7.0, CGPIntertieButtonsItem::kIv, 5);
    missing.OnClickButton();
    ASSERT_TRUE(CORVAGridCtrl::ItemNumber(&missing, value));
    EXPECT_EQ(value, 7.0) << "a pile that does not exist changes nothing";
}

// A group caption spans its columns on the header's first line: the upper half over the group is
// drawn once across the columns (no section edge between them), the ungrouped columns keep a
// caption over both lines, and a hidden column leaves the caption over the visible ones.
TEST(ORVAGridCtrlWidget, HeaderGroupsSpanTheirColumnsOnTheFirstLine)
{
    CORVAGridCtrl grid;
    grid.setColumnCount(4);
    grid.SetHeaderGroups({{1, 2, QStringLiteral("Position (m)")}});
    grid.setHorizontalHeaderLabels({"N°", "x", "y", "L (m)"});
    for (int c = 0; c < 4; ++c)
        grid.setColumnWidth(c, 80);
    grid.resize(400, 120);
    testsupport::ShowActive(grid);
    QHeaderView* header = grid.horizontalHeader();
    EXPECT_EQ(grid.HeaderLineCount(), 2);
    EXPECT_EQ(header->height(), 2 * (grid.fontMetrics().height() + 6));
    EXPECT_EQ(header->sectionSize(1), 80) << "the widths set after the groups stay";

    // Compare the header's pixel columns at the edge between x and y: in the lower half the edge
    // is drawn, in the upper half the group's caption box runs over it.
    const auto column = [](const QImage& image, int x, int top, int bottom) {
        std::vector<QRgb> pixels;
        for (int y = top; y < bottom; ++y)
            pixels.push_back(image.pixel(x, y));
        return pixels;
    };
    const QImage image = header->grab().toImage();
    const int edge = header->sectionViewportPosition(2) - 1;
    const int half = header->height() / 2;
    EXPECT_NE(column(image, edge, half + 3, header->height() - 3), column(image, edge - 6, half + 3, header->height() - 3))
        << "the lower line shows the edge between x and y";
    EXPECT_EQ(column(image, edge, 3, 4), column(image, edge - 20, 3, 4)) << "the upper line runs across it";
    if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
        grid.grab().save(QString::fromUtf8(out) + "/grid-header-groups.png");

    grid.setColumnHidden(1, true);
    const QImage hidden = header->grab().toImage();
    EXPECT_NE(hidden, image);
}
