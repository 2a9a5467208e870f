/*
 * Drives a real list widget with synthesized mouse clicks and keys, then checks which editor is
 * open, what the list reported and what its cells hold. Each test builds its own SoundingList,
 * whose constructor fills the rows, connects the notification log and shows the window. Click and
 * Edit turn a row and column into clicks on the viewport. Settle runs between a key that closes an
 * editor and the checks that follow, so that late events have reached the log. The message test
 * needs the French table loaded by the test program's main.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/DropWnd.h"
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XHeaderCtrl.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"

using testsupport::NotificationLog;

namespace {

// A sounding list as a dialog builds it: point label, depth (a number), soil (a combo), active
// (a check box with a header check box); row 2 is disabled.
struct SoundingList {
    CXListCtrl list;
    // Attach captures the address of this log, so the log has to stay in place while the list can
    // still send.
    NotificationLog log;
    // The order matters to the tests: cells start on Argile, one Down gives Limon, and the third
    // row of the dropped list is Sable.
    std::vector<std::string> soils{"Argile", "Limon", "Sable"};

    explicit SoundingList(int rows = 4)
    {
        // The same number comes back as idFrom in the notifications.
        list.SetControlId(1020);
        list.resize(420, 220);
        // The header click test adds up these widths to find the fourth column, so a change here
        // must be made there too.
        list.InsertColumn(0, "Point", controls::ColumnAlignment::Left, 60);
        list.InsertColumn(1, "z (m)", controls::ColumnAlignment::Right, 80);
        list.InsertColumn(2, "Sol", controls::ColumnAlignment::Left, 100);
        list.InsertColumn(3, "Actif", controls::ColumnAlignment::Left, 80);
        for (int row = 0; row < rows; ++row)
            AddRow(row);
        // Lists built with 0 or 2 rows have no row 2 to disable.
        if (rows > 2)
            list.SetEnabled(2, false);
        list.SetHeaderCheckedState(3, 1);
        // Connected once the rows are in, so the log holds nothing from the filling.
        log.Attach(list);
        testsupport::ShowActive(list);
    }
    // Cell texts follow from the row number: row 1 is labelled P2 and has depth 1.5. The
    // row-appending test calls this again from its notification handler.
    void AddRow(int row)
    {
        list.InsertItem(row, "P" + std::to_string(row + 1));
        list.SetItemText(row, 1, std::to_string(row) + ".5");
        list.SetNumericEdit(row, 1, NumericSign::PositiveOnly);
        list.SetComboBox(row, 2, true, &soils, 10, 0, false);
        list.SetCheckbox(row, 3, 0);
    }
    void Click(int row, int column)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.GetSubItemRect(row, column).center());
    }
    // A text cell is edited by a click on the row already selected: a first click selects it.
    void Edit(int row, int column)
    {
        // Needed only for text cells; combo and check box cells open on their first click, so the
        // tests use Click for them.
        if (list.GetCurSel() != row)
            Click(row, column);
        Click(row, column);
    }
};

} // namespace

TEST(XListCtrlWidget, TypingInATextCellAndTabbingSendsOneEditEndAndOpensTheNextEditor)
{
    SoundingList s;
    s.Edit(0, 1);
    // ASSERT rather than EXPECT: the test must stop here when no editor opened, since the pointer
    // is used next.
    ASSERT_NE(s.list.TextEditor(), nullptr);
    QLineEdit* editor = s.list.TextEditor();
    // With the old 0.5 selected, the first key typed replaces it whole.
    editor->selectAll();
    QTest::keyClicks(editor, "1,25");
    EXPECT_EQ(editor->text(), "1.25") << "the decimal comma is typed as a point";
    QTest::keyClick(editor, Qt::Key_Tab);
    // The wait comes before the count, so that a second report caused by the focus loss would
    // already be in the log.
    testsupport::Settle();
    EXPECT_EQ(s.log.Count(WM_XLISTCTRL_EDIT_END), 1) << "one notification, though the editor also lost the focus";
    ASSERT_EQ(s.log.received.size(), 1u);
    EXPECT_EQ(s.log.received[0].idFrom, 1020);
    EXPECT_EQ(s.log.received[0].row, 0);
    EXPECT_EQ(s.log.received[0].column, 1);
    EXPECT_EQ(s.list.GetItemText(0, 1), "1.25");
    double depth = 0.0;
    EXPECT_TRUE(s.list.GetItemDouble(0, 1, depth));
    // 1.25 has an exact binary form, so comparing for equality holds here.
    EXPECT_EQ(depth, 1.25);
    EXPECT_TRUE(s.list.GetModified(0, 1));
    EXPECT_EQ(s.list.TextEditor(), nullptr);
    ASSERT_NE(s.list.ComboEditor(), nullptr) << "Tab went on to the combo cell";
    EXPECT_EQ(s.list.ComboEditor()->row, 0);
    EXPECT_EQ(s.list.ComboEditor()->column, 2);
}

// A numeric cell left with a text that is no number (a point alone: the digits never typed) keeps
// its number, and the user is told so by the column's heading, as a dialog's field is.
TEST(XListCtrlWidget, ANumericCellThatCannotTakeItsTextSaysSo)
{
    // Declared before the scope object that refers to it, and so destroyed after it.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages scoped(messages);
    SoundingList s;
    s.Edit(1, 1);
    ASSERT_NE(s.list.TextEditor(), nullptr);
    s.list.TextEditor()->selectAll();
    // The first point replaces the selected 1.5 and the second is refused, which leaves a text
    // with no digit in it.
    QTest::keyClicks(s.list.TextEditor(), "..");
    EXPECT_EQ(s.list.TextEditor()->text(), ".") << "a second point is refused as it is typed";
    QTest::keyClick(s.list.TextEditor(), Qt::Key_Return);
    testsupport::Settle();
    EXPECT_EQ(s.list.GetItemText(1, 1), "1.5");
    EXPECT_FALSE(s.list.GetModified(1, 1));
    // The message names the column by the heading given to InsertColumn.
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« z (m) » : entrez un nombre."});
}

TEST(XListCtrlWidget, EscapeRestoresTheTextAndSendsNothing)
{
    SoundingList s;
    s.Edit(1, 1);
    ASSERT_NE(s.list.TextEditor(), nullptr);
    QTest::keyClicks(s.list.TextEditor(), "7");
    QTest::keyClick(s.list.TextEditor(), Qt::Key_Escape);
    testsupport::Settle();
    EXPECT_TRUE(s.log.received.empty());
    EXPECT_EQ(s.list.GetItemText(1, 1), "1.5");
    EXPECT_FALSE(s.list.GetModified(1, 1));
}

TEST(XListCtrlWidget, ACheckBoxClickShowsTheToggleAtOnceAndLeavingReportsItOnce)
{
    SoundingList s;
    s.Click(0, 3);
    ASSERT_NE(s.list.CheckEditor(), nullptr);
    EXPECT_EQ(s.list.CheckEditor()->GetCheck(), 1) << "the click toggled the box at once";
    // Escape leaves the box without undoing the click: the state went from 0 to 1 and stays 1.
    QTest::keyClick(s.list.CheckEditor(), Qt::Key_Escape);
    testsupport::Settle();
    EXPECT_EQ(s.list.GetCheckbox(0, 3), 1) << "Escape keeps the click's toggle";
    EXPECT_TRUE(s.log.received.empty()) << "Escape sends nothing";

    s.Click(1, 3);
    ASSERT_NE(s.list.CheckEditor(), nullptr);
    // The click took the box from 0 to 1; the two Spaces take it to 0 and back to 1.
    QTest::keyClick(s.list.CheckEditor(), Qt::Key_Space);
    QTest::keyClick(s.list.CheckEditor(), Qt::Key_Space);
    EXPECT_EQ(s.list.CheckEditor()->GetCheck(), 1) << "Space toggles twice: back to the clicked state";
    QTest::keyClick(s.list.CheckEditor(), Qt::Key_Tab);
    testsupport::Settle();
    ASSERT_EQ(s.log.Count(WM_XLISTCTRL_CHECKBOX_CLICKED), 1);
    // The first entry belongs to row 1, because leaving row 0 with Escape added none.
    EXPECT_EQ(s.log.received[0].row, 1);
    EXPECT_EQ(s.log.received[0].rowLabel, "P2");
    EXPECT_EQ(s.list.GetCheckbox(1, 3), 1);
    // The box is reported yet not marked modified: it was 1 when the editor opened and 1 when it
    // closed.
    EXPECT_FALSE(s.list.GetModified(1, 3)) << "the editor opened with the toggled state";
    EXPECT_EQ(s.list.GetHeaderCheckedState(3), 1) << "rows 2 and 3 are still unchecked";
}

// A first click on a text cell selects its row, which is drawn selected, also once the focus has
// gone to the button that acts on it; a click on the selected row edits the cell.
TEST(XListCtrlWidget, AFirstClickSelectsTheRowDrawnSelectedAndASecondOneEdits)
{
    SoundingList s;
    s.Click(1, 1);
    EXPECT_EQ(s.list.TextEditor(), nullptr) << "no editor over the row just picked";
    EXPECT_EQ(s.list.GetCurSel(), 1);
    EXPECT_EQ(testsupport::RowsDrawnSelected(s.list), std::vector<int>{1});
    s.list.clearFocus();
    EXPECT_EQ(testsupport::RowsDrawnSelected(s.list), std::vector<int>{1}) << "without the focus too";
    s.Click(1, 1);
    ASSERT_NE(s.list.TextEditor(), nullptr);
    EXPECT_EQ(s.list.TextEditor()->text(), "1.5");
    // The picture check looks at column 0, which the editor over column 1 leaves uncovered.
    EXPECT_EQ(testsupport::RowsDrawnSelected(s.list), std::vector<int>{1}) << "while its cell is edited";
    QTest::keyClick(s.list.TextEditor(), Qt::Key_Escape);
    s.Click(3, 1);
    EXPECT_EQ(s.list.TextEditor(), nullptr);
    EXPECT_EQ(testsupport::RowsDrawnSelected(s.list), std::vector<int>{3});
}

TEST(XListCtrlWidget, AComboChoiceIsAppliedAfterLeavingTheCell)
{
    SoundingList s;
    s.Click(1, 2);
    CXCombo* combo = s.list.ComboEditor();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetWindowText(), "Argile");
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->GetWindowText(), "Limon") << "Down changes the choice";
    QTest::keyClick(combo, Qt::Key_Return);
    testsupport::Settle();
    EXPECT_EQ(s.log.Count(WM_XLISTCTRL_COMBO_SELECTION), 1);
    EXPECT_EQ(s.list.GetItemText(1, 2), "Limon");
    EXPECT_TRUE(s.list.GetModified(1, 2));
    ASSERT_NE(s.list.CheckEditor(), nullptr) << "Enter moved on to the check box";
    // Closes the check box editor, so the second half starts with no cell open.
    QTest::keyClick(s.list.CheckEditor(), Qt::Key_Escape);
    testsupport::Settle();

    // Escape in a combo closes it without applying, and sends nothing.
    s.log.received.clear();
    // Row 3 still holds Argile, so the Down below would show as Limon if Escape applied it.
    s.Click(3, 2);
    ASSERT_NE(s.list.ComboEditor(), nullptr);
    QTest::keyClick(s.list.ComboEditor(), Qt::Key_Down);
    QTest::keyClick(s.list.ComboEditor(), Qt::Key_Escape);
    testsupport::Settle();
    EXPECT_EQ(s.list.ComboEditor(), nullptr);
    EXPECT_EQ(s.list.GetItemText(3, 2), "Argile");
    EXPECT_TRUE(s.log.received.empty());
}

TEST(XListCtrlWidget, AComboDropsDownWithTheMouseAndTheRowClickedIsChosen)
{
    // A click opens the cell's combo, a click on the combo drops its list down and the list stays
    // (the press is the combo's, not the list's under it); a click on a row chooses that row.
    SoundingList s;
    s.Click(1, 2);
    CXCombo* combo = s.list.ComboEditor();
    ASSERT_NE(combo, nullptr);
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    testsupport::Settle();
    // The same pointer shows that the second click did not close the combo and open another.
    ASSERT_EQ(s.list.ComboEditor(), combo);
    ASSERT_NE(combo->DropWindow(), nullptr);
    CDropListBox* list = combo->DropWindow()->ListBox();
    ASSERT_NE(list, nullptr);
    // Aims at the middle of the third row, index 2: with rows 16 pixels high, y is 32 + 8 = 40.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(5, 2 * list->RowHeight() + list->RowHeight() / 2));
    testsupport::Settle();
    EXPECT_EQ(s.list.GetItemText(1, 2), "Sable");
    EXPECT_EQ(s.log.Count(WM_XLISTCTRL_COMBO_SELECTION), 1);
}

TEST(XListCtrlWidget, TabPastTheLastRowLetsTheDialogAppendARowAndGoOn)
{
    // Two rows only, so row 1 is the last and Tab from its last column has nowhere to go.
    SoundingList s(2);
    QObject::connect(&s.list, &CXListCtrl::Notify, [&](const XLISTCTRLCHECKNOTIFY& n) {
        // Leaving the check box sends its own report as well; without this test that report would
        // append a row too.
        if (n.code != WM_XLISTCTRL_NAV_LAST_LINE)
            return;
        const int row = s.list.GetItemCount();
        s.AddRow(row);
        // Starts before the first column of the new row, so that going forward reaches column 1,
        // the first cell AddRow makes editable.
        int r = row, c = -1;
        s.list.Navigate(+1, 0, r, c);
    });
    s.Click(1, 3);
    ASSERT_NE(s.list.CheckEditor(), nullptr);
    QTest::keyClick(s.list.CheckEditor(), Qt::Key_Tab);
    testsupport::Settle();
    EXPECT_EQ(s.log.Count(WM_XLISTCTRL_NAV_LAST_LINE), 1);
    EXPECT_EQ(s.list.GetItemCount(), 3);
    ASSERT_NE(s.list.TextEditor(), nullptr) << "the new row's first editable cell is open";
    QTest::keyClick(s.list.TextEditor(), Qt::Key_Escape);
}

TEST(XListCtrlWidget, DisabledRowsAreSkippedByArrowsAndIgnoreClicks)
{
    SoundingList s;
    s.Click(2, 1);
    EXPECT_EQ(s.list.TextEditor(), nullptr) << "a disabled row opens no editor";
    // Sets a known start: Down must go from 1 to 3 and Up from 3 back to 1, passing row 2 both
    // ways.
    s.list.SetCurSel(1);
    s.list.setFocus();
    QTest::keyClick(&s.list, Qt::Key_Down);
    EXPECT_EQ(s.list.GetCurSel(), 3);
    QTest::keyClick(&s.list, Qt::Key_Up);
    EXPECT_EQ(s.list.GetCurSel(), 1);

    // Down in a text editor jumps the disabled row as well.
    s.Edit(1, 1);
    ASSERT_NE(s.list.TextEditor(), nullptr);
    QTest::keyClick(s.list.TextEditor(), Qt::Key_Down);
    testsupport::Settle();
    // The editor is fetched again because it now belongs to row 3, whose text is 3.5.
    ASSERT_NE(s.list.TextEditor(), nullptr);
    QTest::keyClicks(s.list.TextEditor(), "abc");
    EXPECT_EQ(s.list.TextEditor()->text(), "3.5") << "letters are refused whole in a numeric cell: it keeps its number";
    QTest::keyClick(s.list.TextEditor(), Qt::Key_Escape);
}

TEST(XListCtrlWidget, AHeaderClickTicksEveryRowAndAnEmptyListAsksForARow)
{
    SoundingList s;
    // The first three columns end at x = 240, so x = 260 falls 20 pixels inside the check box
    // column.
    QTest::mouseClick(s.list.Header(), Qt::LeftButton, {}, QPoint(60 + 80 + 100 + 20, 8));
    EXPECT_EQ(s.list.GetHeaderCheckedState(3), 2);
    // All four rows are counted, the disabled row 2 included.
    EXPECT_EQ(s.list.CountCheckedItems(3), 4);
    EXPECT_TRUE(s.list.GetListModified());
    EXPECT_TRUE(s.log.received.empty()) << "no list notification for a header click";

    // With no row to hit, a click in the empty area sends the same notification as Tab past the
    // last row.
    SoundingList empty(0);
    QTest::mouseClick(empty.list.viewport(), Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(empty.log.Count(WM_XLISTCTRL_NAV_LAST_LINE), 1);
}

TEST(XListCtrlWidget, ColumnWidthAddsTheHeaderMarginOnBothSides)
{
    SoundingList s;
    s.list.SetColumnWidth(1, 100);
    // 100 plus a margin of 6 on each side.
    EXPECT_EQ(s.list.GetColumnWidth(1), 112);
}
