/*
 * Edits the layers of an oedometric sounding in two places at once: the fields show one layer, the
 * list shows them all, and a ValOedoCore holds the data for both. Buttons go through ReadFields,
 * then the core, then WriteFields and, where rows change, FillLayerList. Changes made in the list
 * go through OnListNotify to the core and back to the cells. UpdateControls passes the checks and
 * the option to the core and asks it what to show. Enter walks from field to field instead of
 * closing the window.
 */
#include "tarvane/dialogs/soil/DialValOedo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "tarvane/controls/PointListMenu.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

using namespace oedo_ids;

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// The list's column titles, in column order.
constexpr int kColumnTitles[ValOedoCore::kColumns] = {
    TextId(2865), TextId(2866), TextId(2867), TextId(2893), TextId(2882), TextId(2868), TextId(2869), TextId(2870), TextId(2871),
    TextId(2891), TextId(2872), TextId(2894), TextId(2892), TextId(2873), TextId(2876), TextId(2874), TextId(2875)};

} // namespace

CDialValOedo::CDialValOedo(CValOedo& sounding, QWidget* parent)
    : CTarvaneDialog(parent), core_(std::make_unique<ValOedoCore>(sounding))
{
    setWindowTitle(T(TextId(2850)));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The id is the key in labels_ as well as the object name; UpdateControls uses it to ask the
    // core whether the label shows.
    auto label = [&](int control, int text, int row, int column) {
        auto* l = new QLabel(T(text), this);
        l->setObjectName(QString::number(control));
        labels_[control] = l;
        grid->addWidget(l, row, column);
        return l;
    };
    auto edit = [&](int control, int row, int column, NumericSign sign = NumericSign::AllowNegative) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(control));
        e->setFixedWidth(control == kName ? 200 : 90);
        // The name is free text, so it gets no numeric filter.
        if (control != kName && control != kPosition)
            new NumericFieldFilter(e, sign);
        edits_[control] = e;
        grid->addWidget(e, row, column);
        return e;
    };
    auto check = [&](int control, int text, int row, int column, int span) {
        auto* c = new QCheckBox(T(text), this);
        c->setObjectName(QString::number(control));
        checks_[control] = c;
        grid->addWidget(c, row, column, 1, span);
        return c;
    };

    // The position: read-only, it moves only with "<" and ">".
    label(1815, TextId(2852), 0, 0);
    auto* positionRow = new QHBoxLayout;
    QPushButton* previous = AddDialogButton(this, kPrevious, "<");
    QPushButton* next = AddDialogButton(this, kNext, ">");
    // Built apart from the other fields because it shares its grid cell with the two buttons.
    // Being in edits_, it is filled by WriteFields, while ReadFields leaves it out.
    edits_[kPosition] = new QLineEdit(this);
    edits_[kPosition]->setObjectName(QString::number(kPosition));
    edits_[kPosition]->setReadOnly(true);
    edits_[kPosition]->setMaximumWidth(44);
    previous->setMaximumWidth(24);
    next->setMaximumWidth(24);
    positionRow->addWidget(previous);
    positionRow->addWidget(edits_[kPosition]);
    positionRow->addWidget(next);
    grid->addLayout(positionRow, 0, 1);
    label(1814, TextId(2851), 0, 2);
    edit(kName, 0, 3);
    label(1482, TextId(2853), 0, 4);
    edit(kThickness, 0, 5, NumericSign::PositiveOnly);
    check(kDraining, TextId(2886), 1, 0, 4);
    label(1830, TextId(2883), 2, 0);
    edit(kGamma, 2, 1);
    label(kCsLabel, TextId(2854), 2, 2);
    edit(kCs, 2, 3);
    label(kCcLabel, TextId(2855), 2, 4);
    edit(kCc, 2, 5);
    label(kE0Label, TextId(2856), 2, 6);
    edit(kE0, 2, 7);
    label(kCvLabel, TextId(2857), 3, 0);
    edit(kCv, 3, 1);
    label(kCrLabel, TextId(2887), 3, 2);
    edit(kCr, 3, 3);
    label(kCaLabel, TextId(2858), 3, 4);
    edit(kCa, 3, 5);
    check(kKAuto, TextId(2888), 4, 0, 2);
    label(kKLabel, TextId(2889), 4, 2);
    edit(kK, 4, 3);
    check(kNormallyConsolidated, TextId(2859), 5, 0, 2);
    label(kOptionLabel, TextId(2862), 5, 2);
    option_ = new QComboBox(this);
    option_->setObjectName(QString::number(kOption));
    // Filled before currentIndexChanged is connected: the first item added changes the index, and
    // a refresh at that point would look for controls not created yet.
    for (const std::string& text : core_->OptionTexts())
        option_->addItem(QString::fromStdString(text));
    grid->addWidget(option_, 5, 3, 1, 3);
    label(kPreconsolidationLabel, TextId(2860), 6, 0);
    edit(kPreconsolidation, 6, 1);
    label(kStressDepthLabel, TextId(2861), 6, 2);
    edit(kStressDepth, 6, 3);
    top->addLayout(grid);
    insert_ = AddDialogButton(this, kInsert, T(TextId(2863)));
    auto* insertRow = new QHBoxLayout;
    insertRow->addStretch(1);
    insertRow->addWidget(insert_);
    insertRow->addStretch(1);
    top->addLayout(insertRow);

    list_ = new CXListCtrl(this);
    list_->setObjectName(QString::number(kList));
    list_->SetControlId(kList);
    list_->SetFullRowSelect(true);
    list_->setMinimumSize(1060, 300);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Columns 1 (name) and 14 (stress option) twice as wide as the others, the 17 filling the list.
    const int w = list_->minimumWidth() - list_->verticalScrollBar()->sizeHint().width() - 4;
    for (int c = 0; c < ValOedoCore::kColumns; ++c) {
        // Fifteen columns of one share and two of a double share make 19. If the scroll bar hint
        // is 16, w is 1060 - 16 - 4 = 1040, the shares are 54 and 109, and the total is 1028.
        const int width = (c == 1 || c == 14) ? static_cast<int>(w / 9.5) : w / 19;
        list_->InsertColumn(c, GetText(kColumnTitles[c]), controls::ColumnAlignment::Left, width);
    }
    top->addWidget(list_, 1);

    auto* bottom = new QGridLayout;
    auto* water = new QCheckBox(T(TextId(2884)), this);
    water->setObjectName(QString::number(kWaterTable));
    checks_[kWaterTable] = water;
    bottom->addWidget(water, 0, 0, 1, 2);
    auto* depthLabel = new QLabel(T(TextId(2885)), this);
    depthLabel->setObjectName(QString::number(kWaterDepthLabel));
    labels_[kWaterDepthLabel] = depthLabel;
    bottom->addWidget(depthLabel, 1, 0);
    auto* depth = new QLineEdit(this);
    depth->setObjectName(QString::number(kWaterDepth));
    depth->setMaximumWidth(90);
    new NumericFieldFilter(depth, NumericSign::PositiveOnly);
    edits_[kWaterDepth] = depth;
    bottom->addWidget(depth, 1, 1);
    auto* substratum = new QCheckBox(T(TextId(2890)), this);
    substratum->setObjectName(QString::number(kSubstratum));
    checks_[kSubstratum] = substratum;
    bottom->addWidget(substratum, 2, 0, 1, 2);
    bottom->setColumnStretch(2, 1);
    QPushButton* deleteItem = AddDialogButton(this, kDeleteItem, T(TextId(111)));
    QPushButton* deleteAll = AddDialogButton(this, kDeleteAll, T(TextId(110)));
    QPushButton* finish = AddDialogButton(this, kFinish, T(TextId(104)));
    QPushButton* cancel = AddDialogButton(this, kCancel, T(TextId(101)));
    bottom->addWidget(deleteItem, 0, 3);
    bottom->addWidget(deleteAll, 0, 4);
    bottom->addWidget(finish, 2, 3);
    bottom->addWidget(cancel, 2, 4);
    top->addLayout(bottom);

    // What is typed is stored in the layer being left before the move. A field that cannot be read
    // keeps the dialog on that layer, with the focus on the field.
    connect(previous, &QPushButton::clicked, this, [this] {
        if (ReadFields()) {
            core_->Previous();
            WriteFields();
        }
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (ReadFields()) {
            core_->Next();
            WriteFields();
        }
    });
    connect(insert_, &QPushButton::clicked, this, &CDialValOedo::OnInsertLayer);
    connect(finish, &QPushButton::clicked, this, &CDialValOedo::OnFinish);
    connect(cancel, &QPushButton::clicked, this, &CDialValOedo::OnCancel);
    connect(deleteItem, &QPushButton::clicked, this, &CDialValOedo::OnDeleteItem);
    connect(deleteAll, &QPushButton::clicked, this, &CDialValOedo::OnDeleteAll);
    // These are the checks that trigger a refresh when toggled. The substratum check has no
    // handler; its state reaches the core the next time the checks are read.
    for (int control : {kDraining, kKAuto, kNormallyConsolidated, kWaterTable})
        connect(checks_[control], &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(option_, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(list_, &CXListCtrl::Notify, this, &CDialValOedo::OnListNotify);
    connect(list_, &QWidget::customContextMenuRequested, this, &CDialValOedo::OnListMenu);

    // Must come before UpdateControls, which copies the checks and the option into the core: with
    // the widgets still in their initial state, it would overwrite what the core holds for the
    // sounding.
    WriteFields();
    UpdateControls();
    FillLayerList(-1);
    edits_[kName]->setFocus();
}

CDialValOedo::~CDialValOedo()
{
    // core_ and the maps are destroyed before the base class deletes the child widgets, so the
    // children are silenced first: a late signal would run a handler on members already gone.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// Hands all fields, checks and the option to the core, then lets it read them as a whole. On false
// the focus is already on the control at fault, so callers simply return; the raw texts stay in
// the core even then.
bool CDialValOedo::ReadFields()
{
    for (const auto& [control, e] : edits_)
        if (control != kPosition)
            core_->SetText(control, e->text().toStdString());
    for (const auto& [control, c] : checks_)
        core_->SetCheck(control, c->isChecked());
    // A combo box without a selection has index -1, which is taken as the first option.
    core_->option = std::max(option_->currentIndex(), 0);
    // The core answers with the id of the control it could not read, or 0 when all went well.
    if (const int bad = core_->ReadFields()) {
        Focus(bad);
        return false;
    }
    return true;
}

void CDialValOedo::WriteFields()
{
    for (const auto& [control, e] : edits_)
        e->setText(QString::fromStdString(core_->Text(control)));
    for (const auto& [control, c] : checks_) {
        // Without the blocker, the first check that changed would run UpdateControls, which copies
        // the boxes not yet written back into the core and so loses its values. The price is that
        // visibility does not follow by itself: a caller that needs it calls UpdateControls
        // afterwards.
        const QSignalBlocker quiet(c);
        c->setChecked(core_->Check(control));
    }
    const QSignalBlocker quiet(option_);
    option_->setCurrentIndex(core_->option);
}

void CDialValOedo::UpdateControls()
{
    // The checks and the option decide what shows; the numbers are read when they are used.
    for (const auto& [control, c] : checks_)
        core_->SetCheck(control, c->isChecked());
    core_->option = std::max(option_->currentIndex(), 0);
    // Shows is asked only once all checks and the option are in the core, so the answers for
    // fields, labels and checks rest on the same state.
    for (const auto& [control, e] : edits_)
        e->setVisible(core_->Shows(control));
    for (const auto& [control, l] : labels_)
        l->setVisible(core_->Shows(control));
    for (const auto& [control, c] : checks_)
        c->setVisible(core_->Shows(control));
    option_->setVisible(core_->Shows(kOption));
    // The wording of this label depends on the state of the core, so it is set again at each
    // refresh.
    static_cast<QLabel*>(labels_[kPreconsolidationLabel])->setText(T(core_->PreconsolidationLabelText()));
}

// Rebuilds the list from the core, row r showing layer r, then restores the selection; callers
// pass -1 when no row should keep it. The cell kinds are set again as well, since DeleteAllItems
// removed the old cells.
void CDialValOedo::FillLayerList(int selected)
{
    controls::ListModel& model = list_->Model();
    model.DeleteAllItems();
    for (int r = 0; r < core_->RowCount(); ++r) {
        const ValOedoCore::Cell first = core_->CellAt(r, 0);
        model.InsertItem(r, first.text, first.colour, first.background);
        for (int c = 1; c < ValOedoCore::kColumns; ++c) {
            const ValOedoCore::Cell cell = core_->CellAt(r, c);
            model.SetItemText(r, c, cell.text);
            model.SetItemColors(r, c, cell.colour, cell.background);
            switch (cell.kind) {
            case ValOedoCore::CellKind::Edit:
                // Column 1 is the name and accepts free text; the other editable cells take
                // numbers, negative ones included.
                if (c == 1)
                    model.SetEdit(r, c);
                else
                    model.SetNumericEdit(r, c, NumericSign::AllowNegative);
                break;
            case ValOedoCore::CellKind::Check: model.SetCheckbox(r, c, cell.checked ? 1 : 0); break;
            case ValOedoCore::CellKind::Combo: {
                // findText gives -1 for a text that is not among the options, and the cell then
                // starts on the first one.
                const int index = option_->findText(QString::fromStdString(cell.text));
                model.SetComboBox(r, c, true, &core_->OptionTexts(), 3, std::max(index, 0), false);
                // Set once more after the combo box, so that the cell shows the text of the core
                // even when it matches no option.
                model.SetItemText(r, c, cell.text);
                break;
            }
            case ValOedoCore::CellKind::ReadOnly: break;
            }
        }
    }
    model.SelectAfterRefill(selected);
    list_->ModelChanged();
    core_->ListRefilled();
}

void CDialValOedo::Focus(int control)
{
    if (control == kInsert) {
        insert_->setFocus();
        return;
    }
    // The text is selected so that typing replaces it. An id that belongs to no field, check or
    // option changes nothing.
    if (auto e = edits_.find(control); e != edits_.end()) {
        e->second->setFocus();
        e->second->selectAll();
    } else if (auto c = checks_.find(control); c != checks_.end()) {
        c->second->setFocus();
    } else if (control == kOption) {
        option_->setFocus();
    }
}

void CDialValOedo::OnInsertLayer()
{
    // The new layer is made from the fields, so nothing is inserted while one of them cannot be
    // read.
    if (!ReadFields())
        return;
    core_->Insert();
    FillLayerList(-1); // the rows below the new layer moved
    WriteFields();
    // Needed after WriteFields, which keeps the checks and the option from triggering it.
    UpdateControls();
    Focus(kName);
}

void CDialValOedo::OnDeleteItem()
{
    if (!ReadFields())
        return;
    const int selected = list_->GetCurSel();
    // Without a selection the row is set one past the last, 3 for three layers, so that it points
    // at no existing row.
    core_->clickedRow = selected >= 0 ? selected : core_->RowCount();
    core_->DeleteClicked();
    // The row stays selected, on the layer that moved up into its place.
    FillLayerList(selected);
    WriteFields();
}

void CDialValOedo::OnDeleteAll()
{
    if (!ReadFields())
        return;
    // As with a single deletion, this is reached only when the fields could be read; both views
    // are then rewritten from the core.
    core_->DeleteAll();
    FillLayerList(-1);
    WriteFields();
}

void CDialValOedo::OnListNotify(const XLISTCTRLCHECKNOTIFY& n)
{
    if (n.code == WM_XLISTCTRL_CHECKBOX_CLICKED) {
        // The list has already changed its own box; the core gets the new state and says whether
        // the rows must be rebuilt. The selection is read just before the refill and passed on to
        // it.
        if (core_->CheckCell(n.row, n.column, list_->GetCheckbox(n.row, n.column) == 1))
            FillLayerList(list_->GetCurSel());
    } else if (n.code == WM_XLISTCTRL_COMBO_SELECTION) {
        core_->ComboCell(n.row, n.column, list_->GetItemText(n.row, n.column));
        // The stress option in a row decides what its depth cell, column 16, may hold. Only that
        // cell is brought up to date here, without rebuilding the list.
        const ValOedoCore::Cell depth = core_->CellAt(n.row, 16);
        controls::ListModel& model = list_->Model();
        model.SetItemText(n.row, 16, depth.text);
        model.SetItemColors(n.row, 16, depth.kind == ValOedoCore::CellKind::Edit ? platform::Colour::black() : depth.colour,
                            depth.background);
        // The cell may have been editable under the previous option, so the flag has to be cleared
        // as well as set. Cell can return null, hence the test.
        if (depth.kind == ValOedoCore::CellKind::Edit)
            model.SetNumericEdit(n.row, 16, NumericSign::AllowNegative);
        else if (XLISTCTRLDATA* cell = model.Cell(n.row, 16))
            cell->isEdit = 0;
        list_->ModelChanged();
    } else if (n.code == WM_XLISTCTRL_EDIT_END) {
        core_->CellEdited(n.row, n.column, list_->GetItemText(n.row, n.column));
        // The cell shows what was kept: a text that is not a number shows the value it left alone.
        if (n.row >= 0 && n.row < core_->RowCount())
            list_->SetItemText(n.row, n.column, core_->CellAt(n.row, n.column).text);
    } else if (n.code == WM_XLISTCTRL_NAV_LAST_LINE) {
        // Moving on past the last line adds a layer; the list and the fields are then rewritten to
        // include it.
        core_->AppendFromList();
        FillLayerList(-1);
        WriteFields();
        // Starts one past the end and steps back by one: with four rows after the append, it goes
        // from row 4 to row 3, the new layer, in the name column.
        int row = list_->GetItemCount();
        int column = 1;
        list_->Navigate(0, -1, row, column);
    }
}

void CDialValOedo::OnListMenu(const QPoint& pos)
{
    // For a scroll area Qt gives the menu position in viewport coordinates, so it is the viewport,
    // not the list, that maps it to the screen.
    const int command = platform::CurrentPopupMenus().Track(list_, list_->viewport()->mapToGlobal(pos),
                                                            PointListMenu(GetText(111), GetText(110)));
    // The two command ids must agree with those PointListMenu gives its entries. Another result,
    // such as from a dismissed menu, does nothing.
    if (command == 32834)
        OnDeleteItem();
    else if (command == 32835)
        OnDeleteAll();
}

void CDialValOedo::keyPressEvent(QKeyEvent* event)
{
    // Enter is kept from the base class, so it moves the focus through OnOK; the finish button has
    // its own handler.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        return;
    }
    CTarvaneDialog::keyPressEvent(event);
}

// Takes the focused control as the starting point and asks the core for the next one. Inserting a
// layer is one stop of this walk: Enter on the insert button does it, and OnInsertLayer brings the
// focus back to the name.
void CDialValOedo::OnOK()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || !isAncestorOf(focus))
        return;
    bool isNumber = false;
    // Controls carry their id as object name. A widget with another kind of name, or none, is not
    // part of the walk and Enter does nothing there.
    const int control = focus->objectName().toInt(&isNumber);
    if (!isNumber)
        return;
    // The branches of the walk follow the checks and the option as they stand.
    for (const auto& [id, c] : checks_)
        core_->SetCheck(id, c->isChecked());
    core_->option = std::max(option_->currentIndex(), 0);
    const int next = core_->NextFocus(control);
    // A next id of 0 means that nothing follows, and the focus stays.
    if (control == kInsert)
        OnInsertLayer();
    else if (next != 0)
        Focus(next);
}

void CDialValOedo::OnFinish()
{
    // The window stays open until the fields can be read; only then are the layers completed and
    // the changes kept.
    if (!ReadFields())
        return;
    core_->Finish();
    KeepChanges();
    if (parentWidget() != nullptr)
        parentWidget()->update();
    EndDialogAndRefresh(0);
}

void CDialValOedo::RestoreOpeningState()
{
    // Only the core is restored. The fields and the list are not rewritten, so a dialog left open
    // after this call would still show the dropped values.
    core_->Cancel();
}

void RunOedometricLayers(QWidget* parent)
{
    CProjet& project = CurrentProject();
    // Makes sure that there is at least one sounding, as the fallback to entry 0 below relies on
    // it.
    if (project.soundingsOedo.empty())
        project.soundingsOedo.resize(1);
    // An index outside the list opens the first sounding: -1, or 5 with two soundings, both give
    // entry 0.
    const int index = project.currentOedoSounding;
    CValOedo& sounding =
        project.soundingsOedo[index >= 0 && index < static_cast<int>(project.soundingsOedo.size())
                                  ? static_cast<std::size_t>(index)
                                  : 0];
    // The dialog works on a reference into the vector, so soundings must not be added or removed
    // while it runs.
    CDialValOedo dialog(sounding, parent);
    dialog.exec();
}
