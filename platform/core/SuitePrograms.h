#pragma once
// What the companion programs (Brisquet, Corvex, Lumarel) need to start their engines safely.
//
// - FindSuiteProgram: an engine is started by absolute path, never looked up through PATH or
//   the current folder: first in the companion's own folder, then in the suite's program folder
//   just above it (a companion installed in bin/Pescadin/ finds module_nembra.orv in bin/).
// - PrivateWorkFolder: the per-user folder for run-time files (parameter files, decks of unsaved
//   documents, engine outputs): $XDG_DATA_HOME (else ~/.local/share) followed by the given
//   sub-folders, created with mode 0700 so that other users can neither read the files nor
//   place their own there between a write and the engine's read.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The absolute path of `name` in `ownFolder` or in its parent folder, whichever holds an
// executable file of that name first; empty when neither does.
std::filesystem::path FindSuiteProgram(const std::filesystem::path& ownFolder, std::string_view name);

// The folder, created when missing (its missing parents too) and given mode 0700. Empty with
// the reason in `error` when it cannot be created, is not a folder, or belongs to another user.
std::filesystem::path PrivateWorkFolder(std::initializer_list<std::string_view> subfolders,
                                        std::string* error = nullptr);

} // namespace platform
