// Time of one solve of a 200-station non-linear problem: the pile of a pile group with a
// soil-reaction curve at every station, as the main program hands it to the engine.
#include <benchmark/benchmark.h>

#include "engines/qesh/BeamColumn.h"
#include "engines/qesh/EngineRun.h"
#include "engines/qesh/SampleDecks.h"
#include "platform/core/bench/LoopTime.h"

namespace {

// The listing stays on here and the figures are off. The iteration count is published beside the
// time, so that a slower run that merely iterated more can be told from slower code.
void BM_RunDeck200NonLinear(benchmark::State& state)
{
    const std::string deck = qesh::LateralPileDeck(200, 20.0, 50000.0, 150.0, 0.0);
    qesh::RunSettings settings;
    settings.figures = false;
    int iterations = 0;
    for (auto _ : state) {
        qesh::RunOutput out = qesh::RunDeck(deck, settings);
        // A run that computed no problem counts 0 iterations instead of indexing an empty list.
        iterations = out.problems.empty() ? 0 : out.problems[0].solution.reportedIteration;
        benchmark::DoNotOptimize(out.stationTable.data());
    }
    state.counters["iterations"] = iterations;
}
BENCHMARK(BM_RunDeck200NonLinear)->Unit(benchmark::kMillisecond);

// The pile-group run: only the station table, no listing, no figures. Target 0.25 ms.
void BM_RunDeck200StationTableOnly(benchmark::State& state)
{
    const std::string deck = qesh::LateralPileDeck(200, 20.0, 50000.0, 150.0, 0.0);
    qesh::RunSettings settings;
    settings.figures = false;
    settings.listing = false;
    const benchtime::Loop loop(benchtime::Clock::Cpu);
    for (auto _ : state) {
        qesh::RunOutput out = qesh::RunDeck(deck, settings);
        benchmark::DoNotOptimize(out.stationTable.data());
    }
    const double ms = loop.MsPerIteration(state);
    state.counters["ms_per_run"] = ms;
    // Above 1 the target is missed: 0.20 ms gives 0.8, 0.30 ms gives 1.2.
    state.counters["ratio_to_target_0_25ms"] = ms / 0.25;
}
BENCHMARK(BM_RunDeck200StationTableOnly)->Unit(benchmark::kMillisecond);

void BM_RunDeck200NonLinearWithFigures(benchmark::State& state)
{
    const std::string deck = qesh::LateralPileDeck(200, 20.0, 50000.0, 150.0, 0.0);
    qesh::RunSettings settings;
    settings.date = "01/01/24  ";
    settings.time = "12:00";
    for (auto _ : state) {
        qesh::RunOutput out = qesh::RunDeck(deck, settings);
        benchmark::DoNotOptimize(out.figure2.data());
    }
}
BENCHMARK(BM_RunDeck200NonLinearWithFigures)->Unit(benchmark::kMillisecond);

// The solution alone (no card reading, no listing): the same pile built in memory.
void BM_SolveBeamColumn200NonLinear(benchmark::State& state)
{
    const int n = 200;
    const double dz = 0.1;
    qesh::DeckState deck;
    deck.constants = {n, dz, 1000.0, 1e-6, 0.0, 0.0};
    // Equal values at both ends keep 50000 constant over stations 0 to 200; the next call puts the
    // 150 on station 0 alone.
    qesh::SpreadRange(deck, 0, {50000.0, 0, 0, 0, 0, 0}, n, {50000.0, 0, 0, 0, 0, 0});
    qesh::SpreadRange(deck, 0, {0, 150.0, 0, 0, 0, 0}, 0, {0, 150.0, 0, 0, 0, 0});
    for (int i = 0; i <= n; ++i) {
        qesh::Curve c;
        c.from = c.to = i;
        // The Q multipliers scale this base: at 1000 it gives a plateau of 2 at station 0 (20 x
        // 0.1) and 10 at station 200, five times as much. The 4.0 keeps i / n out of integer
        // division.
        c.baseQ = -20.0 * dz * (1.0 + 4.0 * i / n) / 1000.0;
        c.baseW = 1e-3;
        c.symmetry = 1;
        c.qMultipliers = {0, 600, 1000, 1000};
        c.wMultipliers = {0, 5, 10, 100};
        // The points are built from the fields set above, so this comes after them and before the
        // curve is copied into the deck.
        qesh::BuildCurvePoints(c);
        deck.curves.push_back(c);
    }
    // Three cards a curve, one for its base and two for its multipliers: 603 for 201 stations.
    deck.curveCards = 3 * (n + 1);
    qesh::ControlCard control;
    control.maxIterations = 100;
    int iterations = 0;
    for (auto _ : state) {
        // The solve writes its deflections into the deck it is given, so each pass starts from a
        // new copy, whose cost is part of the time.
        qesh::DeckState work = deck;
        qesh::Solution s = qesh::SolveBeamColumn(work, control);
        iterations = s.reportedIteration;
        benchmark::DoNotOptimize(work.w.data());
    }
    state.counters["iterations"] = iterations;
}
BENCHMARK(BM_SolveBeamColumn200NonLinear)->Unit(benchmark::kMillisecond);

}  // namespace
