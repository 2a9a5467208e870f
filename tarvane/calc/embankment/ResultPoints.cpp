/*
 * Settles where an embankment calculation is evaluated. Each side of the toe box is found by
 * walking outwards from the crest centre, the origin of the plan: half the crest, the upper
 * slope's run, the berm, the lower slope's run. The box can then grow point by point. Nothing is
 * kept between calls.
 */
#include "tarvane/calc/embankment/ResultPoints.h"

#include <algorithm>

#include "tarvane/model/Remblai.h"

std::vector<CPointReel> PrepareResultPoints(const std::vector<CPointReel>& userPoints)
{
    std::vector<CPointReel> points = userPoints;
    const bool hasCentre =
        std::any_of(points.begin(), points.end(), [](const CPointReel& p) { return p.dX == 0.0 && p.dY == 0.0; });
    // The match is exact, so a point at 1e-9 does not count as the centre. An empty list gives the
    // centre alone.
    if (!hasCentre)
        points.emplace_back(0.0, 0.0, 0.0);
    std::stable_sort(points.begin(), points.end(), [](const CPointReel& a, const CPointReel& b) {
        if (a.dY != b.dY)
            return a.dY < b.dY;
        return a.dX < b.dX;
    });
    return points;
}

void EmbankmentExtents::TakeIn(double x, double y)
{
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
}

EmbankmentExtents ToeExtents(const CRemblai& r)
{
    const double b = r.dLargeurCrete;
    const double l = r.dLongueurCrete;
    EmbankmentExtents e;
    e.xMax = b / 2.0 + r.ComputeSlopeRun(CRemblai::PieceUpperRight) + r.GetBermWidth(CRemblai::SideRight) +
             r.ComputeSlopeRun(CRemblai::PieceLowerRight);
    e.xMin = -(b / 2.0 + r.ComputeSlopeRun(CRemblai::PieceUpperLeft) + r.GetBermWidth(CRemblai::SideLeft) +
               r.ComputeSlopeRun(CRemblai::PieceLowerLeft));
    // The front slopes at the right and left corners may differ, so the farther toe wins: reaches
    // of 39 and 41 give -41.
    e.yMin = std::min(-(l / 2.0 + r.ComputeSlopeRun(CRemblai::PieceUpperFrontRight) +
                        r.GetBermWidth(CRemblai::SideFront) + r.ComputeSlopeRun(CRemblai::PieceLowerFrontRight)),
                      -(l / 2.0 + r.ComputeSlopeRun(CRemblai::PieceUpperFrontLeft) +
                        r.GetBermWidth(CRemblai::SideFront) + r.ComputeSlopeRun(CRemblai::PieceLowerFrontLeft)));
    e.yMax = std::max(l / 2.0 + r.ComputeSlopeRun(CRemblai::PieceUpperBackRight) + r.GetBermWidth(CRemblai::SideBack) +
                          r.ComputeSlopeRun(CRemblai::PieceLowerBackRight),
                      l / 2.0 + r.ComputeSlopeRun(CRemblai::PieceUpperBackLeft) + r.GetBermWidth(CRemblai::SideBack) +
                          r.ComputeSlopeRun(CRemblai::PieceLowerBackLeft));
    return e;
}

double GridCoordinate(double lo, double hi, int j, int n)
{
    // Also keeps n - 1 = 0 out of the division below.
    if (n < 2)
        return lo;
    // With lo = 0, hi = 10 and n = 5, j = 2 gives 2 x 10 / 4 = 5.
    return lo + j * (hi - lo) / (n - 1);
}
