#include "tarvane/model/CasDeplacementSol.h"

#include "tarvane/model/SeriesRange.h"

#include <algorithm>
#include <cmath>

bool CCasDeplacementSol::GenerateProfile()
{
    const double d = dEpaisseurCompressible;
    const double h = dPas;
    if (h <= 0.0)
        return true;

    double gmax = (dTassementFinal - dTassementInitial) * dCoefInfluence;
    if (!bFondationApresRemblai) {
        // Extra displacement of a soft layer loaded by an embankment close to the pile, from the
        // stability number F = (pi + 2) cu / (gamma H) and the angle under which the pile sees the crest.
        if (dHauteurRemblai <= 0.0 || dPoidsVolumiqueRemblai <= 0.0 || dCohesion <= 0.0)
            return false;
        const double theta = std::atan2(dHauteurRemblai, dPositionPieu);
        const double s = std::sin(theta);
        const double f = 5.141592653589793 * dCohesion / (dHauteurRemblai * dPoidsVolumiqueRemblai);
        const double k = f >= 3.0 ? 1.4 / f : 4.85 / f - 1.15;
        gmax += (8.0 - (s * s + 1.0) / s) / 7.0 * d * k;
    }

    vPoints.clear();
    // The depths 0, h, 2h ... with a whole step left above D: counted in whole steps as a series counts
    // them (0.9 by 0.3 ends at 0.3, which 2 x 0.3 + 0.3 = 0.8999999999999999 would take past), each
    // kept to the digits typed.
    bool endsBetween = false;
    const double steps = SeriesWholeSteps(d, h, endsBetween);
    const double points = std::isfinite(steps) ? (endsBetween ? steps : steps - 1.0) : 0.0;
    for (double i = 0.0; i < points; ++i) {
        const double z = SeriesRounded(i * h, d);
        const double u = z / d;
        double factor = 0.0;
        if (nCourbe == 0)
            factor = 1.83 * u * u * u - 4.69 * u * u + 2.13 * u + 0.73;
        else if (nCourbe == 1)
            factor = 1.5 * u - 2.0 * u * u * u + 0.5;
        vPoints.emplace_back(z, factor * gmax);
    }
    vPoints.emplace_back(d, 0.0);
    return true;
}

double CCasDeplacementSol::GetDisplacementAtDepth(double z) const
{
    if (vPoints.empty() || z < vPoints.front().first || z > vPoints.back().first)
        return 0.0;
    size_t i = 0;
    while (i + 1 < vPoints.size() && z >= vPoints[i + 1].first)
        ++i;
    if (i + 1 >= vPoints.size())
        return vPoints[i].second; // on the last point
    const auto [z1, g1] = vPoints[i];
    const auto [z2, g2] = vPoints[i + 1];
    if (g1 == g2 || z2 == z1)
        return g1;
    return g1 + (g2 - g1) * (z - z1) / (z2 - z1);
}

void CCasDeplacementSol::SortByDepth()
{
    std::stable_sort(vPoints.begin(), vPoints.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}
