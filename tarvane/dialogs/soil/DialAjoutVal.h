#pragma once
// CDialAjoutVal: the values to assume below the deepest point of a sounding that stops short of the
// depth a calculation needs. OK hands the typed fields to the caller, which adds the two points;
// Cancel, Escape and the close box end the calculation.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QDialog>

#include "tarvane/dialogs/soil/AjoutValCore.h"

class QComboBox;
class QLineEdit;

class CDialAjoutVal : public QDialog {
    Q_OBJECT
public:
    CDialAjoutVal(const CValPressio& sounding, SoundingExtensionMode mode, int testKind, int standard,
                  const std::string& explanation, QWidget* parent = nullptr);

    void accept() override;
    // The fields as OK read them (after Accepted).
    const SoundingExtensionFields& Typed() const { return typed_; }

private:
    std::unique_ptr<AjoutValCore> core_;
    std::map<int, QLineEdit*> edits_;
    QComboBox* formation_ = nullptr;
    SoundingExtensionFields typed_;
};
