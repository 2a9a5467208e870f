#pragma once
// CDialChargeSemelle: the load cases of the shallow footing in a grid, one row per case, the columns
// set by the input mode, the standard and the shape. Every edit reaches the footing at once;
// "Annuler", Escape and the close box put the footing back as it was at opening.

#include <memory>
#include <vector>

#include <QDialog>

#include "tarvane/dialogs/foundation/LoadCaseEditor.h"

class CORVAGridCtrl;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QTableWidgetItem;

class CDialChargeSemelle : public QDialog {
    Q_OBJECT
public:
    explicit CDialChargeSemelle(QWidget* parent = nullptr);
    ~CDialChargeSemelle() override;

    CORVAGridCtrl* Grid() const { return grid_; }
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyLoadCheck();
    void ShowModeColumns();
    void FillGrid();
    void OnItemChanged(QTableWidgetItem* item);
    void AddCase(int column);
    void DeleteSelection();
    void DeleteAll();
    void OnGridMenu(const QPoint& pos);
    void InvertSign();
    void ImportLoads();
    std::vector<int> SelectedRows() const;
    std::unique_ptr<LoadCaseEditor> editor_;
    CORVAGridCtrl* grid_ = nullptr;
    QCheckBox* check_ = nullptr;
    QRadioButton* modes_[3] = {};
    QComboBox* method_ = nullptr;
    QWidget* methodLabel_ = nullptr;
    bool filling_ = false;
};
