#pragma once

#include <cmath>

// Conversions of computed positions to logical coordinates for the painters: truncated toward zero as
// the drawing descriptions say, with a non-finite value at 0 and anything beyond +-1e8 held there, so no
// painter converts an out-of-range double to int (undefined behaviour) whatever the data.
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
