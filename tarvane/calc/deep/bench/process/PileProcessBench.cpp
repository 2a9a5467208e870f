// tarvane-calc as the engineer starts it, on the single-pile sample whose sounding is replaced by a
// long one: pressuremeter points (limit pressure, modulus, category) or static penetrometer points
// (qc, category, Em/qc) every 20/(N-1) m over the sample's 20 m, in three layers. Each iteration runs
// the sample as it stands too, so that both see the same load; the figures are the best runs.
// Targets: 10,000 points within 100 ms beyond the sample's own time, for each test kind; from 1,000
// to 10,000 points the time beyond the sample grows no faster than N^1.2. The label carries a hash
// of the results file's bytes and of the CSV tables' bytes, which a speed-up must leave as they are.
// With PILE_BENCH_PROJECTS set to a folder, the generated projects are also left there, for a run of
// another build on the same files. The probabilistic approach on these projects is timed by
// bench_probabilistic_process.
#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "tarvane/run/bench/ProcessBenchSupport.h"
#include "tarvane/run/bench/SampleProjects.h"

#if !defined(TARVANE_CALC_PROGRAM) || !defined(TARVANE_EXAMPLES_DIR)
#error "the build names tarvane-calc and the examples folder"
#endif

namespace {

namespace fs = std::filesystem;

using processbench::FileBytes;
using processbench::Fnv1a;
using processbench::TimedRun;

using sampleprojects::PileProject;
using sampleprojects::Test;
using sampleprojects::Utf16Bytes;

// A folder of the runs beside this program, with its own user data folder (the user's language
// choice does not change the texts of the tables).
class RunFolder {
public:
    RunFolder()
    {
        path_ = platform::ProgramFolder() / ("pile-process-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_ / "data");
    }
    ~RunFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // Writes the project and returns the request that calculates it.
    platform::ProcessRequest Project(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path_ / (name + ".tvx"), std::ios::binary) << bytes;
        if (const char* keep = std::getenv("PILE_BENCH_PROJECTS"); keep != nullptr && *keep != '\0') {
            std::error_code ec;
            fs::create_directories(keep, ec);
            std::ofstream(fs::path(keep) / (name + ".tvx"), std::ios::binary) << bytes;
        }
        return processbench::RunIn(path_, TARVANE_CALC_PROGRAM, name + ".tvx");
    }
    platform::ProcessRequest Sample() const
    {
        return Project("pieu-pressio", Utf16Bytes(sampleprojects::SampleLines("pieu-pressio.tvx")));
    }
    // The hashes of a project's results file and CSV tables.
    std::string Hashes(const std::string& name) const { return processbench::ResultHashes(path_, name); }

private:
    fs::path path_;
};


std::string Name(Test test, int points)
{
    return std::string(test == Test::Pressio ? "pressio-" : "penetro-") + std::to_string(points);
}

// Each iteration runs the sample, then the project of N points; the iteration's time is the latter's.
void PileProcess(benchmark::State& state, Test test)
{
    const int points = static_cast<int>(state.range(0));
    const RunFolder folder;
    const platform::ProcessRequest sample = folder.Sample();
    const std::string name = Name(test, points);
    const platform::ProcessRequest pile = folder.Project(name, PileProject(test, points));
    platform::SystemProcessRunner runner;
    double bestSample = std::numeric_limits<double>::infinity();
    double bestPile = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        double ms = 0.0;
        if (!TimedRun(runner, sample, ms)) {
            state.SkipWithError("tarvane-calc did not end normally on the sample");
            return;
        }
        bestSample = std::min(bestSample, ms);
        if (!TimedRun(runner, pile, ms)) {
            state.SkipWithError("tarvane-calc did not end normally on the long sounding");
            return;
        }
        bestPile = std::min(bestPile, ms);
        state.SetIterationTime(ms * 1e-3);
    }
    state.counters["best_ms"] = bestPile;
    state.counters["sample_best_ms"] = bestSample;
    state.counters["beyond_sample_ms"] = bestPile - bestSample;
    state.counters["ratio_to_100ms_beyond"] = (bestPile - bestSample) / 100.0;
    state.SetLabel(folder.Hashes(name));
}

void BM_PilePressioProcess(benchmark::State& state)
{
    PileProcess(state, Test::Pressio);
}
BENCHMARK(BM_PilePressioProcess)->Arg(1000)->Arg(3200)->Arg(10000)->Iterations(benchiterations::Fixed(15))->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PilePenetroProcess(benchmark::State& state)
{
    PileProcess(state, Test::Penetro);
}
BENCHMARK(BM_PilePenetroProcess)->Arg(1000)->Arg(3200)->Arg(10000)->Iterations(benchiterations::Fixed(15))->Unit(benchmark::kMillisecond)->UseManualTime();

// The growth of the time beyond the sample's from 1,000 to 10,000 points, as the exponent of
// N: each iteration runs the sample and both projects in turn.
void PileGrowth(benchmark::State& state, Test test)
{
    const RunFolder folder;
    const platform::ProcessRequest sample = folder.Sample();
    const platform::ProcessRequest small = folder.Project(Name(test, 1000), PileProject(test, 1000));
    const platform::ProcessRequest large = folder.Project(Name(test, 10000), PileProject(test, 10000));
    platform::SystemProcessRunner runner;
    double best[3] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity()};
    for (auto _ : state) {
        double total = 0.0;
        int k = 0;
        for (const platform::ProcessRequest* request : {&sample, &small, &large}) {
            double ms = 0.0;
            if (!TimedRun(runner, *request, ms)) {
                state.SkipWithError("tarvane-calc did not end normally");
                return;
            }
            best[k] = std::min(best[k], ms);
            total += ms;
            ++k;
        }
        state.SetIterationTime(total * 1e-3);
    }
    const double small_ = best[1] - best[0];
    const double large_ = best[2] - best[0];
    const double exponent = small_ > 0.0 && large_ > 0.0 ? std::log10(large_ / small_) : 0.0;
    state.counters["beyond_sample_1000_ms"] = small_;
    state.counters["beyond_sample_10000_ms"] = large_;
    state.counters["growth_exponent"] = exponent;
    state.counters["ratio_to_exponent_1.2"] = exponent / 1.2;
}

void BM_PilePressioGrowth(benchmark::State& state)
{
    PileGrowth(state, Test::Pressio);
}
BENCHMARK(BM_PilePressioGrowth)->Iterations(benchiterations::Fixed(15))->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PilePenetroGrowth(benchmark::State& state)
{
    PileGrowth(state, Test::Penetro);
}
BENCHMARK(BM_PilePenetroGrowth)->Iterations(benchiterations::Fixed(15))->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
