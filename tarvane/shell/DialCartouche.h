#pragma once
// CDialCartouche: the eight texts of the title block printed on the result sheets and notes. It
// works on its own copies and writes them into the project only on "Terminer", which marks the
// project modified even when nothing changed; "Annuler" and Escape store nothing.

#include <array>

#include "tarvane/controls/TarvaneDialog.h"

class QLineEdit;
class QPushButton;

class CDialCartouche : public CTarvaneDialog {
    Q_OBJECT
public:
    explicit CDialCartouche(QWidget* parent = nullptr);

    // The fields in the order of the title block: title, three comment lines, job reference,
    // user initials, figure type, figure number.
    QLineEdit* Field(int index) const { return fields_[static_cast<std::size_t>(index)]; }
    QPushButton* DoneButton() const { return done_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Enter presses "Terminer".
    void OnOK() override;
    void OnDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 8> fields_{};
    QPushButton* done_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The name of a limited field in the warning of a text typed past its limit: the title's label or
// the comment label followed by the line number; empty for a field without limit.
std::string CartoucheFieldName(int index);
