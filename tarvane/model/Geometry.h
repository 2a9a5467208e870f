#pragma once

#include <vector>

#include "tarvane/model/IntPoint.h"
#include "tarvane/model/PointReel.h"

double DegreesToRadians(double degrees);
double RadiansToDegrees(double radians);

// Least-squares line through the first count points: y = intercept + slope x. Both 0 when the y or the
// x do not vary (no line to fit) or there is no point.
void FitLinearRegression(const std::vector<CPointReel>& points, int count, double& intercept, double& slope);

// True when p lies within tolerance (pixels) of the segment ab: inside the segment's box widened by the
// tolerance and at most that far from its line. A segment of zero length is never near.
bool IsPointNearSegment(IntPoint p, IntPoint a, IntPoint b, double tolerance);
