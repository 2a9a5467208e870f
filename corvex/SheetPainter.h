#pragma once
// The sheet of Corvex drawn through a device context: the transform from sheet units to the
// device (panning on screen, 20 units from the printable corner on paper, the printer's scale
// and upward y), the user's logo and the product strip. The figures of each mode are drawn
// between them by the figure routines, handed in as a callback.
//
// A sheet point (x, y) goes to the device as
//   (trunc((OriginX + x) * Scale), trunc((OriginY + y) * YSign * Scale)).

#include <functional>
#include <optional>
#include <string>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Image.h"

namespace corvex {

struct CorvexProblem;

struct SheetTransform {
    int OriginX = 0;
    int OriginY = 0;
    double Scale = 1.0;
    int YSign = 1;

    platform::Point Map(double x, double y) const;
    // On paper: 18 device units (twips) per sheet unit for the landscape sheets, 13 for the
    // portrait one, y counted upwards, 20 units from the printable corner.
    static SheetTransform ForPrinter(int mode);
    static SheetTransform ForScreen(int originX, int originY) { return {originX, originY, 1.0, 1}; }
};

// True for the portrait sheet (pile group), false for the landscape ones.
bool SheetIsPortrait(int mode);

// Dotted horizontal (y1 == y2) or vertical line: dashes of 2 units every 4, from the first point;
// a dash that would pass the end is not drawn; nothing when x1 > x2 or y1 > y2.
void DrawDottedLine(platform::DeviceContext& dc, const SheetTransform& t, int x1, int y1, int x2, int y2);

// The product strip: vertical from (x, y), 40 wide (landscape sheets), or horizontal, 40 high
// (portrait sheet), `length` long, with the program's identification.
void DrawTitleBlock(platform::DeviceContext& dc, const SheetTransform& t, int mode, int x, int y, int length);

struct SheetLogos {
    std::optional<platform::Image> vertical;    // "utilisateur_ver.bmp", landscape sheets
    std::optional<platform::Image> horizontal;  // "utilisateur_hor.bmp", portrait sheet
};

using FigurePainter = std::function<void(platform::DeviceContext&, const SheetTransform&, const CorvexProblem&)>;

// The whole sheet of the problem's mode: the figures (when given), the logo and the strip.
void PaintSheet(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& problem,
                const SheetLogos& logos, const FigurePainter& figures);

}  // namespace corvex
