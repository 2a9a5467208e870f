#include "tarvane/model/SettingsFiles.h"

#include "platform/core/UserMessages.h"
#include "tarvane/model/TextTable.h"

#include <mutex>
#include <set>

void ReportSkippedSettingsFile(const std::filesystem::path& path)
{
    static std::mutex guard;
    static std::set<std::filesystem::path> reported;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!reported.insert(path).second)
            return;
    }
    platform::UserMessage message;
    message.textId = 45300;
    message.text = FormatText(45300, path.string().c_str());
    message.icon = platform::MessageIcon::Warning;
    platform::ShowMessage(message);
}

platform::SettingsFileState ReadSettingsFileOrReport(const std::filesystem::path& path, std::string& bytes,
                                                     std::size_t maxBytes)
{
    const platform::SettingsFileState state = platform::ReadSettingsFile(path, bytes, maxBytes);
    if (state == platform::SettingsFileState::Skipped)
        ReportSkippedSettingsFile(path);
    return state;
}
