// calcul-qesh in memory on a deck of tabulated non-linear curves: a 40 m tube of 200 increments on
// 300 reaction curves of 16 points (sand and clay curves, the point multipliers of several curves
// written with decimals), 5 MN at the head (lateral-nonlinear.bqt beside this file). A public
// Winkler solver takes 0.23 s warm on the same pile and curves.
//
// Targets: the default run (listing, station table, figures) within 0.5 ms whether the caller
// hands its outputs back or makes them anew each run (at least 500 times the public solver); the
// station table alone within 0.3 ms. Each prints its time, its ratio to the target, the speed
// ratio to the public solver, the allocations of one run in steady state, and in its label a hash
// of every output byte (the same before and after any speed-up; fresh and reused outputs give the
// same hash).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engines/qesh/EngineRun.h"
#include "engines/qesh/bench/AllocationCount.h"
#include "engines/qesh/bench/FinePileDeck.h"
#include "engines/qesh/bench/OutputHash.h"
#include "platform/core/bench/LoopTime.h"

#ifndef QESH_BENCH_DIR
#error "the build names the folder of the benchmark decks"
#endif

namespace {

const std::string& Deck()
{
    static const std::string deck = [] {
        std::ifstream in(std::string(QESH_BENCH_DIR) + "/lateral-nonlinear.bqt", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }();
    return deck;
}

using qesh::bench::OutputHash;

qesh::RunSettings Dated()
{
    qesh::RunSettings settings;
    settings.deckPath = "lateral-nonlinear.bqt";
    settings.date = "01/01/24  ";
    settings.time = "12:00";
    return settings;
}

qesh::RunSettings StationTableOnly()
{
    qesh::RunSettings settings;
    settings.figures = false;
    settings.listing = false;
    return settings;
}

constexpr double kPublicSolverSeconds = 0.23;

void Report(benchmark::State& state, double msPerRun, double targetMs, long long allocationsPerRun, std::uint64_t hash)
{
    state.counters["ms_per_run"] = msPerRun;
    state.counters["ratio_to_target"] = msPerRun / targetMs;
    state.counters["x_public_solver"] = msPerRun > 0.0 ? 1e3 * kPublicSolverSeconds / msPerRun : 0.0;
    state.counters["allocs_per_run"] = static_cast<double>(allocationsPerRun);
    char label[64];
    std::snprintf(label, sizeof label, "outputs hash 0x%016llx", static_cast<unsigned long long>(hash));
    state.SetLabel(label);
}

// Outputs made anew by every run and dropped after it, as a caller that keeps nothing does.
void FreshOutputs(benchmark::State& state, const qesh::RunSettings& settings, double targetMs)
{
    const std::string& deck = Deck();
    const std::uint64_t hash = OutputHash(qesh::RunDeck(deck, settings));
    long long allocations = 0;
    std::uint64_t last = 0;
    bool first = true;
    const benchtime::Loop loop(benchtime::Clock::Wall);
    for (auto _ : state) {
        const long long before = qesh::bench::AllocationCount();
        {
            const qesh::RunOutput out = qesh::RunDeck(deck, settings);
            benchmark::DoNotOptimize(out.listing.data());
            benchmark::DoNotOptimize(out.stationTable.data());
            if (first) last = OutputHash(out);
            first = false;
        }
        allocations = qesh::bench::AllocationCount() - before;
    }
    const double ms = loop.MsPerIteration(state);
    if (last != 0 && last != hash) state.SkipWithError("a run differs from the first run");
    if (qesh::RunDeck(deck, settings).status != qesh::kRunOk) state.SkipWithError("the deck failed");
    Report(state, ms, targetMs, allocations, hash);
}

// The same outputs handed back run after run.
void ReusedOutputs(benchmark::State& state, const qesh::RunSettings& settings, double targetMs)
{
    const std::string& deck = Deck();
    const std::uint64_t hash = OutputHash(qesh::RunDeck(deck, settings));
    qesh::RunOutput out;
    qesh::RunDeck(deck, settings, out);
    long long allocations = 0;
    const benchtime::Loop loop(benchtime::Clock::Wall);
    for (auto _ : state) {
        const long long before = qesh::bench::AllocationCount();
        qesh::RunDeck(deck, settings, out);
        allocations = qesh::bench::AllocationCount() - before;
        benchmark::DoNotOptimize(out.listing.data());
    }
    const double ms = loop.MsPerIteration(state);
    if (OutputHash(out) != hash) state.SkipWithError("a run on the same outputs differs from a fresh run");
    if (out.status != qesh::kRunOk) state.SkipWithError("the deck failed");
    Report(state, ms, targetMs, allocations, hash);
}

// Listing, station table and figures, new outputs each run: target 0.5 ms.
void BM_NonlinearCurvesFreshOutputs(benchmark::State& state) { FreshOutputs(state, Dated(), 0.5); }
BENCHMARK(BM_NonlinearCurvesFreshOutputs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the outputs handed back: target 0.5 ms.
void BM_NonlinearCurvesReusedOutputs(benchmark::State& state) { ReusedOutputs(state, Dated(), 0.5); }
BENCHMARK(BM_NonlinearCurvesReusedOutputs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The station table alone, new outputs each run: target 0.3 ms.
void BM_NonlinearCurvesStationTableOnly(benchmark::State& state) { FreshOutputs(state, StationTableOnly(), 0.3); }
BENCHMARK(BM_NonlinearCurvesStationTableOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 10 m pile in 2300 increments (F 1.908E+05), free head, on curves blended from 100 kN/m at the
// head to 300 kN/m at the toe (plateaus at 20 mm, or where `residual` is below 1000 falling to that
// from 20 mm to 200 mm): H and T at the head, MAX ALLOWABLE DEFL and the iterations as given, and an
// axial force P at the head where `axial` is not 0.
std::string FinePile(double h, double t, double allowable, int residual = 1000, int iterations = 200, double axial = 0.0)
{
    qesh::bench::FinePileCase c;
    c.h = h;
    c.t = t;
    c.allowable = allowable;
    c.q[3] = residual;
    c.iterations = iterations;
    c.axial = axial;
    return qesh::bench::FinePileDeck(c);
}

// The run of a deck whose status is known, station table alone, outputs handed back.
void FinePileRun(benchmark::State& state, const std::string& deck, int status)
{
    qesh::RunOutput out;
    qesh::RunDeck(deck, StationTableOnly(), out);
    const benchtime::Loop loop(benchtime::Clock::Wall);
    for (auto _ : state) {
        qesh::RunDeck(deck, StationTableOnly(), out);
        benchmark::DoNotOptimize(out.stationTable.data());
    }
    state.counters["ms_per_run"] = loop.MsPerIteration(state);
    if (out.status != qesh::kRunOk) state.SkipWithError("the deck failed");
    const bool converged = qesh::Converged(out.problems.at(0).solution);
    if (converged != (status == qesh::kRunOk)) state.SkipWithError("the deck's outcome changed");
}

// The pile under 600 kN and 30 kN.m: it converges (0.195 m at the head).
void BM_FinePileConverged(benchmark::State& state) { FinePileRun(state, FinePile(600.0, 30.0, 1.0), qesh::kRunOk); }
BENCHMARK(BM_FinePileConverged)->Unit(benchmark::kMillisecond)->UseRealTime();

// Under 3000 kN and 50 kN.m: beyond what the supports carry (22.62 %), found without a second
// solve. A failed run costs a few times the converged one at most.
void BM_FinePileBeyondCapacity(benchmark::State& state)
{
    FinePileRun(state, FinePile(3000.0, 50.0, 1.0), qesh::kRunNotConverged);
}
BENCHMARK(BM_FinePileBeyondCapacity)->Unit(benchmark::kMillisecond)->UseRealTime();

// Under 600 kN and 30 kN.m with 0.1 allowed: the equilibrium exists beyond it, found by descent.
void BM_FinePileBeyondAllowable(benchmark::State& state)
{
    FinePileRun(state, FinePile(600.0, 30.0, 0.1), qesh::kRunNotConverged);
}
BENCHMARK(BM_FinePileBeyondAllowable)->Unit(benchmark::kMillisecond)->UseRealTime();

// Under 1500 kN and 50 kN.m with a compression of 800 kN at the head: without the compression's
// moment the supports carry at most 45.13 % of the loads, but its moment bounds nothing as the pile
// turns, and the translation (all it leaves) carries 1.33 times them: the loads applied by parts and
// the descent look for an equilibrium, and find none within 1 m.
void BM_FinePileCompressedBeyondItsTurn(benchmark::State& state)
{
    FinePileRun(state, FinePile(1500.0, 50.0, 1.0, 1000, 200, -800.0), qesh::kRunNotConverged);
}
BENCHMARK(BM_FinePileCompressedBeyondItsTurn)->Unit(benchmark::kMillisecond)->UseRealTime();

// Curves falling after their peak, 1000 iterations allowed: the iterations overshoot and the loads
// applied by parts find an equilibrium, the head at -0.656 m (the pile turned against its load,
// the curves beyond their last point pulling it on), from which it gives way: the run fails. A
// search for an equilibrium that no run needs here costs nothing.
void BM_FinePileSofteningByParts(benchmark::State& state)
{
    FinePileRun(state, FinePile(600.0, 30.0, 1.0, 200, 1000), qesh::kRunNotConverged);
}
BENCHMARK(BM_FinePileSofteningByParts)->Unit(benchmark::kMillisecond)->UseRealTime();

// Curves falling after their peak under 300 kN: no equilibrium, allowed 200 iterations and 99999.
// The descent that looks for one stops where it comes no nearer: the second costs a few times the
// first at most.
void BM_FinePileFallingAfterPeak200(benchmark::State& state)
{
    FinePileRun(state, qesh::bench::FinePileDeck(qesh::bench::FallingAfterPeak(200)), qesh::kRunNotConverged);
}
BENCHMARK(BM_FinePileFallingAfterPeak200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FinePileFallingAfterPeak99999(benchmark::State& state)
{
    FinePileRun(state, qesh::bench::FinePileDeck(qesh::bench::FallingAfterPeak(99999)), qesh::kRunNotConverged);
}
BENCHMARK(BM_FinePileFallingAfterPeak99999)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
