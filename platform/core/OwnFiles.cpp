#include "platform/core/OwnFiles.h"

#include "platform/core/CheckedFormat.h"

#include <cstdint>
#include <mutex>
#include <set>

#include <sys/stat.h>

namespace platform {

UserMessage SkippedOwnFileMessage(const std::filesystem::path& path)
{
    UserMessage warning;
    warning.textId = kSkippedOwnFileText;
    warning.text = FormatChecked(LookUpMessageText(kSkippedOwnFileText), path.string());
    warning.icon = MessageIcon::Warning;
    return warning;
}

namespace {

// A file read at every new document or every page would otherwise be said again each time.
bool FirstReportOf(const std::filesystem::path& path)
{
    static std::mutex guard;
    static std::set<std::filesystem::path> reported;
    const std::lock_guard<std::mutex> lock(guard);
    return reported.insert(path).second;
}

} // namespace

void ReportSkippedOwnFile(const std::filesystem::path& path)
{
    if (FirstReportOf(path))
        ShowMessage(SkippedOwnFileMessage(path));
}

void ReportSkippedOwnFile(const std::filesystem::path& path, const UserMessage& warning)
{
    if (FirstReportOf(path))
        ShowMessage(warning);
}

SettingsFileState CheckSettingsFile(const Settings& settings)
{
    const SettingsFileState state = CheckOwnFile(settings.File(), Settings::kMaxFileBytes);
    if (state != SettingsFileState::Read || settings.CanRead())
        return state;
    if (FirstReportOf(settings.File())) {
        UserMessage warning;
        warning.textId = kDamagedSettingsFileText;
        warning.text = FormatChecked(LookUpMessageText(kDamagedSettingsFileText), settings.File().string());
        warning.icon = MessageIcon::Warning;
        ShowMessage(warning);
    }
    return SettingsFileState::Skipped;
}

SettingsFileState ReadOwnFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes)
{
    const SettingsFileState state = ReadSettingsFile(path, bytes, maxBytes);
    if (state == SettingsFileState::Skipped)
        ReportSkippedOwnFile(path);
    return state;
}

SettingsFileState ProbeSettingsFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Opened as ReadSettingsFile opens it; the size is looked at, the content is left to its reader.
    int errorNumber = 0;
    const FileDescriptor file = OpenRegularFile(path, nullptr, &errorNumber);
    if (!file)
        return IsMissingFile(errorNumber) ? SettingsFileState::Missing : SettingsFileState::Skipped;
    struct stat info {};
    const bool withinBound =
        ::fstat(file.Get(), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) <= maxBytes;
    return withinBound ? SettingsFileState::Read : SettingsFileState::Skipped;
}

SettingsFileState CheckOwnFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    const SettingsFileState state = ProbeSettingsFile(path, maxBytes);
    if (state == SettingsFileState::Skipped)
        ReportSkippedOwnFile(path);
    return state;
}

} // namespace platform
