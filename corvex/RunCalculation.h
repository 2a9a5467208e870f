#pragma once
// "Lancer le calcul": the engine of the current mode run on the current problem.
//
// Validation first; then the previous outputs are deleted, a folder of the run's own is made in
// the user's private work folder, the parameter file pescadin.fic is written there and the deck
// beside the document (in the run's folder for a document never saved, or holding changes not saved
// yet: the saved deck is half of the saved problem and only a save replaces it; beside a saved,
// unchanged problem only where the records the engine reads change, so that the engine otherwise
// reads the saved deck as it is, a write-protected one included, CR LF line ends or none after its
// last line alike, and a deck to replace that the user write-protected is
// kept: the problem saved under another name, or no run, said so), the engine is
// started by absolute path with the run's folder as its current folder, and the window is repainted
// every 500 ms while it runs; its listing and result files are written beside the deck. Two windows
// running at once thus never read each other's files. When the run ends, what it wrote in its folder
// goes to the work folder (pescadin.fic naming the deck and results there), where a single run leaves
// it, and its messages name the files there. A run in the work folder
// deletes the results of earlier runs beside the saved problem, so that no file there
// contradicts the sheet. The results are read back only when the engine ended normally; the
// result flags are set only when everything the sheet draws was read. The document (.car) is
// written by a run only for a bending-pile problem read from a file of the first version: its
// header, announcing the deck's current form, is written with the deck, both or neither. A run
// whose output would be the document or the deck (a problem named "x.dat", an output that is a
// link to either) is refused before anything is written.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class ProcessRunner;
}

namespace corvex {

struct CorvexProblem;

struct RunSetup {
    std::filesystem::path workFolder;     // pescadin.fic and the files of unsaved documents
    std::filesystem::path programFolder;  // where the engines are looked for (then its parent)
    platform::ProcessRunner* runner = nullptr;  // nullptr: the current runner
    std::function<void()> whileWaiting;   // called every 500 ms while the engine runs
    // The problem holds changes not saved yet: its deck and results go to the work folder under
    // the document's name, and the saved files beside the .car are left as they were saved.
    bool documentModified = false;
    // Offered when a file the run must replace beside the saved problem is write-protected and the
    // user chose to save the problem under another name: saves it (asks the name, writes the files,
    // the problem then named so and unchanged); true when it did, and the run goes on there.
    std::function<bool()> saveAs;
};

enum class RunOutcome {
    Refused,       // validation or a file could not be prepared: nothing started
    EngineFailed,  // the engine could not start, failed, or left no result: reported
    ResultsRead,   // the results are in the problem and the flags say so
};

// The engine of a mode ("module_corvex.orv", ...).
const char* EngineName(int mode);

// The files of a run of the problem (deck, listing, result files), from its document path.
struct RunFiles {
    std::filesystem::path deck;
    std::filesystem::path listing;  // .lis, .ou1 or .out
    std::filesystem::path second;   // .dep (Corvex) or .ou2 (Nembra)
    std::filesystem::path third;    // .mom (Corvex)
    std::string parameterFile;      // the text of pescadin.fic
    // Results of an earlier run beside the saved problem, deleted by a run in the work folder.
    std::vector<std::filesystem::path> staleResults;
};
// False with the reason when a path cannot be handed to the engine (longer than its 200-column
// records, or holding a line end or a trailing blank that the engine would read otherwise), or
// when an output of the run would be one of its inputs: the problem file, the deck the engine
// reads, or pescadin.fic (by device and inode, so a link or a second name counts too).
bool PrepareRunFiles(const CorvexProblem& problem, const std::filesystem::path& workFolder, bool inWorkFolder,
                     RunFiles& files, std::string& error);

RunOutcome RunCalculation(CorvexProblem& problem, const RunSetup& setup);

}  // namespace corvex
