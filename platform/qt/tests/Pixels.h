/*
 * Pixel helpers for the drawing tests: they read image pixels as platform colours and find where
 * dark ink lies.
 */
#pragma once

#include "platform/gfx/Colour.h"

#include <QColor>
#include <QImage>

#include <ostream>

namespace platform {

// Must stay in Colour's namespace, where GoogleTest finds it by argument-dependent lookup.
inline void PrintTo(const Colour& c, std::ostream* os)
{
    *os << "RGB(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

} // namespace platform

namespace pixels {

inline platform::Colour at(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return platform::Colour::rgb(c.red(), c.green(), c.blue());
}

inline bool near(platform::Colour a, platform::Colour b, int tolerance = 3)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

// The grey is weighted by channel: pure red gives 87 and counts as ink, yellow gives 215 and does
// not.
inline bool isInk(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The bounding box of the dark pixels of an image (empty when there are none).
inline QRect inkBox(const QImage& image)
{
    // A null rectangle adds nothing to a union, so the first dark pixel becomes the box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image, x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace pixels
