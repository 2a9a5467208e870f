#pragma once
// CDialValPressioIR: the pressuremeter sounding of rigid inclusions (PL, E, alpha, gamma, nu and the
// formation below each point) typed point by point and edited in a grid. Opening it sets the
// standard to NF P 94-262, the only one rigid inclusions are computed under. "Terminer" stores,
// "Annuler", Escape and the close box put the sounding back as it was.

#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/soil/SoundingEditor.h"

class CORVAGridCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidgetItem;

class CDialValPressioIR : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialValPressioIR(QWidget* parent = nullptr);
    ~CDialValPressioIR() override;

    SoundingEditor& Editor() { return *editor_; }
    CORVAGridCtrl* Grid() const { return grid_; }

    // Enter walks the fields and adds the point on "--->"; it never closes the dialog.
    void OnOK() override;
    void OnCancel() override;
    // Rebuilds the grid from the sounding.
    void FillGrid();
    void DeleteSelection();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PushTexts();
    void PullTexts(int except = 0);
    void ApplyMode();
    void Focus(int control);
    int FocusedControl() const;
    void OnAdd();
    void OnFinish();
    void OnItemChanged(QTableWidgetItem* item);
    void OnGridMenu(const QPoint& pos);

    std::unique_ptr<SoundingEditor> editor_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QLabel*> labels_;
    QComboBox* formation_ = nullptr;
    QPushButton* add_ = nullptr;
    CORVAGridCtrl* grid_ = nullptr;
    QRadioButton* elevationRadio_ = nullptr;
    QCheckBox* uniform_ = nullptr;
    bool filling_ = false;
};
