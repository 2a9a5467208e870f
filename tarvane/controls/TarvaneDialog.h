#pragma once
// CTarvaneDialog: the base of the program's modal input dialogs. Its three ways of closing (OK,
// Cancel and a close with another result) end the dialog and then refresh the dashboard, so that
// the dashboard always shows which input steps the current mode still needs.
//
//   class CDialTitre : public CTarvaneDialog {
//       bool UpdateData(bool save) override { ...move the fields into the project, false on a bad field... }
//       void RestoreOpeningState() override { restoreCopy(); }   // on Cancel, Escape, the close box
//   };
//
// NumericFieldFilter is what the numeric entry fields of the input dialogs apply while the user
// types: digits and points are kept, a decimal comma becomes a point, a minus sign is kept only in
// front of a field that accepts negative values, and any other character is refused visibly (a
// tooltip says what the field takes).

#include <QDialog>
#include <QObject>
#include <QString>
#include <QValidator>

#include <string>

#include "platform/qt/WindowTitle.h"
#include "tarvane/controls/NumericFilter.h"

class QBoxLayout;
class QLineEdit;
class QPushButton;

class CTarvaneDialog : public QDialog {
    Q_OBJECT
public:
    explicit CTarvaneDialog(QWidget* parent = nullptr);

    // Exchanges the fields' data into the members (save = true) or the members into the fields;
    // false keeps the dialog open (a bad field has been reported). The base has nothing to exchange.
    virtual bool UpdateData(bool save);

    // OK: the data exchange, then, when it succeeded, the end of the dialog with Accepted; the
    // dashboard is refreshed in every case, also when the dialog stays open.
    virtual void OnOK();
    // Cancel (also Escape and the window's close button): the opening state put back, then the end
    // with Rejected and the refresh.
    virtual void OnCancel();
    // Ends the dialog with another result, then the refresh; the opening state is put back first
    // unless "Terminer" kept the changes.
    virtual void EndDialogAndRefresh(int result);

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    void showEvent(QShowEvent* event) override;

    // For a dialog that writes into the project as the user types and keeps it only on "Terminer":
    // puts back what it changed since it opened. Called on every way out but "Terminer".
    virtual void RestoreOpeningState() {}
    // "Terminer" has stored the changes: ending the dialog no longer puts the opening state back.
    void KeepChanges() { settled_ = true; }

private:
    bool settled_ = false; // kept by "Terminer", or already put back
};

// Widens a small window so that its title shows whole beside the window frame's buttons.
using platform::FitToTitle;

// A button of an input dialog: named by its control id and never the default button, pressed by an
// Enter typed in a field (the dialogs give Enter a meaning of their own); Enter on the button itself,
// once the focus is on it, presses it (ButtonKeys.h). Put at the end of `row` when one is given.
QPushButton* AddDialogButton(QWidget* dialog, int id, const QString& text, QBoxLayout* row = nullptr);

// The name of a field as its label shows it ("Base de la fondation (m) :" gives "Base de la
// fondation (m)"): the label whose buddy it is, else the label before it on its row of the layout;
// empty when it has none.
std::string FieldLabel(const QWidget* field);
// Lets the standard message for a field that is no number name the field by its label
// (controls::SetFieldNames), looking for the control id in the window the user is in. Done once;
// the dialog base, the numeric fields and the lists call it as they are made.
void InstallFieldNames();

// A numeric field's guard: an edit (a key, a paste) that gives a text no number of the field can
// have is refused whole, the field keeping its text, with a beep and a tip that says what the field
// takes; decimal commas become points (NumericFilter.h). A refused edit never reaches the field's
// text: nothing listening to the field (a value stored as it is typed) ever sees it.
class NumericFieldFilter : public QValidator {
    Q_OBJECT
public:
    // Filters `field` from now on (as its validator); owned by the field.
    NumericFieldFilter(QLineEdit* field, NumericSign sign);
    // The words of the last refusal (tests read them; empty before any).
    const std::string& LastRefusal() const { return lastRefusal; }

    State validate(QString& input, int& pos) const override;

signals:
    void Refused() const;

private:
    QLineEdit* field;
    NumericSign sign;
    mutable std::string lastRefusal;
};
