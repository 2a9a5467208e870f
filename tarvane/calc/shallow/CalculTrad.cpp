// Footings from c and phi: DTU 13.2 bearing pressure and the NF P 94-261 / Eurocode 7 Annex D design
// resistances, with the sliding resistance and the EN 1998-5 Annex F check of seismic cases.

#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/CalculTrad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/FootingEC7Factors.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/calc/shallow/WorkingFooting.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/Projet.h"

namespace {

// These values are compared with nForme throughout, so they must stay equal to the shape codes
// stored in the footing.
enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

// DTU 13.2 N-gamma every 5 degrees from 0 to 45.
constexpr double kNgammaDTU[10] = {0.0, 0.1, 0.5, 1.4, 3.5, 8.1, 18.1, 41.1, 100.0, 254.0};

// The message of the computation a failed step stops, with the step's reason (ShowStepFailure).
bool Fail(int nTextId)
{
    // Returns what ShowStepFailure returns, so a step can show its message and leave the
    // computation in one statement.
    return ShowStepFailure(nTextId);
}

// Gives each per-case vector its final size before the load loop, which writes them by index. A
// new result vector filled in that loop must be added here, or the write falls outside it. The
// zeros also remain as the result of seismic fields for cases that are not seismic.
void ResetBearingVectors(CFeuilleResultat& r, size_t n, bool sansCharges)
{
    for (std::vector<double>* v :
         {&r.vQRef, &r.vQMin, &r.vQMax, &r.vLargeurComprimee, &r.vIqDTU, &r.vIgammaDTU, &r.vTassSpherique,
          &r.vSgammaDTU, &r.vQu, &r.vQRefBiax, &r.vQMinBiax, &r.vQMaxBiax, &r.vAire, &r.vAireEffective,
          &r.vLargeurEffective, &r.vLongueurEffective, &r.vIqEC7, &r.vIcEC7, &r.vIgammaEC7, &r.vSqEC7, &r.vScEC7,
          &r.vSgammaEC7, &r.vQNetEC7, &r.vGammaRvEC7, &r.vGammaRdvEC7, &r.vRvdEC7, &r.vQdEC7,
          &r.vRatioSurfaceComprimee, &r.vGammaRhEC7, &r.vRhdEC7, &r.vNMaxSeisme, &r.vGammaRdSeisme, &r.vFBarSeisme,
          &r.vNBarSeisme, &r.vVBarSeisme, &r.vMBarSeisme, &r.vCritereSeisme, &r.vRhSeisme, &r.vFacteurSeisme,
          &r.vCoherentSeisme, &r.vReserveSeisme})
        v->assign(n, 0.0);
    r.vnSoulevement.assign(n, 0);
    r.vnExcentriciteOk.assign(n, 0);
    // Without loads one more entry is needed: the loop stores a second allowable pressure, the one
    // with the divisor 2, in slot 1.
    r.vQAdm.assign(sansCharges ? n + 1 : n, 0.0);
}

} // namespace

CCalculTrad::~CCalculTrad() = default;

int CCalculTrad::ComputeNq(double* pNq, double dPhi)
{
    const double phi = DegreesToRadians(dPhi);
    // The angle must be in radians from here on. For 30 degrees, tan(60 degrees) squared is 3 and
    // exp(pi tan phi) is 6.13, so Nq = 18.40; at 0 degrees Nq = 1.
    const double t = std::tan(kPi / 4.0 + phi / 2.0);
    *pNq = t * t * std::exp(kPi * std::tan(phi));
    return 0;
}

// Needs the Nq of the same angle. The zero case is split off because Nq - 1 and tan phi are then
// both 0. For 30 degrees, 17.40 / 0.577 = 30.14.
int CCalculTrad::ComputeNc(double* pNc, double dNq, double dPhi)
{
    *pNc = dPhi == 0.0 ? kPi + 2.0 : (dNq - 1.0) / std::tan(DegreesToRadians(dPhi));
    return 0;
}

int CCalculTrad::ComputeNgammaDTU(double* pNgamma, double dPhi)
{
    if (dPhi <= 0.0) {
        *pNgamma = 0.0;
    } else if (dPhi >= 45.0) {
        *pNgamma = kNgammaDTU[9];
    } else {
        // The two guards above keep k between 0 and 8, so k + 1 stays inside the ten entries. For
        // 32 degrees, k = 6 and the result is 18.1 + (41.1 - 18.1) * 2 / 5 = 27.3.
        const int k = static_cast<int>(std::floor(dPhi / 5.0));
        *pNgamma = kNgammaDTU[k] + (kNgammaDTU[k + 1] - kNgammaDTU[k]) * (dPhi - 5.0 * k) / 5.0;
    }
    return 0;
}

// With phi = 30 and Nq = 18.40 this gives 2 * 17.40 * 0.577 = 20.1, against 18.1 in the DTU table;
// the two values must not be exchanged.
int CCalculTrad::ComputeNgammaEC7(double* pNgamma, double dNq, double dPhi)
{
    *pNgamma = dPhi <= 0.0 ? 0.0 : 2.0 * (dNq - 1.0) * std::tan(DegreesToRadians(dPhi));
    return 0;
}

int CCalculTrad::ComputeShapeFactors(double* pSc, double* pSgamma, const CFondation* pFondation)
{
    // x stands for B/L of the gross footing, not of the effective one. A 2 by 4 rectangle has x =
    // 0.5, hence 1.1 and 0.9; a strip or an unlisted shape keeps both factors at 1.
    double x = 0.0;
    switch (pFondation->nForme) {
    case kCarre:
    case kCercle: x = 1.0; break;
    case kRectangle: x = pFondation->dB / pFondation->dL; break;
    default: x = 0.0; break;
    }
    *pSc = 1.0 + 0.2 * x;
    *pSgamma = 1.0 - 0.2 * x;
    return 0;
}

int CCalculTrad::ComputeInclinationFactors(double* pIq, double* pIgamma, double dPhi, double dDelta)
{
    // Only the size of the inclination counts, not its side. With delta = 10 and phi = 30, iq = (1
    // - 1/9)^2 = 0.79 and i-gamma = (1 - 1/3)^2 = 0.44.
    const double delta = std::fabs(dDelta);
    const double phi = std::fabs(dPhi);
    const double a = 1.0 - delta / 90.0;
    *pIq = a * a;
    // Beyond delta = phi the square (1 - delta/phi)^2 would grow again: the soil friction no longer holds
    // the load and the weight term vanishes.
    if (phi == 0.0 || delta >= phi) {
        *pIgamma = 0.0;
    } else {
        const double b = 1.0 - delta / phi;
        *pIgamma = b * b;
    }
    return 0;
}

int CCalculTrad::ComputeSlopeFactors(double* pBq, double* pBc, double* pBgamma, double dNc, double dAlpha,
                                     double dPhi)
{
    const double tanPhi = std::tan(DegreesToRadians(dPhi));
    // Alpha multiplies tan phi directly, so it must be in radians while phi arrives in degrees. A
    // level base gives 1 for the three factors. For alpha = 0.1, phi = 30 and Nc = 30.14, bq =
    // 0.888 and bc = 0.881; phi = 0 takes its own bc formula because Nc tan phi would be a zero
    // divisor.
    const double a = 1.0 - dAlpha * tanPhi;
    const double bq = a * a;
    *pBq = bq;
    *pBgamma = bq;
    *pBc = dPhi > 0.0 ? bq - (1.0 - bq) / (dNc * tanPhi) : 1.0 - 2.0 * dAlpha / (kPi + 2.0);
    return 0;
}

int CCalculTrad::ComputeInclinationFactorsEC7(double* pIq, double* pIc, double* pIgamma, int nForme, double dNc,
                                              double dAireEffective, double dBEffective, double dLEffective,
                                              double dPhi, double dC, double dV, double dH, bool bChargesSaisies)
{
    const double v = bChargesSaisies ? dV : 0.0;
    const double hForce = bChargesSaisies ? dH : 0.0;
    // A strip skips the division by the effective length and gets m = 2; a square effective area
    // gets m = 1.5.
    const double r = nForme == kFilante ? 0.0 : dBEffective / dLEffective;
    const double m = (2.0 + r) / (1.0 + r);
    const double tanPhi = std::tan(DegreesToRadians(dPhi));

    // h = 1 - H / (V + A' c / tan phi): 1 without horizontal load (also for a footing without loads, whose
    // quotient would be 0 / 0), 1 without friction (the cohesion term is then unbounded), and no less than
    // 0 when H exceeds the resistance (a negative base has no power m).
    double h = 1.0;
    if (hForce != 0.0 && dPhi > 0.0) {
        // Cohesion adds to V as a force. With V = 500, A' = 4, c = 10, phi = 30 and H = 100, the
        // sum is 569.3 and h = 0.824; for m = 1.5, iq = 0.748 and i-gamma = 0.617.
        const double resistance = v + dAireEffective * dC / tanPhi;
        h = resistance > 0.0 ? std::max(0.0, 1.0 - hForce / resistance) : 0.0;
    }
    const double iq = std::pow(h, m);
    *pIq = iq;
    *pIgamma = std::pow(h, m + 1.0);
    if (dPhi > 0.0) {
        *pIc = iq - (1.0 - iq) / (dNc * tanPhi);
    } else {
        // Without friction only A' c resists H. The test on H comes first so that a zero A' c is
        // not divided into zero, and the next one keeps the root's argument from going negative.
        // For A' c = 200, H = 100 gives ic = 0.85, H = 200 gives 0.5, and a larger H gives 0.
        const double resistance = dAireEffective * dC;
        if (hForce == 0.0)
            *pIc = 1.0;
        else if (resistance >= hForce)
            *pIc = 0.5 * (1.0 + std::sqrt(1.0 - hForce / resistance));
        else
            *pIc = 0.0;
    }
    return 0;
}

int CCalculTrad::ComputeShapeFactorsEC7(double* pSq, double* pSc, double* pSgamma, CFondation fondation,
                                        double dNq, double dBEffective, double dLEffective, double dPhi)
{
    // Uses the effective sides, unlike the DTU shape factors. With r = 0.5, phi = 30 and Nq =
    // 18.40, sq = 1.25, sc = 22.0 / 17.40 = 1.26 and s-gamma = 0.85. At phi = 0 the divisor Nq - 1
    // is 0, hence the separate sc.
    const double r = fondation.nForme == kFilante ? 0.0 : dBEffective / dLEffective;
    const double sq = 1.0 + r * std::sin(DegreesToRadians(dPhi));
    *pSq = sq;
    *pSc = dPhi > 0.0 ? (sq * dNq - 1.0) / (dNq - 1.0) : 1.0 + 0.2 * r;
    *pSgamma = 1.0 - 0.3 * r;
    return 0;
}

int CCalculTrad::ComputeContactPressures(double* pQRef, double* pQMin, double* pQMax, bool* pSoulevement,
                                         double* pLargeurComprimee, int nForme, double dB, double dL, double dE,
                                         double dV)
{
    double aire = 0.0;
    // Written as a negated comparison so that a NaN area is refused too. The return comes before
    // the outputs are written, and ComputeBearingCapacity then stops with message 10036.
    if (ComputeArea(&aire, nForme, dB, dL) != 0 || !(aire > 0.0))
        return 2;
    const double q = dV / aire;
    *pQRef = q;
    *pQMin = q;
    *pQMax = q;
    *pSoulevement = false;
    *pLargeurComprimee = dB;
    // The pressures stay at V over the gross area; eccentricity changes only the flag and the
    // width. For an area of 6, V = 600, B = 2 and e = 0.25, the pressure is 100 and the width 1.5.
    if (dE != 0.0) {
        *pSoulevement = true;
        *pLargeurComprimee = dB - 2.0 * std::fabs(dE);
    }
    return 0;
}

// Soil factors that do not depend on the load are computed once, then each load case gets its DTU
// result, its Eurocode 7 result and, in situation 5, its seismic check. A failure returns false at
// once and leaves the results of earlier cases in pResultat.
bool CCalculTrad::ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                         const CValPressio* pSondage, const CValImposees* /*pValImposees*/,
                                         const CDonneesGenerales* pDonnees)
{
    CFeuilleResultat& r = *pResultat;
    const CDonneesGenerales& donnees = *pDonnees;
    if (PointCount(*pSondage) < 1)
        return Fail(10192);
    if (!CheckFootingDimensions(*pFondation))
        return false;

    // The preparation works on a copy, so the caller's footing is unchanged. The number of cases
    // is read only afterwards, from the copy, and sizes all the result vectors.
    CFondation f(*pFondation);
    const bool sansCharges = PrepareWorkingFooting(f);
    const size_t n = f.vCharge.size();
    ResetBearingVectors(r, n, sansCharges);

    const double c = pSondage->vValeur1[0];
    // A sounding without a second column counts as phi = 0, which selects the cohesion-only
    // branches below.
    const double phi = pSondage->vValeur2.empty() ? 0.0 : pSondage->vValeur2[0];
    const double gamma1 = pSondage->dValeurUniforme;
    const double gamma2 = pSondage->dSecondeValeur;

    // The order matters: Nc and the Eurocode 7 N-gamma need Nq, and the slope factors need Nc. The
    // steps are virtual, so an override may report a failure through its status.
    if (ComputeNq(&r.dNq, phi) != 0)
        return Fail(10060);
    if (ComputeNc(&r.dNc, r.dNq, phi) != 0)
        return Fail(10061);
    if (ComputeNgammaDTU(&r.dNgammaDTU, phi) != 0 || ComputeNgammaEC7(&r.dNgammaEC7, r.dNq, phi) != 0 ||
        ComputeSlopeFactors(&r.dBq, &r.dBc, &r.dBgamma, r.dNc, f.dValeurComplementaire, phi) != 0)
        return Fail(10062);
    if (ComputeOverburdenPressure(&r.dQ0, &f, pDonnees) != 0)
        return Fail(10022);

    // Unit weight over [zb, zb + 1.5 B]: buoyant under the water table, blended where the table cuts the
    // span.
    const double zb = f.dProfondeurBase;
    // The blend is continuous at both ends. With zb = 1, B = 2, a buoyant weight of 10 and gamma1
    // = 18, a table at 2 lies 1 into a span of 3, giving 10 + 8 / 3 = 12.67.
    const double epaisseur = 1.5 * f.dB;
    const double gammaDejauge = gamma2 - GAMMA_W;
    double gamma = gamma1;
    if (donnees.bNappe) {
        const double zw = donnees.dProfNappe;
        if (zw < zb)
            gamma = gammaDejauge;
        else if (zw > zb + epaisseur)
            gamma = gamma1;
        else
            gamma = gammaDejauge - (gammaDejauge - gamma1) * (zw - zb) / epaisseur;
    }
    r.dGammaSol = gamma;

    const int norme = g_ConfigSortie.g_standard;
    const int methodeReference = g_ConfigSortie.nRefStressMethod;
    const double d = f.dHauteurEncastrement;
    // The DTU formulas use this overburden from the blended weight and the embedment, while the
    // Eurocode 7 ones use dQ0 from ComputeOverburdenPressure. Both are held in MPa; qPrime brings
    // dQ0 back to kPa to match c.
    const double q0 = gamma * d / 1000.0;
    r.dQ0Trad = q0;
    const double qPrime = r.dQ0 * 1000.0;
    // Looks at the caller's load list, not at the prepared copy, so that a footing without loads
    // of its own gets V = H = 0 in the Eurocode 7 inclination factors.
    const bool chargesSaisies = f.bChargesSaisies && !pFondation->vCharge.empty();

    for (size_t i = 0; i < n; ++i) {
        CResultanteCharge a;
        f.ComputeLoadResultant(norme, static_cast<int>(i), a);
        // One refused case ends the whole computation, not just that case.
        if (RefuseNonPositiveVerticalLoad(sansCharges, i, a.dV))
            return false;
        const int situation = f.vSituation[i];

        bool soulevement = false;
        const int statusContact = ComputeContactPressures(&r.vQRef[i], &r.vQMin[i], &r.vQMax[i], &soulevement,
                                                          &r.vLargeurComprimee[i], f.nForme, f.dB, f.dL, a.dEB, a.dV);
        r.vnSoulevement[i] = soulevement ? 1 : 0;
        if (statusContact != 0)
            return Fail(10036);
        // Only the eccentricity along B reduces this width; the one along L enters later, in the
        // biaxial step.
        const double bc = r.vLargeurComprimee[i];

        // DTU 13.2 on the Meyerhof width.
        if (ComputeInclinationFactors(&r.vIqDTU[i], &r.vIgammaDTU[i], phi, a.dDelta) != 0)
            return Fail(10063);
        // vTassSpherique receives the cohesion shape factor sc here and is read as such in the
        // cohesion term of vQu.
        if (ComputeShapeFactors(&r.vTassSpherique[i], &r.vSgammaDTU[i], &f) != 0)
            return Fail(10064);
        const double iq = r.vIqDTU[i];
        // Weight, cohesion and depth terms are summed in kPa, then stored in MPa. For a centred
        // vertical load on a strip with gamma = 18, width 2, c = 0, phi = 30 and d = 1, 325.8 +
        // 331.2 = 657 kPa, stored as 0.657.
        r.vQu[i] = (0.5 * gamma * bc * r.dNgammaDTU * r.vSgammaDTU[i] * r.vIgammaDTU[i] +
                    c * r.dNc * r.vTassSpherique[i] * iq + gamma * d * r.dNq * iq) /
                   1000.0;
        // The divisor applies only to what exceeds the overburden, which is added back whole. With
        // vQu = 0.657 and q0 = 0.018, limit state 0 gives 0.231 and any other 0.3375.
        r.vQAdm[i] = f.vEtatLimite[i] == 0 ? q0 + (r.vQu[i] - q0) / 3.0 : q0 + (r.vQu[i] - q0) * 0.5;
        if (sansCharges)
            r.vQAdm[1] = q0 + (r.vQu[0] - q0) * 0.5;

        // NF P 94-261 / Eurocode 7 Annex D on the effective footing.
        if (ComputeBiaxialContactPressures(&r.vQRefBiax[i], &r.vQMinBiax[i], &r.vQMaxBiax[i], &r.vAireEffective[i],
                                           &r.vAire[i], &r.vLargeurEffective[i], &r.vLongueurEffective[i],
                                           methodeReference, f.nForme, a.dV, f.dB, f.dL, a.dEB, a.dEL) != 0)
            return Fail(StandardNamedMessage(10154));
        // The factors below need these effective dimensions, so the biaxial step must come first.
        const double aireEff = r.vAireEffective[i];
        const double bEff = r.vLargeurEffective[i];
        const double lEff = r.vLongueurEffective[i];
        if (ComputeInclinationFactorsEC7(&r.vIqEC7[i], &r.vIcEC7[i], &r.vIgammaEC7[i], f.nForme, r.dNc, aireEff, bEff,
                                         lEff, phi, c, a.dV, a.dH, chargesSaisies) != 0)
            return Fail(10063);
        if (ComputeShapeFactorsEC7(&r.vSqEC7[i], &r.vScEC7[i], &r.vSgammaEC7[i], f, r.dNq, bEff, lEff, phi) != 0)
            return Fail(10063);
        double qNet;
        if (phi > 0.0)
            qNet = c * r.dNc * r.dBc * r.vScEC7[i] * r.vIcEC7[i] + qPrime * r.dNq * r.dBq * r.vSqEC7[i] * r.vIqEC7[i] +
                   0.5 * gamma * bEff * r.dNgammaEC7 * r.dBgamma * r.vSgammaEC7[i] * r.vIgammaEC7[i] - qPrime;
        else
            qNet = (kPi + 2.0) * c * r.dBc * r.vScEC7[i] * r.vIcEC7[i];
        // Stored net of the overburden. The branch without friction has no qPrime term, because
        // with Nq = 1 and a vertical load on a level base it would be added and subtracted again.
        r.vQNetEC7[i] = qNet / 1000.0;

        const double gammaRdv = phi > 0.0 ? 2.0 : 1.2;
        const double gammaRv = GammaRvEC7(situation);
        r.vGammaRdvEC7[i] = gammaRdv;
        r.vGammaRvEC7[i] = gammaRv;
        // The net pressure acts on the effective area, the overburden on the gross one, and only
        // the net part is divided by the factors. With 0.5 MPa, A' = 4, factors 1.4 and 2, A = 5
        // and dQ0 = 0.02, this is 0.714 + 0.1 = 0.814 MN.
        r.vRvdEC7[i] = r.vQNetEC7[i] * aireEff / (gammaRv * gammaRdv) + r.vAire[i] * r.dQ0;
        r.vQdEC7[i] = r.vQNetEC7[i] / (gammaRv * gammaRdv) + r.dQ0;

        bool excentriciteOk = false;
        const int statusExcentricite = CheckEccentricity(&r.vRatioSurfaceComprimee[i], &excentriciteOk, situation,
                                                         f.nForme, f.dB, f.dL, a.dEB, a.dEL);
        r.vnExcentriciteOk[i] = excentriciteOk ? 1 : 0;
        if (statusExcentricite != 0)
            return Fail(StandardNamedMessage(10155));

        const double gammaRh = GammaRhEC7(situation);
        r.vGammaRhEC7[i] = gammaRh;
        // With friction, cohesion is left out of the sliding resistance; without it, the result is
        // capped at 0.4 V. For V = 500, A' = 4, c = 50 and gammaRh = 1.1, min(200, 165.3) = 165.3
        // kN.
        if (phi > 0.0)
            r.vRhdEC7[i] = a.dV * std::tan(DegreesToRadians(phi)) / (gammaRh * 1.1);
        else
            r.vRhdEC7[i] = std::min(0.4 * a.dV, aireEff * c / (gammaRh * 1.1));

        if (situation == 5) {
            // The factor 1.25 divides the tangent, not the angle: 30 degrees becomes 24.8. The
            // result is turned back into degrees because ComputeNq and ComputeNgammaEC7 expect
            // them. The seismic soil values come from the general data, not from the sounding.
            const double phiD = std::atan(std::tan(DegreesToRadians(donnees.dPhiSismique)) / 1.25) * 180.0 / kPi;
            ComputeNq(&r.dNqSeisme, phiD);
            ComputeNgammaEC7(&r.dNgammaSeisme, r.dNqSeisme, phiD);
            const double gammaSeisme = donnees.dGammaApresTravaux;
            if (donnees.bSolFrottantSismique) {
                const double acceleration = 0.5 * donnees.dGammaI * donnees.dAgr * donnees.dSSol;
                r.vNMaxSeisme[i] = (1.0 + acceleration / donnees.dGravite) * 0.5 * gammaSeisme * f.dB * f.dB *
                                   r.dNgammaSeisme;
            } else {
                // For a cohesive soil with cu = 70 and B = 2, 70 / 1.4 * 5.14 * 2 = 514 per metre
                // of footing.
                r.vNMaxSeisme[i] = donnees.dCuSismique / 1.4 * (kPi + 2.0) * f.dB;
            }
            const double moment = SeismicOverturningMoment(f, static_cast<int>(i), a);
            // Takes the friction angle and cohesion as entered, not the reduced phiD, which serves
            // only for the bearing factors behind vNMaxSeisme.
            CheckSeismicBearingEC8(f.dB, donnees.nTypeSolSismique, r.vNMaxSeisme[i], gammaSeisme,
                                   donnees.bSolFrottantSismique, donnees.dPhiSismique, donnees.dDeltaSolStructure,
                                   donnees.dCuSismique, donnees.dGammaI, donnees.dAgr, donnees.dSSol,
                                   donnees.dGravite, a.dV, a.dH, moment, &r.vGammaRdSeisme[i], &r.vFBarSeisme[i],
                                   &r.vNBarSeisme[i], &r.vVBarSeisme[i], &r.vMBarSeisme[i], &r.vCritereSeisme[i],
                                   &r.vRhSeisme[i], &r.vFacteurSeisme[i], &r.vCoherentSeisme[i],
                                   static_cast<int>(i));
        }
    }
    return true;
}

bool CCalculTrad::ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                    const CValPressio* /*pSondage*/, const CValImposees* /*pValImposees*/,
                                    const CDonneesGenerales* /*pDonnees*/)
{
    // Resizing keeps the values already computed and fills only added entries with 0. For a
    // footing without loads it empties the vector, even if the bearing step had stored a result
    // there.
    pResultat->vQRefBiax.resize(pFondation->vCharge.size(), 0.0);
    return true;
}
