/*
 * Forwards to the platform layer's own-file functions with the path, buffer and size limit
 * unchanged, and hands back the state they return, so callers here add no handling of their own.
 */
#include "tarvane/model/SettingsFiles.h"

#include "platform/core/OwnFiles.h"
#include "platform/core/ReadFile.h"

void ReportSkippedSettingsFile(const std::filesystem::path& path)
{
    platform::ReportSkippedOwnFile(path);
}

platform::SettingsFileState ReadSettingsFileOrReport(const std::filesystem::path& path, std::string& bytes,
                                                     std::size_t maxBytes)
{
    return platform::ReadOwnFile(path, bytes, maxBytes);
}

platform::SettingsFileState CheckSettingsFileOrReport(const std::filesystem::path& path, std::size_t maxBytes)
{
    return platform::CheckOwnFile(path, maxBytes);
}
