#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "PlotLabels.h"
#include "SketchProjects.h"
#include "platform/core/NumberText.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/drawing/SelectionCroquis.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

using platform::DrawOp;
using platform::Point;
using platform::RecordingDC;
using namespace sketchtest;

namespace {

// The shallow pressuremeter project of tests/working/sketch_frame.py: ten points at 1..10 m.
CProjet PressuremeterProject()
{
    CProjet p;
    SetMode(p, 0, 0, 0);
    AddSounding(p, 0, 10);
    return p;
}

bool HasTextAt(const RecordingDC& dc, const std::string& text, Point at)
{
    for (const auto& t : dc.texts())
        if (t.text == text && t.at == at)
            return true;
    return false;
}

class SketchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadTexts();
        g_SelectionCroquis = CSelectionCroquis{};
    }
};

// Positions by tests/working/sketch_frame.py.
TEST_F(SketchTest, FrameScalesPointsAndColumns)
{
    CProjet p = PressuremeterProject();
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    EXPECT_TRUE(g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600));
    const CDiagrammeValPressio& s = g_DiagrammeValPressio;
    EXPECT_EQ(s.m_plotLeft, 50);
    EXPECT_EQ(s.m_plotTop, 60);
    EXPECT_EQ(s.m_plotWidth, 250);
    EXPECT_EQ(s.m_plotHeight, 510);
    EXPECT_DOUBLE_EQ(s.m_valueMax, 28.0);
    EXPECT_DOUBLE_EQ(s.m_bottomDepth, 10.5);

    ASSERT_EQ(s.m_pointCount, 10);
    EXPECT_EQ((Point{s.m_series[0][0].x, s.m_series[0][0].y}), (Point{121, 108})) << "first pl point";
    EXPECT_EQ((Point{s.m_series[1][0].x, s.m_series[1][0].y}), (Point{223, 108})) << "first EM point";
    EXPECT_EQ((Point{s.m_series[0][9].x, s.m_series[0][9].y}), (Point{167, 545})) << "last pl point";
    EXPECT_TRUE(HasTextAt(dc, "0.5", {121 - 3, 108})) << "label of the first value";
    EXPECT_TRUE(HasTextAt(dc, "1.4", {167 - 3, 545})) << "label of the last value";

    // The box and the plot area.
    const auto rects = dc.callsOf(DrawOp::Rectangle);
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const auto* c) { return c->rect == platform::Rect{0, 0, 500, 600}; }));
    // Alpha column at L + 11W/10, alternately below and above the points' levels.
    EXPECT_TRUE(HasTextAt(dc, "0.5", {325, 108})) << "alpha of the first point";
    // Depth labels every metre, 0 on the top edge and 10 at the last point's level.
    EXPECT_TRUE(HasTextAt(dc, "0", {47, 60}));
    EXPECT_TRUE(HasTextAt(dc, "10", {47, 545}));
    // Legend and title.
    EXPECT_TRUE(HasTextAt(dc, GetText(30008), {270, 6}));
    EXPECT_TRUE(HasTextAt(dc, GetText(30031), {40, 6}));
    // Depth mapping there and back.
    EXPECT_EQ(s.DepthToScreen(1.0), 108);
    EXPECT_NEAR(s.ScreenToDepth(s.DepthToScreen(5.25)), 5.25, 0.03);
}

// A probabilistic run's legend reads "Valeur (écart type)": each value of the sketch beside the standard
// deviation the run gives it, its coefficient of variation times the value (Pl 0.5 MPa at 10 % of the
// first point: 0.05; EM of the first point, 20 % of its value). A value whose coefficient is not given
// prints alone; a detailed run prints the values alone.
TEST_F(SketchTest, AProbabilisticRunsLegendPrintsTheStandardDeviationOfEachValue)
{
    CProjet p = PressuremeterProject();
    p.ConfigSortie.g_calcKind = 2;
    auto& store = p.StockApprProba.vvTables;
    store[CStockApprProba::TAB_PRESSIO_PL] = {std::vector<double>(10, 10.0)};
    store[CStockApprProba::TAB_PRESSIO_E] = {std::vector<double>(10, 20.0)};
    const double em = p.DonneesGenerales.GetSoundings(0)[0].vValeur2[0];
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    EXPECT_TRUE(g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600));
    EXPECT_TRUE(dc.findText(GetText(30014)));
    EXPECT_TRUE(HasTextAt(dc, "0.5 (0.05)", {121 - 3, 108})) << dc.dump();
    EXPECT_TRUE(dc.findText(platform::StringPrintf("%.3g (%.3g)", em, 0.2 * em)))
        << dc.dump();

    p.ConfigSortie.g_calcKind = 0;
    RecordingDC detailed;
    EXPECT_TRUE(g_DiagrammeValPressio.DrawDataSketch(detailed, 0, 0, 500, 600));
    EXPECT_TRUE(HasTextAt(detailed, "0.5", {121 - 3, 108}));
}

// Rigid inclusions on a load-transfer platform: the sketch shows the platform's values in place of the
// soil's between its depths (0.5 and 1 m here), so its points are no longer the store's one for one; each
// soil point keeps its standard deviation all the same (pl 1.4 MPa at 10 %: 0.14; EM 14 MPa at 20 %: 2.8),
// and the platform's values, which the approach does not vary, print alone (pl 2 MPa).
TEST_F(SketchTest, TheInclusionsPlatformLeavesEachSoilPointItsStandardDeviation)
{
    CProjet p;
    SetMode(p, 1, 0, 4);
    FillStructures(p);
    AddSounding(p, 8, 10);
    p.ConfigSortie.g_calcKind = 2;
    auto& store = p.StockApprProba.vvTables;
    store[CStockApprProba::TAB_IR_PL] = {std::vector<double>(10, 10.0)};
    store[CStockApprProba::TAB_IR_E] = {std::vector<double>(10, 20.0)};
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    EXPECT_TRUE(g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600));
    EXPECT_TRUE(dc.findText("1.4 (0.14)")) << dc.dump();
    EXPECT_TRUE(dc.findText("14 (2.8)")) << dc.dump();
    EXPECT_TRUE(dc.findText("2")) << dc.dump();
    for (const auto& t : dc.texts())
        EXPECT_NE(t.text.rfind("2 (", 0), 0u) << "the platform's pl is not varied: " << t.text;
}

TEST_F(SketchTest, FootingCentredAtTheDepthScale)
{
    CProjet p = PressuremeterProject();
    p.Fondation.dB = 2.0;
    p.Fondation.dProfondeurBase = 1.0;
    p.Fondation.dHauteurEncastrement = 1.0;
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);
    EXPECT_EQ(p.Fondation.rcCroquis, (CRectangle{377, 88, 473, 108}));

    // Selected: the outline turns red.
    g_SelectionCroquis.m_kind = 2;
    RecordingDC red;
    g_DiagrammeValPressio.DrawDataSketch(red, 0, 0, 500, 600);
    const auto rects = red.callsOf(DrawOp::Rectangle);
    const auto footing = std::find_if(rects.begin(), rects.end(), [](const auto* c) { return c->rect == platform::Rect{377, 88, 473, 108}; });
    ASSERT_NE(footing, rects.end());
    EXPECT_EQ((*footing)->state.pen, g_TableStylos.m_pens[12]);
}

// The load arrow of the footing printed "1e+03 kN" for 1000 kN and "1.23e+03 kN" for 1234 kN.
TEST_F(SketchTest, TheFootingsLoadArrowPrintsTheLoadsDigits)
{
    for (const auto& [load, shown] : {std::pair{1000.0, "1000 kN"}, std::pair{1234.0, "1234 kN"}, std::pair{850.0, "850 kN"}}) {
        CProjet p = PressuremeterProject();
        p.Fondation.dB = 2.0;
        p.Fondation.dProfondeurBase = 1.0;
        p.Fondation.bChargesSaisies = true;
        p.Fondation.nModeSaisieCharges = 1;
        p.Fondation.vCharge = {load};
        p.Fondation.vInclinaison = {0.0};
        p.Fondation.vExcentriciteB = {0.0};
        p.Fondation.vExcentriciteL = {0.0};
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);
        EXPECT_TRUE(dc.findText(shown)) << shown;
    }
}

// A strip loaded as components: the moment's name "My" stands above the footing, beside its arc,
// not over the footing drawn below the load.
TEST_F(SketchTest, TheMomentsNameStandsOffTheFooting)
{
    CProjet p = PressuremeterProject();
    p.Fondation.nForme = 3;
    p.Fondation.dB = 1.5;
    p.Fondation.dProfondeurBase = 1.0;
    p.Fondation.bChargesSaisies = true;
    p.Fondation.nModeSaisieCharges = 0;
    p.Fondation.vTorseurs.assign(1, CTorseur());
    p.Fondation.vTorseurs[0].dFz = 420.0;
    p.Fondation.vTorseurs[0].dMy = 20.0;
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);
    const CRectangle footing = p.Fondation.rcCroquis;
    ASSERT_LT(footing.top, footing.bottom);
    const auto texts = dc.texts();
    const auto my = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "My"; });
    ASSERT_NE(my, texts.end());
    // Drawn by its bottom right corner: the whole name lies above the footing's top.
    EXPECT_LE(my->at.y, footing.top) << my->at.x << "," << my->at.y;
}

// The depth labels of the axis (right-aligned 3 units left of it, on their tick) with their depths.
static std::vector<std::pair<double, int>> DepthLabels(const RecordingDC& dc)
{
    std::vector<std::pair<double, int>> labels;
    const int x = g_DiagrammeValPressio.m_plotLeft - 3;
    for (const auto& t : dc.texts()) {
        double d = 0;
        if (t.at.x == x && t.align == (platform::TextAlign::Right | platform::TextAlign::Bottom) && platform::ParseDouble(t.text, d))
            labels.emplace_back(d, t.at.y);
    }
    return labels;
}

TEST_F(SketchTest, EveryDepthLabelStandsAtItsOwnDepth)
{
    // A sounding from -1.5 m to 7.5 m: top -1.5, bottom 7.5 x 1.05 = 7.875; half the extent 4.5 gives
    // a 1 m step. The walk from 0 passes -1 and stops at -2, above the axis: no label there, -1 first,
    // 7 last.
    // An embankment 2 m high on the ground over a sounding from 1 m to 30 m: the top rises above the
    // ground, by the crest's level scaled down to the room beside the plot (a few tenths of a metre),
    // the bottom goes to 30 x 1.05; half the extent, about 16, gives a 10 m step, whose walk stops at
    // -10, far above the crest: the axis starts at 0.
    struct Case {
        const char* what;
        bool embankment;
        std::vector<double> labels;
    };
    const Case cases[] = {
        {"sounding from -1.5 m", false, {-1, 0, 1, 2, 3, 4, 5, 6, 7}},
        {"embankment 2 m high", true, {0, 10, 20, 30}},
    };
    for (const Case& c : cases) {
        CProjet p;
        if (!c.embankment) {
            SetMode(p, 0, 0, 0);
            AddSounding(p, 0, 10, -1.5);
        } else {
            SetMode(p, 0, 0, 1);
            FillStructures(p);
            AddSounding(p, 0, 30);
            p.Remblai.dHauteur = 2.0;
            p.Remblai.dProfondeurBase = 0.0;
        }
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);
        const CDiagrammeValPressio& s = g_DiagrammeValPressio;
        if (c.embankment)
            EXPECT_TRUE(s.m_topDepth < 0 && s.m_topDepth > -2) << s.m_topDepth;
        else
            EXPECT_DOUBLE_EQ(s.m_topDepth, -1.5);
        std::vector<double> depths;
        for (const auto& [d, y] : DepthLabels(dc)) {
            depths.push_back(d);
            EXPECT_EQ(y, s.DepthToScreen(d)) << c.what << ": the label " << d << " away from its depth";
        }
        EXPECT_EQ(depths, c.labels) << c.what << dc.dump();
    }
}

// A sounding of 13 points down to 13 m whose last four were added by the extension: the caption of the
// extrapolated values, centred on their zone, stood where the two-digit labels 10 to 13 stand and they
// were left out. Every depth label is drawn; the caption covers none of them, nor the depth axis'
// caption, and stays in the frame.
TEST_F(SketchTest, TheExtrapolatedValuesCaptionLeavesEveryDepthLabel)
{
    for (const int width : {500, 440}) {
        CProjet p;
        SetMode(p, 0, 0, 0);
        AddSounding(p, 0, 13);
        auto& s = p.DonneesGenerales.GetSoundings(0)[0];
        for (std::size_t i = 9; i < s.vbAjoute.size(); ++i)
            s.vbAjoute[i] = true;
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        ASSERT_TRUE(g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, width, width * 6 / 5));
        const auto caption = dc.findText(GetText(30020));
        ASSERT_TRUE(caption) << width;
        const auto axis = dc.findText(GetText(30000));
        ASSERT_TRUE(axis) << width;
        const auto meets = [](const platform::Rect& a, const platform::Rect& b) {
            return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        };
        const std::vector<platform::DrawnText> texts = dc.texts();
        for (int depth = 0; depth <= 13; ++depth) {
            const std::string label = std::to_string(depth);
            const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const platform::DrawnText& t) {
                return t.text == label && t.at.x == g_DiagrammeValPressio.m_plotLeft - 3;
            });
            ASSERT_NE(drawn, texts.end()) << "depth label " << label << ", width " << width;
            EXPECT_FALSE(meets(drawn->cell, caption->cell)) << "depth label " << label << ", width " << width;
        }
        EXPECT_FALSE(meets(caption->cell, axis->cell)) << width;
        EXPECT_GT(caption->cell.left, 0) << width;
    }
}

TEST_F(SketchTest, GuardsOfTheDataSketch)
{
    // Empty sounding: frame and legend, nothing else, and true.
    {
        CProjet p;
        SetMode(p, 0, 0, 0);
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        EXPECT_TRUE(g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600));
        EXPECT_EQ(g_DiagrammeValPressio.m_pointCount, 0);
        EXPECT_FALSE(dc.calls().empty());
        EXPECT_EQ(p.Fondation.rcCroquis, CRectangle{}) << "no structure on an empty sounding";
    }
    // A current index outside the store: nothing is copied.
    {
        CProjet p = PressuremeterProject();
        p.currentSounding[0] = 7;
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        EXPECT_TRUE(g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600));
        EXPECT_EQ(g_DiagrammeValPressio.m_pointCount, 0);
    }
    // The first point marked: the zone starts at that point's own level.
    {
        CProjet p = PressuremeterProject();
        auto& s = p.DonneesGenerales.GetSoundings(0)[0];
        std::fill(s.vbAjoute.begin(), s.vbAjoute.end(), true);
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);
        const auto arrow = dc.findText(GetText(30020));
        ASSERT_TRUE(arrow);
        EXPECT_EQ(arrow->at, (Point{40, (108 + 570) / 2}));
    }
    // Undefined values print "-", never "nan".
    {
        CProjet p = PressuremeterProject();
        p.DonneesGenerales.GetSoundings(0)[0].vValeur1[3] = std::nan("");
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);
        EXPECT_TRUE(dc.textsContaining("nan").empty());
        EXPECT_FALSE(dc.textsContaining("-").empty());
    }
}

TEST_F(SketchTest, HitTestFindsWhatWasDrawnAndNothingElse)
{
    CProjet p = PressuremeterProject();
    p.Fondation.dB = 2.0;
    p.Fondation.dProfondeurBase = 1.0;
    p.Fondation.dHauteurEncastrement = 1.0;
    p.DonneesGenerales.bNappe = true;
    p.DonneesGenerales.dProfNappe = 3.0;
    FillStructures(p);
    p.Fondation.dB = 2.0;
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);
    const auto& pt = g_DiagrammeValPressio.m_series[0][0];
    CSelectionCroquis& sel = g_SelectionCroquis;

    struct Case { int x, y; int kind; const char* why; };
    const int Yw = g_DiagrammeValPressio.DepthToScreen(3.0);
    const CRectangle r = p.Fondation.rcCroquis;
    const Case cases[] = {
        {pt.x + 4, pt.y + 2, 1, "4 across and 2 down: distance 4.47, hit"},
        {pt.x + 3, pt.y + 4, 0, "3 across and 4 down: distance 5, missed"},
        {r.right, r.bottom, 2, "the footing's corner is inside"},
        {50 - 15, Yw, 3, "the project's water mark"},
        {50 + 250 + 10, Yw, 0, "the oedometric water mark is not drawn on this sketch"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sel.HitTest(c.x, c.y), c.kind != 0) << c.why;
        EXPECT_EQ(sel.m_kind, c.kind) << c.why;
    }
    const auto& third = g_DiagrammeValPressio.m_series[1][2];
    EXPECT_TRUE(sel.HitTest(third.x, third.y));
    EXPECT_EQ(sel.m_index, 2) << "a point of the second series";
    sel.HitTest(r.left, r.top);
    EXPECT_EQ(sel.m_kind, 2);
    EXPECT_EQ(sel.m_index, 2) << "a structure hit keeps the last point's index";

    // A rectangle of an earlier drawing is not hit once the structure is gone.
    p.calcModule = 1;
    p.ConfigSortie.g_foundationKind = 0;
    RecordingDC again;
    g_DiagrammeValPressio.DrawDataSketch(again, 0, 0, 500, 600);
    EXPECT_FALSE(sel.HitTest(r.right, r.bottom));

    // Result pages shown: nothing.
    p.calcModule = 0;
    g_DiagrammeValPressio.DrawDataSketch(again, 0, 0, 500, 600);
    p.FeuilleResultat.bResultatsAffiches = true;
    EXPECT_FALSE(sel.HitTest(pt.x, pt.y));
    EXPECT_EQ(sel.m_kind, 0);
}

TEST_F(SketchTest, OedometricTableRowsAndMarks)
{
    CProjet p;
    SetMode(p, 0, 5, 1);
    FillStructures(p);
    p.Remblai.dHauteur = 0; // no section: the table alone
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    g_DiagrammeValPressio.DrawSketch(dc, 0, 0, 500, 600);
    const CDiagrammeValPressio& s = g_DiagrammeValPressio;
    // P = 23: plot left 50, width 322, top 60, height 528; depth 0 to 7 m (the set's thickness).
    EXPECT_EQ(s.m_plotLeft, 50);
    EXPECT_EQ(s.m_plotWidth, 322);
    EXPECT_EQ(s.m_plotHeight, 528);
    ASSERT_EQ(s.m_layerCount, 2);
    EXPECT_EQ(s.m_layerRects[0], (platform::Rect{0, 60, 372, 60 + static_cast<int>(4.0 / 7.0 * 528)}));
    EXPECT_EQ(s.m_pointCount, 0);
    EXPECT_TRUE(dc.findText("Dr.")) << "draining layer";

    CSelectionCroquis& sel = g_SelectionCroquis;
    EXPECT_TRUE(sel.HitTest(5, 100)) << "the name margin belongs to the row";
    EXPECT_EQ(sel.m_kind, 8);
    EXPECT_EQ(sel.m_index, 0);
    const int Yw = s.DepthToScreen(1.5);
    EXPECT_TRUE(sel.HitTest(372 + 10, Yw - 20 + 20));
    EXPECT_EQ(sel.m_kind, 3) << "the set's water mark";

    // The selected layer is red; a water depth at the total thickness draws no mark.
    sel.m_kind = 8;
    sel.m_index = 1;
    p.soundingsOedo[0].dProfNappe = 7.0;
    RecordingDC red;
    g_DiagrammeValPressio.DrawSketch(red, 0, 0, 500, 600);
    EXPECT_EQ(red.findText("Sable")->colour, g_TablePolices.Colour(5));
    EXPECT_EQ(red.findText(GetText(36950))->colour, g_TablePolices.Colour(3)) << "headers keep their colours";
    EXPECT_FALSE(g_DiagrammeValPressio.m_oedoWaterMarkDrawn);
}

TEST_F(SketchTest, PileGroupWithoutExtentAndPlan)
{
    CProjet p;
    SetMode(p, 1, 0, 5);
    AddSounding(p, 10, 12);
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);
    EXPECT_EQ(p.GroupePieux.rcCroquis.left, 50 + 14 * 250 / 10) << "a group of no extent still records its band";

    // Plan: circular cap of 4 m in 380 x 380: margin 21, 84.5 units per metre, pile at the centre.
    p.GroupePieux.nFormeSemelle = 2;
    p.GroupePieux.dBSemelle = 4.0;
    CFondationProf pile;
    pile.dB = 0.5;
    p.GroupePieux.vPieux.assign(1, pile);
    p.GroupePieux.vPositions.assign(1, CPointReel(0, 0));
    p.GroupePieux.vAngle2.assign(1, 0.0);
    p.GroupePieux.vAngleHorizontal.assign(1, 90.0);
    p.GroupePieux.nNbPieux = 1;
    RecordingDC plan;
    p.GroupePieux.DrawPlan(plan, 0, 0, 380, 380, 0);
    const auto ellipses = plan.callsOf(DrawOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0]->rect, (platform::Rect{21, 21, 359, 359})) << "the cap";
    EXPECT_EQ(ellipses[1]->rect, (platform::Rect{168, 168, 211, 211})) << "pile of 0.5 m at the centre";
    EXPECT_TRUE(plan.findText("w")) << "local axes of the highlighted pile";
    RecordingDC unselected;
    p.GroupePieux.DrawPlan(unselected, 0, 0, 380, 380, 5);
    EXPECT_FALSE(unselected.findText("w")) << "an index outside the piles highlights nothing";

    // A pile placed beyond the cap (at x = 4 m, the cap's edge at 2 m) stays in the picture, right
    // of the cap: the plan spans 2 x (4 + 0.25) m across, 338 / 8.5 = 39.76 units per metre, the cap
    // from 21 + 2.25 x 39.76 = 110.5 to 21 + 6.25 x 39.76 = 269.5, the pile from 339.1 to 359.
    p.GroupePieux.vPositions.assign(1, CPointReel(4, 0));
    RecordingDC beyond;
    p.GroupePieux.DrawPlan(beyond, 0, 0, 380, 380, -1);
    const auto drawn = beyond.callsOf(DrawOp::Ellipse);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->rect.left, 110) << "the cap";
    EXPECT_EQ(drawn[0]->rect.right, 269);
    EXPECT_EQ(drawn[1]->rect.left, 339) << "the pile, beside the cap";
    EXPECT_GE(drawn[1]->rect.right, 358);
    EXPECT_LE(drawn[1]->rect.right, 359);

    RecordingDC blank;
    p.GroupePieux.dBSemelle = 0;
    p.GroupePieux.DrawPlanUnselected(blank, 0, 0, 380, 380);
    EXPECT_EQ(blank.callsOf(DrawOp::Rectangle).size(), 1u) << "a cap of no size: the background alone";
}

// The highlighted pile's local axes, its "w" arrow right of its centre and its "v" arrow up, each with its
// letter: no pile's number stands on them. Circular cap of 4 m in 380 x 380 (84.5 units a metre, centre
// at 190, 190), piles of 0.5 m (21.1 units either side) at the centre and 0.4 m (33.8 units) below it:
// the first pile's number below it (its top at 190 + 21.1 + 5 = 216) and close below (213) meet the
// second pile (from 190 + 33.8 - 21.1 = 202.7); over it (its foot at 190 - 21.1 - 5 = 164) and close over
// (167) it stands on the "v" arrow (x = 190, from 190 up to 190 - 21.1 - 15, drawn to 153); beside it
// right (from 211 + 3 = 214), on the "w" arrow (y = 190, to 211 + 10 = 221) and the X axis.
TEST_F(SketchTest, NoPileNumberStandsOnTheHighlightedPilesAxes)
{
    CProjet p;
    SetMode(p, 1, 0, 5);
    ScopedCurrentProject scope(p);
    CGroupePieux& g = p.GroupePieux;
    g.nFormeSemelle = 2;
    g.dBSemelle = 4.0;
    CFondationProf pile;
    pile.dB = 0.5;
    g.vPieux.assign(2, pile);
    g.vPositions = {CPointReel(0, 0), CPointReel(0, 0.4)};
    g.vAngle2.assign(2, 0.0);
    g.vAngleHorizontal.assign(2, 90.0);
    g.nNbPieux = 2;
    RecordingDC dc;
    g.DrawPlan(dc, 0, 0, 380, 380, 0);
    const auto w = dc.findText("w"), v = dc.findText("v");
    ASSERT_TRUE(w && v);
    for (const char* number : {"1", "2"}) {
        const auto n = dc.findText(number);
        ASSERT_TRUE(n) << number;
        EXPECT_FALSE(plotlabels::Meet(n->cell, w->cell)) << number;
        EXPECT_FALSE(plotlabels::Meet(n->cell, v->cell)) << number;
        for (const platform::DrawnSegment& s : dc.segments())
            if (s.from == Point{190, 190}) {
                EXPECT_FALSE(plotlabels::Through(s, n->cell)) << number << " on the stroke to " << s.to.x << ", " << s.to.y;
            }
    }
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// A group of nx x ny piles 0.6 m across, `spacing` metres apart, on a rectangular cap reaching 1.2 m
// beyond the outer piles' centres, numbered column by column (down each column, from the left one) as
// the sample's, or row by row.
CGroupePieux GridGroup(int nx, int ny, double spacing, bool byRows = false)
{
    CGroupePieux g;
    g.nFormeSemelle = 1;
    g.dBSemelle = (nx - 1) * spacing + 2.4;
    g.dLSemelle = (ny - 1) * spacing + 2.4;
    const int outer = byRows ? ny : nx, inner = byRows ? nx : ny;
    for (int a = 0; a < outer; ++a)
        for (int b = 0; b < inner; ++b) {
            const int ix = byRows ? b : a, iy = byRows ? a : b;
            CLignePieu row;
            row.position = CPointReel(-(nx - 1) * spacing / 2 + ix * spacing, -(ny - 1) * spacing / 2 + iy * spacing, 0.0);
            row.dLongueur = 10.0;
            row.dDiametre = 0.6;
            g.AddPile(row);
        }
    return g;
}

// The plan of GridGroup(nx, ny, spacing) as a project of the pile-group mode draws it in `room`.
void DrawGridPlan(RecordingDC& dc, int nx, int ny, double spacing, const platform::Rect& room)
{
    CProjet p;
    SetMode(p, 1, 0, 5);
    ScopedCurrentProject scope(p);
    p.GroupePieux = GridGroup(nx, ny, spacing);
    p.GroupePieux.DrawPlanUnselected(dc, room.left, room.top, room.right, room.bottom);
}

// The piles of a plan as drawn: the filled discs, in the order of the piles.
struct DrawnDisc {
    double x, y, r;
};

std::vector<DrawnDisc> PilesDrawn(const RecordingDC& dc)
{
    std::vector<DrawnDisc> discs;
    for (const platform::DrawCall* c : dc.callsOf(DrawOp::Ellipse))
        if (c->state.brush.colour != platform::Colour::white())
            discs.push_back({0.5 * (c->rect.left + c->rect.right), 0.5 * (c->rect.top + c->rect.bottom), 0.5 * (c->rect.right - c->rect.left)});
    return discs;
}

// From a text's cell to a disc's edge; negative where they meet.
double GapToDisc(const platform::Rect& cell, const DrawnDisc& d)
{
    const double dx = std::max({cell.left - d.x, 0.0, d.x - cell.right});
    const double dy = std::max({cell.top - d.y, 0.0, d.y - cell.bottom});
    return std::hypot(dx, dy) - d.r;
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a reader of a plan drawn in `room` would misread, one line each: a pile's number on a pile,
// nearer another pile than its own (by less than a unit, or beyond the cap out of line with its pile's
// column and row), a text on another one, across a stroke (the
// axes, the cap's outline, the scale bar) or out of the picture; and a group some of whose piles can be
// found by no number: each pile's own, or those of both ends of each column (or each row).
std::vector<std::string> PlanFaults(const RecordingDC& dc, const platform::Rect& room, const CGroupePieux& g)
{
    std::vector<std::string> faults;
    const std::vector<DrawnDisc> discs = PilesDrawn(dc);
    if (static_cast<int>(discs.size()) != g.nNbPieux)
        faults.push_back(std::to_string(discs.size()) + " piles drawn");
    const std::vector<platform::DrawnText> texts = dc.texts();
    const std::vector<platform::DrawnSegment> strokes = dc.segments();
    std::vector<bool> named(discs.size(), false);
    // The cap: the first outlined shape after the white background.
    platform::Rect cap{};
    for (const platform::DrawCall& c : dc.calls())
        if ((c.op == DrawOp::Rectangle || c.op == DrawOp::Ellipse) && c.state.pen.style != platform::PenStyle::Null) {
            cap = c.rect;
            break;
        }
    for (std::size_t a = 0; a < texts.size(); ++a) {
        const platform::DrawnText& t = texts[a];
        const std::string what = "\"" + t.text + "\"";
        for (const platform::DrawnSegment& s : strokes)
            if (plotlabels::Through(s, t.cell))
                faults.push_back(what + " across the stroke " + std::to_string(s.from.x) + "," + std::to_string(s.from.y) + " - " +
                                 std::to_string(s.to.x) + "," + std::to_string(s.to.y));
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            if (plotlabels::Meet(t.cell, texts[b].cell))
                faults.push_back(what + " on \"" + texts[b].text + "\"");
        if (t.cell.left < room.left || t.cell.right > room.right || t.cell.top < room.top || t.cell.bottom > room.bottom)
            faults.push_back(what + " out of the picture");
        if (!AllDigits(t.text))
            continue;
        const std::size_t own = static_cast<std::size_t>(std::stoi(t.text)) - 1;
        if (own >= discs.size()) {
            faults.push_back(what + " names no pile");
            continue;
        }
        named[own] = true;
        // Digits stand on the baseline: their letters fill the cell down to it (the recording device's
        // ascent, four fifths of the cell), the descent below it is blank.
        const platform::Rect digits{t.cell.left, t.cell.top, t.cell.right, t.cell.top + RecordingDC::stubMetrics(t.font).ascent};
        const double toOwn = GapToDisc(digits, discs[own]);
        // A number beyond the cap's outline, at the end of its pile's column or row, stands in line with it
        // and reads as its own by that: nearer it than any other pile, by however little.
        const bool beyond = digits.bottom <= cap.top || digits.top >= cap.bottom || digits.right <= cap.left || digits.left >= cap.right;
        if (beyond && std::fabs(0.5 * (t.cell.left + t.cell.right) - discs[own].x) > 1.5 &&
            std::fabs(0.5 * (t.cell.top + t.cell.bottom) - discs[own].y) > 1.5)
            faults.push_back(what + " in line with neither its pile's column nor its row");
        for (std::size_t j = 0; j < discs.size(); ++j) {
            const double to = GapToDisc(digits, discs[j]);
            if (to < 0)
                faults.push_back(what + " on pile " + std::to_string(j + 1));
            else if (j != own && to < toOwn + (beyond ? 0 : 1))
                faults.push_back(what + " nearer pile " + std::to_string(j + 1));
        }
    }
    // Every pile named, or the end piles of every column, or of every row.
    const auto endsNamed = [&](bool columns) {
        std::vector<std::vector<std::size_t>> lines;
        std::vector<double> at;
        for (std::size_t i = 0; i < discs.size(); ++i) {
            const double key = columns ? discs[i].x : discs[i].y;
            const auto it = std::find_if(at.begin(), at.end(), [&](double v) { return std::fabs(v - key) < 1.0; });
            if (it == at.end()) {
                at.push_back(key);
                lines.push_back({i});
            } else {
                lines[static_cast<std::size_t>(it - at.begin())].push_back(i);
            }
        }
        for (std::vector<std::size_t>& line : lines) {
            const auto along = [&](std::size_t i) { return columns ? discs[i].y : discs[i].x; };
            const auto [first, last] = std::minmax_element(line.begin(), line.end(), [&](std::size_t p, std::size_t q) { return along(p) < along(q); });
            if (!named[*first] || !named[*last])
                return false;
        }
        return true;
    };
    if (std::find(named.begin(), named.end(), false) != named.end() && !endsNamed(true) && !endsNamed(false))
        faults.push_back("piles named neither each nor at the ends of their columns or rows");
    return faults;
}

// Groups of 2 x 2 to 12 x 12 piles 2.5 to 4 diameters apart (and 1.8 m, as on the 100-pile project),
// numbered down the columns or along the rows, on the result page's plan (270 x 303 units) and in the
// pile-group dialog at its least size (280 x 240): each number stands clear of the piles, the other
// texts, the axes, the cap's outline and the scale bar, nearer its own pile than any other; the piles
// are numbered each, or the numbers of the end piles of each column (row) stand beyond the plan.
TEST_F(SketchTest, EveryPileNumberStandsByItsOwnPileOrAtTheEndsOfItsColumn)
{
    CProjet p;
    SetMode(p, 1, 0, 5);
    ScopedCurrentProject scope(p);
    struct Room {
        platform::Rect rect;
        const char* what;
    };
    const Room rooms[] = {{{470, 182, 740, 485}, "page"}, {{0, 0, 280, 240}, "dialog"}};
    std::vector<std::tuple<int, int, double, bool>> groups;
    for (int n = 2; n <= 12; ++n)
        for (const double spacing : {1.5, 1.8, 2.1, 2.4})
            groups.emplace_back(n, n, spacing, false);
    for (const auto& [nx, ny] : {std::pair{3, 6}, {12, 4}, {2, 12}, {8, 5}})
        for (const bool byRows : {false, true})
            groups.emplace_back(nx, ny, 1.5, byRows);
    groups.emplace_back(9, 9, 1.8, true);
    for (const auto& [nx, ny, spacing, byRows] : groups) {
        p.GroupePieux = GridGroup(nx, ny, spacing, byRows);
        for (const Room& room : rooms) {
            RecordingDC dc;
            p.GroupePieux.DrawPlan(dc, room.rect.left, room.rect.top, room.rect.right, room.rect.bottom, room.rect.left == 0 ? 0 : -1);
            const std::string what = std::to_string(nx) + " x " + std::to_string(ny) + " piles " + platform::StringPrintf("%.1f", spacing) +
                                     " m apart" + (byRows ? " numbered by rows" : "") + ", " + room.what;
            EXPECT_EQ(Joined(PlanFaults(dc, room.rect, p.GroupePieux)), "") << what;
        }
    }
}

// The 100 piles 1.8 m apart of a 10 x 10 group on the page: 16 units apart at the page's former
// scale (165 units for an 18.6 m cap) and 23 at the plan's now (240 units wide), while a number below its
// pile takes 2 + 10 units of the 23 - 7.7 between two discs: the numbers of each column's first and last
// piles stand over and under the plan, each centred on its column, and no number inside it. Seven piles
// a side 1.8 m apart (32.7 units, 13.2 m in 240 units) leave a number room below each pile (2 + 10 of
// the 32.7 - 10.9 between two discs), and each pile has its own.
TEST_F(SketchTest, TheHundredPileGroupIsNumberedAtItsColumnsEndsAndTheFortyNineAtEachPile)
{
    RecordingDC dc;
    DrawGridPlan(dc, 10, 10, 1.8, {470, 182, 740, 485});
    const std::vector<DrawnDisc> discs = PilesDrawn(dc);
    ASSERT_EQ(discs.size(), 100u);
    const platform::Rect cap = dc.callsOf(DrawOp::Rectangle).at(1)->rect;
    std::vector<std::string> written;
    for (const platform::DrawnText& t : dc.texts())
        if (AllDigits(t.text))
            written.push_back(t.text);
    ASSERT_EQ(written.size(), 20u) << Joined(written);
    for (int column = 0; column < 10; ++column) {
        const DrawnDisc& first = discs[static_cast<std::size_t>(10 * column)];
        const DrawnDisc& last = discs[static_cast<std::size_t>(10 * column + 9)];
        const auto over = dc.findText(std::to_string(10 * column + 1));
        const auto under = dc.findText(std::to_string(10 * column + 10));
        ASSERT_TRUE(over && under) << column;
        EXPECT_LE(over->cell.bottom, cap.top) << over->text;
        EXPECT_GE(under->cell.top, cap.bottom) << under->text;
        EXPECT_NEAR(0.5 * (over->cell.left + over->cell.right), first.x, 1.0) << over->text;
        EXPECT_NEAR(0.5 * (under->cell.left + under->cell.right), last.x, 1.0) << under->text;
    }

    RecordingDC seven;
    DrawGridPlan(seven, 7, 7, 1.8, {470, 182, 740, 485});
    const std::vector<DrawnDisc> piles = PilesDrawn(seven);
    ASSERT_EQ(piles.size(), 49u);
    int below = 0;
    for (std::size_t i = 0; i < piles.size(); ++i) {
        const auto number = seven.findText(std::to_string(i + 1));
        ASSERT_TRUE(number) << i + 1;
        if (number->cell.top > piles[i].y + piles[i].r && std::fabs(0.5 * (number->cell.left + number->cell.right) - piles[i].x) <= 1.0)
            ++below;
    }
    // The middle column's numbers leave the Y axis that runs down it, and 25's the X axis too.
    EXPECT_GE(below, 49 - 4);
}

// A grid whose picture is too low to hold the numbers of its columns' ends as well as the plan (20
// units: margins of 3 and two rows of numbers 10 high leave it no height) has its piles numbered as
// any group's are, by their piles, rather than no number at all.
TEST_F(SketchTest, AGridWithNoRoomAtItsEndsStillNumbersEveryPile)
{
    RecordingDC dc;
    DrawGridPlan(dc, 3, 3, 1.5, {0, 0, 60, 20});
    ASSERT_EQ(PilesDrawn(dc).size(), 9u);
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(dc.findText(std::to_string(i))) << "pile " << i << " has no number";
}

// Piles on no grid, close together (twelve on a circle of 2 m, 0.52 m apart, on a 5 m circular cap):
// a number that has no place by its own pile is tied to it by a leader, and stands on no other text.
TEST_F(SketchTest, APileNumberWithoutRoomByItsPileIsTiedToIt)
{
    CProjet p;
    SetMode(p, 1, 0, 5);
    ScopedCurrentProject scope(p);
    CGroupePieux& g = p.GroupePieux;
    g.nFormeSemelle = 2;
    g.dBSemelle = 5.0;
    for (int k = 0; k < 12; ++k) {
        CLignePieu row;
        row.position = CPointReel(1.0 * std::cos(k * 30 * 3.141592653589793 / 180), 1.0 * std::sin(k * 30 * 3.141592653589793 / 180), 0.0);
        row.dLongueur = 10.0;
        row.dDiametre = 0.4;
        g.AddPile(row);
    }
    RecordingDC dc;
    g.DrawPlanUnselected(dc, 470, 182, 740, 377);
    const std::vector<DrawnDisc> discs = PilesDrawn(dc);
    ASSERT_EQ(discs.size(), 12u);
    const std::vector<platform::DrawnText> texts = dc.texts();
    for (std::size_t i = 0; i < discs.size(); ++i) {
        const auto number = dc.findText(std::to_string(i + 1));
        ASSERT_TRUE(number) << i + 1;
        for (const platform::DrawnText& t : texts)
            if (t.callIndex != number->callIndex) {
                EXPECT_FALSE(plotlabels::Meet(t.cell, number->cell)) << number->text << " on " << t.text;
            }
        double own = GapToDisc(number->cell, discs[i]), other = 1e9;
        for (std::size_t j = 0; j < discs.size(); ++j)
            if (j != i)
                other = std::min(other, GapToDisc(number->cell, discs[j]));
        if (own + 1 <= other)
            continue;
        // Tied: a stroke from the number's cell to its pile's disc.
        bool tied = false;
        for (const platform::DrawnSegment& s : dc.segments()) {
            const auto near = [](Point q, const platform::Rect& r) {
                return q.x >= r.left - 2 && q.x <= r.right + 2 && q.y >= r.top - 2 && q.y <= r.bottom + 2;
            };
            const auto onDisc = [&](Point q) { return std::hypot(q.x - discs[i].x, q.y - discs[i].y) <= discs[i].r + 2; };
            if ((near(s.from, number->cell) && onDisc(s.to)) || (near(s.to, number->cell) && onDisc(s.from)))
                tied = true;
        }
        EXPECT_TRUE(tied) << number->text << " nearer another pile and not tied to its own";
    }
}

// Every module x test kind x structure, empty and filled, on the recording device: nothing throws and
// every drawing leaves the hit test consistent.
TEST_F(SketchTest, SmokeMatrixOnTheRecordingDevice)
{
    for (int filled = 0; filled < 2; ++filled)
        for (int module = 0; module < 2; ++module)
            for (int tk = 0; tk <= 6; ++tk)
                for (int fk = 0; fk <= 6; ++fk) {
                    CProjet p;
                    SetMode(p, module, tk, fk);
                    if (filled) {
                        FillStructures(p);
                        for (int kind = 0; kind < kSoundingKindCount; ++kind)
                            AddSounding(p, kind, 20, -1.0);
                        p.FeuilleResultat.bValeurHautExtrapolee = true;
                    }
                    ScopedCurrentProject scope(p);
                    RecordingDC dc;
                    for (const int w : {474, 500}) {
                        EXPECT_NO_THROW(g_DiagrammeValPressio.DrawSketch(dc, 0, 0, w, 600));
                        EXPECT_NO_THROW(g_SelectionCroquis.HitTest(100, 100));
                    }
                    EXPECT_TRUE(dc.textsContaining("#Error").empty())
                        << module << " " << tk << " " << fk << ": " << dc.textsContaining("#Error").front().text;
                }
}

// The plot of the last drawing, for the faults read back from the calls.
plotlabels::Plot LastPlot()
{
    const CDiagrammeValPressio& s = g_DiagrammeValPressio;
    return {s.m_plotLeft, s.m_plotTop, s.m_plotLeft + s.m_plotWidth, s.m_plotTop + s.m_plotHeight};
}

TEST_F(SketchTest, DenseSoundingLabelsDoNotOverlap)
{
    // 200 points 5 cm apart: about one point per unit of height, far closer than a line of text (10).
    CProjet p;
    SetMode(p, 0, 0, 0);
    CValPressio s;
    for (int i = 0; i < 200; ++i)
        s.AddPoint(0.05 * (i + 1), 1.0 + 0.01 * i, 10.0, 0.5, 1, 1, 1, false);
    p.DonneesGenerales.GetSoundings(0).assign(1, s);
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);
    const auto& series = g_DiagrammeValPressio.m_series[0];
    // pl 1.0 at 5 cm and 1 + 0.01 x 199 = 2.99 at 10 m; EM 10 throughout.
    EXPECT_TRUE(plotlabels::Labelled(dc, "1", {series.front().x, series.front().y}, 8)) << "the first label is drawn";
    EXPECT_TRUE(plotlabels::Labelled(dc, "2.99", {series.back().x, series.back().y}, 8)) << "the last label is drawn";
    EXPECT_EQ(Joined(plotlabels::Faults(dc, LastPlot())), "");
    EXPECT_LT(dc.textsContaining(".").size(), 200u) << "fewer labels than points";
}

// A sounding of 80 points every 0.25 m from 0.25 m, in store kind `kind` (made current): pl and EM
// interpolated along the stone-column sample's (0.35 MPa and 3.5 MPa at 0.5 m to 2.4 and 30 MPa at
// 20 m, a low of 0.3 and 2.8 at 2.5 m), alpha 0.5, category 1, pf = pl / 2 in the fifth column, 1 in the
// sixth.
void AddDenseSounding(CProjet& p, int kind)
{
    const double depths[] = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10, 12, 14, 17, 20};
    const double pl[] = {0.35, 0.4, 0.3, 0.45, 0.55, 0.6, 0.8, 1.1, 1.3, 1.5, 1.8, 2.0, 2.2, 2.4};
    const double em[] = {3.5, 4, 2.8, 4.5, 5.5, 6, 8, 12, 14, 16, 20, 24, 28, 30};
    const auto along = [&depths](const double* values, double z) {
        if (z <= depths[0])
            return values[0];
        std::size_t k = 1;
        while (depths[k] < z)
            ++k;
        return values[k - 1] + (values[k] - values[k - 1]) * (z - depths[k - 1]) / (depths[k] - depths[k - 1]);
    };
    CValPressio s;
    for (int i = 1; i <= 80; ++i) {
        const double z = 0.25 * i;
        s.AddPoint(z, along(pl, z), along(em, z), 0.5, 1, along(pl, z) / 2, 1.0, false);
    }
    auto& list = p.DonneesGenerales.GetSoundings(kind);
    list.assign(1, s);
    p.currentSounding[kind] = 0;
}

// The texts under the plot, inside the sketch's frame (x from 0, y from 0, w by h), in the order drawn.
std::vector<platform::DrawnText> TextsUnderThePlot(const RecordingDC& dc, int w, int h)
{
    const CDiagrammeValPressio& s = g_DiagrammeValPressio;
    std::vector<platform::DrawnText> out;
    for (const platform::DrawnText& t : dc.texts())
        if (t.cell.top >= s.m_plotTop + s.m_plotHeight && t.cell.top < h && t.cell.left < w)
            out.push_back(t);
    return out;
}

// Every sounding chart, the data page's and the result page's, on a sounding far denser than a line
// of text: no value label stands on another text of the plot, and no curve or level line runs through
// one; each curve keeps the labels of its first and last point (beside them or tied to them). Two texts
// of different colours on one line stand a blank apart: the rigid inclusions' E = EM / alpha "11"
// (alpha 0.5) stood a unit beside the EM "5.5" and read "115.5". Under the plot the sketch says which
// values it writes (text 54200), on no other text of the sketch: in a probabilistic run of stone
// columns, whose legend's two full rows send "Valeur (écart type)" (text 30014) under the plot, the note
// shares that band with it.
TEST_F(SketchTest, EveryValueLabelOfADenseSoundingStandsClear)
{
    struct Mode {
        int module, testKind, foundationKind;
        const char* what;
        int calcKind = 0;
    };
    const Mode modes[] = {
        {0, 0, 0, "footing, pressuremeter"},  {0, 1, 0, "footing, static penetrometer"}, {0, 2, 0, "footing, SPT"},
        {0, 3, 0, "footing, dynamic penetrometer"}, {0, 0, 1, "embankment"},            {1, 0, 3, "piles, pressuremeter"},
        {1, 1, 3, "piles, penetrometer"},     {1, 4, 3, "piles, c-phi"},                 {1, 0, 2, "stone columns"},
        {1, 0, 4, "rigid inclusions"},        {1, 0, 5, "pile group"},                   {1, 0, 6, "single pile"},
        {1, 0, 2, "stone columns, probabilistic", 2},
    };
    for (const Mode& m : modes)
        for (const auto& [w, h] : {std::pair{440, 510}, std::pair{500, 600}}) {
            CProjet p;
            SetMode(p, m.module, m.testKind, m.foundationKind);
            FillStructures(p);
            p.ConfigSortie.g_calcKind = m.calcKind;
            for (int kind = 0; kind < kSoundingKindCount; ++kind)
                AddDenseSounding(p, kind);
            ScopedCurrentProject scope(p);
            RecordingDC dc;
            g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, h);
            const std::string what = std::string(m.what) + " at " + std::to_string(w);
            EXPECT_EQ(Joined(plotlabels::Faults(dc, LastPlot())), "") << what;
            EXPECT_EQ(Joined(plotlabels::RunTogether(plotlabels::TextsIn(dc, LastPlot()))), "") << what;
            std::string said;
            for (const platform::DrawnText& t : TextsUnderThePlot(dc, w, h)) {
                said += (said.empty() ? "" : " ") + t.text;
                EXPECT_TRUE(t.cell.right <= w && t.cell.bottom <= h) << what << ": \"" << t.text << "\" past the sketch";
                for (const platform::DrawnText& o : dc.texts())
                    if (o.text != t.text) {
                        EXPECT_FALSE(plotlabels::Meet(o.cell, t.cell)) << what << ": \"" << o.text << "\" on the note";
                    }
            }
            EXPECT_EQ(said, (m.calcKind == 2 ? GetText(30014) + " " : std::string()) + GetText(54200)) << what;
            const CDiagrammeValPressio& s = g_DiagrammeValPressio;
            ASSERT_EQ(s.m_pointCount, 80) << what;
            for (const auto& series : s.m_series)
                for (const std::size_t k : {std::size_t{0}, std::size_t{79}}) {
                    if (series.size() != 80 || (m.testKind != 0 && &series != &s.m_series[0]))
                        continue;
                    const CPointCroquis& point = series[k];
                    EXPECT_TRUE(plotlabels::Labelled(dc, platform::StringPrintf("%.3g", point.value), {point.x, point.y}, 8))
                        << what << ": point " << k << " of series " << point.kind;
                }
        }
}

// Where the labels of a dense sounding cannot all stand, those of the points whose values the
// calculation averages (the footing's Ple* zone from its base at 1 m down 1.5 B = 3 m, the pile's from
// its toe at 12 m down 3 x 0.5 m) are the ones kept: on the result page's sketch, points 0.25 m apart
// stand 5.3 units apart, closer than a label is high (8), and each pl and EM of the zone stands beside
// its point, every other one on the other side of its curve.
TEST_F(SketchTest, TheValuesTheCalculationAveragesKeepTheirLabels)
{
    struct Case {
        int module, foundationKind;
        double top, bottom;
        const char* what;
    };
    const Case cases[] = {{0, 0, 1.0, 4.0, "footing"}, {1, 3, 12.0, 13.5, "piles"}};
    for (const Case& c : cases) {
        CProjet p;
        SetMode(p, c.module, 0, c.foundationKind);
        FillStructures(p);
        AddDenseSounding(p, c.module == 0 ? 0 : 5);
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 440, 510);
        EXPECT_EQ(Joined(plotlabels::Faults(dc, LastPlot())), "") << c.what;
        int zone = 0;
        for (const auto& series : {g_DiagrammeValPressio.m_series[0], g_DiagrammeValPressio.m_series[1]})
            for (const CPointCroquis& point : series)
                if (point.depth >= c.top - 1e-9 && point.depth <= c.bottom + 1e-9) {
                    ++zone;
                    EXPECT_TRUE(plotlabels::Labelled(dc, platform::StringPrintf("%.3g", point.value), {point.x, point.y}, 8))
                        << c.what << ": " << point.value << " at " << point.depth << " m";
                }
        EXPECT_EQ(zone, 2 * (static_cast<int>((c.bottom - c.top) / 0.25) + 1)) << c.what;
    }
}

// The rigid inclusions' platform (0.5 m to 1 m, pl 0.777 MPa, EM 77.7 MPa, alpha 0.7 so E = EM / alpha
// = 111 MPa) drawn over the soil's sounding, coarse (a point a metre) or dense (every 0.25 m): each of
// its three values is written once, beside the platform's top point or tied to it, and no text of the
// plot covers a marker of the platform's points.
TEST_F(SketchTest, ThePlatformsValuesShowOnceClearOfItsMarkers)
{
    for (const bool dense : {false, true})
        for (const int w : {440, 500}) {
            CProjet p;
            SetMode(p, 1, 0, 4);
            FillStructures(p);
            p.InclusionRigide.dPlMatelas = 0.777;
            p.InclusionRigide.dEmMatelas = 77.7;
            p.InclusionRigide.dAlphaMatelas = 0.7;
            for (int kind = 0; kind < kSoundingKindCount; ++kind)
                if (dense)
                    AddDenseSounding(p, kind);
                else
                    AddSounding(p, kind, 20);
            ScopedCurrentProject scope(p);
            RecordingDC dc;
            g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, w + 100);
            const std::string what = std::string(dense ? "dense" : "coarse") + " at " + std::to_string(w);
            EXPECT_EQ(Joined(plotlabels::Faults(dc, LastPlot())), "") << what;
            const std::vector<platform::DrawnText> texts = plotlabels::TextsIn(dc, LastPlot());
            const CDiagrammeValPressio& s = g_DiagrammeValPressio;
            for (const auto& [kind, text] : {std::pair{0, "0.777"}, std::pair{1, "77.7"}, std::pair{3, "111"}}) {
                const auto series = std::find_if(s.m_secondSeries.begin(), s.m_secondSeries.end(),
                                                 [kind](const auto& points) { return !points.empty() && points.front().kind == kind; });
                ASSERT_NE(series, s.m_secondSeries.end()) << what << ": " << text;
                std::vector<platform::Point> platform;
                for (const CPointCroquis& point : *series)
                    if (point.depth >= 0.5 - 0.01 && point.depth <= 1.0 + 0.01 && std::abs(point.value - std::stod(text)) < 1e-9)
                        platform.push_back({point.x, point.y});
                ASSERT_EQ(platform.size(), 2u) << what << ": " << text;
                EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [text](const auto& t) { return t.text == text; }), 1) << what << ": " << text;
                EXPECT_TRUE(plotlabels::Labelled(dc, text, platform.front(), 8)) << what << ": " << text;
                for (const platform::Point at : platform)
                    for (const platform::DrawnText& t : texts)
                        EXPECT_FALSE(plotlabels::Meet(t.cell, {at.x - 2, at.y - 2, at.x + 3, at.y + 3}))
                            << what << ": \"" << t.text << "\" on the marker of " << text;
            }
        }
}

// The rigid inclusions' sample in a probabilistic run: its sounding from 0 to 20 m every `step` m, pl =
// 0.8 + 0.1 z MPa and EM = 10 pl with 10 % on each, alpha 0.5 (E = EM / alpha = 2 EM); the inclusions'
// head at 2 m under a platform 0.5 m thick (pl 1.5 MPa, EM 30 MPa, alpha 0.33: E = 90.9 MPa); no water
// table, no values imposed.
CProjet ProbabilisticInclusions(double step)
{
    CProjet p;
    SetMode(p, 1, 0, 4);
    FillStructures(p);
    p.imposedIR.clear();
    p.DonneesGenerales.bNappe = false;
    CInclusionRigide& ir = p.InclusionRigide;
    ir.dProfBase = 12.0;
    ir.dLongueur = 10.0;
    ir.dEpaisseurMatelas = 0.5;
    ir.dPlMatelas = 1.5;
    ir.dEmMatelas = 30.0;
    ir.dAlphaMatelas = 0.33;
    CValPressio s;
    const int points = static_cast<int>(std::lround(20.0 / step)) + 1;
    for (int i = 0; i < points; ++i) {
        const double z = step * i, pl = 0.8 + 0.1 * z;
        s.AddPoint(z, pl, 10 * pl, 1, 0.5, 18, 0.33, false);
    }
    p.DonneesGenerales.GetSoundings(8).assign(1, s);
    p.currentSounding[8] = 0;
    p.ConfigSortie.g_calcKind = 2;
    auto& store = p.StockApprProba.vvTables;
    store[CStockApprProba::TAB_IR_PL] = {std::vector<double>(static_cast<std::size_t>(points), 10.0)};
    store[CStockApprProba::TAB_IR_E] = {std::vector<double>(static_cast<std::size_t>(points), 10.0)};
    return p;
}

// A sounding of a point a metre has room for every value: on the result page's sketch (440 x 510) each
// of the 21 points of the probabilistic inclusions shows its pl and EM with their standard deviations
// ("0.9 (0.09)" and "9 (0.9)" at 1 m, which the platform's "1.5" beside them crowded out) and its E (18
// at 1 m), beside its point or tied to it; the platform's values that run along the soil's are not
// written a second time without their deviation; and nothing says a value is left out. Every 0.1 m, the
// sounding is denser than its labels: values are left out, and the sketch says under its plot which it
// writes (text 54200), inside its frame, on no other text, on the result page's sketch and the screen's.
TEST_F(SketchTest, ASoundingWithRoomShowsEveryValueAndADenseOneSaysWhichItWrites)
{
    {
        CProjet p = ProbabilisticInclusions(1.0);
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 440, 510);
        const CDiagrammeValPressio& s = g_DiagrammeValPressio;
        EXPECT_EQ(Joined(plotlabels::Faults(dc, LastPlot())), "");
        ASSERT_EQ(s.m_pointCount, 21);
        for (int i = 0; i < 21; ++i) {
            const double pl = 0.8 + 0.1 * i, em = 10 * pl;
            const CPointCroquis &a = s.m_series[0][static_cast<std::size_t>(i)], &b = s.m_series[1][static_cast<std::size_t>(i)];
            EXPECT_TRUE(plotlabels::Labelled(dc, platform::StringPrintf("%.3g (%.3g)", pl, 0.1 * pl), {a.x, a.y}, 8)) << "pl at " << i << " m";
            EXPECT_TRUE(plotlabels::Labelled(dc, platform::StringPrintf("%.3g (%.3g)", em, 0.1 * em), {b.x, b.y}, 8)) << "EM at " << i << " m";
        }
        // E = 2 EM at each of the soil's depths outside the platform (1.5 to 2 m).
        const auto e = std::find_if(s.m_secondSeries.begin(), s.m_secondSeries.end(),
                                    [](const auto& points) { return !points.empty() && points.front().kind == 3; });
        ASSERT_NE(e, s.m_secondSeries.end());
        int written = 0;
        for (const CPointCroquis& point : *e)
            if (std::abs(point.depth - std::round(point.depth)) < 1e-9 && (point.depth < 1.5 || point.depth > 2.0)) {
                ++written;
                EXPECT_TRUE(plotlabels::Labelled(dc, platform::StringPrintf("%.3g", 20 * (0.8 + 0.1 * point.depth)), {point.x, point.y}, 8))
                    << "E at " << point.depth << " m";
            }
        EXPECT_EQ(written, 20);
        // The soil's values at 1 m without their deviation: the platform's sounding saying them again.
        for (const platform::DrawnText& t : dc.texts())
            EXPECT_TRUE(t.text != "0.9" && t.text != "9") << "\"" << t.text << "\" alone";
        EXPECT_TRUE(dc.textsContaining(GetText(54200)).empty());
        EXPECT_TRUE(TextsUnderThePlot(dc, 440, 510).empty());
    }
    for (const auto& [w, h] : {std::pair{440, 510}, std::pair{500, 600}}) {
        const std::string size = std::to_string(w) + " x " + std::to_string(h);
        CProjet p = ProbabilisticInclusions(0.1);
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, h);
        EXPECT_EQ(Joined(plotlabels::Faults(dc, LastPlot())), "") << size;
        std::string said;
        for (const platform::DrawnText& t : TextsUnderThePlot(dc, w, h)) {
            said += (said.empty() ? "" : " ") + t.text;
            EXPECT_GE(t.cell.left, g_DiagrammeValPressio.m_plotLeft) << size << ": " << t.text;
            EXPECT_LE(t.cell.right, w) << size << ": " << t.text;
            EXPECT_LE(t.cell.bottom, h) << size << ": " << t.text;
            for (const platform::DrawnText& o : dc.texts())
                if (o.text != t.text) {
                    EXPECT_FALSE(plotlabels::Meet(o.cell, t.cell)) << size << ": \"" << o.text << "\" on the note";
                }
        }
        EXPECT_EQ(said, GetText(54200)) << size;
    }
}

// Stone columns that improve nothing (factor 1, column 6), from 1 m to 7 m, on a sounding every 0.2 m
// from 1 m to 13 m (pl = 0.5 + 0.05 (z - 1), EM = 10 pl): each improved value at a point of the sounding
// is the soil's there, which is written once. At the columns' top (the sounding's first point: 0.5 and 5)
// and foot (0.8 and 8) both labels must show; the improved one, a repeat, is said, not left out. The
// points stand 0.2 x 434 / 13.5 = 6.4 units apart (7.6 on the 500 x 600 sketch), less than a label is
// high but more than half of it:
// every label has a place on one side of its curve or the other, and nothing says a value is left out.
TEST_F(SketchTest, AnImprovedValueThatIsTheSoilsIsWrittenOnceAndNotLeftOut)
{
    for (const auto& [w, h] : {std::pair{440, 510}, std::pair{500, 600}}) {
        CProjet p;
        SetMode(p, 1, 0, 2);
        FillStructures(p);
        p.ColonneBallastees.dProfondeurTF = 1.0;
        CValPressio s;
        for (int i = 0; i <= 60; ++i)
            s.AddPoint(1.0 + 0.2 * i, 0.5 + 0.01 * i, 5.0 + 0.1 * i, 0.5, 1, 1.0, 1.0, false);
        p.DonneesGenerales.GetSoundings(7).assign(1, s);
        p.currentSounding[7] = 0;
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, h);
        const std::string size = std::to_string(w) + " x " + std::to_string(h);
        EXPECT_EQ(Joined(plotlabels::Faults(dc, LastPlot())), "") << size;
        const std::vector<platform::DrawnText> texts = plotlabels::TextsIn(dc, LastPlot());
        for (const std::string text : {"0.5", "5", "0.8", "8"})
            EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&text](const auto& t) { return t.text == text; }), 1)
                << size << ": " << text;
        EXPECT_TRUE(dc.textsContaining(GetText(54200)).empty()) << size;
        EXPECT_TRUE(TextsUnderThePlot(dc, w, h).empty()) << size;
    }
}

// A level at the top of the plot (a pile group's cap based at 0 m, a footing based at the ground)
// writes its depth under its line: above it, the text ran into the turned labels of the value axis.
TEST_F(SketchTest, TheDepthOfALevelAtThePlotsTopStandsUnderItsLine)
{
    struct Case {
        int module, foundationKind;
        const char* text;
    };
    for (const Case& c : {Case{1, 5, "0 m"}, Case{0, 0, "0"}})
        for (const int w : {440, 500}) {
            CProjet p;
            SetMode(p, c.module, 0, c.foundationKind);
            FillStructures(p);
            p.GroupePieux.dProfondeurBase = 0.0;
            p.Fondation.dProfondeurBase = 0.0;
            p.Fondation.dHauteurEncastrement = 0.0;
            AddSounding(p, c.module == 0 ? 0 : 10, 20);
            ScopedCurrentProject scope(p);
            RecordingDC dc;
            g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, w + 100);
            const int top = g_DiagrammeValPressio.m_plotTop;
            const int x = g_DiagrammeValPressio.m_plotLeft + 3;
            const auto texts = dc.texts();
            const auto level = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == c.text && t.cell.left == x; });
            ASSERT_NE(level, texts.end()) << c.text << " " << w << dc.dump();
            EXPECT_GT(level->cell.top, top) << c.text << " " << w;
            for (const auto& t : texts)
                EXPECT_FALSE(&t != &*level && plotlabels::Meet(t.cell, level->cell)) << c.text << " " << w << " meets " << t.text;
        }
}

TEST_F(SketchTest, LegendRowsAndCategoryNamesKeepToTheirPlaces)
{
    // The pile sketch of the page's size (500 x 600): plot from L = 50, W = 250, so the category
    // column runs from R = 300 to L + 12W/10 = 350.
    CProjet p;
    SetMode(p, 1, 0, 3);
    FillStructures(p);
    AddSounding(p, 5, 10);
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);

    // The two legend rows: the second starts below the first (it was drawn over its lower half),
    // and the title ends before the legend on the data page's sketch and the narrower result page's.
    for (const auto& [structure, w, h] : {std::tuple{3, 500, 600}, std::tuple{3, 440, 510}, std::tuple{5, 440, 510},
                                          std::tuple{4, 440, 510}, std::tuple{0, 440, 510}, std::tuple{2, 500, 600}}) {
        CProjet q;
        SetMode(q, structure == 0 ? 0 : 1, 0, structure);
        FillStructures(q);
        AddSounding(q, structure == 0 ? 0 : structure == 5 ? 10 : 5, 10);
        ScopedCurrentProject inner(q);
        RecordingDC legendDc;
        g_DiagrammeValPressio.DrawDataSketch(legendDc, 0, 0, w, h);
        const auto title = legendDc.findText(GetText(30031));
        const auto first = legendDc.findText(GetText(30008));
        const auto second = legendDc.findText(GetText(30009));
        ASSERT_TRUE(title && first && second) << structure;
        EXPECT_GE(second->cell.top, first->cell.bottom) << structure << " " << w;
        EXPECT_LT(title->cell.right, first->cell.left) << structure << " " << w;
        EXPECT_LE(first->cell.right, w) << structure << " " << w;
        // The second column (improved pl of stone columns) starts past the first one's samples,
        // which end 25 units right of the first column's texts.
        if (const auto improved = legendDc.findText(GetText(30010)))
            EXPECT_GE(improved->cell.left, first->cell.right + 25) << structure << " " << w;
        else
            EXPECT_NE(structure, 2);
    }

    // Every text centred in the category column stays within it.
    int inColumn = 0;
    for (const auto& t : dc.texts()) {
        const int centre = (t.cell.left + t.cell.right) / 2;
        if (t.cell.top < 60 || centre <= 300 || centre >= 350)
            continue;
        ++inColumn;
        EXPECT_GE(t.cell.left, 300) << t.text;
        EXPECT_LE(t.cell.right, 350) << t.text;
    }
    EXPECT_GT(inColumn, 0) << "the categories are drawn";
}

// One pressuremeter sounding of n points a metre apart from 1 m, current in its store, its
// columns 3 and 4 holding the given codes (the soil categories of the pile sketches).
void UseOneSounding(CProjet& p, int store, int n, double column3, int column4)
{
    CValPressio s;
    for (int i = 0; i < n; ++i)
        s.AddPoint(1.0 + i, 0.5 + 0.1 * i, 5.0 + i, column3, column4, 1.0, 1.2, false);
    p.DonneesGenerales.GetSoundings(store).assign(1, s);
    p.currentSounding[store] = 0;
}

// Whether `shown` tells the name: the same words in the same order, each whole or cut to at least its
// first three letters and a point (a cut may drop the comma after the word); the letter in brackets
// whole.
bool TellsTheName(const std::string& shown, const std::string& name)
{
    auto words = [](const std::string& text) {
        std::vector<std::string> out;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find(' ', start), text.size());
            if (end > start)
                out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    };
    const std::vector<std::string> a = words(shown), b = words(name);
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k] == b[k])
            continue;
        if (b[k].front() == '(' || a[k].size() < 4 || a[k].back() != '.')
            return false;
        // Each part of a hyphenated word is cut alike: "marno-calc." for "marno-calcaires", and shorter,
        // each part with its point, "mar.-cal.".
        std::string stem = a[k].substr(0, a[k].size() - 1);
        std::size_t at = 0;
        for (std::size_t from = 0; from <= stem.size();) {
            const std::size_t hyphen = std::min(stem.find('-', from), stem.size());
            std::string part = stem.substr(from, hyphen - from);
            if (!part.empty() && part.back() == '.')
                part.pop_back();
            const std::size_t whole = std::min(b[k].find('-', at), b[k].size());
            if (b[k].compare(at, part.size(), part) != 0 || part.size() > whole - at)
                return false;
            at = whole + 1;
            from = hyphen + 1;
        }
    }
    return true;
}

TEST_F(SketchTest, ACategoryWordWiderThanItsColumnIsCondensedNotCut)
{
    // "Sable moyennement compact" (DTU 13.2 category 6) in the pile sketch: "moyennement" alone is wider
    // than the column, whose edges would cut it at both ends. On the screen's sketch (500 x 600) the name
    // is drawn whole, in a narrower font, word by word inside the column. On the result page's (440 x 510)
    // even the narrowest letters that read do not hold it at the least height of a category's letters
    // (8 units: an em of 8 / 1.15 = 7 units, 5.3 points on paper; 7 units printed 4.7): the word is
    // shortened to its start and a point rather than drawn smaller, and still tells the name.
    struct Case {
        int w, h;
        bool whole;
    };
    for (const Case& c : {Case{500, 600, true}, Case{440, 510, false}}) {
        CProjet p;
        SetMode(p, 1, 0, 3);
        p.ConfigSortie.g_standard = 5;
        FillStructures(p);
        UseOneSounding(p, 5, 10, 6.0, 1);
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, c.w, c.h);
        const int L = g_DiagrammeValPressio.m_plotLeft, W = g_DiagrammeValPressio.m_plotWidth;
        const int left = L + W, right = L + 12 * W / 10;
        const std::string what = std::to_string(c.w) + " x " + std::to_string(c.h);
        std::string shown;
        for (const auto& t : dc.texts()) {
            const int centre = (t.cell.left + t.cell.right) / 2;
            if (t.cell.top < 60 || centre <= left || centre >= right)
                continue;
            shown += (shown.empty() ? "" : " ") + t.text;
            // Inside the rectangle the name is drawn in, which clips what runs past it.
            EXPECT_GE(t.cell.left, left + 2) << what << ": " << t.text;
            EXPECT_LE(t.cell.right, right - 2) << what << ": " << t.text;
            EXPECT_GE(t.font.height, 8) << what << ": " << t.text;
        }
        if (c.whole) {
            EXPECT_EQ(shown, "Sable moyennement compact") << what << ": every word, whole, once";
        } else {
            EXPECT_NE(shown, "Sable moyennement compact") << what;
            EXPECT_TRUE(TellsTheName(shown, "Sable moyennement compact")) << what << ": " << shown;
        }
    }
}

TEST_F(SketchTest, EveryCategoryOfOneMetreLayersIsToldApartOnScreenAndOnPaper)
{
    // Fascicule 62 categories in layers of 1 m: "Sables, graves moyennement compacts (B)",
    // "Marnes, marno-calcaires tendres (A)" and "Marnes, marno-calcaires compacts (B)", each three
    // lines in the column, of which a 1 m layer holds two: the last line (the qualifier and the
    // letter) was left out, and the two marls read the same. Every name is drawn whole or with its
    // words shortened, each keeping its start and the letter, inside its column and its layer, in the
    // screen's sketch (500 x 600) and the result page's (440 x 510).
    const int codes[] = {4, 9, 10};
    for (const auto& [w, h] : {std::pair{500, 600}, std::pair{440, 510}}) {
        CProjet p;
        SetMode(p, 1, 0, 3);
        p.ConfigSortie.g_standard = 3;
        FillStructures(p);
        CValPressio s;
        for (int i = 0; i < 12; ++i)
            s.AddPoint(1.0 + i, 0.5 + 0.1 * i, 5.0 + i, codes[i % 3], 1, 1.0, 1.2, false);
        p.DonneesGenerales.GetSoundings(5).assign(1, s);
        p.currentSounding[5] = 0;
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, h);
        const CDiagrammeValPressio& d = g_DiagrammeValPressio;
        const int left = d.m_plotLeft + d.m_plotWidth, right = d.m_plotLeft + 12 * d.m_plotWidth / 10;
        ASSERT_EQ(d.m_pointCount, 12);
        for (int i = 0; i + 1 < 12; ++i) {
            const int top = d.m_series[0][i].y, bottom = d.m_series[0][i + 1].y;
            std::string shown;
            for (const auto& t : dc.texts()) {
                const int centre = (t.cell.left + t.cell.right) / 2, middle = (t.cell.top + t.cell.bottom) / 2;
                if (centre <= left || centre >= right || middle < top || middle >= bottom)
                    continue;
                shown += (shown.empty() ? "" : " ") + t.text;
                EXPECT_GE(t.cell.left, left + 2) << t.text;
                EXPECT_LE(t.cell.right, right - 2) << t.text;
                EXPECT_GE(t.cell.top, top - 1) << t.text << ": inside its layer";
                EXPECT_LE(t.cell.bottom, bottom + 1) << t.text << ": inside its layer";
            }
            const std::string name = GetText(TextIdRange(36516, 13) + codes[i % 3]);
            EXPECT_TRUE(TellsTheName(shown, name)) << w << " x " << h << ", layer " << i << ": \"" << shown
                                                   << "\" for \"" << name << "\"";
        }
    }
}

TEST_F(SketchTest, TheEmbankmentPleStarZoneIsTheOneTheCalculationAverages)
{
    // The embankment of EmbankmentGeometry.ThePleStarZoneRunsFromTheBaseAcrossOrAlong: base at 0.5 m
    // under a purge of 1 m. Its Ple* is averaged from the base down to 22.125 m (infinite) or 14.5 m
    // (finite, taken along): the arrow starts at the base, not at the bottom of the purge, and ends at
    // the depth its label gives.
    CProjet p;
    SetMode(p, 0, 0, 1);
    FillStructures(p);
    AddSounding(p, 0, 30);
    p.ConfigSortie.bCpRembPressioCassan = true;
    CRemblai& r = p.Remblai;
    r.bSymetrique = false;
    r.bRisberme = true;
    r.dLargeurCrete = 10.0;
    r.dLongueurCrete = 2.0;
    r.dHauteur = 4.0;
    r.dProfondeurBase = 0.5;
    r.dEpaisseurPurge = 1.0;
    r.dPoidsVolumiquePurge = 19.0;
    r.dEpaisseurCompressible = 6.0;
    r.bSurcharge = true;
    r.dSurcharge = 10.0;
    r.dHauteurRisberme[0] = 2.0;
    r.dHauteurRisberme[1] = 1.5;
    r.dLargeurRisberme[0] = 3.0;
    r.dLargeurRisberme[1] = 2.0;
    r.dLargeurRisberme[2] = 2.0;
    r.dLargeurRisberme[3] = 2.0;
    for (int k = 0; k < 4; ++k)
        r.pentes[k] = {0.0, 0};
    r.pentes[1] = {0.0, 1};
    for (int k = 4; k < 8; ++k)
        r.pentes[k] = {0.0, 2};
    ScopedCurrentProject scope(p);
    for (const auto& [infinite, bottom, label] : {std::tuple{true, 22.125, "22.125"}, std::tuple{false, 14.5, "14.5"}}) {
        p.Remblai.bInfini = infinite;
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600);
        const CDiagrammeValPressio& s = g_DiagrammeValPressio;
        const auto captions = dc.textsContaining(GetText(30519));
        ASSERT_EQ(captions.size(), 1u) << infinite;
        EXPECT_EQ(captions[0].at.y, s.DepthToScreen(0.5) + 3) << infinite << ": the zone starts at the base";
        EXPECT_TRUE(HasTextAt(dc, label, {s.m_plotLeft + 3, s.DepthToScreen(bottom)})) << infinite << dc.dump();
    }
}

TEST_F(SketchTest, TheSinglePileZoneOfPleStarStandsBesideTheCategoryColumn)
{
    // The single pile under lateral loads has the alpha and category columns of a pile in a group
    // (1 W to 1.35 W): the Ple* zone's arrow and caption stand right of them, not across the
    // category names.
    CProjet p;
    SetMode(p, 1, 0, 6);
    p.ConfigSortie.g_standard = 3;
    FillStructures(p);
    p.FondationProf.dProfBase = 8.0;
    p.FondationProf.dLongueur = 8.0;
    UseOneSounding(p, 10, 20, 1.0, 6);
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 440, 510);
    const int L = g_DiagrammeValPressio.m_plotLeft, W = g_DiagrammeValPressio.m_plotWidth;
    const int left = L + static_cast<int>(std::lround(1.15 * W)), right = L + static_cast<int>(std::lround(1.35 * W));
    const auto captions = dc.textsContaining(GetText(30026));
    ASSERT_EQ(captions.size(), 1u) << dc.dump();
    const int xz = captions[0].at.x - 3; // the caption stands 3 units right of its arrow
    EXPECT_GE(xz, right) << "the arrow is not inside the category column";
    int names = 0;
    for (const auto& t : dc.texts()) {
        const int centre = (t.cell.left + t.cell.right) / 2;
        if (t.cell.top < g_DiagrammeValPressio.m_plotTop || centre <= left || centre >= right)
            continue;
        ++names;
        EXPECT_FALSE(t.cell.left < xz && xz < t.cell.right) << t.text << ": the arrow runs across it";
        EXPECT_LE(t.cell.right, captions[0].cell.left) << t.text << ": the caption runs over it";
    }
    EXPECT_GT(names, 0) << "the categories are drawn";
}

} // namespace

namespace {

// A series on the length draws the pile at the range's first toe, with the embedment in the bearing layer
// the runs give it there: grown from the project's own length, never below 0. A pile 8 m long with 0.5 m
// in its bearing layer, varied from 6 to 10 m, has none at 6 m, so the Ple* zone starts at the toe, 6 m
// (it started at 6 - min(0.5, 0.5) = 5.5 m with the typed embedment).
TEST_F(SketchTest, ASeriesOnThePileLengthDrawsTheEmbedmentOfItsFirstRun)
{
    CProjet p;
    SetMode(p, 1, 0, 3);
    p.ConfigSortie.g_standard = 3;
    FillStructures(p);
    p.FondationProf.dProfBase = 8.0;
    p.FondationProf.dLongueur = 8.0;
    p.FondationProf.dB = 0.6;
    p.FondationProf.bEncastrementPorteur = true;
    p.FondationProf.dEncastrementPorteur = 0.5;
    p.ConfigSortie.g_calcKind = 1;
    p.ConfigSortie.SetSeriesParam1(1628);
    p.ConfigSortie.dSeriesMin1 = 6.0;
    p.ConfigSortie.dSeriesMax1 = 10.0;
    UseOneSounding(p, 5, 20, 0.5, 6);
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 440, 510);
    const auto captions = dc.textsContaining(GetText(30026));
    ASSERT_EQ(captions.size(), 1u) << dc.dump();
    EXPECT_EQ(captions[0].at.y, g_DiagrammeValPressio.DepthToScreen(6.0)) << dc.dump();
}

// A series on the embedment moves the base from the project's own embedment and leaves the ground
// where the project has it: a footing based at 2 m with 1.5 m of embedment keeps its ground mark at
// 0.5 m whatever the range (from 0.5 to 1 m the mark stood at 2 - 0.5 = 1.5 m, a ground that no run of
// the series has). The mark's label is drawn 20 units left of the plot.
TEST_F(SketchTest, ASeriesOnTheEmbedmentKeepsTheProjectsGround)
{
    CProjet p = PressuremeterProject();
    p.Fondation.dProfondeurBase = 2.0;
    p.Fondation.dHauteurEncastrement = 1.5;
    p.ConfigSortie.g_calcKind = 1;
    p.ConfigSortie.SetSeriesParam1(1630);
    p.ConfigSortie.dSeriesMin1 = 0.5;
    p.ConfigSortie.dSeriesMax1 = 1.0;
    ScopedCurrentProject scope(p);
    RecordingDC dc;
    ASSERT_TRUE(g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, 500, 600));
    const int x = g_DiagrammeValPressio.m_plotLeft - 20;
    bool ground = false, moved = false;
    for (const auto& t : dc.texts()) {
        if (t.at.x != x)
            continue;
        ground = ground || t.text == "0.5";
        moved = moved || t.text == "1.5";
    }
    EXPECT_TRUE(ground) << dc.dump();
    EXPECT_FALSE(moved) << dc.dump();
}

// A probabilistic run's "Valeur (écart type)" stands on the legend's first row after what the row holds:
// on the result page's narrower sketch the legend moves right past the title and takes its samples with
// it; the text never runs into a sample's marker or stroke, nor into another text, and stays inside the
// sketch (the page's box beside it starts there): the rigid inclusions' first row, full with two
// legends and their samples, sends it to the second; the stone columns' two full rows, to the foot.
TEST_F(SketchTest, TheProbabilisticLegendStandsClearOfTheSamples)
{
    for (const auto& [module, structure, w, h] : {std::tuple{0, 0, 500, 600}, std::tuple{0, 0, 440, 510},
                                                  std::tuple{1, 3, 440, 510}, std::tuple{1, 2, 440, 510},
                                                  std::tuple{1, 4, 440, 510}, std::tuple{1, 2, 500, 600},
                                                  std::tuple{1, 4, 500, 600}}) {
        CProjet p;
        SetMode(p, module, 0, structure);
        FillStructures(p);
        AddSounding(p, module == 0 ? 0 : structure == 2 ? 7 : structure == 4 ? 8 : 5, 10);
        p.ConfigSortie.g_calcKind = 2;
        ScopedCurrentProject scope(p);
        RecordingDC dc;
        g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, h);
        const auto legend = dc.findText(GetText(30014));
        ASSERT_TRUE(legend) << module << structure << " " << w;
        const platform::Rect& cell = legend->cell;
        EXPECT_TRUE(cell.right <= w && cell.bottom <= h) << module << structure << " " << w << ": past the sketch";
        for (const auto& t : dc.texts()) {
            if (t.callIndex != legend->callIndex) {
                EXPECT_FALSE(cell.left < t.cell.right && t.cell.left < cell.right && cell.top < t.cell.bottom &&
                             t.cell.top < cell.bottom)
                    << structure << " " << w << ": covers " << t.text;
            }
        }
        for (const auto* shape : dc.callsOf(DrawOp::Rectangle)) {
            const platform::Rect& r = shape->rect;
            if (r.bottom - r.top <= 6 && r.top < cell.bottom && cell.top < r.bottom) { // a sample's marker
                EXPECT_FALSE(r.left < cell.right && cell.left < r.right) << structure << " " << w;
            }
        }
        for (const auto* shape : dc.callsOf(DrawOp::Ellipse)) {
            const platform::Rect& r = shape->rect;
            if (r.top < cell.bottom && cell.top < r.bottom) {
                EXPECT_FALSE(r.left < cell.right && cell.left < r.right) << structure << " " << w;
            }
        }
        for (const auto& s : dc.segments()) {
            if (s.from.y == s.to.y && s.from.y > cell.top && s.from.y < cell.bottom) { // a sample's stroke
                EXPECT_FALSE(std::min(s.from.x, s.to.x) < cell.right && cell.left < std::max(s.from.x, s.to.x))
                    << structure << " " << w;
            }
        }
    }
}

// A series on the load Q gives every case the load Q, as a magnitude: the arrow of the result page's
// sketch says the range Q takes, whatever way the loads were typed (as a magnitude, as components), inside
// the sketch's box on the data page's width and the result page's; the data page's sketch, before a run,
// keeps the load typed.
TEST_F(SketchTest, ASeriesOnTheLoadLabelsTheArrowWithTheRangeOfQ)
{
    // Result pages answer in the output language.
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, std::filesystem::current_path()));
    for (const int mode : {1, 0}) {
        CProjet p = PressuremeterProject();
        CFondation& f = p.Fondation;
        f.dB = 2.0;
        f.dProfondeurBase = 1.0;
        f.bChargesSaisies = true;
        f.nModeSaisieCharges = mode;
        f.vCharge = {1000.0};
        f.vInclinaison = {0.0};
        f.vExcentriciteB = {0.0};
        f.vExcentriciteL = {0.0};
        f.vTorseurs.assign(1, CTorseur());
        f.vTorseurs[0].dFz = 1000.0;
        CConfigSortie& c = p.ConfigSortie;
        c.g_calcKind = 1;
        c.SetSeriesParam1(1629);
        c.dSeriesMin1 = 1.0;
        c.dSeriesMax1 = 3.0;
        c.bSeriesParam2 = true;
        c.SetSeriesParam2(1633);
        c.dSeriesMin2 = 1000.0;
        c.dSeriesMax2 = 2000.0;
        c.dSeriesStep2 = 500.0;
        ScopedCurrentProject scope(p);
        RecordingDC before;
        g_DiagrammeValPressio.DrawDataSketch(before, 0, 0, 500, 600);
        EXPECT_FALSE(before.findText("1000 \u00E0 2000 kN")) << mode;
        p.FeuilleResultat.bResultatsAffiches = true;
        for (const int w : {500, 440}) {
            RecordingDC dc;
            g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, 600);
            const auto label = dc.findText("1000 \u00E0 2000 kN");
            ASSERT_TRUE(label) << mode << "\n" << dc.dump();
            EXPECT_LT(label->cell.right, w) << mode << ": inside the sketch's box";
        }
    }
}

// The values at the foot of a c-phi sounding ("c = 10 kPa", "φ = 30 °", "γ = 18 kN/m³", wrapped on two
// lines where a third of the plot is too narrow) share the plot's bottom with the footing's base level,
// which for a footing on c-phi data lies at 1/1.05 of the plot: the dashed base line ran through
// "γ= 18". It passes beside each value, on the data page's sketch and the result page's, whatever
// the base depth near the plot's bottom; and each symbol stands a blank before its value.
TEST_F(SketchTest, TheBaseLevelPassesBesideTheValuesOfACPhiSounding)
{
    for (const double base : {0.5, 1.0, 1.5, 2.0}) {
        for (const auto& [w, h] : {std::pair{500, 600}, std::pair{440, 510}, std::pair{300, 360}}) {
            CProjet p;
            SetMode(p, 0, 4, 0);
            p.ConfigSortie.g_standard = 10;
            CValPressio s;
            s.AddPoint3(0.0, 10.0, 30.0, 0.0);
            s.dValeurUniforme = 18.0;
            p.DonneesGenerales.GetSoundings(kSoundingCPhiFooting).assign(1, s);
            p.currentSounding[kSoundingCPhiFooting] = 0;
            p.Fondation.dB = 2.0;
            p.Fondation.dProfondeurBase = base;
            p.Fondation.dHauteurEncastrement = base;
            ScopedCurrentProject scope(p);
            RecordingDC dc;
            g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, h);
            const std::vector<platform::DrawnText> texts = dc.texts();
            const auto gamma = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.shown == "γ "; });
            const auto phi = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.shown == "φ "; });
            ASSERT_NE(gamma, texts.end()) << base << " " << w;
            ASSERT_NE(phi, texts.end()) << base << " " << w;
            // The footing's base level: the longest dashed level line at the footing's base.
            const int yb = p.Fondation.rcCroquis.bottom;
            int drawn = 0;
            for (const platform::DrawnSegment& s : dc.segments()) {
                if (s.from.y != yb || s.to.y != yb || s.pen != g_TableStylos.m_pens[16])
                    continue;
                drawn += std::abs(s.to.x - s.from.x);
                for (const platform::DrawnText& t : texts) {
                    if (t.cell.top < yb && yb < t.cell.bottom) {
                        EXPECT_TRUE(std::max(s.from.x, s.to.x) <= t.cell.left || std::min(s.from.x, s.to.x) >= t.cell.right)
                            << "\"" << t.shown << "\" crossed at " << yb << " (base " << base << ", " << w << " x " << h << ")";
                    }
                }
            }
            EXPECT_GT(drawn, w / 3) << base << " " << w; // the base level is still drawn
        }
    }
}

// The values extrapolated to the top of a sounding that starts below it (every 0.25 m from 0.25 m), each
// written in brackets at the top of its line: they stood with their foot on the plot's top among the value
// axis' numbers ("0.6" read "6"), and 0.35 and 0.4125, a few units apart along the axis, over each other.
// Each stands inside the plot, beside or tied to the top of its line, on no other text of the sketch; the
// value axis' numbers are all written and nothing stands on them; on the data page's sketch and the
// result page's.
TEST_F(SketchTest, TheValuesExtrapolatedToTheTopStandInThePlotClearOfTheAxisNumbers)
{
    struct Mode {
        int foundationKind, store;
        const char* what;
    };
    const Mode modes[] = {{6, 10, "single pile"}, {5, 10, "pile group"}, {3, 5, "piles"}};
    for (const Mode& m : modes)
        for (const auto& [w, h] : {std::pair{440, 510}, std::pair{500, 600}}) {
            CProjet p;
            SetMode(p, 1, 0, m.foundationKind);
            FillStructures(p);
            AddDenseSounding(p, m.store);
            // Reference depth 0 (the pile's top for piles): at the plot's top.
            p.FondationProf.dProfBase = p.FondationProf.dLongueur;
            p.FeuilleResultat.bResultatsAffiches = true;
            p.FeuilleResultat.bValeurHautExtrapolee = true;
            p.FeuilleResultat.dValeurHautExtrapolee = 0.35;
            p.FeuilleResultat.bModuleHautExtrapole = true;
            p.FeuilleResultat.dModuleHautExtrapole = 0.4125;
            p.FeuilleResultat.bValeurHautExtrapolee2 = true;
            p.FeuilleResultat.dValeurHautExtrapolee2 = 0.38;
            ScopedCurrentProject scope(p);
            RecordingDC dc;
            g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, h);
            const std::string what = std::string(m.what) + " at " + std::to_string(w);
            const CDiagrammeValPressio& s = g_DiagrammeValPressio;
            const plotlabels::Plot plot = LastPlot();
            const std::vector<platform::DrawnText> texts = dc.texts();
            std::vector<std::string> brackets{"(0.35)", "(0.4125)"};
            if (m.foundationKind != 3)
                brackets.push_back("(0.38)");
            for (const std::string& text : brackets) {
                const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == text; });
                ASSERT_NE(drawn, texts.end()) << what << ": " << text;
                EXPECT_TRUE(drawn->cell.left >= plot.left && drawn->cell.right <= plot.right && drawn->cell.top >= plot.top &&
                            drawn->cell.bottom <= plot.bottom)
                    << what << ": " << text << " outside the plot";
                const double value = std::stod(text.substr(1));
                // Within a line of the top of its line, or tied to it.
                const int line = drawn->cell.bottom - drawn->cell.top;
                EXPECT_TRUE(plotlabels::Labelled(dc, text, {s.ValueToX(value), s.DepthToScreen(0.0)}, line + 3)) << what << ": " << text;
                for (const platform::DrawnText& t : texts) {
                    if (t.callIndex != drawn->callIndex) {
                        EXPECT_FALSE(plotlabels::Meet(t.cell, drawn->cell)) << what << ": " << text << " on \"" << t.text << "\"";
                    }
                }
            }
            // The value axis' numbers (0.2, 0.4, 0.6, 1, 2 ... as many as stand apart), their foot 2 units
            // above the plot's top: no other text of the sketch stands on one.
            const auto axisNumber = [&plot](const platform::DrawnText& t) {
                return t.at.y == plot.top - 2 && t.align == platform::TextAlign::Left + platform::TextAlign::Bottom &&
                       t.at.x >= plot.left && t.at.x <= plot.right;
            };
            int numbers = 0;
            for (const platform::DrawnText& t : texts) {
                if (!axisNumber(t))
                    continue;
                ++numbers;
                for (const platform::DrawnText& other : texts) {
                    if (!axisNumber(other)) {
                        EXPECT_FALSE(plotlabels::Meet(t.cell, other.cell)) << what << ": \"" << other.text << "\" on the axis' \"" << t.text << "\"";
                    }
                }
            }
            EXPECT_GE(numbers, 3) << what;
        }
}

// A level drawn across the value columns (the stone columns' base and substratum, a pile's base) ran
// through the entry of a point on its level ("0.33" struck through by the substratum line on a sounding
// of 200 points). It passes beside every text of the columns, and is still drawn across the plot.
TEST_F(SketchTest, NoLevelLineStrikesAValueOfTheColumns)
{
    struct Mode {
        int foundationKind, store;
        const char* what;
    };
    const Mode modes[] = {{2, 7, "stone columns"}, {4, 8, "rigid inclusions"}, {5, 10, "pile group"}, {6, 10, "single pile"}, {3, 5, "piles"}};
    for (const Mode& m : modes)
        for (const auto& [w, h] : {std::pair{440, 510}, std::pair{500, 600}}) {
            CProjet p;
            SetMode(p, 1, 0, m.foundationKind);
            FillStructures(p);
            // 200 points 0.1 m apart, alpha 0.33 at every point: each level's depth is a point's.
            CValPressio s;
            for (int i = 1; i <= 200; ++i)
                s.AddPoint(0.1 * i, 0.5 + 0.01 * i, 5.0 + 0.1 * i, 0.33, 1, 0.3, 1.0, false);
            p.DonneesGenerales.GetSoundings(m.store).assign(1, s);
            p.currentSounding[m.store] = 0;
            ScopedCurrentProject scope(p);
            RecordingDC dc;
            g_DiagrammeValPressio.DrawDataSketch(dc, 0, 0, w, h);
            const std::string what = std::string(m.what) + " at " + std::to_string(w);
            const plotlabels::Plot plot = LastPlot();
            std::vector<platform::DrawnText> columns;
            for (const platform::DrawnText& t : dc.texts())
                if (t.cell.left >= plot.right && t.cell.top >= plot.top && t.cell.bottom <= plot.bottom && !t.text.empty())
                    columns.push_back(t);
            ASSERT_FALSE(columns.empty()) << what;
            int across = 0;
            for (const platform::DrawnSegment& seg : dc.segments()) {
                if (seg.from.y != seg.to.y || (seg.pen != g_TableStylos.m_pens[16] && seg.pen != g_TableStylos.m_pens[25]))
                    continue;
                if (std::min(seg.from.x, seg.to.x) <= plot.left + 1)
                    ++across;
                for (const platform::DrawnText& t : columns)
                    EXPECT_FALSE(plotlabels::Through(seg, {t.cell.left, t.cell.top + 2, t.cell.right, t.cell.bottom - 2}))
                        << what << ": level at " << seg.from.y << " through \"" << t.text << "\"";
            }
            EXPECT_GT(across, 0) << what;
        }
}


} // namespace
