/*
 * Finds an executable near a given folder and prepares a private folder for run-time files. The
 * two functions share no state, and both answer failure with an empty path, which a caller must
 * test before use.
 */
#include "platform/core/SuitePrograms.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/Paths.h"

namespace platform {

namespace {

bool IsExecutableFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::filesystem::path FindSuiteProgram(const std::filesystem::path& ownFolder, std::string_view name)
{
    std::error_code ec;
    const std::filesystem::path own = std::filesystem::absolute(ownFolder, ec);
    // A name holding a slash could lead out of the two folders searched, so it is refused before a
    // path is built from it.
    if (ec || name.empty() || name.find('/') != std::string_view::npos)
        return {};
    for (const std::filesystem::path& folder : {own, own.parent_path()}) {
        const std::filesystem::path candidate = folder / std::string(name);
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

std::filesystem::path PrivateWorkFolder(std::initializer_list<std::string_view> subfolders, std::string* error)
{
    std::filesystem::path folder = DataHome();
    if (folder.empty()) {
        if (error)
            *error = "no home folder";
        return {};
    }
    for (std::string_view part : subfolders)
        folder /= std::string(part);
    std::error_code ec;
    std::filesystem::create_directories(folder.parent_path(), ec);
    // EEXIST is accepted here because the checks below decide whether the existing entry will do.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = folder.string() + ": " + std::strerror(errno);
        return {};
    }
    struct stat info{};
    // lstat does not follow a symbolic link, so a link fails the folder test even when it points
    // to a folder.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        if (error)
            *error = folder.string() + ": not a folder of this user";
        return {};
    }
    // Only a folder with other permissions is changed: one found with 0755 is narrowed to 0700.
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
        if (error)
            *error = folder.string() + ": " + std::strerror(errno);
        return {};
    }
    return folder;
}

} // namespace platform
