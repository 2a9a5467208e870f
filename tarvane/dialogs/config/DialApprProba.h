#pragma once
// CDialApprProba: the probabilistic approach settings (coefficients of variation of the current
// sounding's points in a list, the uniform-α and stone-column groups, output law, questions and
// targets, pile sounding). Cells and sounding changes go to the store at once; "Terminer" checks the
// fields, then stores; "Annuler", Escape and the close box put back the store of the opening.

#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/config/ApprProbaCore.h"

class CXListCtrl;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
struct XLISTCTRLCHECKNOTIFY;

class CDialApprProba : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialApprProba(QWidget* parent = nullptr);
    ~CDialApprProba() override;

    bool UpdateData(bool save) override;
    void OnOK() override;
    void OnCancel() override;

    ApprProbaCore& Core() { return *core_; }
    CXListCtrl* List() const { return list_; }
    // Fills the list again from the core (also after a sounding change).
    void Refill();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnNotify(const XLISTCTRLCHECKNOTIFY& n);
    void ShowUnits();

    std::unique_ptr<ApprProbaCore> core_;
    CXListCtrl* list_ = nullptr;
    std::map<int, QLineEdit*> edits_;
    QRadioButton* bearing_[4] = {};
    QRadioButton* settlement_[4] = {};
    QLabel* bearingUnit_ = nullptr;
    QLabel* settlementUnit_ = nullptr;
    QComboBox* law_ = nullptr;
    QSpinBox* sounding_ = nullptr;
};
