#include "platform/core/RecentFileList.h"

#include "platform/core/Settings.h"

namespace platform {

namespace {

std::string ValueName(int i)
{
    return "File" + std::to_string(i + 1);
}

} // namespace

std::vector<std::string> ReadRecentFiles(const Settings& settings, int count)
{
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        std::string file = settings.GetString(kRecentFileSection, ValueName(i));
        if (!file.empty())
            files.push_back(std::move(file));
    }
    return files;
}

bool WriteRecentFiles(Settings& settings, const std::vector<std::string>& files, int count)
{
    std::vector<Settings::ValueChange> changes;
    for (const std::string& file : files) {
        if (static_cast<int>(changes.size()) == count)
            break;
        if (!file.empty() && settings.CanHold(file))
            changes.push_back({ValueName(static_cast<int>(changes.size())), file});
    }
    for (int i = static_cast<int>(changes.size()); i < count; ++i)
        changes.push_back({ValueName(i), std::nullopt});
    return settings.WriteValues(kRecentFileSection, changes);
}

} // namespace platform
