/*
 * Runs up to three steps of calcul in a fixed order on the same resultat, each one only if the
 * step before it, when made, returned true.
 */
#include "tarvane/calc/shallow/FootingRun.h"

#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

bool RunFootingCalculation(CCalcul& calcul, CFeuilleResultat& resultat, const CFondation& fondation,
                           const CValPressio& sondage, const CDonneesGenerales& donnees, const CConfigSortie& config,
                           FootingSteps steps)
{
    const CValImposees valImposees;
    // With AfterBearing the short circuit skips this call, so resultat must come in already
    // holding the bearing capacity.
    if (steps != FootingSteps::AfterBearing &&
        !calcul.ComputeBearingCapacity(&resultat, &fondation, &sondage, &valImposees, &donnees))
        return false;
    if (steps == FootingSteps::Bearing)
        return true;
    if (!calcul.ComputeSettlement(&resultat, &fondation, &sondage, &valImposees, &donnees))
        return false;
    const bool raideurRadier =
        fondation.bRadier && (config.g_testKind == 0 || config.g_testKind == 1) && config.g_standard == 10;
    // When the raft condition is false the curves are not attempted and the run still ends with
    // true.
    if (raideurRadier &&
        !calcul.ComputeRaftStiffnessCurves(&resultat, &fondation, &sondage, &donnees, &config.g_testKind))
        return false;
    return true;
}
