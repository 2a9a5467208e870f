#include "tarvane/document/UserConfig.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Paths.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/Image.h"
#include "tarvane/model/SettingsFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/TextTable.h"

#include <mutex>
#include <optional>
#include <set>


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
        // The bytes as the system names the file; a Windows program's 8-bit path when they name none.
        std::error_code ec;
        g_logoPath = platform::IsValidUtf8(line) || std::filesystem::exists(line, ec) ? line
                                                                                       : platform::Windows1252ToUtf8(line);
    } else {
        g_logoPath = (g_programFolder / "utilisateur.bmp").string();
        if (state == platform::SettingsFileState::Missing)
            platform::WriteFileAtomically(UserConfigFilePath(), g_logoPath + "\n");
    }
    // The pages draw no logo when it cannot be read, the default one as much as the user's: the
    // reason is said here, once, not at every page.
    CheckTitleBlockLogo();
}

std::shared_ptr<const platform::Image> TitleBlockLogo()
{
    return platform::LoadImageOnce(g_logoPath);
}

void CheckTitleBlockLogo()
{
    if (g_logoPath.empty())
        return;
    if (CheckSettingsFileOrReport(g_logoPath, platform::Image::kMaxFileBytes) != platform::SettingsFileState::Read)
        return;
    if (TitleBlockLogo())
        return;
    // There, readable, and no picture: random bytes, an empty or cut file, one too large to decode.
    static std::mutex guard;
    static std::set<std::string> said;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!said.insert(g_logoPath).second)
            return;
    }
    platform::UserMessage message;
    message.textId = 45821;
    message.text = FormatText(45821, g_logoPath.c_str());
    message.icon = platform::MessageIcon::Warning;
    platform::ShowMessage(message);
}

bool SaveUserConfig()
{
    return platform::WriteFileAtomically(UserConfigFilePath(), g_logoPath);
}
