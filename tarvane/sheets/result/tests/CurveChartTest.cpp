// The result curve chart: ranges (valid points only, a flat range, a smallest span), graduation
// steps, broken curves, the series chart's legends, and charts with no scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>


#include "platform/core/TextEncoding.h"
#include "platform/core/CheckedFormat.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/Graphique.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/LoiProba.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/ProbabilisticRun.h"
#include "tarvane/run/SeriesCharts.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "ResultProjects.h"

using platform::RecordingDC;
using resultsheet::ResultSheetPainter;

namespace {

CCourbe Curve(std::vector<std::pair<double, double>> points, std::vector<int> flags = {})
{
    CCourbe c;
    for (const auto& [x, y] : points)
        c.vPoints.emplace_back(x, y);
    c.vnUtilise = flags.empty() ? std::vector<int>(points.size(), 1) : flags;
    c.nNbPoints = static_cast<int>(points.size());
    return c;
}

// The probabilistic approach with both laws: the questions on the settlement and the bearing, their
// target, and the coefficient of variation (percent) of every point's Pl and E.
void Probabilistic(CProjet& p, int settlementQuestion, int bearingQuestion, double target, double variation)
{
    p.ConfigSortie.g_calcKind = 2;
    CStockApprProba& store = p.StockApprProba;
    store.nLoiSortie = 2;
    store.nCalculTassement = settlementQuestion;
    store.nCalculCapacite = bearingQuestion;
    store.dValeurCibleTassement = target;
    store.dValeurCibleCapacite = target;
    for (int table : {CStockApprProba::TAB_PRESSIO_PL, CStockApprProba::TAB_PRESSIO_E})
        for (std::vector<double>& sounding : store.vvTables[static_cast<std::size_t>(table)])
            std::fill(sounding.begin(), sounding.end(), variation);
}

struct Drawn {
    CProjet project;
    RecordingDC dc;
    void Draw(const CGraphique& chart, double minYSpan = -1)
    {
        resultsheettest::LoadTexts();
        ResultSheetPainter painter(dc, project);
        painter.DrawCurveChart(chart, 100, 100, 300, 200, minYSpan);
    }
    const CFeuilleResultat& r() const { return project.FeuilleResultat; }
};

} // namespace

TEST(CurveChart, RangesFromValidPointsWidenedByATwelfth)
{
    // Values 1, (50 left out), 3 over x 0 to 12: y 1..3 widened by 2/12, x 0..12 by 1.
    CGraphique chart;
    chart.vCourbes = {Curve({{0, 1}, {6, 50}, {12, 3}}, {1, 0, 1})};
    Drawn d;
    d.Draw(chart);
    EXPECT_DOUBLE_EQ(d.r().dGraphiqueXMin, -1.0);
    EXPECT_DOUBLE_EQ(d.r().dGraphiqueXMax, 13.0);
    EXPECT_NEAR(d.r().dGraphiqueYMin, 1 - 2.0 / 12, 1e-12);
    EXPECT_NEAR(d.r().dGraphiqueYMax, 3 + 2.0 / 12, 1e-12);
    // The left-out point breaks the curve: no segment reaches it.
    int curveSegments = 0;
    for (const auto& s : d.dc.segments())
        if (s.pen.colour == platform::Colour::rgb(190, 30, 30))
            ++curveSegments;
    EXPECT_EQ(curveSegments, 0);
}

// A curve left out before one drawn: the probabilistic chart of a footing whose first load case is at the
// ultimate limit state keeps that case's curve with points that are not numbers, and a curve may hold no
// point. Neither starts nor empties the range: it is the drawn curve's, 0 to 12 by 1 to 3, widened by a
// twelfth of each span as above, and that curve is drawn.
TEST(CurveChart, ACurveLeftOutFirstLeavesTheRangeToTheOthers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CCourbe leftOut[] = {Curve({{nan, nan}, {nan, nan}, {nan, nan}}, {0, 0, 0}), Curve({})};
    for (const CCourbe& first : leftOut) {
        CGraphique chart;
        CCourbe drawn = Curve({{0, 1}, {6, 2}, {12, 3}});
        drawn.nCouleurStylo = 0x00FF00; // r | g << 8 | b << 16: pure green
        chart.vCourbes = {first, drawn};
        Drawn d;
        d.Draw(chart);
        EXPECT_DOUBLE_EQ(d.r().dGraphiqueXMin, -1.0) << first.vPoints.size();
        EXPECT_DOUBLE_EQ(d.r().dGraphiqueXMax, 13.0) << first.vPoints.size();
        EXPECT_NEAR(d.r().dGraphiqueYMin, 1 - 2.0 / 12, 1e-12) << first.vPoints.size();
        EXPECT_NEAR(d.r().dGraphiqueYMax, 3 + 2.0 / 12, 1e-12) << first.vPoints.size();
        bool stroked = false;
        for (const auto* call : d.dc.callsOf(platform::DrawOp::Polyline))
            stroked = stroked || (call->state.pen.colour == platform::Colour::fromPacked(0x00FF00) && call->points.size() == 3);
        EXPECT_TRUE(stroked) << first.vPoints.size();
    }
}

TEST(CurveChart, FlatRangeAndSmallestSpan)
{
    struct Case {
        std::vector<std::pair<double, double>> points;
        double minYSpan;
        double yMin, yMax;
        const char* why;
    };
    const Case cases[] = {
        {{{0, 10}, {1, 10}}, -1, 10 - 1.0 / 12, 11 + 1.0 / 12, "all values 10: 10 to 11 before widening"},
        {{{0, 1}, {1, 2}}, 5, 1.5 - 2.5, 1.5 + 2.5, "smallest span 5 about the centre 1.5"},
        {{{0, 0}, {1, 0}}, -1, -0.5 - 1.0 / 12, 0.5 + 1.0 / 12, "all values 0: a unit span about 0, never a division by 0"},
    };
    for (const Case& c : cases) {
        CGraphique chart;
        chart.vCourbes = {Curve(c.points)};
        Drawn d;
        d.Draw(chart, c.minYSpan);
        EXPECT_NEAR(d.r().dGraphiqueYMin, c.yMin, 1e-9) << c.why;
        EXPECT_NEAR(d.r().dGraphiqueYMax, c.yMax, 1e-9) << c.why;
        for (const auto& t : d.dc.texts())
            EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << c.why << ": " << t.shown;
    }
}

// Steps by the widened span: 15 gives abscissa steps of 2 and value steps of 1.
TEST(CurveChart, GraduationSteps)
{
    // x -0.625 .. 14.375 and y the same after widening a span of 12.5 by 1/12 each side: 15.
    CGraphique chart;
    chart.vCourbes = {Curve({{0.625, 0.625}, {13.125, 13.125}})};
    Drawn d;
    d.Draw(chart);
    ASSERT_NEAR(d.r().dGraphiqueXMax - d.r().dGraphiqueXMin, 14.583333, 1e-5);
    std::vector<std::string> xLabels, yLabels;
    for (const auto& t : d.dc.texts()) {
        if (t.at.y == 100 + 200 + 8)
            xLabels.push_back(t.shown);
        if (t.at.x == 95)
            yLabels.push_back(t.shown);
    }
    EXPECT_EQ(xLabels, (std::vector<std::string>{"0", "2", "4", "6", "8", "10", "12", "14"}));
    ASSERT_GE(yLabels.size(), 14u);
    EXPECT_EQ(yLabels[0], "0");
    EXPECT_EQ(yLabels[1], "1");
}

TEST(CurveChart, SeriesChartLeavesOutTheLegendA)
{
    CGraphique chart;
    chart.sLibelleAxe = GetText(31820);
    chart.bSerie = true;
    CCourbe a = Curve({{0, 1}, {1, 2}});
    a.sNom = "a";
    CCourbe b = Curve({{0, 2}, {1, 3}});
    b.sNom = "B";
    b.dValeur = 2;
    b.sTexte = "m";
    chart.vCourbes = {a, b};
    Drawn d;
    d.Draw(chart);
    EXPECT_FALSE(d.dc.findText("a"));
    EXPECT_TRUE(d.dc.findText("B"));
    EXPECT_TRUE(d.dc.findText(" = 2 m"));

    chart.sLibelleAxe = "Tassement";
    chart.bSerie = false;
    Drawn other;
    other.Draw(chart);
    EXPECT_TRUE(other.dc.findText("a"));
}

// A curve's value in its legend with the digits that come with the curve, those of the table or page
// that gives the same figure: three significant digits unless the curve says otherwise; four for a
// second parameter of a series; four after rounding to thousandths for a design resistance in MN that
// its table gives in whole kN (0.45678 MN is 457 kN there, 12.34567 MN 12346 kN, 1.235e+04 in four).
TEST(CurveChart, LegendValuesHaveTheDigitsTheirCurveCarries)
{
    const struct {
        double value;
        int digits, decimals;
        const char* text;
        const char* shown;
    } cases[] = {{250.543, 3, -1, "(ne varie pas)", " = 251 (ne varie pas)"},
                 {1.83572, 3, -1, "(ne varie pas)", " = 1.84 (ne varie pas)"},
                 {0.899626, 3, -1, "(ne varie pas)", " = 0.9 (ne varie pas)"},
                 {1250.0, 3, -1, "kN", " = 1250 kN"},
                 {12.25, 4, -1, "m", " = 12.25 m"},
                 {0.806061, 4, -1, "m", " = 0.8061 m"},
                 {1.83572, 4, -1, "(ne varie pas)", " = 1.836 (ne varie pas)"},
                 {0.45678, 4, 3, "(ne varie pas)", " = 0.457 (ne varie pas)"},
                 {12.34567, 4, 3, "(ne varie pas)", " = 12.35 (ne varie pas)"}};
    for (const auto& c : cases) {
        CGraphique chart;
        chart.sLibelleAxe = "Tassement";
        CCourbe law = Curve({{0, 1}, {1, 1}});
        law.sNom = "Loi normale";
        law.dValeur = c.value;
        law.nChiffresValeur = c.digits;
        law.nDecimalesValeur = c.decimals;
        law.sTexte = c.text;
        chart.vCourbes = {law};
        Drawn d;
        d.Draw(chart);
        EXPECT_TRUE(d.dc.findText(c.shown)) << c.value << "\n" << d.dc.dump();
    }
}

// A series of L with a second parameter of 12.25 and 12.75 m: the key of both charts names each curve by
// its value as the series sheet does ("L = 12.25 m"), never rounded to three digits (12.2, 12.8).
TEST(CurveChart, ASecondParameterReadsAsTheSeriesSheetWritesIt)
{
    resultsheettest::LoadTexts();
    CFeuilleResultat res;
    SeriesContext ctx;
    ctx.kind = SeriesKind::Pile;
    ctx.module = 1;
    ctx.standard = 3;
    ctx.p1 = kSeriesParamB;
    ctx.p2 = kSeriesParamL;
    ctx.n = 2;
    ctx.m = 2;
    ctx.min1 = 0.4;
    ctx.max1 = 0.8;
    ctx.second = {12.25, 12.75};
    SetUpSeriesCharts(res, ctx);
    for (CGraphique* chart : {&res.GraphiqueProfil, &res.GraphiqueTassement})
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t j = 0; j < 3; ++j)
                chart->vCourbes.at(c).vPoints.at(j) = CPointReel(0.4 + 0.2 * static_cast<double>(j), 1.0 + static_cast<double>(c + j));
    for (const CGraphique* chart : {&res.GraphiqueProfil, &res.GraphiqueTassement}) {
        Drawn d;
        d.Draw(*chart);
        EXPECT_TRUE(d.dc.findText(" = 12.25 m")) << d.dc.dump();
        EXPECT_TRUE(d.dc.findText(" = 12.75 m")) << d.dc.dump();
    }
}

// A probabilistic result that does not vary is named in the key with the digits its result page writes
// it with: three significant digits (a footing's q'u and settlement, a pile's Rc;cr;k, the columns'
// bearing in kPa), under NF P 94-261 four for qnet on penetrometer data ("qnet = %.4g MPa", on
// pressuremeter data "%.3g") and for the design resistance of each of several load cases, which the
// load-case table gives in whole kN ("%.4g" of 1000 x Rv;d rounded to 3 decimals: 0.45678 MN is 457 kN).
TEST(CurveChart, AResultThatDoesNotVaryHasTheDigitsOfItsPage)
{
    resultsheettest::LoadTexts();
    const auto certain = [](double value) {
        CLoiProba law;
        law.SetFromIntervals(value, {value, value}, 1);
        return law;
    };
    struct Case {
        int module, structure, test, standard, B, cases;
        double bearing;
        const char* bearingShown;
        bool settles; // false: no settlement chart (ultimate cases outside NF P 94-262, columns without a settlement method)
    };
    const Case cases[] = {
        {0, 0, 0, 3, 0, 0, 0.899626, " = 0.9 ", true},        // q'u, Fascicule 62 (MPa)
        {0, 0, 0, 10, 0, 0, 1.83572, " = 1.84 ", true},       // qnet, pressuremeter
        {0, 0, 1, 10, 0, 0, 1.83572, " = 1.836 ", true},      // qnet, static penetrometer
        {0, 0, 0, 10, 1, 0, 12.34567, " = 12.3 ", true},      // Rv;d ELS of the one case (MN)
        {0, 0, 0, 10, 1, 2, 0.45678, " = 0.457 ", true},      // Rv;d of each case, in whole kN (not 0.4568)
        {0, 0, 1, 10, 1, 2, 12.34567, " = 12.35 ", true},     // 12346 kN in four digits
        {0, 0, 0, 3, 1, 2, 12.34567, " = 12.3 ", false},       // q'adm of each case (MPa)
        {1, 3, 0, 10, 0, 0, 1.83572, " = 1.84 ", true},       // a pile's Rc;cr;k (MN)
        {1, 2, 0, 7, 0, 0, 250.543, " = 251 ", false},         // the columns' composite q'adm (kPa)
    };
    for (const Case& k : cases) {
        CProjet p;
        p.calcModule = k.module;
        CConfigSortie& c = p.ConfigSortie;
        c.g_testKind = k.test;
        c.g_foundationKind = k.structure;
        c.g_standard = k.standard;
        c.nSeriesCurve = k.B;
        p.DonneesGenerales.nModelisation = 1;
        p.StockApprProba.nLoiSortie = 0;
        if (k.cases > 0) {
            CFondation& f = p.Fondation;
            f.bChargesSaisies = true;
            f.nModeSaisieCharges = 1;
            f.vCharge.assign(static_cast<std::size_t>(k.cases), 400.0);
            f.vInclinaison.assign(static_cast<std::size_t>(k.cases), 0.0);
            f.vExcentriciteB.assign(static_cast<std::size_t>(k.cases), 0.0);
            f.vExcentriciteL.assign(static_cast<std::size_t>(k.cases), 0.0);
            f.vEtatLimite.assign(static_cast<std::size_t>(k.cases), 1);
            f.vSituation.assign(static_cast<std::size_t>(k.cases), 3);
            f.vbCourtTerme.assign(static_cast<std::size_t>(k.cases), true);
        }
        const std::size_t laws = static_cast<std::size_t>(std::max(k.cases, 1));
        FillProbabilisticCharts(p, std::vector<CLoiProba>(laws, certain(k.bearing)), std::vector<CLoiProba>(laws, certain(0.899626)));
        const std::string what = std::to_string(k.module) + " " + std::to_string(k.structure) + " " + std::to_string(k.test) + " " +
                                 std::to_string(k.standard) + " B " + std::to_string(k.B) + " cases " + std::to_string(k.cases);
        Drawn bearing;
        bearing.Draw(p.FeuilleResultat.GraphiqueProfil);
        EXPECT_TRUE(bearing.dc.findText(std::string(k.bearingShown) + GetText(47807))) << what << "\n" << bearing.dc.dump();
        // The settlement (cm, mm for the pile) with three digits.
        if (!k.settles)
            continue;
        Drawn settlement;
        settlement.Draw(p.FeuilleResultat.GraphiqueTassement);
        EXPECT_TRUE(settlement.dc.findText(" = 0.9 " + GetText(47807))) << what << "\n" << settlement.dc.dump();
    }
}

// With both laws ("Lois normale et log-normale") the two curves of a case end at the same point and
// mark the same target: their legends and the probabilities at their markers are written apart, and
// what both say alike (the target's value, 50 %, the median) once.
TEST(CurveChart, LegendsAndMarkerLabelsOfBothLawsAreWrittenApart)
{
    CGraphique chart;
    chart.sUniteX = "MPa";
    chart.sUniteY = "%";
    CCourbe logNormal = Curve({{0.6, 0.0}, {0.9, 14.543}, {1.0, 50.0}, {1.4, 100.0}});
    logNormal.sNom = "Loi log-normale";
    CCourbe normal = Curve({{0.6, 0.0}, {0.9, 15.866}, {1.0, 50.0}, {1.4, 100.0}});
    normal.sNom = "Loi normale";
    for (CCourbe* c : {&logNormal, &normal}) {
        c->nPointMarque = 1;
        c->nOption = 2;
    }
    chart.vCourbes = {logNormal, normal};
    Drawn d;
    d.Draw(chart);
    std::vector<platform::DrawnText> labels;
    for (const platform::DrawnText& t : d.dc.texts()) {
        const bool number = !t.text.empty() && t.text[0] >= '0' && t.text[0] <= '9';
        if (t.text.starts_with("Loi ") || (number && (t.text.ends_with(" %") || t.text.ends_with(" MPa"))))
            labels.push_back(t);
    }
    std::vector<std::string> written;
    for (const platform::DrawnText& t : labels)
        written.push_back(t.text);
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"0.9 MPa", "1 MPa", "14.5 %", "15.9 %", "50 %", "Loi log-normale",
                                                 "Loi normale"}));
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const platform::Rect& a = labels[i].cell;
            const platform::Rect& b = labels[j].cell;
            EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                << labels[i].text << " covers " << labels[j].text;
        }
}

// A curve that ends near the right side of the frame (the probabilistic settlement chart ends its
// curves at 100 % on the right): its legend is drawn back inside the frame, whole, and one under another
// when two curves end there; an abscissa title longer than half the frame ends at its right side.
TEST(CurveChart, LegendsAndTheAbscissaTitleStayInsideTheFrame)
{
    CGraphique chart;
    chart.sTitre = "P(Charge appliquée<Capacité portante)";
    chart.sUniteX = "%";
    chart.bAfficherTitre = false; // the title under the frame only
    chart.sLibelleAxe = "Capacité portante = f(P(Charge appliquée ELU fondamental (compression) < Qadm ELU "
                        "fondamental (compression)))";
    chart.sUniteY = "MN";
    CCourbe logNormal = Curve({{0.0, 0.0}, {0.5, 60.0}, {1.2, 100.0}});
    logNormal.sNom = "Loi log-normale";
    CCourbe normal = Curve({{0.0, 0.0}, {0.5, 55.0}, {1.2, 100.0}});
    normal.sNom = "Loi normale";
    normal.dValeur = 1.25;
    normal.sTexte = "cm";
    chart.vCourbes = {logNormal, normal};
    Drawn d;
    d.Draw(chart);
    // The frame of Draw: 300 x 200 from (100, 100).
    int legends = 0;
    for (const platform::DrawnText& t : d.dc.texts()) {
        if (t.text == chart.sTitre || t.text == ", %") {
            EXPECT_GE(t.cell.left, 100) << t.text;
            EXPECT_LE(t.cell.right, 400) << t.text;
        }
        if (t.text == chart.sLibelleAxe || t.text == ", MN") { // along the left side
            EXPECT_GE(t.cell.top, 100) << t.text;
            EXPECT_LE(t.cell.bottom, 300) << t.text;
        }
        if (!t.text.starts_with("Loi ") && !t.text.starts_with(" = 1.25"))
            continue;
        ++legends;
        EXPECT_GE(t.cell.left, 100) << t.text;
        EXPECT_LE(t.cell.right, 400) << t.text;
        EXPECT_GE(t.cell.top, 100) << t.text;
        EXPECT_LE(t.cell.bottom, 300) << t.text;
    }
    EXPECT_EQ(legends, 3); // both names and the value of the second
}

TEST(CurveChart, NoPointOrNoRangeDrawsNothing)
{
    CGraphique empty;
    Drawn d;
    d.Draw(empty);
    EXPECT_TRUE(d.dc.calls().empty());
    CGraphique single;
    single.vCourbes = {Curve({{2, 5}}, {0})};
    Drawn s;
    s.Draw(single);
    EXPECT_TRUE(s.dc.calls().empty());
    // Curves over a range of abscissae none of whose points is drawn (a footing whose every case is at
    // the ultimate limit state has no settlement): no scale, nothing drawn.
    CGraphique undrawn;
    undrawn.vCourbes = {Curve({{1, 0}, {2, 0}, {3, 0}}, {0, 0, 0}), Curve({{1, 0}, {3, 0}}, {0, 0})};
    Drawn u;
    u.Draw(undrawn);
    EXPECT_TRUE(u.dc.calls().empty());
}

namespace {

bool Overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

// A series on B and Q with two load cases: six settlement curves that meet at their ends. Each is drawn
// in its own pen (a colour per case, a stroke per value of Q) and named in a key above the frame, each
// name beside a stroke of its pen: no name at the curves' ends, none over another text (the graduation
// "3" under the last point included).
TEST(CurveChart, CurvesOfASeriesAreToldApartInAKeyAboveTheFrame)
{
    CGraphique chart;
    chart.sTitre = "B";
    chart.sUniteX = "m";
    chart.sLibelleAxe = "Tassement";
    chart.sUniteY = "cm";
    chart.bCleCourbes = true;
    const std::uint32_t colours[] = {0x0808A1u, 0x08A155u};
    std::vector<std::tuple<std::string, std::string, platform::Pen>> expected;
    for (int line = 0; line < 3; ++line)
        for (int k = 0; k < 2; ++k) {
            // From 2 + line + k at B = 1 down to 0.5 + 0.1 (line + k) at B = 3: the ends within 0.4 cm.
            std::vector<std::pair<double, double>> points;
            for (int j = 0; j <= 8; ++j) {
                const double b = 1.0 + 0.25 * j;
                const double top = 2.0 + line + k, foot = 0.5 + 0.1 * (line + k);
                points.emplace_back(b, top + (foot - top) * j / 8.0);
            }
            CCourbe c = Curve(points);
            c.sNom = "Cas " + std::to_string(k + 1) + " : Q";
            c.dValeur = 1000.0 + 500.0 * line;
            c.sTexte = "kN";
            c.nCouleurStylo = static_cast<int>(colours[k]);
            c.nStyleStylo = line;
            chart.vCourbes.push_back(c);
            const platform::PenStyle strokes[] = {platform::PenStyle::Solid, platform::PenStyle::Dash, platform::PenStyle::Dot};
            expected.emplace_back(c.sNom, " = " + std::to_string(1000 + 500 * line) + " kN",
                                  platform::Pen::styled(strokes[line], 1, platform::Colour::fromPacked(colours[k])));
        }
    Drawn d;
    d.Draw(chart);
    // The key takes the top of the box (100 to 300): the frame starts below it.
    const CRectangle frame = d.r().rcGraphique;
    EXPECT_GT(frame.top, 100);
    EXPECT_EQ(frame.bottom, 300);
    const std::vector<platform::DrawnText> texts = d.dc.texts();
    std::vector<platform::DrawnText> names;
    for (const platform::DrawnText& t : texts)
        if (t.text.starts_with("Cas ") || t.text.starts_with(" = "))
            names.push_back(t);
    ASSERT_EQ(names.size(), 12u);
    for (const platform::DrawnText& t : names) {
        EXPECT_GE(t.cell.top, 100) << t.text;
        EXPECT_LE(t.cell.bottom, frame.top) << t.text;
        EXPECT_GE(t.cell.left, 100) << t.text;
        EXPECT_LE(t.cell.right, 400) << t.text;
        for (const platform::DrawnText& other : texts) {
            if (other.callIndex != t.callIndex) {
                EXPECT_FALSE(Overlap(t.cell, other.cell)) << t.text << " covers " << other.text;
            }
        }
    }
    // Every name once, after a stroke of its curve's pen, and that pen draws the curve inside the frame.
    const std::vector<platform::DrawnSegment> segments = d.dc.segments();
    for (const auto& [name, value, pen] : expected) {
        int found = 0;
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            if (names[i].text != name || names[i + 1].text != value)
                continue;
            ++found;
            const bool stroke = std::any_of(segments.begin(), segments.end(), [&](const platform::DrawnSegment& s) {
                return s.pen == pen && s.from.y == s.to.y && s.to.x <= names[i].cell.left &&
                       s.from.y >= names[i].cell.top && s.from.y <= names[i].cell.bottom;
            });
            EXPECT_TRUE(stroke) << name << value;
        }
        EXPECT_EQ(found, 1) << name << value;
        const auto drawn = std::count_if(segments.begin(), segments.end(), [&](const platform::DrawnSegment& s) {
            return s.pen == pen && s.from.y >= frame.top;
        });
        EXPECT_EQ(drawn, 8) << name << value << ": the eight steps of the curve";
    }
}

// A value marked near the value axis (the probabilistic chart of "Capacité telle que P(…) = 10 %": the
// probability on the horizontal axis, the quantile 0.527 MPa close to the graduation 0.5) and a
// probability marked near the foot: both labels inside the frame, over no graduation.
TEST(CurveChart, MarkerLabelsStayInsideTheFrameClearOfTheGraduations)
{
    CGraphique chart;
    chart.sTitre = "P(Charge appliquée>Portance du cas)";
    chart.sUniteX = "%";
    chart.sLibelleAxe = "Portance du cas";
    chart.sUniteY = "MPa";
    std::vector<std::pair<double, double>> points;
    for (int m = 0; m <= 20; ++m)
        points.emplace_back(5.0 * m, 0.65 - 0.02 * m);
    CCourbe curve = Curve(points);
    curve.sNom = "Loi normale";
    curve.nPointMarque = 2; // 10 %, 0.61 MPa: the label's middle left of the marked point is 30 units out
    curve.nOption = 10;
    chart.vCourbes = {curve};
    Drawn d;
    d.Draw(chart);
    const CRectangle frame = d.r().rcGraphique;
    const std::vector<platform::DrawnText> texts = d.dc.texts();
    int labels = 0;
    for (const platform::DrawnText& t : texts) {
        const bool number = !t.text.empty() && t.text[0] >= '0' && t.text[0] <= '9';
        if (!number || (!t.text.ends_with(" MPa") && !t.text.ends_with(" %")))
            continue;
        ++labels;
        EXPECT_GE(t.cell.left, frame.left) << t.text;
        EXPECT_LE(t.cell.right, frame.right) << t.text;
        EXPECT_GE(t.cell.top, frame.top) << t.text;
        EXPECT_LE(t.cell.bottom, frame.bottom) << t.text;
        for (const platform::DrawnText& other : texts) {
            if (other.callIndex != t.callIndex) {
                EXPECT_FALSE(Overlap(t.cell, other.cell)) << t.text << " covers " << other.text;
            }
        }
    }
    EXPECT_EQ(labels, 4); // 0.61 MPa and 10 %, 0.45 MPa and 50 %
}

// Three curves whose ends meet at the foot of the frame: a legend that the foot stops goes up above the
// others instead of over the graduations below the frame.
TEST(CurveChart, LegendsThatTheFootStopsGoUp)
{
    CGraphique chart;
    chart.sTitre = "B";
    chart.sUniteX = "m";
    chart.sLibelleAxe = "Tassement";
    chart.sUniteY = "cm";
    for (int k = 0; k < 3; ++k) {
        CCourbe c = Curve({{1.0, 3.0 + k}, {2.0, 1.0 + 0.5 * k}, {3.0, 0.0}});
        c.sNom = "Courbe " + std::to_string(k + 1);
        chart.vCourbes.push_back(c);
    }
    Drawn d;
    d.Draw(chart);
    const CRectangle frame = d.r().rcGraphique;
    std::vector<platform::DrawnText> legends;
    for (const platform::DrawnText& t : d.dc.texts())
        if (t.text.starts_with("Courbe "))
            legends.push_back(t);
    ASSERT_EQ(legends.size(), 3u);
    for (std::size_t i = 0; i < legends.size(); ++i) {
        EXPECT_LE(legends[i].cell.bottom, frame.bottom) << legends[i].text;
        EXPECT_GE(legends[i].cell.top, frame.top) << legends[i].text;
        for (std::size_t j = i + 1; j < legends.size(); ++j)
            EXPECT_FALSE(Overlap(legends[i].cell, legends[j].cell)) << legends[i].text << " covers " << legends[j].text;
    }
}

namespace {

// Whether the stroke from a to b passes inside the box, sampled every tenth of a unit along it: a point
// strictly inside the box (a stroke along its side or ending on it does not count).
bool PassesInside(platform::Point a, platform::Point b, const platform::Rect& box)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int samples = std::max(1, static_cast<int>(length * 10));
    for (int i = 0; i <= samples; ++i) {
        const double x = a.x + (b.x - a.x) * i / static_cast<double>(samples);
        const double y = a.y + (b.y - a.y) * i / static_cast<double>(samples);
        if (x > box.left && x < box.right && y > box.top && y < box.bottom)
            return true;
    }
    return false;
}

} // namespace

// Probabilistic charts computed by the probabilistic approach and drawn as the result page draws them
// (250 x 275), in the four languages: the sample pile whose coefficients of variation are 0 (its results
// do not vary) under questions 3 and 2, the sample footing's two load cases with coefficients of 10 % on
// Pl and E under questions 2 and 1, and under question 3 with targets of 1 cm and 0.4 MPa (where the
// labels of both laws of both cases meet the curves' starts), the sample stone columns under question 2,
// and the sample rigid inclusions with coefficients of 10 % on Pl and E asking the settlement that 5 % of
// the runs stay under (both laws' labels at the foot of the curves).
// Each curve is named in the key above the frame, after its load case and limit state where the footing
// has load cases, beside a stroke of the pen that draws it, no two curves with one pen; no stroke the
// chart draws (curve, marker or projection line, leader, frame, key stroke) passes through the box of a
// text it writes, and no two of its texts lie over each other.
TEST(CurveChart, ProbabilisticChartsNameEveryCurveInItsOwnPenAndNoStrokeOrTextCrossesALabel)
{
    struct Case {
        const char* example;
        int settlementQuestion, bearingQuestion;
        double settlementTarget, bearingTarget;
        double variation; // percent, on every point's Pl and E of the structure's sounding
        bool loadCases;
        int charts;
        const char* why;
    };
    const Case cases[] = {
        {"pieu-pressio.tvx", 3, 3, 1.0, 1.0, 0.0, false, 2, "pile, question 3, results that do not vary"},
        {"pieu-pressio.tvx", 2, 2, 50.0, 50.0, 0.0, false, 2, "pile, question 2, results that do not vary"},
        {"semelle-pressio.tvx", 2, 2, 50.0, 50.0, 10.0, true, 2, "footing, two load cases, question 2"},
        {"semelle-pressio.tvx", 1, 1, 50.0, 50.0, 10.0, true, 2, "footing, two load cases, question 1"},
        {"semelle-pressio.tvx", 3, 3, 1.0, 0.4, 10.0, true, 2, "footing, two load cases, question 3, 1 cm and 0.4 MPa"},
        {"colonnes-ballastees.tvx", 2, 2, 50.0, 50.0, 0.0, false, 2, "stone columns under a footing, question 2"},
        {"inclusions-rigides.tvx", 2, 0, 5.0, 0.0, 10.0, false, 1, "rigid inclusions, settlement at 5 %"},
    };
    const std::filesystem::path source = std::getenv("TARVANE_SOURCE_DIR") ? std::getenv("TARVANE_SOURCE_DIR") : ".";
    for (const LanguageCode language : {kLanguageFrench, kLanguageEnglish, kLanguageSpanish, kLanguageGerman}) {
        resultsheettest::LoadTexts();
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, language, source));
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, language, source));
        for (const Case& c : cases) {
            const std::string why = std::string(c.why) + ", language " + std::to_string(language);
            resultsheettest::ComputedProject computed = resultsheettest::Compute(c.example, [&c](CProjet& p) {
                if (p.ConfigSortie.g_foundationKind == 2) {
                    // Four columns under a 2.5 m square footing: the bearing and settlement of method 7.
                    CColonneBallastees& columns = p.ColonneBallastees;
                    columns.bSousSemelle = true;
                    columns.dLargeurFondation = columns.dLongueurFondation = 2.5;
                    columns.nNbColonnes = 4;
                    p.ConfigSortie.g_standard = 7;
                    p.ConfigSortie.nSettlementMethod = 7;
                }
                Probabilistic(p, c.settlementQuestion, c.bearingQuestion, c.settlementTarget, c.variation);
                p.StockApprProba.dValeurCibleCapacite = c.bearingTarget;
                if (p.ConfigSortie.g_foundationKind == 4)
                    for (int table : {CStockApprProba::TAB_IR_PL, CStockApprProba::TAB_IR_E})
                        for (std::vector<double>& sounding : p.StockApprProba.vvTables[static_cast<std::size_t>(table)])
                            std::fill(sounding.begin(), sounding.end(), c.variation);
            });
            ASSERT_TRUE(computed.ran) << why << "\n" << computed.messages;
            CProjet& p = *computed.project;
            ScopedCurrentProject current(p);
            int charts = 0;
            for (const CGraphique* chart : {&p.FeuilleResultat.GraphiqueProfil, &p.FeuilleResultat.GraphiqueTassement}) {
                if (chart->vCourbes.empty())
                    continue;
                ++charts;
                RecordingDC dc;
                ResultSheetPainter painter(dc, p);
                painter.DrawCurveChart(*chart, 60, 620, 250, 275, -1);
                const CRectangle frame = p.FeuilleResultat.rcGraphique;
                const std::vector<platform::DrawnSegment> segments = dc.segments();
                const std::vector<platform::DrawnText> texts = dc.texts();
                // Each curve named once in the key, after a stroke of its own pen, which draws the curve in
                // the frame.
                std::vector<platform::Pen> pens;
                for (const CCourbe& curve : chart->vCourbes) {
                    if (curve.sNom.empty())
                        continue; // a case without settlement (ultimate) draws nothing
                    const std::optional<platform::DrawnText> name = dc.findText(curve.sNom);
                    ASSERT_TRUE(name) << why << ": " << curve.sNom;
                    if (c.loadCases) {
                        EXPECT_TRUE(curve.sNom.starts_with(FormatText(31366, 1)) || curve.sNom.starts_with(FormatText(31366, 2)))
                            << why << ": " << curve.sNom;
                    }
                    // The key stroke just left of the name (the names of a row each after their own).
                    auto stroke = segments.end();
                    for (auto s = segments.begin(); s != segments.end(); ++s)
                        if (s->from.y == s->to.y && s->to.x - s->from.x == 30 && s->to.x <= name->cell.left &&
                            s->from.y >= name->cell.top && s->from.y <= name->cell.bottom && (stroke == segments.end() || s->to.x > stroke->to.x))
                            stroke = s;
                    ASSERT_NE(stroke, segments.end()) << why << ": the key stroke of " << curve.sNom;
                    EXPECT_EQ(std::find(pens.begin(), pens.end(), stroke->pen), pens.end())
                        << why << ": " << curve.sNom << " is drawn with the pen of another curve";
                    pens.push_back(stroke->pen);
                    EXPECT_TRUE(std::any_of(segments.begin(), segments.end(), [&](const platform::DrawnSegment& s) {
                        return s.pen == stroke->pen && s.from.y > frame.top && s.to.y > frame.top && s.callIndex != stroke->callIndex;
                    })) << why << ": no curve drawn with the key's pen of " << curve.sNom;
                }
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    const platform::DrawnText& t = texts[i];
                    if (t.font.escapement != 0)
                        continue; // the turned axis title and graduations, outside the frame
                    for (const platform::DrawnSegment& s : segments)
                        EXPECT_FALSE(PassesInside(s.from, s.to, t.cell))
                            << why << ": the stroke " << s.from.x << "," << s.from.y << " - " << s.to.x << "," << s.to.y
                            << " crosses \"" << t.text << "\"";
                    for (std::size_t j = i + 1; j < texts.size(); ++j)
                        if (texts[j].font.escapement == 0 && !t.text.empty() && !texts[j].text.empty()) {
                            EXPECT_FALSE(Overlap(t.cell, texts[j].cell)) << why << ": \"" << t.text << "\" covers \"" << texts[j].text << "\"";
                        }
                }
            }
            EXPECT_EQ(charts, c.charts) << why;
        }
    }
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, source);
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, source);
}

namespace {

// The words of a text: runs of three letters or more (a byte beyond ASCII counts as a letter), in lower
// case.
std::set<std::string> WordsOf(std::string_view text)
{
    std::set<std::string> words;
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (std::isalpha(c) || c >= 0x80) {
            word += static_cast<char>(std::tolower(c));
            continue;
        }
        if (platform::Utf8Length(word) >= 3)
            words.insert(word);
        word.clear();
    }
    return words;
}

std::set<std::string> WordsOf(const CTableTextes& table)
{
    std::set<std::string> words;
    for (int k = 0; k < table.nNbTextes; ++k)
        words.merge(WordsOf(table.sTextes[static_cast<std::size_t>(k)]));
    return words;
}

} // namespace

// The probabilistic pages of an engineer whose windows are in French and whose pages are in English or
// German: the curves' names (load case, limit state, law), the chart titles and axis names and the
// "does not vary" of a result that does not vary were looked up while the run went on, in the windows'
// language. The sample footing's two load cases with coefficients of 10 % on Pl and E, and the sample
// pile whose results do not vary, as the result page draws them: no French word that the page's
// language does not share, nor one the engineer typed in the project; each curve named in the page's
// words.
TEST(CurveChart, ProbabilisticPagesSpeakTheOutputLanguageWhateverTheWindows)
{
    const std::filesystem::path source = std::getenv("TARVANE_SOURCE_DIR") ? std::getenv("TARVANE_SOURCE_DIR") : ".";
    struct Language {
        LanguageCode code;
        const char* firstCase; // the footing's first curve: load case 1 at the serviceability limit state, log-normal law
        const char* doesNotVary;
    };
    const Language languages[] = {
        {kLanguageEnglish, "Load case no. 1 SLS: Log-normal law", "(does not vary)"},
        {kLanguageGerman, "Lastfall Nr. 1 GZG: Log-Normalverteilung", "(unveränderlich)"},
    };
    struct Case {
        const char* example;
        double variation; // percent, on every point's Pl and E
        bool loadCases;
    };
    const Case cases[] = {{"semelle-pressio.tvx", 10.0, true}, {"pieu-pressio.tvx", 0.0, false}};
    resultsheettest::LoadTexts();
    CTableTextes french;
    ASSERT_TRUE(LoadLanguageTable(french, kLanguageFrench, source));
    for (const Language& language : languages) {
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, source));
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, language.code, source));
        for (const Case& c : cases) {
            const std::string why = std::string(c.example) + ", language " + std::to_string(language.code);
            resultsheettest::ComputedProject computed = resultsheettest::Compute(
                c.example, [&c](CProjet& p) { Probabilistic(p, 2, 2, 50.0, c.variation); });
            ASSERT_TRUE(computed.ran) << why << "\n" << computed.messages;
            CProjet& p = *computed.project;
            ScopedCurrentProject current(p);
            RecordingDC dc;
            resultsheettest::Draw(dc, p);

            // The French words the page's language does not share, less those the engineer typed.
            std::set<std::string> frenchOnly = WordsOf(french);
            for (const std::string& word : WordsOf(g_TableTextesSortie))
                frenchOnly.erase(word);
            std::ifstream in(source / "examples" / "projects" / c.example, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::u16string wide;
            for (std::size_t b = 0; b + 1 < bytes.size(); b += 2)
                wide += static_cast<char16_t>(static_cast<unsigned char>(bytes[b]) | (static_cast<unsigned char>(bytes[b + 1]) << 8));
            for (const std::string& word : WordsOf(platform::Utf16ToUtf8(wide)))
                frenchOnly.erase(word);
            ASSERT_TRUE(frenchOnly.contains("normale") && frenchOnly.contains("tassement")) << why;
            const std::vector<platform::DrawnText> texts = dc.texts();
            for (const platform::DrawnText& t : texts)
                for (const std::string& word : WordsOf(t.shown))
                    if (frenchOnly.contains(word)) {
                        ADD_FAILURE() << why << ": \"" << t.shown << "\" is in French (\"" << word << "\")";
                        break;
                    }

            if (c.loadCases)
                EXPECT_TRUE(dc.findText(language.firstCase)) << why;
            else
                EXPECT_FALSE(dc.textsContaining(language.doesNotVary).empty()) << why;
        }
    }
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, source);
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, source);
}

// A series of the sample pile's length run by an engineer whose windows are in French and whose pages
// are in English: the bearing chart is that of windows and pages both in French, its second series
// (the load of each point, drawn beside the curve) included, and its texts are English.
TEST(CurveChart, ASeriesChartIsTheSameWhateverTheWindowsLanguage)
{
    const std::filesystem::path source = std::getenv("TARVANE_SOURCE_DIR") ? std::getenv("TARVANE_SOURCE_DIR") : ".";
    resultsheettest::LoadTexts();
    CTableTextes english;
    ASSERT_TRUE(LoadLanguageTable(english, kLanguageEnglish, source));
    const auto run = [&](LanguageCode pages, std::size_t& segments, std::size_t& withoutSecond) {
        EXPECT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, source));
        EXPECT_TRUE(LoadLanguageTable(g_TableTextesSortie, pages, source));
        resultsheettest::ComputedProject computed = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) {
            p.ConfigSortie.g_calcKind = 1;
            p.ConfigSortie.SetSeriesParam1(kSeriesParamL);
            p.ConfigSortie.dSeriesMin1 = 8.0;
            p.ConfigSortie.dSeriesMax1 = 14.0;
            p.ConfigSortie.dSeriesTableStep = 1.0;
        });
        EXPECT_TRUE(computed.ran) << computed.messages;
        CProjet& p = *computed.project;
        ScopedCurrentProject current(p);
        CGraphique chart = p.FeuilleResultat.GraphiqueProfil;
        RecordingDC dc;
        ResultSheetPainter(dc, p).DrawCurveChart(chart, 100, 100, 300, 200, -1);
        segments = dc.segments().size();
        chart.bSerie = false;
        RecordingDC bare;
        ResultSheetPainter(bare, p).DrawCurveChart(chart, 100, 100, 300, 200, -1);
        withoutSecond = bare.segments().size();
        return p.FeuilleResultat.GraphiqueProfil;
    };
    std::size_t french = 0, frenchBare = 0, mixed = 0, mixedBare = 0;
    const CGraphique inFrench = run(kLanguageFrench, french, frenchBare);
    const CGraphique inEnglish = run(kLanguageEnglish, mixed, mixedBare);
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, source);
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, source);

    EXPECT_TRUE(inFrench.bSerie);
    EXPECT_TRUE(inEnglish.bSerie);
    EXPECT_GT(french, frenchBare) << "the French chart draws its second series";
    EXPECT_EQ(mixed, french);
    EXPECT_EQ(mixedBare, frenchBare);
    EXPECT_EQ(inEnglish.sLibelleAxe, FindTextInTable(english, 31820));
    EXPECT_EQ(inEnglish.sUniteY, FindTextInTable(english, 36133));
    EXPECT_NE(inEnglish.sLibelleAxe, inFrench.sLibelleAxe);
}

namespace {

// The share of its own width (that of its face's normal proportions) at which a text is drawn.
double DrawnShare(RecordingDC& dc, const platform::DrawnText& t)
{
    if (t.font.width <= 0)
        return 1.0;
    platform::Font normal = t.font;
    normal.width = 0;
    dc.selectFont(t.font);
    const double narrowed = dc.textExtent(t.text).width;
    dc.selectFont(normal);
    const double whole = dc.textExtent(t.text).width;
    return whole > 0 ? narrowed / whole : 1.0;
}

// Blanks left out: a title broken on several lines reads as the title on one.
std::string Unspaced(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

// What is wrong with the axis titles of a chart drawn by DrawCurveChart from (left, top), `height` high: the value title (the texts turned a quarter, in the order written) and the
// abscissa title (upright texts under the frame, below its graduations) each whole, in its order;
// each text of them within its axis's length, inside the chart's box (no further out than a title of
// one line stands: 25 units beside the frame and its own height, 20 units under it and its height),
// its letters at 60 % of their width at least, and over no text of a graduation (the cell of a turned
// number reaches below its digits by its descent, and a title's cell above its capitals by a seventh
// of its height: they may share 3 units).
std::vector<std::string> AxisTitleFaults(RecordingDC& dc, const CRectangle& frame, int left, int top, int height,
                                         const std::string& valueTitle, const std::string& abscissaTitle)
{
    std::vector<std::string> faults;
    g_TablePolices.SelectFont(dc, 31);
    const int valueLine = dc.textMetrics().height;
    g_TablePolices.SelectFont(dc, 27);
    const int abscissaLine = dc.textMetrics().height;
    std::vector<platform::DrawnText> values, abscissae, valueTexts, abscissaTexts;
    std::string valueWritten, abscissaWritten;
    for (const platform::DrawnText& t : dc.texts()) {
        if (t.font.escapement == 900) {
            valueTexts.push_back(t);
        } else if (t.font.escapement == 600) {
            abscissae.push_back(t);
        } else if (t.font.escapement == 0 && t.cell.top >= frame.bottom && t.cell.bottom <= top + height + 40 + 10 * abscissaLine) {
            abscissaTexts.push_back(t);
        } else if (t.font.escapement == 0 && t.cell.right <= frame.left && t.cell.top >= frame.top - 6) {
            values.push_back(t);
        }
    }
    // The value title's lines, from the one furthest from the frame; within a line its pieces written
    // from its end.
    std::stable_sort(valueTexts.begin(), valueTexts.end(), [](const auto& a, const auto& b) { return a.cell.left < b.cell.left; });
    for (std::size_t i = 0; i < valueTexts.size();) {
        std::size_t j = i;
        while (j < valueTexts.size() && valueTexts[j].cell.left == valueTexts[i].cell.left)
            ++j;
        std::sort(valueTexts.begin() + static_cast<std::ptrdiff_t>(i), valueTexts.begin() + static_cast<std::ptrdiff_t>(j),
                  [](const auto& a, const auto& b) { return a.cell.bottom > b.cell.bottom; });
        i = j;
    }
    for (const platform::DrawnText& t : valueTexts)
        valueWritten += t.text;
    std::stable_sort(abscissaTexts.begin(), abscissaTexts.end(), [](const auto& a, const auto& b) {
        return a.cell.top != b.cell.top ? a.cell.top < b.cell.top : a.cell.left < b.cell.left;
    });
    for (const platform::DrawnText& t : abscissaTexts)
        abscissaWritten += t.text;
    if (Unspaced(valueWritten) != Unspaced(valueTitle))
        faults.push_back("the value title reads \"" + valueWritten + "\"");
    if (Unspaced(abscissaWritten) != Unspaced(abscissaTitle))
        faults.push_back("the abscissa title reads \"" + abscissaWritten + "\"");
    const auto over = [](const platform::Rect& a, const platform::Rect& b, int shared) {
        return a.left < b.right && b.left < a.right && a.top + shared < b.bottom && b.top + shared < a.bottom;
    };
    for (const platform::DrawnText& t : valueTexts) {
        if (t.cell.top < frame.top || t.cell.bottom > frame.bottom || t.cell.left < left - 25 - valueLine)
            faults.push_back("\"" + t.text + "\" leaves the value axis or the chart's box");
        if (DrawnShare(dc, t) < 0.6)
            faults.push_back("\"" + t.text + "\" is narrowed beyond reading");
        for (const platform::DrawnText& v : values)
            if (over(t.cell, v.cell, 0))
                faults.push_back("\"" + t.text + "\" is over the value " + v.text);
    }
    for (const platform::DrawnText& t : abscissaTexts) {
        if (t.cell.left < frame.left || t.cell.right > frame.right || t.cell.bottom > top + height + 20 + abscissaLine)
            faults.push_back("\"" + t.text + "\" leaves the abscissa axis or the chart's box");
        if (DrawnShare(dc, t) < 0.6)
            faults.push_back("\"" + t.text + "\" is narrowed beyond reading");
        for (const platform::DrawnText& a : abscissae)
            if (over(t.cell, a.cell, 3))
                faults.push_back("\"" + t.text + "\" is over the abscissa " + a.text);
    }
    return faults;
}

} // namespace

// The axis titles of every kind of chart, in the four languages: the probabilistic charts of the sample
// footing (two load cases, coefficients of 10 % on Pl and E, targets 1 cm and 0.4 MPa) and of the
// sample rigid inclusions, the series chart of the sample pile's length, and charts made for it: a title
// whose one word is longer than its axis (written smaller, whole), values and abscissae whose texts are
// wider than usual (0.0102 .. 0.0124 and 1000.2 .. 1001.8: the titles move off them, the frame gives
// up the room). Each title is whole, in its order, along its axis inside the chart's box, readable and
// over no graduation.
TEST(CurveChart, AxisTitlesAreWholeAlongTheirAxisAndClearOfTheGraduations)
{
    const std::filesystem::path source = std::getenv("TARVANE_SOURCE_DIR") ? std::getenv("TARVANE_SOURCE_DIR") : ".";
    constexpr int left = 60, top = 620, width = 250, height = 275;
    const auto check = [&](CProjet& p, const CGraphique& chart, const std::string& why) {
        ScopedCurrentProject current(p);
        RecordingDC dc;
        ResultSheetPainter(dc, p).DrawCurveChart(chart, left, top, width, height, -1);
        std::string valueTitle = chart.bAfficherTitre ? platform::FormatChecked(GetText(31823), chart.sLibelleAxe) + chart.sTitre + "), " + chart.sUniteY
                                                      : chart.sLibelleAxe + ", " + chart.sUniteY;
        if (chart.bAfficherTitre && chart.bSerie && p.calcModule == 0 && p.ConfigSortie.g_standard != 10 && p.ConfigSortie.nSeriesCurve != 0)
            valueTitle = GetText(p.ConfigSortie.nSeriesCurve == 1 ? 31821 : 31822) + chart.sTitre + "), " + chart.sUniteY;
        for (const std::string& fault : AxisTitleFaults(dc, p.FeuilleResultat.rcGraphique, left, top, height, valueTitle,
                                                        chart.sTitre + ", " + chart.sUniteX))
            ADD_FAILURE() << why << ": " << fault;
    };
    for (const LanguageCode language : {kLanguageFrench, kLanguageEnglish, kLanguageSpanish, kLanguageGerman}) {
        resultsheettest::LoadTexts();
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, language, source));
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, language, source));
        const std::string in = ", language " + std::to_string(language);
        struct Sample {
            const char* example;
            std::function<void(CProjet&)> edit;
            const char* why;
        };
        const Sample samples[] = {
            {"semelle-pressio.tvx",
             [](CProjet& p) {
                 Probabilistic(p, 3, 3, 1.0, 10.0);
                 p.StockApprProba.dValeurCibleCapacite = 0.4;
             },
             "footing, probabilistic"},
            {"inclusions-rigides.tvx",
             [](CProjet& p) {
                 Probabilistic(p, 2, 0, 5.0, 0.0);
                 for (int table : {CStockApprProba::TAB_IR_PL, CStockApprProba::TAB_IR_E})
                     for (std::vector<double>& sounding : p.StockApprProba.vvTables[static_cast<std::size_t>(table)])
                         std::fill(sounding.begin(), sounding.end(), 10.0);
             },
             "rigid inclusions, probabilistic"},
            {"pieu-pressio.tvx",
             [](CProjet& p) {
                 p.ConfigSortie.g_calcKind = 1;
                 p.ConfigSortie.SetSeriesParam1(kSeriesParamL);
                 p.ConfigSortie.dSeriesMin1 = 8.0;
                 p.ConfigSortie.dSeriesMax1 = 14.0;
                 p.ConfigSortie.dSeriesTableStep = 2.0;
             },
             "pile, series of L"},
        };
        for (const Sample& s : samples) {
            resultsheettest::ComputedProject computed = resultsheettest::Compute(s.example, s.edit);
            ASSERT_TRUE(computed.ran) << s.why << in << "\n" << computed.messages;
            CProjet& p = *computed.project;
            for (const CGraphique* chart : {&p.FeuilleResultat.GraphiqueProfil, &p.FeuilleResultat.GraphiqueTassement})
                if (!chart->vCourbes.empty())
                    check(p, *chart, std::string(s.why) + in + (chart == &p.FeuilleResultat.GraphiqueProfil ? ", bearing" : ", settlement"));
        }
    }
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, source);
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, source);

    struct Made {
        std::string valueName, abscissaName;
        std::vector<std::pair<double, double>> points;
        const char* why;
    };
    const Made made[] = {
        {"Grenzzustandstragfähigkeitsnachweisbemessungswertverhältnisberechnungsergebnis", "P(s), Wahrscheinlichkeit",
         {{0.0, 1.0}, {50.0, 2.0}, {100.0, 3.0}}, "one word longer than the value axis"},
        {"Tassement = f(P(tassement > s))", "P(tassement > s)", {{1000.2, 0.0102}, {1001.0, 0.0113}, {1001.8, 0.0124}},
         "wide values and abscissae"},
    };
    for (const Made& m : made) {
        CGraphique chart;
        chart.bAfficherTitre = false;
        chart.sLibelleAxe = m.valueName;
        chart.sUniteY = "cm";
        chart.sTitre = m.abscissaName;
        chart.sUniteX = "%";
        chart.vCourbes = {Curve(m.points)};
        CProjet p;
        check(p, chart, m.why);
    }
}

namespace {

// The stroke drawn just left of a text, on its middle line, 30 units long and 4 units off its cell (the
// stroke of a curve's pen before a marked point's label); none when there is none.
std::optional<platform::DrawnSegment> StrokeBefore(const RecordingDC& dc, const platform::DrawnText& text)
{
    for (const platform::DrawnSegment& s : dc.segments())
        if (s.from.y == s.to.y && s.to.x - s.from.x == 30 && s.to.x == text.cell.left - 4 && s.from.y > text.cell.top &&
            s.from.y < text.cell.bottom)
            return s;
    return std::nullopt;
}

} // namespace

// The labels of the marked points say which curve they belong to. The two laws of a case share its
// colour (red here) and differ by their strokes (solid, dashed); a third curve is blue. A label of one
// curve is written in its colour after a stroke of its pen ("14.5 %" solid red, "15.9 %" dashed red,
// "20 %" and "0.95 MPa" blue); what several curves say alike at one place is written once, after no
// stroke: in their colour where they share one ("0.9 MPa", both laws' target), else in grey ("50 %" and
// "1 MPa", the medians of all three).
TEST(CurveChart, MarkedPointLabelsWearTheirCurvesPens)
{
    const platform::Colour red = platform::Colour::rgb(190, 20, 20), blue = platform::Colour::rgb(20, 20, 190);
    CGraphique chart;
    chart.sUniteX = "MPa";
    chart.sUniteY = "%";
    chart.bCleCourbes = true;
    CCourbe logNormal = Curve({{0.6, 0.0}, {0.9, 14.543}, {1.0, 50.0}, {1.4, 100.0}});
    CCourbe normal = Curve({{0.6, 0.0}, {0.9, 15.866}, {1.0, 50.0}, {1.4, 100.0}});
    CCourbe other = Curve({{0.7, 0.0}, {0.95, 20.0}, {1.0, 50.0}, {1.3, 100.0}});
    logNormal.sNom = "Loi log-normale";
    normal.sNom = "Loi normale";
    other.sNom = "Cas 2";
    logNormal.nCouleurStylo = normal.nCouleurStylo = static_cast<int>(red.packed());
    other.nCouleurStylo = static_cast<int>(blue.packed());
    for (CCourbe* c : {&logNormal, &normal, &other}) {
        c->nPointMarque = 1;
        c->nOption = 2;
    }
    chart.vCourbes = {logNormal, normal, other};
    Drawn d;
    d.Draw(chart);
    const platform::Pen solidRed = platform::Pen::styled(platform::PenStyle::Solid, 1, red);
    const platform::Pen dashedRed = platform::Pen::styled(platform::PenStyle::Dash, 1, red);
    const platform::Pen solidBlue = platform::Pen::styled(platform::PenStyle::Solid, 1, blue);
    struct Case {
        const char* text;
        platform::Colour colour;
        std::optional<platform::Pen> stroke;
    };
    const Case cases[] = {
        {"14.5 %", red, solidRed},           {"15.9 %", red, dashedRed},
        {"20 %", blue, solidBlue},           {"0.95 MPa", blue, solidBlue},
        {"0.9 MPa", red, std::nullopt},      {"50 %", g_TablePolices.Colour(1), std::nullopt},
        {"1 MPa", g_TablePolices.Colour(1), std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<platform::DrawnText> written;
        for (const platform::DrawnText& t : d.dc.texts())
            if (t.text == c.text)
                written.push_back(t);
        ASSERT_EQ(written.size(), 1u) << c.text;
        EXPECT_EQ(written[0].colour, c.colour) << c.text;
        const std::optional<platform::DrawnSegment> stroke = StrokeBefore(d.dc, written[0]);
        ASSERT_EQ(stroke.has_value(), c.stroke.has_value()) << c.text;
        if (stroke) {
            EXPECT_EQ(stroke->pen, *c.stroke) << c.text;
        }
    }
    // The stroke before a label is its curve's: the same pen draws the curve in the frame.
    for (const platform::Pen& pen : {solidRed, dashedRed, solidBlue}) {
        int segments = 0;
        for (const platform::DrawnSegment& s : d.dc.segments())
            segments += s.pen == pen ? 1 : 0;
        EXPECT_GE(segments, 3 + 1 + 1) << "three sides of the curve, the key's stroke and a label's";
    }
}

// A curve's detail (a law's mean and standard deviation) stands in the key on a line of its own under
// the curve's name. A key whose details would take more than half the chart's height writes a detail
// that several curves share (both laws of a case) once, under the first of them, and where that is still
// too tall names the curves alone: the frame keeps its half.
TEST(CurveChart, TheKeyWritesEachDetailUnderItsNameWhileItFits)
{
    struct Case {
        int cases;
        bool bothLaws;
        std::vector<bool> detailed; // the curves, in their order, with a detail under their names
        const char* why;
    };
    // The chart is 200 high: half is 100, a key line 10 and 6 under the key: 9 lines at most.
    const Case cases[] = {
        {2, false, {true, true}, "two curves, four lines: a detail under each"},
        {2, true, {true, true, true, true}, "two cases under both laws, eight lines: a detail under each"},
        {3, true, {true, true, true, false, false, false}, "three cases under both laws: twelve lines, then nine, each case's once"},
        {4, true, {false, false, false, false, false, false, false, false}, "four cases under both laws: the names alone, eight lines"},
    };
    for (const Case& c : cases) {
        CGraphique chart;
        chart.bCleCourbes = true;
        std::vector<std::string> details;
        for (int law = 0; law < (c.bothLaws ? 2 : 1); ++law)
            for (int k = 0; k < c.cases; ++k) {
                CCourbe curve = Curve({{0.0, 1.0 + k + law}, {1.0, 2.0 + k + law}});
                curve.sNom = "Cas " + std::to_string(k + 1) + (law == 0 ? " : Loi log-normale" : " : Loi normale");
                curve.sDetail = "moyenne " + std::to_string(k + 1) + " cm";
                chart.vCourbes.push_back(curve);
            }
        Drawn d;
        d.Draw(chart);
        ASSERT_EQ(chart.vCourbes.size(), c.detailed.size()) << c.why;
        for (std::size_t j = 0; j < chart.vCourbes.size(); ++j) {
            const std::optional<platform::DrawnText> name = d.dc.findText(chart.vCourbes[j].sNom);
            ASSERT_TRUE(name) << c.why;
            // The text under the name: its detail, or the next entry's name.
            std::optional<platform::DrawnText> under;
            for (const platform::DrawnText& t : d.dc.texts())
                if (t.at.x == name->at.x && t.at.y == name->at.y + 10)
                    under = t;
            const bool detailed = under && under->text == chart.vCourbes[j].sDetail;
            EXPECT_EQ(detailed, c.detailed[j]) << c.why << ": " << chart.vCourbes[j].sNom;
        }
        EXPECT_GE(d.r().rcGraphique.bottom - d.r().rcGraphique.top, 100 - 6) << c.why;
    }
}

// A frame too short for the step its span gives (the probabilistic bearing chart of two load cases,
// 0.2 to 0.62 MPa, under a key of eight lines): the values on the axis stand at least a line of their
// font apart, by a coarser step of 1, 2 or 5 times a power of ten, never over one another.
TEST(CurveChart, ValuesOnAShortFrameStandALineApart)
{
    for (const int height : {200, 120, 80, 50}) {
        CGraphique chart;
        chart.vCourbes = {Curve({{0.0, 0.235}, {1.0, 0.585}})};
        Drawn d;
        resultsheettest::LoadTexts();
        ResultSheetPainter painter(d.dc, d.project);
        painter.DrawCurveChart(chart, 100, 100, 300, height, -1);
        std::vector<platform::DrawnText> values;
        for (const platform::DrawnText& t : d.dc.texts())
            if (t.align == (platform::TextAlign::Right | platform::TextAlign::Baseline))
                values.push_back(t);
        ASSERT_GE(values.size(), 2u) << height;
        const double first = std::stod(values[0].text), step = std::stod(values[1].text) - first;
        // The step is 1, 2 or 5 times a power of ten.
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 || std::fabs(mantissa - 5) < 1e-6)
            << height << ": step " << step;
        for (std::size_t i = 0; i + 1 < values.size(); ++i)
            EXPECT_FALSE(Overlap(values[i].cell, values[i + 1].cell)) << height << ": " << values[i].text << " / " << values[i + 1].text;
    }
}

// A key whose details do not fit under the curves' names gathers the curves of one row text (the laws
// of a load case, with their mean and standard deviation) on one row: the strokes of their pens side by
// side (a case's colour, solid for the first law, dashed for the second), then the text, under a heading
// that names each law beside a black stroke of its style and says what the rows give. The rows stand a
// key row (10 units) apart in the key's letters, never smaller; where they are more than the chart's
// half holds (94 units here: the heading and eight rows), the chart's key keeps the heading and a line
// that says on which page the rows are, and the rows go there (DrawCarriedKeys), each once with its
// strokes, a key row apart, in the same letters. The frame keeps its half.
TEST(CurveChart, ACrowdedKeyGathersEachLoadCaseOnOneRowWithItsMeanAndStandardDeviation)
{
    struct Case {
        int cases;
        bool bothLaws;
        bool carried; // the rows on a page of their own
        const char* why;
    };
    const Case cases[] = {
        {4, true, false, "four cases under both laws: sixteen lines, then a heading and four rows"},
        {6, false, false, "six cases under one law: twelve lines, then a heading and six rows"},
        {12, true, true, "twelve cases under both laws: the heading, the rows on a page of their own"},
        {30, true, true, "thirty cases: the heading, the rows on a page of their own"},
    };
    const char* laws[] = {"Loi log-normale", "Loi normale"};
    for (const Case& c : cases) {
        CGraphique chart;
        chart.bCleCourbes = true;
        chart.sTitreLignesCle = "moyenne (\u00E9cart type)";
        const int lawCount = c.bothLaws ? 2 : 1;
        std::vector<platform::Colour> colours;
        for (int k = 0; k < c.cases; ++k)
            colours.push_back(platform::Colour::rgb(10 + 7 * k, 200 - 5 * k, 40 + 3 * k));
        for (int law = 0; law < lawCount; ++law)
            for (int k = 0; k < c.cases; ++k) {
                CCourbe curve = Curve({{0.0, 1.0 + k + law}, {1.0, 2.0 + k + law}});
                curve.sNom = "Cas de charge n\u00B0 " + std::to_string(k + 1) + " : " + laws[law];
                curve.sDetail = "moyenne " + std::to_string(k + 1) + " cm, \u00E9cart type 0." + std::to_string(k + 1) + " cm";
                curve.sLigneCle = "Cas de charge n\u00B0 " + std::to_string(k + 1) + " : " + std::to_string(k + 1) + " (0." +
                                  std::to_string(k + 1) + ") cm";
                curve.sVariante = laws[law];
                curve.nCouleurStylo = static_cast<int>(colours[static_cast<std::size_t>(k)].packed());
                chart.vCourbes.push_back(curve);
            }
        Drawn d;
        resultsheettest::LoadTexts();
        ResultSheetPainter painter(d.dc, d.project);
        painter.DrawCurveChart(chart, 100, 100, 300, 200, -1, "Tassement");
        const int frameTop = d.r().rcGraphique.top;
        EXPECT_GE(d.r().rcGraphique.bottom - frameTop, 100 - 6) << c.why;
        ASSERT_EQ(painter.carriedKeys.size(), c.carried ? 1u : 0u) << c.why;
        // The rows' page follows the sheet's one page.
        d.project.FeuilleResultat.nNbPages = 1;
        painter.DrawCarriedKeys();
        EXPECT_EQ(d.project.FeuilleResultat.nNbPages, c.carried ? 2 : 1) << c.why;
        const std::vector<platform::DrawnSegment> segments = d.dc.segments();
        std::vector<platform::DrawnText> keyTexts, rowTexts;
        for (const platform::DrawnText& t : d.dc.texts()) {
            if (t.cell.bottom <= frameTop)
                keyTexts.push_back(t);
            if (c.carried ? t.at.y >= resultsheet::kPageStep : t.cell.bottom <= frameTop)
                rowTexts.push_back(t);
            // No text of the key, on the chart or on its page, smaller than the key's letters.
            if (t.cell.bottom <= frameTop || t.at.y >= resultsheet::kPageStep) {
                EXPECT_GE(std::abs(t.font.height), 8) << c.why << ": " << t.text;
            }
        }
        // No name of a single curve, no detail under it: the rows say it all.
        for (const CCourbe& curve : chart.vCourbes) {
            EXPECT_FALSE(d.dc.findText(curve.sNom)) << c.why;
            EXPECT_FALSE(d.dc.findText(curve.sDetail)) << c.why;
        }
        // The heading: each law after a black stroke of its style, what the rows give.
        for (int law = 0; law < lawCount; ++law) {
            const std::optional<platform::DrawnText> name = d.dc.findText(laws[law]);
            ASSERT_TRUE(name) << c.why << ": " << laws[law];
            const auto stroke = std::find_if(segments.begin(), segments.end(), [&](const platform::DrawnSegment& s) {
                return s.from.y == s.to.y && s.to.x == name->cell.left - 4 && s.to.x - s.from.x == 30 &&
                       s.from.y >= name->cell.top && s.from.y <= name->cell.bottom;
            });
            ASSERT_NE(stroke, segments.end()) << c.why << ": " << laws[law];
            EXPECT_EQ(stroke->pen, platform::Pen::styled(law == 0 ? platform::PenStyle::Solid : platform::PenStyle::Dash, 1,
                                                         g_TablePolices.Colour(0)))
                << c.why;
        }
        if (c.carried) {
            // The chart's key says where the rows are: on page 2.
            const std::string where = FormatText(52808, 2);
            const std::optional<platform::DrawnText> line = d.dc.findText(where);
            ASSERT_TRUE(line) << c.why;
            EXPECT_LE(line->cell.bottom, frameTop) << c.why;
            EXPECT_TRUE(d.dc.findText(FormatText(52809, "Tassement"))) << c.why;
        } else {
            EXPECT_TRUE(d.dc.findText(chart.sTitreLignesCle)) << c.why;
        }
        // Each case on one row, its strokes before its text: law j's from 38 j units right of the
        // row's left edge, 30 long, in the case's colour, solid then dashed; the rows a key row apart.
        std::optional<int> previous;
        for (int k = 0; k < c.cases; ++k) {
            const CCourbe& curve = chart.vCourbes[static_cast<std::size_t>(k)];
            std::vector<platform::DrawnText> written;
            for (const platform::DrawnText& t : rowTexts)
                if (t.text == curve.sLigneCle)
                    written.push_back(t);
            ASSERT_EQ(written.size(), 1u) << c.why << ": " << curve.sLigneCle;
            const platform::DrawnText& row = written[0];
            const int left = row.at.x - (lawCount * 30 + (lawCount - 1) * 8 + 4);
            for (int law = 0; law < lawCount; ++law) {
                const platform::Pen pen = platform::Pen::styled(law == 0 ? platform::PenStyle::Solid : platform::PenStyle::Dash, 1,
                                                                colours[static_cast<std::size_t>(k)]);
                const bool found = std::any_of(segments.begin(), segments.end(), [&](const platform::DrawnSegment& s) {
                    return s.pen == pen && s.from.y == s.to.y && s.from.x == left + 38 * law && s.to.x == left + 38 * law + 30 &&
                           s.from.y >= row.at.y && s.from.y <= row.at.y + 10;
                });
                EXPECT_TRUE(found) << c.why << ": " << curve.sLigneCle << ", law " << law;
            }
            if (previous) {
                EXPECT_EQ(row.at.y - *previous, 10) << c.why << ": " << curve.sLigneCle;
            }
            previous = row.at.y;
        }
        for (const std::vector<platform::DrawnText>* texts : {&keyTexts, &rowTexts})
            for (std::size_t i = 0; i < texts->size(); ++i)
                for (std::size_t j = i + 1; j < texts->size(); ++j)
                    EXPECT_FALSE(Overlap((*texts)[i].cell, (*texts)[j].cell))
                        << c.why << ": " << (*texts)[i].text << " / " << (*texts)[j].text;
    }
}

// The settlement chart of a footing of 6, 10 and 20 load cases under both laws, asking the probability
// that the settlement stays under 2 cm: case k's law has a mean of 1.05 + 0.1 k cm and a standard
// deviation of 0.5 cm, so its normal law's answer is 100 Phi((2 - 1.05 - 0.1 k) / 0.5) % (never the
// 50 % marked on every curve). However many cases, no text of the chart lies over another or under a
// stroke, and none is smaller than the key's letters; a marked point whose label finds no clear place
// keeps its projection lines and its value is written in its case's row of the key, on the chart or on
// the page of the rows the chart has no room for: each law's answer is given once, each law's
// projection line drawn.
TEST(CurveChart, MarkedPointsOfManyLoadCasesStandClearAndGiveEveryAnswerOnce)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::getenv("TARVANE_SOURCE_DIR") ? std::getenv("TARVANE_SOURCE_DIR") : ".");
    resultsheettest::LoadTexts();
    for (const int count : {2, 6, 10, 20}) {
        const std::string why = std::to_string(count) + " load cases";
        CProjet p;
        p.ConfigSortie.g_testKind = 0;
        p.ConfigSortie.g_foundationKind = 0;
        p.ConfigSortie.g_standard = 3;
        p.StockApprProba.nLoiSortie = 2;
        p.StockApprProba.nCalculTassement = 0;
        p.StockApprProba.dValeurCibleTassement = 2.0;
        CFondation& f = p.Fondation;
        f.bChargesSaisies = true;
        f.nModeSaisieCharges = 1;
        const auto n = static_cast<std::size_t>(count);
        f.vCharge.assign(n, 800.0);
        f.vInclinaison.assign(n, 0.0);
        f.vExcentriciteB = f.vExcentriciteL = f.vPression = f.vInclinaison;
        f.vEtatLimite.assign(n, 0);
        f.vSituation.assign(n, 0);
        f.vbCourtTerme.assign(n, true);
        f.vTorseurs.assign(n, CTorseur());
        p.FeuilleResultat.vQRef.assign(n, 250.0);
        std::vector<CLoiProba> bearing(n), settlement(n);
        for (std::size_t k = 0; k < n; ++k) {
            bearing[k].SetFromIntervals(0.4, {0.35, 0.45}, 1);
            settlement[k].SetFromIntervals(1.05 + 0.1 * static_cast<double>(k), {0.5, 1.5}, 1);
        }
        FillProbabilisticCharts(p, bearing, settlement);
        const CGraphique& chart = p.FeuilleResultat.GraphiqueTassement;
        ASSERT_EQ(chart.vCourbes.size(), 2 * n) << why;
        ScopedCurrentProject current(p);
        RecordingDC dc;
        ResultSheetPainter painter(dc, p);
        painter.DrawCurveChart(chart, 60, 620, 250, 275, -1);
        const CRectangle frame = p.FeuilleResultat.rcGraphique;
        p.FeuilleResultat.nNbPages = 1;
        painter.DrawCarriedKeys();
        const std::vector<platform::DrawnSegment> segments = dc.segments();
        const std::vector<platform::DrawnText> texts = dc.texts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const platform::DrawnText& t = texts[i];
            if (t.font.escapement != 0 || t.text.empty())
                continue;
            EXPECT_GE(std::abs(t.font.height), 8) << why << ": \"" << t.text << "\" is written smaller than the key's letters";
            for (const platform::DrawnSegment& s : segments)
                EXPECT_FALSE(PassesInside(s.from, s.to, t.cell)) << why << ": the stroke " << s.from.x << "," << s.from.y << " - "
                                                                 << s.to.x << "," << s.to.y << " crosses \"" << t.text << "\"";
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (texts[j].font.escapement == 0 && !texts[j].text.empty()) {
                    EXPECT_FALSE(Overlap(t.cell, texts[j].cell)) << why << ": \"" << t.text << "\" covers \"" << texts[j].text << "\"";
                }
        }
        // Each law's answer once (its label, or its row of the key), each marked point's horizontal
        // projection line from the value axis drawn. The log-normal law of case k is centred on the
        // logarithm of its mean, its spread sqrt(ln(1 + (0.5 / mean)^2)).
        std::vector<std::string> figures;
        for (std::size_t k = 0; k < n; ++k) {
            const double mean = 1.05 + 0.1 * static_cast<double>(k);
            const double normal = (2.0 - mean) / 0.5;
            const double logNormal = std::log(2.0 / mean) / std::sqrt(std::log(1.0 + (0.5 / mean) * (0.5 / mean)));
            for (const double z : {normal, logNormal}) {
                char figure[32];
                std::snprintf(figure, sizeof figure, "%.3g %%", 100.0 * 0.5 * std::erfc(-z / std::sqrt(2.0)));
                figures.emplace_back(figure);
            }
        }
        for (const std::string& figure : figures) {
            std::size_t found = 0;
            for (const platform::DrawnText& t : texts)
                for (std::size_t at = t.text.find(figure); at != std::string::npos; at = t.text.find(figure, at + 1))
                    if (at == 0 || t.text[at - 1] == ' ')
                        ++found;
            // A figure that several laws share may stand once for each of them, or once for all.
            const auto alike = static_cast<std::size_t>(std::count(figures.begin(), figures.end(), figure));
            EXPECT_GE(found, 1u) << why << ": " << figure;
            EXPECT_LE(found, alike) << why << ": " << figure;
        }
        // The median's 50 %, which every law shares, is given too.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const platform::DrawnText& t) {
            return t.text.rfind("50 %", 0) == 0 || t.text.find(" 50 %") != std::string::npos;
        })) << why;
        for (const CCourbe& curve : chart.vCourbes) {
            ASSERT_GE(curve.nPointMarque, 0) << why;
            const double y = curve.vPoints[static_cast<std::size_t>(curve.nPointMarque)].dY;
            const int py = static_cast<int>(frame.top + (frame.bottom - frame.top) * (p.FeuilleResultat.dGraphiqueYMax - y) /
                                                             (p.FeuilleResultat.dGraphiqueYMax - p.FeuilleResultat.dGraphiqueYMin));
            EXPECT_TRUE(std::any_of(segments.begin(), segments.end(), [&](const platform::DrawnSegment& s) {
                return s.from.x == frame.left && s.from.y == py && s.to.y == py && s.to.x > frame.left;
            })) << why << ": " << curve.sNom;
        }
    }
}
