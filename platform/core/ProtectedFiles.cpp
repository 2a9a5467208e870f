#include "platform/core/ProtectedFiles.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

namespace platform {

namespace {
constexpr int kWriteProtectedQuestion = 51401;
} // namespace

ProtectedFileChoice AskAboutWriteProtectedFile(const std::filesystem::path& path, LinkRule links)
{
    if (!IsWriteProtected(path, links))
        return ProtectedFileChoice::Write;
    UserMessage question;
    question.textId = kWriteProtectedQuestion;
    question.text = FormatChecked(LookUpMessageText(kWriteProtectedQuestion), path.string());
    question.icon = MessageIcon::Warning;
    question.buttons = MessageButtons::YesNo;
    return ShowMessage(question) == MessageAnswer::Yes ? ProtectedFileChoice::SaveAs : ProtectedFileChoice::Cancel;
}

} // namespace platform
