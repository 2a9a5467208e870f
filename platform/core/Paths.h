#pragma once
// Where the programs find their files, and file-name helpers.
//
// - ProgramFolder(): the folder of the running executable. The programs find their data
//   (language files in "Lang/", default options, example projects) beside themselves, and the
//   build puts every executable in build/bin/ with those files, so tests find them too.
// - UserDataFolder({"ORVA", "Tarvane"}): the per-user data folder (the Windows programs'
//   local application-data folder): $XDG_DATA_HOME, else ~/.local/share, followed by the
//   given sub-folders; created on demand. Run-time files the Windows programs kept in their
//   own folder also go here, since an installed program folder is read-only.
// - ConfigHome(): $XDG_CONFIG_HOME, else ~/.config (Settings keeps its INI files there).
//
// Relative paths written with backslashes, as in "Lang\FR.lng", become "Lang/FR.lng" through
// FromWindowsRelative. ReplaceExtension and RemoveExtension work on the file-name component
// only: "/home/a.b/projet" has no extension, and "/home/a.b/projet.tvx" with "res" becomes
// "/home/a.b/projet.res".

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The running executable (from /proc/self/exe) and its folder; empty paths when the system
// cannot tell (no /proc).
std::filesystem::path ProgramFile();
std::filesystem::path ProgramFolder();

// The user's home folder: $HOME, else the password database's entry.
std::filesystem::path HomeFolder();

// XDG base folders; a relative value of the variable is ignored, as the XDG rules say.
std::filesystem::path ConfigHome();
std::filesystem::path DataHome();

// DataHome() / sub-folders..., created with its parents when missing. When it cannot be
// created the path is still returned and `error` (when given) says why; opening a file in it
// then fails with its own message.
std::filesystem::path UserDataFolder(std::initializer_list<std::string_view> subfolders, std::string* error = nullptr);

// Creates a folder and its parents; true when it exists afterwards.
bool EnsureFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// `path` by its absolute name, the current folder before a relative one (unchanged when the
// current folder cannot be had): what a program hands an engine that works in a folder of its own.
std::filesystem::path FullPath(const std::filesystem::path& path);

// True when both paths name one existing file (same device and inode, through symbolic links
// and whatever the spelling): a program must never write over, or remove, its own input.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// 0 when the running user may create and remove files in `folder`, else the error number the
// system gives for it: EACCES for a folder without write permission, EROFS on a file system
// mounted read-only, ENOENT when it does not exist. The system's own rule for the user's
// effective identity: an administrator is refused by a read-only file system, not by the
// permissions of a folder.
int FolderWriteError(const std::filesystem::path& folder);

// "Lang\\FR.lng" -> "Lang/FR.lng".
std::filesystem::path FromWindowsRelative(std::string_view relative);

// The extension of the file-name component, without its dot ("" when there is none). A name
// that starts with its only dot (".profile") has no extension.
std::string ExtensionOf(std::string_view path);
// The path without the extension of its file-name component (and without that dot).
std::string RemoveExtension(std::string_view path);
// The path with the extension of its file-name component replaced by `extension` (given with
// or without its dot), or added when there was none.
std::string ReplaceExtension(std::string_view path, std::string_view extension);

} // namespace platform
