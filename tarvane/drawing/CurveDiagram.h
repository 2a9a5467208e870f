#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/Brush.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/Pen.h"

namespace platform {
class DeviceContext;
}

// Small XY diagrams of the result pages and calculation notes: curves given as value lists over one
// list of abscissae, in a framed box with a graduated grid, on a linear or decimal logarithmic value
// scale, with optional point markers and translucent hatched bands along the abscissa.
//
// The box is xLeft, xRight, yTop, yBottom in logical units (yTop above yBottom). Point k of every curve
// lies at abscissae[k]; only the first and last abscissae set the range. Every value of curve j is
// multiplied by factors[j] (1 when the list is shorter) and drawn with pens[j] (pen entry 0 when the list
// is shorter).
//
// Guards: no abscissa or no finite value draws the frame alone; a value range or abscissa range of zero
// width gives one grid line; a curve longer than the abscissae stops at the last abscissa; on the
// logarithmic scale a value at or below 0.1 is drawn at the bottom of the axis.

// One shaded band across the full height of the box, from `from` to `to` in abscissa units.
struct ShadedZone {
    double from = 0.0;
    double to = 0.0;
    platform::Pen outlinePen;
    platform::Brush fillBrush;
    std::string label;
    float labelX = 0.0f; // as the builder computed it; the drawing places the caption itself
    float labelY = 0.0f; // y of the caption's top
    platform::Colour labelColour;
};

using CurveList = std::vector<std::vector<double>>;
using DepthIntervals = std::vector<std::pair<double, double>>;

void DrawCurveDiagram(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                      const std::vector<double>& abscissae, const CurveList& curves, const std::vector<double>& factors,
                      bool includeZero, const std::vector<platform::Pen>& pens, int valueLabelAlign,
                      int abscissaLabelAlign, int valueLabelEscapement, int abscissaLabelEscapement,
                      const std::vector<ShadedZone>& zones, bool logScale, bool markers, int markerRadius);

// Value labels bottom-left, abscissa labels bottom-right, both slanted at 135 degrees, no markers.
void DrawCurveDiagramDefaultStyle(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                                  const std::vector<double>& abscissae, const CurveList& curves,
                                  const std::vector<double>& factors, bool includeZero,
                                  const std::vector<platform::Pen>& pens, const std::vector<ShadedZone>& zones,
                                  bool logScale);
// The default style, zero kept, no zones, linear.
void DrawCurveDiagramSimple(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                            const std::vector<double>& abscissae, const CurveList& curves,
                            const std::vector<double>& factors, const std::vector<platform::Pen>& pens);
void DrawCurveDiagramSimpleLog(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                               const std::vector<double>& abscissae, const CurveList& curves,
                               const std::vector<double>& factors, const std::vector<platform::Pen>& pens,
                               bool logScale);
void DrawCurveDiagramWithZones(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                               const std::vector<double>& abscissae, const CurveList& curves,
                               const std::vector<double>& factors, const std::vector<platform::Pen>& pens,
                               const std::vector<ShadedZone>& zones, bool logScale);
// No zones, linear; one escapement for both label fonts.
void DrawCurveDiagramStyled(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                            const std::vector<double>& abscissae, const CurveList& curves,
                            const std::vector<double>& factors, bool includeZero,
                            const std::vector<platform::Pen>& pens, int valueLabelAlign, int abscissaLabelAlign,
                            int labelEscapement, bool markers, int markerRadius);

// One curve in pen entry 30 (solid orange).
void DrawOneCurve(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                  const std::vector<double>& abscissae, const std::vector<double>& values, double factor);
// Two curves: pen entry 30 (solid orange), then pen entry 22 (dotted green).
void DrawTwoCurves(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                   const std::vector<double>& abscissae, const std::vector<double>& values1, double factor1,
                   const std::vector<double>& values2, double factor2);
// The two curves and, when showZones is 1, one red band (caption text 32098) per interval.
void DrawTwoCurvesWithZones(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                            const std::vector<double>& abscissae, const std::vector<double>& values1, double factor1,
                            const std::vector<double>& values2, double factor2, int showZones,
                            const DepthIntervals& intervals);
// The two curves, red bands (text 32096) for the first intervals and green bands (text 32097) for the
// second, each list when its flag is 1.
void DrawTwoCurvesWithTwoZoneKinds(platform::DeviceContext& dc, int xLeft, int xRight, int yTop, int yBottom,
                                   const std::vector<double>& abscissae, const std::vector<double>& values1,
                                   double factor1, const std::vector<double>& values2, double factor2,
                                   int showZones1, const DepthIntervals& intervals1, int showZones2,
                                   const DepthIntervals& intervals2);
