// The dashboard's two timed paths: a refresh (mode rules, control states, method panel painted) and a
// change of standard that converts the soil categories of 20 pile soundings of 10,000 points. Each
// prints its mean time and its ratio to the target (5 ms and 50 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/model/Projet.h"
#include "tarvane/shell/DashboardRules.h"

namespace {

// The messages of the standard change are answered and forgotten.
class SilentMessages : public platform::UserMessages {
public:
    platform::MessageAnswer Show(const platform::UserMessage& message) override { return DefaultAnswer(message); }
};

void DashboardRefresh(benchmark::State& state)
{
    CProjet project;
    ScopedCurrentProject current(project);
    for (int kind = 0; kind < kSoundingKindCount; ++kind)
        project.DonneesGenerales.GetSoundings(kind).resize(20);
    project.calcModule = 1;
    project.ConfigSortie.g_testKind = 0;
    project.ConfigSortie.g_foundationKind = 3;
    project.ConfigSortie.g_standard = 10;
    DashboardCore core;
    for (auto _ : state) {
        core.Refresh(project);
        platform::RecordingDC dc;
        core.PaintMethods(dc, 280, 170);
        benchmark::DoNotOptimize(dc.calls().size());
    }
}
BENCHMARK(DashboardRefresh)->Unit(benchmark::kMillisecond);

void StandardChangeOf20Soundings(benchmark::State& state)
{
    SilentMessages messages;
    platform::ScopedUserMessages use(messages);
    CProjet project;
    ScopedCurrentProject current(project);
    auto& soundings = project.DonneesGenerales.GetSoundings(kSoundingPressioDeep);
    soundings.resize(20);
    for (CValPressio& s : soundings) {
        // Filled column by column: the point insertion keeps the depths sorted and would dominate.
        for (int i = 0; i < CValPressio::kMaxPoints; ++i) {
            s.vProfondeur.push_back(0.01 * i);
            s.vValeur1.push_back(1.0);
            s.vValeur2.push_back(10.0);
            s.vValeur3.push_back(i % 16);
            s.vValeur4.push_back(0.0);
            s.vValeur5.push_back(0.0);
            s.vValeur6.push_back(1.0);
            s.vbAjoute.push_back(false);
        }
        s.nNbPoints = CValPressio::kMaxPoints;
    }
    project.calcModule = 1;
    project.ConfigSortie.g_testKind = 0;
    project.ConfigSortie.g_foundationKind = 3;
    project.ConfigSortie.g_standard = 3;
    DashboardCore core;
    core.Refresh(project);
    bool toNf = true;
    for (auto _ : state) {
        core.OnStandard(project, toNf ? dash::kStandardNF : dash::kStandardDTU);
        toNf = !toNf;
    }
}
BENCHMARK(StandardChangeOf20Soundings)->Unit(benchmark::kMillisecond);

class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        static const std::map<std::string, double> targets = {{"DashboardRefresh", 5.0},
                                                              {"StandardChangeOf20Soundings", 50.0}};
        for (const Run& run : runs) {
            const auto it = targets.find(run.benchmark_name());
            if (it == targets.end())
                continue;
            const double ms = run.GetAdjustedRealTime();
            std::printf("%s: %.3f ms, %.3f of the %.0f ms target\n", run.benchmark_name().c_str(), ms, ms / it->second,
                        it->second);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
