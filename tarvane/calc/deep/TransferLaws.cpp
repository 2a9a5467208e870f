#include "tarvane/calc/deep/TransferLaws.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The positive branch of the trilinear law with first slope k.
double Trilinear(double w, double q, double k, double* c, double* slope, double* w1, double* w2)
{
    if (std::isnan(k)) {
        // No law without a modulus: the caller stops on the slope that is not a number.
        *w1 = *w2 = *c = *slope = k;
        return k;
    }
    *w1 = q / (2.0 * k);
    *w2 = 3.0 * q / k;
    if (w < *w1) {
        *c = 0.0;
        *slope = k;
        return k * w;
    }
    if (w < *w2) {
        *c = 2.0 * q / 5.0;
        *slope = k / 5.0;
        return *slope * w + *c;
    }
    *c = q;
    *slope = 0.0;
    return q;
}

} // namespace

double EvaluateTipTransferLaw(double w, double q, double E, double B, double* pIntercept, double* pSlope, double* pW1,
                              double* pW2)
{
    return EvaluateTipTransferLawBySoil(w, q, E, B, true, pIntercept, pSlope, pW1, pW2);
}

double EvaluateTipTransferLawBySoil(double w, double q, double E, double B, bool bFineSoil, double* pIntercept,
                                    double* pSlope, double* pW1, double* pW2)
{
    const double k = (bFineSoil ? 11.0 : 4.8) * E / B;
    if (w < 0.0) {
        *pW1 = q / (2.0 * k);
        *pW2 = 3.0 * q / k;
        *pIntercept = 0.0;
        *pSlope = k;
        return 0.0;
    }
    return Trilinear(w, q, k, pIntercept, pSlope, pW1, pW2);
}

double EvaluateShaftTransferLaw(double w, double q, double E, double B, bool bFineSoil, double* pIntercept,
                                double* pSlope, double* pW1, double* pW2)
{
    const double k = (bFineSoil ? 2.0 : 0.8) * E / B;
    if (w >= 0.0 || std::isnan(k))
        return Trilinear(w, q, k, pIntercept, pSlope, pW1, pW2);
    *pW1 = q / (2.0 * k);
    *pW2 = 3.0 * q / k;
    if (w > -*pW1) {
        *pIntercept = 0.0;
        *pSlope = k;
        return k * w;
    }
    if (w > -*pW2) {
        *pIntercept = -2.0 * q / 5.0;
        *pSlope = k / 5.0;
        return *pSlope * w + *pIntercept;
    }
    *pIntercept = -q;
    *pSlope = 0.0;
    return -q;
}

double EvaluateFixedShaftTransferLaw(double w, double q, double E, double* pIntercept, double* pSlope, double* pW1,
                                     double* pW2)
{
    const double k = 2.5 * E;
    if (w < 0.0) {
        *pW1 = q / (2.0 * k);
        *pW2 = 3.0 * q / k;
        *pIntercept = 0.0;
        *pSlope = k;
        return 0.0;
    }
    return Trilinear(w, q, k, pIntercept, pSlope, pW1, pW2);
}

// The limit friction of a node from a (depth, qs MPa) profile, kPa: -1 below the profile, the first value
// at or above its top, else linear between the last point at or above z and the next one.
double ProfileFrictionAt(const std::vector<double>& d, const std::vector<double>& qs, double z)
{
    const std::size_t n = std::min(d.size(), qs.size());
    if (n == 0 || z > d[n - 1])
        return -1.0;
    if (z <= d[0])
        return 1000.0 * qs[0];
    std::size_t k = 0;
    while (k + 1 < n && d[k + 1] <= z)
        ++k;
    if (k + 1 >= n || d[k + 1] == d[k])
        return 1000.0 * qs[k];
    return 1000.0 * (qs[k] + (qs[k + 1] - qs[k]) * (z - d[k]) / (d[k + 1] - d[k]));
}

double ProfileFrictionWalk::At(double z)
{
    const std::vector<double>& d = d_;
    const std::vector<double>& qs = qs_;
    const std::size_t n = std::min(d.size(), qs.size());
    if (n == 0 || z > d[n - 1])
        return -1.0;
    if (z <= d[0])
        return 1000.0 * qs[0];
    // Every point the last depth passed lies at or above this one too.
    if (!walking_ || !(z >= last_))
        k_ = 0;
    last_ = z;
    walking_ = true;
    std::size_t k = k_;
    while (k + 1 < n && d[k + 1] <= z)
        ++k;
    k_ = k;
    if (k + 1 >= n || d[k + 1] == d[k])
        return 1000.0 * qs[k];
    return 1000.0 * (qs[k] + (qs[k + 1] - qs[k]) * (z - d[k]) / (d[k + 1] - d[k]));
}
