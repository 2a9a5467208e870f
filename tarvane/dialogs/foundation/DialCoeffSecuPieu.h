#pragma once
// CDialCoeffSecuPieu: the 17 partial factors of piles under NF P 94-262, read as the effective values
// or imposed by the user, on a copy of the calculation configuration. OK leaves the edited copy in
// Config(); the opener assigns it back. Cancel, Escape and the close box change nothing.

#include <map>
#include <memory>

#include <QDialog>

#include "tarvane/dialogs/foundation/CoeffSecuPieuCore.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class CDialCoeffSecuPieu : public QDialog {
    Q_OBJECT
public:
    // Works on a copy of `config`; the codes of the toe and the base come from the current project.
    explicit CDialCoeffSecuPieu(const CConfigSortie& config, QWidget* parent = nullptr);

    // OK: ends, or keeps the dialog open on a field that is not a number.
    void accept() override;
    const CConfigSortie& Config() const { return core_->Config(); }

private:
    void ShowFields();
    std::unique_ptr<CoeffSecuPieuCore> core_;
    std::map<int, QLineEdit*> edits_;
    QCheckBox* impose_ = nullptr;
    QLabel* secondRow_ = nullptr;
};

// Runs the dialog over `config` (the global configuration, or an opener's own copy of it) and assigns
// the edited copy back on OK; true on OK.
bool RunCoeffSecuPieu(CConfigSortie& config, QWidget* parent);
