#pragma once
// CDialValPressioIR: the pressuremeter sounding of rigid inclusions (PL, E, alpha, gamma, nu and the
// formation below each point) typed point by point and edited in a grid. Opening it sets the
// standard to NF P 94-262, the only one rigid inclusions are computed under. "Terminer" stores,
// "Annuler", Escape and the close box put the sounding back as it was.

#include <map>
#include <memory>

#include "tarvane/dialogs/soil/DialValSondage.h"

class CORVAGridCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidgetItem;

class CDialValPressioIR : public SoundingForm {
    Q_OBJECT
public:
    explicit CDialValPressioIR(QWidget* parent = nullptr);

    CORVAGridCtrl* Grid() const { return grid_; }

    // Rebuilds the grid from the sounding.
    void FillGrid();
    void DeleteSelection();

protected:
    void ShowPoints() override { FillGrid(); }

private:
    void ApplyMode();
    void OnItemChanged(QTableWidgetItem* item);
    void OnGridMenu(const QPoint& pos);

    CORVAGridCtrl* grid_ = nullptr;
    QRadioButton* elevationRadio_ = nullptr;
    QCheckBox* uniform_ = nullptr;
    bool filling_ = false;
};
