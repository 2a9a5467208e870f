#pragma once
// The page-setup dialog "Mise en page" on the screen: for each of the seven fields an edit and a
// slider, the three buttons and a preview of the graph on the sheet. The arithmetic is that of
// CDialMiseEnPage; a slider acts when it is released (or moved by the keyboard or a click on its
// groove), after the values typed in the edits are taken.
//
//   CMiseEnPageDialog dialog(doc.Calibrage(), parent);
//   dialog.SetDefaultsHandler([&] { doc.UseCalibrage(CCalibrage{}); });
//   if (dialog.exec() == QDialog::Accepted) doc.ApplyCalibrage(dialog.Accepted());
#include <QDialog>

#include <functional>

#include "viewer/Calibrage.h"
#include "viewer/MiseEnPage.h"

class QLineEdit;
class QSlider;

namespace resqesh {

class CMiseEnPageDialog : public QDialog {
    Q_OBJECT
public:
    CMiseEnPageDialog(const CCalibrage& calibrage, QWidget* parent = nullptr);

    // Called when "Valeurs par défaut" is pressed: the defaults take effect at once.
    void SetDefaultsHandler(std::function<void()> handler) { defaultsHandler_ = std::move(handler); }
    // The calibration accepted by OK.
    const CCalibrage& Accepted() const { return accepted_; }

    QLineEdit* Edit(CDialMiseEnPage::Field field) const { return edits_[field]; }
    QSlider* Slider(CDialMiseEnPage::Field field) const { return sliders_[field]; }
    const CDialMiseEnPage& Model() const { return model_; }

    void accept() override;

private:
    // Takes the typed values; false after a message when one is not a whole number.
    bool TakeTypedValues();
    void ShowFields();
    void OnSlider(CDialMiseEnPage::Field field);
    void OnButton(void (CDialMiseEnPage::*handler)());

    CCalibrage current_;
    CCalibrage accepted_;
    CDialMiseEnPage model_;
    QLineEdit* edits_[CDialMiseEnPage::kFieldCount] = {};
    QSlider* sliders_[CDialMiseEnPage::kFieldCount] = {};
    QWidget* preview_ = nullptr;
    std::function<void()> defaultsHandler_;
};

} // namespace resqesh
