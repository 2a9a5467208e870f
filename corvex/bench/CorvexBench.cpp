// The run's own work on a 1000-station bending pile (validation, deck, parameter file, reading
// the results) against the engine's process time on the same problem, and AddInterval on a
// table of 1000 rows. Targets: own work <= 50 ms beside the engine; AddInterval <= 1 ms.
#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "corvex/ProblemRecords.h"
#include "corvex/RunCalculation.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"

namespace {

// A length of 1998 at a spacing of 2 makes 999 spacings, hence 1000 stations. The inertia is that
// of a solid round section, pi x 60^4 / 64 = 636173 rounded, so it has to follow any change of
// diameter.
corvex::CorvexProblem ThousandStations()
{
    corvex::CorvexProblem p;
    p.ProblemMode = corvex::kModeCorvex;
    p.Title.Title = "Banc d'essai";
    corvex::BendingPileValues& b = p.BendingPileData;
    b.Diameter = 60.f, b.PileModulus = 300000.f, b.HorizontalLoad = 2000.f, b.PileLength = 1998.f;
    b.StationSpacing = 2.f, b.InitialInertia = b.FinalInertia = 636173.f;
    p.DepthTable.AddInterval(0.0, 1998.0, 0.0, 3.0, 12.0, true, true, true);
    p.DepthTable.AddInterval(0.0, 500.0, 2.0, 0.0, 0.0, true, false, false);
    // Comes after both AddInterval calls because the stations are sampled from the finished table.
    p.Stations.StationCount = p.DepthTable.SampleStations(1998.0, 2.f, p.Stations.User.Depth, p.Stations.User.Kh,
                                                          p.Stations.User.Pu, p.Stations.User.Y);
    return p;
}

// Both run benchmarks share this folder: the engine's result files left here by BM_RunWithEngine
// are the input of BM_RunOwnWork.
std::filesystem::path BenchFolder()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "corvex-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

// Time of the last engine run, kept for the counters of BM_RunOwnWork; it stays 0 when a filter
// leaves BM_RunWithEngine out.
double g_engineSeconds = 0.0;

// The whole run through the real engine: its process time is most of it.
void BM_RunWithEngine(benchmark::State& state)
{
    platform::ConsoleUserMessages console;
    platform::ScopedUserMessages use(console);
    corvex::RunSetup setup;
    setup.workFolder = BenchFolder();
    setup.programFolder = platform::ProgramFolder();
    for (auto _ : state) {
        // A fresh problem each round, so no run starts from the results of the one before. It is
        // built before `start`, so g_engineSeconds leaves it out although the benchmark's own time
        // includes it.
        corvex::CorvexProblem p = ThousandStations();
        const auto start = std::chrono::steady_clock::now();
        if (corvex::RunCalculation(p, setup) != corvex::RunOutcome::ResultsRead)
            state.SkipWithError("run failed");
        g_engineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}
BENCHMARK(BM_RunWithEngine)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(3));

// The same run with a stand-in engine that hands over the real engine's files at once: what
// the program itself adds to the engine's time.
void BM_RunOwnWork(benchmark::State& state)
{
    platform::ConsoleUserMessages console;
    platform::ScopedUserMessages use(console);
    const std::filesystem::path folder = BenchFolder();
    std::string dep, mom;
    {
        std::FILE* f = std::fopen((folder / "default.dep").c_str(), "rb");
        std::FILE* g = std::fopen((folder / "default.mom").c_str(), "rb");
        // Without both files there is nothing to replay, so the benchmark gives up before its
        // loop, closing whichever file did open.
        if (!f || !g) {
            if (f) std::fclose(f);
            if (g) std::fclose(g);
            state.SkipWithError("run BM_RunWithEngine first");
            return;
        }
        char buffer[4096];
        // Read in binary, block by block until fread returns 0, so the bytes are replayed exactly
        // as the engine wrote them.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) dep.append(buffer, n);
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, g)) > 0;) mom.append(buffer, n);
        std::fclose(f);
        std::fclose(g);
    }
    platform::FakeProcessRunner fake;
    // The files where the engine writes them: in the folder it runs in.
    fake.SetHandler([&](const platform::ProcessRequest& request) {
        // The listing is wrapped in std::string so that the three pairs have one type, which a
        // braced list in a range-for requires.
        for (const auto& [name, text] : {std::pair{"default.lis", std::string("listing\n")}, std::pair{"default.dep", dep},
                                         std::pair{"default.mom", mom}}) {
            std::FILE* out = std::fopen((request.workingDirectory / name).c_str(), "wb");
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
        return platform::FakeProcessRunner::Outcome{};
    });
    corvex::RunSetup setup;
    setup.workFolder = folder;
    setup.programFolder = platform::ProgramFolder();
    // Replaces the real engine; BM_RunWithEngine leaves this member at its default. The setup
    // keeps only a pointer, so `fake` must live until the last run.
    setup.runner = &fake;
    double seconds = 0.0;
    for (auto _ : state) {
        corvex::CorvexProblem p = ThousandStations();
        // The measured span includes the handler writing its three files, so this figure is
        // slightly more than the program's own work.
        const auto start = std::chrono::steady_clock::now();
        if (corvex::RunCalculation(p, setup) != corvex::RunOutcome::ResultsRead)
            state.SkipWithError("run failed");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The counters show the last round, not a mean. A run of 20 ms gives 0.020 / 0.050 = 0.4 as
    // its ratio; above 1 the target is missed.
    state.counters["own_ms"] = seconds * 1e3;
    state.counters["engine_run_ms"] = g_engineSeconds * 1e3;
    state.counters["own_over_50ms_target"] = seconds / 0.050;
}
BENCHMARK(BM_RunOwnWork)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(10));

// Row i covers 2i to 2i + 1, which leaves a gap of 1 after each row. The added interval starts
// inside row 250 (500 to 501) and ends inside row 750 (1500 to 1501), so it meets two partly
// covered rows, 499 whole ones and the gaps between them.
void BM_AddIntervalOnThousandRows(benchmark::State& state)
{
    corvex::CTableProfondeur full;
    for (int i = 0; i < 999; ++i)
        full.AppendRow({2.0 * i, 2.0 * i + 1.0, 1.0, 2.0, 3.0});
    for (auto _ : state) {
        // AddInterval changes the table, so each round works on a new copy; the time of that copy
        // is part of the result.
        corvex::CTableProfondeur t = full;
        benchmark::DoNotOptimize(t.AddInterval(500.5, 1500.5, 9.0, 9.0, 9.0, true, false, true));
    }
    state.counters["target_ms"] = 1.0;
}
BENCHMARK(BM_AddIntervalOnThousandRows)->Unit(benchmark::kMicrosecond);

}  // namespace
