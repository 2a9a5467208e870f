#pragma once

// One load case in component form: forces in kN, moments in kN.m.
// Axis convention of the footing: x along B, y along L, z vertical (downward load positive).
class CTorseur
{
public:
    double dFx = 0.0;   // horizontal force along B (kN)
    double dFy = 0.0;   // horizontal force along L (kN)
    double dFz = 0.0;   // vertical force (kN), positive when it presses on the footing
    double dMx = 0.0;   // moment about the axis along B (kN.m): gives the eccentricity along L
    double dMy = 0.0;   // moment about the axis along L (kN.m): gives the eccentricity along B
    double dMz = 0.0;   // not entered in the footing load grid; carried by copies
    bool bMxEtMy = false; // the case carries both moments ("Avec Mx et My"); false: "Avec My"

    CTorseur() = default;
    CTorseur(double fx, double fy, double fz, double mx, double my, double mz, bool mxEtMy = false)
        : dFx(fx), dFy(fy), dFz(fz), dMx(mx), dMy(my), dMz(mz), bMxEtMy(mxEtMy) {}

    bool operator==(const CTorseur&) const = default;
};
