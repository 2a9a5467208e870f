// Time of one solve of a 200-station non-linear problem: the pile of a pile group with a
// soil-reaction curve at every station, as the main program hands it to the engine.
#include <benchmark/benchmark.h>

#include "engines/qesh/EngineRun.h"
#include "engines/qesh/SampleDecks.h"

namespace {

void BM_RunDeck200NonLinear(benchmark::State& state)
{
    const std::string deck = qesh::LateralPileDeck(200, 20.0, 50000.0, 150.0, 0.0);
    qesh::RunSettings settings;
    settings.figures = false;
    int iterations = 0;
    for (auto _ : state) {
        qesh::RunOutput out = qesh::RunDeck(deck, settings);
        iterations = out.problems.empty() ? 0 : out.problems[0].solution.reportedIteration;
        benchmark::DoNotOptimize(out.stationTable.data());
    }
    state.counters["iterations"] = iterations;
}
BENCHMARK(BM_RunDeck200NonLinear)->Unit(benchmark::kMillisecond);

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

}  // namespace
