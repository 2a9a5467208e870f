#include "platform/core/ProtectedFiles.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

#include <cerrno>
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
    if (refusal == 0)
        return ProtectedFileChoice::Write;
    const int textId = refusal == EROFS ? questions.readOnlyFileSystem : questions.folderNotWritable;
    return Ask(textId, FormatChecked(LookUpMessageText(textId), folder.string(), path.filename().string()));
}

} // namespace platform
