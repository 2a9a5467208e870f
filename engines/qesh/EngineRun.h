#pragma once
// calcul-qesh: one run over a card deck. The engine reads the problems of the deck one after
// the other (CardDeck.h), solves each beam-column (BeamColumn.h), and writes the listing, the
// station table and the two drawing-command figures.
//
// Two entry points, with no state kept between calls but the storage of the outputs (the main
// program's pile groups call them many times per calculation):
//
//   qesh::RunOutput out = qesh::RunDeck(deckText, settings);  // in memory, writes nothing
//
//   qesh::FileRunOptions opt;  opt.deckPath = "/path/job_Qesh.bqt";
//   qesh::RunOutput out = qesh::RunCalculQesh(opt);
//   // writes /path/job_Qesh.ls1 (always, with the messages of a failed run) and
//   // /path/job_Qesh.ls3 (only after a successful run: it is written under a temporary name
//   // and renamed at the end, and a stale one is removed at the start), and the figures
//   // (when opt.figures is set) to opt.figure1Path and opt.figure2Path.
//
// out.status is kRunOk (0) after a normal end, kRunDeckError when the deck is malformed or
// beyond the engine's limits (the listing says where), kRunFileError when a file cannot be
// read or written, kRunUsage for a bad command line; out.message tells why, in French as the
// listing (a file the system refused named with the reason, FileReasons.h). RunDeck's normal
// end can still carry a problem that found no equilibrium within its iterations (stations
// beyond the allowable deflection, or not closed, at the last one): see
// out.problems[i].solution and Converged (TABLE 7 of the listing says it too). RunCalculQesh
// fails such a run with kRunNotConverged, naming the problem: it writes the listing alone.
#include <string>
#include <string_view>
#include <vector>

#include "engines/qesh/BeamColumn.h"
#include "engines/qesh/CardDeck.h"
#include "engines/qesh/SolveOutcome.h"

namespace qesh {

enum RunStatus { kRunOk = 0, kRunDeckError = 1, kRunNotConverged = 2, kRunUsage = 3, kRunFileError = 4 };

// The console program's exit status for a run's status: 0 computed, 1 could not run (a deck or a
// file at fault), 2 a problem did not converge, 3 a bad command line.
int ExitStatus(int status);

struct RunSettings {
    std::string deckPath;       // shown in the figures' title block
    bool figures = true;        // compose the data and results figures after the problems
    bool listing = true;        // write the listing and the companion table; off, a run only
                                // fills the station table (and the figures when asked), and
                                // a failed run's message is in RunOutput::message alone
    bool stationTable = true;   // compose the station table's text; off, its rows are only in
                                // RunOutput::problems (a caller that reads them as values)
    bool figureMarkers = false; // MOTIF point markers in the figures (a viewer that knows them)
    std::string date;           // "dd/mm/yy  " for the figures' title block; empty: today
    std::string time;           // "hh:mm"; empty: now
};

struct ProblemOutcome {
    int number = 0;
    std::string title;  // 72 characters
    Constants constants;
    Solution solution;
    std::vector<StationResult> stations;  // -1 to N+1
    std::vector<StationValues> data;      // F, Q, S, T, R, P of stations -1 to N+1, as solved
    // What the solve established (JudgeSolve), judged once as the problem is solved: the listing's
    // notices, the engine's message and the main program's are written from it.
    SolveOutcome established;
};

struct RunOutput {
    int status = kRunOk;
    std::string message;        // why the run failed; empty after a normal end
    std::string listing;        // ".ls1"
    std::string stationTable;   // ".ls3"
    std::string companionTable; // ".ls2" (a scratch table, not written to disk)
    std::string figure1;        // data figure, drawing commands
    std::string figure2;        // results figure
    std::vector<ProblemOutcome> problems;

    RunOutput() = default;
    RunOutput(const RunOutput&) = default;
    RunOutput(RunOutput&&) noexcept = default;
    RunOutput& operator=(const RunOutput&) = default;
    RunOutput& operator=(RunOutput&&) noexcept = default;
    // The storage of the texts and problems goes back to the engine, which writes the next run of
    // this thread into it: a caller that makes its outputs anew for every run (and drops them
    // after it) costs the engine no new memory, as one that hands the same outputs back.
    ~RunOutput();
};

// The transverse loads of a problem, summed (LoadSums, SolveOutcome.h).
LoadSums SumLoads(const ProblemOutcome& problem);

// Why a run that ended is no result when one of its problems found no equilibrium within its
// iterations, as RunCalculQesh says it (kRunNotConverged): the first such problem and what it has
// (its outcome as the run judged it, ProblemOutcome::established), then the numbers of the others; empty
// when every problem converged.
std::string NonConvergence(const std::vector<ProblemOutcome>& problems);

RunOutput RunDeck(std::string_view deckText, const RunSettings& settings = {});
// The same run into `out`, whatever it held before: a caller that runs decks over and over
// hands the same output back and its texts are rewritten in the memory they hold.
void RunDeck(std::string_view deckText, const RunSettings& settings, RunOutput& out);

// The same runs over a deck given as the values of its cards (CardDeck.h): the outputs are those
// of a deck text whose cards read as these values.
RunOutput RunDeck(const DeckCards& deck, const RunSettings& settings = {});
void RunDeck(const DeckCards& deck, const RunSettings& settings, RunOutput& out);

// The deck path without trailing blanks, cut before the last "." of its file name (folder
// names are left alone); the whole path when the file name has no extension.
std::string OutputBaseName(std::string_view deckPath);

struct FileRunOptions {
    std::string deckPath;
    bool figures = true;
    bool figureMarkers = false;
    std::string figure1Path = "fort.96";
    std::string figure2Path = "fort.97";
};

RunOutput RunCalculQesh(const FileRunOptions& options);

// The console program: calcul-qesh.qsh DECK. The figures go to the files named by the
// environment variables FORT96 and FORT97, else to fort.96 and fort.97 in the current folder.
// Returns the exit status (ExitStatus of the run's status).
int CalculQeshMain(int argc, char** argv);

}  // namespace qesh
