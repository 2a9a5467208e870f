#pragma once
// CDialRemblai: the embankment of the shallow module (finite or infinite, symmetric, berms, crest,
// height, slopes, fill, base level, purge, compressible layer, surcharge and preloading). Its
// geometry follows the fields as the user types, with the base width and length and the plan or
// cross-section redrawn at each keystroke. Enter is "Terminer"; Escape and the close box are "Annuler".

#include <map>
#include <memory>

#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/dialogs/foundation/EmbankmentEditor.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

class CDialRemblai : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialRemblai(QWidget* parent = nullptr);
    ~CDialRemblai() override;

    void OnOK() override;

    // The drawing area (plan or cross-section).
    QWidget* Drawing() const { return drawing_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every way out but "Terminer" puts the embankment back as it was.
    void RestoreOpeningState() override;

private:
    // The fields' texts into the editor (the fields kept until "Terminer").
    void PassFields();
    // After a radio button, check box or list was refused: its stored state shown again, the focus on
    // the field that is not a number.
    void Refused(int badField);
    void ShowState();
    void ShowBase();
    std::unique_ptr<EmbankmentEditor> editor_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QComboBox*> lists_;
    std::map<int, QAbstractButton*> buttons_;
    std::map<int, QWidget*> byId_;
    QWidget* drawing_ = nullptr;
};
