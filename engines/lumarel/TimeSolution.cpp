#include "engines/lumarel/TimeSolution.h"

#include "engines/lumarel/Compressibility.h"
#include "engines/lumarel/ConsolidationInput.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lumarel {

namespace {

// Excess pore pressure on the nodes of one layer: node 0 is its top, node i the bottom of its
// i-th sub-layer. A layer keeps its own nodes, so that a drained top of the layer below never
// overwrites the impervious bottom of the layer above.
struct LayerState {
    const Layer* layer = nullptr;
    std::vector<double> u;
    bool ImperviousBottom() const { return layer->drainedFaces == 1; }
};

class Solver {
public:
    Solver(SoilColumn& column) : column_(column) {}

    TimeSolution Run(const std::vector<double>& times, const std::vector<int>& listed);

private:
    // Permeability-like coefficient k = c mv gw with mv = C / (2.3 (1 + e) p0): only ratios of k
    // between neighbouring sub-layers enter the scheme.
    double Permeability(const SubLayerState& s) const {
        const double index = s.NormallyConsolidated() ? s.cc : s.cs;
        return s.ConsolidationCoefficient() * index * column_.waterUnitWeight /
               (2.3 * (1.0 + s.voidRatio) * s.p0);
    }
    bool CheckCoefficients(TimeSolution& result) const;
    double LargestAlpha(double dt) const;
    void InitialNodes();
    bool Step(double dt, double implicitWeight, TimeSolution& result);
    bool SolveLayer(LayerState& state, double dt, double w);
    void ApplyBuoyancy(double groundBefore, double topBefore);
    ListedState Snapshot(double time, const std::vector<int>& listed) const;

    SoilColumn& column_;
    std::vector<LayerState> layers_;
    double settlement_ = 0.0;  // since the start of the case
};

bool Solver::CheckCoefficients(TimeSolution& result) const {
    for (const Layer& layer : column_.layers)
        for (int k = layer.FirstSubLayer(); k < layer.FirstSubLayer() + layer.SubLayerCount(); ++k) {
            const SubLayerState& s = column_.subLayers[static_cast<std::size_t>(k)];
            if (!(s.ConsolidationCoefficient() > 0.0) || !(Permeability(s) > 0.0) ||
                !std::isfinite(Permeability(s))) {
                result.status = TimeStatus::ZeroPermeability;
                result.subLayer = k + 1;
                return false;
            }
        }
    return true;
}

double Solver::LargestAlpha(double dt) const {
    double largest = 0.0;
    for (const Layer& layer : column_.layers)
        for (int k = layer.FirstSubLayer(); k < layer.FirstSubLayer() + layer.SubLayerCount(); ++k) {
            const SubLayerState& s = column_.subLayers[static_cast<std::size_t>(k)];
            largest = std::max(largest, dt * s.ConsolidationCoefficient() / (s.thickness * s.thickness));
        }
    return largest;
}

void Solver::InitialNodes() {
    // The excess pore pressure at a node is deltaP interpolated linearly between the centres of the
    // sub-layers around it, extrapolated from the first two (last two) at the layer's top (bottom):
    // the mean of a sub-layer's two nodes is then its own deltaP for any linear distribution.
    layers_.clear();
    for (const Layer& layer : column_.layers) {
        LayerState state;
        state.layer = &layer;
        const int first = layer.FirstSubLayer();
        const int m = layer.SubLayerCount();
        auto dp = [&](int i) { return column_.subLayers[static_cast<std::size_t>(first + i)].deltaP; };
        auto h = [&](int i) { return column_.subLayers[static_cast<std::size_t>(first + i)].thickness; };
        state.u.assign(static_cast<std::size_t>(m) + 1, 0.0);
        if (m == 1) {
            state.u[0] = state.u[1] = dp(0);
        } else {
            for (int i = 1; i < m; ++i)
                state.u[static_cast<std::size_t>(i)] = (dp(i - 1) * h(i) + dp(i) * h(i - 1)) / (h(i - 1) + h(i));
            state.u[0] = dp(0) - (dp(1) - dp(0)) * h(0) / (h(0) + h(1));
            state.u[static_cast<std::size_t>(m)] = 2.0 * dp(m - 1) - state.u[static_cast<std::size_t>(m) - 1];
        }
        layers_.push_back(std::move(state));
    }
}

bool Solver::SolveLayer(LayerState& state, double dt, double w) {
    const Layer& layer = *state.layer;
    const int first = layer.FirstSubLayer();
    const std::size_t m = static_cast<std::size_t>(layer.SubLayerCount());
    const bool impervious = state.ImperviousBottom();
    const std::size_t lastUpdated = impervious ? m : m - 1;
    std::vector<double> alpha(m), k(m);
    for (std::size_t i = 0; i < m; ++i) {
        const SubLayerState& s = column_.subLayers[static_cast<std::size_t>(first) + i];
        alpha[i] = dt * s.ConsolidationCoefficient() / (s.thickness * s.thickness);
        k[i] = Permeability(s);
    }
    // Node i (1 <= i < m) lies between sub-layer i-1 above and sub-layer i below. Conservation of
    // water over the half sub-layers around it, with F(u) = r(u_b - u) + (u_a - u):
    //   (1/a_above + r/a_below)(u' - u) = w F(u') + (2 - w) F(u)
    // with r = (k_below / k_above)(H_above / H_below); w = 1 is Crank-Nicolson, w = 2 backward
    // Euler. An impervious bottom mirrors the node above it (r = 1, a_below = a_above).
    std::vector<double> ratio(m + 1, 1.0), alphaAbove(m + 1), alphaBelow(m + 1);
    for (std::size_t i = 1; i <= lastUpdated; ++i) {
        alphaAbove[i] = alpha[i - 1];
        if (i < m) {
            const double hAbove = column_.subLayers[static_cast<std::size_t>(first) + i - 1].thickness;
            const double hBelow = column_.subLayers[static_cast<std::size_t>(first) + i].thickness;
            ratio[i] = k[i] / k[i - 1] * hAbove / hBelow;
            alphaBelow[i] = alpha[i];
        } else {
            alphaBelow[i] = alpha[i - 1];
        }
    }
    const std::vector<double>& old = state.u;
    auto below = [&](const std::vector<double>& u, std::size_t i) { return i < m ? u[i + 1] : u[i - 1]; };
    std::vector<double> rhs(m + 1, 0.0);
    for (std::size_t i = 1; i <= lastUpdated; ++i) {
        const double r = ratio[i];
        const double capacity = 1.0 / alphaAbove[i] + r / alphaBelow[i];
        rhs[i] = capacity * old[i] + (2.0 - w) * (r * below(old, i) + old[i - 1] - (1.0 + r) * old[i]);
    }
    // The system is tridiagonal and diagonally dominant: solved directly (Thomas), it gives at once
    // what Gauss-Seidel sweeps only approach, however large dt c / H^2 grows.
    std::vector<double> u(m + 1, 0.0);  // the top of every layer drains, and so does a drained bottom
    if (lastUpdated >= 1) {
        std::vector<double> upper(m + 1, 0.0), value(m + 1, 0.0);
        for (std::size_t i = 1; i <= lastUpdated; ++i) {
            const double r = ratio[i];
            const double diagonal = 1.0 / alphaAbove[i] + r / alphaBelow[i] + w * (1.0 + r);
            // Coupling to the node above (the mirror doubles it at an impervious bottom) and below.
            const double toAbove = w * (i < m ? 1.0 : 2.0);
            const double toBelow = i < m ? w * r : 0.0;
            const double pivot = diagonal - (i > 1 ? toAbove * upper[i - 1] : 0.0);
            upper[i] = toBelow / pivot;
            value[i] = (rhs[i] + (i > 1 ? toAbove * value[i - 1] : 0.0)) / pivot;
        }
        for (std::size_t i = lastUpdated; i >= 1; --i) {
            u[i] = value[i] + (i < lastUpdated ? upper[i] * u[i + 1] : 0.0);
            if (!std::isfinite(u[i])) return false;
        }
    }
    state.u = std::move(u);
    return true;
}

bool Solver::Step(double dt, double implicitWeight, TimeSolution& result) {
    if (!CheckCoefficients(result)) return false;
    std::vector<std::vector<double>> before;
    before.reserve(layers_.size());
    for (LayerState& state : layers_) {
        before.push_back(state.u);
        if (!SolveLayer(state, dt, implicitWeight)) {
            result.status = TimeStatus::InvalidState;
            result.subLayer = state.layer->FirstSubLayer() + 1;
            return false;
        }
    }
    // Each sub-layer's effective stress grows by the drop of its mean excess pore pressure; its
    // void ratio follows the e - log p' line and its thickness shrinks with it.
    const double groundBefore = column_.groundSurface;
    const double topBefore = column_.top;
    double stepSettlement = 0.0;
    for (std::size_t j = 0; j < layers_.size(); ++j) {
        const LayerState& state = layers_[j];
        const int first = state.layer->FirstSubLayer();
        for (int i = 0; i < state.layer->SubLayerCount(); ++i) {
            SubLayerState& s = column_.subLayers[static_cast<std::size_t>(first + i)];
            const std::size_t n = static_cast<std::size_t>(i);
            const double drop = (before[j][n] + before[j][n + 1]) / 2.0 - (state.u[n] + state.u[n + 1]) / 2.0;
            const double p0 = s.p0 + drop;
            if (!(p0 > 0.0)) {
                result.status = TimeStatus::InvalidState;
                result.subLayer = first + i + 1;
                return false;
            }
            const double de = VoidRatioDecrease(s.p0, p0, s.pp, s.cc, s.cs);
            const double ds = SettlementOf(de, s.voidRatio, s.thickness);
            s.thickness -= ds;
            s.voidRatio -= de;
            if (!(1.0 + s.voidRatio > 0.0) || !(s.thickness > 0.0)) {
                result.status = TimeStatus::InvalidState;
                result.subLayer = first + i + 1;
                return false;
            }
            s.p0 = p0;
            s.pp = std::max(s.pp, p0);
            stepSettlement += ds;
        }
    }
    settlement_ += stepSettlement;
    column_.top -= stepSettlement;
    column_.groundSurface -= stepSettlement;
    column_.UpdateAltitudes();
    ApplyBuoyancy(groundBefore, topBefore);
    return true;
}

void Solver::ApplyBuoyancy(double groundBefore, double topBefore) {
    // A fill that sinks below the water table becomes buoyant: the load it brings drops by gw per
    // metre submerged, and the excess pore pressure at once by that drop times the influence factor.
    const double water = column_.waterTable;
    if (!(column_.groundSurface > column_.top) || !(column_.top < water)) return;
    auto submerged = [&](double bottom, double top) { return std::clamp(water, bottom, top) - bottom; };
    const double h = submerged(column_.top, column_.groundSurface) - submerged(topBefore, groundBefore);
    if (h <= 0.0) return;
    for (LayerState& state : layers_) {
        const int first = state.layer->FirstSubLayer();
        const std::size_t m = static_cast<std::size_t>(state.layer->SubLayerCount());
        const std::size_t last = state.ImperviousBottom() ? m : m - 1;
        auto influence = [&](std::size_t i) { return column_.subLayers[static_cast<std::size_t>(first) + i].influence; };
        for (std::size_t i = 1; i <= last; ++i) {
            const double factor = i < m ? (influence(i - 1) + influence(i)) / 2.0 : influence(m - 1);
            state.u[i] -= column_.waterUnitWeight * h * factor;
        }
    }
}

ListedState Solver::Snapshot(double time, const std::vector<int>& listed) const {
    ListedState snapshot;
    snapshot.time = time;
    for (int number : listed) {
        const std::size_t k = static_cast<std::size_t>(number - 1);
        double u = 0.0;
        for (const LayerState& state : layers_) {
            const int first = state.layer->FirstSubLayer();
            if (number - 1 >= first && number - 1 < first + state.layer->SubLayerCount()) {
                const std::size_t n = static_cast<std::size_t>(number - 1 - first);
                u = (state.u[n] + state.u[n + 1]) / 2.0;
            }
        }
        snapshot.excessPressure.push_back(u);
        snapshot.effectiveStress.push_back(column_.subLayers[k].p0);
    }
    return snapshot;
}

TimeSolution Solver::Run(const std::vector<double>& times, const std::vector<int>& listed) {
    TimeSolution result;
    if (!CheckCoefficients(result)) return result;
    InitialNodes();

    // Steps: the first period that has a length starts with a tenth of it, halved until
    // dt c / H^2 < 0.1001 in every sub-layer; the step then doubles after each step but the first
    // until a tenth of the period has elapsed and stays constant up to the period's end. Every later
    // period aims at a fifth of its length. Every requested time is the end of a step.
    std::size_t firstPeriod = times.size();
    for (std::size_t i = 0; i < times.size(); ++i)
        if (times[i] - (i == 0 ? 0.0 : times[i - 1]) > 0.0) {
            firstPeriod = i;
            break;
        }
    double basicStep = 0.0, tenth = 0.0;
    if (firstPeriod < times.size()) {
        const double length = times[firstPeriod] - (firstPeriod == 0 ? 0.0 : times[firstPeriod - 1]);
        tenth = length / 10.0;
        basicStep = tenth;
        int halvings = 0;
        while (LargestAlpha(basicStep) >= 0.1001) {
            basicStep /= 2.0;
            if (++halvings > kMaxTimeSteps) {
                result.status = TimeStatus::TooManySteps;
                return result;
            }
        }
    }

    double elapsed = 0.0;
    double multiplier = 1.0;
    int counter = 1;
    double previousStep = 0.0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double start = i == 0 ? 0.0 : times[i - 1];
        const double end = times[i];
        const double length = end - start;
        while (end - elapsed > 1e-9 * end) {
            // A step never more than doubles the one before: every short-wave component of the
            // excess pore pressure then passes through steps that damp it before the step is long.
            double dt = i == firstPeriod ? basicStep * multiplier : length / 5.0;
            if (previousStep > 0.0) dt = std::min(dt, 2.0 * previousStep);
            if (dt >= (end - elapsed) * (1.0 - 1e-6)) dt = end - elapsed;
            if (++result.stepCount > kMaxTimeSteps) {
                result.status = TimeStatus::TooManySteps;
                return result;
            }
            // A step longer than the one before is taken fully implicit (backward Euler), which
            // damps those components; Crank-Nicolson would carry them as oscillations that, through
            // the rise of the preconsolidation pressure, leave the settlement above its final value.
            const double implicitWeight = dt > previousStep * 1.0001 ? 2.0 : 1.0;
            if (!Step(dt, implicitWeight, result)) return result;
            elapsed += dt;
            previousStep = dt;
            if (i == firstPeriod && elapsed < 0.9999 * tenth) {
                if (counter > 1) multiplier *= 2.0;
                ++counter;
            }
        }
        elapsed = end;
        result.rows.push_back({end, settlement_});
        if (!listed.empty()) result.listed.push_back(Snapshot(end, listed));
    }
    return result;
}

}  // namespace

TimeSolution SolveSettlementAgainstTime(SoilColumn& column, const std::vector<double>& times,
                                        const std::vector<int>& listedSubLayers) {
    Solver solver(column);
    return solver.Run(times, listedSubLayers);
}

}  // namespace lumarel
