#pragma once
// ConfigIso: the colour ramp of the contour pictures (base colours picked, inserted, recoloured and
// deleted on the painted ramp, the band count by its arrows) and the size of their result grid.
// The ramp changes the configuration at once; Cancel, Escape and the close box put it back.

#include <memory>

#include <QDialog>

#include "tarvane/dialogs/config/IsoColoursCore.h"

class QLineEdit;
class QSpinBox;

class ConfigIso : public QDialog {
    Q_OBJECT
public:
    explicit ConfigIso(QWidget* parent = nullptr);
    ~ConfigIso() override;

    void accept() override;
    void reject() override;
    IsoColoursCore& Core() { return *core_; }
    QWidget* Ramp() const { return ramp_; }

private:
    void Repaint();
    std::unique_ptr<IsoColoursCore> core_;
    QWidget* ramp_ = nullptr;
    QWidget* swatch_ = nullptr;
    QSpinBox* bands_ = nullptr;
    QLineEdit* gridX_ = nullptr;
    QLineEdit* gridY_ = nullptr;
};
