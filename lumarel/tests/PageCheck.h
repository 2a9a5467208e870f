#pragma once
// What is wrong with the result pages of a run as a recording device context kept them, drawn
// stacked for the printer (page p from y = (p - 1) × kPageStep): a text over another, a text that a
// line crosses, one on a hatched or dark area or under a fill drawn after it, a text cut by the edge
// of the part of the page it is drawn in, a text below the frame (in the title block or past the
// page's foot), anything drawn on a page that is not counted, and a counted page with nothing but
// its title block.
#include "lumarel/ResultPages.h"
#include "platform/gfx/RecordingDC.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lumarel::test {

// The stroke as far as it shows inside `clip` (Liang-Barsky), none when it stays outside.
inline std::optional<std::pair<platform::PointF, platform::PointF>> ClipStroke(platform::PointF a, platform::PointF b,
                                                                              const platform::RectF& clip) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - clip.left, clip.right - a.x, a.y - clip.top, clip.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return std::nullopt;
    return std::pair{platform::PointF{a.x + t0 * dx, a.y + t0 * dy}, platform::PointF{a.x + t1 * dx, a.y + t1 * dy}};
}

// Whether a stroke passes through the inside of `r` (a stroke along its edge does not).
inline bool StrokeThrough(platform::PointF a, platform::PointF b, const platform::RectF& r) {
    const auto inside = ClipStroke(a, b, r);
    if (!inside) return false;
    const auto& [p, q] = *inside;
    const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
    const bool length = std::hypot(q.x - p.x, q.y - p.y) > 0.0;
    return length && mx > r.left && mx < r.right && my > r.top && my < r.bottom;
}

// Whether a point lies inside a polygon (even-odd rule).
inline bool InsidePolygon(const std::vector<platform::Point>& poly, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const double xi = poly[i].x, yi = poly[i].y, xj = poly[j].x, yj = poly[j].y;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// Whether a filled polygon reaches into the inside of `r`.
inline bool PolygonReaches(const std::vector<platform::Point>& poly, const platform::RectF& r) {
    if (poly.size() < 3) return false;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const platform::Point a = poly[i], b = poly[(i + 1) % poly.size()];
        if (StrokeThrough({double(a.x), double(a.y)}, {double(b.x), double(b.y)}, r)) return true;
        if (a.x > r.left && a.x < r.right && a.y > r.top && a.y < r.bottom) return true;
    }
    return InsidePolygon(poly, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

inline platform::RectF Inner(const platform::Rect& r, double by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The title block's texts, at their places on a page (the page's own y from its top).
inline bool TitleBlockText(const platform::DrawnText& t) {
    static const platform::Point places[] = {{13, 978},  {177, 978},  {672, 978},  {183, 978}, {708, 978},
                                             {708, 1020}, {183, 996}, {183, 1011}, {183, 1026}};
    const int y = t.at.y - (t.at.y / kPageStep) * kPageStep;
    for (const platform::Point& p : places)
        if (t.at.x == p.x && y == p.y) return true;
    return false;
}

// The light grey lines behind the figures (the sub-layers' bottoms under a load case), which a
// label on its white ground may hide: a label hides nothing else.
inline bool BackgroundLine(const platform::Pen& pen) {
    return pen.colour.red > 150 && pen.colour.red == pen.colour.green && pen.colour.green == pen.colour.blue;
}

// Every fault of the pages 1 to `pageCount` of `dc`, each naming its page and texts; with `measureOnly`
// only those of the pages' measure (what is drawn past the frame, on no counted page, a blank page),
// which the texts' metrics do not change.
inline std::vector<std::string> PageFaults(const platform::RecordingDC& dc, int pageCount, bool measureOnly = false) {
    std::vector<std::string> faults;
    const auto& calls = dc.calls();
    auto pageOf = [](double y) { return int(std::floor(y / kPageStep)) + 1; };
    auto name = [&](const platform::DrawnText& t) {
        return "page " + std::to_string(pageOf(t.cell.top)) + ": \"" + t.shown + "\"";
    };
    std::vector<platform::DrawnText> texts;
    std::vector<int> content(std::size_t(pageCount + 2), 0);
    for (const platform::DrawnText& t : dc.texts()) {
        if (t.shown.find_first_not_of(' ') == std::string::npos) continue;
        const int page = pageOf(t.cell.top);
        const int top = (page - 1) * kPageStep;
        if (page < 1 || page > pageCount) {
            faults.push_back(name(t) + " is drawn on a page that is not counted");
            continue;
        }
        if (t.cell.left < 0 || t.cell.right > kPageWidth || t.cell.bottom > top + kPageHeight)
            faults.push_back(name(t) + " runs out of its page");
        // A text is drawn whole: none runs out of the part of the page it is drawn in (a figure's
        // box, the rectangle of a drawn text) by more than a unit.
        if (const auto& clip = dc.calls()[t.callIndex].state.clip)
            if (t.cell.left < clip->left - 1 || t.cell.right > clip->right + 1 || t.cell.top < clip->top - 1 ||
                t.cell.bottom > clip->bottom + 1)
                faults.push_back(name(t) + " is cut by the edge of the part of the page it is drawn in");
        const bool titleBlock = TitleBlockText(t);
        if (!titleBlock) {
            ++content[std::size_t(page)];
            if (t.cell.bottom > top + kTableLimit) faults.push_back(name(t) + " is below the frame");
        }
        texts.push_back(t);
    }
    for (int p = 2; p <= pageCount; ++p)
        if (content[std::size_t(p)] == 0) faults.push_back("page " + std::to_string(p) + " is blank");
    if (measureOnly) return faults;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const platform::Rect& a = texts[i].cell;
            const platform::Rect& b = texts[j].cell;
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                faults.push_back(name(texts[i]) + " and \"" + texts[j].shown + "\" run into each other");
        }
    const std::vector<platform::DrawnSegment> segments = dc.segments();
    for (const platform::DrawnText& t : texts) {
        // A line may touch the letters' cell, not cross it.
        const platform::RectF cell = Inner(t.cell, 1.0);
        const platform::DcState& state = calls[t.callIndex].state;
        const bool whiteGround = t.backgroundMode == platform::BackgroundMode::Opaque &&
                                 state.backgroundColour == platform::Colour::white();
        for (const platform::DrawnSegment& s : segments) {
            platform::PointF a{double(s.from.x), double(s.from.y)}, b{double(s.to.x), double(s.to.y)};
            if (const auto& clip = calls[s.callIndex].state.clip) {
                const auto shown = ClipStroke(a, b, *clip);
                if (!shown) continue;
                a = shown->first;
                b = shown->second;
            }
            if (!StrokeThrough(a, b, cell)) continue;
            if (s.callIndex < t.callIndex && whiteGround && BackgroundLine(s.pen)) continue;
            faults.push_back(name(t) + " is crossed by a line from (" + std::to_string(s.from.x) + ", " +
                             std::to_string(s.from.y) + ") to (" + std::to_string(s.to.x) + ", " + std::to_string(s.to.y) + ")");
            break;
        }
        // Filled areas: one drawn after the text covers it; a hatch or a dark fill under it leaves it
        // unreadable unless the text has a white ground of its own.
        for (std::size_t c = 0; c < calls.size(); ++c) {
            const platform::DrawCall& call = calls[c];
            const platform::Brush& brush = call.op == platform::DrawOp::FillRect ? call.fill : call.state.brush;
            if (brush.isNull() || c == t.callIndex) continue;
            bool reaches = false;
            if (call.op == platform::DrawOp::Rectangle || call.op == platform::DrawOp::FillRect ||
                call.op == platform::DrawOp::Ellipse) {
                const platform::RectF r = Inner(call.rect, 0.0);
                reaches = r.left < cell.right && cell.left < r.right && r.top < cell.bottom && cell.top < r.bottom;
            } else if (call.op == platform::DrawOp::Polygon) {
                reaches = PolygonReaches(call.points, cell);
            }
            if (!reaches) continue;
            if (call.state.clip) {
                const platform::RectF& k = *call.state.clip;
                if (!(k.left < cell.right && cell.left < k.right && k.top < cell.bottom && cell.top < k.bottom)) continue;
            }
            const bool white = brush.style == platform::BrushStyle::Solid && brush.colour == platform::Colour::white();
            if (c > t.callIndex) {
                faults.push_back(name(t) + " is covered by a fill drawn after it");
                break;
            }
            if (!white && !whiteGround) {
                faults.push_back(name(t) + " stands on a hatched or dark area");
                break;
            }
        }
    }
    return faults;
}

inline std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    return all;
}

}  // namespace lumarel::test
