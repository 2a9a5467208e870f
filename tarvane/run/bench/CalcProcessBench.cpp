// tarvane-calc as the engineer starts it: the whole process on a copy of the footing sample, run in
// turn with calcul-qesh on its sample deck and with /bin/true (the cost of any process here), so
// that all three see the same load. Targets: tarvane-calc within 30 ms and within 3 times
// calcul-qesh's time. The label carries a hash of the results file's bytes and of the CSV tables'
// bytes, which a speed-up must leave as they are.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "tarvane/run/bench/ProcessBenchSupport.h"

#if !defined(TARVANE_CALC_PROGRAM) || !defined(CALCUL_QESH_PROGRAM) || !defined(TARVANE_EXAMPLES_DIR)
#error "the build names both programs and the examples folder"
#endif

namespace {

namespace fs = std::filesystem;

using processbench::FileBytes;
using processbench::Fnv1a;
using processbench::TimedRun;

// A folder of the run beside this program (on the disk the projects live on: the results are
// synced, and a folder in /tmp may be in memory), with the footing sample, calcul-qesh's sample
// deck and a user data folder of its own, so that the user's language choice does not change the
// texts of the tables.
class CalcRunFolder {
public:
    CalcRunFolder()
    {
        path_ = platform::ProgramFolder() / ("calc-process-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_ / "data");
        fs::copy_file(fs::path(TARVANE_EXAMPLES_DIR) / "projects" / "semelle-pressio.tvx", path_ / "semelle-pressio.tvx");
        fs::copy_file(fs::path(TARVANE_EXAMPLES_DIR) / "qesh" / "pieu-lateral.bqt", path_ / "pieu-lateral.bqt");
    }
    ~CalcRunFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    CalcRunFolder(const CalcRunFolder&) = delete;
    CalcRunFolder& operator=(const CalcRunFolder&) = delete;

    platform::ProcessRequest Request(const fs::path& program, const std::string& argument) const
    {
        return processbench::RunIn(path_, program, argument);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};


// Each iteration runs tarvane-calc, then calcul-qesh, then /bin/true; the iteration's time is
// tarvane-calc's.
void BM_TarvaneCalcFootingProcess(benchmark::State& state)
{
    const CalcRunFolder folder;
    const platform::ProcessRequest calc = folder.Request(TARVANE_CALC_PROGRAM, "semelle-pressio.tvx");
    const platform::ProcessRequest qesh = folder.Request(CALCUL_QESH_PROGRAM, "pieu-lateral.bqt");
    const platform::ProcessRequest trueRun = folder.Request("/bin/true", "");
    platform::SystemProcessRunner runner;
    double calcMs = 0.0, qeshMs = 0.0, trueMs = 0.0;
    for (auto _ : state) {
        double ms = 0.0;
        if (!TimedRun(runner, calc, ms)) {
            state.SkipWithError("tarvane-calc did not end normally");
            break;
        }
        state.SetIterationTime(ms * 1e-3);
        calcMs += ms;
        if (!TimedRun(runner, qesh, ms)) {
            state.SkipWithError("calcul-qesh did not end normally");
            break;
        }
        qeshMs += ms;
        TimedRun(runner, trueRun, ms);
        trueMs += ms;
    }
    if (state.iterations() == 0)
        return;
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_per_run"] = calcMs / n;
    state.counters["calcul_qesh_ms"] = qeshMs / n;
    state.counters["true_ms"] = trueMs / n;
    state.counters["ratio_to_30ms"] = calcMs / n / 30.0;
    state.counters["ratio_to_3x_calcul_qesh"] = calcMs / (3.0 * qeshMs);
    char label[96];
    std::snprintf(label, sizeof label, "res hash 0x%016llx csv hash 0x%016llx",
                  static_cast<unsigned long long>(Fnv1a(FileBytes(folder.Path() / "semelle-pressio.res"))),
                  static_cast<unsigned long long>(Fnv1a(FileBytes(folder.Path() / "semelle-pressio.csv"))));
    state.SetLabel(label);
}
BENCHMARK(BM_TarvaneCalcFootingProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

// Each program alone, for a profile of one of them (--benchmark_filter).
void BM_CalculQeshSampleProcess(benchmark::State& state)
{
    const CalcRunFolder folder;
    const platform::ProcessRequest qesh = folder.Request(CALCUL_QESH_PROGRAM, "pieu-lateral.bqt");
    platform::SystemProcessRunner runner;
    double total = 0.0;
    for (auto _ : state) {
        double ms = 0.0;
        if (!TimedRun(runner, qesh, ms)) {
            state.SkipWithError("calcul-qesh did not end normally");
            break;
        }
        state.SetIterationTime(ms * 1e-3);
        total += ms;
    }
    if (state.iterations() > 0)
        state.counters["ms_per_run"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CalculQeshSampleProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_TrueProcessBesideCalc(benchmark::State& state)
{
    const CalcRunFolder folder;
    const platform::ProcessRequest trueRun = folder.Request("/bin/true", "");
    platform::SystemProcessRunner runner;
    double total = 0.0;
    for (auto _ : state) {
        double ms = 0.0;
        TimedRun(runner, trueRun, ms);
        state.SetIterationTime(ms * 1e-3);
        total += ms;
    }
    if (state.iterations() > 0)
        state.counters["ms_per_run"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrueProcessBesideCalc)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
