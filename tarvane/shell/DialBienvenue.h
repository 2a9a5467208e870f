#pragma once
// CDialBienvenue: the welcome window shown when the program starts without a project and when the
// module is chosen again. Its two large buttons choose the module: Enter (the default button) the
// deep foundations, Escape the shallow foundations and embankments.

#include "tarvane/controls/TarvaneDialog.h"

class QLabel;
class QPushButton;

class CDialBienvenue : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialBienvenue(QWidget* parent = nullptr);

    void OnOK() override;     // deep foundations (module 1)
    void OnCancel() override; // shallow foundations and embankments (module 0)

    QLabel* VersionLine() const { return version_; }
    QPushButton* ShallowButton() const { return shallow_; }
    QPushButton* DeepButton() const { return deep_; }

private:
    void setFrameStyle();

    QLabel* version_ = nullptr;
    QPushButton* shallow_ = nullptr;
    QPushButton* deep_ = nullptr;
};

// The version line under the program's name: the version then the release date.
std::string WelcomeVersionLine();
