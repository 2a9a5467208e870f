#pragma once
// CDialSismique: the seismic parameters of the project (soil character with cu or phi, ground type,
// seismic coefficients). OK stores them to 3 decimals; Cancel, Escape and the close box store nothing.

#include <map>
#include <memory>

#include <QDialog>

#include "tarvane/dialogs/foundation/SismiqueCore.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CDialSismique : public QDialog {
    Q_OBJECT
public:
    explicit CDialSismique(QWidget* parent = nullptr);

    // OK: stores and ends, or keeps the dialog open on a field that is not a number.
    void accept() override;

private:
    void ShowSoilField();
    std::unique_ptr<SismiqueCore> core_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QLabel*> labels_;
    QRadioButton* cohesive_ = nullptr;
    QRadioButton* frictional_ = nullptr;
    QComboBox* groundType_ = nullptr;
};
