/*
 * Finds the program's and the user's folders from the system and the environment, and edits file
 * names as plain text. The folder functions build on each other: an XDG folder falls back to one
 * under the home folder, and the user data folder adds its parts to the data folder and creates
 * them. The extension functions share one search for the dot, so they agree on what an extension
 * is. Nothing is cached, so a changed variable counts at the next call.
 */
#include "platform/core/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

// Offset of the dot that starts the extension of the last component, or npos.
std::size_t ExtensionDot(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view name = path.substr(nameStart);
    if (name == "." || name == "..")
        return std::string_view::npos;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::string_view::npos;
    // The offset counts from the start of the whole path: in "/home/a.b/projet.tvx" the name
    // starts at 10 and its dot is at 6, giving 16.
    return nameStart + dot;
}

std::filesystem::path XdgFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    // An empty value fails this test too and takes the fallback.
    if (value != nullptr && value[0] == '/')
        return value;
    return HomeFolder() / fallback;
}

} // namespace

std::filesystem::path ProgramFile()
{
    std::error_code ec;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : file;
}

std::filesystem::path ProgramFolder()
{
    return ProgramFile().parent_path();
}

std::filesystem::path HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // A user without an entry gives 0 with found null, so both are tested. pw_dir points into
    // buffer, and the returned path copies it.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_dir != nullptr)
        return found->pw_dir;
    return "/tmp";
}

std::filesystem::path ConfigHome()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path DataHome()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

bool EnsureFolder(const std::filesystem::path& folder, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder itself decides, since create_directories also returns false for one that already
    // existed.
    if (std::filesystem::is_directory(folder))
        return true;
    if (error != nullptr)
        *error = "cannot create the folder " + folder.string() + ": " + (ec ? ec.message() : "a file has that name");
    return false;
}

std::filesystem::path UserDataFolder(std::initializer_list<std::string_view> subfolders, std::string* error)
{
    std::filesystem::path folder = DataHome();
    // The parts must be relative: an absolute one would replace the folder built so far.
    for (const std::string_view sub : subfolders)
        folder /= std::filesystem::path(sub);
    EnsureFolder(folder, error);
    return folder;
}

std::filesystem::path FromWindowsRelative(std::string_view relative)
{
    std::string path(relative);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    return path;
}

std::string ExtensionOf(std::string_view path)
{
    const std::size_t dot = ExtensionDot(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string RemoveExtension(std::string_view path)
{
    const std::size_t dot = ExtensionDot(path);
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string ReplaceExtension(std::string_view path, std::string_view extension)
{
    std::string result = RemoveExtension(path);
    if (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    // An empty extension, or a lone ".", just removes the old one, leaving no trailing dot.
    if (!extension.empty()) {
        result += '.';
        result += extension;
    }
    return result;
}

std::filesystem::path FullPath(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full;
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code ec;
    const bool same = std::filesystem::equivalent(a, b, ec);
    // A path that cannot be looked up sets ec or compares unequal, so an output not yet created is
    // not the same file.
    return !ec && same;
}

int FolderWriteError(const std::filesystem::path& folder)
{
    // The parent of a bare file name is empty and stands for the current folder.
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(where, ec))
        return ec ? ec.value() : ENOTDIR;
    // Writing and searching the folder are what creating or removing a file in it takes.
    if (::faccessat(AT_FDCWD, where.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

} // namespace platform
