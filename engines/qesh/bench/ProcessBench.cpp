// calcul-qesh as the main program starts it: the console program run as a process on a deck in a
// folder, writing its listing, station table and both figures (synced once per run), against the
// same run in this process with its files, and the run in memory alone. The differences are the
// cost of starting a process and of writing and syncing the files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engines/qesh/EngineRun.h"
#include "engines/qesh/SampleDecks.h"
#include "engines/qesh/bench/FinePileDeck.h"
#include "platform/core/Process.h"

#ifndef CALCUL_QESH_PROGRAM
#error "the build names the calcul-qesh program"
#endif

namespace {

namespace fs = std::filesystem;

// A folder of the run beside the benchmark program (on the disk the projects live on, where a
// sync costs what it costs there; a folder in /tmp may be in memory).
class RunFolder {
public:
    explicit RunFolder(const std::string& deck = qesh::LateralPileDeck(200, 20.0, 50000.0, 150.0, 0.0))
    {
        path_ = fs::path(CALCUL_QESH_PROGRAM).parent_path() / ("qesh-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_);
        std::ofstream(path_ / "pieu.bqt", std::ios::binary) << deck;
    }
    ~RunFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// calcul-qesh run as a process on the folder's pieu.bqt as long as the benchmark asks, each run ending
// with `expectedStatus`; the time of a run is counted.
void RunProcess(benchmark::State& state, const RunFolder& folder, int expectedStatus)
{
    platform::SystemProcessRunner runner;
    platform::ProcessRequest request;
    request.program = CALCUL_QESH_PROGRAM;
    request.arguments = {"pieu.bqt"};
    request.workingDirectory = folder.Path();
    request.standardOutput = folder.Path() / "console.txt";
    request.standardError = folder.Path() / "errors.txt";
    for (auto _ : state) {
        const platform::ProcessResult result = runner.Run(request);
        if (result.status != platform::ProcessResult::Status::Exited || result.exitCode != expectedStatus) {
            state.SkipWithError(expectedStatus == 0 ? "calcul-qesh did not end normally"
                                                    : "calcul-qesh did not fail with the status expected");
            break;
        }
    }
    state.counters["ms_per_run"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CalculQeshProcess200NonLinear(benchmark::State& state)
{
    RunFolder folder;
    RunProcess(state, folder, 0);
}
BENCHMARK(BM_CalculQeshProcess200NonLinear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console program on a 2300-increment pile whose curves fall after their peak, under a load no
// equilibrium holds (FinePileDeck.h): the run fails with status 2, allowed `iterations` iterations.
void FailingProcess(benchmark::State& state, int iterations)
{
    RunFolder folder(qesh::bench::FinePileDeck(qesh::bench::FallingAfterPeak(iterations)));
    RunProcess(state, folder, 2);
}

// Allowed 200 iterations, and 99999: the second costs a few times the first at most.
void BM_CalculQeshProcessFailing2300(benchmark::State& state) { FailingProcess(state, 200); }
BENCHMARK(BM_CalculQeshProcessFailing2300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalculQeshProcessFailing2300Allowed99999(benchmark::State& state) { FailingProcess(state, 99999); }
BENCHMARK(BM_CalculQeshProcessFailing2300Allowed99999)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same run and files without starting a process.
void BM_RunCalculQeshFiles200NonLinear(benchmark::State& state)
{
    RunFolder folder;
    qesh::FileRunOptions options;
    options.deckPath = (folder.Path() / "pieu.bqt").string();
    options.figure1Path = (folder.Path() / "fort.96").string();
    options.figure2Path = (folder.Path() / "fort.97").string();
    for (auto _ : state) {
        const qesh::RunOutput out = qesh::RunCalculQesh(options);
        if (out.status != qesh::kRunOk) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    state.counters["ms_per_run"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunCalculQeshFiles200NonLinear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same run in memory: listing, station table and figures, no file.
void BM_RunDeckInMemory200NonLinear(benchmark::State& state)
{
    const std::string deck = qesh::LateralPileDeck(200, 20.0, 50000.0, 150.0, 0.0);
    qesh::RunSettings settings;
    settings.date = "01/01/24  ";
    settings.time = "12:00";
    for (auto _ : state) {
        qesh::RunOutput out = qesh::RunDeck(deck, settings);
        benchmark::DoNotOptimize(out.figure2.data());
    }
    state.counters["ms_per_run"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunDeckInMemory200NonLinear)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
