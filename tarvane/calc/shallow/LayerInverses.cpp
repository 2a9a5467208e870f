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
    depths_.assign(depths.begin(), depths.begin() + static_cast<long>(n));
    auto inverse = [](double x) { return x > 0.0 ? 1.0 / x : 0.0; };
    values_.resize(n);
    for (size_t k = 0; k < n; ++k)
        values_[k] = Pair{inverse(moduli[k]), inverse(alphas[k])};
    running_.assign(n, Pair{0.0, 0.0});
    usable_ = n > 0;
    for (size_t k = 1; k < n; ++k) {
        usable_ = usable_ && depths_[k - 1] < depths_[k];
        running_[k] = running_[k - 1] + (depths_[k] - depths_[k - 1]) * (values_[k - 1] + values_[k]) / 2.0;
    }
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

long LayerInverses::FirstNotBelow(double x) const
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

void LayerInverses::Means(const double* bounds, int layers, Pair* means, bool* topExtrapolated, Pair* topValue) const
{
    assert(layers >= 0 && layers <= kMaxLayers);
    const long n = static_cast<long>(depths_.size());
    if (n <= 0) {
        std::fill(means, means + layers, Pair{0.0, 0.0});
        return;
    }
    const double* const z = depths_.data();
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
        const long k = FirstNotBelow(x);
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
