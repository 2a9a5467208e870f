/*
 * Converts a real point to integer coordinates and rotates it about a centre.
 */
#include "tarvane/model/PointReel.h"

#include <cmath>

IntPoint CPointReel::ToPoint() const
{
    return IntPoint{static_cast<int>(dX), static_cast<int>(dY)};
}

void CPointReel::RotateAbout(const CPointReel& centre, double angleDegrees)
{
    const double r = angleDegrees * 3.141592653589793 / 180.0;
    // Both offsets are taken before dX changes, as dY needs the old one. Turning (2, 1) by 90
    // degrees about (1, 1) gives (1, 2).
    const double dx = dX - centre.dX;
    const double dy = dY - centre.dY;
    dX = std::cos(r) * dx - std::sin(r) * dy + centre.dX;
    dY = std::sin(r) * dx + std::cos(r) * dy + centre.dY;
}
