/*
 * Builds the window for the footing's load cases and hands each user action to the LoadCaseEditor
 * in editor_, which holds the cases; the grid is only a view of them. Commands such as adding,
 * deleting, pasting or importing change the editor first, then FillGrid rebuilds the rows, after
 * ShowModeColumns where the visible columns may change. A typed value travels the other way,
 * through OnItemChanged, and filling_ keeps a rebuild from being stored as edits. The session ends
 * in accept, which passes the load check, mode and method to the editor's Finish, or in reject,
 * which calls its Cancel.
 */
#include "tarvane/dialogs/foundation/DialChargeSemelle.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

// The editor is created before any widget because the headers, visible columns and rows all come
// from it. The three calls at the end bring columns, rows and enabled state in line with it.
CDialChargeSemelle::CDialChargeSemelle(QWidget* parent)
    : QDialog(parent), editor_(std::make_unique<LoadCaseEditor>(CurrentProject()))
{
    const CFondation& f = g_Fondation;
    setWindowTitle(T(TextId(1390)));
    auto* top = new QVBoxLayout(this);
    check_ = new QCheckBox(T(TextId(1351)), this);
    check_->setObjectName("1374");
    check_->setChecked(f.bChargesSaisies);
    top->addWidget(check_);
    auto* modeRow = new QHBoxLayout;
    // The radios exclude each other because they share one parent. Their clicked signal comes from
    // the user and not from setChecked, so restoring the stored mode below does not call
    // SetInputMode.
    for (int m = 0; m < 3; ++m) {
        modes_[m] = new QRadioButton(T(TextIdRange(42501, 3) + m), this);
        modes_[m]->setObjectName(QString::number(1982 + m));
        modeRow->addWidget(modes_[m]);
        connect(modes_[m], &QRadioButton::clicked, this, [this, m] {
            editor_->SetInputMode(m);
            ShowModeColumns();
            FillGrid();
        });
    }
    // A stored mode outside 0 to 2 checks no radio, and accept then passes that mode on unchanged.
    if (f.nModeSaisieCharges >= 0 && f.nModeSaisieCharges < 3)
        modes_[f.nModeSaisieCharges]->setChecked(true);
    modeRow->addStretch(1);
    top->addLayout(modeRow);
    auto* methodRow = new QHBoxLayout;
    auto* methodLabel = new QLabel(T(TextId(3109)), this);
    methodLabel->setObjectName("2086");
    methodLabel_ = methodLabel;
    method_ = new QComboBox(this);
    method_->setObjectName("2087");
    method_->addItem(T(TextId(3110)));
    method_->addItem(T(TextId(3111)));
    // The combo index is itself the method number, and accept hands it back as such, so the order
    // of the two items must not change.
    method_->setCurrentIndex(g_ConfigSortie.nRefStressMethod);
    methodRow->addWidget(methodLabel);
    methodRow->addWidget(method_);
    methodRow->addStretch(1);
    top->addLayout(methodRow);

    grid_ = new CORVAGridCtrl(this);
    grid_->setObjectName("2034");
    grid_->SetControlId(2034);
    grid_->setColumnCount(LoadCaseEditor::kColumnCount);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setMinimumSize(760, 220);
    QStringList headers;
    for (int c = 0; c < LoadCaseEditor::kColumnCount; ++c) {
        headers << QString::fromStdString(editor_->HeaderLiteral(c));
        grid_->setColumnWidth(c, c == LoadCaseEditor::kMed ? 120 : 100);
    }
    // The labels must exist before ShowModeColumns runs: it changes the text of a header item, and
    // that item is null until labels are set.
    grid_->setHorizontalHeaderLabels(headers);
    top->addWidget(grid_, 1);
    // Connected before the first FillGrid, so the filling_ flag is what keeps the initial items
    // from being treated as edits.
    connect(grid_, &QTableWidget::itemChanged, this, &CDialChargeSemelle::OnItemChanged);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, &CDialChargeSemelle::OnGridMenu);
    connect(grid_, &CORVAGridCtrl::InsertNewRecord, this, [this](int, int, int column) { AddCase(column); });

    auto* notes = new QVBoxLayout;
    const struct {
        int id, text;
        bool shown;
    } noteTexts[] = {{1612, TextId(1385), true}, {1614, TextId(1386), true}, {1055, TextId(1387), f.nForme == 3},
                     {1054, TextId(3108), f.nModeSaisieCharges == 0}};
    for (const auto& n : noteTexts) {
        auto* note = new QLabel(T(n.text), this);
        note->setObjectName(QString::number(n.id));
        note->setVisible(n.shown);
        notes->addWidget(note);
    }
    top->addLayout(notes);

    auto* buttons = new QHBoxLayout;
    const struct {
        int id, text;
        void (CDialChargeSemelle::*slot)();
    } actions[] = {{1015, TextId(111), &CDialChargeSemelle::DeleteSelection},
                   {1016, TextId(110), &CDialChargeSemelle::DeleteAll}};
    auto* add = new QPushButton(T(TextId(3107)), this);
    add->setObjectName("1017");
    // Push buttons in a QDialog are auto-default, so without this Enter pressed in another control
    // could click one of them.
    add->setAutoDefault(false);
    buttons->addWidget(add);
    connect(add, &QPushButton::clicked, this, [this] { AddCase(0); });
    auto* import = new QPushButton(T(TextId(3105)), this);
    import->setObjectName("1985");
    import->setAutoDefault(false);
    connect(import, &QPushButton::clicked, this, &CDialChargeSemelle::ImportLoads);
    for (const auto& a : actions) {
        auto* b = new QPushButton(T(a.text), this);
        b->setObjectName(QString::number(a.id));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, a.slot);
    }
    buttons->addWidget(import);
    buttons->addStretch(1);
    auto* finish = new QPushButton(T(TextId(104)), this);
    finish->setObjectName("1");
    finish->setAutoDefault(false);
    auto* cancel = new QPushButton(T(TextId(101)), this);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    buttons->addWidget(finish);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(finish, &QPushButton::clicked, this, &CDialChargeSemelle::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialChargeSemelle::reject);
    // Connected after the check box received its stored state, which is why the constructor calls
    // ApplyLoadCheck itself at the end.
    connect(check_, &QCheckBox::toggled, this, &CDialChargeSemelle::ApplyLoadCheck);

    ShowModeColumns();
    FillGrid();
    ApplyLoadCheck();
}

// The base class destructor deletes the child widgets after editor_ is already gone. Blocking
// their signals first keeps a late one, such as a cell edit ended by the loss of focus, from
// reaching a slot that uses the destroyed editor.
CDialChargeSemelle::~CDialChargeSemelle()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// Changes only what is shown and enabled: the cases stay in the editor while the grid is hidden,
// and the check itself reaches the editor in accept. The method choice needs both the check and
// the French standard.
void CDialChargeSemelle::ApplyLoadCheck()
{
    const bool on = check_->isChecked();
    grid_->setEnabled(on);
    grid_->setVisible(on);
    for (QRadioButton* m : modes_)
        m->setEnabled(on);
    const bool method = on && editor_->FrenchStandard();
    methodLabel_->setVisible(method);
    method_->setVisible(method);
}

// Hides each column missing from the editor's list; a list of 0 and 2, for example, hides column 1
// and those from 3 on. The kEccB title is fetched again because it can differ between modes, and
// the widths come last so that they fit the new title.
void CDialChargeSemelle::ShowModeColumns()
{
    const std::vector<int> shown = editor_->VisibleColumns();
    for (int c = 0; c < LoadCaseEditor::kColumnCount; ++c)
        grid_->setColumnHidden(c, std::find(shown.begin(), shown.end(), c) == shown.end());
    grid_->KeepCurrentShown();
    grid_->horizontalHeaderItem(LoadCaseEditor::kEccB)
        ->setText(QString::fromStdString(editor_->HeaderLiteral(LoadCaseEditor::kEccB)));
    grid_->WidenColumnsToHeaders();
}

// Rebuilds the rows from the editor. Setting the row count to 0 deletes the old items and with
// them the selection and current cell, so a caller that needs those reads them beforehand and sets
// the new ones afterwards.
void CDialChargeSemelle::FillGrid()
{
    filling_ = true;
    grid_->setRowCount(0);
    grid_->setRowCount(editor_->CaseCount());
    for (int row = 0; row < editor_->CaseCount(); ++row) {
        for (int c = 0; c < LoadCaseEditor::kColumnCount; ++c) {
            QTableWidgetItem* item = nullptr;
            // A moment cell that the editor does not open for this row shows a dash and refuses
            // typing. This test comes before IsChoice so that such a cell gets no choice list.
            if (c == LoadCaseEditor::kMed && !editor_->CellEditable(row, c)) {
                item = new QTableWidgetItem(QStringLiteral("-"));
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            } else if (editor_->IsChoice(c)) {
                const std::vector<std::string> choices = editor_->Choices(c);
                const std::string text = editor_->CellText(row, c);
                // The item wants a position, not a text: the third choice gives 2, and a text that
                // is not among the choices gives -1, no selection.
                const auto it = std::find(choices.begin(), choices.end(), text);
                item = CreateOptionGridItem(it == choices.end() ? -1 : static_cast<int>(it - choices.begin()), choices);
            } else {
                double value = 0.0;
                platform::ParseDouble(editor_->CellText(row, c), value);
                item = CORVAGridCtrl::CreateNumberItem(value);
            }
            item->setData(Qt::UserRole, row);
            grid_->setItem(row, c, item);
        }
    }
    filling_ = false;
}

// Sends one edited cell to the editor, numbers as text through FieldText. When the text is not a
// number or the editor refuses it, the method stops before any column or row is redone.
void CDialChargeSemelle::OnItemChanged(QTableWidgetItem* item)
{
    if (filling_)
        return;
    const int row = item->row(), column = item->column();
    if (editor_->IsChoice(column)) {
        if (!editor_->StoreCell(row, column, item->text().toStdString()))
            return;
    } else {
        double value = 0.0;
        if (!CORVAGridCtrl::ItemNumber(item, value) || !editor_->StoreCell(row, column, FieldText(value)))
            return;
    }
    if (column == LoadCaseEditor::kState) {
        // A seismic situation brings the moment choice of its row (and the column) in or out. The
        // choice arrives from the cell's open list: the rows are rebuilt once that list is closed.
        ShowModeColumns();
        grid_->RefillAfterEdit([this] { FillGrid(); });
    }
}

// Relies on the editor appending the new case: with 4 cases after the call, row 3 becomes current.
// The column lets a case added from the keyboard continue where the user was.
void CDialChargeSemelle::AddCase(int column)
{
    editor_->AddCase();
    FillGrid();
    grid_->setCurrentCell(editor_->CaseCount() - 1, column);
}

void CDialChargeSemelle::DeleteSelection()
{
    std::vector<std::pair<int, int>> ranges;
    for (const QTableWidgetSelectionRange& r : grid_->selectedRanges())
        ranges.emplace_back(r.topRow(), r.bottomRow());
    // The first row and the column are read before FillGrid, which would wipe them. If the editor
    // deletes nothing, the grid and its selection stay untouched.
    const int first = grid_->FirstSelectedRow();
    const int column = grid_->currentColumn();
    if (editor_->DeleteRows(ranges)) {
        ShowModeColumns();
        FillGrid();
        grid_->SelectAfterDelete(first, column);
    }
}

void CDialChargeSemelle::DeleteAll()
{
    if (platform::ShowMessage(10101, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
        platform::MessageAnswer::Yes)
        return;
    editor_->DeleteAll();
    ShowModeColumns();
    FillGrid();
}

// Selected ranges may share rows, so a row can appear more than once: rows 1 to 2 selected in two
// separate columns give 1, 2, 1, 2.
std::vector<int> CDialChargeSemelle::SelectedRows() const
{
    std::vector<int> rows;
    for (const QTableWidgetSelectionRange& r : grid_->selectedRanges())
        for (int row = r.topRow(); row <= r.bottomRow(); ++row)
            rows.push_back(row);
    return rows;
}

void CDialChargeSemelle::OnGridMenu(const QPoint& pos)
{
    // Every item is shown; a paste with nothing to paste, and the durations outside NF P 94-262, are grey.
    // An enabled paste item names the value it pastes.
    const std::string copied = ": " + editor_->CopiedText();
    const bool state = editor_->HasCopy(LoadCaseEditor::kState);
    const bool nf = editor_->FrenchStandard();
    const bool duration = nf && editor_->HasCopy(LoadCaseEditor::kDuration);
    const auto paste = [&](int command, int text, bool enabled) {
        return platform::PopupItem{command, GetText(text) + (enabled ? copied : std::string()), enabled};
    };
    const std::vector<platform::PopupItem> items{
        {32869, GetText(20300)},       platform::PopupItem::Separator(), {32870, GetText(20301)},
        {32871, GetText(20302)},       platform::PopupItem::Separator(), {32879, GetText(20303)},
        platform::PopupItem::Separator(), {32881, GetText(20304)},        paste(32886, 20305, state),
        paste(32888, 20306, state),    platform::PopupItem::Separator(), {32891, GetText(20307), nf},
        paste(32893, 20308, duration), paste(32895, 20309, duration)};
    const int command = platform::CurrentPopupMenus().Track(grid_, grid_->viewport()->mapToGlobal(pos), items);
    switch (command) {
    case 32869: AddCase(0); return;
    case 32870: DeleteSelection(); return;
    case 32871: DeleteAll(); return;
    case 32879: InvertSign(); return;
    case 32881:
        // Copying needs the current cell in the matching column; elsewhere the command does
        // nothing and the earlier copy stays.
        if (grid_->currentColumn() == LoadCaseEditor::kState)
            editor_->Copy(grid_->currentRow(), LoadCaseEditor::kState);
        return;
    case 32891:
        if (grid_->currentColumn() == LoadCaseEditor::kDuration)
            editor_->Copy(grid_->currentRow(), LoadCaseEditor::kDuration);
        return;
    case 32886:
    // The paste calls carry no column, so the editor works from its own copy. The menu enables a
    // paste only when HasCopy confirms a copy of that kind.
    case 32893: editor_->PasteToRows(SelectedRows()); break;
    case 32888:
    case 32895: editor_->PasteToAll(); break;
    default: return;
    }
    // Only the pastes arrive here, the other commands having returned. A pasted state can bring
    // the moment column in or out, so the columns are redone before the rows.
    ShowModeColumns();
    FillGrid();
}

// Only the editor changes inside the loop. FillGrid deletes the items being visited, so it has to
// wait until the loop is over.
void CDialChargeSemelle::InvertSign()
{
    for (QTableWidgetItem* item : grid_->selectedItems()) {
        double value = 0.0;
        if (CORVAGridCtrl::ItemNumber(item, value))
            editor_->InvertSign(item->row(), item->column(), value);
    }
    FillGrid();
}

void CDialChargeSemelle::ImportLoads()
{
    CdlgImportXl dialog(this);
    dialog.SetFields(editor_->ImportFields());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The number of skipped rows is kept until the grid shows the imported cases, so the message
    // appears over the finished result.
    const int skipped = editor_->ImportRows(dialog.m_importedRows);
    ShowModeColumns();
    FillGrid();
    if (skipped > 0)
        platform::ShowMessage(FormatText(43351, skipped), platform::MessageIcon::Information);
}

void CDialChargeSemelle::accept()
{
    int mode = g_Fondation.nModeSaisieCharges; // an unknown stored mode stays as it was
    for (int m = 0; m < 3; ++m)
        if (modes_[m]->isChecked())
            mode = m;
    // Finish comes before QDialog::accept, so the footing is complete when the caller of exec
    // regains control. The parent is then asked to repaint with the new loads.
    editor_->Finish(check_->isChecked(), mode, method_->currentIndex());
    if (parentWidget() != nullptr)
        parentWidget()->update();
    QDialog::accept();
}

// QDialog sends Escape and the close box through this method as well, so the editor's Cancel
// covers each way of leaving without confirming.
void CDialChargeSemelle::reject()
{
    editor_->Cancel();
    QDialog::reject();
}

void CDialChargeSemelle::keyPressEvent(QKeyEvent* event)
{
    // While the grid has the focus, Enter, Escape and Tab belong to its cell edits, never to the dialog.
    const int key = event->key();
    // Returning without the base call stops the key here. QDialog would take Escape as reject,
    // undoing the session in the middle of a cell edit.
    if (grid_->hasFocus() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab))
        return;
    QDialog::keyPressEvent(event);
}
