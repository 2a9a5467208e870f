// Pressuremeter settlement of a finite embankment 6 m long whose crest is 10^k m wide: the 11 x 11
// settlement map and two result points over eight layers. The panels across the crest are integrated
// on intervals graded from the point and their edges, in a time that must not grow with the width.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/bench/LoopTime.h"
#include "tarvane/calc/embankment/CalculRemblai.h"
#include "tarvane/model/Projet.h"

namespace {

void WideCrestSettlement(benchmark::State& state)
{
    CProjet project;
    ScopedCurrentProject current{project};
    CRemblai& r = g_Remblai;
    r.bInfini = false;
    r.bSymetrique = true;
    r.dLargeurCrete = std::pow(10.0, static_cast<double>(state.range(0)));
    r.dLongueurCrete = 6.0;
    r.dHauteur = 2.0;
    r.dPoidsVolumique = 20.0;
    r.pentes[0] = {0.0, 0}; // 2/1
    CValPressio sounding;
    sounding.AddPoint3(0.0, 0.8, 6.0, 0.5);
    sounding.AddPoint3(30.0, 1.2, 12.0, 0.5);
    g_ConfigSortie.nSettlementLayers = 8;
    g_ConfigSortie.nIsoGridX = 11;
    g_ConfigSortie.nIsoGridY = 11;
    g_ConfigSortie.vResultPoints = {{0.0, 0.0}, {5.0, 0.0}};

    const benchtime::Loop loop(benchtime::Clock::Wall);
    for (auto _ : state) {
        CCalculRemblai calc;
        if (!calc.ComputeResultPoints(&g_FeuilleResultat, &g_Remblai, &sounding, nullptr, &g_DonneesGenerales)) {
            state.SkipWithError("the settlement was not computed");
            break;
        }
        benchmark::DoNotOptimize(g_FeuilleResultat.dTassementMaxCarte);
    }
    state.counters["ms_per_run"] = loop.MsPerIteration(state);
}

BENCHMARK(WideCrestSettlement)
    ->ArgName("log10_crest_m")
    ->Arg(0)
    ->Arg(3)
    ->Arg(4)
    ->Arg(6)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
