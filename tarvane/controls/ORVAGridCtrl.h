#pragma once
// CORVAGridCtrl: the grid of the dialogs that edit tables of loads and piles, tuned for entering
// rows of numbers: Enter starts an edit, and ends it moving one row down; Tab ends it moving one
// column right; the caret keys stay inside the number being edited until they reach its end; Down
// on the last row asks the dialog for a new row (InsertNewRecord, delivered after the key, as a
// posted message would be). Header texts may hold several lines ("Charge\n(kN)"), the header being
// as many lines high as SetHeaderLineCount says. SetHeaderGroups gives the header a first line of
// group captions, each spanning its columns; the columns of no group show their caption over
// both lines.
//
// Cells: CreateOptionGridItem builds a cell restricted to a list of options; CGPIntertieButtonsItem
// is a number with a button that fills in a pile's section constant. Numbers show and are typed
// with a point; a decimal comma is taken as a point, and text that is not a number keeps the value
// and is reported with the dialogs' message, naming the column.

#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

class CORVAGridCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CORVAGridCtrl(QWidget* parent = nullptr);
    using QTableWidget::edit;

    void SetControlId(int id) { controlId = id; }
    int GetControlId() const { return controlId; }
    void SetHeaderLineCount(int lines);
    int HeaderLineCount() const { return headerLines; }

    // A caption over the columns first to last (logical indices) on the header's first line.
    struct HeaderGroup {
        int first = 0;
        int last = 0;
        QString caption;
    };
    // Sets the groups (none: a plain header) and makes the header two lines high.
    void SetHeaderGroups(const std::vector<HeaderGroup>& groups);
    const std::vector<HeaderGroup>& HeaderGroups() const { return headerGroups; }

    // Widens every shown column narrower than its header's caption (its longest line, with a
    // margin), so that no caption is cut in a language whose words are longer or in a larger
    // interface font. Call it again when columns show or captions change.
    void WidenColumnsToHeaders();
    // Widens every column of button cells (CGPIntertieButtonsItem) narrower than its longest value
    // beside its button, so that a section constant shows whole ("636172.5124", not "636..."). Call
    // it again when the values change.
    void WidenButtonColumnsToValues();

    // A cell holding a number (shown with a point, typed with a point or a comma).
    static QTableWidgetItem* CreateNumberItem(double value);
    // The number a cell holds; false when it holds none.
    static bool ItemNumber(const QTableWidgetItem* item, double& value);

    // Runs `refill`, a rebuild of the grid's rows, at once, keeping the cell cursor where it is;
    // while the grid's editor is handing its value over, just after that editor is closed (posted to
    // the event loop): rows removed under an open editor leave the view closing an editor it no
    // longer knows, and the value typed may be lost with it.
    void RefillAfterEdit(std::function<void()> refill);

    // The first shown column from `column` on in the direction `step` (+1 or -1), or -1. A hidden
    // column is never current and never edited: Tab, the caret keys and a refill go past it, and a
    // key typed while it was current goes to the shown cell the cursor is moved to.
    int ShownColumn(int column, int step) const;
    // Moves the cell cursor off a hidden column (to the next shown one on its row, else the one
    // before); call it after hiding columns. A cell the user had not selected stays unselected.
    void KeepCurrentShown();
    // After the rows a selection named were deleted and the grid refilled: selects the cell on
    // `row` (the row that moved up into the first deleted row's place, or the last row) in
    // `column` (or the nearest shown one), so that "Supprimer la sélection" goes on acting on the
    // row shown selected. Nothing when the grid is empty or row < 0.
    void SelectAfterDelete(int row, int column);
    // The first row of the selection, -1 when none: where SelectAfterDelete goes after a delete.
    int FirstSelectedRow() const;

signals:
    // Down on the last row: the dialog appends a row (the column is where the user was).
    void InsertNewRecord(int controlId, int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // Hands the editor's value over and closes it; a refill the value asked for follows.
    void EndEdit(QWidget* editor);
    void RefillLater();
    void RunPendingRefill();
    void Refill(const std::function<void()>& refill);

    int committing = 0;         // depth of commitData calls under way
    bool movingCurrent = false; // the cell cursor is moving: the editor closes where the user went
    std::function<void()> pendingRefill;
    int controlId = 0;
    int headerLines = 1;
    std::vector<HeaderGroup> headerGroups;
};

// Roles of the grid's cells.
inline constexpr int kGridOptionsRole = Qt::UserRole + 1;     // QStringList of the choices
inline constexpr int kGridOptionDataRole = Qt::UserRole + 2;  // QVariantList: each choice's data
inline constexpr int kGridNumberRole = Qt::UserRole + 3;      // double: the cell's number

// A cell showing options[index], restricted to the options (duplicates offered once, each with its
// index among the kept options as its data). An index outside the options gives an empty cell.
QTableWidgetItem* CreateOptionGridItem(const int& index, const std::vector<std::string>& options);

// The number of a pile's section (Iw, Iv or It, cm4) with a button in the cell that computes it
// from the pile's current section in the project's pile group.
class CGPIntertieButtonsItem : public QTableWidgetItem {
public:
    static constexpr int kType = QTableWidgetItem::UserType + 1;
    enum Kind { kIw = 0, kIv = 1, kIt = 2 };

    CGPIntertieButtonsItem(const double& value, int kind, int pileIndex);

    int Kind() const { return kind; }
    int PileIndex() const { return pileIndex; }
    // The button: the constant of this kind for the pile; a pile that does not exist changes nothing.
    void OnClickButton();
    // The button's area in a cell: twice a square button, at the cell's right.
    static QRect ButtonRect(const QRect& cell);
    // Where the value is shown: the room left of the button, inside the cell's text margins.
    static QRect TextRect(const QRect& cell);

private:
    int kind;
    int pileIndex;
};

// The grid's painting and editors: numbers with a point, option lists, the button cells.
class CORVAGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
