#pragma once
// CDialGroupePieux: the pile group — its cap, the soil under the cap, the toe connection and the
// piles in a grid beside a plan of the group that follows every change. Every field and cell
// reaches the group at once; "Annuler", Escape and the close box ask, then put the group back.

#include <memory>

#include <QDialog>

#include "tarvane/dialogs/foundation/PileGroupEditor.h"

class CORVAGridCtrl;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidgetItem;

class CDialGroupePieux : public QDialog {
    Q_OBJECT
public:
    explicit CDialGroupePieux(QWidget* parent = nullptr);
    ~CDialGroupePieux() override;

    CORVAGridCtrl* Grid() const { return grid_; }
    QWidget* Plan() const { return plan_; }
    PileGroupEditor& Editor() { return *editor_; }
    void accept() override;
    void reject() override;
    // The grid rebuilt from the group (after add, delete, paste or a standard's columns).
    void FillGrid();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillRow(int row);
    void OnItemChanged(QTableWidgetItem* item);
    void OnGridMenu(const QPoint& pos);
    void ApplyShapeRule();
    void AddPile();
    std::vector<int> SelectedRows() const;
    int ToeConnectionChecked() const;
    std::unique_ptr<PileGroupEditor> editor_;
    CORVAGridCtrl* grid_ = nullptr;
    QWidget* plan_ = nullptr;
    QRadioButton* shapes_[2] = {};
    QRadioButton* toes_[3] = {};
    QLabel* firstLabel_ = nullptr;
    QLabel* secondLabel_ = nullptr;
    QLineEdit* second_ = nullptr;
    bool filling_ = false;
};
