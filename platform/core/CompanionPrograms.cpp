/*
 * Locates an engine's executable and prepares the private folder for its run-time files. Both
 * functions report failure as an empty path, to be tested before a file name is joined to it. Both
 * pass their folder through FullPath, so that results do not hang on the current folder.
 */
#include "platform/core/CompanionPrograms.h"

#include "platform/core/Paths.h"
#include "platform/core/SystemErrors.h"

#include <cerrno>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {
bool IsExecutableFile(const fs::path& path) {
    // With an error_code, a missing file gives false, not an exception; links are followed.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status)) return false;
    const fs::perms p = status.permissions();
    return (p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
}
}  // namespace

fs::path FindSuiteProgram(std::string_view fileName, const fs::path& ownFolder) {
    fs::path folder = ownFolder.empty() ? ProgramFolder() : ownFolder;
    if (folder.empty()) return {};
    folder = FullPath(folder).lexically_normal();
    // "/opt/suite/" has "/opt/suite" as its parent_path, so without this step the second candidate
    // would repeat the first.
    if (!folder.has_filename()) folder = folder.parent_path();  // a trailing separator
    for (const fs::path& candidate : {folder / fileName, folder.parent_path() / fileName})
        if (IsExecutableFile(candidate)) return candidate;
    return {};
}

fs::path PrivateWorkFolder(std::initializer_list<std::string_view> subfolders, std::string* error) {
    fs::path folder = DataHome();
    for (std::string_view part : subfolders) folder /= fs::path(part);
    std::string why;
    if (!EnsureFolder(folder, &why)) {
        if (error) *error = why;
        return {};
    }
    std::error_code code;
    // is_directory follows links, so only is_symlink catches a link to a folder; permissions would
    // change its target.
    if (fs::is_symlink(folder, code) || !fs::is_directory(folder, code)) {
        if (error) *error = folder.string() + " n'est pas un dossier";
        return {};
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, code);
    if (code) {
        if (error) *error = folder.string() + " : " + code.message();
        return {};
    }
    // Engines run with this folder as their current folder and are handed paths in it: a name
    // relative to the program's own current folder ($HOME given relative) would name another.
    return FullPath(folder);
}

}  // namespace platform
