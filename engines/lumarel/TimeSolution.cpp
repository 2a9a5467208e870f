#include "engines/lumarel/TimeSolution.h"

#include "engines/lumarel/Compressibility.h"
#include "engines/lumarel/ConsolidationInput.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lumarel {

namespace {

// The excess pore pressure of one layer on a grid of nodes: node 0 is the layer's top, and each
// sub-layer is cut into equal cells whose boundaries are the nodes below it. A layer keeps its
// own nodes, so that the drained top of the layer below never overwrites the impervious bottom
// of the layer above.
struct LayerState {
    const Layer* layer = nullptr;
    int cellsPerSubLayer = 1;
    std::vector<double> u;  // one per node: cells + 1
    bool ImperviousBottom() const { return layer->drainedFaces == 1; }
    std::size_t Cells() const { return u.size() - 1; }
    // Sub-layer (0-based in the column) of cell i.
    int SubLayerOf(std::size_t cell) const {
        return layer->FirstSubLayer() + static_cast<int>(cell) / cellsPerSubLayer;
    }
    // Mean excess pore pressure over the cells of the layer's j-th sub-layer (trapezoids).
    double SubLayerMean(const std::vector<double>& nodes, int j) const {
        const std::size_t first = static_cast<std::size_t>(j * cellsPerSubLayer);
        double sum = 0.0;
        for (std::size_t i = first; i < first + static_cast<std::size_t>(cellsPerSubLayer); ++i)
            sum += (nodes[i] + nodes[i + 1]) / 2.0;
        return sum / cellsPerSubLayer;
    }
};

// Nodes on the sub-layer boundaries alone would drain half a sub-layer at each drained face in the
// very first instant (a quarter of a layer of two sub-layers); cutting every layer into at least
// this many cells keeps that error below a percent of the settlement.
constexpr int kMinimumCellsPerLayer = 64;

class Solver {
public:
    explicit Solver(SoilColumn& column) : column_(column) {}

    TimeSolution Run(const std::vector<double>& times, const std::vector<int>& listed);

private:
    // Permeability-like coefficient k = c mv gw with mv = C / (2.3 (1 + e) p0): only ratios of k
    // between neighbouring cells enter the scheme.
    double Permeability(const SubLayerState& s) const {
        const double index = s.NormallyConsolidated() ? s.cc : s.cs;
        return s.ConsolidationCoefficient() * index * column_.waterUnitWeight / (2.3 * (1.0 + s.voidRatio) * s.p0);
    }
    const SubLayerState& Sub(int k) const { return column_.subLayers[static_cast<std::size_t>(k)]; }
    bool CheckCoefficients(TimeSolution& result) const;
    double LargestAlpha(double dt) const;
    void InitialNodes();
    bool Step(double dt, double implicitWeight, TimeSolution& result);
    bool SolveLayer(LayerState& state, double dt, double w);
    bool BeyondCrankNicolson(const LayerState& state, double dt) const;
    void ApplyBuoyancy(double groundBefore, double topBefore);
    ListedState Snapshot(double time, const std::vector<int>& listed) const;

    SoilColumn& column_;
    std::vector<LayerState> layers_;
    double settlement_ = 0.0;  // since the start of the case
};

bool Solver::CheckCoefficients(TimeSolution& result) const {
    for (const Layer& layer : column_.layers)
        for (int k = layer.FirstSubLayer(); k < layer.FirstSubLayer() + layer.SubLayerCount(); ++k) {
            const double permeability = Permeability(Sub(k));
            if (!(Sub(k).ConsolidationCoefficient() > 0.0) || !(permeability > 0.0) || !std::isfinite(permeability)) {
                result.status = TimeStatus::ZeroPermeability;
                result.subLayer = k + 1;
                return false;
            }
        }
    return true;
}

double Solver::LargestAlpha(double dt) const {
    double largest = 0.0;
    for (const LayerState& state : layers_)
        for (int k = state.layer->FirstSubLayer(); k < state.layer->FirstSubLayer() + state.layer->SubLayerCount(); ++k) {
            const double h = Sub(k).thickness / state.cellsPerSubLayer;
            largest = std::max(largest, dt * Sub(k).ConsolidationCoefficient() / (h * h));
        }
    return largest;
}

void Solver::InitialNodes() {
    // The initial excess pore pressure is deltaP interpolated linearly between the centres of the
    // sub-layers, extrapolated from the first two (last two) above the first (below the last)
    // centre of the layer: the value on a sub-layer boundary is the one of the classic node scheme.
    // Where the increments do not vary linearly (a fill's, fading with depth) that line's mean over
    // a sub-layer is not the sub-layer's deltaP, and the difference would never reach the soil:
    // each sub-layer's inner nodes therefore get a parabola, nil on its boundaries, that makes its
    // mean deltaP. Every sub-layer then starts unsettled and ends, once the excess has gone, at its
    // final stress.
    layers_.clear();
    for (const Layer& layer : column_.layers) {
        LayerState state;
        state.layer = &layer;
        const int first = layer.FirstSubLayer();
        const int m = layer.SubLayerCount();
        // At least two cells per sub-layer, so that every sub-layer has an inner node.
        state.cellsPerSubLayer = std::max(2, (kMinimumCellsPerLayer + m - 1) / m);
        const int cells = state.cellsPerSubLayer;
        std::vector<double> centre(static_cast<std::size_t>(m)), dp(static_cast<std::size_t>(m));
        double depth = 0.0;
        for (int j = 0; j < m; ++j) {
            const SubLayerState& s = Sub(first + j);
            centre[static_cast<std::size_t>(j)] = depth + s.thickness / 2.0;
            dp[static_cast<std::size_t>(j)] = s.deltaP;
            depth += s.thickness;
        }
        auto interpolate = [&](double z) {
            if (m == 1) return dp[0];
            std::size_t j = 0;  // the segment between centres j and j + 1 (extended at both ends)
            while (j + 2 < static_cast<std::size_t>(m) && z > centre[j + 1]) ++j;
            const double t = (z - centre[j]) / (centre[j + 1] - centre[j]);
            return dp[j] + t * (dp[j + 1] - dp[j]);
        };
        state.u.push_back(interpolate(0.0));
        depth = 0.0;
        for (int j = 0; j < m; ++j) {
            const double h = Sub(first + j).thickness / cells;
            for (int c = 1; c <= cells; ++c) state.u.push_back(interpolate(depth + c * h));
            depth += Sub(first + j).thickness;
        }
        // The parabola 4 t (1 - t) on the nodes t = c / cells; its mean by the trapezoids of the
        // cells is (cells^2 - 1) / (1.5 cells^2).
        const double parabolaMean = (static_cast<double>(cells) * cells - 1.0) / (1.5 * cells * cells);
        for (int j = 0; j < m; ++j) {
            const double missing = dp[static_cast<std::size_t>(j)] - state.SubLayerMean(state.u, j);
            const std::size_t top = static_cast<std::size_t>(j * cells);
            for (int c = 1; c < cells; ++c) {
                const double t = static_cast<double>(c) / cells;
                state.u[top + static_cast<std::size_t>(c)] += missing / parabolaMean * 4.0 * t * (1.0 - t);
            }
        }
        layers_.push_back(std::move(state));
    }
}

bool Solver::BeyondCrankNicolson(const LayerState& state, double dt) const {
    // The slowest component of a layer's excess pore pressure decays as exp(-a) over a step,
    // a = (pi/2)^2 c dt / Hd^2 with Hd the drainage path; Crank-Nicolson multiplies it by
    // (1 - a/2) / (1 + a/2), and every faster component by a factor nearer -1. Once a passes 1
    // (a third of the slowest component kept per step) the excess is all but gone in a few steps,
    // and what is left of it keeps changing sign from one step to the next: each effective stress
    // passing its final value raises the preconsolidation pressure for good, and the settlement would
    // end above the final one. Such steps are taken fully implicit, which damps every component
    // without changing its sign. The fastest sub-layer measures the layer.
    double thickness = 0.0, fastest = 0.0;
    for (int k = state.layer->FirstSubLayer(); k < state.layer->FirstSubLayer() + state.layer->SubLayerCount(); ++k) {
        thickness += Sub(k).thickness;
        fastest = std::max(fastest, Sub(k).ConsolidationCoefficient());
    }
    const double path = thickness / state.layer->drainedFaces;
    constexpr double kQuarterPiSquared = 2.4674011002723395;  // (pi/2)^2
    return kQuarterPiSquared * fastest * dt / (path * path) > 1.0;
}

bool Solver::SolveLayer(LayerState& state, double dt, double w) {
    const std::size_t n = state.Cells();
    const bool impervious = state.ImperviousBottom();
    const std::size_t lastUpdated = impervious ? n : n - 1;
    std::vector<double> alpha(n), k(n), h(n);
    for (std::size_t i = 0; i < n; ++i) {
        const SubLayerState& s = Sub(state.SubLayerOf(i));
        h[i] = s.thickness / state.cellsPerSubLayer;
        alpha[i] = dt * s.ConsolidationCoefficient() / (h[i] * h[i]);
        k[i] = Permeability(s);
    }
    // Node i (1 <= i < n) lies between cell i-1 above and cell i below. Conservation of water over
    // the half cells around it, with F(u) = r(u_b - u) + (u_a - u):
    //   (1/a_above + r/a_below)(u' - u) = w F(u') + (2 - w) F(u)
    // with r = (k_below / k_above)(h_above / h_below); w = 1 is Crank-Nicolson, w = 2 backward
    // Euler. An impervious bottom mirrors the node above it (r = 1, a_below = a_above).
    std::vector<double> ratio(n + 1, 1.0), alphaAbove(n + 1, 1.0), alphaBelow(n + 1, 1.0);
    for (std::size_t i = 1; i <= lastUpdated; ++i) {
        alphaAbove[i] = alpha[i - 1];
        if (i < n) {
            ratio[i] = k[i] / k[i - 1] * h[i - 1] / h[i];
            alphaBelow[i] = alpha[i];
        } else {
            alphaBelow[i] = alpha[i - 1];
        }
    }
    const std::vector<double>& old = state.u;
    auto below = [&](std::size_t i) { return i < n ? old[i + 1] : old[i - 1]; };
    // The system is tridiagonal and diagonally dominant: solved directly (Thomas), it gives at once
    // what Gauss-Seidel sweeps only approach, however large dt c / h^2 grows.
    std::vector<double> u(n + 1, 0.0);  // the top of every layer drains, and so does a drained bottom
    std::vector<double> upper(n + 1, 0.0), value(n + 1, 0.0);
    for (std::size_t i = 1; i <= lastUpdated; ++i) {
        const double r = ratio[i];
        const double capacity = 1.0 / alphaAbove[i] + r / alphaBelow[i];
        const double rhs = capacity * old[i] + (2.0 - w) * (r * below(i) + old[i - 1] - (1.0 + r) * old[i]);
        const double diagonal = capacity + w * (1.0 + r);
        // Coupling to the node above (the mirror doubles it at an impervious bottom) and below.
        const double toAbove = w * (i < n ? 1.0 : 2.0);
        const double toBelow = i < n ? w * r : 0.0;
        const double pivot = diagonal - (i > 1 ? toAbove * upper[i - 1] : 0.0);
        upper[i] = toBelow / pivot;
        value[i] = (rhs + (i > 1 ? toAbove * value[i - 1] : 0.0)) / pivot;
    }
    for (std::size_t i = lastUpdated; i >= 1; --i) {
        u[i] = value[i] + (i < lastUpdated ? upper[i] * u[i + 1] : 0.0);
        if (!std::isfinite(u[i])) return false;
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
        const double w = BeyondCrankNicolson(state, dt) ? 2.0 : implicitWeight;
        if (!SolveLayer(state, dt, w)) {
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
            const double drop = state.SubLayerMean(before[j], i) - state.SubLayerMean(state.u, i);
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
        const std::size_t n = state.Cells();
        const std::size_t last = state.ImperviousBottom() ? n : n - 1;
        auto influence = [&](std::size_t cell) { return Sub(state.SubLayerOf(cell)).influence; };
        for (std::size_t i = 1; i <= last; ++i) {
            const double factor = i < n ? (influence(i - 1) + influence(i)) / 2.0 : influence(n - 1);
            state.u[i] -= column_.waterUnitWeight * h * factor;
        }
    }
}

ListedState Solver::Snapshot(double time, const std::vector<int>& listed) const {
    ListedState snapshot;
    snapshot.time = time;
    for (int number : listed) {
        double u = 0.0;
        for (const LayerState& state : layers_) {
            const int j = number - 1 - state.layer->FirstSubLayer();
            if (j >= 0 && j < state.layer->SubLayerCount()) u = state.SubLayerMean(state.u, j);
        }
        snapshot.excessPressure.push_back(u);
        snapshot.effectiveStress.push_back(Sub(number - 1).p0);
    }
    return snapshot;
}

TimeSolution Solver::Run(const std::vector<double>& times, const std::vector<int>& listed) {
    TimeSolution result;
    if (!CheckCoefficients(result)) return result;
    InitialNodes();

    // Steps: the first period that has a length starts with a tenth of it, halved until
    // dt c / h^2 < 0.1001 in every cell; the step then doubles after each step but the first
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
            // While the first steps grow, they are taken fully implicit (backward Euler), which damps
            // the short waves of the sudden load; Crank-Nicolson would carry them on as oscillations
            // that, through the rise of the preconsolidation pressure, leave the settlement above its
            // final value.
            const double implicitWeight = i == firstPeriod && dt > previousStep * 1.0001 ? 2.0 : 1.0;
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
