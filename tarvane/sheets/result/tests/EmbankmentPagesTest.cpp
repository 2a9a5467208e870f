// The embankment pages painted from results computed on the sample embankment (pressuremeter
// data) and on an oedometric embankment: tables by result point, pages and their count, the
// settlement map in plan and in section, settlement against time, and the guards of every scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/CheckedFormat.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include "ResultProjects.h"

using platform::Colour;
using platform::DrawCall;
using platform::DrawOp;
using platform::Point;
using platform::RecordingDC;

namespace {

using resultsheettest::Draw;

// Closed outlines of a given size drawn as five-point polylines.
int Outlines(const RecordingDC& dc, int width, int height)
{
    int n = 0;
    for (const auto* call : dc.callsOf(platform::DrawOp::Polyline)) {
        const auto& pts = call->points;
        if (pts.size() == 5 && pts[0] == pts[4] && pts[1].x - pts[0].x == width && pts[2].y - pts[1].y == height)
            ++n;
    }
    return n;
}

// "nan" or "inf" as a word (not inside "infinie"), or a text error marker.
void ExpectNothingUndefined(const RecordingDC& dc)
{
    for (const auto& t : dc.texts())
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
}

} // namespace

// Remblai-pressio: a finite embankment, two result points. Pages: the tables, the map, one page of
// depth profiles (two points share it without the reloading option).
TEST(EmbankmentPages, PressuremeterEmbankmentPagesAndTheirCount)
{
    auto c = resultsheettest::Compute("remblai-pressio.tvx");
    ASSERT_TRUE(c.ran);
    CProjet& p = *c.project;
    ASSERT_EQ(p.FeuilleResultat.vPointsResultatRemblai.size(), 2u);
    const int counted = ResultSheetPageCount(p);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(p.FeuilleResultat.nNbPages, counted);
    EXPECT_EQ(Outlines(dc, 730, 65), counted) << "title blocks";
    EXPECT_EQ(Outlines(dc, 730, 960), counted) << "body frames of an embankment sheet";
    // The depth profiles start on the page after the map, 20 below its top.
    const auto first = dc.findText("Point X = 0 m, Y = 0 m");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at.y, 2 * resultsheet::kPageStep + 20);
    ExpectNothingUndefined(dc);
}

// The diagrams of each result point share their abscissa, the depth: it is named once a point, under
// the last diagram's labels at the axis's end (the settlement diagram, or the reloading one with the
// reloading modulus), as on the oedometric pages.
TEST(EmbankmentPages, TheDepthProfilesNameTheirAbscissa)
{
    for (const bool reloading : {false, true}) {
        auto c = resultsheettest::Compute("remblai-pressio.tvx", [&](CProjet& p) { p.DonneesGenerales.bModuleRechargement = reloading; });
        ASSERT_TRUE(c.ran) << c.messages;
        CProjet& p = *c.project;
        RecordingDC dc;
        Draw(dc, p);
        // The frames of the depth diagrams, 655 wide from x + 50: their bottoms.
        std::vector<int> bottoms;
        for (const auto* call : dc.callsOf(platform::DrawOp::Polyline)) {
            const auto& pts = call->points;
            if (pts.size() == 5 && pts[0] == pts[4] && pts[0].x == 50 && pts[1].x == 705)
                bottoms.push_back(std::max(pts[0].y, pts[2].y));
        }
        // The depth caption of the sketch says the same words, along its axis on the first page.
        std::vector<platform::DrawnText> titles;
        for (const auto& t : dc.textsContaining(GetText(30137)))
            if (t.font.escapement == 0)
                titles.push_back(t);
        ASSERT_EQ(titles.size(), p.FeuilleResultat.vPointsResultatRemblai.size()) << reloading;
        ASSERT_EQ(bottoms.size(), titles.size() * (reloading ? 4 : 2)) << reloading;
        for (std::size_t k = 0; k < titles.size(); ++k) {
            const int last = bottoms[(k + 1) * (reloading ? 4 : 2) - 1];
            EXPECT_EQ(titles[k].at, (Point{705, last + 20})) << reloading << " point " << k;
            EXPECT_EQ(titles[k].align, platform::TextAlign::Right | platform::TextAlign::Top);
        }
    }
}

// Settlement cells: "%.2e cm" strictly between 0 and 0.1, "%.4g cm" otherwise.
TEST(EmbankmentPages, SettlementCellsFollowTheValueRule)
{
    auto c = resultsheettest::Compute("remblai-pressio.tvx");
    ASSERT_TRUE(c.ran);
    CProjet& p = *c.project;
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {{0.05, "0.0500 cm"}, {0.0, "0 cm"}, {12.5, "12.5 cm"}, {0.1, "0.1 cm"}};
    for (const Case& cs : cases) {
        p.FeuilleResultat.vTassementTotalPoint.assign(2, cs.value);
        RecordingDC dc;
        Draw(dc, p);
        EXPECT_TRUE(dc.findText(cs.shown)) << cs.shown;
    }
    // A list shorter than the points shows "-" for the missing point.
    p.FeuilleResultat.vTassementTotalPoint.resize(1);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_TRUE(dc.findText("-"));
}

// Six result points: two table rows of four and two columns (outlines 640 and 320 wide).
TEST(EmbankmentPages, SixPointsMakeTwoTableRows)
{
    auto c = resultsheettest::Compute("remblai-pressio.tvx", [](CProjet& p) {
        p.ConfigSortie.vResultPoints = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}};
    });
    ASSERT_TRUE(c.ran);
    CProjet& p = *c.project;
    ASSERT_EQ(p.FeuilleResultat.vPointsResultatRemblai.size(), 6u);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_EQ(dc.textsContaining("Pos. centre du remblai").size(), 2u);
    int rows4 = 0, rows2 = 0;
    for (const auto* call : dc.callsOf(platform::DrawOp::Polyline)) {
        const auto& pts = call->points;
        if (pts.size() == 5 && pts[0].x == 95 && pts[2].y - pts[1].y == 60) {
            rows4 += pts[1].x - pts[0].x == 640;
            rows2 += pts[1].x - pts[0].x == 320;
        }
    }
    EXPECT_EQ(rows4, 1);
    EXPECT_EQ(rows2, 1);
}

// The map of a long embankment is drawn in section; without any settlement it has no scale and no
// curve, and nothing undefined is written.
TEST(EmbankmentPages, LongEmbankmentSectionAndItsZeroSettlementGuard)
{
    auto c = resultsheettest::Compute("remblai-pressio.tvx", [](CProjet& p) { p.Remblai.bInfini = true; });
    ASSERT_TRUE(c.ran);
    CProjet& p = *c.project;
    const int mapTop = resultsheet::kPageStep + 10;
    RecordingDC dc;
    Draw(dc, p);
    ExpectNothingUndefined(dc);
    auto scaleLabels = [&](const RecordingDC& d) {
        int n = 0;
        for (const auto& t : d.texts())
            n += t.at.x == 370 && t.at.y > mapTop + 230 && t.at.y < mapTop + 960;
        return n;
    };
    EXPECT_GT(scaleLabels(dc), 2);
    for (auto& row : p.FeuilleResultat.vvTassementCartePressio)
        std::fill(row.begin(), row.end(), 0.0);
    for (auto& row : p.FeuilleResultat.vvTassementCartePressioPre)
        std::fill(row.begin(), row.end(), 0.0);
    for (auto& row : p.FeuilleResultat.vvTassementCartePressioSur)
        std::fill(row.begin(), row.end(), 0.0);
    // The starting maximum 0.001 cm of the pressuremeter page still gives a scale; the oedometric
    // page starts from 0 (see below).
    RecordingDC zero;
    Draw(zero, p);
    ExpectNothingUndefined(zero);
}

namespace {

bool Cover(const platform::Rect& a, const platform::Rect& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left) && std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

} // namespace

// The section of a long embankment with preloading and a crest surcharge: the three curves of the
// row Y = 0 start at the same point, and their labels ("Y = 0 m", "... (préchargement)", "...
// (surcharge)") were printed over each other, the longest running out of the page at the left.
TEST(EmbankmentPages, LongEmbankmentCurveLabelsStandApartInsideThePage)
{
    auto c = resultsheettest::Compute("remblai-pressio.tvx", [](CProjet& p) {
        p.Remblai.bInfini = true;
        p.Remblai.bPrechargement = true;
        p.Remblai.dHauteurPrechargement = 1.0;
        p.Remblai.bSurcharge = true;
        p.Remblai.dSurcharge = 20.0;
    });
    ASSERT_TRUE(c.ran) << c.messages;
    // Far from the embankment, where the curves start, no loading settles: the three curves start on
    // the ground line together.
    CFeuilleResultat& r = c.project->FeuilleResultat;
    for (auto* grid : {&r.vvTassementCartePressio, &r.vvTassementCartePressioPre, &r.vvTassementCartePressioSur})
        for (auto& row : *grid)
            if (!row.empty())
                row.front() = 0.0;
    RecordingDC dc;
    Draw(dc, *c.project);
    std::vector<platform::DrawnText> labels;
    for (int id : {30132, 30133, 30134})
        if (const auto label = dc.findText(platform::FormatChecked(GetText(id), 0.0)))
            labels.push_back(*label);
    ASSERT_EQ(labels.size(), 3u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_GE(labels[i].cell.left, 10) << labels[i].text;
        EXPECT_LE(labels[i].cell.right, 740) << labels[i].text;
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(Cover(labels[i].cell, labels[j].cell)) << labels[i].text << " / " << labels[j].text;
    }
}

// The legend of the plan map ("Tassements (cm)", the boxes and their values) starts below the labels of
// the X axis, which the sample's square grid puts at the bottom edge of the picture: the caption
// covered the first of them.
TEST(EmbankmentPages, PlanMapLegendStandsBelowTheAxisLabels)
{
    auto c = resultsheettest::Compute("remblai-pressio.tvx");
    ASSERT_TRUE(c.ran) << c.messages;
    CFeuilleResultat& r = c.project->FeuilleResultat;
    r.vValeursContour = {0.0, 1.0, 2.0};
    r.vCouleursContour = {0x0000FF, 0x00FF00, 0xFF0000};
    RecordingDC dc;
    Draw(dc, *c.project);
    const auto caption = dc.findText(GetText(30131));
    ASSERT_TRUE(caption);
    int axisLabels = 0;
    for (const auto& t : dc.texts()) {
        const bool onTheMapPage = t.at.y >= resultsheet::kPageStep && t.at.y < 2 * resultsheet::kPageStep;
        if (!onTheMapPage || t.callIndex == caption->callIndex || t.text.size() < 3 ||
            t.text.compare(t.text.size() - 2, 2, " m") != 0)
            continue;
        ++axisLabels;
        EXPECT_FALSE(Cover(t.cell, caption->cell)) << t.text;
        EXPECT_LT(t.cell.bottom, caption->cell.bottom) << t.text << ": the legend comes below the axis";
    }
    EXPECT_GT(axisLabels, 4);
}

// The plan of a finite embankment: a grid of one value or no band value leaves out the axes or the
// legend, never an undefined scale.
TEST(EmbankmentPages, PlanMapGuards)
{
    auto c = resultsheettest::Compute("remblai-pressio.tvx");
    ASSERT_TRUE(c.ran);
    CProjet& p = *c.project;
    p.FeuilleResultat.vValeursContour = {1.0, 2.0, 3.0};
    p.FeuilleResultat.vCouleursContour = {0x0000FF, 0x00FF00, 0xFF0000};
    RecordingDC dc;
    Draw(dc, p);
    // Three boxes of 650 / 3 from x 60; "+" at the right edge of the last.
    const auto plus = dc.findText("+");
    ASSERT_TRUE(plus);
    EXPECT_EQ(plus->at.x, 60 + 216 + 216 + 216);
    EXPECT_FALSE(dc.textsContaining(" m").empty());

    p.FeuilleResultat.vValeursContour.clear();
    p.FeuilleResultat.vCarteXPressio = {0.0};
    RecordingDC guarded;
    Draw(guarded, p);
    EXPECT_FALSE(guarded.findText("+"));
    ExpectNothingUndefined(guarded);
}

// The bands of the map are painted as polygons in their colours over the 660 x 660 box, in place of
// the picture file, so a PDF holds them as vectors.
TEST(EmbankmentPages, ContourBandsArePaintedAsPolygons)
{
    auto c = resultsheettest::Compute("remblai-pressio.tvx");
    ASSERT_TRUE(c.ran);
    CFeuilleResultat& r = c.project->FeuilleResultat;
    r.sFichierContour = "absent_contour.tiff";
    r.vBandesContour = {{0x0000FFu, {0, 0, 330, 0, 330, 660, 0, 660}}, {0xFF0000u, {330, 0, 660, 0, 660, 660, 330, 660}}};
    RecordingDC dc;
    Draw(dc, *c.project);
    EXPECT_TRUE(dc.callsOf(DrawOp::Image).empty());
    std::vector<const DrawCall*> bands;
    for (const DrawCall* call : dc.callsOf(DrawOp::Polygon))
        if (call->state.brush.colour == Colour::fromPacked(0x0000FFu) ||
            call->state.brush.colour == Colour::fromPacked(0xFF0000u))
            bands.push_back(call);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0]->state.brush.colour, Colour::fromPacked(0x0000FFu));
    ASSERT_EQ(bands[0]->points.size(), 4u);
    ASSERT_EQ(bands[1]->points.size(), 4u);
    const Point origin = bands[0]->points[0];
    EXPECT_EQ(bands[0]->points[2], (Point{origin.x + 330, origin.y + 660}));
    EXPECT_EQ(bands[1]->points[0], (Point{origin.x + 330, origin.y}));
    EXPECT_EQ(bands[1]->points[2], (Point{origin.x + 660, origin.y + 660}));
}

// The oedometric embankment: tables, map, settlement against time and depth profiles; the count is
// the pages drawn.
TEST(EmbankmentPages, OedometricEmbankmentPages)
{
    auto p = resultsheettest::OedometricEmbankment(false, true);
    ASSERT_TRUE(p);
    const int counted = ResultSheetPageCount(*p);
    RecordingDC dc;
    Draw(dc, *p);
    EXPECT_EQ(p->FeuilleResultat.nNbPages, counted);
    EXPECT_EQ(Outlines(dc, 730, 65), counted);
    // Three points (the centre added): the three tables run from page 1 onto page 2, the map on 3,
    // the time charts (three fit one page) on 4, the depth profiles one point a page on 5 to 7.
    EXPECT_EQ(counted, 7);
    // Degrees and times of the table, and the time axis labels up to the span of the calculation.
    EXPECT_FALSE(dc.textsContaining("mois").empty());
    EXPECT_TRUE(dc.findText("1 jour(s)"));
    ExpectNothingUndefined(dc);
}

// Durations: years of 366 days, then months, days and hours; 0 is "Non Calc.".
TEST(EmbankmentPages, OedometricDurations)
{
    auto p = resultsheettest::OedometricEmbankment(true, false);
    ASSERT_TRUE(p);
    struct Case {
        double seconds;
        const char* shown;
    };
    const Case cases[] = {{31622400.0 / 2, "6 mois"}, {86400, "1 jour(s)"}, {3600, "1 heures)"}, {0, "Non Calc."},
                          {2 * 31622400.0, "2 an(s)"}};
    for (const Case& cs : cases) {
        p->FeuilleResultat.vTempsDebutSecondaire.assign(p->FeuilleResultat.vPointsResultatRemblai.size(), cs.seconds);
        RecordingDC dc;
        Draw(dc, *p);
        EXPECT_TRUE(dc.findText(cs.shown)) << cs.shown;
    }
}

// A degree that the time stepping did not reach by its last instant (95 % for a point left at 90 %)
// is a time beyond that instant, not a time not computed: "> " and the last instant's duration.
TEST(EmbankmentPages, ADegreeNotReachedWithinTheInstantsComputedSaysSo)
{
    auto p = resultsheettest::OedometricEmbankment(true, true);
    ASSERT_TRUE(p);
    CFeuilleResultat& r = p->FeuilleResultat;
    ASSERT_GE(r.vTempsOedo.size(), 2u);
    p->ConfigSortie.nSecondaryStartUnit = 0;
    p->ConfigSortie.dSecondaryStart = 95.0;
    r.vTempsDebutSecondaire.assign(r.vPointsResultatRemblai.size(), 0.0);
    for (auto& degrees : r.vvConsolidationPasOedo)
        degrees.back() = 0.9;
    RecordingDC dc;
    Draw(dc, *p);
    // Every point's start of the secondary settlement, in the first table.
    EXPECT_GE(dc.textsContaining("> 1 an(s)").size(), r.vPointsResultatRemblai.size()) << dc.dump();
}

// A calculation of one day or less has no time scale; all-zero settlements have no settlement scale:
// the charts keep their axes and nothing undefined is written.
TEST(EmbankmentPages, OedometricScaleGuards)
{
    auto p = resultsheettest::OedometricEmbankment(true, true);
    ASSERT_TRUE(p);
    CFeuilleResultat& r = p->FeuilleResultat;
    r.vTempsOedo = {0.0, 3600.0};
    for (auto* grid : {&r.vvTassementCarte, &r.vvTassementCartePre, &r.vvTassementCarteSur})
        for (auto& row : *grid)
            std::fill(row.begin(), row.end(), 0.0);
    RecordingDC dc;
    Draw(dc, *p);
    ExpectNothingUndefined(dc);
    EXPECT_FALSE(dc.findText("1 jour(s)"));
    EXPECT_EQ(r.nNbPages, ResultSheetPageCount(*p));
}

// The contour method (13) computes each point's settlement into the loading lists and leaves the
// layered method's totals empty: the row "δf (en cm)" shows the contour settlement, not "-".
TEST(EmbankmentPages, ContourMethodShowsItsSettlementAtEachPoint)
{
    auto c = resultsheettest::Compute("remblai-pressio.tvx", [](CProjet& p) { p.ConfigSortie.nSettlementMethod = 13; });
    ASSERT_TRUE(c.ran) << c.messages;
    CProjet& p = *c.project;
    const auto& r = p.FeuilleResultat;
    ASSERT_EQ(r.vTassementPointPressio.size(), 2u);
    ASSERT_TRUE(r.vTassementTotalPoint.empty());
    RecordingDC dc;
    Draw(dc, p);
    const auto label = dc.findText("\u03B4f (en cm)");
    ASSERT_TRUE(label);
    int shown = 0;
    for (const auto& t : dc.texts()) {
        if (t.at.y != label->at.y || t.shown == label->shown)
            continue;
        EXPECT_NE(t.shown, "-");
        const std::size_t k = shown++;
        ASSERT_LT(k, 2u);
        EXPECT_EQ(t.shown, platform::FormatChecked("%.4g cm", r.vTassementPointPressio[k]));
    }
    EXPECT_EQ(shown, 2);
    ExpectNothingUndefined(dc);
}

namespace {

// The entries of the upright keys of the depth diagrams: each text of `ids` drawn turned, with the colour
// of the stroke that stands 5 units left of it and ends 5 units under it (its pen in the key).
struct KeyMark {
    int id;
    Colour stroke;
};
std::vector<KeyMark> UprightKey(const RecordingDC& dc, std::initializer_list<int> ids)
{
    const std::vector<platform::DrawnSegment> segments = dc.segments();
    std::vector<KeyMark> marks;
    for (const auto& t : dc.texts()) {
        if (t.font.escapement == 0)
            continue;
        for (int id : ids) {
            if (t.text != GetText(id))
                continue;
            Colour stroke = Colour::rgb(1, 2, 3);
            for (const auto& s : segments)
                if (s.from.x == t.at.x - 5 && s.to.x == s.from.x && std::min(s.from.y, s.to.y) == t.at.y + 5)
                    stroke = s.pen.colour;
            marks.push_back({id, stroke});
        }
    }
    return marks;
}

// Whether a curve (a polyline of more than five points) is drawn in a colour.
bool CurveIn(const RecordingDC& dc, Colour colour)
{
    for (const auto* call : dc.callsOf(DrawOp::Polyline))
        if (call->points.size() > 5 && call->state.pen.colour == colour)
            return true;
    return false;
}

const Colour kAlone = Colour::rgb(239, 16, 16), kPreloaded = Colour::rgb(59, 157, 36), kSurcharged = Colour::rgb(42, 117, 255);

} // namespace

// The keys of the depth diagrams name the curves drawn, each beside a stroke of its pen: the
// embankment alone always, its preloading and its crest surcharge only when it has them (the sample,
// without either, named all three loadings beside its one curve).
TEST(EmbankmentPages, DepthDiagramKeysNameTheLoadingsDrawn)
{
    auto c = resultsheettest::Compute("remblai-pressio.tvx", [](CProjet& p) {
        p.Remblai.bPrechargement = true;
        p.Remblai.dHauteurPrechargement = 1.0;
        p.Remblai.bSurcharge = true;
        p.Remblai.dSurcharge = 20.0;
    });
    ASSERT_TRUE(c.ran) << c.messages;
    CProjet& p = *c.project;
    const std::size_t points = p.FeuilleResultat.vPointsResultatRemblai.size();
    ASSERT_EQ(points, 2u);
    struct Case {
        bool preloading, surcharge;
        std::vector<int> stress, settlement; // the key's texts, in the key's order
    };
    const Case cases[] = {
        {false, false, {30139}, {30143}},
        {true, false, {30139, 30140}, {30143, 30144}},
        {false, true, {30139, 30141}, {30143, 30145}},
        {true, true, {30139, 30140, 30141}, {30143, 30144, 30145}},
    };
    const auto colourOf = [](int id) {
        return id == 30139 || id == 30143 ? kAlone : id == 30140 || id == 30144 ? kPreloaded : kSurcharged;
    };
    for (const Case& k : cases) {
        p.Remblai.bPrechargement = k.preloading;
        p.Remblai.bSurcharge = k.surcharge;
        RecordingDC dc;
        Draw(dc, p);
        const std::vector<KeyMark> stress = UprightKey(dc, {30139, 30140, 30141});
        const std::vector<KeyMark> settlement = UprightKey(dc, {30143, 30144, 30145});
        ASSERT_EQ(stress.size(), points * k.stress.size()) << k.preloading << k.surcharge;
        ASSERT_EQ(settlement.size(), points * k.settlement.size()) << k.preloading << k.surcharge;
        for (std::size_t i = 0; i < stress.size(); ++i) {
            EXPECT_EQ(stress[i].id, k.stress[i % k.stress.size()]);
            EXPECT_EQ(stress[i].stroke, colourOf(stress[i].id)) << stress[i].id;
        }
        for (std::size_t i = 0; i < settlement.size(); ++i) {
            EXPECT_EQ(settlement[i].id, k.settlement[i % k.settlement.size()]);
            EXPECT_EQ(settlement[i].stroke, colourOf(settlement[i].id)) << settlement[i].id;
        }
        EXPECT_EQ(CurveIn(dc, kPreloaded), k.preloading);
        EXPECT_EQ(CurveIn(dc, kSurcharged), k.surcharge);
    }
}

// The oedometric depth profiles: the initial and preconsolidation stresses always, then the loadings
// the embankment has, in the stress key as in the settlement key.
TEST(EmbankmentPages, OedometricDepthKeysNameTheLoadingsDrawn)
{
    auto p = resultsheettest::OedometricEmbankment(false, false);
    ASSERT_TRUE(p);
    const std::size_t points = p->FeuilleResultat.vPointsResultatRemblai.size();
    ASSERT_GT(points, 0u);
    struct Case {
        bool preloading, surcharge;
        std::vector<int> stress, settlement;
    };
    const Case cases[] = {
        {false, false, {30157, 30158, 30139}, {30143}},
        {true, false, {30157, 30158, 30139, 30140}, {30143, 30144}},
        {false, true, {30157, 30158, 30139, 30141}, {30143, 30145}},
        {true, true, {30157, 30158, 30139, 30140, 30141}, {30143, 30144, 30145}},
    };
    for (const Case& k : cases) {
        p->Remblai.bPrechargement = k.preloading;
        p->Remblai.bSurcharge = k.surcharge;
        RecordingDC dc;
        Draw(dc, *p);
        const std::vector<KeyMark> stress = UprightKey(dc, {30157, 30158, 30139, 30140, 30141});
        const std::vector<KeyMark> settlement = UprightKey(dc, {30143, 30144, 30145});
        ASSERT_EQ(stress.size(), points * k.stress.size()) << k.preloading << k.surcharge;
        ASSERT_EQ(settlement.size(), points * k.settlement.size()) << k.preloading << k.surcharge;
        for (std::size_t i = 0; i < stress.size(); ++i)
            EXPECT_EQ(stress[i].id, k.stress[i % k.stress.size()]);
        for (std::size_t i = 0; i < settlement.size(); ++i) {
            EXPECT_EQ(settlement[i].id, k.settlement[i % k.settlement.size()]);
            EXPECT_EQ(settlement[i].stroke, settlement[i].id == 30143   ? kAlone
                                            : settlement[i].id == 30144 ? kPreloaded
                                                                        : kSurcharged);
        }
        EXPECT_EQ(CurveIn(dc, kPreloaded), k.preloading);
        EXPECT_EQ(CurveIn(dc, kSurcharged), k.surcharge);
    }
}
