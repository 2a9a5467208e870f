#include "tarvane/model/ProfileMeans.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tarvane/model/Foncteur.h"

namespace {

constexpr double kFineStep = 0.005; // m

struct Node {
    double z;
    double v; // unweighted (log10 under the log flag)
};

double ProfileSum(std::span<const double> depths, std::span<const double> values, int count, double a, double b,
                  bool logMean, bool& topExtrapolated, double& topValue, bool weighted, CFoncteur* weight,
                  bool fineSteps)
{
    const long n = std::min<long>({count, static_cast<long>(depths.size()), static_cast<long>(values.size())});
    if (a >= b || n <= 0 || a > depths[n - 1])
        return 0.0;
    const bool useWeight = weighted && weight != nullptr;
    auto val = [&](long i) { return logMean ? std::log10(values[i]) : values[i]; };
    auto interp = [&](long i, long j, double z) {
        return val(i) + (val(j) - val(i)) * (z - depths[i]) / (depths[j] - depths[i]);
    };
    auto w = [&](double z) {
        bool inRange = false;
        return weight->Evaluate(z, &inRange);
    };

    long i = 0;
    while (i < n && depths[i] < a)
        ++i;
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

    std::vector<Node> nodes;
    nodes.push_back({a, va});
    for (long k = 0; k < n; ++k)
        if (depths[k] > a && depths[k] < b)
            nodes.push_back({depths[k], val(k)});

    double vb;
    long exact = -1;
    for (long k = 0; k < n; ++k)
        if (depths[k] == b) {
            exact = k;
            break;
        }
    if (exact >= 0) {
        vb = val(exact);
    } else if (b > depths[n - 1]) {
        vb = val(n - 1);
    } else if (aboveFirst && b < depths[0]) {
        vb = va;
    } else {
        long j = 0;
        while (depths[j] < b)
            ++j;
        vb = j > 0 ? interp(j - 1, j, b) : val(0);
    }
    nodes.push_back({b, vb});

    double sum = 0.0;
    if (!fineSteps) {
        for (size_t k = 1; k < nodes.size(); ++k) {
            double v0 = nodes[k - 1].v;
            double v1 = nodes[k].v;
            if (useWeight) {
                v0 *= w(nodes[k - 1].z);
                v1 *= w(nodes[k].z);
            }
            sum += (nodes[k].z - nodes[k - 1].z) * (v0 + v1) / 2.0;
        }
        return sum;
    }
    for (size_t k = 1; k < nodes.size(); ++k) {
        const double z0 = nodes[k - 1].z;
        const double z1 = nodes[k].z;
        const double v0 = nodes[k - 1].v;
        const double v1 = nodes[k].v;
        auto at = [&](double z) {
            const double v = v0 + (v1 - v0) * (z - z0) / (z1 - z0);
            return useWeight ? v * w(z) : v;
        };
        double zPrev = z0;
        double vPrev = at(z0);
        for (long step = 1; zPrev < z1; ++step) {
            const double zNext = std::min(z0 + step * kFineStep, z1);
            const double vNext = at(zNext);
            sum += (zNext - zPrev) * (vPrev + vNext) / 2.0;
            zPrev = zNext;
            vPrev = vNext;
        }
    }
    return sum;
}

} // namespace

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
