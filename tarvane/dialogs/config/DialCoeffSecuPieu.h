#pragma once
// CDialCoeffSecuPieu: the 17 partial factors of piles under NF P 94-262, shown as the effective
// values and editable once imposed. It works on a copy of the configuration that OK assigns back;
// Cancel, Escape and the close box change nothing.

#include <map>
#include <memory>

#include <QDialog>

#include "tarvane/dialogs/config/PartialFactorsCore.h"

class QCheckBox;
class QLineEdit;
class QWidget;

class CDialCoeffSecuPieu : public QDialog {
    Q_OBJECT
public:
    explicit CDialCoeffSecuPieu(QWidget* parent = nullptr);
    ~CDialCoeffSecuPieu() override;
    void accept() override;
    PartialFactorsCore& Core() { return *core_; }

private:
    void ReadFields();
    void ShowFields();
    std::unique_ptr<PartialFactorsCore> core_;
    std::map<int, QLineEdit*> edits_;
    QCheckBox* impose_ = nullptr;
    QWidget* secondRow_[3] = {};
};
