// The value labels of the data sketch's plot, placed once everything else of the plot is drawn, and the
// lines and texts of the plot that they keep off.
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tarvane/drawing/DiagrammeValPressioSupport.h"
#include "tarvane/drawing/DrawingHelpers.h"

using namespace sketch;

namespace {

// The farthest a label that shows only where there is room stands from its point: against it, so that it
// names its own point and not a neighbour; or, where no label of its curve stands beside it, tied to it
// by a leader a few lines off.
constexpr int kBeside = 6;
constexpr int kOff = 30;
// A value the calculation takes may stand a little further off, tied to its point, where its zone's
// points are closer than its labels are high and each keeps a blank off its neighbours on their line.
constexpr int kOffUsed = 40;
// A label that must show may stand as far as this from its point, tied to it: in a crowded corner of the
// plot (the top, where every curve starts) the room may be past the next curve and its labels.
constexpr int kFar = 150;
// How much nearer than its own point another may stand to a label before the label would be read as the
// other's: points of a dense sounding lie a unit or two either side of a label's level.
constexpr double kPlainlyNearer = 2.0;

} // namespace

const std::string& CDiagrammeValPressio::ValueLabelText(ValueLabel& label) const
{
    if (!label.text.empty())
        return label.text;
    label.text = Num(label.format, label.value);
    // A probabilistic run's legend reads "Valeur (écart type)": each value with the standard deviation
    // the run gives it.
    if (label.column > 0 && CalcKind() == 2)
        if (const int stored = StoredPoint(label.index, label.column); stored >= 0)
            if (const auto sigma = ProbabilisticDeviation(m_storeKind, label.column, stored, label.value))
                label.text += " (" + Num("%.3g", *sigma) + ")";
    return label.text;
}

void CDiagrammeValPressio::SaySoilValuesOnThePlatformAlike()
{
    // A point of the inclusions' platform sounding where it runs along the soil's (the same value at the
    // same place) is the soil's point: its label says what the soil's says, as the soil's does (the
    // standard deviation of a probabilistic run included, in the soil's letters), and so is written once,
    // not once with it and once without.
    const auto onPlatform = [](const ValueLabel& l) { return l.curve >= kPlatformCurves && l.curve < kImprovedCurves; };
    if (std::none_of(m_valueLabels.begin(), m_valueLabels.end(), onPlatform))
        return;
    std::map<std::tuple<int, int, std::string>, std::size_t> soil;
    for (std::size_t k = 0; k < m_valueLabels.size(); ++k)
        if (m_valueLabels[k].curve < kPlatformCurves)
            soil.try_emplace({m_valueLabels[k].at.x, m_valueLabels[k].at.y, Num(m_valueLabels[k].format, m_valueLabels[k].value)}, k);
    for (ValueLabel& l : m_valueLabels)
        if (onPlatform(l)) {
            const auto same = soil.find({l.at.x, l.at.y, Num(l.format, l.value)});
            if (same == soil.end())
                continue;
            ValueLabel& s = m_valueLabels[same->second];
            l.text = ValueLabelText(s);
            l.font = s.font;
        }
}

bool CDiagrammeValPressio::DrawnAgain(const CPointCroquis& point, int curve) const
{
    return !m_valueLabels.empty() && m_valueLabels.back().curve == curve && m_valueLabels.back().at == platform::Point{point.x, point.y};
}

bool CDiagrammeValPressio::TakesValueLabel(const CPointCroquis& point, int curve, bool mustShow)
{
    if (!m_plotLabels)
        return false;
    if (mustShow || !DrawnAgain(point, curve))
        return true;
    if (point.value != m_valueLabels.back().value)
        m_valuesLeftOut = true;
    return false;
}

void CDiagrammeValPressio::AddValueLabel(const CPointCroquis& point, const char* format, int column, int index, int font, int colour,
                                         int curve, bool mustShow, bool right)
{
    if (!m_plotLabels)
        return;
    // The marker is there already for a point drawn where the one before it on its curve is.
    if (!DrawnAgain(point, curve))
        KeepMarker(point);
    m_valueLabels.push_back({format, point.value, column, index, std::string(), font, colour, {point.x, point.y}, right,
                             point.depth, curve, mustShow, static_cast<int>(m_valueLabels.size())});
}

void CDiagrammeValPressio::KeepMarker(const CPointCroquis& point)
{
    if (m_plotLabels)
        m_plotLabels->AddKeptBox({point.x - 2, point.y - 2, point.x + 3, point.y + 3}, true);
}

void CDiagrammeValPressio::PlaceValueLabels(platform::DeviceContext& dc)
{
    if (m_plotLabels)
        PlacePlotTexts(dc);
    m_plotTexts.clear();
    if (!m_plotLabels || m_valueLabels.empty()) {
        m_valueLabels.clear();
        m_plotLabels.reset();
        return;
    }
    const std::size_t n = m_valueLabels.size();
    SaySoilValuesOnThePlatformAlike();
    // Which come first: each curve's ends (0), the values the calculation takes (1), the others (2); within
    // each, down the plot.
    std::vector<int> ranks;
    ranks.reserve(n);
    for (const ValueLabel& l : m_valueLabels) {
        const bool used = std::any_of(m_usedZones.begin(), m_usedZones.end(), [&l](const std::pair<double, double>& z) {
            return l.depth >= z.first && l.depth <= z.second;
        });
        ranks.push_back(l.mustShow ? 0 : used ? 1 : 2);
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ValueLabel &la = m_valueLabels[a], &lb = m_valueLabels[b];
        if (ranks[a] != ranks[b])
            return ranks[a] < ranks[b];
        return la.at.y != lb.at.y ? la.at.y < lb.at.y : la.order < lb.order;
    });

    // Untied, a label stands on its point's level (its box reaches to 2 units of it), and only where no
    // other point of the plot is plainly nearer it than its own (by more than kPlainlyNearer), so that it
    // is not read as another's.
    std::vector<platform::Point> points;
    points.reserve(n);
    for (const ValueLabel& l : m_valueLabels)
        points.push_back(l.at);
    std::sort(points.begin(), points.end(), [](platform::Point a, platform::Point b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    const auto ownNearest = [&points](platform::Point own, const platform::Rect& box) {
        const auto away = [&box](platform::Point p) {
            const double dx = std::max({0, box.left - p.x, p.x - box.right});
            const double dy = std::max({0, box.top - p.y, p.y - box.bottom});
            return dx * dx + dy * dy;
        };
        const double mine = std::sqrt(away(own));
        if (mine <= kPlainlyNearer)
            return true;
        const double nearer = (mine - kPlainlyNearer) * (mine - kPlainlyNearer);
        const int reach = static_cast<int>(std::ceil(mine));
        auto p = std::lower_bound(points.begin(), points.end(), box.top - reach, [](platform::Point q, int y) { return q.y < y; });
        for (; p != points.end() && p->y <= box.bottom + reach; ++p)
            if (*p != own && away(*p) < nearer)
                return false;
        return true;
    };
    // Tied by a leader, a label that need not show stays between the levels of its point's neighbours on
    // its curve (the labels of a curve are kept in its points' order), so that the values still read down
    // the curve in their order.
    std::vector<int> above(n, INT_MIN / 2), below(n, INT_MAX / 2), sequence(n, 0);
    for (std::size_t k = 1; k < n; ++k)
        if (m_valueLabels[k].curve == m_valueLabels[k - 1].curve) {
            above[k] = m_valueLabels[k - 1].at.y;
            below[k - 1] = m_valueLabels[k].at.y;
            sequence[k] = sequence[k - 1] + 1;
        }
    const auto allowedFor = [&](std::size_t k) -> LabelPlacer::Allowed {
        return [&, k](const platform::Rect& box, bool tied) {
            if (!tied) {
                const int level = m_valueLabels[k].at.y;
                return level >= box.top - 2 && level <= box.bottom + 2 && ownNearest(m_valueLabels[k].at, box);
            }
            const int middle = (box.top + box.bottom) / 2;
            return ranks[k] == 0 || (middle > above[k] && middle < below[k]);
        };
    };

    // The sizes of the labels tried, measured once; the height of a line of each font.
    std::vector<std::optional<platform::Size>> sizes(n);
    const auto sizeOf = [&](std::size_t k) {
        if (!sizes[k]) {
            Font(dc, m_valueLabels[k].font);
            sizes[k] = dc.textExtent(ValueLabelText(m_valueLabels[k]));
        }
        return *sizes[k];
    };
    std::map<int, int> lineHeights;
    const auto lineOf = [&](int font) {
        const auto known = lineHeights.find(font);
        if (known != lineHeights.end())
            return known->second;
        Font(dc, font);
        return lineHeights[font] = dc.textMetrics().height;
    };
    // A label has room of its own where its curve's neighbouring points stand a line or more off its
    // point's level: a sounding of a row a metre has room for every value, a dense one does not.
    const auto hasRoom = [&](std::size_t k) {
        const ValueLabel& l = m_valueLabels[k];
        return !l.between && std::min(l.at.y - above[k], below[k] - l.at.y) >= lineOf(l.font);
    };

    // One placement of every label, from what the plot holds before them (`placer`): first the labels of
    // `first`, against their point then tied to it; then every other label against its point; then, tied
    // to it, those that found no room there and whose curve has no label beside them: a crowd of points
    // keeps the labels it has room for, a lone point (a low between two highs) its own; last, further off,
    // those with room of their own still without a place.
    struct Placement {
        std::vector<std::optional<LabelPlacer::Placed>> at; // by label
        std::vector<std::size_t> placedOrder;
        std::vector<std::size_t> leftOut; // tried and not placed, not said already by a like label
        int leftWithRoom = 0;
        int over = 0; // labels that must show standing over what is there, no clear place left for them
        // Of two placements, the better: the fewer labels over others, then the fewer left out with room.
        bool operator<(const Placement& other) const { return std::pair(over, leftWithRoom) < std::pair(other.over, other.leftWithRoom); }
    };
    const auto placeAll = [&](LabelPlacer& placer, const std::vector<std::size_t>& first) {
        Placement result;
        result.at.resize(n);
        std::vector<bool> placed(n, false), said(n, false), triedOnce(n, false), thinned(n, false), promoted(n, false);
        for (const std::size_t k : first)
            promoted[k] = true;
        // The labels of a curve follow each other down it: those beside a label's level are its
        // neighbours in the list.
        const auto lone = [&](std::size_t k, int height) {
            const ValueLabel& l = m_valueLabels[k];
            for (std::size_t j = k; j-- > 0 && m_valueLabels[j].curve == l.curve && std::abs(m_valueLabels[j].at.y - l.at.y) < height;)
                if (placed[j])
                    return false;
            for (std::size_t j = k + 1; j < n && m_valueLabels[j].curve == l.curve && std::abs(m_valueLabels[j].at.y - l.at.y) < height; ++j)
                if (placed[j])
                    return false;
            return true;
        };
        // Labels on one side of a curve stand a label's height apart at the least, so of points closer
        // than half of it, down the curve, only one is tried: a sounding of thousands of points costs no
        // more than its plot has room for. Where the points are closer than a label's height, those tried
        // stand on either side of the curve in turn, so that each has room on its level.
        struct Tried {
            int level; // of the last label tried
            int count;
        };
        std::map<std::pair<int, int>, Tried> tried; // by rank and curve
        // `far`: tied within the reach of a label that must show.
        const auto place = [&](std::size_t k, bool tied, bool far = false) {
            ValueLabel& l = m_valueLabels[k];
            if (tied && (ranks[k] == 0 || placed[k] || said[k]))
                return;
            const int line = lineOf(l.font);
            if (tied && ranks[k] == 2 && !lone(k, line))
                return;
            // Tied, it stands between its neighbours' levels: where they are nearer than half a line,
            // there is no room for it.
            if (tied && ranks[k] > 0 && 2 * std::min(l.at.y - above[k], below[k] - l.at.y) < line)
                return;
            int turn = sequence[k];
            if (!tied && ranks[k] > 0 && !promoted[k]) {
                const auto [last, fresh] = tried.try_emplace({ranks[k], l.curve}, Tried{l.at.y, 0});
                if (!fresh && 2 * std::abs(l.at.y - last->second.level) < line + 1) {
                    thinned[k] = true;
                    return;
                }
                last->second = {l.at.y, last->second.count + (fresh ? 0 : 1)};
                turn = last->second.count;
            }
            triedOnce[k] = true;
            // Measured first, which makes its text: a label that a like one placed says already is said,
            // not left out.
            const platform::Size size = sizeOf(k);
            if (placer.SaysAgain(l.text, l.at, l.at)) {
                said[k] = true;
                return;
            }
            // Beside the point with its foot on the point's level; at the top of the plot, below the
            // level, clear of the value axis' labels above; on the other side of the curve every other
            // turn where the points are closer than its height.
            const bool crowded = std::min(l.at.y - above[k], below[k] - l.at.y) < size.height + 2;
            const bool right = l.right != (crowded && turn % 2 == 1);
            const platform::Point preferred{right ? l.at.x + 3 : l.at.x - 3 - size.width,
                                            l.at.y - size.height < m_plotTop ? l.at.y : l.at.y - size.height};
            placer.NameCurve(l.curve);
            const std::optional<LabelPlacer::Placed> at =
                ranks[k] == 0 ? placer.Place(l.text, size, preferred, l.at, l.at, allowedFor(k), kFar)
                              : placer.PlaceIfClear(l.text, size, preferred, l.at, l.at,
                                                    far ? kFar : tied ? (ranks[k] == 1 ? kOffUsed : kOff) : kBeside, tied, allowedFor(k));
            if (!at)
                return;
            placed[k] = true;
            result.over += at->clear ? 0 : 1;
            result.at[k] = at;
            result.placedOrder.push_back(k);
        };
        for (const std::size_t k : first) {
            place(k, false);
            place(k, true);
            place(k, true, true);
        }
        for (const bool tied : {false, true})
            for (const std::size_t k : order)
                if (!promoted[k])
                    place(k, tied);
        // A label with room of its own that found no place near its point (its line narrower than it
        // between two curves) stands further off, tied to it, as far as a label that must show.
        for (const std::size_t k : order)
            if (triedOnce[k] && !placed[k] && !said[k] && hasRoom(k))
                place(k, true, true);
        // Left out: a label tried or thinned out that no label of a like point says already.
        for (const std::size_t k : order)
            if ((triedOnce[k] || thinned[k]) && !placed[k] && !said[k] && !m_valueLabels[k].between) {
                result.leftOut.push_back(k);
                result.leftWithRoom += hasRoom(k) ? 1 : 0;
            }
        return result;
    };

    // Where a label with room of its own found no clear place, a neighbour took it: the placement is made
    // again with those labels first, and the neighbour finds another place (on another line, or tied).
    // Of the placements, the best (none that puts a label over another where the first did not); the
    // first on a tie.
    // What the plot holds before the labels is kept for that only where a label that need not show has
    // room of its own (a dense sounding's strokes are many, and none of its labels has).
    constexpr int kPlacements = 3;
    std::optional<LabelPlacer> before;
    for (std::size_t k = 0; k < n && !before; ++k)
        if (ranks[k] > 0 && hasRoom(k))
            before = *m_plotLabels;
    Placement best = placeAll(*m_plotLabels, {});
    if (before && best.leftWithRoom > 0) {
        std::vector<std::size_t> first, leftOut = best.leftOut;
        int leftWithRoom = best.leftWithRoom;
        for (int again = 1; again < kPlacements && leftWithRoom > 0; ++again) {
            for (const std::size_t k : leftOut)
                if (hasRoom(k) && std::find(first.begin(), first.end(), k) == first.end())
                    first.push_back(k);
            LabelPlacer placer = *before;
            Placement next = placeAll(placer, first);
            leftOut = next.leftOut;
            leftWithRoom = next.leftWithRoom;
            if (next < best)
                best = std::move(next);
        }
    }
    m_valuesLeftOut = m_valuesLeftOut || !best.leftOut.empty();

    // Each label written on a blank of its own that covers the grid, in the order placed.
    const platform::BackgroundMode mode = dc.setBackgroundMode(platform::BackgroundMode::Opaque);
    for (const std::size_t k : best.placedOrder)
        DrawValueLabel(dc, m_valueLabels[k], *best.at[k]);
    dc.setBackgroundMode(mode);
    m_valueLabels.clear();
    m_plotLabels.reset();
    if (m_valuesLeftOut)
        DrawValuesLeftOutNote(dc);
}

void CDiagrammeValPressio::DrawValuesLeftOutNote(platform::DeviceContext& dc)
{
    // Under the plot, in the band the sketch's frame leaves below it: a reader told that a point without
    // its value has one, left out for room. Where the legend wrote a text there, the note follows it on
    // its line, a blank apart, if it holds there whole; else it stands on the lines under it.
    const std::string note = GetText(54200);
    int left = m_plotLeft;
    int top = m_plotTop + m_plotHeight + 2;
    Font(dc, m_fonts.d);
    if (m_footText) {
        const int after = m_footText->right + BlankWidth(dc);
        if (after + dc.textExtent(note).width <= m_frame.right - 3) {
            left = after;
            top = m_footText->top;
        } else {
            top = std::max(top, m_footText->bottom);
        }
    }
    const int room = m_frame.right - 3 - left;
    const int line = std::max(1, dc.textMetrics().height);
    const int lines = std::max(1, (m_frame.bottom - 1 - top) / line);
    if (room <= 0)
        return;
    const NarrowedLines shown = NarrowOrWrap(dc, note, room, lines);
    TextColour(dc, 0);
    Align(dc, kLeftTop);
    for (std::size_t k = 0; k < shown.lines.size(); ++k)
        Text(dc, left, top + line * static_cast<int>(k), shown.lines[k]);
    if (shown.previous)
        dc.selectFont(*shown.previous);
}

void CDiagrammeValPressio::DrawValueLabel(platform::DeviceContext& dc, const ValueLabel& l, const LabelPlacer::Placed& placed)
{
    Font(dc, l.font);
    // A leader in a grey of its own, never taken for a piece of curve.
    if (placed.leader) {
        Pen(dc, 27);
        dc.moveTo(placed.leader->first);
        dc.lineTo(placed.leader->second);
    }
    // Written from the side that faces its point, as it would be on an empty plot: right-aligned left of
    // the point, left-aligned right of it; its foot on a level it stands above, its top on one it stands
    // below.
    const bool right = placed.box.left > l.at.x;
    const bool below = placed.box.top >= l.at.y;
    TextColour(dc, l.colour);
    Align(dc, (right ? platform::TextAlign::Left : platform::TextAlign::Right) |
                  (below ? platform::TextAlign::Top : platform::TextAlign::Bottom));
    Text(dc, right ? placed.box.left : placed.box.right, below ? placed.box.top : placed.box.bottom, l.text);
}

void CDiagrammeValPressio::PlotLine(platform::DeviceContext& dc, int x1, int y1, int x2, int y2)
{
    Line(dc, x1, y1, x2, y2);
    if (m_plotLabels)
        m_plotLabels->AddStroke({x1, y1}, {x2, y2});
}

void CDiagrammeValPressio::PlotText(platform::DeviceContext& dc, int x, int y, std::string_view text, platform::Point from,
                                    platform::Point to)
{
    const platform::Rect cell = TextCellAt(dc, x, y, text);
    if (m_plotLabels) {
        const platform::Rect& room = m_plotLabels->Room();
        if (cell.left >= room.left && cell.right <= room.right && cell.top >= room.top && cell.bottom <= room.bottom) {
            m_plotTexts.push_back({std::string(text), dc.font(), dc.textColour(), cell, from, to});
            return;
        }
    }
    Text(dc, x, y, text);
    if (m_plotLabels)
        m_plotLabels->AddKeptBox(cell);
}

void CDiagrammeValPressio::PlacePlotTexts(platform::DeviceContext& dc)
{
    const platform::Font font = dc.font();
    const platform::Colour colour = dc.textColour();
    m_plotLabels->NameCurve(-1);
    for (const PlotTextLabel& t : m_plotTexts) {
        const platform::Size size{t.own.right - t.own.left, t.own.bottom - t.own.top};
        const std::optional<LabelPlacer::Placed> placed =
            m_plotLabels->PlaceAtOwnPlace(t.text, size, {t.own.left, t.own.top}, t.from, t.to, kFar);
        if (!placed)
            continue; // said already of a like anchor
        if (placed->leader) {
            Pen(dc, 27);
            dc.moveTo(placed->leader->first);
            dc.lineTo(placed->leader->second);
        }
        dc.selectFont(t.font);
        dc.setTextColour(t.colour);
        Align(dc, kLeftTop);
        Text(dc, placed->box.left, placed->box.top, t.text);
    }
    m_plotTexts.clear();
    dc.selectFont(font);
    dc.setTextColour(colour);
}

void CDiagrammeValPressio::CaptionUp(platform::DeviceContext& dc, int x, int y, const std::string& text, platform::Point from,
                                     platform::Point to)
{
    // Read upwards, its cell runs from its foot up the length of the text, one line wide to its right.
    const platform::Size e = dc.textExtent(text);
    platform::Rect box{x, y - e.width, x + e.height, y};
    if (m_plotLabels)
        if (const std::optional<LabelPlacer::Placed> placed =
                m_plotLabels->Place(text, {e.height, e.width}, {box.left, box.top}, from, to)) {
            box = placed->box;
            if (placed->leader)
                Line(dc, placed->leader->first.x, placed->leader->first.y, placed->leader->second.x, placed->leader->second.y);
        }
    Align(dc, kLeftTop);
    Text(dc, box.left, box.bottom, text);
}

void CDiagrammeValPressio::LevelText(platform::DeviceContext& dc, int x, int y, std::string_view text, int lineEnd)
{
    const platform::Size size = dc.textExtent(text);
    const bool under = y - size.height < m_plotTop;
    platform::Rect box = platform::Rect::fromOriginSize(x, under ? y + 1 : y - size.height, size.width, size.height);
    if (m_plotLabels) {
        const std::optional<LabelPlacer::Placed> placed =
            m_plotLabels->Place(std::string(text), size, {box.left, box.top}, {m_plotLeft, y}, {lineEnd, y});
        m_plotLabels->AddStroke({m_plotLeft, y}, {lineEnd, y});
        if (!placed)
            return; // its depth is written on that level already
        box = placed->box;
        if (placed->leader)
            Line(dc, placed->leader->first.x, placed->leader->first.y, placed->leader->second.x, placed->leader->second.y);
    }
    // Its foot on the line, or its top under it.
    const bool below = box.top > y;
    Align(dc, below ? kLeftTop : kLeftBottom);
    Text(dc, box.left, below ? box.top : box.bottom, text);
}

void CDiagrammeValPressio::DrawDepthReach(platform::DeviceContext& dc, const sketch::ReachStyle& style, int x, int yFrom, int yTo,
                                          std::string_view depth, std::string_view caption, int fontDepth, int fontCaption)
{
    const int left = m_plotLeft;
    Pen(dc, style.pen);
    Brush(dc, style.brush);
    DrawArrow(x, yFrom, x, yTo, 2, dc, 3);
    Pen(dc, 16);
    LevelLine(dc, left, x, yTo);
    Font(dc, fontDepth);
    TextColour(dc, style.textColour);
    LevelText(dc, left + 3, yTo, depth, x);
    Font(dc, fontCaption);
    Align(dc, kRightBottom);
    PlotText(dc, x - 3, yFrom + 3, caption, {x, yFrom}, {x, yTo});
}

