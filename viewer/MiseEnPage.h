#pragma once
// The page-setup dialog "Mise en page" without its window: seven whole-number fields (margins,
// graph size and zoom on an upright A4 sheet, in mm and percent) kept consistent as the user
// moves a slider or presses a button, and the check made when the user accepts.
//
//   CDialMiseEnPage dlg;
//   dlg.OnInitDialog(doc.Calibrage());
//   dlg.OnSlider(CDialMiseEnPage::kZoom, 100);        // width 191, height 266, right and bottom follow
//   CCalibrage accepted;
//   if (dlg.Validate(doc.Calibrage(), accepted, &textId)) doc.ApplyCalibrage(accepted);
//
// The graph is 1.91 mm wide and 2.66 mm tall per percent of zoom; the slider handlers use the
// ratios of these two as stored doubles and truncate their products, so a result can fall one
// below the exact ratio (the graph-height slider at 266 gives zoom 100 and width 190).
#include "viewer/Calibrage.h"

namespace resqesh {

class CDialMiseEnPage {
public:
    enum Field { kLeft, kRight, kTop, kBottom, kWidth, kHeight, kZoom, kFieldCount };
    // Control ids of the edits and of the sliders of each field.
    static constexpr int kEditIds[kFieldCount] = {1043, 1044, 1045, 1046, 1047, 1048, 1009};
    static constexpr int kSliderIds[kFieldCount] = {1036, 1037, 1039, 1041, 1040, 1038, 1042};

    struct Range {
        int low = 0;
        int high = 0;
    };

    // Fills the fields from the calibration.
    void OnInitDialog(const CCalibrage& calibrage);

    int Get(Field field) const { return fields_[field]; }
    // A value the user typed into an edit.
    void Set(Field field, int value) { fields_[field] = value; }
    // The range of a field's slider for the present values.
    Range SliderRange(Field field) const;

    // A slider is released at a position.
    void OnSlider(Field field, int position);
    void OnCentreHorizontally();
    void OnCentreVertically();
    // "Valeurs par défaut": the caller puts the default calibration in force at once; the fields
    // are filled as when the dialog opens.
    void OnDefaults();

    // On OK: the calibration with the typed zoom and margins. False when the zoom is outside
    // 10..100 % or the margins leave no room for the graph on the sheet; textId then says why
    // (the dialog stays open).
    bool Validate(const CCalibrage& current, CCalibrage& accepted, int* textId = nullptr) const;

    // The preview: the sheet (387, 10)-(585, 290) and the graph inside it, in dialog pixels.
    struct Preview {
        int pageLeft = 387, pageTop = 10, pageRight = 585, pageBottom = 290;
        int graphLeft = 0, graphTop = 0, graphRight = 0, graphBottom = 0;
    };
    Preview PreviewRectangles() const;

private:
    void RightFollows();
    void BottomFollows();

    int fields_[kFieldCount] = {};
};

} // namespace resqesh
