#pragma once
// The files the main program keeps or reads for itself besides projects: the language choice
// (Langue.orv), the user configuration (config.orv), the options file (Tarvane.opt) and the logo.
// Each is read through platform::ReadSettingsFile: only a readable regular file of a sensible size.
// A missing file says nothing; one that is there but cannot be read (a folder, a FIFO, a device, a
// file without read permission, one far too large) is skipped with message 45300 naming it, and the
// program goes on with what it takes without the file.
//
//   std::string bytes;
//   if (ReadSettingsFileOrReport(path, bytes, 64 * 1024) == platform::SettingsFileState::Read) ...

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/ReadFile.h"

// Message 45300 naming the file; shown once per file in a session, as platform::ReportSkippedOwnFile
// does (the options file is read at every new project).
void ReportSkippedSettingsFile(const std::filesystem::path& path);

// platform::ReadSettingsFile, reporting a skipped file at once (for files read once the text tables
// are loaded).
platform::SettingsFileState ReadSettingsFileOrReport(const std::filesystem::path& path, std::string& bytes,
                                                     std::size_t maxBytes);

// platform::ProbeSettingsFile, reporting a skipped file as above: for a file another reader takes
// (the logo, read by the pages as they paint; the settings of the recent list).
platform::SettingsFileState CheckSettingsFileOrReport(const std::filesystem::path& path, std::size_t maxBytes);
