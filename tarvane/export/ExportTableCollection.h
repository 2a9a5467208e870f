#pragma once
// The export tables of the last calculation and the CSV file they are written to.
//
// The main frame owns one collection. The calculation run empties it (Clear) before a
// calculation and, after a successful one, calls the builders below, which append their tables
// in the order of the calls. The CSV export command copies the collection for its dialog (the
// user may switch tables, columns and values off there) and writes the copy:
//
//   CExportTableCollection forDialog;
//   forDialog = mainCollection;                 // deep copy; the main collection never changes
//   path = CExportTableCollection::ProposedCsvPath(projectPath);
//   if (!forDialog.WriteCsvFile(path)) ...      // text 10163; the previous file is intact
//
// The file: bytes EF BB BF, then UTF-8 lines ending CR LF: the collection's title, its comment,
// an empty line, then every exported table (see ExportTable.h). It is written to a temporary file
// and renamed over the target only when complete, so a failed export never leaves a truncated
// file that looks whole.
//
// Builders only read what they are given (const references): building the tables of a project
// never changes the project or the result record. Every per-load-case or per-depth value is read
// through a bounds check; a value a result list lacks is written as an empty field.

#include "tarvane/export/ExportTable.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFondation;
class CFeuilleResultat;
class CValPressio;
class CPointReel;
class CResultatsOedoRemblai;
class CFondationProf;
class CResultatsLateraux;
class CTorseur;
class CFeuilleResultatSerie;
struct CCourbeRaideurRadier;

namespace OrvaExportDatas {

// One load-transfer row of the pile settlement sheet: 18 doubles (0 depth m, 4 Eb MPa,
// 5 mobilised friction kPa, 6 limit friction kPa, 7 force in the soil kN, 8 force in the pile kN,
// 9 stress in the soil kPa, 10 stress in the pile kPa, 11 stress increment kPa, 12 interface
// stress kPa, 13 force taken kN, 14 force remaining kN, 15 pile displacement mm, 16 soil
// displacement mm, 17 soil stress times k.tan(delta) kPa; 1 to 3 are not exported).
using LoadTransferRow = std::array<double, 18>;

class CExportTableCollection {
public:
    CExportTableCollection() = default;
    CExportTableCollection(const CExportTableCollection& other) { *this = other; }
    CExportTableCollection& operator=(const CExportTableCollection& other);
    ~CExportTableCollection() = default;

    void Clear();
    void AddTable(const CExportGenericTable& table) { tables.push_back(table.Clone()); }
    void SetTitle(const std::string& text) { title.value = text; }
    void SetComment(const std::string& text) { comment.value = text; }

    // The whole file's bytes (byte-order mark included).
    std::string CsvText() const;
    // Writes the file atomically. False when it could not be written completely; the previous
    // file at `path`, if any, is then left as it was and no temporary file remains.
    // `errorNumber`, when given, takes the system's error number of a failure (0 when none applies).
    bool WriteCsvFile(const std::string& path, int* errorNumber = nullptr) const;
    // The project file's path with the extension of its file name replaced by "csv" (added when
    // the name has none); empty for a project without a path.
    static std::string ProposedCsvPath(const std::string& projectPath);

    // ---- Soundings ----
    void AddPressioSoundingTable(const CValPressio& sounding, const std::string& formation);
    void AddPenetroSoundingTable(const CValPressio& sounding, const std::string& formation);
    void AddSPTSoundingTable(const CValPressio& sounding);
    void AddPeneDynSoundingTable(const CValPressio& sounding);
    void AddDeepPressioSoundingTableWithSuffix(const CValPressio& sounding, const std::string& suffix);
    void AddDeepPressioSoundingTable(const CValPressio& sounding) { AddDeepPressioSoundingTableWithSuffix(sounding, std::string()); }
    void AddDeepPenetroSoundingTableWithSuffix(const CValPressio& sounding, const std::string& suffix);
    void AddDeepPenetroSoundingTable(const CValPressio& sounding) { AddDeepPenetroSoundingTableWithSuffix(sounding, std::string()); }
    void AddGroupSoundingTable(const CValPressio& sounding);
    void AddInclusionSoundingTable(const CValPressio& sounding);
    // The c and phi values of a pile's sounding (c kPa, phi degrees, nature and formation of each point).
    void AddDeepCPhiSoundingTable(const CValPressio& sounding);

    // ---- Footings: load cases, bearing capacity, seismic check, settlements, raft ----
    // Under standard 5 (DTU 13.2) the bearing tables show the DTU members, else Fascicule 62's.
    void AddLoadCasesTable(const CFondation& footing, int refStressMethod, int standard, const CFeuilleResultat& result);
    void AddPressioBearingTable(const CFondation& footing, const CFeuilleResultat& result, int standard);
    void AddPressioBearingTableEC7(const CFondation& footing, const CFeuilleResultat& result);
    void AddPenetroBearingTable(const CFondation& footing, const CFeuilleResultat& result, int standard);
    void AddPenetroBearingTableEC7(const CFondation& footing, const CFeuilleResultat& result);
    // testKind 2 SPT, 3 dynamic penetrometer (Meyerhof members).
    void AddSPTBearingTable(const CFondation& footing, const CFeuilleResultat& result, int testKind);
    void AddDTUBearingTable(const CFondation& footing, const CFeuilleResultat& result);
    void AddTradBearingTable(const CFondation& footing, const CFeuilleResultat& result);
    void AddTradBearingTableEC7(const CFondation& footing, const CFeuilleResultat& result);
    void AddSeismicBearingCheckTable(const CFondation& footing, const CFeuilleResultat& result, bool seismicSoilFrictional);
    void AddSchmertmannSettlementTable(const CFondation& footing, int standard, const CFeuilleResultat& result);
    void AddSPTSettlementTable(const CFondation& footing, int standard, const CFeuilleResultat& result);
    void AddPressioSettlementTable(const CFondation& footing, int standard, bool useReloadingModulus, bool softLayer,
                                   const CFeuilleResultat& result);
    void AddRaftStiffnessTable(const std::vector<CCourbeRaideurRadier>& curves);

    // ---- Embankments ----
    void AddEmbankmentPointsTable(bool infinite, const std::vector<CPointReel>& points, const std::vector<double>& alone,
                                  bool withSurcharge, const std::vector<double>& surcharge, bool withPreloading,
                                  const std::vector<double>& preload);
    // secondaryStart: per point, the time (s) the secondary settlement starts, which is the time its
    // degree of consolidation is reached (secondaryStartUnit 0, secondaryStartValue that degree in %)
    // or the time the project gives (any other unit); 0 where it is never reached.
    void AddEmbankmentOedoTable(bool infinite, const std::string& tableTitle, const std::string& tableComment,
                                const std::vector<CPointReel>& points, const std::vector<double>& primary,
                                const std::vector<double>& secondaryStart, int secondaryStartUnit,
                                double secondaryStartValue, const std::vector<double>& targets,
                                const std::vector<int>& targetKinds, const std::vector<std::vector<double>>& timeToTarget,
                                const std::vector<double>& resultTimes, const std::vector<int>& resultTimeUnits,
                                const std::vector<std::vector<double>>& degree, const std::vector<std::vector<double>>& secondary,
                                const std::vector<std::vector<double>>& degreeByInstant = {}, double lastInstant = 0.0);
    // settlementUnit: the unit of the settlements as the calculation gives them ("(cm)" from pressuremeter
    // data, "(m)" from oedometric data).
    void AddEmbankmentSectionTable(const std::vector<double>& x, const std::string& settlementUnit,
                                   const std::vector<double>& alone, bool withSurcharge, const std::vector<double>& surcharge,
                                   bool withPreloading, const std::vector<double>& preload);
    // The three variants in the order alone, surcharge, preloading.
    void AddEmbankmentTimeTable(bool infinite, bool withSurcharge, bool withPreloading, const std::vector<CPointReel>& points,
                                const std::vector<double>& timeSteps, const std::array<const std::vector<double>*, 3>& primary,
                                const std::array<const std::vector<std::vector<double>>*, 3>& degree,
                                const std::array<const std::vector<std::vector<double>>*, 3>& secondary);
    void AddEmbankmentDepthTable(bool infinite, bool withSurcharge, bool withPreloading, const std::vector<CPointReel>& points,
                                 const std::vector<CResultatsOedoRemblai>& sublayers);
    void AddEmbankmentPressioDepthTable(bool infinite, const std::vector<CPointReel>& points, const std::vector<double>& depths,
                                        const CValPressio& sounding, const std::vector<std::vector<double>>& increment,
                                        const std::vector<std::vector<double>>& settlement, bool withSurcharge,
                                        const std::vector<std::vector<double>>& incrementSurcharge,
                                        const std::vector<std::vector<double>>& settlementSurcharge, bool withPreloading,
                                        const std::vector<std::vector<double>>& incrementPreload,
                                        const std::vector<std::vector<double>>& settlementPreload);

    // ---- Grids ----
    void AddEmbankmentIsoTable(const std::vector<double>& x, const std::vector<double>& y,
                               const std::vector<std::vector<double>>& grid, const std::string& settlementUnit);
    void AddCapStiffnessMatrixTable(const std::string& loadCaseLabel, const std::vector<std::vector<double>>& matrix);

    // ---- Deep foundations, pile groups, single laterally loaded pile ----
    void AddInclusionSettlementTable(const std::vector<LoadTransferRow>& rows);
    // The modulus is absent when the load transfer that gives it was not computed: the cell says so.
    // The bearing capacity of a pile from c and phi values: Qs, qp, Qp, Qu and the two design loads.
    void AddDeepCPhiBearingTable(const CFeuilleResultat& result);
    void AddInclusionFootingStep1Table(const std::vector<LoadTransferRow>& rows, std::optional<double> monolithicModulus);
    void AddInclusionFootingStep1PileTable(const std::vector<LoadTransferRow>& rows);
    // The seven profiles in the order: depths, qs, fsol, alpha, qs max (MPa) of the sounding, then
    // the depths and qs of the shaft-resistance profile.
    void AddSoilFrictionTableFromValues(int standard, const std::vector<double>& depths, const std::vector<double>& qs,
                                        const std::vector<double>& fsol, const std::vector<double>& alpha,
                                        const std::vector<double>& qsMax, const std::vector<double>& shaftDepths,
                                        const std::vector<double>& shaftQs, const std::string& suffix);
    void AddSoilFrictionTable(int standard, const std::vector<double>& depths, const std::vector<double>& qs,
                              const std::vector<double>& fsol, const std::vector<double>& alpha,
                              const std::vector<double>& qsMax, const std::vector<double>& shaftDepths,
                              const std::vector<double>& shaftQs)
    {
        AddSoilFrictionTableFromValues(standard, depths, qs, fsol, alpha, qsMax, shaftDepths, shaftQs, std::string());
    }
    void AddFrankZhaoSettlementTableFromValues(const std::vector<double>& depth, const std::vector<double>& pileModulus,
                                               const std::vector<double>& limitFriction, const std::vector<double>& mobilisedFriction,
                                               const std::vector<double>& forceTaken, const std::vector<double>& forceRemaining,
                                               const std::vector<double>& displacement, const std::string& suffix);
    void AddFrankZhaoSettlementTable(const std::vector<double>& depth, const std::vector<double>& pileModulus,
                                     const std::vector<double>& limitFriction, const std::vector<double>& mobilisedFriction,
                                     const std::vector<double>& forceTaken, const std::vector<double>& forceRemaining,
                                     const std::vector<double>& displacement)
    {
        AddFrankZhaoSettlementTableFromValues(depth, pileModulus, limitFriction, mobilisedFriction, forceTaken,
                                              forceRemaining, displacement, std::string());
    }
    // The same table for a curve that was not computed: its columns without a row, and in the line below
    // its title what `notComputed` says (that it was not computed, and why).
    void AddFrankZhaoSettlementNotComputedTable(const std::string& notComputed, const std::string& suffix);
    // Stiffness terms per pile: S11, S22, S26, S33, S35, S44, S53, S55, S62, S66.
    void AddPileMatricesTable(const std::string& loadCaseLabel, const CTorseur& loadCase, int pileCount,
                              const std::vector<std::vector<double>>& stiffnessTerms);
    // The profiles of one load case, per pile then per depth, in the order: depth; along w the
    // reaction modulus, moment, displacement, rotation, shear; the same along v; the resultant
    // moment, displacement, rotation and shear.
    void AddGroupPileTable(const std::string& loadCaseLabel, int pileCount,
                           const std::array<const std::vector<std::vector<double>>*, 15>& profiles);
    void AddLateralPileTables(const CFondationProf& pile, const CResultatsLateraux& results);
    // One "KEY_SERIE" table per block of the series sheet: the varied parameter and every result
    // column of the block (shown on the sheet or not), rows by the sheet's own row count. finalStep
    // becomes the sheet's pileModelFinal for piles of the deep module; suffix (a sounding number)
    // ends every title after " n°: ".
    void AddSeriesTables(CFeuilleResultatSerie& sheet, int module, int pointCount, int curveCount, int loadCaseCount,
                         bool secondParameter, int foundationKind, bool concreteCheck, bool severalLoadCases, bool finalStep,
                         const std::string& suffix);

    CExportCell<std::string> title;
    CExportCell<std::string> comment;
    std::vector<std::unique_ptr<CExportGenericTable>> tables;
};

// A number cell that is not finite: a value the calculation failed to give, which no output may carry
// (a cell the table gives no figure for, CExportNotGivenCell, is none). Named as an engineer finds it:
// the table's title, the column (its title; for a grid the X value, for a value table the value's
// title), the row (its number from 1, with the value of the table's first column; for a grid the Y
// value) and the value as printf writes it.
struct NonFiniteCell {
    std::string table;
    std::string column;
    std::string row;
    std::string value;
};
// The first such cell of every table (exported or not: the user chooses what to export only later), in
// table, row and column order; none when every number is finite.
std::optional<NonFiniteCell> FindNonFiniteCell(const CExportTableCollection& tables);

// Caption of a design situation of a pile or pile-group load case (codes 0 to 5 as for
// footings: SLS quasi-permanent, frequent, characteristic, ULS fundamental, accidental, seismic);
// empty for another code.
std::string DesignSituationText(int code);

// The CSV export command's write, once the user has confirmed the dialog: writes the dialog's
// copy of the collection and tells the user the outcome (text 10162, or text 10163 with the error
// icon when the file could not be written; the previous file is then intact).
bool ExportCsvFile(const CExportTableCollection& collection, const std::string& path);

} // namespace OrvaExportDatas
