#pragma once

#include <algorithm>
#include <limits>
#include <span>

#include "tarvane/model/ValPressio.h"

// Read access to the columns of a sounding as depth profiles, for the footing computations.

// Number of points the columns really hold.
inline int PointCount(const CValPressio& sondage)
{
    return sondage.Count();
}

// Depth of the last point (m); -infinity without points, so that every "reaches depth z" test fails.
inline double LastDepth(const CValPressio& sondage)
{
    const int n = sondage.Count();
    return n > 0 ? sondage.vProfondeur[static_cast<size_t>(n - 1)] : -std::numeric_limits<double>::infinity();
}

inline std::span<const double> Depths(const CValPressio& sondage)
{
    return {sondage.vProfondeur.data(), static_cast<size_t>(sondage.Count())};
}

// The points [first, last) of a sounding that can enter a mean, an integral or a check over [haut, bas]:
// those inside, and two more on each side (the neighbours the ends are interpolated from, and the ones
// before them). The depths increase, so they are found by halving; over the window the profile's
// means are those of the whole sounding, without walking a long cone record point by point.
// Where the depths do not strictly increase around the span, the window is the whole sounding.
struct PointWindow {
    int first = 0;
    int last = 0;
};

inline PointWindow FramingPoints(const CValPressio& sondage, double haut, double bas)
{
    const int n = sondage.Count();
    const auto z = sondage.vProfondeur.begin();
    const auto at = [&](double x) { return static_cast<int>(std::lower_bound(z, z + n, x) - z); };
    const PointWindow w{std::max(0, at(haut) - 2), std::min(n, at(bas) + 2)};
    if (w.first > w.last) // a span upside down: the whole sounding, whose mean then says so
        return {0, n};
    // Depths that do not strictly increase there (a damaged record): the whole sounding, read as before.
    for (int k = std::max(1, w.first); k < w.last; ++k)
        if (!(z[k - 1] < z[k]))
            return {0, n};
    return w;
}

// The depths and the values of column `values` of the points `w`.
inline std::span<const double> WindowDepths(const CValPressio& sondage, PointWindow w)
{
    return {sondage.vProfondeur.data() + w.first, static_cast<size_t>(w.last - w.first)};
}

inline std::span<const double> WindowValues(const PointValues& values, PointWindow w)
{
    return values.Window(static_cast<size_t>(w.first), static_cast<size_t>(w.last));
}
