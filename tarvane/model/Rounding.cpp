#include "tarvane/model/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// 10^0 to 10^22 are exact doubles, the values std::pow gives for them.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

double RoundToDecimals(double x, unsigned int n)
{
    const double p = n < std::size(kPowersOfTen) ? kPowersOfTen[n] : std::pow(10.0, static_cast<double>(n));
    // From 2^52 on, x * 10^n holds no fraction: x has no digit beyond the n-th decimal, and the
    // product and quotient would only move it by a unit in the last place (a saved value would then
    // change at every save and open).
    if (!(std::fabs(x * p) < 4503599627370496.0))
        return x;
    return std::floor(x * p + 0.5) / p;
}

double RoundUpSignificant(double x, int n)
{
    if (x == 0.0 || !std::isfinite(x) || x < 0.0)
        return x; // the scaling below only ends for a finite positive value
    double s = 1.0;
    while (x >= 10.0) {
        x *= 0.1;
        s *= 0.1;
    }
    while (x < 1.0) {
        x *= 10.0;
        s *= 10.0;
    }
    const double p = n >= 0 && static_cast<std::size_t>(n) < std::size(kPowersOfTen) ? kPowersOfTen[n] : std::pow(10.0, n);
    const double m = (std::floor(x * p) + 1.0) / p;
    return m / s;
}

void SplitDecimalExponent(double& v, double& mantissa, int& exponent)
{
    mantissa = 0.0;
    exponent = 0;
    if (v == 0.0 || !std::isfinite(v))
        return;
    double a = std::fabs(v);
    while (a < 1.0) {
        a *= 10.0;
        --exponent;
    }
    while (a >= 10.0) {
        a /= 10.0;
        ++exponent;
    }
    mantissa = a;
}

int DistinctSignificantDigits(double a, double b, int least)
{
    // A double holds 17 significant digits: two values apart read apart by then.
    constexpr int kMost = 17;
    if (a == b || !std::isfinite(a) || !std::isfinite(b))
        return least;
    for (int digits = least; digits < kMost; ++digits) {
        char x[40], y[40];
        std::snprintf(x, sizeof x, "%.*g", digits, a);
        std::snprintf(y, sizeof y, "%.*g", digits, b);
        if (std::strcmp(x, y) != 0)
            return digits;
    }
    return std::max(least, kMost);
}
