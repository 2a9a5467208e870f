#pragma once
// The files a program keeps or reads for itself besides its documents: its settings (the INI file of
// platform::Settings, a unit, options or page-setup file), the user's logo. One that is missing says
// nothing (the usual state before its first write). One that is there but is not a readable regular
// file (a folder, a FIFO, a device, no read permission, far too large) is passed over, the program
// going on with what it takes without it, and is named in a warning, once a session for a file.
// The companion programs speak French: their warning is the default one; the main program and the
// viewer give the warning of their text table.
//
//   std::string bytes;
//   if (platform::ReadOwnFile(path, bytes, 4096) == platform::SettingsFileState::Read) ...
//   platform::CheckOwnFile(platform::Settings("ORVA", "Lumarel").File(), platform::Settings::kMaxFileBytes);

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/core/UserMessages.h"

namespace platform {

// Shows `message` for a file that is there but cannot be read (the French warning when none is
// given), unless a warning named that file already in this session.
void ReportSkippedOwnFile(const std::filesystem::path& path, const std::optional<UserMessage>& message = std::nullopt);

// ReadSettingsFile; a file that is there but is skipped is reported by ReportSkippedOwnFile with
// `skipped` (the French warning when none is given).
SettingsFileState ReadOwnFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes,
                              const std::optional<UserMessage>& skipped = std::nullopt);

// What ReadSettingsFile would find, without reading the content nor saying anything.
SettingsFileState ProbeSettingsFile(const std::filesystem::path& path, std::size_t maxBytes);

// The same check for a file that another reader takes (the settings library, the picture loader):
// its state only, reported as ReadOwnFile does.
SettingsFileState CheckOwnFile(const std::filesystem::path& path, std::size_t maxBytes,
                               const std::optional<UserMessage>& skipped = std::nullopt);

} // namespace platform
