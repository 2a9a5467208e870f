// Any bytes as the user configuration "config.orv", read as Tarvane reads it at start and written
// as the preferences box writes it. Whatever the file holds:
//  - a file that holds no 8-bit text (UTF-16, NUL bytes) is said, the default logo is taken for
//    the run, and the file is never written over: it keeps its bytes;
//  - a file that names no logo (an empty first line) is said;
//  - the logo path is the first line's text before the end-of-file mark (of the file, or of that
//    line), valid UTF-8 (a line that is already UTF-8 as it stands);
//  - the preferences box's OK without a change writes the logo path that the next start reads, and
//    the file written so is written again the same.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolders.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "tarvane/document/UserConfig.h"
#include "tarvane/model/ProgramFolders.h"

namespace {

// The folders and the logo path as they were, put back after each input (the replay test runs other
// targets in the same process).
struct GlobalsKept {
    std::filesystem::path program = g_programFolder;
    std::filesystem::path data = g_userDataFolder;
    std::string logo = g_logoPath;
    ~GlobalsKept()
    {
        g_programFolder = program;
        g_userDataFolder = data;
        g_logoPath = logo;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::WorkFolder work("config");
    if (!work.Ready())
        return 0;
    const GlobalsKept kept;
    const std::filesystem::path folder = work.Fresh();
    g_programFolder = folder / "program";
    g_userDataFolder = folder / "data";
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzz::WriteBytes(UserConfigFilePath(), input);

    platform::RecordingUserMessages messages;
    const platform::ScopedUserMessages quiet(messages);
    LoadUserConfig();
    const int damage = platform::TextFileDamage(input);
    if (damage != 0 && damage != platform::kEmptyFileText) {
        fuzz::Check(!messages.Shown().empty(), "a file that holds no 8-bit text is said");
        fuzz::Check(g_logoPath == DefaultLogoPath().string(), "a file that could not be read gives the default logo");
        fuzz::Check(!SaveUserConfig(), "a file that could not be read is not written over");
        fuzz::Check(fuzz::FileBytes(UserConfigFilePath()) == input, "a file that could not be read keeps its bytes");
        return 0;
    }
    // The first line before the end-of-file mark, which ends that line too; the CRs before its LF are
    // its line end.
    const std::string text = input.substr(0, platform::EndOfTextBeforeMark(input));
    const std::size_t end = text.find('\n');
    std::string line = text.substr(0, end);
    while (end != std::string::npos && !line.empty() && line.back() == '\r')
        line.pop_back();
    line.resize(platform::EndOfTextBeforeMark(line));
    fuzz::Check(platform::IsValidUtf8(g_logoPath), "the logo path is UTF-8");
    if (platform::IsValidUtf8(line))
        fuzz::Check(g_logoPath == line, "the logo path is the first line");
    if (line.empty())
        fuzz::Check(!messages.Shown().empty(), "a file that names no logo is said");

    // The preferences box's OK without a change, then the next start.
    const std::string logo = g_logoPath;
    fuzz::Check(SaveUserConfig(), "a file read is written");
    const std::string saved = fuzz::FileBytes(UserConfigFilePath());
    LoadUserConfig();
    fuzz::Check(g_logoPath == logo, "the logo written is the logo read at the next start");
    fuzz::Check(SaveUserConfig() && fuzz::FileBytes(UserConfigFilePath()) == saved, "the file written is written again the same");
    return 0;
}
