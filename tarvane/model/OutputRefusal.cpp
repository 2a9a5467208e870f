#include "tarvane/model/OutputRefusal.h"

#include "platform/core/UserMessages.h"
#include "tarvane/model/TextTable.h"

bool RefuseOutputOverInput(const platform::InputFiles& inputs, const std::filesystem::path& output, int documentText,
                           int otherText)
{
    const std::optional<platform::InputClash> clash = inputs.ClashWith(output);
    if (!clash)
        return false;
    platform::UserMessage message;
    message.textId = clash->isDocument ? documentText : otherText;
    message.text = clash->isDocument ? FormatText(documentText, output.c_str())
                                     : FormatText(otherText, output.c_str(), clash->input.c_str());
    message.icon = platform::MessageIcon::Error;
    platform::ShowMessage(message);
    return true;
}
