#include "tarvane/model/SettingsFiles.h"

#include "platform/core/OwnFiles.h"
#include "platform/core/UserMessages.h"
#include "tarvane/model/TextTable.h"

void ReportSkippedSettingsFile(const std::filesystem::path& path)
{
    platform::UserMessage message;
    message.textId = 45300;
    message.text = FormatText(45300, path.string().c_str());
    message.icon = platform::MessageIcon::Warning;
    platform::ReportSkippedOwnFile(path, message);
}

platform::SettingsFileState ReadSettingsFileOrReport(const std::filesystem::path& path, std::string& bytes,
                                                     std::size_t maxBytes)
{
    const platform::SettingsFileState state = platform::ReadSettingsFile(path, bytes, maxBytes);
    if (state == platform::SettingsFileState::Skipped)
        ReportSkippedSettingsFile(path);
    return state;
}

platform::SettingsFileState CheckSettingsFileOrReport(const std::filesystem::path& path, std::size_t maxBytes)
{
    const platform::SettingsFileState state = platform::ProbeSettingsFile(path, maxBytes);
    if (state == platform::SettingsFileState::Skipped)
        ReportSkippedSettingsFile(path);
    return state;
}
