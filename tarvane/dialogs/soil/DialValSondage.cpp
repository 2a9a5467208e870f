/*
 * Edits soundings through forms whose widgets mirror a SoundingEditor: the editor holds the points
 * and the field texts, the widgets only show them. SoundingForm supplies the shared part, namely
 * text exchange, the walk of Enter through the fields, adding a point and finishing.
 * CDialValSondage builds its widgets from a SoundingConfig and shows the points in a list. A
 * typical action pushes the field texts into the editor, lets the editor act, then pulls the texts
 * back and rewrites the list. Optional widgets stay null when the configuration leaves them out,
 * so shared code tests them before use.
 */
#include "tarvane/dialogs/soil/DialValSondage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/PointListMenu.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/soil/DialCaracterePredominant.h"
#include "tarvane/dialogs/soil/DialValImpose.h"
#include "tarvane/dialogs/soil/ReferenceChartDialogs.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/dialogs/soil/SoundingFormations.h"
#include "tarvane/model/TextTable.h"

using namespace sounding_ids;

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

QString Name(int control)
{
    return QString::number(control);
}

} // namespace

// Takes ownership of the editor and creates no widgets. The derived class has to fill edits_ and
// set add_ before the form is used; ratio_ and formation_ may stay null.
SoundingForm::SoundingForm(std::unique_ptr<SoundingEditor> editor, QWidget* parent)
    : CTarvaneDialog(parent), editor_(std::move(editor))
{
}

SoundingForm::~SoundingForm()
{
    // The children go with the base dialog, after this object: none may call back into it then (an
    // open cell editor ends its edit when it loses the focus).
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// Hands the raw texts over without parsing them. It must run before an editor call that reads the
// fields, such as AddPoint or Finish, or the editor would work on stale texts.
void SoundingForm::PushTexts()
{
    for (const auto& [control, edit] : edits_)
        editor_->SetText(control, edit->text().toStdString());
    if (ratio_ != nullptr)
        editor_->SetText(kRatioCombo, ratio_->currentText().toStdString());
    if (formation_ != nullptr)
        editor_->SetText(kFormationCombo, formation_->currentText().toStdString());
}

// The excepted control is normally the one being typed in: rewriting it with setText would move
// the caret to the end at each key. setText does not emit textEdited, so the edit handlers are not
// triggered from here.
void SoundingForm::PullTexts(int except)
{
    for (const auto& [control, edit] : edits_)
        if (control != except)
            edit->setText(QString::fromStdString(editor_->Text(control)));
    if (ratio_ != nullptr)
        ratio_->setEditText(QString::fromStdString(editor_->Text(kRatioCombo)));
    if (formation_ != nullptr)
        formation_->setEditText(QString::fromStdString(editor_->Text(kFormationCombo)));
}

// The text is selected along with the focus, so the next key typed replaces the old value. A
// control number this form does not have leaves the focus where it is.
void SoundingForm::Focus(int control)
{
    if (control == kAdd) {
        add_->setFocus();
    } else if (control == kRatioCombo && ratio_ != nullptr) {
        ratio_->setFocus();
        ratio_->lineEdit()->selectAll();
    } else if (control == kFormationCombo && formation_ != nullptr) {
        formation_->setFocus();
        formation_->lineEdit()->selectAll();
    } else if (auto it = edits_.find(control); it != edits_.end()) {
        it->second->setFocus();
        it->second->selectAll();
    }
}

// The reverse of Focus: it turns the focused widget into its control number, or 0 when the focus
// is elsewhere, for example in the list. For an editable combo box both the box and its inner line
// edit count.
int SoundingForm::FocusedControl() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return 0;
    if (focus == add_)
        return kAdd;
    if (ratio_ != nullptr && (focus == ratio_ || focus == ratio_->lineEdit()))
        return kRatioCombo;
    if (formation_ != nullptr && (focus == formation_ || focus == formation_->lineEdit()))
        return kFormationCombo;
    for (const auto& [control, edit] : edits_)
        if (focus == edit)
            return control;
    return 0;
}

// Catches Enter on the watched fields before they see it. Returning true stops the event there, so
// it does not travel on to the dialog and get handled a second time.
bool SoundingForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnOK();
            return true;
        }
    }
    return CTarvaneDialog::eventFilter(watched, event);
}

void SoundingForm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The dialog's buttons take no Enter of their own (Enter has the walk's meaning in the
        // fields): a button that has the focus is pressed, as Space presses it.
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            button != nullptr && isAncestorOf(button) && button != add_) {
            // A disabled button still uses up the key, so Enter on it does not fall through to the
            // walk along the fields.
            if (button->isEnabled())
                button->click();
            return;
        }
        // Reached when the focus is on no button of this dialog, or on the add button, for which
        // OnOK calls OnAdd.
        OnOK();
        return;
    }
    CTarvaneDialog::keyPressEvent(event);
}

// On the add button Enter adds the point. Elsewhere the editor decides from the focused control
// where to go next, and a step with focus 0 leaves the focus alone.
void SoundingForm::OnOK()
{
    const int focused = FocusedControl();
    if (focused == kAdd) {
        OnAdd();
        return;
    }
    const SoundingEditor::Step step = editor_->Enter(focused);
    if (step.focus != 0)
        Focus(step.focus);
}

// The texts are pulled back whether or not the point was accepted, so the fields show what the
// editor now holds. The points are redrawn only when the step reports done, while the focus moves
// in both cases.
void SoundingForm::OnAdd()
{
    PushTexts();
    const SoundingEditor::Step step = editor_->AddPoint();
    PullTexts();
    if (step.done)
        ShowPoints();
    Focus(step.focus);
}

// The editor may refuse to close. The dialog then stays open with refreshed fields and points, and
// the focus goes to the control the editor names. KeepChanges is reached only after the editor has
// accepted.
void SoundingForm::OnFinish()
{
    PushTexts();
    const SoundingEditor::Finished finished = editor_->Finish();
    PullTexts();
    ShowPoints();
    if (!finished.closed) {
        Focus(finished.focus);
        return;
    }
    KeepChanges();
    if (parentWidget() != nullptr)
        parentWidget()->update(); // the data sketch shows the new sounding
    EndDialogAndRefresh(QDialog::Accepted);
}

void SoundingForm::RestoreOpeningState()
{
    editor_->Cancel();
}

// Build runs inside this constructor, so the virtual calls it makes, such as PullTexts, resolve to
// this class's versions. Overrides in a class derived from this one would not be reached at that
// moment.
CDialValSondage::CDialValSondage(const SoundingConfig& config, QWidget* parent)
    : SoundingForm(std::make_unique<SoundingEditor>(config, CurrentProject()), parent), config_(config)
{
    Build();
}

// The order matters: widgets are created and registered first, then come the event filters and the
// tab chain, then the editor's state is loaded, and the signals are connected last.
void CDialValSondage::Build()
{
    setWindowTitle(T(config_.captionId));
    auto* top = new QVBoxLayout(this);

    // Depths or elevations, and the reference elevation.
    auto* modeRow = new QHBoxLayout;
    depthRadio_ = new QRadioButton(T(37241), this);
    depthRadio_->setObjectName(Name(config_.depthRadio));
    elevationRadio_ = new QRadioButton(T(37240), this);
    elevationRadio_->setObjectName(Name(kElevationRadio));
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(depthRadio_);
    modeGroup->addButton(elevationRadio_);
    modeRow->addWidget(depthRadio_);
    modeRow->addWidget(elevationRadio_);
    modeRow->addSpacing(20);
    auto* referenceLabel = new QLabel(T(37238), this);
    labels_[config_.referenceLabel] = referenceLabel;
    auto* reference = new QLineEdit(this);
    reference->setObjectName(Name(config_.referenceControl));
    reference->setMaximumWidth(100);
    new NumericFieldFilter(reference, NumericSign::AllowNegative);
    edits_[config_.referenceControl] = reference;
    modeRow->addWidget(referenceLabel);
    modeRow->addWidget(reference);
    modeRow->addStretch(1);
    top->addLayout(modeRow);
    if (config_.severalSoundings)
        BuildSoundings(top);

    auto* middle = new QHBoxLayout;
    auto* group = new QGroupBox(T(107), this);
    group->setObjectName(Name(kGroup));
    auto* fields = new QGridLayout(group);
    int row = 0;
    for (const SoundingField& f : config_.fields) {
        auto* label = new QLabel(f.labelId == 0 ? T(109) : T(f.labelId), group);
        label->setObjectName(Name(f.labelControl));
        labels_[f.labelControl] = label;
        fields->addWidget(label, row, 0);
        // The field's value selects the widget: -1 the ratio combo box, -2 the formation combo
        // box, anything else a line edit. Only line edits go into edits_; the two combo boxes are
        // reached through their own members.
        if (f.value == -1) {
            ratio_ = new QComboBox(group);
            ratio_->setObjectName(Name(f.control));
            ratio_->setEditable(true);
            ratio_->setInsertPolicy(QComboBox::NoInsert);
            for (const char* item : kPenetroClasses)
                ratio_->addItem(QString::fromUtf8(item));
            ratio_->installEventFilter(this);
            ratio_->lineEdit()->installEventFilter(this);
            fields->addWidget(ratio_, row, 1);
        } else if (f.value == -2) {
            formation_ = new QComboBox(group);
            formation_->setObjectName(Name(f.control));
            formation_->setEditable(true);
            formation_->setInsertPolicy(QComboBox::NoInsert);
            for (const std::string& name : FormationList(editor_->Standard()))
                formation_->addItem(QString::fromStdString(name));
            formation_->installEventFilter(this);
            formation_->lineEdit()->installEventFilter(this);
            fields->addWidget(formation_, row, 1);
        } else {
            auto* edit = new QLineEdit(group);
            edit->setObjectName(Name(f.control));
            edit->setMinimumWidth(90);
            // Every number of a sounding may be typed with a minus sign, as its cell in the list may.
            new NumericFieldFilter(edit, NumericSign::AllowNegative);
            edit->installEventFilter(this);
            edits_[f.control] = edit;
            fields->addWidget(edit, row, 1);
        }
        ++row;
    }
    add_ = new QPushButton("--->", group);
    add_->setObjectName(Name(kAdd));
    add_->setAutoDefault(false);
    add_->installEventFilter(this);
    fields->addWidget(add_, row, 1);
    // The box sits under the add button and spans both columns. With 5 fields in rows 0 to 4, the
    // button is in row 5, this box in row 6 and the stretch in row 7, which stays below the
    // content whether or not the box exists.
    if (config_.characterValue > 0) {
        auto* character = new QGroupBox(T(2575), group);
        character->setObjectName(Name(1644));
        auto* radios = new QVBoxLayout(character);
        cohesive_ = new QRadioButton(T(2576), character);
        cohesive_->setObjectName(Name(kCohesiveRadio));
        granular_ = new QRadioButton(T(2577), character);
        granular_->setObjectName(Name(kGranularRadio));
        radios->addWidget(cohesive_);
        radios->addWidget(granular_);
        // Cleared after each point: the radios may both be off.
        auto* characters = new QButtonGroup(this);
        characters->setExclusive(true);
        characters->addButton(cohesive_);
        characters->addButton(granular_);
        fields->addWidget(character, row + 1, 0, 1, 2);
        // Lets the editor put a question to the user without knowing about dialogs. If no answer
        // is given, the function returns false and leaves code untouched.
        editor_->askCharacter = [this](int& code) {
            const std::optional<int> asked = AskPredominantCharacter(this);
            if (asked)
                code = *asked;
            return asked.has_value();
        };
    }
    fields->setRowStretch(row + 2, 1);
    middle->addWidget(group);

    list_ = new CXListCtrl(this);
    list_->setObjectName(Name(kList));
    list_->SetControlId(kList);
    list_->SetFullRowSelect(true);
    // W: the list's width less 1.1 scroll-bar widths; each column a fixed share of it, wide enough for
    // its title ("Profondeur (m)", "Elevation (m)").
    int units = config_.numberColumnUnits;
    // Sums the shares, number column included, so that each width below is a fraction of the same
    // total.
    for (const SoundingColumn& c : config_.columns)
        units += c.widthUnits;
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With 10 units and a 17-pixel scroll bar the minimum is 640 + 34 = 674 pixels. With 5 units
    // the sum is 354, so the floor of 400 applies.
    list_->setMinimumSize(std::max(400, units * 64 + 2 * scroll), 280);
    // The cast cuts toward zero: 1.1 times 17 is 18.7, so 18 is taken off, and 674 leaves 656.
    const int w = list_->minimumWidth() + static_cast<int>(-1.1 * scroll);
    // Multiplies before dividing, because the integer share alone would be 0. Two units out of 10
    // on 656 pixels give 131; the remainder is dropped, so the columns do not exceed w.
    list_->InsertColumn(0, "", controls::ColumnAlignment::Left, w * config_.numberColumnUnits / units);
    const auto titles = editor_->ColumnTitles();
    // The first title belongs to the number column, so configured column i takes title i + 1 and
    // list column i + 1.
    for (std::size_t i = 0; i < config_.columns.size(); ++i)
        list_->InsertColumn(static_cast<int>(i) + 1, titles[i + 1], controls::ColumnAlignment::Left,
                            w * config_.columns[i].widthUnits / units);
    // A right click in the list reaches the list itself (the viewport passes its events on).
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    middle->addWidget(list_, 1);
    top->addLayout(middle, 1);

    // The values of the whole sounding.
    auto* options = new QGridLayout;
    int optionRow = 0;
    // Adds one labelled number field on its own row and registers it in both maps, which is enough
    // for PushTexts and PullTexts to include it. optionRow is captured by reference, so successive
    // calls go downwards.
    auto addField = [&](int labelControl, int labelId, int control, QWidget* leading = nullptr) {
        auto* label = new QLabel(T(labelId), this);
        labels_[labelControl] = label;
        auto* edit = new QLineEdit(this);
        edit->setObjectName(Name(control));
        edit->setMaximumWidth(100);
        new NumericFieldFilter(edit, NumericSign::AllowNegative);
        edits_[control] = edit;
        if (leading != nullptr)
            options->addWidget(leading, optionRow, 0);
        options->addWidget(label, optionRow, 1);
        options->addWidget(edit, optionRow, 2);
        ++optionRow;
    };
    if (config_.uniformAlpha) {
        uniform_ = new QCheckBox(T(2504), this);
        uniform_->setObjectName(Name(kUniformCheck));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(Name(kUniformValue));
        edit->setMaximumWidth(100);
        new NumericFieldFilter(edit, NumericSign::AllowNegative);
        edits_[kUniformValue] = edit;
        options->addWidget(uniform_, optionRow, 0, 1, 2);
        options->addWidget(edit, optionRow, 2);
        ++optionRow;
    }
    if (config_.softLayer) {
        soft_ = new QCheckBox(T(2507), this);
        soft_->setObjectName(Name(kSoftCheck));
        options->addWidget(soft_, optionRow, 0, 1, 3);
        ++optionRow;
        addField(1740, 2505, kSoftTop);
        addField(1741, 2506, kSoftBottom);
    }
    if (config_.years)
        addField(1239, 2433, kYears);
    if (config_.unitWeight)
        addField(1733, 2432, kUnitWeight);
    if (config_.chalkSkinFriction) {
        addField(1332, config_.chalkLabelId, kChalkSkinFriction);
        labels_[1332]->setWordWrap(true);
        // When chalk is not shown, the field is hidden but still exists, so the text exchange and
        // the tab chain need no special case.
        labels_[1332]->setVisible(editor_->ChalkShown());
        edits_[kChalkSkinFriction]->setVisible(editor_->ChalkShown());
    }
    options->setColumnStretch(3, 1);
    top->addLayout(options);

    auto* buttons = new QHBoxLayout;
    // The charts and the imposed values of the sounding are windows of their own.
    auto sideButton = [&](int control, int textId, bool shown) {
        // A text number of 0 means that this kind of sounding has no such button.
        if (textId == 0)
            return;
        QPushButton* b = AddDialogButton(this, control, T(textId), buttons);
        b->setVisible(shown);
        // The control number is captured by value, since the parameter is gone by the time the
        // button is clicked.
        connect(b, &QPushButton::clicked, this, [this, control] { RunReferenceChartForButton(control, this); });
    };
    sideButton(1218, config_.helpTableButtonId, true);
    // Hidden only for a configuration that has the chalk skin friction while the editor does not
    // show it; the other configurations show the button regardless.
    sideButton(1094, config_.classificationButtonId, !config_.chalkSkinFriction || editor_->ChalkShown());
    sideButton(1460, config_.alphaButtonId, true);
    if (config_.imposedButtonId != 0) {
        QPushButton* imposed = AddDialogButton(this, 1532, T(config_.imposedButtonId), buttons);
        connect(imposed, &QPushButton::clicked, this, [this] { RunImposedValues(config_.kind, this); });
    }
    QPushButton* import = AddDialogButton(this, kImport, T(132), buttons);
    QPushButton* deleteSelected = AddDialogButton(this, kDeleteSelected, T(111), buttons);
    QPushButton* deleteAll = AddDialogButton(this, kDeleteAll, T(110), buttons);
    buttons->addStretch(1);
    QPushButton* cancel = AddDialogButton(this, kCancel, T(101), buttons);
    QPushButton* finish = AddDialogButton(this, kFinish, T(104), buttons);
    top->addLayout(buttons);

    // This also reaches the edits outside the point group. Those that already have the filter are
    // not filtered twice: Qt moves an installed filter instead of adding it again.
    for (auto& [control, edit] : edits_)
        edit->installEventFilter(this);

    // Tab in the order of the dialog's controls: the new point, the list and its buttons, the
    // values of the sounding, the closing buttons, then the entry mode.
    std::vector<QWidget*> order;
    for (const SoundingField& f : config_.fields)
        order.push_back(f.value == -1   ? static_cast<QWidget*>(ratio_)
                        : f.value == -2 ? static_cast<QWidget*>(formation_)
                                        : edits_[f.control]);
    order.insert(order.end(), {add_, list_, import, deleteSelected, deleteAll});
    // The tests mirror the conditions under which the widgets were created. The pairing loop below
    // needs real widgets, and looking up an absent control in edits_ would insert a null pointer.
    if (uniform_ != nullptr)
        order.insert(order.end(), {uniform_, edits_[kUniformValue]});
    if (soft_ != nullptr)
        order.insert(order.end(), {soft_, edits_[kSoftTop], edits_[kSoftBottom]});
    if (config_.years)
        order.push_back(edits_[kYears]);
    if (config_.unitWeight)
        order.push_back(edits_[kUnitWeight]);
    if (config_.chalkSkinFriction)
        order.push_back(edits_[kChalkSkinFriction]);
    order.insert(order.end(), {cancel, finish, reference, depthRadio_, elevationRadio_});
    // Qt sets the tab order in pairs, so each widget is linked to the one before it and the chain
    // follows the vector.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // The state of the editor into the widgets.
    depthRadio_->setChecked(!editor_->ElevationMode());
    // Set before the connections are made: the toggled handler would begin by pushing the fields,
    // which are still blank here, into the editor.
    elevationRadio_->setChecked(editor_->ElevationMode());
    if (uniform_ != nullptr)
        uniform_->setChecked(editor_->UniformChecked());
    if (soft_ != nullptr)
        soft_->setChecked(editor_->SoftLayerChecked());
    PullTexts();
    ApplyMode();
    ApplyEnables();
    RefreshList(-1);

    connect(add_, &QPushButton::clicked, this, &CDialValSondage::OnAdd);
    connect(finish, &QPushButton::clicked, this, &CDialValSondage::OnFinish);
    connect(cancel, &QPushButton::clicked, this, &CDialValSondage::OnCancel);
    connect(import, &QPushButton::clicked, this, &CDialValSondage::OnImport);
    connect(deleteSelected, &QPushButton::clicked, this, &CDialValSondage::OnDeleteSelected);
    connect(deleteAll, &QPushButton::clicked, this, &CDialValSondage::OnDeleteAll);
    connect(list_, &CXListCtrl::Notify, this, &CDialValSondage::OnListNotify);
    connect(list_, &QWidget::customContextMenuRequested, this, &CDialValSondage::OnListMenu);
    // Connecting one radio is enough, as choosing the other one toggles it too. The labels, column
    // title and list are redone after the editor has switched, because they are read from it.
    connect(elevationRadio_, &QRadioButton::toggled, this, [this](bool on) {
        PushTexts();
        editor_->SetElevationMode(on);
        ApplyMode();
        ApplyEnables();
        RefreshKeepingSelection();
        PullTexts(config_.referenceControl);
    });
    // Each key typed goes to the editor at once. The other fields and the list are then reread,
    // while the reference field itself is left as typed.
    connect(reference, &QLineEdit::textEdited, this, [this](const QString& text) {
        PushTexts();
        editor_->ReferenceEdited(text.toStdString());
        RefreshKeepingSelection();
        PullTexts(config_.referenceControl);
    });
    // While the box is toggled or the value typed, only the list is rewritten. The fields are not
    // pulled, so a point being composed keeps its texts.
    if (uniform_ != nullptr) {
        connect(uniform_, &QCheckBox::toggled, this, [this](bool on) {
            editor_->SetUniform(on);
            ApplyEnables();
            RefreshKeepingSelection();
        });
        connect(edits_[kUniformValue], &QLineEdit::textEdited, this, [this](const QString& text) {
            editor_->UniformEdited(text.toStdString());
            RefreshKeepingSelection();
        });
    }
    if (soft_ != nullptr) {
        connect(soft_, &QCheckBox::toggled, this, [this](bool on) {
            editor_->SetSoftLayer(on);
            ApplyEnables();
        });
        // The control is captured by value so that each of the two connections keeps its own
        // number. The bounds of the soft layer go straight to the editor, and the list is not
        // rewritten for them.
        for (int control : {kSoftTop, kSoftBottom})
            connect(edits_[control], &QLineEdit::textEdited, this,
                    [this, control](const QString& text) { editor_->SoftLayerEdited(control, text.toStdString()); });
    }
    Focus(kDepth);
}

// Adds the character radios to the texts: 0 for cohesive, 1 for granular, -1 when neither is
// checked.
void CDialValSondage::PushTexts()
{
    SoundingForm::PushTexts();
    if (cohesive_ != nullptr)
        editor_->SetCharacterChoice(cohesive_->isChecked() ? 0 : granular_->isChecked() ? 1 : -1);
}

// An exclusive button group refuses to uncheck its checked button, so a choice of -1 could not be
// shown. Exclusivity is therefore lifted while both radios are set, then restored so that the user
// can check only one.
void CDialValSondage::PullTexts(int except)
{
    SoundingForm::PullTexts(except);
    if (cohesive_ != nullptr) {
        const int choice = editor_->CharacterChoice();
        QButtonGroup* radios = cohesive_->group();
        radios->setExclusive(false);
        cohesive_->setChecked(choice == 0);
        granular_->setChecked(choice == 1);
        radios->setExclusive(true);
    }
}

// Labels that this dialog does not have are skipped. The reference elevation is visible in
// elevation mode only, and the title of list column 1 follows the mode.
void CDialValSondage::ApplyMode()
{
    const bool elevation = editor_->ElevationMode();
    for (const auto& [control, text] : editor_->ModeLabels())
        if (auto it = labels_.find(control); it != labels_.end())
            it->second->setText(QString::fromStdString(text));
    labels_[config_.referenceLabel]->setVisible(elevation);
    edits_[config_.referenceControl]->setVisible(elevation);
    list_->SetColumnTitle(1, editor_->ColumnTitles()[1]);
}

// Follows the check boxes, so it has to run after they change. A configuration with uniformAlpha
// must also list a field for kAlpha, because that field is looked up without a test.
void CDialValSondage::ApplyEnables()
{
    if (pileModel_ != nullptr)
        ApplySoundings();
    if (uniform_ != nullptr) {
        edits_[kUniformValue]->setEnabled(uniform_->isChecked());
        edits_[kAlpha]->setEnabled(!uniform_->isChecked());
    }
    if (soft_ != nullptr) {
        edits_[kSoftTop]->setEnabled(soft_->isChecked());
        edits_[kSoftBottom]->setEnabled(soft_->isChecked());
    }
}

// Rewrites the list completely from the editor; the callers pass -1 when no row is to be selected.
// The selection is set once the rows are in, as its index refers to the new rows.
void CDialValSondage::RefreshList(int selected)
{
    // Written into the list's model, then laid out once: a sounding may hold 10,000 points.
    controls::ListModel& model = list_->Model();
    model.DeleteAllItems();
    const int rows = editor_->RowCount();
    const int columns = static_cast<int>(config_.columns.size()) + 1;
    for (int r = 0; r < rows; ++r) {
        const SoundingEditor::Cell first = editor_->CellAt(r, 0);
        model.InsertItem(r, first.text, first.colour, first.background);
        for (int c = 1; c < columns; ++c) {
            const SoundingEditor::Cell cell = editor_->CellAt(r, c);
            model.SetItemText(r, c, cell.text);
            model.SetItemColors(r, c, cell.colour, cell.background);
            // A cell with choices gets a combo box even if it is also marked editable; a plain
            // editor is set only for cells without choices. Column 0 is written outside this loop
            // and gets neither.
            if (cell.choices != nullptr)
                model.SetComboBox(r, c, true, cell.choices, config_.columns[static_cast<std::size_t>(c - 1)].show ==
                                          SoundingColumn::Show::Character ? 10 : 20,
                                  cell.selected, false);
            else if (cell.editable)
                model.SetEdit(r, c);
        }
    }
    model.SelectAfterRefill(selected);
    list_->ModelChanged();
}

// The selected row is read before the refill empties the list. It keeps the row number, not the
// point, so an edit that can move a point uses RowAfterMove instead.
void CDialValSondage::RefreshKeepingSelection()
{
    RefreshList(list_->GetCurSel());
}

// The field texts are pushed before the import dialog opens. If that dialog is dismissed, the
// points and the list stay as they were.
void CDialValSondage::OnImport()
{
    PushTexts();
    CdlgImportXl dialog(this);
    dialog.SetFields(editor_->ImportFields());
    dialog.m_firstColumnIsDepth = true;
    // The first imported column is read as elevations only in elevation mode, and not when the
    // configuration titles that column as a depth.
    dialog.m_firstColumnIsElevation = editor_->ElevationMode() && !config_.importDepthTitled;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Import returns the number of rows it left out. The list is refreshed before the message, so
    // the user sees the imported points behind it.
    const int skipped = editor_->Import(dialog.m_importedRows);
    RefreshList(-1);
    if (skipped > 0)
        platform::ShowMessage(FormatText(43350, skipped), platform::MessageIcon::Information);
}

void CDialValSondage::OnDeleteSelected()
{
    // The row stays selected, on the point that moved up into its place: a second click deletes
    // the next point, as the user sees it selected.
    const int row = list_->GetCurSel();
    // A negative row means that nothing is selected, and the editor is left alone.
    if (row < 0)
        return;
    editor_->DeleteRow(row);
    RefreshList(row);
}

void CDialValSondage::OnDeleteAll()
{
    editor_->DeleteAll();
    RefreshList(-1);
}

void CDialValSondage::OnListNotify(const XLISTCTRLCHECKNOTIFY& n)
{
    // Both a finished text edit and a combo box choice arrive here. The column test keeps out the
    // number column, and the row test an event that belongs to no row.
    if ((n.code == WM_XLISTCTRL_EDIT_END || n.code == WM_XLISTCTRL_COMBO_SELECTION) && n.row >= 0 && n.column >= 1) {
        // Rewritten at once: a depth edit may have moved the point, and every row must stay the
        // point it shows for the next edit. A selected point stays selected where it now stands.
        const int selected = list_->GetCurSel();
        // The new text is read from the list before RefreshList clears it. The result is the row
        // where the edited point now stands, which RowAfterMove needs to keep the selection right.
        const int moved = editor_->CellEdited(n.row, n.column, list_->GetItemText(n.row, n.column));
        RefreshList(controls::ListModel::RowAfterMove(selected, n.row, moved));
        if (editor_->CellRefused()) {
            // "-" or "1e" left in a cell is no number: the cell keeps its value and the user is told,
            // naming the column, as a grid cell does. Told once the editor is gone (a message box
            // taking its focus would end the edit a second time).
            const std::string column = list_->Model().Column(n.column).title;
            // The title is captured by value because this method has returned when the timer
            // fires. Passing this as the context drops the call if the dialog is destroyed first.
            QTimer::singleShot(0, this, [column] { controls::ReportNotANumberIn(column); });
        }
    } else if (n.code == WM_XLISTCTRL_NAV_LAST_LINE) {
        // Moving on past the last line asks the editor for a new point made from the field texts,
        // hence the push. If the editor declines, neither the list nor the position changes.
        PushTexts();
        if (!editor_->AppendFromList())
            return;
        RefreshList(-1);
        // The start lies one past the last row: with 6 rows the last index is 5 and row is 6. It
        // goes together with the -1 passed to Navigate, so change the two together.
        int row = list_->GetItemCount();
        int column = 1;
        list_->Navigate(0, -1, row, column);
    }
}

void CDialValSondage::OnListMenu(const QPoint& pos)
{
    // The click position is relative to the list's viewport and is mapped from there to the
    // screen. The chosen command comes back as a number; a value outside the cases below leaves
    // the list unchanged.
    const int command = platform::CurrentPopupMenus().Track(
        list_, list_->viewport()->mapToGlobal(pos), PointListMenu(GetText(111), GetText(110), GetText(131)));
    switch (command) {
    case 32834: OnDeleteSelected(); break;
    case 32835: OnDeleteAll(); break;
    case 32836: RefreshKeepingSelection(); break;
    default: break;
    }
}
