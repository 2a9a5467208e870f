// Plan drawing of the pile group: the cap seen from above with its piles, the axes and a one-metre bar.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <tuple>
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

constexpr double kPi = 3.141592653589793;

// Turns (x, y) by theta degrees about (cx, cy); a positive angle turns clockwise on the screen.
platform::Point Turned(double x, double y, double cx, double cy, double theta)
{
    CPointReel p(x, y);
    p.RotateAbout(CPointReel(cx, cy), theta);
    return {ToCoord(p.dX), ToCoord(p.dY)};
}

// A pile's outline and the box that holds it, which the texts of the plan keep off.
struct Outline {
    double px, py; // centre
    double e, h1, h2; // half extents: down to the number, along and across the local axes
    double theta;
    int kind;
    std::vector<platform::Point> polygon; // kinds 1 and 2
    platform::Rect box;
};

// Room kept beside the plan's extent for the numbers written at the ends of the rows or columns of a
// group: above it (under the scale bar), below the Y arrow's head, left of it, right of the X arrow's head.
struct Bands {
    int top = 0, bottom = 0, left = 0, right = 0;
};

// Where the plan's parts stand at one scale.
struct Frame {
    double s = 0;             // units a metre
    double x0 = 0, y0 = 0;    // top-left corner of the plan's extent
    double ex = 0, ey = 0;    // half-extents of the plan (m)
    platform::Rect cap;
    int xc = 0, yc = 0, xr = 0, yb = 0; // the cap's centre, its right and lower edges
    std::vector<Outline> outlines;
    // The extent's edges (the cap and every pile), in units.
    int Left() const { return ToCoord(x0); }
    int Top() const { return ToCoord(y0); }
    int Right() const { return ToCoord(x0 + 2 * ex * s); }
    int Bottom() const { return ToCoord(y0 + 2 * ey * s); }
};

// A text's alignment and reference point.
struct Place {
    unsigned align;
    platform::Point at;
};

constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
constexpr unsigned kRightTop = platform::TextAlign::Right | platform::TextAlign::Top;
constexpr unsigned kRightBottom = platform::TextAlign::Right | platform::TextAlign::Bottom;
constexpr unsigned kLeftBottom = platform::TextAlign::Left | platform::TextAlign::Bottom;
constexpr unsigned kCentreTop = platform::TextAlign::Centre | platform::TextAlign::Top;
constexpr unsigned kCentreBottom = platform::TextAlign::Centre | platform::TextAlign::Bottom;

platform::Rect CellOf(platform::DeviceContext& dc, const std::string& text, const Place& p)
{
    dc.setTextAlign(p.align);
    return TextCellAt(dc, p.at.x, p.at.y, text);
}

// How far a number's letters (the box `letters`) stand from a pile's outline: from its disc, or from the
// box of a pile of another shape; negative where they meet.
double Gap(const platform::Rect& letters, const Outline& o)
{
    if (o.kind == 0) {
        const double dx = std::max({letters.left - o.px, 0.0, o.px - letters.right});
        const double dy = std::max({letters.top - o.py, 0.0, o.py - letters.bottom});
        return std::hypot(dx, dy) - o.e;
    }
    const double dx = std::max({letters.left - o.box.right, 0, o.box.left - letters.right});
    const double dy = std::max({letters.top - o.box.bottom, 0, o.box.top - letters.bottom});
    const bool inside = dx == 0 && dy == 0;
    return inside ? -1.0 : std::hypot(dx, dy);
}

// Whether a number, its letters in `letters`, reads as pile i's: every other pile stands at least twice
// as far from its letters, and 2 units more, as pile i does.
bool ClearlyOwn(const platform::Rect& letters, const std::vector<Outline>& outlines, std::size_t i)
{
    const double own = std::max(0.0, Gap(letters, outlines[i]));
    for (std::size_t j = 0; j < outlines.size(); ++j)
        if (j != i && Gap(letters, outlines[j]) < 2 * own + 2)
            return false;
    return true;
}

// The piles as a grid, numbered along its columns or its rows: for each column (or row), its piles
// in order down the plan (or across it), their numbers following one another. None for piles that
// stand elsewhere than on the crossings of a grid, or are numbered otherwise.
struct Runs {
    bool columns = true; // along the columns (the numbers at their ends above and below the plan)
    std::vector<std::vector<int>> runs; // the piles of each column (row), in order down (across) the plan
};

std::optional<Runs> GridRuns(const std::vector<CPointReel>& positions, int piles)
{
    // Coordinates within a centimetre are one line of the grid.
    constexpr double kTolerance = 0.01;
    for (int i = 0; i < piles; ++i)
        if (!std::isfinite(positions[i].dX) || !std::isfinite(positions[i].dY))
            return std::nullopt;
    const auto lines = [&](bool alongX) {
        std::vector<double> values;
        for (int i = 0; i < piles; ++i)
            values.push_back(alongX ? positions[i].dX : positions[i].dY);
        std::sort(values.begin(), values.end());
        std::vector<double> distinct;
        for (const double v : values)
            if (distinct.empty() || v - distinct.back() > kTolerance)
                distinct.push_back(v);
        return distinct;
    };
    const std::vector<double> xs = lines(true), ys = lines(false);
    const auto index = [kTolerance](const std::vector<double>& values, double v) {
        const auto it = std::lower_bound(values.begin(), values.end(), v - kTolerance - 1e-9);
        return static_cast<int>(it - values.begin());
    };
    std::map<std::pair<int, int>, int> at; // (column, row) -> pile
    for (int i = 0; i < piles; ++i) {
        const double x = positions[i].dX, y = positions[i].dY;
        if (!at.emplace(std::pair{index(xs, x), index(ys, y)}, i).second)
            return std::nullopt; // two piles on one crossing
    }
    const auto runsAlong = [&](bool columns) -> std::optional<Runs> {
        Runs r{columns, std::vector<std::vector<int>>(columns ? xs.size() : ys.size())};
        for (const auto& [cell, pile] : at) // in order of the column, then of the row
            if (columns)
                r.runs[static_cast<std::size_t>(cell.first)].push_back(pile);
        if (!columns) {
            std::map<std::pair<int, int>, int> byRow;
            for (const auto& [cell, pile] : at)
                byRow.emplace(std::pair{cell.second, cell.first}, pile);
            for (const auto& [cell, pile] : byRow)
                r.runs[static_cast<std::size_t>(cell.first)].push_back(pile);
        }
        for (const std::vector<int>& run : r.runs) {
            if (run.empty())
                return std::nullopt;
            const int step = run.size() > 1 ? run[1] - run[0] : 1;
            if (step != 1 && step != -1)
                return std::nullopt;
            for (std::size_t k = 1; k < run.size(); ++k)
                if (run[k] - run[k - 1] != step)
                    return std::nullopt;
        }
        return r;
    };
    std::optional<Runs> columns = runsAlong(true), rows = runsAlong(false);
    // Both hold for a single line of piles: the way that gives each pile its own number.
    if (columns && rows)
        return columns->runs.size() >= rows->runs.size() ? columns : rows;
    return columns ? columns : rows;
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

    // The plan at the scale that the picture less `bands` allows; none where it has no room.
    const auto frameOf = [&](const Bands& bands) -> std::optional<Frame> {
        Frame f;
        f.ex = ex;
        f.ey = ey;
        f.x0 = left + m + bands.left;
        f.y0 = top + m + bands.top;
        f.s = std::min((right - left - 2 * m - bands.left - bands.right) / (2 * ex), (bottom - top - 2 * m - bands.top - bands.bottom) / (2 * ey));
        if (!(f.s > 0) || !std::isfinite(f.s))
            return std::nullopt;
        const double s = f.s, x0 = f.x0, y0 = f.y0;
        // Written so that a plan of the cap alone gives the very pixels it always gave.
        const double cx = x0 + ex * s, cy = y0 + ey * s; // the cap's centre
        f.cap = {ToCoord(x0 + (ex - 0.5 * A) * s), ToCoord(y0 + (ey - 0.5 * Bc) * s), ToCoord(x0 + (ex + 0.5 * A) * s),
                 ToCoord(y0 + (ey + 0.5 * Bc) * s)};
        f.xc = ToCoord(cx);
        f.yc = ToCoord(cy);
        f.xr = f.xc + ToCoord(0.5 * A * s);
        f.yb = f.yc + ToCoord(0.5 * Bc * s);
        for (int i = 0; i < piles; ++i) {
            const CFondationProf& pile = vPieux[i];
            Outline o{(ex + vPositions[i].dX) * s + x0, (ey + vPositions[i].dY) * s + y0, 0.5 * s, 0.5 * s, 0.5 * s,
                      i < static_cast<int>(vAngle2.size()) ? vAngle2[i] : 0.0, pile.nTypeSection, {}, {}};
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
                    const double t = std::trunc(0.3 * hl);
                    const double wb = 0.5 * std::trunc(0.3 * hb);
                    const std::pair<double, double> corners[] = {
                        {-hb, -hl}, {hb, -hl}, {hb, -hl + t}, {wb, -hl + t}, {wb, hl - t}, {hb, hl - t},
                        {hb, hl}, {-hb, hl}, {-hb, hl - t}, {-wb, hl - t}, {-wb, -hl + t}, {-hb, -hl + t}};
                    for (const auto& [dx, dy] : corners)
                        o.polygon.push_back(Turned(o.px + dx, o.py + dy, o.px, o.py, o.theta));
                }
                o.box = {o.polygon.front().x, o.polygon.front().y, o.polygon.front().x, o.polygon.front().y};
                for (const platform::Point& q : o.polygon)
                    o.box = {std::min(o.box.left, q.x), std::min(o.box.top, q.y), std::max(o.box.right, q.x), std::max(o.box.bottom, q.y)};
                const double t = o.theta * kPi / 180.0;
                o.e = 0.5 * s * (B * std::cos(t) + pile.dL * std::sin(t));
                o.h1 = hl;
                o.h2 = hb;
            } else {
                o.box = {ToCoord(o.px - 0.5 * s), ToCoord(o.py - 0.5 * s), ToCoord(o.px + 0.5 * s), ToCoord(o.py + 0.5 * s)};
            }
            f.outlines.push_back(std::move(o));
        }
        return f;
    };

    g_TablePolices.SelectFont(dc, 9);
    const int blank = BlankWidth(dc);
    const platform::TextMetrics metrics = dc.textMetrics();
    // The box of a number's letters: its cell less the room above the digits and below the baseline.
    const auto lettersOf = [&metrics](const platform::Rect& cell) {
        return platform::Rect{cell.left, cell.top + metrics.internalLeading, cell.right, cell.top + metrics.ascent};
    };
    const auto numberOf = [](int i) { return platform::StringPrintf("%d", i + 1); };
    const bool axesShown = highlighted >= 0 && highlighted < piles;
    const int ys = top + m - m / 2; // the scale bar's level
    const int xs = left + m - m / 2 + 50;

    // The highlighted pile's local axes: "w" along its length, "v" across it, each an arrow from its
    // centre; and the box that holds them with their letters, which stand beside the heads.
    struct LocalAxes {
        platform::Point from, wTip, vTip;
        platform::Rect reach;
    };
    const auto localAxesOf = [&](const Frame& f) {
        const Outline& o = f.outlines[static_cast<std::size_t>(highlighted)];
        LocalAxes a{{ToCoord(o.px), ToCoord(o.py)},
                    Turned(ToCoord(o.px + o.h1) + 10, ToCoord(o.py), o.px, o.py, o.theta),
                    Turned(ToCoord(o.px), ToCoord(o.py - o.h2) - 15, o.px, o.py, o.theta),
                    {}};
        const int letter = 5 + metrics.height + 2;
        a.reach = {std::min({a.from.x, a.wTip.x, a.vTip.x}) - letter, std::min({a.from.y, a.wTip.y, a.vTip.y}) - letter,
                   std::max({a.from.x, a.wTip.x, a.vTip.x}) + letter, std::max({a.from.y, a.wTip.y, a.vTip.y}) + letter};
        return a;
    };

    // What the plan's texts keep off, as the labels of a chart do: the piles, the texts written, the
    // axes, the cap's outline, the scale bar and the highlighted pile's local axes; and they stay inside
    // the picture. "X" and "Y" stand at their own places where they are clear, else at their other ones.
    struct Scene {
        Frame f;
        LabelPlacer clear;
        std::vector<std::pair<std::string, Place>> fixed; // "X", "Y"
        LocalAxes axes;
        Place wPlace{kLeftTop, {}}, vPlace{kLeftTop, {}};
        Place scaleText{kCentreBottom, {}};
    };
    const auto sceneOf = [&](const Frame& f) {
        Scene sc{f, LabelPlacer({left, top, right, bottom}), {}, {}};
        LabelPlacer& clear = sc.clear;
        clear.KeepTextsApart(blank);
        for (const Outline& o : f.outlines)
            clear.AddKeptBox(o.box, true);
        clear.AddStroke({f.xc, f.yc}, {f.xc, f.yb + m - 2});
        clear.AddStroke({f.xc, f.yc}, {f.xr + m - 2, f.yc});
        if (CapIsCircular()) {
            // The cap's outline as a polygon of 48 sides.
            const double rx = 0.5 * (f.cap.right - f.cap.left), ry = 0.5 * (f.cap.bottom - f.cap.top);
            const double mx = 0.5 * (f.cap.left + f.cap.right), my = 0.5 * (f.cap.top + f.cap.bottom);
            platform::Point last{ToCoord(mx + rx), ToCoord(my)};
            for (int k = 1; k <= 48; ++k) {
                const double a = k * 2 * kPi / 48;
                const platform::Point next{ToCoord(mx + rx * std::cos(a)), ToCoord(my + ry * std::sin(a))};
                clear.AddStroke(last, next);
                last = next;
            }
        } else {
            const platform::Point corners[] = {{f.cap.left, f.cap.top}, {f.cap.right, f.cap.top}, {f.cap.right, f.cap.bottom}, {f.cap.left, f.cap.bottom}};
            for (int k = 0; k < 4; ++k)
                clear.AddStroke(corners[k], corners[(k + 1) % 4]);
        }
        g_TablePolices.SelectFont(dc, 9);
        // Beside the Y arrow just below the cap's edge, clear of it; or on the arrow's other side, where a
        // pile stands beyond the cap. The X above its arrow, or below it.
        for (const auto& [text, places] : {std::pair{"Y", std::vector<Place>{{kLeftTop, {f.xc + 4, f.yb + 3}}, {kRightTop, {f.xc - 4, f.yb + 3}}}},
                                           std::pair{"X", std::vector<Place>{{kRightBottom, {f.xr + m - 6, f.yc - 4}}, {kRightTop, {f.xr + m - 6, f.yc + 4}}}}}) {
            Place chosen = places.front();
            for (const Place& p : places)
                if (clear.StandsClear(CellOf(dc, text, p))) {
                    chosen = p;
                    break;
                }
            clear.AddKeptBox(CellOf(dc, text, chosen));
            sc.fixed.emplace_back(text, chosen);
        }
        // The one-metre bar: its ends up to the picture's top, its text over it, or beside it where the
        // bar is shorter than its text.
        const int xs1 = ToCoord(xs + f.s);
        clear.AddStroke({xs, ys}, {xs1, ys});
        clear.AddStroke({xs1, ys}, {xs1, top});
        clear.AddStroke({xs, ys}, {xs, top});
        g_TablePolices.SelectFont(dc, 19);
        const std::string metre = "1 m.";
        sc.scaleText = {kCentreBottom, {ToCoord(xs + 0.5 * f.s), ys}};
        const platform::Rect over = CellOf(dc, metre, sc.scaleText);
        if (over.left < xs + 2 || over.right > xs1 - 2)
            sc.scaleText = {kLeftBottom, {xs1 + 3, ys}};
        clear.AddKeptBox(CellOf(dc, metre, sc.scaleText));
        if (axesShown) {
            // Each letter beside its arrow's head, below and right of it, or at the first other corner of
            // the head where it stands clear, or beside the head further up or down.
            sc.axes = localAxesOf(f);
            clear.AddStroke(sc.axes.from, sc.axes.wTip);
            clear.AddStroke(sc.axes.from, sc.axes.vTip);
            // The heads, 9 units long and 3 either side of the shaft (those of DrawArrow, size 3).
            for (const platform::Point tip : {sc.axes.wTip, sc.axes.vTip}) {
                const double dx = tip.x - sc.axes.from.x, dy = tip.y - sc.axes.from.y, length = std::hypot(dx, dy);
                if (length > 0) {
                    const double ux = dx / length, uy = dy / length, bx = tip.x - 9 * ux, by = tip.y - 9 * uy;
                    const double xs3[] = {static_cast<double>(tip.x), bx + 3 * uy, bx - 3 * uy};
                    const double ys3[] = {static_cast<double>(tip.y), by - 3 * ux, by + 3 * ux};
                    clear.AddKeptBox({ToCoord(*std::min_element(xs3, xs3 + 3)), ToCoord(*std::min_element(ys3, ys3 + 3)),
                                      ToCoord(std::ceil(*std::max_element(xs3, xs3 + 3))), ToCoord(std::ceil(*std::max_element(ys3, ys3 + 3)))},
                                     true);
                }
            }
            g_TablePolices.SelectFont(dc, 9);
            for (auto& [letter, tip, chosen] : {std::tuple{"w", sc.axes.wTip, &sc.wPlace}, std::tuple{"v", sc.axes.vTip, &sc.vPlace}}) {
                std::vector<Place> places{{kLeftTop, {tip.x + 5, tip.y + 5}},
                                          {kLeftBottom, {tip.x + 5, tip.y - 5}},
                                          {kRightTop, {tip.x - 5, tip.y + 5}},
                                          {kRightBottom, {tip.x - 5, tip.y - 5}}};
                // Then further up or down beside the head, a unit at a time.
                for (int away = 1; away <= metrics.height; ++away)
                    for (const int dy : {away, -away})
                        places.insert(places.end(), {Place{kLeftTop, {tip.x + 5, tip.y + 5 + dy}}, Place{kRightTop, {tip.x - 5, tip.y + 5 + dy}}});
                *chosen = places.front();
                for (const Place& p : places)
                    if (clear.StandsClear(CellOf(dc, letter, p))) {
                        *chosen = p;
                        break;
                    }
                clear.AddKeptBox(CellOf(dc, letter, *chosen));
            }
        }
        g_TablePolices.SelectFont(dc, 9);
        return sc;
    };

    // A pile's number stands below it, a unit clear of it; where that place is taken (an
    // axis, the cap's edge, a neighbour or its number) above it, beside it right or left, or by one of
    // its lower or upper corners: at the first of these places that is clear and where the number reads
    // as its pile's (every other pile twice as far from it, and more).
    const auto placesOf = [&](const Frame& f, int i) {
        const Outline& o = f.outlines[static_cast<std::size_t>(i)];
        const platform::Rect& b = o.box;
        const int x = ToCoord(o.px);
        const int below = b.bottom + 2;
        const int above = b.top - 2;
        const int middle = ToCoord(o.py) - metrics.height / 2;
        return std::vector<Place>{{kCentreTop, {x, below}},
                                  {kCentreBottom, {x, above}},
                                  {kLeftTop, {b.right + 2, middle}},
                                  {kRightTop, {b.left - 2, middle}},
                                  {kLeftTop, {x + 3, below}},
                                  {kRightTop, {x - 3, below}},
                                  {kLeftBottom, {x + 3, above}},
                                  {kRightBottom, {x - 3, above}},
                                  {kLeftTop, {b.right + 2, b.bottom + 2}},
                                  {kRightTop, {b.left - 2, b.bottom + 2}},
                                  {kLeftBottom, {b.right + 2, b.top - 2}},
                                  {kRightBottom, {b.left - 2, b.top - 2}}};
    };
    // The first place of pile i's number that stands clear in `placer` and reads as its own.
    const auto ownPlace = [&](const Frame& f, const LabelPlacer& placer, int i, bool firstOnly) -> std::optional<Place> {
        const std::string number = numberOf(i);
        const std::vector<Place> places = placesOf(f, i);
        for (std::size_t k = 0; k < (firstOnly ? 1 : places.size()); ++k) {
            const platform::Rect cell = CellOf(dc, number, places[k]);
            if (placer.StandsClear(cell) && ClearlyOwn(lettersOf(cell), f.outlines, static_cast<std::size_t>(i)))
                return places[k];
        }
        return std::nullopt;
    };

    // 1. A number by every pile: those at their own place first, then the others in the order of the
    // piles or the reverse one, whichever leaves fewer without a place.
    std::optional<Frame> frame = frameOf({});
    if (!frame)
        return;
    Scene scene = sceneOf(*frame);
    std::vector<std::optional<Place>> numbers(static_cast<std::size_t>(piles));
    std::vector<int> moved;
    for (int i = 0; i < piles; ++i) {
        numbers[static_cast<std::size_t>(i)] = ownPlace(*frame, scene.clear, i, true);
        if (numbers[static_cast<std::size_t>(i)])
            scene.clear.AddKeptBox(CellOf(dc, numberOf(i), *numbers[static_cast<std::size_t>(i)]));
        else
            moved.push_back(i);
    }
    const auto placeMoved = [&](LabelPlacer& placer, bool reverse) {
        std::vector<std::optional<Place>> chosen(moved.size());
        for (std::size_t n = 0; n < moved.size(); ++n) {
            const std::size_t k = reverse ? moved.size() - 1 - n : n;
            chosen[k] = ownPlace(*frame, placer, moved[k], false);
            if (chosen[k])
                placer.AddKeptBox(CellOf(dc, numberOf(moved[k]), *chosen[k]));
        }
        return chosen;
    };
    const auto unplaced = [](const std::vector<std::optional<Place>>& chosen) {
        return std::count_if(chosen.begin(), chosen.end(), [](const auto& c) { return !c.has_value(); });
    };
    if (!moved.empty()) {
        LabelPlacer forward = scene.clear, backward = scene.clear;
        std::vector<std::optional<Place>> chosen = placeMoved(forward, false);
        if (unplaced(chosen) > 0) {
            std::vector<std::optional<Place>> reversed = placeMoved(backward, true);
            if (unplaced(reversed) < unplaced(chosen)) {
                chosen = std::move(reversed);
                forward = std::move(backward);
            }
        }
        scene.clear = std::move(forward);
        for (std::size_t k = 0; k < moved.size(); ++k)
            numbers[static_cast<std::size_t>(moved[k])] = chosen[k];
    }

    // 2. Where some pile has no such place, a group on a grid numbered along its columns (rows) has the
    // numbers of each column's (row's) end piles written beyond the plan's ends, in line with it: the
    // plan made smaller to hold them, the numbers upright where they fit side by side, else turned to
    // read upward.
    struct EndLabel {
        std::string text;
        platform::Point at; // reference point, aligned left and top
    };
    std::vector<EndLabel> ends;
    platform::Font endFont = dc.font();
    const bool allPlaced = std::all_of(numbers.begin(), numbers.end(), [](const auto& p) { return p.has_value(); });
    const std::optional<Runs> runs = allPlaced ? std::nullopt : GridRuns(vPositions, piles);
    bool endsWritten = false;
    if (runs) {
        // The widest number and the cell's height, upright.
        g_TablePolices.SelectFont(dc, 9);
        const platform::Font upright = dc.font();
        int widest = 0;
        for (int i = 0; i < piles; ++i)
            widest = std::max(widest, dc.textExtent(numberOf(i)).width);
        const int height = metrics.height;
        // The least distance between two neighbouring runs, at a scale.
        const auto pitchOf = [&](const Frame& f) {
            double least = 1e300;
            std::vector<double> at;
            for (const std::vector<int>& run : runs->runs) {
                const Outline& o = f.outlines[static_cast<std::size_t>(run.front())];
                at.push_back(runs->columns ? o.px : o.py);
            }
            std::sort(at.begin(), at.end());
            for (std::size_t k = 1; k < at.size(); ++k)
                least = std::min(least, at[k] - at[k - 1]);
            return least;
        };
        // Upright, each number `widest` units across the runs and a cell's height deep; turned to read
        // upward (ends of columns only), a cell's height across and `widest` deep.
        std::optional<Frame> chosen;
        bool turned = false;
        for (const bool turn : {false, true}) {
            if (turn && !runs->columns)
                break;
            const int across = runs->columns ? (turn ? height + 1 : widest + blank) : height + 1; // along the line of numbers
            const int deep = runs->columns && !turn ? height : widest;                           // away from the plan
            Bands bands;
            if (runs->columns) {
                bands.top = std::max(0, deep + 4 - m / 2);
                bands.bottom = deep + 2;
            } else {
                bands.left = std::max(0, deep + 3 - m);
                bands.right = deep + 2;
            }
            // The highlighted pile's local axes may reach beyond the plan's extent, into the room of the
            // numbers: the room grows by as much (at the scale so found, the axes reach no further).
            if (axesShown)
                if (const std::optional<Frame> first = frameOf(bands)) {
                    const platform::Rect reach = localAxesOf(*first).reach;
                    if (runs->columns) {
                        bands.top += std::max(0, first->Top() - reach.top);
                        bands.bottom += std::max(0, reach.bottom - (std::max(first->Bottom(), first->yb) + m));
                    } else {
                        bands.left += std::max(0, first->Left() - reach.left);
                        bands.right += std::max(0, reach.right - (std::max(first->Right(), first->xr) + m));
                    }
                }
            std::optional<Frame> f = frameOf(bands);
            if (!f)
                continue;
            chosen = std::move(f);
            turned = turn;
            if (pitchOf(*chosen) >= across)
                break;
        }
        if (chosen) {
            endsWritten = true;
            frame = std::move(chosen);
            scene = sceneOf(*frame);
            endFont = upright;
            if (turned)
                endFont.escapement = 900;
            dc.selectFont(endFont);
            // The reference point of a number whose cell's left (top) edge is to stand at `x` (`y`).
            const auto labelAt = [&](const std::string& text, double centre, int edge, bool before) {
                const platform::Rect cell = CellOf(dc, text, {kLeftTop, {0, 0}});
                const int w = cell.right - cell.left, h = cell.bottom - cell.top;
                if (runs->columns) {
                    const int l = ToCoord(centre - 0.5 * w);
                    const int t = before ? edge - h : edge;
                    return platform::Point{l - cell.left, t - cell.top};
                }
                const int t = ToCoord(centre - 0.5 * h);
                const int l = before ? edge - w : edge;
                return platform::Point{l - cell.left, t - cell.top};
            };
            const Frame& f = *frame;
            // Before the plan: over its top (under the scale bar) or left of it; after it: beyond the
            // head of the Y (X) arrow.
            const int beforeEdge = runs->columns ? f.Top() - 2 : f.Left() - 2;
            const int afterEdge = runs->columns ? std::max(f.Bottom(), f.yb) + m + 1 : std::max(f.Right(), f.xr) + m + 1;
            // At the plan's end, or further out where the highlighted pile's local axes reach there: the
            // first place clear of them, as far as the picture goes.
            const auto endLabel = [&](int pile, bool before) {
                const Outline& o = f.outlines[static_cast<std::size_t>(pile)];
                const std::string text = numberOf(pile);
                const double centre = runs->columns ? o.px : o.py;
                const int edge = before ? beforeEdge : afterEdge;
                for (int out = 0; out <= right - left; ++out) {
                    const platform::Point at = labelAt(text, centre, before ? edge - out : edge + out, before);
                    const platform::Rect cell = CellOf(dc, text, {kLeftTop, at});
                    if (scene.clear.StandsClear(cell))
                        return EndLabel{text, at};
                    if (cell.left < left || cell.top < top || cell.right > right || cell.bottom > bottom)
                        break;
                }
                return EndLabel{text, labelAt(text, centre, edge, before)};
            };
            for (const std::vector<int>& run : runs->runs) {
                ends.push_back(endLabel(run.front(), true));
                if (run.size() > 1)
                    ends.push_back(endLabel(run.back(), false));
            }
            numbers.assign(static_cast<std::size_t>(piles), std::nullopt);
            g_TablePolices.SelectFont(dc, 9);
        }
    }

    // 3. Elsewhere (and on a grid whose plan leaves no room for the numbers at its ends), a number with
    // no place by its pile stands nearby, tied to it by a leader where it is further than a number's
    // height; with no clear place within reach, at its own place.
    std::vector<std::pair<platform::Point, platform::Point>> leaders;
    std::vector<std::pair<std::string, platform::Rect>> tied; // the numbers so placed: their text and box
    if (!endsWritten) {
        const Frame& f = *frame;
        for (int i = 0; i < piles; ++i) {
            if (numbers[static_cast<std::size_t>(i)])
                continue;
            const std::string number = numberOf(i);
            const Outline& o = f.outlines[static_cast<std::size_t>(i)];
            const platform::Rect own = CellOf(dc, number, placesOf(f, i).front());
            const auto allowed = [&, i](const platform::Rect& box, bool isTied) {
                return isTied || ClearlyOwn(lettersOf(box), f.outlines, static_cast<std::size_t>(i));
            };
            const std::optional<LabelPlacer::Placed> placed =
                scene.clear.Place(number, {own.right - own.left, own.bottom - own.top}, {own.left, own.top}, {o.box.left, o.box.top},
                                  {o.box.right, o.box.bottom}, allowed);
            if (!placed)
                continue;
            tied.emplace_back(number, placed->box);
            if (placed->leader)
                leaders.push_back(*placed->leader);
        }
    }

    // Drawing: the cap, the axes and their letters, the scale bar, the piles, the numbers.
    const Frame& f = *frame;
    dc.selectBrush(platform::Brush::white());
    g_TableStylos.SelectPen(dc, 0);
    if (CapIsCircular())
        dc.ellipse(f.cap);
    else
        dc.rectangle(f.cap);
    g_TableStylos.SelectBrush(dc, 5);
    DrawArrow(f.xc, f.yc, f.xc, f.yb + m - 2, 1, dc, 3);
    DrawArrow(f.xc, f.yc, f.xr + m - 2, f.yc, 1, dc, 3);
    g_TablePolices.SelectFont(dc, 9);
    dc.setTextColour(g_TablePolices.Colour(0));
    for (const auto& [text, p] : scene.fixed) {
        dc.setTextAlign(p.align);
        dc.textOut(p.at.x, p.at.y, text);
    }
    const int xs1 = ToCoord(xs + f.s);
    dc.moveTo(xs, ys);
    dc.lineTo(xs1, ys);
    dc.lineTo(xs1, top);
    dc.moveTo(xs, ys);
    dc.lineTo(xs, top);
    g_TablePolices.SelectFont(dc, 19);
    dc.setTextAlign(scene.scaleText.align);
    dc.textOut(scene.scaleText.at.x, scene.scaleText.at.y, "1 m.");

    for (int i = 0; i < piles; ++i) {
        const Outline& o = f.outlines[static_cast<std::size_t>(i)];
        g_TableStylos.SelectBrush(dc, 4);
        g_TableStylos.SelectPen(dc, 27);
        if (o.kind == 0)
            dc.ellipse(o.box);
        else if (o.kind == 1 || o.kind == 2)
            dc.polygon(o.polygon);
        else
            dc.rectangle(o.box);
        // The highlighted pile's local axes: "w" along its length, "v" across it, each an arrow from its
        // centre with its letter beside the head.
        if (axesShown && i == highlighted) {
            g_TableStylos.SelectBrush(dc, 6);
            g_TableStylos.SelectPen(dc, 21);
            g_TablePolices.SelectFont(dc, 9);
            dc.setTextColour(g_TablePolices.Colour(6));
            const LocalAxes& a = scene.axes;
            DrawArrow(a.from.x, a.from.y, a.wTip.x, a.wTip.y, 1, dc, 3);
            DrawArrow(a.from.x, a.from.y, a.vTip.x, a.vTip.y, 1, dc, 3);
            const platform::BackgroundMode old = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
            dc.setTextAlign(scene.wPlace.align);
            dc.textOut(scene.wPlace.at.x, scene.wPlace.at.y, "w");
            dc.setTextAlign(scene.vPlace.align);
            dc.textOut(scene.vPlace.at.x, scene.vPlace.at.y, "v");
            dc.setBackgroundMode(old);
        }
    }
    g_TableStylos.SelectPen(dc, 27);
    for (const auto& [from, to] : leaders) {
        dc.moveTo(from.x, from.y);
        dc.lineTo(to.x, to.y);
    }
    g_TablePolices.SelectFont(dc, 9);
    dc.setTextColour(g_TablePolices.Colour(0));
    for (int i = 0; i < piles; ++i)
        if (const std::optional<Place>& p = numbers[static_cast<std::size_t>(i)]) {
            dc.setTextAlign(p->align);
            dc.textOut(p->at.x, p->at.y, numberOf(i));
        }
    dc.setTextAlign(kLeftTop);
    for (const auto& [text, box] : tied)
        dc.textOut(box.left, box.top, text);
    dc.selectFont(endFont);
    for (const EndLabel& label : ends)
        dc.textOut(label.at.x, label.at.y, label.text);
}
