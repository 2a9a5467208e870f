// Cell area ratio of stone columns and Priebe's improvement factors (H. J. Priebe, "The design of
// vibro replacement", Ground Engineering 1995): basic factor, compressibility of the column material,
// overburden depth factor and the design chart of small column groups.

#include "tarvane/calc/deep/StoneColumnPriebe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/ProfileMeans.h"

namespace {


// Priebe's chart of the settlement ratio of a group of n columns against the relative depth z/D:
// coefficients of x^5 ... x^0.
struct ChartCurve {
    int n;
    double c[6];
};
constexpr ChartCurve kChart[] = {
    {1, {-2e-7, 2e-5, -9e-4, 0.0184, -0.1931, 1.0044}},
    {4, {0, 3e-6, -3e-4, 0.0091, -0.1344, 1.002}},
    {9, {0, 2e-6, -2e-4, 0.0063, -0.1069, 1.0022}},
    {16, {0, 1e-6, -1e-4, 0.0046, -0.0888, 1.0026}},
    {36, {0, 9e-7, -9e-5, 0.0035, -0.0744, 1.001}},
    {64, {0, 1e-7, -2e-5, 0.0014, -0.0484, 1.004}},
    {100, {0, 1e-7, -2e-5, 0.0011, -0.0394, 1.0014}},
    {225, {0, -4e-7, 2e-5, 2e-4, -0.0285, 1.0015}},
    {400, {0, 4e-7, -3e-5, 9e-4, -0.0262, 0.9997}},
    {900, {0, 3e-7, -2e-5, 6e-4, -0.0184, 1.0028}},
    {1600, {0, 2e-7, -6e-6, 7e-5, -0.0102, 1.0001}},
};

double Polynomial(const double (&c)[6], double x)
{
    double v = 0.0;
    for (double k : c)
        v = v * x + k;
    return v;
}

double Slope(const double (&c)[6], double x)
{
    double v = 0.0;
    for (int k = 0; k < 5; ++k)
        v = v * x + (5 - k) * c[k];
    return v;
}

// The z/D from 0 down to which a curve is a settlement ratio: the first depth ratio where it reaches 0 or
// stops falling, found by steps of 0.01 and then halved to the last bits. Every curve of the chart ends
// so before z/D = 100.
double CurveRange(const ChartCurve& curve)
{
    const auto holds = [&curve](double x) { return Polynomial(curve.c, x) > 0.0 && Slope(curve.c, x) < 0.0; };
    constexpr double kStep = 0.01;
    constexpr int kSteps = 10000;
    int k = 1;
    while (k <= kSteps && holds(k * kStep))
        ++k;
    double lo = (k - 1) * kStep;
    double hi = k * kStep;
    for (int i = 0; i < 60 && lo < hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (!(mid > lo && mid < hi))
            break;
        (holds(mid) ? lo : hi) = mid;
    }
    return lo;
}

// The range of every curve of the chart, in its order, computed once.
const std::array<double, std::size(kChart)>& CurveRanges()
{
    static const std::array<double, std::size(kChart)> ranges = [] {
        std::array<double, std::size(kChart)> r{};
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = CurveRange(kChart[i]);
        return r;
    }();
    return ranges;
}

// The curves a count is read from: the chart's pair (lo, hi) around it (the last pair for 1600).
std::size_t UpperCurve(int n)
{
    std::size_t haut = 1;
    while (haut + 1 < std::size(kChart) && n >= kChart[haut].n)
        ++haut;
    return haut;
}

// f(a), m(a), n(a) of Priebe for the soil's Poisson ratio nu and the column's Kac.
double PriebeF(double a, double nu)
{
    return (1.0 - nu) * (1.0 - a) / (1.0 - 2.0 * nu + a);
}
double PriebeM(double a, double nu, double kac)
{
    const double f = PriebeF(a, nu);
    return (0.5 + f) / (kac * f);
}
double PriebeN(double a, double nu, double kac)
{
    return 1.0 + a * (PriebeM(a, nu, kac) - 1.0);
}

// The terms every compression function starts from, at depth z.
struct Terms {
    double kac = 0.0;   // tan2(pi/4 - phi/2)
    double rm = 0.0;    // Ec / Es
    double nu = 0.0;
    double a0 = 0.0;    // area ratio at z
    double a1 = 0.0;    // corrected for the compressibility of the columns
    bool ok = true;     // every step succeeded
};

Terms ComputeTerms(const CValPressio& s, const CColonneBallastees& c, double z, bool compressibility)
{
    CCalculColBal calcul;
    Terms t;
    t.nu = c.dCoefPoisson;
    const double es = 1.6 * s.GetValueAtDepth(z, 2) * s.GetValueAtDepth(z, 6) / s.GetValueAtDepth(z, 3);
    t.rm = c.dModuleOedometrique / es;
    t.kac = std::pow(std::tan(kPi / 4.0 - c.dAngleFrottement * kPi / 360.0), 2);
    double delta = 0.0;
    if (calcul.SolveAreaRatio(&delta, t.rm, t.nu, t.kac) != 0)
        t.ok = false;
    double ac = 0.0;
    double aire = 0.0;
    double as = 0.0;
    if (calcul.ComputeAreaRatio(&t.a0, &ac, &aire, &as, c, z, &s) != 0) {
        t.ok = false;
        t.a0 = 0.0;
    }
    if (!compressibility)
        delta = 0.0;
    // With no column at z (a0 = 0) the cell is untreated: n = 1.
    t.a1 = t.a0 > 0.0 ? 1.0 / (1.0 / t.a0 + delta) : 0.0;
    return t;
}

// Effective overburden (kPa) from the top of the columns, unit weights of column 4 averaged over
// [zt, z], less the water pressure below the water table.
double ColumnTopDepth(const CColonneBallastees& c)
{
    return c.dEncastrementFondation + c.dProfondeurTF;
}

// `fromTop`, when given, holds the means of column 4 from the top of the columns.
double OverburdenFromColumnTop(const CValPressio& s, const CColonneBallastees& c, const CDonneesGenerales& g, double z,
                               const ProfileMeanFromTop* fromTop)
{
    const double zt = ColumnTopDepth(c);
    bool extrapole = false;
    double valeurHaut = 0.0;
    const double gamma = fromTop != nullptr ? fromTop->Mean(z)
                                            : ComputeProfileMeanBetweenDepths(s.vProfondeur, s.vValeur4, s.Count(), zt,
                                                                              z, false, extrapole, valeurHaut, false,
                                                                              nullptr, false);
    double sigma = gamma * (z - zt);
    if (g.bNappe && z > g.dProfNappe)
        sigma -= GAMMA_W * (z - std::max(g.dProfNappe, zt));
    return sigma;
}

// fd = 1/(1 - y sigma'v / p); where the denominator vanishes the factor has no bound (the limits of the
// callers then apply).
double DepthFactor(double y, double sigma, double p)
{
    const double d = 1.0 - y * sigma / p;
    return d != 0.0 ? 1.0 / d : std::numeric_limits<double>::infinity();
}

double OverburdenFactorY(double a, double nu, double kac, double phi)
{
    const double k0c = 1.0 - std::sin(phi * kPi / 180.0);
    const double f = PriebeF(a, nu);
    return (1.0 - k0c) / k0c * (a + kac * (1.0 - a) * f / (f + 0.5));
}

} // namespace

CCalculColBal::~CCalculColBal() = default;

int CCalculColBal::SolveAreaRatio(double* pDelta, double dCible, double dNu, double dKac)
{
    double a = 0.5;
    *pDelta = a;
    double n = PriebeN(a, dNu, dKac);
    double bas = 0.0;
    double haut = 1.0;
    int pas = 0;
    while (std::fabs(n - dCible) / dCible > 0.0001) {
        if (pas >= 10000)
            return 2;
        if (dCible > n)
            bas = a;
        else
            haut = a;
        const double previous = a;
        a = (bas + haut) * 0.5;
        *pDelta = a;
        // Once the bounds are neighbours the halving gives the same trial again, with the same n and the
        // same choice of bound: every further step would leave it as it is, and the target is not met.
        if (a == previous)
            return 2;
        n = PriebeN(a, dNu, dKac);
        ++pas;
    }
    *pDelta = 1.0 / a - 1.0;
    return 0;
}

int CCalculColBal::ComputePriebeFactor(double* pY, double dPhi, double dNu, double dA)
{
    const double kac = std::pow(std::tan(kPi / 4.0 - dPhi * kPi / 360.0), 2);
    *pY = OverburdenFactorY(dA, dNu, kac, dPhi);
    return 0;
}

int CCalculColBal::ComputeAreaRatio(double* pA, double* pAc, double* pAire, double* pAs,
                                    const CColonneBallastees& colonnes, double z, const CValPressio* pSondage)
{
    const double d = colonnes.GetDiameterAtDepth(z, *pSondage);
    double ac = kPi * d * d / 4.0;
    double aire = 0.0;
    if (colonnes.bSousSemelle) {
        aire = colonnes.dLongueurFondation * colonnes.dLargeurFondation;
        ac = colonnes.nNbColonnes * ac;
    } else {
        // Equivalent diameters of the cell: 1.05 s triangular, 1.13 s square, 1.29 s hexagonal mesh.
        const double s = colonnes.dTailleMaille;
        switch (colonnes.nTypeImplantation) {
        case 0: aire = s * s; break;
        case 1: aire = kPi * std::pow(1.05 * s, 2) / 4.0; break;
        case 2: aire = kPi * std::pow(1.13 * s, 2) / 4.0; break;
        case 3: aire = kPi * std::pow(1.29 * s, 2) / 4.0; break;
        default: return 1;
        }
    }
    // A cell without area has no ratio (it would divide by zero).
    if (!(aire > 0.0))
        return 1;
    *pA = ac / aire;
    *pAc = ac;
    *pAire = aire;
    *pAs = aire - ac;
    return 0;
}

int CCalculColBal::ComputeAreaRatioFromColumns(double* pA, const CColonneBallastees& colonnes, double z,
                                               const CValPressio* pSondage)
{
    double ac = 0.0;
    double aire = 0.0;
    double as = 0.0;
    return ComputeAreaRatio(pA, &ac, &aire, &as, colonnes, z, pSondage);
}

double PriebeChartDepthRange(int n)
{
    if (n < 1 || n > kPriebeChartColumns)
        return 0.0;
    const std::size_t haut = UpperCurve(n);
    const auto& ranges = CurveRanges();
    // A charted count is read on its own curve (the other one weighs 0).
    if (n == kChart[haut - 1].n)
        return ranges[haut - 1];
    if (n == kChart[haut].n)
        return ranges[haut];
    return std::min(ranges[haut - 1], ranges[haut]);
}

int CCalculColBal::EvaluatePriebeChart(double* pValeur, double x, int n)
{
    if (n < 1 || n > kPriebeChartColumns)
        return 1;
    const std::size_t haut = UpperCurve(n);
    const ChartCurve& lo = kChart[haut - 1];
    const ChartCurve& hi = kChart[haut];
    const double plo = Polynomial(lo.c, x);
    const double phi = Polynomial(hi.c, x);
    *pValeur = plo + static_cast<double>(n - lo.n) / static_cast<double>(hi.n - lo.n) * (phi - plo);
    return 0;
}

ComprFProf::ComprFProf(const CValPressio& sondage, const CColonneBallastees& colonnes)
    : sounding(sondage), columns(colonnes)
{
}

double ComprFProf::Evaluate(double z, bool* inRange)
{
    *inRange = true;
    const Terms t = ComputeTerms(sounding, columns, z, !noCompressibility);
    if (!t.ok)
        *inRange = false;
    return 1.0 / PriebeN(t.a1, t.nu, t.kac);
}

void ComprFProfPInfl::PrepareOverburden()
{
    overburden_.emplace(sounding.vProfondeur, sounding.vValeur4, sounding.Count(), ColumnTopDepth(columns));
}

double ComprFProfPInfl::Evaluate(double z, bool* inRange)
{
    *inRange = true;
    const Terms t = ComputeTerms(sounding, columns, z, true);
    if (!t.ok)
        *inRange = false;
    const double y = OverburdenFactorY(t.a1, t.nu, t.kac, columns.dAngleFrottement);
    const double fd = DepthFactor(y, OverburdenFromColumnTop(sounding, columns, generalData, z, overburden_ ? &*overburden_ : nullptr), appliedStress);
    const double nmax = 1.0 + t.a0 * (t.rm - 1.0);
    const double n1 = PriebeN(t.a1, t.nu, t.kac);
    const double nd = std::min(nmax, n1 * std::min(PriebeM(t.a1, t.nu, t.kac) * t.rm, std::max(1.0, fd)));
    return 1.0 / nd;
}

void ComprFProfPInflSem::PrepareOverburden()
{
    overburden_.emplace(sounding.vProfondeur, sounding.vValeur4, sounding.Count(), ColumnTopDepth(columns));
}

double ComprFProfPInflSem::Evaluate(double z, bool* inRange)
{
    *inRange = true;
    const Terms t = ComputeTerms(sounding, columns, z, true);
    if (!t.ok)
        *inRange = false;
    // Under a footing the overburden factor is taken on the area ratio without the compressibility.
    const double y = OverburdenFactorY(t.a0, t.nu, t.kac, columns.dAngleFrottement);
    const double fd = DepthFactor(y, OverburdenFromColumnTop(sounding, columns, generalData, z, overburden_ ? &*overburden_ : nullptr), appliedStress);
    const double fdc = std::min(y * t.rm, std::max(1.0, fd));
    const double d = columns.GetDiameterAtDepth(z, sounding);
    double chart = 0.0;
    CCalculColBal calcul;
    if (!(d > 0.0) || calcul.EvaluatePriebeChart(&chart, z / d, columns.nNbColonnes) != 0)
        *inRange = false;
    return chart / (fdc * PriebeN(t.a1, t.nu, t.kac));
}
