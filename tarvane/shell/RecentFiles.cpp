#include "tarvane/shell/RecentFiles.h"

#include "platform/core/Paths.h"
#include "platform/core/RecentFileList.h"
#include "platform/core/Settings.h"

#include <algorithm>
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
    std::erase_if(paths_, [&](const std::filesystem::path& p) { return SameEntry(p, path); });
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > static_cast<std::size_t>(kMaxFiles))
        paths_.resize(kMaxFiles);
    Save();
}

void RecentFiles::Remove(const std::filesystem::path& path)
{
    std::erase_if(paths_, [&](const std::filesystem::path& p) { return p == path; });
    Save();
}

void RecentFiles::Save()
{
    std::vector<std::string> files;
    for (const std::filesystem::path& path : paths_)
        files.push_back(path.string());
    platform::WriteRecentFiles(settings_, files, kMaxFiles);
}
