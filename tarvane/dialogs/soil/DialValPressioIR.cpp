/*
 * Lays out an entry form beside a grid and keeps both in step with one SoundingEditor, which holds
 * the sounding. The constructor builds the widgets from the configuration, loads the editor's
 * state into them and connects the signals last. A change made in the form goes to the editor
 * first, and FillGrid then rebuilds the grid from it. Edits typed in a cell travel the other way
 * through OnItemChanged, which ignores changes made during a fill. Adding a point, finishing and
 * the Enter key are handled by the SoundingForm base.
 */
#include "tarvane/dialogs/soil/DialValPressioIR.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdint>
#include <tuple>

#include "tarvane/controls/PointListMenu.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/dialogs/soil/DialValImpose.h"
#include "tarvane/dialogs/soil/SoundingFormations.h"
#include "tarvane/model/TextTable.h"

using namespace sounding_ids;

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

QColor ToQColor(platform::Colour c)
{
    return QColor(c.red, c.green, c.blue);
}

} // namespace

// The base class receives a finished editor, so editor_ and its configuration can be used from the
// first line of the body. Widgets are registered in labels_ and edits_ under their control
// numbers, and the base's PushTexts, PullTexts and Focus find them there.
CDialValPressioIR::CDialValPressioIR(QWidget* parent)
    : SoundingForm(std::make_unique<SoundingEditor>(*SoundingConfigFor("CDialValPressioIR"), CurrentProject()), parent)
{
    const SoundingConfig& config = editor_->Config();
    setWindowTitle(T(config.captionId));
    auto* top = new QVBoxLayout(this);

    auto* modeRow = new QHBoxLayout;
    auto* depthRadio = new QRadioButton(T(37241), this);
    depthRadio->setObjectName("2091");
    elevationRadio_ = new QRadioButton(T(37240), this);
    elevationRadio_->setObjectName("2090");
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(depthRadio);
    modeGroup->addButton(elevationRadio_);
    modeRow->addWidget(depthRadio);
    modeRow->addWidget(elevationRadio_);
    modeRow->addSpacing(20);
    labels_[config.referenceLabel] = new QLabel(T(37238), this);
    auto* reference = new QLineEdit(this);
    reference->setObjectName(QString::number(config.referenceControl));
    reference->setMaximumWidth(100);
    new NumericFieldFilter(reference, NumericSign::AllowNegative);
    edits_[config.referenceControl] = reference;
    modeRow->addWidget(labels_[config.referenceLabel]);
    modeRow->addWidget(reference);
    modeRow->addStretch(1);
    top->addLayout(modeRow);

    auto* middle = new QHBoxLayout;
    auto* group = new QGroupBox(T(107), this);
    group->setObjectName(QString::number(kGroup));
    auto* fields = new QGridLayout(group);
    int row = 0;
    // One grid row per configured field. A value of -2 selects the formation combo box, and the
    // other values get a line edit. After the loop, row is the first free row: with 6 fields it is
    // 6, so the add button takes row 6 and row 7 takes the stretch.
    for (const SoundingField& f : config.fields) {
        auto* label = new QLabel(f.labelId == 0 ? T(109) : T(f.labelId), group);
        label->setObjectName(QString::number(f.labelControl));
        labels_[f.labelControl] = label;
        fields->addWidget(label, row, 0);
        if (f.value == -2) {
            formation_ = new QComboBox(group);
            formation_->setObjectName(QString::number(f.control));
            formation_->setEditable(true);
            formation_->setInsertPolicy(QComboBox::NoInsert);
            for (const std::string& name : FormationList(editor_->Standard()))
                formation_->addItem(QString::fromStdString(name));
            // An editable combo box is two widgets, and key events can arrive at either one. Both
            // are filtered so that Enter reaches OnOK wherever the focus lies.
            formation_->lineEdit()->installEventFilter(this);
            formation_->installEventFilter(this);
            fields->addWidget(formation_, row, 1);
        } else {
            auto* edit = new QLineEdit(group);
            edit->setObjectName(QString::number(f.control));
            edit->setMinimumWidth(90);
            // Only the field whose value is 0 accepts a minus sign here; the other numbers are
            // limited to positive input.
            new NumericFieldFilter(edit, f.value == 0 ? NumericSign::AllowNegative : NumericSign::PositiveOnly);
            edits_[f.control] = edit;
            fields->addWidget(edit, row, 1);
        }
        ++row;
    }
    add_ = new QPushButton("--->", group);
    add_->setObjectName(QString::number(kAdd));
    // A push button in a QDialog is auto-default unless told otherwise and would answer Enter
    // itself. Here Enter has to pass through the event filter to OnOK.
    add_->setAutoDefault(false);
    add_->installEventFilter(this);
    fields->addWidget(add_, row, 1);
    fields->setRowStretch(row + 1, 1);
    middle->addWidget(group);

    grid_ = new CORVAGridCtrl(this);
    grid_->setObjectName("2107");
    grid_->SetControlId(2107);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->setVisible(false);
    // One column more than configured: column 0 is the number column, so grid column c shows
    // config.columns[c - 1].
    grid_->setColumnCount(static_cast<int>(config.columns.size()) + 1);
    const std::vector<std::string> titles = editor_->ColumnTitles();
    QStringList headers;
    for (const std::string& t : titles)
        headers << QString::fromStdString(t);
    grid_->setHorizontalHeaderLabels(headers);
    // Widths in the proportions of the columns' shares, each wide enough for its title.
    const int unit = 4;
    const QFontMetrics metrics = grid_->horizontalHeader()->fontMetrics();
    // A title wider than its share wins. At 4 pixels a unit, 10 units ask for 40 pixels, but a
    // title 60 pixels wide raises the column to 76.
    auto width = [&](int units, const std::string& title) {
        return std::max(units * unit, metrics.horizontalAdvance(QString::fromStdString(title)) + 16);
    };
    int total = 0;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        const int units = c == 0 ? config.numberColumnUnits : config.columns[static_cast<std::size_t>(c - 1)].widthUnits;
        grid_->setColumnWidth(c, width(units, titles[static_cast<std::size_t>(c)]));
        total += grid_->columnWidth(c);
    }
    grid_->setMinimumSize(total + 30, 300);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    middle->addWidget(grid_, 1);
    top->addLayout(middle, 1);

    auto* uniformRow = new QHBoxLayout;
    uniform_ = new QCheckBox(T(2504), this);
    uniform_->setObjectName(QString::number(kUniformCheck));
    auto* uniformValue = new QLineEdit(this);
    uniformValue->setObjectName(QString::number(kUniformValue));
    uniformValue->setMaximumWidth(100);
    new NumericFieldFilter(uniformValue, NumericSign::PositiveOnly);
    edits_[kUniformValue] = uniformValue;
    uniformRow->addWidget(uniform_);
    uniformRow->addWidget(uniformValue);
    uniformRow->addStretch(1);
    top->addLayout(uniformRow);

    auto* buttons = new QHBoxLayout;
    QPushButton* import = AddDialogButton(this, kImport, T(132), buttons);
    import->setEnabled(false); // no import for rigid inclusions
    QPushButton* imposed = AddDialogButton(this, 1532, T(config.imposedButtonId), buttons);
    QPushButton* deleteSelected = AddDialogButton(this, kDeleteSelected, T(111), buttons);
    QPushButton* deleteAll = AddDialogButton(this, kDeleteAll, T(110), buttons);
    buttons->addStretch(1);
    QPushButton* cancel = AddDialogButton(this, kCancel, T(101), buttons);
    QPushButton* finish = AddDialogButton(this, kFinish, T(104), buttons);
    top->addLayout(buttons);
    // Runs once the last line edit is registered in edits_; an edit added to the map after this
    // loop would not pass its Enter key to OnOK.
    for (auto& [control, edit] : edits_)
        edit->installEventFilter(this);

    // The state is loaded before the signals are connected. Otherwise checking the elevation radio
    // would run its handler, which pushes the still empty fields over the editor's texts.
    depthRadio->setChecked(!editor_->ElevationMode());
    elevationRadio_->setChecked(editor_->ElevationMode());
    uniform_->setChecked(editor_->UniformChecked());
    PullTexts();
    ApplyMode();
    FillGrid();

    connect(add_, &QPushButton::clicked, this, &CDialValPressioIR::OnAdd);
    connect(finish, &QPushButton::clicked, this, &CDialValPressioIR::OnFinish);
    connect(cancel, &QPushButton::clicked, this, &CDialValPressioIR::OnCancel);
    connect(imposed, &QPushButton::clicked, this, [this] { RunImposedValues(8, this); });
    connect(deleteSelected, &QPushButton::clicked, this, &CDialValPressioIR::DeleteSelection);
    connect(deleteAll, &QPushButton::clicked, this, [this] {
        editor_->DeleteAll();
        FillGrid();
    });
    connect(grid_, &QTableWidget::itemChanged, this, &CDialValPressioIR::OnItemChanged);
    connect(grid_, &QWidget::customContextMenuRequested, this, &CDialValPressioIR::OnGridMenu);
    // The two radios exclude each other, so one of them toggling covers both directions and the
    // handler runs once per change. Typed texts are pushed before the mode changes, so the editor
    // works on what the user sees. The reference field is left out of the final pull.
    connect(elevationRadio_, &QRadioButton::toggled, this, [this](bool on) {
        PushTexts();
        editor_->SetElevationMode(on);
        ApplyMode();
        FillGrid();
        PullTexts(editor_->Config().referenceControl);
    });
    // textEdited fires for typing only, not for setText, so PullTexts cannot set this handler off.
    connect(reference, &QLineEdit::textEdited, this, [this](const QString& text) {
        PushTexts();
        editor_->ReferenceEdited(text.toStdString());
        FillGrid();
    });
    connect(uniform_, &QCheckBox::toggled, this, [this](bool on) {
        editor_->SetUniform(on);
        ApplyMode();
        FillGrid();
    });
    connect(uniformValue, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_->UniformEdited(text.toStdString());
        FillGrid();
    });
    Focus(kDepth);
}

// Expects the maps and the grid's header items to exist already. The reference label and field are
// looked up with operator[], which would insert a null pointer for an unknown control, whereas the
// mode labels go through find and are skipped when this form lacks them.
void CDialValPressioIR::ApplyMode()
{
    const bool elevation = editor_->ElevationMode();
    for (const auto& [control, text] : editor_->ModeLabels())
        if (auto it = labels_.find(control); it != labels_.end())
            it->second->setText(QString::fromStdString(text));
    const int reference = editor_->Config().referenceControl;
    labels_[editor_->Config().referenceLabel]->setVisible(elevation);
    edits_[reference]->setVisible(elevation);
    grid_->horizontalHeaderItem(1)->setText(QString::fromStdString(editor_->ColumnTitles()[1]));
    // The uniform value and the alpha of a new point exclude each other: exactly one of the two
    // fields is enabled.
    edits_[kUniformValue]->setEnabled(uniform_->isChecked());
    edits_[kAlpha]->setEnabled(!uniform_->isChecked());
}

// Call it after the editor has changed. The whole grid is rewritten because one change, such as
// the entry mode or the uniform value, can alter many rows.
void CDialValPressioIR::FillGrid()
{
    // Built with the grid hidden from painting and signals: a sounding may hold 10,000 points. Each
    // cell is a copy of a prototype of its kind (colours, flags, the option list built once).
    filling_ = true;
    grid_->setUpdatesEnabled(false);
    const QSignalBlocker block(grid_);
    const int rows = editor_->RowCount();
    const int columns = grid_->columnCount();
    grid_->clearContents();
    grid_->setRowCount(rows);
    // The key lists what a clone inherits: column, option index, editability and both colours. Two
    // cells that differ in one of these need separate prototypes. The prototypes are deleted on
    // return; the clones stay with the grid.
    std::map<std::tuple<int, int, bool, std::uint32_t, std::uint32_t>, std::unique_ptr<QTableWidgetItem>> prototypes;
    // Packs a colour into one integer so it can be compared as a map key: red 255, green 128, blue
    // 0 gives 0xFF8000.
    auto key = [](platform::Colour c) { return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const SoundingEditor::Cell cell = editor_->CellAt(r, c);
            int option = -2; // -2: a number cell
            // The option becomes the index of the cell's text in its list, or -1 when the list
            // does not contain that text.
            if (cell.choices != nullptr) {
                const auto it = std::find(cell.choices->begin(), cell.choices->end(), cell.text);
                option = it == cell.choices->end() ? -1 : static_cast<int>(it - cell.choices->begin());
            }
            // The number column stays read-only whatever the editor answers for it.
            const bool editable = c != 0 && cell.editable;
            auto& prototype = prototypes[{c, option, editable, key(cell.colour), key(cell.background)}];
            if (!prototype) {
                prototype.reset(option == -2 ? CORVAGridCtrl::CreateNumberItem(0.0) : CreateOptionGridItem(option, *cell.choices));
                if (!editable)
                    prototype->setFlags(prototype->flags() & ~Qt::ItemIsEditable);
                prototype->setTextAlignment(Qt::AlignCenter);
                prototype->setForeground(ToQColor(cell.colour));
                prototype->setBackground(ToQColor(cell.background));
            }
            QTableWidgetItem* item = prototype->clone();
            // Number cells share a prototype holding 0.0, so each clone needs its own number and
            // display text. An option cell is complete once cloned, its option being part of the
            // key.
            if (option == -2) {
                item->setData(kGridNumberRole, cell.number);
                item->setData(Qt::DisplayRole, QString::fromStdString(cell.text));
            }
            // The table takes ownership of the item; clearContents deleted the previous ones.
            grid_->setItem(r, c, item);
        }
    }
    grid_->setUpdatesEnabled(true);
    filling_ = false;
}

// Column 0 is ignored. An option cell, recognised by valid data in the options role, passes its
// text on. A number cell passes its value only if ItemNumber succeeds; otherwise the editor is not
// called.
void CDialValPressioIR::OnItemChanged(QTableWidgetItem* item)
{
    if (filling_ || item == nullptr || item->column() == 0)
        return;
    double value = 0.0;
    const bool option = item->data(kGridOptionsRole).isValid();
    if (option) {
        editor_->CellEdited(item->row(), item->column(), item->text().toStdString());
    } else if (CORVAGridCtrl::ItemNumber(item, value)) {
        // Stored as typed: the full double goes to the editor.
        editor_->CellEdited(item->row(), item->column(), platform::StringPrintf("%.17g", value));
    }
}

// Ranges, first row and current column are read before the deletion, because FillGrid rewrites the
// table they refer to. Both ends of a range are included: rows 2 to 4 and row 7 selected can give
// (2, 4) and (7, 7).
void CDialValPressioIR::DeleteSelection()
{
    std::vector<std::pair<int, int>> ranges;
    for (const QTableWidgetSelectionRange& r : grid_->selectedRanges())
        ranges.emplace_back(r.topRow(), r.bottomRow());
    const int first = grid_->FirstSelectedRow();
    const int column = grid_->currentColumn();
    editor_->DeleteRows(ranges);
    FillGrid();
    grid_->SelectAfterDelete(first, column);
}

void CDialValPressioIR::OnGridMenu(const QPoint& pos)
{
    // The position arrives in viewport coordinates, so it is mapped through the viewport; mapping
    // through the grid would shift the menu by the header. A result outside the three commands
    // below changes nothing.
    const int command = platform::CurrentPopupMenus().Track(
        grid_, grid_->viewport()->mapToGlobal(pos), PointListMenu(GetText(111), GetText(110), GetText(131)));
    switch (command) {
    case 32834: DeleteSelection(); break;
    case 32835:
        editor_->DeleteAll();
        FillGrid();
        break;
    case 32836:
        editor_->SortByDepth();
        FillGrid();
        break;
    default: break;
    }
}
