#pragma once
// The small windows that the deep foundation pages open: the slope beside the piles (a single pile
// or a pile group) and the width discontinuity towards the toe. Each stores its values on its own
// "Terminer" only; "Annuler", Escape and the close box store nothing.

#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ListeTypesPieu.h"

class QCheckBox;
class QComboBox;
class CXListCtrl;
class CORVAGridCtrl;
class QSpinBox;
struct XLISTCTRLCHECKNOTIFY;
class QLineEdit;

// The slope: angle beta (degrees), distance d (m) and whether the piles take it into account.
class CDialDefTalus : public QDialog {
    Q_OBJECT
public:
    CDialDefTalus(double& angle, double& distance, bool& slope, QWidget* parent);
    void accept() override;

private:
    double& angle_;
    double& distance_;
    bool& slope_;
    QLineEdit* angleEdit_ = nullptr;
    QLineEdit* distanceEdit_ = nullptr;
    QCheckBox* slopeBox_ = nullptr;
};

// The slope of the single pile under lateral loads.
class CDialDefTalusPI : public CDialDefTalus {
    Q_OBJECT
public:
    explicit CDialDefTalusPI(QWidget* parent = nullptr);
};

// The slope beside a pile group.
class CDialDefTalusGP : public CDialDefTalus {
    Q_OBJECT
public:
    explicit CDialDefTalusGP(QWidget* parent = nullptr);
};

// The width of the pile from a depth down (an enlarged base), a number or an expression in B.
class DialDicontB : public QDialog {
    Q_OBJECT
public:
    explicit DialDicontB(CFondationProf& pile, QWidget* parent = nullptr);
    void accept() override;

private:
    CFondationProf& pile_;
    QCheckBox* enlarged_ = nullptr;
    QLineEdit* depth_ = nullptr;
    QLineEdit* width_ = nullptr;
};

// The pile type by depth: up to 15 intervals, each from a depth below the head down to the next,
// with the type of the current standard. Edits go into the pile at once; "Annuler", Escape and the
// close box put the intervals back as they were at opening.
class CDial_Val_TypePieu : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDial_Val_TypePieu(CFondationProf& pile, QWidget* parent = nullptr);
    ~CDial_Val_TypePieu() override;
    CXListCtrl* List() const { return list_; }
    void OnOK() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The intervals as they were at opening.
    void RestoreOpeningState() override;

private:
    // Rewrites the list and selects `selected` (ListModel::SelectAfterRefill).
    void Refill(int selected);
    void Add();
    void OnListNotify(const XLISTCTRLCHECKNOTIFY& n);
    int CodeOf(int interval) const;
    void SetCode(int interval, int code);

    CFondationProf& pile_;
    int standard_ = 0;
    CListeTypesPieu types_;
    // The intervals at opening.
    int savedCount_ = 0;
    std::array<double, CFondationProf::kMaxIntervalles> savedDepths_{};
    std::array<int, CFondationProf::kMaxIntervalles> savedF62_{};
    std::array<int, CFondationProf::kMaxIntervalles> savedDtu_{};
    std::array<int, CFondationProf::kMaxIntervalles> savedNf_{};
    QLineEdit* depth_ = nullptr;
    QComboBox* type_ = nullptr;
    CXListCtrl* list_ = nullptr;
};

// Young's modulus of the pile by depth: the switch and the layers (bottom level, E in MPa). Edits go
// into the pile at once; "Annuler", Escape and the close box put the whole pile back.
class CDialEBVar : public QDialog {
    Q_OBJECT
public:
    explicit CDialEBVar(CFondationProf& pile, QWidget* parent = nullptr);
    ~CDialEBVar() override;
    CORVAGridCtrl* Grid() const { return grid_; }
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refill();
    void Add();

    CFondationProf& pile_;
    CFondationProf saved_;
    QCheckBox* byDepth_ = nullptr;
    QLineEdit* depth_ = nullptr;
    QLineEdit* modulus_ = nullptr;
    QWidget* add_ = nullptr;
    CORVAGridCtrl* grid_ = nullptr;
    bool filling_ = false;
};

// The soil layers along which negative friction acts (thickness, K tan delta, gamma) of the current
// layer set, beside a painted table of proposed K tan delta values. Edits go into the pile at once;
// the opener puts the sets back when the window is left otherwise than by "Terminer", which gives the
// rigid inclusion the same sets.
class CDialValSolsFn : public QDialog {
    Q_OBJECT
public:
    explicit CDialValSolsFn(CFondationProf& pile, QWidget* parent = nullptr);
    ~CDialValSolsFn() override;
    CXListCtrl* List() const { return list_; }
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Rewrites the list and selects `selected` (ListModel::SelectAfterRefill).
    void Refill(int selected);
    void Add();
    void OnListNotify(const XLISTCTRLCHECKNOTIFY& n);

    CFondationProf& pile_;
    QLineEdit* number_ = nullptr;
    QLineEdit* thickness_ = nullptr;
    QLineEdit* kTanDelta_ = nullptr;
    QLineEdit* gamma_ = nullptr;
    QWidget* add_ = nullptr;
    QLineEdit* sounding_ = nullptr;
    QSpinBox* spin_ = nullptr;
    CXListCtrl* list_ = nullptr;
    std::vector<std::array<std::string, 4>> shown_; // the texts each row was filled with
};

// Runs the layer window over the pile's sets: the sets are put back unless it ends with "Terminer",
// and the current set is the one in force before in every case. With `inclusionToo` the rigid
// inclusion ends with the pile's sets.
void RunNegativeFrictionLayers(QWidget* parent, bool inclusionToo);
