#pragma once
// CDialChMethAffich: the methods computed and shown for the current mode, and the load case shown
// for a footing checked against its list of loads. CDialChoixFeuillesSeries: the values of a series
// whose detailed sheets are shown; its OK numbers the series' note pages again. Both store only on OK.

#include <map>
#include <memory>

#include <QDialog>

#include "tarvane/dialogs/config/ShowChoicesCore.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CDialChMethAffich : public QDialog {
    Q_OBJECT
public:
    explicit CDialChMethAffich(QWidget* parent = nullptr);
    ~CDialChMethAffich() override;
    void accept() override;

private:
    void ShowBoxes();
    std::unique_ptr<MethodChoiceCore> core_;
    std::map<int, QCheckBox*> boxes_;
    QComboBox* loads_ = nullptr;
};

class CDialChoixFeuillesSeries : public QDialog {
    Q_OBJECT
public:
    explicit CDialChoixFeuillesSeries(QWidget* parent = nullptr);
    ~CDialChoixFeuillesSeries() override;
    void accept() override;

private:
    void ReadControls();
    void ShowState();
    std::unique_ptr<SeriesSheetsCore> core_;
    std::map<int, QRadioButton*> radios_;
    std::map<int, QWidget*> controls_;
    QLineEdit* values1_ = nullptr;
    QLineEdit* values2_ = nullptr;
};
