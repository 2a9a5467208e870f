/*
 * Checks an output path against the program's input files and, on a clash, fills the matching text
 * with the paths and shows it as an error.
 */
#include "platform/core/OutputRefusal.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

namespace platform {

bool RefuseOutputOverInput(const InputFiles& inputs, const std::filesystem::path& output, int documentText,
                           int otherText, int sameNameText)
{
    const std::optional<InputClash> clash = inputs.ClashWith(output);
    if (!clash)
        return false;
    UserMessage message;
    // Zero means the caller gave no same-name text, so such a clash falls back to otherText with
    // both paths.
    const bool once = !clash->isDocument && clash->sameName && sameNameText != 0;
    message.textId = clash->isDocument ? documentText : once ? sameNameText : otherText;
    message.text = clash->isDocument || once
                       ? FormatChecked(LookUpMessageText(message.textId), output.string())
                       : FormatChecked(LookUpMessageText(otherText), output.string(), clash->input.string());
    message.icon = MessageIcon::Error;
    ShowMessage(message);
    return true;
}

} // namespace platform
