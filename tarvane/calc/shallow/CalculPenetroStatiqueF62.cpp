// Bearing capacity of footings from static penetrometer soundings: Fascicule 62 (titre V, annexe F),
// Bowles, DTU 13.2 and NF P 94-261 (Annex E), side by side for every load case.

#include "tarvane/calc/shallow/CalculPenetroStatiqueF62.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/BearingFactorShape.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/FootingEC7Factors.h"
#include "tarvane/calc/shallow/ProfileClipping.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/calc/shallow/WorkingFooting.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

// Shape codes compared with CFondation::nForme. CalculEC7.cpp holds the same list and receives the
// same nForme, so the two must keep identical values.
enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

// Fascicule 62 kc0 and the embedment slope a by soil category 0 to 6 (category 7 has no kc).
constexpr double kKc0Fasc62[7] = {0.32, 0.32, 0.32, 0.14, 0.11, 0.08, 0.17};
constexpr double kAFasc62[7] = {0.35, 0.35, 0.35, 0.35, 0.5, 0.8, 0.27};

// DTU 13.2 kc as fifth-degree polynomials in h/B, strip then square, for the category sets
// A (0 to 2), B (3 to 5) and C (6, 7).
constexpr double kKcDtuFilante[3][6] = {
    {0.22, 0.3415, -0.5342, 0.5818, -0.3539, 0.0853},
    {0.0799, 0.097, 0.4685, -1.0036, 0.7079, -0.1707},
    {0.1, 0.2467, -0.2, 0.0533, -5e-12, 2e-12},
};
// Each row's sum is its kc at h/B = 1: for set A, 0.44 for the square against 0.34 for the strip.
constexpr double kKcDtuCarre[3][6] = {
    {0.22, 0.6425, -1.0768, 1.2503, -0.7879, 0.192},
    {0.08, 0.5779, -1.1695, 1.3958, -0.8364, 0.192},
    {0.1, 0.6154, -1.4356, 1.9812, -1.3115, 0.32},
};

// Sizes every per-case member of the bearing capacity to n zeros (n + 1 for the allowable pressures of a
// footing without loads: serviceability then ultimate).
void ResetBearingVectors(CFeuilleResultat& r, size_t n, bool sansCharges)
{
    // The case loop writes these members by index and never grows them, so a new per-case member
    // must be added here or its first write falls outside the vector. The zeros also stay as the
    // result of steps that do not run, such as the seismic members when the situation is not 5.
    for (std::vector<double>* v :
         {&r.vQRef, &r.vQMin, &r.vQMax, &r.vLargeurComprimee, &r.vQcmFasc62, &r.vQceFasc62, &r.vDeFasc62,
          &r.vKcFasc62, &r.vIDeltaBetaFasc62, &r.vQu, &r.vQcmBowles, &r.vQuBowles, &r.vQcmDTU, &r.vQceDTU,
          &r.vKcDTU, &r.vIDeltaDTU, &r.vQuDTU, &r.vHrEC7, &r.vQcmEC7, &r.vQceEC7, &r.vDeEC7, &r.vKcEC7,
          &r.vKc0EC7, &r.vKc0CarreEC7, &r.vIDeltaEC7, &r.vIDeltaCEC7, &r.vIDeltaFEC7, &r.vIBetaEC7,
          &r.vIBetaCEC7, &r.vIBetaFEC7, &r.vIDeltaBetaEC7, &r.vQRefBiax, &r.vQMinBiax, &r.vQMaxBiax,
          &r.vAireEffective, &r.vAire, &r.vLargeurEffective, &r.vLongueurEffective, &r.vQNetEC7, &r.vGammaRdvEC7,
          &r.vGammaRvEC7, &r.vGammaRhEC7, &r.vRvdEC7, &r.vQdEC7, &r.vRatioSurfaceComprimee, &r.vRhdEC7,
          &r.vNMaxSeisme, &r.vGammaRdSeisme, &r.vFBarSeisme, &r.vNBarSeisme, &r.vVBarSeisme, &r.vMBarSeisme,
          &r.vCritereSeisme, &r.vRhSeisme, &r.vFacteurSeisme, &r.vCoherentSeisme, &r.vReserveSeisme})
        v->assign(n, 0.0);
    // The flags are integer vectors and cannot join the list of pointers to vectors of double
    // above.
    r.vnSoulevement.assign(n, 0);
    r.vnExcentriciteOk.assign(n, 0);
    // Without loads, the loop also writes entry 1 from the results of case 0: one case then needs
    // two entries.
    const size_t nAdm = sansCharges ? n + 1 : n;
    r.vQAdm.assign(nAdm, 0.0);
    r.vQAdmDTU.assign(nAdm, 0.0);
    r.vQAdmBowles.assign(nAdm, 0.0);
}

// The message of the computation a failed step stops, with the step's reason (ShowStepFailure).
bool Fail(int nTextId)
{
    // The value returned here becomes the result of ComputeBearingCapacity, which stops at the
    // first step that fails.
    return ShowStepFailure(nTextId);
}

} // namespace

CCalculPenetroStatiqueF62::~CCalculPenetroStatiqueF62() = default;

// Mean cone resistance over a span of depths. Callers run it twice over the same span: first
// unclipped for the mean, then with bEcreter and that mean as dReference, which clips the profile
// at 1.3 times it (a mean of 5 clips at 6.5). On a refusal *pQce is left unwritten.
int CCalculPenetroStatiqueF62::ComputeQce(double* pQce, double dB, const CFondation* pFondation,
                                          const CValPressio* pSondage, const CDonneesGenerales* pDonnees,
                                          bool bLimiteProf, bool bEcreter, double dReference, bool bBornes,
                                          double dHaut, double dBas)
{
    // Default span: from b above the base to 3a below it, a being half the width but at least 0.5.
    // With D = 1.5, B = 2 and 0.4 of embedment in the bearing layer, a = 1 and b = 0.4, so the
    // span runs from 1.1 to 4.5.
    const double d = pFondation->dProfondeurBase;
    const double a = std::max(0.5, dB * 0.5);
    // The part above the base stops at the top of the bearing layer, so that the soil over that
    // layer does not enter the mean.
    const double b = std::min(a, pFondation->dEncastrementCouchePorteuse);
    double haut = d - b;
    double bas = d + 3.0 * a;
    if (bLimiteProf && pDonnees->bLimiterProfMoyennes)
        bas = std::min(bas, pDonnees->dProfLimiteMoyennes);
    // Bowles, DTU 13.2 and NF P 94-261 each give their own span; dB then has no effect on the
    // result.
    if (bBornes) {
        haut = dHaut;
        bas = dBas;
    }
    // A sounding that ends above the bottom of the span is refused here, whereas CCalculPeneDyn
    // carries its last value down. One that ends exactly at the bottom is accepted.
    if (bas > LastDepth(*pSondage)) {
        ShowCalcText(10147, FormatText(10147, bas));
        return 1;
    }
    // Written as a negation so that a NaN bound, which passes the test above, is refused too.
    if (!(bas > haut)) {
        // A depth limit of the averages at or above the top of the span leaves nothing to average: the
        // mean would come back as 0 and pass for a cone resistance.
        ShowCalcText(10193, FormatText(10193, bas, haut));
        return 1;
    }

    // Only the points that frame the span enter its mean, clipped or not (clipping a point changes
    // nothing but its own stretches).
    const PointWindow w = FramingPoints(*pSondage, haut, bas);
    const std::span<const double> profondeurs = WindowDepths(*pSondage, w);
    const std::span<const double> valeurs = WindowValues(pSondage->vValeur1, w);
    // Clipping works on local copies: the sounding is const and is read again by the next calls,
    // with other spans and other references.
    std::vector<double> z(profondeurs.begin(), profondeurs.end());
    std::vector<double> qc(valeurs.begin(), valeurs.end());
    if (bEcreter)
        ClipProfile(z, qc, 1.3 * dReference);

    bool extrapole = false;
    double valeurHaut = 0.0;
    *pQce = ComputeProfileMeanBetweenDepths(z, qc, static_cast<int>(z.size()), haut, bas, false, extrapole,
                                            valeurHaut, false, nullptr, false);
    // The extrapolated top value goes to the global result sheet, not through a parameter. The
    // clipped pass is left out so that the value kept comes from the measured profile. When
    // several passes extrapolate, the last one stays.
    if (extrapole && !bEcreter) {
        g_FeuilleResultat.bValeurHautExtrapolee = true;
        g_FeuilleResultat.dValeurHautExtrapolee = valeurHaut;
    }
    return 0;
}

// Ultimate pressure read directly from the mean qc, without a bearing factor. For a strip in
// categories 0 to 2, qc = 2 becomes 20 bar and qu = (2 + 0.28 x 20) / 10 = 0.76; a square gives
// 1.18.
int CCalculPenetroStatiqueF62::ComputeBearingBowles(double* pQu, const double* pQc, const CFondation* pFondation,
                                                    const CDonneesGenerales* pDonnees)
{
    const int categorie = pDonnees->nTypeSol;
    if (categorie < 0 || categorie > 7) {
        platform::ShowMessage(10002);
        return 1;
    }
    // Bowles' charts read qc in bar and give qu in bar.
    double qcBar = 10.0 * *pQc;
    const int forme = pFondation->nForme;
    // Stays 0 where there is no curve: rectangles, circles and categories 6 and 7. This is
    // returned as a success, so the allowable pressure of Bowles is then 0 as well.
    double qu = 0.0;
    if (categorie <= 2) {
        if (forme == kFilante)
            qu = (2.0 + 0.28 * qcBar) / 10.0;
        else if (forme == kCarre)
            qu = (5.0 + 0.34 * qcBar) / 10.0;
    } else if (categorie <= 5) {
        // The chart of sands ends at qc = 300 bar, where its curve is flat: a stronger soil reads the
        // chart's top value (the formula has no real value beyond it).
        qcBar = std::min(qcBar, 300.0);
        // At qc = 200 bar the power term is 100^1.5 = 1000, so a strip gets (28 - 5.2) / 10 = 2.28
        // and a square (48 - 9) / 10 = 3.9.
        if (forme == kFilante)
            qu = (28.0 - 0.0052 * std::pow(300.0 - qcBar, 1.5)) / 10.0;
        else if (forme == kCarre)
            qu = (48.0 - 0.009 * std::pow(300.0 - qcBar, 1.5)) / 10.0;
    }
    *pQu = qu;
    return 0;
}

// kc grows linearly with the relative embedment De / B', B' being the compressed width, which must
// not be zero. In category 4 with De = B', a shape ratio of 1 gives 0.11 x (1 + 0.5) = 0.165 and a
// ratio of 0 gives 0.11 x (1 + 0.5 x 0.6) = 0.143.
int CCalculPenetroStatiqueF62::ComputeKcFasc62(double* pKc, double dDe, double dBComprimee,
                                               const CFondation* pFondation, const CDonneesGenerales* pDonnees)
{
    double r;
    if (Fasc62ShapeRatio(&r, pFondation->nForme, dBComprimee, pFondation->dL) != 0) {
        platform::ShowMessage(10034);
        return 1;
    }
    const int categorie = pDonnees->nTypeSol;
    // Both tables have seven entries, so this test must come before they are indexed.
    if (categorie < 0 || categorie > 6) {
        platform::ShowMessage(10002);
        return 1;
    }
    *pKc = kKc0Fasc62[categorie] * (1.0 + kAFasc62[categorie] * (0.6 + 0.4 * r) * dDe / dBComprimee);
    return 0;
}

int CCalculPenetroStatiqueF62::ComputeKcDTU(double* pKc, double /*dInutilise*/, const CFondation* pFondation,
                                            const CDonneesGenerales* pDonnees)
{
    return DtuBearingFactor(pKc, kKcDtuFilante, kKcDtuCarre, *pFondation, pDonnees->nTypeSol);
}

// Counterpart of ComputeKpEC7 with the kc curves. The soil class is nTypeSolNF, not the nTypeSol
// used by the other three methods. kc0 is returned separately because the seismic check needs the
// factor without embedment.
int CCalculPenetroStatiqueF62::ComputeKcEC7(double* pKc, double* pKc0, double* pKc0Carre, double dDe,
                                            const CFondation* pFondation, const CDonneesGenerales* pDonnees)
{
    const NfBearingFactorCurves* curves = NfKcCurves(pDonnees->nTypeSolNF);
    if (curves == nullptr) {
        platform::ShowMessage(10002);
        return 1;
    }
    const NfBearingFactorCurves& k = *curves;
    *pKc0 = k.k0;
    *pKc0Carre = k.k0;
    if (NfBearingFactor(pKc, k, dDe, pFondation->nForme, pFondation->dB, pFondation->dL) != 0) {
        platform::ShowMessage(10001);
        return 1;
    }
    return 0;
}

// Each load case goes through the four methods in turn, every step reading what earlier ones
// stored in the result at the same index. The first failure ends the whole run: cases already
// computed keep their values and later ones stay at zero.
bool CCalculPenetroStatiqueF62::ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                                       const CValPressio* pSondage,
                                                       const CValImposees* /*pValImposees*/,
                                                       const CDonneesGenerales* pDonnees)
{
    CFeuilleResultat& r = *pResultat;
    const CDonneesGenerales& donnees = *pDonnees;
    if (!CheckFootingDimensions(*pFondation))
        return false;

    // The preparation changes the footing, so it works on a copy. The number of cases must be read
    // from that copy after the preparation.
    CFondation f(*pFondation);
    const bool sansCharges = PrepareWorkingFooting(f);
    const size_t n = f.vCharge.size();
    ResetBearingVectors(r, n, sansCharges);

    if (ComputeOverburdenPressure(&r.dQ0, &f, pDonnees) != 0)
        return Fail(10022);

    const int norme = g_ConfigSortie.g_standard;
    const int methodeReference = g_ConfigSortie.nRefStressMethod;
    const double b = f.dB;
    const double l = f.dL;
    const double d = f.dProfondeurBase;
    const double h = f.dHauteurEncastrement;
    const double q0 = r.dQ0;
    // Level ground is passed to Fascicule 62 as a zero angle and distance. The NF P 94-261 step
    // takes the raw fields with bTalus instead, and returns before reading them when it is false.
    const double beta = f.bTalus ? f.dAngleTalus : 0.0;
    const double distance = f.bTalus ? f.dDistanceTalus : 0.0;

    for (size_t i = 0; i < n; ++i) {
        CResultanteCharge a;
        f.ComputeLoadResultant(norme, static_cast<int>(i), a);
        if (RefuseNonPositiveVerticalLoad(sansCharges, i, a.dV))
            return false;
        // State 0 is serviceability, with a divisor of 3 for Bowles and DTU 13.2; any other value
        // is ultimate, with a divisor of 2.
        const int etat = f.vEtatLimite[i];
        const int situation = f.vSituation[i];

        bool soulevement = false;
        const int statusContact = ComputeContactPressures(&r.vQRef[i], &r.vQMin[i], &r.vQMax[i], &soulevement,
                                                          &r.vLargeurComprimee[i], f.nForme, b, l, a.dEB, a.dV);
        r.vnSoulevement[i] = soulevement ? 1 : 0;
        if (statusContact != 0)
            return Fail(10036);
        // Fascicule 62 and Bowles work on this compressed width, DTU 13.2 and NF P 94-261 on the
        // full width b.
        const double bc = r.vLargeurComprimee[i];

        // Fascicule 62: qu = kc qce + q'0, qce clipped at 1.3 times the mean qc of the same span.
        if (ComputeQce(&r.vQcmFasc62[i], bc, &f, pSondage, pDonnees, true, false, 0.0, false, 0.0, 0.0) != 0)
            return Fail(StandardNamedMessage(10037));
        if (ComputeQce(&r.vQceFasc62[i], bc, &f, pSondage, pDonnees, true, true, r.vQcmFasc62[i], false, 0.0, 0.0) !=
            0)
            return Fail(StandardNamedMessage(10038));
        // The equivalent embedment depends on the clipped qce, and kc on that embedment, so these
        // steps cannot be reordered.
        if (ComputeEquivalentEmbedment(&r.vDeFasc62[i], r.vQceFasc62[i], d, h, pSondage, pDonnees) != 0)
            return Fail(10021);
        if (ComputeKcFasc62(&r.vKcFasc62[i], r.vDeFasc62[i], bc, &f, pDonnees) != 0)
            return Fail(StandardNamedMessage(10039));
        if (ComputeInclinationSlopeFactor(&r.vIDeltaBetaFasc62[i], r.vDeFasc62[i], f.nForme, bc, b, l, a.dDelta,
                                          f.bReductionTalus, beta, distance, a.dEB, a.dEL, pDonnees) != 0)
            return Fail(10024);
        // vQu holds the value before any reduction for inclination or slope; that factor enters
        // with the allowable pressure.
        r.vQu[i] = r.vKcFasc62[i] * r.vQceFasc62[i] + q0;
        if (ComputeAllowablePressure(&r.vQAdm[i], r.vQu[i], etat, q0, r.vIDeltaBetaFasc62[i]) != 0)
            return Fail(10026);
        if (sansCharges && ComputeAllowablePressure(&r.vQAdm[1], r.vQu[0], 1, q0, r.vIDeltaBetaFasc62[0]) != 0)
            return Fail(10026);

        // Bowles: mean qc from 0.5 B' to 1.1 B' under the base, no q'0 in the allowable pressure.
        if (ComputeQce(&r.vQcmBowles[i], bc, &f, pSondage, pDonnees, false, false, 0.0, true,
                       std::max(0.0, d + 0.5 * bc), d + 1.1 * bc) != 0)
            return Fail(10041);
        if (ComputeBearingBowles(&r.vQuBowles[i], &r.vQcmBowles[i], &f, pDonnees) != 0)
            return Fail(10042);
        r.vQAdmBowles[i] = etat == 0 ? r.vQuBowles[i] / 3.0 : r.vQuBowles[i] * 0.5;
        if (sansCharges && etat == 0)
            r.vQAdmBowles[1] = r.vQuBowles[0] * 0.5;

        // DTU 13.2: qu = kc qce i-delta + q'0 over [D, D + 1.5 B].
        if (ComputeQce(&r.vQcmDTU[i], b, &f, pSondage, pDonnees, true, false, 0.0, true, d, d + 1.5 * b) != 0)
            return Fail(10043);
        if (ComputeQce(&r.vQceDTU[i], b, &f, pSondage, pDonnees, true, true, r.vQcmDTU[i], true, d, d + 1.5 * b) !=
            0)
            return Fail(10044);
        if (ComputeKcDTU(&r.vKcDTU[i], 0.0, &f, pDonnees) != 0)
            return Fail(10040);
        if (ComputeInclinationFactor(&r.vIDeltaDTU[i], a.dDelta, h, b, pDonnees) != 0)
            return Fail(10025);
        // The inclination factor leaves q'0 untouched, but the divisor below applies to the whole
        // sum: 0.2 x 5 x 0.9 + 0.05 = 0.95 gives 0.317 at serviceability and 0.475 at the ultimate
        // state.
        r.vQuDTU[i] = r.vKcDTU[i] * r.vQceDTU[i] * r.vIDeltaDTU[i] + q0;
        r.vQAdmDTU[i] = etat == 0 ? r.vQuDTU[i] / 3.0 : r.vQuDTU[i] * 0.5;
        if (sansCharges && etat == 0)
            r.vQAdmDTU[1] = r.vQuDTU[0] * 0.5;

        // NF P 94-261: penetrometer method of Annex E with the checks of the pressuremeter block.
        if (ComputePleInfluenceDepth(&r.vHrEC7[i], situation, f.nForme, b, l, a.dEB, a.dEL) != 0)
            return Fail(StandardNamedMessage(10153));
        // Normally 1.5 B, less under a strongly eccentric ultimate load: a strip with B = 2 and eB
        // = 0.6 has 1 - 2 eB / B = 0.4, below 0.5, so the depth is 6 - 3.6 = 2.4 instead of 3.
        const double hr = r.vHrEC7[i];
        if (ComputeQce(&r.vQcmEC7[i], b, &f, pSondage, pDonnees, true, false, 0.0, true, d, d + hr) != 0)
            return Fail(10043);
        if (ComputeQce(&r.vQceEC7[i], b, &f, pSondage, pDonnees, true, true, r.vQcmEC7[i], true, d, d + hr) != 0)
            return Fail(10044);
        if (ComputeEquivalentEmbedment(&r.vDeEC7[i], r.vQceEC7[i], d, h, pSondage, pDonnees) != 0)
            return Fail(10021);
        if (ComputeKcEC7(&r.vKcEC7[i], &r.vKc0EC7[i], &r.vKc0CarreEC7[i], r.vDeEC7[i], &f, pDonnees) != 0)
            return Fail(10023);
        // The outputs are all pointers to double, so the compiler cannot catch a swap: the
        // frictional factor comes before the cohesive one for the inclination, but after it for
        // the slope.
        if (ComputeInclinationSlopeFactorEC7(&r.vIDeltaEC7[i], &r.vIDeltaFEC7[i], &r.vIDeltaCEC7[i], &r.vIBetaEC7[i],
                                             &r.vIBetaCEC7[i], &r.vIBetaFEC7[i], &r.vIDeltaBetaEC7[i], r.vDeEC7[i], b,
                                             l, a.dDelta, a.dDeltaB, a.dDeltaL, f.bTalus, f.dAngleTalus,
                                             f.dDistanceTalus, f.nForme, f.nOptionTalus, donnees) != 0)
            return Fail(10024);
        // kc and qce take the place of kp and Ple*. The call reads the inclination and slope
        // factors just stored for case i, so it must come last. It shows its own messages, hence
        // no Fail.
        if (!CompleteFootingCaseEC7(r, i, r.vKcEC7[i], r.vKc0EC7[i], r.vQceEC7[i], f, a, methodeReference, q0,
                                    donnees))
            return false;
    }
    return true;
}
