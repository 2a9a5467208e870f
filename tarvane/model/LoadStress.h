#pragma once

// Vertical stress at depth z under loads at the surface of an elastic half-space (Boussinesq).

// Uniform load q on the rectangle x1 <= X <= x2, y1 <= Y <= y2, by superposition of the four corner
// rectangles around the point (x, y). Result in the unit of q; at z = 0 inside the rectangle it is q.
double ComputeRectangleLoadStress(double x1, double y2, double x2, double y1, double q, double z, double x,
                                  double y);

// Load p(X, Y) = -(A X + B Y + D) / C * k on the panel xa <= X <= xb, g X + h <= Y <= e X + f, integrated
// in closed form in Y and by Simpson's rule over n intervals in X (at least 2; an odd n is raised to the
// next even number). A panel wider than 1 km, or one over which Simpson's step would pass over the bulb
// of stress near the point, is integrated in X by Gauss-Legendre rules on intervals graded from the
// point and the edges, in a time that does not grow with its width, for any finite width.
double ComputeLinearLoadPanelStress(double A, double B, double C, double D, double e, double f, double g, double h,
                                    double k, double xa, double xb, double z, double x, double y, int n);
