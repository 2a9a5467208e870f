#include "tarvane/model/LoadStress.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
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
// the common factor z^3 / 3: [F(u) - F(l)] / (z^3 / 3) with F as described below. Two at a time
// with SSE2 where there is SSE2: the same IEEE operations in the same order as the scalar loop,
// so the values do not depend on which path computed them.
struct NodeTerms {
    double x, z2, loadScale, A, loadAtY, slopeY, e, fy, g, hy;
};

inline double NodeValue(double wi, const NodeTerms& t)
{
    const double X = wi + t.x;
    const double s2 = wi * wi + t.z2;
    const double s4 = s2 * s2;
    const double p0 = (t.A * X + t.loadAtY) * t.loadScale;
    const double u = t.e * X + t.fy;
    const double l = t.g * X + t.hy;
    const double tu = s2 + u * u;
    const double tl = s2 + l * l;
    const double nu = p0 * u * (2.0 * u * u + 3.0 * s2) - t.slopeY * s4;
    const double nl = p0 * l * (2.0 * l * l + 3.0 * s2) - t.slopeY * s4;
    const double au = tu * std::sqrt(tu);
    const double al = tl * std::sqrt(tl);
    // The point itself at the surface: z^3 makes the contribution 0.
    return s2 == 0.0 ? 0.0 : (nu * al - nl * au) / (s4 * au * al);
}

void EvaluateNodes(const double* w, double* out, int count, const NodeTerms& t)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128d x = _mm_set1_pd(t.x), z2 = _mm_set1_pd(t.z2), loadScale = _mm_set1_pd(t.loadScale);
    const __m128d A = _mm_set1_pd(t.A), loadAtY = _mm_set1_pd(t.loadAtY), slopeY = _mm_set1_pd(t.slopeY);
    const __m128d e = _mm_set1_pd(t.e), fy = _mm_set1_pd(t.fy), g = _mm_set1_pd(t.g), hy = _mm_set1_pd(t.hy);
    const __m128d two = _mm_set1_pd(2.0), three = _mm_set1_pd(3.0), zero = _mm_setzero_pd();
    for (; i + 2 <= count; i += 2) {
        const __m128d wi = _mm_loadu_pd(w + i);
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
        const __m128d nu = _mm_sub_pd(
            _mm_mul_pd(_mm_mul_pd(p0, u), _mm_add_pd(_mm_mul_pd(_mm_mul_pd(two, u), u), s2x3)), slopeS4);
        const __m128d nl = _mm_sub_pd(
            _mm_mul_pd(_mm_mul_pd(p0, l), _mm_add_pd(_mm_mul_pd(_mm_mul_pd(two, l), l), s2x3)), slopeS4);
        const __m128d au = _mm_mul_pd(tu, _mm_sqrt_pd(tu));
        const __m128d al = _mm_mul_pd(tl, _mm_sqrt_pd(tl));
        const __m128d v = _mm_div_pd(_mm_sub_pd(_mm_mul_pd(nu, al), _mm_mul_pd(nl, au)),
                                     _mm_mul_pd(_mm_mul_pd(s4, au), al));
        _mm_storeu_pd(out + i, _mm_andnot_pd(_mm_cmpeq_pd(s2, zero), v));
    }
#endif
    for (; i < count; ++i)
        out[i] = NodeValue(w[i], t);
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
    if (z < 0.1) {
        if (xa < x && x < xb && y < e * x + f && y > g * x + h)
            return load(x, y);
        n = static_cast<int>(std::floor((xb - xa) / 0.01));
    }
    if ((std::fabs((f - y) - (h - y)) < 0.0001 && std::fabs(e - g) < 0.0001) || std::fabs(xb - xa) < 0.0001)
        return 0.0;
    // Simpson's rule needs an even number of intervals: with the weights 1, 4, 2, ..., 1 an odd count
    // drops a third of the last interval (n = 1 gives two thirds of the trapezoid, n = 41 about 0.2 %
    // too little). A narrow panel or a caller's 0 would divide by zero.
    if (n < 2)
        n = 2;
    if (n % 2 != 0)
        ++n;

    // Closed form in Y of the Boussinesq kernel z^3 / (2 pi R^5) times the linear load, between
    // the panel's edges u and l (relative to y), at s2 = w^2 + z^2:
    //   F(Y) = z^3 (p0 Y (2 Y^2 + 3 s2) - slopeY s2^2) / (3 s2^2 (s2 + Y^2)^1.5),
    // F(u) - F(l) taken over one denominator, (s2 + Y^2)^1.5 as t sqrt(t) (pow costs ten times
    // as much). The abscissae are accumulated step by step as before, and the Simpson sum kept in
    // the same order; only the integrand's roundings differ (about 1e-15 relative).
    const double slopeY = -B / C * k; // the load's slope in Y
    const double z2 = z * z;
    const double loadScale = -k / C;
    const double loadAtY = B * y + D;
    const NodeTerms terms{x, z2, loadScale, A, loadAtY, slopeY, e, f - y, g, h - y};
    const double step = (xb - xa) / n;
    constexpr int kChunk = 256;
    double w[kChunk];
    double value[kChunk];
    // Simpson's weights 1, 4, 2, ..., 4, 1: the odd and the even inner ordinates summed apart
    // (the chunk size is even, so a chunk starts at an even index).
    double odd = 0.0;
    double even = 0.0;
    double wj = xa - x;
    for (int first = 0; first <= n; first += kChunk) {
        const int count = std::min(kChunk, n + 1 - first);
        for (int i = 0; i < count; ++i) {
            w[i] = first + i == n ? xb - x : wj;
            wj += step;
        }
        EvaluateNodes(w, value, count, terms);
        int i = 0;
        for (; i + 1 < count; i += 2) {
            even += value[i];
            odd += value[i + 1];
        }
        if (i < count)
            even += value[i];
    }
    // The two ends were counted among the even ordinates with weight 2 instead of 1.
    const double ends = NodeValue(xa - x, terms) + NodeValue(xb - x, terms);
    const double sum = 4.0 * odd + 2.0 * even - ends;
    return step / 3.0 * sum * (z2 * z / 3.0) * 3.0 / kTwoPi;
}
