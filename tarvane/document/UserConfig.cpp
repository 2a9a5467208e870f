#include "tarvane/document/UserConfig.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Paths.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/Image.h"
#include "tarvane/model/SettingsFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/TextTable.h"

#include <mutex>
#include <optional>
#include <set>
#include <utility>


std::string g_logoPath;

std::filesystem::path UserConfigFilePath()
{
    return g_userDataFolder / "config.orv";
}

std::filesystem::path GetUserDataFolder()
{
    return platform::UserDataFolder({"ORVA", "Tarvane"});
}

std::filesystem::path DefaultLogoPath()
{
    return g_programFolder / "utilisateur.bmp";
}

void LoadUserConfig()
{
    std::string bytes;
    // A file that is there but cannot be read (a folder, a FIFO, a device) is the user's: it is
    // said, and not replaced. So is one that holds no 8-bit text (UTF-16, NUL bytes).
    platform::SettingsFileState state = ReadSettingsFileOrReport(UserConfigFilePath(), bytes, 1 << 20);
    if (state == platform::SettingsFileState::Read) {
        if (const int damage = platform::TextFileDamage(bytes); damage != 0 && damage != platform::kEmptyFileText) {
            platform::ReportDamagedOwnFile(UserConfigFilePath(), damage);
            state = platform::SettingsFileState::Skipped;
        }
    }
    if (state == platform::SettingsFileState::Read) {
        // The CRs before the LF belong to the line end (a Windows file, CR CR LF of one converted
        // twice); the path the preferences write, without a line end, keeps every character it holds.
        // The end-of-file mark of old editors ends the file, and a line: it is no character of the
        // path, which the preferences write without a line end.
        bytes.resize(platform::EndOfTextBeforeMark(bytes));
        const std::size_t end = bytes.find('\n');
        std::string line = bytes.substr(0, end);
        while (end != std::string::npos && !line.empty() && line.back() == '\r')
            line.pop_back();
        line.resize(platform::EndOfTextBeforeMark(line));
        // The bytes as the system names the file; a Windows program's 8-bit path when they name none.
        std::error_code ec;
        g_logoPath = platform::IsValidUtf8(line) || std::filesystem::exists(line, ec) ? line
                                                                                       : platform::Windows1252ToUtf8(line);
        // A file that names no logo: the pages have none to print, which the user is told once.
        if (g_logoPath.empty()) {
            platform::UserMessage message;
            message.textId = 46807;
            message.text = platform::FormatChecked(platform::LookUpMessageText(46807), UserConfigFilePath().string());
            message.icon = platform::MessageIcon::Warning;
            platform::ReportSkippedOwnFile(UserConfigFilePath(), message);
        }
    } else {
        // The program's own logo, for this run: a first run stores nothing, so that the path of this
        // program's folder (a build tree, an older installation) is never proposed by another one.
        g_logoPath = DefaultLogoPath().string();
    }
    // The pages draw no logo when it cannot be read, the default one as much as the user's: the
    // reason is said here, once, not at every page.
    CheckTitleBlockLogo();
}

std::shared_ptr<const platform::Image> TitleBlockLogo()
{
    return platform::LoadImageOnce(g_logoPath);
}

namespace {

// Says a message about the logo once a session for each file and reason.
void SayOnceAboutTheLogo(const platform::UserMessage& message)
{
    static std::mutex guard;
    static std::set<std::pair<std::string, int>> said;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!said.insert({g_logoPath, message.textId}).second)
            return;
    }
    platform::ShowMessage(message);
}

} // namespace

void CheckTitleBlockLogo()
{
    if (g_logoPath.empty())
        return;
    const platform::SettingsFileState state = CheckSettingsFileOrReport(g_logoPath, platform::Image::kMaxFileBytes);
    if (state == platform::SettingsFileState::Missing) {
        // A logo the user named (config.orv) that is not there: the pages would print without it, unsaid.
        // The program's own logo, taken while the user named none, may be left out of an installation.
        if (g_logoPath != DefaultLogoPath().string()) {
            platform::UserMessage message;
            message.textId = 49202;
            message.text = FormatText(49202, g_logoPath.c_str(), UserConfigFilePath().string().c_str());
            message.icon = platform::MessageIcon::Warning;
            SayOnceAboutTheLogo(message);
        }
        return;
    }
    if (state != platform::SettingsFileState::Read)
        return;
    if (TitleBlockLogo())
        return;
    // There, readable, and no picture: a file cut short (a copy or a download that stopped), random
    // bytes, an empty file, one too large to decode.
    std::string bytes;
    platform::ReadFileBytes(g_logoPath, bytes, nullptr, platform::Image::kMaxFileBytes);
    SayOnceAboutTheLogo(platform::UndrawablePictureMessage(g_logoPath, bytes));
}

bool SaveUserConfig()
{
    const std::filesystem::path file = UserConfigFilePath();
    // Nothing is kept while the logo is the running program's own: the path of this program's folder
    // (a build tree, an older installation) must not become the logo of another one.
    if (platform::ProbeSettingsFile(file, 1 << 20) == platform::SettingsFileState::Missing &&
        g_logoPath == DefaultLogoPath().string())
        return true;
    // A file that could not be read (said at start) is the user's: it is not written over.
    if (!platform::MayRewriteOwnTextFile(file, 1 << 20))
        return false;
    return platform::WriteFileAtomically(file, g_logoPath);
}
