#pragma once
// CDialModifValPressio: the one-row editor of a sounding point clicked on the data sketch. The frame
// creates it hidden and shows it through its popup placer; Enter, or the next click on the view,
// writes the row back (the sounding sorted again), Escape hides it unchanged.

#include <functional>
#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/soil/PointEditorCore.h"

class QComboBox;
class QLabel;
class QLineEdit;

class CDialModifValPressio : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialModifValPressio(QWidget* parent = nullptr);
    ~CDialModifValPressio() override;

    PointEditorCore& Core() { return *core_; }
    // The picked point of the current sounding: lays the row out for the mode and fills it. False
    // when the mode has no row or the point does not exist: the editor is not to be shown.
    bool PrepareForPickedPoint(int index);
    // The texts in the current language (a language chosen while the row is shown).
    void TranslateTexts();

    // Writes the row back; a bad field or a refused value keeps the editor shown.
    void OnOK() override;
    void OnCancel() override;

    // What the frame does when the editor hides (its popup placer forgets it) and after a write.
    std::function<void()> onClose;
    std::function<void()> onChanged;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void WriteControls();
    std::unique_ptr<PointEditorCore> core_;
    std::map<int, QWidget*> widgets_;
    QComboBox* soilCode_ = nullptr;
    QComboBox* formation_ = nullptr;
};
