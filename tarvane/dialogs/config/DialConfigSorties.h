#pragma once
// CDialConfigSorties: the calculation and output configuration of the current mode (calculation
// kind, series parameters and ranges, curve, settlement and bearing methods, pile-group
// iterations), with the buttons that open the methods to show, the probabilistic settings and the
// pile partial factors. "Terminer" checks every field and rule before it stores anything; Cancel,
// Escape and the close box store nothing.

#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/config/ConfigSortiesCore.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CDialConfigSorties : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialConfigSorties(QWidget* parent = nullptr);
    ~CDialConfigSorties() override;

    bool UpdateData(bool save) override;
    void OnOK() override;

    ConfigSortiesCore& Core() { return *core_; }

private:
    void ReadFields();
    void ShowState();
    void FillParam2();
    void OpenProbabilistic();
    void OpenPartialFactors();
    QWidget* Control(int id) const;

    std::unique_ptr<ConfigSortiesCore> core_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QWidget*> controls_;
    QRadioButton* radios_[3] = {};
    QCheckBox* useParam2_ = nullptr;
    QCheckBox* perSounding_ = nullptr;
    QComboBox* param1_ = nullptr;
    QComboBox* param2_ = nullptr;
    QComboBox* curve_ = nullptr;
    QComboBox* settlement_ = nullptr;
    QComboBox* bearing_ = nullptr;
    bool filling_ = false;
};
