// Plan drawing of the pile group: the cap seen from above with its piles, the axes and a one-metre bar.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/DrawingMath.h"
#include "tarvane/drawing/LabelPlacer.h"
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

    // Each pile's outline and the box that holds it, which the texts of the plan keep off.
    struct Outline {
        double px, py; // centre
        double e, h1, h2; // half extents: down to the number, along and across the local axes
        double theta;
        std::vector<platform::Point> polygon; // kinds 1 and 2
        platform::Rect box;
    };
    std::vector<Outline> outlines;
    for (int i = 0; i < piles; ++i) {
        const CFondationProf& pile = vPieux[i];
        Outline o{(ex + vPositions[i].dX) * s + x0, (ey + vPositions[i].dY) * s + y0, 0.5 * s, 0.5 * s, 0.5 * s,
                  i < static_cast<int>(vAngle2.size()) ? vAngle2[i] : 0.0, {}, {}};
        const double B = pile.GetWidthAtDepth(pile.dProfBase - pile.dLongueur);
        const double hb = 0.5 * B * s;
        const double hl = 0.5 * pile.dL * s;
        const int kind = pile.nTypeSection;
        if (kind == 0) {
            o.box = {ToCoord(o.px - hb), ToCoord(o.py - hb), ToCoord(o.px + hb), ToCoord(o.py + hb)};
            o.e = o.h1 = o.h2 = hb;
        } else if (kind == 1 || kind == 2) {
            if (kind == 1) {
                for (const auto& [dx, dy] : {std::pair{-hl, -hb}, {hl, -hb}, {hl, hb}, {-hl, hb}})
                    o.polygon.push_back(Turned(o.px + dx, o.py + dy, o.px, o.py, o.theta));
            } else {
                const double f = std::trunc(0.3 * hl);
                const double wb = 0.5 * std::trunc(0.3 * hb);
                const std::pair<double, double> corners[] = {
                    {-hb, -hl}, {hb, -hl}, {hb, -hl + f}, {wb, -hl + f}, {wb, hl - f}, {hb, hl - f},
                    {hb, hl}, {-hb, hl}, {-hb, hl - f}, {-wb, hl - f}, {-wb, -hl + f}, {-hb, -hl + f}};
                for (const auto& [dx, dy] : corners)
                    o.polygon.push_back(Turned(o.px + dx, o.py + dy, o.px, o.py, o.theta));
            }
            o.box = {o.polygon.front().x, o.polygon.front().y, o.polygon.front().x, o.polygon.front().y};
            for (const platform::Point& q : o.polygon)
                o.box = {std::min(o.box.left, q.x), std::min(o.box.top, q.y), std::max(o.box.right, q.x), std::max(o.box.bottom, q.y)};
            const double t = o.theta * 3.141592653589793 / 180.0;
            o.e = 0.5 * s * (B * std::cos(t) + pile.dL * std::sin(t));
            o.h1 = hl;
            o.h2 = hb;
        } else {
            o.box = {ToCoord(o.px - 0.5 * s), ToCoord(o.py - 0.5 * s), ToCoord(o.px + 0.5 * s), ToCoord(o.py + 0.5 * s)};
        }
        outlines.push_back(std::move(o));
    }

    // What the plan's texts keep off, as the labels of a chart do: the piles, the texts written, the
    // axes, the cap's outline and the scale bar; and they stay inside the picture. A text stands at its
    // own place where that is clear, else at the first clear one of its other places.
    g_TablePolices.SelectFont(dc, 9);
    LabelPlacer clear({left, top, right, bottom});
    clear.KeepTextsApart(BlankWidth(dc));
    for (const Outline& o : outlines)
        clear.AddKeptBox(o.box, true);
    struct Place {
        unsigned align;
        platform::Point at;
    };
    const auto cellOf = [&dc](const std::string& text, const Place& p) {
        dc.setTextAlign(p.align);
        return TextCellAt(dc, p.at.x, p.at.y, text);
    };
    // The first place of the list where the text stands clear of what `placer` holds; none when every
    // one is taken.
    const auto firstClear = [&](const LabelPlacer& placer, const std::string& text,
                                const std::vector<Place>& places) -> std::optional<Place> {
        for (const Place& p : places)
            if (placer.StandsClear(cellOf(text, p)))
                return p;
        return std::nullopt;
    };
    const auto write = [&](const std::string& text, const Place& p) {
        clear.AddKeptBox(cellOf(text, p));
        dc.setTextAlign(p.align);
        dc.textOut(p.at.x, p.at.y, text);
    };

    g_TableStylos.SelectBrush(dc, 5);
    DrawArrow(xc, yc, xc, yb + m - 2, 1, dc, 3);
    DrawArrow(xc, yc, xr + m - 2, yc, 1, dc, 3);
    g_TablePolices.SelectFont(dc, 9);
    dc.setTextColour(g_TablePolices.Colour(0));
    // Beside the Y arrow just below the cap's edge, clear of it; or on the arrow's other side, where a
    // pile stands beyond the cap. The X above its arrow, or below it.
    constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
    constexpr unsigned kRightTop = platform::TextAlign::Right | platform::TextAlign::Top;
    constexpr unsigned kRightBottom = platform::TextAlign::Right | platform::TextAlign::Bottom;
    clear.AddStroke({xc, yc}, {xc, yb + m - 2});
    clear.AddStroke({xc, yc}, {xr + m - 2, yc});
    if (CapIsCircular()) {
        // The cap's outline as a polygon of 48 sides.
        const double rx = 0.5 * (cap.right - cap.left), ry = 0.5 * (cap.bottom - cap.top);
        const double mx = 0.5 * (cap.left + cap.right), my = 0.5 * (cap.top + cap.bottom);
        platform::Point last{ToCoord(mx + rx), ToCoord(my)};
        for (int k = 1; k <= 48; ++k) {
            const double a = k * 2 * 3.141592653589793 / 48;
            const platform::Point next{ToCoord(mx + rx * std::cos(a)), ToCoord(my + ry * std::sin(a))};
            clear.AddStroke(last, next);
            last = next;
        }
    } else {
        const platform::Point corners[] = {{cap.left, cap.top}, {cap.right, cap.top}, {cap.right, cap.bottom}, {cap.left, cap.bottom}};
        for (int k = 0; k < 4; ++k)
            clear.AddStroke(corners[k], corners[(k + 1) % 4]);
    }
    for (const auto& [text, places] : {std::pair{"Y", std::vector<Place>{{kLeftTop, {xc + 4, yb + 3}}, {kRightTop, {xc - 4, yb + 3}}}},
                                       std::pair{"X", std::vector<Place>{{kRightBottom, {xr + m - 6, yc - 4}}, {kRightTop, {xr + m - 6, yc + 4}}}}})
        write(text, firstClear(clear, text, places).value_or(places.front()));

    const int ys = y0 - m / 2;
    const int xs = x0 - m / 2 + 50;
    const int xs1 = ToCoord(xs + s);
    dc.moveTo(xs, ys);
    dc.lineTo(xs1, ys);
    dc.lineTo(xs1, top);
    dc.moveTo(xs, ys);
    dc.lineTo(xs, top);
    clear.AddStroke({xs, ys}, {xs1, ys});
    clear.AddStroke({xs1, ys}, {xs1, top});
    clear.AddStroke({xs, ys}, {xs, top});
    g_TablePolices.SelectFont(dc, 19);
    dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Bottom);
    dc.textOut(ToCoord(xs + 0.5 * s), ys, "1 m.");
    clear.AddKeptBox(TextCellAt(dc, ToCoord(xs + 0.5 * s), ys, "1 m."));

    // A pile's number below it, or above it where the cap's lower edge would run through it; where that
    // place is taken (an axis, a neighbour's number, a pile of a close group), closer to the pile, on its
    // other side (below the cap's edge for a pile by it), beside it, right or left, or by a corner. The
    // numbers at their own place are written with their piles; the others once every pile is drawn, each
    // at the first clear place of its list, taken in the order of the piles or the reverse one, whichever
    // leaves fewer numbers without a clear place (those stand at their own place).
    constexpr unsigned kCentreTop = platform::TextAlign::Centre | platform::TextAlign::Top;
    constexpr unsigned kCentreBottom = platform::TextAlign::Centre | platform::TextAlign::Bottom;
    constexpr unsigned kLeftBottom = platform::TextAlign::Left | platform::TextAlign::Bottom;
    const auto placesOf = [&](int i) {
        const Outline& o = outlines[static_cast<std::size_t>(i)];
        const std::string number = platform::StringPrintf("%d", i + 1);
        const int below = ToCoord(o.py + o.e + 5);
        const int above = ToCoord(o.py - o.e - 5);
        const int height = dc.textExtent(number).height;
        const int middle = ToCoord(o.py) - height / 2;
        const int x = ToCoord(o.px);
        const Place under{kCentreTop, {x, below}}, over{kCentreBottom, {x, above}};
        const Place closeUnder{kCentreTop, {x, ToCoord(o.py + o.e + 2)}}, closeOver{kCentreBottom, {x, ToCoord(o.py - o.e - 2)}};
        std::vector<Place> places;
        // Where the cap's lower edge runs through the place below the pile, above it; or, where that is
        // taken (by the number of the pile above, in a close group), below the edge, in the margin.
        if (!CapIsCircular() && below < cap.bottom && below + height > cap.bottom)
            places = {over, closeOver, {kCentreTop, {x, cap.bottom + 3}}};
        else
            places = {under, closeUnder, over, closeOver};
        const platform::Rect& b = o.box;
        places.insert(places.end(), {{kLeftTop, {b.right + 3, middle}},
                                     {kRightTop, {b.left - 3, middle}},
                                     {kLeftTop, {b.right + 1, b.bottom + 1}},
                                     {kRightTop, {b.left - 1, b.bottom + 1}},
                                     {kLeftBottom, {b.right + 1, b.top - 1}},
                                     {kRightBottom, {b.left - 1, b.top - 1}}});
        return places;
    };
    const auto drawPile = [&](int i) {
        const Outline& o = outlines[static_cast<std::size_t>(i)];
        dc.setTextColour(g_TablePolices.Colour(0));
        g_TablePolices.SelectFont(dc, 9);
        g_TableStylos.SelectBrush(dc, 4);
        g_TableStylos.SelectPen(dc, 27);
        const int kind = vPieux[i].nTypeSection;
        if (kind == 0)
            dc.ellipse(o.box);
        else if (kind == 1 || kind == 2)
            dc.polygon(o.polygon);
        else
            dc.rectangle(o.box);
    };
    // The highlighted pile's local axes: "w" along its length, "v" across it, each an arrow from its
    // centre with its letter beside the head. The numbers keep off them, those written before the pile
    // is drawn too.
    const bool axesShown = highlighted >= 0 && highlighted < piles;
    platform::Point axesFrom, wTip, vTip;
    if (axesShown) {
        const Outline& o = outlines[static_cast<std::size_t>(highlighted)];
        axesFrom = {ToCoord(o.px), ToCoord(o.py)};
        wTip = Turned(ToCoord(o.px + o.h1) + 10, ToCoord(o.py), o.px, o.py, o.theta);
        vTip = Turned(ToCoord(o.px), ToCoord(o.py - o.h2) - 15, o.px, o.py, o.theta);
        clear.AddStroke(axesFrom, wTip);
        clear.AddStroke(axesFrom, vTip);
        g_TablePolices.SelectFont(dc, 9);
        dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
        clear.AddKeptBox(TextCellAt(dc, wTip.x + 5, wTip.y + 5, "w"));
        clear.AddKeptBox(TextCellAt(dc, vTip.x + 5, vTip.y + 5, "v"));
    }
    const auto drawLocalAxes = [&](int i) {
        if (!axesShown || i != highlighted)
            return;
        g_TableStylos.SelectBrush(dc, 6);
        g_TableStylos.SelectPen(dc, 21);
        dc.setTextColour(g_TablePolices.Colour(6));
        DrawArrow(axesFrom.x, axesFrom.y, wTip.x, wTip.y, 1, dc, 3);
        DrawArrow(axesFrom.x, axesFrom.y, vTip.x, vTip.y, 1, dc, 3);
        const platform::BackgroundMode old = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
        dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
        dc.textOut(wTip.x + 5, wTip.y + 5, "w");
        dc.textOut(vTip.x + 5, vTip.y + 5, "v");
        dc.setBackgroundMode(old);
    };
    std::vector<int> moved;
    for (int i = 0; i < piles; ++i) {
        drawPile(i);
        const std::string number = platform::StringPrintf("%d", i + 1);
        const std::vector<Place> places = placesOf(i);
        if (clear.StandsClear(cellOf(number, places.front())))
            write(number, places.front());
        else
            moved.push_back(i);
        drawLocalAxes(i);
    }
    if (moved.empty())
        return;
    // Where each moved number stands, in one order of the piles: its place, whether it is clear.
    const auto placeMoved = [&](LabelPlacer& placer, bool reverse) {
        std::vector<std::pair<Place, bool>> chosen(moved.size());
        for (std::size_t n = 0; n < moved.size(); ++n) {
            const std::size_t k = reverse ? moved.size() - 1 - n : n;
            const std::string number = platform::StringPrintf("%d", moved[k] + 1);
            const std::vector<Place> places = placesOf(moved[k]);
            const std::optional<Place> found = firstClear(placer, number, places);
            chosen[k] = {found.value_or(places.front()), found.has_value()};
            placer.AddKeptBox(cellOf(number, chosen[k].first));
        }
        return chosen;
    };
    const auto unclear = [](const std::vector<std::pair<Place, bool>>& chosen) {
        return std::count_if(chosen.begin(), chosen.end(), [](const auto& c) { return !c.second; });
    };
    LabelPlacer forwardPlacer = clear, backwardPlacer = clear;
    std::vector<std::pair<Place, bool>> chosen = placeMoved(forwardPlacer, false);
    if (unclear(chosen) > 0) {
        std::vector<std::pair<Place, bool>> backward = placeMoved(backwardPlacer, true);
        if (unclear(backward) < unclear(chosen))
            chosen = std::move(backward);
    }
    g_TablePolices.SelectFont(dc, 9);
    dc.setTextColour(g_TablePolices.Colour(0));
    for (std::size_t k = 0; k < moved.size(); ++k) {
        const Place& p = chosen[k].first;
        dc.setTextAlign(p.align);
        dc.textOut(p.at.x, p.at.y, platform::StringPrintf("%d", moved[k] + 1));
    }
}
