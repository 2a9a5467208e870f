#pragma once
// The files a program keeps or reads for itself besides its documents: its settings (the INI file of
// platform::Settings, a unit, options or page-setup file), the user's logo. One that is missing says
// nothing (the usual state before its first write). One that is there but is not a readable regular
// file (a folder, a FIFO, a device, no read permission, far too large) is passed over, the program
// going on with what it takes without it, and is named in a warning (text 45300 of the program's
// text lookup), once a session for a file.
//
//   std::string bytes;
//   if (platform::ReadOwnFile(path, bytes, 4096) == platform::SettingsFileState::Read) ...
//   platform::CheckOwnFile(platform::Settings("ORVA", "Lumarel").File(), platform::Settings::kMaxFileBytes);

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/RegularFile.h"
#include "platform/core/Settings.h"
#include "platform/core/UserMessages.h"

namespace platform {

// "The file %s is not a readable regular file (...): it is ignored."
constexpr int kSkippedOwnFileText = 45300;

// The warning for a file that is there but cannot be read.
UserMessage SkippedOwnFileMessage(const std::filesystem::path& path);

// Shows that warning, unless one named that file already in this session.
void ReportSkippedOwnFile(const std::filesystem::path& path);

// Shows a program's own warning for such a file (a file that is there and readable but whose content
// the program cannot use), under the same once-a-session rule.
void ReportSkippedOwnFile(const std::filesystem::path& path, const UserMessage& warning);

// ReadSettingsFile; a file that is there but is skipped is reported by ReportSkippedOwnFile.
SettingsFileState ReadOwnFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes);

// What ReadSettingsFile would find, without reading the content nor saying anything.
SettingsFileState ProbeSettingsFile(const std::filesystem::path& path, std::size_t maxBytes);

// The same check for a file that another reader takes (the settings library, the picture loader):
// its state only, reported as ReadOwnFile does.
SettingsFileState CheckOwnFile(const std::filesystem::path& path, std::size_t maxBytes);

// "The settings file %s is damaged (...): it is ignored."
constexpr int kDamagedSettingsFileText = 45823;

// A program's settings file (platform::Settings): checked as CheckOwnFile checks it, then read by the
// settings library; a file it refuses (NUL bytes, damaged UTF-16) is said once a session too (text
// 45823), and is Skipped: the program goes on without it, and the library never writes over it.
SettingsFileState CheckSettingsFile(const Settings& settings);

} // namespace platform
