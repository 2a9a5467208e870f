// Reading, validating and writing a deck at the tables' capacity: 2000 table-4 entries and
// 20 curves of 50 points. Target: 50 ms for the three.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "brisquet/DeckFile.h"
#include "brisquet/DeckValidation.h"
#include "platform/core/UserMessages.h"

namespace {

// Builds the deck in memory, so the benchmark needs no sample file: each of the 20 steps gets its
// controls, one table-2 entry, 100 table-4 entries and one curve, tied together by the step number
// k.
brisquet::DeckTables LargeDeck()
{
    using namespace brisquet;
    DeckTables t;
    t.DeckTitle = "Grand fichier";
    // The steps are made first, since the loop then fills the controls of steps 1 to 20 in place.
    t.SetStepCount(20);
    for (int k = 1; k <= 20; ++k) {
        t.Control(k) = {0, 0, 0, 0, 0, 1, 0, 100, 3, 20, 0, 100, 200, 300, 400};
        t.Table2.push_back({1200, 0.1, 1, 1e-4, 0, 0, static_cast<double>(k)});
        for (int i = 0; i < 100; ++i) {
            StiffnessLoadEntry e;
            // Ranges of 12 stations that neither touch nor overlap: i = 0 covers 0 to 11, i = 99
            // covers 1188 to 1199.
            e.FromStation = i * 12;
            e.ToStation = i * 12 + 11;
            e.Values[ValueF] = 1.9e5 + i;
            e.Values[ValueS] = 1200.5 - i;
            e.Given[ValueF] = e.Given[ValueS] = 1;
            e.Step = k;
            t.Table4.push_back(e);
        }
        SupportCurveEntry c;
        c.FromStation = 0;
        c.ToStation = 1200;
        c.PointCount = 50;
        c.Step = k;
        for (std::size_t p = 0; p < 50; ++p) {
            c.CurveW[p] = 0.001 * static_cast<double>(p);
            c.CurveQ[p] = 12.5 * static_cast<double>(p);
        }
        t.Table5.push_back(c);
    }
    return t;
}

void ReadValidateWrite(benchmark::State& state)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_brisquet.bqt";
    std::string error;
    // The first deck is written before the timing starts; each pass then reads the file that the
    // pass before it wrote.
    brisquet::WriteDeckFile(LargeDeck(), file, &error);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        brisquet::DeckTables t;
        brisquet::ReadDeckFile(file, t, &error);
        // Keeps the validation's result in use, so that the compiler cannot drop the call.
        benchmark::DoNotOptimize(brisquet::ValidateDeck(t));
        brisquet::WriteDeckFile(t, file, &error);
        // The tables are destroyed after this reading, so their release is left out of the sum.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove(file);
    // The figure against the 50 ms target (below 1: within it).
    const double ms = 1000 * seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // For example, 0.6 s over 20 passes gives 30 ms and a ratio of 0.6.
    state.counters["ms"] = ms;
    state.counters["ratio_to_50ms"] = ms / 50;
}
BENCHMARK(ReadValidateWrite)->Unit(benchmark::kMillisecond);

}  // namespace
