/*
 * Draws the sheet through a device context, with one set of sheet coordinates serving screen and
 * paper. The problem's mode picks the orientation, and PaintSheet places the logo, the title strip
 * and the caller's figures accordingly. Positions go through SheetTransform::Map, while pen width
 * and text height are scaled separately in DrawTitleBlock. The drawing code must therefore accept
 * corners that come out reversed when y runs upwards.
 */
#include "corvex/SheetPainter.h"

#include <algorithm>
#include <cmath>

#include "corvex/ProblemRecords.h"

namespace corvex {

namespace {

platform::Brush HollowBrush()
{
    platform::Brush b;
    b.style = platform::BrushStyle::Null;
    return b;
}

}  // namespace

platform::Point SheetTransform::Map(double x, double y) const
{
    // A value of a problem may put a point far off the sheet: held there, never past an int.
    return {platform::ToCoord((OriginX + x) * Scale), platform::ToCoord((OriginY + y) * YSign * Scale)};
}

// The origin is added before scaling, so the 20 is in sheet units: on a landscape sheet, point (0,
// 0) maps to (360, -360).
SheetTransform SheetTransform::ForPrinter(int mode) { return {20, 20, SheetIsPortrait(mode) ? 13.0 : 18.0, -1}; }

bool SheetIsPortrait(int mode) { return mode == kModeOstrel; }

// The ends already include the origin, unlike the other drawing calls here: it is subtracted
// before Map adds it back. From 0 to 10 the dashes are 0-2, 4-6 and 8-10; to 9, the last is
// dropped. When y1 < y2 the line is drawn at x1 and x2 only serves the order test.
void DrawDottedLine(platform::DeviceContext& dc, const SheetTransform& t, int x1, int y1, int x2, int y2)
{
    if (x1 > x2 || y1 > y2)
        return;
    if (y1 == y2) {
        for (int x = x1; x + 2 <= x2; x += 4) {
            dc.moveTo(t.Map(x - t.OriginX, y1 - t.OriginY));
            dc.lineTo(t.Map(x + 2 - t.OriginX, y1 - t.OriginY));
        }
    } else {
        for (int y = y1; y + 2 <= y2; y += 4) {
            dc.moveTo(t.Map(x1 - t.OriginX, y - t.OriginY));
            dc.lineTo(t.Map(x1 - t.OriginX, y + 2 - t.OriginY));
        }
    }
}

void DrawTitleBlock(platform::DeviceContext& dc, const SheetTransform& t, int mode, int x, int y, int length)
{
    const bool vertical = !SheetIsPortrait(mode);
    const int w = vertical ? 40 : length;
    const int h = vertical ? length : 40;
    const platform::Pen previousPen =
        dc.selectPen(platform::Pen::solid(std::max(1, static_cast<int>(t.Scale)), platform::Colour::black()));
    // The strip is outlined only, so figures already painted beneath it on a landscape sheet stay
    // visible.
    const platform::Brush previousBrush = dc.selectBrush(HollowBrush());
    const platform::Point a = t.Map(x, y);
    const platform::Point b = t.Map(x + w, y + h);
    // With YSign at -1 the second corner has the smaller y, hence the min and max.
    dc.rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));

    // A small mark near the start of the strip, then the program's name along it.
    const platform::Point m1 = vertical ? t.Map(x + 12, y + length - 28) : t.Map(x + 12, y + 12);
    // For the landscape strip at (55, 0), length 600, the mark spans (67, 572) to (83, 588),
    // centred across the 40-unit width.
    const platform::Point m2 = vertical ? t.Map(x + 28, y + length - 12) : t.Map(x + 28, y + 28);
    dc.ellipse(std::min(m1.x, m2.x), std::min(m1.y, m2.y), std::max(m1.x, m2.x), std::max(m1.y, m2.y));
    const int height = static_cast<int>(std::lround(14 * t.Scale));
    const platform::Font previousFont =
        dc.selectFont(platform::Font::make("Arial", height, 0, vertical ? 900 : 0, 700));
    const unsigned previousAlign = dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Baseline);
    const platform::BackgroundMode previousMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const std::string text = std::string("Pescadin ") + kProgramVersion + " - Corvex";
    if (vertical)
        dc.textOut(t.Map(x + 26, y + length - 40), text);
    else
        dc.textOut(t.Map(x + 40, y + 26), text);
    dc.setBackgroundMode(previousMode);
    dc.setTextAlign(previousAlign);
    dc.selectFont(previousFont);
    dc.selectBrush(previousBrush);
    dc.selectPen(previousPen);
}

void PaintSheet(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& problem,
                const SheetLogos& logos, const FigurePainter& figures)
{
    const int mode = problem.ProblemMode;
    auto drawLogo = [&](const std::optional<platform::Image>& image, int x, int y, int w, int h) {
        if (!image)
            return;
        const platform::Point a = t.Map(x, y);
        const platform::Point b = t.Map(x + w, y + h);
        dc.drawImage(*image, platform::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                            std::max(a.y, b.y)});
    };
    if (SheetIsPortrait(mode)) {
        drawLogo(logos.horizontal, 2, 1080, 199, 39);
        DrawTitleBlock(dc, t, mode, 0, 990, 800);
    }
    if (figures)
        figures(dc, t, problem);
    // The landscape strip goes over the figures, whereas the portrait one is painted before them.
    if (!SheetIsPortrait(mode)) {
        drawLogo(logos.vertical, 1, 1, 30, 150);
        DrawTitleBlock(dc, t, mode, 55, 0, 600);
    }
}

}  // namespace corvex
