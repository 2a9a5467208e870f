#pragma once
// CDialHypSolColBal: the soil hypotheses of a stone-column project (the water table). "Terminer"
// stores; "Annuler", Escape and the close box leave without storing.

#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/soil/HypSolColBalCore.h"

class QCheckBox;
class QLineEdit;

class CDialHypSolColBal : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialHypSolColBal(QWidget* parent = nullptr);

    void OnOK() override;

private:
    std::unique_ptr<HypSolColBalCore> core_;
    QCheckBox* water_ = nullptr;
    QLineEdit* depth_ = nullptr;
};
