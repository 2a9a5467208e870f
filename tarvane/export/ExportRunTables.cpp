/*
 * Turns the inputs and results of one project into the export's tables, choosing which to add from
 * the module, foundation kind, test kind, standard and run kind. AddCalculationTables is the entry
 * point: it settles which series sheet to use, then hands over to the footing, embankment or
 * deep-foundation functions. These read the project without changing it and append to the
 * collection, so the order of their calls sets the order in which tables are added. The series
 * sheet is the other object they can alter, when it is stepped through the soundings of a
 * pile-model run.
 */
#include "tarvane/export/ExportRunTables.h"

#include "tarvane/model/ChoiceLists.h"
#include "platform/core/NumberText.h"
#include "tarvane/model/PileSettlementCurves.h"
#include "tarvane/model/Projet.h"
#include "tarvane/sheets/notes/SeriesSheet.h"

#include <algorithm>
#include <string>

namespace OrvaExportDatas {

namespace {

// Values of g_standard that the choices below test for. A value outside these three takes the else
// branches: the NF formation list in FootingFormation, and the bearing tables without the EC7
// suffix in AddFootingTables.
constexpr int kStandardFascicule62 = 3;
constexpr int kStandardDtu = 5;
constexpr int kStandardNF = 10;

// Finds the selected sounding of one kind and returns its address in the project's list, or null
// when there is none to show. Callers test the pointer and leave the sounding table out when it is
// null.
const CValPressio* CurrentSounding(const CProjet& project, int kind)
{
    const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
    // A negative selection is raised to 0 before the cast; cast as it stands, -1 would become a
    // huge index and give null instead of the first sounding. A kind with no entry in
    // currentSounding also falls back to index 0.
    const size_t index = kind >= 0 && static_cast<size_t>(kind) < project.currentSounding.size()
                             ? static_cast<size_t>(std::max(0, project.currentSounding[static_cast<size_t>(kind)]))
                             : 0;
    // Covers an empty list as well, since 0 < 0 is false, and a selection left past the end: index
    // 3 in a list of 2 gives null.
    return index < soundings.size() ? &soundings[index] : nullptr;
}

// Formation of the footing's soil as the general data chose it: the Fascicule 62 / DTU 13.2
// category under those standards, the NF P 94-262 class otherwise.
std::string FootingFormation(const CProjet& project)
{
    const int standard = project.ConfigSortie.g_standard;
    const bool older = standard == kStandardFascicule62 || standard == kStandardDtu;
    // The list and the index below must be picked by the same test: list 4 goes with nTypeSol and
    // list 5 with nTypeSolNF. Mixing them would name a formation from the wrong classification
    // without any error.
    const std::vector<std::string>& names = g_choiceLists[older ? 4 : 5];
    const int index = older ? project.DonneesGenerales.nTypeSol : project.DonneesGenerales.nTypeSolNF;
    // The sign is checked before the cast, so a choice of -1 gives an empty name, as does an index
    // past the end of the list.
    return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : std::string();
}

// Maps the test kind to a sounding kind and its table. Test kinds outside 0 to 3 add nothing here.
void AddShallowSoundingTable(CExportTableCollection& tables, const CProjet& project)
{
    switch (project.ConfigSortie.g_testKind) {
    case 0:
        if (const CValPressio* s = CurrentSounding(project, 0))
            tables.AddPressioSoundingTable(*s, FootingFormation(project));
        break;
    case 1:
        if (const CValPressio* s = CurrentSounding(project, 1))
            tables.AddPenetroSoundingTable(*s, FootingFormation(project));
        break;
    // The two numberings cross at this point: test kind 2 reads sounding kind 3, and test kind 3
    // reads sounding kind 2. Passing g_testKind straight to CurrentSounding would export the wrong
    // list.
    case 2:
        if (const CValPressio* s = CurrentSounding(project, 3))
            tables.AddSPTSoundingTable(*s);
        break;
    case 3:
        if (const CValPressio* s = CurrentSounding(project, 2))
            tables.AddPeneDynSoundingTable(*s);
        break;
    default:
        break;
    }
}

// Adds the load cases, then the bearing tables, the seismic check and the settlements, each chosen
// by test kind and standard. The results must already be in FeuilleResultat, as nothing is
// calculated here.
void AddFootingTables(CExportTableCollection& tables, const CProjet& project)
{
    const CConfigSortie& config = project.ConfigSortie;
    const CFondation& footing = project.Fondation;
    const CFeuilleResultat& r = project.FeuilleResultat;
    const int standard = config.g_standard;
    const int testKind = config.g_testKind;
    // These tables need a single calculation (run kind 0), loads that were entered and at least
    // one situation; if one of the three is lacking, the whole block is skipped.
    if (config.RunCalcKind() == 0 && footing.bChargesSaisies && !footing.vSituation.empty()) {
        tables.AddLoadCasesTable(footing, config.nRefStressMethod, standard, r);
        switch (testKind) {
        // Test kind 3 gives two bearing tables where the other kinds give one. The last argument
        // of AddSPTBearingTable is the test kind itself, which lets cases 2 and 3 share that
        // table.
        case 3:
            tables.AddSPTBearingTable(footing, r, 3);
            tables.AddDTUBearingTable(footing, r);
            break;
        case 2:
            tables.AddSPTBearingTable(footing, r, 2);
            break;
        case 4:
            if (standard == kStandardNF)
                tables.AddTradBearingTableEC7(footing, r);
            else
                tables.AddTradBearingTable(footing, r);
            break;
        case 1:
            if (standard == kStandardNF)
                tables.AddPenetroBearingTableEC7(footing, r);
            else
                tables.AddPenetroBearingTable(footing, r, standard);
            break;
        case 0:
            if (standard == kStandardNF)
                tables.AddPressioBearingTableEC7(footing, r);
            else
                tables.AddPressioBearingTable(footing, r, standard);
            break;
        default:
            break;
        }
        // One load case in situation 5 is enough: situations 1, 5, 1 give true. The check is then
        // added once for the footing, not once per case.
        const bool seismic = std::find(footing.vSituation.begin(), footing.vSituation.end(), 5) != footing.vSituation.end();
        if (standard == kStandardNF && seismic)
            tables.AddSeismicBearingCheckTable(footing, r, project.DonneesGenerales.bSolFrottantSismique);
        // Test kind 4 matches none of these branches, so such a footing has bearing tables but no
        // settlement table.
        if (testKind == 3 || testKind == 2)
            tables.AddSPTSettlementTable(footing, standard, r);
        else if (testKind == 1)
            tables.AddSchmertmannSettlementTable(footing, standard, r);
        else if (testKind == 0)
            tables.AddPressioSettlementTable(footing, standard, project.DonneesGenerales.bModuleRechargement,
                                             project.DonneesGenerales.bCoucheMolle, r);
    }
    // Stands outside the block above on purpose of its conditions: the raft table depends neither
    // on the run kind nor on loads having been entered.
    if (footing.bRadier && standard == kStandardNF && testKind == 0)
        tables.AddRaftStiffnessTable(r.vCourbesRaideurRadier);
}

// Gives the first row by reference, without a copy. The empty row is static so that the reference
// stays valid after the return; the argument must outlive the use of the result, so a temporary
// must not be passed.
const std::vector<double>& FirstRow(const std::vector<std::vector<double>>& rows)
{
    static const std::vector<double> none;
    return rows.empty() ? none : rows.front();
}

// Adds the embankment's tables for a single calculation, from the point settlements to the section
// or map, then the evolution in time and the detail by depth. The state without extra load comes
// first, then surcharge, then preloading, each with its own flag and result lists.
void AddEmbankmentTables(CExportTableCollection& tables, const CProjet& project)
{
    const CConfigSortie& config = project.ConfigSortie;
    if (config.RunCalcKind() != 0)
        return;
    const CRemblai& e = project.Remblai;
    const CFeuilleResultat& r = project.FeuilleResultat;
    // The points stored with the results take precedence, and the configuration's list serves when
    // there are none. The settlement lists are passed beside these points, so both must follow the
    // same order.
    const std::vector<CPointReel>& points = r.vPointsResultatRemblai.empty() ? config.vResultPoints : r.vPointsResultatRemblai;
    const int testKind = config.g_testKind;
    tables.SetTitle("Calcul des tassement sous remblai");
    // The else branch takes every test kind but 0, whereas the section, map, time and depth tables
    // further down test for 5 explicitly.
    if (testKind == 0) {
        tables.AddEmbankmentPointsTable(e.bInfini, points, r.vTassementPointPressio, e.bSurcharge, r.vTassementPointPressioSur,
                                        e.bPrechargement, r.vTassementPointPressioPre);
    } else {
        const std::string comment = "en fonction de chaque point de calcul";
        // The last instant of the time stepping, when it ran: a target not reached by then lies beyond it.
        const bool stepped = !config.vResultTimes.empty() && r.nIndiceNoeudNappe >= 0 && r.vTempsOedo.size() >= 2;
        // Stays 0 when the stepping did not run or left fewer than two instants. Instants 0, 10
        // and 20 give 20, while a lone 0 gives 0.
        const double lastInstant = stepped ? r.vTempsOedo.back() : 0.0;
        // The same table is added up to three times. Targets, result times, units and lastInstant
        // are common to the three calls; the results must all come from one state: plain names
        // here, Sur for the surcharge, Pre for preloading.
        tables.AddEmbankmentOedoTable(e.bInfini, "Resultat des tassements et temps de consolidation", comment, points,
                                      r.vTassementPrimaireOedo, r.vTempsDebutSecondaire, config.nSecondaryStartUnit,
                                      config.dSecondaryStart, config.vConsolidationTargets,
                                      config.vConsolidationTargetKinds, r.vvTempsCibleOedo, config.vResultTimes,
                                      config.vResultTimeUnits, r.vvConsolidationOedo, r.vvTassementSecondaireOedo,
                                      r.vvConsolidationPasOedo, lastInstant);
        // The load goes into the title through %g, which drops trailing zeros: 20.0 is written as
        // 20 kPa and 12.5 as 12.5 kPa.
        if (e.bSurcharge)
            tables.AddEmbankmentOedoTable(
                e.bInfini,
                platform::StringPrintf("Resultat des tassements et temps de consolidation avec surcharge de %g kPa", e.dSurcharge),
                comment, points, r.vTassementPrimaireOedoSur, r.vTempsDebutSecondaireSur, config.nSecondaryStartUnit,
                config.dSecondaryStart, config.vConsolidationTargets,
                config.vConsolidationTargetKinds, r.vvTempsCibleOedoSur, config.vResultTimes, config.vResultTimeUnits,
                r.vvConsolidationOedoSur, r.vvTassementSecondaireOedoSur, r.vvConsolidationPasOedoSur, lastInstant);
        if (e.bPrechargement)
            tables.AddEmbankmentOedoTable(
                e.bInfini,
                platform::StringPrintf("Resultat des tassements et temps de consolidation avec prechargement de %g m",
                                       e.dHauteurPrechargement),
                comment, points, r.vTassementPrimaireOedoPre, r.vTempsDebutSecondairePre, config.nSecondaryStartUnit,
                config.dSecondaryStart, config.vConsolidationTargets,
                config.vConsolidationTargetKinds, r.vvTempsCibleOedoPre, config.vResultTimes, config.vResultTimeUnits,
                r.vvConsolidationOedoPre, r.vvTassementSecondaireOedoPre, r.vvConsolidationPasOedoPre, lastInstant);
    }
    // The settlements of the section and of the map are in centimetres from pressuremeter data, in metres
    // from oedometric data, as the calculation gives them: the tables say which.
    if (e.bInfini) {
        // In the bInfini case one row of the settlement map describes the section, so FirstRow
        // takes row 0 and the abscissas alone locate the values. A map left empty passes an empty
        // row instead of reading past its end.
        if (testKind == 0)
            tables.AddEmbankmentSectionTable(r.vCarteXPressio, "(cm)", FirstRow(r.vvTassementCartePressio), e.bSurcharge,
                                             FirstRow(r.vvTassementCartePressioSur), e.bPrechargement,
                                             FirstRow(r.vvTassementCartePressioPre));
        else if (testKind == 5)
            tables.AddEmbankmentSectionTable(r.vCarteX, "(m)", FirstRow(r.vvTassementCarte), e.bSurcharge,
                                             FirstRow(r.vvTassementCarteSur), e.bPrechargement,
                                             FirstRow(r.vvTassementCartePre));
    } else if (testKind == 0) {
        // The map goes out for one state, without surcharge or preloading variants. It is read
        // from vvTassementCarteIso here, not from the vvTassementCartePressio used for the
        // section.
        tables.AddEmbankmentIsoTable(r.vCarteXPressio, r.vCarteYPressio, r.vvTassementCarteIso, "(cm)");
    } else if (testKind == 5) {
        tables.AddEmbankmentIsoTable(r.vCarteX, r.vCarteY, r.vvTassementCarte, "(m)");
    }
    // The three braced lists are read in parallel, so each must keep the order plain, surcharge,
    // preloading. They hold addresses of members of the results, which are never null even when
    // the vectors are empty.
    if (testKind == 5)
        tables.AddEmbankmentTimeTable(e.bInfini, e.bSurcharge, e.bPrechargement, points, r.vTempsOedo,
                                      {&r.vTassementPrimaireOedo, &r.vTassementPrimaireOedoSur, &r.vTassementPrimaireOedoPre},
                                      {&r.vvConsolidationPasOedo, &r.vvConsolidationPasOedoSur, &r.vvConsolidationPasOedoPre},
                                      {&r.vvTassementSecondairePasOedo, &r.vvTassementSecondairePasOedoSur,
                                       &r.vvTassementSecondairePasOedoPre});
    if (testKind == 0) {
        // The pressuremeter detail by layer needs the sounding itself and is left out when none is
        // selected. The oedometric one below takes everything from its results.
        if (const CValPressio* s = CurrentSounding(project, 0))
            tables.AddEmbankmentPressioDepthTable(e.bInfini, points, r.vProfondeursCouches, *s, r.vvSigmaRemblaiPoint,
                                                  r.vvTassementCouchePoint, e.bSurcharge, r.vvSigmaRemblaiPointSur,
                                                  r.vvTassementCouchePointSur, e.bPrechargement, r.vvSigmaRemblaiPointPre,
                                                  r.vvTassementCouchePointPre);
    } else if (testKind == 5) {
        tables.AddEmbankmentDepthTable(e.bInfini, e.bSurcharge, e.bPrechargement, points, r.vResultatsOedoRemblai);
    }
}

// The tables of a series: one per block of the series sheet, so that the file holds the rows the pages
// show. The sheet's blocks and points come from the bearing chart of the series.
void AddSeriesRunTables(CExportTableCollection& tables, const CProjet& project, CFeuilleResultatSerie& sheet, bool finalStep,
                        const std::string& suffix = std::string())
{
    // Counts the curves and load cases of the series, then lets the collection build the tables
    // from the sheet. The sheet must be set up before the call, since its points per block are
    // read here.
    const CConfigSortie& config = project.ConfigSortie;
    const CFondation& footing = project.Fondation;
    const CGraphique& chart = project.FeuilleResultat.GraphiqueProfil;
    // The announced count is held to the curves really stored: 5 announced with 3 stored gives 3,
    // and -1 gives 0. The size is cast to int because std::clamp needs its three arguments of one
    // type.
    const int curveCount = std::clamp(chart.nNbCourbes, 0, static_cast<int>(chart.vCourbes.size()));
    // The result is at least 1. Footing loads entered with a count of 0 still give 1, and so do
    // the other modules or a run without entered loads.
    const int loadCases = project.calcModule == 0 && footing.bChargesSaisies ? std::max(footing.GetLoadCaseCount(), 1) : 1;
    tables.AddSeriesTables(sheet, project.calcModule, sheet.PointsPerBlock(), curveCount, loadCases, config.bSeriesParam2,
                           config.g_foundationKind, project.FondationProf.bVerifierBeton, footing.bChargesSaisies, finalStep,
                           suffix);
}

// Reads an element that may be missing, giving a default-constructed one past the end. There is
// one static default per type T, so the returned reference stays valid; T must be default
// constructible.
template <typename T>
const T& ElementOr(const std::vector<T>& list, size_t i)
{
    static const T none{};
    return i < list.size() ? list[i] : none;
}

// Skin friction (from the sounding and as used for the shaft resistance) and the Frank and Zhao
// load-settlement profile of a pile: per sounding under the pile-model method (soundingCount > 0),
// else those of the single calculation.
void AddPileLoadTransferTables(CExportTableCollection& tables, const CProjet& project, size_t soundingCount)
{
    const int standard = project.ConfigSortie.g_standard;
    const CFeuilleResultat& r = project.FeuilleResultat;
    const CFeuilleResultatTassPieux& sheet = project.FeuilleResultatTassPieux;
    // A count of 0 selects the lists of the single calculation. A pile-model run whose sounding
    // list is empty also arrives here with 0.
    if (soundingCount == 0) {
        tables.AddSoilFrictionTable(standard, r.vProfondeursFrottement, r.vFrottementProfil2, r.vRsCumuleFrottement,
                                    r.vFrottementProfil4, r.vFrottementProfil5, r.vFrottementProfil6, r.vFrottementProfil7);
        // The friction table above is added in either case; the status decides only between the
        // settlement table and one that gives the reason for its absence.
        if (!sheet.curveStatus.computed())
            tables.AddFrankZhaoSettlementNotComputedTable(PileCurveNotComputedText(sheet.curveStatus), "");
        else
            tables.AddFrankZhaoSettlementTable(sheet.depths, sheet.pileModulus, sheet.limitFriction,
                                               sheet.mobilisedFriction, sheet.forceTaken, sheet.forceRemaining,
                                               sheet.displacement);
        return;
    }
    // Two separate loops group the tables by type: with two soundings the order is friction 1,
    // friction 2, settlement 1, settlement 2. Index k counts from 0 and the suffix from 1. A
    // result list shorter than the soundings gives empty columns through ElementOr.
    for (size_t k = 0; k < soundingCount; ++k)
        tables.AddSoilFrictionTableFromValues(
            standard, ElementOr(r.vvProfondeursFrottementSondage, k), ElementOr(r.vvFrottementProfil2Sondage, k),
            ElementOr(r.vvRsCumuleFrottementSondage, k), ElementOr(r.vvFrottementProfil4Sondage, k),
            ElementOr(r.vvFrottementProfil5Sondage, k), ElementOr(r.vvFrottementProfil6Sondage, k),
            ElementOr(r.vvFrottementProfil7Sondage, k), std::to_string(k + 1));
    for (size_t k = 0; k < soundingCount; ++k) {
        // Each sounding has its own status, so one curve that was not computed does not hold back
        // the others. Its replacement table keeps the number k + 1, which leaves the numbering
        // without gaps.
        if (const PileCurveStatus& status = ElementOr(sheet.curveStatusBySounding, k); !status.computed()) {
            tables.AddFrankZhaoSettlementNotComputedTable(PileCurveNotComputedText(status), std::to_string(k + 1));
            continue;
        }
        tables.AddFrankZhaoSettlementTableFromValues(
            ElementOr(sheet.depthsBySounding, k), ElementOr(sheet.pileModulusBySounding, k),
            ElementOr(sheet.limitFrictionBySounding, k), ElementOr(sheet.mobilisedFrictionBySounding, k),
            ElementOr(sheet.forceTakenBySounding, k), ElementOr(sheet.forceRemainingBySounding, k),
            ElementOr(sheet.displacementBySounding, k), std::to_string(k + 1));
    }
}

// Converts the calculation's rows into export rows, one for one and in the same order. The 18
// values are matched to LoadTransferRow by position, so a change in the order of its fields must
// be repeated here.
std::vector<LoadTransferRow> ExportRows(const std::vector<CLigneTransfert>& rows)
{
    std::vector<LoadTransferRow> out;
    out.reserve(rows.size());
    for (const CLigneTransfert& l : rows)
        out.push_back({l.dProfondeur, l.dValeur1, l.dValeur2, l.dValeur3, l.dModulePieu, l.dFrottementMobilise,
                       l.dFrottementLimite, l.dEffortSol, l.dEffortPieu, l.dContrainteSol, l.dContraintePieu,
                       l.dDeltaContrainte, l.dContrainteInitiale, l.dEffortRepris, l.dEffortRestant, l.dDeplacementPieu,
                       l.dDeplacementSol, l.dContrainteSolKTanDelta});
    return out;
}

// The settlement profile along a rigid inclusion; under a footing (model code 4) first the two
// profiles of the first step and the monolithic modulus of the improved block.
void AddInclusionLoadTransferTables(CExportTableCollection& tables, const CProjet& project)
{
    const CFeuilleResultatTassPieux& sheet = project.FeuilleResultatTassPieux;
    // The modulus is passed as an optional so that a value not calculated stays distinct from a
    // calculated 0.
    if (project.InclusionRigide.nModele == 4) {
        // The modulus of the block comes from the soil column's load transfer, which the load-settlement
        // option runs.
        tables.AddInclusionFootingStep1Table(ExportRows(sheet.inclusionFootingRows),
                                             project.ConfigSortie.bCpPieuPressioFZ
                                                 ? std::optional<double>(project.FeuilleResultat.dInclusionRaideurTete)
                                                 : std::nullopt);
        tables.AddInclusionFootingStep1PileTable(ExportRows(sheet.inclusionFootingPileRows));
    }
    // Added for every model code; under code 4 it follows the two tables of the first step.
    tables.AddInclusionSettlementTable(ExportRows(sheet.inclusionRows));
}

// Chooses the deep-foundation tables by foundation kind: 3 for the pile, 4 for the inclusion, 5
// for the group and 6 for the lateral pile. The series sheet is not const because the pile-model
// case changes the sounding it shows.
void AddDeepTables(CExportTableCollection& tables, const CProjet& project, CFeuilleResultatSerie& seriesSheet)
{
    const CConfigSortie& config = project.ConfigSortie;
    const CFeuilleResultat& r = project.FeuilleResultat;
    switch (config.g_foundationKind) {
    case 3: {
        // A pile from c and phi values reads its c-phi sounding and computes its capacity from it.
        if (config.g_testKind == 4) {
            // This case leaves the switch before the load-transfer tables. A missing sounding
            // drops its own table but not the results that follow.
            if (const CValPressio* s = CurrentSounding(project, 9))
                tables.AddDeepCPhiSoundingTable(*s);
            if (config.RunCalcKind() == 0)
                tables.AddDeepCPhiBearingTable(r);
            else if (config.RunCalcKind() == 1)
                AddSeriesRunTables(tables, project, seriesSheet, false);
            break;
        }
        // Under the pile-model method each sounding has its tables, numbered from 1.
        const bool pileModel = config.g_standard == kStandardNF && project.DonneesGenerales.nModelisation == 0 &&
                               (config.g_testKind == 0 || config.g_testKind == 1);
        // Test kind 1 reads sounding kind 6 and the remaining kinds read 5. Outside the pile-model
        // method the current sounding alone is exported from that list.
        const int soundingKind = config.g_testKind == 1 ? 6 : 5;
        const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(soundingKind);
        if (pileModel) {
            for (size_t k = 0; k < soundings.size(); ++k) {
                if (config.g_testKind == 1)
                    tables.AddDeepPenetroSoundingTableWithSuffix(soundings[k], std::to_string(k + 1));
                else
                    tables.AddDeepPressioSoundingTableWithSuffix(soundings[k], std::to_string(k + 1));
            }
        } else if (const CValPressio* s = CurrentSounding(project, soundingKind)) {
            if (config.g_testKind == 1)
                tables.AddDeepPenetroSoundingTable(*s);
            else
                tables.AddDeepPressioSoundingTable(*s);
        }
        // Passing 0 outside the pile-model method is what makes the callee use the
        // single-calculation lists, even if the project holds several soundings.
        AddPileLoadTransferTables(tables, project, pileModel ? soundings.size() : 0);
        if (config.RunCalcKind() == 1) {
            // The table of the combined soundings closes a pile-model series.
            if (pileModel) {
                const int count = static_cast<int>(soundings.size());
                // The sheet is moved to sounding k before each call because the tables are built
                // from that same sheet. With three soundings, the passes use 0, 1 and 2 with
                // suffixes 1, 2 and 3.
                for (int k = 0; k < count; ++k) {
                    seriesSheet.pileSoundingShown = k;
                    AddSeriesRunTables(tables, project, seriesSheet, false, std::to_string(k + 1));
                }
                // Must come before the closing call below, which would otherwise still work on the
                // last sounding. It also leaves a sheet supplied by the caller off any single
                // sounding.
                seriesSheet.pileSoundingShown = -1;
            }
            // Runs in both cases. After the pile-model loop it is the closing table and finalStep
            // is true; otherwise it is the sole series call and finalStep is false.
            AddSeriesRunTables(tables, project, seriesSheet, pileModel);
        }
        break;
    }
    case 4:
        if (const CValPressio* s = CurrentSounding(project, 8))
            tables.AddInclusionSoundingTable(*s);
        AddInclusionLoadTransferTables(tables, project);
        break;
    case 5: {
        if (const CValPressio* s = CurrentSounding(project, 10))
            tables.AddGroupSoundingTable(*s);
        const CGroupePieux& group = project.GroupePieux;
        // Returns an address because the pile table below takes a list of pointers. A missing load
        // case gives the static empty list, so the pointer is never null and stays valid after the
        // lambda returns.
        auto element = [](const std::vector<std::vector<std::vector<double>>>& lists, size_t i) {
            static const std::vector<std::vector<double>> none;
            return i < lists.size() ? &lists[i] : &none;
        };
        static const std::vector<std::vector<double>> noMatrix;
        // The number of entries in vTorseurs sets the number of passes, each adding three tables
        // under one label. The result lists may be shorter, which is why each access below has a
        // fallback.
        for (size_t i = 0; i < group.vTorseurs.size(); ++i) {
            // A load case without a stored situation is labelled from -1.
            const std::string label = DesignSituationText(i < group.vnSituation.size() ? group.vnSituation[i] : -1);
            tables.AddPileMatricesTable(label, group.vTorseurs[i], group.nNbPieux, *element(r.vvvRaideursTete, i));
            tables.AddCapStiffnessMatrixTable(
                label, i < r.vResultatsGroupePieux.size() ? r.vResultatsGroupePieux[i].vvRaideurGroupe : noMatrix);
            // The 15 profiles are identified by position: depth, five in W, five in V, then four
            // norms, which have no Kh entry. The order has to stay as the table expects it.
            tables.AddGroupPileTable(
                label, group.nNbPieux,
                {element(r.vvvProfilProfondeur, i), element(r.vvvProfilKhW, i), element(r.vvvProfilMomentW, i),
                 element(r.vvvProfilDeplacementW, i), element(r.vvvProfilRotationW, i), element(r.vvvProfilEffortTranchantW, i),
                 element(r.vvvProfilKhV, i), element(r.vvvProfilMomentV, i), element(r.vvvProfilDeplacementV, i),
                 element(r.vvvProfilRotationV, i), element(r.vvvProfilEffortTranchantV, i), element(r.vvvProfilMomentNorme, i),
                 element(r.vvvProfilDeplacementNorme, i), element(r.vvvProfilRotationNorme, i),
                 element(r.vvvProfilEffortTranchantNorme, i)});
        }
        break;
    }
    case 6:
        tables.SetTitle("Calcul de pieu transversal");
        tables.SetComment(std::string());
        // The single pile is computed on the pile-group sounding, exported as for a group.
        if (const CValPressio* s = CurrentSounding(project, 10))
            tables.AddGroupSoundingTable(*s);
        tables.AddLateralPileTables(project.FondationProf, r.ResultatsLateraux);
        break;
    default:
        break;
    }
}

} // namespace

// Entry point, to be called once the results are in the project. The sheet is optional: the
// caller's is used when it has a summary, and a local one replaces it otherwise.
void AddCalculationTables(CExportTableCollection& tables, const CProjet& project, CFeuilleResultatSerie* seriesSheet)
{
    // Without the run's series sheet, one pointed at this project's records of the series.
    CFeuilleResultatSerie ownSheet;
    // ownSheet is declared outside this block because seriesSheet may point to it until the
    // function ends. It is filled for run kind 1 alone, as the series functions are not reached
    // under another kind.
    if (seriesSheet == nullptr || seriesSheet->summary == nullptr) {
        seriesSheet = &ownSheet;
        if (project.ConfigSortie.RunCalcKind() == 1) {
            ownSheet.summary = &project.FeuilleResultat;
            ownSheet.SetStepRecords(project.extraResults, project.extraResultCount);
        }
    }
    if (project.calcModule == 0) {
        const int kind = project.ConfigSortie.g_foundationKind;
        // With calcModule 0, kind 0 is the footing and kind 1 the embankment; another kind adds no
        // table at all. Other modules go on to AddDeepTables.
        if (kind != 0 && kind != 1)
            return;
        // A footing exports its sounding for test kinds 0 to 3, an embankment for kind 0 alone.
        if (kind == 0 || project.ConfigSortie.g_testKind == 0)
            AddShallowSoundingTable(tables, project);
        if (project.ConfigSortie.RunCalcKind() == 1)
            AddSeriesRunTables(tables, project, *seriesSheet, true);
        // Both functions are also called after a series and check the run kind themselves: the
        // embankment one then returns at once, and the footing one can still add the raft
        // stiffness table.
        if (kind == 0)
            AddFootingTables(tables, project);
        else
            AddEmbankmentTables(tables, project);
        return;
    }
    AddDeepTables(tables, project, *seriesSheet);
}

} // namespace OrvaExportDatas
