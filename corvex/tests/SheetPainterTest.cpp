#include <gtest/gtest.h>

#include "corvex/ProblemRecords.h"
#include "corvex/SheetPainter.h"
#include "platform/gfx/RecordingDC.h"

namespace corvex {
namespace {

TEST(SheetPainter, DottedLinesDrawWholeDashesOnly)
{
    platform::RecordingDC dc;
    const SheetTransform screen = SheetTransform::ForScreen(0, 0);
    DrawDottedLine(dc, screen, 0, 10, 9, 10);  // dashes [0,2] and [4,6]; [8,10] would pass 9
    DrawDottedLine(dc, screen, 5, 0, 5, 6);    // [0,2] and [4,6] down x = 5
    DrawDottedLine(dc, screen, 9, 10, 0, 10);  // backwards: nothing
    const auto segments = dc.segments();
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].from, (platform::Point{0, 10}));
    EXPECT_EQ(segments[0].to, (platform::Point{2, 10}));
    EXPECT_EQ(segments[1].from, (platform::Point{4, 10}));
    EXPECT_EQ(segments[1].to, (platform::Point{6, 10}));
    EXPECT_EQ(segments[3].to, (platform::Point{5, 6}));

    // The figures pass coordinates that already hold the page origin: on paper each end is only
    // scaled and counted upwards, 4 x 18 and -(10 x 18).
    platform::RecordingDC paper;
    DrawDottedLine(paper, SheetTransform::ForPrinter(kModeNembra), 4, 10, 6, 10);
    ASSERT_EQ(paper.segments().size(), 1u);
    EXPECT_EQ(paper.segments()[0].from, (platform::Point{4 * 18, -10 * 18}));
}

TEST(SheetPainter, ProductStripAndLogoByMode)
{
    struct Case {
        int mode;
        platform::Rect strip;
    };
    // Landscape sheets: a vertical strip from (55, 0), 40 wide and 600 long; the portrait sheet:
    // horizontal from (0, 990), 800 long and 40 high. The screen transform here pans by (10, 5).
    const Case cases[] = {{kModeCorvex, {65, 5, 105, 605}}, {kModeNembra, {65, 5, 105, 605}},
                          {kModeOstrel, {10, 995, 810, 1035}}};
    for (const Case& c : cases) {
        CorvexProblem p;
        p.ProblemMode = c.mode;
        platform::RecordingDC dc;
        SheetLogos logos;
        logos.vertical = platform::Image(30, 150);
        logos.horizontal = platform::Image(199, 39);
        int figureCalls = 0;
        PaintSheet(dc, SheetTransform::ForScreen(10, 5), p, logos,
                   [&](platform::DeviceContext&, const SheetTransform&, const CorvexProblem&) { ++figureCalls; });
        EXPECT_EQ(figureCalls, 1);
        bool strip = false, logo = false;
        for (const platform::DrawCall& call : dc.calls()) {
            strip = strip || (call.op == platform::DrawOp::Rectangle && call.rect == c.strip);
            if (call.op == platform::DrawOp::Image)
                logo = c.mode == kModeOstrel ? call.rect == (platform::Rect{12, 1085, 211, 1124})
                                             : call.rect == (platform::Rect{11, 6, 41, 156});
        }
        EXPECT_TRUE(strip) << "mode " << c.mode;
        EXPECT_TRUE(logo) << "mode " << c.mode;
        bool named = false;
        for (const platform::DrawnText& t : dc.texts())
            named = named || t.text == "Pescadin v1.2 - Corvex";
        EXPECT_TRUE(named);
    }
}

}  // namespace
}  // namespace corvex
