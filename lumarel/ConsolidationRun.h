#pragma once
// The calculation run of a consolidation study: the engine input (.kzt beside the study), the
// engine's runs, their results read back, and the series that repeat the engine along the
// calculation abscissae and the settlement profile of trapezoidal fills and over 100 instants
// for settlement against time.
//
// The series always work on a copy of the study: the user's load cases, periods and abscissae
// are never changed by a run, whatever happens to it.

#include "lumarel/LumarelStudy.h"
#include "lumarel/ResultatsTassement.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace lumarel {

// "Impossible de préparer le dossier de travail du calcul %s : %s. …": the work folder, the reason.
inline constexpr int kWorkFolderRefusedText = 51300;

// One run of the engine on an input text for the input path `kztPath`. Both implementations
// leave the same .kzt, .res and .out beside the study.
struct EngineOutcome {
    bool ok = false;
    std::string results;  // the text of the .out file
    std::string message;  // why the run failed, for the user
    std::string listing;  // the listing this run wrote (empty when it wrote none)
    std::string resultsFile;  // the .out this run wrote (empty when its numbers stayed in memory)
};

class ConsolidationEngine {
public:
    virtual ~ConsolidationEngine() = default;
    // `keepFiles`: the run's files are the ones the user finds afterwards (the run of the study
    // itself, not of a series' truncated history or profile point); a failed run always leaves
    // its files.
    virtual EngineOutcome Run(const std::string& kztPath, const std::string& inputText, bool keepFiles) = 0;
};

// The engine lumarel.orv started as a process for every run: the input written to `kztPath`,
// its path in lumarel.fic in `workFolder` (the engine's current folder), the .out read back.
class ProcessConsolidationEngine : public ConsolidationEngine {
public:
    ProcessConsolidationEngine(std::filesystem::path engine, std::filesystem::path workFolder)
        : engine_(std::move(engine)), workFolder_(std::move(workFolder)) {}
    EngineOutcome Run(const std::string& kztPath, const std::string& inputText, bool keepFiles) override;

private:
    std::filesystem::path engine_;
    std::filesystem::path workFolder_;
};

// The engine's library called in the program: the same computation and the same files, without
// a process per run (a series runs the engine hundreds of times).
class InProcessConsolidationEngine : public ConsolidationEngine {
public:
    EngineOutcome Run(const std::string& kztPath, const std::string& inputText, bool keepFiles) override;
};

// The run's progress window; stepped once per engine run of a series.
class RunProgress {
public:
    virtual ~RunProgress() = default;
    virtual void Show(int range) = 0;
    virtual void Step() = 0;
    virtual void Hide() = 0;
};

inline constexpr int kCurvePoints = 100;
inline constexpr int kProfilePoints = 100;

struct ConsolidationResults {
    CResultatsTassement engine;                   // the last engine run
    CResultatsTassement page;                     // the plain run (no trapezoidal fill)
    std::vector<CResultatsTassement> byAbscissa;  // one per calculation abscissa of the first trapezoidal fill
    std::vector<double> abscissae;
    bool profileShown = false;
    double profileFrom = 0.0, profileTo = 0.0;    // m
    std::array<double, kProfilePoints> profile{};  // combined final settlement of the cases, m
    int curveCount = 0;
    std::array<std::array<double, kCurvePoints>, 3> curves{};  // settlement at T(0)..T(99), m
    int engineRuns = 0;
};

struct RunOutcome {
    bool ok = false;
    std::string message;  // why it failed
    ConsolidationResults results;
};

// The run writes its engine input, listing and result numbers beside the study (.kzt, .res, .out).
// The one of them that is the study itself (a study saved as "etude.out", or an output that is a
// link to the study), which a run would destroy; empty when none is.
std::string RunOutputThatIsTheStudy(const std::string& studyPath);
// Why a run is refused when one of its outputs is the study, with the advice that fits: a study
// named like an output is saved under a .qvd name; an output that is only another name of the
// study (a link beside it) is the one to remove or rename, the study's own name being right.
// Empty when no output is the study.
std::string RunOverStudyRefusal(const std::string& studyPath);

// The instants of the settlement-against-time curves: 1.25^k s for k < 99, 100 years at 99.
double SettlementTimeAt(int k);

// Reduces the load history of `study` to what is applied up to the instant t (s): cases that end
// before t keep one period (their last), the case running at t gets one period of t - acc (acc:
// the time its predecessors took) and the later ones are dropped. Returns the number of cases to
// write to the engine input.
int TruncateLoadHistory(LumarelStudy& study, double t);

// Stress increments of every trapezoidal fill at its calculation abscissa; from the second fill
// on, the part common with the first is taken off.
void EvaluateTrapezoidalFills(LumarelStudy& study);

// The whole run of a checked study. `kztPath` is the engine input beside the study.
RunOutcome RunConsolidationStudy(const LumarelStudy& study, const std::string& kztPath, ConsolidationEngine& engine,
                                 RunProgress* progress = nullptr);

}  // namespace lumarel
