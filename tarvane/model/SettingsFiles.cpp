#include "tarvane/model/SettingsFiles.h"

#include "platform/core/OwnFiles.h"
#include "platform/core/UserMessages.h"
#include "tarvane/model/TextTable.h"

namespace {

platform::UserMessage SkippedSettingsFile(const std::filesystem::path& path)
{
    platform::UserMessage message;
    message.textId = 45300;
    message.text = FormatText(45300, path.string().c_str());
    message.icon = platform::MessageIcon::Warning;
    return message;
}

} // namespace

void ReportSkippedSettingsFile(const std::filesystem::path& path)
{
    platform::ReportSkippedOwnFile(path, SkippedSettingsFile(path));
}

platform::SettingsFileState ReadSettingsFileOrReport(const std::filesystem::path& path, std::string& bytes,
                                                     std::size_t maxBytes)
{
    return platform::ReadOwnFile(path, bytes, maxBytes, SkippedSettingsFile(path));
}

platform::SettingsFileState CheckSettingsFileOrReport(const std::filesystem::path& path, std::size_t maxBytes)
{
    return platform::CheckOwnFile(path, maxBytes, SkippedSettingsFile(path));
}
