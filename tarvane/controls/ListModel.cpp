/*
 * Keeps an editable grid as rows of two parallel vectors, texts and records, and decides which
 * cell a key reaches and what an ended edit leaves there. Access to a single cell goes through
 * InRange or Cell, so a bad index comes back as false, -1, null or an empty value instead of a
 * failure. Navigate names a cell and its editor, OpenCombo prepares the content of a combo, and
 * EndTextEdit, EndCheckEdit or ApplyComboChoice stores the outcome and marks a change. The
 * selected row is shared state: inserting and deleting rows shift it, and navigation clears it
 * once it examines a cell.
 */
#include "tarvane/controls/ListModel.h"

#include <algorithm>
#include <cctype>

namespace controls {

namespace {

// Reduces a step to -1, 0 or +1, so that Navigate passes disabled rows one at a time whatever step
// it was given.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

// Compares byte by byte after lowering each one. The cast matters because tolower is undefined for
// negative char values, which bytes above 127 can be.
bool LessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// An unchecked box (0) counts as a check box and only a negative state means none, so a cell with
// checkState 0 and isEdit 1 still gets CheckBox.
CellEditor EditorFor(const XLISTCTRLDATA& cell)
{
    if (cell.checkState >= 0)
        return CellEditor::CheckBox;
    if (cell.isCombo)
        return CellEditor::Combo;
    if (cell.isEdit)
        return CellEditor::Text;
    return CellEditor::None;
}

// A position past the end appends: 9 with three columns becomes 3, and 3 is returned. A negative
// width is stored as 0, and the new column starts without a header check box.
int ListModel::InsertColumn(int column, const std::string& title, ColumnAlignment alignment, int width)
{
    if (column < 0)
        return -1;
    column = std::min(column, GetColumns());
    columns.insert(columns.begin() + column, ListColumn{title, alignment, std::max(width, 0), 0});
    return column;
}

bool ListModel::SetColumnWidthPixels(int column, int width)
{
    if (column < 0 || column >= GetColumns())
        return false;
    columns[static_cast<std::size_t>(column)].width = std::max(width, 0);
    return true;
}

int ListModel::InsertItem(int row, const std::string& text)
{
    return InsertItem(row, text, colours.windowText, colours.window);
}

// The given colours go to column 0 only; the other cells take the list colours as they are now, so
// a later SetColours does not recolour existing rows.
int ListModel::InsertItem(int row, const std::string& text, platform::Colour textColour, platform::Colour background)
{
    if (row < 0)
        return -1;
    row = std::min(row, GetItemCount());
    Row r;
    r.texts.assign(columns.size(), std::string());
    r.records.assign(columns.size(), XLISTCTRLDATA{});
    for (auto& record : r.records) {
        record.textColor = colours.windowText;
        record.backColor = colours.window;
    }
    // A row inserted before there is a column has no record 0 to write to. Such a row counts as
    // not usable, since Cell returns null for it.
    if (!r.records.empty()) {
        r.texts[0] = text;
        r.records[0].textColor = textColour;
        r.records[0].backColor = background;
        r.records[0].rowLabel = text;
    }
    rows.insert(rows.begin() + row, std::move(r));
    // Keeps the same row selected after it has moved down: with row 2 selected, an insert at 2
    // makes it 3. No selection (-1) is never touched, as row is at least 0 here.
    if (selection >= row)
        ++selection;
    return row;
}

// Deleting the selected row leaves nothing selected; deleting one above it moves the selection up
// with its row, from 4 to 3 for instance.
bool ListModel::DeleteItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    rows.erase(rows.begin() + row);
    if (selection == row)
        selection = -1;
    else if (selection > row)
        --selection;
    return true;
}

bool ListModel::DeleteAllItems()
{
    rows.clear();
    selection = -1;
    return true;
}

// The row is tested before it is used as an index. The last test covers columns added later: a row
// inserted with three columns has no cell 3 even when the list now has four. It serves for texts
// too, because both vectors get the same length on insertion.
bool ListModel::InRange(int row, int column) const
{
    return row >= 0 && row < GetItemCount() && column >= 0 && column < GetColumns() &&
           column < static_cast<int>(rows[static_cast<std::size_t>(row)].records.size());
}

// The pointer leads into the row vectors, so it must not be kept across inserting or deleting
// rows.
XLISTCTRLDATA* ListModel::Cell(int row, int column)
{
    return InRange(row, column) ? &rows[static_cast<std::size_t>(row)].records[static_cast<std::size_t>(column)]
                                : nullptr;
}

const XLISTCTRLDATA* ListModel::Cell(int row, int column) const
{
    return InRange(row, column) ? &rows[static_cast<std::size_t>(row)].records[static_cast<std::size_t>(column)]
                                : nullptr;
}

std::string ListModel::GetItemText(int row, int column) const
{
    return InRange(row, column) ? rows[static_cast<std::size_t>(row)].texts[static_cast<std::size_t>(column)]
                                : std::string();
}

// Leaves the modified flags alone; callers that store a user's edit set them through MarkModified.
bool ListModel::SetItemText(int row, int column, const std::string& text)
{
    if (!InRange(row, column))
        return false;
    rows[static_cast<std::size_t>(row)].texts[static_cast<std::size_t>(column)] = text;
    return true;
}

bool ListModel::SetComboBox(int row, int column, bool enable, const std::vector<std::string>* choices,
                            int maxVisible, int initialChoice, bool sort)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell || !choices)
        return false;
    // An index outside the choices falls back to 0. It counts in the list after sorting: "pear",
    // "Apple" with index 0 and sort set puts "Apple" in the cell.
    if (initialChoice < 0 || initialChoice >= static_cast<int>(choices->size()))
        initialChoice = 0;
    cell->isCombo = enable ? 1 : 0;
    if (enable) {
        cell->choices = *choices;
        // The stable sort keeps choices that differ only in case in the order they were given.
        if (sort && !cell->choices.empty())
            std::stable_sort(cell->choices.begin(), cell->choices.end(), LessNoCase);
        cell->maxVisibleChoices = maxVisible;
        cell->initialChoice = initialChoice;
        cell->sortChoices = sort ? 1 : 0;
        SetItemText(row, column,
                    cell->choices.empty() ? std::string() : cell->choices[static_cast<std::size_t>(initialChoice)]);
    }
    return true;
}

bool ListModel::SetEdit(int row, int column)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->isEdit = 1;
    return true;
}

// Does not check the text already in the cell; the number rule is applied when an edit ends.
bool ListModel::SetNumericEdit(int row, int column, NumericSign sign)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->isEdit = 1;
    cell->numeric = sign == NumericSign::AllowNegative ? 2 : 1;
    return true;
}

bool ListModel::SetCheckbox(int row, int column, int state)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->checkState = state;
    UpdateHeaderCheckBox(column);
    return true;
}

int ListModel::GetCheckbox(int row, int column) const
{
    const XLISTCTRLDATA* cell = Cell(row, column);
    return cell ? cell->checkState : -1;
}

bool ListModel::SetItemCheckedState(int row, int column, int state)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->checkState = state;
    return true;
}

int ListModel::CountCheckedItems(int column) const
{
    if (column < 0 || column >= GetColumns())
        return 0;
    int count = 0;
    for (int row = 0; row < GetItemCount(); ++row)
        if (GetCheckbox(row, column) == 1)
            ++count;
    return count;
}

int ListModel::GetHeaderCheckedState(int column) const
{
    if (column < 0 || column >= GetColumns())
        return -1;
    return columns[static_cast<std::size_t>(column)].headerCheckState;
}

bool ListModel::SetHeaderCheckedState(int column, int state)
{
    if (column < 0 || column >= GetColumns())
        return false;
    columns[static_cast<std::size_t>(column)].headerCheckState = state;
    return true;
}

// A column without a header check box (0) and an invalid column (-1) are both left alone. Cells
// without a check box count as not checked: with three rows, two checked and one at -1, the header
// goes to 1.
void ListModel::UpdateHeaderCheckBox(int column)
{
    if (GetHeaderCheckedState(column) <= 0)
        return;
    SetHeaderCheckedState(column, CountCheckedItems(column) == GetItemCount() ? 2 : 1);
}

// From header state 1 the cells become checked and the header 2; from 2 the cells become unchecked
// and the header 1.
bool ListModel::ColumnClick(int column)
{
    const int header = GetHeaderCheckedState(column);
    if (header <= 0)
        return false;
    const int cellState = header == 1 ? 1 : 0;
    SetHeaderCheckedState(column, header == 1 ? 2 : 1);
    for (int row = 0; row < GetItemCount(); ++row) {
        XLISTCTRLDATA* cell = Cell(row, column);
        // A cell at -1 is passed over, since storing 0 or 1 would turn it into a check-box cell.
        // The others are marked modified even if they already had the new state.
        if (cell && cell->checkState != -1) {
            cell->checkState = cellState;
            MarkModified(*cell);
        }
    }
    return true;
}

bool ListModel::SetEnabled(int row, bool enabled)
{
    XLISTCTRLDATA* cell = Cell(row, 0);
    if (!cell)
        return false;
    cell->enabled = enabled ? 1 : 0;
    return true;
}

bool ListModel::GetEnabled(int row) const
{
    const XLISTCTRLDATA* cell = Cell(row, 0);
    return cell && cell->enabled;
}

bool ListModel::SetBold(int row, int column, bool bold)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->bold = bold ? 1 : 0;
    return true;
}

bool ListModel::GetBold(int row, int column) const
{
    const XLISTCTRLDATA* cell = Cell(row, column);
    return cell && cell->bold;
}

bool ListModel::SetItemColors(int row, int column, platform::Colour text, platform::Colour background)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->textColor = text;
    cell->backColor = background;
    return true;
}

bool ListModel::SetItemImage(int row, int column, int image)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->image = image;
    return true;
}

bool ListModel::SetItemData(int row, unsigned long data)
{
    XLISTCTRLDATA* cell = Cell(row, 0);
    if (!cell)
        return false;
    cell->itemData = data;
    return true;
}

unsigned long ListModel::GetItemData(int row) const
{
    const XLISTCTRLDATA* cell = Cell(row, 0);
    return cell ? cell->itemData : 0;
}

// Returns the first match. Item data starts at 0, so a search for 0 also finds a row whose data
// was never set.
int ListModel::FindDataItem(unsigned long data) const
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (const XLISTCTRLDATA* cell = Cell(row, 0); cell && cell->itemData == data)
            return row;
    return -1;
}

bool ListModel::SetItemToolTipText(int row, int column, const std::string& text)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->toolTip = text;
    return true;
}

std::string ListModel::GetItemToolTipText(int row, int column) const
{
    const XLISTCTRLDATA* cell = Cell(row, column);
    return cell ? cell->toolTip : std::string();
}

void ListModel::DeleteAllToolTips()
{
    for (auto& row : rows)
        for (auto& record : row.records)
            record.toolTip.clear();
}

bool ListModel::SetProgress(int row, int column, bool showText, const std::string& format)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->progressBar = 1;
    cell->progressPercent = 0;
    cell->showProgressText = showText ? 1 : 0;
    cell->progressFormat = format;
    return true;
}

// Values outside the range are clamped, so 130 is stored as 100. SetProgress starts again at 0.
bool ListModel::UpdateProgress(int row, int column, int percent)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->progressPercent = std::clamp(percent, 0, 100);
    return true;
}

bool ListModel::DeleteProgress(int row, int column)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->progressBar = 0;
    cell->progressPercent = 0;
    return true;
}

// Changes the cell's flag only; the flag of the whole list has its own setter.
bool ListModel::SetModified(int row, int column, bool modified)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return false;
    cell->modified = modified ? 1 : 0;
    return true;
}

bool ListModel::GetModified(int row, int column) const
{
    const XLISTCTRLDATA* cell = Cell(row, column);
    return cell && cell->modified;
}

// A bad row is refused and the former selection stays. A disabled row is accepted here;
// KeyboardRow is what steers keys away from those.
bool ListModel::SetCurSel(int row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    selection = row;
    return true;
}

bool ListModel::RowUsable(int row) const
{
    const XLISTCTRLDATA* cell = Cell(row, 0);
    return cell && cell->enabled;
}

void ListModel::MarkModified(XLISTCTRLDATA& cell)
{
    cell.modified = 1;
    listModified = true;
}

// Takes the row step first, then the column step, then tests the cell, so the starting cell is not
// tested before a step is taken. Running off the top gives Nothing, running off the bottom
// PastLastRow. The references follow the walk even when it fails: Up from row 0 leaves row at -1,
// while result.row is -1 as well.
NavigationResult ListModel::Navigate(int dc, int dr, int& row, int& column)
{
    NavigationResult result;
    row += dr;
    if (row < 0)
        return result;
    while (row < GetItemCount()) {
        if (!RowUsable(row)) {
            // A row step of 0 can only come from a caller starting on a disabled row: there is
            // nowhere to go along it, and stepping by 0 would never end.
            if (dr == 0)
                return result;
            // The column step waits until a usable row is reached, so passing disabled rows does
            // not shift the column.
            row += Sign(dr);
            if (row < 0)
                return result;
            continue;
        }
        column += dc;
        if (column < 0) {
            // Off the left edge the walk goes to the last column of the row above. Setting dc to 0
            // makes that column itself the next one tested.
            column = GetColumns() - 1;
            dr = -1;
            dc = 0;
        } else if (column >= GetColumns()) {
            // Right from (2, 3) in a list of four columns gives column 4, which becomes column 0
            // of row 3. With dc left at 1 the next pass would skip column 0.
            column = 0;
            dr = +1;
            dc = 0;
        } else {
            // Cleared as soon as a cell is examined, even if no editor is found afterwards. Up
            // from row 0 returns earlier and keeps the selection.
            selection = -1;
            const XLISTCTRLDATA* cell = Cell(row, column);
            const CellEditor editor = cell ? EditorFor(*cell) : CellEditor::None;
            if (editor != CellEditor::None) {
                result.outcome = NavigationResult::Outcome::OpenEditor;
                result.editor = editor;
                result.row = row;
                result.column = column;
                return result;
            }
            // Without an editor here the walk goes on along the row. After a vertical step dc is 0
            // and would stay on this cell forever, so it becomes 1: Down onto a plain cell (2, 1)
            // tries (2, 2) next.
            dc = dc == 0 ? 1 : Sign(dc);
            dr = 0;
        }
        row += dr;
        if (row < 0)
            return result;
    }
    result.outcome = NavigationResult::Outcome::PastLastRow;
    result.row = row;
    return result;
}

// Starts one row below the end, so the first step lands on the last row: with five rows, 5 - 1 =
// 4, and if row 4 is disabled, row 3. An empty list gives row -1 and so Nothing.
NavigationResult ListModel::NavigatePageDown()
{
    int row = GetItemCount();
    int column = 0;
    return Navigate(0, -1, row, column);
}

// With no enabled row, or no rows, the result is PastLastRow with the row count.
NavigationResult ListModel::NavigatePageUp()
{
    NavigationResult result;
    int row = 0;
    while (row < GetItemCount() && !RowUsable(row))
        ++row;
    if (row >= GetItemCount()) {
        result.outcome = NavigationResult::Outcome::PastLastRow;
        result.row = GetItemCount();
        return result;
    }
    // Column 0 is tested here because Navigate steps before it tests: the call below with +1
    // begins at column 1.
    selection = -1;
    const XLISTCTRLDATA* cell = Cell(row, 0);
    const CellEditor editor = cell ? EditorFor(*cell) : CellEditor::None;
    if (editor != CellEditor::None) {
        result.outcome = NavigationResult::Outcome::OpenEditor;
        result.editor = editor;
        result.row = row;
        result.column = 0;
        return result;
    }
    int column = 0;
    return Navigate(+1, 0, row, column);
}

int ListModel::KeyboardRow(int before, int after, ListKey key) const
{
    if (RowUsable(after))
        return after;
    const int count = GetItemCount();
    // Searches onward from the row reached, then back from the end. With rows 3 and 4 of five
    // disabled, Down from 2 to 3 finds nothing below and settles on 2.
    if (key == ListKey::Down || key == ListKey::PageDown) {
        for (int r = std::max(after, 0); r < count; ++r)
            if (RowUsable(r))
                return r;
        for (int r = count - 1; r >= 0; --r)
            if (RowUsable(r))
                return r;
    } else if (key == ListKey::Up || key == ListKey::PageUp) {
        for (int r = std::min(after, count - 1); r >= 0; --r)
            if (RowUsable(r))
                return r;
        for (int r = 1; r < count; ++r)
            if (RowUsable(r))
                return r;
    }
    return before;
}

// An emptied editor puts the start text back without a number check and counts as taken. A missing
// cell also returns true, so there is no refusal to report.
bool ListModel::EndTextEdit(int row, int column, const std::string& startText, const std::string& editorText)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return true;
    std::string text = editorText.empty() ? startText : editorText;
    bool taken = true;
    if (cell->numeric && !editorText.empty()) {
        double value = 0.0;
        if (!ParseCellNumber(text, value) || (cell->numeric == 1 && value < 0.0)) {
            text = startText; // an unreadable number keeps the value the cell had
            taken = false;
        } else {
            // Done before the comparison below, so an accepted "1,5" typed over "1.5" is stored as
            // "1.5" and does not count as a change.
            std::replace(text.begin(), text.end(), ',', '.');
        }
    }
    SetItemText(row, column, text);
    if (text != startText)
        MarkModified(*cell);
    return taken;
}

// The state is stored before the header is updated, because the header is worked out by counting
// the stored states.
void ListModel::EndCheckEdit(int row, int column, int startState, int state)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return;
    cell->checkState = state;
    if (state != startState)
        MarkModified(*cell);
    UpdateHeaderCheckBox(column);
}

// Choosing the text the edit began with sets no flag, but does not clear one set earlier either.
void ListModel::ApplyComboChoice(int row, int column, const std::string& startText, const std::string& choice)
{
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return;
    SetItemText(row, column, choice);
    if (choice != startText)
        MarkModified(*cell);
}

// Empty choices are left out, so selection is an index into opening.choices: from "", "Red",
// "Blue" with "Blue" in the cell it is 1, not 2.
ComboOpening ListModel::OpenCombo(int row, int column)
{
    ComboOpening opening;
    XLISTCTRLDATA* cell = Cell(row, column);
    if (!cell)
        return opening;
    for (const auto& choice : cell->choices)
        if (!choice.empty())
            opening.choices.push_back(choice);
    opening.maxVisible = cell->maxVisibleChoices;
    const int count = static_cast<int>(opening.choices.size());
    std::string text;
    if (!cell->choices.empty() && cell->initialChoice >= 0 && cell->initialChoice < count) {
        text = opening.choices[static_cast<std::size_t>(cell->initialChoice)];
        SetItemText(row, column, text);
        // Used up by this opening; later ones follow the cell's text.
        cell->initialChoice = -1;
    }
    if (text.empty())
        text = GetItemText(row, column);
    // An empty cell takes the first choice at once, before the user has chosen anything. A text
    // that is not among the choices stays in the cell, while the editor opens on choice 0.
    if (text.empty()) {
        if (count > 0)
            text = opening.choices[0];
        SetItemText(row, column, text);
        opening.selection = 0;
    } else {
        const auto found = std::find(opening.choices.begin(), opening.choices.end(), text);
        opening.selection = found == opening.choices.end() ? 0 : static_cast<int>(found - opening.choices.begin());
    }
    // Both branches above can leave 0 when there are no choices; -1 keeps the next line from
    // indexing an empty vector and shows the cell's own text instead.
    if (count == 0)
        opening.selection = -1;
    opening.text = opening.selection >= 0 ? opening.choices[static_cast<std::size_t>(opening.selection)] : text;
    return opening;
}

} // namespace controls
