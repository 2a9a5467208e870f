#pragma once
// CDialSaisieZone: the modeless zone input over the data sketch. The frame creates it hidden and
// shows it through its popup placer; while shown, the view feeds it the mouse depths and paints its
// marks. "Affecter" writes at once; "Fermer", Escape and Enter hide it.

#include <functional>
#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/soil/ZoneInputCore.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CDialSaisieZone : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialSaisieZone(QWidget* parent = nullptr);
    ~CDialSaisieZone() override;

    ZoneInputCore& Core() { return *core_; }
    // Command "Saisie par zone": a new input from the first bound, the texts in the current language.
    void StartZoneInput();
    // The texts in the current language, the input where it is (a language chosen while it is open).
    void TranslateTexts();
    // The controls for the mode and the step (also after the view fed a click).
    void UpdateControls();
    // The view's mouse: the bound of the current step follows the depth; a click may complete it.
    void OnMouseDepth(double depth);
    void OnClickDepth(double depth, double topDepth, double bottomDepth);

    void OnOK() override { OnCancel(); }
    void OnCancel() override;

    // What the frame does when the dialog hides (its popup placer forgets it, the view repaints) and
    // after a write (the view repaints).
    std::function<void()> onClose;
    std::function<void()> onChanged;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnChoose(int radio);
    void OnAssign();
    bool ReadValue();

    std::unique_ptr<ZoneInputCore> core_;
    std::map<int, QLabel*> labels_;
    std::map<int, QRadioButton*> radios_;
    QLineEdit* value_ = nullptr;
    QPushButton* assign_ = nullptr;
    QLabel* why_ = nullptr; // why no parameter can be chosen, when none can
    std::map<int, QPushButton*> buttons_;
};
