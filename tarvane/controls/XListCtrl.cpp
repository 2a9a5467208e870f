/*
 * Shows the rows and columns of its model as a scrolling grid and lets the user edit cells in
 * place. Setters pass changes to the model and then repaint or lay out again. A click or a
 * navigation key opens an editor as a child of the viewport; the editor's message comes back
 * through OnEditorMessage, which ends the edit, stores the value, notifies the dialog and may open
 * the next cell. The members beginning with edit and check describe the open text and check-box
 * edit, so one edit has to end before the next overwrites them. Combos carry their own cell
 * because they close on a timer.
 */
#include "tarvane/controls/XListCtrl.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include "tarvane/controls/CellGeometry.h"
#include "tarvane/controls/CheckBoxGlyph.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XHeaderCtrl.h"
#include "tarvane/model/TextTable.h"

using controls::CellEditor;
using controls::ToQColor;

namespace {

// Takes the open editor out of the list and closes it. Its own focus loss must then send nothing,
// since the list has already ended the edit; Qt deletes it once its events are done.
template <class Editor> Editor* CloseEditor(QPointer<Editor>& slot)
{
    // The slot must hold an editor. It is emptied before hide(), because hiding a focused editor
    // takes its focus away, and OnEditorMessage ignores a text or check-box editor that is no
    // longer in its slot. Sending 0 uses up the editor's one message. The returned pointer can
    // still be read by the caller, since deleteLater() waits for the event loop.
    Editor* editor = slot;
    slot = nullptr;
    editor->SendToList(0);
    editor->hide();
    editor->deleteLater();
    return editor;
}

platform::Colour FromQ(const QColor& c)
{
    return platform::Colour::rgb(c.red(), c.green(), c.blue());
}

QString ToQ(const std::string& s)
{
    return QString::fromStdString(s);
}

Qt::Alignment AlignmentOf(controls::ColumnAlignment a)
{
    switch (a) {
    case controls::ColumnAlignment::Right: return Qt::AlignRight;
    case controls::ColumnAlignment::Centre: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

} // namespace

CXListCtrl::CXListCtrl(QWidget* parent) : QAbstractScrollArea(parent)
{
    InstallFieldNames(); // the fields beside a list are named in its dialog's messages
    // The header has to exist before UpdateLayout, which asks it for its height and places it.
    header = new CXHeaderCtrl(this);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ReadColours();
    UpdateLayout();
    // A press on a scroll bar ends an open text or check edit, as the list's border does.
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] { EndTextEdit(); EndCheckEdit(); });
    connect(horizontalScrollBar(), &QScrollBar::sliderPressed, this, [this] { EndTextEdit(); EndCheckEdit(); });
}

CXListCtrl::~CXListCtrl()
{
    // The editors (open, or waiting for their timer) are children destroyed after the list: the
    // focus they lose then must not reach a list that no longer exists.
    for (CXEdit* editor : viewport()->findChildren<CXEdit*>())
        editor->Detach();
    for (CXEditCheckBox* editor : viewport()->findChildren<CXEditCheckBox*>())
        editor->Detach();
    for (CXCombo* editor : viewport()->findChildren<CXCombo*>())
        editor->Detach();
}

CXEdit* CXListCtrl::TextEditor() const
{
    return textEditor;
}

CXEditCheckBox* CXListCtrl::CheckEditor() const
{
    return checkEditor;
}

CXCombo* CXListCtrl::ComboEditor() const
{
    return comboEditor;
}

void CXListCtrl::ReadColours()
{
    const QPalette& pal = palette();
    controls::ListColours c;
    c.window = FromQ(pal.color(QPalette::Base));
    c.windowText = FromQ(pal.color(QPalette::Text));
    // The Active group is named so that the selection keeps its full colour while the window is
    // inactive.
    c.highlight = FromQ(pal.color(QPalette::Active, QPalette::Highlight));
    c.highlightText = FromQ(pal.color(QPalette::Active, QPalette::HighlightedText));
    c.buttonFace = FromQ(pal.color(QPalette::Button));
    c.buttonShadow = FromQ(pal.color(QPalette::Mid));
    c.greyText = FromQ(pal.color(QPalette::Disabled, QPalette::Text));
    model.SetColours(c);
}

void CXListCtrl::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        ReadColours(); // the system colours changed
}

// Every row has this one height, and hit testing, cell rectangles, paging and painting all divide
// or multiply by it. A font 14 pixels high gives rows of 20.
int CXListCtrl::RowHeight() const
{
    return fontMetrics().height() + 6;
}

// A column that does not exist has width 0, which also makes the editors refuse to open there.
int CXListCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < model.GetColumns() ? model.Column(column).width : 0;
}

// Fits the header, both scroll ranges and the page steps to the present columns, rows and size. It
// has to run after any change to one of these.
void CXListCtrl::UpdateLayout()
{
    const int headerHeight = header->sizeHint().height();
    // The margin comes first: it moves the viewport down and so frees the strip in which the
    // header is then placed.
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect vp = viewport()->geometry();
    header->setGeometry(vp.left(), vp.top() - headerHeight, vp.width(), headerHeight);
    const int perPage = std::max(viewport()->height() / RowHeight(), 1);
    // The vertical bar counts rows, not pixels. A viewport of 205 pixels with rows of 20 holds 10
    // whole rows, so 45 items give a range of 0 to 35. The page is at least 1 even in a very low
    // viewport.
    verticalScrollBar()->setRange(0, std::max(model.GetItemCount() - perPage, 0));
    verticalScrollBar()->setPageStep(perPage);
    int total = 0;
    for (int c = 0; c < model.GetColumns(); ++c)
        total += GetColumnWidth(c);
    // The horizontal bar counts pixels: columns 500 wide in a viewport of 320 give 0 to 180.
    horizontalScrollBar()->setRange(0, std::max(total - viewport()->width(), 0));
    horizontalScrollBar()->setPageStep(viewport()->width());
    header->SetHorizontalOffset(horizontalScrollBar()->value());
    header->update();
    viewport()->update();
}

void CXListCtrl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateLayout();
}

// The distances are not needed, since cells and header take their positions from the scroll bar
// values at each paint.
void CXListCtrl::scrollContentsBy(int, int)
{
    header->SetHorizontalOffset(horizontalScrollBar()->value());
    viewport()->update();
}

// For code that has changed the model directly, past the setters here: it brings the scroll ranges
// and the picture up to date.
void CXListCtrl::ModelChanged()
{
    UpdateLayout();
    viewport()->update();
}

bool CXListCtrl::SetColumnTitle(int column, const std::string& title)
{
    if (!model.SetColumnTitle(column, title))
        return false;
    header->update();
    return true;
}

int CXListCtrl::InsertColumn(int column, const std::string& title, controls::ColumnAlignment alignment, int width)
{
    const int at = model.InsertColumn(column, title, alignment, width);
    UpdateLayout();
    return at;
}

// The width given is that of the content; the header's inset is added on both sides, so 80 with a
// spacing of 6 is stored as 92. InsertColumn passes its width on without this addition.
bool CXListCtrl::SetColumnWidth(int column, int width)
{
    if (!model.SetColumnWidthPixels(column, width + 2 * header->GetSpacing()))
        return false;
    UpdateLayout();
    return true;
}

int CXListCtrl::InsertItem(int row, const std::string& text)
{
    const int at = model.InsertItem(row, text);
    UpdateLayout();
    return at;
}

int CXListCtrl::InsertItem(int row, const std::string& text, platform::Colour textColour, platform::Colour background)
{
    const int at = model.InsertItem(row, text, textColour, background);
    UpdateLayout();
    return at;
}

// The layout is renewed whatever the result. A shorter list also pulls the scroll position back:
// with 10 rows to a page, going from 45 rows to 44 lowers the highest position from 35 to 34.
bool CXListCtrl::DeleteItem(int row)
{
    const bool ok = model.DeleteItem(row);
    UpdateLayout();
    return ok;
}

bool CXListCtrl::DeleteAllItems()
{
    const bool ok = model.DeleteAllItems();
    UpdateLayout();
    return ok;
}

bool CXListCtrl::SetItemText(int row, int column, const std::string& text)
{
    const bool ok = model.SetItemText(row, column, text);
    // For a cell out of range UpdateCell gets a null rectangle and repaints nothing, so a refused
    // change needs no separate check here or in the setters below.
    UpdateCell(row, column);
    return ok;
}

bool CXListCtrl::GetItemDouble(int row, int column, double& value) const
{
    // The range is tested first, so the text is asked for only when the cell exists; value matters
    // only when the result is true.
    return model.InRange(row, column) && ParseCellNumber(model.GetItemText(row, column), value);
}

bool CXListCtrl::SetComboBox(int row, int column, bool enable, const std::vector<std::string>* choices,
                             int maxVisible, int initialChoice, bool sort)
{
    const bool ok = model.SetComboBox(row, column, enable, choices, maxVisible, initialChoice, sort);
    UpdateCell(row, column);
    return ok;
}

bool CXListCtrl::SetEdit(int row, int column)
{
    const bool ok = model.SetEdit(row, column);
    UpdateCell(row, column);
    return ok;
}

bool CXListCtrl::SetNumericEdit(int row, int column, NumericSign sign)
{
    const bool ok = model.SetNumericEdit(row, column, sign);
    UpdateCell(row, column);
    return ok;
}

bool CXListCtrl::SetCheckbox(int row, int column, int state)
{
    const bool ok = model.SetCheckbox(row, column, state);
    UpdateCell(row, column);
    // The header draws its check box from the model's state for the column, so it is repainted
    // along with the cell.
    header->update();
    return ok;
}

bool CXListCtrl::SetHeaderCheckedState(int column, int state)
{
    const bool ok = model.SetHeaderCheckedState(column, state);
    header->update();
    return ok;
}

void CXListCtrl::SetHeaderAlignment(int alignment)
{
    header->SetAlignment(alignment);
}

void CXListCtrl::SetHeaderTextColor(const QColor& colour)
{
    header->SetTextColor(colour);
}

bool CXListCtrl::SetEnabled(int row, bool enabled)
{
    const bool ok = model.SetEnabled(row, enabled);
    // The grey text of a disabled row affects all its cells, so one cell's repaint would not do.
    viewport()->update();
    return ok;
}

bool CXListCtrl::SetBold(int row, int column, bool bold)
{
    const bool ok = model.SetBold(row, column, bold);
    UpdateCell(row, column);
    return ok;
}

bool CXListCtrl::SetItemColors(int row, int column, platform::Colour text, platform::Colour background)
{
    return model.SetItemColors(row, column, text, background);
}

bool CXListCtrl::SetItemImage(int row, int column, int image)
{
    const bool ok = model.SetItemImage(row, column, image);
    UpdateCell(row, column);
    return ok;
}

void CXListCtrl::SetImageList(const std::vector<QPixmap>& list)
{
    // Cells refer to these pictures by index. DrawCell leaves the picture out when a cell's index
    // lies outside the list, so a shorter list does no harm.
    images = list;
    viewport()->update();
}

bool CXListCtrl::SetItemToolTipText(int row, int column, const std::string& text)
{
    return model.SetItemToolTipText(row, column, text);
}

bool CXListCtrl::SetProgress(int row, int column, bool showText, const std::string& format)
{
    const bool ok = model.SetProgress(row, column, showText, format);
    UpdateCell(row, column);
    return ok;
}

bool CXListCtrl::UpdateProgress(int row, int column, int percent)
{
    const bool ok = model.UpdateProgress(row, column, percent);
    UpdateCell(row, column);
    return ok;
}

bool CXListCtrl::DeleteProgress(int row, int column)
{
    const bool ok = model.DeleteProgress(row, column);
    UpdateCell(row, column);
    return ok;
}

// Returns the former setting, so that a caller can put it back.
bool CXListCtrl::SetEllipsis(bool on)
{
    const bool previous = useEllipsis;
    useEllipsis = on;
    viewport()->update();
    return previous;
}

bool CXListCtrl::SetCurSel(int row, bool ensureVisible)
{
    const bool ok = model.SetCurSel(row);
    // A row the model refuses must not scroll the list. The whole viewport is repainted because
    // both the old and the new row change colour.
    if (ok && ensureVisible)
        EnsureVisible(row);
    viewport()->update();
    return ok;
}

// Viewport coordinates, which may lie outside the viewport for a cell scrolled away. At vertical
// position 3 with rows of 20, row 5 has its top at 40; at horizontal position 30, column 2 after
// widths 80 and 60 begins at 110. An unknown cell gives a null rectangle.
QRect CXListCtrl::GetSubItemRect(int row, int column) const
{
    if (!model.InRange(row, column))
        return QRect();
    int left = -horizontalScrollBar()->value();
    for (int c = 0; c < column; ++c)
        left += GetColumnWidth(c);
    const int top = (row - verticalScrollBar()->value()) * RowHeight();
    return QRect(left, top, GetColumnWidth(column), RowHeight());
}

void CXListCtrl::UpdateCell(int row, int column)
{
    const QRect r = GetSubItemRect(row, column);
    if (!r.isNull())
        viewport()->update(r.adjusted(-2, -2, 2, 2));
}

// Scrolls as little as possible and fails only for a row that does not exist. With top row 5 and
// 10 rows to a page, row 17 moves the top to 8 and becomes the last whole row; row 3 becomes the
// top row.
bool CXListCtrl::EnsureVisible(int row)
{
    if (row < 0 || row >= model.GetItemCount())
        return false;
    const int top = verticalScrollBar()->value();
    const int perPage = std::max(viewport()->height() / RowHeight(), 1);
    if (row < top)
        verticalScrollBar()->setValue(row);
    else if (row >= top + perPage)
        verticalScrollBar()->setValue(row - perPage + 1);
    return true;
}

int CXListCtrl::RowAt(int y) const
{
    // Division rounds toward zero, so without this test a y of -5 would count as the first visible
    // row.
    if (y < 0)
        return -1;
    // With rows of 20 and a scroll position of 3, a y of 45 is row 5. The space below the last
    // item gives -1.
    const int row = verticalScrollBar()->value() + y / RowHeight();
    return row < model.GetItemCount() ? row : -1;
}

// The same walk as the header's ColumnAt, so a cell and its title agree on their column; -1 stands
// for the space beside the columns.
int CXListCtrl::ColumnAt(int x) const
{
    int left = -horizontalScrollBar()->value();
    for (int c = 0; c < model.GetColumns(); ++c) {
        const int w = GetColumnWidth(c);
        if (x >= left && x < left + w)
            return c;
        left += w;
    }
    return -1;
}

void CXListCtrl::SendNotification(unsigned code, int row, int column, const std::string& label)
{
    XLISTCTRLCHECKNOTIFY n;
    n.idFrom = controlId;
    n.code = code;
    n.row = row;
    n.column = column;
    n.rowLabel = label;
    // A directly connected receiver runs before this returns and may change the rows. Code that
    // follows must not go on using a cell pointer taken earlier.
    emit Notify(n);
}

// ----- Navigation and editors

void CXListCtrl::Navigate(int dc, int dr, int& row, int& column)
{
    // dc and dr are steps in columns and rows. The model chooses the cell to go to; this method
    // repaints for a moved selection and opens the editor that the result names.
    const auto result = model.Navigate(dc, dr, row, column);
    viewport()->update();
    switch (result.outcome) {
    case controls::NavigationResult::Outcome::OpenEditor:
        if (result.editor == CellEditor::CheckBox)
            DrawEditCheckBox(false, result.row, result.column);
        else if (result.editor == CellEditor::Combo)
            DrawComboBox(result.row, result.column);
        else
            DrawEdit(result.row, result.column);
        break;
    case controls::NavigationResult::Outcome::PastLastRow:
        // The row and column of -1 say that no cell is meant.
        SendNotification(WM_XLISTCTRL_NAV_LAST_LINE, -1, -1);
        break;
    default:
        break;
    }
}

void CXListCtrl::DrawEdit(int row, int column)
{
    const XLISTCTRLDATA* cell = model.Cell(row, column);
    // The editor is 4 pixels narrower than its cell, so a column of 4 or less has no room for it.
    // EnsureVisible stands last because it scrolls, which should happen only once the other tests
    // have passed.
    if (!cell || GetColumnWidth(column) <= 4 || !model.GetEnabled(row) || !EnsureVisible(row))
        return;
    QRect r = GetSubItemRect(row, column);
    // Brings the cell's left edge to the left of the viewport: at position 100 a cell starting at
    // -30 moves the bar to 70. The bar may stop earlier at its end, so the rectangle is read again
    // rather than assumed to begin at 0.
    if (r.left() < 0 || r.left() > viewport()->width()) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.left());
        r = GetSubItemRect(row, column);
    }
    QRect editRect(r.left() + 2, r.top(), r.width() - 4, r.height() + 1);
    // A cell that runs past the viewport gets a shorter editor, so that the end of the typed text
    // stays in sight.
    editRect.setRight(std::min(editRect.right(), viewport()->width() - 1));
    // Ending the open edit tells the dialog, which may rewrite the rows: the cell is looked up again.
    EndTextEdit();
    cell = model.Cell(row, column);
    if (!cell)
        return;
    // Kept for both ways out: EndTextEdit passes it to the model beside the typed text, and
    // EscapeTextEdit puts it back.
    editStartText = model.GetItemText(row, column);
    auto* editor = new CXEdit(this, editStartText, viewport(), cell->numeric);
    editor->setAlignment(AlignmentOf(model.Column(column).alignment) | Qt::AlignVCenter);
    editor->setGeometry(editRect);
    // The slot and the cell are set before the editor is shown and focused, because a message it
    // sends is matched against the slot and handled with this row and column.
    textEditor = editor;
    editRow = row;
    editColumn = column;
    editor->show();
    editor->selectAll();
    editor->setFocus(Qt::OtherFocusReason);
}

// Does nothing without an open editor, so callers need not ask first. It leaves the focus alone:
// the edit may be ending because another control took it, or because navigation is about to open
// the next cell.
void CXListCtrl::EndTextEdit()
{
    if (!textEditor)
        return;
    const std::string typed = CloseEditor(textEditor)->text().toStdString();
    const bool taken = model.EndTextEdit(editRow, editColumn, editStartText, typed);
    UpdateCell(editRow, editColumn);
    SendNotification(WM_XLISTCTRL_EDIT_END, editRow, editColumn);
    if (!taken) {
        // The cell keeps its number; the user is told with the dialogs' message naming the column,
        // once the editor is gone (a message box taking its focus would end it a second time).
        const std::string column = model.Column(editColumn).title;
        // The title is copied into the call, as the columns may have changed by the time it runs.
        // The list is the timer's context, so the call is dropped if the list is destroyed first.
        QTimer::singleShot(0, this, [column] { controls::ReportNotANumberIn(column); });
    }
}

// Gives up the typed text. Unlike EndTextEdit it sends no notification, and it takes the focus
// back because the user stays in the list.
void CXListCtrl::EscapeTextEdit()
{
    if (!textEditor)
        return;
    CloseEditor(textEditor);
    model.SetItemText(editRow, editColumn, editStartText);
    UpdateCell(editRow, editColumn);
    setFocus(Qt::OtherFocusReason);
}

// A click passes toggle as true, so the box changes with the press that opens the editor;
// navigation passes false and opens it as it stands.
void CXListCtrl::DrawEditCheckBox(bool toggle, int row, int column)
{
    const XLISTCTRLDATA* cell = model.Cell(row, column);
    if (!cell || GetColumnWidth(column) <= 4 || !model.GetEnabled(row) || !EnsureVisible(row))
        return;
    // The earlier check edit has to be stored while checkRow, checkColumn and checkStartState
    // still belong to it.
    EndCheckEdit();
    cell = model.Cell(row, column);
    editStartText = model.GetItemText(row, column);
    checkStartState = cell->checkState;
    // The toggled value becomes the start state. A click on an unchecked cell therefore opens with
    // 1, and Escape writes 1 as well. Any state other than 1 turns into 1.
    if (toggle)
        checkStartState = checkStartState == 1 ? 0 : 1;
    const QRect r = GetSubItemRect(row, column);
    auto* editor = new CXEditCheckBox(this, editStartText, checkStartState, viewport());
    editor->setGeometry(QRect(r.left() + 1, r.top() + 1, r.width() - 2, r.height() - 1));
    checkEditor = editor;
    checkRow = row;
    checkColumn = column;
    // The label of column 0 is taken now, so the closing notification names the row as it was when
    // the edit began.
    checkRowLabel = model.Cell(row, 0) ? model.Cell(row, 0)->rowLabel : std::string();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

// Hands the model both the state at opening and the state now. The notification goes out even when
// the two are equal, for instance after merely moving through the cell with the keys.
void CXListCtrl::EndCheckEdit()
{
    if (!checkEditor)
        return;
    const int state = CloseEditor(checkEditor)->GetCheck();
    model.EndCheckEdit(checkRow, checkColumn, checkStartState, state);
    UpdateCell(checkRow, checkColumn);
    SendNotification(WM_XLISTCTRL_CHECKBOX_CLICKED, checkRow, checkColumn, checkRowLabel);
    header->update();
}

void CXListCtrl::EscapeCheckEdit()
{
    if (!checkEditor)
        return;
    CloseEditor(checkEditor);
    model.SetItemCheckedState(checkRow, checkColumn, checkStartState); // a click's toggle stays
    UpdateCell(checkRow, checkColumn);
    setFocus(Qt::OtherFocusReason);
}

void CXListCtrl::DrawComboBox(int row, int column)
{
    if (!model.InRange(row, column) || GetColumnWidth(column) <= 4 || !model.GetEnabled(row))
        return;
    const QRect r = GetSubItemRect(row, column).adjusted(1, -1, 0, 0);
    auto* combo = new CXCombo(this, viewport());
    combo->setGeometry(r);
    // The model supplies the choices, the length of the drop-down list and the entry to begin
    // with. The strings must be in the combo before SetCurSel, since the selection is an index
    // into them.
    const controls::ComboOpening opening = model.OpenCombo(row, column);
    for (const auto& choice : opening.choices)
        combo->AddString(choice);
    combo->SetMaxVisibleItems(opening.maxVisible);
    combo->SetCurSel(opening.selection);
    combo->row = row;
    combo->column = column;
    // The text at opening travels with the combo, and the model receives it beside the choice when
    // the combo closes.
    combo->startText = combo->GetLBText(opening.selection);
    // The slot names the newest combo only. An earlier one still waiting for its timer closes by
    // its own row and column.
    comboEditor = combo;
    combo->show();
    combo->raise();
    combo->setFocus(Qt::OtherFocusReason);
    UpdateCell(row, column);
}

void CXListCtrl::CloseComboLater(CXCombo* combo, bool apply, int delayMs)
{
    // One close with the choice applied per combo, as one timer of the list restarted by every
    // request: a Tab followed by the focus loss it causes applies the choice once.
    if (combo->closed || (apply && combo->applyPending))
        return;
    if (apply)
        combo->applyPending = true;
    // The combo can be destroyed while the timer runs, for instance with its viewport; the guarded
    // pointer is then null and the call does nothing.
    QPointer<CXCombo> target(combo);
    QTimer::singleShot(delayMs, this, [this, target, apply] {
        if (!target || target->closed)
            return; // closed meanwhile
        CXCombo* c = target;
        // Set before anything else, because the focus loss caused by hide() can ask for another
        // close, which is then turned away at the top.
        c->closed = true;
        if (apply && c->GetCurSel() >= 0) {
            const std::string choice = c->GetLBText(c->GetCurSel());
            // Rows may have been deleted during the delay, and the choice is dropped if its cell
            // is gone.
            if (model.InRange(c->row, c->column)) {
                model.ApplyComboChoice(c->row, c->column, c->startText, choice);
                UpdateCell(c->row, c->column);
                SendNotification(WM_XLISTCTRL_COMBO_SELECTION, c->row, c->column);
            }
        }
        UpdateCell(c->row, c->column);
        // Read before hide(), which takes the focus away.
        const bool hadFocus = c->hasFocus();
        // After navigation the slot may already hold the next combo, which must stay there.
        if (comboEditor == c)
            comboEditor = nullptr;
        c->hide();
        c->deleteLater();
        // The list takes the focus back only if this combo had it and no other editor is open;
        // otherwise it would end the edit the user has just moved to.
        if (hadFocus && !textEditor && !checkEditor && !comboEditor)
            setFocus(Qt::OtherFocusReason);
    });
}

void CXListCtrl::OnEditorMessage(unsigned message, QObject* sender)
{
    // Editor messages for text and check boxes come from the open editor only.
    const bool fromText = sender && sender == textEditor.data();
    const bool fromCheck = sender && sender == checkEditor.data();
    // A combo is not compared with comboEditor, since one that was left behind may still send
    // messages while it waits for its timer. For any other sender the cast gives null and the
    // combo messages are ignored.
    auto* combo = qobject_cast<CXCombo*>(sender);
    auto navigateFrom = [this](int dc, int dr, int row, int column) { Navigate(dc, dr, row, column); };
    switch (message) {
    case WM_XEDIT_KILL_FOCUS:
        if (fromText)
            EndTextEdit();
        break;
    case WM_XEDIT_VK_ESCAPE:
        if (fromText)
            EscapeTextEdit();
        break;
    case WM_XEDIT_NAVIGATE_RIGHT:
    case WM_XEDIT_NAVIGATE_LEFT:
    case WM_XEDIT_NAVIGATE_UP:
    case WM_XEDIT_NAVIGATE_DOWN:
        if (fromText) {
            // Copied first, because ending the edit notifies the dialog, and whatever that sets
            // off may open another edit and overwrite these members.
            const int row = editRow, column = editColumn;
            EndTextEdit();
            // Right becomes the step (1, 0), left (-1, 0), up (0, -1) and down (0, 1).
            navigateFrom(message == WM_XEDIT_NAVIGATE_RIGHT ? 1 : message == WM_XEDIT_NAVIGATE_LEFT ? -1 : 0,
                         message == WM_XEDIT_NAVIGATE_UP ? -1 : message == WM_XEDIT_NAVIGATE_DOWN ? 1 : 0, row,
                         column);
        }
        break;
    case WM_XEDITCHECK_KILL_FOCUS:
        if (fromCheck)
            EndCheckEdit();
        break;
    case WM_XEDITCHECK_VK_ESCAPE:
        if (fromCheck)
            EscapeCheckEdit();
        break;
    case WM_XEDITCHECK_NAVIGATE_RIGHT:
    case WM_XEDITCHECK_NAVIGATE_LEFT:
    case WM_XEDITCHECK_NAVIGATE_UP:
    case WM_XEDITCHECK_NAVIGATE_DOWN:
        if (fromCheck) {
            // Copied before the edit ends, for the same reason as with the text editor.
            const int row = checkRow, column = checkColumn;
            EndCheckEdit();
            navigateFrom(message == WM_XEDITCHECK_NAVIGATE_RIGHT  ? 1
                         : message == WM_XEDITCHECK_NAVIGATE_LEFT ? -1
                                                                  : 0,
                         message == WM_XEDITCHECK_NAVIGATE_UP     ? -1
                         : message == WM_XEDITCHECK_NAVIGATE_DOWN ? 1
                                                                  : 0,
                         row, column);
        }
        break;
    case WM_XEDIT_NAVIGATE_PAGEUP:
    case WM_XEDIT_NAVIGATE_PAGEDOWN:
    case WM_XEDITCHECK_NAVIGATE_PAGEUP:
    case WM_XEDITCHECK_NAVIGATE_PAGEDOWN: {
        // Both kinds of editor share the page keys; a message from an editor that is no longer
        // open moves nothing.
        if (!fromText && !fromCheck)
            break;
        if (fromText)
            EndTextEdit();
        else
            EndCheckEdit();
        const bool up = message == WM_XEDIT_NAVIGATE_PAGEUP || message == WM_XEDITCHECK_NAVIGATE_PAGEUP;
        // No cell is passed, unlike in Navigate: the model works out the target from its own
        // state, after the edit has been stored.
        const auto result = up ? model.NavigatePageUp() : model.NavigatePageDown();
        viewport()->update();
        if (result.outcome == controls::NavigationResult::Outcome::OpenEditor) {
            if (result.editor == CellEditor::CheckBox)
                DrawEditCheckBox(false, result.row, result.column);
            else if (result.editor == CellEditor::Combo)
                DrawComboBox(result.row, result.column);
            else
                DrawEdit(result.row, result.column);
        } else if (result.outcome == controls::NavigationResult::Outcome::PastLastRow) {
            SendNotification(WM_XLISTCTRL_NAV_LAST_LINE, -1, -1);
        }
        break;
    }
    case WM_XCOMBOLIST_COMPLETE:
        if (combo)
            CloseComboLater(combo, true, 10);
        break;
    case WM_XCOMBOLIST_VK_ESCAPE:
        if (combo)
            CloseComboLater(combo, false, 60);
        break;
    case WM_XCOMBOLIST_NAVIGATE_RIGHT:
    case WM_XCOMBOLIST_NAVIGATE_LEFT:
    case WM_XCOMBOLIST_NAVIGATE_UP:
    case WM_XCOMBOLIST_NAVIGATE_DOWN:
        if (combo) {
            // The close is only scheduled here, so the next editor opens before the choice reaches
            // the model. Emptying the slot lets the next cell's combo take it, while this one
            // still supplies the row and column to move from.
            CloseComboLater(combo, true, 10);
            if (comboEditor == combo)
                comboEditor = nullptr; // the combo being left waits for its timer
            navigateFrom(message == WM_XCOMBOLIST_NAVIGATE_RIGHT ? 1 : message == WM_XCOMBOLIST_NAVIGATE_LEFT ? -1 : 0,
                         message == WM_XCOMBOLIST_NAVIGATE_UP ? -1 : message == WM_XCOMBOLIST_NAVIGATE_DOWN ? 1 : 0,
                         combo->row, combo->column);
        }
        break;
    default:
        break;
    }
}

// ----- Mouse and keyboard

void CXListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const int row = RowAt(event->pos().y());
        if (row >= 0 && !model.GetEnabled(row))
            return; // swallowed on a disabled row
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // An open editor loses the focus to the list here, and its message ends the edit.
    setFocus(Qt::MouseFocusReason);
    // A click in an empty list reports the same as navigation past the last row.
    if (model.GetItemCount() == 0) {
        SendNotification(WM_XLISTCTRL_NAV_LAST_LINE, -1, -1);
        return;
    }
    const int row = RowAt(event->pos().y());
    const int column = row >= 0 ? ColumnAt(event->pos().x()) : -1;
    // A click beside the cells closes an open combo without its choice and removes the selection.
    if (row < 0 || column < 0) {
        if (comboEditor)
            CloseComboLater(comboEditor, false, 60);
        model.ClearSelection();
        viewport()->update();
        return;
    }
    if (!model.GetEnabled(row))
        return; // the selection does not move to a disabled row
    // A first click on a row selects it, for the buttons that act on the selected row; a click on
    // a text cell of the row already selected edits it. An editor opened by the first click would
    // cover the row the user meant to pick and end as the button is pressed.
    const bool wasSelected = model.GetCurSel() == row;
    // wasSelected is read before this call, which would otherwise make every clicked row look
    // selected already.
    model.SetCurSel(row);
    viewport()->update();
    const XLISTCTRLDATA* cell = model.Cell(row, column);
    switch (cell ? controls::EditorFor(*cell) : CellEditor::None) {
    // Check boxes and combos open on the first click, even if the row was not selected before.
    case CellEditor::CheckBox: DrawEditCheckBox(true, row, column); break;
    case CellEditor::Combo: DrawComboBox(row, column); break;
    case CellEditor::Text:
        if (wasSelected)
            DrawEdit(row, column);
        break;
    default: break;
    }
}

// Works in two steps: the key gives a wanted row, then the model's KeyboardRow settles the row to
// select from the old one, the wanted one and the kind of key. A negative answer leaves the
// selection as it is.
void CXListCtrl::keyPressEvent(QKeyEvent* event)
{
    const int before = model.GetCurSel();
    const int count = model.GetItemCount();
    const int perPage = std::max(viewport()->height() / RowHeight(), 1);
    int after = before;
    controls::ListKey key = controls::ListKey::Other;
    switch (event->key()) {
    case Qt::Key_Down: after = before + 1; key = controls::ListKey::Down; break;
    case Qt::Key_Up: after = before - 1; key = controls::ListKey::Up; break;
    // With 30 rows, 10 to a page and row 25 selected, Page Down wants row 29 rather than 35.
    case Qt::Key_PageDown: after = std::min(before + perPage, count - 1); key = controls::ListKey::PageDown; break;
    case Qt::Key_PageUp: after = std::max(before - perPage, 0); key = controls::ListKey::PageUp; break;
    case Qt::Key_Home: after = 0; break;
    case Qt::Key_End: after = count - 1; break;
    // Keys the list does not use go to the base class, and do so for an empty list as well.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    if (count == 0)
        return;
    if (before < 0 && key == controls::ListKey::Down)
        after = 0;
    // std::clamp needs a lower bound no higher than the upper one, which the return for an empty
    // list above guarantees.
    after = std::clamp(after, 0, count - 1);
    const int row = model.KeyboardRow(before, after, key);
    if (row >= 0) {
        model.SetCurSel(row);
        EnsureVisible(row);
    }
    viewport()->update();
}

// Called by the header for a press on a column. The signal is sent whether or not the model
// changed any check boxes, so a dialog can give other columns a meaning of its own.
void CXListCtrl::OnColumnClick(int column)
{
    if (model.ColumnClick(column)) {
        viewport()->update();
        header->update();
    }
    emit ColumnClicked(column);
}

void CXListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int row = RowAt(at.y());
    // Outside the rows both values are -1; beside the last column only the column is.
    emit ItemDoubleClicked(row, row >= 0 ? ColumnAt(at.x()) : -1);
}

bool CXListCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = RowAt(help->pos().y());
        const int column = row >= 0 ? ColumnAt(help->pos().x()) : -1;
        const std::string tip = model.GetItemToolTipText(row, column);
        if (!tip.empty())
            QToolTip::showText(help->globalPos(), ToQ(tip), viewport(), GetSubItemRect(row, column));
        else
            QToolTip::hideText();
        return true;
    }
    // The base class hands the viewport's paint and mouse events to the handlers of this class, so
    // everything but the tip has to reach it.
    return QAbstractScrollArea::viewportEvent(event);
}

// ----- Painting

void CXListCtrl::paintEvent(QPaintEvent*)
{
    // A scroll area draws its content on the viewport; a painter opened on the list itself would
    // not reach it.
    QPainter p(viewport());
    const controls::ListColours& colours = model.Colours();
    p.fillRect(viewport()->rect(), ToQColor(colours.window));
    if (model.GetItemCount() == 0) {
        // An empty list says so, 10 pixels below its header.
        p.setPen(ToQColor(colours.windowText));
        const QRect area(0, 10, viewport()->width(), viewport()->height() - 10);
        p.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, ToQ(GetText(41201)));
    } else {
        const int first = verticalScrollBar()->value();
        // Goes past the whole rows to take in one cut off at the bottom. A height of 205 with rows
        // of 20 gives up to first + 11, limited to the last item.
        const int last = std::min(model.GetItemCount() - 1, first + viewport()->height() / RowHeight() + 1);
        for (int row = first; row <= last; ++row)
            for (int column = 0; column < model.GetColumns(); ++column) {
                const QRect cell = GetSubItemRect(row, column);
                if (cell.right() < 0 || cell.left() > viewport()->width())
                    continue;
                DrawCell(p, row, column, cell);
            }
    }
    if (hasFocus()) {
        // Where the keys go: the selected row, or the list itself when none is selected.
        const int row = model.GetCurSel();
        QRect frame = viewport()->rect().adjusted(1, 1, -2, -2);
        if (row >= 0 && row < model.GetItemCount() && model.GetColumns() > 0) {
            const QRect left = GetSubItemRect(row, 0);
            const QRect right = GetSubItemRect(row, model.GetColumns() - 1);
            // The row may be wider than the viewport, so its frame is cut to the visible area and
            // its right side stays in sight.
            frame = QRect(QPoint(left.left(), left.top()), QPoint(right.right(), right.bottom())) & frame;
        }
        p.setPen(QPen(ToQColor(colours.windowText), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
    }
}

// The focus frame, and the selection colours unless they are set to show always, depend on
// hasFocus(), so gaining or losing the focus needs a repaint.
void CXListCtrl::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CXListCtrl::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Draws one of three kinds of cell: a progress bar, a check box with an optional label, or a
// picture with text. The first two return early, so alignment, bold and pictures apply to the
// third alone. The painter is shared by all cells, so a changed font or clip must be put back.
void CXListCtrl::DrawCell(QPainter& p, int row, int column, const QRect& cellRect)
{
    const XLISTCTRLDATA* cell = model.Cell(row, column);
    if (!cell)
        return;
    const controls::ListColours& colours = model.Colours();
    QColor text = ToQColor(cell->textColor);
    QColor back = ToQColor(cell->backColor);
    const bool enabled = model.GetEnabled(row);
    if (!enabled)
        text = ToQColor(colours.greyText);

    if (cell->progressBar) {
        // QRect::right() is the last pixel inside, so 1 is added to pass the edge just beyond it:
        // a cell from 0 to 79 becomes 0 to 80.
        const platform::Rect r{cellRect.left(), cellRect.top(), cellRect.right() + 1, cellRect.bottom() + 1};
        const auto g = controls::ProgressBarGeometry(r, cell->progressPercent);
        const QRect trough(g.trough.left, g.trough.top, g.trough.width(), g.trough.height());
        p.fillRect(trough, ToQColor(controls::kProgressTrough));
        p.setPen(Qt::black);
        p.drawLine(trough.topLeft(), trough.topRight());
        p.drawLine(trough.topLeft(), trough.bottomLeft());
        p.setPen(ToQColor(colours.buttonShadow));
        p.drawLine(trough.bottomLeft(), trough.bottomRight());
        p.drawLine(trough.topRight(), trough.bottomRight());
        // At 0 percent the empty trough is all there is, without a label.
        if (cell->progressPercent > 0) {
            const QRect bar(g.bar.left, g.bar.top, g.bar.width(), g.bar.height());
            p.fillRect(bar, ToQColor(colours.highlight));
            if (cell->showProgressText) {
                const QString label = ToQ(controls::ProgressText(cell->progressFormat, cell->progressPercent));
                const QRect inner = trough.adjusted(1, 1, -1, -1);
                p.save();
                // The label is drawn twice at the same place, first clipped to the bar in the
                // highlight's text colour, then clipped to the rest in the normal one, so it
                // changes colour where the bar ends. With a bar ending at 49 and an inner area
                // ending at 98, the second clip covers 50 to 98.
                p.setClipRect(bar);
                p.setPen(ToQColor(colours.highlightText));
                p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, label);
                p.setClipRect(QRect(bar.right() + 1, inner.top(), inner.right() - bar.right(), inner.height()));
                p.setPen(text);
                p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, label);
                p.restore();
            }
        }
        return;
    }

    // Selection colours: the highlight only in column 0 unless the whole row is selected. The row
    // keeps its highlight while the focus is elsewhere (an editor of the list, the button about to
    // act on the row): a selection drawn in the button face, next to white, would not show which
    // row a button deletes. The focus frame tells where the keys go.
    if (row == model.GetCurSel() && (fullRowSelect || column == 0) && (hasFocus() || showSelectionAlways)) {
        text = ToQColor(colours.highlightText);
        back = ToQColor(colours.highlight);
    }
    p.fillRect(cellRect, back);
    const std::string content = model.GetItemText(row, column);
    // A state of -1 means the cell has no check box; 1 is checked, and other values are drawn
    // unchecked.
    if (cell->checkState != -1) {
        const platform::Rect r{cellRect.left(), cellRect.top(), cellRect.right() + 1, cellRect.bottom() + 1};
        const platform::Rect box = controls::CellCheckBox(r, !content.empty());
        controls::DrawCheckBoxGlyph(p, QRect(box.left, box.top, box.width(), box.height()), cell->checkState == 1,
                                    ToQColor(colours.window),
                                    enabled ? ToQColor(controls::kCheckMark) : ToQColor(colours.greyText));
        if (!content.empty()) {
            // The label begins 4 pixels after the box: a box edge at 17 in a cell ending at 79
            // gives x 21 and a width of 58.
            const QRect t(box.right + 4, cellRect.top(), cellRect.right() - box.right - 4, cellRect.height());
            p.setPen(text);
            p.drawText(t, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       useEllipsis ? fontMetrics().elidedText(ToQ(content), Qt::ElideRight, t.width()) : ToQ(content));
        }
        return;
    }
    QRect textRect = cellRect;
    if (cell->image >= 0 && cell->image < static_cast<int>(images.size())) {
        const QPixmap& image = images[static_cast<std::size_t>(cell->image)];
        const int margin = header->GetSpacing();
        // A picture larger than the cell is cropped from its top left corner, not scaled. One 16
        // high in a row of 20 sits 2 pixels down; one 32 high shows its upper 20.
        const int w = std::min(image.width(), cellRect.width());
        const int h = std::min(image.height(), cellRect.height());
        p.drawPixmap(cellRect.left() + margin, cellRect.top() + (cellRect.height() - h) / 2, image, 0, 0, w, h);
        // The text moves right by the inset and the picture's width, 22 pixels for a margin of 6
        // and a picture of 16; the padding below is added to that.
        textRect.setLeft(textRect.left() + margin + w);
    }
    if (content.empty())
        return;
    textRect.adjust(cellPadding, 0, -cellPadding, 0);
    // Kept so that a bold cell does not make the cells painted after it bold.
    QFont font = p.font();
    if (cell->bold) {
        QFont bold = font;
        bold.setWeight(QFont::Bold);
        p.setFont(bold);
    }
    p.setPen(text);
    // The metrics come from the painter's current font, because bold text is usually wider and has
    // to be shortened by its own width.
    const QString shown =
        useEllipsis ? QFontMetrics(p.font()).elidedText(ToQ(content), Qt::ElideRight, textRect.width()) : ToQ(content);
    p.drawText(textRect, AlignmentOf(model.Column(column).alignment) | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    p.setFont(font);
}
