// Any bytes as the parameter file "lumarel.fic" of lumarel.orv, read and run as the engine's
// program does in its folder. The input is the parameter file, then after a NUL byte the input
// file "etude.kzt" beside it. Whatever the parameter file holds:
//  - the run ends with a status of LumarelEngine.h, and a run that is not 0 says why;
//  - no output goes over an input: the parameter file and the input file keep their bytes;
//  - result numbers written are those of the input file the parameter file names (the engine
//    computes the file Lumarel named).
// A parameter file that names a path with a '/' is passed over: the run would write where it names.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engines/lumarel/LumarelEngine.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolders.h"

namespace {

// The engine takes a relative path from its current folder: the run's folder for one input, then
// the folder the process was in (the replay test runs other targets in the same process).
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder)
    {
        std::error_code ec;
        old_ = std::filesystem::current_path(ec);
        std::filesystem::current_path(folder, ec);
    }
    ~InFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path old_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::WorkFolder work("lumarel-fic");
    if (!work.Ready()) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = bytes.find('\0');
    const std::string parameters = bytes.substr(0, nul);
    const std::string input = nul == std::string::npos ? std::string() : bytes.substr(nul + 1);
    if (parameters.find('/') != std::string::npos) return 0;
    const std::filesystem::path folder = work.Fresh();
    fuzz::WriteBytes(folder / lumarel::kParameterFile, parameters);
    fuzz::WriteBytes(folder / "etude.kzt", input);

    lumarel::FolderRun run;
    {
        const InFolder in(folder);
        run = lumarel::RunLumarelInFolder(folder);
    }
    fuzz::Check(run.status >= lumarel::kSuccess && run.status <= lumarel::kFileError, "the status is one of the engine's");
    fuzz::Check(run.status == lumarel::kSuccess || !run.message.empty(), "a run that exits non-zero says why");
    fuzz::Check(fuzz::FileBytes(folder / lumarel::kParameterFile) == parameters, "no output goes over the parameter file");
    fuzz::Check(fuzz::FileBytes(folder / "etude.kzt") == input, "no output goes over the input file");
    const std::string results = fuzz::FileBytes(folder / "etude.out");
    if (!results.empty())
        fuzz::Check(results == lumarel::RunConsolidation(input).results, "the results are those of the input file named");
    return 0;
}
