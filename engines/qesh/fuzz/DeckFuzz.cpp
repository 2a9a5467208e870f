// Any byte string as a card deck, on the road of the console program calcul-qesh.qsh: the deck is
// a file, the run writes its outputs beside it and ends with the program's exit status. Never a
// crash, a hang or a read out of bounds, and the status says what the files hold:
// - 0: every problem computed and converged; the listing, a station table and the two figures
//   (which res-qesh reads) are written;
// - 1: the run could not go on (the deck at fault, or beyond the engine's limits): it says why, its
//   listing ends with "execution interrompue", and no station table nor figure is left;
// - 2: the run went to its end but a problem found no equilibrium: it names the problem, its
//   listing says what did not converge (or where its result does not balance), and no station
//   table nor figure is left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engines/qesh/DrawingCommandReader.h"
#include "engines/qesh/EngineRun.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolders.h"

namespace {

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    static fuzz::WorkFolder work("qesh-deck");
    fuzz::Check(work.Ready(), "a work folder for the decks");
    const fs::path folder = work.Fresh();
    qesh::FileRunOptions options;
    options.deckPath = (folder / "deck.bqt").string();
    options.figure1Path = (folder / "fort.96").string();
    options.figure2Path = (folder / "fort.97").string();
    fuzz::WriteBytes(options.deckPath, std::string(reinterpret_cast<const char*>(data), size));

    const qesh::RunOutput out = qesh::RunCalculQesh(options);
    const int status = qesh::ExitStatus(out.status);
    fuzz::Check(status == 0 || status == 1 || status == 2, "the exit status is 0, 1 or 2");
    fuzz::Check(fs::exists(folder / "deck.ls1"), "every run writes its listing");
    const std::string listing = fuzz::FileBytes(folder / "deck.ls1");
    const bool table = fs::exists(folder / "deck.ls3");
    const bool figures = fs::exists(options.figure1Path) || fs::exists(options.figure2Path);
    const bool converged = std::all_of(out.problems.begin(), out.problems.end(),
                                       [](const qesh::ProblemOutcome& p) { return qesh::Converged(p.solution); });
    if (status == 0) {
        fuzz::Check(out.message.empty(), "a run that exits 0 has nothing to say");
        fuzz::Check(!out.problems.empty() && converged, "a run that exits 0 computed its problems to an equilibrium");
        fuzz::Check(table && !fuzz::FileBytes(folder / "deck.ls3").empty(), "a run that exits 0 writes its station table");
        qesh::DrawingStore store;
        fuzz::Check(qesh::ReadDrawingCommands(fuzz::FileBytes(options.figure1Path), 0, store).ok,
                    "res-qesh reads the data figure of a run that exits 0");
        fuzz::Check(qesh::ReadDrawingCommands(fuzz::FileBytes(options.figure2Path), 1, store).ok,
                    "res-qesh reads the results figure of a run that exits 0");
        return 0;
    }
    fuzz::Check(!out.message.empty(), "a run that exits non-zero says why");
    fuzz::Check(!table && !figures, "a run that exits non-zero leaves no station table nor figure");
    if (status == 1) {
        fuzz::Check(EndsWith(listing, "execution interrompue\r\n"), "the listing of a run that exits 1 says it stopped");
        return 0;
    }
    fuzz::Check(!converged, "a run that exits 2 has a problem without equilibrium");
    fuzz::Check(listing.find("***** MAX ALLOWABLE DEFLECTION EXCEEDED") != std::string::npos ||
                    listing.find("***** SOLUTION *** NOT *** CLOSED") != std::string::npos ||
                    listing.find("***** SOLUTION NOT IN EQUILIBRIUM") != std::string::npos,
                "the listing of a run that exits 2 says what did not converge");
    return 0;
}
