#include "tarvane/document/UserConfig.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Paths.h"
#include "platform/core/TextEncoding.h"
#include "platform/gfx/Image.h"
#include "tarvane/model/SettingsFiles.h"
#include "tarvane/model/ProgramFolders.h"

std::string g_logoPath;

std::filesystem::path UserConfigFilePath()
{
    return g_userDataFolder / "config.orv";
}

std::filesystem::path GetUserDataFolder()
{
    return platform::UserDataFolder({"ORVA", "Tarvane"});
}

void LoadUserConfig()
{
    std::string bytes;
    // A file that is there but cannot be read (a folder, a FIFO, a device) is the user's: it is
    // said, and not replaced.
    const platform::SettingsFileState state = ReadSettingsFileOrReport(UserConfigFilePath(), bytes, 1 << 20);
    if (state == platform::SettingsFileState::Read) {
        std::string line = bytes.substr(0, bytes.find('\n'));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        g_logoPath = platform::IsValidUtf8(line) ? line : platform::Windows1252ToUtf8(line);
    } else {
        g_logoPath = (g_programFolder / "utilisateur.bmp").string();
        if (state == platform::SettingsFileState::Missing)
            platform::WriteFileAtomically(UserConfigFilePath(), g_logoPath + "\n");
    }
    // The pages read the logo as they paint and draw none when it cannot be read, the default one
    // as much as the user's: the reason is said here, once, not at every page.
    if (!g_logoPath.empty())
        CheckSettingsFileOrReport(g_logoPath, platform::Image::kMaxFileBytes);
}

bool SaveUserConfig()
{
    return platform::WriteFileAtomically(UserConfigFilePath(), g_logoPath);
}
