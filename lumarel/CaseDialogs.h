#pragma once
// Lumarel's material window (hatched swatches of the soils), the soil-parameter dialog, the
// load-case list and the dialogs of the load-case kinds with their periods.
#include "lumarel/InputDialogs.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QCheckBox;
class QListWidget;
class QTableWidget;
class QVBoxLayout;

namespace lumarel {

// Texts of the load-case windows: the singular of "ans" in a period list ("1 an"), and why a
// circular fill (kind 5, read from study files) opens no window.
inline constexpr int kYearSingularText = 51302;
inline constexpr int kCircularFillWithoutWindowText = 51301;

class CSwatchArea;

// "Gestion des matériaux": every soil as a numbered swatch in a 3 × 7 grid; add, delete, open the
// parameters of the selected soil, and give it to sub-layers by clicking them on the sketch.
class CDialMateriaux : public QDialog {
    Q_OBJECT
public:
    CDialMateriaux(InputHost& host, QWidget* parent);
    int hovered = -1, selected = -1;
    int mouseMode = 0;
    std::function<void(int mode)> onMouseMode;  // the view's mode: 1 while associating
    std::function<void()> onSelection;          // the sketch highlights the selected soil

    void OnAdd();
    void OnDelete();
    void OnProperties();
    void OnAssociate();
    void OnClose();
    // A new or opened study: nothing hovered or selected, no association.
    void ResetSelection();
    void Select(int index);
    // The soil index of the cell under a point of the swatch area; `selected` off every cell or on
    // an empty one.
    int HitTest(QPoint areaPoint) const;
    QRect CellRect(int index) const;

    QPushButton* Button(int id) const;
    QWidget* Area() const;
    void reject() override { OnClose(); }

private:
    friend class CSwatchArea;
    void Update();
    InputHost& host_;
    CSwatchArea* area_;
    QLineEdit* number_;
    std::map<int, QPushButton*> buttons_;
};

// "Définition des paramètres de sols": the parameters and the hatch of each soil, stepping from
// soil to soil; "Annuler" restores the whole soil table.
class CDialParametresSols : public CDialSaisieBase {
    Q_OBJECT
public:
    CDialParametresSols(InputHost& host, int number, QWidget* parent = nullptr);
    int number, pattern;
    QLineEdit* edits[6];  // γ, e0, Cc, Ccs, Cv, Cvs
    void ShowSoil();
    bool StoreSoil();
    void StepSoil(int delta);
    void StepPattern(int delta);
    void accept() override;
    void reject() override;

private:
    CSolsTassement backup_;
    QWidget* swatch_;
};

// The dialog of one load case (kinds 1, 2, 3, 4 and 6): title, periods, the kind's fields.
class CDialCasBase : public CDialSaisieBase {
    Q_OBJECT
public:
    CDialCasBase(InputHost& host, CCasCharge& loadCase, const QString& caption, QWidget* parent);
    QLineEdit* title;
    QRadioButton* together;
    QRadioButton* afterPeriods;
    QLineEdit* time;
    QComboBox* unit;
    QListWidget* periods;
    // "=>": adds the typed time with its unit; false with the reason when it is refused.
    bool AddPeriod();
    void RemoveSelectedPeriod();
    void accept() override;
    void reject() override;

protected:
    // The kind's own fields: read and checked, then written; false keeps the dialog open.
    virtual bool StoreFields() = 0;
    QVBoxLayout* form_;
    CCasCharge& case_;
};

class CDialCasEfforts : public CDialCasBase {
    Q_OBJECT
public:
    CDialCasEfforts(InputHost& host, CCasChargeEfforts& c, QWidget* parent = nullptr);
    QTableWidget* grid;

protected:
    bool StoreFields() override;
};

class CDialCasNappe : public CDialCasBase {
    Q_OBJECT
public:
    CDialCasNappe(InputHost& host, CCasChargeNappe& c, QWidget* parent = nullptr);
    QLineEdit* level;

protected:
    bool StoreFields() override;
};

class CDialCasRemblaiInfini : public CDialCasBase {
    Q_OBJECT
public:
    // Without a caption, the window is "Cas 3 : Remblai infini" in the language of the texts.
    CDialCasRemblaiInfini(InputHost& host, CCasChargeRemblaiInfini& c, QWidget* parent = nullptr,
                          const QString& caption = QString());
    QRadioButton* byAltitude;
    QRadioButton* byThickness;
    QLineEdit* altitude;
    QLineEdit* thickness;
    QLineEdit* gamma;
    void ChooseAltitude(bool on);

protected:
    bool StoreFields() override;
};

class CDialCasRemblaiSemiInfini : public CDialCasRemblaiInfini {
    Q_OBJECT
public:
    CDialCasRemblaiSemiInfini(InputHost& host, CCasChargeRemblaiSemiInfini& c, QWidget* parent = nullptr);
    QLineEdit* width;
    QLineEdit* axis;
    QCheckBox* buoyancy;

protected:
    bool StoreFields() override;
};

class CDialCasRemblaiTrapeze : public CDialCasBase {
    Q_OBJECT
public:
    // `shared`: the abscissae and the range belong to an older trapezoidal fill and are not shown.
    CDialCasRemblaiTrapeze(InputHost& host, CCasChargeRemblaiTrapeze& c, bool shared, QWidget* parent = nullptr);
    QLineEdit *h, *bg, *bd, *b, *axis, *gamma, *abscissa, *x1, *x2;
    QListWidget* abscissae;
    bool AddAbscissa();

protected:
    bool StoreFields() override;
    bool shared_;
};

// Load-case operations of the panel and of the list dialog. Each ends with the panel refreshed.
// Adds a case of kind 1, 2, 3, 4 or 6 through its dialog (kind 5 has none); "Annuler" removes it.
void AddLoadCase(InputHost& host, int kind, QWidget* parent);
void ModifyLoadCase(InputHost& host, int index, QWidget* parent);
void DeleteLoadCase(InputHost& host, int index);
void MoveLoadCase(InputHost& host, int index, int delta);

// "Cas de charge": the list of the load cases with the panel's buttons.
class CDialListeCasCharge : public CDialSaisieBase {
    Q_OBJECT
public:
    CDialListeCasCharge(InputHost& host, QWidget* parent = nullptr);
    QListWidget* list;
    void Fill();
    void accept() override { OnOK(); }
    // The buttons by their ids: 1034 "Modifier", 1036 "Supprimer", 1039 "Haut", 1040 "Bas" and
    // 1042 to 1047, the load kinds 1 to 6.
    QPushButton* Button(int id) const {
        const auto it = buttons_.find(id);
        return it == buttons_.end() ? nullptr : it->second;
    }

private:
    std::map<int, QPushButton*> buttons_;
};

}  // namespace lumarel
