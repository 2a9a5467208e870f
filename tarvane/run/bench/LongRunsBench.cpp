// The long runs of the calculation command, each printing its time against its target:
// - a series of 101 x 5 runs of a pressuremeter footing (target 0.1 s, under 100 MB of peak memory);
// - the probabilistic approach on a footing on a 1000-point cone sounding, 4001 runs (target 0.25 s
//   on 2 cores), on 1 thread, 2 threads and every core of the process's affinity, with the check that the curves are the same bit
//   for bit whatever the thread count.
// Run alone (the peak memory is the process's): build/bin/tarvane_run_long_bench

#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ProbabilisticRun.h"
#include "tarvane/run/SeriesCharts.h"
#include "tarvane/run/SeriesRun.h"

#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <bit>
#include <cmath>
#include <memory>

namespace {

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

CProjet PressuremeterFootingSeries()
{
    CProjet p;
    p.calcModule = 0;
    CConfigSortie& c = p.ConfigSortie;
    c.g_testKind = 0;
    c.g_standard = 3;
    c.g_foundationKind = 0;
    c.g_calcKind = 1;
    c.nSeriesParam1 = kSeriesParamB;
    c.dSeriesMin1 = 1.0;
    c.dSeriesMax1 = 3.0;
    c.dSeriesTableStep = 0.5;
    c.bSeriesParam2 = true;
    c.nSeriesParam2 = kSeriesParamD;
    c.dSeriesMin2 = 1.0;
    c.dSeriesMax2 = 3.0;
    c.dSeriesStep2 = 0.5;
    CFondation& f = p.Fondation;
    f.dB = f.dL = 2.0;
    f.dProfondeurBase = f.dHauteurEncastrement = 1.0;
    f.bChargesSaisies = true;
    f.nModeSaisieCharges = 1;
    f.vCharge = {800.0, 1200.0};
    f.vEtatLimite = {0, 1};
    f.vSituation = {0, 3};
    f.vInclinaison = {0.0, 5.0};
    f.vExcentriciteB = {0.0, 0.1};
    f.vExcentriciteL = {0.0, 0.0};
    f.vbCourtTerme = {true, true};
    f.vTorseurs = {CTorseur(), CTorseur()};
    f.vPression = {0.0, 0.0};
    p.DonneesGenerales.dGammaApresTravaux = 20.0;
    CValPressio s;
    for (int i = 0; i < 50; ++i)
        s.AddPoint3(0.5 * i, 0.5 + 0.04 * i, 5.0 + 0.4 * i, 0.5);
    s.dValeurUniforme = 0.5;
    p.DonneesGenerales.GetSoundings(0) = {s};
    return p;
}

void BM_SeriesPressuremeterFooting101x5(benchmark::State& state)
{
    const CProjet base = PressuremeterFootingSeries();
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    double seconds = 0.0;
    int iterations = 0;
    for (auto _ : state) {
        CProjet project = base;
        ScopedCurrentProject current(project);
        std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
        CalculationRunHost host;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = calcul && RunSeriesCalculation(*calcul, host);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++iterations;
        if (!ok || project.extraResultCount != 505) {
            state.SkipWithError("the series failed");
            break;
        }
        benchmark::DoNotOptimize(project.extraResults.data());
    }
    const double mean = iterations > 0 ? seconds / iterations : 0.0;
    state.counters["runs"] = 505;
    state.counters["s_per_series"] = mean;
    state.counters["ratio_to_0.1s"] = mean / 0.1;
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["ratio_to_100MB"] = PeakMegabytes() / 100.0;
}
BENCHMARK(BM_SeriesPressuremeterFooting101x5)->Unit(benchmark::kMillisecond);

// A rectangular footing on a 1000-point cone record (one every 2 cm to 20 m), three load cases, every
// value with a 5 % coefficient of variation: 2000 inputs, 4001 runs.
CProjet ConeFootingProbabilistic()
{
    CProjet p;
    p.calcModule = 0;
    CConfigSortie& c = p.ConfigSortie;
    c.g_testKind = 1;
    c.g_standard = 10;
    c.g_foundationKind = 0;
    c.g_calcKind = 2;
    CFondation& f = p.Fondation;
    f.nForme = 1;
    f.dB = 2.0;
    f.dL = 5.0;
    f.dProfondeurBase = 1.2;
    f.dHauteurEncastrement = 1.2;
    f.dEncastrementCouchePorteuse = 0.5;
    f.bChargesSaisies = true;
    f.nModeSaisieCharges = 1;
    f.vCharge = {3000.0, 4200.0, 2500.0};
    f.vEtatLimite = {0, 1, 1};
    f.vSituation = {0, 3, 4};
    f.vInclinaison = {0.0, 5.0, 10.0};
    f.vExcentriciteB = {0.0, 0.15, 0.4};
    f.vExcentriciteL = {0.0, 0.3, 0.0};
    f.vbCourtTerme = {false, false, true};
    f.vTorseurs = {CTorseur(), CTorseur(), CTorseur()};
    f.vPression = {0.0, 0.0, 0.0};
    CDonneesGenerales& d = p.DonneesGenerales;
    d.nTypeSol = 3;
    d.nTypeSolNF = 1;
    d.dGammaApresTravaux = 19.0;
    d.dGammaAvantTravaux = 18.0;
    d.bNappe = true;
    d.dProfNappe = 2.5;
    d.dPhiSousFondation = 32.0;
    CValPressio s;
    for (int k = 0; k < 1000; ++k) {
        const double z = 0.02 * (k + 1);
        const double qc = 3.0 + 0.6 * z + 1.5 * std::sin(3.0 * z) + 0.4 * std::sin(37.0 * z);
        s.AddPoint3(z, qc, z < 6.0 ? 0.0 : 1.0, 0.0);
    }
    s.dValeurUniforme = 10.0;
    d.GetSoundings(1) = {s};
    p.StockApprProba.vvTables[CStockApprProba::TAB_PENETRO_1] = {std::vector<double>(1000, 5.0)};
    p.StockApprProba.vvTables[CStockApprProba::TAB_PENETRO_2] = {std::vector<double>(1000, 5.0)};
    return p;
}

// The two charts of a probabilistic run with `threads` threads.
std::vector<CGraphique> ProbabilisticCharts(const CProjet& base, int threads, bool& ok)
{
    CProjet project = base;
    ScopedCurrentProject current(project);
    std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
    CalculationRunHost host;
    ok = calcul && RunProbabilisticCalculation(*calcul, host, threads);
    return {project.FeuilleResultat.GraphiqueProfil, project.FeuilleResultat.GraphiqueTassement};
}

bool SameCurves(const std::vector<CGraphique>& a, const std::vector<CGraphique>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t c = 0; c < a.size(); ++c) {
        if (a[c].vCourbes.size() != b[c].vCourbes.size())
            return false;
        for (std::size_t k = 0; k < a[c].vCourbes.size(); ++k) {
            const auto& p = a[c].vCourbes[k].vPoints;
            const auto& q = b[c].vCourbes[k].vPoints;
            if (p.size() != q.size())
                return false;
            for (std::size_t i = 0; i < p.size(); ++i)
                if (p[i].dX != q[i].dX || p[i].dY != q[i].dY)
                    return false;
        }
    }
    return true;
}

// FNV-1a over the bits of every point of the charts, in order: a speed change must leave it as it is.
std::uint64_t CurvesHash(const std::vector<CGraphique>& charts)
{
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](double x) {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        for (int k = 0; k < 64; k += 8) {
            h ^= (bits >> k) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (const CGraphique& chart : charts)
        for (const auto& curve : chart.vCourbes) {
            mix(static_cast<double>(curve.vPoints.size()));
            for (const auto& point : curve.vPoints) {
                mix(point.dX);
                mix(point.dY);
            }
        }
    return h;
}

void BM_ProbabilisticConeFooting4001Runs(benchmark::State& state)
{
    // 0: the cores of the process's affinity, as tarvane-calc takes them (run under taskset -c 0,1
    // for the two-core figure).
    const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : platform::UsableCores();
    const CProjet base = ConeFootingProbabilistic();
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    bool okOne = false, okMany = false;
    const std::vector<CGraphique> one = ProbabilisticCharts(base, 1, okOne);
    double seconds = 0.0;
    int iterations = 0;
    std::vector<CGraphique> many;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        many = ProbabilisticCharts(base, threads, okMany);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++iterations;
        if (!okMany)
            break;
    }
    if (!okOne || !okMany) {
        state.SkipWithError("the probabilistic run failed");
        return;
    }
    const double mean = iterations > 0 ? seconds / iterations : 0.0;
    state.counters["runs"] = 4001;
    state.counters["threads"] = threads;
    state.counters["s_per_approach"] = mean;
    state.counters["ratio_to_0.25s"] = mean / 0.25;
    state.counters["identical_to_1_thread"] = SameCurves(one, many) ? 1 : 0;
    // The hash of the one-thread curves, which every thread count gives (recorded on the code
    // before the influence factors were kept: 0xcc3b051dd6cd2481).
    char label[64];
    std::snprintf(label, sizeof label, "curves hash 0x%016llx", static_cast<unsigned long long>(CurvesHash(one)));
    state.SetLabel(label);
}
BENCHMARK(BM_ProbabilisticConeFooting4001Runs)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(3));

} // namespace
