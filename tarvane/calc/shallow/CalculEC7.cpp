// Steps of the pressuremeter method of NF P 94-261 (bearing factor, depth span of Ple*, inclination and
// slope factors) and the seismic bearing criterion of EN 1998-5 Annex F.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/BearingFactorShape.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/FootingEC7Factors.h"
#include "tarvane/calc/shallow/WorkingFooting.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/TextTable.h"

namespace {

enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

// EN 1998-5 Annex F, Table F.1.
struct ParametresSismiques {
    double a, b, c, d, e, f, m, k, kPrime, cT, cM, cMPrime, beta, gamma;
};
constexpr ParametresSismiques kPurementCoherent = {0.70, 1.29, 2.14, 1.81, 0.21, 0.44, 0.21,
                                                   1.22, 1.00, 2.00, 2.00, 1.00, 2.57, 1.85};
constexpr ParametresSismiques kPurementFrottant = {0.92, 1.25, 0.92, 1.25, 0.41, 0.32, 0.96,
                                                   1.00, 0.39, 1.14, 1.01, 1.01, 2.90, 2.80};

} // namespace

int CCalcul::ComputePleInfluenceDepth(double* pHr, int nSituation, int nForme, double dB, double dL, double dEB,
                                      double dEL)
{
    *pHr = 0.0;
    double hr = 1.5 * dB;
    if (nSituation >= 0 && nSituation <= 2) {
        *pHr = hr;
        return 0;
    }
    // Ultimate situations: a strongly eccentric load shortens the depth over which Ple* is averaged.
    const double eB = std::fabs(dEB);
    const double eL = std::fabs(dEL);
    const double a = 1.0 - 2.0 * eB / dB;
    switch (nForme) {
    case kCarre:
        if (RefuseEccentricity(eB, dB) || RefuseEccentricity(eL, dB))
            return 1;
        if ((1.0 - 2.0 * eL / dB) * a < 0.5)
            hr = std::min({1.5 * dB, 3.0 * dB - 6.0 * eB, 3.0 * dB - 6.0 * eL});
        break;
    case kRectangle:
        if (RefuseEccentricity(eB, dB) || RefuseEccentricity(eL, dL))
            return 1;
        if (a * (1.0 - 2.0 * eL / dL) < 0.5)
            hr = std::min({1.5 * dB, 3.0 * dB - 6.0 * eB, 3.0 * dL - 6.0 * eL});
        break;
    case kCercle:
        if (RefuseEccentricity(eB, dB))
            return 1;
        if (a < 0.5625)
            hr = (8.0 * dB - 16.0 * eB) / 3.0;
        break;
    case kFilante:
        if (RefuseEccentricity(eB, dB))
            return 1;
        if (a < 0.5)
            hr = 3.0 * dB - 6.0 * eB;
        break;
    default: platform::ShowMessage(10001); return 1;
    }
    *pHr = hr;
    return 0;
}

int CCalcul::ComputeKpEC7(double* pKp, double* pKp0, double* pKp0Carre, double dDe, int nForme, double dB, double dL,
                          const CDonneesGenerales* pDonnees)
{
    const NfBearingFactorCurves* curves = NfKpCurves(pDonnees->nTypeSolNF);
    if (curves == nullptr) {
        platform::ShowMessage(10002);
        return 1;
    }
    const NfBearingFactorCurves& c = *curves;
    *pKp0 = c.k0;
    *pKp0Carre = c.k0;
    if (NfBearingFactor(pKp, c, dDe, nForme, dB, dL) != 0) {
        platform::ShowMessage(10001);
        return 1;
    }
    return 0;
}

int CCalcul::ComputeKpEC7FromCategory(double* pKp, double dDe, int nForme, double dB, double dL,
                                      const CDonneesGenerales* pDonnees)
{
    double kp0 = 0.0;
    double kp0Carre = 0.0;
    return ComputeKpEC7(pKp, &kp0, &kp0Carre, dDe, nForme, dB, dL, pDonnees);
}

int CCalcul::ComputeInclinationSlopeFactorEC7(double* pIDelta, double* pIDeltaF, double* pIDeltaC, double* pIBeta,
                                              double* pIBetaC, double* pIBetaF, double* pIDeltaBeta, double dDe,
                                              double dB, double dL, double dDelta, double dDeltaB, double dDeltaL,
                                              bool bTalus, double dBeta, double dDistance, int nForme, int nOptionTalus,
                                              const CDonneesGenerales& donnees)
{
    const double c = donnees.dCohesionSousFondation;
    const double phi = donnees.dPhiSousFondation;
    // NF P 94-261 Annex D: a soil with both c and phi blends its cohesive and frictional factors with
    // the weight W = 1 - exp(-0.6 c / (gamma B tan phi)).
    auto melange = [&](double coherent, double frottant) {
        if (phi == 0.0)
            return coherent;
        if (c == 0.0)
            return frottant;
        const double w = 1.0 - std::exp(-0.6 * c / (donnees.dGammaApresTravaux * dB * std::tan(DegreesToRadians(phi))));
        return frottant + (coherent - frottant) * w;
    };

    const double r = std::fabs(dDelta) / 90.0;
    const double iDeltaC = (1.0 - r) * (1.0 - r);
    const double e = std::exp(-dDe / dB);
    double iDeltaF = (1.0 - r) * (1.0 - r) - (2.0 - 3.0 * r) * r * e;
    if (std::fabs(dDelta) > 45.0)
        iDeltaF = iDeltaC * (1.0 - e);
    const double iDelta = melange(iDeltaC, iDeltaF);
    *pIDeltaC = iDeltaC;
    *pIDeltaF = iDeltaF;
    *pIDelta = iDelta;
    *pIDeltaBeta = iDelta;
    *pIBeta = 1.0;
    if (!bTalus)
        return 0;

    // The slope runs along L for a square or rectangle with the slope option 1, else along B.
    double largeur = dB;
    double angle = dDeltaB;
    if ((nForme == kCarre || nForme == kRectangle) && nOptionTalus == 1) {
        largeur = dL;
        angle = dDeltaL;
    } else if (nForme == kFilante) {
        angle = dDelta;
    }
    const double t = std::tan(DegreesToRadians(dBeta));
    const double b8 = 8.0 * largeur;
    const double iBetaC = b8 > dDistance ? 1.0 - (1.0 - dDistance / b8) * (1.0 - dDistance / b8) * dBeta / 180.0 : 1.0;
    const double s = dDe / t + dDistance;
    const double iBetaF = b8 > s ? 1.0 - 0.9 * t * (2.0 - t) * (1.0 - s / b8) * (1.0 - s / b8) : 1.0;
    const double iBeta = melange(iBetaC, iBetaF);
    *pIBetaC = iBetaC;
    *pIBetaF = iBetaF;
    *pIBeta = iBeta;
    *pIDeltaBeta = angle >= 0.0 ? iBeta * iDelta : std::min(iBeta / iDelta, iDelta);
    return 0;
}

int CCalcul::CheckSeismicBearingEC8(double dB, int nTypeSol, double dNMax, double dGamma, bool bSolFrottant,
                                    double dPhiSeisme, double dDeltaSeisme, double dCu, double dGammaI, double dAgr,
                                    double dS, double dG, double dV, double dH, double dM, double* pGammaRd,
                                    double* pFBar, double* pNBar, double* pVBar, double* pMBar, double* pCritere,
                                    double* pRh, double* pFacteur, double* pCoherent, int /*nCas*/)
{
    // Model factor gamma_Rd of EN 1998-5 F.6 by soil kind: 1.15 for loose dry sand and sensitive clay,
    // 1.5 for loose saturated sand, 1.0 otherwise.
    double gammaRd = 1.0;
    if (nTypeSol == 1 || nTypeSol == 4)
        gammaRd = 1.15;
    else if (nTypeSol == 2)
        gammaRd = 1.5;
    const double nBar = gammaRd * dV / dNMax;
    const double vBar = gammaRd * dH / dNMax;
    const double mBar = gammaRd * dM / (dB * dNMax);

    double fBar;
    double facteur;
    double coherent;
    const ParametresSismiques* p;
    if (bSolFrottant) {
        fBar = dAgr * dGammaI / (std::tan(DegreesToRadians(dPhiSeisme)) / 1.25 * dG);
        const double base = 1.0 - 0.96 * fBar;
        facteur = base > 0.0 ? std::pow(base, 0.39) : 0.0;
        p = &kPurementFrottant;
        coherent = 0.0;
    } else {
        // F = rho a_g S B / c: rho is the unit mass of the soil, its unit weight (kN/m3) over g, the design
        // acceleration a_g = gamma_I a_gR being in m/s2 like g. The unit weight itself would make F g times
        // too large, and not dimensionless.
        fBar = dGamma / dG * dAgr * dGammaI * dS * dB / dCu;
        facteur = 1.0;
        p = &kPurementCoherent;
        coherent = 1.0;
    }

    // Where the vertical load exceeds the seismic bearing capacity (N >= P) the inequality has no value;
    // it is then reported as not satisfied (+infinity) rather than as a NaN.
    const double baseP = 1.0 - p->m * std::pow(fBar, p->k);
    double critere = std::numeric_limits<double>::infinity();
    if (baseP > 0.0) {
        const double pLimite = std::pow(baseP, p->kPrime);
        if (nBar > 0.0 && pLimite > nBar) {
            // The direction of the horizontal load does not matter: its magnitude enters the inequality
            // (a negative V under the non-integer power of a cohesionless soil would give no value).
            const double termeV = std::pow(1.0 - p->e * fBar, p->cT) * std::pow(p->beta * std::fabs(vBar), p->cT) /
                                  (std::pow(pLimite - nBar, p->b) * std::pow(nBar, p->a));
            const double termeM = std::pow(1.0 - p->f * fBar, p->cMPrime) * std::pow(p->gamma * mBar, p->cM) /
                                  (std::pow(pLimite - nBar, p->d) * std::pow(nBar, p->c));
            const double valeur = termeV + termeM - 1.0;
            if (!std::isnan(valeur))
                critere = valeur;
        }
    }

    *pGammaRd = gammaRd;
    *pFBar = fBar;
    *pNBar = nBar;
    *pVBar = vBar;
    *pMBar = mBar;
    *pCritere = critere;
    *pRh = std::tan(DegreesToRadians(dDeltaSeisme)) * dV / 1.25;
    *pFacteur = facteur;
    *pCoherent = coherent;
    return 0;
}

bool CCalcul::CompleteFootingCaseEC7(CFeuilleResultat& r, std::size_t i, double dK, double dK0, double dPression,
                                     const CFondation& f, const CResultanteCharge& a, int nMethodeReference,
                                     double dQ0, const CDonneesGenerales& donnees)
{
    const int situation = f.vSituation[i];
    const double b = f.dB;
    const double l = f.dL;
    if (ComputeBiaxialContactPressures(&r.vQRefBiax[i], &r.vQMinBiax[i], &r.vQMaxBiax[i], &r.vAireEffective[i],
                                       &r.vAire[i], &r.vLargeurEffective[i], &r.vLongueurEffective[i],
                                       nMethodeReference, f.nForme, a.dV, b, l, a.dEB, a.dEL) != 0) {
        platform::ShowMessage(StandardNamedMessage(10154));
        return false;
    }
    r.vQNetEC7[i] = dK * dPression * r.vIDeltaBetaEC7[i];
    const double gammaRv = GammaRvEC7(situation);
    r.vGammaRdvEC7[i] = kGammaRdvEC7;
    r.vGammaRvEC7[i] = gammaRv;
    r.vRvdEC7[i] = r.vQNetEC7[i] * r.vAireEffective[i] / (gammaRv * kGammaRdvEC7) + r.vAire[i] * dQ0;
    r.vQdEC7[i] = r.vQNetEC7[i] / (gammaRv * kGammaRdvEC7) + dQ0;

    bool excentriciteOk = false;
    const int statusExcentricite =
        CheckEccentricity(&r.vRatioSurfaceComprimee[i], &excentriciteOk, situation, f.nForme, b, l, a.dEB, a.dEL);
    r.vnExcentriciteOk[i] = excentriciteOk ? 1 : 0;
    if (statusExcentricite != 0) {
        platform::ShowMessage(StandardNamedMessage(10155));
        return false;
    }

    // Sliding: V tan(phi) on a frictional soil, else the cohesion over the effective area, at most 0.4 V.
    const double gammaRh = GammaRhEC7(situation);
    r.vGammaRhEC7[i] = gammaRh;
    const double phi = donnees.dPhiSousFondation;
    if (phi > 0.0)
        r.vRhdEC7[i] = a.dV * std::tan(DegreesToRadians(phi)) / (gammaRh * 1.1);
    else
        r.vRhdEC7[i] = std::min(r.vAireEffective[i] * donnees.dCohesionSousFondation / (gammaRh * 1.1), 0.4 * a.dV);

    if (situation == 5) {
        // EN 1998-5 Annex F, with the resistance Nmax of the footing under a vertical centred load.
        r.vNMaxSeisme[i] = dK0 * dPression * r.vIBetaEC7[i] / (gammaRv * kGammaRdvEC7) * r.vAire[i] * 1000.0;
        const double moment = SeismicOverturningMoment(f, static_cast<int>(i), a);
        CheckSeismicBearingEC8(b, donnees.nTypeSolSismique, r.vNMaxSeisme[i], donnees.dGammaApresTravaux,
                               donnees.bSolFrottantSismique, donnees.dPhiSismique, donnees.dDeltaSolStructure,
                               donnees.dCuSismique, donnees.dGammaI, donnees.dAgr, donnees.dSSol, donnees.dGravite,
                               a.dV, a.dH, moment, &r.vGammaRdSeisme[i], &r.vFBarSeisme[i], &r.vNBarSeisme[i],
                               &r.vVBarSeisme[i], &r.vMBarSeisme[i], &r.vCritereSeisme[i], &r.vRhSeisme[i],
                               &r.vFacteurSeisme[i], &r.vCoherentSeisme[i], static_cast<int>(i));
    }
    return true;
}
