/*
 * Two dialogs choose what is displayed: the calculation methods with a load case, and the sheets
 * and parameter values of a series. Each keeps its choices in a core object that also decides
 * which controls are shown or enabled, while the widgets pass user actions on and then display the
 * core's answer. On OK the core stores into the global settings, and the parent is repainted. The
 * series dialog can be refused at that point, and it renumbers the note pages after storing.
 */
#include "tarvane/dialogs/config/DialShowChoices.h"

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

#include "platform/core/NumberText.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/SeriesSheet.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// okId becomes the object name of the OK button, which differs between the two dialogs (1 and
// 1009). The clicks are connected to virtual slots of QDialog, so each dialog's own accept() runs.
void AddOkCancel(QDialog* dialog, QBoxLayout* top, int okId)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(T(104), dialog);
    ok->setObjectName(QString::number(okId));
    ok->setDefault(true);
    auto* cancel = new QPushButton(T(101), dialog);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace

CDialChMethAffich::CDialChMethAffich(QWidget* parent)
    : QDialog(parent), core_(std::make_unique<MethodChoiceCore>(g_ConfigSortie, MethodModeOf(CurrentProject())))
{
    setWindowTitle(T(1250));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Bearing capacities and checks on the left, settlements on the right, as the boxes are numbered.
    const int left[] = {1219, 1220, 1221, 1222, 1223, 1229, 1230};
    const int right[] = {1224, 1225, 1226, 1227};
    // Maps a box number to its row and column: 1229 is sixth in the left list and goes to row 5,
    // column 0; 1224 goes to row 0, column 1.
    std::map<int, std::pair<int, int>> places;
    for (int i = 0; i < 7; ++i)
        places[left[i]] = {i, 0};
    for (int i = 0; i < 4; ++i)
        places[right[i]] = {i, 1};
    // Only the boxes the core offers are created, and the cell of one left out stays empty. A new
    // box number needs an entry in the lists above, because places[] would otherwise give it row
    // 0, column 0, on top of another box.
    for (const MethodChoiceCore::Box& box : core_->Boxes()) {
        const QString text = box.textId != 0 ? T(box.textId) : QString::fromUtf8(MethodChoiceCore::kCnjogText);
        auto* check = new QCheckBox(text, this);
        check->setObjectName(QString::number(box.id));
        grid->addWidget(check, places[box.id].first, places[box.id].second);
        boxes_[box.id] = check;
        // clicked comes from the user and not from setChecked(), so ShowBoxes() can set the boxes
        // without calling this handler again. Every box is refreshed because one choice may change
        // others in the core. The number is captured by value, as the handler outlives the loop.
        connect(check, &QCheckBox::clicked, this, [this, id = box.id](bool on) {
            core_->SetChecked(id, on);
            ShowBoxes();
        });
    }
    top->addLayout(grid);
    if (core_->LoadListShown()) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(T(1288), this);
        label->setObjectName("2039");
        loads_ = new QComboBox(this);
        loads_->setObjectName("2031");
        const CFondation& footing = g_Fondation;
        for (int i = 0; i < footing.GetLoadCaseCount(); ++i)
            loads_->addItem(QString::fromStdString(platform::StringPrintf("N° %d : ", i + 1) +
                                                   footing.GetLoadCaseLabel(g_ConfigSortie.g_standard, i)));
        // A stored position beyond the list selects nothing: with 3 load cases, position 2 selects
        // "N° 3" and position 3 gives -1.
        loads_->setCurrentIndex(core_->LoadPosition() < loads_->count() ? core_->LoadPosition() : -1);
        // activated is sent for a choice made by the user, even of the same entry, and not for the
        // setCurrentIndex above. The position counts from 0, unlike the number shown.
        connect(loads_, &QComboBox::activated, this, [this](int position) { core_->ChooseLoad(position); });
        row->addWidget(label);
        row->addWidget(loads_, 1);
        top->addLayout(row);
    }
    AddOkCancel(this, top, 1);
    ShowBoxes();
}

CDialChMethAffich::~CDialChMethAffich() = default;

void CDialChMethAffich::ShowBoxes()
{
    for (const auto& [id, check] : boxes_)
        check->setChecked(core_->Checked(id));
}

// Store comes before the parent's update(), so the repaint that follows already uses the new
// choices.
void CDialChMethAffich::accept()
{
    core_->Store(g_ConfigSortie);
    QDialog::accept();
    if (parentWidget() != nullptr)
        parentWidget()->update();
}

CDialChoixFeuillesSeries::CDialChoixFeuillesSeries(QWidget* parent)
    : QDialog(parent), core_(std::make_unique<SeriesSheetsCore>(g_ChoixFeuilleAffichage, g_ConfigSortie))
{
    setWindowTitle(T(1420));
    auto* top = new QVBoxLayout(this);
    auto addPair = [this](QLayout* layout, int all, int selection) {
        // Radio buttons with the same parent exclude one another, and all are created as children
        // of the dialog. A group for each pair makes the pairs independent.
        auto* group = new QButtonGroup(this);
        for (int id : {all, selection}) {
            auto* radio = new QRadioButton(T(id == all ? 1421 : 1422), this);
            radio->setObjectName(QString::number(id));
            group->addButton(radio);
            layout->addWidget(radio);
            radios_[id] = radio;
            // clicked and not toggled: the setChecked calls at the end of the constructor would
            // otherwise run ReadControls() while later pairs are still unset, and overwrite
            // allParam1 and allParam2 in the core before they are shown.
            connect(radio, &QRadioButton::clicked, this, [this] {
                ReadControls();
                ShowState();
            });
        }
    };
    auto* sheets = new QHBoxLayout;
    addPair(sheets, 1157, 1158);
    sheets->addStretch(1);
    top->addLayout(sheets);

    // Builds the box of one parameter and returns its value field. nameId names the title label
    // and is also the key of the whole box in controls_, through which ShowState() hides the
    // second parameter.
    auto addParameter = [this, &addPair, top](int nameId, const std::string& name, int all, int selection, int edit,
                                               int range, const std::string& rangeText, int valuesLabel, int example) {
        auto* box = new QGroupBox(this);
        auto* grid = new QGridLayout(box);
        auto* title = new QLabel(QString::fromStdString(name), this);
        title->setObjectName(QString::number(nameId));
        grid->addWidget(title, 0, 0, 1, 2);
        auto* radios = new QHBoxLayout;
        addPair(radios, all, selection);
        radios->addStretch(1);
        grid->addLayout(radios, 1, 0, 1, 2);
        auto* rangeLabel = new QLabel(QString::fromStdString(rangeText), this);
        rangeLabel->setObjectName(QString::number(range));
        grid->addWidget(rangeLabel, 2, 0, 1, 2);
        auto* label = new QLabel(T(1425), this);
        label->setObjectName(QString::number(valuesLabel));
        auto* values = new QLineEdit(this);
        values->setObjectName(QString::number(edit));
        grid->addWidget(label, 3, 0);
        grid->addWidget(values, 3, 1);
        auto* hint = new QLabel(T(1426), this);
        hint->setObjectName(QString::number(example));
        grid->addWidget(hint, 4, 1);
        top->addWidget(box);
        controls_[nameId] = box;
        return values;
    };
    values1_ = addParameter(1159, core_->Name1(), 1161, 1162, 1163, 1164, core_->Range1(), 1615, 1613);
    values2_ = addParameter(1160, core_->Name2(), 1165, 1166, 1167, 1168, core_->Range2(), 1169, 1170);
    values1_->setText(QString::fromStdString(core_->values1));
    values2_->setText(QString::fromStdString(core_->values2));
    // One button of each pair is checked even when the flag is false, so a pair never starts with
    // no choice.
    radios_[core_->allSheets ? 1157 : 1158]->setChecked(true);
    radios_[core_->allParam1 ? 1161 : 1162]->setChecked(true);
    radios_[core_->allParam2 ? 1165 : 1166]->setChecked(true);
    AddOkCancel(this, top, 1009);
    ShowState();
}

CDialChoixFeuillesSeries::~CDialChoixFeuillesSeries() = default;

// Reading the "all" button of each pair is enough, since its partner is the opposite. The value
// texts are read even while their fields are disabled or hidden.
void CDialChoixFeuillesSeries::ReadControls()
{
    core_->allSheets = radios_[1157]->isChecked();
    core_->allParam1 = radios_[1161]->isChecked();
    core_->allParam2 = radios_[1165]->isChecked();
    core_->values1 = values1_->text().toStdString();
    core_->values2 = values2_->text().toStdString();
}

// The states are worked out from the core, so ReadControls() must have run after a click.
// Disabling or hiding a field leaves its text in place, and it is there again when the field comes
// back.
void CDialChoixFeuillesSeries::ShowState()
{
    const SeriesSheetsCore::Controls c = core_->ControlStates();
    radios_[1161]->setEnabled(c.param1Radios);
    radios_[1162]->setEnabled(c.param1Radios);
    values1_->setEnabled(c.values1);
    controls_[1160]->setVisible(c.secondShown);
    radios_[1165]->setEnabled(c.param2Radios);
    radios_[1166]->setEnabled(c.param2Radios);
    values2_->setEnabled(c.values2);
}

void CDialChoixFeuillesSeries::accept()
{
    // Typing in the value fields is not connected to anything, so the core may hold old texts
    // until this call.
    ReadControls();
    const SeriesSheetsCore::Stored stored = core_->Store(g_ChoixFeuilleAffichage);
    // Store can refuse the values. Focus number 1167 is the second parameter's field; any other
    // number leads to the first. The dialog stays open, and the pages are not renumbered.
    if (!stored.stored) {
        QLineEdit* bad = stored.focus == 1167 ? values2_ : values1_;
        bad->setFocus();
        bad->selectAll();
        return;
    }
    // The sheets chosen are the note pages of the series shown: number them again and repaint.
    NumberSeriesNotePages();
    QDialog::accept();
    if (parentWidget() != nullptr)
        parentWidget()->update();
}
