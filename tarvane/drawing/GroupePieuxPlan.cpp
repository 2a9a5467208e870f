// Plan drawing of the pile group: the cap seen from above with its piles, the axes and a one-metre bar.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/DrawingMath.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/GroupePieux.h"

namespace {

// Turns (x, y) by theta degrees about (cx, cy); a positive angle turns clockwise on the screen.
platform::Point Turned(double x, double y, double cx, double cy, double theta)
{
    CPointReel p(x, y);
    p.RotateAbout(CPointReel(cx, cy), theta);
    return {ToCoord(p.dX), ToCoord(p.dY)};
}

} // namespace

void CGroupePieux::DrawPlanUnselected(platform::DeviceContext& dc, int left, int top, int right, int bottom) const
{
    DrawPlan(dc, left, top, right, bottom, -1);
}

void CGroupePieux::DrawPlan(platform::DeviceContext& dc, int left, int top, int right, int bottom, int highlighted) const
{
    dc.selectBrush(platform::Brush::white());
    dc.selectPen(platform::Pen::null());
    dc.rectangle(left, top, right, bottom);
    const int piles = std::min({nNbPieux, static_cast<int>(vPieux.size()), static_cast<int>(vPositions.size())});
    if (piles <= 0)
        return;

    g_TableStylos.SelectPen(dc, 0);
    const int m = (right - left) / 18;
    const int x0 = left + m;
    const int y0 = top + m;
    const double A = dBSemelle;
    const double Bc = CapIsCircular() ? A : dLSemelle;
    // A cap without extent has no scale: the plan stays blank rather than divide by zero.
    if (!(A > 0) || !(Bc > 0))
        return;
    // The plan spans the cap and every pile: a pile placed beyond the cap is drawn where it stands
    // rather than cut off by the picture's edge (with every pile on the cap, the plan is the cap's).
    double ex = 0.5 * A, ey = 0.5 * Bc; // half-extents of the plan (m)
    for (int i = 0; i < piles; ++i) {
        const CFondationProf& pile = vPieux[i];
        const double B = pile.GetWidthAtDepth(pile.dProfBase - pile.dLongueur);
        const double reach = pile.nTypeSection == 0 ? 0.5 * B
                             : pile.nTypeSection == 1 || pile.nTypeSection == 2 ? 0.5 * std::hypot(B, pile.dL)
                                                                                : 0.5 * std::sqrt(2.0);
        if (std::isfinite(vPositions[i].dX) && std::isfinite(reach))
            ex = std::max(ex, std::fabs(vPositions[i].dX) + reach);
        if (std::isfinite(vPositions[i].dY) && std::isfinite(reach))
            ey = std::max(ey, std::fabs(vPositions[i].dY) + reach);
    }
    const double s = std::min((right - left - 2 * m) / (2 * ex), (bottom - top - 2 * m) / (2 * ey));
    if (!(s > 0) || !std::isfinite(s))
        return;
    // Written so that a plan of the cap alone gives the very pixels it always gave.
    const double cx = x0 + ex * s, cy = y0 + ey * s; // the cap's centre

    dc.selectBrush(platform::Brush::white());
    const platform::Rect cap{ToCoord(x0 + (ex - 0.5 * A) * s), ToCoord(y0 + (ey - 0.5 * Bc) * s),
                             ToCoord(x0 + (ex + 0.5 * A) * s), ToCoord(y0 + (ey + 0.5 * Bc) * s)};
    if (CapIsCircular())
        dc.ellipse(cap);
    else
        dc.rectangle(cap);

    const int xc = ToCoord(cx);
    const int yc = ToCoord(cy);
    const int xr = xc + ToCoord(0.5 * A * s);
    const int yb = yc + ToCoord(0.5 * Bc * s);
    g_TableStylos.SelectBrush(dc, 5);
    DrawArrow(xc, yc, xc, yb + m - 2, 1, dc, 3);
    DrawArrow(xc, yc, xr + m - 2, yc, 1, dc, 3);
    g_TablePolices.SelectFont(dc, 9);
    dc.setTextColour(g_TablePolices.Colour(0));
    // Beside the Y arrow just below the cap's edge, clear of it.
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    dc.textOut(xc + 4, yb + 3, "Y");
    dc.setTextAlign(platform::TextAlign::Right | platform::TextAlign::Bottom);
    dc.textOut(xr + m - 6, yc - 4, "X");

    const int ys = y0 - m / 2;
    const int xs = x0 - m / 2 + 50;
    const int xs1 = ToCoord(xs + s);
    dc.moveTo(xs, ys);
    dc.lineTo(xs1, ys);
    dc.lineTo(xs1, top);
    dc.moveTo(xs, ys);
    dc.lineTo(xs, top);
    g_TablePolices.SelectFont(dc, 19);
    dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Bottom);
    dc.textOut(ToCoord(xs + 0.5 * s), ys, "1 m.");

    for (int i = 0; i < piles; ++i) {
        const CFondationProf& pile = vPieux[i];
        const double px = (ex + vPositions[i].dX) * s + x0;
        const double py = (ey + vPositions[i].dY) * s + y0;
        const double theta = i < static_cast<int>(vAngle2.size()) ? vAngle2[i] : 0.0;
        const double B = pile.GetWidthAtDepth(pile.dProfBase - pile.dLongueur);
        const double hb = 0.5 * B * s;
        const double hl = 0.5 * pile.dL * s;
        dc.setTextColour(g_TablePolices.Colour(0));
        g_TablePolices.SelectFont(dc, 9);
        g_TableStylos.SelectBrush(dc, 4);
        g_TableStylos.SelectPen(dc, 27);
        double e = 0.5 * s;
        double h1 = 0.5 * s;
        double h2 = 0.5 * s;
        const int kind = pile.nTypeSection;
        if (kind == 0) {
            dc.ellipse(ToCoord(px - hb), ToCoord(py - hb), ToCoord(px + hb), ToCoord(py + hb));
            e = h1 = h2 = hb;
        } else if (kind == 1 || kind == 2) {
            std::vector<platform::Point> outline;
            if (kind == 1) {
                for (const auto& [dx, dy] : {std::pair{-hl, -hb}, {hl, -hb}, {hl, hb}, {-hl, hb}})
                    outline.push_back(Turned(px + dx, py + dy, px, py, theta));
            } else {
                const double f = std::trunc(0.3 * hl);
                const double wb = 0.5 * std::trunc(0.3 * hb);
                const std::pair<double, double> corners[] = {
                    {-hb, -hl}, {hb, -hl}, {hb, -hl + f}, {wb, -hl + f}, {wb, hl - f}, {hb, hl - f},
                    {hb, hl}, {-hb, hl}, {-hb, hl - f}, {-wb, hl - f}, {-wb, -hl + f}, {-hb, -hl + f}};
                for (const auto& [dx, dy] : corners)
                    outline.push_back(Turned(px + dx, py + dy, px, py, theta));
            }
            dc.polygon(outline);
            const double t = theta * 3.141592653589793 / 180.0;
            e = 0.5 * s * (B * std::cos(t) + pile.dL * std::sin(t));
            h1 = hl;
            h2 = hb;
        } else {
            dc.rectangle(ToCoord(px - 0.5 * s), ToCoord(py - 0.5 * s), ToCoord(px + 0.5 * s), ToCoord(py + 0.5 * s));
        }
        // The pile's number below it, or above it where the cap's lower edge would run through it.
        const std::string number = platform::StringPrintf("%d", i + 1);
        const int below = ToCoord(py + e + 5);
        if (!CapIsCircular() && below < cap.bottom && below + dc.textExtent(number).height > cap.bottom) {
            dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Bottom);
            dc.textOut(ToCoord(px), ToCoord(py - e - 5), number);
        } else {
            dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Top);
            dc.textOut(ToCoord(px), below, number);
        }

        if (i == highlighted) {
            g_TableStylos.SelectBrush(dc, 6);
            g_TableStylos.SelectPen(dc, 21);
            dc.setTextColour(g_TablePolices.Colour(6));
            const platform::Point p1 = Turned(ToCoord(px + h1) + 10, ToCoord(py), px, py, theta);
            const platform::Point p2 = Turned(ToCoord(px), ToCoord(py - h2) - 15, px, py, theta);
            DrawArrow(ToCoord(px), ToCoord(py), p1.x, p1.y, 1, dc, 3);
            DrawArrow(ToCoord(px), ToCoord(py), p2.x, p2.y, 1, dc, 3);
            const platform::BackgroundMode old = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
            dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
            dc.textOut(p1.x + 5, p1.y + 5, "w");
            dc.textOut(p2.x + 5, p2.y + 5, "v");
            dc.setBackgroundMode(old);
        }
    }
}
