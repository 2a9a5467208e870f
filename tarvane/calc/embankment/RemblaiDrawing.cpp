// The embankment in plan and in cross-section, for its dialog, the data sketch and the result pages.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/calc/embankment/EmbankmentOutline.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/SelectionCroquis.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Remblai.h"
#include "tarvane/model/Rounding.h"

namespace {

// Table entries used here.
constexpr int kPenBlack = 0;
constexpr int kPenBlue = 4;
constexpr int kPenHighlight = 12;
constexpr int kPenGreen = 21;
constexpr int kPenOrange = 30;
constexpr int kBrushBlue = 0;
constexpr int kBrushRed = 2;
constexpr int kBrushGrey = 4;
constexpr int kBrushBlack = 5;
constexpr int kBrushGreen = 6;
constexpr int kBrushOrange = 7;
constexpr int kBrushBrown = 8;
constexpr int kColourBlue = 2;
constexpr int kColourGreen = 6;
constexpr int kColourOrange = 7;

int Trunc(double v)
{
    return static_cast<int>(std::trunc(v));
}

// A straight line through two plan points, as y of x or x of y.
double YOnLine(double xa, double ya, double xb, double yb, double x)
{
    return xb == xa ? ya : ya + (yb - ya) * (x - xa) / (xb - xa);
}
double XOnLine(double xa, double ya, double xb, double yb, double y)
{
    return yb == ya ? xa : xa + (xb - xa) * (y - ya) / (yb - ya);
}

// Plan to screen, the back at the top: (X0 + s X, Y0 - s Y) with the origin X0 = left - s x3L,
// Y0 = top + s yBack at the centre of the crest. A coordinate is truncated only once scaled, and it is
// measured from the box's own edge (left + s (X - x3L)), so the toe drawn on the edge of its box stays
// on it instead of a pixel outside.
struct PlanFrame {
    double s = 1.0;
    double left = 0.0, x3L = 0.0; // box left (pixels) and the plan x drawn there (m)
    double top = 0.0, yBack = 0.0; // box top (pixels) and the plan y drawn there (m)
    double ScreenX(double X) const { return left + s * (X - x3L); }
    double ScreenY(double Y) const { return top + s * (yBack - Y); }
    platform::Point At(double X, double Y) const { return {Trunc(ScreenX(X)), Trunc(ScreenY(Y))}; }
};

void Polygon(platform::DeviceContext& dc, const PlanFrame& f, std::initializer_list<std::pair<double, double>> pts)
{
    std::vector<platform::Point> screen;
    for (const auto& p : pts)
        screen.push_back(f.At(p.first, p.second));
    dc.polygon(screen);
}

void Line(platform::DeviceContext& dc, const PlanFrame& f, double xa, double ya, double xb, double yb)
{
    dc.moveTo(f.At(xa, ya));
    dc.lineTo(f.At(xb, yb));
}

// Where a row of ticks points on the screen.
enum class Towards { Up, Down, Left, Right };

// A row of slope ticks along an edge. The edge runs from `from` to `to` in its own coordinate (x for a
// back or front edge, y for a left or right one; `to` may lie below `from`); edgePoint gives the plan
// point of the edge at a coordinate. Ticks alternate long and short, the first one step in from the
// start; the step is a third of the long tick, in metres.
void TickRow(platform::DeviceContext& dc, const PlanFrame& f, double from, double to,
             const std::function<std::pair<double, double>(double)>& edgePoint, Towards towards, int longTick,
             int shortTick)
{
    const double step = longTick / (3.0 * f.s);
    if (!(step > 0.0))
        return;
    const double dir = to >= from ? 1.0 : -1.0;
    int k = 1;
    for (double c = from + dir * step; dir * (to - c) > 0.0; c = from + dir * step * ++k) {
        const auto p = edgePoint(c);
        const platform::Point a = f.At(p.first, p.second);
        const int len = (k % 2 == 1) ? longTick : shortTick;
        platform::Point b = a;
        switch (towards) {
        case Towards::Up: b.y -= len; break;
        case Towards::Down: b.y += len; break;
        case Towards::Left: b.x -= len; break;
        case Towards::Right: b.x += len; break;
        }
        dc.moveTo(a);
        dc.lineTo(b);
    }
}

// Tick lengths of a face of narrowest horizontal width w (m): 16 and 8 pixels at most.
int LongTick(double w, double s, double divisor = 1.25)
{
    return std::min(16, Trunc(w * s / divisor));
}
int ShortTick(double w, double s, double divisor = 2.5)
{
    return std::min(8, Trunc(w * s / divisor));
}

} // namespace

void CRemblai::DrawPlan(platform::DeviceContext& dc, int x, int y, int width, int height, int /*nInutilise*/) const
{
    const EmbankmentOutline o = EmbankmentOutline::Of(*this);
    const double toeWidth = o.x3R - o.x3L;
    const double yBack = std::max(o.y3BL, o.y3BR);
    const double depthSpan = yBack - std::min(o.y3FL, o.y3FR);
    // Nothing sensible to draw without a base width.
    if (!(toeWidth > 0.0) || !std::isfinite(toeWidth))
        return;
    PlanFrame f;
    f.s = RoundToDecimals(width / toeWidth, 3);
    if (depthSpan > 0.0 && height / depthSpan < f.s)
        f.s = RoundToDecimals(height / depthSpan, 3);
    if (!(f.s > 0.0))
        return;
    f.left = x;
    f.x3L = o.x3L;
    f.top = y;
    f.yBack = yBack;
    const double s = f.s;

    // Outlines: toe, outer edge of the berm, foot of the upper slopes, crest, and the corner lines.
    g_TableStylos.SelectPen(dc, kPenBlack);
    dc.selectBrush(platform::Brush::hollow());
    Polygon(dc, f, {{o.x3L, o.y3BL}, {o.x3R, o.y3BR}, {o.x3R, o.y3FR}, {o.x3L, o.y3FL}});
    Polygon(dc, f, {{o.x2L, o.y2BL}, {o.x1L, o.y2BL}, {o.x1R, o.y2BR}, {o.x2R, o.y2BR}, {o.x2R, o.y2FR},
                    {o.x1R, o.y2FR}, {o.x1L, o.y2FL}, {o.x2L, o.y2FL}});
    Line(dc, f, o.x3L, o.y3BL, o.x2L, o.y2BL);
    Line(dc, f, o.x3R, o.y3BR, o.x2R, o.y2BR);
    Line(dc, f, o.x3R, o.y3FR, o.x2R, o.y2FR);
    Line(dc, f, o.x3L, o.y3FL, o.x2L, o.y2FL);
    Polygon(dc, f, {{o.x1L, o.y1BL}, {o.x1R, o.y1BR}, {o.x1R, o.y1FR}, {o.x1L, o.y1FL}});
    Polygon(dc, f, {{o.cL, o.cB}, {o.cR, o.cB}, {o.cR, o.cF}, {o.cL, o.cF}});
    Line(dc, f, o.x1L, o.y1BL, o.cL, o.cB);
    Line(dc, f, o.x1R, o.y1BR, o.cR, o.cB);
    Line(dc, f, o.x1R, o.y1FR, o.cR, o.cF);
    Line(dc, f, o.x1L, o.y1FL, o.cL, o.cF);

    // Slope hachures, each row along the upper edge of its face and pointing down the slope.
    auto backToeY = [&](double X) { return YOnLine(o.x3L, o.y3BL, o.x3R, o.y3BR, X); };
    auto frontToeY = [&](double X) { return YOnLine(o.x3L, o.y3FL, o.x3R, o.y3FR, X); };
    auto bermBackY = [&](double X) {
        return X < o.x1L ? o.y2BL : X > o.x1R ? o.y2BR : YOnLine(o.x1L, o.y2BL, o.x1R, o.y2BR, X);
    };
    auto bermFrontY = [&](double X) {
        return X < o.x1L ? o.y2FL : X > o.x1R ? o.y2FR : YOnLine(o.x1L, o.y2FL, o.x1R, o.y2FR, X);
    };
    {
        const double w = std::min(backToeY(o.x2L) - o.y2BL, backToeY(o.x2R) - o.y2BR);
        TickRow(dc, f, o.x2L, o.x2R, [&](double X) { return std::make_pair(X, bermBackY(X)); }, Towards::Up,
                LongTick(w, s), ShortTick(w, s));
    }
    {
        const double w = std::min(o.y2FL - frontToeY(o.x2L), o.y2FR - frontToeY(o.x2R));
        TickRow(dc, f, o.x2L, o.x2R, [&](double X) { return std::make_pair(X, bermFrontY(X)); }, Towards::Down,
                LongTick(w, s), ShortTick(w, s));
    }
    {
        const double w = o.x2L - o.x3L;
        TickRow(dc, f, o.y2BL, o.y2FL, [&](double Y) { return std::make_pair(o.x2L, Y); }, Towards::Left,
                LongTick(w, s), ShortTick(w, s));
    }
    {
        const double w = o.x3R - o.x2R;
        TickRow(dc, f, o.y2BR, o.y2FR, [&](double Y) { return std::make_pair(o.x2R, Y); }, Towards::Right,
                LongTick(w, s), ShortTick(w, s));
    }

    // Upper faces. Where a berm stands above the crest the slope rises from the crest to the berm: the
    // row then lies on the slope foot and points towards the crest.
    auto backFootY = [&](double X) { return YOnLine(o.x1L, o.y1BL, o.x1R, o.y1BR, X); };
    auto frontFootY = [&](double X) { return YOnLine(o.x1L, o.y1FL, o.x1R, o.y1FR, X); };
    auto backLeftCornerY = [&](double X) { return YOnLine(o.cL, o.cB, o.x1L, o.y1BL, X); };
    auto backRightCornerY = [&](double X) { return YOnLine(o.cR, o.cB, o.x1R, o.y1BR, X); };
    auto frontLeftCornerY = [&](double X) { return YOnLine(o.cL, o.cF, o.x1L, o.y1FL, X); };
    auto frontRightCornerY = [&](double X) { return YOnLine(o.cR, o.cF, o.x1R, o.y1FR, X); };
    const bool raisedAcross = o.hL > o.H || o.hR > o.H;
    const double delta = 16.0 / (3.0 * s);
    if (!raisedAcross) {
        const double wb = std::min(backFootY(o.cL) - o.cB, backFootY(o.cR) - o.cB);
        TickRow(dc, f, o.cL, o.cR, [&](double X) { return std::make_pair(X, o.cB); }, Towards::Up, LongTick(wb, s),
                ShortTick(wb, s));
        const double wf = std::min(o.cF - frontFootY(o.cL), o.cF - frontFootY(o.cR));
        TickRow(dc, f, o.cL, o.cR, [&](double X) { return std::make_pair(X, o.cF); }, Towards::Down,
                LongTick(wf, s), ShortTick(wf, s));
    } else {
        const double wb = std::min(o.y1BL - backLeftCornerY(o.x1L + delta), o.y1BR - backRightCornerY(o.x1R - delta));
        TickRow(dc, f, o.x1L, o.x1R, [&](double X) { return std::make_pair(X, backFootY(X)); }, Towards::Down,
                LongTick(wb, s), ShortTick(wb, s));
        const double wf =
            std::min(frontLeftCornerY(o.x1L + delta) - o.y1FL, frontRightCornerY(o.x1R - delta) - o.y1FR);
        TickRow(dc, f, o.x1L, o.x1R, [&](double X) { return std::make_pair(X, frontFootY(X)); }, Towards::Up,
                LongTick(wf, s), ShortTick(wf, s));
    }
    if (!(o.hL > o.H)) {
        const double w = o.cL - o.x1L;
        TickRow(dc, f, o.cB, o.cF, [&](double Y) { return std::make_pair(o.cL, Y); }, Towards::Left, LongTick(w, s),
                ShortTick(w, s));
    } else {
        const double yStart = (2.0 * o.y1BL + o.cB) / 3.0;
        const double yEnd = (2.0 * o.y1FL + o.cF) / 3.0;
        const double w = std::min(XOnLine(o.cL, o.cB, o.x1L, o.y1BL, yStart) - o.x1L,
                                  XOnLine(o.cL, o.cF, o.x1L, o.y1FL, yEnd) - o.x1L);
        TickRow(dc, f, yStart, yEnd, [&](double Y) { return std::make_pair(o.x1L, Y); }, Towards::Right,
                LongTick(w, s), ShortTick(w, s));
    }
    if (!(o.hR > o.H)) {
        const double w = o.x1R - o.cR;
        TickRow(dc, f, o.cB, o.cF, [&](double Y) { return std::make_pair(o.cR, Y); }, Towards::Right,
                LongTick(w, s), ShortTick(w, s));
    } else {
        const double yStart = (2.0 * o.y1BR + o.cB) / 3.0;
        const double yEnd = (2.0 * o.y1FR + o.cF) / 3.0;
        const double w = std::min(o.x1R - XOnLine(o.cR, o.cB, o.x1R, o.y1BR, yStart),
                                  o.x1R - XOnLine(o.cR, o.cF, o.x1R, o.y1FR, yEnd));
        TickRow(dc, f, yStart, yEnd, [&](double Y) { return std::make_pair(o.x1R, Y); }, Towards::Left,
                LongTick(w, s), ShortTick(w, s));
    }

    // Berms of different heights: the step between them, at the foot of the higher one.
    if (o.hL != o.hR) {
        const bool left = o.hL > o.hR;
        const double X = left ? o.x1L : o.x1R;
        const double y2B = left ? o.y2BL : o.y2BR, y1B = left ? o.y1BL : o.y1BR;
        const double y2F = left ? o.y2FL : o.y2FR, y1F = left ? o.y1FL : o.y1FR;
        const Towards towards = left ? Towards::Right : Towards::Left;
        const double w = o.x1R - o.x1L;
        const int longTick = LongTick(w, s, 1.1), shortTick = ShortTick(w, s, 2.2);
        auto along = [&](double Y) { return std::make_pair(X, Y); };
        Line(dc, f, X, y2B, X, y1B);
        TickRow(dc, f, y2B, y1B, along, towards, longTick, shortTick);
        Line(dc, f, X, y2F, X, y1F);
        TickRow(dc, f, y2F, y1F, along, towards, longTick, shortTick);
    }

    // Axes from the centre of the crest.
    const platform::BackgroundMode background = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const double a = 0.7 * std::min(o.x3R, o.y3BR) * s;
    g_TableStylos.SelectPen(dc, kPenBlue);
    g_TableStylos.SelectBrush(dc, kBrushBlue);
    const double X0 = f.ScreenX(0.0);
    const double Y0 = f.ScreenY(0.0);
    const int x0 = Trunc(X0);
    const int y0 = Trunc(Y0);
    DrawArrow(x0, y0, Trunc(X0 + a), y0, 1, dc, 3);
    dc.setTextColour(g_TablePolices.Colour(kColourBlue));
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    dc.textOut(Trunc(X0 + a + 2), Trunc(Y0 + 2), "X");
    g_TableStylos.SelectPen(dc, kPenGreen);
    g_TableStylos.SelectBrush(dc, kBrushGreen);
    DrawArrow(x0, y0, x0, Trunc(Y0 - a), 1, dc, 3);
    dc.setTextColour(g_TablePolices.Colour(kColourGreen));
    dc.textOut(Trunc(X0 + 7), Trunc(Y0 - a), "Y");
    dc.setBackgroundMode(background);
}

void CRemblai::DrawSection(platform::DeviceContext& dc, int x, int y, int width, int height, bool bPurge,
                           double dAspect, double dEchelle) const
{
    const EmbankmentOutline o = EmbankmentOutline::Of(*this);
    const double W = 2.0 * std::max(std::fabs(o.x3L), o.x3R);
    // A crest surcharge is drawn as its height of fill; without a fill weight it has no height.
    const double surchargeHeight = (bSurcharge && dPoidsVolumique > 0.0) ? dSurcharge / dPoidsVolumique : 0.0;
    double Hs = dHauteur;
    if (bSurcharge)
        Hs = std::max(Hs, dHauteur + surchargeHeight);
    if (bPrechargement)
        Hs = std::max(Hs, dHauteur + dHauteurPrechargement);
    Hs = std::max(Hs, dHauteurRisberme[0]);
    if (!bSymetrique)
        Hs = std::max(Hs, dHauteurRisberme[1]);
    if (bPurge)
        Hs += dEpaisseurPurge;

    double sx = 0.0, sy = 0.0;
    if (dEchelle > 0.0) {
        sx = dEchelle;
        sy = dAspect * dEchelle;
    } else {
        // Nothing to fit without a width or a height.
        if (!(W > 0.0) || !(Hs > 0.0) || !(dAspect > 0.0))
            return;
        sx = RoundToDecimals(width / W, 3);
        sy = sx * dAspect;
        if (height / Hs < sy) {
            sy = RoundToDecimals(height / Hs, 3);
            sx = sy / dAspect;
        }
    }
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(Hs))
        return;

    const bool hovered = g_SelectionCroquis.m_kind == 2;
    const int outlinePen = hovered ? kPenHighlight : kPenBlack;
    const int Yb = Trunc(y + (sy * Hs + height) / 2.0 - (bPurge ? sy * dEpaisseurPurge : 0.0));
    const int XL = Trunc(x + (width - sx * W) / 2.0);

    // The section, each point from the previous one by truncated increments.
    platform::Point P[8];
    P[0] = {XL, Yb};
    P[1] = {P[0].x + Trunc(o.rLL * std::fabs(o.hL) * sx), Yb + Trunc(-sy * o.hL)};
    P[2] = {P[1].x + Trunc(sx * o.wL), P[1].y};
    P[3] = {P[2].x + Trunc(o.rUL * std::fabs(o.H - o.hL) * sx), P[1].y + Trunc(-sy * (o.H - o.hL))};
    P[4] = {P[3].x + Trunc(sx * dLargeurCrete), P[3].y};
    P[5] = {P[4].x + Trunc(o.rUR * std::fabs(o.H - o.hR) * sx), P[3].y + Trunc(sy * (o.H - o.hR))};
    P[6] = {P[5].x + Trunc(sx * o.wR), P[5].y};
    P[7] = {P[6].x + Trunc(o.rLR * std::fabs(o.hR) * sx), Yb};
    g_TableStylos.SelectPen(dc, outlinePen);
    g_TableStylos.SelectBrush(dc, kBrushGrey);
    dc.polygon(P);

    if (bPrechargement) {
        // Both sides take the run of slope 0, as entered.
        const double r0 = SlopeRunRatio(pentes[0]);
        const int dx = Trunc(std::fabs(dHauteurPrechargement) * r0 * sx);
        const int top = P[3].y + Trunc(-sy * dHauteurPrechargement);
        const platform::Point preload[4] = {P[3], {P[3].x + dx, top}, {P[4].x - dx, top}, P[4]};
        g_TableStylos.SelectBrush(dc, kBrushBrown);
        dc.polygon(preload);
    }

    if (bPurge && dEpaisseurPurge > 0.0) {
        g_TableStylos.SelectPen(dc, hovered ? kPenHighlight : kPenOrange);
        g_TableStylos.SelectBrush(dc, kBrushOrange);
        dc.selectBrush(platform::Brush::hatched(platform::HatchStyle::BackwardDiagonal,
                                                g_TablePolices.Colour(kColourOrange)));
        dc.rectangle(P[0].x, Yb, P[7].x, Yb + Trunc(sy * dEpaisseurPurge));
    }

    if (bSurcharge) {
        g_TableStylos.SelectPen(dc, outlinePen);
        g_TableStylos.SelectBrush(dc, hovered ? kBrushRed : kBrushBlack);
        const int len = Trunc(surchargeHeight * sy + 2.0);
        const int step = Trunc((P[4].x - P[3].x) * 0.25);
        for (int i = 0; i <= 4; ++i)
            DrawArrow(P[3].x + i * step, P[3].y, P[3].x + i * step, P[3].y - len, 0, dc, 2);
        dc.moveTo(P[3].x, P[3].y - len);
        dc.lineTo(P[4].x, P[3].y - len);
    }
}
