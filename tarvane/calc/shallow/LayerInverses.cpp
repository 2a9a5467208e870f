#include "tarvane/calc/shallow/LayerInverses.h"

#include <algorithm>
#include <cassert>

LayerInverses::LayerInverses(std::span<const double> depths, std::span<const double> moduli,
                             std::span<const double> alphas, int count)
{
    if (alphas.empty())
        alphas = moduli;
    const auto n = static_cast<size_t>(std::max<long>(
        0, std::min<long>({count, static_cast<long>(depths.size()), static_cast<long>(moduli.size()),
                           static_cast<long>(alphas.size())})));
    cells_ = DepthCells(depths, n);
    const std::vector<double>& z = cells_.Depths();
    auto inverse = [](double x) { return x > 0.0 ? 1.0 / x : 0.0; };
    values_.resize(n);
    for (size_t k = 0; k < n; ++k)
        values_[k] = Pair{inverse(moduli[k]), inverse(alphas[k])};
    running_.assign(n, Pair{0.0, 0.0});
    if (!cells_.Usable())
        return;
    for (size_t k = 1; k < n; ++k)
        running_[k] = running_[k - 1] + (z[k] - z[k - 1]) * (values_[k - 1] + values_[k]) / 2.0;
}

LayerInverses::LayerInverses(std::span<const double> depths, const PointValues& moduli, const PointValues* alphas,
                             int count)
{
    {
        const UnrecordedReads unrecorded;
        *this = LayerInverses(depths, moduli.Values(),
                              alphas != nullptr ? std::span<const double>(alphas->Values()) : std::span<const double>(),
                              count);
    }
    sources_[0] = &moduli;
    sources_[1] = alphas;
}

void LayerInverses::Means(const double* bounds, int layers, Pair* means, bool* topExtrapolated, Pair* topValue) const
{
    assert(layers >= 0 && layers <= kMaxLayers);
    const std::vector<double>& depths = cells_.Depths();
    const long n = static_cast<long>(depths.size());
    if (n <= 0) {
        std::fill(means, means + layers, Pair{0.0, 0.0});
        return;
    }
    const double* const z = depths.data();
    const Pair* const v = values_.data();
    const Pair* const run = running_.data();
    auto interp = [&](long i, long j, double x) { return v[i] + (v[j] - v[i]) * (x - z[i]) / (z[j] - z[i]); };

    // Each bound placed once, for the layer it closes and the one it opens: the first point not above
    // it, whether it is that point, and the value of the polyline there.
    long at[kMaxLayers + 1];
    bool onPoint[kMaxLayers + 1];
    Pair value[kMaxLayers + 1];
    for (int m = 0; m <= layers; ++m) {
        const double x = bounds[m];
        const long k = cells_.FirstNotBelow(x);
        at[m] = k;
        onPoint[m] = k < n && z[k] == x;
        if (onPoint[m])
            value[m] = v[k];
        else if (k == 0) // above the first point: along the first two (a single point holds above it)
            value[m] = n > 1 ? interp(0, 1, x) : v[0];
        else if (k == n) // below the last point: its value extended downwards
            value[m] = v[n - 1];
        else
            value[m] = interp(k - 1, k, x);
    }

    for (int m = 0; m < layers; ++m) {
        const double a = bounds[m];
        const double b = bounds[m + 1];
        if (a >= b || a > z[n - 1]) {
            means[m] = Pair{0.0, 0.0};
            continue;
        }
        // From a down to the first point of the sum (none when a is a point).
        const long i = at[m];
        const Pair va = value[m];
        Pair head = {0.0, 0.0};
        if (!onPoint[m]) {
            if (i == 0) {
                topExtrapolated[m] = true;
                topValue[m] = va;
                if (b < z[0]) { // both ends above the profile: the value at a throughout
                    means[m] = (b - a) * (va + va) / 2.0 / (b - a);
                    continue;
                }
            }
            head = (z[i] - a) * (va + v[i]) / 2.0;
        }
        // From the last point of the sum down to b.
        const long k = at[m + 1];
        const Pair vb = value[m + 1];
        const long last = onPoint[m + 1] ? k : k == n ? n - 1 : k - 1;
        if (last < i) { // no point strictly between a and b: one trapezoid
            means[m] = (b - a) * (va + vb) / 2.0 / (b - a);
            continue;
        }
        const Pair tail = (b - z[last]) * (v[last] + vb) / 2.0;
        means[m] = (head + (run[last] - run[i]) + tail) / (b - a);
    }
    if (soundingreads::Active() && sources_[0] != nullptr) [[unlikely]] {
        // The points read: from the first (the running integrals, the extrapolation along the first
        // two) to the first one not above the deepest bound.
        long reach = std::min(n, 2L);
        for (int m = 0; m <= layers; ++m)
            reach = std::max(reach, std::min(n, at[m] + 1));
        for (const PointValues* source : sources_)
            if (source != nullptr)
                source->Window(0, static_cast<std::size_t>(reach));
    }
}

double LayerInverses::Mean(int column, double a, double b, bool& topExtrapolated, double& topValue) const
{
    const double bounds[2] = {a, b};
    Pair mean;
    bool extrapolated = false;
    Pair top;
    Means(bounds, 1, &mean, &extrapolated, &top);
    if (extrapolated) {
        topExtrapolated = true;
        topValue = top[column];
    }
    return mean[column];
}
