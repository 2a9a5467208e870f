// Footings from SPT blow counts: Meyerhof's bearing pressures and the settlements of Burland-Burbidge,
// Terzaghi-Peck, Peck-Bazaraa and Alpan.

#include "tarvane/calc/shallow/CalculSPT.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/calc/shallow/WorkingFooting.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr double kKdMax = 1.33;         // Meyerhof's depth factor 1 + D / 3B, at most
constexpr double kCdMin = 0.75;         // Terzaghi and Peck's depth correction 1 - D / 4B, at least
constexpr double kCnStressKpa = 2000.0; // Peck's overburden correction 0.77 log10(2000 / sigma'v0)
constexpr double kCnMax = 2.0;          // and its bound near the surface

// The message of the computation a failed step stops, with the step's reason (ShowStepFailure).
bool Fail(int nTextId)
{
    return ShowStepFailure(nTextId);
}

// (2 Bc / (Bc + 1 ft))^2, the width term of the empirical settlement formulas.
double WidthTerm(double bc)
{
    const double x = 2.0 * bc / (bc + 0.3048);
    return x * x;
}

} // namespace

CCalculSPT::~CCalculSPT() = default;

int CCalculSPT::ComputeBurlandShapeFactor(double* pFs, double dBComprimee, const CFondation* pFondation)
{
    double r;
    switch (pFondation->nForme) {
    case kCarre:
    case kCercle: r = 1.0; break;
    case kRectangle: r = pFondation->dL / dBComprimee; break;
    case kFilante: *pFs = 1.5625; return 0;
    default: platform::ShowMessage(10049); return 1;
    }
    const double x = 1.25 * r / (r + 0.25);
    *pFs = x * x;
    return 0;
}

int CCalculSPT::GetBurlandThicknessFactor(double* pFl)
{
    *pFl = 1.0;
    return 0;
}

int CCalculSPT::ComputeBurlandTimeFactor(double* pFt, const CValPressio& sondage)
{
    const double t = sondage.dValeurUniforme;
    if (!(t > 0.0)) {
        platform::ShowMessage(10050);
        return 1;
    }
    *pFt = 1.3 + 0.2 * std::log10(t / 3.0);
    return 0;
}

int CCalculSPT::ComputeWaterCorrection(double* pCw, double dBComprimee, const CFondation* pFondation,
                                       const CDonneesGenerales* pDonnees)
{
    const double gamma = pDonnees->dGammaApresTravaux;
    if (gamma <= 0.0 || !pDonnees->bNappe) {
        *pCw = 1.0;
        return 0;
    }
    const double z = pFondation->dProfondeurBase + 0.5 * dBComprimee;
    // Free water above the ground (a negative depth) weighs on the soil as much as it raises the pore
    // pressure: the soil is submerged as under a water table at the ground, no more.
    const double zw = std::max(pDonnees->dProfNappe, 0.0);
    const double sigmaV = z > 0.0 ? gamma * z : 0.0;
    const double sigmaVEff = z > zw ? sigmaV - (z - zw) * GAMMA_W : sigmaV;
    // Without effective stress (soil lighter than water, or the point at the ground under water) the
    // correction has no value.
    *pCw = sigmaVEff > 0.0 ? sigmaV / sigmaVEff : kNaN;
    return 0;
}

int CCalculSPT::ComputeDepthCorrection(double* pCd, double dBComprimee, const CFondation* pFondation)
{
    // Terzaghi and Peck's embedment relief stops at a quarter of the settlement: past D = Bc the line
    // would fall to zero and below, a footing that rises as it is loaded.
    *pCd = std::max(kCdMin, 1.0 - pFondation->dHauteurEncastrement / (4.0 * dBComprimee));
    return 0;
}

int CCalculSPT::ComputeOverburdenCorrection(double* pCn, double* pQ0, const CFondation* pFondation,
                                            const CDonneesGenerales* pDonnees)
{
    double q0 = 0.0;
    const int status = ComputeOverburdenPressure(&q0, pFondation, pDonnees);
    *pQ0 = std::max(q0, 0.0);
    const double sigma = 1000.0 * *pQ0; // kPa
    // CN = 0.77 log10(20 / sigma'v0) with sigma'v0 in t/ft2 (bar, kg/cm2), that is 2000 kPa here. It
    // reaches 1 at about 100 kPa and is held at 2 near the surface, where the logarithm grows without end.
    // At 2000 kPa it falls to 0: no footing is founded that deep, and the correction gives nothing there.
    if (!(sigma < kCnStressKpa)) {
        ShowCalcText(46400, FormatText(46400, sigma, kCnStressKpa));
        return 1;
    }
    *pCn = sigma > 0.0 ? std::min(kCnMax, 0.77 * std::log10(kCnStressKpa / sigma)) : kCnMax;
    return status;
}

int CCalculSPT::ComputeBurlandInfluenceDepth(double* pZ1, double dBComprimee)
{
    *pZ1 = std::pow(10.0, 0.7606 * std::log10(dBComprimee) - 0.0065);
    return 0;
}

int CCalculSPT::ComputeMeanBlowCount(double* pNm, double dA, double dB, const CValPressio* pSondage,
                                     const CFondation* pFondation)
{
    const double zb = pFondation->dProfondeurBase;
    const double haut = std::max(0.0, zb - dA);
    const double bas = zb + dB;
    // A sounding that stops above the bottom of the span is carried down by its last blow count; one
    // without any point has no blow count at all.
    if (PointCount(*pSondage) < 1) {
        platform::ShowMessage(10192);
        return 1;
    }
    bool extrapole = false;
    double valeurHaut = 0.0;
    // Over the points that frame the span: the same integral as over the whole sounding.
    const PointWindow w = FramingPoints(*pSondage, haut, bas);
    const double integrale =
        ComputeProfileIntegralBetweenDepths(WindowDepths(*pSondage, w), WindowValues(pSondage->vValeur1, w),
                                            w.last - w.first, haut, bas, false, extrapole, valeurHaut, false, nullptr,
                                            false);
    *pNm = dA == 0.0 ? integrale / dB : integrale / (5.0 * dA);
    if (extrapole) {
        g_FeuilleResultat.bValeurHautExtrapolee = true;
        g_FeuilleResultat.dValeurHautExtrapolee = valeurHaut;
    }
    return 0;
}

double CCalculSPT::ComputeSettlementAlpan(CFeuilleResultat* pResultat, double dBComprimee, double dNm,
                                          const CFondation* pFondation, double dQ)
{
    if (!(dNm > 0.0))
        return kNaN;
    double k = 0.0;
    switch (pFondation->nForme) {
    case kRectangle: k = pFondation->dL / dBComprimee; break;
    case kCarre:
    case kCercle: k = pFondation->dB / dBComprimee; break;
    case kFilante: k = 50.0; break;
    default: k = 0.0; break;
    }
    const double sigmaV0 = pResultat->dSigmaV0Base * 1000.0;
    return WidthTerm(dBComprimee) * std::pow(k, 0.39) * std::pow(dNm, -1.1802) * 4.98054 / 12.0 *
           (dQ - sigmaV0) / 95.76052 * 0.24;
}

int CCalculSPT::ComputeMeyerhoffPressure(double* pQuSemelle, double* pQuRadier, double dNm, double dBComprimee,
                                         double dD)
{
    if (dBComprimee == 0.0)
        return 2;
    // Meyerhof's depth factor grows with the embedment up to D = Bc, and no further.
    const double kd = std::min(kKdMax, 1.0 + dD / (3.0 * dBComprimee));
    *pQuSemelle = 3.0 * dNm / 0.05 * kd / 1000.0;
    const double r = (dBComprimee + 0.3) / dBComprimee;
    *pQuRadier = r * r * 3.0 * dNm / 0.08 * kd / 1000.0;
    return 0;
}

bool CCalculSPT::ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                        const CValPressio* pSondage, const CValImposees* /*pValImposees*/,
                                        const CDonneesGenerales* /*pDonnees*/)
{
    CFeuilleResultat& r = *pResultat;
    if (!CheckFootingDimensions(*pFondation))
        return false;
    CFondation f(*pFondation);
    const bool sansCharges = PrepareWorkingFooting(f);
    const size_t n = f.vCharge.size();
    for (std::vector<double>* v : {&r.vAire, &r.vAireEffective, &r.vLargeurEffective, &r.vLongueurEffective, &r.vQRef,
                                   &r.vQMin, &r.vQMax, &r.vLargeurComprimee, &r.vNMoyenMeyerhoff, &r.vQu,
                                   &r.vQuRadier})
        v->assign(n, 0.0);
    r.vnSoulevement.assign(n, 0);
    r.vQAdm.assign(sansCharges ? n + 1 : n, 0.0);
    r.vQAdmRadier.assign(sansCharges ? n + 1 : n, 0.0);

    const int norme = g_ConfigSortie.g_standard;
    for (size_t i = 0; i < n; ++i) {
        CResultanteCharge a;
        f.ComputeLoadResultant(norme, static_cast<int>(i), a);
        if (RefuseNonPositiveVerticalLoad(sansCharges, i, a.dV))
            return false;
        if (ComputeEffectiveArea(&r.vAire[i], &r.vAireEffective[i], &r.vLargeurEffective[i],
                                 &r.vLongueurEffective[i], f.nForme, f.dB, f.dL, a.dEB, a.dEL) != 0)
            return Fail(StandardNamedMessage(10154));
        bool soulevement = false;
        const int statusContact = ComputeContactPressures(&r.vQRef[i], &r.vQMin[i], &r.vQMax[i], &soulevement,
                                                          &r.vLargeurComprimee[i], f.nForme, f.dB, f.dL, a.dEB, a.dV);
        r.vnSoulevement[i] = soulevement ? 1 : 0;
        if (statusContact != 0)
            return Fail(10018);
        const double bc = r.vLargeurComprimee[i];
        if (ComputeMeanBlowCount(&r.vNMoyenMeyerhoff[i], 0.5 * bc, 2.0 * bc, pSondage, &f) != 0)
            return Fail(10051);
        if (ComputeMeyerhoffPressure(&r.vQu[i], &r.vQuRadier[i], r.vNMoyenMeyerhoff[i], bc,
                                     f.dHauteurEncastrement) != 0)
            return Fail(10052);
        if (f.vEtatLimite[i] == 0) {
            r.vQAdm[i] = r.vQu[i] / 3.0;
            r.vQAdmRadier[i] = r.vQuRadier[i] / 3.0;
        } else {
            r.vQAdm[i] = r.vQu[i] * 0.5;
            r.vQAdmRadier[i] = r.vQuRadier[i] * 0.5;
        }
        if (sansCharges) {
            r.vQAdm[1] = r.vQu[0] * 0.5;
            r.vQAdmRadier[1] = r.vQuRadier[0] * 0.5;
        }
    }
    return true;
}

bool CCalculSPT::ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                   const CValPressio* pSondage, const CValImposees* /*pValImposees*/,
                                   const CDonneesGenerales* pDonnees)
{
    CFeuilleResultat& r = *pResultat;
    const CFondation& f = *pFondation;
    const bool avecCharges = f.bChargesSaisies && !f.vCharge.empty();
    const size_t n = avecCharges ? f.vCharge.size() : 1;

    if (ComputeVerticalStressAtBase(&r.dSigmaV0Base, pFondation, pDonnees) != 0)
        return Fail(10029);
    // Every case reads the bearing results of the same case: without them nothing can be computed.
    if (r.vLargeurComprimee.size() < n || r.vQRef.size() < n || r.vQAdm.empty())
        return Fail(10185);
    for (std::vector<double>* v :
         {&r.vZInfluenceBurland, &r.vNMoyenBurland, &r.vFsBurland, &r.vFlBurland, &r.vFtBurland, &r.vTassBurland,
          &r.vCwTerzaghiPeck, &r.vCdTerzaghiPeck, &r.vTassTerzaghiPeck, &r.vCnPeckBazaraa, &r.vTassPeckBazaraa,
          &r.vTassAlpan})
        v->assign(n, 0.0);

    const double sigmaV0 = r.dSigmaV0Base * 1000.0;
    for (size_t i = 0; i < n; ++i) {
        const double bc = r.vLargeurComprimee[i];
        const double q = avecCharges ? r.vQRef[i] : r.vQAdm[0] * 1000.0;

        ComputeBurlandInfluenceDepth(&r.vZInfluenceBurland[i], bc);
        if (ComputeMeanBlowCount(&r.vNMoyenBurland[i], 0.0, r.vZInfluenceBurland[i], pSondage, pFondation) != 0)
            return Fail(10052);
        const double nm = r.vNMoyenBurland[i];
        if (ComputeBurlandShapeFactor(&r.vFsBurland[i], bc, pFondation) != 0)
            return Fail(10053);
        if (GetBurlandThicknessFactor(&r.vFlBurland[i]) != 0)
            return Fail(10054);
        if (ComputeBurlandTimeFactor(&r.vFtBurland[i], *pSondage) != 0)
            return Fail(10055);

        // Burland-Burbidge: Ic = 1.71 / N^1.4, the part of q below the initial stress counting for a third.
        const double qPrime = q >= sigmaV0 ? sigmaV0 / 3.0 + q - sigmaV0 : q / 3.0;
        r.vTassBurland[i] = nm > 0.0 ? 1.71 / std::pow(nm, 1.4) * std::pow(bc, 0.7) * r.vFsBurland[i] *
                                           r.vFlBurland[i] * r.vFtBurland[i] * qPrime / 10.0
                                     : kNaN;

        if (ComputeWaterCorrection(&r.vCwTerzaghiPeck[i], bc, pFondation, pDonnees) != 0)
            return Fail(10057);
        if (ComputeDepthCorrection(&r.vCdTerzaghiPeck[i], bc, pFondation) != 0)
            return Fail(10058);
        const double cd = r.vCdTerzaghiPeck[i];
        const double cw = r.vCwTerzaghiPeck[i];
        // Terzaghi-Peck's chart has no value for N of 3 or less (the divisor N - 3).
        r.vTassTerzaghiPeck[i] = nm > 3.0 ? q / (nm - 3.0) * 7.23e-4 * WidthTerm(bc) * cd * cw * 100.0 : kNaN;

        r.vTassAlpan[i] = ComputeSettlementAlpan(pResultat, bc, nm, pFondation, q) * 100.0;

        if (ComputeOverburdenCorrection(&r.vCnPeckBazaraa[i], &r.dQ0, pFondation, pDonnees) != 0)
            return Fail(10059);
        const double ncn = nm * r.vCnPeckBazaraa[i];
        r.vTassPeckBazaraa[i] = ncn > 0.0 ? WidthTerm(bc) * (q * 5.08e-4 / ncn) * cd * cw * 100.0 : kNaN;
    }
    return true;
}
