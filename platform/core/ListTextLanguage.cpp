#include "platform/core/CheckedFormat.h"
#include "platform/core/ListText.h"
#include "platform/core/UserMessages.h"

namespace platform {

// The language's text is outside input: checked as every text of the language files is.
std::string JoinedList(const std::vector<std::string>& items)
{
    if (items.size() < 2)
        return items.empty() ? std::string() : items.front();
    return FormatChecked(LookUpMessageText(kListLastPairText), ListHead(items), items.back());
}

}  // namespace platform
