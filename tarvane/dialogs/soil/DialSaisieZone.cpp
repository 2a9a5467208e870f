/*
 * Puts Qt controls in front of a ZoneInputCore, which holds the step, the choices and the bounds.
 * A click in the view, a radio or the new-zone button changes the core first, and UpdateControls
 * then sets the controls from it, so the widgets decide nothing themselves. The typed value goes
 * the other way: ReadValue copies it into the core before a choice or an assignment. The controls
 * are reached by numeric id through maps, and the frame hears of writes and of closing through
 * onChanged and onClose.
 */
#include "tarvane/dialogs/soil/DialSaisieZone.h"

#include <algorithm>

#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/UserMessages.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

CDialSaisieZone::CDialSaisieZone(QWidget* parent)
    : CTarvaneDialog(parent), core_(std::make_unique<ZoneInputCore>(CurrentProject()))
{
    setModal(false);
    auto* top = new QVBoxLayout(this);
    for (int id : {ZoneInputCore::kStep1, ZoneInputCore::kStep2, ZoneInputCore::kStep3}) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::number(id));
        labels_[id] = l;
        top->addWidget(l);
    }
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(ZoneInputCore::kGroup));
    auto* grid = new QGridLayout(group);
    // Connected to clicked, which setChecked does not emit, so UpdateControls can set the radios
    // without coming back into OnChoose.
    auto radio = [&](int id, int row, int column) {
        auto* r = new QRadioButton(group);
        r->setObjectName(QString::number(id));
        r->setAutoExclusive(false); // each radio is its own group: the dialog keeps the choice
        radios_[id] = r;
        grid->addWidget(r, row, column);
        connect(r, &QRadioButton::clicked, this, [this, id] { OnChoose(id); });
    };
    radio(ZoneInputCore::kAlpha, 0, 0);
    radio(ZoneInputCore::kEqc, 1, 0);
    auto* varLabel = new QLabel(group);
    varLabel->setObjectName(QString::number(ZoneInputCore::kVarLabel));
    labels_[ZoneInputCore::kVarLabel] = varLabel;
    grid->addWidget(varLabel, 0, 1);
    radio(ZoneInputCore::kVar1, 1, 1);
    radio(ZoneInputCore::kVar2, 2, 1);
    radio(ZoneInputCore::kVar3, 3, 1);
    top->addWidget(group);
    // In place of a choice when the data have none: why nothing can be given by zone.
    why_ = new QLabel(this);
    why_->setWordWrap(true);
    why_->setObjectName("why");
    top->addWidget(why_);
    auto* valueRow = new QHBoxLayout;
    auto* valueLabel = new QLabel(this);
    labels_[ZoneInputCore::kValueLabel] = valueLabel;
    value_ = new QLineEdit(this);
    value_->setObjectName(QString::number(ZoneInputCore::kValue));
    value_->setMaximumWidth(90);
    new NumericFieldFilter(value_, NumericSign::AllowNegative);
    valueRow->addWidget(valueLabel);
    valueRow->addWidget(value_);
    valueRow->addStretch(1);
    top->addLayout(valueRow);
    auto* buttons = new QHBoxLayout;
    for (int id : {ZoneInputCore::kAssign, ZoneInputCore::kNewZone, ZoneInputCore::kClose}) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::number(id));
        // A focused auto-default button takes Enter as a press of its own, and the key would then
        // not reach keyPressEvent.
        b->setAutoDefault(false);
        buttons_[id] = b;
        buttons->addWidget(b);
    }
    assign_ = buttons_[ZoneInputCore::kAssign];
    top->addLayout(buttons);
    connect(assign_, &QPushButton::clicked, this, &CDialSaisieZone::OnAssign);
    connect(buttons_[ZoneInputCore::kNewZone], &QPushButton::clicked, this, [this] {
        core_->NewZone();
        UpdateControls();
    });
    connect(buttons_[ZoneInputCore::kClose], &QPushButton::clicked, this, &CDialSaisieZone::OnCancel);
    // Comes last because the refresh it ends in looks the controls up in the maps, where
    // operator[] on an id not yet entered would yield a null pointer.
    StartZoneInput();
}

CDialSaisieZone::~CDialSaisieZone()
{
    // core_ and the maps are destroyed before the base class deletes the child widgets, so a
    // signal sent during that deletion could run a handler on members already gone.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

void CDialSaisieZone::StartZoneInput()
{
    // The core restarts first, since TranslateTexts ends in UpdateControls and would otherwise
    // show the step of the previous input.
    core_->Start();
    TranslateTexts();
}

void CDialSaisieZone::TranslateTexts()
{
    setWindowTitle(T(TextId(2200)));
    labels_[ZoneInputCore::kStep1]->setText(T(TextId(2201)));
    labels_[ZoneInputCore::kStep2]->setText(T(TextId(2202)));
    labels_[ZoneInputCore::kStep3]->setText(T(TextId(2203)));
    findChild<QGroupBox*>(QString::number(ZoneInputCore::kGroup))->setTitle(T(TextId(2204)));
    radios_[ZoneInputCore::kAlpha]->setText(T(TextId(2205)));
    radios_[ZoneInputCore::kEqc]->setText(T(TextId(2206)));
    labels_[ZoneInputCore::kVarLabel]->setText(T(TextId(2207)));
    labels_[ZoneInputCore::kValueLabel]->setText(T(TextId(2208)));
    buttons_[ZoneInputCore::kAssign]->setText(T(TextId(2209)));
    buttons_[ZoneInputCore::kNewZone]->setText(T(TextId(2210)));
    buttons_[ZoneInputCore::kClose]->setText(T(TextId(108)));
    // Must follow the texts above: where the core names a text of its own for a radio, that one
    // replaces the general one just set.
    UpdateControls();
}

void CDialSaisieZone::UpdateControls()
{
    for (auto& [id, r] : radios_) {
        r->setEnabled(core_->Enabled(id));
        r->setVisible(core_->Shows(id));
        if (const int text = core_->RadioText(id))
            r->setText(T(text));
        // The place of the id in kRadios is also its index in choice: the third radio there has i
        // = 2 and reads choice[2]. Each id given a radio must therefore be listed in kRadios, or
        // the index falls past its end.
        const std::size_t i = static_cast<std::size_t>(
            std::find(std::begin(ZoneInputCore::kRadios), std::end(ZoneInputCore::kRadios), id) -
            std::begin(ZoneInputCore::kRadios));
        // Zero means chosen. This also overrides the state Qt gave the radio on the click, so a
        // choice the core did not take shows as unchosen again.
        r->setChecked(core_->choice[i] == 0);
    }
    labels_[ZoneInputCore::kVarLabel]->setVisible(core_->Shows(ZoneInputCore::kVarLabel));
    assign_->setEnabled(core_->Enabled(ZoneInputCore::kAssign));
    // A text id giving the reason, or 0 when there is something to assign and the line stays
    // hidden.
    const int why = core_->NothingToAssign();
    why_->setText(why != 0 ? T(why) : QString());
    why_->setVisible(why != 0);
    // The current step in red and bold.
    for (int id : {ZoneInputCore::kStep1, ZoneInputCore::kStep2, ZoneInputCore::kStep3}) {
        const bool current = id == core_->CurrentStepLabel();
        labels_[id]->setStyleSheet(current ? "color: rgb(190, 30, 30); font-weight: bold;" : QString());
    }
}

void CDialSaisieZone::OnMouseDepth(double depth)
{
    // Only the core follows a plain move; the controls are refreshed on a click, which is what may
    // change the step.
    core_->MouseMove(depth);
}

void CDialSaisieZone::OnClickDepth(double depth, double topDepth, double bottomDepth)
{
    core_->Click(depth, topDepth, bottomDepth);
    UpdateControls();
}

bool CDialSaisieZone::ReadValue()
{
    // The text goes over as typed and the result is true whatever it holds, so the callers need
    // not test it.
    core_->valueText = value_->text().toStdString();
    return true;
}

void CDialSaisieZone::OnChoose(int radio)
{
    ReadValue();
    core_->Choose(radio);
    UpdateControls();
}

void CDialSaisieZone::OnAssign()
{
    ReadValue();
    // Three outcomes: a focus id sends the user back to the value field, a message id is shown,
    // and only when both are 0 is the change announced to the frame.
    const ZoneInputCore::Assigned done = core_->Assign();
    if (done.focus != 0) {
        value_->setFocus();
        value_->selectAll();
        return;
    }
    if (done.message != 0) {
        platform::ShowMessage(done.message, platform::MessageIcon::None);
        return;
    }
    if (onChanged)
        onChanged();
}

void CDialSaisieZone::OnCancel()
{
    // Hidden, not ended: the frame keeps the one window for the whole run.
    hide();
    // An empty std::function throws when called, hence the test. The window is already hidden when
    // the frame is told.
    if (onClose)
        onClose();
}

void CDialSaisieZone::keyPressEvent(QKeyEvent* event)
{
    // Enter closes as "Fermer" does: hidden any other way, the frame would go on feeding it clicks.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnCancel();
        return;
    }
    CTarvaneDialog::keyPressEvent(event);
}
