#include "tarvane/shell/RecentFiles.h"

#include "platform/core/Paths.h"
#include "platform/core/Settings.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kSection = "Recent File List";

std::string ValueName(int i)
{
    return "File" + std::to_string(i + 1);
}

bool SameEntry(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return a == b || platform::IsSameFile(a, b);
}

} // namespace

RecentFiles::RecentFiles(platform::Settings& settings) : settings_(settings)
{
    for (int i = 0; i < kMaxFiles; ++i) {
        const std::string value = settings_.GetString(kSection, ValueName(i));
        if (!value.empty())
            paths_.emplace_back(value);
    }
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
    for (int i = 0; i < kMaxFiles; ++i) {
        if (i < static_cast<int>(paths_.size()))
            settings_.WriteString(kSection, ValueName(i), paths_[static_cast<std::size_t>(i)].string());
        else
            settings_.DeleteValue(kSection, ValueName(i));
    }
}
