// Oedometric settlement of a finite embankment: the 50 x 30 settlement map and the consolidation in
// time at five result points, on one thread and on every core. The speed-up is reported as a counter of
// the run on every core (the one-thread run goes first).
#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <algorithm>
#include <thread>
#include <vector>

#include <tbb/global_control.h>

#include "tarvane/calc/embankment/CalculRemblaiOedo.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Remblai.h"
#include "tarvane/model/ValOedo.h"
#include "platform/core/bench/LoopTime.h"

namespace {

// Seconds per iteration of the first run reported, the base of every speed-up; 0 means that none
// has been reported yet.
double g_oneThreadSeconds = 0.0;

void OedometricMapAndConsolidation(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    // The cap holds only while this object lives, so it must stay in scope until the timed loop
    // ends.
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);

    CRemblai r;
    r.bInfini = false;
    r.bSymetrique = true;
    r.dLargeurCrete = 20.0;
    r.dLongueurCrete = 60.0;
    r.dHauteur = 4.0;
    r.dPoidsVolumique = 20.0;
    // With symmetry, the first slope and berm entries serve all sides. Type 1 is 1.5/1, so the toe
    // lies at 10 + 3.75 + 3 + 2.25 = 19 m across.
    r.pentes[0] = {0.0, 1};
    r.bRisberme = true;
    r.dHauteurRisberme[0] = 1.5;
    r.dLargeurRisberme[0] = 3.0;
    r.bSurcharge = true;
    r.dSurcharge = 10.0;

    CValOedo s;
    s.AddLayer("Argile", 6.0, false, 17.0, 0.05, 0.4, 1.2, 2e-7, 0.0, 0.01, false, 1e-9, true, 0.0, 0.0, 0);
    s.AddLayer("Vase", 4.0, false, 15.0, 0.08, 0.6, 1.6, 1e-7, 0.0, 0.015, false, 3e-10, true, 0.0, 0.0, 0);
    s.bNappe = true;
    s.dProfNappe = 1.0;

    CConfigSortie config;
    config.nIsoGridX = 50;
    config.nIsoGridY = 30;
    config.nOedometricLayers = 20;
    config.dTimeStep = 1.0;
    config.nTimeStepUnit = 2; // a day
    // Four points without the centre, which is added to make five.
    config.vResultPoints = {{0.0, 10.0}, {5.0, 0.0}, {12.0, 0.0}, {0.0, 30.0}};
    config.vResultTimes = {1.0, 6.0, 12.0, 24.0};
    config.vResultTimeUnits = {3, 3, 3, 3}; // months
    config.vConsolidationTargets = {50.0, 90.0};
    config.vConsolidationTargetKinds = {1, 1};

    // Wall time is needed here: CPU time summed over threads would hide the gain from running in
    // parallel.
    const benchtime::Loop loop(benchtime::Clock::Wall);
    for (auto _ : state) {
        // A new result and calculator for each iteration, so that nothing stored in them carries
        // over; building them is part of the time measured.
        CFeuilleResultat res;
        CCalculRemblaiOedo calc;
        benchmark::DoNotOptimize(calc.ComputeOedometricSettlement(&res, &r, &s, &config));
        benchmark::DoNotOptimize(res.dTassementMaxCarte);
    }
    // 250 ms gives a ratio of 0.5; a value below 1 meets the target.
    const double ms = loop.MsPerIteration(state);
    state.counters["threads"] = threads;
    // Target: under 0.5 s on one thread.
    state.counters["ratio_to_target_0_5s"] = ms / 500.0;
}

void Register()
{
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    auto* b = benchmark::RegisterBenchmark("OedometricMapAndConsolidation", OedometricMapAndConsolidation);
    // The order of the arguments matters: the reporter takes the first run as its base, so 1 must
    // come before the core count.
    b->Arg(1)->Arg(cores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(benchiterations::Fixed(3));
}

} // namespace

int main(int argc, char** argv)
{
    Register();
    benchmark::Initialize(&argc, argv);
    // Times of each run, to report the speed-up of the last over the first.
    class SpeedupReporter : public benchmark::ConsoleReporter {
    public:
        void ReportRuns(const std::vector<Run>& runs) override
        {
            // The runs arrive const, so the counter is added to a copy, which is then passed on
            // for printing.
            std::vector<Run> copy = runs;
            for (auto& run : copy) {
                // Aggregates such as means are left as they are and can't become the base.
                if (run.run_type != Run::RT_Iteration ||
                    run.run_name.function_name != "OedometricMapAndConsolidation")
                    continue;
                // The accumulated time covers all iterations: 1.2 s over 3 gives 0.4 s.
                const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
                if (g_oneThreadSeconds == 0.0)
                    g_oneThreadSeconds = perIteration;
                // The first run gets 1; a later one at 0.1 s against a base of 0.4 s gets 4.
                run.counters["speedup"] = g_oneThreadSeconds / perIteration;
            }
            ConsoleReporter::ReportRuns(copy);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
