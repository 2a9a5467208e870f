// Bearing capacity and settlement of a footing on a static penetrometer sounding of 1000 points (one
// every 2 cm to 20 m, as a cone records it): qce spans, clipping, the strain-influence integrals over the
// whole profile and the elastic block, for three load cases.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/CalculPenetroStatiqueF62.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

namespace {

// The constructor fills the members once, and the benchmark then passes their addresses to each
// computation, so the timed loop does not pay for building the 1000 points.
struct PenetroFooting {
    CProjet projet;
    CFondation fondation;
    CDonneesGenerales donnees;
    CValPressio sondage;

    PenetroFooting()
    {
        projet.ConfigSortie.g_testKind = 1;
        projet.ConfigSortie.g_standard = 10;
        fondation.nForme = 1;
        fondation.dB = 2.0;
        fondation.dL = 5.0;
        fondation.dProfondeurBase = 1.2;
        fondation.dHauteurEncastrement = 1.2;
        fondation.dEncastrementCouchePorteuse = 0.5;
        fondation.bChargesSaisies = true;
        fondation.nModeSaisieCharges = 1;
        // Index k in this vector and the ones below is load case k, so their lengths must stay
        // equal; case 2, for example, is 2500 at inclination 10 with eccentricities 0.4 and 0 and
        // the short-term flag set.
        fondation.vCharge = {3000.0, 4200.0, 2500.0};
        fondation.vEtatLimite = {0, 1, 1};
        fondation.vSituation = {0, 3, 4};
        fondation.vInclinaison = {0.0, 5.0, 10.0};
        fondation.vExcentriciteB = {0.0, 0.15, 0.4};
        fondation.vExcentriciteL = {0.0, 0.3, 0.0};
        fondation.vbCourtTerme = {false, false, true};
        fondation.vTorseurs = {CTorseur(), CTorseur(), CTorseur()};
        fondation.vPression = {0.0, 0.0, 0.0};
        donnees.nTypeSol = 3;
        donnees.nTypeSolNF = 1;
        donnees.dGammaApresTravaux = 19.0;
        donnees.dGammaAvantTravaux = 18.0;
        donnees.bNappe = true;
        donnees.dProfNappe = 2.5;
        donnees.dPhiSousFondation = 32.0;
        // A layered cone record with its small-scale scatter.
        for (int k = 0; k < 1000; ++k) {
            const double z = 0.02 * (k + 1);
            // The sines take off at most 1.9 from a trend that starts above 3, so qc stays above
            // 1.1 at every depth. Their periods, about 2.1 m and 0.17 m, cover roughly 105 and 8
            // points of the 2 cm grid.
            const double qc = 3.0 + 0.6 * z + 1.5 * std::sin(3.0 * z) + 0.4 * std::sin(37.0 * z);
            sondage.AddPoint3(z, qc, z < 6.0 ? 0.0 : 1.0, 0.0);
        }
        sondage.dValeurUniforme = 10.0;
    }
};

void BM_PenetroFootingBearingAndSettlement(benchmark::State& state)
{
    PenetroFooting f;
    // Declared after f so that it is destroyed before the project it was given; messages and use
    // need the same order.
    ScopedCurrentProject courant(f.projet);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalculPenetroStatiqueF62 calcul;
    CValImposees imposees;
    for (auto _ : state) {
        // A new result for each iteration keeps the vectors of one pass out of the next, so its
        // construction and destruction count in the measured time.
        CFeuilleResultat resultat;
        // Settlement runs only when bearing capacity succeeded, and on the same result object.
        const bool ok = calcul.ComputeBearingCapacity(&resultat, &f.fondation, &f.sondage, &imposees, &f.donnees) &&
                        calcul.ComputeSettlement(&resultat, &f.fondation, &f.sondage, &imposees, &f.donnees);
        if (!ok)
            state.SkipWithError("penetrometer footing failed");
        benchmark::DoNotOptimize(resultat.vTassSchmertmannModifEff.data());
    }
}
BENCHMARK(BM_PenetroFootingBearingAndSettlement)->Unit(benchmark::kMicrosecond);

} // namespace
