#include "tarvane/dialogs/foundation/DeepFoundationControlStates.h"
#include "tarvane/dialogs/foundation/DeepFoundationFinish.h"

#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/Projet.h"

#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <chrono>

// The control states run after every change in the window: target 1 ms.
static void BM_UpdateControlStates(benchmark::State& state)
{
    CFondationProf pile;
    pile.bFrottementNegatif = true;
    pile.bFrottementNegatifGroupe = true;
    const CDonneesGenerales general;
    for (auto _ : state)
        benchmark::DoNotOptimize(UpdateControlStates({0, 10, 3}, pile, general, false));
    state.counters["target_ms"] = 1.0;
}
BENCHMARK(BM_UpdateControlStates)->Unit(benchmark::kMicrosecond);

// "Terminer" with the head above the ground: 20 soundings of 10,000 points, each with three points
// above the ground to remove. Target 100 ms.
static void BM_FillPoints20x10000(benchmark::State& state)
{
    // One sounding made once, its points in depth order as AddPoint3 keeps them (which sorts the points
    // at each call: 200,000 calls took 8 s of the set-up, minutes in a sanitized build).
    CValPressio sounding;
    for (int i = 0; i < 10000; ++i) {
        sounding.vProfondeur.push_back(0.01 * (i - 3));
        sounding.vValeur1.push_back(1.0);
        sounding.vValeur2.push_back(10.0);
        sounding.vValeur3.push_back(2.0);
        sounding.vValeur4.push_back(0.0);
        sounding.vValeur5.push_back(0.0);
        sounding.vValeur6.push_back(1.0);
        sounding.vbAjoute.push_back(false);
    }
    sounding.nNbPoints = 10000;
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        CProjet p;
        p.DonneesGenerales.GetSoundings(5).assign(20, sounding);
        p.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL].assign(20, std::vector<double>(10000, 0.1));
        p.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_E].assign(20, std::vector<double>(10000, 0.1));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        AddFillPoints(p, {0, 3, 3}, -1.5, 0.3, 4.0, {});
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms"] = total / static_cast<double>(state.iterations());
    state.counters["target_ms"] = 100.0;
    state.counters["ratio_to_target"] = total / static_cast<double>(state.iterations()) / 100.0;
}
BENCHMARK(BM_FillPoints20x10000)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(3));
