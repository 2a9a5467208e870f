#include "tarvane/model/ModeRules.h"

#include "tarvane/model/Projet.h"

void CorrectModeOfModule(CProjet& project)
{
    int& testKind = project.ConfigSortie.g_testKind;
    int& structure = project.ConfigSortie.g_foundationKind;
    if (project.calcModule == 0) {
        // Footings and embankments only; an embankment on pressuremeter or oedometric data only, and
        // oedometric data only under an embankment.
        if (structure >= 2 && structure <= 6)
            structure = 0;
        if (testKind >= 1 && testKind <= 4 && structure == 1)
            structure = 0;
        if (testKind == 5 && structure == 0)
            structure = 1;
        return;
    }
    // Deep foundations: no SPT or dynamic penetrometer, no footing or embankment; on static
    // penetrometer or c-phi data only single piles.
    if (testKind == 2 || testKind == 3)
        testKind = 0;
    if (structure == 0 || structure == 1)
        structure = 3;
    if ((testKind == 1 || testKind == 4) && (structure == 2 || structure == 4 || structure == 5 || structure == 6))
        structure = 3;
}

int ModeSoundingKind(const CProjet& project)
{
    const int testKind = project.ConfigSortie.g_testKind;
    const int structure = project.ConfigSortie.g_foundationKind;
    if (project.calcModule == 0) {
        switch (testKind) {
        case 0: return kSoundingPressioFooting;
        case 1: return kSoundingPenetroFooting;
        case 2: return kSoundingSpt;
        case 3: return kSoundingDynamicPenetro;
        case 4: return kSoundingCPhiFooting;
        case 5: return 0;
        default: return -1;
        }
    }
    if (testKind == 0 && structure == 2)
        return kSoundingPressioColumns;
    if ((testKind == 0 || testKind == 1) && structure == 3)
        return testKind == 0 ? kSoundingPressioDeep : kSoundingPenetroDeep;
    if (testKind == 0 && structure == 4)
        return kSoundingPressioInclusion;
    if (testKind == 0 && (structure == 5 || structure == 6))
        return kSoundingPressioPileGroup;
    if (testKind == 4 && structure == 3)
        return kSoundingCPhiDeep;
    return -1;
}

void SelectModeData(CProjet& project)
{
    const CConfigSortie& mode = project.ConfigSortie;
    const int testKind = mode.g_testKind;
    const int structure = mode.g_foundationKind;
    if (project.calcModule == 0 && testKind == 0 && structure != 0)
        project.ConfigSortie.nSettlementMethod = 12;
    if (const int kind = ModeSoundingKind(project); kind >= 0) {
        // The oedometric soundings are kept apart: their mode reads the first place.
        const int index = project.calcModule == 0 && testKind == 5 ? 0 : project.currentSounding[static_cast<std::size_t>(kind)];
        project.FondationProf.nSolsCourant = index;
        project.StockApprProba.nIndiceSondage = index;
    }
    if (project.calcModule != 0 && structure == 3 && (testKind == 0 || testKind == 1)) {
        // One negative-friction soil list per pile sounding.
        const std::size_t n =
            project.DonneesGenerales.GetSoundings(testKind == 0 ? kSoundingPressioDeep : kSoundingPenetroDeep).size();
        if (n >= 1)
            project.FondationProf.vSolsFrottementNegatif.resize(n);
    }
}

void ApplyModeRules(CProjet& project)
{
    CorrectModeOfModule(project);
    SelectModeData(project);
}
