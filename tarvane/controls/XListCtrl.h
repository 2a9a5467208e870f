#pragma once
// CXListCtrl: the editable list of the data-entry dialogs. A report list whose cells are edited in
// place (text, combo or check box), with keyboard navigation from one editable cell to the next,
// per-cell colours, bold text, progress bars and tooltips, check boxes in the header, rows that
// can be disabled, and a list-wide modified flag. The state and its rules are controls::ListModel;
// this widget paints them and runs the editors.
//
//   CXListCtrl list(parent);
//   list.SetControlId(1020);
//   list.InsertColumn(0, "z (m)", controls::ColumnAlignment::Right, 60);
//   int row = list.InsertItem(0, "1.5");
//   list.SetNumericEdit(row, 0, NumericSign::PositiveOnly);
//   QObject::connect(&list, &CXListCtrl::Notify, [&](const XLISTCTRLCHECKNOTIFY& n) {
//       if (n.code == WM_XLISTCTRL_NAV_LAST_LINE) { ...append a row and navigate into it... }
//   });

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPointer>

#include <string>
#include <vector>

#include "tarvane/controls/ListMessages.h"
#include "tarvane/controls/ListModel.h"

class CXHeaderCtrl;
class CXEdit;
class CXEditCheckBox;
class CXCombo;

class CXListCtrl : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CXListCtrl(QWidget* parent = nullptr);
    ~CXListCtrl() override;

    void SetControlId(int id) { controlId = id; }
    int GetControlId() const { return controlId; }
    controls::ListModel& Model() { return model; }
    // After many rows were written straight into Model() (a list of thousands of points): lays the
    // list out and repaints it once, instead of once per cell.
    void ModelChanged();
    const controls::ListModel& Model() const { return model; }
    CXHeaderCtrl* Header() const { return header; }

    // Columns (defined before rows).
    int InsertColumn(int column, const std::string& title, controls::ColumnAlignment alignment, int width);
    // The column becomes `width` plus the header's margin on both sides.
    virtual bool SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    int GetColumns() const { return model.GetColumns(); }
    bool SetColumnTitle(int column, const std::string& title);

    // Rows and cells (see ListModel for the rules); each repaints what it changes.
    int InsertItem(int row, const std::string& text);
    int InsertItem(int row, const std::string& text, platform::Colour textColour, platform::Colour background);
    bool DeleteItem(int row);
    bool DeleteAllItems();
    int GetItemCount() const { return model.GetItemCount(); }
    std::string GetItemText(int row, int column) const { return model.GetItemText(row, column); }
    bool SetItemText(int row, int column, const std::string& text);
    std::string GetComboText(int row, int column) const { return model.GetComboText(row, column); }
    // A numeric cell read as a double ("1,5" reads 1.5); false when the cell holds no number.
    bool GetItemDouble(int row, int column, double& value) const;
    bool SetComboBox(int row, int column, bool enable, const std::vector<std::string>* choices, int maxVisible,
                     int initialChoice, bool sort);
    bool SetEdit(int row, int column);
    bool SetNumericEdit(int row, int column, NumericSign sign);
    bool SetCheckbox(int row, int column, int state);
    int GetCheckbox(int row, int column) const { return model.GetCheckbox(row, column); }
    int CountCheckedItems(int column) const { return model.CountCheckedItems(column); }
    int GetHeaderCheckedState(int column) const { return model.GetHeaderCheckedState(column); }
    bool SetHeaderCheckedState(int column, int state);
    void SetHeaderAlignment(int alignment);
    void SetHeaderTextColor(const QColor& colour);
    bool SetEnabled(int row, bool enabled);
    bool GetEnabled(int row) const { return model.GetEnabled(row); }
    bool SetBold(int row, int column, bool bold);
    bool SetItemColors(int row, int column, platform::Colour text, platform::Colour background);
    bool SetItemImage(int row, int column, int image);
    void SetImageList(const std::vector<QPixmap>& images);
    bool SetItemData(int row, unsigned long data) { return model.SetItemData(row, data); }
    unsigned long GetItemData(int row) const { return model.GetItemData(row); }
    int FindDataItem(unsigned long data) const { return model.FindDataItem(data); }
    bool SetItemToolTipText(int row, int column, const std::string& text);
    std::string GetItemToolTipText(int row, int column) const { return model.GetItemToolTipText(row, column); }
    bool SetProgress(int row, int column, bool showText, const std::string& format);
    bool UpdateProgress(int row, int column, int percent);
    bool DeleteProgress(int row, int column);
    bool GetModified(int row, int column) const { return model.GetModified(row, column); }
    bool SetModified(int row, int column, bool modified) { return model.SetModified(row, column, modified); }
    bool GetListModified() const { return model.GetListModified(); }
    void SetListModified(bool modified) { model.SetListModified(modified); }
    bool SetEllipsis(bool on);
    int GetCellPadding() const { return cellPadding; }
    void SetCellPadding(int padding) { cellPadding = padding; viewport()->update(); }
    void SetFullRowSelect(bool on) { fullRowSelect = on; viewport()->update(); }
    void SetShowSelectionAlways(bool on) { showSelectionAlways = on; viewport()->update(); }
    int GetCurSel() const { return model.GetCurSel(); }
    bool SetCurSel(int row, bool ensureVisible = true);

    // Geometry, in the viewport's coordinates.
    int RowHeight() const;
    QRect GetSubItemRect(int row, int column) const;

    // Moves from (row, column) to the next editable cell and opens its editor; row and column
    // are updated. Past the last row the dialog is told WM_XLISTCTRL_NAV_LAST_LINE.
    void Navigate(int dc, int dr, int& row, int& column);
    void DrawEdit(int row, int column);
    void DrawComboBox(int row, int column);
    void DrawEditCheckBox(bool toggle, int row, int column);

    // The open editors (null when none).
    CXEdit* TextEditor() const;
    CXEditCheckBox* CheckEditor() const;
    CXCombo* ComboEditor() const;

    // What an editor tells its list (the editors call it; see ListMessages.h).
    void OnEditorMessage(unsigned message, QObject* sender);

signals:
    // To the dialog: WM_XLISTCTRL_EDIT_END, _COMBO_SELECTION, _CHECKBOX_CLICKED (with the row label)
    // and _NAV_LAST_LINE; idFrom is the list's control id.
    void Notify(const XLISTCTRLCHECKNOTIFY& notification);
    // A click on a column header (after the list handled its check boxes).
    void ColumnClicked(int column);
    // A double click in the list: the row and column under the pointer, -1 outside the rows.
    void ItemDoubleClicked(int row, int column);

public:
    void OnColumnClick(int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The list shows whether it has the focus: its selected row in the highlight and a focus
    // frame, around that row or, with none selected, inside the list.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ReadColours();
    void UpdateLayout();
    void UpdateCell(int row, int column);
    bool EnsureVisible(int row);
    int RowAt(int y) const;
    int ColumnAt(int x) const;
    void SendNotification(unsigned code, int row, int column, const std::string& label = std::string());
    void EndTextEdit();
    void EscapeTextEdit();
    void EndCheckEdit();
    void EscapeCheckEdit();
    void CloseComboLater(CXCombo* combo, bool apply, int delayMs);
    void DrawCell(QPainter& painter, int row, int column, const QRect& cell);

    controls::ListModel model;
    CXHeaderCtrl* header = nullptr;
    int controlId = 0;
    bool useEllipsis = true;
    int cellPadding = 5;
    bool fullRowSelect = false;
    bool showSelectionAlways = true;
    std::vector<QPixmap> images;

    std::string editStartText;
    int checkStartState = 0;
    QPointer<CXEdit> textEditor;
    int editRow = 0, editColumn = 0;
    QPointer<CXEditCheckBox> checkEditor;
    int checkRow = 0, checkColumn = 0;
    std::string checkRowLabel;
    QPointer<CXCombo> comboEditor;
};
