// The page of a single pile under lateral loads on results computed by the lateral analysis of the
// sample pile: the data block, one framed block per load case (title with the loads and the
// duration, resistances, head values in mm and degrees, extremes in both directions) and per
// soil-displacement case (the loads of its own axis in the title, the user's name kept as typed),
// "-" where the result lists stop short, and the page breaks of many cases.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "ResultProjects.h"

using platform::RecordingDC;

namespace {

using resultsheettest::Draw;

const CProjet& Lateral()
{
    static const auto computed = resultsheettest::ComputedLateralPile();
    return *computed;
}

// The text drawn at (x, y), or "" when none.
std::string TextAt(const RecordingDC& dc, int x, int y)
{
    for (const auto& t : dc.texts())
        if (t.at.x == x && t.at.y == y)
            return t.shown;
    return {};
}

} // namespace

TEST(LateralPilePage, ComputedCasesTitlesAndHeadValues)
{
    ASSERT_NE(resultsheettest::ComputedLateralPile().get(), nullptr);
    CProjet p = Lateral();
    ScopedCurrentProject current(p);
    CResultatsLateraux& lat = p.FeuilleResultat.ResultatsLateraux;
    // The axial resistances of each case as the run leaves them (MN).
    lat.vValeurs1 = {0.8, 0.6};
    lat.vValeurs2 = {0.35, 0.3};
    RecordingDC dc;
    Draw(dc, p);

    // Data block: the inertias, head and toe connections (both free).
    EXPECT_TRUE(dc.findText(GetText(30200)));
    EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(37056), {636172.5})));
    EXPECT_TRUE(dc.findText(platform::FormatChecked(GetText(32100), GetText(32003))));
    EXPECT_TRUE(dc.findText(platform::FormatChecked(GetText(32101), GetText(32003))));

    // First case: kind 3 (ELU fondamental, text 1335), short term.
    const std::string label = GetText(1335);
    const std::string title = label + " : " + resultsheet::FillNum(GetText(32083), {60.0, 20.0, 800.0, 10.0, 40.0, 0.0}) +
                              " - " + GetText(32081);
    const auto titles = dc.textsContaining(title);
    ASSERT_EQ(titles.size(), 1u) << dc.dump();
    const int y0 = titles[0].at.y;
    EXPECT_EQ(y0, 575);
    // The resistances in kN, in the ultimate wording.
    EXPECT_EQ(TextAt(dc, 15, y0 + 37), "Rc;d = 800 kN");
    EXPECT_EQ(TextAt(dc, 15, y0 + 52), "Rt;d = 350 kN");
    // Head table: caption, header, row at y0 + 37 + 15 + 22 + 22 + 30.
    const int row = y0 + 37 + 15 + 22 + 22 + 30;
    EXPECT_EQ(TextAt(dc, 15, row - 52), platform::FormatChecked(GetText(32040), label));
    const double dx = lat.blocX.vvDeplacement[0][0], dy = lat.blocY.vvDeplacement[0][0];
    ASSERT_NE(dx, 0.0) << "a head load of 60 kN along X moves the head";
    EXPECT_EQ(TextAt(dc, 15, row), resultsheet::Num("%.3g", dx * 1000));
    EXPECT_EQ(TextAt(dc, 95, row), resultsheet::Num("%.3g", dy * 1000));
    EXPECT_EQ(TextAt(dc, 175, row), resultsheet::Num("%.3g", std::hypot(dx, dy) * 1000)) << "resultant of both";
    EXPECT_EQ(TextAt(dc, 255, row), resultsheet::Num("%.3g", lat.blocX.vvRotation[0][0] * 180 / std::numbers::pi));
    // Extremes along the pile, direction X: the moment of largest magnitude and its depth.
    const auto extremes = dc.textsContaining(platform::FormatChecked(GetText(37046), label));
    ASSERT_EQ(extremes.size(), 1u);
    const int ex = extremes[0].at.y + 52;
    EXPECT_EQ(TextAt(dc, 95, ex), resultsheet::Num("%.0f", lat.blocX.vTriplets1[0][0]));
    EXPECT_EQ(TextAt(dc, 15, ex), resultsheet::Num("%.3g", lat.blocX.vTriplets1[0][2]));

    // Second case: kind 0 (ELS quasi-permanent, text 1333) in the creep wording, long term.
    EXPECT_EQ(dc.textsContaining(GetText(1333) + " : ").size(), 1u);
    EXPECT_TRUE(dc.findText(GetText(1333) + " : " +
                            resultsheet::FillNum(GetText(32083), {-30.0, 45.0, 500.0, -25.0, 0.0, 5.0}) + " - " +
                            GetText(32082)));
    EXPECT_EQ(dc.textsContaining("Rc;cr;d = 600 kN").size(), 1u);
    EXPECT_EQ(dc.textsContaining("Rt;cr;d = 300 kN").size(), 1u);

    // Soil displacement along X without head loads: its name and the duration only (its duration,
    // not its limit state, which is another list).
    EXPECT_TRUE(dc.findText("Remblai nord - " + GetText(32082)));
    // Along Y: Py, Pz, Mx and Mz of its head; the name with '%' shown as typed, in the title and the
    // caption of its table.
    EXPECT_TRUE(dc.findText("Remblai 100% %s : Py = 15 kN, Pz = 300 kN, Mx = -12 kN.m, Mz = 2 kN.m - " + GetText(32081)));
    EXPECT_TRUE(dc.findText(platform::FormatChecked(GetText(37059), std::string("Remblai 100% %s"))));
    for (const auto& t : dc.texts())
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
    EXPECT_EQ(p.FeuilleResultat.nNbPages, ResultSheetPageCount(p));
}

// A couple alone at the free head, computed by the run on the sample: the extremes of each direction
// print the head's moment with the sign of the case's load line, My about Y in direction X, Mx about X
// in direction Y (the moment of largest magnitude of a couple alone under an axial load is one increment
// below the head's).
TEST(LateralPilePage, AHeadCoupleIsPrintedWithTheSignOfItsLoadLine)
{
    const auto computed = resultsheettest::Compute("pieu-transversal.tvx", [](CProjet& p) {
        p.FondationProf.vTorseurs = {CTorseur(0.0, 0.0, 800.0, 0.0, 50.0, 0.0), CTorseur(0.0, 0.0, 500.0, -25.0, 0.0, 0.0)};
    });
    ASSERT_TRUE(computed.ran) << computed.messages;
    CProjet& p = *computed.project;
    ScopedCurrentProject current(p);
    RecordingDC dc;
    Draw(dc, p);
    const struct {
        int caption;
        std::size_t c;
        const char* moment;
    } checks[] = {{37046, 0, "50"}, {37047, 1, "-25"}};
    for (const auto& k : checks) {
        const std::string label = GetText(p.FondationProf.vnTypeCas.at(k.c) == 0 ? 1333 : 1335);
        const auto captions = dc.textsContaining(platform::FormatChecked(GetText(k.caption), label));
        ASSERT_EQ(captions.size(), 1u) << k.caption;
        const int row = captions[0].at.y + 52;
        EXPECT_EQ(TextAt(dc, 95, row), k.moment) << k.caption;
        // The head carries the couple typed; the axial load adds its second-order effect just below.
        EXPECT_EQ(TextAt(dc, 15, row), "0.05") << k.caption << ": one increment below the head";
    }
}

TEST(LateralPilePage, MissingResultsAndPageBreaks)
{
    CProjet p = Lateral();
    ScopedCurrentProject current(p);
    CFondationProf& pile = p.FondationProf;
    // Twelve load cases, only the first two computed; a kind outside 0 to 5 has no label.
    for (int k = 0; k < 10; ++k) {
        pile.vTorseurs.emplace_back(10.0 * k, 0.0, 100.0, 0.0, 0.0, 0.0);
        pile.vnTypeCas.push_back(k == 9 ? 7 : k % 6);
        pile.vnTypeCas2.push_back(k % 3);
    }
    const int counted = ResultSheetPageCount(p);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_EQ(p.FeuilleResultat.nNbPages, counted);
    // Blocks of 37 + 37 + 82 + 15 + 82 + 15 + 82 + 7 = about 350 units: three on the first page's
    // 395 units below the sketch would not fit; 14 blocks need at least 5 pages.
    EXPECT_GE(counted, 5);
    // Missing results: "-" and never an undefined number.
    EXPECT_GT(dc.textsContaining("-").size(), 10u * 13u);
    for (const auto& t : dc.texts())
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
    // Every frame ends above the bottom of its page body, and a block never starts less than 60
    // above it.
    for (const auto* call : dc.callsOf(platform::DrawOp::Polyline)) {
        const auto& pts = call->points;
        if (pts.size() == 5 && pts[0].x == 10 && pts[1].x == 740 && pts[0].y > 560 && pts[0].y % 1166 < 970) {
            EXPECT_LE(pts[2].y % 1166, 970) << pts[0].y << " " << pts[2].y;
        }
    }
    for (const auto& t : dc.texts())
        if (t.at.x == 15 && t.shown.find(" : Px = ") != std::string::npos) {
            EXPECT_LT(t.at.y % 1166 + 60, 970) << t.shown;
        }
    // The case of kind 7: an empty label before its loads.
    EXPECT_EQ(dc.textsContaining(" : " + resultsheet::FillNum(GetText(32083), {90.0, 0.0, 100.0, 0.0, 0.0, 0.0})).size(), 1u);
}

// A load case's title and its two resistance lines stand on the page of its head table (caption, header
// and row), whatever the number of cases before it: a title was left at a page's foot, its three tables
// on the next page. Pages are 1166 units apart.
TEST(LateralPilePage, ACaseTitleStandsOnThePageOfItsHeadTable)
{
    for (int cases = 3; cases <= 20; ++cases) {
        CProjet p = Lateral();
        ScopedCurrentProject current(p);
        CFondationProf& pile = p.FondationProf;
        pile.vTorseurs.resize(2);
        pile.vnTypeCas.resize(2);
        pile.vnTypeCas2.resize(2);
        for (int k = 2; k < cases; ++k) {
            pile.vTorseurs.emplace_back(10.0 * k, 0.0, 100.0, 0.0, 0.0, 0.0);
            pile.vnTypeCas.push_back(3);
            pile.vnTypeCas2.push_back(0);
        }
        RecordingDC dc;
        Draw(dc, p);
        // The titles and the head tables' captions of the fundamental cases, in order down the sheet.
        const std::string label = GetText(1335);
        std::vector<int> titles, heads;
        for (const auto& t : dc.texts()) {
            if (t.at.x != 15)
                continue;
            if (t.shown.rfind(label + " : Px = ", 0) == 0)
                titles.push_back(t.at.y);
            else if (t.shown == platform::FormatChecked(GetText(32040), label))
                heads.push_back(t.at.y);
        }
        ASSERT_EQ(static_cast<int>(titles.size()), cases - 1) << cases << " cases";
        ASSERT_EQ(titles.size(), heads.size()) << cases << " cases";
        for (std::size_t k = 0; k < titles.size(); ++k) {
            EXPECT_EQ(titles[k] / 1166, heads[k] / 1166) << cases << " cases, title " << k + 1 << " at " << titles[k];
            EXPECT_EQ(heads[k] - titles[k], 37 + 15 + 22) << cases << " cases, title " << k + 1 << ": the head table right under it";
        }
    }
}

TEST(LateralPilePage, DataBlockLinesAndSeismicTitles)
{
    CProjet p = Lateral();
    ScopedCurrentProject current(p);
    CFondationProf& pile = p.FondationProf;
    auto yOf = [](const RecordingDC& dc, const std::string& text) {
        const auto found = dc.textsContaining(text);
        return found.empty() ? -1 : found.front().at.y;
    };
    RecordingDC two;
    Draw(two, p);
    const int inertiaTwo = yOf(two, "Iw = ");
    ASSERT_GT(inertiaTwo, 0);
    // One modulus for the whole pile: one line, every following line 15 higher.
    pile.bModuleVariable = true;
    pile.dModuleYoung = 25000.0;
    // Seismic cases: the load case of duration 2, the soil displacement along X.
    pile.vnTypeCas2[0] = 2;
    pile.vCasDeplacementSol[0].nDuree = 2;
    pile.vCasDeplacementSol[0].torseurTete = CTorseur(5.0, 0.0, 100.0, 0.0, 0.0, 0.0);
    RecordingDC one;
    Draw(one, p);
    EXPECT_EQ(yOf(one, "Iw = "), inertiaTwo - 15);
    EXPECT_TRUE(one.findText(resultsheet::FillNum(GetText(30203), {25000.0})));
    EXPECT_EQ(yOf(one, GetText(37036).substr(0, 8)), -1);
    EXPECT_EQ(one.textsContaining(" - SISMIQUE").size(), 2u);
    EXPECT_TRUE(one.findText("Remblai nord : Px = 5 kN, Pz = 100 kN, My = 0 kN.m, Mz = 0 kN.m - SISMIQUE"));
}

TEST(LateralPilePage, SamplePileThroughTheCalculationRun)
{
    // The sample pile under lateral loads calculated by "Lancer Calcul": one block per load case
    // and per soil-displacement case, the axial resistances given, every value defined.
    auto computed = resultsheettest::Compute("pieu-transversal.tvx");
    ASSERT_TRUE(computed.ran) << computed.messages;
    CProjet& p = *computed.project;
    ASSERT_EQ(p.ConfigSortie.g_foundationKind, 6);
    ScopedCurrentProject current(p);
    const int counted = ResultSheetPageCount(p);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_EQ(p.FeuilleResultat.nNbPages, counted);
    const std::string head = GetText(32040).substr(0, GetText(32040).find('%'));
    EXPECT_EQ(dc.textsContaining(head).size(), p.FondationProf.vTorseurs.size());
    const std::string soil = GetText(37059).substr(0, GetText(37059).find('%'));
    EXPECT_EQ(dc.textsContaining(soil).size(), p.FondationProf.vCasDeplacementSol.size());
    EXPECT_EQ(dc.textsContaining("= - kN").size(), 0u);
    for (const auto& t : dc.texts())
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
    // The pile box names the sample's type under its standard (Fascicule 62, type code 0), as the
    // bearing pages do: "Type :" stood alone under every standard but NF P 94-262.
    ASSERT_EQ(p.ConfigSortie.g_standard, 3);
    EXPECT_TRUE(dc.findText(platform::FormatChecked(GetText(30201), GetText(31000 + p.FondationProf.nTypeF62))))
        << GetText(30201);
}

TEST(LateralPilePage, ACaseShowsNoResistanceWhereTheStandardGivesNone)
{
    // The sample's second case given another limit state: NF P 94-262 gives a pile every design
    // value; Fascicule 62 and DTU 13.2 none in the seismic state, DTU 13.2 no compression value in
    // the characteristic and accidental states (only the fundamental and quasi-permanent ones).
    // What a standard does not give shows "-", not a resistance of 0 kN.
    struct Case {
        int standard;
        int kind;
        int label;
        const char* compression; // the line's start, with or without "cr"
        bool compressionGiven;
        bool tractionGiven;
    };
    const Case cases[] = {
        {10, 5, 1337, "Rc;d", true, true},        {3, 5, 1337, "Rc;d", false, false},
        {5, 5, 1337, "Rc;d", false, false},       {3, 4, 1336, "Rc;d", true, true},
        {5, 4, 1336, "Rc;d", false, true},        {5, 2, 1334, "Rc;cr;d", false, true},
        {5, 1, 1332, "Rc;cr;d", false, true},     {5, 3, 1335, "Rc;d", true, true},
        {5, 0, 1333, "Rc;cr;d", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("standard " + std::to_string(c.standard) + ", limit state " + std::to_string(c.kind));
        auto computed = resultsheettest::Compute("pieu-transversal.tvx", [&](CProjet& p) {
            p.ConfigSortie.g_standard = c.standard;
            p.FondationProf.vnTypeCas.at(1) = c.kind;
            p.FondationProf.vnTypeCas2.at(1) = c.kind == 5 ? 2 : 0;
        });
        ASSERT_TRUE(computed.ran) << computed.messages;
        CProjet& p = *computed.project;
        ScopedCurrentProject current(p);
        RecordingDC dc;
        Draw(dc, p);
        // The second case's title is the last of its limit state (the first case may share it).
        const auto titles = dc.textsContaining(GetText(c.label) + " : ");
        ASSERT_FALSE(titles.empty()) << dc.dump();
        const auto& title = titles.back();
        if (c.kind == 5) {
            EXPECT_NE(title.shown.find(" - SISMIQUE"), std::string::npos);
        }
        const std::string rc = TextAt(dc, 15, title.at.y + 37), rt = TextAt(dc, 15, title.at.y + 52);
        const std::string compression = c.compression, traction = "Rt" + compression.substr(2);
        const CResultatsLateraux& lat = p.FeuilleResultat.ResultatsLateraux;
        if (c.compressionGiven) {
            ASSERT_GT(lat.vValeurs1.at(1), 0.0);
            EXPECT_EQ(rc, resultsheet::FillNum(compression + " = %.3g kN", {lat.vValeurs1[1] * 1000}));
        } else {
            EXPECT_EQ(rc, compression + " = - kN");
        }
        if (c.tractionGiven) {
            EXPECT_EQ(rt, resultsheet::FillNum(traction + " = %.3g kN", {lat.vValeurs2[1] * 1000}));
        } else {
            EXPECT_EQ(rt, traction + " = - kN");
        }
    }
}
