/*
 * Times the limit load of one pile for seven pairs of calculation method and design standard.
 * PileCase builds the inputs for a test kind, Capacity runs a given calculator on them, and three
 * thin wrappers tie each calculator to the test kind whose sounding it reads. The case is built
 * once before the timed loop, so a figure covers the calculation and its result sheet, not the
 * setup.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/CalculFondProfPenetro.h"
#include "tarvane/calc/deep/CalculFondProfTrad.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

namespace {

// A 30 m pile (head at 1 m, B = 0.8 m) on a 300-point sounding (every 35/300 m down to 35 m)
// in four layers, with an imposed friction interval, the NF P 94-262 soil-cone traction limit and the
// concrete check: one capacity per iteration, for each test kind and standard.
struct PileCase {
    CProjet projet;
    CValPressio sondage;
    CValImposees imposees;

    PileCase(int testKind, int standard)
    {
        projet.ConfigSortie.g_testKind = testKind;
        projet.ConfigSortie.g_standard = standard;
        CFondationProf& p = projet.FondationProf;
        p.dProfBase = 31.0;
        p.dLongueur = 30.0;
        p.dB = 0.8;
        p.dEncastrementPorteur = 3.0;
        p.nTypeF62 = 1;
        p.nTypeDTU = testKind == 1 ? 2 : 3;
        p.nTypeNF = 1;
        p.nMethodeKcAlpha = 1;
        p.dHe = 2.0;
        p.bVerifierBeton = true;
        p.dFc28 = 30.0;
        p.nGroupeBetonF62 = 5;
        p.nGroupeBetonDTU = 5;
        p.EvaluateSectionFormulas();
        projet.DonneesGenerales.bLimiterFrottementTraction = true;
        projet.DonneesGenerales.dPhiCoucheSup = 25.0;
        projet.DonneesGenerales.dGammaDejaugeCoucheSup = 9.0;
        projet.DonneesGenerales.dCohesionCoucheSup = 10.0;
        // Spans 6 to 9 m, the depths of the second layer of the sounding below.
        imposees.AddInterval(6.0, 9.0, 10.0, 1, 0.0, 0);
        const double dz = 35.0 / 300.0;
        // With k + 1 the first point lies at 0.117 m and the last at 35 m, 4 m below the toe. The
        // sounding has to reach past the toe: the c-phi calculation fails on one that ends above
        // it.
        for (int k = 0; k < 300; ++k) {
            const double z = dz * (k + 1);
            const int layer = z < 6.0 ? 0 : z < 9.0 ? 1 : z < 20.0 ? 2 : 3;
            const double wiggle = 1.0 + 0.1 * std::sin(3.0 * z);
            // The test kind fixes what the columns mean, so the branch taken here must match the
            // calculator that reads the sounding. Kinds other than 1 and 4 get pressuremeter
            // points.
            if (testKind == 4) {
                static const double c[] = {40, 15, 0, 10};
                static const double phi[] = {5, 0, 32, 35};
                static const double nature[] = {1, 1, 0, 2};
                static const double formation[] = {1, 0, 7, 7};
                // Only the cohesion ripples; the angle and the two codes keep the exact values of
                // their layer.
                sondage.AddPoint4(z, c[layer] * wiggle, phi[layer], nature[layer], formation[layer]);
            } else if (testKind == 1) {
                static const double qc[] = {2.0, 0.8, 12.0, 20.0};
                static const double code[] = {1, 0, 3, 5};
                // The last column is the ratio Em/qc: at 5, a qc of 12 MPa stands for a modulus of
                // 60 MPa.
                sondage.AddPoint3(z, qc[layer] * wiggle, code[layer], 5.0);
            } else {
                static const double pl[] = {0.8, 0.3, 1.8, 3.0};
                static const double code[] = {1, 0, 2, 4};
                sondage.AddPoint3(z, pl[layer] * wiggle, 10.0 * pl[layer] * wiggle, code[layer]);
            }
        }
    }
};

template <typename Calcul>
void Capacity(benchmark::State& state, int testKind, int standard)
{
    PileCase cas(testKind, standard);
    // Declared after cas, so it is destroyed before the project it refers to.
    ScopedCurrentProject courant(cas.projet);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    Calcul calcul;
    for (auto _ : state) {
        // The calculator serves all iterations but the result sheet is new in each, so a value
        // left by an earlier run cannot pass for this one's.
        CFeuilleResultat resultat;
        const bool ok = calcul.ComputePileCapacity(&resultat, &cas.projet.FondationProf, &cas.sondage, &cas.imposees,
                                                   &cas.projet.DonneesGenerales, &cas.projet.ConfigSortie);
        if (!ok) {
            state.SkipWithError("the capacity failed");
            break;
        }
        benchmark::DoNotOptimize(resultat.dQu);
    }
}

void Pressio(benchmark::State& state, int standard)
{
    Capacity<CCalculFondProf>(state, 0, standard);
}
void Penetro(benchmark::State& state, int standard)
{
    Capacity<CCalculFondProfPenetro>(state, 1, standard);
}
void CPhi(benchmark::State& state, int standard)
{
    Capacity<CCalculFondProfTrad>(state, 4, standard);
}

// The last argument goes to g_standard, where 3, 5 and 10 select the three standards; the capture
// name only labels the run.
BENCHMARK_CAPTURE(Pressio, Fascicule62, 3);
BENCHMARK_CAPTURE(Pressio, Dtu132, 5);
BENCHMARK_CAPTURE(Pressio, NfP94262, 10);
BENCHMARK_CAPTURE(Penetro, Fascicule62, 3);
BENCHMARK_CAPTURE(Penetro, Dtu132, 5);
BENCHMARK_CAPTURE(Penetro, NfP94262, 10);
BENCHMARK_CAPTURE(CPhi, Dtu132, 5);

} // namespace
