/*
 * Computes the axial capacity of a pile from a pressuremeter sounding by one of three methods,
 * chosen by g_standard: 3 (Fascicule 62), 5 (DTU 13.2) or 10 (NF P 94-262). ComputePileCapacity
 * leads: geometry, friction profile and its integral, equivalent limit pressure, tip factor, then
 * FinishPileCapacity for loads, design values, traction and concrete. Results gather in one
 * CFeuilleResultat, and later steps read what earlier ones stored there, so the order counts: the
 * traction limit needs the profile and the head width. An int status is 0 on success, a bool one
 * true.
 */
#include "tarvane/calc/deep/CalculFondProf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/PerimFProf.h"
#include "tarvane/calc/deep/SkinFrictionLaws.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/ProfileClipping.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Two points this far apart stand for a jump in the profile, so depths stay increasing and
// interpolation between them stays defined. It is also the step of the cone walk in
// ComputeTractionLimitNF.
constexpr double kStep = 0.001; // m: the split of a stepped profile

// The values of column `column` (1..6) at the points `w` of the sounding's `n` points, 0 at the
// others: a profile whose computation never reads them (and need not copy them).
std::vector<double> ColumnOver(const CValPressio& s, int column, PointWindow w, int n)
{
    // Sized for all n points so that an index here is also an index in the sounding; the window is
    // half-open, from w.first up to but not including w.last.
    std::vector<double> v(static_cast<size_t>(n), 0.0);
    const PointValues* values = s.Column(column);
    if (values == nullptr) {
        std::fill(v.begin() + w.first, v.begin() + w.last, -1.0); // GetValueAtPoint's answer
        return v;
    }
    const std::span<const double> window = values->Window(static_cast<size_t>(w.first), static_cast<size_t>(w.last));
    std::copy(window.begin(), window.end(), v.begin() + w.first);
    return v;
}

// The points of a profile (depths z) whose values a mean over [a, b] can read, whatever the order of
// the depths: those from a to b and their neighbours, the first at or below each bound and the one
// before it, the first two and the last.
std::vector<char> PointsOfMean(const std::vector<double>& z, double a, double b)
{
    const long n = static_cast<long>(z.size());
    std::vector<char> lus(z.size(), 0);
    const auto mark = [&](long k) {
        if (k >= 0 && k < n)
            lus[static_cast<size_t>(k)] = 1;
    };
    mark(0);
    mark(1);
    mark(n - 1);
    // -1 means that no depth has reached the bound yet. The first match is kept, which also gives
    // an answer when the depths are not in order.
    long premierA = -1, premierB = -1;
    for (long k = 0; k < n; ++k) {
        const double x = z[static_cast<size_t>(k)];
        if (premierA < 0 && x >= a)
            premierA = k;
        if (premierB < 0 && x >= b)
            premierB = k;
        // A point inside marks both neighbours, because the stretch that crosses a bound has one
        // end outside. With depths 0, 1, 2, 3, 4, 5, 6 and [3.2, 4.5], the point at 4 marks 3, 4
        // and 5, the fixed marks add 0, 1 and 6, and only the point at 2 stays unread.
        if (x >= a && x <= b) {
            mark(k - 1);
            mark(k);
            mark(k + 1);
        }
    }
    // Needed for a range that holds no point: with depths 0, 1, 2, 3 and [1.2, 1.4] the loop above
    // marks nothing, and the points at 1 and 2 are marked here.
    for (long k : {premierA, premierB})
        if (k >= 0) {
            mark(k - 1);
            mark(k);
        }
    return lus;
}

// The depths where the friction profile is split, in order: the change of width, 25 m above the toe
// (NF P 94-262), the tops of the intervals of a pile whose type varies (those the pile reaches: an
// interval that starts below the toe splits nothing, and sends no read down to it).
std::vector<double> ProfileSplits(const CFondationProf& pieu, int methode)
{
    std::vector<double> splits;
    const double d = pieu.dProfBase;
    if (pieu.bLargeurBaseDifferente)
        splits.push_back(pieu.dProfLargeurBase);
    // The halving of friction starts 25 m above the toe, so a toe at 30 m gives a split at 5 m. A
    // toe at 25 m or less would put the split at or above depth 0, and adds none.
    if (methode == 10 && d > 25.0)
        splits.push_back(d - 25.0);
    // The clamp keeps a negative or excessive count from driving the loop past kMaxIntervalles.
    const int intervalles = std::clamp(pieu.nNbIntervalles, 0, CFondationProf::kMaxIntervalles);
    // The loop starts at 1, as the first interval has no boundary above it. The split is put 1 mm
    // above a boundary because the insertion adds a second point 1 mm below the split: a start of
    // 4 m under a head at 1 m gives points at 4.999 and 5.000, the second one on the new pile
    // type.
    if (pieu.bTypeVariable && intervalles > 1)
        for (int i = 1; i < intervalles; ++i)
            if (const double start = pieu.dProfIntervalle[static_cast<size_t>(i)]; start <= pieu.dLongueur)
                splits.push_back(pieu.GetHeadDepth() + start - kStep);
    return splits;
}

// Value of a polyline at z: linear inside, the end values beyond.
double InterpolateAt(const std::vector<double>& z, const std::vector<double>& v, double x)
{
    if (z.empty())
        return 0.0;
    if (x <= z.front())
        return v.front();
    // The tests above leave x below the first depth reached and above the one before it, so the
    // bracket is z[k - 1] < x <= z[k] and an x that falls on a point takes that point's own value.
    for (size_t k = 1; k < z.size(); ++k)
        if (z[k] >= x) {
            const double dz = z[k] - z[k - 1];
            return dz > 0.0 ? v[k - 1] + (v[k] - v[k - 1]) * (x - z[k - 1]) / dz : v[k];
        }
    return v.back();
}

// Value at z of the line through (z0, v0) and (z1, v1). It does not clamp: a z outside the two
// depths is extrapolated, so callers bracket z first. Equal depths give v0 instead of a division
// by zero.
double Lerp(double z0, double v0, double z1, double v1, double z)
{
    return z1 != z0 ? v0 + (v1 - v0) * (z - z0) / (z1 - z0) : v0;
}

// Mean of a profile over [a, b], optionally weighted by a depth function.
double Mean(std::span<const double> z, std::span<const double> v, double a, double b, CFoncteur* weight,
            bool fine = false)
{
    bool extended = false;
    double top = 0.0;
    // The shorter of the two spans sets the number of points. The outputs extended and top are
    // required by the shared routine and dropped here; a null weight gives the plain mean.
    return ComputeProfileMeanBetweenDepths(z, v, static_cast<int>(std::min(z.size(), v.size())), a, b, false,
                                           extended, top, weight != nullptr, weight, fine);
}

// A depth as the user typed it: an elevation in the elevation entry mode.
double AsTyped(double depth, const CDonneesGenerales* pDonnees)
{
    // Used for the depths quoted in messages; the computation itself keeps working with depths.
    // Without general data the depth is returned unchanged.
    if (pDonnees != nullptr && pDonnees->modeCote.IsElevationMode())
        return pDonnees->modeCote.ToDepth(depth);
    return depth;
}

// A law's status doubles as a message number: a positive one is shown as it is, while a negative
// one shows nothing. Success is decided separately, by comparison with kLawOk.
bool ShowLawResult(int status)
{
    if (status > 0)
        platform::ShowMessage(status);
    return status == deeplaws::kLawOk;
}

// Inserts at index, or at the end when index is past it. The value is taken by copy on purpose of
// use: callers pass elements of the same vector, and a reference would dangle once the insertion
// moves the storage.
template <typename T>
void InsertAt(std::vector<T>& v, size_t index, T value)
{
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(std::min(index, v.size())), value);
}

// NF P 94-262 pile code of the friction law at depth z: the interval's code, or the pile's code where a
// micropile code (16, 17) stands for its nearest type.
int NfFrictionCode(const CFondationProf& pieu, double z)
{
    // The replacement of codes 16 and 17 by nTypeMicropieu is made here for a pile of a single
    // type; a pile of variable type takes the code of its interval as GetPileTypeNFAtDepth gives
    // it.
    if (pieu.bTypeVariable)
        return pieu.GetPileTypeNFAtDepth(z);
    return (pieu.nTypeNF == 16 || pieu.nTypeNF == 17) ? pieu.nTypeMicropieu : pieu.nTypeNF;
}

// Packs two options into the nOptions argument of the Fascicule 62 law: bit 0 for bRealesage, bit
// 1 for bForageASec, so 3 means both.
int InstallationFlags(const CFondationProf& pieu)
{
    return (pieu.bRealesage ? 1 : 0) | (pieu.bForageASec ? 2 : 0);
}

// The point of a depth profile that starts the interval holding z (the last point when z is at or below
// it); none for an empty profile or a z above its first point.
std::optional<size_t> StepInterval(const std::vector<double>& depths, double z)
{
    const size_t n = depths.size();
    if (n == 0)
        return std::nullopt;
    // The last point is the answer unless an interval is found below, which covers a z at or
    // beyond the end of the profile.
    size_t i = n - 1;
    // Intervals are closed at the top and open at the bottom, so a z on a point belongs to the
    // interval that starts there: with depths 0, 2, 5, z = 2 gives index 1 and z = 7 gives index
    // 2.
    for (size_t k = 0; k + 1 < n; ++k)
        if (depths[k] <= z && z < depths[k + 1]) {
            i = k;
            break;
        }
    // A z above the first point matches no interval and still carries the last index; this test
    // rejects it, as for z = -1 with depths 0, 2, 5.
    if (z < depths[i])
        return std::nullopt;
    return i;
}

} // namespace

// ====================================================================== shared helpers

int GetColumnCodeAtDepth(int* pCode, double z, const CValPressio* pSondage, int nColonne)
{
    // Builds a cursor for a single lookup. Code that goes through many depths in order keeps one
    // cursor of its own instead, as BuildShaftFrictionProfile does. The cursor's true becomes
    // status 0, its false status 1.
    CValPressioCodeCursor cursor(*pSondage, nColonne);
    return cursor.CodeAt(z, pCode) ? 0 : 1;
}

// Reads column 3 whatever CategoryColumn() answers. The friction profile goes by CategoryColumn(),
// so the two can look at different columns.
int GetSoilCategoryAtDepth(int* pCategorie, double z, const CValPressio* pSondage)
{
    return GetColumnCodeAtDepth(pCategorie, z, pSondage, 3);
}

// Stores the value of step nPas and returns a running sum in which each increment is divided by
// the factor of its own call. With a factor of 1.1, values 1.1 then 3.3 give increments 1.1 and
// 2.2 and sums 1.0 and 3.0. Step nPas reads entry nPas - 1, so steps have to be run in increasing
// order; a skipped step counts as 0. Running a step again does not update the later ones.
double AccumulateResistanceStep(double dValeur, std::vector<double>& valeurs, std::vector<double>& increments,
                                std::vector<double>& cumules, int nPas, double dGamma)
{
    // A negative step is treated as step 0, which restarts the sum. The vectors below grow when
    // needed and never shrink, so entries of a longer earlier run stay behind the current step.
    const size_t i = static_cast<size_t>(std::max(nPas, 0));
    for (auto* v : {&valeurs, &increments, &cumules})
        if (v->size() <= i)
            v->resize(i + 1, 0.0);
    valeurs[i] = dValeur;
    if (i == 0) {
        increments[0] = dValeur;
        cumules[0] = dValeur / dGamma;
    } else {
        increments[i] = valeurs[i] - valeurs[i - 1];
        cumules[i] = increments[i] / dGamma + cumules[i - 1];
    }
    return cumules[i];
}

// Codes 16 and 17 come through unchanged here, unlike in NfFrictionCode, because the tip rules
// test for 16 to 19 themselves.
int PileCodeNFAtToe(const CFondationProf& pieu)
{
    return pieu.bTypeVariable ? pieu.GetPileTypeNFAtDepth(pieu.dProfBase) : pieu.nTypeNF;
}

// The toe is tested 1 cm lower, so a toe on the limit between two intervals takes the lower one:
// for a toe at 10 m and intervals 5 to 10 and 10 to 15, the depth 10.01 lies in the second alone.
// The loop does not stop at a match, so among overlapping intervals the last in the list wins. A
// null list gives no factor.
std::optional<double> ImposedTipFactorAtToe(const CValImposees* pValImposees, double dToe)
{
    std::optional<double> factor;
    const int nImposes = pValImposees != nullptr ? pValImposees->Count() : 0;
    for (int k = 0; k < nImposes; ++k) {
        const size_t kk = static_cast<size_t>(k);
        if (pValImposees->vnImposerKp[kk] == 1 && pValImposees->vProfHaut[kk] <= dToe + 0.01 &&
            dToe + 0.01 <= pValImposees->vProfBas[kk])
            factor = pValImposees->vKp[kk];
    }
    return factor;
}

CCalculFondProf::~CCalculFondProf() = default;

int CCalculFondProf::ComputePileEquivalentEmbedment(double* pDe, double* pHd, const CFondationProf* pPieu,
                                                    const CValPressio* pSondage, double dPleEtoile)
{
    // De is the integral of Pl over the last ten widths above the toe, divided by Ple*. For a
    // width of 0.6 m and a toe at 12 m the range is 6 to 12 m; a mean Pl of 1.0 and a Ple* of 1.5
    // give De = 6 x 1.0 / 1.5 = 4 m.
    const double d = pPieu->dProfBase;
    *pHd = 10.0 * pPieu->GetWidthAtDepth(d);
    *pDe = 0.0;
    // Hd is already set by now and De is 0. The status is 0 as well, so an empty sounding or a
    // Ple* that is not positive shows up as a zero De, not as an error.
    if (pSondage->Count() == 0)
        return 0;
    // A sounding that starts inside the ten widths shortens the range: the part above its first
    // point adds nothing to De.
    const double a = std::max(pSondage->vProfondeur[0], d - *pHd);
    if (d > a && dPleEtoile > 0.0) {
        // Over the points that frame [a, D]: the same mean as over the whole sounding.
        const PointWindow w = FramingPoints(*pSondage, a, d);
        const double m = Mean(WindowDepths(*pSondage, w), WindowValues(pSondage->vValeur1, w), a, d, nullptr);
        *pDe = (d - a) * m / dPleEtoile;
    }
    return 0;
}

int CCalculFondProf::ComputePileKpFasc62(double* pKp, int nCategorie, bool bRefoulement)
{
    // Fascicule 62 Annex C.2: kp by soil category, with and without soil displacement.
    static constexpr double kAvec[13] = {1.4, 1.5, 1.6, 4.2, 3.7, 3.2, 1.6, 2.2, 2.6, 2.6, 2.6, 1.8, 1.8};
    static constexpr double kSans[13] = {1.1, 1.2, 1.3, 1.0, 1.1, 1.2, 1.1, 1.4, 1.8, 1.8, 1.8, 1.1, 1.1};
    // The category indexes both tables directly, hence the strict range. On failure pKp is left as
    // it was.
    if (nCategorie < 0 || nCategorie > 12) {
        platform::ShowMessage(10073);
        return 1;
    }
    *pKp = bRefoulement ? kAvec[nCategorie] : kSans[nCategorie];
    return 0;
}

// Gives the upper limit of kp, which ComputePileCapacity then reduces for a short embedment. Pl
// and Em are read for code 20 alone; the other codes depend on the table and the soil class.
int CCalculFondProf::ComputePileKpNF(double* pKpMax, int nClasse, int nCode, double dPl, double dEm)
{
    // NF P 94-262 Table F.4.2.1: kp max by pile-code group and soil class (columns 0-1, 2-3, 4, 5, 6).
    static constexpr double kRows[7][5] = {
        {1.15, 1.1, 1.45, 1.45, 1.45}, // codes 0-4, 16-19
        {1.3, 1.65, 1.6, 1.6, 2.0},    // 5
        {1.55, 3.2, 2.35, 2.1, 2.1},   // 6, 7
        {1.35, 3.1, 2.3, 2.3, 2.3},    // 8-11
        {1.0, 1.9, 1.4, 1.4, 1.2},     // 12
        {1.2, 3.1, 1.7, 2.2, 1.5},     // 13, 14
        {1.0, 1.0, 1.0, 1.0, 1.2},     // 15
    };
    // Indexed by codes 0 to 19 and giving a row of kRows; code 20 must therefore be dealt with
    // before the table is used.
    static constexpr int kRowOfCode[20] = {0, 0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 3, 4, 5, 5, 6, 0, 0, 0, 0};
    *pKpMax = 0.0;
    // An unknown code or class is reported by a kp max of 0, not by the status, which is 0 on each
    // path of this method.
    if (nCode < 0 || nCode > 20 || nClasse < 0 || nClasse > 6)
        return 0;
    if (nCode == 20) {
        // Anchored micropiles: the band of Pl (and Em in rock).
        switch (nClasse) {
        case 0: case 1: case 2: case 3: *pKpMax = dPl < 0.7 ? 1.3 : dPl < 2.5 ? 2.1 : 3.5; break;
        // Em counts only from Pl = 4.5 upwards: a Pl of 5 with an Em of 90 gives 3.5, and with an
        // Em of 60 it falls back to 2.1.
        case 4: case 5: *pKpMax = dPl < 0.7 ? 1.3 : dPl < 4.5 ? 2.1 : (dEm >= 80.0 ? 3.5 : 2.1); break;
        default: *pKpMax = dPl >= 4.5 ? 3.5 : 2.1; break;
        }
        return 0;
    }
    // For example code 6 leads to row 2 and class 4 to column 2, so kp max is 2.35.
    static constexpr int kColumnOfClass[7] = {0, 0, 1, 1, 2, 3, 4};
    *pKpMax = kRows[kRowOfCode[nCode]][kColumnOfClass[nClasse]];
    return 0;
}

// Mean limit pressure around the toe, written to pPle only when the sounding reaches the bottom of
// the window. The clipping is the caller's choice, through bEcreter.
int CCalculFondProf::ComputePilePleStar(double* pPle, const CFondationProf* pPieu, const CValPressio* pSondage,
                                        const CDonneesGenerales* pDonnees, bool bEcreter)
{
    const double d = pPieu->dProfBase;
    // Half the width, but at least 0.5 m, sets the size of the window. A width of 0.8 m gives 0.5;
    // with a toe at 10 m and an embedment of 2 m the window then runs from 9.5 to 11.5 m.
    const double a = std::max(pPieu->GetWidthAtDepth(d) / 2.0, 0.5);
    // Without an embedment in the bearing layer h is 0, so the window starts at the toe itself.
    const double h = pPieu->bEncastrementPorteur ? pPieu->dEncastrementPorteur : 0.0;
    const double haut = d - std::min(a, h);
    const double bas = d + 3.0 * a;
    if (LastDepth(*pSondage) < bas) {
        ShowCalcText(10148, FormatText(10148, AsTyped(bas, pDonnees)));
        return 1;
    }
    // Only the points that frame the window enter its extremes and its mean, clipped or not (clipping a
    // point changes nothing but its own stretches).
    const PointWindow w = FramingPoints(*pSondage, haut, bas);
    const std::span<const double> profondeurs = WindowDepths(*pSondage, w);
    const std::span<const double> valeurs = WindowValues(pSondage->vValeur1, w);
    // These are copies because ClipProfile changes them and the sounding must stay as it is.
    std::vector<double> z(profondeurs.begin(), profondeurs.end());
    std::vector<double> pl(valeurs.begin(), valeurs.end());
    if (bEcreter) {
        // The interpolated values at the two bounds count as extremes too; a window lying between
        // two points of the sounding has no others.
        double mini = std::min(pSondage->GetValueAtDepth(haut, 1), pSondage->GetValueAtDepth(bas, 1));
        double maxi = std::max(pSondage->GetValueAtDepth(haut, 1), pSondage->GetValueAtDepth(bas, 1));
        // With extremes of 0.8 and 2.0 and a mean of 1.2, the largest exceeds twice the smallest
        // (1.6), so the values are clipped at 1.56 and the mean is taken again below.
        for (size_t k = 0; k < z.size(); ++k)
            if (z[k] >= haut && z[k] <= bas) {
                mini = std::min(mini, pl[k]);
                maxi = std::max(maxi, pl[k]);
            }
        // NF P 94-262 Annex F.4.1: a very heterogeneous window is clipped at 1.3 times its mean.
        if (maxi > 2.0 * mini)
            ClipProfile(z, pl, 1.3 * Mean(z, pl, haut, bas, nullptr));
    }
    *pPle = Mean(z, pl, haut, bas, nullptr);
    return 0;
}

// Ple* is the geometric mean of Pl at 1 m above the toe, at the toe and 1 m below it, rounded to
// four decimals: 0.8, 1.0 and 1.25 give 1.0. The three pressures are returned as well, and some of
// them may have been written when the method fails.
int CCalculFondProf::ComputePilePleStarDTU(double* pPle, double* pPlMoins1, double* pPlD, double* pPlPlus1,
                                           const CFondationProf* pPieu, const CValPressio* pSondage,
                                           const CDonneesGenerales* pDonnees)
{
    const double d = pPieu->dProfBase;
    if (LastDepth(*pSondage) < d + 1.0) {
        ShowCalcText(37275, FormatText(37275, AsTyped(d + 1.0, pDonnees)));
        return 1;
    }
    const int n = pSondage->Count();
    const auto& z = pSondage->vProfondeur;
    const PointValues& pl = pSondage->vValeur1; // read at the three intervals only
    bool moins1 = false, base = false, plus1 = false;
    // The search ends at D + 1, the deepest of the three depths: on increasing depths the other
    // two have been met by then, in an earlier interval or earlier in the same pass.
    for (int i = 0; i + 1 < n && !plus1; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (z[k] <= d - 1.0 && d - 1.0 < z[k + 1]) {
            *pPlMoins1 = Lerp(z[k], pl[k], z[k + 1], pl[k + 1], d - 1.0);
            moins1 = true;
        }
        if (z[k] <= d && d < z[k + 1]) {
            *pPlD = Lerp(z[k], pl[k], z[k + 1], pl[k + 1], d);
            base = true;
        }
        // This interval is closed at its bottom, unlike the two above, so that a sounding ending
        // exactly at D + 1 still gives a value there.
        if (z[k] < d + 1.0 && d + 1.0 <= z[k + 1]) {
            *pPlPlus1 = Lerp(z[k], pl[k], z[k + 1], pl[k + 1], d + 1.0);
            plus1 = true;
        }
    }
    if (!moins1 || !base || !plus1) {
        // A sounding that starts below D - 1 has no Pl there: Ple* would come out as 0 and pass for a result.
        ShowCalcText(10251, FormatText(10251, AsTyped(d - 1.0, pDonnees)));
        return 1;
    }
    *pPle = RoundToDecimals(std::cbrt(*pPlMoins1 * *pPlD * *pPlPlus1), 4);
    return 0;
}

int CCalculFondProf::ComputePileKpDTU(double* pKp, double dHeSurR, int nCategorie, int nType)
{
    // DTU 13.2 Fig. 4: kp against He/R by soil group; bored piles (types 0, 1, 5) on the first curve.
    struct Curve {
        // Number of points in use; curves are of different lengths, and the entries of t and kp
        // beyond n are not read.
        int n;
        double t[8];
        double kp[8];
    };
    static constexpr Curve kCurves[3][2] = {
        {{3, {0, 2.5, 5}, {0.80, 0.85, 0.90}}, {4, {0, 2.5, 5, 7.5}, {1.0, 1.3, 1.4, 1.5}}},
        {{7, {0, 2.5, 5, 7.5, 10, 12.5, 15}, {1.0, 1.4, 1.8, 2.2, 2.4, 2.5, 2.6}},
         {8, {0, 2.5, 5, 7.5, 10, 12.5, 15, 17.5}, {1.0, 2.1, 2.9, 3.5, 4.0, 4.2, 4.3, 4.35}}},
        {{5, {0, 2.5, 5, 7.5, 10}, {1.0, 1.2, 1.4, 1.5, 1.6}}, {5, {0, 2.5, 5, 7.5, 10}, {1.0, 1.8, 2.3, 2.6, 2.7}}},
    };
    static constexpr int kGroupOfCategory[16] = {0, 2, 2, 0, 2, 0, 2, 1, 2, 1, 0, 2, 2, 2, 2, 1};
    if (nCategorie < 0 || nCategorie > 15) {
        platform::ShowMessage(10073);
        return 1;
    }
    // The soil category picks the row and the pile type the column.
    const Curve& c = kCurves[kGroupOfCategory[nCategorie]][(nType == 0 || nType == 1 || nType == 5) ? 0 : 1];
    // Starting from the last point holds kp constant beyond the end of the curve.
    double kp = c.kp[c.n - 1];
    if (dHeSurR <= c.t[0]) {
        kp = c.kp[0];
    } else {
        for (int i = 1; i < c.n; ++i)
            if (dHeSurR <= c.t[i]) {
                // Category 1 with type 2 uses the second curve of the last row: for He/R = 4,
                // between 2.5 (1.8) and 5 (2.3), kp = 1.8 + 0.5 x 1.5 / 2.5 = 2.1.
                kp = Lerp(c.t[i - 1], c.kp[i - 1], c.t[i], c.kp[i], dHeSurR);
                break;
            }
    }
    *pKp = RoundToDecimals(kp, 2);
    return 0;
}

// ====================================================================== friction laws

int CCalculFondProf::ComputeUnitSkinFrictionDTU(double* pQs, std::string* pTexte, double dPl, int nType,
                                                int nCategorie, bool bSoigne)
{
    // The curve depends on the category, the pile type and the care taken, and Pl enters only when
    // it is evaluated. A failure to pick a curve leaves pQs unwritten.
    deeplaws::DtuCurve courbe{};
    if (!ShowLawResult(deeplaws::DtuPressioCurve(&courbe, nCategorie, nType, bSoigne)))
        return 1;
    *pQs = deeplaws::EvaluateDtuCurve(courbe, dPl, pTexte);
    return 0;
}

int CCalculFondProf::ComputeUnitSkinFrictionFasc62(double* pQs, std::string* pTexte, double dPl, int nType,
                                                   int nCategorie, double dZ, int nOptions, double dQsCraies)
{
    // The law writes to a local first, so a failure leaves pQs as it was.
    double qs = 0.0;
    if (!ShowLawResult(deeplaws::Fasc62Pressio(&qs, pTexte, dPl, nType, nCategorie, dZ, nOptions, dQsCraies)))
        return 1;
    *pQs = qs;
    return 0;
}

// qs is alpha times fsol, held under a ceiling: alpha 1.5 and fsol 0.06 give 0.09, which a ceiling
// of 0.08 brings down to 0.08. The soil function is written even when the law then fails; alpha,
// the ceiling and qs are not.
int CCalculFondProf::ComputeUnitSkinFrictionEC7(double* pQs, double* pAlpha, double* pFsol, double* pQsMax,
                                                double dPl, double dEm, int nCode, int nClasse,
                                                [[maybe_unused]] double dDistancePointe, bool bVibrofoncage)
{
    *pFsol = deeplaws::SoilFunctionPressio(nClasse, nCode, dPl);
    double alpha = 0.0, qsMax = 0.0;
    if (!ShowLawResult(deeplaws::AlphaQsMaxPressio(&alpha, &qsMax, nCode, nClasse, dPl, dEm)))
        return 1;
    *pAlpha = alpha;
    *pQsMax = qsMax;
    double qs = std::min(alpha * *pFsol, qsMax);
    // The reduction for vibrated piles comes after the ceiling, so 0.08 becomes 0.056. The
    // returned alpha, fsol and ceiling do not carry it.
    if (bVibrofoncage && (nCode == 12 || nCode == 13 || nCode == 15))
        qs *= 0.7;
    *pQs = qs;
    return 0;
}

// Sends one depth to the law of the method. Methods 3 and 5 fill pQs alone, so the caller must
// preset pQsMax, pFsol and pAlpha; pDivise is set to true and never back to false, so it must
// start as false. An unknown method answers 2 and shows nothing.
int CCalculFondProf::ComputeUnitSkinFriction(double dZ, int nMethode, const CFondationProf* pPieu, int nCategorie,
                                             double dPl, double dEm, double dQsCraies, double* pQs, double* pQsMax,
                                             double* pFsol, double* pAlpha, bool* pDivise)
{
    std::string texte;
    switch (nMethode) {
    case 3:
        return ComputeUnitSkinFrictionFasc62(pQs, &texte, dPl, pPieu->GetPileTypeF62AtDepth(dZ), nCategorie, dZ,
                                             InstallationFlags(*pPieu), dQsCraies);
    case 5:
        return ComputeUnitSkinFrictionDTU(pQs, &texte, dPl, pPieu->GetPileTypeDTUAtDepth(dZ), nCategorie,
                                          pPieu->bExecutionSoignee || pPieu->bResserrementBattu);
    case 10: {
        const int code = NfFrictionCode(*pPieu, dZ);
        // Distance from the toe, which decides the halving below. For a toe at 30 m the depth
        // 5.000 is exactly 25 m away and is halved, while 5.001 is not; ProfileSplits asks for
        // this very pair of points, so the jump takes up 1 mm.
        const double distance = pPieu->dProfBase - dZ;
        const int status = ComputeUnitSkinFrictionEC7(pQs, pAlpha, pFsol, pQsMax, dPl, dEm, code, nCategorie,
                                                      distance, pPieu->bVibrofoncage);
        // NF P 94-262 F.5.2: long piles of codes 0, 1 and 4 count half the friction more than 25 m above
        // the toe.
        if (status == 0 && distance >= 25.0 && (code == 0 || code == 1 || code == 4)) {
            *pQs /= 2.0;
            *pDivise = true;
        }
        return status;
    }
    default:
        return 2;
    }
}

// Splits a profile at z by two points 1 mm apart that both carry the interpolated values, so that
// the law can later answer differently on either side. Depths 0 and 4 with values 1 and 3, split
// at 2, become 0, 2, 2.001, 4 with 1, 2, 2, 3. The three vectors must have the same length and
// keep it.
void CCalculFondProf::InsertDepthStepInterpolated(double z, std::vector<double>& depths, std::vector<double>& v1,
                                                  std::vector<double>& v2)
{
    const std::optional<size_t> interval = StepInterval(depths, z);
    if (!interval)
        return; // no point, or above the first: nothing to split
    const size_t n = depths.size();
    const size_t i = *interval;
    size_t at = i;
    double a = v1[i], b = v2[i];
    // A z that falls on an existing point needs no first point; that point serves, and only the
    // second one is added after it.
    if (z > depths[i]) {
        // Past the last point there is nothing to interpolate with, so the last values are carried
        // down.
        if (i + 1 < n) {
            a = Lerp(depths[i], v1[i], depths[i + 1], v1[i + 1], z);
            b = Lerp(depths[i], v2[i], depths[i + 1], v2[i + 1], z);
        }
        at = i + 1;
        InsertAt(depths, at, z);
        InsertAt(v1, at, a);
        InsertAt(v2, at, b);
    }
    // When the next point is within 1 mm, or there is none, the second point is left out; it would
    // break the order of the depths or extend the profile.
    if (at + 1 < depths.size() && depths[at + 1] > z + kStep) {
        InsertAt(depths, at + 1, z + kStep);
        InsertAt(v1, at + 1, a);
        InsertAt(v2, at + 1, b);
    }
}

// Unlike the interpolated form, this makes a true step: the point at z takes the values of the
// point above, and the one 1 mm below takes those of the next point down. Depths 0 and 4 with
// values 1 and 3, split at 2, become 0, 2, 2.001, 4 with 1, 1, 3, 3.
void CCalculFondProf::InsertDepthStep(double z, std::vector<double>& depths, std::vector<double>& v1,
                                      std::vector<double>& v2, std::vector<double>& v3, std::vector<double>& v4)
{
    const std::optional<size_t> interval = StepInterval(depths, z);
    if (!interval)
        return;
    const size_t i = *interval;
    std::vector<double>* columns[4] = {&v1, &v2, &v3, &v4};
    size_t at = i;
    if (z > depths[i]) {
        at = i + 1;
        InsertAt(depths, at, z);
        for (auto* c : columns)
            InsertAt(*c, at, (*c)[i]);
    }
    if (at + 1 < depths.size() && depths[at + 1] > z + kStep) {
        // The depths grow first, while the columns have not yet done so: index at + 1 in a column
        // still names the point that followed z, whose value is the one to copy.
        InsertAt(depths, at + 1, z + kStep);
        for (auto* c : columns)
            InsertAt(*c, at + 1, (*c)[at + 1]);
    }
}

// ====================================================================== friction profile

PointWindow CCalculFondProf::FrictionProfilePoints(const CFondationProf& pieu, int standard, const CValPressio& sounding)
{
    // The law reads the points from the one above the head to the one below the toe (a sounding that
    // starts below the head, its first point), and each split the points around it.
    const double tete = pieu.GetHeadDepth();
    const double d = pieu.dProfBase;
    // The minimum and maximum keep the range in order even if the toe is given above the head.
    double haut = std::min(tete, d), bas = std::max(tete, d);
    // A split may lie outside the shaft, such as a change of width typed below the toe. The range
    // is stretched to it, because the insertion interpolates there and needs real values around
    // it.
    for (double split : ProfileSplits(pieu, standard)) {
        haut = std::min(haut, split);
        bas = std::max(bas, split);
    }
    // An infinite or undefined bound cannot be framed, so the whole sounding is read.
    if (!std::isfinite(haut) || !std::isfinite(bas))
        return {0, sounding.Count()};
    return FramingPoints(sounding, haut, bas);
}

int CCalculFondProf::CategoryAtDepth(int* pCategorie, double z, const CValPressio* pSondage)
{
    return GetColumnCodeAtDepth(pCategorie, z, pSondage, CategoryColumn());
}

int CCalculFondProf::ComputeShaftFrictionProfile(CFeuilleResultat* pProjet, double* pRs, double* pRsC, double* pRsT,
                                                 const CFondationProf* pPieu, const CConfigSortie* pConfig,
                                                 const CValPressio* pSondage, const CValImposees* pValImposees,
                                                 double dQsCraies, CFeuilleResultat* pProfil)
{
    // Uses the rules as they are by default; a caller that needs penetro or profileOnly goes to
    // BuildShaftFrictionProfile itself.
    return BuildShaftFrictionProfile(pProjet, pRs, pRsC, pRsT, pPieu, pConfig, pSondage, pValImposees, dQsCraies,
                                     pProfil, ProfileRules{});
}

// Builds two profiles in pProfil: the law's own (steps 1 to 6), then a stepped copy with the
// imposed values and the neglected height (7 and 8), from which the three resistances are
// integrated. During steps 1 to 6 the depths and their value vectors share one index, so an
// inserted point has to go into each of them. pRs is cleared at the start, while pRsC and pRsT are
// written only on full success.
int CCalculFondProf::BuildShaftFrictionProfile(CFeuilleResultat* pProjet, double* pRs, double* pRsC, double* pRsT,
                                               const CFondationProf* pPieu, const CConfigSortie* pConfig,
                                               const CValPressio* pSondage, const CValImposees* pValImposees,
                                               double dQsCraies, CFeuilleResultat* pProfil,
                                               const ProfileRules& rules)
{
    const int methode = pConfig->g_standard;
    const double d = pPieu->dProfBase;
    const double tete = pPieu->GetHeadDepth();
    const double h0 = pPieu->dHauteurFrottementNeglige;
    const int n = pSondage->Count();
    *pRs = 0.0;
    if (n == 0) {
        // Nothing to build a friction profile from.
        platform::ShowMessage(10252);
        return 1;
    }

    // 1-2. The sounding's points, split where the section, the 25 m reduction or the pile type changes.
    std::vector<double>& z = pProfil->vProfondeursFrottement;
    // z refers to the vector in pProfil, so what is done to it below is the result itself; the
    // assignment drops the depths of an earlier run.
    z.assign(pSondage->vProfondeur.begin(), pSondage->vProfondeur.begin() + n);
    // The window is found before the splits are inserted, since its indices are those of the
    // sounding and ColumnOver needs them so.
    const PointWindow lus = FrictionProfilePoints(*pPieu, methode, *pSondage);
    std::vector<double> pl = ColumnOver(*pSondage, 1, lus, n);
    std::vector<double> em = ColumnOver(*pSondage, 2, lus, n);
    for (double split : ProfileSplits(*pPieu, methode))
        InsertDepthStepInterpolated(split, z, pl, em);

    // 3-4. The law at every point between the head and the toe.
    const size_t m = z.size();
    // These vectors also live in pProfil. They are sized after the splits and start at 0, which is
    // the value left at points above the head and below the toe.
    std::vector<double>& qs = pProfil->vFrottementProfil2;
    std::vector<double>& fsol = pProfil->vRsCumuleFrottement;
    std::vector<double>& alpha = pProfil->vFrottementProfil4;
    std::vector<double>& qsMax = pProfil->vFrottementProfil5;
    qs.assign(m, 0.0);
    fsol.assign(m, 0.0);
    alpha.assign(m, 0.0);
    qsMax.assign(m, 0.0);
    // The points go down the sounding: one walk finds every category.
    CValPressioCodeCursor categories(*pSondage, CategoryColumn());
    for (size_t i = 0; i < m; ++i) {
        // The last point above the head is moved down to the head, with interpolated values, so no
        // index shifts. With points at 0 and 2 and a head at 0.5, the first point becomes 0.5 and
        // the one at 0 is gone from the profile.
        if (i + 1 < m && z[i] < tete && tete < z[i + 1]) {
            pl[i] = Lerp(z[i], pl[i], z[i + 1], pl[i + 1], tete);
            em[i] = Lerp(z[i], em[i], z[i + 1], em[i + 1], tete);
            z[i] = tete;
        }
        if (z[i] < tete)
            continue;
        // In the same way the first point below the toe is moved up to it. The next points then
        // find z[i - 1] equal to d, fail this test and are skipped with zero friction.
        if (i > 0 && z[i - 1] < d && z[i] > d) {
            pl[i] = Lerp(z[i - 1], pl[i - 1], z[i], pl[i], d);
            em[i] = Lerp(z[i - 1], em[i - 1], z[i], em[i], d);
            z[i] = d;
        } else if (z[i] > d) {
            continue;
        }
        int categorie = 0;
        if (!categories.CodeAt(z[i], &categorie))
            return 1;
        bool divise = false;
        // Zeros matter here: the laws of methods 3 and 5 fill q alone, and the other three are
        // stored as they are.
        double q = 0.0, qm = 0.0, fs = 0.0, al = 0.0;
        if (const int status =
                ComputeUnitSkinFriction(z[i], methode, pPieu, categorie, pl[i], em[i], dQsCraies, &q, &qm, &fs, &al,
                                        &divise);
            status != 0) {
            NoteStepDepth(z[i]);
            return status;
        }
        qs[i] = q;
        qsMax[i] = qm;
        fsol[i] = fs;
        alpha[i] = al;
    }

    // 5. NF P 94-262: a point where alpha fsol reaches the ceiling, so that the profile follows the kink.
    if (methode == 10)
        for (size_t i = 0; i + 1 < z.size(); ++i) {
            // Looks for a stretch where alpha times fsol climbs from below the ceiling of its
            // upper point to that ceiling or beyond. With products 0.04 and 0.10 at depths 3 and 4
            // and a ceiling of 0.08, t is 0.667 and the new point lies at 3.667.
            const double p0 = alpha[i] * fsol[i];
            const double p1 = alpha[i + 1] * fsol[i + 1];
            const double plafond = qsMax[i];
            if (!(p0 < plafond && p1 >= plafond))
                continue;
            // The test above guarantees p1 > p0, so the divisor is positive and t lies between 0
            // and 1.
            const double t = (plafond - p0) / (p1 - p0);
            const double zc = z[i] + t * (z[i + 1] - z[i]);
            // A product that meets the ceiling exactly at the lower point gives a depth already in
            // the profile, so no duplicate is inserted.
            if (!(zc > z[i] && zc < z[i + 1]))
                continue;
            InsertAt(z, i + 1, zc);
            InsertAt(qs, i + 1, plafond);
            InsertAt(fsol, i + 1, fsol[i] + t * (fsol[i + 1] - fsol[i]));
            InsertAt(alpha, i + 1, alpha[i]);
            InsertAt(qsMax, i + 1, plafond);
            InsertAt(pl, i + 1, pl[i] + t * (pl[i + 1] - pl[i]));
            InsertAt(em, i + 1, em[i] + t * (em[i + 1] - em[i]));
            // Steps over the inserted point, so the next pair examined starts from the original
            // lower point.
            ++i;
        }

    // 6. A sounding that starts below the head: the head carries the friction of the first point.
    if (z.front() > tete) {
        int categorie = 0;
        if (const int status = CategoryAtDepth(&categorie, z.front(), pSondage); status != 0)
            return status;
        double q = 0.0, qm = 0.0, fs = 0.0, al = 0.0;
        std::string texte;
        int status = 0;
        // The laws are called directly, not through ComputeUnitSkinFriction, because the depth of
        // the halving rule is the head's here while the pile type is read at the sounding's first
        // point.
        switch (methode) {
        case 3:
            status = ComputeUnitSkinFrictionFasc62(&q, &texte, pl.front(), pPieu->GetPileTypeF62AtDepth(z.front()),
                                                   categorie, z.front(), InstallationFlags(*pPieu), dQsCraies);
            break;
        case 5:
            status = ComputeUnitSkinFrictionDTU(&q, &texte, pl.front(), pPieu->GetPileTypeDTUAtDepth(z.front()),
                                                categorie, pPieu->bExecutionSoignee || pPieu->bResserrementBattu);
            break;
        case 10: {
            const int code = NfFrictionCode(*pPieu, z.front());
            const double longueur = d - tete;
            status = ComputeUnitSkinFrictionEC7(&q, &al, &fs, &qm, pl.front(), em.front(), code, categorie, longueur,
                                                pPieu->bVibrofoncage);
            // The two rules differ only for a head exactly 25 m above the toe: it is halved by
            // default and not with penetro.
            const bool loin = rules.penetro ? longueur > 25.0 : longueur >= 25.0;
            if (status == 0 && loin && (code == 0 || code == 1 || code == 4))
                q /= 2.0;
            break;
        }
        default:
            return 2;
        }
        if (status != 0) {
            NoteStepDepth(z.front());
            return status;
        }
        InsertAt(z, 0, tete);
        InsertAt(qs, 0, q);
        InsertAt(fsol, 0, fs);
        InsertAt(alpha, 0, al);
        InsertAt(qsMax, 0, qm);
        InsertAt(pl, 0, pl.front());
        InsertAt(em, 0, em.front());
        // The note goes to pProjet, which need not be the sheet that receives the profile:
        // ComputePileCapacity passes the global one here.
        pProjet->bValeurHautExtrapolee = true;
        pProjet->dValeurHautExtrapolee = pSondage->GetValueAtPoint(0, 1);
    }

    // Stops with the law's profile complete; pRs stays 0, pRsC and pRsT are not written, and the
    // stepped vectors are not touched.
    if (rules.profileOnly)
        return 0;

    // 7. The stepped profile: the imposed unit skin friction replaces the law over its intervals.
    std::vector<double>& sz = pProfil->vFrottementProfil6;
    std::vector<double>& sq = pProfil->vFrottementProfil7;
    // Copies, so that the law's profile survives: ComputeTractionLimitNF reads z and qs later,
    // without the imposed values or the neglected height.
    sz = z;
    sq = qs;
    // First point that the next interval may still change. Those before it belong to intervals
    // already laid, so the list has to be in order of depth.
    size_t debut = 0;
    bool marchePrecedente = false; // the previous interval ended with a step at its bottom + 0.001
    size_t indiceMarche = 0;
    double profMarche = 0.0;
    const int nImposes = pValImposees != nullptr ? pValImposees->Count() : 0;
    // Each imposed interval becomes a plateau joined to its surroundings by 1 mm steps. With
    // friction 0.05 at 0, 2, 4 and 6 m and an imposed 100 from 3 to 5 m, the points become 0, 2, 3
    // (0.05), 3.001 (0.1), 5 (0.1), 5.001 (0.05) and 6.
    for (int k = 0; k < nImposes; ++k) {
        const size_t kk = static_cast<size_t>(k);
        if (pValImposees->vnImposerQs[kk] != 1)
            continue;
        const double haut = pValImposees->vProfHaut[kk];
        const double bas = pValImposees->vProfBas[kk];
        // Brings the imposed value to the unit of the profile: 80 becomes 0.08.
        const double q = pValImposees->vQs[kk] / 1000.0;
        // An interval that ends above the part still open, for instance above the start of the
        // profile, is ignored.
        if (debut < sz.size() && bas < sz[debut])
            continue;
        std::vector<std::pair<double, double>> pointsHaut;
        // If the previous interval ended at 4 m, its step stands at 4.001, so one that starts at 4
        // just gives that point its own value. The stored index is still right, because later
        // insertions are made at debut or beyond.
        if (marchePrecedente && haut <= profMarche) {
            // An interval that starts where the previous one ended: its step leads straight to this value
            // (two steps at the same depth would fold the profile back on itself).
            sq[indiceMarche] = q;
        } else if (haut < sz.front()) {
            // There is no friction above the profile's first point to step down from, so the
            // interval opens directly with its own value.
            pointsHaut.emplace_back(haut, q);
        } else {
            // The first point keeps the value in force at that depth, and the second, 1 mm lower,
            // takes the imposed one. An interval of 1 mm or less gets no second point here, only
            // its bottom point further on.
            pointsHaut.emplace_back(haut, InterpolateAt(sz, sq, haut));
            if (haut + kStep < bas)
                pointsHaut.emplace_back(haut + kStep, q);
        }
        size_t p = debut;
        while (p < sz.size() && sz[p] < haut)
            ++p;
        for (size_t j = 0; j < pointsHaut.size(); ++j) {
            InsertAt(sz, p + j, pointsHaut[j].first);
            InsertAt(sq, p + j, pointsHaut[j].second);
        }
        // From r0 up to r1 lie the old points inside the interval, which its constant value
        // replaces.
        const size_t r0 = p + pointsHaut.size();
        size_t r1 = r0;
        while (r1 < sz.size() && sz[r1] <= bas)
            ++r1;
        double qsDessous = 0.0;
        const bool dessous = r1 < sz.size();
        // The value to return to below the interval is read before the erase, while the points are
        // still in place. By default it is that of the next point down; penetro interpolates it at
        // the bottom of the interval.
        if (dessous) {
            if (rules.penetro && r1 > 0)
                qsDessous = Lerp(sz[r1 - 1], sq[r1 - 1], sz[r1], sq[r1], bas);
            else
                qsDessous = sq[r1];
        }
        sz.erase(sz.begin() + static_cast<std::ptrdiff_t>(r0), sz.begin() + static_cast<std::ptrdiff_t>(r1));
        sq.erase(sq.begin() + static_cast<std::ptrdiff_t>(r0), sq.begin() + static_cast<std::ptrdiff_t>(r1));
        std::vector<std::pair<double, double>> pointsBas{{bas, q}};
        // After the erase, sz[r0] is the first point below the interval. If it is within 1 mm, the
        // step is left out and the profile runs straight to it.
        if (dessous && sz[r0] > bas + kStep)
            pointsBas.emplace_back(bas + kStep, qsDessous);
        for (size_t j = 0; j < pointsBas.size(); ++j) {
            InsertAt(sz, r0 + j, pointsBas[j].first);
            InsertAt(sq, r0 + j, pointsBas[j].second);
        }
        // Two bottom points mean that a step was added, at index r0 + 1. Without one, the next
        // interval must open with points of its own, whatever indiceMarche holds.
        marchePrecedente = pointsBas.size() == 2;
        indiceMarche = r0 + 1;
        profMarche = bas + kStep;
        debut = r0 + pointsBas.size();
    }

    // 8. No friction over the height h0 below the head.
    if (h0 > 0.0) {
        const double z0 = tete + h0;
        // Read before the loop clears the points at and above z0, which would otherwise spoil the
        // interpolation.
        const double qz0 = InterpolateAt(sz, sq, z0);
        size_t p = 0;
        while (p < sz.size() && sz[p] <= z0) {
            sq[p] = 0.0;
            ++p;
        }
        if (p < sz.size()) {
            const double suivant = sz[p];
            // A point already at z0 has just been cleared and serves as the foot of the step;
            // otherwise one is added. With a head at 0, h0 = 1 and 0.06 at 0 and 3 m, the result
            // is 0 at 0 and 1 m, then 0.06 at 1.001 and 3 m.
            if (p == 0 || sz[p - 1] < z0) {
                InsertAt(sz, p, z0);
                InsertAt(sq, p, 0.0);
                ++p;
            }
            if (suivant > z0 + kStep) {
                InsertAt(sz, p, z0 + kStep);
                InsertAt(sq, p, qz0);
            }
        }
    }

    // 9. The profile divided by gamma_R;d1 (NF P 94-262), point by point with its category, at the points
    // the means over [head + h0, D] read (the others stay 0).
    const double a = tete + h0;
    // The factors use the pile code at the toe for the whole shaft, while the category follows the
    // depth.
    const int codePointe = PileCodeNFAtToe(*pPieu);
    std::vector<double> sqC(sz.size()), sqT(sz.size());
    const std::vector<char> moyennes = PointsOfMean(sz, a, d);
    // A second cursor, because the depths start again from the top.
    CValPressioCodeCursor stepCategories(*pSondage, CategoryColumn());
    for (size_t i = 0; i < sz.size(); ++i) {
        if (!moyennes[i])
            continue;
        int categorie = 0;
        if (!stepCategories.CodeAt(sz[i], &categorie))
            return 1;
        sqC[i] = sq[i] / pConfig->GetGammaRd1Compression(codePointe, categorie);
        sqT[i] = sq[i] / pConfig->GetGammaRd1Traction(codePointe, categorie);
    }

    // 10. Rs = (L - h0) x mean of qs P(z) over [head + h0, D].
    PerimFProf perimetre(*pPieu);
    // Multiplying by this length turns the mean into an integral, which relies on dLongueur being
    // the distance from head to toe. For L = 10, h0 = 1 and a mean of 0.1 the result is 0.9.
    const double longueur = pPieu->dLongueur - h0;
    double rs = longueur * Mean(sz, sq, a, d, &perimetre);
    const double rsC = longueur * Mean(sz, sqC, a, d, &perimetre);
    const double rsT = longueur * Mean(sz, sqT, a, d, &perimetre);

    // 11. DTU 13.2: injected piles of high pressure take 1.2 and 1.5 times the friction; Fascicule 62: the
    // reduction of the pile data.
    if (methode == 5) {
        // These factors, like the reduction of method 3, act on rs alone; rsC and rsT are returned
        // as integrated.
        if (pPieu->nTypeDTU == 10 || pPieu->nTypeDTU == 11)
            rs *= 1.2;
        else if (pPieu->nTypeDTU == 12 || pPieu->nTypeDTU == 13)
            rs *= 1.5;
    } else if (methode == 3) {
        rs *= pPieu->dCoefReducFrottement;
    }
    *pRs = rs;
    *pRsC = rsC;
    *pRsT = rsT;
    return 0;
}

// ====================================================================== capacity

int CCalculFondProf::GetTipArea(double* pAire, const CFondationProf* pPieu)
{
    *pAire = pPieu->GetAreaAtDepth(pPieu->dProfBase);
    return 0;
}

// The traction limit is the least of up to three resistances: the shaft friction dRs, the smallest
// cone resistance when that check applies, and the friction along the rupture perimeter. It reads
// the law's profile and the head width from r, so the geometry and the profile must come first.
// False means that the walk down the shaft could not be made.
bool CCalculFondProf::ComputeTractionLimitNF(CFeuilleResultat* r, const CFondationProf* pPieu, double dRs,
                                             const CConfigSortie* pConfig, const CDonneesGenerales* pDonnees)
{
    // Cone results are cleared first, so those of an earlier run do not remain when the cone is
    // not computed.
    r->dRsTracLimite = dRs;
    r->vRuptureCone.clear();
    r->vProfondeursRuptureCone.clear();
    r->dRsTracRupture = 0.0;
    r->dProfRuptureCone = 0.0;
    const double d = pPieu->dProfBase;
    const double tete = pPieu->GetHeadDepth();
    const double h0 = pPieu->dHauteurFrottementNeglige;
    const auto& z = r->vProfondeursFrottement;
    const auto& qs = r->vFrottementProfil2;
    const size_t n = std::min(z.size(), qs.size());

    // The cone walks the shaft in steps of 1 mm and the rupture perimeter is averaged in steps of 5 mm: a
    // shaft beyond any sounding, or so deep that a millimetre is lost in its depth, would never be walked.
    constexpr double kMostSteps = 1e7;
    const double etendue = std::max(0.0, d - tete) / kStep;
    // The tests are written as negations so that an undefined depth, for which comparisons are
    // false, is refused too. 1e7 steps of 1 mm make 10 km. The additions check that one millimetre
    // still changes the depth in double precision.
    if (!(etendue < kMostSteps) || !(d + kStep > d) || !(tete + kStep > tete) || !(tete + h0 + kStep > tete + h0))
        return StopStalledWalk(d, kStep);

    // Soil cone pulled out with the pile (NF P 94-262 Annex F.7): R(z) in kN for a cone whose apex leaves the
    // shaft at z, the friction below z acting along the shaft. Only along the pile itself: above the head
    // the cone has no meaning (and would give negative resistances).
    if (pConfig->g_standard == 10 && pDonnees->bLimiterFrottementTraction && r->dDimensionBaseRemblai >= 0.3) {
        // The angle is typed in degrees. Its tangent is the cone's radius per metre of height.
        const double t = std::tan(pDonnees->dPhiCoucheSup * kPi / 180.0);
        const double gamma = pDonnees->dGammaDejaugeCoucheSup;
        const double c = pDonnees->dCohesionCoucheSup;
        bool premier = true;
        // A reservation only: one point per millimetre of shaft, plus two for each stretch, whose
        // ends are both walked.
        const size_t pas = static_cast<size_t>(etendue) + 2 * n;
        r->vRuptureCone.reserve(pas);
        r->vProfondeursRuptureCone.reserve(pas);
        for (size_t i = 0; i + 1 < n; ++i) {
            // The stretch is cut to the pile, and one that lies wholly outside it, or has no
            // length, is skipped.
            const double z0 = std::max(z[i], tete);
            const double z1 = std::min(z[i + 1], d);
            if (!(z[i + 1] > z[i]) || z1 < z0)
                continue;
            double zPrecedent = -std::numeric_limits<double>::infinity();
            // Each depth is computed from k, not by repeated addition, so rounding errors do not
            // build up along the shaft.
            for (long k = 0;; ++k) {
                const double zk = z0 + static_cast<double>(k) * kStep;
                // The tolerance keeps the stretch's own end in the walk when rounding puts the
                // last step a hair beyond it.
                if (zk > z1 + 1e-9)
                    break;
                // Guards against an endless loop: if a step no longer increases the depth, the
                // walk is stopped.
                if (!(zk > zPrecedent))
                    return StopStalledWalk(d, kStep);
                zPrecedent = zk;
                const double qsk = 1000.0 * Lerp(z[i], qs[i], z[i + 1], qs[i + 1], zk);
                const double h = zk - tete;
                const double l = d - zk;
                // Weight of the cone, friction on the shaft below it, then cohesion on the cone.
                // For 30 degrees, gamma 10, h 3, l 7, a width of 0.5, friction 50 and no cohesion:
                // 94.2 + 549.8 = 644 kN.
                const double resistance = kPi * t * t * gamma * h * h * h / 3.0 +
                                          kPi * pPieu->GetWidthAtDepth(zk) * qsk * l + kPi * h * h * c * t;
                r->vRuptureCone.push_back(resistance);
                r->vProfondeursRuptureCone.push_back(zk);
                // The strict comparison keeps the shallowest of equal minima, as depths are walked
                // downwards.
                if (premier || resistance < r->dRsTracRupture) {
                    r->dRsTracRupture = resistance;
                    r->dProfRuptureCone = zk;
                    premier = false;
                }
            }
        }
        // The cone is in kN and the limit 1000 times larger in unit, hence the factors. If premier
        // is still true no depth was walked, and the zero in dRsTracRupture must not be taken as a
        // minimum.
        if (!premier && r->dRsTracRupture < 1000.0 * r->dRsTracLimite)
            r->dRsTracLimite = r->dRsTracRupture / 1000.0;
    }

    // Rupture along a perimeter ramped over 2B (cohesive upper soil) or 4B, at most 3 m, below the head.
    CPerimRSRupture fonction;
    fonction.pile = *pPieu;
    // For a width of 0.6 m the ramp is 1.2 m in cohesive soil and 2.4 m otherwise; a width of 1 m
    // would give 4 m in the second case and is held at 3.
    fonction.rampLength = std::min(3.0, (pDonnees->bSolCoherent ? 2.0 : 4.0) * r->dDimensionBaseRemblai);
    std::vector<double> zz(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<double> qq(qs.begin(), qs.begin() + static_cast<std::ptrdiff_t>(n));
    r->dRsTracPerimetre = (pPieu->dLongueur - h0) * Mean(zz, qq, tete + h0, d, &fonction, true);
    if (r->dRsTracPerimetre < r->dRsTracLimite)
        r->dRsTracLimite = r->dRsTracPerimetre;
    return true;
}

void CCalculFondProf::ComputePileGeometry(CFeuilleResultat* pResultat, const CFondationProf* pPieu)
{
    GetTipArea(&pResultat->dAirePointe, pPieu);
    pResultat->dPerimetrePointe = pPieu->GetPerimeterAtDepth(pPieu->dProfBase);
    pResultat->dEncastrementPorteur = pPieu->bEncastrementPorteur ? pPieu->dEncastrementPorteur : 0.0;
    // Despite its name, this field receives the pile's width at the head. The embedment ratio of
    // the tip factor and the traction limit both read it.
    pResultat->dDimensionBaseRemblai = pPieu->GetWidthAtDepth(pPieu->GetHeadDepth());
}

// Runs the steps in order and answers false at the first that fails, leaving the sheet partly
// filled. The pile is not const because FinishPileCapacity may write its settlement load back into
// it.
bool CCalculFondProf::ComputePileCapacity(CFeuilleResultat* r, CFondationProf* pPieu, const CValPressio* pSondage,
                                          const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                                          const CConfigSortie* pConfig)
{
    const int methode = pConfig->g_standard;
    const double d = pPieu->dProfBase;

    // 1. Geometry.
    ComputePileGeometry(r, pPieu);
    double rsC = 0.0, rsT = 0.0;

    // 2. Shaft resistance.
    if (ComputeShaftFrictionProfile(&g_FeuilleResultat, &r->dQsu, &rsC, &rsT, pPieu, pConfig, pSondage,
                                    pValImposees, pDonnees->dQsCraies, r) != 0)
        return ShowStepFailure(10069);

    // 3. Equivalent limit pressure. NF P 94-262 clips a heterogeneous window for anchored micropiles and
    // piles of several types, as set on the project's pile.
    int status = 0;
    if (methode == 10 || methode == 3) {
        const bool ecreter = methode == 10 && (g_FondationProf.nTypeNF == 20 || g_FondationProf.bTypeVariable);
        status = ComputePilePleStar(&r->dPlEquivalentRemblai, pPieu, pSondage, pDonnees, ecreter);
    } else if (methode == 5) {
        status = ComputePilePleStarDTU(&r->dPlEquivalentRemblai, &r->dPlBaseMoins1, &r->dPlBase, &r->dPlBasePlus1,
                                       pPieu, pSondage, pDonnees);
    }
    if (status != 0)
        return ShowStepFailure(10020);
    const double ple = r->dPlEquivalentRemblai;

    // 4. Category at the toe (the layer below a boundary point).
    int categorie = 0;
    // The 1 cm offset matches that of ImposedTipFactorAtToe, so the category and an imposed kp
    // refer to the same layer.
    if (GetSoilCategoryAtDepth(&categorie, d + 0.01, pSondage) != 0) {
        platform::ShowMessage(10070);
        return false;
    }

    // 5. kp, imposed or by the standard.
    const std::optional<double> kpImpose = ImposedTipFactorAtToe(pValImposees, d);
    // An imposed kp skips the whole choice below, including the equivalent embedment and kp max.
    // Without one, kp starts at 0 and stays there for the pile types that get no tip resistance.
    r->bKpImpose = kpImpose.has_value();
    r->dKp = kpImpose.value_or(0.0);
    const int codeNF = PileCodeNFAtToe(*pPieu);
    if (!r->bKpImpose) {
        status = 0;
        if (methode == 5) {
            // Types 8 to 13 keep kp at 0, and so have no tip resistance under this method.
            if (!(pPieu->nTypeDTU >= 8 && pPieu->nTypeDTU <= 13)) {
                const double rayon = pPieu->GetWidthAtDepth(d) / 2.0;
                // The curves are entered with the embedment over the radius, not the width; a zero
                // radius gives 0 instead of a division by zero.
                const double t = rayon > 0.0 ? pPieu->dHe / rayon : 0.0;
                status = ComputePileKpDTU(&r->dKp, t, categorie, pPieu->nTypeDTU);
            }
        } else if (methode == 3) {
            if (!(pPieu->nTypeF62 >= 11 && pPieu->nTypeF62 <= 13 && !pPieu->bResistancePointe))
                status = ComputePileKpFasc62(&r->dKp, categorie, pPieu->bRefoulement);
        } else if (methode == 10) {
            if (!(codeNF >= 16 && codeNF <= 19 && !pPieu->bResistancePointe)) {
                // Needs Ple* from step 3, and leaves De in the sheet for the ratio below.
                ComputePileEquivalentEmbedment(&r->dDef, &r->dHd, pPieu, pSondage, ple);
                const double plD = pSondage->GetValueAtDepth(d, 1);
                const double emD = pSondage->GetValueAtDepth(d, 2);
                ComputePileKpNF(&r->dKpMax, categorie, codeNF, plD, emD);
                const double b = r->dDimensionBaseRemblai;
                const double rapport = b > 0.0 ? r->dDef / b : 0.0;
                const double kpMax = r->dKpMax;
                // From five widths of embedment kp max applies in full; below that kp grows in a
                // straight line from 1. With kp max 2.35 and a ratio of 3, kp = 1 + 1.35 x 0.6 =
                // 1.81.
                if (rapport >= 5.0) {
                    r->dKp = kpMax;
                } else if (codeNF == 20 && categorie == 6 && plD >= 4.5 && emD >= 80.0) {
                    // In this case kp max is reached after one width, or 1 m for wider piles. A
                    // width of 0.3, De of 0.15 and kp max of 3.5 give 1 + 2.5 x 0.5 = 2.25.
                    const double ref = std::min(b, 1.0);
                    r->dKp = (ref <= 0.0 || r->dDef >= ref) ? kpMax : 1.0 + (kpMax - 1.0) * r->dDef / ref;
                } else {
                    r->dKp = 1.0 + (kpMax - 1.0) * 0.2 * rapport;
                }
                // The halving comes after the embedment rule, so the final kp can be below 1. An
                // imposed kp does not pass here.
                if (pPieu->bVibrofoncage && (codeNF == 12 || codeNF == 13 || codeNF == 15))
                    r->dKp *= 0.5;
            }
        }
        if (status != 0) {
            platform::ShowMessage(10023);
            return false;
        }
    }

    // 6. Tip resistance.
    r->dQp = ple * r->dKp;
    double rb = r->dAirePointe * r->dQp;
    // The reduction acts on the resistance alone: dQp keeps the unreduced pressure, while dQpu and
    // the loads that follow include it.
    if (methode == 3)
        rb *= pPieu->dCoefReducPointe;
    r->dQpu = rb;
    return FinishPileCapacity(r, pPieu, pConfig, pDonnees, rb, r->dQsu, rsC, rsT, codeNF, categorie, true);
}

// Turns the tip and shaft resistances into loads and design values, whatever produced them. rsC
// and rsT arrive already divided by gamma_R;d1 point by point, while rb does not, which is why
// that factor appears only in dRbk. The sheet r must be the same from one depth step to the next,
// as it holds the running sums.
bool CCalculFondProf::FinishPileCapacity(CFeuilleResultat* r, CFondationProf* pPieu, const CConfigSortie* pConfig,
                                         const CDonneesGenerales* pDonnees, double rb, double rs, double rsC,
                                         double rsT, int codeNF, int categoriePointe, bool bTractionParType)
{
    const int methode = pConfig->g_standard;

    // 7. Limit and creep loads; the loads to verify.
    r->dQu = rs + rb;
    // The tip counts for 0.7 in a pile that displaces the soil and 0.5 otherwise: rs = 1.0 and rb
    // = 0.4 give 0.98 or 0.90.
    r->dQc = 0.7 * rs + (pPieu->bRefoulement ? 0.7 : 0.5) * rb;
    using F = CFondationProf;
    const auto& c = pPieu->aCharges;
    // Each value travels with its entry flag, so that a load left blank can be told from a load of
    // 0.
    r->dChargeEluFondMax = c[F::CHARGE_ELU_FOND_MAX].dValeur;
    r->bChargeEluFondMax = c[F::CHARGE_ELU_FOND_MAX].bSaisie;
    r->dChargeEluAccMax = c[F::CHARGE_ELU_ACC_MAX].dValeur;
    r->bChargeEluAccMax = c[F::CHARGE_ELU_ACC_MAX].bSaisie;
    r->dChargeEluSismMax = c[F::CHARGE_ELU_SISM_MAX].dValeur;
    r->bChargeEluSismMax = c[F::CHARGE_ELU_SISM_MAX].bSaisie;
    r->dChargeElsRareMax = c[F::CHARGE_ELS_RARE_MAX].dValeur;
    r->bChargeElsRareMax = c[F::CHARGE_ELS_RARE_MAX].bSaisie;
    r->dChargeElsQpMax = c[F::CHARGE_ELS_QP_MAX].dValeur;
    r->bChargeElsQpMax = c[F::CHARGE_ELS_QP_MAX].bSaisie;
    r->dChargeEluFondMin = c[F::CHARGE_ELU_FOND_MIN].dValeur;
    r->bChargeEluFondMin = c[F::CHARGE_ELU_FOND_MIN].bSaisie;
    r->dChargeEluAccMin = c[F::CHARGE_ELU_ACC_MIN].dValeur;
    r->bChargeEluAccMin = c[F::CHARGE_ELU_ACC_MIN].bSaisie;
    r->dChargeEluSismMin = c[F::CHARGE_ELU_SISM_MIN].dValeur;
    r->bChargeEluSismMin = c[F::CHARGE_ELU_SISM_MIN].bSaisie;
    r->dChargeElsRareMin = c[F::CHARGE_ELS_RARE_MIN].dValeur;
    r->bChargeElsRareMin = c[F::CHARGE_ELS_RARE_MIN].bSaisie;
    r->dChargeElsQpMin = c[F::CHARGE_ELS_QP_MIN].dValeur;
    r->bChargeElsQpMin = c[F::CHARGE_ELS_QP_MIN].bSaisie;

    // 8. Design values of Fascicule 62 (Annex C) and DTU 13.2.
    if (methode == 3) {
        r->dQadmEluFond = r->dQu / 1.4;
        r->dQadmEluAcc = r->dQu / 1.2;
        r->dQadmElsRare = r->dQc / 1.1;
        r->dQadmElsQp = r->dQc / 1.4;
    } else if (methode == 5) {
        // This branch defines two of the four values; the other two are set to 0 so that nothing
        // from an earlier run remains.
        r->dQadmEluAcc = 0.0;
        r->dQadmElsRare = 0.0;
        r->dQadmEluFond = 0.75 * rs + 0.5 * rb;
        r->dQadmElsQp = 0.5 * rs + 0.33 * rb;
    }
    r->dQtu = rs;
    r->dQtc = 0.7 * rs;

    // 9. Traction.
    if (bTractionParType && pPieu->nTypeF62 >= 11 && pPieu->nTypeF62 <= 13) {
        // Design values in traction are stored as negative numbers, whereas dQtu and dQtc above
        // are positive.
        r->dQadmTracEluFond = -rs / 1.4;
        r->dQadmTracEluAcc = -rs / 1.2;
        r->dQadmTracElsRare = -0.7 * rs / 1.1;
        r->dQadmTracElsQp = -0.7 * rs / 1.4;
    } else {
        r->dQadmTracEluFond = -rs / 1.4;
        r->dQadmTracEluAcc = -rs / 1.3;
        r->dQadmTracElsRare = -0.7 * rs / 1.4;
        r->dQadmTracElsQp = 0.0;
    }

    // 10. NF P 94-262 resistances and the traction limit.
    r->dRb = rb;
    r->dRs = rs;
    // Comes after the profile has been built and before the partial factors; a refusal leaves the
    // resistances below unwritten.
    if (!ComputeTractionLimitNF(r, pPieu, rs, pConfig, pDonnees))
        return false;

    // 11-12. Characteristic and design values with the partial factors of the configuration.
    const double gRd1 = pConfig->GetGammaRd1Compression(codeNF, categoriePointe);
    const double gRd2c = pConfig->GetGammaRd2Compression();
    const double gRd2t = pConfig->GetGammaRd2Traction();
    // The same condition as in the choice of kp, repeated because an imposed kp can give rb a
    // value even for these codes; the characteristic tip resistance is then still 0.
    const bool sansPointe = codeNF >= 16 && codeNF <= 19 && !pPieu->bResistancePointe;
    r->dRbk = sansPointe ? 0.0 : rb / (gRd1 * gRd2c);
    const int pas = static_cast<int>(r->dIndicePasRs);
    // At step 0 this is rsC divided by gamma_R;d2; at later steps the increase since the previous
    // one is divided and added. The previous step must therefore have been run on this sheet.
    r->dRsk = AccumulateResistanceStep(rsC, r->vRsCumule, r->vRsIncrement, r->vRskCumule, pas, gRd2c);
    r->dRskTrac = AccumulateResistanceStep(rsT, r->vRsTracCumule, r->vRsTracIncrement, r->vRskTracCumule, pas, gRd2t);
    r->dRcdEluFond = r->dRbk / pConfig->GetGammaBDurable() + r->dRsk / pConfig->GetGammaSDurable();
    r->dRcdEluAcc = r->dRbk / pConfig->GetGammaBAccidental() + r->dRsk / pConfig->GetGammaSAccidental();
    r->dRcdEluSism = r->dRbk / pConfig->GetGammaBSeismic() + r->dRsk / pConfig->GetGammaSSeismic();
    r->dRtdEluFond = r->dRskTrac / pConfig->GetGammaStDurable();
    r->dRtdEluAcc = r->dRskTrac / pConfig->GetGammaStAccidental();
    r->dRtdEluSism = r->dRskTrac / pConfig->GetGammaStSeismic();
    // The same weights as for dQc, applied to the characteristic resistances.
    r->dRccrk = 0.7 * r->dRsk + (pPieu->bRefoulement ? 0.7 : 0.5) * r->dRbk;
    r->dRtcrk = 0.7 * r->dRskTrac;
    r->dRccrdCar = r->dRccrk / pConfig->GetGammaCrCharacteristic();
    r->dRccrdQp = r->dRccrk / pConfig->GetGammaCrQuasiPermanent();
    r->dRtcrdCar = r->dRtcrk / pConfig->GetGammaCrtCharacteristic();
    r->dRtcrdQp = r->dRtcrk / pConfig->GetGammaCrtQuasiPermanent();

    // 13. NF P 94-262: the design values are those resistances.
    if (methode == 10) {
        // These replace whatever the sheet held, since step 8 writes nothing for method 10.
        r->dQadmEluSism = r->dRcdEluSism;
        r->dQadmEluAcc = r->dRcdEluAcc;
        r->dQadmEluFond = r->dRcdEluFond;
        r->dQadmElsRare = r->dRccrdCar;
        r->dQadmElsQp = r->dRccrdQp;
    }

    // 14. Head load of the load-settlement curve (kN), from the chosen design value.
    if (!pPieu->bVerifierCharges) {
        // The order of this table is the meaning of nChargeTassement: 0 for the quasi-permanent
        // value up to 4 for the seismic one. An index outside it keeps the load the pile already
        // had, as does a pile whose own loads are verified.
        const double valeurs[5] = {r->dQadmElsQp, r->dQadmElsRare, r->dQadmEluFond, r->dQadmEluAcc, r->dQadmEluSism};
        if (pPieu->nChargeTassement >= 0 && pPieu->nChargeTassement <= 4)
            pPieu->dChargeTassement = RoundToDecimals(1000.0 * valeurs[pPieu->nChargeTassement], 4);
    }
    r->dChargeTassement = pPieu->dChargeTassement;

    // 15. Concrete.
    if (pPieu->bVerifierBeton) {
        const int st = methode == 10 ? ComputeMaterialStrengthEC7(r, pPieu) : ComputeMaterialStrength(r, pPieu, pConfig);
        if (st != 0)
            return false;
    }
    return true;
}

// ====================================================================== concrete

namespace {

// Least dimension d of the section: the head width, the base width of an enlarged base, the length of an
// elongated section.
double LeastDimension(const CFondationProf& p)
{
    // The result feeds both the test for small sections and the slenderness ratio, so the smallest
    // of the dimensions is the cautious choice.
    double d = p.GetWidthAtDepth(p.GetHeadDepth());
    if (p.bLargeurBaseDifferente)
        d = std::min(d, p.GetWidthAtDepth(p.dProfBase));
    if (!p.bSectionCirculaire)
        d = std::min(d, p.dL);
    return d;
}

double LeastArea(const CFondationProf& p)
{
    return std::min(p.GetAreaAtDepth(p.GetHeadDepth()), p.GetAreaAtDepth(p.dProfBase));
}

} // namespace

int CCalculFondProf::ComputeMaterialStrength(CFeuilleResultat* r, const CFondationProf* pPieu,
                                             const CConfigSortie* pConfig)
{
    const int methode = pConfig->g_standard;
    // Any other method gives -1, which the test below refuses.
    const int groupe = methode == 3 ? pPieu->nGroupeBetonF62 : methode == 5 ? pPieu->nGroupeBetonDTU : -1;
    const bool valide = (methode == 3 && groupe >= 0 && groupe <= 13) || (methode == 5 && groupe >= 0 && groupe <= 9);
    if (!valide) {
        // Without a concrete group k1, k2 and the limit are not defined: fc* would be computed from stale
        // values (or divided by zero). The check is refused and its values are cleared.
        r->dK1Beton = r->dK2Beton = r->dFcLimite = r->dFcEtoile = r->dFtj = r->dEij = r->dEvj = 0.0;
        r->dContrainteEls = r->dContrainteElu = r->dResistanceMateriauEls = 0.0;
        platform::ShowMessage(10253);
        return 1;
    }
    const double d = LeastDimension(*pPieu);
    const double fc28 = pPieu->dFc28;
    double k1 = 1.0, k2 = 1.0, limite = fc28;
    // Fascicule 62 Annex G / DTU 13.2 art. 4.2: k1 by execution group, k2 for small sections.
    switch (groupe) {
    case 0: case 3: k1 = 1.0; limite = fc28; k2 = 1.0; break;
    case 1: case 2: k1 = 1.15; limite = methode == 3 ? 30.0 : fc28; k2 = 1.0; break;
    case 4: k1 = 1.2; limite = fc28; k2 = 1.0; break;
    default: {
        if (methode == 3) {
            limite = 25.0;
            // In this branch the groups are 5 to 13 for method 3 and 5 to 9 for method 5, the
            // lower ones having their own cases above.
            k1 = groupe == 10 ? 1.5 : groupe == 12 ? 1.05 : 1.2;
        } else {
            limite = fc28;
            k1 = groupe == 7 ? 1.2 : 1.3;
        }
        // For d = 0.5 m, a length of 12 m gives a ratio of 0.042 and k2 = 1.35 - 0.25 = 1.10; a
        // length of 8 m gives 0.0625 and k2 = 1.05.
        const double rapport = pPieu->dLongueur > 0.0 ? d / pPieu->dLongueur : 0.0;
        if (rapport < 0.05)
            k2 = d < 0.6 ? 1.35 - d / 2.0 : 1.05;
        else if (rapport == 0.05)
            k2 = 1.05;
        else
            k2 = d < 0.6 ? 1.3 - d / 2.0 : 1.0;
        break;
    }
    }
    r->dK1Beton = k1;
    r->dK2Beton = k2;
    r->dFcLimite = limite;
    // With fc28 = 30, a limit of 25, k1 = 1.5 and k2 = 1.1, fc* = 25 / 1.65 = 15.15. The tensile
    // strength and the moduli below follow from this reduced value, not from fc28.
    const double fc = std::min(limite, fc28) / (k1 * k2);
    r->dFcEtoile = fc;
    r->dFtj = 0.6 + 0.06 * fc;
    r->dEij = 11000.0 * std::cbrt(fc);
    r->dEvj = 3700.0 * std::cbrt(fc);
    r->dContrainteEls = (methode == 5 && pPieu->bControleRenforce ? 0.36 : 0.3) * fc;
    r->dContrainteElu = 0.6 * fc;
    // The smaller of the head and toe areas carries the stress, so an enlarged base does not raise
    // the result.
    r->dResistanceMateriauEls = LeastArea(*pPieu) * r->dContrainteEls;
    return 0;
}

int CCalculFondProf::ComputeMaterialStrengthEC7(CFeuilleResultat* r, const CFondationProf* pPieu)
{
    const double d = LeastDimension(*pPieu);
    const double rapport = pPieu->dLongueur > 0.0 ? d / pPieu->dLongueur : 0.0;
    const int code = pPieu->nTypeNF;
    // NF P 94-262 Annex Q: k2 for small sections of the cast-in-place classes.
    double k2 = 1.0;
    // For the other codes k2 stays 1. So it does for a section of at least 0.6 m whose ratio to
    // the length is 0.05 or more.
    const bool petiteSection = (code >= 0 && code <= 6) || code == 9 || code == 10 || code == 16;
    if (petiteSection) {
        if (d < 0.6 && rapport < 0.05)
            k2 = 1.35 - d / 2.0;
        else if (rapport < 0.05)
            k2 = 1.05;
        else if (d < 0.6)
            k2 = 1.3 - d / 2.0;
    }
    double k1, limite;
    if (code == 20) {
        k1 = 1.05;
        limite = 40.0;
    } else if (pPieu->nGroupeBetonNF == 1) {
        k1 = 1.35;
        limite = 30.0;
    } else {
        k1 = (pPieu->nGroupeBetonNF == 0 && pPieu->bTubeBetonneASec) ? 1.2 : 1.3;
        limite = 35.0;
    }
    // Must come after both factors have been chosen, since it overrides them; the strength limit
    // still applies.
    if (!pPieu->bBetonStructural)
        k1 = k2 = 1.0;
    const double k3 = pPieu->bControleRenforce ? 1.2 : 1.0;
    const double fc28 = pPieu->dFc28;
    const double fcd = std::min(limite, fc28) / (k1 * k2);
    r->dK1Beton = k1;
    r->dK2Beton = k2;
    r->dK3Beton = k3;
    r->dCmax = limite;
    r->dFcd = fcd;
    r->dContrainteEls = 0.3 * k3 * fcd;
    // The cap matters when k3 is 1.2 and k1 and k2 are 1: with fc28 = 25, 0.6 x 1.2 x 25 = 18 is
    // brought down to 15.
    r->dContrainteElu = std::min(0.6 * k3 * fcd, 0.6 * fc28);
    const double aire = LeastArea(*pPieu);
    r->dResistanceMateriauEls = aire * r->dContrainteEls;
    r->dResistanceMateriauElu = aire * r->dContrainteElu;
    return 0;
}
