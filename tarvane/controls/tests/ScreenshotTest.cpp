/*
 * Each test builds a control in code, shows it, grabs it into a QImage and compares chosen pixels
 * with expected colours. The probe points come from the geometry functions of the controls
 * themselves (cell rectangles, check-box strokes, button and text rectangles), so a probe follows
 * the layout instead of repeating its numbers. Fixed drawing constants are compared exactly, while
 * palette colours go through a tolerant comparison. State has to be set before the grab, because
 * the image is a snapshot that later changes to the control don't touch.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>
#include <QString>
#include <QTest>

#include "platform/qt/tests/Pixels.h"
#include "tarvane/controls/AdvComboBox.h"
#include "tarvane/controls/CellGeometry.h"
#include "tarvane/controls/DropWnd.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/XHeaderCtrl.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"

// One picture per family of controls, rendered offscreen and checked at a few pixels whose colour
// the drawing rules fix (check-box frame and mark, progress trough and bar, the selection).

namespace {

platform::Colour At(const QImage& image, QPoint p)
{
    return pixels::at(image, p.x(), p.y());
}

// Alpha is dropped, so a palette colour can be compared with an image pixel read through At.
platform::Colour FromQ(const QColor& c)
{
    return platform::Colour::rgb(c.red(), c.green(), c.blue());
}

} // namespace

TEST(ControlsScreenshot, ListCellsDrawCheckBoxesProgressBarsAndDisabledRows)
{
    CXListCtrl list;
    list.resize(360, 160);
    list.InsertColumn(0, "Pieu", controls::ColumnAlignment::Left, 80);
    list.InsertColumn(1, "Actif", controls::ColumnAlignment::Left, 70);
    list.InsertColumn(2, "Avancement", controls::ColumnAlignment::Left, 101);
    for (int row = 0; row < 2; ++row) {
        list.InsertItem(row, "P" + std::to_string(row + 1));
        list.SetCheckbox(row, 1, 1);
        list.SetProgress(row, 2, false, "");
    }
    // Only row 0 moves to 50; row 1 keeps an unfilled bar for the empty-trough check below.
    list.UpdateProgress(0, 2, 50);
    list.SetEnabled(1, false);
    // The header takes 2 for its checked state, where the cells above take 1; the two scales are
    // not interchangeable.
    list.SetHeaderCheckedState(1, 2);
    testsupport::ShowActive(list);
    const QImage image = list.viewport()->grab().toImage();

    // Row 0, column 1: a check box without text, centred; its frame and its first mark stroke.
    const QRect cell = list.GetSubItemRect(0, 1);
    // QRect::right() and bottom() are inclusive, so one is added to pass exclusive edges: a cell
    // starting at 80 and 70 wide has right() 149 and passes 150. Without it the centred box could
    // land a pixel off and the probes would miss its one-pixel details.
    const platform::Rect box = controls::CellCheckBox(
        {cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1}, false);
    // Five pixels down the left edge keeps the probe on the frame, away from the corner.
    EXPECT_EQ(At(image, QPoint(box.left, box.top + 5)), controls::kCheckBoxFrame);
    const auto strokes = controls::CheckMarkStrokes(box.left, box.top);
    EXPECT_EQ(At(image, QPoint(strokes[0].x, strokes[0].top + 1)), controls::kCheckMark);
    // Row 1 is disabled: the same mark in the grey-text colour.
    const QRect cell1 = list.GetSubItemRect(1, 1);
    const platform::Rect box1 = controls::CellCheckBox(
        {cell1.left(), cell1.top(), cell1.right() + 1, cell1.bottom() + 1}, false);
    const auto strokes1 = controls::CheckMarkStrokes(box1.left, box1.top);
    // The expected colour is read from the list's own model, so this check follows the colours in
    // use, unlike the fixed mark colour of the enabled row.
    EXPECT_EQ(At(image, QPoint(strokes1[0].x, strokes1[0].top + 1)), list.Model().Colours().greyText);

    // Row 0, column 2 at 50 %: the bar in the highlight colour, the rest of the trough grey.
    const QRect progress = list.GetSubItemRect(0, 2);
    // In a column 101 pixels wide, half progress ends near the middle, so 10 pixels from the left
    // lies well inside the bar and 5 from the right well beyond it.
    EXPECT_EQ(At(image, QPoint(progress.left() + 10, progress.center().y())), list.Model().Colours().highlight);
    EXPECT_EQ(At(image, QPoint(progress.right() - 5, progress.center().y())), controls::kProgressTrough);
    // Row 1 at 0 %: an empty trough.
    const QRect empty = list.GetSubItemRect(1, 2);
    EXPECT_EQ(At(image, QPoint(empty.left() + 10, empty.center().y())), controls::kProgressTrough);

    // The header's checked box, 6 pixels into its column.
    const QImage header = list.Header()->grab().toImage();
    const int side = controls::kHeaderCheckBoxSide;
    // 80 is the width of column 0, hence the left edge of column 1 in the header's coordinates.
    // Changing that column's width above means changing it here.
    const int boxLeft = 80 + 6;
    const int boxTop = (list.Header()->height() - side) / 2;
    EXPECT_EQ(At(header, QPoint(boxLeft, boxTop + 6)), controls::kCheckBoxFrame);
    const auto headerStrokes = controls::CheckMarkStrokes(boxLeft, boxTop);
    EXPECT_EQ(At(header, QPoint(headerStrokes[3].x, headerStrokes[3].top + 2)), controls::kCheckMark);
}

TEST(ControlsScreenshot, AnEmptyListSaysSoBelowItsHeader)
{
    CXListCtrl list;
    list.resize(300, 120);
    list.InsertColumn(0, "Point", controls::ColumnAlignment::Left, 100);
    testsupport::ShowActive(list);
    list.clearFocus(); // the sentence alone, without the focus frame
    const QImage image = list.viewport()->grab().toImage();
    const QRect ink = pixels::inkBox(image);
    // The position checks below mean nothing on an empty rectangle, so the test stops here if no
    // ink is found.
    ASSERT_FALSE(ink.isEmpty()) << "a sentence is drawn";
    EXPECT_GE(ink.top(), 10) << "10 pixels below the header";
    // The slack up to 16 leaves room for the blank space between the top of the text line and its
    // tallest glyph.
    EXPECT_LE(ink.top(), 16);
    // In an image 300 pixels wide, a centre from 147 to 153 passes; glyph shapes and rounding keep
    // it from being exact.
    EXPECT_NEAR(ink.center().x(), image.width() / 2, 3) << "centred";
    // The row's text is empty so that the row adds no ink of its own; ink left in the second grab
    // could then only come from the sentence.
    list.InsertItem(0, "");
    const QImage after = list.viewport()->grab().toImage();
    EXPECT_TRUE(pixels::inkBox(after).isEmpty()) << "the sentence goes with the first row";
}

TEST(ControlsScreenshot, ComboFaceAndDropListShowTheSelection)
{
    QWidget window;
    window.resize(260, 300);
    auto* combo = new CAdvComboBox(CAdvComboBox::Style::DropDownList, &window);
    combo->setGeometry(10, 10, 180, 24);
    for (const char* soil : {"Argile", "Limon", "Sable", "Grave"})
        combo->AddString(soil);
    // Indexes start at 0, so this picks "Limon", the second row of the drop list probed below.
    combo->SetCurSel(1);
    testsupport::ShowActive(window);
    combo->setFocus();
    // The highlighted face depends on focus; stopping here separates a focus failure from a
    // drawing failure.
    ASSERT_TRUE(combo->hasFocus());
    const QImage face = combo->grab().toImage();
    const QColor highlight = combo->palette().color(QPalette::Highlight);
    // The point lies high and far right of the short text, so it reads background and not a glyph.
    EXPECT_TRUE(pixels::near(At(face, QPoint(120, 4)), FromQ(highlight))) << "a focused face is highlighted";
    const QColor button = combo->palette().color(QPalette::Button);
    EXPECT_TRUE(pixels::near(At(face, QPoint(combo->width() - 8, 5)), FromQ(button))) << "the button face";

    QTest::keyClick(combo, Qt::Key_F4);
    ASSERT_NE(combo->DropWindow(), nullptr);
    CDropListBox* list = combo->DropWindow()->ListBox();
    const QImage drop = list->grab().toImage();
    const int h = list->RowHeight();
    // The middle of row 1: with rows 16 pixels high, y is 24, inside 16 to 31. The x near the
    // right edge stays clear of the text. The next check takes y 8, in row 0, which must keep the
    // plain background.
    EXPECT_TRUE(pixels::near(At(drop, QPoint(list->width() - 4, h + h / 2)), FromQ(highlight)))
        << "the current choice is highlighted in the list";
    EXPECT_TRUE(pixels::near(At(drop, QPoint(list->width() - 4, h / 2)), FromQ(list->palette().color(QPalette::Base))));
    QTest::keyClick(combo->DropWindow(), Qt::Key_Escape);
}

TEST(ControlsScreenshot, GridButtonCellDrawsItsButtonAtTheRight)
{
    CORVAGridCtrl grid;
    grid.setRowCount(1);
    grid.setColumnCount(1);
    grid.setColumnWidth(0, 160);
    // The grid owns the item once setItem has taken it, so the test doesn't delete it.
    auto* item = new CGPIntertieButtonsItem(12.0, CGPIntertieButtonsItem::kIw, 0);
    grid.setItem(0, 0, item);
    grid.resize(240, 100);
    testsupport::ShowActive(grid);
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualItemRect(item);
    const QRect button = CGPIntertieButtonsItem::ButtonRect(cell);
    EXPECT_EQ(button.width(), 2 * cell.height()) << "twice a square button";
    // Three pixels in from the corner passes the button's border and reads its face.
    EXPECT_TRUE(pixels::near(At(image, QPoint(button.left() + 3, button.top() + 3)),
                             FromQ(grid.palette().color(QPalette::Button))));
    EXPECT_FALSE(pixels::near(At(image, QPoint(cell.left() + 20, cell.center().y())),
                              FromQ(grid.palette().color(QPalette::Button))))
        << "the number's part of the cell is not the button";
}

TEST(ControlsScreenshot, GridButtonCellShowsItsValueLeftOfTheButtonElidedWhenLong)
{
    // Cells too narrow to centre their value clear of the button, centred as the pile-group grid
    // has them: a short value shows left of the button, a long one elided there, short of the button.
    CORVAGridCtrl grid;
    grid.setRowCount(2);
    grid.setColumnCount(1);
    grid.resize(240, 120);
    auto* shortValue = new CGPIntertieButtonsItem(5.0, CGPIntertieButtonsItem::kIw, 0);
    auto* longValue = new CGPIntertieButtonsItem(636172.5, CGPIntertieButtonsItem::kIv, 0);
    for (auto* item : {shortValue, longValue})
        item->setTextAlignment(Qt::AlignCenter);
    grid.setItem(0, 0, shortValue);
    grid.setItem(1, 0, longValue);
    // The button takes twice the row height, so about 30 pixels remain for the value: with rows of
    // 30, the column is 90 and the button about 60. The rows must exist before rowHeight is asked.
    grid.setColumnWidth(0, 2 * grid.rowHeight(0) + 30);
    testsupport::ShowActive(grid);
    grid.setCurrentCell(-1, -1); // no selection colour under the values
    const QImage image = grid.viewport()->grab().toImage();
    // Set to an existing directory, this variable keeps the picture for viewing by eye. Unset,
    // nothing is written, and a failed save doesn't fail the test.
    if (const char* keep = std::getenv("TARVANE_CONTROLS_SHOTS"))
        image.save(QString(keep) + "/grid-button-cells.png");
    // Counts the drawn pixels of a rectangle, both edges included, as QRect's right() and bottom()
    // are inclusive. An empty rectangle counts 0.
    auto inkIn = [&](const QRect& r) {
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += pixels::isInk(image, x, y) ? 1 : 0;
        return ink;
    };
    for (auto* item : {shortValue, longValue}) {
        const QRect cell = grid.visualItemRect(item);
        const QRect room = CGPIntertieButtonsItem::TextRect(cell);
        const QRect button = CGPIntertieButtonsItem::ButtonRect(cell);
        // Guarantees that the strip measured below, from room.right() + 1 to button.left(), is at
        // least one pixel wide; an empty strip would count 0 and prove nothing.
        ASSERT_LT(room.right(), button.left());
        // The first and last pixel rows are left out so that a line along the cell's edge can't
        // pass for the value.
        EXPECT_GT(inkIn(room.adjusted(0, 1, 0, -1)), 0) << item->text().toStdString() << ": the value is seen";
        EXPECT_EQ(inkIn(QRect(QPoint(room.right() + 1, cell.top() + 1), QPoint(button.left(), cell.bottom() - 1))), 0)
            << item->text().toStdString() << ": nothing runs on towards the button";
    }
}
