#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <functional>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/tests/DialogTestSupport.h"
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

    // A text that is no number yet ("-", the digits never typed; "300.5." cannot be typed at all)
    // keeps the value, and the user is told so, by the column's heading, as a dialog's field is.
    g.grid.setHorizontalHeaderLabels({"Fz\n(kN)", "Mx\n(kN.m)", "My\n(kN.m)"});
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages scoped(messages);
    QTest::keyClick(&g.grid, Qt::Key_Return);
    editor = g.Editor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "300.5.");
    EXPECT_EQ(editor->text(), "300.5") << "the second point is refused as it is typed";
    editor->selectAll();
    QTest::keyClicks(editor, "-");
    QTest::keyClick(editor, Qt::Key_Tab);
    testsupport::Settle(50);
    EXPECT_TRUE(CORVAGridCtrl::ItemNumber(g.grid.item(1, 1), value));
    EXPECT_EQ(value, 11.0) << "text that is not a number keeps the value";
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Mx (kN.m) » : entrez un nombre."});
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

namespace {

// A grid that its owner rebuilds row by row whenever a value changes, as the load dialogs do when a
// limit state brings a column in: the rebuild runs inside the commit of the grid's own editor.
struct RefillingGrid {
    static inline const std::vector<std::string> kStates{"ELU", "ELS", "Accidentel"};
    struct Row {
        int state;
        double a, b;
    };
    CORVAGridCtrl grid;
    std::vector<Row> rows{{0, 1.0, 2.0}, {1, 3.0, 4.0}, {0, 5.0, 6.0}};
    int refills = 0;
    bool filling = false;

    RefillingGrid()
    {
        grid.setColumnCount(3);
        Fill();
        grid.resize(400, 200);
        QObject::connect(&grid, &QTableWidget::itemChanged, [this](QTableWidgetItem* item) {
            if (filling)
                return;
            Row& row = rows[static_cast<std::size_t>(item->row())];
            if (item->column() == 0) {
                const auto it = std::find(kStates.begin(), kStates.end(), item->text().toStdString());
                row.state = static_cast<int>(it - kStates.begin());
            } else {
                double value = 0.0;
                if (!CORVAGridCtrl::ItemNumber(item, value))
                    return;
                (item->column() == 1 ? row.a : row.b) = value;
            }
            grid.RefillAfterEdit([this] { Fill(); });
        });
        testsupport::ShowActive(grid);
        grid.setFocus();
    }
    void Fill()
    {
        filling = true;
        ++refills;
        grid.setRowCount(0);
        grid.setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < grid.rowCount(); ++r) {
            const Row& row = rows[static_cast<std::size_t>(r)];
            grid.setItem(r, 0, CreateOptionGridItem(row.state, kStates));
            grid.setItem(r, 1, CORVAGridCtrl::CreateNumberItem(row.a));
            grid.setItem(r, 2, CORVAGridCtrl::CreateNumberItem(row.b));
        }
        filling = false;
    }
    QLineEdit* Edit() { return grid.findChild<QLineEdit*>(); }
    QComboBox* Combo() { return grid.findChild<QComboBox*>(); }
};

} // namespace

// Every way an edit ends (Enter, Tab, the caret past the number's end, a choice confirmed, the
// current cell moved while editing) stores the value and leaves the cursor where the user asked,
// with no complaint from Qt about the editor, although the owner rebuilt the grid under it.
TEST(ORVAGridCtrlWidget, AnEditThatRebuildsTheGridEndsCleanlyWhereverTheUserLeavesIt)
{
    struct Case {
        const char* why;
        int row, column;
        std::function<void(RefillingGrid&)> edit;
        std::function<double(const RefillingGrid&)> stored;
        double want;
        int currentRow, currentColumn;
    };
    const auto typeThen = [](const char* text, Qt::Key key) {
        return [text, key](RefillingGrid& g) {
            QTest::keyClick(&g.grid, Qt::Key_Return);
            QLineEdit* edit = g.Edit();
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, key);
        };
    };
    const Case cases[] = {
        {"Enter: one row down", 0, 1, typeThen("7,5", Qt::Key_Return),
         [](const RefillingGrid& g) { return g.rows[0].a; }, 7.5, 1, 1},
        {"Tab: one column right", 1, 1, typeThen("-2", Qt::Key_Tab),
         [](const RefillingGrid& g) { return g.rows[1].a; }, -2.0, 1, 2},
        {"Right past the end: the next cell", 2, 1, typeThen("8", Qt::Key_Right),
         [](const RefillingGrid& g) { return g.rows[2].a; }, 8.0, 2, 2},
        {"a choice confirmed with Enter", 1, 0,
         [](RefillingGrid& g) {
             QTest::keyClick(&g.grid, Qt::Key_Return);
             QComboBox* combo = g.Combo();
             ASSERT_NE(combo, nullptr);
             combo->setCurrentIndex(2);
             QTest::keyClick(combo, Qt::Key_Return);
         },
         [](const RefillingGrid& g) { return g.rows[1].state; }, 2, 2, 0},
        {"the cell moved by the program while editing", 0, 2,
         [](RefillingGrid& g) {
             QTest::keyClick(&g.grid, Qt::Key_Return);
             QLineEdit* edit = g.Edit();
             ASSERT_NE(edit, nullptr);
             edit->selectAll();
             QTest::keyClicks(edit, "9");
             g.grid.setCurrentCell(1, 1); // a middle row: a further step down would show
         },
         [](const RefillingGrid& g) { return g.rows[0].b; }, 9.0, 1, 1},
    };
    for (const Case& c : cases) {
        RefillingGrid g;
        testsupport::QtWarningRecorder qt;
        g.grid.setCurrentCell(c.row, c.column);
        c.edit(g);
        testsupport::Settle(50);
        EXPECT_EQ(qt.Warnings(), std::vector<std::string>{}) << c.why;
        EXPECT_EQ(c.stored(g), c.want) << c.why;
        EXPECT_EQ(g.refills, 2) << c.why << ": built once, rebuilt once after the edit";
        EXPECT_EQ(g.Edit(), nullptr) << c.why;
        EXPECT_EQ(g.grid.currentRow(), c.currentRow) << c.why;
        EXPECT_EQ(g.grid.currentColumn(), c.currentColumn) << c.why;
        double shown = 0.0;
        if (c.column == 0)
            EXPECT_EQ(g.grid.item(c.row, 0)->text().toStdString(), RefillingGrid::kStates[2]) << c.why;
        else
            EXPECT_TRUE(CORVAGridCtrl::ItemNumber(g.grid.item(c.row, c.column), shown) && shown == c.want) << c.why;
    }
}

// Up and Down while a number is being edited store it and move one row, as on a cell that is not
// being edited; Down on the last row stores the number before the owner appends a row.
TEST(ORVAGridCtrlWidget, ArrowsWhileEditingStoreTheNumberAndMoveOneRow)
{
    struct Case {
        const char* why;
        int row;
        Qt::Key key;
        int currentRow;
    };
    const Case cases[] = {
        {"Down", 0, Qt::Key_Down, 1},
        {"Up", 2, Qt::Key_Up, 1},
    };
    for (const Case& c : cases) {
        RefillingGrid g;
        testsupport::QtWarningRecorder qt;
        g.grid.setCurrentCell(c.row, 2);
        QTest::keyClick(&g.grid, Qt::Key_Return);
        QLineEdit* edit = g.Edit();
        ASSERT_NE(edit, nullptr) << c.why;
        edit->selectAll();
        QTest::keyClicks(edit, "12");
        QTest::keyClick(edit, c.key);
        testsupport::Settle(50);
        EXPECT_EQ(qt.Warnings(), std::vector<std::string>{}) << c.why;
        EXPECT_EQ(g.rows[static_cast<std::size_t>(c.row)].b, 12.0) << c.why;
        EXPECT_EQ(g.grid.currentRow(), c.currentRow) << c.why;
        EXPECT_EQ(g.grid.currentColumn(), 2) << c.why;
    }

    RefillingGrid g;
    testsupport::QtWarningRecorder qt;
    QObject::connect(&g.grid, &CORVAGridCtrl::InsertNewRecord, [&g](int, int, int column) {
        g.rows.push_back({0, 0.0, 0.0});
        g.Fill();
        g.grid.setCurrentCell(static_cast<int>(g.rows.size()) - 1, column);
    });
    g.grid.setCurrentCell(2, 1);
    QTest::keyClick(&g.grid, Qt::Key_Return);
    QLineEdit* edit = g.Edit();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "4,25");
    QTest::keyClick(edit, Qt::Key_Down);
    testsupport::Settle(50);
    EXPECT_EQ(qt.Warnings(), std::vector<std::string>{});
    EXPECT_EQ(g.rows[2].a, 4.25) << "the number typed on the last row is kept";
    ASSERT_EQ(g.rows.size(), 4u);
    EXPECT_EQ(g.grid.currentRow(), 3);
    EXPECT_EQ(g.grid.currentColumn(), 1);
}

// Escape leaves the stored value as it was, and the rebuild an edit asked for never moves a value to
// another row nor loses one: an edit begun on the next row as soon as the rebuild has run ends in its
// own row, kept or reverted as its key says, and so does one followed by the owner removing a row.
// The keys reach the editor that has the focus, with the events posted meanwhile delivered between
// them, as the event loop does.
TEST(ORVAGridCtrlWidget, EscapeKeepsTheStoredValueAndEditsAroundARebuildKeepTheirRows)
{
    const auto key = [](Qt::Key k) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, k);
        QCoreApplication::sendPostedEvents();
    };
    const auto open = [&key](RefillingGrid& g, int row, int column) {
        g.grid.setCurrentCell(row, column);
        key(Qt::Key_Return);
    };
    const auto type = [&key](RefillingGrid& g, const char* text, Qt::Key end) {
        auto* edit = qobject_cast<QLineEdit*>(g.grid.indexWidget(g.grid.currentIndex()));
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        key(end);
    };
    const auto choose = [&key](RefillingGrid& g, int index, Qt::Key end) {
        auto* combo = qobject_cast<QComboBox*>(g.grid.indexWidget(g.grid.currentIndex()));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
        key(end);
    };
    struct Case {
        const char* why;
        std::function<void(RefillingGrid&)> act;
        double a0, a1; // column 1 of rows 0 and 1 afterwards
        int state1;    // column 0 of row 1 afterwards
    };
    const Case cases[] = {
        {"Escape on a number", [&](RefillingGrid& g) { open(g, 0, 1); type(g, "77", Qt::Key_Escape); }, 1.0, 3.0, 1},
        {"Escape on a choice", [&](RefillingGrid& g) { open(g, 1, 0); choose(g, 2, Qt::Key_Escape); }, 1.0, 3.0, 1},
        {"Enter, then the next row edited and Escape",
         [&](RefillingGrid& g) {
             open(g, 0, 1);
             type(g, "7", Qt::Key_Return);
             key(Qt::Key_Return);
             type(g, "9", Qt::Key_Escape);
         },
         7.0, 3.0, 1},
        {"Enter, then the next row edited and Enter",
         [&](RefillingGrid& g) {
             open(g, 0, 1);
             type(g, "7", Qt::Key_Return);
             key(Qt::Key_Return);
             type(g, "9", Qt::Key_Return);
         },
         7.0, 9.0, 1},
        {"a choice, then the number beside it",
         [&](RefillingGrid& g) {
             open(g, 1, 0);
             choose(g, 2, Qt::Key_Tab);
             key(Qt::Key_Return);
             type(g, "8", Qt::Key_Return);
         },
         1.0, 8.0, 2},
        {"Enter, then the first row removed by the owner",
         [&](RefillingGrid& g) {
             open(g, 1, 1);
             type(g, "6", Qt::Key_Return);
             g.rows.erase(g.rows.begin());
             g.Fill();
         },
         6.0, 5.0, 0},
    };
    for (const Case& c : cases) {
        RefillingGrid g;
        testsupport::QtWarningRecorder qt;
        c.act(g);
        testsupport::Settle(50);
        EXPECT_EQ(qt.Warnings(), std::vector<std::string>{}) << c.why;
        EXPECT_EQ(g.Edit(), nullptr) << c.why;
        EXPECT_EQ(g.Combo(), nullptr) << c.why;
        EXPECT_EQ(g.rows[0].a, c.a0) << c.why;
        EXPECT_EQ(g.rows[1].a, c.a1) << c.why;
        EXPECT_EQ(g.rows[1].state, c.state1) << c.why;
        // The grid shows what is stored.
        ASSERT_EQ(g.grid.rowCount(), static_cast<int>(g.rows.size())) << c.why;
        for (int r = 0; r < g.grid.rowCount(); ++r) {
            const RefillingGrid::Row& row = g.rows[static_cast<std::size_t>(r)];
            double shown = 0.0;
            EXPECT_TRUE(CORVAGridCtrl::ItemNumber(g.grid.item(r, 1), shown) && shown == row.a) << c.why << " row " << r;
            EXPECT_EQ(g.grid.item(r, 0)->text().toStdString(), RefillingGrid::kStates[static_cast<std::size_t>(row.state)])
                << c.why << " row " << r;
        }
    }
}
