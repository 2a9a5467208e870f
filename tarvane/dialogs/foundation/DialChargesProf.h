#pragma once
// The load dialogs of the deep structures:
//  - CDialChargePieu: the ten imposed limit-state loads of a single pile and the settlement load
//    (Fascicule 62, NF P 94-262); CDialChargePieu_DTU: its two-load variant (DTU 13.2, c-phi data).
//    Nothing reaches the pile before "Terminer".
//  - CDialChargeGroupe: the load cases of the pile group's cap in a grid; every edit reaches the
//    group at once and "Annuler" puts the whole group back as it was at opening.
//  - CDialChargeColBal: the stress on the stone columns, with its load on the footing area.

#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/foundation/DeepLoadEditors.h"

class CORVAGridCtrl;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableWidgetItem;

class CDialChargePieuBase : public CTarvaneDialog {
public:
    PileLoadEditor& Editor() { return *editor_; }
    bool UpdateData(bool save) override;

protected:
    CDialChargePieuBase(QWidget* parent, PileLoadEditor::Variant variant);
    void Build();
    void ApplyCheck();

    std::unique_ptr<PileLoadEditor> editor_;
    QCheckBox* check_ = nullptr;
    std::vector<std::pair<int, QLineEdit*>> fields_; // load index, its field
    std::vector<QRadioButton*> radios_;              // in the order of the radio index
};

class CDialChargePieu : public CDialChargePieuBase {
public:
    explicit CDialChargePieu(QWidget* parent = nullptr);
};

class CDialChargePieu_DTU : public CDialChargePieuBase {
public:
    explicit CDialChargePieu_DTU(QWidget* parent = nullptr);
};

class CDialChargeGroupe : public QDialog {
    Q_OBJECT
public:
    explicit CDialChargeGroupe(QWidget* parent = nullptr);
    ~CDialChargeGroupe() override;

    CORVAGridCtrl* Grid() const { return grid_; }
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillGrid();
    void FillRow(int row);
    void OnItemChanged(QTableWidgetItem* item);
    void AddCase(int column);
    void DeleteSelection();
    void DeleteAll();
    void OnGridMenu(const QPoint& pos);
    void ImportCases();
    void View3D();
    std::unique_ptr<GroupLoadCaseEditor> editor_;
    CORVAGridCtrl* grid_ = nullptr;
    bool filling_ = false;
};

class CDialChargeColBal : public CTarvaneDialog {
public:
    explicit CDialChargeColBal(QWidget* parent = nullptr);
    bool UpdateData(bool save) override;

private:
    void OnStressChanged();
    void OnLoadChanged();
    QLineEdit* stress_ = nullptr;
    QLineEdit* load_ = nullptr;
    bool guard_ = false;
};
