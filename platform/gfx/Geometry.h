#pragma once

// Integer points, sizes and rectangles in logical units (the coordinates painters pass to a
// device context), and their floating-point twins for device coordinates.

#include <cmath>

namespace platform {

// A computed position as a logical coordinate: truncated toward zero as the drawing descriptions
// say, a value that is not finite at 0 and anything beyond +-1e8 (far off any page) held there, so
// that no painter converts to int a double that an int cannot hold (undefined behaviour), whatever
// the data put a position at.
inline int ToCoord(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v > 1e8)
        return 100000000;
    if (v < -1e8)
        return -100000000;
    return static_cast<int>(std::trunc(v));
}

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle as the drawing calls take it: left, top, right, bottom. As in the original
// drawing calls, right and bottom are the far edges: Rectangle(0, 0, 10, 10) covers ten units.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect fromOriginSize(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr Rect normalized() const
    {
        return {left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
                top < bottom ? bottom : top};
    }
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct PointF {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    RectF normalized() const
    {
        return {left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
                top < bottom ? bottom : top};
    }
    RectF intersected(const RectF& o) const
    {
        RectF r{left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
                bottom < o.bottom ? bottom : o.bottom};
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
        return r;
    }
    friend bool operator==(const RectF&, const RectF&) = default;
};

} // namespace platform
