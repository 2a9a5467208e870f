// The series of a 20-sub-layer study with a trapezoidal fill and settlement against time
// (1 abscissa + 100 profile points + 100 instants = 201 engine runs), through the engine's
// program started for every run and through the engine's library in the program. Prints both
// times, their ratio (target: the library at least 20 times faster) and whether every result
// number is identical.
#include "lumarel/ConsolidationRun.h"
#include "lumarel/LumarelHelpers.h"
#include "platform/core/CompanionPrograms.h"

#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace lumarel;

// Twenty sub-layers of 1 m, from the ground at 20 m down to 0 m. The soil changes from 0 to 1 at k
// = 10, which is interface 11, where the second layer starts.
LumarelStudy TwentySubLayers() {
    LumarelStudy s;
    s.ResetStudy();
    s.couches.Reset();
    s.sousCouches.Reset();
    s.couches.Add(1, 11);
    s.couches.Add(11, 21);
    for (int k = 0; k < 20; ++k) s.sousCouches.Add(19.0 - k, k < 10 ? 0 : 1, -1.0);
    s.sols.Add(16.5, 1.8, 0.6, 0.08, 3e-8, 1.5e-7, 3);
    s.sols.Add(18.5, 0.9, 0.25, 0.04, 1e-7, 4e-7, 5);
    s.site.SetAltitudeTN(20.0);
    s.site.SetAltitudeNappe(20.0);
    auto fill = std::make_unique<CCasChargeRemblaiTrapeze>();
    fill->SetName("Remblai");
    fill->SetShape({4.0, 12.0, 8.0, 8.0, 0.0, 20.0});
    // The single abscissa gives one run, the profile bounds below add 100 because the first is
    // less than the second, and optionTempsTassement adds 100 for each abscissa: 201 in all.
    fill->SetAbscissae({0.0});
    fill->m_dCourbeDe = -25.0;
    fill->m_dCourbeA = 25.0;
    fill->SetPeriodCount(2);
    fill->SetPeriod(0, 6.0, CCasCharge::kMonths);
    fill->SetPeriod(1, 5.0, CCasCharge::kYears);
    s.cas.push_back(std::move(fill));
    s.optionTempsTassement = true;
    return s;
}

// Call it only on two successful runs of a study with an abscissa, as element 0 is read without a
// test for an empty vector. memcmp compares whole tables byte by byte, so 0.0 and -0.0 differ, and
// entries beyond the counts in use must match too.
bool SameNumbers(const ConsolidationResults& a, const ConsolidationResults& b) {
    return a.profile == b.profile && a.curves == b.curves && a.byAbscissa.size() == b.byAbscissa.size() &&
           std::memcmp(&a.byAbscissa[0].m_dFinalSettlement, &b.byAbscissa[0].m_dFinalSettlement,
                       sizeof a.byAbscissa[0].m_dFinalSettlement) == 0 &&
           std::memcmp(&a.byAbscissa[0].m_dTimeRows, &b.byAbscissa[0].m_dTimeRows,
                       sizeof a.byAbscissa[0].m_dTimeRows) == 0;
}

void BM_TrapezoidalSeriesWithTime(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "lumarel-series-bench";
    // Starts from an empty folder, so files of an interrupted earlier run cannot mix with this
    // one's; "work" is the folder handed to the process engine.
    fs::remove_all(folder);
    fs::create_directories(folder / "work");
    const std::string kzt = (folder / "etude.kzt").string();
    const fs::path engineProgram = platform::FindSuiteProgram("lumarel.orv");
    if (engineProgram.empty()) {
        state.SkipWithError("lumarel.orv not found beside the benchmark");
        return;
    }
    const LumarelStudy study = TwentySubLayers();
    using Clock = std::chrono::steady_clock;
    // One iteration runs both series, so the time the library reports is their sum; the clock
    // readings t0, t1 and t2 separate them for the counters.
    for (auto _ : state) {
        InProcessConsolidationEngine library;
        const auto t0 = Clock::now();
        const RunOutcome inProcess = RunConsolidationStudy(study, kzt, library);
        const auto t1 = Clock::now();
        ProcessConsolidationEngine program(engineProgram, folder / "work");
        // Uses the same kzt name as the run before. The two follow each other and are compared
        // through the outcomes held in memory, not through their files.
        const RunOutcome process = RunConsolidationStudy(study, kzt, program);
        const auto t2 = Clock::now();
        const double msLibrary = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double msProcess = std::chrono::duration<double, std::milli>(t2 - t1).count();
        // Both ok flags are tested first, so SameNumbers does not look at the results of a failed
        // run.
        const bool identical = inProcess.ok && process.ok && SameNumbers(inProcess.results, process.results);
        state.counters["runs"] = inProcess.results.engineRuns;
        state.counters["in_process_ms"] = msLibrary;
        state.counters["process_ms"] = msProcess;
        // Above 1 when the library is faster: 1000 ms by processes against 40 ms in the library
        // gives 25, beyond the target of 20.
        state.counters["ratio"] = msProcess / msLibrary;
        state.counters["identical"] = identical ? 1 : 0;
        std::printf("%d engine runs: in-process %.1f ms (%.3f ms a run), processes %.1f ms (%.2f ms a run): "
                    "%.1f times faster (target 20), result numbers %s\n",
                    inProcess.results.engineRuns, msLibrary, msLibrary / inProcess.results.engineRuns, msProcess,
                    msProcess / process.results.engineRuns, msProcess / msLibrary,
                    identical ? "identical" : "DIFFERENT");
        // The two messages are joined, so the error shows the reason whichever engine failed.
        if (!inProcess.ok || !process.ok) state.SkipWithError((inProcess.message + process.message).c_str());
    }
    fs::remove_all(folder);
}
// A set iteration count replaces the library's own search for one, which could repeat both long
// series to gather enough time.
BENCHMARK(BM_TrapezoidalSeriesWithTime)->Iterations(benchiterations::Fixed(1))->Unit(benchmark::kMillisecond);

}  // namespace
