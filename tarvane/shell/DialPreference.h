#pragma once
// CDialPreference: the interface and output languages and the logo of the title block. OK reloads
// both text tables and writes the choices to the user's files so that they hold at the next start;
// Cancel changes nothing.

#include <QDialog>

#include <array>
#include <string>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

class CDialPreference : public QDialog {
    Q_OBJECT
public:
    explicit CDialPreference(QWidget* parent = nullptr);

    // Radio of a language (0 French ... 3 German) in the interface (group 0) or output (group 1) box.
    QRadioButton* LanguageRadio(int group, int language) const;
    QLineEdit* LogoField() const { return logoField_; }
    void ChooseLogo();
    void accept() override;

    static QImage LogoPreview(const std::string& path, QSize size);

private:
    void ShowPreview();

    std::array<std::array<QRadioButton*, 4>, 2> radios_{};
    QLineEdit* logoField_ = nullptr;
    QLabel* preview_ = nullptr;
    std::string logoPath_;
};
