// tarvane-calc as the engineer starts it on pile groups: the whole process on the group sample
// (examples/projects/groupe-pieux.tvx), on the single pile under lateral loads (pieu-transversal.tvx)
// and on a group of 64 piles made from it here (8 x 8 piles
// 1.8 m apart under a square cap of 13.8 m, the sample's load cases 16 times larger). Target: the
// 64-pile group within 0.9 s. The label carries a hash of the results file and of the CSV tables
// of each project, which a speed-up must leave as they are.
#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/core/Process.h"
#include "tarvane/run/bench/ProcessBenchSupport.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/Projet.h"

#if !defined(TARVANE_CALC_PROGRAM) || !defined(TARVANE_EXAMPLES_DIR)
#error "the build names tarvane-calc and the examples folder"
#endif

namespace {

namespace fs = std::filesystem;

using processbench::FileBytes;
using processbench::Fnv1a;
using processbench::TimedRun;

// The group sample with side x side piles like its first one, `spacing` apart and centred on the
// cap, under a square cap `capSide` wide, its load cases multiplied by `loadFactor`.
bool WriteLargerGroup(const fs::path& sample, const fs::path& to, int side, double spacing, double capSide,
                      double loadFactor)
{
    CProjet project;
    ResetProjectRecords(project);
    ReadReport report;
    if (ReadProjectFile(project, sample, report) != kProjectReadOk)
        return false;
    CGroupePieux& g = project.GroupePieux;
    if (g.nNbPieux < 1 || g.vPieux.empty())
        return false;
    const CFondationProf pile = g.vPieux.front();
    const double horizontal = g.vAngleHorizontal.front();
    const double angle2 = g.vAngle2.front();
    const double value3 = g.vValeurPieu3.empty() ? 0.0 : g.vValeurPieu3.front();
    const double z = g.vPositions.front().dZ;
    const int count = side * side;
    const double half = spacing * (side - 1) / 2.0;
    g.nNbPieux = count;
    g.vPieux.assign(static_cast<std::size_t>(count), pile);
    g.vAngleHorizontal.assign(static_cast<std::size_t>(count), horizontal);
    g.vAngle2.assign(static_cast<std::size_t>(count), angle2);
    g.vValeurPieu3.assign(static_cast<std::size_t>(count), value3);
    g.vPositions.clear();
    for (int i = 0; i < side; ++i)
        for (int k = 0; k < side; ++k)
            g.vPositions.emplace_back(-half + spacing * i, -half + spacing * k, z);
    g.dBSemelle = g.dLSemelle = capSide;
    for (CTorseur& t : g.vTorseurs) {
        t.dFx *= loadFactor;
        t.dFy *= loadFactor;
        t.dFz *= loadFactor;
        t.dMx *= loadFactor;
        t.dMy *= loadFactor;
        t.dMz *= loadFactor;
    }
    std::string error;
    return WriteProjectFile(project, to, error);
}

// A folder beside this program (on the disk the projects live on: the results are synced, and a
// folder in /tmp may be in memory) with both projects and a user data folder of its own, so that
// the user's language choice does not change the texts of the tables.
class GroupRunFolder {
public:
    GroupRunFolder()
    {
        path_ = fs::path(TARVANE_CALC_PROGRAM).parent_path() / ("group-process-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_ / "data");
        const fs::path sample = fs::path(TARVANE_EXAMPLES_DIR) / "projects" / "groupe-pieux.tvx";
        fs::copy_file(sample, path_ / "groupe-pieux.tvx");
        fs::copy_file(fs::path(TARVANE_EXAMPLES_DIR) / "projects" / "pieu-transversal.tvx", path_ / "pieu-transversal.tvx");
        ok_ = WriteLargerGroup(sample, path_ / "groupe-64-pieux.tvx", 8, 1.8, 13.8, 16.0);
    }
    ~GroupRunFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    GroupRunFolder(const GroupRunFolder&) = delete;
    GroupRunFolder& operator=(const GroupRunFolder&) = delete;

    bool Ok() const { return ok_; }
    platform::ProcessRequest Request(const std::string& project) const
    {
        return processbench::RunIn(path_, TARVANE_CALC_PROGRAM, project);
    }
    std::string Hashes(const std::string& name) const { return processbench::ResultHashes(path_, name); }

private:
    fs::path path_;
    bool ok_ = false;
};

void RunProject(benchmark::State& state, const std::string& name, double targetMs)
{
    const GroupRunFolder folder;
    if (!folder.Ok()) {
        state.SkipWithError("the 64-pile group could not be made from the sample");
        return;
    }
    platform::SystemProcessRunner runner;
    const platform::ProcessRequest request = folder.Request(name + ".tvx");
    double total = 0.0, best = 1e300;
    for (auto _ : state) {
        double ms = 0.0;
        if (!TimedRun(runner, request, ms)) {
            state.SkipWithError("tarvane-calc did not end normally");
            return;
        }
        state.SetIterationTime(ms * 1e-3);
        total += ms;
        best = std::min(best, ms);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_per_run"] = total / n;
    state.counters["best_ms"] = best;
    if (targetMs > 0.0) {
        state.counters["ratio_to_target"] = total / n / targetMs;
        state.counters["best_ratio_to_target"] = best / targetMs;
    }
    state.SetLabel(folder.Hashes(name));
}

// The 64-pile group as a whole process: target 0.9 s.
void BM_TarvaneCalc64PileGroup(benchmark::State& state) { RunProject(state, "groupe-64-pieux", 900.0); }
BENCHMARK(BM_TarvaneCalc64PileGroup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchiterations::Fixed(3));

// The sample itself (its hashes; no target of its own).
void BM_TarvaneCalcGroupSample(benchmark::State& state) { RunProject(state, "groupe-pieux", 0.0); }
BENCHMARK(BM_TarvaneCalcGroupSample)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchiterations::Fixed(5));

// The single pile under lateral loads, the other calculation that runs the lateral engine (its
// hashes; no target of its own).
void BM_TarvaneCalcLateralPileSample(benchmark::State& state) { RunProject(state, "pieu-transversal", 0.0); }
BENCHMARK(BM_TarvaneCalcLateralPileSample)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchiterations::Fixed(5));

}  // namespace
