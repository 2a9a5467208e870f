#pragma once
// The consolidation engine lumarel.orv as a library: a run reads the input file named by the
// parameter file of its folder, computes every load case and writes the listing (".res") and
// the result numbers (".out") beside the input.

#include <filesystem>
#include <string>

namespace lumarel {

// Exit status of a run: 0 only when every load case was computed from sound input.
enum ExitStatus {
    kSuccess = 0,
    kInputError = 1,        // input out of range or unreadable; the listing says which
    kComputationError = 2,  // a load case could not be computed; the listing says why
    kFileError = 3,         // parameter file, input or outputs could not be read or written
};

// Name of the parameter file that the consolidation program writes into the engine's folder;
// the upper-case spelling of older installations is read when it is absent.
inline constexpr const char* kParameterFile = "lumarel.fic";
inline constexpr const char* kParameterFileUpperCase = "LUMAREL.FIC";

struct EngineRun {
    int status = kSuccess;
    std::string listing;  // text of the ".res" file
    std::string results;  // text of the ".out" file
    std::string error;    // the first fault, for the console (empty on success)
};

// Computes a whole input file held in memory.
EngineRun RunConsolidation(const std::string& inputText);

// Output stem of an input path: the path up to its last ".kzt", or the whole path without one.
std::string OutputStem(const std::string& inputPath);

struct FolderRun {
    int status = kSuccess;
    std::string message;  // for the console: what failed, and where the listing is
};

// The engine's run from its current folder: parameter file, input, both outputs (each written
// whole or not at all; the result file is empty after an input error).
FolderRun RunLumarelInFolder(const std::filesystem::path& folder);

}  // namespace lumarel
