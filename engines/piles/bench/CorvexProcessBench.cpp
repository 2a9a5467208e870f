// module_corvex as the main program starts it: the console program run as a whole process on the
// 31-station sample deck and on a 1000-station deck, beside /bin/true (the cost of any process
// here) and the same runs in this process. Targets: the 1000-station process within 5 times
// /bin/true's time plus the in-process time, and under 30 ms; the sample within 3 times
// /bin/true. The in-process runs carry in their label a hash of every output byte (listing,
// displacements, moments), which a speed-up must leave as it is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/BendingPileEngine.h"
#include "platform/core/NumberText.h"
#include "platform/core/Process.h"

#ifndef MODULE_CORVEX_PROGRAM
#error "the build names the module_corvex program and the sample folder"
#endif

namespace {

namespace fs = std::filesystem;

// A 20 m pile of 0.8 m (stations every 2 m / (n - 1)) in a moving soft layer over stiff soil,
// three inertia values: the sample deck's pile, finer.
std::string BendingDeck(int stations)
{
    const double h = 2000.0 / (stations - 1);
    std::string d = "  Benchmark\n80 320000 8000 -60000 0\n2000000 3000000 500000\n" + std::to_string(stations) + "\n";
    for (int i = 0; i < stations; ++i) {
        const double z = h * i;
        const double y = z < 600 ? 3.0 * (1 - z / 600) : 0.0;
        d += platform::StringPrintf("%f %f %f %f\n", z, y, z < 600 ? 1.5 : 6.0, z < 600 ? 1.2 : 8.0);
    }
    return d;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DeckOf(int stations)
{
    return stations == 31 ? ReadText(fs::path(CORVEX_SAMPLE_DIR) / "pieu.dat") : BendingDeck(stations);
}

// A run folder beside the benchmark program with the deck and the file list the program reads.
class RunFolder {
public:
    explicit RunFolder(int stations)
    {
        path_ = fs::path(MODULE_CORVEX_PROGRAM).parent_path() /
                ("corvex-bench-" + std::to_string(::getpid()) + "-" + std::to_string(stations));
        fs::create_directories(path_);
        std::ofstream(path_ / "pieu.dat", std::ios::binary) << DeckOf(stations);
        std::ofstream(path_ / "pescadin.fic", std::ios::binary) << "pieu.dat\n2\npieu.lis\npieu.dep\npieu.mom\n0\n";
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

// Wall time of one run of a program, averaged over the loop (ms).
double ProcessLoop(benchmark::State& state, const fs::path& program, const fs::path& folder)
{
    platform::SystemProcessRunner runner;
    platform::ProcessRequest request;
    request.program = program;
    request.workingDirectory = folder;
    request.standardOutput = folder / "console.txt";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const platform::ProcessResult result = runner.Run(request);
        if (!result.ExitedWithZero() && program == fs::path(MODULE_CORVEX_PROGRAM) && result.exitCode != 1) {
            state.SkipWithError("the program did not end normally");
            break;
        }
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return state.iterations() == 0 ? 0.0 : spent.count() / static_cast<double>(state.iterations());
}

struct InProcess {
    double ms = 0.0;
    std::uint64_t hash = 0;
};

// The same run in this process: its time (ms) and the hash of its outputs.
InProcess InProcessRun(int stations, int repeats)
{
    const std::string deck = DeckOf(stations);
    InProcess r;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < repeats; ++k) {
        engines::io::RecordSource source(deck);
        engines::io::TextBuffer listing, dep, mom;
        piles::bending_piles_main(source, listing, &dep, &mom, 0);
        std::uint64_t h = 14695981039346656037ull;
        for (const engines::io::TextBuffer* t : {&listing, &dep, &mom}) {
            for (unsigned char c : t->Text()) {
                h ^= c;
                h *= 1099511628211ull;
            }
            h ^= 0xff;
            h *= 1099511628211ull;
        }
        r.hash = h;
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    r.ms = spent.count() / repeats;
    return r;
}

double TrueMs()
{
    static const double ms = [] {
        // /bin/true in a folder of its own, timed over a fixed count.
        platform::SystemProcessRunner runner;
        platform::ProcessRequest request;
        request.program = "/bin/true";
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < 200; ++k) runner.Run(request);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / 200.0;
    }();
    return ms;
}

void BM_TrueProcess(benchmark::State& state)
{
    RunFolder folder(31);
    state.counters["ms_per_run"] = ProcessLoop(state, "/bin/true", folder.Path());
}
BENCHMARK(BM_TrueProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: stations (31: the sample deck).
void BM_CorvexProcess(benchmark::State& state)
{
    const int stations = static_cast<int>(state.range(0));
    RunFolder folder(stations);
    const double ms = ProcessLoop(state, MODULE_CORVEX_PROGRAM, folder.Path());
    const InProcess inProcess = InProcessRun(stations, 20);
    const double trueMs = TrueMs();
    state.counters["ms_per_run"] = ms;
    state.counters["in_process_ms"] = inProcess.ms;
    state.counters["true_ms"] = trueMs;
    if (stations == 31) {
        state.counters["ratio_to_target_3x_true"] = ms / (3.0 * trueMs);
    } else {
        state.counters["ratio_to_target_5x_true_plus_in_process"] = ms / (5.0 * trueMs + inProcess.ms);
        state.counters["ratio_to_target_30ms"] = ms / 30.0;
    }
    char label[64];
    std::snprintf(label, sizeof label, "outputs hash 0x%016llx", static_cast<unsigned long long>(inProcess.hash));
    state.SetLabel(label);
}
BENCHMARK(BM_CorvexProcess)->Arg(31)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
