/*
 * Shows four numeric fields with their labels and a note, and passes their texts to and from a
 * ValTradCore made on the current project. The constructor fills each field from the core; nothing
 * goes back until OnOK, which hands over all the texts and lets the core decide whether the dialog
 * may end. Cancelling ends it without passing any text on. The control id is the shared key: it
 * names the widget, indexes edits_ and addresses the value in the core.
 */
#include "tarvane/dialogs/soil/DialValTrad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

CDialValTrad::CDialValTrad(QWidget* parent) : CTarvaneDialog(parent), core_(std::make_unique<ValTradCore>(CurrentProject()))
{
    setWindowTitle(T(2570));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Each row gives the label's object name, its text id and the field's control id: the first
    // makes a label named "1753" showing text 2571, beside the cohesion field.
    const struct {
        int label, labelId, control;
    } rows[] = {{1753, 2571, ValTradCore::kCohesion},
                {1628, 2572, ValTradCore::kFriction},
                {1754, 2573, ValTradCore::kUnitWeight1},
                {1755, 2581, ValTradCore::kUnitWeight2}};
    int row = 0;
    for (const auto& r : rows) {
        auto* label = new QLabel(T(r.labelId), this);
        label->setObjectName(QString::number(r.label));
        auto* edit = new QLineEdit(QString::fromStdString(core_->Text(r.control)), this);
        edit->setObjectName(QString::number(r.control));
        edit->setMinimumWidth(100);
        new NumericFieldFilter(edit, NumericSign::PositiveOnly);
        edits_[r.control] = edit;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    top->addLayout(grid);
    auto* note = new QLabel(T(2574), this);
    note->setObjectName("1353");
    note->setWordWrap(true);
    top->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(T(101), this);
    cancel->setObjectName("1010");
    cancel->setAutoDefault(false);
    auto* finish = new QPushButton(T(104), this);
    finish->setObjectName("1009");
    finish->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(finish);
    top->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { EndDialogAndRefresh(QDialog::Rejected); });
    connect(finish, &QPushButton::clicked, this, &CDialValTrad::OnOK);
    edits_[ValTradCore::kCohesion]->setFocus();
}

CDialValTrad::~CDialValTrad()
{
    // The children go with the base dialog, after this object: none may call back into it then (an
    // open cell editor ends its edit when it loses the focus).
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

void CDialValTrad::OnOK()
{
    for (const auto& [control, edit] : edits_)
        core_->SetText(control, edit->text().toStdString());
    // Finish comes after the loop so that it judges the four texts together. On a refusal its
    // focus value must be one of the ids in edits_; that field is selected whole, so the next
    // typing replaces it.
    const ValTradCore::Finished finished = core_->Finish();
    if (!finished.closed) {
        edits_[finished.focus]->setFocus();
        edits_[finished.focus]->selectAll();
        return;
    }
    if (parentWidget() != nullptr)
        parentWidget()->update();
    EndDialogAndRefresh(QDialog::Accepted);
}

void CDialValTrad::keyPressEvent(QKeyEvent* event)
{
    // No list to walk: Enter is "Terminer" wherever the focus is.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning here keeps Enter from the base class, so one key press runs OnOK once; other
        // keys, Escape among them, go on to the base.
        OnOK();
        return;
    }
    CTarvaneDialog::keyPressEvent(event);
}
