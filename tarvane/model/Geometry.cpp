/*
 * Converts angles between degrees and radians, fits a straight line through points and tests
 * whether a pixel point lies near a segment. The functions share no state and call none of each
 * other.
 */
#include "tarvane/model/Geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tarvane/model/Constants.h"

double DegreesToRadians(double degrees)
{
    return degrees * kPi / 180.0;
}

double RadiansToDegrees(double radians)
{
    return radians * 180.0 / kPi;
}

// Works on deviations from the mean point. The points (0,1), (1,3), (2,5) have mean (1,3), sxx 2
// and sxy 4, hence slope 2 and intercept 3 - 2 * 1 = 1.
void FitLinearRegression(const std::vector<CPointReel>& points, int count, double& intercept, double& slope)
{
    intercept = 0.0;
    slope = 0.0;
    const int n = std::min<int>(count, static_cast<int>(points.size()));
    if (n <= 0)
        return;
    double mx = 0.0, my = 0.0;
    for (int i = 0; i < n; ++i) {
        mx += points[i].dX;
        my += points[i].dY;
    }
    mx /= n;
    my /= n;
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (int i = 0; i < n; ++i) {
        const double dx = points[i].dX - mx;
        const double dy = points[i].dY - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const double sx = std::sqrt(sxx / n);
    const double sy = std::sqrt(syy / n);
    // Both deviations are divisors below, so a zero one must leave here.
    if (sy == 0.0 || sx == 0.0)
        return;
    const double covariance = sxy / n;
    slope = (covariance / (sx * sy)) * sy / sx;
    intercept = my - slope * mx;
}

bool IsPointNearSegment(IntPoint p, IntPoint a, IntPoint b, double tolerance)
{
    // Ordering the ends by x lets the box test compare directly; a and b are copies, so the
    // caller's points keep their order.
    if (a.x > b.x)
        std::swap(a, b);
    if (p.x < a.x - tolerance || p.x > b.x + tolerance)
        return false;
    if (p.y < std::min(a.y, b.y) - tolerance || p.y > std::max(a.y, b.y) + tolerance)
        return false;
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0.0)
        return false;
    // c is a cross product, and c * c / lengthSquared is the squared distance to the line, so no
    // square root is needed. For a (0,0), b (10,10) and p (5,7), c is -20 and the squared distance
    // 400 / 200 = 2.
    const double c = (static_cast<double>(p.y) - a.y) * dx - (static_cast<double>(p.x) - a.x) * dy;
    return tolerance * tolerance >= c * c / lengthSquared;
}
