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

// Sets g_logoPath from the file; when there is no file, takes the program folder's
// "utilisateur.bmp" and creates the file with that path and a line feed. A file that is there but is
// not a readable regular file (a folder, a FIFO, a device), and a logo path that names such a file,
// are reported (message 45300); the default path is then taken and the file left as it is.
// Call it once the text tables are loaded, so the message has its text.
void LoadUserConfig();
// Rewrites the file with g_logoPath and no line end; false when it cannot be written.
bool SaveUserConfig();

// The logo of the title block (g_logoPath), read and decoded once for as long as its path and file
// stay the same: every page paints it, and a large picture read at each page made printing slow.
// Null when there is no logo or it cannot be read or decoded. Says nothing (the pages call it as
// they paint).
std::shared_ptr<const platform::Image> TitleBlockLogo();

// Reads the logo now and says, once a session for a file, why a logo that is there cannot be drawn:
// not a readable regular file (45300) or no picture the program can decode (45821). LoadUserConfig
// calls it; so does the preferences box when the logo changes.
void CheckTitleBlockLogo();
