#pragma once
// Helpers for the companion programs that start an engine of the suite.
//
// - FindSuiteProgram("lumarel.orv"): the engine by absolute path, looked for in the program's
//   own folder, then in the suite's program folder just above it (build/bin/Lumarel/Lumarel
//   finds build/bin/lumarel.orv). Never searched through PATH or the current folder.
// - PrivateWorkFolder({"ORVA", "Lumarel"}): a per-user folder under $XDG_DATA_HOME for run-time
//   files (parameter files the engines read), created when missing and kept at mode 0700, so no
//   other user can put a file there that an engine would read.
// - RunFolder: a folder of its own, inside that work folder, for one run of an engine, so that two
//   windows running at once never read each other's parameter file, deck or results.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The absolute path of `fileName` in `ownFolder` or its parent (ProgramFolder() when empty),
// the first that holds a regular executable file; empty when neither does.
std::filesystem::path FindSuiteProgram(std::string_view fileName, const std::filesystem::path& ownFolder = {});

// DataHome() / sub-folders..., created when missing and set to mode 0700, by its absolute path
// (an engine works in it and is handed paths in it). Empty path, with the
// reason in `error`, when it cannot be created, is not a folder of its own (a symbolic link), or
// cannot be made private.
std::filesystem::path PrivateWorkFolder(std::initializer_list<std::string_view> subfolders, std::string* error = nullptr);

// A new folder of its own for one run of an engine, inside `workFolder` (private to the user), made
// with mode 0700 under a name no other run holds ("calcul-" and eight hex digits). The engine works in
// it; when the run ends (Finish, or the end of the object's life) the files of `kept` that it holds
// go to the work folder, replacing an earlier run's, so that what the run leaves is where a single
// run left it, and the folder goes with whatever else it holds.
//
//   platform::RunFolder run(workFolder, {"pescadin.fic"});
//   if (!run.Made()) return Refuse(run.Why("fr"));
//   ... write run.Path() / "pescadin.fic", start the engine in run.Path(), read its results ...
//   run.Finish();
class RunFolder {
public:
    RunFolder(std::filesystem::path workFolder, std::vector<std::string> kept);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool Made() const { return !path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }
    // Why no folder could be made, in `language`: no work folder, the system's reason, or no free name.
    std::string Why(const std::string& language) const;
    void Finish();

private:
    std::filesystem::path workFolder_;
    std::vector<std::string> kept_;
    std::filesystem::path path_;
    int errorNumber_ = 0;
};

}  // namespace platform
