/*
 * Lets the user edit the seismic data through a SismiqueCore built from the project's general
 * data. Unlike a live form, the fields are passed to the core only in accept, which then asks it
 * to finish and stays open on the faulty field if it refuses. Meanwhile the soil choice only
 * switches which of the cu and phi fields is visible.
 */
#include "tarvane/dialogs/foundation/DialSismique.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

CDialSismique::CDialSismique(QWidget* parent)
    : QDialog(parent), core_(std::make_unique<SismiqueCore>(CurrentProject().DonneesGenerales))
{
    setWindowTitle(T(3120));
    auto* top = new QVBoxLayout(this);
    cohesive_ = new QRadioButton(T(3122), this);
    cohesive_->setObjectName("1988");
    frictional_ = new QRadioButton(T(3121), this);
    frictional_->setObjectName("1987");
    (core_->frictional ? frictional_ : cohesive_)->setChecked(true);
    auto* radios = new QHBoxLayout;
    radios->addWidget(cohesive_);
    radios->addWidget(frictional_);
    radios->addStretch(1);
    top->addLayout(radios);

    auto* grid = new QGridLayout;
    // One entry per grid row, in display order. The control id is also the key under which the
    // core knows the value; delta is the only one that may be typed with a minus sign.
    const struct {
        int control, label, text;
        NumericSign sign;
    } rows[] = {{SismiqueCore::kCu, 1999, 3124, NumericSign::PositiveOnly},
                {SismiqueCore::kPhi, 1998, 3123, NumericSign::PositiveOnly},
                {SismiqueCore::kGravity, 2000, 3125, NumericSign::PositiveOnly},
                {SismiqueCore::kAgr, 2001, 3126, NumericSign::PositiveOnly},
                {SismiqueCore::kGammaI, 2002, 3127, NumericSign::PositiveOnly},
                {SismiqueCore::kR, 2003, 3128, NumericSign::PositiveOnly},
                {SismiqueCore::kSt, 1973, 3129, NumericSign::PositiveOnly},
                {SismiqueCore::kS, 1914, 3130, NumericSign::PositiveOnly},
                {SismiqueCore::kAvAh, 2004, 3131, NumericSign::PositiveOnly},
                {SismiqueCore::kDelta, 2005, 3135, NumericSign::AllowNegative}};
    int row = 0;
    for (const auto& r : rows) {
        auto* label = new QLabel(T(r.text), this);
        label->setObjectName(QString::number(r.label));
        auto* edit = new QLineEdit(QString::fromStdString(core_->Text(r.control)), this);
        edit->setObjectName(QString::number(r.control));
        edit->setMaximumWidth(110);
        new NumericFieldFilter(edit, r.sign);
        // Field and label share the control id as key, so that ShowSoilField can hide the pair
        // together.
        edits_[r.control] = edit;
        labels_[r.control] = label;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    auto* groundLabel = new QLabel(T(3134), this);
    groundLabel->setObjectName("2035");
    groundType_ = new QComboBox(this);
    groundType_->setObjectName("1915");
    groundType_->setEditable(true);
    // The order of the list matters: the position of an entry is what groundType stores.
    for (const std::string& name : g_choiceLists[6])
        groundType_->addItem(QString::fromStdString(name));
    groundType_->setCurrentIndex(core_->groundType);
    // The ten entries above fill rows 0 to 9, so row is now 10 and the ground type comes under
    // them.
    grid->addWidget(groundLabel, row, 0);
    grid->addWidget(groundType_, row, 1);
    top->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(T(104), this);
    ok->setObjectName("1");
    auto* cancel = new QPushButton(T(101), this);
    cancel->setObjectName("2");
    // The OK button keeps the auto-default that Qt gives push buttons in a dialog, so Enter goes
    // to it and not to Cancel.
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialSismique::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialSismique::reject);
    // One connection is enough: the radio buttons exclude each other, so choosing either one
    // toggles cohesive_.
    connect(cohesive_, &QRadioButton::toggled, this, &CDialSismique::ShowSoilField);
    // The opening choice was set before the connection existed, so the fields have to be matched
    // to it by hand.
    ShowSoilField();
}

// Hiding a field keeps its text. The user can switch soils and come back without loss, and accept
// still sends both values.
void CDialSismique::ShowSoilField()
{
    const bool frictional = frictional_->isChecked();
    edits_[SismiqueCore::kCu]->setVisible(!frictional);
    labels_[SismiqueCore::kCu]->setVisible(!frictional);
    edits_[SismiqueCore::kPhi]->setVisible(frictional);
    labels_[SismiqueCore::kPhi]->setVisible(frictional);
}

// Hands everything over before Finish, because the core has received nothing of what was typed
// until now.
void CDialSismique::accept()
{
    for (const auto& [control, edit] : edits_)
        core_->SetText(control, edit->text().toStdString());
    core_->frictional = frictional_->isChecked();
    // The entry's position, or -1 when the text typed in the box names none of them.
    core_->groundType = groundType_->findText(groundType_->currentText(), Qt::MatchExactly);
    const SismiqueCore::Finished finished = core_->Finish();
    if (!finished.closed) {
        // cu or phi hidden by the soil choice: show the soil whose field holds the fault.
        if (edits_[finished.focus]->isHidden())
            (finished.focus == SismiqueCore::kCu ? cohesive_ : frictional_)->setChecked(true);
        // Checking the radio button has already run ShowSoilField through its signal, so the field
        // is no longer hidden when it takes the focus.
        edits_[finished.focus]->setFocus();
        edits_[finished.focus]->selectAll();
        return;
    }
    // The base version closes the dialog with the Accepted result; an unqualified call would enter
    // this method again.
    QDialog::accept();
}
