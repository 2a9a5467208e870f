/*
 * Keeps seven whole-number fields of a page layout in step: a change of one size derives the zoom
 * and the other size, then the margins that fill the rest of the sheet. OnInitDialog has to come
 * first, as the other methods work on the fields it fills. Left and top give way only when the
 * graph would run off the right or lower edge. Validate turns zoom, left and top back into a
 * calibration.
 */
#include "viewer/MiseEnPage.h"

#include <algorithm>
#include <cmath>

namespace resqesh {

namespace {

// Cuts towards zero. The clamp comes first because converting a double beyond the range of int is
// undefined.
int Trunc(double v)
{
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

} // namespace

void CDialMiseEnPage::OnInitDialog(const CCalibrage& c)
{
    fields_[kLeft] = Trunc(c.leftMargin);
    fields_[kTop] = Trunc(c.topMargin);
    fields_[kZoom] = Trunc(c.zoom * 100.0);
    // Sizes come from the whole-number zoom, and right and bottom from the sizes, so the order
    // matters. Zoom 1.0 with margins 10 and 15 gives width 191, right 9, height 266 and bottom 16.
    fields_[kWidth] = Trunc(fields_[kZoom] * kGraphWidthPerPercent);
    fields_[kRight] = kPaperWidthMm - fields_[kLeft] - fields_[kWidth];
    fields_[kHeight] = Trunc(fields_[kZoom] * kGraphHeightPerPercent);
    fields_[kBottom] = kPaperHeightMm - fields_[kHeight] - fields_[kTop];
}

CDialMiseEnPage::Range CDialMiseEnPage::SliderRange(Field field) const
{
    switch (field) {
    case kLeft:
    // The margin can travel over what the graph leaves free: 19 mm at width 191. A typed width
    // above the sheet's gives 0 instead of a reversed range.
    case kRight: return {0, std::max(0, kPaperWidthMm - fields_[kWidth])};
    case kTop:
    case kBottom: return {0, std::max(0, kPaperHeightMm - fields_[kHeight])};
    case kWidth: return {19, 191};
    case kHeight: return {27, 266};
    case kZoom: return {10, 100};
    default: return {};
    }
}

void CDialMiseEnPage::RightFollows()
{
    // Needs the new width in place. With left 30 and width 191 the right margin would be -11, so
    // it becomes 0 and left moves to 19.
    fields_[kRight] = kPaperWidthMm - fields_[kLeft] - fields_[kWidth];
    if (fields_[kRight] < 0) {
        fields_[kRight] = 0;
        fields_[kLeft] = kPaperWidthMm - fields_[kWidth];
    }
}

void CDialMiseEnPage::BottomFollows()
{
    fields_[kBottom] = kPaperHeightMm - fields_[kTop] - fields_[kHeight];
    if (fields_[kBottom] < 0) {
        fields_[kBottom] = 0;
        fields_[kTop] = kPaperHeightMm - fields_[kHeight];
    }
}

void CDialMiseEnPage::OnSlider(Field field, int position)
{
    int* f = fields_;
    switch (field) {
    case kLeft:
        f[kLeft] = position;
        f[kRight] = kPaperWidthMm - f[kWidth] - f[kLeft];
        break;
    case kRight:
        f[kRight] = position;
        f[kLeft] = kPaperWidthMm - f[kWidth] - f[kRight];
        break;
    case kTop:
        f[kTop] = position;
        f[kBottom] = kPaperHeightMm - f[kHeight] - f[kTop];
        break;
    case kBottom:
        f[kBottom] = position;
        f[kTop] = kPaperHeightMm - f[kHeight] - f[kBottom];
        break;
    case kHeight:
        f[kHeight] = position;
        // Each size is set before the call that derives its margin.
        f[kZoom] = Trunc(position * 0.37593984962406013);
        BottomFollows();
        f[kWidth] = Trunc(position * 0.7180451127819548);
        RightFollows();
        break;
    case kWidth:
        f[kWidth] = position;
        // Width 100 gives zoom 52 and height 139.
        f[kZoom] = Trunc(position * 0.5235602094240838);
        RightFollows();
        f[kHeight] = Trunc(position * 1.3926701570680629);
        BottomFollows();
        break;
    case kZoom:
        f[kZoom] = position;
        f[kWidth] = Trunc(position * kGraphWidthPerPercent);
        f[kHeight] = Trunc(position * kGraphHeightPerPercent);
        RightFollows();
        BottomFollows();
        break;
    default: break;
    }
}

void CDialMiseEnPage::OnCentreHorizontally()
{
    // An odd sum loses its half: 10 and 9 become 9 and 9.
    fields_[kLeft] = fields_[kRight] = (fields_[kLeft] + fields_[kRight]) / 2;
}

void CDialMiseEnPage::OnCentreVertically()
{
    fields_[kTop] = fields_[kBottom] = (fields_[kTop] + fields_[kBottom]) / 2;
}

void CDialMiseEnPage::OnDefaults()
{
    OnInitDialog(CCalibrage{});
}

bool CDialMiseEnPage::Validate(const CCalibrage& current, CCalibrage& accepted, int* textId) const
{
    const int zoom = fields_[kZoom];
    if (zoom < 10 || zoom > 100) {
        if (textId)
            *textId = 58015;
        return false;
    }
    if (!MarginsLeaveRoomForGraph(zoom * 0.01, fields_[kLeft], fields_[kTop])) {
        if (textId)
            *textId = 58013;
        return false;
    }
    // Starting from current keeps whatever else the calibration holds. accepted is left untouched
    // on both refusals above.
    accepted = current;
    accepted.zoom = zoom * 0.01;
    accepted.leftMargin = fields_[kLeft];
    accepted.topMargin = fields_[kTop];
    return true;
}

CDialMiseEnPage::Preview CDialMiseEnPage::PreviewRectangles() const
{
    Preview p;
    // Multiplying before dividing keeps the precision of whole numbers: a left margin of 21 mm
    // gives 4158 / 210 = 19 pixels, so x is 406.
    p.graphLeft = 387 + fields_[kLeft] * 198 / 210;
    p.graphTop = 10 + fields_[kTop] * 280 / 297;
    p.graphRight = 585 - fields_[kRight] * 198 / 210;
    p.graphBottom = 290 - fields_[kBottom] * 280 / 297;
    return p;
}

} // namespace resqesh
