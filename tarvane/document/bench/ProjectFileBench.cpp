// Reading and writing a large project: ten deep pressuremeter soundings of 2000 points each with
// their imposed values and coefficients of variation, and a group of 30 piles with their load cases.

#include <benchmark/benchmark.h>

#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/model/Projet.h"

namespace {

CProjet LargeProject()
{
    CProjet project;
    ResetProjectRecords(project);
    project.calcModule = 1;
    project.ConfigSortie.g_testKind = 0;
    project.ConfigSortie.g_foundationKind = 5;
    project.ConfigSortie.g_standard = 10;
    std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kSoundingPressioDeep);
    soundings.resize(10);
    project.imposedPressioProf.resize(10);
    auto& pl = project.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL];
    auto& em = project.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_E];
    pl.resize(10);
    em.resize(10);
    for (std::size_t s = 0; s < 10; ++s) {
        for (int i = 0; i < 2000; ++i) {
            const double z = 0.01 * (i + 1);
            soundings[s].AddPoint3Flag(z, 0.5 + 0.001 * i, 5.0 + 0.01 * i, 1.0 + (i % 7), false);
            pl[s].push_back(0.1);
            em[s].push_back(0.2);
        }
        project.imposedPressioProf[s].AddInterval(1.0, 2.5, 40.0, 1, 1.2, 0);
    }
    CGroupePieux& group = project.GroupePieux;
    group.dProfondeurBase = 1.5;
    for (int p = 0; p < 30; ++p) {
        CLignePieu row;
        row.position = CPointReel(1.2 * (p % 6), 1.2 * (p / 6));
        row.dLongueur = 12.0;
        row.dDiametre = 0.6;
        row.dIw = row.dIv = 636172.5124;
        row.dIt = 1272345.0248;
        row.dEyCourtTerme = 30000.0;
        row.dEyLongTerme = 10000.0;
        group.AddPile(row);
    }
    for (int c = 0; c < 20; ++c)
        group.AddLoadCase(10.0 * c, 5.0, 3000.0 + c, 100.0, 50.0, 0.0, 3, 0, 2.0, false);
    return project;
}

void BM_WriteLargeProject(benchmark::State& state)
{
    const CProjet project = LargeProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteProjectFile(project));
}
BENCHMARK(BM_WriteLargeProject)->Unit(benchmark::kMillisecond);

void BM_ReadLargeProject(benchmark::State& state)
{
    const std::string bytes = WriteProjectFile(LargeProject());
    for (auto _ : state) {
        CProjet project;
        ResetProjectRecords(project);
        ReadReport report;
        benchmark::DoNotOptimize(ReadProjectFile(project, bytes, report));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadLargeProject)->Unit(benchmark::kMillisecond);

} // namespace
