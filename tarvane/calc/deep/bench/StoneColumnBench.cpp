#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/model/ChargeColBal.h"
#include "tarvane/model/ColonneBallastees.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/SolColonneBalastee.h"
#include "tarvane/model/ValPressio.h"

namespace {

// A 40 m x 40 m raft on 400 columns of 0.8 m, 12 m long, on a square mesh of 2 m, over a 200-point
// sounding (every 0.2 m down to 40 m) of soft clay on sand, water table at 1.5 m: the bearing capacity
// and the settlement of one calculation per iteration. The footing case puts 400 columns of 0.5 m under
// one 12 m x 12 m footing (Priebe's group chart at n = 400, integrated every 5 mm, and three Menard
// settlements).
struct ColumnCase {
    CProjet projet;
    CValPressio sondage;
    CColonneBallastees colonnes;
    CSolColonneBalastee sol;
    CChargeColBal charge;

    explicit ColumnCase(bool semelle)
    {
        for (int k = 0; k < 200; ++k) {
            const double z = 0.2 * (k + 1);
            const double wiggle = 1.0 + 0.1 * std::sin(3.0 * z);
            const bool argile = z < 9.0;
            sondage.AddPoint6(z, (argile ? 0.35 : 1.4) * wiggle, (argile ? 3.5 : 15.0) * wiggle, argile ? 0.67 : 0.33,
                              argile ? 17.5 : 20.0, 0.0, 1.0);
        }
        sondage.bValeurUniforme = false;
        colonnes.dProfondeurTF = 0.5;
        colonnes.dEncastrementFondation = 0.5;
        colonnes.dLongueur = 12.0;
        colonnes.dProfondeurSubstratum = 18.0;
        colonnes.dDiametre = semelle ? 0.5 : 0.8;
        colonnes.nTypeImplantation = 2;
        colonnes.dTailleMaille = 2.0;
        colonnes.dPlEtoile = 1.2;
        colonnes.dCoefRheologique = 0.33;
        colonnes.nTypeSol = 1;
        colonnes.bSousSemelle = semelle;
        colonnes.dLargeurFondation = 12.0;
        colonnes.dLongueurFondation = 12.0;
        colonnes.nNbColonnes = 400;
        charge.dCharge = 100.0;
        projet.DonneesGenerales.bNappe = true;
        projet.DonneesGenerales.dProfNappe = 1.5;
    }
};

void Run(benchmark::State& state, bool semelle)
{
    ColumnCase c(semelle);
    ScopedCurrentProject current(c.projet);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages scoped(messages);
    CCalculColBal calcul;
    for (auto _ : state) {
        CFeuilleResultat r;
        const bool ok =
            calcul.ComputeColumnBearingCapacity(&r, &c.colonnes, &c.sondage, &c.sol, &c.charge,
                                                &c.projet.DonneesGenerales) &&
            calcul.ComputeColumnSettlement(&r, &c.colonnes, &c.sondage, &c.sol, &c.charge, &c.projet.DonneesGenerales);
        if (!ok) {
            state.SkipWithError(messages.ShownTexts().empty() ? "failed" : messages.ShownTexts().front().c_str());
            break;
        }
        // The footing's columns end at z/D = 26, within the 400-column curve of the chart (38): a run that
        // left Priebe's settlement out would time less than the case.
        if (r.bPriebeSemelleHorsAbaque) {
            state.SkipWithError("Priebe's group chart does not cover the columns");
            break;
        }
        benchmark::DoNotOptimize(r.dTassPriebeRadier);
    }
}

void BM_StoneColumnRaft400(benchmark::State& state)
{
    Run(state, false);
}
void BM_StoneColumnFootingGroup400(benchmark::State& state)
{
    Run(state, true);
}

} // namespace

BENCHMARK(BM_StoneColumnRaft400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoneColumnFootingGroup400)->Unit(benchmark::kMillisecond);
