// The right column of the shallow page: the footing block with a series on B, its place, and the
// seismic block only with a seismic load case.

#include <gtest/gtest.h>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include "ResultProjects.h"

using platform::RecordingDC;

namespace {

using resultsheettest::Draw;

} // namespace

// A series on B from 1 to 2 m: the area range by shape. Working: square 1 and 4 m2; circle
// pi/4 x 1 = 0.785 and pi/4 x 4 = 3.14 m2; strip 1 and 2 m2 per metre. The strip's project was saved
// with the English interface: its parameter is still recognised under the French one.
TEST(RightColumn, SeriesOnTheWidthShowsTheAreaRangeOfTheShape)
{
    resultsheettest::LoadTexts();
    struct Case {
        int shape;
        const char* area;
        const char* savedName; // the parameter's name as read from a project file, null: chosen here
    };
    const Case cases[] = {{0, "Aire A = 1 \u00E0 4 m\u00B2", nullptr},
                          {2, "Aire A = 0.785 \u00E0 3.14 m\u00B2", nullptr},
                          {3, "Aire A = 1 \u00E0 2 m\u00B2", "B (width)"}};
    for (const Case& c : cases) {
        CProjet p;
        p.calcModule = 0;
        p.ConfigSortie.g_testKind = 0;
        p.ConfigSortie.g_foundationKind = 0;
        p.ConfigSortie.g_standard = 3;
        p.ConfigSortie.g_calcKind = 1;
        if (c.savedName != nullptr)
            p.ConfigSortie.SetSeriesParam1FromText(c.savedName);
        else
            p.ConfigSortie.SetSeriesParam1(1629);
        p.ConfigSortie.dSeriesMin1 = 1.0;
        p.ConfigSortie.dSeriesMax1 = 2.0;
        p.Fondation.nForme = c.shape;
        RecordingDC dc;
        Draw(dc, p);
        const auto area = dc.findText(c.area);
        ASSERT_TRUE(area) << c.area << "\n" << dc.dump();
        // Title line at 27 on its base line, then the dimension (30) and area (45) lines.
        EXPECT_EQ(area->at, (platform::Point{475, 45}));
    }
}

TEST(RightColumn, SeismicBlockOnlyWithASeismicLoadCase)
{
    auto plain = resultsheettest::Compute("semelle-pressio.tvx");
    auto seismic = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) { resultsheettest::MakeLongFootingCase(p, 3); });
    ASSERT_TRUE(plain.ran);
    ASSERT_TRUE(seismic.ran);
    RecordingDC a, b;
    Draw(a, *plain.project);
    Draw(b, *seismic.project);
    EXPECT_FALSE(a.findText("S\u00E9isme"));
    const auto title = b.findText("S\u00E9isme");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->at.x, 475);
    // The footing block's frame starts at the top of the column.
    bool frame = false;
    for (const auto* call : b.callsOf(platform::DrawOp::Polyline))
        frame = frame || (call->points.size() == 5 && call->points[0] == platform::Point{470, 10} &&
                          call->points[1] == platform::Point{740, 10});
    EXPECT_TRUE(frame);
}
