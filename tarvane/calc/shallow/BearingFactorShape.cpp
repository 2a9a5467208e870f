/*
 * Turns tabulated strip and square values of a bearing factor into the value for the footing's
 * shape. The DTU and NF paths each work out both values at the relative embedment, by polynomials
 * or by exponential curves, and hand them to BlendStripSquare, which picks one or weights the two.
 * The NF constants sit in read-only tables that callers look up by soil class and pass back in. No
 * state is kept between calls.
 */
#include "tarvane/calc/shallow/BearingFactorShape.h"

#include <algorithm>
#include <cmath>

#include "tarvane/model/Fondation.h"

namespace {

enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

double Polynomial(const double (&c)[6], double t)
{
    double valeur = 0.0;
    double puissance = 1.0;
    for (double coefficient : c) {
        // Coefficients run from the constant term upwards, so t = 0 gives c[0].
        valeur += coefficient * puissance;
        puissance *= t;
    }
    return valeur;
}

} // namespace

int Fasc62ShapeRatio(double* pRapport, int nForme, double dBComprimee, double dL)
{
    switch (nForme) {
    case kCarre:
    case kCercle: *pRapport = 1.0; return 0;
    case kRectangle: *pRapport = dBComprimee / dL; return 0;
    case kFilante: *pRapport = 0.0; return 0;
    default: return 1;
    }
}

int BlendStripSquare(double* pFacteur, int nForme, double dB, double dL, double dFilante, double dCarre)
{
    switch (nForme) {
    case kCarre:
    case kCercle: *pFacteur = dCarre; return 0;
    case kRectangle: {
        // With B = 1 and L = 4 the result is 0.75 strip + 0.25 square; it stays between the two
        // only while B <= L.
        const double rapport = dB / dL;
        *pFacteur = (1.0 - rapport) * dFilante + rapport * dCarre;
        return 0;
    }
    case kFilante: *pFacteur = dFilante; return 0;
    default: return 1;
    }
}

int DtuBearingFactor(double* pFacteur, const DtuPolynomials& filante, const DtuPolynomials& carre,
                     const CFondation& fondation, int nCategorie)
{
    if (nCategorie < 0 || nCategorie > 7)
        return 1;
    const int jeu = nCategorie <= 2 ? 0 : nCategorie <= 5 ? 1 : 2;
    const double b = fondation.dB;
    // An embedment of 3 m under B = 1.5 m gives 2, held at 1.5.
    const double t = std::clamp(fondation.dHauteurEncastrement / b, 0.0, 1.5);
    return BlendStripSquare(pFacteur, fondation.nForme, b, fondation.dL, Polynomial(filante[jeu], t),
                            Polynomial(carre[jeu], t));
}

int NfBearingFactor(double* pFacteur, const NfBearingFactorCurves& courbes, double dDe, int nForme, double dB,
                    double dL)
{
    const NfBearingFactorCurves& k = courbes;
    const double x = dDe / dB;
    // No embedment leaves k0 alone. For sands (class 1), the kp square curve at De/B = 1 gives 1 +
    // 0.4 (1 - exp(-5)) = 1.397.
    const double filante = k.k0 + (k.aFilante + k.bFilante * x) * (1.0 - std::exp(-k.cFilante * x));
    const double carre = k.k0 + (k.aCarre + k.bCarre * x) * (1.0 - std::exp(-k.cCarre * x));
    return BlendStripSquare(pFacteur, nForme, dB, dL, filante, carre);
}

namespace {

// NF P 94-261 Table D.2.3: kp0, then a, b, c of the strip (B/L = 0) and of the square (B/L = 1). The
// chalk strip curve rises with c = 2.8 (its kp at De/B = 2 is the table's kp max, 1.517).
constexpr NfBearingFactorCurves kKpClasses[4] = {
    {0.8, 0.2, 0.02, 1.3, 0.3, 0.02, 1.5},
    {1.0, 0.3, 0.05, 2.0, 0.22, 0.18, 5.0},
    {0.8, 0.28, 0.22, 2.8, 0.35, 0.31, 3.0},
    {0.8, 0.2, 0.2, 3.0, 0.2, 0.3, 3.0},
};

// NF P 94-261 Table E.2.3: kc0, then the strip and square curves; chalks and marls share one row.
constexpr NfBearingFactorCurves kKcClasses[4] = {
    {0.27, 0.07, 0.007, 1.3, 0.1, 0.007, 1.5},
    {0.09, 0.04, 0.006, 2.0, 0.03, 0.02, 5.0},
    {0.11, 0.04, 0.03, 3.0, 0.05, 0.04, 3.0},
    {0.11, 0.04, 0.03, 3.0, 0.05, 0.04, 3.0},
};

} // namespace

const NfBearingFactorCurves* NfKpCurves(int soilClass)
{
    // The range test comes before the index; the pointer stays valid for the whole run.
    return soilClass >= 0 && soilClass < 4 ? &kKpClasses[soilClass] : nullptr;
}

const NfBearingFactorCurves* NfKcCurves(int soilClass)
{
    return soilClass >= 0 && soilClass < 4 ? &kKcClasses[soilClass] : nullptr;
}
