#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/FootingRun.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/CourbeRaideurRadier.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValPressio.h"

namespace {

// A rectangular footing 2.5 x 4 m at 1.5 m on a 50-point pressuremeter sounding (every 0.5 m, alpha by
// depth), five load cases under NF P 94-262 with eccentricities and inclinations.
struct FootingCase {
    CProjet projet;
    CFondation fondation;
    CDonneesGenerales donnees;
    CValPressio sondage;

    FootingCase()
    {
        fondation.nForme = 1;
        fondation.dB = 2.5;
        fondation.dL = 4.0;
        fondation.dProfondeurBase = 1.5;
        fondation.dHauteurEncastrement = 1.2;
        fondation.bChargesSaisies = true;
        fondation.nModeSaisieCharges = 1;
        fondation.vCharge = {1200.0, 1800.0, 1500.0, 2200.0, 900.0};
        fondation.vInclinaison = {0.0, 8.0, 5.0, 12.0, 3.0};
        fondation.vExcentriciteB = {0.1, 0.3, 0.5, 0.2, 0.05};
        fondation.vExcentriciteL = {0.0, 0.2, 0.1, 0.4, 0.0};
        fondation.vEtatLimite = {0, 1, 0, 1, 1};
        fondation.vSituation = {0, 3, 2, 4, 5};
        fondation.vbCourtTerme.assign(5, true);
        fondation.vTorseurs.assign(5, CTorseur());
        fondation.vPression.assign(5, 0.0);

        donnees.nTypeSol = 2;
        donnees.nTypeSolNF = 1;
        donnees.bNappe = true;
        donnees.dProfNappe = 3.0;
        donnees.dGammaApresTravaux = 18.0;
        donnees.dGammaAvantTravaux = 19.0;
        donnees.dCohesionSousFondation = 5.0;
        donnees.dPhiSousFondation = 30.0;
        donnees.dModuleSousFondation = 20.0;
        donnees.dPoissonSousFondation = 0.3;
        donnees.dPhiSismique = 32.0;
        donnees.dDeltaSolStructure = 20.0;
        donnees.dGammaI = 1.2;
        donnees.dAgr = 1.6;
        donnees.dSSol = 1.35;
        donnees.dGravite = 9.81;

        for (int k = 0; k < 50; ++k) {
            const double z = 0.5 * (k + 1);
            sondage.AddPoint3(z, 0.6 + 0.08 * z + 0.2 * (k % 3), 6.0 + 1.1 * z + 2.0 * (k % 4), 0.33 + 0.05 * (k % 5));
        }
        sondage.bValeurUniforme = false;

        projet.ConfigSortie.g_testKind = 0;
        projet.ConfigSortie.g_standard = 10;
    }
};

void FootingBearingAndSettlement(benchmark::State& state)
{
    FootingCase c;
    ScopedCurrentProject current(c.projet);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalcul calcul;
    for (auto _ : state) {
        CFeuilleResultat resultat;
        const bool ok =
            RunFootingCalculation(calcul, resultat, c.fondation, c.sondage, c.donnees, c.projet.ConfigSortie);
        if (!ok)
            state.SkipWithError("footing calculation failed");
        benchmark::DoNotOptimize(resultat.vTassMenardEls.data());
    }
}
BENCHMARK(FootingBearingAndSettlement)->Unit(benchmark::kMicrosecond);

// FNV-1a over the bits of every number of the curves, in order: a speed change must leave it as it is.
std::uint64_t CurvesHash(const std::vector<CCourbeRaideurRadier>& courbes)
{
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](double x) {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        for (int k = 0; k < 64; k += 8) {
            h ^= (bits >> k) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (const auto& c : courbes) {
        mix(c.dEpaisseur);
        for (const auto& p : c.vPoints)
            for (double x : {p.dModuleRadier, p.dRaideur, p.dLargeur, p.dLambdaC, p.dLambdaD, p.dEc, p.dEd})
                mix(x);
    }
    return h;
}

// The raft stiffness curves over the default ranges (7 thicknesses x 101 moduli). The label carries the
// hash of the curves (0xcade1623df723777 with the elastic length in metres from Er in MPa and k in MPa/m,
// at h 0.3 m, Er 15700 MPa the smaller of the two widths that agree with their stiffness, and the
// thicknesses as typed, 0.2 + k 0.05 to 0.5, not sums of steps; a speed-up must leave it as it is).
void RaftStiffnessCurves(benchmark::State& state)
{
    FootingCase c;
    ScopedCurrentProject current(c.projet);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalcul calcul;
    c.fondation.bRadier = true;
    c.fondation.bVarierEpaisseurRadier = true;
    c.fondation.bVarierModuleRadier = true;
    CFeuilleResultat base;
    if (!RunFootingCalculation(calcul, base, c.fondation, c.sondage, c.donnees, c.projet.ConfigSortie))
        state.SkipWithError("footing calculation failed");
    const int essai = 0;
    const auto debut = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CFeuilleResultat resultat(base);
        if (!calcul.ComputeRaftStiffnessCurves(&resultat, &c.fondation, &c.sondage, &c.donnees, &essai))
            state.SkipWithError("raft curves failed");
        benchmark::DoNotOptimize(resultat.vCourbesRaideurRadier.data());
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    CFeuilleResultat resultat(base);
    calcul.ComputeRaftStiffnessCurves(&resultat, &c.fondation, &c.sondage, &c.donnees, &essai);
    char label[64];
    std::snprintf(label, sizeof label, "curves hash 0x%016llx",
                  static_cast<unsigned long long>(CurvesHash(resultat.vCourbesRaideurRadier)));
    state.SetLabel(label);
    // Target: under 3 ms a run (wall time of the loop, per iteration).
    state.counters["ms_per_run"] = ms;
    state.counters["ratio_to_target_3ms"] = ms / 3.0;
}
BENCHMARK(RaftStiffnessCurves)->Unit(benchmark::kMillisecond);

} // namespace
