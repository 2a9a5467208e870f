#pragma once

// Vertical stress at depth z under loads at the surface of an elastic half-space (Boussinesq).

// Uniform load q on the rectangle x1 <= X <= x2, y1 <= Y <= y2, by superposition of the four corner
// rectangles around the point (x, y). Result in the unit of q; at z = 0 inside the rectangle it is q.
double ComputeRectangleLoadStress(double x1, double y2, double x2, double y1, double q, double z, double x,
                                  double y);

// Load p(X, Y) = -(A X + B Y + D) / C * k on the panel xa <= X <= xb, g X + h <= Y <= e X + f, integrated
// in closed form in Y and in X by Gauss-Legendre rules on intervals graded from the point and the edges,
// to about 1e-13 of the stress, in a time that grows only with the logarithm of the panel's width. Near
// the surface (z < 0.1) a point strictly inside the panel gets the load above it; a panel narrower than
// 0.0001 or whose edges coincide gives 0.
double ComputeLinearLoadPanelStress(double A, double B, double C, double D, double e, double f, double g, double h,
                                    double k, double xa, double xb, double z, double x, double y);
