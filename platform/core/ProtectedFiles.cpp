#include "platform/core/ProtectedFiles.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

namespace {
ProtectedFileChoice Ask(int textId, std::string text)
{
    UserMessage question;
    question.textId = textId;
    question.text = std::move(text);
    question.icon = MessageIcon::Warning;
    question.buttons = MessageButtons::YesNo;
    return ShowMessage(question) == MessageAnswer::Yes ? ProtectedFileChoice::SaveAs : ProtectedFileChoice::Cancel;
}
} // namespace

ProtectedFileChoice AskAboutWriteProtectedFile(const std::filesystem::path& path, LinkRule links,
                                               const ProtectedFileQuestions& questions)
{
    if (IsWriteProtected(path, links))
        return Ask(questions.writeProtected, FormatChecked(LookUpMessageText(questions.writeProtected), path.string()));
    std::filesystem::path folder;
    const int refusal = FolderWriteRefusal(path, links, &folder);
    if (refusal == 0) {
        // A folder removed (or moved) since the document was opened there takes no file either: the
        // save offers another name rather than fail with the writer's reason alone.
        if (const std::filesystem::path missing = MissingFolder(path, links); !missing.empty())
            return Ask(questions.folderMissing, FormatChecked(LookUpMessageText(questions.folderMissing),
                                                              missing.string(), path.filename().string()));
        return ProtectedFileChoice::Write;
    }
    const int textId = refusal == EROFS ? questions.readOnlyFileSystem : questions.folderNotWritable;
    return Ask(textId, FormatChecked(LookUpMessageText(textId), folder.string(), path.filename().string()));
}

std::filesystem::path MissingFolder(const std::filesystem::path& path, LinkRule links)
{
    std::filesystem::path folder;
    if (FolderWriteRefusal(path, links, &folder) != 0)
        return {};
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec) &&
        (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory || !ec))
        return folder;
    return {};
}

std::string MissingFolderRunRefusal(const std::filesystem::path& document, LinkRule links)
{
    // "Le dossier %s n'existe pas (il a pu être supprimé ou déplacé) : %s n'y a pas été enregistré et le
    // calcul n'a pas été lancé."
    constexpr int kMissingFolderRunText = 54120;
    const std::filesystem::path folder = MissingFolder(document, links);
    return FormatChecked(LookUpMessageText(kMissingFolderRunText),
                         (folder.empty() ? document.parent_path() : folder).string(), document.filename().string());
}

} // namespace platform
