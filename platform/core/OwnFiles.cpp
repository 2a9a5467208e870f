#include "platform/core/OwnFiles.h"

#include <cstdint>
#include <mutex>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void ReportSkippedOwnFile(const std::filesystem::path& path, const std::optional<UserMessage>& message)
{
    // A file read at every new document or every page would otherwise be said again each time.
    static std::mutex guard;
    static std::set<std::filesystem::path> reported;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!reported.insert(path).second)
            return;
    }
    if (message) {
        ShowMessage(*message);
        return;
    }
    UserMessage warning;
    warning.text = "Le fichier " + path.string() +
                   " n'est pas un fichier ordinaire lisible (dossier, tube, périphérique, fichier sans droit de "
                   "lecture ou trop volumineux) : il est ignoré.";
    warning.icon = MessageIcon::Warning;
    ShowMessage(warning);
}

SettingsFileState ReadOwnFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes,
                              const std::optional<UserMessage>& skipped)
{
    const SettingsFileState state = ReadSettingsFile(path, bytes, maxBytes);
    if (state == SettingsFileState::Skipped)
        ReportSkippedOwnFile(path, skipped);
    return state;
}

SettingsFileState ProbeSettingsFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Opened as ReadSettingsFile opens it; the size is looked at, the content is left to its reader.
    int errorNumber = 0;
    const int fd = OpenRegularFile(path, nullptr, &errorNumber);
    if (fd < 0)
        return IsMissingFile(errorNumber) ? SettingsFileState::Missing : SettingsFileState::Skipped;
    struct stat info {};
    const bool withinBound = ::fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) <= maxBytes;
    ::close(fd);
    return withinBound ? SettingsFileState::Read : SettingsFileState::Skipped;
}

SettingsFileState CheckOwnFile(const std::filesystem::path& path, std::size_t maxBytes,
                               const std::optional<UserMessage>& skipped)
{
    const SettingsFileState state = ProbeSettingsFile(path, maxBytes);
    if (state == SettingsFileState::Skipped)
        ReportSkippedOwnFile(path, skipped);
    return state;
}

} // namespace platform
