// The stone-column page on results computed for the raft of tests/working/stone_columns.py
// (tarvane/calc/deep): the data box, the bearing checks with their verdicts and the settlements of
// each method in cm; the same columns under a footing; series and other test kinds leave the boxes
// without rows.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/calc/deep/tests/StructureFixtures.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/drawing/tests/PlotLabels.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "ResultProjects.h"

namespace fs = std::filesystem;
using platform::RecordingDC;

namespace stonecolumntest {

// A 2.5 m square mesh of 0.8 m columns from 1 m to 7 m under 120 kPa, water table at 2 m, over soft
// clay and silt on sand; `footing` puts them under a 3 x 3 m footing of 4 columns instead.
void BuildColumns(CProjet& p, bool footing)
{
    deepfixture::BuildWorkingRaft(p);
    p.ConfigSortie.g_calcKind = 0;
    p.ConfigSortie.g_standard = 10;
    if (footing) {
        CColonneBallastees& col = p.ColonneBallastees;
        col.bSousSemelle = true;
        col.dLargeurFondation = 3.0;
        col.dLongueurFondation = 3.0;
        col.nNbColonnes = 4;
    }
}

// The project saved, reopened and calculated as the calculate command does; `length` changes the
// columns' length when it is given.
std::unique_ptr<CProjet> ComputedWithLength(bool footing, double length)
{
    resultsheettest::LoadTexts();
    const fs::path folder = fs::temp_directory_path() /
                            ("tarvane_sheets_columns_" + std::to_string(::getpid()) + (footing ? "_f" : "_r"));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "colonnes.tvx";
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    {
        CProjet built;
        ScopedCurrentProject current(built);
        CTarvaneDoc document;
        if (!document.OnNewDocument())
            return nullptr;
        BuildColumns(built, footing);
        if (length > 0.0)
            built.ColonneBallastees.dLongueur = length;
        if (!document.OnSaveDocument(file))
            return nullptr;
    }
    auto out = std::make_unique<CProjet>();
    bool ran = false;
    {
        ScopedCurrentProject current(*out);
        CTarvaneDoc document;
        SetContourRenderer(nullptr);
        if (document.OnOpenDocument(file)) {
            ConsoleRunHost host;
            ran = OnRunCalculation(document, host);
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return ran ? std::move(out) : nullptr;
}

std::unique_ptr<CProjet> Computed(bool footing)
{
    return ComputedWithLength(footing, 0.0);
}

} // namespace stonecolumntest

namespace {

using resultsheettest::Draw;

bool Shows(const RecordingDC& dc, const std::string& text)
{
    return dc.findText(text).has_value();
}

std::string Line(int id, double v)
{
    return resultsheet::FillNum(GetText(id), {v});
}

} // namespace

TEST(StoneColumnPage, RaftChecksAndSettlementsFromTheWorking)
{
    static const auto raft = stonecolumntest::Computed(false);
    ASSERT_TRUE(raft);
    CProjet p = *raft;
    ScopedCurrentProject current(p);
    RecordingDC dc;
    Draw(dc, p);
    // tests/working/stone_columns.py: Ple* 0.32253 MPa, qELS of the treated ground 0.19735 MPa
    // (197 kPa against 120 kPa applied: verified), Priebe's mean factor 1.37059, settlements of the
    // treated zone 0.0640837 m (Priebe), 0.0647984 m (ME), 0.0660443 m (FHWA).
    EXPECT_TRUE(Shows(dc, Line(31205, 0.3225299584008268))) << dc.dump();
    EXPECT_EQ(Line(31205, 0.3225299584008268), "Ple* = 0.323 MPa");
    EXPECT_TRUE(Shows(dc, Line(31213, 197.3500963378457)));
    EXPECT_FALSE(Shows(dc, Line(31214, 197.3500963378457)));
    EXPECT_TRUE(Shows(dc, Line(31216, 1.3705940128882619)));
    EXPECT_TRUE(Shows(dc, Line(31507, 6.408373406683322)));
    EXPECT_TRUE(Shows(dc, Line(31507, 6.47983615377015)));
    EXPECT_TRUE(Shows(dc, Line(31507, 6.604430391466823)));
    EXPECT_TRUE(Shows(dc, Line(31505, 120)));
    // The data box: the layout word goes into its format as an argument.
    EXPECT_TRUE(Shows(dc, platform::FormatChecked(GetText(30303), GetText(30301))));
    EXPECT_TRUE(Shows(dc, platform::FormatChecked("%s", GetText(30309)) + resultsheet::FillNum(", maille %.3g m", {2.5})));
    for (const auto& t : dc.texts())
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
}

TEST(StoneColumnPage, FootingBlocksAndEmptyBoxesOutsideDetailedPressuremeter)
{
    static const auto footing = stonecolumntest::Computed(true);
    ASSERT_TRUE(footing);
    CProjet p = *footing;
    ScopedCurrentProject current(p);
    {
        RecordingDC dc;
        Draw(dc, p);
        // Each settlement heading under a footing names its basis: the Ménard footing settlement for S0,
        // ME and COPREC-SOFFONS, the integral over the column length for Priebe and FHWA.
        for (int id : {45759, 45760, 45761, 45762, 31227, 31201})
            EXPECT_TRUE(Shows(dc, GetText(id))) << id << "\n" << dc.dump();
        if (p.ConfigSortie.bTassColPressioSemFHWA) {
            EXPECT_TRUE(Shows(dc, GetText(45763)));
            EXPECT_EQ(dc.textsContaining(GetText(45764).substr(0, 10)).size(), 1u);
        }
        EXPECT_FALSE(Shows(dc, GetText(31513))) << "the untreated soil's heading without its basis";
        EXPECT_TRUE(Shows(dc, resultsheet::FillNum(GetText(30313), {3.0, 3.0, 4.0})));
        for (const auto& t : dc.texts())
            EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
    }
    // Another test kind: the two lower boxes keep only their frames.
    p.ConfigSortie.g_testKind = 1;
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_FALSE(Shows(dc, GetText(30800)));
    EXPECT_FALSE(Shows(dc, GetText(31504)));
}

// Four columns of 0.8 m under the footing, 17 m long from 1 m: z/D = 18 / 0.8 = 22.5, beyond the range of
// the chart's curve of four columns (20.94): under the footing Priebe's settlement reads "hors abaque"
// with both ratios, the other methods their values.
TEST(StoneColumnPage, PriebeBeyondItsChartSaysHorsAbaqueUnderTheFooting)
{
    const auto footing = stonecolumntest::ComputedWithLength(true, 17.0);
    ASSERT_TRUE(footing);
    CProjet p = *footing;
    ScopedCurrentProject current(p);
    ASSERT_TRUE(p.FeuilleResultat.bPriebeSemelleHorsAbaque);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_TRUE(Shows(dc, "hors abaque (z/D = 22.5 > 20.9)")) << dc.dump();
    EXPECT_TRUE(Shows(dc, GetText(31519)));
    // The ME method and COPREC-SOFFONS keep their lines (zone and total, the tips reaching no lower soil
    // here: one line each).
    EXPECT_TRUE(Shows(dc, GetText(45761)));
    EXPECT_TRUE(Shows(dc, GetText(45762)));
    for (const auto& t : dc.texts())
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
}

// Columns just past that range: 15.7552 m long from 1 m, z/D = 16.7552 / 0.8 = 20.944 against the four-column
// curve's first zero 20.943 (its polynomial 3e-6 x^4 - 3e-4 x^3 + 0.0091 x^2 - 0.1344 x + 1.002 solved by
// bisection): the two figures are written with the digits that tell them apart.
TEST(StoneColumnPage, ARatioJustPastTheChartsRangeReadsPastIt)
{
    const auto footing = stonecolumntest::ComputedWithLength(true, 15.7552);
    ASSERT_TRUE(footing);
    CProjet p = *footing;
    ScopedCurrentProject current(p);
    ASSERT_TRUE(p.FeuilleResultat.bPriebeSemelleHorsAbaque);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_TRUE(Shows(dc, "hors abaque (z/D = 20.944 > 20.943)")) << dc.dump();
}

// A series draws the settlement chart captioned by the method the configuration chose: 7 Priebe,
// 8 ME, 9 FHWA, 10 COPREC-SOFFONS (the codes of the settlement list and of the values the series
// collects), and nothing for another code.
TEST(StoneColumnPage, TheSeriesSettlementChartIsCaptionedByTheChosenMethod)
{
    resultsheettest::LoadTexts();
    CProjet p;
    stonecolumntest::BuildColumns(p, true);
    ScopedCurrentProject current(p);
    p.ConfigSortie.g_calcKind = 1;
    const int captions[] = {31500, 31501, 31502, 31503};
    const std::pair<int, int> cases[] = {{7, 31500}, {8, 31501}, {9, 31503}, {10, 31502}, {11, 0}};
    for (const auto& [method, expected] : cases) {
        p.ConfigSortie.nSettlementMethod = method;
        RecordingDC dc;
        Draw(dc, p);
        for (int id : captions)
            EXPECT_EQ(Shows(dc, GetText(id)), id == expected) << "method " << method << ", text " << id;
    }
}

// The stone-column sample on a sounding of 80 points every 0.25 m (MakeDenseColumnSounding: 0.35 and
// 3.5 MPa down to 0.5 m, 0.95 and 10 MPa at 7 m halfway between 6.5 and 7.5 m, 2.4 and 30 MPa at 20 m):
// on the result page's sketch the points stand 5 units apart, closer than
// a label is high, and their labels lay on each other and on both curves. No text of the plot stands on
// another and no curve or level line runs through one; each curve keeps its first and last value, the
// improved ones theirs at the columns' top and foot (0.5 and 7 m).
TEST(StoneColumnPage, TheValueLabelsOfADenseSoundingStandClear)
{
    const auto computed = resultsheettest::Compute("colonnes-ballastees.tvx", resultsheettest::MakeDenseColumnSounding);
    ASSERT_TRUE(computed.ran) << computed.messages;
    CProjet& p = *computed.project;
    ScopedCurrentProject current(p);
    RecordingDC dc;
    Draw(dc, p);
    const CDiagrammeValPressio& sketch = g_DiagrammeValPressio;
    ASSERT_EQ(sketch.m_pointCount, 80);
    const plotlabels::Plot plot{sketch.m_plotLeft, sketch.m_plotTop, sketch.m_plotLeft + sketch.m_plotWidth,
                                sketch.m_plotTop + sketch.m_plotHeight};
    std::string faults;
    for (const std::string& fault : plotlabels::Faults(dc, plot))
        faults += fault + "\n";
    EXPECT_EQ(faults, "");
    const auto at = [&sketch](int series, int point) {
        const CPointCroquis& p = sketch.m_series[static_cast<std::size_t>(series)][static_cast<std::size_t>(point)];
        return platform::Point{p.x, p.y};
    };
    const struct {
        const char* text;
        platform::Point point;
    } kept[] = {{"0.35", at(0, 0)}, {"2.4", at(0, 79)}, {"3.5", at(1, 0)}, {"30", at(1, 79)},
                {"0.35", at(0, 1)}, {"0.95", at(0, 27)}, {"3.5", at(1, 1)}, {"10", at(1, 27)}};
    for (const auto& k : kept)
        EXPECT_TRUE(plotlabels::Labelled(dc, k.text, k.point, 8)) << k.text << " at " << k.point.x << "," << k.point.y;
}
