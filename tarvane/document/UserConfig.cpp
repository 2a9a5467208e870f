#include "tarvane/document/UserConfig.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Paths.h"
#include "platform/core/TextEncoding.h"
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
    if (platform::ReadFileBytes(UserConfigFilePath(), bytes, nullptr, 1 << 20)) {
        std::string line = bytes.substr(0, bytes.find('\n'));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        g_logoPath = platform::IsValidUtf8(line) ? line : platform::Windows1252ToUtf8(line);
        return;
    }
    const std::string path = (g_programFolder / "utilisateur.bmp").string();
    platform::WriteFileAtomically(UserConfigFilePath(), path + "\n");
    g_logoPath = path;
}

bool SaveUserConfig()
{
    return platform::WriteFileAtomically(UserConfigFilePath(), g_logoPath);
}
