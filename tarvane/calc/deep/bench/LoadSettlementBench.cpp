/*
 * Times the settlement curve of a single pile and the full calculation of a rigid-inclusion cell.
 * Both benchmarks build their project and sounding once, before the timed loop, so the setup stays
 * out of the figures. The curve needs a pile capacity first, because its loads are fractions of
 * that limit; the inclusion cell chains its two calculations inside each iteration. A calculation
 * that returns false ends its benchmark with an error.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/CalculInclRig.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

namespace {

// A 30 m pile (head at 1 m, B = 0.8 m, Eb 20000 MPa) under NF P 94-262 on a 300-point sounding in four
// layers: its load-settlement curve in 100 head-load steps up to 90 % of its limit load, one curve per
// iteration (the capacity computed once before).
void LoadSettlementCurve(benchmark::State& state)
{
    CProjet projet;
    ScopedCurrentProject courant(projet);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    projet.ConfigSortie.g_testKind = 0;
    projet.ConfigSortie.g_standard = 10;
    projet.ConfigSortie.g_foundationKind = 3;
    CFondationProf& p = projet.FondationProf;
    p.dProfBase = 31.0;
    p.dLongueur = 30.0;
    p.dB = 0.8;
    p.dModuleYoung = 20000.0;
    p.nTypeNF = 1;
    p.EvaluateSectionFormulas();
    CValPressio sondage;
    const CValImposees imposees;
    const double dz = 40.0 / 300.0;
    for (int k = 0; k < 300; ++k) {
        const double z = dz * (k + 1);
        const int layer = z < 6.0 ? 0 : z < 9.0 ? 1 : z < 20.0 ? 2 : 3;
        static const double pl[] = {0.8, 0.3, 1.8, 3.0};
        static const double code[] = {1, 0, 2, 4};
        // The same ripple of at most 10 % multiplies limit pressure and modulus, so their ratio
        // stays 10 while neighbouring points differ.
        const double wiggle = 1.0 + 0.1 * std::sin(3.0 * z);
        sondage.AddPoint3(z, pl[layer] * wiggle, 10.0 * pl[layer] * wiggle, code[layer]);
    }
    CCalculFondProf calcul;
    CFeuilleResultat resultat;
    if (!calcul.ComputePileCapacity(&resultat, &p, &sondage, &imposees, &projet.DonneesGenerales,
                                    &projet.ConfigSortie)) {
        state.SkipWithError("the capacity failed");
        return;
    }
    // dQu is in MN and the settlement load in kN: a capacity of 4 MN gives 4000 kN, hence steps
    // from 36 to 3600 kN.
    const double limite = 1000.0 * resultat.dQu;
    for (auto _ : state) {
        // Starts at 1, since a nil load would only give zero settlement, and stays below the limit
        // load, beyond which no displacement meets the load and the run fails.
        for (int pas = 1; pas <= 100; ++pas) {
            p.dChargeTassement = 0.9 * limite * pas / 100.0;
            if (!calcul.RunLoadSettlementFZ(&resultat, &p, &sondage, &imposees, &projet.DonneesGenerales,
                                            &projet.ConfigSortie)) {
                // SkipWithError does not leave the loop by itself, so the return is needed.
                state.SkipWithError("the settlement failed");
                return;
            }
            benchmark::DoNotOptimize(resultat.dTassementPieu);
        }
    }
}

// One cell of a rigid-inclusion grid (inclusion B 0.4 m, 12 m long under a 0.5 m platform, 2.2 x 2.2 m
// mesh, 80 kPa over a 4 x 6 m footing) in each interaction mode: load transfer with the soil column, then the bearing checks.
void RigidInclusionGrid(benchmark::State& state, int mode)
{
    CProjet projet;
    ScopedCurrentProject courant(projet);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    projet.ConfigSortie.g_testKind = 0;
    projet.ConfigSortie.g_standard = 10;
    projet.ConfigSortie.g_foundationKind = 4;
    CInclusionRigide& i = projet.InclusionRigide;
    i.dB = 0.4;
    // Puts the head at 13.5 - 12 = 1.5 m and the top of the 0.5 m platform at 1 m, the depth given
    // to dProfTF.
    i.dProfBase = 13.5;
    i.dLongueur = 12.0;
    i.dModuleYoung = 10000.0;
    i.nTypeNF = 1;
    i.nModele = mode;
    // Serves as the imposed share in mode 3: 0.3 of the cell's 80 x 2.2 x 2.2 = 387.2 kN, about
    // 116 kN on the inclusion.
    i.dTauxRecouvrement = 0.3;
    i.dEpaisseurMatelas = 0.5;
    i.dPlMatelas = 1.5;
    i.dEmMatelas = 30.0;
    i.dAlphaMatelas = 0.33;
    i.dGammaMatelas = 20.0;
    i.dPoissonMatelas = 0.3;
    i.dPhiMatelas = 35.0;
    i.dCohesionMatelas = 0.0;
    i.dMailleX = 2.2;
    i.dMailleY = 2.2;
    i.dChargeRepartie = 80.0;
    i.dLargeurSemelleX = 4.0;
    i.dLongueurSemelleY = 6.0;
    i.dProfTF = 1.0;
    i.EvaluateSectionFormulas();
    CValPressio sondage;
    const CValImposees imposees;
    for (int k = 0; k <= 150; ++k) {
        const double z = 0.2 * k;
        const bool mou = z < 8.0;
        sondage.AddPoint6(z, mou ? 0.4 : 2.0, mou ? 3.0 : 20.0, mou ? 0.0 : 2.0, mou ? 0.67 : 0.5, 18.0, 0.33);
    }
    sondage.bValeurUniforme = false; // alpha from the points
    auto& f = projet.FeuilleResultatTassPieux;
    for (auto _ : state) {
        // Built anew in each iteration, so that no shaft resistance kept in the calculator carries
        // over from the one before.
        CCalculInclRig calcul;
        CFeuilleResultat resultat;
        // The || lets the bearing checks run only once the load transfer has succeeded. They use
        // the shaft resistance it left in calcul, so both calls need the same object, in this
        // order.
        if (!calcul.ComputeRigidInclusions(&resultat, f.inclusionRows, f.inclusionFootingRows,
                                           f.inclusionFootingPileRows, &i, &sondage, &imposees,
                                           &projet.DonneesGenerales, &projet.ConfigSortie) ||
            !calcul.ComputeInclusionBearingCapacity(&resultat, &i, &sondage, &imposees, &projet.DonneesGenerales,
                                                    &projet.ConfigSortie)) {
            state.SkipWithError("the rigid inclusion failed");
            return;
        }
        benchmark::DoNotOptimize(resultat.dTassementPieu);
    }
}

BENCHMARK(LoadSettlementCurve)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RigidInclusionGrid, SoilColumn, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RigidInclusionGrid, ImposedShare, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RigidInclusionGrid, EquivalentBlock, 4)->Unit(benchmark::kMillisecond);

} // namespace
