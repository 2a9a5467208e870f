#pragma once
// The dialogs of Corvex that belong to no mode: title block ("Cartouche"), the choice of the mode
// of a new document, the preferences (unit system) and the printing problems, and the About box.
// Each edits a copy and stores only on its confirming button; Enter confirms, Escape cancels.

#include <QDialog>

#include <filesystem>
#include <string>

#include "corvex/ProblemRecords.h"
#include "corvex/ProgramTexts.h"

class QCheckBox;
class QDialogButtonBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace corvex {

class CDialCartoucheCorvex : public QDialog {
    Q_OBJECT
public:
    CDialCartoucheCorvex(const TitleBlock& title, QWidget* parent = nullptr);
    const TitleBlock& Result() const { return result_; }
    QLineEdit* Field(int controlId) const;  // 1003 title, 1004/1005 comments, 1001 reference, 1002 figure

    void accept() override;

private:
    TitleBlock result_;
    QLineEdit* title_;
    QLineEdit* comment1_;
    QLineEdit* comment2_;
    QLineEdit* reference_;
    QLineEdit* figure_;
};

// Clicking a choice sets the mode at once; "Continuer" closes only once a mode is set;
// "Quitter" (and Escape) ends with QDialog::Rejected: the program then ends.
class CDialChoixMode : public QDialog {
    Q_OBJECT
public:
    explicit CDialChoixMode(int mode, QWidget* parent = nullptr);
    int Mode() const { return mode_; }
    QRadioButton* Choice(int mode) const;

    void accept() override;

private:
    int mode_;
    QRadioButton* choices_[3];
};

class CDialPreferences : public QDialog {
    Q_OBJECT
public:
    CDialPreferences(CorvexProblem& problem, std::filesystem::path settingsFolder, QWidget* parent = nullptr);
    QComboBox* Units() const { return units_; }

    void accept() override;

private:
    CorvexProblem& problem_;
    std::filesystem::path settingsFolder_;
    QComboBox* units_;
};

class CDialProblemeImpression : public QDialog {
    Q_OBJECT
public:
    CDialProblemeImpression(bool scaleReduction, bool textOrientation, QWidget* parent = nullptr);
    QCheckBox* ScaleReduction() const { return scaleReduction_; }
    QCheckBox* TextOrientation() const { return textOrientation_; }

private:
    QCheckBox* scaleReduction_;
    QCheckBox* textOrientation_;
};

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// The version of the About box and its date ("Pescadin v1.2 du 03/07/2009" in French).
inline constexpr const char* kProgramDate = "03/07/2009";
std::string AboutText();

// OK (Enter, the default button) and Cancel (Escape) at the foot of a dialog, wired to its accept
// and reject; `okText` and `cancelText` are texts of the language files. Without the cancel button,
// Escape and the close box still leave without storing.
QDialogButtonBox* OkCancel(QDialog* dialog, bool withCancel = true, int okText = kOkText, int cancelText = kCancelText);

}  // namespace corvex
