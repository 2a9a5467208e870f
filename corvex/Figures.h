#pragma once
// The figures of the Corvex sheet, drawn through the device context in sheet units (x to the
// right, y downwards, origin at the sheet's top-left corner) and sent to the device through the
// view's SheetTransform. One set of routines serves the screen, the print preview and paper.
//
// - landscape sheet (bending pile, single pile): DrawSheetFrame, then the depth plots of the
//   bending pile (DrawStationPlot 1..3, DrawMomentPlot), or the single pile's profiles
//   (DrawPilePropertiesPlot 1..5) or its load-displacement curve;
// - portrait sheet (pile group): the three pictures, DrawGroupSheetFrame and DrawGroupTables.
//
// The figures only read the problem. A plot whose scale cannot be worked out (a zero or
// non-finite extent or length) is left out, so no coordinate that is not finite reaches the
// device.

#include <string>

#include "corvex/SheetPainter.h"
#include "platform/gfx/DeviceContext.h"

namespace corvex {

struct CorvexProblem;

// The tick step of an axis of extent r: r x factor cut to its leading significant digit
// (12.3456 -> 10, 0.0321 -> 0.03, 0 -> 0).
double TickStep(double extent, double factor);

// A tick or marker value with `digits` significant digits, written with its digits whatever its
// magnitude (15 gives "15", 0.5 "0.5", 123456 with three "123000", 2e-5 "0.00002"), a negative zero as 0.
std::string TickLabel(int digits, double value);

// A label of an axis whose ticks stand `step` apart, with the decimals the step needs and no more, the
// same on every tick of the axis (a step of 10 gives "0", "10", "20"; 0.2 "0.0", "0.2"; 0.0005 "0.0000",
// "0.0005"), a negative zero as 0.
std::string StepLabel(double value, double step);

// The font roles of the figures. Heights: screen in sheet units, printer in twips of the
// original paper layout (scaled to the device by the transform).
enum class FontRole {
    StripSmall,
    StripLarge,
    Caption,
    Label,
    AxisTitle,
    Tick,
    GroupTitle,
    GroupComment,
    GroupHeading,
    GroupNumber,
    GroupSlant,
};
// The font of a role on this device for this transform and the sheet of `mode` (the paper
// heights are twips of that sheet's layout). Turned text keeps its screen angle on paper too:
// the device turns text as seen on the output, whatever way its y axis runs.
platform::Font FigureFont(FontRole role, const platform::DeviceContext& dc, const SheetTransform& t, int mode);

struct FigurePens {
    static constexpr platform::Colour Black{0, 0, 0};
    static constexpr platform::Colour Grey{160, 160, 160};
    static constexpr platform::Colour Blue{0, 0, 255};
    static constexpr platform::Colour Green{50, 200, 0};
    static constexpr platform::Colour Red{255, 0, 0};
    static constexpr platform::Colour Orange{255, 128, 0};
    static constexpr platform::Colour Purple{170, 0, 170};
    static constexpr platform::Colour LightBlue{0, 128, 200};
};

void DrawSheetFrame(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p);
void DrawStationPlot(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p, int plot);
void DrawMomentPlot(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p);
void DrawPilePropertiesPlot(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p, int plot);
void DrawLoadDisplacementCurve(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p);
void DrawGroupPictures(platform::DeviceContext& dc, const SheetTransform& t);
void DrawGroupSheetFrame(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p);
void DrawGroupTables(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p);

// Every figure of the problem's mode in the sheet's order (the view's figure painter).
void DrawFigures(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p);

}  // namespace corvex
