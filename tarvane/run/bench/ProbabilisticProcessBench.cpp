// The probabilistic approach as the engineer starts it: tarvane-calc, a whole process, on the footing
// sample with a long pressuremeter sounding (1,000, 3,000 and 10,000 points; Pl and E of every point
// and the uniform alpha vary: 2 x (2N + 1) runs and the nominal one; and the same with alpha by point,
// alpha of every point varying too), on the single-pile sample
// with a long static penetrometer sounding (300, 1,000 and 3,000 points; qc and Em/qc of every point
// vary: 2 x 2N runs and the nominal one). The figure is the process's CPU time, user and
// system over all its threads (other builds may share the machine: its wall time counts their turns
// too), with the load average beside it. Targets: the footing on 10,000 points within 2 s of CPU
// time (1 s with alpha by point), the pile on 3,000 points within 4 s of CPU time and 2.5 s of wall
// time on two cores (taskset -c 0,1); the growth of the footing's time from 1,000 to 10,000 points as
// the exponent of N. And, in this process, the checks of one run against the run itself.
//
// The results file of the approach is empty and its CSV tables those of the nominal run, so the label
// carries the hash of what the approach produces: both charts of the result record (every point, its
// flag, the markers, the texts and ranges, to the last bit), from the same project computed in this
// process; and the CSV's. A speed-up must leave them as they are.
// Run from build/bin like the other benchmarks: build/bin/bench_probabilistic_process
#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/ProbabilisticRun.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/run/ValueDomains.h"
#include "tarvane/run/bench/ChartDigest.h"
#include "tarvane/run/bench/ProcessBenchSupport.h"
#include "tarvane/run/bench/SampleProjects.h"

#if !defined(TARVANE_CALC_PROGRAM)
#error "the build names tarvane-calc"
#endif

namespace {

namespace fs = std::filesystem;

// A folder of the runs beside this program, with its own user data folder (the user's language
// choice does not change the texts of the charts and tables), for the processes and this one alike.
class RunFolder {
public:
    RunFolder()
    {
        path_ = platform::ProgramFolder() / ("probabilistic-process-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_ / "data");
        fs::create_directories(path_ / "here");
        ::setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
    }
    ~RunFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // Writes the project (beside it, a copy for the run in this process) and returns the request that
    // calculates it; under `taskset` when `cores` is given.
    platform::ProcessRequest Project(const std::string& name, const std::string& bytes, const std::string& cores = "")
    {
        std::ofstream(path_ / (name + ".tvx"), std::ios::binary) << bytes;
        std::ofstream(path_ / "here" / (name + ".tvx"), std::ios::binary) << bytes;
        platform::ProcessRequest request = processbench::RunIn(path_, TARVANE_CALC_PROGRAM, name + ".tvx");
        if (!cores.empty()) {
            request.arguments = {"-c", cores, std::string(TARVANE_CALC_PROGRAM), name + ".tvx"};
            request.program = "/usr/bin/taskset";
        }
        return request;
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

struct Times {
    double cpu = 0.0;  // s, user and system of the process and its threads
    double wall = 0.0; // s
};

double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
}

// One run; false when it did not end with code 0.
bool TimedRun(platform::SystemProcessRunner& runner, const platform::ProcessRequest& request, Times& times)
{
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    double ms = 0.0;
    const bool ok = processbench::TimedRun(runner, request, ms);
    getrusage(RUSAGE_CHILDREN, &after);
    times.wall = ms * 1e-3;
    times.cpu = Seconds(after.ru_utime) - Seconds(before.ru_utime) + Seconds(after.ru_stime) - Seconds(before.ru_stime);
    return ok;
}

double LoadAverage()
{
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

// The hash of both charts of the project computed in this process as tarvane-calc computes it.
std::uint64_t ChartsHash(const fs::path& project)
{
    static const bool texts = [] {
        std::string error;
        return StartConsoleProgram(error);
    }();
    (void)texts;
    CProjet p;
    ScopedCurrentProject current(p);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CTarvaneDoc document;
    ConsoleRunHost host;
    if (!document.OnOpenDocument(project) || !OnRunCalculation(document, host))
        return 0;
    return processbench::Fnv1a(chartdigest::ChartsText(p.FeuilleResultat));
}

std::string Label(const RunFolder& folder, const std::string& name)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s charts 0x%016llx csv 0x%016llx", name.c_str(),
                  static_cast<unsigned long long>(ChartsHash(folder.Path() / "here" / (name + ".tvx"))),
                  static_cast<unsigned long long>(
                      processbench::Fnv1a(processbench::FileBytes(folder.Path() / (name + ".csv")))));
    return text;
}

// The best CPU time of the footing by point count, for the growth.
std::map<int, double>& FootingCpu()
{
    static std::map<int, double> best;
    return best;
}

// Runs `request` state.iterations() times; the best times.
bool BestTimes(benchmark::State& state, platform::SystemProcessRunner& runner, const platform::ProcessRequest& request,
               Times& best)
{
    best = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (auto _ : state) {
        Times t;
        if (!TimedRun(runner, request, t)) {
            state.SkipWithError("tarvane-calc did not end normally");
            return false;
        }
        state.SetIterationTime(t.wall);
        best.cpu = std::min(best.cpu, t.cpu);
        best.wall = std::min(best.wall, t.wall);
    }
    return true;
}

// Runs the project `bytes` as `name` (under `taskset` on `cores` when given) state.iterations() times,
// with the counters every process benchmark shows: the best CPU and wall times and the load average.
// False when a run did not end normally.
bool TimeProject(benchmark::State& state, RunFolder& folder, const std::string& name, const std::string& bytes,
                 Times& best, const std::string& cores = "")
{
    const platform::ProcessRequest run = folder.Project(name, bytes, cores);
    platform::SystemProcessRunner runner;
    const double load = LoadAverage();
    if (!BestTimes(state, runner, run, best))
        return false;
    state.counters["cpu_s"] = best.cpu;
    state.counters["wall_s"] = best.wall;
    state.counters["load_avg"] = load;
    return true;
}

// The CPU time of one run of the project `bytes` as `name`; 0 when it did not end normally.
double OneRunCpu(RunFolder& folder, const std::string& name, const std::string& bytes)
{
    platform::SystemProcessRunner runner;
    Times t;
    return TimedRun(runner, folder.Project(name, bytes), t) ? t.cpu : 0.0;
}

namespace {

// The sizes a benchmark runs: `sizes`, or `once` alone when the benchmarks run once (CI), which see that
// the approach still runs and reports no error: at those sizes a sanitized build would take minutes.
template <int once, int... sizes>
void Sizes(benchmark::internal::Benchmark* b)
{
    if (benchiterations::Once())
        b->Arg(once);
    else
        (b->Arg(sizes), ...);
}

} // namespace

void BM_ProbabilisticFootingProcess(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    RunFolder folder;
    const std::string name = "proba-footing-" + std::to_string(points);
    Times best;
    if (!TimeProject(state, folder, name, sampleprojects::FootingProject(points, true), best))
        return;
    FootingCpu()[points] = best.cpu;
    if (points == 10000) {
        state.counters["cpu_ratio_to_2s"] = best.cpu / 2.0;
        // From 1,000 to 10,000 points: the exponent of N in the CPU time.
        if (FootingCpu().count(1000) == 0)
            FootingCpu()[1000] = OneRunCpu(folder, "proba-footing-1000", sampleprojects::FootingProject(1000, true));
        if (FootingCpu()[1000] > 0.0)
            state.counters["growth_exponent_1000_to_10000"] = std::log10(best.cpu / FootingCpu()[1000]);
    }
    state.SetLabel(Label(folder, name));
}
BENCHMARK(BM_ProbabilisticFootingProcess)->Apply(Sizes<300, 1000, 3000>)->Iterations(benchiterations::Fixed(3))->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_ProbabilisticFootingProcess)->Apply(Sizes<1000, 10000>)->Iterations(benchiterations::Fixed(1))->Unit(benchmark::kSecond)->UseManualTime();

// The same footing whose sounding gives alpha point by point (the usual case of a real sounding), each
// point's alpha an input: Pl, E and alpha of every point vary (2 x 3N runs and the nominal one).
// Targets: within 1 s of CPU time on 10,000 points, and at most 1.5 times the footing with a
// uniform alpha.
void BM_ProbabilisticFootingAlphaByPointProcess(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    RunFolder folder;
    const std::string name = "proba-footing-alpha-" + std::to_string(points);
    Times best;
    if (!TimeProject(state, folder, name, sampleprojects::FootingProject(points, true, true), best))
        return;
    if (points == 10000) {
        state.counters["cpu_ratio_to_1s"] = best.cpu / 1.0;
        if (FootingCpu().count(points) == 0)
            FootingCpu()[points] = OneRunCpu(folder, "proba-footing-10000", sampleprojects::FootingProject(points, true));
        if (FootingCpu()[points] > 0.0)
            state.counters["cpu_ratio_to_uniform_alpha"] = best.cpu / FootingCpu()[points];
    }
    state.SetLabel(Label(folder, name));
}
BENCHMARK(BM_ProbabilisticFootingAlphaByPointProcess)->Apply(Sizes<300, 1000, 3000>)->Iterations(benchiterations::Fixed(3))->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_ProbabilisticFootingAlphaByPointProcess)->Apply(Sizes<1000, 10000>)->Iterations(benchiterations::Fixed(1))->Unit(benchmark::kSecond)->UseManualTime();

void PileProcess(benchmark::State& state, const std::string& cores)
{
    const int points = static_cast<int>(state.range(0));
    RunFolder folder;
    const std::string name = "proba-penetro-" + std::to_string(points);
    Times best;
    if (!TimeProject(state, folder, name, sampleprojects::PileProject(sampleprojects::Test::Penetro, points, true), best,
                     cores))
        return;
    if (points == 3000 && cores.empty())
        state.counters["cpu_ratio_to_4s"] = best.cpu / 4.0;
    if (points == 3000 && !cores.empty())
        state.counters["wall_ratio_to_2.5s"] = best.wall / 2.5;
    state.SetLabel(Label(folder, name));
}

void BM_ProbabilisticPileProcess(benchmark::State& state)
{
    PileProcess(state, "");
}
BENCHMARK(BM_ProbabilisticPileProcess)->Apply(Sizes<300, 300, 1000, 3000>)->Iterations(benchiterations::Fixed(3))->Unit(benchmark::kSecond)->UseManualTime();

// The same on the first two cores of the machine, as an engineer's laptop would run it.
void BM_ProbabilisticPileProcessTwoCores(benchmark::State& state)
{
    PileProcess(state, "0,1");
}
BENCHMARK(BM_ProbabilisticPileProcessTwoCores)->Apply(Sizes<300, 3000>)->Iterations(benchiterations::Fixed(3))->Unit(benchmark::kSecond)->UseManualTime();

// The checks each run of the approach makes before it computes, against the run, on the footing with a
// 10,000-point sounding (alpha by point), in this process on one thread: the check of a run that moved
// the value of one point (the usual run: Pl, E or alpha of a point), the whole check (a run that moved
// another value, and the nominal data once), and the mean time of a run of the whole approach, in CPU
// time. Target:
// the check of a run at most 5 % of the run (check_to_run_ratio <= 0.05); every check passes.
void BM_ProbabilisticRunChecks(benchmark::State& state)
{
    static const bool texts = [] {
        std::string error;
        return StartConsoleProgram(error);
    }();
    (void)texts;
    // 1,000 points when the benchmarks run once (CI): the whole approach on 10,000 points took most of a
    // minute in the sanitized build.
    const int size = benchiterations::Once() ? 1000 : 10000;
    RunFolder folder;
    folder.Project("proba-checks", sampleprojects::FootingProject(size, true, true));
    CProjet p;
    ScopedCurrentProject current(p);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CTarvaneDoc document;
    if (!document.OnOpenDocument(folder.Path() / "here" / "proba-checks.tvx")) {
        state.SkipWithError("the project could not be read");
        return;
    }
    const CValPressio* sounding = CurrentSoundingOf(p, 0);
    if (sounding == nullptr || sounding->Count() != size) {
        state.SkipWithError("the project has not the sounding it was made with");
        return;
    }
    // CPU time of the process, in microseconds: the machine's other work does not count.
    struct Clock {
        static double now()
        {
            timespec t{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            return 1e6 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_nsec);
        }
    };
    bool passed = true;
    int point = 0;
    double pointChecks = 0.0, wholeChecks = 0.0;
    long points = 0, wholes = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int k = 0; k < 1000; ++k, point = (point + 7919) % size)
            passed = CheckRunOfCopy(SoundingValue{sounding, point, 1 + k % 3}) && passed;
        const auto middle = Clock::now();
        passed = CheckRunOfCopy(std::string()) && passed;
        const auto end = Clock::now();
        pointChecks += middle - start;
        wholeChecks += end - middle;
        points += 1000;
        ++wholes;
    }
    // The whole approach on one thread: its time over the runs it made.
    std::vector<char> made;
    std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
    ConsoleRunHost host;
    const auto start = Clock::now();
    const bool ran = calcul && RunProbabilisticCalculation(*calcul, host, 1, &made);
    const double approach = Clock::now() - start;
    const double runsMade = static_cast<double>(std::count_if(made.begin(), made.end(), [](char m) { return m != 0; }));
    if (!passed || !ran || runsMade == 0.0) {
        state.SkipWithError(!passed ? "a check refused the data" : "the approach did not run");
        return;
    }
    const double perPoint = pointChecks / static_cast<double>(points);
    const double perRun = approach / runsMade;
    state.counters["check_of_a_point_us"] = perPoint;
    state.counters["whole_check_us"] = wholeChecks / static_cast<double>(std::max(wholes, 1L));
    state.counters["run_us"] = perRun;
    state.counters["runs_made"] = runsMade;
    state.counters["check_to_run_ratio"] = perPoint / perRun;
}
BENCHMARK(BM_ProbabilisticRunChecks)->Iterations(benchiterations::Fixed(20))->Unit(benchmark::kMillisecond);

} // namespace
