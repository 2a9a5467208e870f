#include "tarvane/model/LoadStress.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TARVANE_NODES_AVX 1
#endif

#include "tarvane/model/Constants.h"

namespace {

// Corner rectangle of signed sides a and b with the point under its corner.
double CornerContribution(double a, double b, double z)
{
    const double r = std::sqrt(a * a + b * b + z * z);
    double c = std::atan2(a * b, z * r);
    // At z = 0 on the line of a side the second term is 0 times an unbounded factor: take it as 0.
    if (a * b * z != 0.0)
        c += a * b * z / r * (1.0 / (a * a + z * z) + 1.0 / (b * b + z * z));
    return c;
}

// The Simpson ordinates of the linear-panel integral at the abscissae w (relative to x), without
// the common factor z^3 / 3: [F(u) - F(l)] / (z^3 / 3) with F as described below. Two or four at
// a time where the processor can: the same IEEE operations in the same order as the scalar loop,
// so the values do not depend on which path computed them.
struct NodeTerms {
    double x, z2, loadScale, A, loadAtY, slopeY, e, fy, g, hy;
};

// With kCut, the panel's edges are taken no further than reach from the point in Y (a wide panel's
// cut, see WidePanelIntegral); the Simpson sum cuts nothing.
template <bool kCut = false>
inline double NodeValue(double wi, const NodeTerms& t, double reach = 0.0)
{
    const double X = wi + t.x;
    const double s2 = wi * wi + t.z2;
    const double s4 = s2 * s2;
    const double p0 = (t.A * X + t.loadAtY) * t.loadScale;
    double u = t.e * X + t.fy;
    double l = t.g * X + t.hy;
    if constexpr (kCut) {
        u = std::clamp(u, -reach, reach);
        l = std::clamp(l, -reach, reach);
    }
    const double tu = s2 + u * u;
    const double tl = s2 + l * l;
    const double nu = p0 * u * (2.0 * u * u + 3.0 * s2) - t.slopeY * s4;
    const double nl = p0 * l * (2.0 * l * l + 3.0 * s2) - t.slopeY * s4;
    const double au = tu * std::sqrt(tu);
    const double al = tl * std::sqrt(tl);
    // The point itself at the surface: z^3 makes the contribution 0.
    return s2 == 0.0 ? 0.0 : (nu * al - nl * au) / (s4 * au * al);
}

// The Simpson ordinates of w[0..count) added to eight running sums, ordinate k to sum k mod 8 (the
// caller starts each call at a multiple of 8): several sums advance side by side instead of one
// long chain of additions, in an order that does not depend on the instructions used, so every
// machine and every path gives the same bits.
#if defined(__SSE2__)
__m128d NodePair(const double* w, const NodeTerms& t)
{
    const __m128d x = _mm_set1_pd(t.x), z2 = _mm_set1_pd(t.z2), loadScale = _mm_set1_pd(t.loadScale);
    const __m128d A = _mm_set1_pd(t.A), loadAtY = _mm_set1_pd(t.loadAtY), slopeY = _mm_set1_pd(t.slopeY);
    const __m128d e = _mm_set1_pd(t.e), fy = _mm_set1_pd(t.fy), g = _mm_set1_pd(t.g), hy = _mm_set1_pd(t.hy);
    const __m128d two = _mm_set1_pd(2.0), three = _mm_set1_pd(3.0), zero = _mm_setzero_pd();
    const __m128d wi = _mm_loadu_pd(w);
    const __m128d X = _mm_add_pd(wi, x);
    const __m128d s2 = _mm_add_pd(_mm_mul_pd(wi, wi), z2);
    const __m128d s4 = _mm_mul_pd(s2, s2);
    const __m128d p0 = _mm_mul_pd(_mm_add_pd(_mm_mul_pd(A, X), loadAtY), loadScale);
    const __m128d u = _mm_add_pd(_mm_mul_pd(e, X), fy);
    const __m128d l = _mm_add_pd(_mm_mul_pd(g, X), hy);
    const __m128d tu = _mm_add_pd(s2, _mm_mul_pd(u, u));
    const __m128d tl = _mm_add_pd(s2, _mm_mul_pd(l, l));
    const __m128d s2x3 = _mm_mul_pd(three, s2);
    const __m128d slopeS4 = _mm_mul_pd(slopeY, s4);
    const __m128d nu =
        _mm_sub_pd(_mm_mul_pd(_mm_mul_pd(p0, u), _mm_add_pd(_mm_mul_pd(_mm_mul_pd(two, u), u), s2x3)), slopeS4);
    const __m128d nl =
        _mm_sub_pd(_mm_mul_pd(_mm_mul_pd(p0, l), _mm_add_pd(_mm_mul_pd(_mm_mul_pd(two, l), l), s2x3)), slopeS4);
    const __m128d au = _mm_mul_pd(tu, _mm_sqrt_pd(tu));
    const __m128d al = _mm_mul_pd(tl, _mm_sqrt_pd(tl));
    const __m128d v =
        _mm_div_pd(_mm_sub_pd(_mm_mul_pd(nu, al), _mm_mul_pd(nl, au)), _mm_mul_pd(_mm_mul_pd(s4, au), al));
    return _mm_andnot_pd(_mm_cmpeq_pd(s2, zero), v);
}
#endif

void SumNodesPlain(const double* w, int count, const NodeTerms& t, double* sums)
{
    int i = 0;
#if defined(__SSE2__)
    __m128d s01 = _mm_loadu_pd(sums), s23 = _mm_loadu_pd(sums + 2);
    __m128d s45 = _mm_loadu_pd(sums + 4), s67 = _mm_loadu_pd(sums + 6);
    for (; i + 8 <= count; i += 8) {
        s01 = _mm_add_pd(s01, NodePair(w + i, t));
        s23 = _mm_add_pd(s23, NodePair(w + i + 2, t));
        s45 = _mm_add_pd(s45, NodePair(w + i + 4, t));
        s67 = _mm_add_pd(s67, NodePair(w + i + 6, t));
    }
    _mm_storeu_pd(sums, s01);
    _mm_storeu_pd(sums + 2, s23);
    _mm_storeu_pd(sums + 4, s45);
    _mm_storeu_pd(sums + 6, s67);
#endif
    for (; i < count; ++i)
        sums[i % 8] += NodeValue(w[i], t);
}

#if defined(TARVANE_NODES_AVX)

// The same ordinates four at a time where the processor has AVX: the same IEEE operations on each
// ordinate (no fused multiply-add), so the same values as above.
__attribute__((target("avx"))) __m256d NodeQuad(const double* w, const NodeTerms& t)
{
    const __m256d x = _mm256_set1_pd(t.x), z2 = _mm256_set1_pd(t.z2), loadScale = _mm256_set1_pd(t.loadScale);
    const __m256d A = _mm256_set1_pd(t.A), loadAtY = _mm256_set1_pd(t.loadAtY), slopeY = _mm256_set1_pd(t.slopeY);
    const __m256d e = _mm256_set1_pd(t.e), fy = _mm256_set1_pd(t.fy), g = _mm256_set1_pd(t.g);
    const __m256d hy = _mm256_set1_pd(t.hy);
    const __m256d two = _mm256_set1_pd(2.0), three = _mm256_set1_pd(3.0), zero = _mm256_setzero_pd();
    const __m256d wi = _mm256_loadu_pd(w);
    const __m256d X = _mm256_add_pd(wi, x);
    const __m256d s2 = _mm256_add_pd(_mm256_mul_pd(wi, wi), z2);
    const __m256d s4 = _mm256_mul_pd(s2, s2);
    const __m256d p0 = _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(A, X), loadAtY), loadScale);
    const __m256d u = _mm256_add_pd(_mm256_mul_pd(e, X), fy);
    const __m256d l = _mm256_add_pd(_mm256_mul_pd(g, X), hy);
    const __m256d tu = _mm256_add_pd(s2, _mm256_mul_pd(u, u));
    const __m256d tl = _mm256_add_pd(s2, _mm256_mul_pd(l, l));
    const __m256d s2x3 = _mm256_mul_pd(three, s2);
    const __m256d slopeS4 = _mm256_mul_pd(slopeY, s4);
    const __m256d nu = _mm256_sub_pd(
        _mm256_mul_pd(_mm256_mul_pd(p0, u), _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(two, u), u), s2x3)), slopeS4);
    const __m256d nl = _mm256_sub_pd(
        _mm256_mul_pd(_mm256_mul_pd(p0, l), _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(two, l), l), s2x3)), slopeS4);
    const __m256d au = _mm256_mul_pd(tu, _mm256_sqrt_pd(tu));
    const __m256d al = _mm256_mul_pd(tl, _mm256_sqrt_pd(tl));
    const __m256d v = _mm256_div_pd(_mm256_sub_pd(_mm256_mul_pd(nu, al), _mm256_mul_pd(nl, au)),
                                    _mm256_mul_pd(_mm256_mul_pd(s4, au), al));
    return _mm256_andnot_pd(_mm256_cmp_pd(s2, zero, _CMP_EQ_OQ), v);
}

__attribute__((target("avx"))) void SumNodesAvx(const double* w, int count, const NodeTerms& t, double* sums)
{
    int i = 0;
    __m256d s0123 = _mm256_loadu_pd(sums), s4567 = _mm256_loadu_pd(sums + 4);
    for (; i + 8 <= count; i += 8) {
        s0123 = _mm256_add_pd(s0123, NodeQuad(w + i, t));
        s4567 = _mm256_add_pd(s4567, NodeQuad(w + i + 4, t));
    }
    _mm256_storeu_pd(sums, s0123);
    _mm256_storeu_pd(sums + 4, s4567);
    for (; i < count; ++i)
        sums[i % 8] += NodeValue(w[i], t);
}
#endif

void SumNodes(const double* w, int count, const NodeTerms& t, double* sums)
{
#if defined(TARVANE_NODES_AVX)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) {
        SumNodesAvx(w, count, t, sums);
        return;
    }
#endif
    SumNodesPlain(w, count, t, sums);
}

// Simpson's sum is kept for panels up to 1 km wide, wider than an embankment's (near the surface its
// 1 cm steps then number 1e5 at most, the bound held for a caller's count too): a wider panel, where
// the sum's cost or its step grows with the width, is integrated as a wide one.
constexpr double kWidestSimpsonPanel = 1000.0; // m
constexpr double kMostSimpsonIntervals = 1.0e5;

// Load farther than R = 1e6 |z| from the point (in X or in Y) adds less than |p|max z^3 / R^3 =
// 1e-18 |p|max to the stress (the Boussinesq kernel integrated outside a disc of radius R): a wide
// panel is cut there, which keeps every term finite whatever its width.
constexpr double kCutInDepths = 1.0e6;

// Gauss-Legendre rule of 10 points on [-1, 1] (Abramowitz and Stegun, table 25.4): the nodes +-x and
// their weights.
constexpr double kGaussNodes[5] = {0.14887433898163121088, 0.43339539412924719080, 0.67940956829902440623,
                                   0.86506336668898451073, 0.97390652851717172008};
constexpr double kGaussWeights[5] = {0.29552422471475287017, 0.26926671930999635509, 0.21908636251598204400,
                                     0.14945134915058059315, 0.06667134430868813759};

// Where the ordinates vary quickly. The ordinate at w is analytic in w; its singularities lie off the
// real axis: at w = +-i z, the point's own depth (a pole only where the point lies between the edges:
// elsewhere the two edges' terms cancel it), and, for each edge line Y = m X + c, at the two roots of
// w^2 + z^2 + Y(w)^2 = 0, above the foot of the perpendicular from the point to the line, at a distance
// sqrt(z^2 (1 + m^2) + Y0^2) / (1 + m^2) from the axis (Y0 the edge's ordinate at w = 0).
struct Singularity {
    double at;           // abscissa w
    double scaleSquared; // square of the distance from the real axis
};

struct PanelSingularities {
    Singularity point;
    bool pointBetweenEdges;
    Singularity upper;
    Singularity lower;
};

PanelSingularities SingularitiesOf(const NodeTerms& t)
{
    auto edge = [&](double slope, double ordinateAtPoint) {
        if (slope == 0.0)
            return Singularity{0.0, t.z2 + ordinateAtPoint * ordinateAtPoint};
        const double q = 1.0 + slope * slope;
        const double byQ = 1.0 / q;
        return Singularity{-slope * ordinateAtPoint * byQ, (t.z2 * q + ordinateAtPoint * ordinateAtPoint) * byQ * byQ};
    };
    const double u0 = t.e * t.x + t.fy;
    const double l0 = t.g * t.x + t.hy;
    return {{0.0, t.z2}, (u0 > 0.0) != (l0 > 0.0), edge(t.e, u0), edge(t.g, l0)};
}

// Whether Simpson's step over [wa, wb] is longer than the distance from the range to the nearest
// singularity: the step then passes over the bulb of stress under the point or along an edge instead
// of following it, and the sum errs by a tenth of the panel's stress (one step per distance) to several
// times it (three and more). Worked in squares, without a root, and first against z / sqrt(1 + m^2),
// the nearest any singularity can lie to the axis: this runs for every panel.
bool StepPassesOverTheBulb(const NodeTerms& t, double wa, double wb, double step)
{
    if (!(step > 0.0))
        return false;
    const double stepSquared = step * step;
    if (stepSquared * (1.0 + std::max(t.e * t.e, t.g * t.g)) <= t.z2)
        return false;
    const PanelSingularities s = SingularitiesOf(t);
    auto distanceSquared = [&](const Singularity& c) {
        const double gap = std::max({0.0, wa - c.at, c.at - wb});
        return c.scaleSquared + gap * gap;
    };
    double nearest = std::min(distanceSquared(s.upper), distanceSquared(s.lower));
    if (s.pointBetweenEdges)
        nearest = std::min(nearest, distanceSquared(s.point));
    return stepSquared > nearest;
}

// The integral in X of the ordinates of a wide panel, w = X - x from wa to wb, in a number of
// evaluations that does not grow with the panel's width. The panel is cut to the square of half-side
// kCutInDepths depths around the point. Inside, the range is cut at each singularity's abscissa and at
// half its distance from the axis and the doublings of that on either side, so that no interval is
// longer than its distance from any singularity; the 10-point rule then errs by about
// (3 + sqrt 8)^-20, 5e-16, of the interval's part, and the intervals number a few dozen for any width.
// Kept out of line: inlined into ComputeLinearLoadPanelStress it slowed the Simpson sum there.
__attribute__((noinline)) double WidePanelIntegral(const NodeTerms& t, double wa, double wb, double z)
{
    const double depth = std::fabs(z);
    const double reach = kCutInDepths * depth;
    const double lo = std::max(wa, -reach);
    const double hi = std::min(wb, reach);
    if (!(lo < hi))
        return 0.0;

    const PanelSingularities s = SingularitiesOf(t);
    // Singularities above one abscissa (horizontal edges put all three at w = 0) need only the cuts of
    // the one nearest to the axis: every interval is then no longer than its distance from the others.
    Singularity centres[3] = {s.point, s.upper, s.lower};
    bool cutAround[3] = {true, true, true};
    for (int i = 1; i < 3; ++i)
        for (int j = 0; j < i; ++j)
            if (cutAround[j] && centres[i].at == centres[j].at) {
                centres[j].scaleSquared = std::min(centres[i].scaleSquared, centres[j].scaleSquared);
                cutAround[i] = false;
            }
    std::vector<double> cuts{lo, hi};
    for (int i = 0; i < 3; ++i) {
        if (!cutAround[i])
            continue;
        const Singularity& c = centres[i];
        if (lo < c.at && c.at < hi)
            cuts.push_back(c.at);
        // Doublings until the farther end of the range: at most about 60 (a singularity nearer to the
        // axis than 2^-60 of that span, that is along an edge line of slope beyond 5e11, is not
        // resolved further).
        const double farthest = std::max(std::fabs(c.at - lo), std::fabs(c.at - hi));
        for (double d = std::max(std::sqrt(c.scaleSquared) / 2.0, farthest * 0x1p-60); d < farthest; d *= 2.0) {
            for (const double cut : {c.at - d, c.at + d})
                if (lo < cut && cut < hi)
                    cuts.push_back(cut);
        }
    }
    std::sort(cuts.begin(), cuts.end());

    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double half = (cuts[i + 1] - cuts[i]) / 2.0;
        if (half <= 0.0)
            continue;
        const double mid = (cuts[i] + cuts[i + 1]) / 2.0;
        double part = 0.0;
        for (int k = 0; k < 5; ++k) {
            const double off = half * kGaussNodes[k];
            part += kGaussWeights[k] * (NodeValue<true>(mid - off, t, reach) + NodeValue<true>(mid + off, t, reach));
        }
        sum += half * part;
    }
    return sum;
}

} // namespace

double ComputeRectangleLoadStress(double x1, double y2, double x2, double y1, double q, double z, double x,
                                  double y)
{
    const double sum = CornerContribution(x - x1, y2 - y, z) + CornerContribution(x2 - x, y2 - y, z) +
                       CornerContribution(x - x1, y - y1, z) + CornerContribution(x2 - x, y - y1, z);
    return sum * q / kTwoPi;
}

double ComputeLinearLoadPanelStress(double A, double B, double C, double D, double e, double f, double g, double h,
                                    double k, double xa, double xb, double z, double x, double y, int n)
{
    auto load = [&](double X, double Y) { return -(A * X + B * Y + D) / C * k; };
    // The count of intervals as a double: near the surface it grows with the panel's width (1 cm each),
    // beyond any int.
    double intervals = n;
    const bool nearSurface = z < 0.1;
    if (nearSurface) {
        if (xa < x && x < xb && y < e * x + f && y > g * x + h)
            return load(x, y);
        intervals = std::floor((xb - xa) / 0.01);
    }
    if ((std::fabs((f - y) - (h - y)) < 0.0001 && std::fabs(e - g) < 0.0001) || std::fabs(xb - xa) < 0.0001)
        return 0.0;
    // Simpson's rule needs an even number of intervals: with the weights 1, 4, 2, ..., 1 an odd count
    // drops a third of the last interval (n = 1 gives two thirds of the trapezoid, n = 41 about 0.2 %
    // too little). A narrow panel or a caller's 0 would divide by zero.
    if (!(intervals >= 2.0))
        intervals = 2.0;
    // More than kMostSimpsonIntervals are not summed: the panel is then a wide one (below).
    const bool countable = intervals <= kMostSimpsonIntervals;
    if (countable) {
        n = static_cast<int>(intervals);
        if (n % 2 != 0)
            ++n;
    }

    // Closed form in Y of the Boussinesq kernel z^3 / (2 pi R^5) times the linear load, between
    // the panel's edges u and l (relative to y), at s2 = w^2 + z^2:
    //   F(Y) = z^3 (p0 Y (2 Y^2 + 3 s2) - slopeY s2^2) / (3 s2^2 (s2 + Y^2)^1.5),
    // F(u) - F(l) taken over one denominator, (s2 + Y^2)^1.5 as t sqrt(t) (pow costs ten times
    // as much). The abscissae are accumulated step by step; the Simpson sum runs in eight partial
    // sums (about 1e-15 relative from one long sum).
    const double slopeY = -B / C * k; // the load's slope in Y
    const double z2 = z * z;
    const double loadScale = -k / C;
    const double loadAtY = B * y + D;
    const NodeTerms terms{x, z2, loadScale, A, loadAtY, slopeY, e, f - y, g, h - y};
    // A wide panel, wider than an embankment's or one over which Simpson's step (a share of the
    // embankment's width) passes over the bulb of stress near the point, is integrated in a time and to
    // a precision that do not depend on its width. Near the surface the step is the 1 cm that sets the
    // count, at most one and a half times the 1 cm the embankment's depth is held to.
    const double step = countable ? (xb - xa) / n : 0.0;
    const bool wide = !countable || !(xb - xa <= kWidestSimpsonPanel) ||
                      (!nearSurface && StepPassesOverTheBulb(terms, xa - x, xb - x, step));
    if (wide)
        return WidePanelIntegral(terms, xa - x, xb - x, z) * (z2 * z / 3.0) * 3.0 / kTwoPi;
    constexpr int kChunk = 256;
    double w[kChunk];
    // Simpson's weights 1, 4, 2, ..., 4, 1: the odd and the even inner ordinates summed apart, each
    // in four sums by index mod 8 (the chunk size is a multiple of 8, so indexes keep their sum).
    double sums[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double wj = xa - x;
    for (int first = 0; first <= n; first += kChunk) {
        const int count = std::min(kChunk, n + 1 - first);
        for (int i = 0; i < count; ++i) {
            w[i] = first + i == n ? xb - x : wj;
            wj += step;
        }
        SumNodes(w, count, terms, sums);
    }
    const double even = (sums[0] + sums[2]) + (sums[4] + sums[6]);
    const double odd = (sums[1] + sums[3]) + (sums[5] + sums[7]);
    // The two ends were counted among the even ordinates with weight 2 instead of 1.
    const double ends = NodeValue(xa - x, terms) + NodeValue(xb - x, terms);
    const double sum = 4.0 * odd + 2.0 * even - ends;
    return step / 3.0 * sum * (z2 * z / 3.0) * 3.0 / kTwoPi;
}
