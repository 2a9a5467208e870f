// The sheet's figures on the recording device: positions in sheet units (screen transform at
// the origin, so a device point is the sheet point truncated), texts and what is left out.
// Expected positions and labels are worked out by hand from the plot rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "corvex/Figures.h"
#include "corvex/SheetPainter.h"
#include "corvex/ProblemRecords.h"
#include "corvex/UnitSystems.h"
#include "corvex/tests/CorvexTestSupport.h"
#include "platform/core/NumberText.h"
#include "platform/gfx/RecordingDC.h"

namespace corvex {
namespace {

using platform::DrawOp;
using platform::Point;
using platform::RecordingDC;

const SheetTransform kScreen = SheetTransform::ForScreen(0, 0);

std::vector<std::string> TextsAt(const RecordingDC& dc, int y)
{
    std::vector<std::string> out;
    for (const auto& t : dc.texts())
        if (t.at.y == y) out.push_back(t.text);
    return out;
}

bool HasSegment(const RecordingDC& dc, Point a, Point b)
{
    for (const auto& s : dc.segments())
        if ((s.from == a && s.to == b) || (s.from == b && s.to == a)) return true;
    return false;
}

// Every coordinate the device received is a sane number (no overflowed cast of a NaN).
void ExpectSaneCoordinates(const RecordingDC& dc)
{
    for (const auto& s : dc.segments())
        for (Point q : {s.from, s.to}) {
            EXPECT_LT(std::abs(q.x), 100000);
            EXPECT_LT(std::abs(q.y), 100000);
        }
}

TEST(Figures, TickStepAndTickLabels)
{
    struct Case { double product, step; } cases[] = {
        {12.3456, 10}, {345.6, 300}, {7.89, 7}, {0.5678, 0.5}, {0.0321, 0.03}, {1, 1}, {99.9, 90}, {0, 0}, {4e-7, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TickStep(c.product, 1.0), c.step) << c.product;
    EXPECT_DOUBLE_EQ(TickStep(4.0, 0.32), 1.0);  // 1.28
    // Labels print their digits at any magnitude, never an exponent.
    EXPECT_EQ(TickLabel(3, 15), "15");
    EXPECT_EQ(TickLabel(2, 15), "15");
    EXPECT_EQ(TickLabel(3, -0.5), "-0.5");
    EXPECT_EQ(TickLabel(3, 123456), "123000");
    EXPECT_EQ(TickLabel(2, 2e-5), "0.00002");
    EXPECT_EQ(TickLabel(3, -0.0), "0");

    // An axis writes every tick with the decimals of its step: those of the step's one significant
    // digit (a step of 10 has none: 0, 10, 20; 0.2 one; 0.05 two; 0.0005 four).
    struct Label { double value, step; const char* text; } labels[] = {
        {0, 10, "0"},          {20, 10, "20"},          {2200, 200, "2200"},    {0, 0.2, "0.0"},
        {0.6000000000000001, 0.2, "0.6"},               {0.15000000000000002, 0.05, "0.15"},
        {0, 0.001, "0.000"},   {0.014, 0.001, "0.014"}, {0.0015, 0.0005, "0.0015"},
        {-0.0, 1, "0"},        {-100, 100, "-100"},     {-0.0, 0.01, "0.00"},    {9000000, 3000000, "9000000"},
    };
    for (const Label& l : labels) EXPECT_EQ(StepLabel(l.value, l.step), l.text) << l.value << " by " << l.step;
}

// A 10 m pile in kN-m, 11 stations 1 m apart, Kh growing from 0 to 4, pu 0, soil Y 0.
CorvexProblem BendingPile()
{
    CorvexProblem p;
    p.ProblemMode = kModeCorvex;
    p.UnitSystem = 1;
    p.ResultsValid = true;
    p.BendingPileData.PileLength = 10.f;
    p.BendingPileData.Diameter = 0.5f;
    p.Stations.StationCount = 11;
    for (int k = 0; k <= 10; ++k) {
        p.Stations.User.Depth[static_cast<std::size_t>(k)] = static_cast<float>(k);
        p.Stations.User.Kh[static_cast<std::size_t>(k)] = 0.4f * static_cast<float>(k);
    }
    return p;
}

TEST(Figures, StationPlotScalesTicksAndColumn)
{
    CorvexProblem p = BendingPile();
    RecordingDC dc;
    DrawStationPlot(dc, kScreen, p, 1);
    // Extent 4: sx = 124 / 4 = 31, step 1, six ticks 0..5 (6 x 31 passes 155); sy = 46.9.
    EXPECT_EQ(TextsAt(dc, 72), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    ASSERT_TRUE(dc.findText("5"));
    EXPECT_EQ(dc.findText("5")->at, (Point{128 + 155 - 3, 72}));
    ASSERT_TRUE(dc.findText("Module de réaction"));
    EXPECT_EQ(dc.findText("Module de réaction")->at, (Point{128, 20}));
    EXPECT_TRUE(dc.findText("Kh,  kPa/m"));
    EXPECT_TRUE(dc.findText("Profondeur,  m"));
    EXPECT_EQ(dc.findText("Profondeur,  m")->font.escapement, 900);
    EXPECT_TRUE(dc.findText("Diamètre du pieu = 0.5 m"));
    // Depth labels every metre: 10 x 46.9 = 469 <= 470, so 0..10.
    EXPECT_TRUE(dc.findText("10"));
    EXPECT_EQ(dc.findText("10")->at, (Point{112, 80 + 469 - 4}));
    // Box and the Kh column's last point (4 at 10 m): (128 + 124, 549).
    EXPECT_TRUE(HasSegment(dc, {283, 80}, {128, 80}));
    EXPECT_TRUE(HasSegment(dc, {128, 550}, {283, 550}));
    bool found = false;
    for (const auto& s : dc.segments())
        if (s.to == Point{252, 549} && s.pen.colour == FigurePens::LightBlue) found = true;
    EXPECT_TRUE(found);

    // pu and soil displacement all 0 (and no computed displacement): plots 2 and 3 draw nothing.
    RecordingDC empty;
    DrawStationPlot(empty, kScreen, p, 2);
    DrawStationPlot(empty, kScreen, p, 3);
    EXPECT_TRUE(empty.calls().empty());

    // A zero length leaves the plot out.
    p.BendingPileData.PileLength = 0.f;
    RecordingDC zero;
    DrawStationPlot(zero, kScreen, p, 1);
    EXPECT_TRUE(zero.calls().empty());
}

TEST(Figures, NegativeExtentByUnitSystem)
{
    // Smallest soil displacement -2.3, largest 0: whole units below in systems 0 and 2.
    for (int system : {0, 1, 2}) {
        CorvexProblem p = BendingPile();
        p.UnitSystem = system;
        p.Stations.User.Y[3] = -2.3f;
        RecordingDC dc;
        DrawStationPlot(dc, kScreen, p, 3);
        // The first label is minus the negative extent (3, or 2.3 in kN-m); the zero line sits at
        // 474 + 124 = 598 as the extent is the negative extent alone.
        ASSERT_FALSE(TextsAt(dc, 72).empty()) << system;
        EXPECT_EQ(TextsAt(dc, 72).front(), system == 1 ? "-2.3" : "-3") << system;
        EXPECT_TRUE(HasSegment(dc, {598, 80}, {598, 550})) << system;
        EXPECT_TRUE(dc.findText("Déplacements"));
    }
}

TEST(Figures, MomentPlotWithExtremesAndPictogram)
{
    CorvexProblem p = BendingPile();
    p.EngineResultsLoaded = true;
    p.BendingPileData.HorizontalLoad = 50.f;
    p.BendingPileData.HeadMoment = -10.f;
    {
        // Every moment 0: extent 2, step 0.5 (0.533), sx = 62, ticks every 31 units: 0 .. 2.5.
        RecordingDC dc;
        DrawMomentPlot(dc, kScreen, p);
        EXPECT_EQ(TextsAt(dc, 72), (std::vector<std::string>{"0", "0.5", "1", "1.5", "2", "2.5"}));
        EXPECT_TRUE(dc.findText("Moment"));
        EXPECT_TRUE(dc.findText("H = 50.00 kN"));
        EXPECT_TRUE(dc.findText("M = -10.00 kN.m"));
        EXPECT_TRUE(HasSegment(dc, {669, 590}, {664, 585}));  // positive H: head at the right
        EXPECT_TRUE(HasSegment(dc, {649, 568}, {654, 563}));  // negative M
        EXPECT_EQ(dc.callsOf(DrawOp::Arc).size(), 1u);
    }
    // Moments from -0.4 to 3: neg 0.4, extent 5.4, sx = 124 / 5.4; step TickStep(1.44) = 1.
    p.Stations.User.Moment[2] = -0.4f;
    p.Stations.User.Moment[6] = 3.f;
    p.MomentExtremes = {2, -0.4, 6, 3.0};
    RecordingDC dc;
    DrawMomentPlot(dc, kScreen, p);
    EXPECT_EQ(TextsAt(dc, 72).front(), "-0.4");
    const double sx = 124.0 / 5.4, sy = 47.0;
    const int xMax = static_cast<int>(649 + (3.0 + 0.4) * sx);
    const int yMax = static_cast<int>(80 + 6 * sy);
    // The maximum's marker: its value above the dotted line at ytop = 55, its depth left of the axis.
    auto value = dc.findText("3");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->at, (Point{xMax, 55}));
    EXPECT_EQ(value->colour, FigurePens::Red);
    auto depth = dc.findText("6");
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->at, (Point{647, yMax}));
    EXPECT_EQ(depth->align, platform::TextAlign::Right | platform::TextAlign::Bottom);
    EXPECT_EQ(dc.textColour(), FigurePens::Black);
    // A marker at the head of the pile writes its depth under its line: above it, "0" ran into the
    // first value label at the box's top-left corner ("0-0.4").
    p.MomentExtremes = {2, -0.4, 0, 0.0};
    RecordingDC head;
    DrawMomentPlot(head, kScreen, p);
    bool underTheLine = false;
    for (const auto& t : head.texts())
        if (t.text == "0" && t.colour == FigurePens::Red && t.at == Point{647, 80})
            underTheLine = t.align == (platform::TextAlign::Right | platform::TextAlign::Top);
    EXPECT_TRUE(underTheLine);
    p.MomentExtremes = {2, -0.4, 6, 3.0};
    // In kg-cm the stations' depths are in cm and the depth axis in metres: the maximum at 600 cm is
    // marked "6", as the axis reads, where it read "6e+02".
    for (int k = 0; k <= 10; ++k)
        p.Stations.User.Depth[static_cast<std::size_t>(k)] = 100.f * static_cast<float>(k);
    p.UnitSystem = 0;
    RecordingDC cm;
    DrawMomentPlot(cm, kScreen, p);
    const auto marks = cm.textsContaining("e+");
    EXPECT_TRUE(marks.empty()) << marks.front().text;
    auto mark = cm.findText("6");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->align, platform::TextAlign::Right | platform::TextAlign::Bottom);
}

// The head loads under the moment plot are written as typed, each with the unit of the value
// written: the moment is typed in the dialog's unit (kg.cm in kg-cm), not in the plot's t.m.
// 8000 kg and 100000 kg.cm at the head: with the program's factors 1 kN = 100 kg and
// 1 kN.m = 10000 kg.cm, 80 kN and 10 kN.m; in pounds, 8000 x 2.204585537918871 = 17636.68 p and
// 100000 x 0.8691 = 86910 p.in.
TEST(Figures, HeadLoadsAreWrittenInTheUnitsOfTheirValues)
{
    struct Case {
        int system;
        const char* h;
        const char* m;
    } cases[] = {
        {0, "H = 8000.00 kg", "M = 100000.00 kg.cm"},
        {1, "H = 80.00 kN", "M = 10.00 kN.m"},
        {2, "H = 17636.68 p", "M = 86910.00 p.in"},
    };
    for (const Case& c : cases) {
        CorvexProblem p = BendingPile();
        p.EngineResultsLoaded = true;
        p.UnitSystem = c.system;
        p.BendingPileEngineData = p.BendingPileData;
        p.BendingPileEngineData.PileLength = 1000.f;
        p.BendingPileEngineData.HorizontalLoad = 8000.f;
        p.BendingPileEngineData.HeadMoment = 100000.f;
        ConvertEngineToUser(p);
        RecordingDC dc;
        DrawMomentPlot(dc, kScreen, p);
        EXPECT_TRUE(dc.findText(c.h)) << c.system;
        EXPECT_TRUE(dc.findText(c.m)) << c.system;
    }
}

// A plot's value labels, slanted, never run on into the first label of the plot to its right (nor
// out of the frame): "0.800 1.000 0.000 0.100" read as one axis. Every label's turned box ends
// nearer its own plot's box than the next one, by the middle of the gap between them.
void ExpectTickRowApart(const RecordingDC& dc, int y, const std::vector<double>& boxLefts, double boxWidth,
                        double frameRight, const char* what)
{
    std::vector<platform::DrawnText> row;
    for (const auto& t : dc.texts())
        if (t.at.y == y) row.push_back(t);
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.at.x < b.at.x; });
    ASSERT_GE(row.size(), 2u) << what;
    auto plotOf = [&](int x) {
        int k = 0;
        for (std::size_t i = 0; i < boxLefts.size(); ++i)
            if (x >= boxLefts[i] - 3) k = static_cast<int>(i);
        return k;
    };
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int end = row[i].cell.right;  // the turned label's bounding box
        const auto k = static_cast<std::size_t>(plotOf(row[i].at.x));
        if (k + 1 < boxLefts.size()) {
            EXPECT_LE(end, (boxLefts[k] + boxWidth + boxLefts[k + 1]) / 2)
                << what << ": \"" << row[i].text << "\" runs on towards the next plot";
        }
        if (i + 1 < row.size() && plotOf(row[i + 1].at.x) != plotOf(row[i].at.x)) {
            EXPECT_LT(end, row[i + 1].at.x) << what << ": \"" << row[i].text << "\" runs into \"" << row[i + 1].text << "\"";
        }
        EXPECT_LE(end, frameRight) << what << ": \"" << row[i].text << "\"";
    }
}

// Neighbouring labels of a row, each turned by its font's angle about its top-left corner, never cover
// each other ("0.000" ran into "10" on a unit friction of 60 kPa). In the first label's own frame the
// next starts d cos a along it and d sin a across it (d: their distance along the row); the first
// covers w along by h across, so the two are apart once either reaches past it. Sizes by the
// recording device's figures.
void ExpectTurnedLabelsApart(const RecordingDC& dc, int y, const std::string& what)
{
    std::vector<platform::DrawnText> row;
    for (const auto& t : dc.texts())
        if (t.at.y == y) row.push_back(t);
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.at.x < b.at.x; });
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        const platform::DrawnText& a = row[i];
        const double turn = a.font.escapement * M_PI / 1800.0;
        const double w = RecordingDC::stubCharWidth(a.font) * static_cast<double>(a.text.size());
        const double h = RecordingDC::stubCellHeight(a.font);
        const double d = row[i + 1].at.x - a.at.x;
        EXPECT_TRUE(d * std::cos(turn) >= w || d * std::sin(turn) >= h)
            << what << ": \"" << a.text << "\" covers \"" << row[i + 1].text << "\"";
    }
}

CorvexProblem SinglePile();

TEST(Figures, ValueLabelsOfOnePlotStopBeforeTheNextPlot)
{
    // The five profiles of a concrete pile in kN and m: 0.8 m then 0.6 m, 30 GPa, soils of 10 to
    // 80 MPa, skin friction 60 kPa: the labels 1.000, 36000000 and 100000 reached the next plot's 0.000.
    CorvexProblem n = SinglePile();
    SettlementPileData& s = n.Nembra;
    s.SectionDiameter = {};
    s.SectionDiameter[0] = 0.8f;
    s.SectionDiameter[1] = 0.6f;
    s.SectionArea[0] = 0.5027f;
    s.SectionArea[1] = 0.2827f;
    s.SectionModulus.fill(3.0e7f);
    s.SoilModulus[0] = 10000.f;
    s.SoilModulus[1] = 80000.f;
    s.SkinFrictionCompression.fill(60.f);
    s.SkinFrictionTension.fill(30.f);
    RecordingDC profiles;
    for (int plot = 1; plot <= 5; ++plot) DrawPilePropertiesPlot(profiles, kScreen, n, plot);
    ExpectTickRowApart(profiles, 65, {128, 261, 394, 527, 660}, 115, 840, "profiles");
    ExpectTurnedLabelsApart(profiles, 65, "profiles");
    // Unit frictions of 20 to 150 kPa: steps of 10 (ticks 15.3 units apart at 60 kPa) to 40, written
    // without decimals ("0.000 10 20" covered one another).
    for (const float friction : {20.f, 45.f, 60.f, 62.4f, 99.f, 150.f}) {
        CorvexProblem f = n;
        f.Nembra.SkinFrictionCompression.fill(friction);
        f.Nembra.SkinFrictionTension.fill(friction / 2);
        RecordingDC dc;
        DrawPilePropertiesPlot(dc, kScreen, f, 5);
        ExpectTurnedLabelsApart(dc, 65, "friction of " + std::to_string(friction) + " kPa");
    }

    // The bending pile in kN and m: Kh to 50000, pu to 2400, Y to 0.036, moments to 600.
    CorvexProblem b = BendingPile();
    b.EngineResultsLoaded = true;
    for (std::size_t k = 0; k <= 10; ++k) {
        b.Stations.User.Kh[k] = 5000.f * static_cast<float>(k);
        b.Stations.User.Pu[k] = 240.f * static_cast<float>(k);
        b.Stations.User.Y[k] = 0.0036f * static_cast<float>(10 - k);
        b.Stations.User.Moment[k] = 60.f * static_cast<float>(k);
    }
    RecordingDC bending;
    for (int plot = 1; plot <= 3; ++plot) DrawStationPlot(bending, kScreen, b, plot);
    DrawMomentPlot(bending, kScreen, b);
    ExpectTickRowApart(bending, 72, {128, 301, 474, 649}, 155, 840, "bending pile");
    ExpectTurnedLabelsApart(bending, 72, "bending pile");
}

CorvexProblem SinglePile()
{
    CorvexProblem p;
    p.ProblemMode = kModeNembra;
    p.ResultsValid = true;
    SettlementPileData& n = p.Nembra;
    n.SectionCount = 2;
    n.SameProperties = 0;
    n.SectionLength[0] = 5;
    n.SectionLength[1] = 5;
    n.SectionDiameter[0] = 1.0f;
    n.SectionDiameter[1] = 0.5f;
    n.SoilModulus[0] = 20;
    n.SoilModulus[1] = 40;
    return p;
}

TEST(Figures, ProfilesStaircaseAndSameProperties)
{
    CorvexProblem p = SinglePile();
    RecordingDC dc;
    DrawPilePropertiesPlot(dc, kScreen, p, 1);
    // max 1: sx = 92, sy = 46.9; x = 128 + 92 = 220 then 128 + 46 = 174, back to the axis at 10 m.
    for (auto [a, b] : {std::pair<Point, Point>{{220, 80}, {220, 314}}, {{220, 314}, {174, 314}},
                        {{174, 314}, {174, 549}}, {{174, 549}, {128, 549}}})
        EXPECT_TRUE(HasSegment(dc, a, b)) << a.x << "," << a.y << " " << b.x << "," << b.y;
    EXPECT_TRUE(dc.findText("Diamètre du pieu"));
    // The moduli and unit frictions are labelled in the kPa of the values drawn (kN and m elsewhere).
    CorvexProblem concrete = p;
    concrete.Nembra.SectionModulus.fill(3.0e7f);          // 30 GPa
    concrete.Nembra.SkinFrictionCompression.fill(60.0f); // 60 kPa
    concrete.Nembra.SoilModulus.fill(20000.0f);          // 20 MPa
    for (int plot : {2, 4, 5}) {
        RecordingDC labelled;
        DrawPilePropertiesPlot(labelled, kScreen, concrete, plot);
        EXPECT_TRUE(labelled.findText(plot == 2 ? "Ep,  kPa" : plot == 4 ? "Es,  kPa" : "TA,  kPa")) << plot;
        EXPECT_FALSE(labelled.findText(plot == 2 ? "Ep,  MPa" : plot == 4 ? "Es,  MPa" : "TA,  MPa")) << plot;
    }
    // Step TickStep(0.32) = 0.3, written with one decimal: ticks 0 .. 1.2 (t = 4 x 27.6 = 110.4), then
    // 1.5 x 92 > 115. The label 1.2 at 128 + 110.4 - 3 = 235.4, three figures of 4 units turned by
    // 30 degrees, reaches 12 cos 30 + 9 sin 30 = 14.9 to 250.3, short of the middle of the gap to the
    // next profile (118 + 125 + 9 = 252).
    EXPECT_EQ(TextsAt(dc, 65), (std::vector<std::string>{"0.0", "0.3", "0.6", "0.9", "1.2"}));
    EXPECT_TRUE(HasSegment(dc, {238, 80}, {238, 82}));

    // Every section alike: the second section takes the first one's diameter.
    p.Nembra.SameProperties = 1;
    RecordingDC same;
    DrawPilePropertiesPlot(same, kScreen, p, 1);
    EXPECT_TRUE(HasSegment(same, {220, 314}, {220, 549}));
    EXPECT_FALSE(HasSegment(same, {174, 314}, {174, 549}));

    // Soil modulus with a discontinuity at 12 m of 100 kPa: sy = 469 / 13.2, the staircase ends at y 549.
    p.Nembra.HasDiscontinuity = 1;
    p.Nembra.DiscontinuityDepth = 12;
    p.Nembra.DiscontinuityModulus = 100;
    RecordingDC soil;
    DrawPilePropertiesPlot(soil, kScreen, p, 4);
    const double sy = 469.0 / 13.2;
    EXPECT_TRUE(HasSegment(soil, {527 + 92, static_cast<int>(80 + 12 * sy)}, {527 + 92, 549}));  // plot 4 at x 517

    // Zero lengths, no discontinuity: the plot is left out, nothing non-finite drawn.
    CorvexProblem flat = SinglePile();
    flat.Nembra.SectionLength = {};
    RecordingDC none;
    for (int n = 1; n <= 5; ++n) DrawPilePropertiesPlot(none, kScreen, flat, n);
    EXPECT_TRUE(none.calls().empty());
}

TEST(Figures, LoadDisplacementCurve)
{
    CorvexProblem p = SinglePile();
    p.EngineResultsLoaded = true;
    p.NembraShowsProfiles = false;
    SettlementPileData& n = p.Nembra;
    n.IncrementCount = n.CurvePointCount = 2;
    n.CurveLoad[0] = 500;
    n.CurveLoad[1] = 1000;
    n.CurveDisplacement[0] = 0.002f;
    n.CurveDisplacement[1] = 0.01f;
    RecordingDC dc;
    DrawLoadDisplacementCurve(dc, kScreen, p);
    // Compression only: origin (200, 100); sL = 500 / 1100, step 100; sD = 400 / 0.011, step 0.001.
    EXPECT_FALSE(dc.findText("Traction (kN)"));
    EXPECT_FALSE(dc.findText("Soulèvement (m)"));
    EXPECT_TRUE(dc.findText("Compression (kN)"));
    EXPECT_TRUE(dc.findText("Enfoncement (m)"));
    // Each axis with the decimals of its step: the loads by 100 with none, the settlements by 0.001
    // with three.
    const std::vector<std::string> loads = TextsAt(dc, 85);
    ASSERT_GE(loads.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(loads.begin(), loads.begin() + 3), (std::vector<std::string>{"0", "100", "200"}));
    EXPECT_EQ(loads[10], "1000");
    EXPECT_EQ(dc.findText("0")->at, (Point{195, 85}));
    EXPECT_TRUE(dc.findText("0.000"));
    EXPECT_TRUE(dc.findText("0.010"));
    EXPECT_TRUE(HasSegment(dc, {200, 100}, {700, 100}));
    const int x1 = static_cast<int>(200 + 1000 * 500.0 / 1100), y1 = static_cast<int>(100 + 0.01f * 400.0 / 0.011);
    bool curve = false;
    for (const auto& s : dc.segments())
        if (s.pen.colour == FigurePens::Green && s.to == Point{x1, y1}) curve = true;
    EXPECT_TRUE(curve);

    // Traction and uplift too: the origin moves in by 1.1 times the negative extents.
    n.CurveLoad[1] = -500;
    n.CurveDisplacement[1] = -0.002f;
    RecordingDC both;
    DrawLoadDisplacementCurve(both, kScreen, p);
    const double sL = 500.0 / (1.1 * 1000), sD = 400.0 / (1.1 * 0.004);
    const int x0 = static_cast<int>(200 + 1.1 * 500 * sL), y0 = static_cast<int>(100 + 1.1 * 0.002f * sD);
    EXPECT_TRUE(HasSegment(both, {x0, 100}, {x0, 500}));
    EXPECT_TRUE(HasSegment(both, {200, y0}, {700, y0}));
    EXPECT_TRUE(both.findText("Traction (kN)"));
    EXPECT_TRUE(both.findText("Soulèvement (m)"));

    // A settlement of 5 mm: step 0.0005, labels with four decimals so that none repeats.
    n.CurveLoad[1] = 1000;
    n.CurveDisplacement[1] = 0.005f;
    RecordingDC fine;
    DrawLoadDisplacementCurve(fine, kScreen, p);
    std::vector<std::string> depthLabels;
    for (const auto& t : fine.texts())
        if (t.at.x == 170) depthLabels.push_back(t.text);
    ASSERT_GE(depthLabels.size(), 3u);
    EXPECT_EQ(depthLabels[0], "0.0000");
    EXPECT_EQ(depthLabels[1], "0.0005");
    EXPECT_EQ(depthLabels[2], "0.0010");

    n.CurveLoad = {};
    RecordingDC none;
    DrawLoadDisplacementCurve(none, kScreen, p);
    EXPECT_TRUE(none.calls().empty());
}

TEST(Figures, GroupSheetRowsAndSumRow)
{
    CorvexProblem p = test::SampleOstrel();
    p.ResultsValid = true;
    p.DocumentFileName = "groupe.car";
    p.Group.PileGroupResults[4][13] = 300.f;  // FY of pile 4
    p.Group.CapLoads[2] = -12.5f;
    RecordingDC dc;
    DrawFigures(dc, kScreen, p);
    // Pitch floor(260 / 4) = 65: pile numbers at 41, 106, 171, 236 and 372 ... 567.
    for (int i = 0; i < 4; ++i) {
        const std::string number = std::to_string(i + 1);
        int rows = 0;
        for (const auto& t : dc.texts())
            if (t.text == number && t.at.x == 38 && (t.at.y == 41 + 65 * i || t.at.y == 372 + 65 * i)) ++rows;
        EXPECT_EQ(rows, 2) << number;
    }
    EXPECT_EQ(TextsAt(dc, 42 + 65).size(), 15u);    // pile 2's data row
    EXPECT_EQ(TextsAt(dc, 371 + 195).size(), 18u);  // pile 4's results row
    auto fy = dc.findText("300.00");
    ASSERT_TRUE(fy);
    EXPECT_EQ(fy->at, (Point{82 + 40 * 13, 371 + 195}));
    // The sum row shows the applied loads.
    EXPECT_EQ(TextsAt(dc, 635), (std::vector<std::string>{"0.00", "1200.00", "-12.50", "0.00", "0.00", "0.00"}));
    auto pz = dc.findText("= -12.50");
    ASSERT_TRUE(pz);
    EXPECT_EQ(pz->at, (Point{265, 832}));
    EXPECT_EQ(pz->font.escapement, 350);
    EXPECT_TRUE(dc.findText("fichier : groupe.car"));
    EXPECT_TRUE(dc.findText("Groupe G1"));
    // Headings as real characters.
    EXPECT_TRUE(dc.findText("λAE/L"));
    EXPECT_TRUE(dc.findText("αw"));
    for (const auto& t : dc.texts()) EXPECT_TRUE(t.font.face.empty()) << t.text;

    // On paper the portrait sheet has 13 device units per sheet unit here: the printer heights.
    platform::DeviceInfo printer;
    printer.printer = true;
    RecordingDC paper(printer);
    SheetTransform t = SheetTransform::ForPrinter(kModeOstrel);
    t.YSign = 1;
    DrawFigures(paper, t, p);
    ASSERT_TRUE(paper.findText("Groupe G1"));
    EXPECT_EQ(paper.findText("Groupe G1")->font.height, 242);
    EXPECT_EQ(paper.findText("= -12.50")->font.height, 128);
}

// The frame of the group sheet: every line of its title block, its two tables and its sum box
// where the sheet's grid puts it.
TEST(Figures, GroupSheetGrid)
{
    CorvexProblem p = test::SampleOstrel();
    RecordingDC dc;
    DrawGroupSheetFrame(dc, kScreen, p);
    const std::pair<Point, Point> lines[] = {
        // title block
        {{0, 1055}, {800, 1055}}, {{800, 1055}, {800, 1130}}, {{800, 1130}, {0, 1130}}, {{0, 1130}, {0, 1055}},
        {{0, 1075}, {720, 1075}}, {{720, 1055}, {720, 1130}}, {{201, 1055}, {201, 1130}},
        // data table
        {{0, 0}, {800, 0}}, {{800, 0}, {800, 300}}, {{800, 300}, {0, 300}}, {{0, 300}, {0, 0}},
        {{0, 12}, {800, 12}}, {{80, 24}, {800, 24}}, {{0, 40}, {800, 40}}, {{80, 0}, {80, 300}},
        {{320, 12}, {320, 300}},
        // results table
        {{0, 320}, {800, 320}}, {{800, 320}, {800, 630}}, {{800, 630}, {0, 630}}, {{0, 630}, {0, 320}},
        {{0, 332}, {800, 332}}, {{80, 344}, {800, 344}}, {{320, 356}, {800, 356}}, {{0, 370}, {800, 370}},
        {{80, 332}, {80, 630}}, {{320, 332}, {320, 630}}, {{560, 344}, {560, 645}},
        // sum box
        {{800, 630}, {800, 645}}, {{800, 645}, {500, 645}}, {{500, 645}, {500, 630}},
    };
    for (const auto& [a, b] : lines)
        EXPECT_TRUE(HasSegment(dc, a, b)) << a.x << "," << a.y << " - " << b.x << "," << b.y;
    EXPECT_EQ(dc.segments().size(), std::size(lines)) << "no other line";
    EXPECT_EQ(dc.findText("SOMME")->at, (Point{510, 633}));
    EXPECT_EQ(dc.findText("/ REPERE X Y Z")->at, (Point{620, 346}));
}

// The numbers of the group tables: the data with two decimals, the displacements with four,
// the forces in the pile's frame with three and those in the X Y Z frame with two, each in its
// column; the cap loads in the sum row and beside their arrows on the cap diagram.
TEST(Figures, GroupTablesFormatsAndCapLoads)
{
    CorvexProblem p = test::SampleOstrel();
    p.Group.PileCount = 1;
    p.ResultsValid = true;
    for (std::size_t c = 0; c < 18; ++c) p.Group.PileGroupResults[1][c] = float(c + 1) + 0.123456f;
    p.Group.PileGeometry[0] = {1.005f, -2.5f, 3.25f, 45.f, 0.2f};
    p.Group.CapLoads = {11.f, 22.f, -33.f, 44.5f, -55.25f, 66.4f};
    RecordingDC dc;
    DrawGroupTables(dc, kScreen, p);
    // Results row of the single pile at y 371, column c at x 82 + 40 c: c + 1.123456 as
    // "%.4f" (1.1235 ... 6.1235), "%.3f" (7.123 ... 12.123), "%.2f" (13.12 ... 18.12).
    for (int c = 0; c < 18; ++c) {
        const std::string decimals = c < 6 ? "1235" : c < 12 ? "123" : "12";
        const std::string expected = std::to_string(c + 1) + "." + decimals;
        auto text = dc.findText(expected);
        ASSERT_TRUE(text) << "column " << c << ": " << expected;
        EXPECT_EQ(text->at, (Point{82 + 40 * c, 371})) << expected;
    }
    EXPECT_EQ(TextsAt(dc, 42).front(), "1.00") << "%.2f of 1.005f (1.00499999...)";
    EXPECT_EQ(dc.findText("-2.50")->at, (Point{82 + 48, 42}));
    EXPECT_EQ(dc.findText("45.00")->at, (Point{82 + 48 * 3, 42}));
    // The sum row under the six X Y Z columns.
    const char* sums[] = {"11.00", "22.00", "-33.00", "44.50", "-55.25", "66.40"};
    for (int k = 0; k < 6; ++k) {
        bool found = false;
        for (const auto& t : dc.texts())
            if (t.text == sums[k] && t.at == Point{562 + 40 * k, 635}) found = true;
        EXPECT_TRUE(found) << sums[k];
    }
    // Each load "= %.2f" at its place on the cap diagram; PZ turned along the Z axis.
    const std::pair<const char*, Point> loads[] = {{"= 11.00", {340, 823}},  {"= 22.00", {320, 800}},
                                                   {"= -33.00", {265, 832}}, {"= 44.50", {405, 867}},
                                                   {"= -55.25", {350, 735}}, {"= 66.40", {180, 897}}};
    for (const auto& [text, at] : loads) {
        auto drawn = dc.findText(text);
        ASSERT_TRUE(drawn) << text;
        EXPECT_EQ(drawn->at, at) << text;
        EXPECT_EQ(drawn->font.escapement, std::string(text) == "= -33.00" ? 350 : 0) << text;
    }
}

// A result, or a load, that the decimals of its column round to zero is written 0 without a sign
// ("-0.0000" of DV, "-0.000" of FV, "-0.00" of FZ on the sample group): the figures of a zero say
// nothing of a direction. One that rounds to a unit of its last decimal keeps its sign.
TEST(Figures, GroupNumbersRoundedToZeroHaveNoSign)
{
    CorvexProblem p = test::SampleOstrel();
    p.Group.PileCount = 1;
    p.ResultsValid = true;
    // Columns 0-5 with four decimals, 6-11 with three, 12-17 with two (the single-precision values:
    // -6e-5f is -5.99999985e-05, which "%.4f" rounds to -0.0001).
    struct Case { int column; float value; const char* shown; } cases[] = {
        {1, -0.0f, "0.0000"},   {2, -4e-5f, "0.0000"},    {3, -6e-5f, "-0.0001"}, {7, -4e-4f, "0.000"},
        {8, -6e-4f, "-0.001"},  {11, -0.0f, "0.000"},     {14, -4e-3f, "0.00"},   {15, -6e-3f, "-0.01"},
        {16, -0.0f, "0.00"},
    };
    for (const Case& c : cases) p.Group.PileGroupResults[1][static_cast<std::size_t>(c.column)] = c.value;
    p.Group.CapLoads = {-0.001f, -0.0f, 0.f, -0.006f, 0.f, 0.f};
    RecordingDC dc;
    DrawGroupTables(dc, kScreen, p);
    auto textAt = [&](Point at) {
        for (const auto& t : dc.texts())
            if (t.at == at) return t.text;
        return std::string("(none)");
    };
    for (const Case& c : cases) EXPECT_EQ(textAt({82 + 40 * c.column, 371}), c.shown) << "column " << c.column;
    // The sum row and the cap diagram: -0.001 and -0 as 0.00, -0.006 as -0.01.
    EXPECT_EQ(textAt({562, 635}), "0.00");
    EXPECT_EQ(textAt({602, 635}), "0.00");
    EXPECT_EQ(textAt({682, 635}), "-0.01");
    EXPECT_EQ(textAt({340, 823}), "= 0.00");
    EXPECT_EQ(textAt({320, 800}), "= 0.00");
    EXPECT_EQ(textAt({405, 867}), "= -0.01");
}

// Loads of tens of meganewtons and results as large as the engine writes them: each number
// stays in its own column of the tables and of the sum row, and inside the frame, with as many
// of its decimals as the column holds, on screen and on paper (two sets of character widths).
TEST(Figures, GroupNumbersStayInTheirColumnsAtAnyMagnitude)
{
    CorvexProblem p = test::SampleOstrel();
    p.ResultsValid = true;
    const std::array<float, 18> results = {0.0123f,   -1.5e-5f,  3.25f,     1e-4f,      -2e-3f,   0.5f,
                                           -60357.3f, 15000.f,   -300000.f, 20000.f,    -1.5e7f,  3e38f,
                                           -60357.3f, -14568.02f, -71666.11f, 1234567.9f, -3e8f, 2e12f};
    for (std::size_t i = 1; i <= 4; ++i) p.Group.PileGroupResults[i] = results;
    p.Group.PileStiffness[0] = {1.5e9f, 123456789.f, 30000.f, -2.5e7f, 30000.f, 1000.f, 30000.f, 90000.f, 30000.f, 9e20f};
    p.Group.CapLoads = {15000.f, -300000.f, 20000.f, -1234567.f, 20000.f, -9.9e15f};
    platform::DeviceInfo printer;
    printer.printer = true;
    for (const bool paper : {false, true}) {
        RecordingDC dc(paper ? printer : platform::DeviceInfo{});
        SheetTransform t = paper ? SheetTransform::ForPrinter(kModeOstrel) : kScreen;
        t.YSign = 1;
        DrawGroupTables(dc, t, p);
        // The columns: data from x 82, 48 apart; results and sums from 82 and 562, 40 apart. A
        // number ends 2 units before the next column's number or the frame at 800.
        struct Column {
            double x, y, value;
            double next;
        };
        std::vector<Column> columns;
        for (int c = 0; c < 15; ++c) {
            const double v = c < 5 ? p.Group.PileGeometry[0][std::size_t(c)] : p.Group.PileStiffness[0][std::size_t(c - 5)];
            columns.push_back({82.0 + 48 * c, 42, v, c < 14 ? 82.0 + 48 * (c + 1) : 800.0});
        }
        for (int c = 0; c < 18; ++c)
            columns.push_back({82.0 + 40 * c, 371, results[std::size_t(c)], c < 17 ? 82.0 + 40 * (c + 1) : 800.0});
        for (int k = 0; k < 6; ++k)
            columns.push_back({562.0 + 40 * k, 635, p.Group.CapLoads[std::size_t(k)], k < 5 ? 562.0 + 40 * (k + 1) : 800.0});
        const std::vector<platform::DrawnText> texts = dc.texts();
        for (const Column& c : columns) {
            const Point at = t.Map(c.x, c.y);
            const platform::DrawnText* drawn = nullptr;
            for (const auto& text : texts)
                if (text.at == at) drawn = &text;
            ASSERT_NE(drawn, nullptr) << c.x << "," << c.y;
            EXPECT_LE(drawn->cell.right, t.Map(c.next - 2, c.y).x) << drawn->text << (paper ? " on paper" : "");
            double shown = 0;
            ASSERT_TRUE(platform::ParseDouble(drawn->text, shown)) << drawn->text;
            // Its digits true: a fixed number to its last decimal, an exponent form to its three
            // digits.
            const std::string& text = drawn->text;
            const std::size_t point = text.find('.'), e = text.find('e');
            const double v = static_cast<float>(c.value);
            const double tolerance = e != std::string::npos ? 0.005 * std::fabs(v)
                                     : point == std::string::npos
                                         ? 0.5
                                         : 0.5 * std::pow(10.0, -double(text.size() - point - 1));
            EXPECT_NEAR(shown, v, tolerance * 1.0001) << text;
        }
    }
    // On screen, where figures are 4 units wide here, a number of the column's size keeps its
    // decimals.
    RecordingDC dc;
    DrawGroupTables(dc, kScreen, p);
    EXPECT_TRUE(dc.findText("-14568.02"));
}

// The screen and the paper (other character widths) show the same digits of every number of the
// group tables: FU = -48854.35 is -48854.35 on both, narrowed where the paper's figures are wider.
TEST(Figures, GroupNumbersHaveTheSameDigitsOnScreenAndOnPaper)
{
    CorvexProblem p = test::SampleOstrel();
    p.ResultsValid = true;
    std::array<float, 18> results{};
    for (std::size_t c = 0; c < 18; ++c) results[c] = 48854.35f * static_cast<float>(c % 3 == 0 ? 1 : -1) / float(1 + c % 4);
    results[6] = -48854.35f;
    for (std::size_t i = 1; i <= 4; ++i) p.Group.PileGroupResults[i] = results;
    platform::DeviceInfo printer;
    printer.printer = true;
    std::vector<std::vector<std::string>> shown;
    for (const bool paper : {false, true}) {
        RecordingDC dc(paper ? printer : platform::DeviceInfo{});
        SheetTransform t = paper ? SheetTransform::ForPrinter(kModeOstrel) : kScreen;
        t.YSign = 1;
        DrawGroupTables(dc, t, p);
        std::vector<std::string> texts;
        for (const auto& text : dc.texts()) texts.push_back(text.text);
        shown.push_back(texts);
    }
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_NE(std::find(shown[1].begin(), shown[1].end(), "-48854.35"), shown[1].end());
}

// On the cap diagram each load's value lies beside an arrow of the loads (within 15 units) and
// no line of the picture runs through a value, the turned PZ included. The region of a value is
// taken with characters of 6 units, a little wider than the sheet's bold figures.
TEST(Figures, GroupCapValuesSitBesideTheirArrows)
{
    CorvexProblem p = test::SampleOstrel();
    p.ResultsValid = true;
    p.Group.CapLoads = {-1234.56f, 1600.5f, -2345.67f, 345.25f, -456.75f, 567.5f};
    RecordingDC dc;
    DrawGroupPictures(dc, kScreen);
    DrawGroupTables(dc, kScreen, p);
    struct Value {
        std::string text;
        double x, y, degrees;
    };
    const Value values[] = {{"= -1234.56", 340, 823, 0}, {"= 1600.50", 320, 800, 0},  {"= -2345.67", 265, 832, 35},
                            {"= 345.25", 405, 867, 0},   {"= -456.75", 350, 735, 0}, {"= 567.50", 180, 897, 0}};
    for (const Value& v : values) {
        ASSERT_TRUE(dc.findText(v.text)) << v.text;
        // Local frame of the text: along it (u) and down from its top (w), on a y-down page.
        const double a = v.degrees * M_PI / 180;
        const double ux = std::cos(a), uy = -std::sin(a), wx = std::sin(a), wy = std::cos(a);
        const double length = 6.0 * static_cast<double>(v.text.size()), height = 9.0;
        auto inside = [&](double px, double py) {
            const double s = (px - v.x) * ux + (py - v.y) * uy, h = (px - v.x) * wx + (py - v.y) * wy;
            return s >= 0 && s <= length && h >= 0 && h <= height;
        };
        auto distance = [&](double px, double py) {
            const double s = (px - v.x) * ux + (py - v.y) * uy, h = (px - v.x) * wx + (py - v.y) * wy;
            const double ds = s < 0 ? -s : s > length ? s - length : 0, dh = h < 0 ? -h : h > height ? h - height : 0;
            return std::hypot(ds, dh);
        };
        double nearestArrow = 1e9;
        for (const auto& seg : dc.segments()) {
            const int steps = 2 * (std::abs(seg.to.x - seg.from.x) + std::abs(seg.to.y - seg.from.y)) + 1;
            for (int i = 0; i <= steps; ++i) {
                const double px = seg.from.x + (seg.to.x - seg.from.x) * double(i) / steps;
                const double py = seg.from.y + (seg.to.y - seg.from.y) * double(i) / steps;
                EXPECT_FALSE(inside(px, py)) << "a line crosses " << v.text << " at " << px << "," << py;
                if (seg.pen.colour == FigurePens::Blue) nearestArrow = std::min(nearestArrow, distance(px, py));
            }
        }
        EXPECT_LE(nearestArrow, 15.0) << v.text;
    }
}

TEST(Figures, SheetFrameOnScreenAndPaper)
{
    CorvexProblem p = BendingPile();
    p.Title = {"Titre", "", "Commentaire 2", "", ""};
    RecordingDC dc;
    DrawSheetFrame(dc, kScreen, p);
    EXPECT_TRUE(dc.findText("fichier : "));
    EXPECT_EQ(dc.findText("Titre")->at, (Point{48, 154}));
    EXPECT_EQ(dc.findText("Titre")->font.escapement, 2700);
    EXPECT_EQ(dc.findText("Titre")->font.height, 15);
    EXPECT_TRUE(dc.findText(": sol (éventuel)"));
    EXPECT_EQ(dc.callsOf(DrawOp::Rectangle).size(), 1u);
    EXPECT_TRUE(HasSegment(dc, {32, 0}, {32, 550}));
    // Empty title-block fields write nothing; no legend in the curve page of the single pile.
    EXPECT_EQ(dc.textsContaining("Commentaire").size(), 1u);
    CorvexProblem curve = SinglePile();
    curve.NembraShowsProfiles = false;
    RecordingDC noLegend;
    DrawSheetFrame(noLegend, kScreen, curve);
    EXPECT_FALSE(noLegend.findText(": TA (compression)"));

    // On paper (18 device units per sheet unit here): the printer height, same turn as on screen.
    platform::DeviceInfo printer;
    printer.printer = true;
    RecordingDC paper(printer);
    SheetTransform t = SheetTransform::ForPrinter(kModeCorvex);
    t.YSign = 1;
    DrawSheetFrame(paper, t, p);
    auto title = paper.findText("Titre");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->font.height, 210);
    EXPECT_EQ(title->font.escapement, 2700);
    EXPECT_EQ(title->at, (Point{(20 + 48) * 18, (20 + 154) * 18}));
    ExpectSaneCoordinates(paper);
}

// Title-block fields longer than their cells, on the recording device (its letters half as wide as they
// are high: the strip's 13 and 15 high, 6 and 7 wide, narrowed to 5 and 6 at most): each stops within its
// cell, in narrower letters and cut short with an ellipsis, never across the line that ends it. The
// title runs down the strip from 154 to the line at 550: 393 units hold 64 letters of 6 and the
// ellipsis (390), a comment's 77 letters of 5 and the ellipsis (390); the reference from 2 to the line at
// 152: 147 hold 28 letters of 5 and the ellipsis (145); the figure's number from 560 to 600: its 6
// letters of 7 (42) in 37 are narrowed to 6 (36), whole.
TEST(Figures, TitleBlockFieldsLongerThanTheirCellsStopWithinThem)
{
    CorvexProblem p = BendingPile();
    const std::string title(150, 'T'), reference = "AFF-2024-117-VCN-P3-FONDATIONS-PROFONDES-IND-C";
    p.Title = {title, std::string(120, 'c'), std::string(120, 'd'), reference, "P3-F01"};
    RecordingDC dc;
    DrawSheetFrame(dc, kScreen, p);
    const struct {
        std::string text;
        int room;
        platform::Font font;
    } cases[] = {
        {title.substr(0, 64) + "\u2026", 393, platform::Font::make("", 15, 6, 2700, 700)},
        {reference.substr(0, 28) + "\u2026", 147, platform::Font::make("", 13, 5, 2700, 700)},
        {std::string(77, 'c') + "\u2026", 393, platform::Font::make("", 13, 5, 2700, 700)},
        {"P3-F01", 37, platform::Font::make("", 15, 6, 2700, 700)},
    };
    for (const auto& c : cases) {
        const auto shown = dc.findText(c.text);
        ASSERT_TRUE(shown) << c.text;
        EXPECT_EQ(shown->font, c.font) << c.text;
        EXPECT_LE(shown->cell.height(), c.room) << c.text;
    }
    // On the group's portrait sheet the reference stands in the cell from 0 to the line at 201.
    CorvexProblem group = test::SampleOstrel();
    group.Title = p.Title;
    RecordingDC portrait;
    PaintSheet(portrait, kScreen, group, SheetLogos{}, DrawFigures);
    const auto shown = portrait.textsContaining("AFF-2024");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LE(shown[0].cell.right, 201);
    EXPECT_NE(shown[0].text.find("\u2026"), std::string::npos);
}

}  // namespace
}  // namespace corvex
