/*
 * Works out the resistance and then the settlement of one pile from several soundings of the same
 * site. RunPileCalculationPerSounding runs the capacity for each sounding, then merges the results
 * through their mean, their minimum and two correlation factors. CombinePileSoundingResults comes
 * second, since it reads the tip resistances and the settlement load which that step leaves
 * behind. In both, the project's result record is a shared work area: each engine run is followed
 * at once by a copy of the record's current values into slot i of per-sounding lists, before the
 * next run reuses them.
 */
#include "tarvane/run/PileModelRun.h"

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/RunSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

// Reads the global configuration, not a project passed in, so the answer follows whatever those
// globals hold at the time of the call. The two accepted test kinds, 0 and 1, are the ones
// StoreKindOfTest maps to sounding stores 5 and 6.
bool IsPileModelMode()
{
    const CConfigSortie& c = g_ConfigSortie;
    return g_calcModule == 1 && c.g_foundationKind == 3 && g_DonneesGenerales.nModelisation == 0 &&
           c.g_standard == 10 && (c.g_testKind == 0 || c.g_testKind == 1);
}

// The tests run in ascending order, so each one only needs its upper bound: 8 soundings fail every
// test up to n <= 6 and take 1.27 and 1.12 from n <= 9. The first factor later divides the mean
// resistance and the second the minimum; they are equal for a single sounding, where mean and
// minimum coincide.
CorrelationFactors CorrelationFactorsForSoundings(int n)
{
    if (n <= 1)
        return {1.40, 1.40};
    if (n == 2)
        return {1.35, 1.27};
    if (n == 3)
        return {1.33, 1.23};
    if (n == 4)
        return {1.31, 1.20};
    if (n <= 6)
        return {1.29, 1.17};
    if (n <= 9)
        return {1.27, 1.12};
    return {1.25, 1.08};
}

double ReducedCorrelationFactor(double xi, double siteArea)
{
    return 1.0 + (xi - 1.0) * std::sqrt(siteArea / 2500.0);
}

namespace {

// Any test kind other than 1 falls to store 5. The store number also decides which column of a
// sounding holds its soil codes, so the two choices must stay in step.
int StoreKindOfTest(int testKind)
{
    return testKind == 1 ? 6 : 5;
}

// Gives every list exactly n entries, because StoreSounding writes by index and does not grow
// them. Using assign also wipes what a previous run left, even when the number of soundings is
// unchanged. A field added to StoreSounding needs its list added here too.
void ResizePerSounding(CFeuilleResultat& r, std::size_t n)
{
    for (auto* list : {&r.vRbSondage, &r.vRsSondage, &r.vRsTracLimiteSondage, &r.vPleSondage, &r.vKpMaxSondage,
                       &r.vDefSondage, &r.vKpSondage, &r.vQpSondage, &r.vKcSondage, &r.vKcMaxSondage, &r.vQceSondage,
                       &r.vCategorieSondage})
        list->assign(n, 0.0);
    for (auto* list : {&r.vvProfondeursFrottementSondage, &r.vvRsCumuleFrottementSondage,
                       &r.vvFrottementProfil2Sondage, &r.vvFrottementProfil5Sondage, &r.vvFrottementProfil4Sondage,
                       &r.vvFrottementProfil6Sondage, &r.vvFrottementProfil7Sondage})
        list->assign(n, std::vector<double>());
}

// Call it straight after a successful capacity run for sounding i, while the record still holds
// that sounding's values. The soil category is an integer kept in a list of doubles, hence the
// cast.
void StoreSounding(CFeuilleResultat& r, std::size_t i)
{
    r.vRbSondage[i] = r.dRb;
    r.vRsSondage[i] = r.dRs;
    r.vRsTracLimiteSondage[i] = r.dRsTracLimite;
    r.vPleSondage[i] = r.dPlEquivalentRemblai;
    r.vKpMaxSondage[i] = r.dKpMax;
    r.vDefSondage[i] = r.dDef;
    r.vKpSondage[i] = r.dKp;
    r.vQpSondage[i] = r.dQp;
    r.vKcSondage[i] = r.dKc;
    r.vKcMaxSondage[i] = r.dKcMax;
    r.vQceSondage[i] = r.dQce;
    r.vCategorieSondage[i] = static_cast<double>(r.nCategorieSol);
    r.vvProfondeursFrottementSondage[i] = r.vProfondeursFrottement;
    r.vvRsCumuleFrottementSondage[i] = r.vRsCumuleFrottement;
    r.vvFrottementProfil2Sondage[i] = r.vFrottementProfil2;
    r.vvFrottementProfil5Sondage[i] = r.vFrottementProfil5;
    r.vvFrottementProfil4Sondage[i] = r.vFrottementProfil4;
    r.vvFrottementProfil6Sondage[i] = r.vFrottementProfil6;
    r.vvFrottementProfil7Sondage[i] = r.vFrottementProfil7;
}

} // namespace

// Returns false after a warning for an unusable area or an empty store, and also as soon as one
// sounding's capacity fails. In that last case the lists hold the soundings already done, but none
// of the means, minima or design values below has been written.
bool RunPileCalculationPerSounding(CCalculFondProf& calcul, CProjet& project)
{
    ForgetStepReason(); // an earlier run's on this thread is not this one's
    CFeuilleResultat& r = project.FeuilleResultat;
    CFondationProf& pile = project.FondationProf;
    const CConfigSortie& config = project.ConfigSortie;
    const int kind = StoreKindOfTest(config.g_testKind);
    const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
    const int n = static_cast<int>(soundings.size());
    const double area = project.DonneesGenerales.dSurfaceInvestigations;
    // sqrt(S / 2500) of a negative area is not a number, and every resistance after it.
    if (!(area >= 0.0) || !std::isfinite(area)) {
        platform::UserMessage message;
        message.textId = 10295;
        message.text = FormatText(10295, area);
        message.icon = platform::MessageIcon::Warning;
        platform::ShowMessage(message);
        return false;
    }
    // Has to come before the selection of sounding 0 and before the means, which divide by n.
    if (n < 1) {
        platform::ShowMessage(10157, platform::MessageIcon::Warning);
        return false;
    }

    SetCurrentDeepSounding(project, kind, 0);
    r.dIndicePasRs = 0.0;
    // These entries serve only while the loop runs: the same six lists are cleared before the
    // successful return.
    for (auto* list : {&r.vRsCumule, &r.vRsIncrement, &r.vRskCumule, &r.vRsTracCumule, &r.vRsTracIncrement,
                       &r.vRskTracCumule})
        list->push_back(0.0);
    ResizePerSounding(r, static_cast<std::size_t>(n));

    double rcMin = 0.0, rsMin = 0.0, rbSum = 0.0, rsSum = 0.0, gammaC = 0.0, gammaT = 0.0;
    for (int i = 0; i < n; ++i) {
        // The type in force at the toe (the accessor takes a depth below the natural ground).
        const int pileType = pile.bTypeVariable ? pile.GetPileTypeNFAtDepth(pile.dProfBase) : pile.nTypeNF;
        SetCurrentDeepSounding(project, kind, i);
        // A working copy, read as the sounding itself: what the capacity does not read stays unread.
        const PointwiseSoundingCopy copy(soundings[static_cast<std::size_t>(i)], [](CValPressio&) {});
        const CValPressio& sounding = *copy;
        const CValImposees imposed = ImposedValuesAt(project, kind, i);
        // The soil is looked up 0.01 deeper than the base, so a base lying exactly on a layer
        // boundary is read in the layer beneath it.
        double toe = pile.dProfBase + 0.01;
        // The column with the soil codes depends on the store: the third value for kind 5, the
        // second for kind 6.
        const int soilCode =
            GetCodeAtDepth(toe, sounding.vProfondeur, kind == 5 ? sounding.vValeur3 : sounding.vValeur2);
        pile.EvaluateSectionFormulas();
        if (!calcul.ComputePileCapacity(&r, &pile, &sounding, &imposed, &project.DonneesGenerales, &config))
            return false;
        StoreSounding(r, static_cast<std::size_t>(i));
        const double rc = r.dRb + r.dRs;
        const double gc = config.GetGammaRd1Compression(pileType, soilCode);
        const double gt = config.GetGammaRd1Traction(pileType, soilCode);
        // The first sounding seeds the extremes; starting the minima from their initial 0 would
        // keep them at 0 for any positive resistances. The model factors take the largest value
        // met, since they divide the resistance and the largest is the unfavourable one.
        if (i == 0) {
            rcMin = rc;
            rsMin = r.dRs;
            gammaC = gc;
            gammaT = gt;
        } else {
            rcMin = std::min(rcMin, rc);
            rsMin = std::min(rsMin, r.dRs);
            gammaC = std::max(gammaC, gc);
            gammaT = std::max(gammaT, gt);
        }
        rbSum += r.dRb;
        rsSum += r.dRs;
    }

    // The minimum total resistance is taken over the sums of tip and shaft of single soundings, so
    // it may come from a different sounding than the minimum shaft resistance.
    const double rbMean = rbSum / n;
    const double rsMean = rsSum / n;
    const double rcMean = rbMean + rsMean;
    r.dRbMoyen = rbMean;
    r.dRsMoyen = rsMean;
    r.dRcMoyen = rcMean;
    r.dRcMin = rcMin;
    r.dRsMin = rsMin;
    // Both pairs are kept on the record: the table values as read, and the values reduced for the
    // area that are used below.
    const CorrelationFactors table = CorrelationFactorsForSoundings(n);
    r.dXi3Table = table.xi3;
    r.dXi4Table = table.xi4;
    const double xi3 = ReducedCorrelationFactor(table.xi3, area);
    const double xi4 = ReducedCorrelationFactor(table.xi4, area);
    r.dXi3 = xi3;
    r.dXi4 = xi4;
    r.dGammaRd1 = gammaC;
    r.dGammaRd1Trac = gammaT;

    // The less favourable of mean and minimum governs. With two soundings of 3.114 and 2.286 and
    // an area of 2500, the mean 2.7 / 1.35 gives 2.0 and the minimum 2.286 / 1.27 gives 1.8; 1.8
    // is kept, and a model factor of 1.2 brings it to 1.5. Traction follows the same path with the
    // shaft resistance alone.
    const double rck = std::min(rcMean / xi3, rcMin / xi4) / gammaC;
    const double rtk = std::min(rsMean / xi3, rsMin / xi4) / gammaT;
    // Splits the characteristic resistance in the proportions of the mean tip and shaft, so the
    // two parts add up to it again. Means of 0.9 and 1.8 with rck = 1.5 give 0.5 and 1.0. A zero
    // mean gives two zeros instead of a division by zero.
    const double rbk = rcMean != 0.0 ? rbMean / rcMean * rck : 0.0;
    const double rsk = rcMean != 0.0 ? rsMean / rcMean * rck : 0.0;
    // Only the tip weight depends on bRefoulement. With a tip part of 0.5 and a shaft part of 1.0
    // the result is 1.05 when it is set and 0.95 when it is not.
    const double rccrk = (pile.bRefoulement ? 0.7 : 0.5) * rbk + 0.7 * rsk;
    const double rtcrk = 0.7 * rtk;
    r.dRckModele = rck;
    r.dRtkModele = rtk;
    r.dRskTrac = rtk;
    r.dRbk = rbk;
    r.dRsk = rsk;
    r.dRccrk = rccrk;
    r.dRtcrk = rtcrk;
    // Fixed factors of the pile-model method, not the configurable partial factors.
    r.dRcdEluFond = rck / 1.1;
    r.dRcdEluSism = rck / 1.1;
    r.dRcdEluAcc = rck;
    // Traction with the shaft factors of NF P 94-262 (1.15 durable and seismic, 1.05 accidental), fixed
    // like those of compression above.
    r.dRtdEluFond = rtk / 1.15;
    r.dRtdEluAcc = rtk / 1.05;
    r.dRtdEluSism = rtk / 1.15;
    r.dRccrdCar = rccrk / 0.9;
    r.dRccrdQp = rccrk / 1.1;
    r.dRtcrdCar = rtcrk / 1.1;
    r.dRtcrdQp = rtcrk / 1.5;
    r.dQadmEluFond = rck / 1.1;
    r.dQadmEluAcc = rck;
    r.dQadmEluSism = rck / 1.1;
    r.dQadmElsRare = rccrk / 1.1;
    r.dQadmElsQp = rccrk / 1.1;

    // Without load checking, the settlement load is derived from the resistances and replaces the
    // one held by the pile, which the second step then uses. For choice 2 and rck = 1.5 it is 1000
    // * 1.5 / 1.1, rounded to 1363.6364. A choice outside 0 to 4 keeps the existing load, only
    // rounded.
    if (!pile.bVerifierCharges) {
        double load = pile.dChargeTassement;
        switch (pile.nChargeTassement) {
        case 0:
        case 1: load = 1000.0 * rccrk / 1.1; break;
        case 2:
        case 4: load = 1000.0 * rck / 1.1; break;
        case 3: load = 1000.0 * rck; break;
        default: break;
        }
        pile.dChargeTassement = RoundToDecimals(load, 4);
    }
    r.dChargeTassement = pile.dChargeTassement;
    for (auto* list : {&r.vRsCumule, &r.vRsIncrement, &r.vRskCumule, &r.vRsTracCumule, &r.vRsTracIncrement,
                       &r.vRskTracCumule})
        list->clear();
    return true;
}

// Each result is a weighted mean of a and c, the weights adding up to 1, where c is b capped by
// third. For a = 120, b = 60 and third = 90, c is 60: arrangement 0 gives g1 = 100 and g2 = 80,
// arrangement 1 gives 85, 70 and g3 = 60. Outside a group, or for any other arrangement, the
// structure is returned as constructed.
GroupNegativeFriction NegativeFrictionInGroup(double a, double b, double third, bool inGroup, int arrangement)
{
    GroupNegativeFriction g;
    if (!inGroup)
        return g;
    const double c = std::min(third, b);
    if (arrangement == 0) {
        g.g1 = (2.0 * a + c) / 3.0;
        g.g2 = (a + 2.0 * c) / 3.0;
    } else if (arrangement == 1) {
        g.g1 = (5.0 * a + 7.0 * c) / 12.0;
        g.g2 = (a + 5.0 * c) / 6.0;
        g.g3 = c;
    }
    return g;
}

namespace {

// The settlement sheet's profiles of every sounding, kept aside while the load-settlement runs (each
// run empties the sheet) and handed to the sheet at the end, also after a failed run.
struct SheetProfilesBySounding {
    // Held by reference, so the sheet must outlive this object, whose destructor writes to it.
    CFeuilleResultatTassPieux& sheet;
    std::vector<std::vector<double>> depths, pileModulus, limitFriction, mobilisedFriction, forceTaken,
        forceRemaining, displacement;
    std::vector<CProfilOptionnel> extra1, extra2, extra3;
    std::vector<PileCurveStatus> status;

    // One slot per sounding from the start: Keep can write by index, and soundings not reached
    // after a failure are handed over as empty entries, which keeps the indices aligned.
    SheetProfilesBySounding(CFeuilleResultatTassPieux& s, std::size_t n) : sheet(s)
    {
        for (auto* list : {&depths, &pileModulus, &limitFriction, &mobilisedFriction, &forceTaken, &forceRemaining,
                           &displacement})
            list->assign(n, {});
        extra1.assign(n, {});
        extra2.assign(n, {});
        extra3.assign(n, {});
        status.assign(n, {});
    }
    // A copy would write its own lists to the same sheet when destroyed, replacing those already
    // handed over.
    SheetProfilesBySounding(const SheetProfilesBySounding&) = delete;
    SheetProfilesBySounding& operator=(const SheetProfilesBySounding&) = delete;

    // Must follow the run of sounding i and precede the next one. It copies instead of moving, so
    // the sheet itself still shows the last sounding after the loop.
    void Keep(std::size_t i)
    {
        depths[i] = sheet.depths;
        pileModulus[i] = sheet.pileModulus;
        limitFriction[i] = sheet.limitFriction;
        mobilisedFriction[i] = sheet.mobilisedFriction;
        forceTaken[i] = sheet.forceTaken;
        forceRemaining[i] = sheet.forceRemaining;
        displacement[i] = sheet.displacement;
        extra1[i] = sheet.extraProfile1;
        extra2[i] = sheet.extraProfile2;
        extra3[i] = sheet.extraProfile3;
        status[i] = sheet.curveStatus;
    }

    // Being the destructor, it covers every way out of the caller, early returns included. The
    // lists can be moved because nothing reads them afterwards.
    ~SheetProfilesBySounding()
    {
        sheet.depthsBySounding = std::move(depths);
        sheet.pileModulusBySounding = std::move(pileModulus);
        sheet.limitFrictionBySounding = std::move(limitFriction);
        sheet.mobilisedFrictionBySounding = std::move(mobilisedFriction);
        sheet.forceTakenBySounding = std::move(forceTaken);
        sheet.forceRemainingBySounding = std::move(forceRemaining);
        sheet.displacementBySounding = std::move(displacement);
        sheet.extraProfile1BySounding = std::move(extra1);
        sheet.extraProfile2BySounding = std::move(extra2);
        sheet.extraProfile3BySounding = std::move(extra3);
        sheet.curveStatusBySounding = std::move(status);
    }
};

// Used both to cut the curves and to size their empty slots, so a sounding that was not computed
// has curves of the same length as the others.
constexpr std::size_t kKeptCurvePoints = 20;

std::vector<double> FirstCurvePoints(const std::array<double, 500>& curve)
{
    return std::vector<double>(curve.begin(), curve.begin() + kKeptCurvePoints);
}

// Clears the values of an earlier run as well as setting the size. The flags start at false, so a
// sounding not reached after a failure reads as having neither a settlement nor a curve.
void ResizeSettlementPerSounding(CFeuilleResultat& r, std::size_t n)
{
    for (auto* list : {&r.vChargeTassementSondage, &r.vTassCourbeASondage, &r.vTassCourbeBSondage,
                       &r.vChargeCourbe1Sondage, &r.vChargeCourbe2Sondage, &r.vChargeCourbe3Sondage,
                       &r.vChargeCourbe4Sondage, &r.vChargeCourbe5Sondage, &r.vChargeCourbe6Sondage,
                       &r.vTassementPieuSondage, &r.vTassementChargeSondage, &r.vH1Sondage, &r.vH1bSondage,
                       &r.vH2Sondage, &r.vCourbeResultat1Sondage, &r.vCourbeResultat2Sondage,
                       &r.vCourbeResultat3Sondage, &r.vCourbeResultat4Sondage})
        list->assign(n, 0.0);
    r.vbTassementCalculeSondage.assign(n, false);
    r.vbCourbeChargeTassSondage.assign(n, false);
    for (auto* list : {&r.vvCourbe1Sondage, &r.vvCourbe2Sondage, &r.vvCourbe3Sondage, &r.vvCourbe4Sondage,
                       &r.vvCourbe5Sondage})
        list->assign(n, std::vector<double>(kKeptCurvePoints, 0.0));
}

// The head load is passed in because it belongs to the pile, not to the result record. Of each
// 500-point curve only the leading points are kept.
void StoreSettlementSounding(CFeuilleResultat& r, std::size_t i, double headLoad)
{
    r.vChargeTassementSondage[i] = headLoad;
    r.vTassCourbeASondage[i] = r.dTassCourbeA;
    r.vTassCourbeBSondage[i] = r.dTassCourbeB;
    r.vChargeCourbe1Sondage[i] = r.dChargeCourbe1;
    r.vChargeCourbe2Sondage[i] = r.dChargeCourbe2;
    r.vChargeCourbe3Sondage[i] = r.dChargeCourbe3;
    r.vChargeCourbe4Sondage[i] = r.dChargeCourbe4;
    r.vChargeCourbe5Sondage[i] = r.dChargeCourbe5;
    r.vChargeCourbe6Sondage[i] = r.dChargeCourbe6;
    r.vTassementPieuSondage[i] = r.dTassementPieu;
    r.vTassementChargeSondage[i] = r.dTassementCharge;
    r.vbTassementCalculeSondage[i] = r.bTassementCalcule;
    r.vbCourbeChargeTassSondage[i] = r.bCourbeChargeTass;
    r.vvCourbe1Sondage[i] = FirstCurvePoints(r.adCourbeChargeTass[0]);
    r.vvCourbe2Sondage[i] = FirstCurvePoints(r.adCourbeChargeTass[1]);
    r.vvCourbe3Sondage[i] = FirstCurvePoints(r.adCourbeChargeTass[2]);
    r.vvCourbe4Sondage[i] = FirstCurvePoints(r.adCourbeChargeTass[3]);
    r.vvCourbe5Sondage[i] = FirstCurvePoints(r.adCourbeChargeTass[4]);
    r.vH1Sondage[i] = r.dH1;
    r.vH1bSondage[i] = r.dH1b;
    r.vH2Sondage[i] = r.dH2;
    r.vCourbeResultat1Sondage[i] = r.dCourbeResultat1;
    r.vCourbeResultat2Sondage[i] = r.dCourbeResultat2;
    r.vCourbeResultat3Sondage[i] = r.dCourbeResultat3;
    r.vCourbeResultat4Sondage[i] = r.dCourbeResultat4;
}

} // namespace

// Returns false without a message of its own when there are no soundings, and stops at the first
// sounding whose load-settlement run fails. The largest and mean values are then still the zeros
// set before the loop, while the sheet receives the profiles kept so far.
bool CombinePileSoundingResults(CCalculFondProf& calcul, CProjet& project)
{
    CFeuilleResultat& r = project.FeuilleResultat;
    CFondationProf& pile = project.FondationProf;
    const CConfigSortie& config = project.ConfigSortie;
    const int kind = StoreKindOfTest(config.g_testKind);
    const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
    const std::size_t n = soundings.size();
    if (n == 0)
        return false;

    // The computation reads and fills the current project's records (the settlement sheet among them).
    ScopedCurrentProject current(project);
    SetCurrentDeepSounding(project, kind, 0);
    ResizeSettlementPerSounding(r, n);
    // Declared after the scope that makes the project current, so it is destroyed first and hands
    // over the profiles while that project is still the current one.
    SheetProfilesBySounding profiles(project.FeuilleResultatTassPieux, n);
    // Negative friction: alone (A), of the group (B), then the group's piles G1, G3 and G2, in the
    // order of the record's pairs of largest and mean values.
    double largest[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double sums[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double* const maxima[5] = {&r.dPieuModeleMax1, &r.dPieuModeleMax2, &r.dPieuModeleMax3, &r.dPieuModeleMax4,
                               &r.dPieuModeleMax5};
    double* const means[5] = {&r.dPieuModeleMoy1, &r.dPieuModeleMoy2, &r.dPieuModeleMoy3, &r.dPieuModeleMoy4,
                              &r.dPieuModeleMoy5};
    // Done before the loop so that a failed run does not leave the figures of an earlier one on
    // the record.
    for (int k = 0; k < 5; ++k)
        *maxima[k] = *means[k] = 0.0;
    r.dPieuModeleMoyenne = 0.0;
    r.dPieuModeleReference = 0.0;
    int settled = 0;
    double settlementSum = 0.0, settlementMax = 0.0;

    for (std::size_t i = 0; i < n; ++i) {
        SetCurrentDeepSounding(project, kind, static_cast<int>(i));
        // A curve that does not converge names its sounding: by its number when it has no name.
        const PointwiseSoundingCopy copy(soundings[i], [i](CValPressio& c) {
            if (c.sNom.empty())
                c.sNom = std::to_string(i + 1);
        });
        // The substitute name exists only in this copy; the stored sounding is reached through a
        // const reference and keeps its empty name. Numbering starts at 1, so index 0 becomes "1".
        const CValPressio& sounding = *copy;
        const CValImposees imposed = ImposedValuesAt(project, kind, static_cast<int>(i));
        // The load-settlement curve takes the tip resistance qp of its capacity: that of this sounding,
        // not the last one step 1 left in the record.
        if (i < r.vQpSondage.size())
            r.dQp = r.vQpSondage[i];
        if (!calcul.RunLoadSettlementFZ(&r, &pile, &sounding, &imposed, &project.DonneesGenerales, &config))
            return false;
        StoreSettlementSounding(r, i, pile.dChargeTassement);
        profiles.Keep(i);

        const GroupNegativeFriction g = NegativeFrictionInGroup(r.dCourbeResultat1, r.dCourbeResultat2,
                                                                r.dCourbeResultat3, pile.bFrottementNegatifGroupe,
                                                                pile.nFiles);
        // Note g3 ahead of g2: the position in this array selects the field of the record, through
        // the pointer tables above.
        const double values[5] = {r.dCourbeResultat1, r.dCourbeResultat2, g.g1, g.g3, g.g2};
        for (int k = 0; k < 5; ++k) {
            largest[k] = i == 0 ? values[k] : std::max(largest[k], values[k]);
            sums[k] += values[k];
        }
        // The head settlement counts only where its load-settlement curve was completed. The largest
        // starts at the first such sounding, so that settlements of the same sign (a pile in traction
        // settles upwards, negative) are compared with one another and never with a 0 no sounding gave.
        if (r.bTassementCalcule) {
            settlementMax = settled == 0 ? r.dTassementPieu : std::max(settlementMax, r.dTassementPieu);
            settlementSum += r.dTassementPieu;
            ++settled;
        }
    }
    // These means divide by all n soundings, unlike the settlement mean, which divides only by the
    // soundings with a completed curve.
    for (int k = 0; k < 5; ++k) {
        *maxima[k] = largest[k];
        *means[k] = sums[k] / static_cast<double>(n);
    }
    // No completed curve: there is no settlement to show, not 0 mm.
    const double none = std::numeric_limits<double>::quiet_NaN();
    // With three soundings, one curve incomplete and settlements of -3 and -1 from the other two,
    // the mean is -2 and the largest -1. Code reading these fields has to test for NaN explicitly,
    // since a NaN compares unequal even to itself.
    r.dPieuModeleMoyenne = settled > 0 ? settlementSum / settled : none;
    r.dPieuModeleReference = settled > 0 ? settlementMax : none;
    return true;
}
