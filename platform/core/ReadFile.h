#pragma once
// Reading a file's bytes whole (or its start), for the files the programs read for themselves
// (settings, language files, pictures, decks, projects). Only a regular file is read
// (platform::OpenRegularFile): a FIFO, a folder, a device or a socket under its name is refused.
//
//   std::string bytes;
//   if (!platform::ReadFileBytes(path, bytes, &error, 1 << 20)) report(error);

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// Reads a whole file into `bytes`. False (with the reason in `error`) when the file cannot be
// opened or read, is not a regular file (a folder, a FIFO, a device), or is larger than `maxBytes`
// (a guard against reading a wrong, huge file).
// `errorNumber` takes the system's error number of a failure (0 when none applies: not a regular
// file).
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::string* error = nullptr,
                   std::size_t maxBytes = std::size_t(1) << 30, int* errorNumber = nullptr);

// A file a program reads for itself (its settings, a language choice, a logo): read whole when it is
// a readable regular file within `maxBytes`. Missing is the usual state before its first write;
// Skipped is a file that is there but cannot be read so (a folder, a FIFO, a device, no read
// permission, too large), which the program names in a message and passes over.
enum class SettingsFileState { Read, Missing, Skipped };
SettingsFileState ReadSettingsFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes);

// Reads at most the first `count` bytes of a regular file into `bytes` (fewer when the file is
// shorter), for a file whose start alone is looked at. False as ReadFileBytes.
bool ReadFileStart(const std::filesystem::path& path, std::string& bytes, std::size_t count,
                   std::string* error = nullptr);

} // namespace platform
