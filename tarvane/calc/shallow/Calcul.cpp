// The footing bearing capacity from pressuremeter data: Fascicule 62, DTU 13.2 and NF P 94-261 side by
// side for every load case.

#include "tarvane/calc/shallow/Calcul.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/FootingEC7Factors.h"
#include "tarvane/calc/shallow/WorkingFooting.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

// Sizes every per-case member of the bearing capacity to n zeros (n + 1 for the two allowable pressures of
// a footing without loads: serviceability then ultimate).
void ResetBearingVectors(CFeuilleResultat& r, size_t n, bool sansCharges)
{
    // assign rather than resize, so a record used before keeps no value of an earlier run and the
    // cases after a failure read as zero. The steps write through pointers to these elements, so
    // the sizes must be set before the first of them.
    for (std::vector<double>* v : {&r.vQRef,
                                   &r.vQMin,
                                   &r.vQMax,
                                   &r.vLargeurComprimee,
                                   &r.vPleEtoileFasc62,
                                   &r.vDeFasc62,
                                   &r.vKpFasc62,
                                   &r.vIDeltaBetaFasc62,
                                   &r.vQu,
                                   &r.vPleEtoileDTU,
                                   &r.vIDeltaDTU,
                                   &r.vQuDTU,
                                   &r.vHrEC7,
                                   &r.vPleEtoileEC7,
                                   &r.vDeEC7,
                                   &r.vKpEC7,
                                   &r.vKp0EC7,
                                   &r.vKp0CarreEC7,
                                   &r.vIDeltaEC7,
                                   &r.vIDeltaCEC7,
                                   &r.vIDeltaFEC7,
                                   &r.vIBetaEC7,
                                   &r.vIBetaCEC7,
                                   &r.vIBetaFEC7,
                                   &r.vIDeltaBetaEC7,
                                   &r.vQRefBiax,
                                   &r.vQMinBiax,
                                   &r.vQMaxBiax,
                                   &r.vAireEffective,
                                   &r.vAire,
                                   &r.vLargeurEffective,
                                   &r.vLongueurEffective,
                                   &r.vQNetEC7,
                                   &r.vGammaRdvEC7,
                                   &r.vGammaRvEC7,
                                   &r.vGammaRhEC7,
                                   &r.vRvdEC7,
                                   &r.vQdEC7,
                                   &r.vRatioSurfaceComprimee,
                                   &r.vRhdEC7,
                                   &r.vNMaxSeisme,
                                   &r.vGammaRdSeisme,
                                   &r.vFBarSeisme,
                                   &r.vNBarSeisme,
                                   &r.vVBarSeisme,
                                   &r.vMBarSeisme,
                                   &r.vCritereSeisme,
                                   &r.vRhSeisme,
                                   &r.vFacteurSeisme,
                                   &r.vCoherentSeisme,
                                   &r.vReserveSeisme})
        v->assign(n, 0.0);
    r.vnSoulevement.assign(n, 0);
    r.vnExcentriciteOk.assign(n, 0);
    // Without loads n is 1, so these two vectors get two elements; the load loop writes element 1
    // itself.
    r.vQAdm.assign(sansCharges ? n + 1 : n, 0.0);
    r.vQAdmDTU.assign(sansCharges ? n + 1 : n, 0.0);
}

} // namespace

CCalcul::~CCalcul() = default;

// The window and list in force are saved before being replaced, so scopes can nest: an inner one
// starts with an empty list and the outer one finds its own again afterwards.
CCalcul::ScopedWindowMeans::ScopedWindowMeans(CCalcul& calcul, const CValPressio* pSondage)
    : calcul_(calcul), outerSounding_(calcul.windowSounding_), outerMeans_(calcul.windowMeans_)
{
    calcul_.windowSounding_ = pSondage;
    calcul_.windowMeans_ = &means_;
}

CCalcul::ScopedWindowMeans::~ScopedWindowMeans()
{
    // Restored before means_ is destroyed, so the computation does not keep a pointer to a dead
    // list.
    calcul_.windowSounding_ = outerSounding_;
    calcul_.windowMeans_ = outerMeans_;
}

namespace {

// The order of the kept windows: by kind, then top and bottom to the last bit.
auto WindowKey(int kind, double haut, double bas)
{
    // Comparing bits gives a strict order for every double, NaN included, and keeps apart bounds
    // that differ in the last place. The order need not be numeric, as long as Seal and Find share
    // it.
    return std::tuple(kind, std::bit_cast<std::uint64_t>(haut), std::bit_cast<std::uint64_t>(bas));
}

// The column of the sounding a window mean of `kind` reads; -1 (every column) for a kind unknown here.
int ColumnOfWindowMean(int kind)
{
    switch (kind) {
    case CCalcul::WindowMean::kHarmonicModulus: return 2;
    case CCalcul::WindowMean::kLimitPressure: return 1;
    case CCalcul::WindowMean::kHarmonicAlpha: return 3;
    // An unknown kind counts as reading whatever column was moved, which can only cost a new mean
    // and not give back an outdated one.
    default: return -1;
    }
}

} // namespace

// To be called after the last Add and before any Find, whose binary search needs the sorted order.
void CCalcul::WindowMeansOfRun::Seal()
{
    const auto before = [](const WindowMean& a, const WindowMean& b) {
        return WindowKey(a.kind, a.haut, a.bas) < WindowKey(b.kind, b.haut, b.bas);
    };
    // The stable sort keeps equal windows in the order they were added and unique keeps the first
    // of them, so the mean taken first is the one that stays.
    std::stable_sort(means_.begin(), means_.end(), before);
    means_.erase(std::unique(means_.begin(), means_.end(),
                             [&](const WindowMean& a, const WindowMean& b) { return !before(a, b) && !before(b, a); }),
                 means_.end());
}

const CCalcul::WindowMean* CCalcul::WindowMeansOfRun::Find(int kind, double haut, double bas, int column,
                                                           int point) const
{
    const auto key = WindowKey(kind, haut, bas);
    const auto it = std::lower_bound(means_.begin(), means_.end(), key, [](const WindowMean& m, const auto& k) {
        return WindowKey(m.kind, m.haut, m.bas) < k;
    });
    // lower_bound gives the first window not before the key, which may be a different one, hence
    // the second comparison.
    if (it == means_.end() || WindowKey(it->kind, it->haut, it->bas) != key)
        return nullptr;
    const int read = ColumnOfWindowMean(kind);
    // A mean over points [4, 9) is refused when point 8 of its column moved, and given back when
    // point 9 or another column did.
    const bool moved = column != 0 && (read < 0 || read == column) && point >= it->first && point < it->last;
    return moved ? nullptr : &*it;
}

// Computes what does not depend on the loads once, then takes each load case through the three
// standards in turn. Within a standard the order is fixed, as each step reads what the one before
// wrote: Ple*, then De from it, then kp from De, then the reductions. The first non-zero status
// ends the whole run, not just its case or its standard.
bool CCalcul::ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                     const CValPressio* pSondage, const CValImposees* /*pValImposees*/,
                                     const CDonneesGenerales* pDonnees)
{
    // Named so that it lives until whichever return is taken. Kept means are recognised by the
    // address of the sounding, so the steps must be handed this same pSondage to share them.
    const ScopedWindowMeans kept(*this, pSondage);
    CFeuilleResultat& r = *pResultat;
    const CDonneesGenerales& donnees = *pDonnees;

    // A footing without loads is computed as one load case whose actions are all zero.
    CFondation f(*pFondation);
    const bool sansCharges = PrepareWorkingFooting(f);
    // Read after the preparation, so that the single case given to a footing without loads is
    // counted.
    const size_t n = f.vCharge.size();
    ResetBearingVectors(r, n, sansCharges);
    // A zero or negative width (or length of a rectangle) is refused by name rather than as an
    // eccentricity reaching half of it, or as pressures divided by zero.
    if (!CheckFootingDimensions(f))
        return false;

    if (ComputeOverburdenPressure(&r.dQ0, &f, pDonnees) != 0) {
        platform::ShowMessage(10022);
        return false;
    }
    // Outside the loop because none of its arguments depends on the load case; the 0.0 fills an
    // argument the step does not use.
    if (ComputeKpDTU(&r.dKpDTU, 0.0, &f, pDonnees) != 0) {
        platform::ShowMessage(10028);
        return false;
    }

    const int norme = g_ConfigSortie.g_standard;
    const int methodeReference = g_ConfigSortie.nRefStressMethod;
    const double b = f.dB;
    const double l = f.dL;
    const double d = f.dProfondeurBase;
    const double h = f.dHauteurEncastrement;
    const double q0 = r.dQ0;
    // The slope of the footing counts only while it is declared: the angle and distance of a slope that was
    // switched off are not even kept in the project file.
    const double beta = f.bTalus ? f.dAngleTalus : 0.0;
    const double distance = f.bTalus ? f.dDistanceTalus : 0.0;

    for (size_t i = 0; i < n; ++i) {
        CResultanteCharge a;
        f.ComputeLoadResultant(norme, static_cast<int>(i), a);
        // sansCharges goes along because the single case of a footing without loads has V = 0 by
        // construction.
        if (RefuseNonPositiveVerticalLoad(sansCharges, i, a.dV))
            return false;
        const int etat = f.vEtatLimite[i];
        const int situation = f.vSituation[i];

        // Contact pressures under the load eccentric along B.
        bool soulevement = false;
        // Comes first in the case because it gives the compressed width B' that both the Fascicule
        // 62 and the DTU steps need. The lift-off flag passes through a local bool, as the record
        // keeps it as a number.
        if (ComputeContactPressures(&r.vQRef[i], &r.vQMin[i], &r.vQMax[i], &soulevement, &r.vLargeurComprimee[i],
                                    f.nForme, b, l, a.dEB, a.dV) != 0) {
            platform::ShowMessage(10018);
            return false;
        }
        r.vnSoulevement[i] = soulevement ? 1 : 0;
        // B' and not B sets the depth of the Ple* mean: with D = 1 m and B' = 2 m it runs from 1 m
        // to 1 + 1.5 x 2 = 4 m.
        const double bComprimee = r.vLargeurComprimee[i];

        // Fascicule 62: qu = kp Ple* + q'0 and the allowable pressure.
        if (ComputePleStar(&r.vPleEtoileFasc62[i], d, pSondage, pDonnees, 1.5 * bComprimee) != 0)
            return ShowStepFailure(10020);
        if (ComputeEquivalentEmbedment(&r.vDeFasc62[i], r.vPleEtoileFasc62[i], d, h, pSondage, pDonnees) != 0) {
            platform::ShowMessage(10021);
            return false;
        }
        if (ComputeKpFasc62(&r.vKpFasc62[i], r.vDeFasc62[i], bComprimee, &f, pDonnees) != 0) {
            platform::ShowMessage(10023);
            return false;
        }
        // Here the slope is switched by bReductionTalus, not bTalus; beta and distance are already
        // zero when no slope is declared, so the flag alone brings no slope angle in.
        if (ComputeInclinationSlopeFactor(&r.vIDeltaBetaFasc62[i], r.vDeFasc62[i], f.nForme, bComprimee, b, l, a.dDelta,
                                          f.bReductionTalus, beta, distance, a.dEB, a.dEL, pDonnees) != 0) {
            platform::ShowMessage(10024);
            return false;
        }
        // All in MPa: kp = 1.2, Ple* = 0.8 and q'0 = 0.02 give 0.98. The inclination and slope
        // factor is not in qu; it acts in the allowable pressure, on the part above q'0 only.
        r.vQu[i] = r.vKpFasc62[i] * r.vPleEtoileFasc62[i] + q0;
        if (ComputeAllowablePressure(&r.vQAdm[i], r.vQu[i], etat, q0, r.vIDeltaBetaFasc62[i]) != 0) {
            platform::ShowMessage(10026);
            return false;
        }
        // The ultimate value of a footing without loads. With qu = 0.98, q'0 = 0.02 and a factor
        // of 1, type 0 gives 0.02 + 0.96 / 3 = 0.34 and type 1 gives 0.02 + 0.48 = 0.50.
        if (sansCharges && ComputeAllowablePressure(&r.vQAdm[1], r.vQu[0], 1, q0, r.vIDeltaBetaFasc62[0]) != 0) {
            platform::ShowMessage(10026);
            return false;
        }

        // DTU 13.2: qu = kp Ple* i-delta + q'0 with the clipped Ple*; the value extrapolated at the top of
        // the sounding stays that of the Fascicule 62 mean.
        const double valeurHaut = g_FeuilleResultat.dValeurHautExtrapolee;
        const int statusDtu = ComputePleStarDTU(&r.vPleEtoileDTU[i], bComprimee, &f, pSondage, pDonnees);
        // Put back before the status is tested, so a failed DTU step leaves the Fascicule 62 value
        // in place too.
        g_FeuilleResultat.dValeurHautExtrapolee = valeurHaut;
        if (statusDtu != 0) {
            platform::ShowMessage(10027);
            return false;
        }
        // Takes the embedment h and the full width B, where the Fascicule 62 factor takes De and
        // B'.
        if (ComputeInclinationFactor(&r.vIDeltaDTU[i], a.dDelta, h, b, pDonnees) != 0) {
            platform::ShowMessage(10025);
            return false;
        }
        // Unlike Fascicule 62, the inclination factor is already inside qu, on the kp Ple* term
        // and not on q'0.
        r.vQuDTU[i] = r.vPleEtoileDTU[i] * r.dKpDTU * r.vIDeltaDTU[i] + q0;
        // The divisor applies to the whole of qu, q'0 included: 0.98 gives 0.327 at serviceability
        // (state 0) and 0.49 for any other state.
        r.vQAdmDTU[i] = etat == 0 ? r.vQuDTU[i] / 3.0 : r.vQuDTU[i] * 0.5;
        if (sansCharges)
            r.vQAdmDTU[1] = r.vQuDTU[0] * 0.5;

        // NF P 94-261: pressuremeter method of Annex D with the partial factors of the situation.
        if (ComputePleInfluenceDepth(&r.vHrEC7[i], situation, f.nForme, b, l, a.dEB, a.dEL) != 0) {
            // This part runs under every standard, so the message must not name NF P 94-261 when
            // another one is selected.
            platform::ShowMessage(StandardNamedMessage(10153));
            return false;
        }
        // Averaged over hr, which depends on the design situation and both eccentricities, instead
        // of 1.5 B'. The result is therefore kept apart from the Fascicule 62 Ple*, and De has to
        // be worked out again from it.
        if (ComputePleStar(&r.vPleEtoileEC7[i], d, pSondage, pDonnees, r.vHrEC7[i]) != 0)
            return ShowStepFailure(10020);
        if (ComputeEquivalentEmbedment(&r.vDeEC7[i], r.vPleEtoileEC7[i], d, h, pSondage, pDonnees) != 0) {
            platform::ShowMessage(10021);
            return false;
        }
        // The shape is weighted with the full B and L here, not with the compressed width.
        if (ComputeKpEC7(&r.vKpEC7[i], &r.vKp0EC7[i], &r.vKp0CarreEC7[i], r.vDeEC7[i], f.nForme, b, l, pDonnees) != 0) {
            platform::ShowMessage(10023);
            return false;
        }
        // Receives bTalus itself, so the raw angle and distance are passed rather than the zeroed
        // beta and distance. Both components of the load inclination go in as well as the total.
        if (ComputeInclinationSlopeFactorEC7(&r.vIDeltaEC7[i], &r.vIDeltaFEC7[i], &r.vIDeltaCEC7[i], &r.vIBetaEC7[i],
                                             &r.vIBetaCEC7[i], &r.vIBetaFEC7[i], &r.vIDeltaBetaEC7[i], r.vDeEC7[i], b,
                                             l, a.dDelta, a.dDeltaB, a.dDeltaL, f.bTalus, f.dAngleTalus,
                                             f.dDistanceTalus, f.nForme, f.nOptionTalus, donnees) != 0) {
            platform::ShowMessage(10024);
            return false;
        }
        // Has to come last in the case: it reads the inclination and slope factors from the
        // record, not from its arguments. It shows its own message when a check fails, so none is
        // added here.
        if (!CompleteFootingCaseEC7(r, i, r.vKpEC7[i], r.vKp0EC7[i], r.vPleEtoileEC7[i], f, a, methodeReference, q0,
                                    donnees))
            return false;
    }
    // Reached only when every case has passed all three standards.
    return true;
}
