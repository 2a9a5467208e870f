#include "tarvane/drawing/DrawingHelpers.h"

#include <cmath>

#include "platform/gfx/DeviceContext.h"

void DrawArrow(int x1, int y1, int x2, int y2, int kind, platform::DeviceContext& dc, int size)
{
    dc.moveTo(x1, y1);
    dc.lineTo(x2, y2);
    const double theta = -std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double a = size;
    auto t = [](double v) { return static_cast<int>(std::trunc(v)); };
    if (kind == 0 || kind == 2) {
        const platform::Point head[3] = {{x1, y1},
                                         {x1 + t(3 * a * c + a * s), y1 + t(a * c - 3 * a * s)},
                                         {x1 + t(3 * a * c - a * s), y1 + t(-3 * a * s - a * c)}};
        dc.polygon(head);
    }
    if (kind == 1 || kind == 2) {
        const platform::Point head[3] = {{x2, y2},
                                         {x2 + t(-3 * a * c + a * s), y2 + t(a * c + 3 * a * s)},
                                         {x2 + t(-3 * a * c - a * s), y2 + t(3 * a * s - a * c)}};
        dc.polygon(head);
    }
}
