#include "platform/core/ProtectedFiles.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

namespace {
constexpr int kWriteProtectedQuestion = 51401;
constexpr int kFolderNotWritableQuestion = 52300;
constexpr int kReadOnlyFileSystemQuestion = 52301;
constexpr int kFolderMissingQuestion = 52303;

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

ProtectedFileChoice AskAboutWriteProtectedFile(const std::filesystem::path& path, LinkRule links)
{
    if (IsWriteProtected(path, links))
        return Ask(kWriteProtectedQuestion, FormatChecked(LookUpMessageText(kWriteProtectedQuestion), path.string()));
    std::filesystem::path folder;
    const int refusal = FolderWriteRefusal(path, links, &folder);
    if (refusal == 0) {
        // A folder removed (or moved) since the document was opened there takes no file either: the
        // save offers another name rather than fail with the writer's reason alone.
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec) && (ec == std::errc::no_such_file_or_directory ||
                                                           ec == std::errc::not_a_directory || !ec))
            return Ask(kFolderMissingQuestion, FormatChecked(LookUpMessageText(kFolderMissingQuestion), folder.string(),
                                                             path.filename().string()));
        return ProtectedFileChoice::Write;
    }
    const int textId = refusal == EROFS ? kReadOnlyFileSystemQuestion : kFolderNotWritableQuestion;
    return Ask(textId, FormatChecked(LookUpMessageText(textId), folder.string(), path.filename().string()));
}

} // namespace platform
