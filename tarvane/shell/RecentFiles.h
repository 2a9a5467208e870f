#pragma once
// The four most recent projects of the "Fichier" menu, kept in the program's settings (section
// "Recent File List", values "File1" to "File4", the most recent first).
//
//   RecentFiles recent(settings);
//   recent.Add(path);                 // after every open and save
//   for (const auto& p : recent.Paths()) ...

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Settings;
}

class RecentFiles {
public:
    static constexpr int kMaxFiles = 4;

    explicit RecentFiles(platform::Settings& settings);
    const std::vector<std::filesystem::path>& Paths() const { return paths_; }
    // Puts `path` first (once: an entry naming the same file goes) and saves the list.
    void Add(const std::filesystem::path& path);
    // Takes an entry out (a file that could not be opened) and saves the list.
    void Remove(const std::filesystem::path& path);

private:
    // Makes `change` to the list the settings file holds now and writes it; the list written becomes
    // this window's.
    void Save(const std::function<void(std::vector<std::string>&)>& change);
    platform::Settings& settings_;
    std::vector<std::filesystem::path> paths_;
};
