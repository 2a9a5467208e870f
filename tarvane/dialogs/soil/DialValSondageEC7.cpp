// The sounding dialogs' row for several soundings (NF P 94-262): the modelling type, the current
// sounding with its arrows, its deletion and the investigated surface.
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "tarvane/dialogs/soil/DialValSondage.h"
#include "tarvane/model/TextTable.h"

using namespace sounding_ids;

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

// Builds the row in two passes: the widgets first, each one another method needs being kept in a
// member or in the inherited maps, then the connections. All four handlers follow one order:
// PushTexts, the change in the editor, ShowSounding. The push comes first because the fields still
// hold what was typed for the sounding being left; after the change the same texts would go to
// another one.
void CDialValSondage::BuildSoundings(QVBoxLayout* top)
{
    auto* row = new QHBoxLayout;
    auto* model = new QGroupBox(T(2520), this);
    model->setObjectName("1898");
    auto* radios = new QHBoxLayout(model);
    pileModel_ = new QRadioButton(T(2521), model);
    pileModel_->setObjectName(QString::number(kPileModelRadio));
    groundModel_ = new QRadioButton(T(2522), model);
    groundModel_->setObjectName("1897");
    auto* group = new QButtonGroup(this);
    group->addButton(pileModel_);
    group->addButton(groundModel_);
    radios->addWidget(pileModel_);
    radios->addWidget(groundModel_);
    row->addWidget(model);

    auto* numberLabel = new QLabel(T(2523), this);
    numberLabel->setObjectName("1902");
    auto* number = new QLineEdit(this);
    number->setObjectName(QString::number(kSoundingNumber));
    number->setReadOnly(true);
    number->setMaximumWidth(50);
    edits_[kSoundingNumber] = number;
    // Both arrows sit in one container, so ApplySoundings greys them together with a single call.
    soundingArrows_ = new QWidget(this);
    soundingArrows_->setObjectName("1900");
    auto* arrows = new QVBoxLayout(soundingArrows_);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    auto* up = new QToolButton(soundingArrows_);
    up->setObjectName("1900.up");
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(soundingArrows_);
    down->setObjectName("1900.down");
    down->setArrowType(Qt::DownArrow);
    arrows->addWidget(up);
    arrows->addWidget(down);
    row->addWidget(numberLabel);
    row->addWidget(number);
    row->addWidget(soundingArrows_);
    deleteSounding_ = new QPushButton(T(2524), this);
    deleteSounding_->setObjectName(QString::number(kDeleteSounding));
    // Qt makes buttons in a dialog auto-default, which would let Enter press this one; here Enter
    // walks the fields instead.
    deleteSounding_->setAutoDefault(false);
    row->addWidget(deleteSounding_);
    row->addSpacing(20);
    auto* surfaceLabel = new QLabel(T(2525), this);
    labels_[1914] = surfaceLabel;
    auto* surface = new QLineEdit(this);
    surface->setObjectName(QString::number(kSurface));
    surface->setMaximumWidth(100);
    new NumericFieldFilter(surface, NumericSign::PositiveOnly);
    edits_[kSurface] = surface;
    row->addWidget(surfaceLabel);
    row->addWidget(surface);
    row->addStretch(1);
    top->addLayout(row);

    // The radios are set before the connections below, so showing the stored model type does not
    // run the handler on a half-built form.
    pileModel_->setChecked(editor_->ModelType() == 0);
    groundModel_->setChecked(editor_->ModelType() == 1);
    // Only the pile radio is connected. The group is exclusive, so choosing the ground model
    // unchecks it: toggled(false) arrives and type 1 is set, once per change.
    connect(pileModel_, &QRadioButton::toggled, this, [this](bool pile) {
        PushTexts();
        editor_->SetModelType(pile ? 0 : 1);
        ShowSounding();
    });
    connect(up, &QToolButton::clicked, this, [this] {
        PushTexts();
        editor_->NextSounding();
        ShowSounding();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        PushTexts();
        editor_->PreviousSounding();
        ShowSounding();
    });
    connect(deleteSounding_, &QPushButton::clicked, this, [this] {
        PushTexts();
        // When the editor deletes nothing, the list, the fields and the focus stay as they are,
        // though the typed texts have already been pushed.
        if (!editor_->DeleteSounding())
            return;
        ShowSounding();
        Focus(kDepth);
    });
}

// The list and the fields show the current sounding (also after a switch to the ground model, so
// that no row of another sounding stays to be edited).
void CDialValSondage::ShowSounding()
{
    PullTexts();
    ApplySoundings();
    RefreshList(-1); // another sounding: no row of it was selected
}

// Type 0 gives access to the arrows and the surface; with type 1 the arrows are greyed and the
// surface is hidden with its label. BuildSoundings must have run before: operator[] on a missing
// key would insert a null pointer, dereferenced here.
void CDialValSondage::ApplySoundings()
{
    const bool pile = editor_->ModelType() == 0;
    soundingArrows_->setEnabled(pile);
    labels_[1914]->setVisible(pile);
    edits_[kSurface]->setVisible(pile);
}
