#include "tarvane/model/LoadStress.h"

#include <cmath>

#include "tarvane/model/Constants.h"

namespace {

// Corner rectangle of signed sides a and b with the point under its corner.
double CornerContribution(double a, double b, double z)
{
    const double r = std::sqrt(a * a + b * b + z * z);
    double c = std::atan2(a * b, z * r);
    // At z = 0 on the line of a side the second term is 0 times an unbounded factor: take it as 0.
    if (a * b * z != 0.0)
        c += a * b * z / r * (1.0 / (a * a + z * z) + 1.0 / (b * b + z * z));
    return c;
}

} // namespace

double ComputeRectangleLoadStress(double x1, double y2, double x2, double y1, double q, double z, double x,
                                  double y)
{
    const double sum = CornerContribution(x - x1, y2 - y, z) + CornerContribution(x2 - x, y2 - y, z) +
                       CornerContribution(x - x1, y - y1, z) + CornerContribution(x2 - x, y - y1, z);
    return sum * q / kTwoPi;
}

double ComputeLinearLoadPanelStress(double A, double B, double C, double D, double e, double f, double g, double h,
                                    double k, double xa, double xb, double z, double x, double y, int n)
{
    auto load = [&](double X, double Y) { return -(A * X + B * Y + D) / C * k; };
    if (z < 0.1) {
        if (xa < x && x < xb && y < e * x + f && y > g * x + h)
            return load(x, y);
        n = static_cast<int>(std::floor((xb - xa) / 0.01));
    }
    if ((std::fabs((f - y) - (h - y)) < 0.0001 && std::fabs(e - g) < 0.0001) || std::fabs(xb - xa) < 0.0001)
        return 0.0;
    // Simpson's rule needs an even number of intervals: with the weights 1, 4, 2, ..., 1 an odd count
    // drops a third of the last interval (n = 1 gives two thirds of the trapezoid, n = 41 about 0.2 %
    // too little). A narrow panel or a caller's 0 would divide by zero.
    if (n < 2)
        n = 2;
    if (n % 2 != 0)
        ++n;

    const double slopeY = -B / C * k; // the load's slope in Y
    const double z3 = z * z * z;
    auto inner = [&](double w) {
        const double X = w + x;
        const double s2 = w * w + z * z;
        if (s2 == 0.0)
            return 0.0; // the point itself at the surface: z^3 makes the contribution 0
        const double s4 = s2 * s2;
        const double p0 = load(X, y);
        auto F = [&](double Y) {
            return z3 * (p0 * Y * (2.0 * Y * Y + 3.0 * s2) - slopeY * s4) /
                   (3.0 * s4 * std::pow(s2 + Y * Y, 1.5));
        };
        const double u = e * X + f - y;
        const double l = g * X + h - y;
        return F(u) - F(l);
    };

    const double step = (xb - xa) / n;
    double w = xa - x;
    double sum = 0.0;
    for (int j = 0; j <= n; ++j) {
        if (j == n)
            w = xb - x;
        const double weightSimpson = (j == 0 || j == n) ? 1.0 : (j % 2 == 1 ? 4.0 : 2.0);
        sum += weightSimpson * inner(w);
        w += step;
    }
    return step / 3.0 * sum * 3.0 / kTwoPi;
}
