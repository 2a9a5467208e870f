/*
 * Lets the user choose what a calculation outputs, through a ConfigSortiesCore that holds the
 * choices and decides which controls are shown and enabled. Widgets are registered in controls_
 * under their numeric ids, and ShowState applies the core's answer through that map. Handlers that
 * change the kind or a check box read the fields, tell the core, then call ShowState, in that
 * order. The settings reach g_ConfigSortie through UpdateData, which OpenProbabilistic also calls
 * before opening its dialog. The partial factors and the methods to show are left to dialogs of
 * their own.
 */
#include "tarvane/dialogs/config/DialConfigSorties.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tarvane/dialogs/config/ConfigDialogs.h"
#include "tarvane/dialogs/config/DialApprProba.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

QString Named(int id)
{
    return QString::number(id);
}

} // namespace

CDialConfigSorties::CDialConfigSorties(QWidget* parent)
    : CTarvaneDialog(parent), core_(std::make_unique<ConfigSortiesCore>(g_ConfigSortie, ConfigModeOf(CurrentProject())))
{
    setWindowTitle(T(1600));
    auto* top = new QVBoxLayout(this);

    auto* kinds = new QHBoxLayout;
    // The three arrays go together by position, and that position is also the kind known to the
    // core: button 1057 with text 1602 is kind 1.
    const int radioIds[3] = {1069, 1057, 1058};
    const int radioTexts[3] = {1601, 1602, 1603};
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        radios_[k] = new QRadioButton(T(radioTexts[k]), this);
        radios_[k]->setObjectName(Named(radioIds[k]));
        group->addButton(radios_[k], k);
        kinds->addWidget(radios_[k]);
        controls_[radioIds[k]] = radios_[k];
    }
    kinds->addStretch(1);
    top->addLayout(kinds);
    // A negative kind means none is chosen yet, and no button is checked.
    if (core_->Kind() >= 0)
        radios_[core_->Kind()]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int kind) {
        // Typed text is sent to the core before the kind changes, so the core works with what is
        // on screen and not with older values.
        ReadFields();
        core_->ChooseKind(kind);
        ShowState();
    });

    auto addEdit = [this](QGridLayout* grid, int row, int column, int labelId, int textId, int editId) {
        auto* label = new QLabel(T(textId), this);
        label->setObjectName(Named(labelId));
        auto* edit = new QLineEdit(QString::fromStdString(core_->Text(editId)), this);
        edit->setObjectName(Named(editId));
        edit->setMaximumWidth(100);
        new NumericFieldFilter(edit, NumericSign::AllowNegative);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        // An edit is entered twice: in edits_, which ReadFields sends to the core, and in
        // controls_, which serves to enable, hide or focus it. Its label goes into controls_
        // alone.
        edits_[editId] = edit;
        controls_[editId] = edit;
        controls_[labelId] = label;
    };
    auto addCombo = [this](int id) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(Named(id));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        controls_[id] = combo;
        return combo;
    };

    auto* series = new QGroupBox(this);
    auto* grid = new QGridLayout(series);
    auto* firstLabel = new QLabel(T(1606), this);
    firstLabel->setObjectName(Named(1637));
    grid->addWidget(firstLabel, 0, 0, 1, 2);
    param1_ = addCombo(1070);
    // Entries are added in the order of the core's list, because the handlers send back the
    // position and not the text id. The same holds for the other combos of this dialog.
    for (int id : core_->Param1List())
        param1_->addItem(T(id));
    grid->addWidget(param1_, 0, 2, 1, 2);
    addEdit(grid, 1, 0, 1638, 1607, ConfigSortiesCore::kMin1);
    addEdit(grid, 1, 2, 1639, 1608, ConfigSortiesCore::kMax1);
    addEdit(grid, 2, 0, 1642, 43101, ConfigSortiesCore::kTableStep);
    useParam2_ = new QCheckBox(T(1609), this);
    useParam2_->setObjectName(Named(1072));
    controls_[1072] = useParam2_;
    grid->addWidget(useParam2_, 3, 0, 1, 2);
    param2_ = addCombo(1071);
    grid->addWidget(param2_, 3, 2, 1, 2);
    addEdit(grid, 4, 0, 1640, 1607, ConfigSortiesCore::kMin2);
    addEdit(grid, 4, 2, 1641, 1608, ConfigSortiesCore::kMax2);
    addEdit(grid, 5, 0, 1644, 43102, ConfigSortiesCore::kStep2);
    perSounding_ = new QCheckBox(T(1610), this);
    perSounding_->setObjectName(Named(1078));
    controls_[1078] = perSounding_;
    grid->addWidget(perSounding_, 6, 0, 1, 2);
    top->addWidget(series);

    auto* outputs = new QGridLayout;
    auto* curveLabel = new QLabel(T(1611), this);
    curveLabel->setObjectName(Named(1643));
    curve_ = addCombo(1080);
    for (int id : core_->CurveList())
        curve_->addItem(T(id));
    outputs->addWidget(curveLabel, 0, 0);
    outputs->addWidget(curve_, 0, 1);
    auto* settlementLabel = new QLabel(T(43103), this);
    settlementLabel->setObjectName(Named(1091));
    controls_[1091] = settlementLabel;
    settlement_ = addCombo(1090);
    for (const auto& entry : core_->SettlementList())
        settlement_->addItem(T(entry.textId));
    outputs->addWidget(settlementLabel, 1, 0);
    outputs->addWidget(settlement_, 1, 1);
    auto* bearingLabel = new QLabel(T(43104), this);
    bearingLabel->setObjectName(Named(1093));
    controls_[1093] = bearingLabel;
    bearing_ = addCombo(1092);
    for (const auto& entry : core_->BearingList())
        bearing_->addItem(T(entry.textId));
    outputs->addWidget(bearingLabel, 2, 0);
    outputs->addWidget(bearing_, 2, 1);
    addEdit(outputs, 3, 0, 1794, 1652, ConfigSortiesCore::kIterations);
    outputs->setColumnStretch(2, 1);
    top->addLayout(outputs);

    auto* buttons = new QHBoxLayout;
    auto addButton = [this, buttons](int id, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(Named(id));
        // Auto-default is turned off for the whole row and OK is made the default explicitly, so
        // Enter does not press whichever button comes first.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        controls_[id] = button;
        return button;
    };
    auto* proba = addButton(1126, T(1604));
    auto* methods = addButton(1220, T(1605));
    auto* factors = addButton(2076, T(1671));
    buttons->addStretch(1);
    auto* ok = addButton(1, T(104));
    ok->setDefault(true);
    auto* cancel = addButton(2, T(101));
    top->addLayout(buttons);

    filling_ = true;
    // The first parameter is set before FillParam2, in the same order as when the user chooses
    // one. The signals connected below, activated and clicked, answer to the user only, so setting
    // values from code does not come back to the core as a choice.
    param1_->setCurrentIndex(core_->Param1Position());
    FillParam2();
    useParam2_->setChecked(core_->UseParam2());
    perSounding_->setChecked(core_->PerSounding());
    curve_->setCurrentIndex(core_->CurvePosition());
    settlement_->setCurrentIndex(core_->SettlementPosition());
    bearing_->setCurrentIndex(core_->BearingPosition());
    filling_ = false;

    connect(param1_, &QComboBox::activated, this, [this](int position) {
        // Fields are read before the choice, then the table step is shown again from the core, as
        // the choice may have changed it. The other edits keep their text. The second list is
        // rebuilt because its entries come from the core's new state.
        ReadFields();
        core_->ChooseParam1(position);
        edits_[ConfigSortiesCore::kTableStep]->setText(QString::fromStdString(core_->Text(ConfigSortiesCore::kTableStep)));
        FillParam2();
    });
    connect(param2_, &QComboBox::activated, this, [this](int position) { core_->ChooseParam2(position); });
    connect(curve_, &QComboBox::activated, this, [this](int position) { core_->ChooseCurve(position); });
    connect(settlement_, &QComboBox::activated, this, [this](int position) { core_->ChooseSettlement(position); });
    connect(bearing_, &QComboBox::activated, this, [this](int position) { core_->ChooseBearing(position); });
    connect(useParam2_, &QCheckBox::clicked, this, [this](bool on) {
        ReadFields();
        core_->SetUseParam2(on);
        ShowState();
    });
    connect(perSounding_, &QCheckBox::clicked, this, [this](bool on) {
        ReadFields();
        core_->SetPerSounding(on);
        ShowState();
    });
    connect(proba, &QPushButton::clicked, this, &CDialConfigSorties::OpenProbabilistic);
    connect(methods, &QPushButton::clicked, this, [this] { RunConfigDialog("CDialChMethAffich", this); });
    connect(factors, &QPushButton::clicked, this, &CDialConfigSorties::OpenPartialFactors);
    connect(ok, &QPushButton::clicked, this, &CDialConfigSorties::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialConfigSorties::reject);
    // This must come last: ShowState uses the result of Control without testing it, so the ids it
    // names have to be in controls_ by then.
    ShowState();
}

CDialConfigSorties::~CDialConfigSorties() = default;

// Gives nullptr for an id that was not registered. Labels 1637 and 1643 are examples: they have
// object names but no entry in the map.
QWidget* CDialConfigSorties::Control(int id) const
{
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

void CDialConfigSorties::FillParam2()
{
    filling_ = true;
    // The old entries are removed first, so a second call does not add to them, and the position
    // is set after the new ones are in place, since a combo cannot select an entry it does not
    // have.
    param2_->clear();
    for (int id : core_->Param2List())
        param2_->addItem(T(id));
    param2_->setCurrentIndex(core_->Param2Position());
    filling_ = false;
}

void CDialConfigSorties::ReadFields()
{
    for (const auto& [id, edit] : edits_)
        core_->SetText(id, edit->text().toStdString());
}

void CDialConfigSorties::ShowState()
{
    const ConfigSortiesCore::Controls c = core_->ControlStates();
    // In an exclusive group, checking one button unchecks the others, and setChecked does not send
    // idClicked, so this does not call the kind handler again.
    for (int k = 0; k < 3; ++k)
        radios_[k]->setChecked(core_->Kind() == k);
    radios_[1]->setVisible(c.seriesRadioShown);
    radios_[2]->setVisible(c.probabilisticRadioShown);
    radios_[1]->setEnabled(c.seriesRadioEnabled);
    radios_[2]->setEnabled(c.probabilisticRadioEnabled);
    // The first list holds what depends on the series as a whole, the second what belongs to the
    // second parameter, each under its own flag. An id added here must also be registered in
    // controls_.
    for (int id : {1070, 1072, 1073, 1074, 1078, 1079})
        Control(id)->setEnabled(c.seriesFields);
    for (int id : {1071, 1075, 1076, 1077})
        Control(id)->setEnabled(c.secondFields);
    useParam2_->setChecked(core_->UseParam2());
    perSounding_->setChecked(core_->PerSounding());
    curve_->setEnabled(c.curveEnabled);
    for (int id : {1090, 1091})
        Control(id)->setVisible(c.settlementShown);
    for (int id : {1092, 1093})
        Control(id)->setVisible(c.bearingShown);
    Control(1126)->setVisible(c.probabilisticButton);
    for (int id : {1794, 1795})
        Control(id)->setVisible(c.iterationsShown);
    Control(2076)->setVisible(c.factorsShown);
    Control(2076)->setEnabled(c.factorsEnabled);
}

// Fields are filled by the constructor, so a call with false has nothing to do. With true the
// fields are stored in g_ConfigSortie; a refusal returns false and moves the focus to the control
// the core names.
bool CDialConfigSorties::UpdateData(bool save)
{
    if (!save)
        return true;
    ReadFields();
    const ConfigSortiesCore::Stored stored = core_->Store(g_ConfigSortie);
    if (!stored.stored) {
        if (QWidget* bad = Control(stored.focus)) {
            bad->setFocus();
            // The control named by the core need not be an edit, so its text is selected only if
            // the cast succeeds.
            if (auto* edit = qobject_cast<QLineEdit*>(bad))
                edit->selectAll();
        }
        return false;
    }
    return true;
}

void CDialConfigSorties::OnOK()
{
    CTarvaneDialog::OnOK();
    // The base class may leave the dialog open, so the result is tested before the parent is
    // repainted.
    if (result() == QDialog::Accepted && parentWidget() != nullptr)
        parentWidget()->update();
}

void CDialConfigSorties::OpenProbabilistic()
{
    // This dialog's settings are stored first, for the probabilistic settings to read. Left with
    // "Annuler", Escape or the close box, those settings change nothing: the configuration and the
    // modified flag go back to what they were, and this dialog's fields still hold what was typed.
    const CConfigSortie opening = g_ConfigSortie;
    const bool modified = g_document != nullptr && g_document->IsModified();
    // The copy and the flag above are taken before this call because it writes to g_ConfigSortie;
    // taken later, they would already hold the new values. If a field is refused, the
    // probabilistic dialog is not opened.
    if (!UpdateData(true))
        return;
    // Whatever the probabilistic settings do with the current sounding, this dialog's mode keeps its own.
    const int sounding = g_StockApprProba.nIndiceSondage;
    CDialApprProba probabilistic(this);
    const bool confirmed = probabilistic.exec() == QDialog::Accepted;
    // The sounding is put back whether or not the dialog was confirmed, so this stands before the
    // test.
    g_StockApprProba.nIndiceSondage = sounding;
    if (!confirmed) {
        g_ConfigSortie = opening;
        if (g_document != nullptr) {
            // The menus are refreshed after the flag is back, so that they are updated from the
            // restored state. Without a document there is neither flag nor menu to restore.
            g_document->SetModifiedFlag(modified);
            g_document->RefreshFrameMenus();
        }
    }
}

void CDialConfigSorties::OpenPartialFactors()
{
    // Unlike OpenProbabilistic, this stores nothing beforehand: text typed in this dialog stays in
    // its fields until OK.
    RunConfigDialog("CDialCoeffSecuPieu", this);
}
