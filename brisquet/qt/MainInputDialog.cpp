/*
 * Lets the user move between calculation steps, describe, add and remove them, and keeps the
 * widgets matched to a MainInput that works on one current step at a time. Widget contents go into
 * input_ through FromFields and come back through ToFields, and a command that leaves the step or
 * opens one of its dialogs runs between the two. The caller's tables are assigned only in Accept,
 * once Commit has succeeded.
 */
#include "brisquet/qt/MainInputDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "brisquet/FieldExchange.h"
#include "brisquet/qt/DialogRunner.h"
#include "platform/core/UserMessages.h"

namespace brisquet {

namespace {
// The language file's text `id`.
QString Text(int id) { return QString::fromStdString(platform::LookUpMessageText(id)); }
}  // namespace

MainInputDialog::MainInputDialog(DeckTables& tables, QWidget* parent)
    : BrisquetDialog(parent), tables_(tables), input_(tables)
{
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52988))); // "Fenêtre de saisie principale"
    auto* layout = new QVBoxLayout(this);
    // The object name lets a child be looked up by its number: the button made with 1002 is found
    // as "c1002".
    auto button = [this](int id, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("c%1").arg(id));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the step
        // field would then click one of them as well.
        b->setAutoDefault(false);
        return b;
    };
    auto box = [this](int id, const QString& text) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(QStringLiteral("c%1").arg(id));
        return b;
    };

    auto* steps = new QGridLayout;
    steps->addWidget(new QLabel(Text(53530), this), 0, 0);  // "Etape n°"
    QLineEdit* stepEdit = AddEdit(1000);
    stepEdit->setMaximumWidth(60);
    steps->addWidget(stepEdit, 0, 1);
    QPushButton* previous = button(1002, QStringLiteral("<"));
    QPushButton* next = button(1003, QStringLiteral(">"));
    steps->addWidget(previous, 0, 2);
    steps->addWidget(next, 0, 3);
    QPushButton* add = button(1004, Text(53531));  // "Ajouter une étape..."
    QPushButton* insert = button(1010, Text(53532));  // "Insérer une étape"
    QPushButton* remove = button(1015, Text(53533));  // "Supprimer une étape..."
    steps->addWidget(add, 0, 4);
    steps->addWidget(insert, 0, 5);
    steps->addWidget(remove, 0, 6);
    steps->addWidget(new QLabel(Text(53534), this), 1, 0);  // "Description"
    QLineEdit* description = AddEdit(1001);
    steps->addWidget(description, 1, 1, 1, 6);
    layout->addLayout(steps);

    auto group = [&](const QString& title) {
        auto* g = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(g);
        layout->addWidget(g);
        return v;
    };
    QVBoxLayout* geometry = group(Text(52983));  // "Géométrie de la poutre"
    // The index in boxes_ is also the index in input_.holds and the argument of SetHold, so it
    // differs from the order on screen: 1005 is 1, 1007 is 2, 1009 is 3, 1011 is 4 and 1017 is 0.
    boxes_[1] = box(1005, Text(53535));  // "Conserver les données de l'étape précédente"
    geometry->addWidget(boxes_[1]);
    QPushButton* geometryButton = button(1006, Text(53536));  // "Saisie de la géométrie de la poutre"
    geometry->addWidget(geometryButton);
    QVBoxLayout* deflections = group(Text(53537));  // "Déformées et tangentes"
    boxes_[2] = box(1007, Text(53538));  // "Conserver les déformées et tangentes"
    deflections->addWidget(boxes_[2]);
    QPushButton* stations = button(1008, Text(53539));  // "Caractéristiques géotechniques du sol et de la poutre"
    stationButton_ = stations;
    layout->addWidget(stations);
    boxes_[3] = box(1009, Text(53540));  // "Conserver les caractéristiques géotechniques"
    boxes_[4] = box(1011, Text(53541));  // "Conserver les courbes de l'étape précédente"
    boxes_[0] = box(1017, Text(53542));  // "Utiliser les résultats issus du calcul de l'étape précédente"
    for (std::size_t i : {3, 4, 0})
        layout->addWidget(boxes_[i]);
    QPushButton* iterations = button(1012, Text(53543));  // "Itérations"
    layout->addWidget(iterations);
    layout->addWidget(Buttons([this] { Accept(); }));

    // Leaving a step, or opening a dialog of the step, saves the fields first; a description too
    // long for its card keeps the step where it is.
    auto move = [this](auto action) {
        if (!DescriptionFits())
            return;
        // Must come before the action, which may change the current step: saved later, the old
        // step's description and boxes would go into the new one. ToFields then shows whichever
        // step the action left current, after a refusal too.
        FromFields();
        action();
        ToFields();
    };
    // Raised by Enter and by loss of focus, so a number left as it was must change nothing. With
    // three steps and step 2 current, "2", "0" and "4" put 2 back, while "3" saves step 2 and
    // loads step 3.
    connect(stepEdit, &QLineEdit::editingFinished, this, [this, stepEdit] {
        // A true result from ReadIntText is taken as a failed reading. DescriptionFits stands last
        // in the condition, so its warning appears only when the number does name another step.
        int step = 0;
        // A number that names no other step shows the current one again; what is typed in the
        // other fields stays as it is.
        if (ReadIntText(stepEdit->text().trimmed().toStdString(), step) || step < 1 || step > input_.StepCount() ||
            step == input_.CurrentStep() || !DescriptionFits()) {
            SetText(1000, FieldText(input_.CurrentStep()));
            return;
        }
        FromFields();
        input_.GoTo(step);
        ToFields();
    });
    // The lambdas hold move by value because the constructor's locals are gone by the time a
    // button is clicked.
    connect(previous, &QPushButton::clicked, this, [this, move] { move([this] { input_.Previous(); }); });
    connect(next, &QPushButton::clicked, this, [this, move] { move([this] { input_.Next(); }); });
    connect(add, &QPushButton::clicked, this, [this, move] {
        move([this] {
            std::string message;
            if (!input_.Add(&message))
                Refused(message);
        });
    });
    connect(insert, &QPushButton::clicked, this, [this, move] {
        move([this] {
            std::string message;
            if (!input_.Insert(&message))
                Refused(message);
        });
    });
    connect(remove, &QPushButton::clicked, this, [this, move] {
        move([this] {
            std::string message;
            if (!input_.Delete(&message))
                Refused(message);
        });
    });
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // Unlike toggled, clicked is not raised by setChecked, so ToFields can fill the boxes
        // without calling SetHold.
        connect(boxes_[i], &QCheckBox::clicked, this, [this, i](bool checked) {
            input_.SetHold(i, checked);
            stationButton_->setVisible(input_.StationButtonVisible());
        });
    }
    using StepDialog = std::function<bool(WorkingCopy&, int, QWidget*)> DialogRunner::*;
    // The runner is a pointer to a DialogRunner member, read at each click, and an empty function
    // is skipped. The dialog gets the working copy by reference, so its changes are already in
    // place when it returns; its result is not used, and move reloads the fields either way.
    auto open = [this, move](StepDialog runner) {
        move([this, runner] {
            const auto& run = Dialogs().*runner;
            if (run)
                run(input_.Copy(), input_.CurrentStep(), this);
        });
    };
    connect(geometryButton, &QPushButton::clicked, this, [open] { open(&DialogRunner::geometry); });
    connect(stations, &QPushButton::clicked, this, [open] { open(&DialogRunner::stations); });
    connect(iterations, &QPushButton::clicked, this, [open] { open(&DialogRunner::iterations); });
    ToFields();
}

// Overwrites whatever is typed in the widgets, so FromFields has to run first when that text must
// be kept. Needed after anything that changes the current step or its data.
void MainInputDialog::ToFields()
{
    input_.Load();
    SetText(1000, FieldText(input_.CurrentStep()));
    Edit(1001)->setText(QString::fromStdString(input_.description));
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setChecked(input_.holds[i]);
    stationButton_->setVisible(input_.StationButtonVisible());
}

// Does not check the description's length: each caller has DescriptionFits answer true first.
void MainInputDialog::FromFields()
{
    input_.description = Edit(1001)->text().toStdString();
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        input_.holds[i] = boxes_[i]->isChecked();
    input_.Save();
}

// The typed text is copied into input_ because the test is made there; on a false answer it stays
// in input_.description, but Save has not been called.
bool MainInputDialog::DescriptionFits()
{
    input_.description = Edit(1001)->text().toStdString();
    std::string message;
    if (input_.DescriptionFits(&message))
        return true;
    platform::ShowMessage(message, platform::MessageIcon::Warning);
    Edit(1001)->setFocus();
    Edit(1001)->selectAll();
    return false;
}

void MainInputDialog::Refused(const std::string& message) { platform::ShowMessage(message, platform::MessageIcon::Error); }

// Commit fills a local DeckTables, so a refusal leaves tables_ as it was and the dialog open for
// correction.
void MainInputDialog::Accept()
{
    if (!DescriptionFits())
        return;
    FromFields();
    DeckTables committed;
    std::string message;
    if (!input_.Commit(committed, &message)) {
        Refused(message);
        return;
    }
    tables_ = std::move(committed);
    accept();
}

}  // namespace brisquet
