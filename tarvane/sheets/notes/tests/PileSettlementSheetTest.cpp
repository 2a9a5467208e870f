// The pile settlement sheet: a computed single pile draws its own per-depth profiles (never the rows an
// inclusion left in the sheet before the run), as curves with one point per depth and the table of the
// results file from the same lists; the rigid-inclusion charts from the load-transfer rows, the third
// friction curve only with imposed k tan(delta); where the page stands on screen, on paper and alone; a
// curve that did not converge fails the run, saying why.

#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include "tarvane/model/PileSettlementCurves.h"
#include "tarvane/run/SeriesCharts.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include <cmath>
#include <iterator>

using namespace notetest;

namespace {

// Strokes drawn with a pen of this colour and width.
int SegmentsOf(const platform::RecordingDC& dc, platform::Colour colour, int width)
{
    int n = 0;
    for (const platform::DrawnSegment& s : dc.segments())
        n += s.pen.colour == colour && s.pen.width == width ? 1 : 0;
    return n;
}

std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == by) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

CLigneTransfert Row(double z, double k)
{
    CLigneTransfert l;
    l.dProfondeur = z;
    l.dModulePieu = 30000.0;
    l.dFrottementMobilise = 10.0 * k;
    l.dFrottementLimite = 40.0 + k;
    l.dEffortSol = 20.0 * k;
    l.dEffortPieu = 300.0 - 20.0 * k;
    l.dContrainteSol = 50.0 + k;
    l.dDeltaContrainte = 30.0 - k;
    l.dContrainteInitiale = 18.0 * z;
    l.dDeplacementPieu = 12.0 - k;
    l.dDeplacementSol = 9.0 - k;
    l.dContrainteSolKTanDelta = 5.0 + k;
    return l;
}

} // namespace

TEST_F(NoteTest, PileSettlementSheetDrawsThePileOwnProfilesNotAnEarlierInclusionRows)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        // Rows a rigid-inclusion calculation left in the sheet before this run.
        g_FeuilleResultatTassPieux.inclusionRows = {Row(0.0, 0), Row(1.0, 1), Row(2.0, 2)};
    })) << recorder_.ShownIds().front();
    const CFeuilleResultatTassPieux& s = g_FeuilleResultatTassPieux;
    ASSERT_TRUE(PileSettlementSheetShown());
    EXPECT_EQ(s.result, &g_FeuilleResultat);
    EXPECT_EQ(s.pageIndex, 1);
    EXPECT_TRUE(s.inclusionRows.empty()) << "the inclusion's rows are not this pile's";
    const std::size_t n = s.depths.size();
    ASSERT_GT(n, 2u);
    for (const std::vector<double>* list : {&s.pileModulus, &s.limitFriction, &s.mobilisedFriction, &s.forceTaken,
                                            &s.forceRemaining, &s.displacement, &s.extraProfile1.values,
                                            &s.extraProfile2.values})
        EXPECT_EQ(list->size(), n);

    platform::RecordingDC dc;
    DrawPileSettlementPageAt(dc, 1);
    ExpectGolden(PageLines(dc, 0, 0), "pile-settlement-sheet.txt");
    EXPECT_TRUE(dc.findText("Page 2"));
    EXPECT_TRUE(dc.findText("Eb, MPa"));
    EXPECT_TRUE(dc.findText("qs, kPa"));
    EXPECT_TRUE(dc.findText("pl (MPa)"));
    EXPECT_TRUE(dc.findText("Em, MPa"));
    EXPECT_FALSE(dc.findText("Déplacements, mm")) << "no inclusion chart";
    // One curve point per depth: the modulus curve (pen 24, green, 2 wide) has n - 1 strokes, and its
    // legend one more; the mobilised friction, the force remaining (pen 10, dashed purple, 2 wide)
    // and the second test profile n - 1 each, with their three legend strokes.
    EXPECT_EQ(SegmentsOf(dc, platform::Colour{50, 200, 50}, 2), static_cast<int>(n - 1) + 1);
    EXPECT_EQ(SegmentsOf(dc, platform::Colour{150, 50, 120}, 2), 3 * static_cast<int>(n - 1) + 3);

    // The results-file table: its header, then the pile's profiles, depth by depth.
    const std::vector<std::string> lines = Split(PileSettlementCurvesText(s), '\n');
    ASSERT_EQ(lines.size(), n + 1);
    EXPECT_EQ(lines[0], "  pl (MPa)\t   Em, MPa\t   Eb, MPa\t Taul, kPa\t  Tau, kPa\t  Qmob, kN\t Qrest, kN\t     D, mm\t");
    for (std::size_t i : {std::size_t{0}, n / 2, n - 1}) {
        const std::vector<std::string> cells = Split(lines[i + 1], '\t');
        ASSERT_EQ(cells.size(), 8u);
        const double expected[] = {s.extraProfile1.values[i], s.extraProfile2.values[i], s.pileModulus[i],
                                   s.limitFriction[i],        s.mobilisedFriction[i],   s.forceTaken[i],
                                   s.forceRemaining[i],       s.displacement[i]};
        for (std::size_t k = 0; k < 8; ++k) {
            double v = -1e9;
            EXPECT_TRUE(platform::ParseDouble(cells[k], v)) << cells[k];
            // "%10.10g": ten significant digits at most.
            EXPECT_NEAR(v, expected[k], 1e-8 * (1.0 + std::abs(expected[k]))) << "depth " << i << " cell " << k;
        }
    }
    // The head displacement of the pile is the settlement of its load-settlement curve (mm in both).
    EXPECT_GT(s.displacement.front(), 0.0) << "the sample's pile carries a load";
    EXPECT_NEAR(s.displacement.front(), g_FeuilleResultat.dTassementPieu, 1e-9);
}

TEST_F(NoteTest, PileSettlementSheetOfARigidInclusion)
{
    g_calcModule = 1;
    g_ConfigSortie.g_foundationKind = 4;
    g_ConfigSortie.g_testKind = 0;
    g_FeuilleResultatTassPieux.inclusionRows = {Row(0.0, 0), Row(1.0, 1), Row(2.0, 2), Row(3.0, 3)};
    SetPileSettlementSheetShown(true);
    platform::RecordingDC dc;
    DrawPileSettlementPageAt(dc, 1);
    for (const char* title : {"Déplacements, mm", "Frottements, kPa", "Efforts, kN", "Contraintes, kPa", "σ'v0 initiale", "Δσ"})
        EXPECT_TRUE(dc.findText(title)) << title;
    EXPECT_FALSE(dc.findText("Eb, MPa")) << "no pile chart";
    EXPECT_FALSE(dc.findText("σ'v.K.tanδ"));
    // Four rows: three strokes per curve; the dotted orange k tan(delta) curve only when imposed.
    EXPECT_EQ(SegmentsOf(dc, platform::Colour{250, 120, 50}, 1), 0);
    g_InclusionRigide.bImposerKTanDelta = true;
    platform::RecordingDC imposed;
    DrawPileSettlementPageAt(imposed, 1);
    EXPECT_TRUE(imposed.findText("σ'v.K.tanδ"));
    EXPECT_EQ(SegmentsOf(imposed, platform::Colour{250, 120, 50}, 1), 3 + 1);
}

TEST_F(NoteTest, PileSettlementSheetPlacesItsPageAndDrawsNothingUnshown)
{
    g_calcModule = 1;
    g_ConfigSortie.g_foundationKind = 3;
    g_ConfigSortie.g_testKind = 0;
    CFeuilleResultatTassPieux& s = g_FeuilleResultatTassPieux;
    platform::RecordingDC none;
    DrawPileSettlementPageAt(none, 1);
    DrawPileSettlementSheet(none, s);
    EXPECT_TRUE(none.calls().empty()) << "no result record";

    // A pile whose lists are empty still gets its page: title block and five empty diagrams.
    SetPileSettlementSheetShown(true);
    g_FeuilleResultat.nOrigineX = 40;
    g_FeuilleResultat.nOrigineY = -20;
    platform::RecordingDC screen;
    DrawPileSettlementSheet(screen, s);
    const int outline = SegmentsOf(screen, platform::Colour{190, 30, 30}, 1);
    EXPECT_EQ(outline, 4);
    ASSERT_TRUE(screen.findText("Page 2"));
    EXPECT_EQ(screen.findText("Page 2")->at, (platform::Point{40 + 672, -20 + 1166 + 978}));
    EXPECT_TRUE(screen.findText("Eb, MPa"));

    platform::DeviceInfo printer;
    printer.printer = true;
    platform::RecordingDC paper(printer);
    DrawPileSettlementSheet(paper, s);
    EXPECT_EQ(SegmentsOf(paper, platform::Colour{190, 30, 30}, 1), 0);
    EXPECT_EQ(paper.findText("Page 2")->at, (platform::Point{672, 1166 + 978}));

    platform::RecordingDC alone;
    DrawPileSettlementPageAt(alone, 3);
    EXPECT_EQ(alone.findText("Page 4")->at, (platform::Point{672, 978}));
    EXPECT_EQ(s.pageIndex, 1) << "the sheet's own page index stays";

    s.pageIndex = 0;
    platform::RecordingDC zero;
    DrawPileSettlementSheet(zero, s);
    EXPECT_TRUE(zero.calls().empty());
    SetPileSettlementSheetShown(false);
    EXPECT_FALSE(PileSettlementSheetShown());
}

// Under NF P 94-262 with profiles kept per sounding, the page of a sounding draws that sounding's
// profiles; a sounding without its entry draws empty diagrams, never another sounding's curves.
TEST_F(NoteTest, PileSettlementSheetDrawsTheProfilesOfTheCurrentSounding)
{
    g_calcModule = 1;
    g_ConfigSortie.g_foundationKind = 3;
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_standard = 10;
    CFeuilleResultatTassPieux& s = g_FeuilleResultatTassPieux;
    s.depths = {0.0, 1.0, 2.0};
    s.pileModulus = {10.0, 20.0, 30.0};
    s.depthsBySounding = {{0.0, 1.0}, {0.0, 1.0, 2.0, 3.0, 4.0}};
    s.pileModulusBySounding = {{5.0, 6.0}, {1.0, 2.0, 3.0, 4.0, 5.0}};
    SetPileSettlementSheetShown(true);
    const platform::Colour green{50, 200, 50};
    struct Case {
        int sounding;
        int strokes;
        const char* why;
    };
    const Case cases[] = {
        {0, 1 + 1, "two points: one stroke and the legend"},
        {1, 4 + 1, "five points"},
        {2, 0 + 1, "no profiles kept for this sounding: the legend alone"},
    };
    for (const Case& c : cases) {
        g_currentSounding[5] = c.sounding;
        platform::RecordingDC dc;
        DrawPileSettlementPageAt(dc, 1);
        EXPECT_EQ(SegmentsOf(dc, green, 2), c.strokes) << c.why;
    }
    g_ConfigSortie.g_standard = 3; // another standard: the sheet's own lists
    platform::RecordingDC own;
    DrawPileSettlementPageAt(own, 1);
    EXPECT_EQ(SegmentsOf(own, green, 2), 2 + 1);
}

// A settlement load the soil cannot carry (3 MN on the sample pile, whose limit load is about 1.6 MN):
// the head would sink past 2 m. A curve that did not converge is no result: the run fails with the
// message that names the pile by its sounding and says why (the last displacement tried is 1 cm grown by
// half again 13 times, 1946.2 mm), whatever the road (a single run, each run of a series, each sounding
// of the pile-model method), and leaves no page, no results file and no profile behind.
TEST_F(NoteTest, ACurveThatDidNotConvergeFailsTheRunAndSaysWhy)
{
    struct Road {
        const char* name;
        void (*set)();
    };
    const Road roads[] = {
        {"a single run", [] {}},
        {"a series on B from 0.5 to 0.7 m",
         [] {
             CConfigSortie& c = g_ConfigSortie;
             c.g_calcKind = 1;
             c.nSeriesParam1 = kSeriesParamB;
             c.dSeriesMin1 = 0.5;
             c.dSeriesMax1 = 0.7;
             c.dSeriesTableStep = 0.1;
         }},
        {"the pile-model method, per sounding",
         [] {
             g_ConfigSortie.g_standard = 10;
             g_DonneesGenerales.nModelisation = 0;
         }},
    };
    for (const Road& road : roads) {
        recorder_.Clear();
        const bool ran = RunExample("pieu-pressio.tvx", [&road] {
            road.set();
            g_FondationProf.aCharges[CFondationProf::CHARGE_ELS_QP_MAX].dValeur = 3.0;
            g_FondationProf.dChargeTassement = 3000.0;
        });
        EXPECT_FALSE(ran) << road.name;
        ASSERT_EQ(recorder_.ShownTexts().size(), 1u) << road.name << ::testing::PrintToString(recorder_.ShownIds());
        const std::string said = recorder_.ShownTexts().front();
        const int id = recorder_.ShownIds().front();
        EXPECT_TRUE(id == 47300 || id == 47301) << road.name << ": " << said;
        EXPECT_EQ(said.rfind("Pieu", 0), 0u) << road.name << ": " << said;
        EXPECT_NE(said.find("3000 kN"), std::string::npos) << road.name << ": " << said;
        EXPECT_NE(said.find("1946 mm"), std::string::npos) << road.name << ": " << said;
        // Nothing is left to draw or write.
        EXPECT_FALSE(g_FeuilleResultat.bResultatsAffiches) << road.name;
        EXPECT_TRUE(g_FeuilleResultatTassPieux.depths.empty()) << road.name;
        EXPECT_TRUE(g_FeuilleResultatTassPieux.displacement.empty()) << road.name;
        EXPECT_FALSE(std::filesystem::exists(folder_ / "pieu-pressio.res")) << road.name;
        platform::RecordingDC dc;
        DrawPileSettlementPageAt(dc, 1);
        EXPECT_EQ(SegmentsOf(dc, platform::Colour{150, 50, 120}, 2), 0) << road.name << ": no profile";
    }
}

// The sample's inclusions in mode 3 with a nil share under a platform of 1 m, their toe at 11.69, 12.18
// and 12.66 m: the inclusion's force at the platform top, which must be 0, moves by steps of the load
// transfer (each segment iterates to 1 %) from -0.0034 to +0.17 kN, never within a rounding error of
// 0. The closest is within 0.1 % of the cell's 400 kN: the run stands on it (it stopped with "no
// equilibrium"), and the page shows the inclusion taking 0 of the load.
TEST_F(NoteTest, ANilShareUnderAThickPlatformComputesAtEveryToeDepth)
{
    for (double toe : {11.69, 12.18, 12.66}) {
        recorder_.Clear();
        ASSERT_TRUE(RunExample("inclusions-rigides.tvx", [toe] {
            CInclusionRigide& i = g_InclusionRigide;
            i.dProfBase = toe;
            i.nModele = 3;
            i.dTauxRecouvrement = 0.0;
            i.dEpaisseurMatelas = 1.0;
        })) << toe << ::testing::PrintToString(recorder_.ShownTexts());
        EXPECT_TRUE(g_FeuilleResultat.bTassementCalcule) << toe;
        const CLigneTransfert& top = g_FeuilleResultatTassPieux.inclusionRows.at(0);
        EXPECT_LT(std::fabs(top.dEffortPieu), 0.001 * 400.0) << toe;
        EXPECT_NEAR(top.dEffortPieu + top.dEffortSol, 400.0, 1e-9) << toe;
    }
}
