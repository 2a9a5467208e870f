#pragma once
// CDialFondation: the footing or raft of the shallow module (shape, dimensions, embedment, base
// level, raft option and the slope beside it), and CDialRadier, the raft parameters it opens.
// Enter is "Terminer"; Escape and the close box are "Annuler".

#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class CDialRadier : public QDialog {
    Q_OBJECT
public:
    explicit CDialRadier(const RaftValues& values, QWidget* parent = nullptr);
    ~CDialRadier() override;
    // The values after OK.
    const RaftValues& Values() const { return values_; }
    void accept() override;

private:
    void ApplyVisibility();
    RaftEditor editor_;
    RaftValues values_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QWidget*> byId_;
    QCheckBox* modulusVaries_ = nullptr;
    QCheckBox* thicknessVaries_ = nullptr;
};

class CDialFondation : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialFondation(QWidget* parent = nullptr);
    ~CDialFondation() override;

    void OnOK() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every way out but "Terminer" leaves the footing as it was, its base depth included.
    void RestoreOpeningState() override;

private:
    void ApplyShape();
    void ApplySlope();
    void RunRaftDialog();
    std::unique_ptr<FootingEditor> editor_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QRadioButton*> shapes_;
    std::map<int, QWidget*> byId_;
    QWidget* sketch_ = nullptr;
};
