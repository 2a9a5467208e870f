#pragma once
// The load dialogs of the deep structures:
//  - CDialChargePieu: the ten imposed limit-state loads of a single pile and the settlement load
//    (Fascicule 62, NF P 94-262); CDialChargePieu_DTU: its two-load variant (DTU 13.2, c-phi data).
//    Nothing reaches the pile before "Terminer".
//  - CDialChargeGroupe: the load cases of the pile group's cap in a grid; every edit reaches the
//    group at once and "Annuler" puts the whole group back as it was at opening.
//  - CDialChargePI: the single laterally loaded pile's load cases and soil-displacement cases in tabs.
//  - CDialChargeColBal: the stress on the stone columns, with its load on the footing area.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/foundation/DeepLoadEditors.h"

class CORVAGridCtrl;
class CXListCtrl;
class QComboBox;
class QTabWidget;
struct XLISTCTRLCHECKNOTIFY;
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

// The grid of load cases with its buttons and popup menu: the group's load dialog holds one, and so
// does the first tab of the single pile's load dialog. Every edit reaches the cases at once.
class CTabChargePieu : public QWidget {
    Q_OBJECT
public:
    // `downAddsCase`: Down on the last row appends a case (the group's dialog).
    CTabChargePieu(GroupLoadCaseEditor& editor, bool downAddsCase, QWidget* parent);
    ~CTabChargePieu() override;
    CORVAGridCtrl* Grid() const { return grid_; }
    void FillGrid();

private:
    void OnItemChanged(QTableWidgetItem* item);
    void AddCase(int column);
    void DeleteSelection();
    void DeleteAll();
    void OnGridMenu(const QPoint& pos);
    void ImportCases();
    GroupLoadCaseEditor& editor_;
    CORVAGridCtrl* grid_ = nullptr;
    bool filling_ = false;
};

class CDialChargeGroupe : public QDialog {
    Q_OBJECT
public:
    explicit CDialChargeGroupe(QWidget* parent = nullptr);
    ~CDialChargeGroupe() override;

    CORVAGridCtrl* Grid() const { return page_->Grid(); }
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void View3D();
    std::unique_ptr<GroupLoadCaseEditor> editor_;
    CTabChargePieu* page_ = nullptr;
};

// One soil-displacement case of the single pile: its points g(z), the embankment that generates
// them, the head torsor, axis, duration, limit state and second bearing. Bound to its case by
// index (-1: the tab that makes a new case); every change reaches the case at once.
class CTabDeplacementSol : public QWidget {
    Q_OBJECT
public:
    explicit CTabDeplacementSol(QWidget* parent);
    void Bind(int caseIndex);
    int CaseIndex() const { return case_; }
    CXListCtrl* List() const { return list_; }
    void Fill();
    // Rewrites the list and selects `selected` (ListModel::SelectAfterRefill).
    void WriteList(int selected = -1);

signals:
    void Renamed(const QString& name);

private:
    CCasDeplacementSol* Case() const;
    void OnListNotify(const XLISTCTRLCHECKNOTIFY& n);
    void OnListMenu(const QPoint& pos);
    void DeleteSelected();
    void DeleteAll();
    void Generate();
    void Import();
    int case_ = -1;
    bool filling_ = false;
    bool reporting_ = false;
    CXListCtrl* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    std::map<int, QLineEdit*> fields_;
    QRadioButton* axes_[2] = {};
    QRadioButton* curves_[2] = {};
    QComboBox* duration_ = nullptr;
    QComboBox* state_ = nullptr;
    QCheckBox* second_ = nullptr;
    QCheckBox* after_ = nullptr;
};

// The loads of the single laterally loaded pile: the load cases in the first tab, one tab per
// soil-displacement case, and a last tab that makes a new case. "Annuler" puts the pile back.
class CDialChargePI : public QDialog {
    Q_OBJECT
public:
    explicit CDialChargePI(QWidget* parent = nullptr);
    ~CDialChargePI() override;
    QTabWidget* Tabs() const { return tabs_; }
    CTabChargePieu* LoadPage() const { return loads_; }
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnTabChanged(int index);
    void CloseTab(int index);
    void ShowCloseButtons();
    CTabDeplacementSol* AddCasePage(int caseIndex, int at, const QString& label);
    std::unique_ptr<GroupLoadCaseEditor> editor_;
    CFondationProf copy_;
    QTabWidget* tabs_ = nullptr;
    CTabChargePieu* loads_ = nullptr;
    bool inserting_ = false;
    std::vector<bool> made_; // per soil-displacement case: made by this window's last tab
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
