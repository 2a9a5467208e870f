/*
 * Draws framed XY diagrams on a device context. One central routine scans the scaled values for
 * their range, rounds it to a graduated axis, then paints grid, labels, frame, curves and bands in
 * that order, so that later layers lie over earlier ones. The other entry points fill in styles,
 * pens and bands and end in that routine. Grid lines, points and bands share the same origin and
 * scales, which is what keeps them aligned; a change to one mapping has to be made in the others.
 * Pens and label colour come from the global style tables, which are read at each call.
 */
#include "tarvane/drawing/CurveDiagram.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/DrawingMath.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/TextTable.h"

namespace {

// No grid walk runs longer than this, whatever the box or the range.
constexpr int kMaxGridLines = 2000;

// The power of ten o with 1 <= span * o < 10 (span > 0 and finite).
double DecadeFactor(double span)
{
    // A span of 250 ends at 0.01 (2.5), a span of 0.03 at 100 (3). One of the two loops at most
    // does any work, and 400 turns exceed the decimal exponent range of a double.
    double o = 1.0;
    for (int i = 0; i < 400 && span * o >= 10.0; ++i)
        o /= 10.0;
    for (int i = 0; i < 400 && span * o < 1.0; ++i)
        o *= 10.0;
    return o;
}

double FactorOf(const std::vector<double>& factors, std::size_t j)
{
    return j < factors.size() ? factors[j] : 1.0;
}

} // namespace

// The pen, brush, font, text colour and text alignment selected on dc are not put back here; a
// caller that draws on afterwards selects its own.
void DrawCurveDiagram(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                      const std::vector<double>& abscissae, const CurveList& curves, const std::vector<double>& factors,
                      bool includeZero, const std::vector<platform::Pen>& pens, int valueLabelAlign,
                      int abscissaLabelAlign, int valueLabelEscapement, int abscissaLabelEscapement,
                      const std::vector<ShadedZone>& zones, bool logScale, bool markers, int markerRadius)
{
    // Five points, the first repeated, because a polyline does not close itself. This is the whole
    // output when there is nothing to plot, and otherwise is drawn after the grid to cover the
    // line ends.
    auto drawFrame = [&] {
        g_TableStylos.SelectPen(dc, 0);
        const platform::Point frame[] = {{xLeft, yTop}, {xRight, yTop}, {xRight, yBottom}, {xLeft, yBottom}, {xLeft, yTop}};
        dc.polyline(frame);
    };

    // 1. Value range over every finite value.
    double vmin = std::numeric_limits<double>::infinity();
    // The range starts inverted, so the first finite value sets both ends, and a vmin that is
    // still infinite after the loop means that none was found.
    double vmax = -vmin;
    for (std::size_t j = 0; j < curves.size(); ++j)
        for (const double v : curves[j]) {
            // The test is made on the product, so a finite value that overflows when multiplied by
            // its factor is left out of the range too.
            const double p = FactorOf(factors, j) * v;
            if (!std::isfinite(p))
                continue;
            vmin = std::min(vmin, p);
            vmax = std::max(vmax, p);
        }
    if (abscissae.empty() || !std::isfinite(vmin) || !std::isfinite(abscissae.front()) || !std::isfinite(abscissae.back())) {
        drawFrame();
        return;
    }
    const double xFirst = abscissae.front();
    const double xLast = abscissae.back();

    // 2, 3. Zero kept; the logarithmic axis starts at 0.1.
    if (includeZero) {
        // Zero is added only when the values lie wholly on one side of it: 50 to 250 becomes 0 to
        // 250, while -20 to 30 already contains it.
        if (vmin > 0 && vmax > 0)
            vmin = 0;
        if (vmin < 0 && vmax < 0)
            vmax = 0;
    }
    if (logScale)
        vmin = std::max(0.1, vmin);
    // If every value is below 0.1 on the logarithmic scale, raising vmin has put it above vmax;
    // this brings the span back to zero instead of a negative number.
    vmax = std::max(vmax, vmin);

    // 4, 5. Value step and axis ends.
    const double span = vmax - vmin;
    // For values that are all 0, o is 10000 and the step 0.00002, so lo and hi are both 0 and the
    // scale below falls back to 1e9. The second grid line would then lie 20000 units up, which
    // ends the grid after the first in a smaller box.
    const double o = span > 0 ? DecadeFactor(span) : 10000.0;
    const double n = span * o;
    // For 0 to 260, o is 0.01, n is 2.6 and the step is 0.5 / 0.01 = 50. Rounding outward below
    // then gives an axis from 0 to 300, so the extreme values stay inside the box.
    const double step = (n > 7 ? 1.0 : n >= 2 ? 0.5 : 0.2) / o;
    double lo = std::floor(vmin / step) * step;
    const double hi = std::ceil(vmax / step) * step;
    // The curve and grid formulas subtract log10(0.1), so the logarithmic axis has to start at
    // exactly 0.1 whatever the smallest value is.
    if (logScale)
        lo = 0.1;

    // 6. Value scale.
    const double r = logScale ? std::log10(hi) - std::log10(0.1) : hi - lo;
    // Units of y per unit of value, or per decade on the logarithmic scale. An axis from 0 to 250
    // in a box 300 high gives 1.2.
    const double scale = (r != 0 && std::isfinite(r)) ? (yBottom - yTop) / r : 1e9;

    // 7. Label fonts of this call.
    const platform::Font valueFont = platform::Font::make("Arial", 8, 0, valueLabelEscapement, 700);
    const platform::Font abscissaFont = platform::Font::make("Arial", 8, 0, abscissaLabelEscapement, 700);

    // 8. Horizontal grid and value labels.
    auto gridLine = [&](int y, double value, bool labelled = true) {
        // Pen entry 15 marks the zero line, as it marks the start of the range in the vertical
        // grid; entry 16 draws the rest. A logarithmic grid holds no zero, so there each line
        // takes entry 16.
        g_TableStylos.SelectPen(dc, value == 0.0 ? 15 : 16);
        dc.moveTo(xLeft + 2, y);
        dc.lineTo(xRight, y);
        if (!labelled)
            return;
        dc.selectFont(valueFont);
        dc.setTextColour(g_TablePolices.Colour(1));
        dc.setTextAlign(static_cast<unsigned>(valueLabelAlign));
        dc.textOut(xLeft, y, std::isfinite(value) ? " " + platform::SignificantFigures(value, 3) + " " : std::string(" - "));
    };
    if (!logScale) {
        for (int k = 0; k < kMaxGridLines; ++k) {
            // Each position is computed from k rather than from the previous line, so coordinate
            // rounding does not build up. With step 50 and scale 1.2 the lines lie 60 units apart,
            // and in a box 300 high k = 5 falls on the top edge and k = 6 ends the loop.
            const int y = yBottom - ToCoord(k * step * scale);
            if (y < yTop || y > yBottom)
                break;
            gridLine(y, lo + k * step);
        }
    } else if (hi > 0.1) {
        // Positions are collected first and drawn in a second pass, because whether a label fits
        // depends on its neighbours on both sides.
        std::vector<int> ys;
        std::vector<double> values;
        std::vector<bool> decades;
        // The walk gives 0.2, 0.4, 0.6, 0.8, 1, 2, 4, 6, 8, 10, 20 and so on. The 0.1 at the foot
        // has no grid line of its own; the frame's bottom edge lies there.
        int mantissa = 2;
        int exponent = -1;
        for (int k = 0; k < kMaxGridLines; ++k) {
            const double u = mantissa * std::pow(10.0, exponent);
            const int y = yBottom - ToCoord((std::log10(u) - std::log10(0.1)) * scale);
            if (y < yTop)
                break;
            ys.push_back(y);
            values.push_back(u);
            decades.push_back(mantissa == 1);
            if (u >= hi)
                break;
            // After 8 the mantissa reaches 10 and is carried over to 1 in the next decade; from 1
            // it goes to 2, not 3, to stay on even multiples.
            mantissa = mantissa == 1 ? 2 : mantissa + 2;
            if (mantissa >= 10) {
                mantissa = 1;
                ++exponent;
            }
        }
        // Near each decade the lines stand closer than a label is high (0.8 below 1): a label that would
        // run into its neighbour is left out, never a decade's.
        dc.selectFont(valueFont);
        // The three lists and the result are parallel: entry k of each belongs to the same line.
        // The spacing is measured through dc, hence the font selected just before.
        const std::vector<bool> kept = KeptTickLabels(ys, decades, TickLabelSpacing(dc, " 0.8 ", false));
        for (std::size_t k = 0; k < ys.size(); ++k)
            gridLine(ys[k], values[k], kept[k]);
    }

    // 9. Abscissa step.
    const double spanX = xLast - xFirst;
    double stepX = 1.0;
    double scaleX = 1.0;
    if (spanX > 0) {
        const double ox = DecadeFactor(spanX);
        const double nx = spanX * ox;
        // Spans of 80, 50 and 30 give steps of 10, 5 and 1. The thresholds differ from those of
        // the value axis, so the two grids can be graduated differently over equal ranges.
        stepX = (nx > 7 ? 1.0 : nx >= 4 ? 0.5 : 0.1) / ox;
        scaleX = (xRight - xLeft) / spanX;
    }

    // 10. Vertical grid and abscissa labels: the line at the start of the range (solid), then a line at
    // every whole multiple of the step inside it, each labelled with its value. A range that starts at a
    // multiple is graduated from its start; one that starts off the graduation (the middle of the first
    // layer, 0.0801 m) keeps its first line unlabelled, so that the labels read 1, 2, 3 and never
    // 0.0801, 1.08, 2.08.
    const double firstMultiple = spanX > 0 ? std::ceil(xFirst / stepX - 1e-9) : 0.0;
    // Written as negated comparisons so that a NaN, for which every ordering test is false, takes
    // the graduated branch.
    const bool onGraduation = !(spanX > 0) || !(std::fabs(firstMultiple * stepX - xFirst) > 1e-9 * stepX);
    auto verticalLine = [&](int x, bool solid, const std::string& label) {
        g_TableStylos.SelectPen(dc, solid ? 15 : 16);
        // Starting 2 units below the frame leaves a small tick at the foot, where the label is
        // anchored too.
        dc.moveTo(x, yBottom + 2);
        dc.lineTo(x, yTop);
        if (label.empty())
            return;
        dc.selectFont(abscissaFont);
        dc.setTextColour(g_TablePolices.Colour(1));
        dc.setTextAlign(static_cast<unsigned>(abscissaLabelAlign));
        dc.textOut(x, yBottom + 2, label);
    };
    auto abscissaLabel = [](double value) {
        return std::isfinite(value) ? platform::SignificantFigures(value, 3)
                                    : std::string("-");
    };
    if (onGraduation) {
        for (int k = 0; k < kMaxGridLines; ++k) {
            const int x = xLeft + ToCoord(k * stepX * scaleX);
            if (x > xRight)
                break;
            verticalLine(x, k == 0, abscissaLabel(xFirst + k * stepX));
        }
    } else {
        // The empty label makes verticalLine stop after the stroke, so the start is marked but
        // carries no number.
        verticalLine(xLeft, true, std::string());
        for (int k = 0; k < kMaxGridLines; ++k) {
            // The multiple itself, never a sum of steps that drifts from it.
            const double value = (firstMultiple + k) * stepX;
            const int x = xLeft + ToCoord((value - xFirst) * scaleX);
            // The value is tested as well as x, because a multiple slightly past xLast can round
            // to the same coordinate as xRight. The tolerance still lets through a multiple that
            // equals the end of the range.
            if (x > xRight || !std::isfinite(value) || value > xLast + 1e-9 * stepX)
                break;
            verticalLine(x, false, abscissaLabel(value));
        }
    }

    // 11. Frame.
    drawFrame();

    // 12. Curves.
    std::vector<platform::Point> points;
    for (std::size_t j = 0; j < curves.size(); ++j) {
        const platform::Pen pen = j < pens.size() ? pens[j] : g_TableStylos.m_pens[0];
        dc.selectPen(pen);
        points.clear();
        const std::size_t count = std::min(curves[j].size(), abscissae.size());
        for (std::size_t k = 0; k < count; ++k) {
            const double p = FactorOf(factors, j) * curves[j][k];
            // On a linear axis from 0 with scale 1.2, a product of 100 lies 120 units above the
            // bottom. On the logarithmic one, 10 gives t = 2, two decades up, and the clamp to 0.1
            // keeps zero and negative products out of the logarithm.
            const double t = logScale ? std::log10(std::max(p, 0.1)) - std::log10(0.1) : p - lo;
            points.push_back({xLeft + ToCoord((abscissae[k] - xFirst) * scaleX), yBottom - ToCoord(t * scale)});
        }
        dc.polyline(points);
        if (markers) {
            // The curve's pen is still selected, so each marker is outlined with that pen and
            // filled in its colour. The markers follow the polyline and therefore cover its
            // corners.
            dc.selectBrush(platform::Brush::solid(pen.colour));
            for (const auto& q : points)
                dc.ellipse(q.x - markerRadius, q.y - markerRadius, q.x + markerRadius, q.y + markerRadius);
        }
    }

    // 13. Shaded zones over the curves.
    if (zones.empty())
        return;
    const platform::Font captionFont = platform::Font::make("Arial", 11, 0, 0, 700, true);
    for (const ShadedZone& zone : zones) {
        // The band edges use the same mapping as the points, so a band from 2 to 4 covers the
        // curves exactly between those abscissae.
        const int x1 = xLeft + ToCoord((zone.from - xFirst) * scaleX);
        const int x2 = xLeft + ToCoord((zone.to - xFirst) * scaleX);
        dc.selectPen(zone.outlinePen);
        dc.selectBrush(zone.fillBrush);
        dc.rectangle(x1, yTop, x2, yBottom);
        dc.selectFont(captionFont);
        dc.setTextColour(zone.labelColour);
        dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
        // Transparent text lets the hatching show between the letters. The previous mode is
        // restored for each zone, so it does not leak into later drawing.
        const platform::BackgroundMode oldMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
        // The caption follows its own band, 5 units in from the left edge. The labelX that
        // MakeZone stores is the same for each band and would pile the captions up.
        dc.textOut(xLeft + 5 + ToCoord((zone.from - xFirst) * scaleX), ToCoord(zone.labelY), zone.label);
        dc.setBackgroundMode(oldMode);
    }
}

namespace {
// The default style's labels rise at 45° so that they read on the upright page (at 135° they stood
// upside down): each value label ends at the axis on its grid line, each abscissa label ends at its
// tick below the frame.
constexpr int kSlantedLabels = 450;
// The flags are held as int because DrawCurveDiagram takes its alignments as int and casts them to
// unsigned when it sets them.
constexpr int kSlantedValueAlign = static_cast<int>(platform::TextAlign::Right | platform::TextAlign::Bottom);
constexpr int kSlantedAbscissaAlign = static_cast<int>(platform::TextAlign::Right | platform::TextAlign::Top);
} // namespace

void DrawCurveDiagramDefaultStyle(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                                  const std::vector<double>& abscissae, const CurveList& curves,
                                  const std::vector<double>& factors, bool includeZero,
                                  const std::vector<platform::Pen>& pens, const std::vector<ShadedZone>& zones,
                                  bool logScale)
{
    // With markers off the final radius of 0 is not used.
    DrawCurveDiagram(dc, xLeft, xRight, yTop, yBottom, abscissae, curves, factors, includeZero, pens, kSlantedValueAlign,
                     kSlantedAbscissaAlign, kSlantedLabels, kSlantedLabels, zones, logScale, false, 0);
}

void DrawCurveDiagramSimple(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                            const std::vector<double>& abscissae, const CurveList& curves,
                            const std::vector<double>& factors, const std::vector<platform::Pen>& pens)
{
    DrawCurveDiagramDefaultStyle(dc, xLeft, xRight, yTop, yBottom, abscissae, curves, factors, true, pens, {}, false);
}

void DrawCurveDiagramSimpleLog(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                               const std::vector<double>& abscissae, const CurveList& curves,
                               const std::vector<double>& factors, const std::vector<platform::Pen>& pens,
                               bool logScale)
{
    // Zero is requested on the logarithmic scale as well, but DrawCurveDiagram raises the minimum
    // to 0.1 afterwards, so the axis still starts there.
    DrawCurveDiagramDefaultStyle(dc, xLeft, xRight, yTop, yBottom, abscissae, curves, factors, true, pens, {}, logScale);
}

void DrawCurveDiagramWithZones(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                               const std::vector<double>& abscissae, const CurveList& curves,
                               const std::vector<double>& factors, const std::vector<platform::Pen>& pens,
                               const std::vector<ShadedZone>& zones, bool logScale)
{
    DrawCurveDiagram(dc, xLeft, xRight, yTop, yBottom, abscissae, curves, factors, true, pens, kSlantedValueAlign,
                     kSlantedAbscissaAlign, kSlantedLabels, kSlantedLabels, zones, logScale, false, 0);
}

void DrawCurveDiagramStyled(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                            const std::vector<double>& abscissae, const CurveList& curves,
                            const std::vector<double>& factors, bool includeZero,
                            const std::vector<platform::Pen>& pens, int valueLabelAlign, int abscissaLabelAlign,
                            int labelEscapement, bool markers, int markerRadius)
{
    DrawCurveDiagram(dc, xLeft, xRight, yTop, yBottom, abscissae, curves, factors, includeZero, pens, valueLabelAlign,
                     abscissaLabelAlign, labelEscapement, labelEscapement, {}, false, markers, markerRadius);
}

void DrawOneCurve(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                  const std::vector<double>& abscissae, const std::vector<double>& values, double factor)
{
    // The braces build one-element lists, copying the values, so curve, factor and pen meet at
    // index 0.
    DrawCurveDiagramSimple(dc, xLeft, xRight, yTop, yBottom, abscissae, {values}, {factor}, {g_TableStylos.m_pens[30]});
}

void DrawTwoCurves(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                   const std::vector<double>& abscissae, const std::vector<double>& values1, double factor1,
                   const std::vector<double>& values2, double factor2)
{
    // Curves, factors and pens are matched by position, so their order must change together. The
    // second curve is drawn over the first.
    DrawCurveDiagramSimple(dc, xLeft, xRight, yTop, yBottom, abscissae, {values1, values2}, {factor1, factor2},
                           {g_TableStylos.m_pens[30], g_TableStylos.m_pens[22]});
}

namespace {

enum class ZoneKind { Red, Green };

// Builds a band whose kind sets colour, hatch direction and caption height. For a box from 100 to
// 400 a red caption starts at y 105 and a green one at 385, so the two kinds stay apart even where
// their bands overlap.
ShadedZone MakeZone(ZoneKind kind, double from, double to, std::string label, int xLeft, int yTop, int yBottom)
{
    const bool red = kind == ZoneKind::Red;
    const int r = red ? 200 : 20;
    const int g = red ? 20 : 200;
    ShadedZone z;
    z.from = from;
    z.to = to;
    z.outlinePen = platform::Pen::solid(1, platform::Colour::argb(128, r, g, 20));
    // The hatch lines are partly transparent and the background has alpha 0, so the curves drawn
    // before the band remain visible through it.
    z.fillBrush = platform::Brush::hatched(red ? platform::HatchStyle::BackwardDiagonal : platform::HatchStyle::ForwardDiagonal,
                                           platform::Colour::argb(75, r, g, 20), platform::Colour::argb(0, 255, 255, 255));
    z.label = std::move(label);
    z.labelX = static_cast<float>(xLeft + 5);
    z.labelY = static_cast<float>(red ? yTop + 5 : yBottom - 15);
    z.labelColour = platform::Colour::argb(200, r, g, 20);
    return z;
}

} // namespace

void DrawTwoCurvesWithZones(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                            const std::vector<double>& abscissae, const std::vector<double>& values1, double factor1,
                            const std::vector<double>& values2, double factor2, int showZones,
                            const DepthIntervals& intervals)
{
    std::vector<ShadedZone> zones;
    // Any flag value other than 1 leaves the list empty, and the diagram then ends after the
    // curves.
    if (showZones == 1)
        for (const auto& [from, to] : intervals)
            zones.push_back(MakeZone(ZoneKind::Red, from, to, GetText(32098), xLeft, yTop, yBottom));
    DrawCurveDiagramWithZones(dc, xLeft, xRight, yTop, yBottom, abscissae, {values1, values2}, {factor1, factor2},
                              {g_TableStylos.m_pens[30], g_TableStylos.m_pens[22]}, zones, false);
}

void DrawTwoCurvesWithTwoZoneKinds(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                                   const std::vector<double>& abscissae, const std::vector<double>& values1,
                                   double factor1, const std::vector<double>& values2, double factor2,
                                   int showZones1, const DepthIntervals& intervals1, int showZones2,
                                   const DepthIntervals& intervals2)
{
    // Both kinds go into one list that is painted in order, so where bands overlap the green ones
    // lie over the red.
    std::vector<ShadedZone> zones;
    if (showZones1 == 1)
        for (const auto& [from, to] : intervals1)
            zones.push_back(MakeZone(ZoneKind::Red, from, to, GetText(32096), xLeft, yTop, yBottom));
    if (showZones2 == 1)
        for (const auto& [from, to] : intervals2)
            zones.push_back(MakeZone(ZoneKind::Green, from, to, GetText(32097), xLeft, yTop, yBottom));
    DrawCurveDiagramWithZones(dc, xLeft, xRight, yTop, yBottom, abscissae, {values1, values2}, {factor1, factor2},
                              {g_TableStylos.m_pens[30], g_TableStylos.m_pens[22]}, zones, false);
}
