#include "lumarel/LabelLayout.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumarel {

namespace {

// "%d inscriptions omises faute de place", "1 inscription omise faute de place"
constexpr int kLabelsLeftOutText = 54350, kOneLabelLeftOutText = 54352;

// Whether the stroke a-b passes through the inside of `r` (Liang-Barsky: the part of it within r,
// if any, has its middle strictly inside).
bool StrokeThrough(platform::Point a, platform::Point b, const platform::Rect& r) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {double(a.x - r.left), double(r.right - a.x), double(a.y - r.top), double(r.bottom - a.y)};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    const double mx = a.x + (t0 + t1) / 2 * dx, my = a.y + (t0 + t1) / 2 * dy;
    return mx > r.left && mx < r.right && my > r.top && my < r.bottom;
}

}  // namespace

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
    for (const platform::Rect& c : cells_)
        if (c.left < cell.right && cell.left < c.right && c.top < cell.bottom && cell.top < c.bottom) return false;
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

std::string LabelsLeftOutNote(int count) {
    if (count <= 0) return {};
    if (count == 1) return platform::LookUpMessageText(kOneLabelLeftOutText);
    return platform::FormatChecked(platform::LookUpMessageText(kLabelsLeftOutText), count);
}

}  // namespace lumarel
