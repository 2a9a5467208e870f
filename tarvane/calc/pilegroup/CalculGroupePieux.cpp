/*
 * Solves a group of piles joined by a cap: from load cases given at the group origin it finds the
 * cap's displacement, each pile's head forces and its lateral profiles. ComputePileGroup drives
 * the work. It prepares soundings and capacities per pile, shares the load equally as a first
 * guess, then repeats passes that take secant head stiffnesses at the latest head torsors, solve
 * the 6 by 6 cap system and compare the new torsors with the old. The calculation object carries
 * the soundings and the case count between steps, so PreparePileSoundings and
 * ComputePileCapacities must run before the stiffness and solving steps.
 */
#include "tarvane/calc/pilegroup/CalculGroupePieux.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>

#include <boost/numeric/ublas/lu.hpp>
#include <boost/numeric/ublas/matrix.hpp>
#include <boost/numeric/ublas/vector.hpp>
#include <boost/numeric/ublas/storage.hpp>

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/pilegroup/CalculPieuIsole.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/ResultatsGroupePieux.h"
#include "tarvane/model/ResultatsLateraux.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/Torseur.h"

namespace ublas = boost::numeric::ublas;
using Matrix = ublas::c_matrix<double, 6, 6>;
using Vector = ublas::c_vector<double, 6>;

namespace {

// Reads an entry that may be absent: an index past the end gives the fallback, so per-pile and
// per-case lists may be shorter than the counts. T is deduced from both the vector and the
// fallback, which must agree; a list of doubles needs 90.0, as 90 would not compile.
template <typename T>
T ValueAt(const std::vector<T>& v, std::size_t i, T fallback)
{
    return i < v.size() ? v[i] : fallback;
}

// Chosen ahead of the template for vector<bool>, whose elements are packed bits; the cast makes
// both branches a plain bool.
bool ValueAt(const std::vector<bool>& v, std::size_t i, bool fallback)
{
    return i < v.size() ? static_cast<bool>(v[i]) : fallback;
}

// Numbers the torsor's components 0 to 5 so that CheckConvergenceAndRelax can loop over them. The
// order must stay that of SetComponent, and an index outside 0 to 4 reads dMz.
double Component(const CTorseur& t, int j)
{
    switch (j) {
    case 0: return t.dFx;
    case 1: return t.dFy;
    case 2: return t.dFz;
    case 3: return t.dMx;
    case 4: return t.dMy;
    default: return t.dMz;
    }
}

// Writes with the same numbering as Component; a different order here would store an averaged
// force in another component.
void SetComponent(CTorseur& t, int j, double value)
{
    switch (j) {
    case 0: t.dFx = value; break;
    case 1: t.dFy = value; break;
    case 2: t.dFz = value; break;
    case 3: t.dMx = value; break;
    case 4: t.dMy = value; break;
    default: t.dMz = value; break;
    }
}

// Transformation of pile p: columns are the pile's local axes (axial, transverse 1 horizontal,
// transverse 2 in the vertical plane of the axis, then the three rotations) expressed in the group's
// internal order (X, -Z, Y) about the group origin, the head at (x, y, z).
Matrix PileTransformation(double alphaDegrees, double betaDegrees, double x, double y, double z)
{
    const double a = DegreesToRadians(alphaDegrees), b = DegreesToRadians(betaDegrees);
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    Matrix m(6, 6);
    // No later line assigns rows 0 to 2 of columns 3 to 5: a local moment gives no group force,
    // and this clear is what makes that block zero.
    m.clear();
    m(0, 0) = ca * cb;  m(0, 1) = sb;  m(0, 2) = sa * cb;
    m(1, 0) = -sa;      m(1, 1) = 0.0; m(1, 2) = ca;
    m(2, 0) = ca * sb;  m(2, 1) = -cb; m(2, 2) = sa * sb;
    // These three rows are the moments r x F of the unit local forces acting at (x, y, z), in the
    // order Mx, -Mz, My. With alpha 90, beta 0 and x = 2, m(5, 0) is -2: a unit axial force at
    // that head gives My = z Fx - x Fz = -2.
    m(3, 0) = -z * ca * sb + y * sa;     m(3, 1) = z * cb;          m(3, 2) = -z * sa * sb - y * ca;
    m(4, 0) = y * ca * cb - x * ca * sb; m(4, 1) = y * sb + x * cb; m(4, 2) = y * sa * cb - x * sa * sb;
    m(5, 0) = z * ca * cb - x * sa;      m(5, 1) = z * sb;          m(5, 2) = x * ca + z * sa * cb;
    // The rotation block repeats the direction cosines of rows 0 to 2, since moments turn with the
    // axes just as forces do.
    m(3, 3) = ca * cb; m(3, 4) = sb;  m(3, 5) = sa * cb;
    m(4, 3) = -sa;     m(4, 4) = 0.0; m(4, 5) = ca;
    m(5, 3) = ca * sb; m(5, 4) = -cb; m(5, 5) = sa * sb;
    return m;
}

// The local head stiffness of a pile from its ten terms.
Matrix PileStiffness(const std::vector<double>& k)
{
    Matrix s(6, 6);
    s.clear();
    // A short or empty row gives zero terms, hence a pile that adds nothing to the cap stiffness
    // and whose own matrix Invert refuses.
    auto term = [&](std::size_t i) { return ValueAt(k, i, 0.0); };
    s(0, 0) = term(0);
    s(1, 1) = term(1);
    s(1, 5) = term(2);
    s(2, 2) = term(3);
    // ComputeCaseStiffnesses hands over the coupling terms as absolute values, so their signs are
    // set here alone: minus in the plane of local axis 2, plus in that of axis 1.
    s(2, 4) = -term(4);
    s(3, 3) = term(5);
    s(4, 2) = -term(6);
    s(4, 4) = term(7);
    s(5, 1) = term(8);
    s(5, 5) = term(9);
    return s;
}

// Inverse by LU factorisation with row pivoting; false for a singular (or not finite) matrix. A pivot
// that is only the round-off of the other terms counts as zero: a cap that nothing holds in one direction
// (vertical piles without lateral soil, whose lateral runs give terms of the order of their round-off)
// would otherwise move thousands of kilometres that way.
bool Invert(const Matrix& m, Matrix& inverse)
{
    // The largest absolute term sets the scale for the pivot test below. Finiteness is tested in
    // the same loop because a NaN would slip through std::max unnoticed.
    double largest = 0.0;
    for (std::size_t i = 0; i < m.size1(); ++i)
        for (std::size_t j = 0; j < m.size2(); ++j) {
            if (!std::isfinite(m(i, j)))
                return false;
            largest = std::max(largest, std::fabs(m(i, j)));
        }
    // The factorisation overwrites its argument, so it works on a copy; the caller still needs m,
    // as the group stiffness is stored after being inverted.
    Matrix lu(m);
    ublas::permutation_matrix<std::size_t, ublas::bounded_array<std::size_t, 6>> pivots(lu.size1());
    // A non-zero return marks an exactly zero pivot. Pivots that are tiny but not zero pass this
    // test and are caught by the loop below.
    if (ublas::lu_factorize(lu, pivots) != 0)
        return false;
    constexpr double kRoundOff = 1e-12;
    for (std::size_t i = 0; i < lu.size1(); ++i)
        if (!(std::fabs(lu(i, i)) > kRoundOff * largest))
            return false;
    inverse = ublas::identity_matrix<double>(lu.size1());
    ublas::lu_substitute(lu, pivots, inverse);
    for (std::size_t i = 0; i < inverse.size1(); ++i)
        for (std::size_t j = 0; j < inverse.size2(); ++j)
            if (!std::isfinite(inverse(i, j)))
                return false;
    return true;
}

// The pile-type label shown in message 10096: that of a fresh pile record holding only the pile's codes.
std::string PileTypeLabel(const CFondationProf& pile, int standard, int testKind)
{
    CFondationProf fresh;
    fresh.nTypeF62 = pile.nTypeF62;
    if (standard == 10)
        fresh.nTypeNF = (pile.nTypeNF == 16 || pile.nTypeNF == 17) ? pile.nTypeMicropieu : pile.nTypeNF;
    return fresh.GetHeadPileTypeLabel(testKind, standard);
}

bool InList(int value, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == value)
            return true;
    return false;
}

// Tells whether a pile type is refused in soil code s. t is the pile's nTypeF62, k its nTypeNF and
// kSecond its nTypeMicropieu, as passed by PreparePileSoundings. Two rules on t hold whatever the
// standard, one applies to standard 3 only, and those on k and kSecond to standard 10 only. Any
// match refuses the pile, so the order of the tests does not change the answer.
bool PileUnsuitedToSoil(int standard, int t, int k, int kSecond, int s)
{
    if (standard == 3 && (t == 0 || t == 4) && InList(s, {3, 4, 5}))
        return true;
    if ((t == 10 || t == 13) && (s == 0 || s == 6))
        return true;
    if ((s == 11 || s == 12) && InList(t, {2, 3, 7, 8, 9, 11, 12}))
        return true;
    if (standard == 10) {
        if (k == 4)
            return true;
        // kSecond counts only when k is 16 or 17; for other values of k it is ignored. With k = 16
        // and kSecond = 4, soil code 5 is refused and soil code 2 is not.
        if (kSecond == 4 && (k == 16 || k == 17) && InList(s, {3, 4, 5, 6}))
            return true;
        // One list serves both the direct code and the one reached through 16 or 17, so the two
        // rules for soil code 6 stay alike. For s = 6, k = 7 is refused, and so is k = 17 with
        // kSecond = 7.
        const std::initializer_list<int> bored = {2, 3, 6, 7, 8, 9, 10, 11};
        if (s == 6 && InList(k, bored))
            return true;
        if (s == 6 && (k == 16 || k == 17) && InList(kSecond, bored))
            return true;
    }
    return false;
}

// Stepwise code of column 4 of the group sounding at depth z.
int GroupSoilCode(const CValPressio& sounding, double z)
{
    int code = 0;
    GetColumnCodeAtDepth(&code, z, &sounding, 4);
    return code;
}

template <typename T>
void SizeTable(std::vector<std::vector<T>>& table, std::size_t cases)
{
    table.resize(cases);
}

} // namespace

// Rewrites the group's sounding and imposed values along each pile's own axis, then checks the
// pile type against the soils it meets. The results stay in members that the capacity, stiffness
// and lateral steps index by pile. It stops at the first unsuitable pile with message 10096 and
// returns false, leaving later piles' entries unfilled.
bool CCalculGroupePieux::PreparePileSoundings(CGroupePieux& group, const CConfigSortie& config,
                                              const CValPressio& groupSounding, const CValImposees& groupImposed)
{
    const auto piles = static_cast<std::size_t>(std::max(group.nNbPieux, 0));
    m_axisSoundings.resize(piles);
    m_capacitySoundings.resize(piles);
    m_axisImposedValues.resize(piles);
    const int points = groupSounding.Count();
    const int intervals = groupImposed.Count();
    for (std::size_t p = 0; p < piles; ++p) {
        // A vertical depth divided by the sine of the angle to the horizontal becomes a length
        // along the pile. At 30 degrees the sine is 0.5, so a point at 5 m lies 10 m down the
        // axis; at the default 90 degrees depths are unchanged. The division needs an angle whose
        // sine is not zero.
        const double sine = std::sin(DegreesToRadians(ValueAt(group.vAngleHorizontal, p, 90.0)));
        CValPressio local;
        local.Clear();
        m_capacitySoundings[p].Clear();
        local.bValeurUniforme = groupSounding.bValeurUniforme;
        local.dValeurUniforme = groupSounding.dValeurUniforme;
        {
            // Appended in linear time (the points of each add, one after the other, as AddPoint gives them).
            CValPressioAppender toAxis(local);
            CValPressioAppender toCapacity(m_capacitySoundings[p]);
            for (int j = 0; j < points; ++j) {
                const auto ju = static_cast<std::size_t>(j);
                const double z = groupSounding.vProfondeur[ju] / sine;
                toAxis.AddPoint(z, groupSounding.vValeur1[ju], groupSounding.vValeur2[ju], groupSounding.vValeur3[ju],
                                groupSounding.vValeur4[ju], groupSounding.vValeur5[ju], 1.0, false);
                // The capacity sounding takes columns 1, 2 and 4 only, at the same axis depths as
                // the full one, which serves the lateral runs.
                toCapacity.AddPoint3(z, groupSounding.vValeur1[ju], groupSounding.vValeur2[ju], groupSounding.vValeur4[ju]);
            }
        }
        m_axisSoundings[p] = local;
        CValImposees imposed;
        imposed.Clear();
        for (int k = 0; k < intervals; ++k) {
            const auto ku = static_cast<std::size_t>(k);
            // Both ends of an interval are stretched by the same sine as the sounding points, so
            // imposed values stay against the layers they were given for.
            imposed.AddInterval(groupImposed.vProfHaut[ku] / sine, groupImposed.vProfBas[ku] / sine,
                                groupImposed.vQs[ku], groupImposed.vnImposerQs[ku], groupImposed.vKp[ku],
                                groupImposed.vnImposerKp[ku]);
        }
        m_axisImposedValues[p] = imposed;

        // A pile counted in nNbPieux but without a record still gets its soundings; only the check
        // of its type is skipped.
        if (p >= group.vPieux.size())
            continue;
        const CFondationProf& pile = group.vPieux[p];
        const CValPressio& axis = m_axisSoundings[p];
        for (int j = 0; j < axis.Count(); ++j) {
            const double z = axis.vProfondeur[static_cast<std::size_t>(j)];
            // The sounding depth and the pile length are both measured along the axis here.
            // Leaving the loop, rather than skipping the point, relies on the points being in
            // order of increasing depth.
            if (z > pile.dLongueur)
                break;
            const int s = GroupSoilCode(groupSounding, z);
            if (PileUnsuitedToSoil(config.g_standard, pile.nTypeF62, pile.nTypeNF, pile.nTypeMicropieu, s)) {
                double index = s;
                const std::string formation =
                    GetFormationName(index, config.g_standard, std::span<const std::vector<std::string>>(
                                                                   g_choiceLists.data(), 3));
                platform::ShowMessage(platform::FormatChecked(GetText(10096), formation, static_cast<int>(p) + 1,
                                                              PileTypeLabel(pile, config.g_standard,
                                                                            config.g_testKind)),
                                      platform::MessageIcon::Warning);
                return false;
            }
        }
    }
    return true;
}

// Computes each pile's capacity once, then copies into every load case the pair of values that
// matches its situation. The tables are indexed by case, then pile, and start at zero, so a pile
// without a record or a prepared sounding keeps 0. PreparePileSoundings must have filled the
// soundings and imposed values beforehand.
bool CCalculGroupePieux::ComputePileCapacities(CGroupePieux& group, const CValPressio& /*groupSounding*/,
                                               const CConfigSortie& config)
{
    // Stored for ComputePileStiffnesses and SolveLoadCases, which read the member instead of
    // asking the group again. Called before this method, they would work with whatever count was
    // there.
    m_loadCaseCount = group.GetLoadCaseCount();
    const auto cases = static_cast<std::size_t>(m_loadCaseCount);
    const auto piles = static_cast<std::size_t>(std::max(group.nNbPieux, 0));
    m_result->vvRcPieuCas.assign(cases, std::vector<double>(piles, 0.0));
    m_result->vvRtPieuCas.assign(cases, std::vector<double>(piles, 0.0));
    for (std::size_t p = 0; p < piles && p < group.vPieux.size() && p < m_capacitySoundings.size(); ++p) {
        CCalculFondProf calcul;
        CFeuilleResultat local;
        CDonneesGenerales data;
        // A pile of a group gets no soil-cone traction limit: the cone of one pile overlaps its neighbours'.
        data.bLimiterFrottementTraction = false;
        data.bSolCoherent = false;
        // A reference, not a copy: the evaluated section formulas stay in the group's own record
        // for the steps that follow.
        CFondationProf& pile = group.vPieux[p];
        pile.EvaluateSectionFormulas();
        // The six cumulative and incremental tables are given a first entry of 0 before the
        // capacity computation receives the sheet.
        for (auto* steps : {&local.vRsCumule, &local.vRsIncrement, &local.vRskCumule, &local.vRsTracCumule,
                            &local.vRsTracIncrement, &local.vRskTracCumule})
            steps->push_back(0.0);
        if (!calcul.ComputePileCapacity(&local, &pile, &m_capacitySoundings[p], &m_axisImposedValues[p], &data,
                                        &config))
            return false;
        const bool nf = config.g_standard == 10;
        for (std::size_t c = 0; c < cases; ++c) {
            double rc = 0.0, rt = 0.0;
            // A case without a situation reads -1, falls to the default and gets zero capacities.
            // Situations 0 and 1 share the same pair, and situation 5 has values under standard 10
            // only, zero elsewhere. Situation 3 under standard 10 takes dRcdEluFond and
            // dRtdEluFond, under another standard dQadmEluFond and dQadmTracEluFond.
            switch (ValueAt(group.vnSituation, c, -1)) {
            case 0:
            case 1:
                rc = nf ? local.dRccrdQp : local.dQadmElsQp;
                rt = nf ? local.dRtcrdQp : local.dQadmTracElsQp;
                break;
            case 2:
                rc = nf ? local.dRccrdCar : local.dQadmElsRare;
                rt = nf ? local.dRtcrdCar : local.dQadmTracElsRare;
                break;
            case 3:
                rc = nf ? local.dRcdEluFond : local.dQadmEluFond;
                rt = nf ? local.dRtdEluFond : local.dQadmTracEluFond;
                break;
            case 4:
                rc = nf ? local.dRcdEluAcc : local.dQadmEluAcc;
                rt = nf ? local.dRtdEluAcc : local.dQadmTracEluAcc;
                break;
            case 5:
                rc = nf ? local.dRcdEluSism : 0.0;
                rt = nf ? local.dRtdEluSism : 0.0;
                break;
            default:
                break;
            }
            m_result->vvRcPieuCas[c][p] = rc;
            m_result->vvRtPieuCas[c][p] = rt;
        }
    }
    return true;
}

// Refreshes the ten head stiffness terms of every pile for each case, using the head torsors the
// results hold at that moment: the equal share on the first pass, the solved and possibly averaged
// ones afterwards. Needs m_loadCaseCount from ComputePileCapacities. The first failing case ends
// the whole step.
bool CCalculGroupePieux::ComputePileStiffnesses(CGroupePieux& group, const CValPressio& /*groupSounding*/,
                                                const CConfigSortie& config)
{
    const auto cases = static_cast<std::size_t>(std::max(m_loadCaseCount, 0));
    m_result->vvvRaideursTete.resize(cases);
    for (std::size_t c = 0; c < cases && c < m_result->vResultatsGroupePieux.size(); ++c) {
        double factor = ValueAt(group.vdValeurCas, c, 2.0);
        if (!ComputeCaseStiffnesses(m_result->vvvRaideursTete[c], group, config, m_result->vResultatsGroupePieux[c],
                                    ValueAt(group.vnSituation, c, 0), ValueAt(group.vnOptionCas, c, 0),
                                    ValueAt(group.vbOptionCas, c, false), factor))
            return false;
    }
    return true;
}

// Fills one case's row, ten terms per pile, in the order PileStiffness reads them: 0 axial, 1 and
// 3 transverse, 5 torsion, 7 and 9 rotational, and 2, 4, 6 and 8 coupling. Each term is a secant
// at the pile's present head load, which is why the whole calculation has to iterate.
bool CCalculGroupePieux::ComputeCaseStiffnesses(std::vector<std::vector<double>>& row, CGroupePieux& group,
                                                const CConfigSortie& config, CResultatsGroupePieux& caseResults,
                                                int kind, int duration, bool secondPlateau, double& factor)
{
    const auto piles = static_cast<std::size_t>(std::max(group.nNbPieux, 0));
    row.resize(piles);
    for (std::size_t p = 0; p < piles && p < group.vPieux.size(); ++p) {
        std::vector<double>& k = row[p];
        k.resize(10, 0.0);
        const CTorseur h = ValueAt(caseResults.vTorseursTete, p, CTorseur());
        const int pile = static_cast<int>(p);
        // Has to come first: it evaluates the section formulas of the pile record and stores in
        // dChargeTassement the load that the message below quotes.
        k[0] = ComputeAxialStiffness(group, pile, h.dFx, h.dFy, h.dFz, m_axisSoundings[p], m_axisImposedValues[p],
                                     config, duration, secondPlateau, factor);
        CFondationProf& pp = group.vPieux[p];
        // The elastic column that stands for a settlement not obtained is multiplied by the pile's section
        // coefficient: at 0 or below the cap would rest on nothing, or be pulled down, along the pile.
        if (!(k[0] > 0.0) || !std::isfinite(k[0])) {
            ShowCalcText(47707, FormatText(47707, pile + 1, k[0], pp.dChargeTassement, GetText(1997).c_str(),
                                           pp.dSection3));
            return false;
        }
        // A duration of 1 selects the long-term modulus, any other value the short-term one. It is
        // written into the record because the lateral runs below copy that record.
        const double e = duration == 1 ? pp.dEyLongTerme : pp.dEyCourtTerme;
        pp.dModuleYoung = e;
        // Torsion: 2.5 G It / L, G = E / (2 (1 + nu)) in kPa, It from cm4 to m4.
        const double g = e * 1000.0 / (2.0 * (pp.dSection4 + 1.0));
        // Dividing by 1e8 turns cm4 into m4. With E = 30000 MPa and nu = 0.2, g is 12.5e6 kPa;
        // with It = 1e6 cm4 (0.01 m4) and L = 10 m the term is 12.5e6 x 2.5 x 0.01 / 10 = 31250
        // kN.m/rad.
        k[5] = g * 2.5 * pp.dIt / (pp.dLongueur * 1e8);
        // The outputs are passed in the order 3, 1, 6, 8 to match the parameter names k3, k1, k6,
        // k8; the next call does the same with 7, 9, 2, 4. All are plain double references, so a
        // swap would compile without notice.
        if (!ComputeLateralStiffnessTerms(k[3], k[1], k[6], k[8], group, pile, m_axisSoundings[p],
                                          m_axisImposedValues[p], kind, duration, secondPlateau, factor, h.dFx, h.dFy,
                                          h.dFz))
            return false;
        if (!ComputeRotationalStiffnessTerms(k[7], k[9], k[2], k[4], group, pile, m_axisSoundings[p],
                                             m_axisImposedValues[p], kind, duration, secondPlateau, factor, h.dMx,
                                             h.dMy, h.dMz))
            return false;
        // The ratios carry signs that depend on the axes of the single-pile analysis. They are
        // dropped here and PileStiffness puts back those of the local frame. The axial, transverse
        // and torsion terms keep the sign they were computed with.
        for (std::size_t j : {2u, 4u, 6u, 7u, 8u, 9u})
            k[j] = std::fabs(k[j]);
    }
    return true;
}

// Returns load over settlement for the pile at its present head load, or the elastic column A E /
// L when no usable settlement comes back. The record's load and modulus are overwritten on the
// way. The result may still be negative or not finite, which the caller tests for.
double CCalculGroupePieux::ComputeAxialStiffness(CGroupePieux& group, int pile, double n, double /*v1*/,
                                                 double /*v2*/, const CValPressio& /*axisSounding*/,
                                                 const CValImposees& imposed, const CConfigSortie& config,
                                                 int duration, bool /*secondPlateau*/, double /*factor*/)
{
    const auto p = static_cast<std::size_t>(pile);
    CFondationProf& pp = group.vPieux[p];
    // A secant needs a load that is not zero. An axial force below 0.001 in size, of either sign,
    // is replaced by +0.01, so an unloaded pile still gets the stiffness of the start of its
    // curve.
    double load = n;
    if (std::fabs(load) < 0.001)
        load = 0.01;
    pp.dChargeTassement = load;
    pp.EvaluateSectionFormulas();
    const double e = duration == 1 ? pp.dEyLongTerme : pp.dEyCourtTerme;
    pp.dModuleYoung = e;
    // The secant stiffness of the pile's load-settlement behaviour under its head load (Frank and Zhao
    // transfer laws, the tip resistance computed for this pile); a computation that fails or does not
    // converge leaves the elastic column below.
    CFeuilleResultat local;
    CDonneesGenerales data;
    // When m_axialSettlement is set it replaces the built-in computation. It must then fill
    // bTassementCalcule and dTassementPieu in the local sheet just as the other does, otherwise
    // the elastic column is used.
    const bool settled =
        m_axialSettlement ? m_axialSettlement(local, pp, m_capacitySoundings[p], imposed, data, config)
                          : CCalculFondProf().ComputeLoadSettlementFZ(&local, &pp, &m_capacitySoundings[p], &imposed,
                                                                      &data, &config, true, false);
    // A settlement not obtained here is no failure of the group: why it failed (a depth the sounding does
    // not reach) is not the reason of a step that fails later in the group.
    ForgetStepReason();
    // The settlement is in millimetres: 500 kN over 5 mm gives 500 / 0.005 = 100000 kN/m. A
    // settlement of exactly zero is turned away here because it would divide by zero.
    if (settled && local.bTassementCalcule && local.dTassementPieu != 0.0 && std::isfinite(local.dTassementPieu))
        return load / (local.dTassementPieu / 1000.0);
    // The elastic column: A E / L with the head section.
    return group.GetPileHeadArea(pile) * pp.dSection3 * e * 1000.0 / pp.dLongueur;
}

// Loads the head with the two transverse forces in a single lateral run and divides the shear and
// moment found at the head by the head deflection. The X results belong to local axis 2 and give
// k3 and k6; the Y results belong to local axis 1 and give k1 and k8.
bool CCalculGroupePieux::ComputeLateralStiffnessTerms(double& k3, double& k1, double& k6, double& k8,
                                                      CGroupePieux& group, int pile, const CValPressio& axisSounding,
                                                      const CValImposees& imposed, int kind, int duration,
                                                      bool secondPlateau, double factor, double /*n*/, double v1,
                                                      double v2)
{
    // The secant stiffness of a nearly unloaded head is taken at 2 kN.
    const double f1 = std::fabs(v1) < 2.0 ? 2.0 : v1;
    const double f2 = std::fabs(v2) < 2.0 ? 2.0 : v2;
    PileLateral out;
    // f2 is passed before f1 because the single pile's X axis is local axis 2. No moment is
    // applied, yet a head moment is read back under this head condition; divided by the deflection
    // it gives the coupling terms.
    if (!RunPileLateral(group, pile, axisSounding, imposed, f2, f1, 0.0, 0.0, 0.0, 3, kind, duration, secondPlateau,
                        factor, out))
        return false;
    // Entry 0 of each profile is the head. An empty profile reads as 0 and is refused by the test
    // below, before any division.
    const double yX = ValueAt(out.deflectionsX, 0, 0.0);
    const double yY = ValueAt(out.deflectionsY, 0, 0.0);
    if (yX == 0.0 || yY == 0.0) {
        platform::ShowMessage(platform::FormatChecked(GetText(10231), pile + 1), platform::MessageIcon::Warning);
        return false;
    }
    k6 = ValueAt(out.momentsX, 0, 0.0) / yX;
    k3 = ValueAt(out.shearsX, 0, 0.0) / yX;
    // momentsY comes back with its sign reversed: -(Y moment) is that value.
    k8 = ValueAt(out.momentsY, 0, 0.0) / yY;
    k1 = ValueAt(out.shearsY, 0, 0.0) / yY;
    return true;
}

// The counterpart for rotations: applies the two head moments, then divides moment and shear at
// the head by the rotation. The moments are raised and the analysis run again, up to 100 times, as
// long as either rotation comes back as exactly zero.
bool CCalculGroupePieux::ComputeRotationalStiffnessTerms(double& k7, double& k9, double& k2, double& k4,
                                                         CGroupePieux& group, int pile,
                                                         const CValPressio& axisSounding, const CValImposees& imposed,
                                                         int kind, int duration, bool secondPlateau, double factor,
                                                         double /*t*/, double m1In, double m2In)
{
    // A moment smaller than 1 is replaced by +1 whatever its sign, so that there is a load to take
    // the secant from.
    double m1 = std::fabs(m1In) < 1.0 ? 1.0 : m1In;
    double m2 = std::fabs(m2In) < 1.0 ? 1.0 : m2In;
    PileLateral out;
    double thetaX = 0.0, thetaY = 0.0;
    for (int run = 0; run < 100; ++run) {
        if (!RunPileLateral(group, pile, axisSounding, imposed, 0.0, 0.0, m2, m1, 0.0, 2, kind, duration,
                            secondPlateau, factor, out))
            return false;
        thetaX = ValueAt(out.rotationsX, 0, 0.0);
        thetaY = ValueAt(out.rotationsY, 0, 0.0);
        // Only the direction that did not rotate is raised: from 1 the moment goes to 6, then 11.
        // The loop ends on a run that raised neither, so m1 and m2 below are still the moments
        // that produced the rotations they are divided by.
        if (thetaX == 0.0)
            m1 += 5.0;
        if (thetaY == 0.0)
            m2 += 5.0;
        if (thetaX != 0.0 && thetaY != 0.0)
            break;
    }
    // Reached with a zero rotation only when all 100 runs were used up. Without this test the four
    // ratios below would divide by zero.
    if (thetaX == 0.0 || thetaY == 0.0) {
        platform::ShowMessage(platform::FormatChecked(GetText(10232), pile + 1), platform::MessageIcon::Warning);
        return false;
    }
    k7 = m1 / thetaX;
    k9 = m2 / thetaY;
    k2 = ValueAt(out.shearsY, 0, 0.0) / thetaY;
    k4 = ValueAt(out.shearsX, 0, 0.0) / thetaX;
    return true;
}

// Runs the single-pile lateral analysis for one pile and one case, and returns its profiles in the
// pile's local axes. h1 and h2 are the forces along local axes 2 and 1, h3 and h4 the moments
// about axes 1's partner and 1 in the calls below's order: M2 then M1, and h5 is the axial force.
// headFixity is 3 for the transverse terms, 2 for the rotational ones and 0 for the final
// profiles.
bool CCalculGroupePieux::RunPileLateral(CGroupePieux& group, int pile, const CValPressio& sounding,
                                        const CValImposees& imposed, double h1, double h2, double h3, double h4,
                                        double h5, int headFixity, int kind, int duration, bool secondPlateau,
                                        double factor, PileLateral& out)
{
    // The lateral analysis writes only the toe's area and perimeter there, which nothing here reads:
    // one record kept by the thread serves every run (a results record is large to make).
    thread_local CFeuilleResultat local;
    CResultatsLateraux lateral;
    CCalculPieuIsole calcul(&local, m_engine, m_deckPath);
    calcul.SetGroupPile(true);
    // Works on a copy, since the slope data, head condition and case lists set below are for this
    // run only and must not reach the group's record.
    CFondationProf copy = group.vPieux[static_cast<std::size_t>(pile)];
    copy.bSolCoherentZc = group.bSolCoherentZc;
    copy.bTalus = group.bTalus;
    copy.dDistanceTalus = group.dDistanceTalus;
    copy.dAngleTalus = group.dAngleTalus;
    // The case lists are cut down to a single entry, matching the one torsor and the Resize(1, 0)
    // below. That is why the results are all read at index 0.
    copy.vnTypeCas = {kind};
    copy.vnTypeCas2 = {duration};
    copy.vbCas = {secondPlateau};
    copy.vCoefCas = {factor};
    copy.nLiaisonTete = headFixity;
    copy.vCasDeplacementSol.clear();
    // The single pile's axes X, Y, Z are the pile's local axes 2, 1 and 0 taken in that order, a mirror
    // of the local frame: forces keep their components, moments change sign (M2, about local axis 2 = X,
    // is -Mx; M1, about local axis 1 = Y, is -My).
    copy.vTorseurs = {CTorseur(h1, h2, h5, -h3, -h4, 0.0)};
    lateral.Resize(1, 0);
    if (!calcul.ComputeLateral(copy, sounding, imposed, lateral))
        return false;
    const CBlocResultatsLateraux& x = lateral.blocX;
    const CBlocResultatsLateraux& y = lateral.blocY;
    out.depths = y.vvProfondeur[0];
    // The single pile's moments are about its own axes, signed as its load picture; the mirror gives
    // them back in the local frame with their sign changed.
    out.momentsY = y.vvMoment[0];
    for (double& m : out.momentsY)
        m = -m;
    out.momentsX = x.vvMoment[0];
    for (double& m : out.momentsX)
        m = -m;
    out.shearsX = x.vvEffortTranchant[0];
    out.shearsY = y.vvEffortTranchant[0];
    out.rotationsY = y.vvRotation[0];
    out.rotationsX = x.vvRotation[0];
    out.deflectionsX = x.vvDeplacement[0];
    out.deflectionsY = y.vvDeplacement[0];
    out.reactionModuliX = x.vvModuleReaction[0];
    out.reactionModuliY = y.vvModuleReaction[0];
    out.plasticX = x.vnIndicateur[0] != 0;
    out.plasticY = y.vnIndicateur[0] != 0;
    // The zones arrive as a flat list of bounds: {1, 2, 4, 6} becomes (1, 2) and (4, 6), and an
    // odd last value is dropped. Testing i + 1 < size, not i < size - 1, keeps an empty list from
    // wrapping round.
    auto pairs = [](const std::vector<double>& flat) {
        std::vector<std::pair<double, double>> zones;
        for (std::size_t i = 0; i + 1 < flat.size(); i += 2)
            zones.emplace_back(flat[i], flat[i + 1]);
        return zones;
    };
    out.plasticZonesX = pairs(x.vvValeurs[0]);
    out.plasticZonesY = pairs(y.vvValeurs[0]);
    return true;
}

// Assembles K as the sum of A S A^T over the piles, solves K d = q for the cap displacement, then
// works back to each pile's head forces and displacements. It returns false when K or the
// stiffness of a single pile cannot be inverted; in the second case the cap results and earlier
// piles are already written.
bool CCalculGroupePieux::SolveGroupStiffness(CGroupePieux& group, const std::vector<std::vector<double>>& stiffnessRow,
                                             CResultatsGroupePieux& r, CTorseur torsor)
{
    const auto piles = static_cast<std::size_t>(std::max(group.nNbPieux, 0));
    std::vector<Matrix> a(piles), s(piles), sat(piles);
    Matrix k(6, 6);
    k.clear();
    for (std::size_t p = 0; p < piles; ++p) {
        const CPointReel position = ValueAt(group.vPositions, p, CPointReel());
        a[p] = PileTransformation(ValueAt(group.vAngleHorizontal, p, 90.0), ValueAt(group.vAngle2, p, 0.0),
                                  position.dX, position.dY, position.dZ);
        static const std::vector<double> none;
        s[p] = PileStiffness(p < stiffnessRow.size() ? stiffnessRow[p] : none);
        // S A^T is kept per pile because it is used twice: here in the sum, and further down to
        // turn the cap displacement straight into local head forces.
        sat[p] = ublas::prod(s[p], ublas::trans(a[p]));
        const Matrix asat = ublas::prod(a[p], sat[p]);
        k += asat;
    }
    // The internal order (X, -Z, Y) of PileTransformation applies to forces and moments alike. A
    // torsor with Fz = 400 therefore enters as q(1) = -400.
    Vector q(6);
    q(0) = torsor.dFx;
    q(1) = -torsor.dFz;
    q(2) = torsor.dFy;
    q(3) = torsor.dMx;
    q(4) = -torsor.dMz;
    q(5) = torsor.dMy;
    Matrix kInverse;
    if (!Invert(k, kInverse))
        return false;
    const Vector d = ublas::prod(kInverse, q);
    // Undoes the internal order: Y comes from d(2), Z from d(1) with its sign changed. Only the
    // stored values are rounded; the pile forces below are computed from the full d.
    r.dDeplacementGroupe1 = RoundToDecimals(d(0), 6);
    r.dDeplacementGroupe2 = RoundToDecimals(d(2), 6);
    r.dDeplacementGroupe3 = -RoundToDecimals(d(1), 6);
    r.dDeplacementGroupe4 = RoundToDecimals(d(3), 8);
    r.dDeplacementGroupe5 = RoundToDecimals(d(5), 8);
    r.dDeplacementGroupe6 = -RoundToDecimals(d(4), 8);

    // The cap stiffness in the torsor's order: torsor component i is internal component |P_i| with the
    // sign of P_i.
    static const std::array<int, 6> index = {0, 2, 1, 3, 5, 4};
    static const std::array<double, 6> sign = {1, 1, -1, 1, 1, -1};
    r.vvRaideurGroupe.assign(6, std::vector<double>(6, 0.0));
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j)
            r.vvRaideurGroupe[i][j] = sign[i] * sign[j] * k(static_cast<std::size_t>(index[i]), static_cast<std::size_t>(index[j]));

    for (auto* v : {&r.vDeplacementTete1, &r.vDeplacementTete2, &r.vDeplacementTete3, &r.vDeplacementTete4,
                    &r.vDeplacementTete5, &r.vDeplacementTete6})
        v->resize(piles, 0.0);
    r.vTorseursTete.resize(piles);
    r.vTorseursTete2.resize(piles);
    for (std::size_t p = 0; p < piles; ++p) {
        Matrix sInverse;
        // A pile with no stiffness row has an all-zero matrix and fails here, even if the other
        // piles hold the cap well enough for K to be inverted.
        if (!Invert(s[p], sInverse))
            return false;
        // f is the head force in local axes, u the head displacement that causes it, and g the
        // same force carried back to the group origin with its lever arms.
        const Vector f = ublas::prod(sat[p], d);
        const Vector u = ublas::prod(sInverse, f);
        const Vector g = ublas::prod(a[p], f);
        const double alpha = ValueAt(group.vAngleHorizontal, p, 90.0);
        // For angles above 90 and up to 180 degrees both transverse axes are reversed in the
        // stored results, which amounts to a half turn about the pile's axis. Axial force and
        // torsion are unchanged by it, and g is computed from the unreversed f, so the group
        // shares are not affected.
        const double sf = (alpha > 90.0 && alpha <= 180.0) ? -1.0 : 1.0;
        r.vDeplacementTete1[p] = RoundToDecimals(u(0), 6);
        r.vDeplacementTete2[p] = sf * RoundToDecimals(u(1), 6);
        r.vDeplacementTete3[p] = sf * RoundToDecimals(u(2), 6);
        r.vDeplacementTete4[p] = RoundToDecimals(u(3), 8);
        r.vDeplacementTete5[p] = sf * RoundToDecimals(u(4), 8);
        r.vDeplacementTete6[p] = sf * RoundToDecimals(u(5), 8);
        // These rounded torsors are what the convergence test compares and what the next pass
        // takes its secants from.
        CTorseur& head = r.vTorseursTete[p];
        head.dFx = RoundToDecimals(f(0), 2);
        head.dFy = sf * RoundToDecimals(f(1), 2);
        head.dFz = sf * RoundToDecimals(f(2), 2);
        head.dMx = RoundToDecimals(f(3), 3);
        head.dMy = sf * RoundToDecimals(f(4), 3);
        head.dMz = sf * RoundToDecimals(f(5), 3);
        // The pile's share of the case torsor in the group's axes: the inverse of the internal order
        // (Fx, -Fz, Fy, Mx, -Mz, My), so that the shares of all piles add up to the case torsor.
        CTorseur& global = r.vTorseursTete2[p];
        global.dFx = RoundToDecimals(g(0), 3);
        global.dFy = RoundToDecimals(g(2), 3);
        global.dFz = RoundToDecimals(-g(1), 3);
        global.dMx = RoundToDecimals(g(3), 3);
        global.dMy = RoundToDecimals(g(5), 3);
        global.dMz = RoundToDecimals(-g(4), 3);
    }
    return true;
}

// Runs one pile under its solved head torsor and stores its profiles, plasticity flags, resultants
// and envelopes at [c][p]. SolveLoadCases must have sized the tables first, as nothing here checks
// their outer dimensions.
bool CCalculGroupePieux::FinalPileLateral(CGroupePieux& group, std::size_t c, std::size_t p)
{
    CFeuilleResultat& r = *m_result;
    const CTorseur h = ValueAt(r.vResultatsGroupePieux[c].vTorseursTete, p, CTorseur());
    PileLateral out;
    // The torsor components are handed over as Fz, Fy, Mz, My, Fx, the order RunPileLateral
    // expects for local axes 2 and 1. The real head moments are applied here, with head condition
    // 0, unlike in the stiffness runs.
    if (!RunPileLateral(group, static_cast<int>(p), m_axisSoundings[p], m_axisImposedValues[p], h.dFz, h.dFy, h.dMz,
                        h.dMy, h.dFx, 0, ValueAt(group.vnSituation, c, 0), ValueAt(group.vnOptionCas, c, 0),
                        ValueAt(group.vbOptionCas, c, false), ValueAt(group.vdValeurCas, c, 2.0), out))
        return false;
    r.vvvProfilProfondeur[c][p] = out.depths;
    // The W tables take shear, deflection and reaction modulus from X but moment and rotation from
    // Y; the V tables take the opposite ones.
    r.vvvProfilMomentW[c][p] = out.momentsY;
    r.vvvProfilMomentV[c][p] = out.momentsX;
    r.vvvProfilEffortTranchantW[c][p] = out.shearsX;
    r.vvvProfilEffortTranchantV[c][p] = out.shearsY;
    r.vvvProfilRotationW[c][p] = out.rotationsY;
    r.vvvProfilRotationV[c][p] = out.rotationsX;
    r.vvvProfilDeplacementW[c][p] = out.deflectionsX;
    r.vvvProfilDeplacementV[c][p] = out.deflectionsY;
    r.vvvProfilKhW[c][p] = out.reactionModuliX;
    r.vvvProfilKhV[c][p] = out.reactionModuliY;
    r.vvnStatutPieu[c][p] = out.plasticX ? 1 : 0;
    r.vvbStatutPieu[c][p] = out.plasticY;
    r.vvvnGroupeEntiers[c][p] = out.plasticZonesX;
    r.vvvnGroupeEntiers2[c][p] = out.plasticZonesY;

    // Envelopes; each test strictly greater, so on ties the shallower node keeps the record. A depth
    // or companion value changes only with its envelope value.
    double& maxResMoment = r.vvMaxDeplacementNorme[c][p];
    double& maxResDeflection = r.vvMaxRotationNorme[c][p];
    double& maxResShear = r.vvMaxMomentNorme[c][p];
    double& maxMomentY = r.vvMaxDeplacementW[c][p];
    double& maxDeflectionX = r.vvMaxRotationW[c][p];
    double& maxShearX = r.vvMaxMomentW[c][p];
    double& maxMomentX = r.vvMaxDeplacementV[c][p];
    double& maxDeflectionY = r.vvMaxRotationV[c][p];
    double& maxShearY = r.vvMaxMomentV[c][p];
    // SolveLoadCases runs again on each pass and its resizing keeps old values, so without this
    // reset a larger maximum from an earlier pass would survive.
    for (double* v : {&maxResMoment, &maxResDeflection, &maxResShear, &maxMomentY, &maxDeflectionX, &maxShearX,
                      &maxMomentX, &maxDeflectionY, &maxShearY})
        *v = 0.0;
    constexpr std::size_t kNodes = CCalculPieuIsole::kNodeCount;
    for (auto* v : {&r.vvvProfilMomentNorme[c][p], &r.vvvProfilEffortTranchantNorme[c][p],
                    &r.vvvProfilDeplacementNorme[c][p], &r.vvvProfilRotationNorme[c][p]})
        v->resize(kNodes, 0.0);
    for (std::size_t i = 0; i < kNodes; ++i) {
        // A profile shorter than kNodes reads as zeros past its end, which cannot raise an
        // envelope because the tests are strict.
        const double my = ValueAt(out.momentsY, i, 0.0), mx = ValueAt(out.momentsX, i, 0.0);
        const double tx = ValueAt(out.shearsX, i, 0.0), ty = ValueAt(out.shearsY, i, 0.0);
        const double yx = ValueAt(out.deflectionsX, i, 0.0), yy = ValueAt(out.deflectionsY, i, 0.0);
        const double rx = ValueAt(out.rotationsX, i, 0.0), ry = ValueAt(out.rotationsY, i, 0.0);
        const double z = ValueAt(out.depths, i, 0.0);
        // Resultant of the two perpendicular directions at the same node: components of 30 and 40
        // give 50.
        const double m = std::sqrt(my * my + mx * mx);
        const double t = std::sqrt(tx * tx + ty * ty);
        const double y = std::sqrt(yy * yy + yx * yx);
        r.vvvProfilMomentNorme[c][p][i] = m;
        r.vvvProfilEffortTranchantNorme[c][p][i] = t;
        r.vvvProfilDeplacementNorme[c][p][i] = y;
        r.vvvProfilRotationNorme[c][p][i] = std::sqrt(ry * ry + rx * rx);
        if (m > maxResMoment) {
            maxResMoment = m;
            r.vvProfMaxDeplacementNorme[c][p] = z;
            // The shear at the node of greatest moment is kept with it, and the moment at the node
            // of greatest shear further down, so each pair of values acts at one and the same
            // depth.
            r.vvMomentNormeAuMaxDeplacement[c][p] = t;
        }
        if (y > maxResDeflection) {
            maxResDeflection = y;
            r.vvProfMaxRotationNorme[c][p] = z;
        }
        if (t > maxResShear) {
            maxResShear = t;
            r.vvProfMaxMomentNorme[c][p] = z;
            r.vvDeplacementNormeAuMaxMoment[c][p] = m;
        }
        // Compares sizes but stores the signed value: after -12, a later +12 does not replace it
        // while +13 does. The companion is the shear of the other letter, ty with my and tx with
        // mx.
        if (std::fabs(my) > std::fabs(maxMomentY)) {
            maxMomentY = my;
            r.vvProfMaxDeplacementW[c][p] = z;
            r.vvMomentVAuMaxDeplacementW[c][p] = ty;
        }
        if (std::fabs(yx) > std::fabs(maxDeflectionX)) {
            maxDeflectionX = yx;
            r.vvProfMaxRotationW[c][p] = z;
        }
        if (std::fabs(tx) > std::fabs(maxShearX)) {
            maxShearX = tx;
            r.vvProfMaxMomentW[c][p] = z;
            r.vvDeplacementVAuMaxMomentW[c][p] = mx;
        }
        if (std::fabs(mx) > std::fabs(maxMomentX)) {
            maxMomentX = mx;
            r.vvProfMaxDeplacementV[c][p] = z;
            r.vvMomentWAuMaxDeplacementV[c][p] = tx;
        }
        if (std::fabs(yy) > std::fabs(maxDeflectionY)) {
            maxDeflectionY = yy;
            r.vvProfMaxRotationV[c][p] = z;
        }
        if (std::fabs(ty) > std::fabs(maxShearY)) {
            maxShearY = ty;
            r.vvProfMaxMomentV[c][p] = z;
            r.vvDeplacementWAuMaxMomentV[c][p] = my;
        }
    }
    return true;
}

// Solves every load case with the stiffnesses in vvvRaideursTete and then runs the final lateral
// analysis of each pile, which needs the head torsors just solved. Called once per pass, after
// ComputePileStiffnesses.
bool CCalculGroupePieux::SolveLoadCases(CGroupePieux& group)
{
    CFeuilleResultat& r = *m_result;
    const auto cases = static_cast<std::size_t>(std::max(m_loadCaseCount, 0));
    const auto piles = static_cast<std::size_t>(std::max(group.nNbPieux, 0));
    // The fold expression resizes every table in the list, whatever its element type. A table that
    // FinalPileLateral writes must appear both here and in sizeRow below, or its [c][p] access
    // would fall outside it.
    auto sizeScalars = [&](auto&... tables) { (tables.resize(cases), ...); };
    sizeScalars(r.vvProfMaxDeplacementV, r.vvMaxDeplacementV, r.vvMomentWAuMaxDeplacementV, r.vvProfMaxMomentV,
                r.vvMaxMomentV, r.vvDeplacementWAuMaxMomentV, r.vvProfMaxRotationV, r.vvMaxRotationV,
                r.vvProfMaxDeplacementW, r.vvMaxDeplacementW, r.vvMomentVAuMaxDeplacementW, r.vvProfMaxMomentW,
                r.vvMaxMomentW, r.vvDeplacementVAuMaxMomentW, r.vvProfMaxRotationW, r.vvMaxRotationW,
                r.vvProfMaxDeplacementNorme, r.vvMaxDeplacementNorme, r.vvMomentNormeAuMaxDeplacement,
                r.vvProfMaxMomentNorme, r.vvMaxMomentNorme, r.vvDeplacementNormeAuMaxMoment,
                r.vvProfMaxRotationNorme, r.vvMaxRotationNorme, r.vvvProfilProfondeur, r.vvvProfilKhW,
                r.vvvProfilDeplacementW, r.vvvProfilRotationW, r.vvvProfilEffortTranchantW, r.vvvProfilMomentW,
                r.vvnStatutPieu, r.vvvnGroupeEntiers, r.vvvProfilKhV, r.vvvProfilDeplacementV, r.vvvProfilRotationV,
                r.vvvProfilEffortTranchantV, r.vvvProfilMomentV, r.vvbStatutPieu, r.vvvnGroupeEntiers2,
                r.vvvProfilDeplacementNorme, r.vvvProfilRotationNorme, r.vvvProfilEffortTranchantNorme,
                r.vvvProfilMomentNorme);
    for (std::size_t c = 0; c < cases; ++c) {
        auto sizeRow = [&](auto&... tables) { (tables[c].resize(piles), ...); };
        sizeRow(r.vvProfMaxDeplacementV, r.vvMaxDeplacementV, r.vvMomentWAuMaxDeplacementV, r.vvProfMaxMomentV,
                r.vvMaxMomentV, r.vvDeplacementWAuMaxMomentV, r.vvProfMaxRotationV, r.vvMaxRotationV,
                r.vvProfMaxDeplacementW, r.vvMaxDeplacementW, r.vvMomentVAuMaxDeplacementW, r.vvProfMaxMomentW,
                r.vvMaxMomentW, r.vvDeplacementVAuMaxMomentW, r.vvProfMaxRotationW, r.vvMaxRotationW,
                r.vvProfMaxDeplacementNorme, r.vvMaxDeplacementNorme, r.vvMomentNormeAuMaxDeplacement,
                r.vvProfMaxMomentNorme, r.vvMaxMomentNorme, r.vvDeplacementNormeAuMaxMoment,
                r.vvProfMaxRotationNorme, r.vvMaxRotationNorme, r.vvvProfilProfondeur, r.vvvProfilKhW,
                r.vvvProfilDeplacementW, r.vvvProfilRotationW, r.vvvProfilEffortTranchantW, r.vvvProfilMomentW,
                r.vvnStatutPieu, r.vvvnGroupeEntiers, r.vvvProfilKhV, r.vvvProfilDeplacementV, r.vvvProfilRotationV,
                r.vvvProfilEffortTranchantV, r.vvvProfilMomentV, r.vvbStatutPieu, r.vvvnGroupeEntiers2,
                r.vvvProfilDeplacementNorme, r.vvvProfilRotationNorme, r.vvvProfilEffortTranchantNorme,
                r.vvvProfilMomentNorme);
        static const std::vector<std::vector<double>> none;
        // The bound on c is tested first, so the case's result record is not touched when it does
        // not exist. A case without a stiffness row gets an empty one, which leaves K at zero and
        // makes the solve fail.
        const bool ok = c < r.vResultatsGroupePieux.size() &&
                        SolveGroupStiffness(group, c < r.vvvRaideursTete.size() ? r.vvvRaideursTete[c] : none,
                                            r.vResultatsGroupePieux[c], ValueAt(group.vTorseurs, c, CTorseur()));
        for (std::size_t p = 0; p < piles && p < group.vPieux.size() && c < r.vResultatsGroupePieux.size(); ++p)
            if (!FinalPileLateral(group, c, p))
                return false;
        if (!ok)
            return false;
    }
    return true;
}

// Compares two successive sets of head torsors and, for each pile that moved, pulls one component
// halfway back to damp the iteration. It returns true only if no pile moved, and in that case
// current is left untouched.
bool CheckConvergenceAndRelax(int count, const std::vector<CTorseur>& previous, std::vector<CTorseur>& current,
                              double tolerance)
{
    bool converged = true;
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(count, 0)) && i < previous.size() &&
                            i < current.size();
         ++i) {
        for (int j = 0; j < 6; ++j) {
            const double p = Component(previous[i], j);
            const double c = Component(current[i], j);
            // The tolerance is relative, except where the previous value is below 0.1 in size and
            // the ratio would blow up; there it is an absolute difference. With 0.1, going from
            // 100 to 120 is a move (0.2), from 0.05 to 0.12 is not (0.07).
            const bool moved = std::fabs(p) < 0.1 ? std::fabs(p - c) > tolerance : std::fabs((p - c) / p) > tolerance;
            if (moved) {
                // From 100 to 120 the next pass starts at 110. The break that follows ends the
                // search for this pile, so only its first moving component, in the order Fx to Mz,
                // is averaged; the other piles are still examined.
                SetComponent(current[i], j, (c + p) * 0.5);
                converged = false;
                break;
            }
        }
    }
    return converged;
}

// Runs the whole group calculation and returns false as soon as a step fails, after a warning.
// Reaching the pass limit without settling is not a failure: it returns true with
// bGroupeNonConverge set. group.vTorseurs must hold at least GetLoadCaseCount() entries, since it
// is indexed directly.
bool ComputePileGroup(CCalculGroupePieux& calcul, CGroupePieux& group, const CValPressio& groupSounding,
                      const CValImposees& groupImposed, const CConfigSortie& config)
{
    CFeuilleResultat& r = *calcul.m_result;
    // Reset before the first step that can fail, so an early return does not leave the flag and
    // pass count of a previous calculation.
    r.bGroupeNonConverge = false;
    r.nIterationsGroupe = 0;
    group.UpdatePileToeDepths();
    if (!calcul.PreparePileSoundings(group, config, groupSounding, groupImposed))
        return false;
    if (!calcul.ComputePileCapacities(group, groupSounding, config)) {
        platform::ShowMessage(10131, platform::MessageIcon::Warning);
        return false;
    }
    const auto cases = static_cast<std::size_t>(group.GetLoadCaseCount());
    const auto piles = static_cast<std::size_t>(std::max(group.nNbPieux, 0));
    // Replaces the case results of any earlier calculation, so the iteration starts from the first
    // estimate below and not from old torsors.
    r.vResultatsGroupePieux.assign(cases, CResultatsGroupePieux());
    // First estimate: the case torsor shared equally among the piles, its forces and moments turned
    // into each pile's axes.
    for (std::size_t c = 0; c < cases; ++c) {
        CResultatsGroupePieux& rc = r.vResultatsGroupePieux[c];
        rc.vTorseursTete.assign(piles, CTorseur());
        rc.vTorseursTete2.assign(piles, CTorseur());
        for (auto* v : {&rc.vDeplacementTete1, &rc.vDeplacementTete2, &rc.vDeplacementTete3, &rc.vDeplacementTete4,
                        &rc.vDeplacementTete5, &rc.vDeplacementTete6})
            v->assign(piles, 0.0);
        const CTorseur& t = group.vTorseurs[c];
        // Without piles the share is 0, which avoids a division by zero.
        const double share = piles > 0 ? 1.0 / static_cast<double>(piles) : 0.0;
        Vector q(6);
        q(0) = t.dFx * share;
        q(1) = -t.dFz * share;
        q(2) = t.dFy * share;
        q(3) = t.dMx * share;
        q(4) = -t.dMz * share;
        q(5) = t.dMy * share;
        for (std::size_t p = 0; p < piles; ++p) {
            // The head is placed at the origin, so only the rotation is left and its transpose is
            // its inverse. For four vertical piles (alpha 90, beta 0) and Fz = 400, each has q(1)
            // = -100 and local(0) = 100 of axial force. The effect of the piles' positions enters
            // when the cap system is solved.
            const Matrix a = PileTransformation(ValueAt(group.vAngleHorizontal, p, 90.0), ValueAt(group.vAngle2, p, 0.0),
                                                0.0, 0.0, 0.0);
            const Vector local = ublas::prod(ublas::trans(a), q);
            rc.vTorseursTete[p] = CTorseur(local(0), local(1), local(2), local(3), local(4), local(5));
        }
    }
    const int maxPasses = config.nMaxIterations;
    // The loop has no condition of its own because the last allowed pass ends differently from the
    // others. With nMaxIterations at 3, passes 1 and 2 may average and go on while pass 3 returns;
    // at 1 or below a single pass is still made.
    for (int pass = 1;; ++pass) {
        std::vector<std::vector<CTorseur>> previous(cases);
        // Copied before the stiffness and solving steps, since SolveLoadCases overwrites
        // vTorseursTete with the new torsors.
        for (std::size_t c = 0; c < cases; ++c)
            previous[c] = r.vResultatsGroupePieux[c].vTorseursTete;
        if (!calcul.ComputePileStiffnesses(group, groupSounding, config)) {
            platform::ShowMessage(10131, platform::MessageIcon::Warning);
            return false;
        }
        if (!calcul.SolveLoadCases(group)) {
            platform::ShowMessage(10132, platform::MessageIcon::Warning);
            return false;
        }
        r.nIterationsGroupe = pass;
        bool converged = true;
        if (pass < maxPasses) {
            // Stops at the first case that moved: its torsors are averaged, and the cases after it
            // enter the next pass with the torsors as solved. All cases must pass in the same
            // round for the calculation to end.
            for (std::size_t c = 0; c < cases && converged; ++c)
                converged = CheckConvergenceAndRelax(static_cast<int>(piles), previous[c],
                                                     r.vResultatsGroupePieux[c].vTorseursTete, 0.1);
            if (converged)
                return true;
            continue;
        }
        // The last pass allowed: the results stand, and the record says whether they had settled.
        for (std::size_t c = 0; c < cases && converged; ++c) {
            // The test averages whatever has moved, so it is given a copy; the stored head torsors
            // remain those that the displacements and profiles were computed with.
            std::vector<CTorseur> copy = r.vResultatsGroupePieux[c].vTorseursTete;
            converged = CheckConvergenceAndRelax(static_cast<int>(piles), previous[c], copy, 0.1);
        }
        r.bGroupeNonConverge = !converged;
        return true;
    }
}
