// calcul-qesh with its outputs in memory, as the main program's pile groups call it: the
// 200-increment pile with 300 tabulated curves of 20 points. Targets: the default run (listing,
// station table, figures) in 0.4 ms, at least 500 times faster than a Python Winkler solver's
// 0.22 s on the same pile and curves; the station table alone in 0.15 ms. Each prints its figure,
// its ratio to the target, the allocations of one run in steady state, and in its label a hash
// of every output byte (the same before and after any speed-up).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engines/qesh/EngineRun.h"
#include "engines/qesh/SampleDecks.h"
#include "engines/qesh/bench/AllocationCount.h"
#include "engines/qesh/bench/OutputHash.h"
#include "engines/qesh/bench/TabulatedCurvesDeck.h"
#include "platform/core/bench/LoopTime.h"


namespace {

using qesh::bench::OutputHash;

void Report(benchmark::State& state, double msPerRun, double targetMs, long long allocationsPerRun, std::uint64_t hash)
{
    state.counters["ms_per_run"] = msPerRun;
    state.counters["ratio_to_target"] = msPerRun / targetMs;
    state.counters["allocs_per_run"] = static_cast<double>(allocationsPerRun);
    char label[64];
    std::snprintf(label, sizeof label, "outputs hash 0x%016llx", static_cast<unsigned long long>(hash));
    state.SetLabel(label);
}

void RunLoop(benchmark::State& state, const std::string& deck, const qesh::RunSettings& settings, double targetMs)
{
    // Two runs first: what a run keeps for the next is in place before the count.
    std::uint64_t hash = OutputHash(qesh::RunDeck(deck, settings));
    hash = OutputHash(qesh::RunDeck(deck, settings));
    long long allocations = 0;
    // The outputs are handed back run after run, as a pile group's runs do.
    qesh::RunOutput out;
    const benchtime::Loop loop(benchtime::Clock::Wall);
    for (auto _ : state) {
        const long long before = qesh::bench::AllocationCount();
        qesh::RunDeck(deck, settings, out);
        allocations = qesh::bench::AllocationCount() - before;
        benchmark::DoNotOptimize(out.listing.data());
    }
    const double ms = loop.MsPerIteration(state);
    if (OutputHash(out) != hash) state.SkipWithError("a run on the same outputs differs from a fresh run");
    Report(state, ms, targetMs, allocations, hash);
}

qesh::RunSettings Dated()
{
    qesh::RunSettings settings;
    settings.date = "01/01/24  ";
    settings.time = "12:00";
    return settings;
}

// Listing, station table and figures: target 0.4 ms. The Python solver's 0.22 s over this
// run's time is the speed ratio (target at least 500).
void BM_RunDeckDefaultOutputs(benchmark::State& state)
{
    RunLoop(state, qesh::bench::TabulatedCurvesDeck(), Dated(), 0.4);
    const double ms = state.counters["ms_per_run"];
    state.counters["times_faster_than_python_0_22s"] = ms > 0.0 ? 220.0 / ms : 0.0;
}
BENCHMARK(BM_RunDeckDefaultOutputs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The station table alone (no listing, no figures): target 0.15 ms.
void BM_RunDeckStationTableOnly(benchmark::State& state)
{
    qesh::RunSettings settings;
    settings.figures = false;
    settings.listing = false;
    RunLoop(state, qesh::bench::TabulatedCurvesDeck(), settings, 0.15);
}
BENCHMARK(BM_RunDeckStationTableOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pile-group deck (201 curves of 8 points), default outputs: the same target.
void BM_RunDeckPileGroupDefaultOutputs(benchmark::State& state)
{
    RunLoop(state, qesh::LateralPileDeck(200, 20.0, 50000.0, 150.0, 0.0), Dated(), 0.4);
}
BENCHMARK(BM_RunDeckPileGroupDefaultOutputs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
