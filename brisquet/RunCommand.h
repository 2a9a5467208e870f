#pragma once
// "Lancer le calcul": the deck goes to calcul-qesh, whose two figures res-qesh then shows.
//
// The three programs meet in a folder of the window's own (platform::RunFolder) inside Brisquet's
// per-user work folder ($XDG_DATA_HOME/ORVA/Brisquet, mode 0700), so that two windows that run at
// once never read each other's files: calcul-qesh gets the deck's path as its argument and writes
// its data and results figures where FORT96 and FORT97 name them there (brisqtemp.gra1,
// brisqtemp.gra2); qesh.fic there holds the deck's path (the title res-qesh shows), then 2 and the
// paths of the listings .ls1, .ls2 and .ls3 beside the deck; res-qesh gets the folder as its
// argument. Both programs are started by absolute path and waited for; the figures are removed
// afterwards, and the run's qesh.fic goes to the work folder, where the last run's stays.
// The run is the document as shown: a document whose file does not read as it (changes not saved,
// a file changed on disk since it was read) is saved first (a document without a name is written to
// the window's folder, its listings beside it, until the window closes), and one that its file reads
// as is run from that file as it is on disk, whatever the file's mode, without writing it; a deck that
// fails the validation, or whose name would make an output of the run the deck itself or another
// file Brisquet reads (its settings), is not run (the message says why), and the viewer is
// started only after an engine run that ended well and wrote both figures. A run in which a step
// found no equilibrium (calcul-qesh's status 2) is said with the engine's own reason, as it words it
// on its error stream (which step, why: the share of the load the supports carry, the allowable
// deflection passed by the equilibrium under the whole load, ...), the listing named for the engineer
// to read; its figures are not shown.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "brisquet/ProblemTables.h"
#include "platform/core/Process.h"

namespace brisquet {

// The document as the run sees it.
class RunDocument {
public:
    virtual ~RunDocument() = default;
    // The document's file, empty when it has never been saved.
    virtual std::filesystem::path DeckPath() const = 0;
    // Writes the tables to the document's file when the run must (they hold changes not saved that
    // change its bytes), and only then; false with the reason.
    virtual bool SaveForRun(std::string* error) = 0;
};

struct RunSettings {
    std::filesystem::path workFolder;    // per user, mode 0700
    std::filesystem::path runFolder;     // the window's own, inside workFolder (platform::RunFolder)
    std::filesystem::path engine;        // calcul-qesh.qsh, absolute; empty when not found
    std::filesystem::path viewer;        // res-qesh.orv, absolute; empty when not found
    std::filesystem::path settingsFile;  // Brisquet's settings (recent files, last folder), read back
};

// The settings of the installed programs: the work folder, calcul-qesh and res-qesh found
// beside Brisquet or in the suite's folder above it (the run folder is the window's to make).
// False with the message when the work folder cannot be had.
bool DefaultRunSettings(RunSettings& settings, std::string* message);

// Why the window's run folder could not be made in `workFolder` (the system's error number, EEXIST
// when no free name was left): the message shown, the run not started.
std::string RunFolderRefusal(const std::filesystem::path& workFolder, int errorNumber);

enum class RunOutcome { Shown, NotValid, Missing, FileError, EngineFailed, NotConverged, ViewerFailed };

// The last line of the message of a run refused before the engine was started.
std::string RunNotStarted();
// Why a run was not started when the document's deck could not be written to its file `deck` (the
// user declined to save it under another name): the engine would compute the file, not the document.
// `modified`: the window holds changes not saved; else the file holds another deck than the window
// (another program changed it since it was opened). A deck whose folder is no longer there (removed
// or moved) is said so, whichever.
std::string ChangesNotSavedRefusal(const std::filesystem::path& deck, bool modified = true);

// The five lines of qesh.fic for a deck.
std::vector<std::string> QeshFicLines(const std::string& deckPath);
// Writes them into `file` as the run does (the viewer's title is the first); false, and `error`,
// when it could not.
bool WriteQeshFic(const std::filesystem::path& file, const std::string& deckPath, std::string* error);

// The whole command; every failure is shown with its message. `whileWaiting`, when given, is
// called every tenth of a second while the engine or the viewer runs (the window repaints).
RunOutcome RunCalculation(DeckTables& tables, RunDocument& document, const RunSettings& settings,
                          platform::ProcessRunner& runner, const std::function<void()>& whileWaiting = {});

}  // namespace brisquet
