#pragma once
// CDialColonne: the stone columns — geometry, the column material with M, E and nu linked, the
// layout under a raft or the footing they carry, and the soil under the foundation. Nothing is
// stored before "Terminer"; "Annuler" also puts back the diameters by depth that
// CDialValDiamColBal (opened by "Variation en fonction de la profondeur") stored meanwhile.

#include <map>
#include <memory>

#include <QDialog>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/foundation/StoneColumnEditor.h"

class CXListCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
struct XLISTCTRLCHECKNOTIFY;

class CDialColonne : public QDialog {
    Q_OBJECT
public:
    explicit CDialColonne(QWidget* parent = nullptr);
    ~CDialColonne() override;
    void accept() override;
    void reject() override;

private:
    void PushTexts();
    void ApplyFooting();
    void OnModulus(int field);
    std::unique_ptr<StoneColumnEditor> editor_;
    std::map<int, QLineEdit*> edits_;
    QRadioButton* layouts_[4] = {};
    QRadioButton* raft_ = nullptr;
    QRadioButton* footing_ = nullptr;
    QCheckBox* variable_ = nullptr;
    QComboBox* soil_ = nullptr;
    bool guard_ = false;
};

class CDialValDiamColBal : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialValDiamColBal(QWidget* parent = nullptr);
    CXListCtrl* List() const { return list_; }

private:
    void Fill();
    void OnListNotify(const XLISTCTRLCHECKNOTIFY& n);
    CXListCtrl* list_ = nullptr;
};
