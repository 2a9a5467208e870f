#pragma once

#include <vector>

#include "tarvane/model/PointReel.h"

class CRemblai;

// What the embankment settlement computations share about where they compute: the result points, the
// plan extents of the toe and the coordinates of the map grid.

// The result points of a calculation: the user's points with the centre (0, 0) appended when no point
// lies exactly there, sorted by y then x (stable). The user's list itself is not changed.
std::vector<CPointReel> PrepareResultPoints(const std::vector<CPointReel>& userPoints);

// Plan extents of the embankment's toe (x across, y along; m), widened on demand.
struct EmbankmentExtents {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
    void TakeIn(double x, double y);
};
EmbankmentExtents ToeExtents(const CRemblai& remblai);

// Coordinate j of n values spread evenly from lo to hi; a single value lies at lo.
double GridCoordinate(double lo, double hi, int j, int n);
