#include "platform/core/OutputRefusal.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

namespace platform {

bool RefuseOutputOverInput(const InputFiles& inputs, const std::filesystem::path& output, int documentText,
                           int otherText)
{
    const std::optional<InputClash> clash = inputs.ClashWith(output);
    if (!clash)
        return false;
    UserMessage message;
    message.textId = clash->isDocument ? documentText : otherText;
    message.text = clash->isDocument
                       ? FormatChecked(LookUpMessageText(documentText), output.string())
                       : FormatChecked(LookUpMessageText(otherText), output.string(), clash->input.string());
    message.icon = MessageIcon::Error;
    ShowMessage(message);
    return true;
}

} // namespace platform
