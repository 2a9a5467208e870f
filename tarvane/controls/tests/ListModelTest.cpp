/*
 * Exercises the list's model through direct calls, with no widget created: stepping between
 * editable cells, settling the selection, header check boxes, choosing a cell's editor, ending
 * text and combo edits, and keeping records with their rows. Nearly every test starts from the
 * list SoundingList builds, so the expected rows and columns follow from its layout, above all
 * from disabled row 2 and from row 3, which lacks a text cell. Tests share no state, but the cases
 * of a table may share one list, and then the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "tarvane/controls/ListModel.h"

using controls::CellEditor;
using controls::ListKey;
using controls::ListModel;
using Outcome = controls::NavigationResult::Outcome;

namespace {

// Five rows of four columns: 0 a plain label, 1 a text cell, 2 a combo cell, 3 a check box.
// Row 2 is disabled; row 3 has no text editor in column 1.
ListModel SoundingList()
{
    ListModel list;
    list.InsertColumn(0, "Point", controls::ColumnAlignment::Left, 60);
    list.InsertColumn(1, "z (m)", controls::ColumnAlignment::Right, 60);
    list.InsertColumn(2, "Sol", controls::ColumnAlignment::Left, 80);
    list.InsertColumn(3, "Actif", controls::ColumnAlignment::Centre, 40);
    // This vector dies when the function returns, so the returned list depends on SetComboBox
    // copying the choices.
    const std::vector<std::string> soils{"Argile", "Sable", "Limon"};
    for (int row = 0; row < 5; ++row) {
        // Labels count from 1 while rows count from 0: row 1 is "P2", the label the row test
        // expects.
        list.InsertItem(row, "P" + std::to_string(row + 1));
        if (row != 3)
            list.SetEdit(row, 1);
        list.SetComboBox(row, 2, true, &soils, 10, 0, false);
        // State 0 is an unchecked box, which still makes the cell editable; -1 would mean that the
        // cell has no box.
        list.SetCheckbox(row, 3, 0);
    }
    // The row keeps its text, combo and check box cells, so navigation can only skip it because it
    // is disabled, not because it has nothing to edit.
    list.SetEnabled(2, false);
    return list;
}

} // namespace

// Navigate takes a step in columns and rows plus the caller's position, which it also updates. A
// column step that leaves the row goes on in the neighbouring row, and a row step passes over
// disabled rows.
TEST(ListNavigation, MovesBetweenEditableCellsSkippingDisabledRowsAndReportsThePastLastRow)
{
    // dc and dr are the step, row and column the start. The end position is compared only when an
    // editor opens; for PastLastRow the caller's row is checked against the row count instead.
    struct Case {
        int dc, dr, row, column;
        Outcome outcome;
        CellEditor editor;
        int endRow, endColumn;
        const char* why;
    };
    // From (0,3) a step right leaves the row and goes on in row 1, where column 0 is a plain
    // label, so it ends at (1,1). Down from (1,1) passes disabled row 2 and reaches row 3, whose
    // column 1 has no editor, so it moves right to the combo at (3,2).
    const Case cases[] = {
        {+1, 0, 0, 1, Outcome::OpenEditor, CellEditor::Combo, 0, 2, "Tab moves to the next cell"},
        {+1, 0, 0, 3, Outcome::OpenEditor, CellEditor::Text, 1, 1, "right of the last column: next row, first editable"},
        {-1, 0, 1, 1, Outcome::OpenEditor, CellEditor::CheckBox, 0, 3, "left of the first editable: row above, last cell"},
        {-1, 0, 0, 1, Outcome::Nothing, CellEditor::None, -1, -1, "left in the first cell of row 0 opens nothing"},
        {0, -1, 0, 1, Outcome::Nothing, CellEditor::None, -1, -1, "up from row 0 opens nothing"},
        {0, +1, 1, 1, Outcome::OpenEditor, CellEditor::Combo, 3, 2,
         "down jumps the disabled row, then moves right along a row without a text cell"},
        {0, -1, 3, 2, Outcome::OpenEditor, CellEditor::Combo, 1, 2, "up jumps the disabled row"},
        {0, +1, 4, 1, Outcome::PastLastRow, CellEditor::None, 5, -1, "down from the last row"},
        {+1, 0, 4, 3, Outcome::PastLastRow, CellEditor::None, 5, -1, "Tab in the last cell of the last row"},
        {+1, 0, 2, 0, Outcome::Nothing, CellEditor::None, -1, -1, "a column step from a disabled row stops"},
        {0, 0, 2, 1, Outcome::Nothing, CellEditor::None, -1, -1, "no step at all from a disabled row stops"},
    };
    for (const auto& c : cases) {
        ListModel list = SoundingList();
        // These are copies because Navigate writes the new position into them; the checks below
        // require them to agree with the position in the result.
        int row = c.row, column = c.column;
        const auto result = list.Navigate(c.dc, c.dr, row, column);
        EXPECT_EQ(result.outcome, c.outcome) << c.why;
        EXPECT_EQ(result.editor, c.editor) << c.why;
        if (c.outcome == Outcome::OpenEditor) {
            EXPECT_EQ(result.row, c.endRow) << c.why;
            EXPECT_EQ(result.column, c.endColumn) << c.why;
            EXPECT_EQ(row, c.endRow) << c.why;
            EXPECT_EQ(column, c.endColumn) << c.why;
        }
        if (c.outcome == Outcome::PastLastRow) {
            EXPECT_EQ(row, list.GetItemCount()) << c.why << ": the caller's row equals the row count";
        }
    }
}

TEST(ListNavigation, PageKeysOpenTheFirstEditableCellOfTheFirstOrLastEnabledRow)
{
    ListModel list = SoundingList();
    auto down = list.NavigatePageDown();
    EXPECT_EQ(down.outcome, Outcome::OpenEditor);
    EXPECT_EQ(down.row, 4);
    EXPECT_EQ(down.column, 1);
    auto up = list.NavigatePageUp();
    EXPECT_EQ(up.outcome, Outcome::OpenEditor);
    EXPECT_EQ(up.row, 0);
    EXPECT_EQ(up.column, 1);

    // With both end rows disabled the search has to move inwards. Page down settles on row 3,
    // where the first editable cell is the combo in column 2, and page up on row 1, where it is
    // the text cell in column 1.
    list.SetEnabled(4, false);
    list.SetEnabled(0, false);
    down = list.NavigatePageDown();
    EXPECT_EQ(down.row, 3) << "the last enabled row";
    EXPECT_EQ(down.column, 2) << "its first editable cell";
    up = list.NavigatePageUp();
    EXPECT_EQ(up.row, 1);
    EXPECT_EQ(up.column, 1);

    // A column but no rows: there is no cell to open, so the answer is the same outcome as a step
    // below the last row.
    ListModel empty;
    empty.InsertColumn(0, "A", controls::ColumnAlignment::Left, 50);
    EXPECT_EQ(empty.NavigatePageUp().outcome, Outcome::PastLastRow) << "page up on an empty list asks for a row";
}

// KeyboardRow receives the row selected before the key, the row the key led to, and the key, and
// returns the row that should be selected. It searches on in the key's direction first and turns
// back when no enabled row lies that way.
TEST(ListKeyboard, TheSelectionNeverRestsOnADisabledRow)
{
    ListModel list = SoundingList(); // row 2 disabled
    list.SetEnabled(4, false);
    struct Case {
        int before, after;
        ListKey key;
        int expected;
        const char* why;
    };
    // Rows 0, 1 and 3 are enabled here. Down from 3 to 4 finds nothing below 4, so the search
    // turns back and the selection stays on 3.
    const Case cases[] = {
        {1, 2, ListKey::Down, 3, "down onto a disabled row goes on to the next"},
        {3, 2, ListKey::Up, 1, "up onto a disabled row goes on to the previous"},
        {3, 4, ListKey::Down, 3, "down onto a disabled last row searches back up"},
        {3, 4, ListKey::PageDown, 3, "page down likewise"},
        {1, 1, ListKey::Down, 1, "an enabled row is kept"},
        {1, 2, ListKey::Other, 1, "any other key keeps the row selected before"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.KeyboardRow(c.before, c.after, c.key), c.expected) << c.why;

    list.SetEnabled(0, false);
    EXPECT_EQ(list.KeyboardRow(1, 0, ListKey::Up), 1) << "up onto a disabled first row searches down from row 1";
}

// Header and cell states use different scales. A header is 0 without a check box, 1 unchecked, 2
// checked, and -1 for a column that does not exist; a cell is -1 without a box, 0 unchecked, 1
// checked.
TEST(ListHeaderCheckBox, ShowsCheckedOnlyWhenEveryRowOfTheColumnIsChecked)
{
    ListModel list = SoundingList();
    list.SetHeaderCheckedState(3, 1);
    for (int row = 0; row < 5; ++row)
        list.SetCheckbox(row, 3, 1);
    // No explicit update was asked for: SetCheckbox itself brings the header up to date.
    EXPECT_EQ(list.GetHeaderCheckedState(3), 2);
    EXPECT_EQ(list.CountCheckedItems(3), 5);
    list.SetCheckbox(1, 3, 0);
    EXPECT_EQ(list.GetHeaderCheckedState(3), 1);
    // The last two arguments are the state before the edit and the one after it. Row 1 was the
    // only unchecked row, so checking it completes the column again.
    list.EndCheckEdit(1, 3, 0, 1);
    EXPECT_EQ(list.GetHeaderCheckedState(3), 2) << "ending a check edit updates the header";

    // A column in which one row has no check box never shows checked.
    list.SetItemCheckedState(4, 3, -1);
    // Four boxes are checked and row 4 has none, so the header drops from 2 to 1: a missing box
    // counts against "all checked".
    list.UpdateHeaderCheckBox(3);
    EXPECT_EQ(list.GetHeaderCheckedState(3), 1);

    // A column without a header check box is left alone.
    EXPECT_EQ(list.GetHeaderCheckedState(1), 0);
    // A check box in a cell must not give its column a header check box.
    list.SetCheckbox(0, 1, 1);
    EXPECT_EQ(list.GetHeaderCheckedState(1), 0);
    EXPECT_EQ(list.GetHeaderCheckedState(9), -1);
}

TEST(ListHeaderCheckBox, AClickSetsEveryCheckBoxOfTheColumnAndMarksThemModified)
{
    ListModel list = SoundingList();
    list.SetItemCheckedState(4, 3, -1); // no check box in the last row
    EXPECT_FALSE(list.ColumnClick(3)) << "no header check box: nothing changes";
    EXPECT_EQ(list.CountCheckedItems(3), 0);

    list.SetHeaderCheckedState(3, 1);
    EXPECT_TRUE(list.ColumnClick(3));
    EXPECT_EQ(list.GetHeaderCheckedState(3), 2);
    // Rows 0 to 3 are set, disabled row 2 among them; only row 4, which has no box, is left out.
    EXPECT_EQ(list.CountCheckedItems(3), 4);
    EXPECT_EQ(list.GetCheckbox(4, 3), -1) << "a cell without a check box keeps none";
    EXPECT_TRUE(list.GetModified(0, 3));
    EXPECT_FALSE(list.GetModified(4, 3));
    EXPECT_TRUE(list.GetListModified());

    // The header was checked, so a second click clears the column.
    list.ColumnClick(3);
    EXPECT_EQ(list.GetHeaderCheckedState(3), 1);
    EXPECT_EQ(list.CountCheckedItems(3), 0);
}

// The properties are added one by one and none is taken away, so each step shows the new one
// winning over those already set.
TEST(ListCellEditor, CheckBoxComesBeforeComboBeforeText)
{
    XLISTCTRLDATA cell;
    EXPECT_EQ(controls::EditorFor(cell), CellEditor::None);
    cell.isEdit = 1;
    EXPECT_EQ(controls::EditorFor(cell), CellEditor::Text);
    cell.isCombo = 1;
    EXPECT_EQ(controls::EditorFor(cell), CellEditor::Combo);
    // An unchecked box is enough, since 0 already means that the cell has a box.
    cell.checkState = 0;
    EXPECT_EQ(controls::EditorFor(cell), CellEditor::CheckBox);
}

TEST(ListTextEdit, EmptyOrUnreadableNumbersKeepThePreviousValue)
{
    ListModel list = SoundingList();
    list.SetNumericEdit(0, 1, NumericSign::PositiveOnly);
    list.SetNumericEdit(1, 1, NumericSign::AllowNegative);
    // modified and taken are independent: an emptied cell is taken without complaint, yet its old
    // text stays and it is not marked modified.
    struct Case {
        int row;
        std::string typed;
        std::string stored;
        bool modified;
        bool taken; // false: the list tells the user the text was not taken
        const char* why;
    };
    const Case cases[] = {
        {0, "", "2.5", false, true, "an emptied cell keeps its text"},
        {0, "1,5", "1.5", true, true, "a decimal comma is a decimal point"},
        {0, "abc", "2.5", false, false, "text that is not a number restores the value"},
        {0, "1.2.3", "2.5", false, false, "two points are not a number"},
        {0, "-2", "2.5", false, false, "a negative value in a positive-only cell is refused"},
        {1, "-2,75", "-2.75", true, true, "a negative value where negatives are allowed"},
        {1, "-", "2.5", false, false, "a sign alone, the number never typed"},
        {0, "2.5", "2.5", false, true, "the same text is not a modification"},
    };
    for (const auto& c : cases) {
        // All cases share one list, so text and modified flag are reset first; otherwise a flag
        // set by "1,5" would still stand when "abc" is checked.
        list.SetItemText(c.row, 1, "2.5");
        list.SetModified(c.row, 1, false);
        EXPECT_EQ(list.EndTextEdit(c.row, 1, "2.5", c.typed), c.taken) << c.why;
        EXPECT_EQ(list.GetItemText(c.row, 1), c.stored) << c.why;
        EXPECT_EQ(list.GetModified(c.row, 1), c.modified) << c.why;
    }
    // A free-text cell stores what was typed, case-sensitively compared.
    list.SetItemText(4, 1, "argile");
    list.EndTextEdit(4, 1, "argile", "Argile");
    EXPECT_EQ(list.GetItemText(4, 1), "Argile");
    EXPECT_TRUE(list.GetModified(4, 1));
}

TEST(ListComboCell, ChoicesAreCopiedAndTheFirstOpeningShowsTheInitialChoice)
{
    ListModel list = SoundingList();
    std::vector<std::string> caller{"sable", "Argile", "limon"};
    {
        std::vector<std::string> temporary = caller;
        // The initial choice 2 counts in the sorted choices, where it is "sable"; in the caller's
        // order entry 2 would be "limon".
        EXPECT_TRUE(list.SetComboBox(0, 2, true, &temporary, 8, 2, true));
    } // the dialog's array is gone; the cell keeps its own copy
    const XLISTCTRLDATA* cell = list.Cell(0, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->choices, (std::vector<std::string>{"Argile", "limon", "sable"})) << "sorted without case";
    EXPECT_EQ(list.GetItemText(0, 2), "sable") << "the cell shows the initial choice";

    auto opening = list.OpenCombo(0, 2);
    EXPECT_EQ(opening.text, "sable");
    EXPECT_EQ(opening.selection, 2);
    EXPECT_EQ(opening.maxVisible, 8);
    // Once the initial choice is spent, later openings look up the cell's current text among the
    // choices.
    EXPECT_EQ(list.Cell(0, 2)->initialChoice, -1) << "used once";

    list.ApplyComboChoice(0, 2, "sable", "Argile");
    opening = list.OpenCombo(0, 2);
    EXPECT_EQ(opening.text, "Argile") << "opened again it shows the current text";
    EXPECT_TRUE(list.GetModified(0, 2));

    list.SetItemText(0, 2, "Craie");
    opening = list.OpenCombo(0, 2);
    EXPECT_EQ(opening.selection, 0) << "a text no longer among the choices selects entry 0";

    // A null choice array and a row outside the list are both refused by returning false.
    EXPECT_FALSE(list.SetComboBox(0, 2, true, nullptr, 8, 0, false));
    EXPECT_FALSE(list.SetComboBox(9, 2, true, &caller, 8, 0, false));
}

TEST(ListRows, RecordsFollowTheirRowsAndOutOfRangeCellsAreRefused)
{
    ListModel list = SoundingList();
    list.SetItemText(1, 0, "renamed");
    EXPECT_EQ(list.Cell(1, 0)->rowLabel, "P2") << "the label stays the text the row was inserted with";
    list.SetItemData(3, 42);
    EXPECT_EQ(list.FindDataItem(42), 3);
    // Rows below the deleted one move up with all they carry: the data 42 goes from row 3 to 2,
    // and the disabled state from row 2 to 1.
    list.DeleteItem(1);
    EXPECT_EQ(list.FindDataItem(42), 2) << "the record moved with its row";
    EXPECT_FALSE(list.GetEnabled(1)) << "the disabled row moved up too";
    // Four rows remain, so row 7 is out of range. Reading outside the list gives an empty text or
    // -1, and changing it gives false or -1.
    EXPECT_EQ(list.GetItemText(7, 0), "");
    EXPECT_EQ(list.GetCheckbox(0, 9), -1);
    EXPECT_FALSE(list.SetEdit(-1, 0));
    EXPECT_EQ(list.InsertItem(-1, "x"), -1);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
}
