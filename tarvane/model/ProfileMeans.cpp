#include "tarvane/model/ProfileMeans.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tarvane/model/Foncteur.h"

namespace {

constexpr double kFineStep = 0.005; // m
// 50 km of fine steps: far beyond the depths a calculation accepts.
constexpr double kMostFineSteps = 1e7;

struct Node {
    double z;
    double v; // unweighted (log10 under the log flag)
};

// The trapezoid sum; value(i) gives the (unweighted) value of point i.
// `sorted`: the caller knows the depths never decrease (a sounding's points), so they are searched
// by halving; otherwise they are checked first, and scanned point by point when they do decrease.
// Both ways find the same points.
template <typename Value>
double ProfileSum(std::span<const double> depths, long n, Value value, double a, double b, bool logMean,
                  bool& topExtrapolated, double& topValue, bool weighted, CFoncteur* weight, bool fineSteps,
                  bool sorted)
{
    if (a >= b || n <= 0 || a > depths[n - 1])
        return 0.0;
    const bool useWeight = weighted && weight != nullptr;
    auto val = [&](long i) { return value(i); };
    bool increasing = true;
    for (long k = 1; k < n && increasing && !sorted; ++k)
        increasing = depths[k - 1] <= depths[k];
    const double* const first = depths.data();
    auto firstNotBelow = [&](double z) -> long {
        if (increasing) {
            // std::lower_bound's halving, probe for probe, with its choice made without a branch
            // (the means are taken thousands of times on short profiles).
            long at = 0;
            long len = n;
            while (len > 0) {
                const long half = len >> 1;
                const bool below = first[at + half] < z;
                at = below ? at + half + 1 : at;
                len = below ? len - half - 1 : half;
            }
            return at;
        }
        long k = 0;
        while (k < n && depths[k] < z)
            ++k;
        return k;
    };
    long notBelowB = -1; // firstNotBelow(b), searched once
    auto firstNotBelowB = [&] {
        if (notBelowB < 0)
            notBelowB = firstNotBelow(b);
        return notBelowB;
    };
    auto interp = [&](long i, long j, double z) {
        return val(i) + (val(j) - val(i)) * (z - depths[i]) / (depths[j] - depths[i]);
    };
    auto w = [&](double z) {
        bool inRange = false;
        return weight->Evaluate(z, &inRange);
    };

    const long i = firstNotBelow(a);
    double va;
    bool aboveFirst = false;
    if (depths[i] == a) {
        va = val(i);
    } else if (i > 0) {
        va = interp(i - 1, i, a);
    } else {
        aboveFirst = true;
        // With a single point there is no line to extend: its value holds above it.
        va = n > 1 ? interp(0, 1, a) : val(0);
        const double shown = (useWeight && !fineSteps) ? va * w(a) : va;
        topExtrapolated = true;
        topValue = logMean ? std::pow(10.0, shown) : shown;
    }

    double vb;
    long exact = -1;
    if (increasing) {
        const long k = firstNotBelowB();
        if (k < n && depths[k] == b)
            exact = k;
    } else {
        for (long k = 0; k < n; ++k)
            if (depths[k] == b) {
                exact = k;
                break;
            }
    }
    if (exact >= 0) {
        vb = val(exact);
    } else if (b > depths[n - 1]) {
        vb = val(n - 1);
    } else if (aboveFirst && b < depths[0]) {
        vb = va;
    } else {
        const long j = increasing ? firstNotBelowB() : firstNotBelow(b);
        vb = j > 0 ? interp(j - 1, j, b) : val(0);
    }

    // The polyline a, the points strictly between a and b, b: each stretch summed as it comes
    // (no list of nodes is built: the means are taken thousands of times per calculation).
    double sum = 0.0;
    Node previous{a, va};
    auto stretch = [&](const Node& next) {
        if (!fineSteps) {
            double v0 = previous.v;
            double v1 = next.v;
            if (useWeight) {
                v0 *= w(previous.z);
                v1 *= w(next.z);
            }
            sum += (next.z - previous.z) * (v0 + v1) / 2.0;
        } else {
            const double z0 = previous.z;
            const double z1 = next.z;
            const double v0 = previous.v;
            const double v1 = next.v;
            auto at = [&](double z) {
                const double v = v0 + (v1 - v0) * (z - z0) / (z1 - z0);
                return useWeight ? v * w(z) : v;
            };
            // A stretch beyond any sounding, or a step lost in the depth's last digit, would take for
            // ever: the sum is then no number.
            if (!((z1 - z0) / kFineStep < kMostFineSteps)) {
                sum = std::numeric_limits<double>::quiet_NaN();
                previous = next;
                return;
            }
            double zPrev = z0;
            double vPrev = at(z0);
            for (long step = 1; zPrev < z1; ++step) {
                const double zNext = std::min(z0 + static_cast<double>(step) * kFineStep, z1);
                if (!(zNext > zPrev)) {
                    sum = std::numeric_limits<double>::quiet_NaN();
                    break;
                }
                const double vNext = at(zNext);
                sum += (zNext - zPrev) * (vPrev + vNext) / 2.0;
                zPrev = zNext;
                vPrev = vNext;
            }
        }
        previous = next;
    };
    if (increasing) {
        const long end = firstNotBelowB();
        // The first point below a: past the points at a itself (those from i on).
        long k = i;
        while (k < n && !(a < depths[k]))
            ++k;
        for (; k < end; ++k)
            stretch({depths[k], val(k)});
    } else {
        for (long k = 0; k < n; ++k)
            if (depths[k] > a && depths[k] < b)
                stretch({depths[k], val(k)});
    }
    stretch({b, vb});
    return sum;
}

double ProfileSum(std::span<const double> depths, std::span<const double> values, int count, double a, double b,
                  bool logMean, bool& topExtrapolated, double& topValue, bool weighted, CFoncteur* weight,
                  bool fineSteps)
{
    const long n = std::min<long>({count, static_cast<long>(depths.size()), static_cast<long>(values.size())});
    auto value = [&](long i) { return logMean ? std::log10(values[i]) : values[i]; };
    return ProfileSum(depths, n, value, a, b, logMean, topExtrapolated, topValue, weighted, weight, fineSteps, false);
}

} // namespace

double ComputeProfileMeanOfInverses(std::span<const double> depths, std::span<const double> values, int count,
                                    double a, double b, bool& topExtrapolated, double& topValue)
{
    const long n = std::min<long>({count, static_cast<long>(depths.size()), static_cast<long>(values.size())});
    auto value = [&](long i) { return values[i] > 0.0 ? 1.0 / values[i] : 0.0; };
    const double sum =
        ProfileSum(depths, n, value, a, b, false, topExtrapolated, topValue, false, nullptr, false, true);
    return a < b ? sum / (b - a) : 0.0;
}

DepthCells::DepthCells(std::span<const double> depths, std::size_t n)
{
    n = std::min(n, depths.size());
    depths_.assign(depths.begin(), depths.begin() + static_cast<long>(n));
    usable_ = n > 0;
    for (size_t k = 1; k < n && usable_; ++k)
        usable_ = depths_[k - 1] < depths_[k];
    if (!usable_)
        return;
    last_ = depths_.back();
    // About two cells per point: on a sounding of regular spacing a search ends within a step or two.
    const double span = last_ - depths_.front();
    const size_t cells = 2 * n + 1;
    if (!(span > 0.0)) { // a single point: every depth lies above, on or below it
        cells_.assign(1, 0);
        return;
    }
    cellsPerMetre_ = static_cast<double>(cells - 1) / span;
    cells_.resize(cells);
    long at = 0;
    for (size_t q = 0; q < cells; ++q) {
        const double top = depths_.front() + static_cast<double>(q) / cellsPerMetre_;
        while (at < static_cast<long>(n) && depths_[static_cast<size_t>(at)] < top)
            ++at;
        cells_[q] = at;
    }
}

long DepthCells::FirstNotBelow(double x) const
{
    const long n = static_cast<long>(depths_.size());
    const double* const z = depths_.data();
    if (!(x > z[0]))
        return 0;
    if (x > last_)
        return n;
    // The cell gives a start; the steps either way make the answer exact whatever the rounding of the
    // cell's bounds.
    const auto q = static_cast<size_t>(std::min((x - z[0]) * cellsPerMetre_, static_cast<double>(cells_.size() - 1)));
    long at = cells_[q];
    while (at > 0 && z[at - 1] >= x)
        --at;
    while (at < n && z[at] < x)
        ++at;
    return at;
}

ProfileRunningIntegral::ProfileRunningIntegral(std::span<const double> depths, std::span<const double> values,
                                               int count)
{
    const auto n = static_cast<size_t>(
        std::max<long>(0, std::min<long>({count, static_cast<long>(depths.size()), static_cast<long>(values.size())})));
    cells_ = DepthCells(depths, n);
    const std::vector<double>& z = cells_.Depths();
    values_.assign(values.begin(), values.begin() + static_cast<long>(n));
    running_.assign(n, 0.0);
    if (!cells_.Usable())
        return;
    for (size_t k = 1; k < n; ++k)
        running_[k] = running_[k - 1] + (z[k] - z[k - 1]) * (values_[k - 1] + values_[k]) / 2.0;
}

double ProfileRunningIntegral::Mean(double a, double b, bool& topExtrapolated, double& topValue) const
{
    const std::vector<double>& depths = cells_.Depths();
    const long n = static_cast<long>(depths.size());
    if (a >= b || n <= 0 || a > depths[static_cast<size_t>(n - 1)])
        return 0.0;
    const double* const z = depths.data();
    const double* const v = values_.data();
    const double* const run = running_.data();
    auto interp = [&](long i, long j, double x) { return v[i] + (v[j] - v[i]) * (x - z[i]) / (z[j] - z[i]); };

    // The value at a, and the first point of the sum (a itself when it is a point).
    const long i = cells_.FirstNotBelow(a);
    double va;
    double head = 0.0; // from a down to point i
    if (z[i] == a) {
        va = v[i];
    } else {
        if (i > 0) {
            va = interp(i - 1, i, a);
        } else {
            // With a single point there is no line to extend: its value holds above it.
            va = n > 1 ? interp(0, 1, a) : v[0];
            topExtrapolated = true;
            topValue = va;
            if (b < z[0]) // both ends above the profile: the value at a throughout
                return (b - a) * (va + va) / 2.0 / (b - a);
        }
        head = (z[i] - a) * (va + v[i]) / 2.0;
    }

    // The value at b, and the last point of the sum.
    const long k = cells_.FirstNotBelow(b);
    double vb;
    long last;
    if (k < n && z[k] == b) {
        vb = v[k];
        last = k;
    } else if (k == n) {
        vb = v[n - 1]; // the last value extended downwards
        last = n - 1;
    } else {
        vb = interp(k - 1, k, b);
        last = k - 1;
    }
    if (last < i) // no point strictly between a and b: one trapezoid
        return (b - a) * (va + vb) / 2.0 / (b - a);
    const double tail = (b - z[last]) * (v[last] + vb) / 2.0;
    return (head + (run[last] - run[i]) + tail) / (b - a);
}

ProfileMeanFromTop::ProfileMeanFromTop(std::span<const double> depths, std::span<const double> values, int count,
                                       double a)
    : a_(a)
{
    const long n = std::max<long>(
        0, std::min<long>({count, static_cast<long>(depths.size()), static_cast<long>(values.size())}));
    depths_.assign(depths.begin(), depths.begin() + n);
    values_.assign(values.begin(), values.begin() + n);
    for (long k = 1; k < n && increasing_; ++k)
        increasing_ = depths_[static_cast<size_t>(k - 1)] <= depths_[static_cast<size_t>(k)];
    usable_ = increasing_ && n > 0 && !(a > depths_[static_cast<size_t>(n - 1)]);
    if (!usable_)
        return;
    // As ProfileSum: the value at a, then the trapezoids from a down the points strictly below it,
    // added to a sum that starts at 0 in the same order.
    const double* const z = depths_.data();
    const double* const v = values_.data();
    const long i = static_cast<long>(std::lower_bound(depths_.begin(), depths_.end(), a) - depths_.begin());
    auto interp = [&](long p, long q, double x) { return v[p] + (v[q] - v[p]) * (x - z[p]) / (z[q] - z[p]); };
    if (z[i] == a) {
        va_ = v[i];
    } else if (i > 0) {
        va_ = interp(i - 1, i, a);
    } else {
        aboveFirst_ = true;
        va_ = n > 1 ? interp(0, 1, a) : v[0];
    }
    start_ = i;
    while (start_ < n && !(a < z[start_]))
        ++start_;
    sums_.reserve(static_cast<size_t>(n - start_));
    double sum = 0.0;
    double previousZ = a;
    double previousV = va_;
    for (long k = start_; k < n; ++k) {
        sum += (z[k] - previousZ) * (previousV + v[k]) / 2.0;
        sums_.push_back(sum);
        previousZ = z[k];
        previousV = v[k];
    }
}

double ProfileMeanFromTop::Mean(double b) const
{
    if (!usable_ || !(a_ < b)) {
        bool extrapolated = false;
        double top = 0.0;
        return ComputeProfileMeanBetweenDepths(depths_, values_, static_cast<int>(depths_.size()), a_, b, false,
                                               extrapolated, top, false, nullptr, false);
    }
    const long n = static_cast<long>(depths_.size());
    const double* const z = depths_.data();
    const double* const v = values_.data();
    const long k = static_cast<long>(std::lower_bound(depths_.begin(), depths_.end(), b) - depths_.begin());
    double vb;
    if (k < n && z[k] == b) {
        vb = v[k];
    } else if (b > z[n - 1]) {
        vb = v[n - 1];
    } else if (aboveFirst_ && b < z[0]) {
        vb = va_;
    } else {
        vb = k > 0 ? v[k - 1] + (v[k] - v[k - 1]) * (b - z[k - 1]) / (z[k] - z[k - 1]) : v[0];
    }
    // The points strictly between a and b are start_ .. k - 1; then the last trapezoid down to b.
    double sum = 0.0;
    double previousZ = a_;
    double previousV = va_;
    if (k > start_) {
        sum = sums_[static_cast<size_t>(k - 1 - start_)];
        previousZ = z[k - 1];
        previousV = v[k - 1];
    }
    sum += (b - previousZ) * (previousV + vb) / 2.0;
    return sum / (b - a_);
}

double ComputeProfileMeanBetweenDepths(std::span<const double> depths, std::span<const double> values, int count,
                                       double a, double b, bool logMean, bool& topExtrapolated, double& topValue,
                                       bool weighted, CFoncteur* weight, bool fineSteps)
{
    const double sum = ProfileSum(depths, values, count, a, b, logMean, topExtrapolated, topValue, weighted,
                                  weight, fineSteps);
    return a < b ? sum / (b - a) : 0.0;
}

double ComputeProfileIntegralBetweenDepths(std::span<const double> depths, std::span<const double> values,
                                           int count, double a, double b, bool logMean, bool& topExtrapolated,
                                           double& topValue, bool weighted, CFoncteur* weight, bool fineSteps)
{
    return ProfileSum(depths, values, count, a, b, logMean, topExtrapolated, topValue, weighted, weight,
                      fineSteps);
}
