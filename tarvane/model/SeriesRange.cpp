#include "tarvane/model/SeriesRange.h"

#include <cmath>
#include <cstdlib>

double SeriesValuesPerStep(double step, double range)
{
    const double exact = 100.0 * step / range;
    return std::copysign(std::floor(std::fabs(exact) + 1e-9), exact);
}

double SeriesRounded(double value, double magnitude)
{
    if (!std::isfinite(value) || !(magnitude > 0.0) || !std::isfinite(magnitude))
        return value;
    // The quantum 10^e, e = floor(log10 magnitude) - 12: value / quantum stays below 10^13, a whole
    // number a double holds exactly, and dividing it by the power of ten (exact up to 10^22) gives the
    // double nearest to the decimal.
    const int e = static_cast<int>(std::floor(std::log10(magnitude))) - 12;
    if (e < -22 || e > 22)
        return value;
    double power = 1.0;
    for (int k = 0; k < std::abs(e); ++k)
        power *= 10.0;
    const double rounded = e < 0 ? std::round(value * power) / power : std::round(value / power) * power;
    return rounded == 0.0 ? 0.0 : rounded; // never -0
}
