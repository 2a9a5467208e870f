#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/drawing/CurveColour.h"
#include "tarvane/drawing/CurveDiagram.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"

using platform::Colour;
using platform::DrawOp;
using platform::Point;
using platform::RecordingDC;

// Expected colours: tests/working/curve_colour.py.
TEST(CurveColour, HuesByRowAndLightness)
{
    struct Case { int index, count; double s; Colour expected; const char* why; };
    const Case cases[] = {
        {0, 3, 0.9, Colour::rgb(242, 12, 12), "three hues per row, lightness 0.5: red"},
        {1, 3, 0.9, Colour::rgb(12, 242, 12), "green"},
        {2, 3, 0.9, Colour::rgb(12, 12, 242), "blue"},
        {3, 3, 0.9, Colour::rgb(0, 0, 0), "second row of three: lightness 0"},
        {0, 0, 0.9, Colour::rgb(0, 0, 0), "count 0: two hues per row, lightness 0"},
        {0, 8, 0.9, Colour::rgb(246, 93, 93), "four hues per row, lightness 2/3"},
        {5, 8, 0.9, Colour::rgb(85, 161, 8), "second row, hue 90 degrees"},
        {0, 3, 0.0, Colour::rgb(127, 127, 127), "no saturation: grey"},
        {0, 3, -1.0, Colour::rgb(127, 127, 127), "negative saturation counts as 0"},
        {0, 3, 1.5, Colour::rgb(255, 0, 0), "saturation above 1 counts as 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCurveColour(c.index, c.count, c.s), c.expected) << c.why;
    // Bad counts and indices never divide by zero or take a negative root.
    EXPECT_EQ(GetCurveColour(-4, -7, 0.9), GetCurveColour(0, 0, 0.9));
}

namespace {

std::vector<std::pair<std::string, int>> TextsAt(const RecordingDC& dc)
{
    std::vector<std::pair<std::string, int>> out;
    for (const auto& t : dc.texts())
        out.push_back({t.text, t.at.y});
    return out;
}

} // namespace

TEST(WrapTextToWidth, BreaksAtBlanksAndNewlines)
{
    // Stub metrics: Arial 10 gives characters 5 wide and lines 10 high.
    struct Case { std::string text; int width; std::vector<std::pair<std::string, int>> lines; const char* why; };
    const Case cases[] = {
        {"a b", 100, {{"a b", 50}}, "both words fit: one line at y"},
        {"a b", 12, {{"a ", 50}, {"b", 60}}, "room for one word: the second goes one line lower"},
        {"abcdefgh ij", 20, {{"abcdefgh ", 50}, {"ij", 60}}, "a first word wider than the width: no empty line above it"},
        {"ab\ncd", 100, {{"ab ", 50}, {"cd", 60}}, "a newline ends its line with a blank"},
        {"", 100, {}, "nothing to draw"},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        dc.selectFont(platform::Font::make("Arial", 10, 0, 0, 700));
        WrapTextToWidth(dc, c.text, 7, 50, c.width);
        EXPECT_EQ(TextsAt(dc), c.lines) << c.why;
        for (const auto& t : dc.texts())
            EXPECT_EQ(t.at.x, 7) << c.why;
    }
}

// A load printed in a "%g" form kept its exponent: "1e+03 kN" for 1000 kN, "1.23e+03 kN" for 1234 kN.
// Its whole part is printed digit by digit; fractions keep the format's precision.
TEST(FormatLoad, PrintsTheDigitsOfALoad)
{
    struct Case { const char* format; double value; const char* shown; const char* why; };
    const Case cases[] = {
        {"%.3g kN", 1000.0, "1000 kN", "printf gives 1e+03"},
        {"%.3g kN", 1234.0, "1234 kN", "printf gives 1.23e+03: the reader sees the load typed"},
        {"%.3g kN", -1234.4, "-1234 kN", "negative, rounded to the unit"},
        {"%.3g kPa", 999.0, "999 kPa", "no exponent: as printf writes it"},
        {"%.3g kN", 12.345, "12.3 kN", "a fraction keeps the format's precision"},
        {"F = %.4g kN, ", 25000.0, "F = 25000 kN, ", "text on both sides kept"},
        {"%.0f kN", -0.4, "0 kN", "never -0"},
        {"%.3g kN", 2.5e6, "2500000 kN", "a million or more with its digits too"},
        {"%.2g %%", 1500.0, "1500 %", "a percent sign after the number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLoad(c.format, c.value), c.shown) << c.why;
    // The unit after a number says whether it is a load, written with all its digits; any other
    // number keeps its format's significant digits, written with digits too (1.23e+03 is 1230).
    EXPECT_EQ(FormatPageNumber("%.3g", 1234.0, " kN.m"), "1234");
    EXPECT_EQ(FormatPageNumber("%.3g", 1234.0, " m"), "1230");
    EXPECT_EQ(FormatPageNumber("%.3g", 1234.0, " kNm2"), "1230");
}

TEST(FormulaSigns, IntegralAndRoot)
{
    struct Case { int h; int w; };
    for (const Case c : {Case{15, 2}, Case{40, 4}}) {
        RecordingDC dc;
        DrawIntegralSign(dc, 100, 200, c.h, platform::Font::make("Arial", 10), "a", "b");
        const auto ellipses = dc.callsOf(DrawOp::Ellipse);
        ASSERT_EQ(ellipses.size(), 2u);
        EXPECT_EQ(ellipses[0]->rect.width(), c.w) << "hook size for h " << c.h;
        const int xs = 100 + c.w;
        const int ym = 200 + c.h / 2;
        ASSERT_TRUE(dc.findText("b"));
        EXPECT_EQ(dc.findText("b")->at, (Point{xs, ym - c.h - c.w})) << "upper bound";
        EXPECT_EQ(dc.findText("a")->at, (Point{xs, ym + c.h + c.w})) << "lower bound";
    }

    // Updating alignment: starts at the current position and leaves it just right of the sign.
    RecordingDC dc;
    dc.setTextAlign(platform::TextAlign::UpdateCP);
    dc.moveTo(30, 40);
    DrawIntegralSign(dc, 0, 0, 15, platform::Font::make("Arial", 10), "", "");
    EXPECT_EQ(dc.currentPosition(), (Point{30 + 2 + 4, 40}));
    EXPECT_EQ(dc.textAlign(), platform::TextAlign::UpdateCP) << "alignment put back";

    for (const int index : {0, 3}) {
        RecordingDC root;
        const auto font = platform::Font::make("Arial", 14, 5);
        DrawRootSign(root, 10, 20, index, "xy", font);
        EXPECT_EQ(root.findText("3").has_value(), index == 3) << "index " << index;
        if (index == 3) {
            EXPECT_EQ(root.findText("3")->font, *g_TablePolices.m_fonts[19]);
        }
        ASSERT_TRUE(root.findText("xy"));
        EXPECT_EQ(root.findText("xy")->font, font);
        // Two characters 5 wide: the bar ends at x + 24 + 10 and the position at x + 26 + 10.
        EXPECT_EQ(root.callsOf(DrawOp::Polyline).back()->points.back(), (Point{10 + 34, 17}));
        EXPECT_EQ(root.currentPosition(), (Point{10 + 36, 20}));
    }
}

TEST(DrawImageFitted, KeepsProportionsCentred)
{
    RecordingDC dc;
    DrawImageFitted(dc, platform::Image(400, 200), 10, 20, 100, 100);
    const auto images = dc.callsOf(DrawOp::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->rect, (platform::Rect{10, 45, 110, 95})) << "100 x 50, 25 below the box's top";

    RecordingDC none;
    DrawImageFitted(none, platform::Image(), 0, 0, 10, 10);
    DrawImageFile(none, "/no/such/picture.png", 0, 0, 10, 10);
    EXPECT_TRUE(none.calls().empty());
}

namespace {

// Value labels (" %.3g " at the box's left edge) in drawing order.
std::vector<std::string> ValueLabels(const RecordingDC& dc, int xLeft)
{
    std::vector<std::string> out;
    for (const auto& t : dc.texts())
        if (t.at.x == xLeft && t.text.front() == ' ')
            out.push_back(t.text);
    return out;
}

std::vector<std::string> AbscissaLabels(const RecordingDC& dc, int yBottom)
{
    std::vector<std::string> out;
    for (const auto& t : dc.texts())
        if (t.at.y == yBottom + 2)
            out.push_back(t.text);
    return out;
}

} // namespace

TEST(CurveDiagram, ValueGridStepsAndEnds)
{
    // Steps by hand: span 17.5 -> n 1.75 -> step 2; span 0.83 -> n 8.3 -> step 0.1; span 360 -> n 3.6 ->
    // value step 50, abscissa step 10; log 1..35: step 5, hi 35, lines up to 20. On the log scale the
    // labels (8 units high, slanted at 135 degrees) need 8 / cos 45 = 11.3, so 12 units between lines:
    // 100 / log10(35 / 0.1) = 39.3 units a decade puts the lines (truncated) at y = 89 (0.2), 77, 70,
    // 65, 61 (1), 49, 38, 31, 26, 22 (10), 10 (20). The decades keep their labels; of the others 0.6
    // (7 from 0.4), 0.8 (4 from 1), 4 (11 from 2), 6 and 8 (9 and 4 from 10) lose theirs, 20 (12 from
    // 10) keeps it.
    struct Case { std::vector<double> values; bool includeZero; bool log; std::vector<std::string> labels; const char* why; };
    const Case cases[] = {
        {{3.2, 17.5}, true, false, {" 0 ", " 2 ", " 4 ", " 6 ", " 8 ", " 10 ", " 12 ", " 14 ", " 16 ", " 18 "}, "zero kept"},
        {{0.12, 0.95}, false, false, {" 0.1 ", " 0.2 ", " 0.3 ", " 0.4 ", " 0.5 ", " 0.6 ", " 0.7 ", " 0.8 ", " 0.9 ", " 1 "}, "step 0.1"},
        {{120, 480}, false, false, {" 100 ", " 150 ", " 200 ", " 250 ", " 300 ", " 350 ", " 400 ", " 450 ", " 500 "}, "step 50"},
        {{-17.5, -3.2}, true, false, {" -18 ", " -16 ", " -14 ", " -12 ", " -10 ", " -8 ", " -6 ", " -4 ", " -2 ", " 0 "}, "negative, zero kept"},
        {{1, 35}, true, true, {" 0.2 ", " 0.4 ", " 1 ", " 2 ", " 10 ", " 20 "}, "log"},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        DrawCurveDiagramDefaultStyle(dc, 0, 200, 0, 100, {0, 10}, {c.values}, {1.0}, c.includeZero,
                                     {g_TableStylos.m_pens[30]}, {}, c.log);
        EXPECT_EQ(ValueLabels(dc, 0), c.labels) << c.why;
    }

    // The line of value 0 is solid light grey, the others dashed grey.
    RecordingDC dc;
    DrawCurveDiagramSimple(dc, 0, 200, 0, 100, {0, 10}, {{-17.5, -3.2}}, {1.0}, {g_TableStylos.m_pens[30]});
    for (const auto& s : dc.segments())
        if (s.from == (Point{2, 0}) && s.to == (Point{200, 0})) {
            EXPECT_EQ(s.pen, g_TableStylos.m_pens[15]) << "zero at the top";
        }
    int dashed = 0;
    for (const auto& s : dc.segments())
        dashed += s.pen == g_TableStylos.m_pens[16] && s.from.x == 2;
    EXPECT_EQ(dashed, 9);

    RecordingDC abscissa;
    DrawCurveDiagramSimple(abscissa, 0, 200, 0, 100, {120, 480}, {{1, 2}}, {1.0}, {g_TableStylos.m_pens[30]});
    const auto labels = AbscissaLabels(abscissa, 100);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "120");
    EXPECT_EQ(labels[1], "130") << "abscissa step 10 (n 3.6 < 4)";
    EXPECT_EQ(labels.back(), "480");
}

// The depth axis of an embankment's diagrams runs from the middle of the first layer to the middle of
// the last (0.0801 to 15.93 m: span 15.85, n 1.585, step 1): the lines stand at the whole metres, labelled
// 1 to 15, each at (z - 0.0801) x 200 / 15.8499 units (8 m at 99.9, truncated 99); the start of the range
// keeps its solid line, unlabelled. A range that starts on the graduation is labelled from its start.
TEST(CurveDiagram, AnAbscissaRangeOffTheGraduationIsLabelledAtItsRoundValues)
{
    RecordingDC dc;
    DrawCurveDiagramSimple(dc, 0, 200, 0, 100, {0.0801, 8.0, 15.93}, {{40, 20, 10}}, {1.0}, {g_TableStylos.m_pens[30]});
    std::vector<std::string> expected;
    for (int z = 1; z <= 15; ++z)
        expected.push_back(std::to_string(z));
    EXPECT_EQ(AbscissaLabels(dc, 100), expected);
    const auto eight = dc.findText("8");
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->at.x, 99);
    int solid = 0;
    for (const auto& s : dc.segments())
        if (s.from.y == 102 && s.to.y == 0 && s.pen == g_TableStylos.m_pens[15]) {
            ++solid;
            EXPECT_EQ(s.from.x, 0) << "the start of the range";
        }
    EXPECT_EQ(solid, 1);

    RecordingDC round;
    DrawCurveDiagramSimple(round, 0, 200, 0, 100, {0.0, 10.0}, {{1, 2}}, {1.0}, {g_TableStylos.m_pens[30]});
    EXPECT_EQ(AbscissaLabels(round, 100), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST(CurveDiagram, CurvePointsFactorsAndMarkers)
{
    RecordingDC dc;
    // Values 0..10 doubled by the factor: range 0..20, step 2, scale 100/20 = 5 units per value.
    DrawCurveDiagramStyled(dc, 10, 210, 0, 100, {0, 5, 10}, {{0, 5, 10}}, {2.0}, true, {g_TableStylos.m_pens[12]}, 8, 10,
                           0, true, 3);
    const auto polylines = dc.callsOf(DrawOp::Polyline);
    const auto* curve = polylines.back();
    EXPECT_EQ(curve->points, (std::vector<Point>{{10, 100}, {110, 50}, {210, 0}}));
    EXPECT_EQ(curve->state.pen, g_TableStylos.m_pens[12]);
    const auto ellipses = dc.callsOf(DrawOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 3u);
    EXPECT_EQ(ellipses[1]->rect, (platform::Rect{107, 47, 113, 53}));
    EXPECT_EQ(ellipses[1]->state.brush.colour, g_TableStylos.m_pens[12].colour);
}

TEST(CurveDiagram, ZonesAndGuards)
{
    RecordingDC dc;
    DrawTwoCurvesWithTwoZoneKinds(dc, 0, 200, 0, 100, {0, 10}, {1, 2}, 1.0, {2, 1}, 1.0, 1, {{2, 5}}, 1, {{6, 7}});
    const auto rects = dc.callsOf(DrawOp::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0]->rect, (platform::Rect{40, 0, 100, 100})) << "a band 40 to 100 units from the left";
    EXPECT_EQ(rects[0]->state.brush.hatch, platform::HatchStyle::BackwardDiagonal);
    EXPECT_EQ(rects[1]->state.brush.hatch, platform::HatchStyle::ForwardDiagonal);
    const auto texts = dc.texts();
    const auto red = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.at == Point{45, 5}; });
    EXPECT_NE(red, texts.end()) << "red caption at xLeft + 5 + 40, yTop + 5";
    const auto green = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.at == Point{125, 85}; });
    EXPECT_NE(green, texts.end()) << "green caption at yBottom - 15";

    // Guards: no values, one value, curves longer than the abscissae, non-finite values.
    struct Guard { std::vector<double> abscissae; std::vector<std::vector<double>> curves; const char* why; };
    const Guard guards[] = {
        {{0, 10}, {}, "no curve"},
        {{0, 10}, {{}}, "an empty first curve"},
        {{}, {{1, 2}}, "no abscissa"},
        {{5, 5}, {{3, 3}}, "zero ranges both ways"},
        {{0, 1}, {{1, 2, 3, 4}}, "curve longer than the abscissae"},
        {{0, 1}, {{1e308, -1e308}}, "huge values"},
        {{0, 1}, {{std::nan(""), 2}}, "a non-finite value"},
    };
    for (const auto& g : guards) {
        RecordingDC guard;
        DrawCurveDiagram(guard, 0, 200, 0, 100, g.abscissae, g.curves, {}, true, {}, 8, 10, 0, 0, {}, false, true, 2);
        DrawCurveDiagram(guard, 0, 200, 0, 100, g.abscissae, g.curves, {}, true, {}, 8, 10, 0, 0, {}, true, true, 2);
        EXPECT_FALSE(guard.callsOf(DrawOp::Polyline).empty()) << g.why << ": the frame at least";
        EXPECT_TRUE(guard.textsContaining("nan").empty() && guard.textsContaining("inf").empty()) << g.why;
    }
}
