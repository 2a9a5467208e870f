#include "tarvane/model/LoadStress.h"

#include <algorithm>
#include <cmath>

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

// The ordinates of the linear-panel integral in X at the abscissae w (relative to x), without the
// common factor z^3 / 3: [F(u) - F(l)] / (z^3 / 3) with F as described in ComputeLinearLoadPanelStress.
// The panel's edges are taken no further than reach from the point in Y (see kCutInDepths). Two or four
// at a time where the processor can: the same IEEE operations in the same order as the scalar form, so
// the values do not depend on which path computed them.
struct NodeTerms {
    double x, z2, loadScale, A, loadAtY, slopeY, e, fy, g, hy;
};

// v held within [-reach, reach], as the processor's min and max instructions do it below.
inline double Within(double v, double reach)
{
    const double below = v < reach ? v : reach;
    return below > -reach ? below : -reach;
}

// Where both edges lie on one side of the point (u l > 0), F(u) and F(l) both come close to
// 2 p0 z^3 / (3 s^4) and their difference would lose to rounding up to (u / s)^4 of itself: it is then
// taken without cancelling. With r = sqrt(s2 + Y^2), c = Y / r and phi(c) = c - c^3 / 3,
//   F(Y) = z^3 (p0 phi(c) / s^4 - slopeY / (3 r^3)),
// and with d = 1 - |c| = s2 e, e = 1 / (r (r + |Y|)), and c(u) - c(l) = s2 (u - l)(u + l) / (r_u r_l (u r_l + l r_u)),
//   phi(c_u) - phi(c_l) = (c_u - c_l) ((d_u + d_l) - (d_u^2 + d_u d_l + d_l^2) / 3),
// a bracket of positive terms (each d in (0, 1]) in which s2 divides out.
inline double NodeValue(double wi, const NodeTerms& t, double reach)
{
    const double X = wi + t.x;
    const double s2 = wi * wi + t.z2;
    const double p0 = (t.A * X + t.loadAtY) * t.loadScale;
    const double u = Within(t.e * X + t.fy, reach);
    const double l = Within(t.g * X + t.hy, reach);
    const double tu = s2 + u * u;
    const double tl = s2 + l * l;
    const double ru = std::sqrt(tu);
    const double rl = std::sqrt(tl);
    const double au = tu * ru;
    const double al = tl * rl;
    // The point itself at the surface: z^3 makes the contribution 0.
    if (s2 == 0.0)
        return 0.0;
    if (u * l > 0.0) {
        const double eu = 1.0 / (ru * (ru + std::fabs(u)));
        const double el = 1.0 / (rl * (rl + std::fabs(l)));
        const double bracket = (eu + el) - s2 * (eu * eu + eu * el + el * el) / 3.0;
        const double across = (u - l) * (u + l) / (ru * rl * (u * rl + l * ru)) * bracket;
        return 3.0 * p0 * across + t.slopeY * (1.0 / al - 1.0 / au);
    }
    const double s4 = s2 * s2;
    const double nu = p0 * u * (2.0 * u * u + 3.0 * s2) - t.slopeY * s4;
    const double nl = p0 * l * (2.0 * l * l + 3.0 * s2) - t.slopeY * s4;
    return (nu * al - nl * au) / (s4 * au * al);
}

#if defined(__SSE2__)
// The terms of two ordinates that both forms below share.
struct PairTerms {
    __m128d s2, p0, u, l, ru, rl, au, al;
};

__m128d OneSidePair(const PairTerms& q, __m128d slopeY)
{
    const __m128d one = _mm_set1_pd(1.0), three = _mm_set1_pd(3.0), sign = _mm_set1_pd(-0.0);
    const __m128d eu = _mm_div_pd(one, _mm_mul_pd(q.ru, _mm_add_pd(q.ru, _mm_andnot_pd(sign, q.u))));
    const __m128d el = _mm_div_pd(one, _mm_mul_pd(q.rl, _mm_add_pd(q.rl, _mm_andnot_pd(sign, q.l))));
    const __m128d squares = _mm_add_pd(_mm_add_pd(_mm_mul_pd(eu, eu), _mm_mul_pd(eu, el)), _mm_mul_pd(el, el));
    const __m128d bracket = _mm_sub_pd(_mm_add_pd(eu, el), _mm_div_pd(_mm_mul_pd(q.s2, squares), three));
    const __m128d spread = _mm_mul_pd(_mm_sub_pd(q.u, q.l), _mm_add_pd(q.u, q.l));
    const __m128d apart =
        _mm_mul_pd(_mm_mul_pd(q.ru, q.rl), _mm_add_pd(_mm_mul_pd(q.u, q.rl), _mm_mul_pd(q.l, q.ru)));
    const __m128d across = _mm_mul_pd(_mm_div_pd(spread, apart), bracket);
    const __m128d varying = _mm_mul_pd(slopeY, _mm_sub_pd(_mm_div_pd(one, q.al), _mm_div_pd(one, q.au)));
    return _mm_add_pd(_mm_mul_pd(_mm_mul_pd(three, q.p0), across), varying);
}

__m128d EitherSidePair(const PairTerms& q, __m128d slopeY)
{
    const __m128d two = _mm_set1_pd(2.0), three = _mm_set1_pd(3.0);
    const __m128d s4 = _mm_mul_pd(q.s2, q.s2);
    const __m128d s2x3 = _mm_mul_pd(three, q.s2);
    const __m128d slopeS4 = _mm_mul_pd(slopeY, s4);
    const __m128d nu = _mm_sub_pd(
        _mm_mul_pd(_mm_mul_pd(q.p0, q.u), _mm_add_pd(_mm_mul_pd(_mm_mul_pd(two, q.u), q.u), s2x3)), slopeS4);
    const __m128d nl = _mm_sub_pd(
        _mm_mul_pd(_mm_mul_pd(q.p0, q.l), _mm_add_pd(_mm_mul_pd(_mm_mul_pd(two, q.l), q.l), s2x3)), slopeS4);
    return _mm_div_pd(_mm_sub_pd(_mm_mul_pd(nu, q.al), _mm_mul_pd(nl, q.au)), _mm_mul_pd(_mm_mul_pd(s4, q.au), q.al));
}

__m128d NodePair(const double* w, const NodeTerms& t, double reach)
{
    const __m128d far = _mm_set1_pd(reach), nearFar = _mm_set1_pd(-reach), zero = _mm_setzero_pd();
    const __m128d slopeY = _mm_set1_pd(t.slopeY);
    const __m128d wi = _mm_loadu_pd(w);
    const __m128d X = _mm_add_pd(wi, _mm_set1_pd(t.x));
    PairTerms q;
    q.s2 = _mm_add_pd(_mm_mul_pd(wi, wi), _mm_set1_pd(t.z2));
    q.p0 = _mm_mul_pd(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(t.A), X), _mm_set1_pd(t.loadAtY)), _mm_set1_pd(t.loadScale));
    q.u = _mm_max_pd(_mm_min_pd(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(t.e), X), _mm_set1_pd(t.fy)), far), nearFar);
    q.l = _mm_max_pd(_mm_min_pd(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(t.g), X), _mm_set1_pd(t.hy)), far), nearFar);
    const __m128d tu = _mm_add_pd(q.s2, _mm_mul_pd(q.u, q.u));
    const __m128d tl = _mm_add_pd(q.s2, _mm_mul_pd(q.l, q.l));
    q.ru = _mm_sqrt_pd(tu);
    q.rl = _mm_sqrt_pd(tl);
    q.au = _mm_mul_pd(tu, q.ru);
    q.al = _mm_mul_pd(tl, q.rl);
    // Each form only where an ordinate needs it.
    const __m128d oneSide = _mm_cmpgt_pd(_mm_mul_pd(q.u, q.l), zero);
    const int sides = _mm_movemask_pd(oneSide);
    __m128d v;
    if (sides == 0)
        v = EitherSidePair(q, slopeY);
    else if (sides == 3)
        v = OneSidePair(q, slopeY);
    else
        v = _mm_or_pd(_mm_and_pd(oneSide, OneSidePair(q, slopeY)), _mm_andnot_pd(oneSide, EitherSidePair(q, slopeY)));
    return _mm_andnot_pd(_mm_cmpeq_pd(q.s2, zero), v);
}
#endif

void EvaluateNodesPlain(const double* w, int count, const NodeTerms& t, double reach, double* values)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 2 <= count; i += 2)
        _mm_storeu_pd(values + i, NodePair(w + i, t, reach));
#endif
    for (; i < count; ++i)
        values[i] = NodeValue(w[i], t, reach);
}

#if defined(TARVANE_NODES_AVX)

// Four at a time where the processor has AVX: the same IEEE operations on each ordinate (no fused
// multiply-add), so the same values as above.
struct QuadTerms {
    __m256d s2, p0, u, l, ru, rl, au, al;
};

__attribute__((target("avx"), always_inline)) inline __m256d OneSideQuad(const QuadTerms& q, __m256d slopeY)
{
    const __m256d one = _mm256_set1_pd(1.0), three = _mm256_set1_pd(3.0), sign = _mm256_set1_pd(-0.0);
    const __m256d eu = _mm256_div_pd(one, _mm256_mul_pd(q.ru, _mm256_add_pd(q.ru, _mm256_andnot_pd(sign, q.u))));
    const __m256d el = _mm256_div_pd(one, _mm256_mul_pd(q.rl, _mm256_add_pd(q.rl, _mm256_andnot_pd(sign, q.l))));
    const __m256d squares =
        _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(eu, eu), _mm256_mul_pd(eu, el)), _mm256_mul_pd(el, el));
    const __m256d bracket = _mm256_sub_pd(_mm256_add_pd(eu, el), _mm256_div_pd(_mm256_mul_pd(q.s2, squares), three));
    const __m256d spread = _mm256_mul_pd(_mm256_sub_pd(q.u, q.l), _mm256_add_pd(q.u, q.l));
    const __m256d apart =
        _mm256_mul_pd(_mm256_mul_pd(q.ru, q.rl), _mm256_add_pd(_mm256_mul_pd(q.u, q.rl), _mm256_mul_pd(q.l, q.ru)));
    const __m256d across = _mm256_mul_pd(_mm256_div_pd(spread, apart), bracket);
    const __m256d varying =
        _mm256_mul_pd(slopeY, _mm256_sub_pd(_mm256_div_pd(one, q.al), _mm256_div_pd(one, q.au)));
    return _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(three, q.p0), across), varying);
}

__attribute__((target("avx"), always_inline)) inline __m256d EitherSideQuad(const QuadTerms& q, __m256d slopeY)
{
    const __m256d two = _mm256_set1_pd(2.0), three = _mm256_set1_pd(3.0);
    const __m256d s4 = _mm256_mul_pd(q.s2, q.s2);
    const __m256d s2x3 = _mm256_mul_pd(three, q.s2);
    const __m256d slopeS4 = _mm256_mul_pd(slopeY, s4);
    const __m256d nu = _mm256_sub_pd(
        _mm256_mul_pd(_mm256_mul_pd(q.p0, q.u), _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(two, q.u), q.u), s2x3)),
        slopeS4);
    const __m256d nl = _mm256_sub_pd(
        _mm256_mul_pd(_mm256_mul_pd(q.p0, q.l), _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(two, q.l), q.l), s2x3)),
        slopeS4);
    return _mm256_div_pd(_mm256_sub_pd(_mm256_mul_pd(nu, q.al), _mm256_mul_pd(nl, q.au)),
                         _mm256_mul_pd(_mm256_mul_pd(s4, q.au), q.al));
}

__attribute__((target("avx"))) __m256d NodeQuad(const double* w, const NodeTerms& t, double reach)
{
    const __m256d far = _mm256_set1_pd(reach), nearFar = _mm256_set1_pd(-reach), zero = _mm256_setzero_pd();
    const __m256d slopeY = _mm256_set1_pd(t.slopeY);
    const __m256d wi = _mm256_loadu_pd(w);
    const __m256d X = _mm256_add_pd(wi, _mm256_set1_pd(t.x));
    QuadTerms q;
    q.s2 = _mm256_add_pd(_mm256_mul_pd(wi, wi), _mm256_set1_pd(t.z2));
    q.p0 = _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(t.A), X), _mm256_set1_pd(t.loadAtY)),
                         _mm256_set1_pd(t.loadScale));
    q.u = _mm256_max_pd(_mm256_min_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(t.e), X), _mm256_set1_pd(t.fy)), far),
                        nearFar);
    q.l = _mm256_max_pd(_mm256_min_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(t.g), X), _mm256_set1_pd(t.hy)), far),
                        nearFar);
    const __m256d tu = _mm256_add_pd(q.s2, _mm256_mul_pd(q.u, q.u));
    const __m256d tl = _mm256_add_pd(q.s2, _mm256_mul_pd(q.l, q.l));
    q.ru = _mm256_sqrt_pd(tu);
    q.rl = _mm256_sqrt_pd(tl);
    q.au = _mm256_mul_pd(tu, q.ru);
    q.al = _mm256_mul_pd(tl, q.rl);
    // Each form only where an ordinate needs it.
    const __m256d oneSide = _mm256_cmp_pd(_mm256_mul_pd(q.u, q.l), zero, _CMP_GT_OQ);
    const int sides = _mm256_movemask_pd(oneSide);
    __m256d v;
    if (sides == 0)
        v = EitherSideQuad(q, slopeY);
    else if (sides == 15)
        v = OneSideQuad(q, slopeY);
    else
        v = _mm256_blendv_pd(EitherSideQuad(q, slopeY), OneSideQuad(q, slopeY), oneSide);
    return _mm256_andnot_pd(_mm256_cmp_pd(q.s2, zero, _CMP_EQ_OQ), v);
}

__attribute__((target("avx"))) void EvaluateNodesAvx(const double* w, int count, const NodeTerms& t, double reach,
                                                     double* values)
{
    int i = 0;
    for (; i + 4 <= count; i += 4)
        _mm256_storeu_pd(values + i, NodeQuad(w + i, t, reach));
    for (; i < count; ++i)
        values[i] = NodeValue(w[i], t, reach);
}
#endif

void EvaluateNodes(const double* w, int count, const NodeTerms& t, double reach, double* values)
{
#if defined(TARVANE_NODES_AVX)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) {
        EvaluateNodesAvx(w, count, t, reach, values);
        return;
    }
#endif
    EvaluateNodesPlain(w, count, t, reach, values);
}

// Load farther than R = 1e6 |z| from the point (in X or in Y) adds less than |p|max z^3 / R^3 =
// 1e-18 |p|max to the stress (the Boussinesq kernel integrated outside a disc of radius R): a panel is
// cut there, which keeps every term finite whatever its width.
constexpr double kCutInDepths = 1.0e6;

// Gauss-Legendre rule of 10 points on [-1, 1] (Abramowitz and Stegun, table 25.4): the nodes +-x and
// their weights.
constexpr double kGaussNodes[5] = {0.14887433898163121088, 0.43339539412924719080, 0.67940956829902440623,
                                   0.86506336668898451073, 0.97390652851717172008};
constexpr double kGaussWeights[5] = {0.29552422471475287017, 0.26926671930999635509, 0.21908636251598204400,
                                     0.14945134915058059315, 0.06667134430868813759};

// Where the ordinates vary quickly. The ordinate at w is analytic in w; its singularities lie off the
// real axis: at w = +-i z, the point's own depth, and, for each edge line Y = m X + c, at the two roots
// of w^2 + z^2 + Y(w)^2 = 0, above the foot of the perpendicular from the point to the line, at a
// distance sqrt(z^2 (1 + m^2) + Y0^2) / (1 + m^2) from the axis (Y0 the edge's ordinate at w = 0).
struct Singularity {
    double at;           // abscissa w
    double scaleSquared; // square of the distance from the real axis
};

// The cuts of [lo, hi] (lo < hi): its ends, each singularity's abscissa and, on either side of it, half
// its distance from the axis and the doublings of that, so that no interval between two consecutive cuts
// is longer than its distance from any singularity. Singularities above one abscissa (horizontal edges
// put all three at w = 0) need only the cuts of the one nearest to the axis. Each singularity gives at
// most 121 cuts (60 doublings: a singularity nearer to the axis than 2^-60 of the span, that is along an
// edge line of slope beyond 5e11, is not resolved further).
constexpr int kMostCuts = 2 + 3 * 121;

int CutsOf(const NodeTerms& t, double lo, double hi, double* cuts)
{
    auto edge = [&](double slope, double ordinateAtPoint) {
        if (slope == 0.0)
            return Singularity{0.0, t.z2 + ordinateAtPoint * ordinateAtPoint};
        const double q = 1.0 + slope * slope;
        const double byQ = 1.0 / q;
        return Singularity{-slope * ordinateAtPoint * byQ, (t.z2 * q + ordinateAtPoint * ordinateAtPoint) * byQ * byQ};
    };
    Singularity centres[3] = {{0.0, t.z2}, edge(t.e, t.e * t.x + t.fy), edge(t.g, t.g * t.x + t.hy)};
    bool cutAround[3] = {true, true, true};
    for (int i = 1; i < 3; ++i)
        for (int j = 0; j < i; ++j)
            if (cutAround[j] && centres[i].at == centres[j].at) {
                centres[j].scaleSquared = std::min(centres[i].scaleSquared, centres[j].scaleSquared);
                cutAround[i] = false;
            }
    int count = 0;
    cuts[count++] = lo;
    cuts[count++] = hi;
    for (int i = 0; i < 3; ++i) {
        if (!cutAround[i])
            continue;
        const Singularity& c = centres[i];
        if (lo < c.at && c.at < hi)
            cuts[count++] = c.at;
        const double farthest = std::max(std::fabs(c.at - lo), std::fabs(c.at - hi));
        // (A first distance of 0, at a depth that squares to 0, would never double.)
        const double first = std::max(std::sqrt(c.scaleSquared) / 2.0, farthest * 0x1p-60);
        for (double d = first; 0.0 < d && d < farthest; d *= 2.0) {
            if (lo < c.at - d && c.at - d < hi)
                cuts[count++] = c.at - d;
            if (lo < c.at + d && c.at + d < hi)
                cuts[count++] = c.at + d;
        }
    }
    std::sort(cuts, cuts + count);
    return static_cast<int>(std::unique(cuts, cuts + count) - cuts);
}

// The integral in X of the ordinates, w = X - x from wa to wb (signed: negative when wb < wa), in a
// number of evaluations that grows only with the logarithm of the panel's width over the distance to
// the point or to its edges. The panel is cut to the square of half-side kCutInDepths depths around the
// point; inside, the 10-point rule on each interval between two cuts (CutsOf), no longer than its distance
// from any singularity, errs by less than 1e-13 of the interval's part, and the intervals number a few
// dozen for any width. The nodes are evaluated several intervals at a time, the sum then taken interval
// by interval in one order whatever the processor.
double GradedIntegral(const NodeTerms& t, double wa, double wb, double z)
{
    if (wb < wa)
        return -GradedIntegral(t, wb, wa, z);
    const double reach = kCutInDepths * std::fabs(z);
    const double lo = std::max(wa, -reach);
    const double hi = std::min(wb, reach);
    if (!(lo < hi))
        return 0.0;

    double cuts[kMostCuts];
    const int count = CutsOf(t, lo, hi, cuts);
    constexpr int kBatch = 16; // intervals evaluated together
    double w[kBatch * 10];
    double v[kBatch * 10];
    double sum = 0.0;
    for (int first = 0; first + 1 < count; first += kBatch) {
        const int intervals = std::min(kBatch, count - 1 - first);
        for (int j = 0; j < intervals; ++j) {
            const double half = (cuts[first + j + 1] - cuts[first + j]) / 2.0;
            const double mid = (cuts[first + j] + cuts[first + j + 1]) / 2.0;
            for (int k = 0; k < 5; ++k) {
                const double off = half * kGaussNodes[k];
                w[10 * j + 2 * k] = mid - off;
                w[10 * j + 2 * k + 1] = mid + off;
            }
        }
        EvaluateNodes(w, 10 * intervals, t, reach, v);
        for (int j = 0; j < intervals; ++j) {
            const double half = (cuts[first + j + 1] - cuts[first + j]) / 2.0;
            double part = 0.0;
            for (int k = 0; k < 5; ++k)
                part += kGaussWeights[k] * (v[10 * j + 2 * k] + v[10 * j + 2 * k + 1]);
            sum += half * part;
        }
    }
    return sum;
}

} // namespace

double ComputeRectangleLoadStress(double x1, double y2, double x2, double y1, double q, double z, double x,
                                  double y)
{
    const double sum = CornerContribution(x - x1, y2 - y, z) + CornerContribution(x2 - x, y2 - y, z) +
                       CornerContribution(x - x1, y - y1, z) + CornerContribution(x2 - x, y - y1, z);
    const double stress = sum * q / kTwoPi;
    // Far from a rectangle the four corners, each about a quarter of q, cancel down to the stress: below
    // 1e-6 q their rounding (about 1e-16 q) would be more than 1e-10 of it. There the load is integrated
    // as a panel instead, across the side the point lies beyond (the farther one when it lies beyond
    // two), whose ordinates add without cancelling.
    const double beyondX = std::max(x1 - x, x - x2);
    const double beyondY = std::max(y1 - y, y - y2);
    if (!(std::fabs(stress) < 1.0e-6 * std::fabs(q)) || !(std::max(beyondX, beyondY) > 0.0) ||
        !(std::min(x2 - x1, y2 - y1) >= 0.0001))
        return stress;
    if (beyondX >= beyondY)
        return ComputeLinearLoadPanelStress(0.0, 0.0, -1.0, q, 0.0, y2, 0.0, y1, 1.0, x1, x2, z, x, y);
    return ComputeLinearLoadPanelStress(0.0, 0.0, -1.0, q, 0.0, x2, 0.0, x1, 1.0, y1, y2, z, y, x);
}

double ComputeLinearLoadPanelStress(double A, double B, double C, double D, double e, double f, double g, double h,
                                    double k, double xa, double xb, double z, double x, double y)
{
    auto load = [&](double X, double Y) { return -(A * X + B * Y + D) / C * k; };
    // Near the surface a point inside the panel takes the load above it.
    if (z < 0.1 && xa < x && x < xb && y < e * x + f && y > g * x + h)
        return load(x, y);
    if ((std::fabs((f - y) - (h - y)) < 0.0001 && std::fabs(e - g) < 0.0001) || std::fabs(xb - xa) < 0.0001)
        return 0.0;

    // Closed form in Y of the Boussinesq kernel z^3 / (2 pi R^5) times the linear load, between
    // the panel's edges u and l (relative to y), at s2 = w^2 + z^2:
    //   F(Y) = z^3 (p0 Y (2 Y^2 + 3 s2) - slopeY s2^2) / (3 s2^2 (s2 + Y^2)^1.5),
    // F(u) - F(l) taken over one denominator, (s2 + Y^2)^1.5 as t sqrt(t) (pow costs ten times
    // as much); in X by Gauss-Legendre rules on intervals graded from the point and its edges.
    const double slopeY = -B / C * k; // the load's slope in Y
    const double z2 = z * z;
    const double loadScale = -k / C;
    const double loadAtY = B * y + D;
    const NodeTerms terms{x, z2, loadScale, A, loadAtY, slopeY, e, f - y, g, h - y};
    return GradedIntegral(terms, xa - x, xb - x, z) * (z2 * z / 3.0) * 3.0 / kTwoPi;
}
