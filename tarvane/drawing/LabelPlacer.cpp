#include "tarvane/drawing/LabelPlacer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

std::optional<std::array<platform::PointF, 2>> StrokeInBox(platform::PointF a, platform::PointF b,
                                                           const platform::RectF& box, BoxSides sides)
{
    const bool excluded = sides == BoxSides::Excluded;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double along[] = {-dx, dx, -dy, dy};
    const double room[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (along[i] == 0.0) {
            if (room[i] < 0.0 || (excluded && room[i] == 0.0))
                return std::nullopt; // parallel to that side, outside it (or on it, the sides excluded)
            continue;
        }
        const double t = room[i] / along[i];
        if (along[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    // A stroke of some length with no more than a point in the box only touches its outline.
    if (t0 > t1 || (excluded && t0 == t1 && (dx != 0.0 || dy != 0.0)))
        return std::nullopt;
    return std::array<platform::PointF, 2>{platform::PointF{a.x + t0 * dx, a.y + t0 * dy},
                                           platform::PointF{a.x + t1 * dx, a.y + t1 * dy}};
}

namespace {

// Whether the stroke from a to b passes through the inside of box, its sides excluded.
bool CrossesBox(platform::Point a, platform::Point b, const platform::Rect& box)
{
    return StrokeInBox({static_cast<double>(a.x), static_cast<double>(a.y)}, {static_cast<double>(b.x), static_cast<double>(b.y)},
                       {static_cast<double>(box.left), static_cast<double>(box.top), static_cast<double>(box.right),
                        static_cast<double>(box.bottom)},
                       BoxSides::Excluded)
        .has_value();
}

// The distance from (x, y) to the segment a-b.
double ToSegment(double x, double y, platform::Point a, platform::Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// The point of the segment a-b nearest (x, y).
platform::Point NearestOnSegment(double x, double y, platform::Point a, platform::Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return {static_cast<int>(std::lround(a.x + t * dx)), static_cast<int>(std::lround(a.y + t * dy))};
}

// The point of a box (its outline or inside) nearest p.
platform::Point NearestInBox(platform::Point p, const platform::Rect& box)
{
    return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

// The nearest points of the segment a-b and of a box it does not cross, and their distance: the
// segment's point first.
struct Nearest {
    platform::Point onSegment, onBox;
    double distance;
};

Nearest SegmentToBox(platform::Point a, platform::Point b, const platform::Rect& box)
{
    Nearest best{a, NearestInBox(a, box), std::numeric_limits<double>::infinity()};
    const auto consider = [&best](platform::Point s, platform::Point q) {
        const double d = std::hypot(s.x - q.x, s.y - q.y);
        if (d < best.distance)
            best = {s, q, d};
    };
    for (const platform::Point end : {a, b})
        consider(end, NearestInBox(end, box));
    for (const platform::Point corner : {platform::Point{box.left, box.top}, platform::Point{box.right, box.top},
                                         platform::Point{box.right, box.bottom}, platform::Point{box.left, box.bottom}})
        consider(NearestOnSegment(corner.x, corner.y, a, b), corner);
    if (CrossesBox(a, b, box))
        best.distance = 0;
    return best;
}

// Two anchors a unit apart or less, the same way (two marker lines of one value, or one point).
bool Alike(platform::Point a, platform::Point b, platform::Point c, platform::Point d)
{
    const bool first = a.x == b.x, second = c.x == d.x;
    const bool flatFirst = a.y == b.y, flatSecond = c.y == d.y;
    if (first != second || flatFirst != flatSecond)
        return false;
    return std::min({ToSegment(a.x, a.y, c, d), ToSegment(b.x, b.y, c, d), ToSegment(c.x, c.y, a, b), ToSegment(d.x, d.y, a, b)}) <= 1.0;
}

bool Overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

LabelPlacer::LabelPlacer(const platform::Rect& room, int levelCost)
    : room_(room), levelCost_(std::max(1, levelCost)), columns_(std::max(1, (room.width() + 2 * kClearance) / kCell + 1)),
      rows_(std::max(1, (room.height() + 2 * kClearance) / kCell + 1)), cells_(static_cast<std::size_t>(columns_ * rows_)),
      boxCells_(cells_.size())
{
}

void LabelPlacer::File(const platform::Rect& box)
{
    const int index = static_cast<int>(labels_.size()) - 1;
    boxSeen_.push_back(0);
    // Filed under every cell it reaches, those beyond the grid's edge under the edge's: two boxes that
    // meet share a cell.
    const auto [c0, r0] = CellOf(box.left - 1, box.top - 1);
    const auto [c1, r1] = CellOf(box.right + 1, box.bottom + 1);
    for (int r = std::clamp(r0, 0, rows_ - 1); r <= std::clamp(r1, 0, rows_ - 1); ++r)
        for (int c = std::clamp(c0, 0, columns_ - 1); c <= std::clamp(c1, 0, columns_ - 1); ++c)
            boxCells_[static_cast<std::size_t>(r * columns_ + c)].push_back(index);
    if (!labels_.back().kept)
        byText_[labels_.back().text].push_back(index);
}

template <typename Visit>
bool LabelPlacer::AnyBoxNear(const platform::Rect& area, Visit&& meets) const
{
    ++boxVisit_;
    const auto [c0, r0] = CellOf(area.left, area.top);
    const auto [c1, r1] = CellOf(area.right, area.bottom);
    for (int r = std::clamp(r0, 0, rows_ - 1); r <= std::clamp(r1, 0, rows_ - 1); ++r)
        for (int c = std::clamp(c0, 0, columns_ - 1); c <= std::clamp(c1, 0, columns_ - 1); ++c)
            for (const int index : boxCells_[static_cast<std::size_t>(r * columns_ + c)]) {
                if (boxSeen_[static_cast<std::size_t>(index)] == boxVisit_)
                    continue;
                boxSeen_[static_cast<std::size_t>(index)] = boxVisit_;
                if (meets(labels_[static_cast<std::size_t>(index)]))
                    return true;
            }
    return false;
}

template <typename Visit>
bool LabelPlacer::AnyStrokeNear(const platform::Rect& area, Visit&& meets) const
{
    ++visit_;
    const auto [c0, r0] = CellOf(area.left, area.top);
    const auto [c1, r1] = CellOf(area.right, area.bottom);
    for (int r = std::max(r0, 0); r <= std::min(r1, rows_ - 1); ++r)
        for (int c = std::max(c0, 0); c <= std::min(c1, columns_ - 1); ++c)
            for (const int index : cells_[static_cast<std::size_t>(r * columns_ + c)]) {
                if (seen_[static_cast<std::size_t>(index)] == visit_)
                    continue;
                seen_[static_cast<std::size_t>(index)] = visit_;
                const Stroke& s = strokes_[static_cast<std::size_t>(index)];
                if (s.bounds.right < area.left || area.right < s.bounds.left || s.bounds.bottom < area.top ||
                    area.bottom < s.bounds.top)
                    continue;
                if (meets(s))
                    return true;
            }
    return false;
}

void LabelPlacer::AddStroke(platform::Point a, platform::Point b)
{
    const platform::Rect bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const int index = static_cast<int>(strokes_.size());
    strokes_.push_back({a, b, bounds});
    seen_.push_back(0);
    // Filed under every cell its bounds reach that lies in the room; a stroke wholly outside it
    // (a key stroke, an axis) is never near a label.
    const auto [c0, r0] = CellOf(bounds.left, bounds.top);
    const auto [c1, r1] = CellOf(bounds.right, bounds.bottom);
    for (int r = std::max(r0, 0); r <= std::min(r1, rows_ - 1); ++r)
        for (int c = std::max(c0, 0); c <= std::min(c1, columns_ - 1); ++c)
            cells_[static_cast<std::size_t>(r * columns_ + c)].push_back(index);
}

void LabelPlacer::AddKeptBox(const platform::Rect& box, bool mark)
{
    // A box wholly outside the room (with the unit labels keep off it) meets no label.
    if (box.right + 1 < room_.left || room_.right < box.left - 1 || box.bottom + 1 < room_.top || room_.bottom < box.top - 1)
        return;
    labels_.push_back({box, std::string(), {}, {}, true, mark});
    File(box);
}

std::optional<LabelPlacer::Placed> LabelPlacer::Place(const std::string& text, platform::Size size, platform::Point preferred,
                                                      platform::Point from, platform::Point to, const Allowed& allowed, int reach)
{
    if (SaysAgain(text, from, to))
        return std::nullopt;
    const int minX = room_.left, maxX = room_.right - size.width, minY = room_.top, maxY = room_.bottom - size.height;
    const platform::Point own{std::clamp(preferred.x, minX, std::max(minX, maxX)), std::clamp(preferred.y, minY, std::max(minY, maxY))};
    // Within the usual reach first: a wide one is looked over only where that has no room.
    std::optional<Placed> found = Search(size, preferred, from, to, std::min(reach, kReach), true, allowed);
    if (!found && reach > kReach)
        found = Search(size, preferred, from, to, reach, true, allowed);
    const Placed placed = found ? *found : Placed{platform::Rect::fromOriginSize(own.x, own.y, size.width, size.height), std::nullopt, false};
    Take(placed, text, from, to);
    return placed;
}

std::optional<LabelPlacer::Placed> LabelPlacer::PlaceAtOwnPlace(const std::string& text, platform::Size size, platform::Point own,
                                                                platform::Point from, platform::Point to, int reach)
{
    if (SaysAgain(text, from, to))
        return std::nullopt;
    const platform::Rect box = platform::Rect::fromOriginSize(own.x, own.y, size.width, size.height);
    if (box.left >= room_.left && box.right <= room_.right && box.top >= room_.top && box.bottom <= room_.bottom && Clear(box)) {
        const Placed placed{box, std::nullopt};
        Take(placed, text, from, to);
        return placed;
    }
    return Place(text, size, own, from, to, {}, reach);
}

std::optional<LabelPlacer::Placed> LabelPlacer::PlaceIfClear(const std::string& text, platform::Size size, platform::Point preferred,
                                                             platform::Point from, platform::Point to, int reach, bool leader,
                                                             const Allowed& allowed)
{
    if (SaysAgain(text, from, to))
        return std::nullopt;
    const std::optional<Placed> found = Search(size, preferred, from, to, reach, leader, allowed);
    if (found)
        Take(*found, text, from, to);
    return found;
}

bool LabelPlacer::SaysAgain(const std::string& text, platform::Point from, platform::Point to) const
{
    const auto same = byText_.find(text);
    if (same == byText_.end())
        return false;
    for (const int index : same->second) {
        const Label& l = labels_[static_cast<std::size_t>(index)];
        if (Alike(l.from, l.to, from, to))
            return true;
    }
    return false;
}

std::optional<LabelPlacer::Placed> LabelPlacer::Search(platform::Size size, platform::Point preferred, platform::Point from,
                                                       platform::Point to, int reach, bool leaders, const Allowed& allowed) const
{
    const int w = size.width, h = size.height;
    const int minX = room_.left, maxX = room_.right - w, minY = room_.top, maxY = room_.bottom - h;
    if (maxX < minX || maxY < minY)
        return std::nullopt;
    const platform::Point own{std::clamp(preferred.x, minX, maxX), std::clamp(preferred.y, minY, maxY)};
    const int aLeft = std::min(from.x, to.x), aRight = std::max(from.x, to.x);
    const int aTop = std::min(from.y, to.y), aBottom = std::max(from.y, to.y);
    // The places: a grid through the label's own place, the room's edges, and the places that stand 2
    // units beside the anchor's ends, each side; of them, those whose side reaches within `reach` of
    // the anchor along the axis (no other is within reach).
    const auto positions = [reach](int first, int last, int own, int near, int far, int size) {
        const int low = std::max(first, near - size - reach), high = std::min(last, far + reach);
        std::vector<int> v;
        if (low > high)
            return v;
        // The grid's first place at or after `low`, in steps from the own place.
        const int back = own >= low ? (own - low) / kStep : -((low - own + kStep - 1) / kStep);
        for (int p = own - back * kStep; p <= high; p += kStep)
            v.push_back(p);
        for (int p : {first, last, near - 2 - size, far + 2})
            if (p >= low && p <= high)
                v.push_back(p);
        return v;
    };
    const std::vector<int> xs = positions(minX, maxX, own.x, aLeft, aRight, w);
    const std::vector<int> ys = positions(minY, maxY, own.y, aTop, aBottom, h);
    // The places within reach of the anchor, by rings of 4 units about it, the first holding the places
    // that touch it or nearly; each ring looked at from the place nearest the label's own. The distance
    // to the anchor is that of its bounds, which is the anchor's own for a point or a line across or
    // down the chart.
    struct Candidate {
        int ring;
        long long away;
        platform::Point at;
        double reach; // from the anchor's bounds: no more than from the anchor itself
    };
    const long long reach2 = static_cast<long long>(std::max(0, reach)) * std::max(0, reach);
    // Against the anchor a label needs no leader: within a label's height of it where it may have one,
    // anywhere in reach where it may not.
    const double against = leaders ? h + 3 : reach;
    std::vector<Candidate> candidates;
    std::vector<Candidate> byRing;
    // The first place found whose leader crosses a stroke: taken only where no place within reach stands
    // against the anchor or has a leader clear of every stroke.
    std::optional<Placed> crossing;
    // The places whose squared distance to the anchor lies in (low2, high2], ring by ring.
    const auto look = [&](long long low2, long long high2) -> std::optional<Placed> {
        candidates.clear();
        for (int cx : xs)
            for (int cy : ys) {
                const long long dx = std::max({0, aLeft - (cx + w), cx - aRight});
                const long long dy = std::max({0, aTop - (cy + h), cy - aBottom});
                const long long d2 = dx * dx + dy * dy;
                if (d2 <= low2 || d2 > high2)
                    continue;
                const double distance = std::sqrt(static_cast<double>(d2));
                const int ring = static_cast<int>(std::ceil(std::max(0.0, distance - 3.0) / 4.0));
                const long long ax = cx - own.x, ay = static_cast<long long>(cy - own.y) * levelCost_;
                candidates.push_back({ring, ax * ax + ay * ay, {cx, cy}, distance});
            }
        // By ring, then from the place nearest the label's own; each ring put in order only when it is
        // reached. The places are dealt out to their rings in one pass rather than sorted.
        int rings = 0;
        for (const Candidate& c : candidates)
            rings = std::max(rings, c.ring + 1);
        std::vector<std::size_t> first(static_cast<std::size_t>(rings) + 1, 0);
        for (const Candidate& c : candidates)
            ++first[static_cast<std::size_t>(c.ring) + 1];
        for (std::size_t r = 1; r < first.size(); ++r)
            first[r] += first[r - 1];
        byRing.resize(candidates.size());
        for (const Candidate& c : candidates)
            byRing[first[static_cast<std::size_t>(c.ring)]++] = c;
        for (auto ringStart = byRing.begin(); ringStart != byRing.end();) {
            const auto ringEnd = std::find_if(ringStart, byRing.end(), [&](const Candidate& c) { return c.ring != ringStart->ring; });
            std::sort(ringStart, ringEnd, [](const Candidate& a, const Candidate& b) {
                return a.away != b.away ? a.away < b.away : std::pair(a.at.y, a.at.x) < std::pair(b.at.y, b.at.x);
            });
            for (auto c = ringStart; c != ringEnd; ++c) {
                const platform::Rect box = platform::Rect::fromOriginSize(c->at.x, c->at.y, w, h);
                // The cheap tests first: a place where the label may stand neither untied nor tied is not
                // looked at further.
                std::optional<bool> clear;
                const auto isClear = [&]() {
                    if (!clear)
                        clear = Clear(box);
                    return *clear;
                };
                std::optional<Nearest> nearest;
                const auto nearestOf = [&]() -> const Nearest& {
                    if (!nearest)
                        nearest = SegmentToBox(from, to, box);
                    return *nearest;
                };
                if (c->reach <= against && isClear() && nearestOf().distance <= against && (!allowed || allowed(box, false)))
                    return Placed{box, std::nullopt};
                if (leaders && (!allowed || allowed(box, true)) && isClear() && ClearOfLabels(box, true) &&
                    LeaderClear(nearestOf().onSegment, nearestOf().onBox)) {
                    const Placed tied{box, std::pair(nearestOf().onSegment, nearestOf().onBox)};
                    if (!LeaderCrossesStroke(tied.leader->first, tied.leader->second))
                        return tied;
                    if (!crossing)
                        crossing = tied;
                }
            }
            ringStart = ringEnd;
        }
        return std::nullopt;
    };
    // Most labels stand in the first two rings (within 7 units of the anchor): those are put in order and
    // looked at before the places further out are gathered at all.
    constexpr long long kNearRings2 = 7 * 7;
    if (std::optional<Placed> near = look(-1, std::min(reach2, kNearRings2)))
        return near;
    if (reach2 > kNearRings2)
        if (std::optional<Placed> far = look(kNearRings2, reach2))
            return far;
    return crossing;
}

void LabelPlacer::Take(const Placed& placed, const std::string& text, platform::Point from, platform::Point to)
{
    labels_.push_back({placed.box, text, from, to, false, false, curve_});
    File(placed.box);
    if (placed.leader)
        AddStroke(placed.leader->first, placed.leader->second);
}

// Whether a label's box is clear of the labels and kept boxes: none within a unit of it.
bool LabelPlacer::ClearOfLabels(const platform::Rect& box, bool tied) const
{
    const platform::Rect apart{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
    // On its line, a blank off every text but the labels of its own curve.
    const platform::Rect line{box.left - std::max(1, blank_), box.top, box.right + std::max(1, blank_), box.bottom};
    const platform::Rect near{std::min(apart.left, line.left), apart.top, std::max(apart.right, line.right), apart.bottom};
    const auto sameCurve = [this, tied](const Label& l) { return !tied && curve_ >= 0 && !l.kept && l.curve == curve_; };
    return !AnyBoxNear(near, [&](const Label& l) { return Overlap(l.box, apart) || (!l.mark && !sameCurve(l) && Overlap(l.box, line)); });
}

// Whether a label's box is clear of the strokes: none within kClearance (one along the margin's edge, its
// own line 2 units off, passes).
bool LabelPlacer::ClearOfStrokes(const platform::Rect& box) const
{
    const platform::Rect margin{box.left - kClearance, box.top - kClearance, box.right + kClearance, box.bottom + kClearance};
    return !AnyStrokeNear(margin, [&margin](const Stroke& s) {
        return s.bounds.left < margin.right && margin.left < s.bounds.right && s.bounds.top < margin.bottom &&
               margin.top < s.bounds.bottom && CrossesBox(s.a, s.b, margin);
    });
}

// The cell of the stroke index a point of the room (with its margin) lies in; outside, a cell beyond the
// grid's edge.
std::pair<int, int> LabelPlacer::CellOf(int x, int y) const
{
    const auto floorDiv = [](int v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); };
    return {floorDiv(x - (room_.left - kClearance)), floorDiv(y - (room_.top - kClearance))};
}

bool LabelPlacer::LeaderClear(platform::Point a, platform::Point b) const
{
    // A leader passes over marks (it leaves its own point's marker, and may cross a curve and its
    // points), never through a text.
    const platform::Rect bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return !AnyBoxNear(bounds, [a, b](const Label& l) { return !l.mark && CrossesBox(a, b, l.box); });
}

bool LabelPlacer::LeaderCrossesStroke(platform::Point a, platform::Point b) const
{
    // A stroke through the leader's start (its own anchor line, the curve through its point) is where the
    // leader leaves from, not one it crosses.
    const auto side = [](platform::Point p, platform::Point q, platform::Point r) {
        const long long v = static_cast<long long>(q.x - p.x) * (r.y - p.y) - static_cast<long long>(q.y - p.y) * (r.x - p.x);
        return (v > 0) - (v < 0);
    };
    const auto within = [](platform::Point p, platform::Point q, platform::Point r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    const auto meet = [&](platform::Point p, platform::Point q, platform::Point r, platform::Point s) {
        // Each segment's ends on either side of the other's line, or an end on the other segment.
        const int d1 = side(p, q, r), d2 = side(p, q, s), d3 = side(r, s, p), d4 = side(r, s, q);
        if (d1 * d2 < 0 && d3 * d4 < 0)
            return true;
        return (d1 == 0 && within(p, q, r)) || (d2 == 0 && within(p, q, s)) || (d3 == 0 && within(r, s, p)) ||
               (d4 == 0 && within(r, s, q));
    };
    const platform::Rect bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return AnyStrokeNear(bounds, [&](const Stroke& s) { return ToSegment(a.x, a.y, s.a, s.b) > 1.0 && meet(a, b, s.a, s.b); });
}

