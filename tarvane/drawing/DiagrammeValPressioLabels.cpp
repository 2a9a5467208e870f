// The value labels of the data sketch's plot, placed once everything else of the plot is drawn, and the
// lines and texts of the plot that they keep off.
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <numeric>
#include <string>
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
// A label that must show may stand as far as this from its point, tied to it: in a crowded corner of the
// plot (the top, where every curve starts) the room may be past the next curve and its labels.
constexpr int kFar = 150;
// How much nearer than its own point another may stand to a label before the label would be read as the
// other's: points of a dense sounding lie a unit or two either side of a label's level.
constexpr double kPlainlyNearer = 2.0;

} // namespace

void CDiagrammeValPressio::AddValueLabel(const CPointCroquis& point, std::string text, int font,
                                         int colour, int curve, bool mustShow, bool right)
{
    if (!m_plotLabels)
        return;
    // The marker (its square or disc 2 units about the point, with its outline).
    m_plotLabels->AddKeptBox({point.x - 2, point.y - 2, point.x + 3, point.y + 3}, true);
    m_valueLabels.push_back({std::move(text), font, colour, {point.x, point.y}, right, point.depth, curve, mustShow,
                             static_cast<int>(m_valueLabels.size())});
}

void CDiagrammeValPressio::PlaceValueLabels(platform::DeviceContext& dc)
{
    if (!m_plotLabels || m_valueLabels.empty()) {
        m_valueLabels.clear();
        m_plotLabels.reset();
        return;
    }
    const std::size_t n = m_valueLabels.size();
    // Which come first: each curve's ends (0), the values the calculation averages (1), the others (2);
    // within each, down the plot.
    std::vector<int> ranks;
    ranks.reserve(n);
    for (const ValueLabel& l : m_valueLabels) {
        const bool averaged = std::any_of(m_averagedZones.begin(), m_averagedZones.end(), [&l](const std::pair<double, double>& z) {
            return l.depth >= z.first && l.depth <= z.second;
        });
        ranks.push_back(l.mustShow ? 0 : averaged ? 1 : 2);
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ValueLabel &la = m_valueLabels[a], &lb = m_valueLabels[b];
        if (ranks[a] != ranks[b])
            return ranks[a] < ranks[b];
        return la.at.y != lb.at.y ? la.at.y < lb.at.y : la.order < lb.order;
    });

    // Untied, a label stands only where no other point of the plot is plainly nearer it than its own (by
    // more than kPlainlyNearer), so that it is not read as another's.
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
            if (!tied)
                return ownNearest(m_valueLabels[k].at, box);
            const int middle = (box.top + box.bottom) / 2;
            return ranks[k] == 0 || (middle > above[k] && middle < below[k]);
        };
    };

    // First every label against its point; then, tied to it, those that found no room there and whose
    // curve has no label beside them: a crowd of points keeps the labels it has room for, a lone point (a
    // low between two highs) its own. A label is written on a blank of its own that covers the grid.
    std::vector<bool> placed(n, false);
    const auto lone = [&](std::size_t k, int height) {
        for (std::size_t j = 0; j < n; ++j)
            if (j != k && placed[j] && m_valueLabels[j].curve == m_valueLabels[k].curve &&
                std::abs(m_valueLabels[j].at.y - m_valueLabels[k].at.y) < height)
                return false;
        return true;
    };
    const platform::BackgroundMode mode = dc.setBackgroundMode(platform::BackgroundMode::Opaque);
    for (const bool tied : {false, true})
        for (const std::size_t k : order) {
            const ValueLabel& l = m_valueLabels[k];
            if (tied && (ranks[k] == 0 || placed[k]))
                continue;
            Font(dc, l.font);
            const platform::Size size = dc.textExtent(l.text);
            if (tied && ranks[k] == 2 && !lone(k, size.height))
                continue;
            // Beside the point with its foot on the point's level; at the top of the plot, below the
            // level, clear of the value axis' labels above. Where the points of its curve are closer
            // than its height, every other one on the other side, so that each has room on its level.
            const bool crowded = std::min(l.at.y - above[k], below[k] - l.at.y) < size.height + 2;
            const bool right = l.right != (crowded && sequence[k] % 2 == 1);
            const platform::Point preferred{right ? l.at.x + 3 : l.at.x - 3 - size.width,
                                            l.at.y - size.height < m_plotTop ? l.at.y : l.at.y - size.height};
            const std::optional<LabelPlacer::Placed> at =
                ranks[k] == 0 ? m_plotLabels->Place(l.text, size, preferred, l.at, l.at, allowedFor(k), kFar)
                              : m_plotLabels->PlaceIfClear(l.text, size, preferred, l.at, l.at, tied ? kOff : kBeside, tied,
                                                           allowedFor(k));
            if (!at)
                continue;
            placed[k] = true;
            DrawValueLabel(dc, l, *at);
        }
    dc.setBackgroundMode(mode);
    m_valueLabels.clear();
    m_plotLabels.reset();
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

void CDiagrammeValPressio::PlotText(platform::DeviceContext& dc, int x, int y, std::string_view text)
{
    Text(dc, x, y, text);
    if (m_plotLabels)
        m_plotLabels->AddKeptBox(TextCellAt(dc, x, y, text));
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
    Line(dc, left, yTo, x, yTo);
    Font(dc, fontDepth);
    TextColour(dc, style.textColour);
    LevelText(dc, left + 3, yTo, depth, x);
    Font(dc, fontCaption);
    Align(dc, kRightBottom);
    PlotText(dc, x - 3, yFrom + 3, caption);
}
