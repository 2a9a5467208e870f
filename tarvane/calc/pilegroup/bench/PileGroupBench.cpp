// A group of 10 piles under 5 load cases solved to convergence, with the lateral-pile engine run in
// this process and with one engine process per run. The two give the same results to the last digit
// (the benchmark stops with an error otherwise). The in-process path must be at least 100 times
// faster per engine run: the benchmark prints the time per engine run of both paths (the whole
// calculation divided by its engine runs, deck writing and table reading included) and their ratio.

#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ctime>
#include <string>
#include <unistd.h>

#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/pilegroup/CalculGroupePieux.h"
#include "tarvane/calc/pilegroup/LateralDeck.h"
#include "tarvane/calc/pilegroup/LateralEngine.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ResultatsGroupePieux.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

#ifndef CALCUL_QESH_PROGRAM
#error "the build names the calcul-qesh program"
#endif

namespace {

// Counts the runs of the engine it wraps.
class CountingEngine : public LateralEngine {
public:
    explicit CountingEngine(LateralEngine& engine) : engine_(engine) {}
    LateralEngineRun Run(std::string_view deck, const std::filesystem::path& deckPath) override
    {
        ++runs;
        return engine_.Run(deck, deckPath);
    }
    LateralEngineRun RunData(const LateralDeckData& data, const std::filesystem::path& deckPath) override
    {
        ++runs;
        return engine_.RunData(data, deckPath);
    }
    long runs = 0;

private:
    LateralEngine& engine_;
};

// Ten bored piles of 12 m in two rows of five, the end piles raked at 80 degrees outwards, in a stiff
// clay; five load cases of every kind (fundamental, characteristic, quasi-permanent long-term,
// accidental with the second plateau, a twisting case). Run once (CI), the group keeps its first two
// piles (one raked, one vertical) and its first two load cases: the two paths still solve the same
// group to convergence and must agree, in some hundred engine processes in place of thousands.
struct GroupCase {
    CGroupePieux group;
    CValPressio sounding;
    CValImposees imposed;
    CConfigSortie config;

    GroupCase()
    {
        const double z[] = {0.0, 2.0, 4.0, 8.0, 12.0, 16.0, 20.0};
        const double pl[] = {0.8, 0.9, 1.1, 1.4, 1.6, 1.8, 2.0};
        const double em[] = {8.0, 9.0, 11.0, 14.0, 16.0, 18.0, 20.0};
        for (int k = 0; k < 7; ++k)
            sounding.AddPoint5(z[k], pl[k], em[k], 0.5, 1.0, 0.5 * pl[k]);
        sounding.bValeurUniforme = false;
        config.g_testKind = 0;
        config.g_standard = 3;
        config.nMaxIterations = 30;
        const bool once = benchiterations::Once();
        for (int p = 0; p < (once ? 2 : 10); ++p) {
            CLignePieu row;
            row.position = CPointReel(-4.0 + 2.0 * (p % 5), p < 5 ? -1.5 : 1.5, 0.0);
            row.dAngleHorizontal = (p % 5 == 0 || p % 5 == 4) ? 80.0 : 90.0;
            row.dAngle2 = p % 5 == 0 ? 180.0 : 0.0;
            row.dLongueur = 12.0;
            row.nTypeSection = 0;
            row.dDiametre = 0.6;
            row.dIw = row.dIv = 636172.5;
            row.dIt = 2.0 * 636172.5;
            row.dEyCourtTerme = 30000.0;
            row.dEyLongTerme = 10000.0;
            row.dSection3 = 1.0;
            row.dSection4 = 0.2;
            row.nTypeF62 = 1;
            group.AddPile(row);
        }
        group.AddLoadCase(100.0, 20.0, 4000.0, 150.0, 400.0, 20.0, 3, 0, 2.0, false);
        group.AddLoadCase(-60.0, 80.0, 3500.0, -300.0, 100.0, 0.0, 2, 0, 2.0, false);
        if (once)
            return;
        group.AddLoadCase(0.0, 0.0, 3000.0, 0.0, 0.0, 0.0, 0, 1, 1.0, false);
        group.AddLoadCase(250.0, 0.0, 3500.0, 0.0, 900.0, 0.0, 4, 2, 2.0, true);
        group.AddLoadCase(30.0, -150.0, 2500.0, 600.0, -50.0, 40.0, 3, 0, 2.0, false);
    }
};

struct Outcome {
    CFeuilleResultat result;
    long runs = 0;
    double seconds = 0.0;    // elapsed
    double cpuSeconds = 0.0; // of this thread (the engine programs' time is not in it)
    bool ok = false;
};

double ThreadSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

Outcome Solve(LateralEngine& engine, const std::filesystem::path& deckPath)
{
    CProjet project;
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages scoped(messages);
    GroupCase data;
    CountingEngine counting(engine);
    Outcome out;
    CCalculGroupePieux calcul;
    calcul.m_result = &out.result;
    calcul.m_engine = &counting;
    calcul.m_deckPath = deckPath;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadSeconds();
    out.ok = ComputePileGroup(calcul, data.group, data.sounding, data.imposed, data.config);
    out.cpuSeconds = ThreadSeconds() - cpuStart;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.runs = counting.runs;
    return out;
}

bool SameResults(const CFeuilleResultat& a, const CFeuilleResultat& b)
{
    return a.vResultatsGroupePieux == b.vResultatsGroupePieux && a.vvvRaideursTete == b.vvvRaideursTete &&
           a.vvRcPieuCas == b.vvRcPieuCas && a.vvvProfilMomentNorme == b.vvvProfilMomentNorme &&
           a.vvvProfilDeplacementW == b.vvvProfilDeplacementW && a.vvvProfilDeplacementV == b.vvvProfilDeplacementV &&
           a.vvvProfilRotationW == b.vvvProfilRotationW && a.vvvProfilEffortTranchantV == b.vvvProfilEffortTranchantV &&
           a.vvvnGroupeEntiers == b.vvvnGroupeEntiers && a.vvMaxDeplacementNorme == b.vvMaxDeplacementNorme &&
           a.nIterationsGroupe == b.nIterationsGroupe && a.bGroupeNonConverge == b.bGroupeNonConverge;
}

// The engine's files beside the benchmark program, on the disk the projects live on (a folder in
// /tmp may be in memory, where a sync costs nothing).
std::filesystem::path RunFolder()
{
    return std::filesystem::path(CALCUL_QESH_PROGRAM).parent_path() /
           ("pilegroup-bench-" + std::to_string(::getpid()));
}

Outcome g_inProcess;

void BM_PileGroupInProcess(benchmark::State& state)
{
    InProcessLateralEngine engine;
    for (auto _ : state) {
        g_inProcess = Solve(engine, RunFolder() / "groupe_Qesh.bqt");
        if (!g_inProcess.ok) {
            state.SkipWithError("the group calculation failed");
            return;
        }
    }
    state.counters["engine_runs"] = static_cast<double>(g_inProcess.runs);
    state.counters["passes"] = g_inProcess.result.nIterationsGroupe;
    state.counters["not_converged"] = g_inProcess.result.bGroupeNonConverge ? 1 : 0;
    state.counters["ms_per_run"] = 1000.0 * g_inProcess.seconds / static_cast<double>(std::max(g_inProcess.runs, 1L));
    state.counters["cpu_ms_per_run"] =
        1000.0 * g_inProcess.cpuSeconds / static_cast<double>(std::max(g_inProcess.runs, 1L));
}
BENCHMARK(BM_PileGroupInProcess)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(3));

void BM_PileGroupOneProcessPerRun(benchmark::State& state)
{
    const std::filesystem::path folder = RunFolder();
    std::filesystem::create_directories(folder);
    platform::SystemProcessRunner runner;
    ProcessLateralEngine engine(runner, CALCUL_QESH_PROGRAM, folder);
    Outcome process;
    for (auto _ : state)
        process = Solve(engine, folder / "groupe_Qesh.bqt");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!process.ok) {
        state.SkipWithError("the group calculation through the engine program failed");
        return;
    }
    if (g_inProcess.runs == 0) {
        InProcessLateralEngine inProcess;
        g_inProcess = Solve(inProcess, folder / "groupe_Qesh.bqt");
    }
    const bool same = g_inProcess.ok && SameResults(process.result, g_inProcess.result) &&
                      process.runs == g_inProcess.runs;
    if (!same) {
        state.SkipWithError("the two paths gave different results");
        return;
    }
    const double inProcessRun = g_inProcess.seconds / static_cast<double>(std::max(g_inProcess.runs, 1L));
    const double processRun = process.seconds / static_cast<double>(std::max(process.runs, 1L));
    state.counters["engine_runs"] = static_cast<double>(process.runs);
    state.counters["ms_per_run"] = 1000.0 * processRun;
    const GroupCase solved;
    std::printf("%d piles x %d load cases: %d passes, %ld engine runs on each path, results identical\n",
                solved.group.nNbPieux, solved.group.GetLoadCaseCount(), g_inProcess.result.nIterationsGroupe,
                process.runs);
    std::printf("whole calculation: %.1f ms in process, %.1f ms with one process per run\n",
                1000.0 * g_inProcess.seconds, 1000.0 * process.seconds);
    std::printf("per engine run: %.4f ms in process, %.3f ms one process each; ratio %.0f (target at least 100)\n",
                1000.0 * inProcessRun, 1000.0 * processRun, processRun / inProcessRun);
    std::printf("in process, the thread's own time per engine run: %.4f ms (the elapsed time counts what other "
                "programs took of the machine)\n",
                1000.0 * g_inProcess.cpuSeconds / static_cast<double>(std::max(g_inProcess.runs, 1L)));
}
BENCHMARK(BM_PileGroupOneProcessPerRun)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(1));

} // namespace
