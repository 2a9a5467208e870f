#pragma once
// The recent files of a program's "Fichier" menu, kept in its settings as the framework keeps them:
// section "Recent File List", values "File1" to "File<n>", the most recent first.
//
//   platform::Settings settings("ORVA", "Brisquet");
//   std::vector<std::string> files = platform::ReadRecentFiles(settings, 4);
//   files.insert(files.begin(), opened);
//   platform::WriteRecentFiles(settings, files, 4);
//
// Two windows (two programs of the suite) that add to the list at once must not lose each other's entry:
// UpdateRecentFiles reads the list under the write's lock and makes its change to that.
//
//   platform::UpdateRecentFiles(settings, 4, [&](std::vector<std::string>& files) {
//       std::erase(files, opened);
//       files.insert(files.begin(), opened);
//   });
//
// The list is written in one write: a write that cannot be made (a settings folder another program
// holds locked, a settings file that is the open document) leaves the whole list as it was, never
// half of it.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Settings;

constexpr const char* kRecentFileSection = "Recent File List";

// The entries File1 to File<count> that are there and not empty, in order.
std::vector<std::string> ReadRecentFiles(const Settings& settings, int count);

// Writes the first `count` entries of `files` as File1, File2, ... and deletes the values after them.
// An entry the settings file cannot hold as its bytes (a name that is not UTF-8, in a UTF-16 settings
// file) is left out: written, it would name a file that does not exist. False (the file as it was)
// when the write could not be made.
bool WriteRecentFiles(Settings& settings, const std::vector<std::string>& files, int count);

// Reads the list as the file holds it under the write's lock, lets `change` change it and writes it as
// WriteRecentFiles does, in one write. The list written (what the file now holds) into `written` when
// given; false (the file as it was) when the write could not be made.
bool UpdateRecentFiles(Settings& settings, int count, const std::function<void(std::vector<std::string>&)>& change,
                       std::vector<std::string>* written = nullptr);

} // namespace platform
