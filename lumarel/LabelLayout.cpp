/*
 * Finds room for drawn labels in two independent ways. SpreadApart shifts a row of labels along
 * one axis. PlaceLabel works in two dimensions: TextCell measures the label, LabelObstacles::Clear
 * tests each candidate cell against the strokes and cells gathered so far, and StrokeClear tests
 * the leader of a moved label. PlaceLabel leaves the obstacles unchanged, so a placed label blocks
 * later ones only once its cell is given to AddCell.
 */
#include "lumarel/LabelLayout.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumarel {

namespace {

// The least room between two labels on one line: about a blank of the labels' letters.
constexpr int kLabelBlank = 3;

// "%d inscriptions omises faute de place", "1 inscription omise faute de place"
constexpr int kLabelsLeftOutText = 54350, kOneLabelLeftOutText = 54352;

// Whether the stroke a-b passes through the inside of `r` (Liang-Barsky: the part of it within r,
// if any, has its middle strictly inside).
bool StrokeThrough(platform::Point a, platform::Point b, const platform::Rect& r) {
    // t runs from 0 at a to 1 at b, and [t0, t1] is what remains within r as each edge cuts it.
    // With r from 0 to 10 both ways, a stroke from (-10, 5) to (10, 5) is cut to 0.5..1; its
    // middle, x = 5, is inside, so the answer is true.
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {double(a.x - r.left), double(r.right - a.x), double(a.y - r.top), double(r.bottom - a.y)};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the stroke is wholly outside it or not cut by it, and dividing by
        // p is impossible.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    // A stroke that only runs along an edge or touches a corner has this middle on the border and
    // does not count.
    const double mx = a.x + (t0 + t1) / 2 * dx, my = a.y + (t0 + t1) / 2 * dy;
    return mx > r.left && mx < r.right && my > r.top && my < r.bottom;
}

}  // namespace

// Labels 10 long wanted at 10 and 15, with gap 2 and room 0 to 30, become 10 and 22 in the first
// pass, then 8 and 20 in the second; the third changes nothing.
bool SpreadApart(std::vector<LabelSpan>& spans, int first, int last, int gap) {
    long long needed = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        spans[i].start = spans[i].wanted;
        needed += spans[i].length + (i > 0 ? gap : 0);
    }
    for (std::size_t i = 1; i < spans.size(); ++i)
        spans[i].start = std::max(spans[i].start, spans[i - 1].start + spans[i - 1].length + gap);
    for (std::size_t i = spans.size(); i-- > 0;) {
        const int end = i + 1 < spans.size() ? spans[i + 1].start - gap : last;
        spans[i].start = std::min(spans[i].start, end - spans[i].length);
    }
    // Runs last so that `first` wins over `last`: labels too long for the room overrun its far
    // end, still in order and `gap` apart.
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const int begin = i > 0 ? spans[i - 1].start + spans[i - 1].length + gap : first;
        spans[i].start = std::max(spans[i].start, begin);
    }
    return needed <= static_cast<long long>(last) - first;
}

void LabelObstacles::AddPolyline(const std::vector<platform::Point>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) AddStroke(points[i - 1], points[i]);
}

bool LabelObstacles::Clear(const platform::Rect& cell, const platform::Rect& room) const {
    if (cell.left < room.left || cell.right > room.right || cell.top < room.top || cell.bottom > room.bottom) return false;
    // A stroke may touch the cell by a unit: its letters stand within.
    const platform::Rect inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
    for (const Stroke& s : strokes_)
        if (StrokeThrough(s.from, s.to, inner)) return false;
    // Two labels on one line (most of their height side by side) a blank apart at least, so that they
    // never read as one ("1.2 m" beside "1.2 m"); others apart.
    for (const platform::Rect& c : cells_) {
        // For cells 12 high, tops at 0 and 4 share 8 units, and 2 * 8 > 12 asks for the blank;
        // tops at 0 and 8 share 4, so these may stand edge to edge.
        const int shared = std::min(c.bottom, cell.bottom) - std::max(c.top, cell.top);
        const int apart = 2 * shared > std::min(c.height(), cell.height()) ? kLabelBlank : 0;
        if (c.left < cell.right + apart && cell.left < c.right + apart && c.top < cell.bottom && cell.top < c.bottom) return false;
    }
    return true;
}

bool LabelObstacles::StrokeClear(platform::Point from, platform::Point to) const {
    // Strokes are not tested: a leader may cross the lines of the figure.
    for (const platform::Rect& c : cells_)
        if (StrokeThrough(from, to, c)) return false;
    return true;
}

platform::Rect TextCell(platform::DeviceContext& dc, const std::string& text, platform::Point at, unsigned align) {
    const double width = dc.textExtent(text).width;
    const platform::TextMetrics m = dc.textMetrics();
    double left = 0, top = 0;
    switch (align & platform::TextAlign::HorizontalMask) {
    case platform::TextAlign::Right: left = -width; break;
    case platform::TextAlign::Centre: left = -width / 2.0; break;
    default: break;
    }
    if ((align & platform::TextAlign::VerticalMask) == platform::TextAlign::Bottom) top = -m.height;
    // A turned font turns its cell counter-clockwise about the reference point.
    const double a = dc.state().font.escapement / 10.0 * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // The result is the upright box around the four turned corners. At an escapement of 900 (90
    // degrees), a left and top aligned text 40 wide and 12 high covers x 0 to 12 and y -40 to 0
    // about its reference point.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (double dx : {left, left + width})
        for (double dy : {top, top + m.height}) {
            const double x = at.x + dx * c + dy * s, y = at.y - dx * s + dy * c;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    return {int(std::lround(minX)), int(std::lround(minY)), int(std::lround(maxX)), int(std::lround(maxY))};
}

std::optional<LabelPlace> PlaceLabel(platform::DeviceContext& dc, const LabelObstacles& obstacles, const std::string& text,
                                     const std::vector<std::pair<platform::Point, unsigned>>& places, const platform::Rect& room,
                                     std::size_t movable, int step, int reach, std::optional<platform::Point> anchor) {
    // The cell about the reference point for each alignment, measured once.
    std::vector<std::pair<unsigned, platform::Rect>> cells;
    // Shifting the cell measured at (0, 0) is enough, since position changes neither its size nor
    // its turn.
    auto cellAt = [&](platform::Point at, unsigned align) {
        auto known = std::find_if(cells.begin(), cells.end(), [align](const auto& c) { return c.first == align; });
        if (known == cells.end()) known = cells.insert(cells.end(), {align, TextCell(dc, text, {0, 0}, align)});
        const platform::Rect& c = known->second;
        return platform::Rect{c.left + at.x, c.top + at.y, c.right + at.x, c.bottom + at.y};
    };
    for (const auto& [at, align] : places) {
        const platform::Rect cell = cellAt(at, align);
        if (obstacles.Clear(cell, room)) return LabelPlace{at, align, cell, std::nullopt};
    }
    movable = std::min(movable, places.size());
    // Distance is the outer loop, so each movable place is tried at d before any is tried further
    // off. The minimum of 1 lets the loop end when step is zero or negative; a reach below the
    // first distance tries no move.
    for (int d = std::max(1, step); d <= reach; d += std::max(1, step))
        for (std::size_t i = 0; i < movable; ++i) {
            const auto& [at, align] = places[i];
            for (const platform::Point by : {platform::Point{0, d}, platform::Point{0, -d}, platform::Point{d, 0}, platform::Point{-d, 0}}) {
                const platform::Point moved{at.x + by.x, at.y + by.y};
                const platform::Rect cell = cellAt(moved, align);
                if (!obstacles.Clear(cell, room)) continue;
                // From the cell's point nearest what it names, a unit off the cell toward it.
                const platform::Point to = anchor.value_or(at);
                // For a cell with x 10 to 50 and y 20 to 32 and a target at (30, 40), the clamp
                // gives (30, 32) and the shift below (30, 33). A target inside the cell gives a
                // leader of no length.
                platform::Point from{std::clamp(to.x, cell.left, cell.right), std::clamp(to.y, cell.top, cell.bottom)};
                from.x += to.x < cell.left ? -1 : to.x > cell.right ? 1 : 0;
                from.y += to.y < cell.top ? -1 : to.y > cell.bottom ? 1 : 0;
                if (!obstacles.StrokeClear(from, to)) continue;
                return LabelPlace{moved, align, cell, std::pair{from, to}};
            }
        }
    return std::nullopt;
}

std::string LabelsLeftOutNote(int count) {
    // Zero or a negative count gives no note; one has a text of its own for the singular.
    if (count <= 0) return {};
    if (count == 1) return platform::LookUpMessageText(kOneLabelLeftOutText);
    return platform::FormatChecked(platform::LookUpMessageText(kLabelsLeftOutText), count);
}

}  // namespace lumarel
