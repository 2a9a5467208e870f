#include "platform/gfx/RecordingDC.h"
#include "platform/gfx/tests/DemoPage.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DemoPage, RecordsWhatThePageDraws)
{
    RecordingDC dc;
    demo::paintDemoPage(dc);

    const auto title = dc.findText("Tassement sous le remblai");
    ASSERT_TRUE(title.has_value()) << dc.dump();
    EXPECT_EQ(title->at, (Point{375, 20}));
    EXPECT_EQ(title->align, TextAlign::Centre);
    EXPECT_EQ(title->font.weight, 800);

    // The formula line runs on from (30, 60); the body and Symbol fonts are 5 units a character.
    // "q = " is 4 characters, so the γ stands at 50 and ends at 55; ".H = 20 x 3.5 = 70 kPa ;  "
    // (26 characters) puts Δσ at 55 + 130 = 185.
    const auto gamma = dc.findText("γ");
    ASSERT_TRUE(gamma.has_value());
    EXPECT_EQ(gamma->at, (Point{50, 60}));
    const auto deltaSigma = dc.findText("Δσ");
    ASSERT_TRUE(deltaSigma.has_value());
    EXPECT_EQ(deltaSigma->at, (Point{185, 60}));
    EXPECT_TRUE(dc.findText("∞").has_value());

    // The purge: a rectangle with the orange backward-diagonal hatch over a transparent background.
    bool purgeFound = false;
    for (const DrawCall* c : dc.callsOf(DrawOp::Rectangle)) {
        if (c->rect != demo::kPurge) continue;
        purgeFound = true;
        EXPECT_EQ(c->state.brush, Brush::hatched(HatchStyle::BackwardDiagonal, demo::kOrange));
        EXPECT_EQ(c->state.backgroundMode, BackgroundMode::Transparent);
    }
    EXPECT_TRUE(purgeFound);

    // The vertical caption: "kv (MPa/m)", 10 characters of 7 (height 15), centred on the
    // diagram's height: y = 120 + (260 - 15) / 2 = 242.
    const auto caption = dc.findText("kv (MPa/m)");
    ASSERT_TRUE(caption.has_value());
    EXPECT_EQ(caption->at, (Point{380, 242}));
    EXPECT_EQ(caption->font.escapement, 900);

    // Six grid lines and their labels, 52 units apart from the bottom of the diagram.
    const auto label100 = dc.findText("100");
    ASSERT_TRUE(label100.has_value());
    EXPECT_EQ(label100->at, (Point{420, 120}));

    // Polygons: the section, five surcharge arrow heads and the moment arrow's head.
    EXPECT_EQ(dc.callsOf(DrawOp::Polygon).size(), 1u + 5u + 1u);
    EXPECT_EQ(dc.callsOf(DrawOp::Pie).size(), 1u);
    EXPECT_EQ(dc.callsOf(DrawOp::Arc).size(), 1u);

    // The 4 x 2 picture fitted in its 300 x 200 box: scale 75, 300 x 150, 25 below the top.
    const auto images = dc.callsOf(DrawOp::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->rect, (Rect{420, 675, 720, 825}));

    // Nothing is written outside the page.
    for (const DrawnText& t : dc.texts()) {
        EXPECT_GE(t.cell.left, 10) << t.text;
        EXPECT_LE(t.cell.right, 740) << t.text;
        EXPECT_GE(t.cell.top, 10) << t.text;
        EXPECT_LE(t.cell.bottom, 1050) << t.text;
    }
}
