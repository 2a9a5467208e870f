// Any bytes as the parameter file "pescadin.fic" of a pile engine (the first byte chooses the
// engine: module_nembra, module_corvex, module_ostrel), read and run as the engine's program does
// in its folder, beside a deck. Whatever the file holds:
//  - it is read or refused with the reason, never a fault; the paths read are whole (no NUL,
//    not empty) and within the engine's folder when the file names them so, and none ends with the
//    end-of-file mark (0x1A) of an editor that ended the last line with it; a file whose lines end
//    in CR alone is refused, saying so;
//  - the run ends with the status of EngineFrame.h (0, 1 or 2), and a run that is not 0 says why
//    (on the console, or in the listing it writes);
//  - no output of the run goes over one of its inputs: the deck it names (the one beside it) and
//    the parameter file keep their bytes.
// A file that names a path with a '/' is passed over: the run would write where it names.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "engines/piles/EngineFrame.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolders.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"

namespace {

constexpr const char* kDeck = "1\n";

bool Whole(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    const std::string text = path.string();
    return text.find('\0') == std::string::npos && path.has_filename() && path.parent_path() == folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static fuzz::WorkFolder work("pescadin");
    if (!work.Ready())
        return 0;
    const piles::PileEngine engines[] = {piles::PileEngine::Nembra, piles::PileEngine::Corvex, piles::PileEngine::Ostrel};
    const piles::PileEngine engine = engines[data[0] % 3];
    const std::string parameters(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (parameters.find('/') != std::string::npos)
        return 0;
    const std::filesystem::path folder = work.Fresh();
    fuzz::WriteBytes(folder / piles::kParameterFileName, parameters);
    fuzz::WriteBytes(folder / "pieu.dat", kDeck);

    piles::EngineFiles files;
    std::string error;
    const bool read = piles::read_parameter_file(folder, engine, files, error);
    fuzz::Check(read == error.empty(), "a parameter file refused says why, one read says nothing");
    if (platform::LinesEndInCrAlone(parameters))
        fuzz::Check(!read && error.find("CR") != std::string::npos, "a file whose lines end in CR alone is refused, saying so");
    if (read) {
        for (const std::filesystem::path* path : {&files.deck, &files.listing, &files.second, &files.third})
            fuzz::Check(path->empty() || path->string().back() != '\x1a', "no path read ends with the end-of-file mark");
        fuzz::Check(Whole(files.deck, folder), "the deck path read is whole, within the folder");
        if (files.outputMode == 2 || engine == piles::PileEngine::Nembra)
            fuzz::Check(Whole(files.listing, folder), "the listing path read is whole, within the folder");
    }

    std::ostringstream console, printer;
    const int status = piles::run_pile_engine(engine, folder, console, printer);
    fuzz::Check(status == piles::kExitSuccess || status == piles::kExitStopped || status == piles::kExitFailures,
                "the exit status is 0, 1 or 2");
    if (status != piles::kExitSuccess) {
        bool said = !console.str().empty() || !printer.str().empty();
        if (read && !said && !files.listing.empty() && std::filesystem::is_regular_file(files.listing))
            said = fuzz::FileBytes(files.listing).find_first_not_of(" \r\n") != std::string::npos;
        fuzz::Check(said, "a run that exits non-zero says why");
    }
    if (read && platform::IsSameFile(files.deck, folder / "pieu.dat"))
        fuzz::Check(fuzz::FileBytes(files.deck) == kDeck, "no output goes over the deck");
    fuzz::Check(fuzz::FileBytes(folder / piles::kParameterFileName) == parameters, "no output goes over the parameter file");
    return 0;
}
