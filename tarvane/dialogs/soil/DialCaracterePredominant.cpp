/*
 * Offers two exclusive choices, neither of them checked at the start, and turns the answer into a
 * soil code. The override of accept() sets the code before it closes the dialog, so a caller that
 * sees Accepted can read it. AskPredominantCharacter wraps that sequence in one modal call.
 */
#include "tarvane/dialogs/soil/DialCaracterePredominant.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/UserMessages.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

} // namespace

CDialCaracterePredominant::CDialCaracterePredominant(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(T(1710));
    auto* top = new QVBoxLayout(this);
    auto* group = new QGroupBox(T(1711), this);
    group->setObjectName("1644");
    auto* radios = new QVBoxLayout(group);
    // Sharing the group box as parent makes the two buttons exclusive; once one is checked, the
    // user can switch but not go back to none.
    cohesive_ = new QRadioButton(T(1712), group);
    cohesive_->setObjectName("1342");
    granular_ = new QRadioButton(T(1713), group);
    granular_->setObjectName("1343");
    radios->addWidget(cohesive_);
    radios->addWidget(granular_);
    top->addWidget(group);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(T(100), QDialogButtonBox::AcceptRole);
    ok->setObjectName("1");
    QPushButton* cancel = buttons->addButton(T(101), QDialogButtonBox::RejectRole);
    cancel->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialCaracterePredominant::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
}

void CDialCaracterePredominant::accept()
{
    if (cohesive_->isChecked()) {
        code_ = 3;
    } else if (granular_->isChecked()) {
        code_ = 2;
    } else {
        platform::ShowMessage(10104);
        // Returning before QDialog::accept() keeps the dialog open and code_ unchanged.
        return;
    }
    QDialog::accept();
}

std::optional<int> AskPredominantCharacter(QWidget* parent)
{
    CDialCaracterePredominant dialog(parent);
    // Any result but Accepted yields nothing, so the initial -1 in code_ never reaches the caller.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.CharacterCode();
}
