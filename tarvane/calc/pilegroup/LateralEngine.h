#pragma once
// One run of the lateral-pile engine calcul-qesh over a card deck, giving back its station table.
//
// The pile-group method runs the engine many times per pile and per pass (hundreds of thousands of
// runs in a large calculation), so by default the engine runs in this process: the deck goes to the
// engine library as text, the same bytes the engine program reads, and the station table comes back
// as the values its W and M fields read as, without the text being composed. When the user asks to
// keep the engine's files, the table's text is composed too, and the deck and the table are written
// under the deck path (deck, then "ls3" in place of the deck's last three characters), the same bytes
// the engine program writes.
//
// The separate-process path starts the installed engine program by its absolute path with the deck
// path as its one argument, in a per-user work folder (the child's current folder only: the figures
// it writes land there, never in the program folder, and are removed after the run), waits at most
// the deadline and kills the child when it is still running, before any of its file names is used
// again.
//
//   InProcessLateralEngine engine;
//   LateralEngineRun run = engine.Run(deckText, "/projets/pont_Qesh.bqt");
//   if (!run.ok) ... run.message says why (engine refused the deck, no table, time-out...)
//   run.stationTable.empty() ? ReadStationValues(run.deflections, run.moments, ...)
//                            : ReadStationTable(run.stationTable, ...);
//
// A run that does not give a complete station table is a failure: the caller never reads zeros as a
// solution.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ProcessRunner;
}
struct LateralDeckData;

struct LateralEngineRun {
    bool ok = false;
    std::string stationTable; // the ".ls3" text; empty when the run gave the values below instead
    // The W and M columns of the table's rows (stations -1 to n + 1) as the single-precision values
    // that the text reads as: the in-process engine gives these without composing the text.
    std::vector<float> deflections;
    std::vector<float> moments;
    std::string message;      // why the run failed (for the user message); empty when ok
};

class LateralEngine {
public:
    virtual ~LateralEngine() = default;
    // Runs the deck. `deckPath` names the deck file (the engine's table and listing are named after it).
    virtual LateralEngineRun Run(std::string_view deck, const std::filesystem::path& deckPath) = 0;
    // Runs the deck of `data` (LateralDeck.h): by default its text through Run.
    virtual LateralEngineRun RunData(const LateralDeckData& data, const std::filesystem::path& deckPath);
};

// The engine library called in this process. Without kept files the engine composes no text: the W
// and M of each station come back as the values their fields of the table read as (the same digits,
// rounded to the same floats), and a deck's data go to the engine as the values its cards read as,
// without the deck's text (the same run to the last bit). The engine's outputs are kept by the
// thread from one run to the next.
class InProcessLateralEngine : public LateralEngine {
public:
    // keepFiles: also write the deck and the station table under the deck path.
    explicit InProcessLateralEngine(bool keepFiles = false) : keepFiles_(keepFiles) {}
    LateralEngineRun Run(std::string_view deck, const std::filesystem::path& deckPath) override;
    LateralEngineRun RunData(const LateralDeckData& data, const std::filesystem::path& deckPath) override;

private:
    bool keepFiles_;
};

// The engine program started as a separate process.
class ProcessLateralEngine : public LateralEngine {
public:
    // program: absolute path of calcul-qesh.qsh; workFolder: the child's current folder (per user).
    // The deck, listing and tables are deleted after a successful run unless keepFiles is set.
    ProcessLateralEngine(platform::ProcessRunner& runner, std::filesystem::path program,
                         std::filesystem::path workFolder,
                         std::chrono::milliseconds deadline = std::chrono::milliseconds(60000), bool keepFiles = false);
    LateralEngineRun Run(std::string_view deck, const std::filesystem::path& deckPath) override;

private:
    platform::ProcessRunner& runner_;
    std::filesystem::path program_;
    std::filesystem::path workFolder_;
    std::chrono::milliseconds deadline_;
    bool keepFiles_;
};

// The engine's output file of a deck: the deck path less its last three characters followed by
// `suffix` ("ls1", "ls2", "ls3"); a deck path of three characters or fewer gets the suffix appended.
std::filesystem::path EngineOutputPath(const std::filesystem::path& deckPath, std::string_view suffix);

// The single-precision value that the station table's field of `value` reads as (the engine's E15.6
// field: six significant digits rounded as the engine rounds them, read back to the nearest float),
// without composing the field's text where the digits allow. False for a field that the table's
// reading refuses.
bool TableFieldValue(double value, float& out);

// The engine used by the lateral analyses when the caller names none: the in-process engine.
LateralEngine& DefaultLateralEngine();
