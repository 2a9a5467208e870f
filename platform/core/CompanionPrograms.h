#pragma once
// Helpers for the companion programs that start an engine of the suite.
//
// - FindSuiteProgram("lumarel.orv"): the engine by absolute path, looked for in the program's
//   own folder, then in the suite's program folder just above it (build/bin/Lumarel/Lumarel
//   finds build/bin/lumarel.orv). Never searched through PATH or the current folder.
// - PrivateWorkFolder({"ORVA", "Lumarel"}): a per-user folder under $XDG_DATA_HOME for run-time
//   files (parameter files the engines read), created when missing and kept at mode 0700, so no
//   other user can put a file there that an engine would read.
// A run's own folder inside that work folder: RunFolder.h.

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

}  // namespace platform
