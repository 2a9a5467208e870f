#pragma once

#include "tarvane/model/IntPoint.h"

// A point with real coordinates: embankment result points, pile positions, sketch geometry, chart points.
class CPointReel {
public:
    CPointReel() = default;
    CPointReel(double x, double y) : dX(x), dY(y) {}
    CPointReel(double x, double y, double z) : dX(x), dY(y), dZ(z) {}
    CPointReel(const CPointReel&) = default;
    CPointReel& operator=(const CPointReel&) = default;
    virtual ~CPointReel() = default;

    void Set(double x, double y)
    {
        dX = x;
        dY = y;
    }
    // Coordinates truncated toward zero.
    IntPoint ToPoint() const;
    // Rotation in the (dX, dY) plane about centre, counter-clockwise for a positive angle (degrees); dZ is kept.
    void RotateAbout(const CPointReel& centre, double angleDegrees);

    double dX = 0.0;
    double dY = 0.0;
    double dZ = 0.0; // depth, elevation or a third value, as the user of the point decides
};
