/*
 * Turns a curve's number into a colour: the index is split into a row and a place in that row, the
 * place gives the hue and the row the lightness, and the HSL result is converted to red, green and
 * blue.
 */
#include "tarvane/drawing/CurveColour.h"

#include <algorithm>
#include <cmath>

platform::Colour GetCurveColour(int index, int count, double saturation)
{
    const double s = std::clamp(std::isfinite(saturation) ? saturation : 0.0, 0.0, 1.0);
    count = std::max(count, 0);
    index = std::max(index, 0);
    // Hues per row: the ceiling of the larger root of c^2 - 2c - count = 0, at least 2.
    const double r = 0.5 * std::sqrt(4.0 * count + 4.0);
    // With count 8, r is 3 and c is 4, so indices 0 to 3 get lightness 2/3 and 4 to 7 get 1/3. As
    // r is at least 1, c - 1 is never zero.
    const int c = static_cast<int>(std::ceil(std::max(1.0 + r, 1.0 - r)));
    const int q = index / c;
    const int p = index % c;
    const double lightness = static_cast<double>(c - q - 2) / static_cast<double>(c - 1);

    double red = 0, green = 0, blue = 0;
    if (s == 0.0) {
        red = green = blue = lightness * 255.0;
    } else {
        // p is below c, so h stays under 6 and the default case is the sixth sector of the wheel.
        const double h = 6.0 * p / c;
        const double big = 255.0 * (lightness < 0.5 ? lightness * (1.0 + s) : lightness + s - lightness * s);
        const double small = 255.0 * (lightness < 0.5 ? lightness * (1.0 - s) : lightness * (1.0 + s) - s);
        const double d = big - small;
        switch (static_cast<int>(h)) {
        case 0: red = big; green = small + d * h; blue = small; break;
        case 1: red = small + d * (2 - h); green = big; blue = small; break;
        case 2: red = small; green = big; blue = small + d * (h - 2); break;
        case 3: red = small; green = small + d * (4 - h); blue = big; break;
        case 4: red = small + d * (h - 4); green = small; blue = big; break;
        default: red = big; green = small; blue = small + d * (6 - h); break;
        }
    }
    // Truncated toward zero, low 8 bits kept, as the packed colour value holds them.
    auto component = [](double v) { return static_cast<int>(static_cast<long long>(std::trunc(v)) & 0xFF); };
    return platform::Colour::rgb(component(red), component(green), component(blue));
}
