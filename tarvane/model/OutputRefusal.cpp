/*
 * Stops an output from being written over a file the program reads, and tells the user why. A true
 * result means that the message has already been shown and the caller must give up the output.
 */
#include "tarvane/model/OutputRefusal.h"

#include "platform/core/UserMessages.h"
#include "tarvane/model/TextTable.h"

bool RefuseOutputOverInput(const platform::InputFiles& inputs, const std::filesystem::path& output, int documentText,
                           int otherText, int sameNameText)
{
    const std::optional<platform::InputClash> clash = inputs.ClashWith(output);
    if (!clash)
        return false;
    platform::UserMessage message;
    const bool once = !clash->isDocument && clash->sameName && sameNameText != 0;
    // The document's own text comes first, then the same-name text, for which 0 means that the
    // caller has none. Both name only the output, while the remaining text also takes the input it
    // clashes with.
    message.textId = clash->isDocument ? documentText : once ? sameNameText : otherText;
    message.text = clash->isDocument || once ? FormatText(message.textId, output.c_str())
                                             : FormatText(otherText, output.c_str(), clash->input.c_str());
    message.icon = platform::MessageIcon::Error;
    platform::ShowMessage(message);
    return true;
}
