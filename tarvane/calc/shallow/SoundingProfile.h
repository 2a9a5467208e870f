#pragma once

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
