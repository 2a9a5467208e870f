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
    const double t = std::clamp(fondation.dHauteurEncastrement / b, 0.0, 1.5);
    return BlendStripSquare(pFacteur, fondation.nForme, b, fondation.dL, Polynomial(filante[jeu], t),
                            Polynomial(carre[jeu], t));
}

int NfBearingFactor(double* pFacteur, const NfBearingFactorCurves& courbes, double dDe, int nForme, double dB,
                    double dL)
{
    const NfBearingFactorCurves& k = courbes;
    const double x = dDe / dB;
    const double filante = k.k0 + (k.aFilante + k.bFilante * x) * (1.0 - std::exp(-k.cFilante * x));
    const double carre = k.k0 + (k.aCarre + k.bCarre * x) * (1.0 - std::exp(-k.cCarre * x));
    return BlendStripSquare(pFacteur, nForme, dB, dL, filante, carre);
}
