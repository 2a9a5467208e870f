/*
 * Brings a project's test kind and structure to a pair its module can compute, then points the
 * project at the data this pair uses. The correction writes straight into ConfigSortie. The
 * selection reads the result back, maps it to a store kind through ModeSoundingKind, and sets the
 * sounding index, the settlement method and the size of the negative-friction lists. Selecting
 * before correcting would pick data for a mode that is about to change.
 */
#include "tarvane/model/ModeRules.h"

#include "tarvane/model/Projet.h"

void CorrectModeOfModule(CProjet& project)
{
    // References, so each correction below is seen by the tests that follow it and is stored in
    // the project at once.
    int& testKind = project.ConfigSortie.g_testKind;
    int& structure = project.ConfigSortie.g_foundationKind;
    if (project.calcModule == kModuleShallow) {
        // Footings and embankments only; an embankment on pressuremeter or oedometric data only, and
        // oedometric data only under an embankment.
        if (structure >= kStructureStoneColumns && structure <= kStructureLateralPile)
            structure = kStructureFooting;
        if (testKind >= kTestKindStaticPenetrometer && testKind <= kTestKindCPhi && structure == kStructureEmbankment)
            structure = kStructureFooting;
        // This has to follow the first rule: oedometric data with piles becomes a footing there,
        // and then an embankment here.
        if (testKind == kTestKindOedometric && structure == kStructureFooting)
            structure = kStructureEmbankment;
        return;
    }
    // Deep foundations: no SPT or dynamic penetrometer, no footing or embankment; on static
    // penetrometer or c-phi data only single piles.
    if (testKind == kTestKindSpt || testKind == kTestKindDynamicPenetrometer)
        testKind = kTestKindPressuremeter;
    if (structure == kStructureFooting || structure == kStructureEmbankment)
        structure = kStructurePiles;
    // The test kind is settled by now: SPT data on rigid inclusions has become pressuremeter data,
    // so the inclusions are kept, while c-phi data on them falls back to piles.
    if ((testKind == kTestKindStaticPenetrometer || testKind == kTestKindCPhi) &&
        (structure == kStructureStoneColumns || structure == kStructureRigidInclusions ||
         structure == kStructurePileGroup || structure == kStructureLateralPile))
        structure = kStructurePiles;
}

int ModeSoundingKind(const CProjet& project)
{
    const int testKind = project.ConfigSortie.g_testKind;
    const int structure = project.ConfigSortie.g_foundationKind;
    if (project.calcModule == kModuleShallow) {
        switch (testKind) {
        case kTestKindPressuremeter: return kSoundingPressioFooting;
        case kTestKindStaticPenetrometer: return kSoundingPenetroFooting;
        case kTestKindSpt: return kSoundingSpt;
        case kTestKindDynamicPenetrometer: return kSoundingDynamicPenetro;
        case kTestKindCPhi: return kSoundingCPhiFooting;
        case kTestKindOedometric: return kModeOedometricSoundings;
        default: return kModeNoSounding;
        }
    }
    // In the deep module the structure matters as well as the test kind: pressuremeter data has a
    // separate store for columns, piles and inclusions, and one shared by pile groups and lateral
    // piles.
    const bool pressuremeter = testKind == kTestKindPressuremeter;
    if (pressuremeter && structure == kStructureStoneColumns)
        return kSoundingPressioColumns;
    if (structure == kStructurePiles && (pressuremeter || testKind == kTestKindStaticPenetrometer))
        return pressuremeter ? kSoundingPressioDeep : kSoundingPenetroDeep;
    if (pressuremeter && structure == kStructureRigidInclusions)
        return kSoundingPressioInclusion;
    if (pressuremeter && (structure == kStructurePileGroup || structure == kStructureLateralPile))
        return kSoundingPressioPileGroup;
    if (testKind == kTestKindCPhi && structure == kStructurePiles)
        return kSoundingCPhiDeep;
    return kModeNoSounding;
}

void SelectModeData(CProjet& project)
{
    const CConfigSortie& mode = project.ConfigSortie;
    const int testKind = mode.g_testKind;
    const int structure = mode.g_foundationKind;
    // On a corrected mode, a shallow structure other than a footing is an embankment.
    if (project.calcModule == kModuleShallow && testKind == kTestKindPressuremeter && structure != kStructureFooting)
        project.ConfigSortie.nSettlementMethod = kSettlementMenardSubLayers;
    const int kind = ModeSoundingKind(project);
    // Without a sounding kind both indices keep their values. The two negative constants must not
    // reach currentSounding as a subscript, hence this test and the choice of 0 for oedometric
    // data.
    if (kind != kModeNoSounding) {
        // The oedometric soundings are kept apart: their mode reads the first place.
        const int index =
            kind == kModeOedometricSoundings ? 0 : project.currentSounding[static_cast<std::size_t>(kind)];
        project.FondationProf.nSolsCourant = index;
        project.StockApprProba.nIndiceSondage = index;
    }
    if (project.calcModule != kModuleShallow && structure == kStructurePiles &&
        (testKind == kTestKindPressuremeter || testKind == kTestKindStaticPenetrometer)) {
        // One negative-friction soil list per pile sounding.
        const std::size_t n = project.DonneesGenerales
                                  .GetSoundings(testKind == kTestKindPressuremeter ? kSoundingPressioDeep
                                                                                   : kSoundingPenetroDeep)
                                  .size();
        // With no sounding the lists are left as they are instead of being emptied.
        if (n >= 1)
            project.FondationProf.vSolsFrottementNegatif.resize(n);
    }
}

void ApplyModeRules(CProjet& project)
{
    CorrectModeOfModule(project);
    SelectModeData(project);
}
