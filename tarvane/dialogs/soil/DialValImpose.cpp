/*
 * Edits the imposed values of one sounding, interval by interval, through an ImposedValuesEditor
 * that works on the caller's list. The buttons follow one pattern: PushTexts copies the fields to
 * the editor, the editor acts, then PullTexts and Refill show the result. Cells edited in the list
 * go to the editor directly, and the list is rebuilt from it afterwards. RunImposedValues picks
 * the list and the sounding for a kind, runs the window modally and takes back the entries it
 * added if the user cancels.
 */
#include "tarvane/dialogs/soil/DialValImpose.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"

using namespace imposed_ids;

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// Background of the row-number column; the dark one below marks a value that is not imposed for
// its interval.
constexpr platform::Colour kNumberBackground = platform::Colour::rgb(190, 220, 250);
constexpr platform::Colour kOffBackground = platform::Colour::rgb(60, 60, 60);

} // namespace

CDialValImpose::CDialValImpose(CValImposees& target, QWidget* parent)
    : CTarvaneDialog(parent), editor_(std::make_unique<ImposedValuesEditor>(target, CurrentProject().DonneesGenerales.modeCote))
{
    setWindowTitle(T(2620));
    const bool elevation = CurrentProject().DonneesGenerales.modeCote.IsElevationMode();
    auto* top = new QHBoxLayout(this);
    auto* group = new QGroupBox(T(107), this);
    auto* grid = new QGridLayout(group);
    // Each field is entered in edits_ under its control id, which is also the key the editor uses,
    // so a field added here takes part in PushTexts and PullTexts without more code.
    auto edit = [&](int control, NumericSign sign) {
        auto* e = new QLineEdit(group);
        e->setObjectName(QString::number(control));
        e->setMaximumWidth(90);
        new NumericFieldFilter(e, sign);
        edits_[control] = e;
        return e;
    };
    grid->addWidget(new QLabel(T(elevation ? 37240 : 2621), group), 0, 0, 1, 3);
    grid->addWidget(new QLabel(T(2622), group), 1, 0);
    grid->addWidget(edit(kTop, NumericSign::AllowNegative), 1, 1);
    grid->addWidget(new QLabel(T(2623), group), 2, 0);
    grid->addWidget(edit(kBottom, NumericSign::AllowNegative), 2, 1);
    grid->addWidget(new QLabel(T(elevation ? 37251 : 37254), group), 1, 2);
    qs_ = new QCheckBox(T(2624), group);
    qs_->setObjectName(QString::number(kQsCheck));
    grid->addWidget(qs_, 3, 0, 1, 3);
    qsLabel_ = new QLabel(T(2625), group);
    grid->addWidget(qsLabel_, 4, 0);
    grid->addWidget(edit(kQs, NumericSign::PositiveOnly), 4, 1);
    kp_ = new QCheckBox(T(ImposedValuesEditor::BearingCheckId()), group);
    kp_->setObjectName(QString::number(kKpCheck));
    grid->addWidget(kp_, 5, 0, 1, 3);
    kpLabel_ = new QLabel(T(ImposedValuesEditor::BearingLabelId()), group);
    grid->addWidget(kpLabel_, 6, 0);
    grid->addWidget(edit(kKp, NumericSign::PositiveOnly), 6, 1);
    auto* add = new QPushButton("-->", group);
    add->setObjectName(QString::number(kAdd));
    // Keeps a focused "-->" from becoming the default button in place of OK.
    add->setAutoDefault(false);
    grid->addWidget(add, 7, 1);
    grid->setRowStretch(8, 1);
    top->addWidget(group);

    auto* right = new QVBoxLayout;
    list_ = new CXListCtrl(this);
    list_->setObjectName(QString::number(kList));
    list_->SetControlId(kList);
    list_->SetFullRowSelect(true);
    list_->setMinimumSize(460, 240);
    const int w = list_->minimumWidth() - 2;
    // Shares of 1/10, 3/10, 3/10, 3/20 and 3/20, rounded down. The minimum width of 460 gives w =
    // 458 and columns of 45, 137, 137, 68 and 68, or 455 in all, so they fit without passing w.
    const int widths[5] = {w / 10, 3 * w / 10, 3 * w / 10, 3 * w / 20, 3 * w / 20};
    const auto titles = editor_->ColumnTitles();
    for (int c = 0; c < 5; ++c)
        list_->InsertColumn(c, titles[static_cast<std::size_t>(c)], controls::ColumnAlignment::Left, widths[c]);
    right->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* deleteSelected = AddDialogButton(this, kDeleteSelected, T(111), buttons);
    QPushButton* deleteAll = AddDialogButton(this, kDeleteAll, T(110), buttons);
    buttons->addStretch(1);
    QPushButton* ok = AddDialogButton(this, 1, T(104), buttons);
    QPushButton* cancel = AddDialogButton(this, 2, T(101), buttons);
    ok->setDefault(true);
    right->addLayout(buttons);
    top->addLayout(right, 1);

    connect(add, &QPushButton::clicked, this, &CDialValImpose::OnAdd);
    connect(ok, &QPushButton::clicked, this, &CDialValImpose::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CDialValImpose::OnCancel);
    // The texts are pushed first so that the editor knows what is typed when it acts; the list is
    // rebuilt only if it reports a deletion.
    connect(deleteSelected, &QPushButton::clicked, this, [this] {
        PushTexts();
        if (editor_->DeleteSelected(list_->GetCurSel()))
            Refill();
    });
    connect(deleteAll, &QPushButton::clicked, this, [this] {
        editor_->DeleteAll();
        Refill();
    });
    connect(qs_, &QCheckBox::toggled, this, [this] { ApplyChecks(); });
    connect(kp_, &QCheckBox::toggled, this, [this] { ApplyChecks(); });
    connect(list_, &CXListCtrl::Notify, this, &CDialValImpose::OnListNotify);
    // Setting a check box to the state it already has emits no toggled, so a box that starts
    // unchecked would leave its field visible without the explicit ApplyChecks.
    PullTexts();
    ApplyChecks();
    Refill();
}

CDialValImpose::~CDialValImpose()
{
    // editor_ and the maps go before the base class deletes the child widgets; a late signal from
    // one of them must not run a handler on them.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

void CDialValImpose::PushTexts()
{
    // Hidden fields are pushed too. ApplyChecks only hides them, so a value typed before its box
    // was unchecked still reaches the editor, together with the state of the box.
    for (const auto& [control, e] : edits_)
        editor_->SetText(control, e->text().toStdString());
    editor_->qsImposed = qs_->isChecked();
    editor_->kpImposed = kp_->isChecked();
}

void CDialValImpose::PullTexts()
{
    for (const auto& [control, e] : edits_)
        e->setText(QString::fromStdString(editor_->Text(control)));
    qs_->setChecked(editor_->qsImposed);
    kp_->setChecked(editor_->kpImposed);
}

void CDialValImpose::ApplyChecks()
{
    qsLabel_->setVisible(qs_->isChecked());
    edits_[kQs]->setVisible(qs_->isChecked());
    kpLabel_->setVisible(kp_->isChecked());
    edits_[kKp]->setVisible(kp_->isChecked());
}

void CDialValImpose::Refill()
{
    // Row r of the list is row r of the editor after each rebuild, which is what lets OnAdd, the
    // deletion and the cell edits pass plain row numbers.
    controls::ListModel& model = list_->Model();
    model.DeleteAllItems();
    for (int r = 0; r < editor_->RowCount(); ++r) {
        // Column 0 gets no SetEdit, so the number cannot be edited; columns 1 to 4 can, even where
        // the value is not imposed and the cell is dark.
        model.InsertItem(r, editor_->CellText(r, 0), platform::Colour::black(), kNumberBackground);
        for (int c = 1; c <= 4; ++c) {
            model.SetItemText(r, c, editor_->CellText(r, c));
            if (!editor_->Imposed(r, c))
                model.SetItemColors(r, c, platform::Colour::black(), kOffBackground);
            model.SetEdit(r, c);
        }
    }
    list_->Model().ClearSelection(); // no interval chosen until a click
    list_->ModelChanged();
}

void CDialValImpose::OnAdd()
{
    PushTexts();
    const ImposedValuesEditor::Step step = editor_->Add();
    // On a refusal the fields are left as typed, so that the user can correct them.
    if (step.done) {
        PullTexts();
        ApplyChecks();
        Refill();
    }
    // Applies whether or not the interval was added. An id that is no field leaves the focus where
    // it is.
    if (auto it = edits_.find(step.focus); it != edits_.end()) {
        it->second->setFocus();
        it->second->selectAll();
    }
}

void CDialValImpose::OnListNotify(const XLISTCTRLCHECKNOTIFY& n)
{
    if (n.code == WM_XLISTCTRL_EDIT_END && n.row >= 0 && n.column >= 1) {
        // The new text has to be read from the list before Refill, which replaces it with what the
        // editor holds, whether the text was taken or not.
        const bool taken = editor_->CellEdited(n.row, n.column, list_->GetItemText(n.row, n.column));
        Refill();
        if (!taken) {
            // Told once the editor is gone, naming the column, as the other lists tell it.
            const std::string column = list_->Model().Column(n.column).title;
            // The title is captured by value because the lambda runs after this method has
            // returned. With the dialog as context, it is dropped if the dialog is destroyed
            // first.
            QTimer::singleShot(0, this, [column] { controls::ReportNotANumberIn(column); });
        }
    }
}

void CDialValImpose::OnOK()
{
    PushTexts();
    // When the editor refuses, the window stays open with the fields as they are.
    if (editor_->Ok().done)
        done(QDialog::Accepted);
}

void CDialValImpose::OnCancel()
{
    // The editor undoes its changes before done ends exec, so the list is restored by the time
    // RunImposedValues goes on.
    editor_->Cancel();
    done(QDialog::Rejected);
}

void RunImposedValues(int kind, QWidget* parent)
{
    CProjet& project = CurrentProject();
    std::vector<CValImposees>* lists = nullptr;
    std::size_t slot = 0;
    // The kind selects both the list and the slot that holds the current index for it; another
    // kind opens no window.
    switch (kind) {
    case 5: lists = &project.imposedPressioProf; slot = 0; break;
    case 6: lists = &project.imposedPenetroProf; slot = 1; break;
    case 8: lists = &project.imposedIR; slot = 2; break;
    case 10: lists = &project.imposedGroupe; slot = 3; break;
    default: return;
    }
    // A negative index, with no current sounding, is taken as the first.
    const int index = std::max(project.currentImposedValues[slot], 0);
    // A list made here for a sounding that had none goes again when the window is cancelled, so that
    // the project stays as it was.
    const std::size_t before = lists->size();
    // With one list and a current index of 2, the vector grows from 1 to 3 entries; cancelling
    // sets it back to 1. If the entry existed already, the size is unchanged and the later resize
    // does nothing.
    if (lists->size() <= static_cast<std::size_t>(index))
        lists->resize(static_cast<std::size_t>(index) + 1);
    // The dialog holds a reference into the vector, so nothing may grow or reorder it while the
    // window is open.
    CDialValImpose dialog((*lists)[static_cast<std::size_t>(index)], parent);
    if (dialog.exec() != QDialog::Accepted)
        lists->resize(before);
}
