#pragma once
// Lumarel's input: the base of the input dialogs (OK marks the study modified and refreshes the
// panel), the input panel laid over the left of the view, the choice dialog, and the dialogs that
// build the soil profile (layers, interfaces, sub-layer soils and preconsolidation, water table).
#include "lumarel/LumarelStudy.h"

#include <QDialog>
#include <QIcon>
#include <QFrame>

#include <functional>
#include <map>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace lumarel {

// The language file's text `id`, as the windows and dialogs show it.
QString Text(int id);

// What the input dialogs need of the window that hosts them.
class InputHost {
public:
    virtual ~InputHost() = default;
    virtual LumarelStudy& Study() = 0;
    virtual bool AltitudeEntry() const = 0;
    virtual void MarkModified() = 0;
    virtual void RefreshPanel() = 0;
    virtual void RepaintView() = 0;
};

// Shown value of a stored altitude and stored altitude of a typed value: with depth entry a
// depth d below the ground G stands for the altitude G − d.
double ShownPosition(double altitude, double ground, bool altitudeEntry);
double StoredPosition(double shown, double ground, bool altitudeEntry);

// Reads a number typed in an edit, whatever the locale ("2.5" or "2,5"); false for anything else.
// The value is kept at `decimals` decimals as the study keeps it (10, Cv and Cvs 20).
bool ReadNumber(const QLineEdit* edit, double& value, int decimals = 10);
// The name of a field as the user reads it beside the field: its label (without the closing
// " :" or " ="), or its accessible name where no label stands beside it.
QString FieldName(const QWidget* field);
// The row of the last line of `list` in the selected state; -1 when none is. The line Qt makes
// current (focus, keys, a removed neighbour) is not a selection: the buttons that act on a line
// act on this one only.
int SelectedLine(const QListWidget* list);

// The picture on the panel's button of load kind 1 to 6 (specified stresses, water table, infinite
// fill, strip, circular fill, trapezoidal embankment).
inline constexpr int kLoadKindIconWidth = 28, kLoadKindIconHeight = 22;
QIcon LoadKindIcon(int kind);
// The button of load kind 1 to 6 of the panel and of the load-case list: its picture, no text,
// the kind's name in its tooltip.
QPushButton* LoadKindButton(int kind, QWidget* parent);
// The arrows of "Haut" (up) and "Bas" (down), which move the selected load case.
QIcon MoveArrowIcon(bool up);
// A number as the fields and lists show it: whole, as stored.
QString NumberText(double value);

class CDialSaisieBase : public QDialog {
    Q_OBJECT
public:
    CDialSaisieBase(InputHost& host, QWidget* parent, const QString& title);
    // OK: the dialog ends, the study is marked modified when its file would change, and the panel
    // is refreshed. Cancel: the dialog ends and the panel is refreshed.
    void OnOK();
    void OnCancel();
    void reject() override { OnCancel(); }

protected:
    void showEvent(QShowEvent* event) override;
    // Adds OK and Cancel buttons with these captions under the dialog's form (Enter = OK).
    void AddButtons(const QString& ok, const QString& cancel);
    // A number read from an edit; the edit gets the focus and a message tells why when it is not one.
    bool Number(QLineEdit* edit, double& value, int decimals = 10);
    double Ground() { return host_.Study().site.GetAltitudeTN(); }
    double Shown(double altitude) { return ShownPosition(altitude, Ground(), host_.AltitudeEntry()); }
    double Stored(double shown) { return StoredPosition(shown, Ground(), host_.AltitudeEntry()); }
    InputHost& host_;

private:
    // The study file's text as the dialog opened: OK on a study left as it was does not mark it.
    std::string opened_;
};

// "Définition d'une couche": a new layer above or below the existing ones.
class CDialDefinitionCouche : public CDialSaisieBase {
    Q_OBJECT
public:
    CDialDefinitionCouche(InputHost& host, QWidget* parent = nullptr);
    QLineEdit* top;
    QLineEdit* bottom;
    QRadioButton* above;
    QRadioButton* below;
    void ChooseAbove();
    void ChooseBelow();
    void accept() override;
};

// "Modification d'une couche": the sub-layers a layer holds.
class CDialModifCouche : public CDialSaisieBase {
    Q_OBJECT
public:
    CDialModifCouche(InputHost& host, int layer, QWidget* parent = nullptr);
    int layer, first, last, initialFirst, initialLast;
    QRadioButton* shiftAbove;
    QRadioButton* insertAbove;
    QRadioButton* shiftBelow;
    QRadioButton* insertBelow;
    void Step(bool firstValue, int delta);
    void accept() override;

private:
    void Update();
    QLabel* firstLabel_;
    QLabel* lastLabel_;
};

// "Ajout d'une nouvelle interface": cuts a sub-layer in two.
class CDialNouvelleInterface : public CDialSaisieBase {
    Q_OBJECT
public:
    CDialNouvelleInterface(InputHost& host, QWidget* parent = nullptr);
    QLineEdit* position;
    void accept() override;
};

// "Modification de l'interface": position of interface k, and the soil and preconsolidation of
// the sub-layer under it; "Supprimer" removes the interface.
class CDialModifInterface : public CDialSaisieBase {
    Q_OBJECT
public:
    CDialModifInterface(InputHost& host, int k, QWidget* parent = nullptr);
    int k;
    bool upperShown, lowerShown;
    QLineEdit* position;
    QLineEdit* upper;
    QLineEdit* lower;
    QLineEdit* soil;
    QLineEdit* preconsolidation;
    QPushButton* remove;
    void OnRemove();
    void accept() override;
};

// "Modification de la nappe": level and unit weight of water.
class CDialModifNappe : public CDialSaisieBase {
    Q_OBJECT
public:
    CDialModifNappe(InputHost& host, QWidget* parent = nullptr);
    QLineEdit* level;
    QLineEdit* gammaW;
    void accept() override;
};

// "Choix de l'élément à modifier": a number between two bounds, stepped with "<" and ">".
class CDialChoixElement : public QDialog {
    Q_OBJECT
public:
    CDialChoixElement(const QString& prompt, int lower, int upper, QWidget* parent = nullptr);
    int value, lower, upper;
    void Step(int delta);

private:
    QLineEdit* edit_;
};

// The input panel over the left of the view: the counts of the study and the buttons of the
// input dialogs. It only shows and dispatches; the dialogs change the study.
class CDialPanneauSaisie : public QFrame {
    Q_OBJECT
public:
    CDialPanneauSaisie(InputHost& host, QWidget* parent);
    // Shows the study's counts, water table and load cases; the list of load cases is refilled
    // with no line selected. The active layer and interface stay while the study holds them.
    void Refresh();
    // Laid over the left edge of `view`, 2 pixels below its top, unless the results are shown.
    void PlaceOverView(QWidget* view, bool resultDisplay);

    int activeLayer = 0, activeInterface = 0;

    // Operations of the buttons and of the menu.
    void OnNewLayer();
    void OnModifyLayer();
    void ChooseLayerToModify();
    void OnNewInterface();
    void OnModifyInterface();
    void ChooseInterfaceToModify();
    void OnWaterTable();
    void ToggleBottomDrainage();
    void StepLayer(int delta);
    void StepInterface(int delta);

    // Load-case buttons and materials, provided by the window.
    std::function<void()> onMaterials;
    std::function<void(int kind)> onNewLoadCase;  // kind 1..6
    std::function<void(int row)> onModifyLoadCase, onDeleteLoadCase;
    std::function<void(int row, int delta)> onMoveLoadCase;

    QPushButton* Button(int id) const;
    QLineEdit* Field(int id) const;
    QListWidget* LoadCaseList() const { return cases_; }
    QCheckBox* DrainageBox() const { return drainage_; }

private:
    InputHost& host_;
    std::map<int, QPushButton*> buttons_;
    std::map<int, QLineEdit*> fields_;
    QListWidget* cases_;
    QCheckBox* drainage_;
    QScrollArea* scroll_;
};

// Soil-profile operations of the dialogs, kept apart from the widgets so that they are whole or
// not done at all.
// Adds a layer of one sub-layer between the altitudes top and bottom, above or below the others
// (the first layer sets the ground); false with the reason when the profile is full.
bool AddLayer(LumarelStudy& study, double top, double bottom, bool above, std::string* why);
// Layer `index` (0-based) now holds the sub-layers first..last (1-based). Sub-layers it gives up
// go to the neighbouring layer, or form a new layer when asked (or when there is no neighbour);
// sub-layers it takes are taken from its neighbours, and layers left empty go. False with the
// reason, and the table unchanged, when a new layer would pass the maximum.
bool ResizeLayer(CCouches& layers, int index, int first, bool insertAbove, int last, bool insertBelow,
                 std::string* why);

}  // namespace lumarel
