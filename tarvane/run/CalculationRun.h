#pragma once
// The "Lancer Calcul" command: from the project of the current mode to its results.
//
// It validates the mode and the data, has the project saved, empties the result record and the
// export tables, picks the computation object, checks that the sounding reaches the depth the
// methods need, runs the detailed calculation, and after a successful run switches to result mode,
// builds the export tables and writes the results file beside the project. It holds no window: what
// it needs of the program goes through CalculationRunHost, which the main window, the console
// program tarvane-calc and the tests implement. Messages go through platform::ShowMessage.
//
//   CalculationRunHost host;                  // or the main window's / a test double
//   if (!OnRunCalculation(document, host)) ... // the messages were shown; no results
//
// Every step works on the current project (the g_ names).

#include "tarvane/calc/shallow/FootingRun.h"
#include "tarvane/model/SoundingExtension.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCalcul;
class CCalculInclRig;
class CConfigSortie;
class CFeuilleResultat;
class CInclusionRigide;
class CProjet;
class CTarvaneDoc;
class CValImposees;
class CValPressio;
struct SoundingValue;
namespace OrvaExportDatas {
class CExportTableCollection;
}

// What the run asks of the program around it. Every member has a default that does nothing, so a
// host overrides only what it has.
class CalculationRunHost {
public:
    virtual ~CalculationRunHost() = default;

    // The progress window (CPopup::ShowAt / Hide on g_DialBarreProgression).
    virtual void ShowProgress() {}
    virtual void HideProgress() {}

    // The extrapolation dialog (CDialAjoutVal): the user extends `sounding` below its deepest point
    // toward `requiredDepth`. False when the user cancelled, which ends the calculation. The default
    // is what the dialog's OK gives with its fields as they open: two points carrying the values of
    // the deepest point (ExtendSoundingWithDeepestValues).
    virtual bool OfferSoundingExtension(CValPressio& sounding, double requiredDepth, const std::string& explanation);

    // Detailed-note pages and the pile settlement sheet (the sheets implement them). Before the note
    // pages are sized the sheet's shown flag, page count and record are cleared (every run).
    virtual void ClearPileSettlementSheet() {}
    // `count` note pages each pointing at the main record (load cases of a footing) or, for
    // `seriesCopies` > 0 (series only), at the main record and the series copies; the first takes the
    // detailed-notes flag as its shown flag. Called with 0 at the start of every run, before the step
    // records of a former series are dropped.
    virtual void SetNotePages(int /*count*/, int /*seriesCopies*/) {}
    // Pile groups: one note page per load case and pile (load cases outer), the first taking the
    // detailed-notes flag. A single laterally loaded pile: one page per load case, then one per
    // soil-displacement case, all shown.
    virtual void SetPileGroupNotePages(int /*loadCases*/, int /*piles*/) {}
    virtual void SetLateralPileNotePages(int /*loadCases*/, int /*soilCases*/) {}
    // Piles and rigid inclusions: the pile settlement sheet is shown (one page, the main record) and
    // the note pages are numbered after it.
    virtual void ShowPileSettlementSheet() {}
    // Result menu and toolbar, dashboard texts, layout pending, repaint.
    virtual void SwitchToResultMode() {}
    // The pile settlement sheet's table, written at the head of the results file: by default the
    // table of the current project's sheet, whichever window or console runs the calculation.
    virtual std::string PileSettlementCurves();

    // The export tables of the frame: emptied at the start of a run, built after a successful one.
    virtual void ClearExportTables() {}
    virtual void BuildExportTables(const CProjet& /*project*/) {}
    // The tables built, which the run looks through before it ends (a value that is no number fails it);
    // null for a host that keeps none.
    virtual const OrvaExportDatas::CExportTableCollection* BuiltExportTables() const { return nullptr; }

    // Long runs (series, probabilistic approach): `done` runs of `total` are finished. Called on the
    // thread of the command.
    virtual void ReportProgress(int /*done*/, int /*total*/) {}
    // Asked between runs on the thread of the command: true ends the run as a failed step would, the
    // project as it was before the run.
    virtual bool CancelRequested() { return false; }

    // Whether the files the run writes beside the project (results file, contour picture) are the
    // document's generated files, deleted with the project (the program), or kept (the console run).
    virtual bool GeneratedFilesAreTemporary() { return true; }
    // Whether the run writes its files beside the project at all. Printing from the command line
    // only wants the pages: its run writes no results file, and the files the pages need (contour
    // picture, engine deck) go to the user's data folder, so that the files beside the project (an
    // earlier results file, a picture of tarvane-calc) stay as they were.
    virtual bool WritesBesideProject() { return true; }

    // Whether a person answers the run's questions. Without one (the console program, printing from
    // the command line) the project file is never written by the run.
    virtual bool PersonPresent() { return true; }
    // A file the run had to write beside the project could not be written (a message said why).
    virtual void OutputNotWritten(const std::filesystem::path& /*path*/) {}
    // Called once the results are presented: whether every page the host shows draws numbers only (see
    // HoldsNonFiniteWord). A host that draws pages names the first that does not in a message; the run
    // then fails. A host without pages has nothing to look at.
    virtual bool ResultPagesShowNumbers() { return true; }
};

// Whether a text shows "nan" or "inf" where a number stands, as printf writes a number that is not one
// ("= -nan kPa", "(inf)", "\tINF"); never a part of a word or a name ("Infini", "Nanterre",
// "berm_inf.tvx", "inf.tvx") nor the stiffness tables' "Inf.". The user's own texts (the project's file
// name, its title block, its names), `ownTexts`, are no numbers whatever they hold.
bool HoldsNonFiniteWord(const std::string& text, const std::vector<std::string>& ownTexts = {});

// The command. True when the calculation ran and its results are shown; false when a check refused
// it, the user cancelled, or a step failed (each has shown its message). Without a person (the console
// program, printing from the command line) a project read from a damaged file is not computed: its
// unread values would be computed as defaults.
bool OnRunCalculation(CTarvaneDoc& document, CalculationRunHost& host);

// ---- Steps, exposed for the hosts and the tests ----

// Validation of the mode and the data, in the order of the command's checks. Non-blocking warnings
// are shown as they are met; the first blocking fault is shown and false is returned.
bool ValidateCalculation();
// A footing or an embankment of the shallow module computed on pressuremeter, penetrometer or SPT data
// with a soil that weighs nothing: a unit weight before or after works (the soil parameters) that is
// not above 0, as a project whose parameters were never given holds. The run says so and goes on; the
// dashboard says so beside its "Paramètres".
bool SoilUnitWeightsMissing(const CProjet& project);
// The checks of ValidateCalculation that refuse the data a calculation reads (depths, lengths and
// sections of the structure, the eccentricity of the footing's load cases, the soundings), without the
// warnings that only inform. ValidateCalculation ends with them.
bool CheckRunData();
// The same checks on one run of a series or of the probabilistic approach, whose values the current
// project holds (its working copies): the run is checked as the single calculation it is, and a refusal
// shows `heading` above its message, which names the run's value. An empty heading adds none (the runs
// on other threads than the command's, whose messages a collector of their own heads).
bool CheckRunOfCopy(const std::string& heading);
// The same with a heading made only for a message shown (none when `heading` is empty).
bool CheckRunOfCopy(const std::function<std::string()>& heading);
// The same for a run that moved one value of a sounding alone from data that pass CheckRunOfCopy: only
// the checks that read that value, as CheckRunOfCopy judges it, without a heading.
bool CheckRunOfCopy(const SoundingValue& moved);

// The depth the methods of the mode need of the sounding in use.
struct RequiredDepth {
    int soundingKind = -1;   // store kind of the sounding checked; -1 when the mode has none
    double depth = 0.0;      // m below the natural ground
    int textId = 0;          // explanation of the rule that set the depth; 0 when none applied
    std::string explanation; // that text, formatted with the value
    bool extensionOffered = false; // the extrapolation dialog has fields for this mode
};
// Without `explained` the explanation stays empty (the checks of every run need the depth only).
RequiredDepth ComputeRequiredDepth(bool explained = true);

// The computation object of the mode (module, test kind, structure): null for the modes that have
// their own run (pile groups, single laterally loaded piles), stone columns and rigid inclusions until
// their computations join, and oedometric data in the deep module.
std::unique_ptr<CCalcul> MakeComputationForMode();

// The sounding depth check: false only when the user cancelled the extension.
bool CheckSoundingDepth(CalculationRunHost& host);

// Two points below the deepest point of `sounding` (its depth + 0.01 and the required depth + 0.01)
// carrying `fields` in the current mode, the probabilistic lists of the sounding following them.
// A sounding without room for both points changes not at all: the user is told (10099) and the
// result is false, which ends the calculation as a cancel does.
bool ExtendSounding(CValPressio& sounding, double requiredDepth, const SoundingExtensionFields& fields);
// The same with the values of the deepest point, as the extrapolation dialog's OK adds them with its
// fields untouched.
bool ExtendSoundingWithDeepestValues(CValPressio& sounding, double requiredDepth);

// One detailed calculation of the current mode on the chosen object; false when a step failed (it
// showed its message) or the mode has no detailed calculation. A file of the run that could not be
// written (the contour picture of an embankment) is given to `host`, when there is one. `steps` other
// than All makes part of a footing's calculation (RunFootingCalculation), and is false in any other mode.
bool RunDetailedCalculation(CCalcul& calcul, const std::filesystem::path& projectFile,
                            CalculationRunHost* host = nullptr, FootingSteps steps = FootingSteps::All);

// Rigid inclusions on the records given (the detailed calculation passes the project's, a series its
// working copies): the load transfer into the pile settlement sheet's three row lists, then the
// bearing checks. The inclusion's section formulas must be evaluated. False after the failing step's
// message.
bool ComputeRigidInclusionSteps(CCalculInclRig& calcul, CFeuilleResultat& res, const CInclusionRigide& inclusion,
                                const CValPressio& sounding, const CValImposees& imposed, const CConfigSortie& config);

// The results file of the last run: the bytes and the file beside the project. WriteResultsFile
// returns the path written (empty for a project without a path or a file that could not be written,
// which a message reports: the previous file, if any, is then left whole).
std::string ResultsFileText(CalculationRunHost& host);
std::filesystem::path WriteResultsFile(CTarvaneDoc& document, CalculationRunHost& host);
