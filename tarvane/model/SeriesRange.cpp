#include "tarvane/model/SeriesRange.h"

#include <algorithm>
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

double SeriesWholeSteps(double range, double width, bool& endsBetween)
{
    const double exact = range / width;
    const double whole = std::floor(exact + 1e-6);
    endsBetween = exact - whole > 1e-6;
    return whole;
}

SteppedRange SteppedRange::Of(double first, double last, double step)
{
    SteppedRange r;
    r.first = first;
    r.last = first;
    r.step = step;
    if (!(last > first) || !(step > 0.0) || !std::isfinite(last - first) || !std::isfinite(step))
        return r;
    bool endsBetween = false;
    const double whole = SeriesWholeSteps(last - first, step, endsBetween);
    // A range narrower than a millionth of its step holds its first value only.
    if (whole < 1.0 && !endsBetween)
        return r;
    r.last = last;
    r.count = whole + (endsBetween ? 2.0 : 1.0);
    return r;
}

double SteppedRange::Value(double k) const
{
    if (k <= 0.0 || count <= 1.0)
        return first;
    if (k >= count - 1.0)
        return last;
    return SeriesRounded(first + k * step, std::max(std::fabs(first), std::fabs(last)));
}
