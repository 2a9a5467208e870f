#pragma once
// The state and the rules of the editable list (CXListCtrl), without any window: its columns, rows,
// cell records, the check boxes of its header, the choice of a cell's editor, what ending an edit
// stores, and the keyboard navigation from one editable cell to the next. The Qt list draws this
// state and opens the editors the navigation names; tests drive it directly.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/Colour.h"
#include "tarvane/controls/ListCellData.h"
#include "tarvane/controls/NumericFilter.h"

namespace controls {

enum class ColumnAlignment { Left, Right, Centre };

// Which editor a cell gets: a check box first, then a combo, then a text edit; a progress cell is
// drawn as a bar whatever it says, but its editor follows the same order.
enum class CellEditor { None, CheckBox, Combo, Text };
CellEditor EditorFor(const XLISTCTRLDATA& cell);

// The seven system colours the list paints with.
struct ListColours {
    platform::Colour window = platform::Colour::white();
    platform::Colour windowText = platform::Colour::black();
    platform::Colour highlight = platform::Colour::rgb(0, 120, 215);
    platform::Colour highlightText = platform::Colour::white();
    platform::Colour buttonFace = platform::Colour::rgb(240, 240, 240);
    platform::Colour buttonShadow = platform::Colour::rgb(160, 160, 160);
    platform::Colour greyText = platform::Colour::rgb(109, 109, 109);
};

struct ListColumn {
    std::string title;
    ColumnAlignment alignment = ColumnAlignment::Left;
    int width = 0;            // pixels
    int headerCheckState = 0; // 0 no check box, 1 unchecked, 2 checked
};

// Where a navigation ends: an editor to open on (row, column), nothing, or past the last row (the
// list then tells its dialog WM_XLISTCTRL_NAV_LAST_LINE, and row equals the row count).
struct NavigationResult {
    enum class Outcome { Nothing, OpenEditor, PastLastRow } outcome = Outcome::Nothing;
    CellEditor editor = CellEditor::None;
    int row = -1;
    int column = -1;
};

// The keys after which the list keeps the selection off disabled rows.
enum class ListKey { Up, Down, PageUp, PageDown, Other };

// What a combo editor opening on a cell shows.
struct ComboOpening {
    std::vector<std::string> choices; // the non-empty choices, in order
    int maxVisible = 10;
    int selection = -1;
    std::string text;
};

class ListModel {
public:
    ListModel() = default;

    const ListColours& Colours() const { return colours; }
    void SetColours(const ListColours& c) { colours = c; }

    // Columns are defined before rows; a row keeps one record per column that existed when it was
    // inserted, and a later column has no record in older rows (its cells are then out of range).
    int InsertColumn(int column, const std::string& title, ColumnAlignment alignment, int width);
    int GetColumns() const { return static_cast<int>(columns.size()); }
    const ListColumn& Column(int column) const { return columns.at(static_cast<std::size_t>(column)); }
    // A new title for a column that exists (a list whose first column follows the entry mode).
    bool SetColumnTitle(int column, const std::string& title)
    {
        if (column < 0 || column >= GetColumns())
            return false;
        columns[static_cast<std::size_t>(column)].title = title;
        return true;
    }
    bool SetColumnWidthPixels(int column, int width);

    int GetItemCount() const { return static_cast<int>(rows.size()); }
    // The row index, or -1 when row < 0; a row past the end is appended.
    int InsertItem(int row, const std::string& text);
    int InsertItem(int row, const std::string& text, platform::Colour textColour, platform::Colour background);
    bool DeleteItem(int row);
    bool DeleteAllItems();

    bool InRange(int row, int column) const;
    // The cell's record, null when out of range.
    XLISTCTRLDATA* Cell(int row, int column);
    const XLISTCTRLDATA* Cell(int row, int column) const;

    std::string GetItemText(int row, int column) const;
    bool SetItemText(int row, int column, const std::string& text);
    std::string GetComboText(int row, int column) const { return GetItemText(row, column); }

    // The choices are copied into the cell; with sort set they are sorted without regard to case.
    bool SetComboBox(int row, int column, bool enable, const std::vector<std::string>* choices, int maxVisible,
                     int initialChoice, bool sort);
    bool SetEdit(int row, int column);
    // A text cell holding a number: see XLISTCTRLDATA::numeric.
    bool SetNumericEdit(int row, int column, NumericSign sign);

    // Sets the state and brings the column's header check box up to date.
    bool SetCheckbox(int row, int column, int state);
    int GetCheckbox(int row, int column) const;
    int GetItemCheckedState(int row, int column) const { return GetCheckbox(row, column); }
    bool SetItemCheckedState(int row, int column, int state); // the header is left as it is
    int CountCheckedItems(int column) const;
    int GetHeaderCheckedState(int column) const;
    bool SetHeaderCheckedState(int column, int state);
    // With a header check box in the column: 2 when every row's cell is checked, else 1.
    void UpdateHeaderCheckBox(int column);
    // A click on the column's header: toggles its check box and sets every check-box cell alike.
    // True when the column has a header check box.
    bool ColumnClick(int column);

    bool SetEnabled(int row, bool enabled);
    bool GetEnabled(int row) const;
    bool SetBold(int row, int column, bool bold);
    bool GetBold(int row, int column) const;
    bool SetItemColors(int row, int column, platform::Colour text, platform::Colour background);
    bool SetItemImage(int row, int column, int image);
    bool SetItemData(int row, unsigned long data);
    unsigned long GetItemData(int row) const;
    int FindDataItem(unsigned long data) const;
    bool SetItemToolTipText(int row, int column, const std::string& text);
    std::string GetItemToolTipText(int row, int column) const;
    void DeleteAllToolTips();
    bool SetProgress(int row, int column, bool showText, const std::string& format);
    bool UpdateProgress(int row, int column, int percent);
    bool DeleteProgress(int row, int column);
    bool SetModified(int row, int column, bool modified);
    bool GetModified(int row, int column) const;
    void SetListModified(bool modified) { listModified = modified; }
    bool GetListModified() const { return listModified; }

    int GetCurSel() const { return selection; }
    bool SetCurSel(int row);
    void ClearSelection() { selection = -1; }
    // After a refill that kept the rows' order (a row deleted, a cell edited): selects `row`, the
    // row the user had selected (or, after a delete, the one that moved up into its place), or the
    // last row when the list has become shorter; no row when `row` < 0 or the list is empty. A
    // refill that moved rows (an add, a sort) passes where the selected row went, or -1.
    void SelectAfterRefill(int row)
    {
        selection = row >= 0 && GetItemCount() > 0 ? std::min(row, GetItemCount() - 1) : -1;
    }
    // Where `row` stands once the row at `from` has moved to `to` (an edit that re-sorted the rows).
    static int RowAfterMove(int row, int from, int to)
    {
        if (row < 0 || row == from)
            return row < 0 ? row : to;
        if (from < row && row <= to)
            return row - 1;
        if (to <= row && row < from)
            return row + 1;
        return row;
    }

    // Keyboard navigation between editable cells (column step dc, row step dr, each -1, 0 or +1)
    // from (row, column); both are updated to the cell reached.
    NavigationResult Navigate(int dc, int dr, int& row, int& column);
    // Page Down from an editor: the first editable cell of the last enabled row.
    NavigationResult NavigatePageDown();
    // Page Up from an editor: the first editable cell of the first enabled row.
    NavigationResult NavigatePageUp();

    // The row the keyboard leaves selected: `after` is the row the plain list moved to; a disabled
    // row (or none) is replaced by the nearest enabled one in the key's direction, else `before`.
    int KeyboardRow(int before, int after, ListKey key) const;

    // Ending a text edit: stores the editor's text (the start text when it is empty, or when a
    // numeric cell's text is not a number), marks the cell modified when the text changed. False
    // when the text typed was not taken (no number, or a negative one where none may stand): the
    // list tells the user.
    bool EndTextEdit(int row, int column, const std::string& startText, const std::string& editorText);
    // Ending a check edit: stores the state, marks modified when it differs from the start state,
    // and updates the header check box.
    void EndCheckEdit(int row, int column, int startState, int state);
    // A combo's choice applied to its cell.
    void ApplyComboChoice(int row, int column, const std::string& startText, const std::string& choice);
    // What a combo editor opening on the cell shows; sets the cell text as the opening does.
    ComboOpening OpenCombo(int row, int column);

private:
    struct Row {
        std::vector<std::string> texts;
        std::vector<XLISTCTRLDATA> records;
    };
    bool RowUsable(int row) const; // has records and is enabled
    void MarkModified(XLISTCTRLDATA& cell);

    ListColours colours;
    std::vector<ListColumn> columns;
    std::vector<Row> rows;
    bool listModified = false;
    int selection = -1;
};

} // namespace controls
