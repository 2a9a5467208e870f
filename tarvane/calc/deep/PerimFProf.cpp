#include "tarvane/calc/deep/PerimFProf.h"

double PerimFProf::Evaluate(double depth, bool* inRange)
{
    if (inRange != nullptr)
        *inRange = true;
    return pile.GetPerimeterAtDepth(depth);
}

double CPerimRSRupture::Evaluate(double depth, bool* inRange)
{
    if (inRange != nullptr)
        *inRange = true;
    const double z0 = pile.GetHeadDepth();
    double r = 1.0;
    // A ramp of no length has nothing to ramp: the full perimeter, never 0/0.
    if (rampLength > 0.0 && depth >= z0 && depth <= z0 + rampLength)
        r = (depth - z0) / rampLength;
    return pile.GetPerimeterAtDepth(depth) * r;
}
