// Eccentric loads on a footing: areas, effective dimensions, the compressed-area check and the soil
// pressures under the base for a load eccentric along one axis and along both.

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/WorkingFooting.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/TextTable.h"

namespace {

enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

// Maximum pressure of a circular footing under lift-off, as a multiple of V / A, against the relative
// eccentricity r = |e| / (B/2). The first point (r = 0.25, 2.0) is where the linear law 1 + 8|e|/B of
// the kern ends, so the two laws meet.
constexpr std::array<std::pair<double, double>, 13> kCercleSoulevement = {{
    {0.25, 2.0}, {0.30, 2.2}, {0.35, 2.43}, {0.40, 2.7}, {0.45, 3.1}, {0.50, 3.55}, {0.55, 4.22},
    {0.60, 4.92}, {0.65, 5.9}, {0.70, 7.2}, {0.75, 9.2}, {0.80, 13.0}, {0.90, 80.0},
}};

double CircleMaxPressureFactor(double r)
{
    if (r >= kCercleSoulevement.back().first)
        return kCercleSoulevement.back().second;
    for (size_t k = 1; k < kCercleSoulevement.size(); ++k) {
        const auto [r0, k0] = kCercleSoulevement[k - 1];
        const auto [r1, k1] = kCercleSoulevement[k];
        if (r <= r1)
            return k0 + (k1 - k0) * (r - r0) / (r1 - r0);
    }
    return kCercleSoulevement.back().second;
}

} // namespace

int CCalcul::ComputeArea(double* pAire, int nForme, double dB, double dL)
{
    *pAire = 0.0;
    switch (nForme) {
    case kCarre: *pAire = dB * dB; break;
    case kRectangle: *pAire = dB * dL; break;
    case kCercle: *pAire = kPi * dB * dB / 4.0; break;
    case kFilante: *pAire = dB; break; // per metre of length
    default: break;
    }
    return *pAire < 0.0 ? 1 : 0;
}

int CCalcul::ComputeEffectiveArea(double* pAire, double* pAireEffective, double* pBEffective, double* pLEffective,
                                  int nForme, double dB, double dL, double dEB, double dEL)
{
    if (ComputeArea(pAire, nForme, dB, dL) != 0)
        return 2;
    const double eB = std::fabs(dEB);
    const double eL = std::fabs(dEL);
    switch (nForme) {
    case kCarre:
        if (RefuseEccentricity(eB, dB) || RefuseEccentricity(eL, dB))
            return 1;
        *pAireEffective = dB * dB * (1.0 - 2.0 * eB / dB) * (1.0 - 2.0 * eL / dB);
        *pBEffective = dB - 2.0 * eB;
        *pLEffective = dB - 2.0 * eL;
        return 0;
    case kRectangle:
        if (RefuseEccentricity(eB, dB) || RefuseEccentricity(eL, dL))
            return 1;
        *pAireEffective = dB * dL * (1.0 - 2.0 * eB / dB) * (1.0 - 2.0 * eL / dL);
        *pBEffective = dB - 2.0 * eB;
        *pLEffective = dL - 2.0 * eL;
        return 0;
    case kCercle: {
        if (RefuseEccentricity(eB, dB))
            return 1;
        // Circular segment beyond the line at eB from the centre, mirrored: the effective area of
        // NF P 94-261 for a circle.
        const double f = eB / (dB / 2.0);
        *pAireEffective = *pAire * (2.0 / kPi) * (std::acos(f) - f * std::sqrt(1.0 - f * f));
        *pBEffective = dB;
        *pLEffective = dB;
        return 0;
    }
    case kFilante:
        if (RefuseEccentricity(eB, dB))
            return 1;
        *pAireEffective = dB - 2.0 * eB;
        *pBEffective = dB - 2.0 * eB;
        *pLEffective = 1.0;
        return 0;
    default: return 1;
    }
}

int CCalcul::CheckEccentricity(double* pRatio, bool* pOk, int nSituation, int nForme, double dB, double dL, double dEB,
                               double dEL)
{
    const double c = 1.0 - 2.0 * std::fabs(dEB) / dB;
    double ratio;
    switch (nForme) {
    case kCarre: ratio = (1.0 - 2.0 * std::fabs(dEL) / dB) * c; break;
    case kRectangle: ratio = (1.0 - 2.0 * std::fabs(dEL) / dL) * c; break;
    case kCercle:
    case kFilante: ratio = c; break;
    default: return 1;
    }
    // Least compressed share of the base by design situation (NF P 94-261 Annex A); a circle has its own.
    const bool cercle = nForme == kCercle;
    double limite;
    switch (nSituation) {
    case 0:
    case 1: limite = cercle ? 0.75 : 2.0 / 3.0; break;
    case 2: limite = cercle ? 0.5625 : 1.0 / 2.0; break;
    default: limite = cercle ? 0.075 : 1.0 / 15.0; break;
    }
    *pRatio = ratio;
    *pOk = ratio >= limite;
    return 0;
}

int CCalcul::ComputeContactPressures(double* pQRef, double* pQMin, double* pQMax, bool* pSoulevement,
                                     double* pLargeurComprimee, int nForme, double dB, double dL, double dE, double dV)
{
    double aire = 0.0;
    if (ComputeArea(&aire, nForme, dB, dL) != 0)
        return 2;
    const double e = std::fabs(dE);
    if (RefuseEccentricity(e, dB))
        return 3;

    const double q = dV / aire;
    double qMin;
    double qMax;
    bool soulevement = false;
    double largeur = dB;
    if (nForme == kCercle) {
        // Linear law of a circle up to its kern |e| = B/8, then lift-off with the tabulated maximum.
        if (e <= dB / 8.0) {
            qMin = (1.0 - 8.0 * e / dB) * q;
            qMax = (1.0 + 8.0 * e / dB) * q;
        } else {
            qMin = 0.0;
            qMax = q * CircleMaxPressureFactor(e / (dB / 2.0));
            soulevement = true;
        }
    } else {
        qMin = (1.0 - 6.0 * e / dB) * q;
        qMax = (1.0 + 6.0 * e / dB) * q;
        if (qMin < 0.0) {
            // Triangular diagram over 1.5 (B - 2e) with its resultant under the load.
            const double bReduit = dB - 2.0 * e;
            double aireReduite = bReduit; // strip, per metre
            if (nForme == kCarre)
                aireReduite = bReduit * dB;
            else if (nForme == kRectangle)
                aireReduite = bReduit * dL;
            qMax = 4.0 * dV / (3.0 * aireReduite);
            qMin = 0.0;
            soulevement = true;
            largeur = 1.5 * bReduit;
        }
    }
    *pQMin = qMin;
    *pQMax = qMax;
    *pSoulevement = soulevement;
    *pLargeurComprimee = largeur;
    *pQRef = (3.0 * qMax + qMin) / 4.0;
    return 0;
}

int CCalcul::ComputeBiaxialContactPressures(double* pQRef, double* pQMin, double* pQMax, double* pAireEffective,
                                            double* pAire, double* pBEffective, double* pLEffective, int nMethode,
                                            int nForme, double dV, double dB, double dL, double dEB, double dEL)
{
    const int status = ComputeEffectiveArea(pAire, pAireEffective, pBEffective, pLEffective, nForme, dB, dL, dEB, dEL);
    if (status != 0)
        return status;

    if (nMethode != 1 || nForme == kCercle) {
        *pQRef = nForme == kCercle ? dV / *pAire : dV / *pAireEffective;
        return 0;
    }

    const double eB = std::fabs(dEB);
    const double eL = std::fabs(dEL);
    double qMin;
    double qMax;
    if (nForme == kFilante) {
        *pLEffective = dL;
        if (eB < dB / 6.0) {
            *pBEffective = dB;
            qMax = dV / dB * (1.0 + 6.0 * eB / dB);
            qMin = dV / dB * (1.0 - 6.0 * eB / dB);
        } else {
            *pBEffective = 3.0 * (dB / 2.0 - eB);
            qMin = 0.0;
            qMax = 2.0 * dV / *pBEffective;
        }
        *pAireEffective = *pBEffective;
    } else {
        // Square or rectangle: the whole base, with the compressed part found from the two relative
        // eccentricities, the smaller first (B first when equal).
        *pBEffective = dB;
        *pLEffective = dL;
        double r1 = eB / dB;
        double d1 = dB;
        double r2 = eL / dL;
        double d2 = dL;
        if (r1 > r2) {
            std::swap(r1, r2);
            std::swap(d1, d2);
        }
        if (r1 + r2 < 1.0 / 6.0) {
            *pAireEffective = dB * dL;
            qMin = dV * (1.0 - 6.0 * r1 - 6.0 * r2) / (dB * dL);
            qMax = dV * (1.0 + 6.0 * r1 + 6.0 * r2) / (dB * dL);
        } else {
            qMin = 0.0;
            if (r1 >= 0.25 && r2 >= 0.25) {
                const double k = 4.0 * (1.0 - 2.0 * r1) * (1.0 - 2.0 * r2) * dB * dL;
                qMax = 6.0 * dV / k;
                *pAireEffective = k / 2.0;
            } else {
                double n;
                double m;
                double g;
                if (r1 == 0.0) {
                    n = 3.0;
                    m = 3.0;
                    g = 2.0 / 3.0;
                } else {
                    const double o = (4.0 * r1 * r1 + 1.0) * r1;
                    const double p = 12.0 * r1 * r1 - 4.0 * r1 + 1.0;
                    const double delta = p * p - 4.0 * o * (12.0 * r1 - 3.0);
                    const double n1 = (-p - std::sqrt(delta)) / (2.0 * o);
                    const double n2 = (std::sqrt(delta) - p) / (2.0 * o);
                    if (n1 < 0.0)
                        n = n2;
                    else if (n2 < 0.0)
                        n = n1;
                    else
                        n = std::min(n1, n2);
                    m = (2.0 * n + 1.0 / r1 - 4.0) * n / (1.0 / r1 - 4.0 - 4.0 * n * r1);
                    g = 6.0 * m / (m * m + m * n + n * n);
                }
                if (m * (0.5 - r2) <= 1.0) {
                    qMax = dV * g / (d1 * d2 * (0.5 - r2));
                    *pAireEffective = (n + m) * d2 * (0.5 - r2) * d1 / 2.0;
                } else {
                    double w = 0.0;
                    double u = 0.0;
                    SolveNeutralAxisIntercepts(r1, r2, &w, &u);
                    if (w < 0.0)
                        return 1; // no neutral axis found: no figure rather than a wrong one
                    qMax = 6.0 * (u + w - u * w) * dV / ((u * u * w * w + 3.0 * u - 6.0 * u * w + 3.0 * w) * dB * dL);
                    *pAireEffective = dB * dL * (1.0 - u * w / 2.0);
                }
            }
        }
    }
    *pQMin = qMin;
    *pQMax = qMax;
    *pQRef = (3.0 * qMax + qMin) / 4.0;
    return 0;
}

// The lifted part of the base is the corner triangle cut off by the neutral axis at u B and w L from the
// corner; (u, w) solves the two moment equations G1 = G2 = 0. Newton's method with the exact partial
// derivatives, from u = w = 0.5 first. A step that would leave (0, 1] is halved until it stays inside (a
// reset of both unknowns to a common value, or a stop as soon as one of them moves little, leaves some
// eccentricities near the edge of this load zone with a pressure up to half too small). The root is
// accepted only when both equations hold to 1e-10 away from the trivial root u = w = 0; other starting
// points are tried otherwise, and w = u = -1 tells that none converged.
int CCalcul::SolveNeutralAxisIntercepts(double dX, double dY, double* pW, double* pU)
{
    const double a = 4.0 * dX;
    const double b = 4.0 * dY;
    auto equations = [a, b](double u, double w, double& g1, double& g2) {
        const double k = 3.0 * (u + w - 2.0 * u * w) + u * u * w * w;
        g1 = 2.0 * w - (2.0 - u) * u * u * w * w - a * k;
        g2 = 2.0 * u - (2.0 - w) * w * w * u * u - b * k;
    };
    constexpr double kDeparts[][2] = {{0.5, 0.5}, {0.9, 0.3}, {0.3, 0.9}, {0.95, 0.6},
                                      {0.6, 0.95}, {0.2, 0.2}, {0.99, 0.99}};
    for (const auto& depart : kDeparts) {
        double u = depart[0];
        double w = depart[1];
        for (int iteration = 0; iteration < 100; ++iteration) {
            double g1 = 0.0;
            double g2 = 0.0;
            equations(u, w, g1, g2);
            const double kU = 3.0 * (1.0 - 2.0 * w) + 2.0 * u * w * w;
            const double kW = 3.0 * (1.0 - 2.0 * u) + 2.0 * u * u * w;
            const double g1U = -(4.0 * u - 3.0 * u * u) * w * w - a * kU;
            const double g1W = 2.0 - 2.0 * (2.0 - u) * u * u * w - a * kW;
            const double g2U = 2.0 - 2.0 * (2.0 - w) * w * w * u - b * kU;
            const double g2W = -(4.0 * w - 3.0 * w * w) * u * u - b * kW;
            // One Newton step on (u, w), the 2 x 2 system solved by Cramer's rule.
            const double det = g1U * g2W - g1W * g2U;
            if (det == 0.0 || !std::isfinite(det))
                break;
            const double du = (-g1 * g2W + g1W * g2) / det;
            const double dw = (-g1U * g2 + g1 * g2U) / det;
            double t = 1.0;
            while (t > 1e-6 && !(u + t * du > 0.0 && u + t * du <= 1.0 && w + t * dw > 0.0 && w + t * dw <= 1.0))
                t *= 0.5;
            if (t <= 1e-6)
                break;
            u += t * du;
            w += t * dw;
            if (std::fabs(t * du) <= 1e-13 && std::fabs(t * dw) <= 1e-13)
                break;
        }
        double g1 = 1.0;
        double g2 = 1.0;
        equations(u, w, g1, g2);
        if (std::fabs(g1) < 1e-10 && std::fabs(g2) < 1e-10 && u > 1e-6 && w > 1e-6) {
            *pW = w;
            *pU = u;
            return 0;
        }
    }
    *pW = -1.0;
    *pU = -1.0;
    return 0;
}

double CCalcul::ComputeTriangleStressVolume(double dA, double dB, double dQ, double dR)
{
    return (2.0 * dQ + dR) * dA * dB / 6.0;
}

double CCalcul::ComputeRectangleStressVolume(double dA, double dB, double dQ, double dR)
{
    return (dQ + dR) * dA * dB / 2.0;
}

double CCalcul::ComputeTrapezoidStressVolume(double dA, double dB, double dC, double dR, double dS)
{
    return (2.0 * dS + dR) * dA * dB / 6.0 + dA * dC * (dR + dS) / 2.0;
}

double CCalcul::ComputeTriangleStressVolumeReversed(double dA, double dB, double dQ, double dR)
{
    return (dQ + 2.0 * dR) * dA * dB / 6.0;
}

int CCalcul::SolveCompressedZone(double* pPosition, double dA, double dB, double dQ)
{
    return SolveCompressedZoneIterative(pPosition, dA, dB, dQ, 0.75, 0.0001);
}

// Stress q at the loaded edge falling linearly to 0 at the neutral axis t a from it: the compressed part
// carries the volume q t a b / 2. The search halves [0, 1] until one minus that volume, as a share of the
// full-contact volume q a b, meets the target within the relative tolerance (at most 1000 halvings).
int CCalcul::SolveCompressedZoneIterative(double* pPosition, double dA, double dB, double dQ, double dCible,
                                          double dTolerance)
{
    const double pleinContact = ComputeRectangleStressVolume(dA, dB, dQ, dQ);
    if (pleinContact <= 0.0 || dCible <= 0.0)
        return 1;
    double bas = 0.0;
    double haut = 1.0;
    for (int k = 0; k < 1000; ++k) {
        const double t = (bas + haut) / 2.0;
        const double reste = 1.0 - ComputeRectangleStressVolume(t * dA, dB, dQ, 0.0) / pleinContact;
        *pPosition = t;
        if (std::fabs(reste - dCible) <= dTolerance * dCible)
            return 0;
        // The share left decreases as the neutral axis moves away from the loaded edge.
        if (reste > dCible)
            bas = t;
        else
            haut = t;
    }
    return 1;
}
