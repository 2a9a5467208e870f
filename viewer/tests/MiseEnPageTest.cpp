/*
 * Checks the page layout dialog without a window: each test fills it from a default calibration,
 * moves sliders or sets fields, then reads back the values. The sliders must keep margins and
 * graph size in step on a 210 x 297 mm sheet, and validation must hand over a calibration only
 * when zoom and margins fit.
 */
#include <gtest/gtest.h>

#include "viewer/MiseEnPage.h"

using namespace resqesh;
using D = CDialMiseEnPage;

namespace {

// Margins and sizes in millimetres, zoom in percent; the expected values below are brace lists in
// this order.
struct Fields {
    int left, right, top, bottom, width, height, zoom;
};

void ExpectFields(const D& dlg, const Fields& f, const char* why)
{
    EXPECT_EQ(dlg.Get(D::kLeft), f.left) << why;
    EXPECT_EQ(dlg.Get(D::kRight), f.right) << why;
    EXPECT_EQ(dlg.Get(D::kTop), f.top) << why;
    EXPECT_EQ(dlg.Get(D::kBottom), f.bottom) << why;
    EXPECT_EQ(dlg.Get(D::kWidth), f.width) << why;
    EXPECT_EQ(dlg.Get(D::kHeight), f.height) << why;
    EXPECT_EQ(dlg.Get(D::kZoom), f.zoom) << why;
}

} // namespace

TEST(MiseEnPage, FieldsFollowTheSliders)
{
    // Defaults: zoom 95, width trunc(95 x 1.91 = 181.45) = 181, height trunc(95 x 2.66 = 252.7) = 252,
    // right 210 - 8 - 181 = 21, bottom 297 - 252 - 15 = 30.
    D dlg;
    dlg.OnInitDialog(CCalibrage{});
    ExpectFields(dlg, {8, 21, 15, 30, 181, 252, 95}, "defaults");

    // Left and top stay put while right and bottom take what is left: 210 - 8 - 191 = 11, 297 - 15
    // - 266 = 16.
    dlg.OnSlider(D::kZoom, 100);
    ExpectFields(dlg, {8, 11, 15, 16, 191, 266, 100}, "zoom 100: 191 x 266 mm");

    // Height 266: zoom trunc(266 x 0.3759...) = 100, width trunc(266 x 0.71804...) = 190 (not 191).
    dlg.OnInitDialog(CCalibrage{});
    // 40 + 266 = 306 overruns the sheet by 9 mm, which the top margin must give up.
    dlg.Set(D::kTop, 40);
    dlg.OnSlider(D::kHeight, 266);
    ExpectFields(dlg, {8, 12, 31, 0, 190, 266, 100}, "height 266 under a top margin of 40: bottom 0, top 31");

    dlg.OnInitDialog(CCalibrage{});
    dlg.OnSlider(D::kLeft, 0);
    EXPECT_EQ(dlg.Get(D::kRight), 29);
    // The spare 29 mm halves to 14 on both sides, so the fields add up to 209, not 210.
    dlg.OnCentreHorizontally();
    EXPECT_EQ(dlg.Get(D::kLeft), 14);
    EXPECT_EQ(dlg.Get(D::kRight), 14);
    EXPECT_EQ(dlg.SliderRange(D::kLeft).high, 210 - 181);

    const D::Preview p = dlg.PreviewRectangles();
    // Integer arithmetic, multiplying first: 14 * 198 / 210 = 13, giving 400.
    EXPECT_EQ(p.graphLeft, 387 + 14 * 198 / 210);
    EXPECT_EQ(p.graphBottom, 290 - 30 * 280 / 297);
}

TEST(MiseEnPage, AcceptsOnlyAZoomAndMarginsThatFitTheSheet)
{
    struct Case {
        int zoom, left, top;
        bool accepted;
        int textId;
        const char* why;
    };
    const Case cases[] = {
        {95, 8, 15, true, 0, "defaults"},
        {100, 19, 31, true, 0, "191 + 19 = 210 and 266 + 31 = 297: the sheet exactly"},
        {100, 20, 15, false, 58013, "the graph runs 1 mm past the right edge"},
        {50, -1, 15, false, 58013, "a negative margin"},
        {50, 8, 300, false, 58013, "a top margin below the sheet"},
        {9, 8, 15, false, 58015, "zoom under 10 %"},
        {101, 8, 15, false, 58015, "zoom over 100 %"},
    };
    for (const Case& c : cases) {
        D dlg;
        dlg.OnInitDialog(CCalibrage{});
        dlg.Set(D::kZoom, c.zoom);
        dlg.Set(D::kLeft, c.left);
        dlg.Set(D::kTop, c.top);
        CCalibrage accepted;
        // Differs from the default 0.95, so a refused case that still wrote its result would show.
        accepted.zoom = 0.2;
        int textId = 0;
        EXPECT_EQ(dlg.Validate(CCalibrage{}, accepted, &textId), c.accepted) << c.why;
        EXPECT_EQ(textId, c.textId) << c.why;
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(accepted.zoom, c.zoom * 0.01) << c.why;
            EXPECT_DOUBLE_EQ(accepted.leftMargin, c.left) << c.why;
        } else {
            EXPECT_DOUBLE_EQ(accepted.zoom, 0.2) << c.why << ": nothing taken";
        }
    }
}
