// The right column of the shallow page: the footing block with a series on B, its place, and the
// seismic block only with a seismic load case.

#include <gtest/gtest.h>

#include <utility>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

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
                          {3, "Aire A = 1 \u00E0 2 m\u00B2/m", "B (width)"}}; // a strip, per metre run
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

// A strip of B = 1.5 m is computed per metre run: both lines of its box give the area in m² per
// metre, A = 1.5 x 1 = 1.5 m²/m.
TEST(RightColumn, AStripsAreaIsPerMetreRunOnBothLines)
{
    auto strip = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) {
        p.Fondation.nForme = 3;
        p.Fondation.dB = 1.5;
    });
    ASSERT_TRUE(strip.ran);
    RecordingDC dc;
    Draw(dc, *strip.project);
    EXPECT_TRUE(dc.findText("B = 1.5 m (A = 1.5 m\u00B2/m)")) << dc.dump();
    EXPECT_TRUE(dc.findText("Aire A = 1.5 m\u00B2/m")) << dc.dump();
    EXPECT_FALSE(dc.findText("Aire A = 1.5 m\u00B2"));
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

namespace {

bool DrawsTextHolding(const RecordingDC& dc, const std::string& part)
{
    for (const platform::DrawnText& t : dc.texts())
        if (t.shown.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace

// The data blocks of a series show a varied value as its range, and what moves with it too: the base
// of a footing goes down with its embedment (base 1.5 m, D from 1 to 3 m: 1.5 to 3.5 m), the toe of a
// pile follows its length below a head at 2 m (L from 8 to 10 m: 10 to 12 m), the head of an inclusion
// its toe (10 m long, toe from 12 to 14 m: 2 to 4 m). The perimeter and the area of a pile or an
// inclusion whose width varies have no one value: none is shown (the last run's was).
TEST(RightColumn, SeriesShowTheRangeOfWhatMovesAndNoValueOfWhatVaries)
{
    resultsheettest::LoadTexts();
    const auto series = [](CProjet& p, int code, double from, double to) {
        p.ConfigSortie.g_calcKind = 1;
        p.ConfigSortie.SetSeriesParam1(code);
        p.ConfigSortie.dSeriesMin1 = from;
        p.ConfigSortie.dSeriesMax1 = to;
        p.ConfigSortie.dSeriesTableStep = 0.5;
    };
    // The base moves from the project's own embedment whatever value the range starts from: D from 2 to
    // 3 m puts it at 2.5 to 3.5 m.
    for (const auto& [from, base] : {std::pair{1.0, 1.5}, std::pair{2.0, 2.5}}) {
        CProjet p;
        p.ConfigSortie.g_standard = 3;
        p.Fondation.dB = 2.0;
        p.Fondation.dHauteurEncastrement = 1.0;
        p.Fondation.dProfondeurBase = 1.5;
        series(p, 1630, from, 3.0);
        RecordingDC dc;
        Draw(dc, p);
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30541), {base, 3.5}))) << from << "\n" << dc.dump();
    }
    for (const int structure : {3, 4}) {
        CProjet p;
        p.calcModule = 1;
        p.ConfigSortie.g_testKind = 0;
        p.ConfigSortie.g_foundationKind = structure;
        p.ConfigSortie.g_standard = structure == 3 ? 3 : 10;
        p.FeuilleResultat.dPerimetrePointe = 1.885;
        p.FeuilleResultat.dAirePointe = 0.283;
        CFondationProf& element = structure == 3 ? p.FondationProf : p.InclusionRigide;
        element.dB = 0.6;
        element.dProfBase = 12.0;
        element.dLongueur = 10.0;
        const std::string perimeter = GetText(30210).substr(0, GetText(30210).find(':'));
        {
            RecordingDC dc;
            Draw(dc, p);
            EXPECT_TRUE(DrawsTextHolding(dc, perimeter)) << structure << ": one width, one perimeter";
        }
        series(p, 1629, 0.4, 1.0);
        RecordingDC width;
        Draw(width, p);
        EXPECT_FALSE(DrawsTextHolding(width, perimeter)) << structure << "\n" << width.dump();
        RecordingDC depth;
        if (structure == 3) {
            series(p, 1628, 8.0, 10.0);
            Draw(depth, p);
            EXPECT_TRUE(depth.findText(resultsheet::FillNum(GetText(30204), {10.0, 12.0}))) << depth.dump();
        } else {
            series(p, 1630, 12.0, 14.0);
            Draw(depth, p);
            EXPECT_TRUE(depth.findText(resultsheet::FillNum(GetText(30405), {2.0, 4.0}))) << depth.dump();
        }
    }
}

// A series on the load gives every case the load Q: the footing block says the range Q takes, whether Q
// is the first or the second parameter, with every digit of each figure (1234 kN, never 1.23e+03); a
// series on another parameter shows no load line.
TEST(RightColumn, ASeriesOnTheLoadShowsTheRangeOfQ)
{
    resultsheettest::LoadTexts();
    struct Case {
        bool second;
        double from, to;
        const char* line;
    };
    const Case cases[] = {{true, 1000.0, 2000.0, "Charge Q = 1000 \u00E0 2000 kN"},
                          {false, 1234.0, 1500.0, "Charge Q = 1234 \u00E0 1500 kN"}};
    for (const Case& c : cases) {
        CProjet p;
        p.ConfigSortie.g_standard = 3;
        p.ConfigSortie.g_calcKind = 1;
        p.Fondation.dB = 2.0;
        p.Fondation.bChargesSaisies = true;
        p.ConfigSortie.SetSeriesParam1(c.second ? 1629 : 1633);
        p.ConfigSortie.dSeriesMin1 = c.second ? 1.0 : c.from;
        p.ConfigSortie.dSeriesMax1 = c.second ? 3.0 : c.to;
        p.ConfigSortie.dSeriesTableStep = 0.25;
        if (c.second) {
            p.ConfigSortie.bSeriesParam2 = true;
            p.ConfigSortie.SetSeriesParam2(1633);
            p.ConfigSortie.dSeriesMin2 = c.from;
            p.ConfigSortie.dSeriesMax2 = c.to;
            p.ConfigSortie.dSeriesStep2 = 500.0;
        }
        RecordingDC dc;
        Draw(dc, p);
        const auto line = dc.findText(c.line);
        ASSERT_TRUE(line) << c.line << "\n" << dc.dump();
        // Below the base depth, inside the block's frame.
        const auto base = dc.findText(resultsheet::FillNum(GetText(30540), {0.0}));
        ASSERT_TRUE(base);
        EXPECT_EQ(line->at.y, base->at.y + 15);
    }
    CProjet p;
    p.ConfigSortie.g_standard = 3;
    p.ConfigSortie.g_calcKind = 1;
    p.Fondation.dB = 2.0;
    p.ConfigSortie.SetSeriesParam1(1629);
    p.ConfigSortie.dSeriesMin1 = 1.0;
    p.ConfigSortie.dSeriesMax1 = 3.0;
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_TRUE(dc.textsContaining("Charge Q").empty());
}
