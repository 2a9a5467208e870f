#pragma once
// CDialChargePI: what acts on the single lateral pile, in tabs: the load cases at the pile head
// (CTabChargePieu), one page per soil-displacement case (CTabDeplacementSol) and a last tab that makes
// a new case when chosen. Pages are bound to their case by position, never by address, since the
// cases move in memory as they are added and removed. Every edit reaches the pile at once; "Annuler",
// Escape and the close box put the pile back as it was at opening.

#include <memory>
#include <vector>

#include <QDialog>
#include <QWidget>

#include "tarvane/dialogs/foundation/PileLoadCases.h"

class CORVAGridCtrl;
class CXListCtrl;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidgetItem;
struct XLISTCTRLCHECKNOTIFY;

class CTabChargePieu : public QWidget {
    Q_OBJECT
public:
    CTabChargePieu(PileLoadCases& cases, QWidget* parent);
    CORVAGridCtrl* Grid() const { return grid_; }
    void FillGrid();

private:
    void OnItemChanged(QTableWidgetItem* item);
    void AddCase();
    void DeleteSelection();
    void DeleteAll();
    void Import();
    void OnMenu(const QPoint& pos);
    PileLoadCases& cases_;
    CORVAGridCtrl* grid_ = nullptr;
    std::vector<std::string> states_, durations_;
    bool filling_ = false;
};

class CTabDeplacementSol : public QWidget {
    Q_OBJECT
public:
    CTabDeplacementSol(PileLoadCases& cases, QWidget* parent);
    // Binds the page to case `index` (-1: no case, every value shown as zero) and shows it.
    void Bind(int index);
    int Bound() const { return index_; }
    void WritePoints();
    CXListCtrl* List() const { return list_; }

signals:
    void NameChanged(const QString& name);
    void CloseRequested();

private:
    void Fill();
    void StoreField(int control);
    void FieldFinished(int control);
    void OnListNotify(const XLISTCTRLCHECKNOTIFY& n);
    void DeleteSelected();
    void DeleteAll();
    void Generate();
    void Import();
    QLineEdit* Edit(int control) const;
    double* Value(int control) const;
    PileLoadCases& cases_;
    int index_ = -1;
    bool filling_ = false;
    bool reporting_ = false;
    CXListCtrl* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* duration_ = nullptr;
    QComboBox* state_ = nullptr;
    QCheckBox* second_ = nullptr;
    QCheckBox* after_ = nullptr;
    QButtonGroup* axis_ = nullptr;
    QButtonGroup* curve_ = nullptr;
    std::vector<std::pair<int, QLineEdit*>> edits_;
};

class CDialChargePI : public QDialog {
    Q_OBJECT
public:
    explicit CDialChargePI(QWidget* parent = nullptr);
    ~CDialChargePI() override;

    QTabWidget* Tabs() const { return tabs_; }
    CTabChargePieu* LoadPage() const { return loadPage_; }
    CTabDeplacementSol* SoilPage(int tab) const;
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CTabDeplacementSol* NewPage();
    void OnTabChanged(int current);
    void CloseActiveTab();
    void ShowCloseButton();
    PileLoadCases cases_;
    QTabWidget* tabs_ = nullptr;
    CTabChargePieu* loadPage_ = nullptr;
    CTabDeplacementSol* lastPage_ = nullptr;
    bool inserting_ = false;
};
