/*
 * Builds a grid of soil parameters from ProjetCore and keeps the inputs in two maps keyed by
 * control id. The constructor's helpers fill the grid row by row, and ProjetCore::FieldOf links
 * each check box to the field it enables. Rows that do not apply to the project are created and
 * then hidden, so OnOK handles the same set of controls in every case. It copies them all into the
 * core before Finish(), whose answer closes the dialog or names the field to correct.
 */
#include "tarvane/dialogs/soil/DialProjet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/foundation/DialSismique.h"
#include "tarvane/dialogs/soil/ReferenceChartDialogs.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

CDialProjet::CDialProjet(QWidget* parent) : CTarvaneDialog(parent), core_(std::make_unique<ProjetCore>(CurrentProject()))
{
    setWindowTitle(T(2140));
    const bool elevation = core_->ElevationMode();
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Creates and registers an edit without placing it; the calling helper chooses the grid cell.
    auto field = [&](int control, NumericSign sign) {
        auto* edit = new QLineEdit(QString::fromStdString(core_->Text(control)), this);
        edit->setObjectName(QString::number(control));
        edit->setMaximumWidth(110);
        new NumericFieldFilter(edit, sign);
        edits_[control] = edit;
        return edit;
    };
    // Puts label and edit on the current row, then moves to the next one.
    auto labelled = [&](int label, int text, int control, NumericSign sign = NumericSign::PositiveOnly) {
        auto* l = new QLabel(T(text), this);
        l->setObjectName(QString::number(label));
        grid->addWidget(l, row, 0);
        grid->addWidget(field(control, sign), row, 1);
        ++row;
        return l;
    };
    // With a label id, the box takes one row and its labelled field the next. With label 0, the
    // field shares the box's row; row has already advanced by then, hence row - 1. After two unit
    // weights on rows 0 and 1, the water table box is on 2 and its field on 3, then the reloading
    // box and its field are both on 4.
    auto checked = [&](int check, int text, int label, int labelText) {
        auto* box = new QCheckBox(T(text), this);
        box->setObjectName(QString::number(check));
        box->setChecked(core_->Check(check));
        checks_[check] = box;
        grid->addWidget(box, row, 0);
        ++row;
        if (label != 0)
            labelled(label, labelText, ProjetCore::FieldOf(check), elevation ? NumericSign::AllowNegative : NumericSign::PositiveOnly);
        else {
            grid->addWidget(field(ProjetCore::FieldOf(check), NumericSign::PositiveOnly), row - 1, 1);
        }
        return box;
    };
    labelled(1630, 2147, ProjetCore::kUnitWeightAfter);
    labelled(1631, 2167, ProjetCore::kUnitWeightBefore);
    checked(ProjetCore::kWaterTable, elevation ? 37244 : 2148, 1651, elevation ? 2150 : 37270);
    checked(ProjetCore::kUseReloading, 2169, 0, 0);
    labelled(1634, 42700, ProjetCore::kEmbedmentDepth);
    checked(ProjetCore::kImposeDe, 2151, 0, 0);
    checked(ProjetCore::kLimitAverages, 2149, 0, 0);

    auto* soilLabel = new QLabel(T(2162), this);
    soilLabel->setObjectName("1692");
    soilType_ = new QComboBox(this);
    soilType_->setObjectName("1915");
    soilType_->setEditable(true);
    for (const std::string& name : core_->SoilTypes())
        soilType_->addItem(QString::fromStdString(name));
    soilType_->setCurrentIndex(core_->soilType);
    grid->addWidget(soilLabel, row, 0);
    grid->addWidget(soilType_, row, 1);
    ++row;
    const bool soilValues = core_->ShowsSoilValues();
    for (const auto& [label, text, control] : {std::tuple{1753, 2163, ProjetCore::kCohesion},
                                               std::tuple{1285, 2164, ProjetCore::kFriction},
                                               std::tuple{1633, 2165, ProjetCore::kYoung},
                                               std::tuple{1683, 2166, ProjetCore::kPoisson}}) {
        QLabel* l = labelled(label, text, control);
        l->setVisible(soilValues);
        // The edit is hidden along with its label but stays in edits_, so its text still goes to
        // the core on OK.
        edits_[control]->setVisible(soilValues);
    }
    top->addLayout(grid);

    const bool reloading = core_->ShowsReloading();
    checks_[ProjetCore::kUseReloading]->setVisible(reloading);
    edits_[ProjetCore::kReloading]->setVisible(reloading);
    // Runs once all boxes and fields exist, as each box is looked up with its partner. toggled
    // fires on a change, not for the present state, so the initial enabling is done by hand before
    // connecting.
    for (const auto& [check, box] : checks_) {
        QLineEdit* edit = edits_[ProjetCore::FieldOf(check)];
        edit->setEnabled(box->isChecked());
        connect(box, &QCheckBox::toggled, edit, &QLineEdit::setEnabled);
    }

    auto* buttons = new QHBoxLayout;
    auto* classification = new QPushButton(T(2161), this);
    classification->setObjectName("1094");
    // Keeps Enter on the default button even when this one has the focus.
    classification->setAutoDefault(false);
    classification->setVisible(core_->ShowsClassification());
    auto* seismic = new QPushButton(T(2168), this);
    seismic->setObjectName("1986");
    seismic->setAutoDefault(false);
    buttons->addWidget(classification);
    buttons->addWidget(seismic);
    buttons->addStretch(1);
    auto* finish = new QPushButton(T(104), this);
    finish->setObjectName("1");
    finish->setDefault(true);
    auto* cancel = new QPushButton(T(101), this);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    buttons->addWidget(finish);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(finish, &QPushButton::clicked, this, &CDialProjet::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CDialProjet::OnCancel);
    connect(seismic, &QPushButton::clicked, this, &CDialProjet::OnSeismic);
    connect(classification, &QPushButton::clicked, this, [this] { RunReferenceChartForButton(1094, this); });
    edits_[ProjetCore::kUnitWeightAfter]->setFocus();
}

// The child widgets are deleted by the base class, after core_ and the maps are already gone.
// Blocking their signals, nested children included, keeps a late one from running a handler on a
// half-destroyed dialog.
CDialProjet::~CDialProjet()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

void CDialProjet::OnSeismic()
{
    // The seismic values are the project's own: they are stored by that dialog, whatever this one does.
    CDialSismique seismic(this);
    seismic.exec();
}

void CDialProjet::OnOK()
{
    // Hidden and disabled fields are copied too. All fields, boxes and the soil type must be in
    // the core before Finish() is called.
    for (const auto& [control, edit] : edits_)
        core_->SetText(control, edit->text().toStdString());
    for (const auto& [check, box] : checks_)
        core_->SetCheck(check, box->isChecked());
    // Searched by the text shown, because in an editable combo it can differ from the entry at the
    // current index. The result is -1 when no entry matches.
    core_->soilType = soilType_->findText(soilType_->currentText(), Qt::MatchExactly);
    const ProjetCore::Finished finished = core_->Finish();
    if (!finished.closed) {
        // focus has to be the id of a line edit; check boxes and the soil type combo are not in
        // this map.
        QLineEdit* bad = edits_[finished.focus];
        bad->setFocus();
        bad->selectAll();
        return;
    }
    // Repaints the window behind with the stored values; the dialog may also have been opened
    // without a parent.
    if (parentWidget() != nullptr)
        parentWidget()->update();
    EndDialogAndRefresh(QDialog::Accepted);
}
