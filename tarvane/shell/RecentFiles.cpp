#include "tarvane/shell/RecentFiles.h"

#include "platform/core/Paths.h"
#include "platform/core/RecentFileList.h"
#include "platform/core/Settings.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

bool SameEntry(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return a == b || platform::IsSameFile(a, b);
}

} // namespace

RecentFiles::RecentFiles(platform::Settings& settings) : settings_(settings)
{
    for (const std::string& file : platform::ReadRecentFiles(settings_, kMaxFiles))
        paths_.emplace_back(file);
}

void RecentFiles::Add(const std::filesystem::path& path)
{
    const auto change = [&](auto& list) {
        std::erase_if(list, [&](const auto& p) { return SameEntry(p, path); });
        list.insert(list.begin(), path);
        if (list.size() > static_cast<std::size_t>(kMaxFiles))
            list.resize(kMaxFiles);
    };
    change(paths_);
    Save([&](std::vector<std::string>& files) {
        std::vector<std::filesystem::path> list(files.begin(), files.end());
        change(list);
        files.assign(list.begin(), list.end());
    });
}

void RecentFiles::Remove(const std::filesystem::path& path)
{
    std::erase_if(paths_, [&](const std::filesystem::path& p) { return p == path; });
    Save([&](std::vector<std::string>& files) { std::erase(files, path.string()); });
}

void RecentFiles::Save(const std::function<void(std::vector<std::string>&)>& change)
{
    // Made to the list as the file holds it now: another window of the program sharing this home may
    // have added its project since this one read the list. Without a write (the settings folder held
    // locked), this window keeps its own list.
    // (A name the file cannot hold stays in this window's menu, as it was, though it is not written.)
    std::vector<std::string> merged;
    const auto changeAndKeep = [&](std::vector<std::string>& files) {
        change(files);
        merged = files;
    };
    if (!platform::UpdateRecentFiles(settings_, kMaxFiles, changeAndKeep))
        return;
    if (merged.size() > static_cast<std::size_t>(kMaxFiles))
        merged.resize(kMaxFiles);
    paths_.assign(merged.begin(), merged.end());
}
