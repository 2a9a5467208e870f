#pragma once
// CDialFondProf: the deep foundation of the deep module (piles, rigid inclusions, the single pile
// under lateral loads) in one tabbed window. Its pages write every change into the project at once;
// "Terminer" checks the data and adds the fill to the soundings when the head stands above the
// ground; "Annuler", Escape and the close box put back the pile, the inclusion and the general data
// as they were at opening.
//
// Controls carry their numeric id as object name; each page is the widget named "page<N>" (1 to 6).

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/foundation/DeepFoundationControlStates.h"
#include "tarvane/dialogs/foundation/DeepFoundationSnapshot.h"

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QTabWidget;
class QWidget;
class PileTypePictureView;

// Paints the picture of the pile types by depth (W x H pixels), red while the pointer is over it.
void PaintPileTypePicture(QPainter& painter, CFondationProf& pile, int W, int H, bool hover);

class CDialFondProf : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialFondProf(QWidget* parent = nullptr);
    ~CDialFondProf() override;

    void OnOK() override;

    QTabWidget* Tabs() const { return tabs_; }
    // Shows and enables the controls that apply to the data as it now stands.
    void UpdateControlStates();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every way out but "Terminer" leaves the project as it was at opening.
    void RestoreOpeningState() override;
    // The pointer near the picture of pile types (within 5 pixels) paints it hovered.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct NumberBinding {
        int page = 0;
        QLineEdit* edit = nullptr;
        std::function<void(double)> store; // takes the number typed (rounding is the store's)
    };

    QWidget* BuildPage1();
    QWidget* BuildPage2();
    QWidget* BuildPage3();
    QWidget* BuildPage4();
    QWidget* BuildPage5();
    QWidget* BuildPage6();

    QLabel* Label(int page, QWidget* parent, int id, int text);
    QLineEdit* Number(int page, QWidget* parent, int id, double shown, std::function<void(double)> store);
    QLineEdit* ReadOnly(int page, QWidget* parent, int id);
    QAbstractButton* Check(int page, QWidget* parent, int id, int text, bool checked, std::function<void(bool)> store);
    QAbstractButton* Radio(int page, QWidget* parent, int id, int text, bool checked, std::function<void()> chosen);
    QAbstractButton* Button(int page, QWidget* parent, int id, int text, std::function<void()> clicked);
    QGroupBox* Group(int page, QWidget* parent, int id, int text);
    void Register(int page, int id, QWidget* widget);
    QWidget* Control(int page, int id) const;
    void SetBuddy(int page, int labelId, int fieldId);

    // Writes into the pile and, under rigid inclusions, the inclusion too.
    void WritePile(const std::function<void(CFondationProf&)>& write);
    DeepFoundationMode Mode() const { return mode_; }
    void FillElementTypeList();
    void ElementTypeChosen(int position);
    // The group of the pile class offered; with offerLeavingCheck, a class without one offers to leave
    // the concrete check.
    void MatchConcreteGroup(bool offerLeavingCheck);
    void ShowPage6Derived();
    void ShowFieldsForModel();
    void HeadLevelTyped(const QString& text);
    void BaseLevelTyped(const QString& text);
    void SectionShapeChosen(bool circular);
    bool CheckFormulas();
    void PileTypeIntervalsDialog();

    DeepFoundationMode mode_;
    DeepFoundationSnapshot snapshot_;
    bool uniformCategory_ = true;
    QTabWidget* tabs_ = nullptr;
    std::map<int, QWidget*> pages_;
    std::map<std::pair<int, int>, QWidget*> byId_;
    std::map<std::pair<int, int>, int> buddies_; // label -> field of the same page
    std::vector<NumberBinding> numbers_;
    std::vector<int> typeCodes_; // code of each entry of the element-type list
    std::vector<int> micropileCodes_;
    PileTypePictureView* picture_ = nullptr;
};
