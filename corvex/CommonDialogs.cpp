/*
 * Builds small Qt windows in their constructors, with titles looked up by number in the language
 * files. A shared button row leads the confirming button to accept(); a dialog with something to
 * check or store overrides it and calls QDialog::accept() only when that succeeds, so an early
 * return keeps the window open. Results are read through accessors, except the unit choice, which
 * accept() hands to ChangeUnitSystem together with the caller's own problem.
 */
#include "corvex/CommonDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "corvex/CarDocument.h"
#include "corvex/ProgramTexts.h"
#include "corvex/SystemReason.h"
#include "corvex/UnitSystems.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/WindowTitle.h"

namespace corvex {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A text of the language files.
QString T(int id) { return Q(platform::LookUpMessageText(id)); }

}  // namespace

// The roles decide which signal a button raises: AcceptRole gives accepted, RejectRole gives
// rejected. accept() is virtual, so the connection through &QDialog::accept still runs the
// override of the dialog passed in.
QDialogButtonBox* OkCancel(QDialog* dialog, bool withCancel, int okText, int cancelText)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* okButton = buttons->addButton(T(okText), QDialogButtonBox::AcceptRole);
    okButton->setDefault(true);
    // Without setAutoDefault(false) the cancel button would become the default while it has the
    // focus, and Enter would then cancel.
    if (withCancel)
        buttons->addButton(T(cancelText), QDialogButtonBox::RejectRole)->setAutoDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

std::string AboutText() { return Say(kAboutVersionText, kProgramVersion, kProgramDate); }

// result_ starts as the title block passed in, so Result() gives that back unchanged when the
// dialog is cancelled.
CDialCartoucheCorvex::CDialCartoucheCorvex(const TitleBlock& title, QWidget* parent) : QDialog(parent), result_(title)
{
    setWindowTitle(T(kTitleBlockText));
    platform::FitToTitleAndLayout(this);
    auto* form = new QFormLayout;
    title_ = new QLineEdit(Q(title.Title));
    comment1_ = new QLineEdit(Q(title.Comment1));
    comment2_ = new QLineEdit(Q(title.Comment2));
    reference_ = new QLineEdit(Q(title.Reference));
    figure_ = new QLineEdit(Q(title.FigureNumber));
    form->addRow(T(kTitleFieldText), title_);
    form->addRow(T(kCommentsFieldText), comment1_);
    form->addRow("", comment2_);
    form->addRow(T(kReferenceFieldText), reference_);
    form->addRow(T(kFigureFieldText), figure_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
    title_->setMinimumWidth(360);
}

// Gives nullptr for an unknown number, so a caller has to test the pointer before using it.
QLineEdit* CDialCartoucheCorvex::Field(int controlId) const
{
    switch (controlId) {
    case 1003:
        return title_;
    case 1004:
        return comment1_;
    case 1005:
        return comment2_;
    case 1001:
        return reference_;
    case 1002:
        return figure_;
    default:
        return nullptr;
    }
}

// Checks the five fields before result_ is touched: a refusal leaves the old values whole, the
// window open and the focus on the first field at fault.
void CDialCartoucheCorvex::accept()
{
    // '$' separates the fields of the .car header: a title holding one would shift every field.
    for (QLineEdit* field : {title_, comment1_, comment2_, reference_, figure_})
        if (field->text().contains('$')) {
            QMessageBox::warning(this, T(kTitleBlockText), T(kDollarRefusedText));
            field->setFocus();
            return;
        }
    // The values are matched by position, so their order has to follow that of TitleBlock's
    // members.
    result_ = {title_->text().toStdString(), comment1_->text().toStdString(), comment2_->text().toStdString(),
               reference_->text().toStdString(), figure_->text().toStdString()};
    QDialog::accept();
}

CDialChoixMode::CDialChoixMode(int mode, QWidget* parent) : QDialog(parent), mode_(mode)
{
    // A window without a caption reads as broken in a task bar or a window list: it says what it asks.
    setWindowTitle(Q(platform::LookUpMessageText(kModeDialogTitleText)));
    platform::FitToTitleAndLayout(this);
    auto* group = new QGroupBox(T(kModeQuestionText));
    auto* column = new QVBoxLayout(group);
    const int texts[3] = {kModeCorvexText, kModeNembraText, kModeOstrelText};
    auto* buttons = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        choices_[i] = new QRadioButton(T(texts[i]));
        // Button ids and modes count from 1 while the array counts from 0: i = 0 stands for mode
        // 1, i = 2 for mode 3.
        buttons->addButton(choices_[i], i + 1);
        column->addWidget(choices_[i]);
        // i is captured by value because the loop variable is gone by the time of a click. Qt
        // raises clicked for a user's click or click(), not for setChecked(), so checking a button
        // from code leaves mode_ as it was.
        connect(choices_[i], &QRadioButton::clicked, this, [this, i] { mode_ = i + 1; });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(OkCancel(this, true, kContinueText, kQuitText));
}

QRadioButton* CDialChoixMode::Choice(int mode) const
{
    return mode >= 1 && mode <= 3 ? choices_[mode - 1] : nullptr;
}

// With no mode chosen the call does nothing, and the dialog stays open waiting for a choice.
void CDialChoixMode::accept()
{
    if (mode_ != kModeNone)
        QDialog::accept();
}

// Keeps a reference to the problem, not a copy, so the problem must outlive the dialog.
CDialPreferences::CDialPreferences(CorvexProblem& problem, std::filesystem::path settingsFolder, QWidget* parent)
    : QDialog(parent), problem_(problem), settingsFolder_(std::move(settingsFolder))
{
    setWindowTitle(T(kPreferencesText));
    platform::FitToTitleAndLayout(this);
    units_ = new QComboBox;
    // Items are added in the order of the unit system numbers, so an item's index is the number
    // itself; accept() relies on this when it passes currentIndex() on. Sorting or filtering the
    // list would break that.
    for (int i = 0; i < kUnitSystemCount; ++i)
        units_->addItem(UnitSystemText(i));
    units_->setCurrentIndex(problem.UnitSystem);
    auto* form = new QFormLayout;
    form->addRow(T(kUnitsFieldText), units_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
}

void CDialPreferences::accept()
{
    std::string error;
    int errorNumber = 0;
    // On failure the message names the units file and the system's reason, and the dialog stays
    // open so that the user can try again or cancel.
    if (!ChangeUnitSystem(problem_, units_->currentIndex(), settingsFolder_, &error, &errorNumber)) {
        platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(kUnitsNotWrittenText),
                                                      (settingsFolder_ / kUnitsFileName).string(), SystemReason(errorNumber)),
                              platform::MessageIcon::Error);
        return;
    }
    QDialog::accept();
}

// There is no accept() override here: the boxes keep whatever was ticked even after a cancel, so
// the caller must look at the dialog's outcome before reading them.
CDialProblemeImpression::CDialProblemeImpression(bool scaleReduction, bool textOrientation, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(T(kPrintingProblemText));
    platform::FitToTitleAndLayout(this);
    scaleReduction_ = new QCheckBox(T(kScaleReductionText));
    scaleReduction_->setChecked(scaleReduction);
    textOrientation_ = new QCheckBox(T(kTextOrientationText));
    textOrientation_->setChecked(textOrientation);
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(T(kPrintingAdviceText));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addWidget(scaleReduction_);
    layout->addWidget(textOrientation_);
    layout->addWidget(OkCancel(this));
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(T(kAboutTitleText));
    platform::FitToTitleAndLayout(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("<b>Corvex</b>"));
    layout->addWidget(new QLabel(Q(AboutText())));
    layout->addWidget(OkCancel(this, false));
}

}  // namespace corvex
