#pragma once
// CDialProjet: the soil parameters of the project under a shallow footing. It opens the seismic
// parameters and the soil classification chart; "Terminer" stores everything at once, "Annuler",
// Escape and the close box store nothing.

#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/soil/ProjetCore.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDialProjet : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialProjet(QWidget* parent = nullptr);
    ~CDialProjet() override;

    void OnOK() override;

private:
    void OnSeismic();
    std::unique_ptr<ProjetCore> core_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QCheckBox*> checks_;
    QComboBox* soilType_ = nullptr;
};
