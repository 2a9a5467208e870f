#include "platform/core/OwnFiles.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/InputFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/RegularFile.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

#include <sys/stat.h>

namespace platform {

UserMessage SkippedOwnFileMessage(const std::filesystem::path& path)
{
    UserMessage warning;
    warning.textId = kSkippedOwnFileText;
    warning.text = FormatChecked(LookUpMessageText(kSkippedOwnFileText), path.string());
    warning.icon = MessageIcon::Warning;
    return warning;
}

namespace {

// A file read at every new document or every page would otherwise be said again each time. Each
// thing said of a file (its text) is said once: another found later about the same file is said too.
bool FirstReportOf(const std::filesystem::path& path, int textId)
{
    static std::mutex guard;
    static std::set<std::pair<std::filesystem::path, int>> reported;
    const std::lock_guard<std::mutex> lock(guard);
    return reported.insert({path, textId}).second;
}

} // namespace

void ReportSkippedOwnFile(const std::filesystem::path& path)
{
    if (FirstReportOf(path, kSkippedOwnFileText))
        ShowMessage(SkippedOwnFileMessage(path));
}

void ReportSkippedOwnFile(const std::filesystem::path& path, const UserMessage& warning)
{
    if (FirstReportOf(path, warning.textId))
        ShowMessage(warning);
}

SettingsFileState CheckSettingsFile(const Settings& settings)
{
    // A link to the open document holds the document's text, not damaged settings: that is the one
    // reason said (it says too that no setting is written there).
    if (RefuseSettingsWriteOverOpenDocument(settings.File()))
        return SettingsFileState::Skipped;
    const SettingsFileState state = CheckOwnFile(settings.File(), Settings::kMaxFileBytes);
    if (state != SettingsFileState::Read || settings.CanRead())
        return state;
    if (FirstReportOf(settings.File(), kDamagedSettingsFileText)) {
        UserMessage warning;
        warning.textId = kDamagedSettingsFileText;
        warning.text = FormatChecked(LookUpMessageText(kDamagedSettingsFileText), settings.File().string());
        warning.icon = MessageIcon::Warning;
        ShowMessage(warning);
    }
    return SettingsFileState::Skipped;
}

bool RefuseSettingsWriteOverOpenDocument(const std::filesystem::path& file)
{
    const std::optional<std::filesystem::path> document = OpenDocumentFileAt(file);
    if (!document)
        return false;
    UserMessage warning;
    warning.textId = kSettingsOverOpenDocumentText;
    warning.text = FormatChecked(LookUpMessageText(kSettingsOverOpenDocumentText), file.string(), document->string());
    warning.icon = MessageIcon::Warning;
    ReportSkippedOwnFile(file, warning);
    return true;
}

namespace {

// A text of Latin letters in UTF-16 without its mark: whole characters, every other byte NUL (the high
// bytes, of either order) and the others not all NUL. 8-bit text with a stray NUL byte is no such file.
bool LooksLikeUtf16WithoutMark(std::string_view bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return false;
    for (const std::size_t high : {std::size_t(1), std::size_t(0)}) {
        bool allNul = true, anyText = false;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i % 2 == high)
                allNul = allNul && bytes[i] == '\0';
            else
                anyText = anyText || bytes[i] != '\0';
        }
        if (allNul && anyText)
            return true;
    }
    return false;
}

} // namespace

int TextFileDamage(std::string_view bytes)
{
    if (bytes.empty())
        return kEmptyFileText;
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return kUtf16FileText;
    if (bytes.find('\0') != std::string_view::npos)
        return LooksLikeUtf16WithoutMark(bytes) ? kUtf16FileText : kNulBytesFileText;
    return 0;
}

void ReportDamagedOwnFile(const std::filesystem::path& path, int damageText)
{
    UserMessage warning;
    warning.textId = kDamagedOwnFileText;
    warning.text = FormatChecked(LookUpMessageText(kDamagedOwnFileText), path.string(), LookUpMessageText(damageText));
    warning.icon = MessageIcon::Warning;
    ReportSkippedOwnFile(path, warning);
}

std::string CrAloneDocumentMessage()
{
    return FormatChecked(LookUpMessageText(kDocumentNotOpenedText), LookUpMessageText(kCrAloneFileText));
}

bool MayRewriteOwnTextFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    // The open document first: its text would otherwise be taken for a damaged file, which it is not.
    if (RefuseSettingsWriteOverOpenDocument(path))
        return false;
    std::string bytes;
    const SettingsFileState state = ReadSettingsFile(path, bytes, maxBytes);
    if (state == SettingsFileState::Skipped)
        return false;
    if (state == SettingsFileState::Read) {
        const int damage = TextFileDamage(bytes);
        if (damage != 0 && damage != kEmptyFileText)
            return false;
    }
    return true;
}

SettingsFileState ReadOwnTextFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes)
{
    // A link to the open document: said once for what it is, and that nothing is written into it.
    if (RefuseSettingsWriteOverOpenDocument(path)) {
        bytes.clear();
        return SettingsFileState::Skipped;
    }
    const SettingsFileState state = ReadOwnFile(path, bytes, maxBytes);
    if (state != SettingsFileState::Read)
        return state;
    if (const int damage = TextFileDamage(bytes); damage != 0) {
        ReportDamagedOwnFile(path, damage);
        bytes.clear();
        return SettingsFileState::Skipped;
    }
    return state;
}

SettingsFileState ReadOwnFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes)
{
    const SettingsFileState state = ReadSettingsFile(path, bytes, maxBytes);
    if (state == SettingsFileState::Skipped)
        ReportSkippedOwnFile(path);
    return state;
}

SettingsFileState ProbeSettingsFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Opened as ReadSettingsFile opens it; the size is looked at, the content is left to its reader.
    int errorNumber = 0;
    const FileDescriptor file = OpenRegularFile(path, nullptr, &errorNumber);
    if (!file)
        return IsMissingFile(errorNumber) ? SettingsFileState::Missing : SettingsFileState::Skipped;
    struct stat info {};
    const bool withinBound =
        ::fstat(file.Get(), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) <= maxBytes;
    return withinBound ? SettingsFileState::Read : SettingsFileState::Skipped;
}

SettingsFileState CheckOwnFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    const SettingsFileState state = ProbeSettingsFile(path, maxBytes);
    if (state == SettingsFileState::Skipped)
        ReportSkippedOwnFile(path);
    return state;
}

} // namespace platform
