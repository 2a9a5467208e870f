/*
 * Resets a project in place: the sounding and imposed-value lists shrink to one cleared element
 * and their indices return to 0, then the other records are reset through their own methods.
 */
#include "tarvane/document/ProjectReset.h"

#include "tarvane/model/Projet.h"

namespace {

template <typename T>
void KeepOneCleared(std::vector<T>& list)
{
    // Resizing creates an element in an empty list but keeps the first one of a longer list with
    // its old values, hence the Clear that follows.
    list.resize(1);
    list.front().Clear();
}

} // namespace

void ResetProjectRecords(CProjet& project)
{
    project.DonneesGenerales.modeCote.Reset();
    for (int kind = 0; kind < kSoundingKindCount; ++kind) {
        // An index left at 4, say, would point past the single element that remains.
        project.currentSounding[static_cast<std::size_t>(kind)] = 0;
        KeepOneCleared(project.DonneesGenerales.GetSoundings(kind));
    }
    KeepOneCleared(project.soundingsOedo);
    project.currentOedoSounding = 0;
    KeepOneCleared(project.imposedGroupe);
    KeepOneCleared(project.imposedPenetroProf);
    KeepOneCleared(project.imposedPressioProf);
    KeepOneCleared(project.imposedIR);
    project.currentImposedValues.fill(0);

    project.Cartouche.Init();
    project.Fondation.Init();
    project.FondationProf.Init();
    project.ColonneBallastees.Init();
    project.DonneesGenerales.Init();
    project.FeuilleResultat.ResetResults();
    project.FeuilleResultatTassPieux.Clear(); // the last calculation's settlement profiles
    project.extraResults.clear();
    project.extraResultCount = 0;
    project.ConfigSortie.Init();
    project.Remblai.Init();
    project.StockApprProba.Init();
    project.ChoixFeuilleAffichage.Init();
    project.SolColonneBalastee.Init();
    project.ChargeColBal.Init();
    project.InclusionRigide.Init();
    project.GroupePieux.Init();
}
