#pragma once
// The user configuration file "config.orv" in the user data folder: its first line is the path of the
// logo image that the title block of the printed pages shows.
//
// Start-up: g_programFolder from CTarvaneDoc::GetAppDirectory, g_userDataFolder from
// GetUserDataFolder, then LoadUserConfig. The preferences box stores the chosen path in g_logoPath and
// calls SaveUserConfig.
//
// The path is kept as the system gives it (its bytes, whatever their encoding); a file written by
// the Windows program (8-bit Windows-1252) is still read when its bytes name no file as they are.

#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class Image;
}

extern std::string g_logoPath;

// The user's data folder of the program, "ORVA/Tarvane" under the user's data home, created when
// missing (a folder that cannot be created is still returned; opening a file in it then fails).
std::filesystem::path GetUserDataFolder();

// "config.orv" in the user data folder (g_userDataFolder).
std::filesystem::path UserConfigFilePath();

// The logo the program takes while the user has chosen none: the program folder's "utilisateur.bmp".
std::filesystem::path DefaultLogoPath();

// Sets g_logoPath from the file; when there is no file, takes the default logo for this run and
// writes nothing (the file keeps the user's choice only: a path of this program's folder stored on a
// first run would be the logo another installation proposes). A file that is there but is not a
// readable regular file (a folder, a FIFO, a device: message 45300) or holds no 8-bit text (UTF-16,
// NUL bytes: message 46804) is said once and left as it is, and the default logo is taken; an empty
// one names no logo, which is said too (46807). A logo path that names a file that is missing or cannot
// be read is reported (CheckTitleBlockLogo). Call it once the text tables are loaded, so the messages
// have their text.
void LoadUserConfig();
// Rewrites the file with g_logoPath and no line end (the preferences box's OK). Nothing is written
// while there is no file and the logo is the default one, nor over a file that could not be read, nor
// into a document the program has open; false when the file could not be written.
bool SaveUserConfig();

// The logo of the title block (g_logoPath), read and decoded once for as long as its path and file
// stay the same: every page paints it, and a large picture read at each page made printing slow.
// Null when there is no logo or it cannot be read or decoded. Says nothing (the pages call it as
// they paint).
std::shared_ptr<const platform::Image> TitleBlockLogo();

// Reads the logo now and says, once a session for a file, why it cannot be drawn: a logo the user named
// that is not there (49202), not a readable regular file (45300), a picture cut before its end (49203)
// or no picture the program can decode (45821). LoadUserConfig calls it; so do the preferences box
// when the logo changes and printing, before the pages are painted.
void CheckTitleBlockLogo();
