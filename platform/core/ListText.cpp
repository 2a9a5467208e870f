#include "platform/core/ListText.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

namespace platform {

std::string JoinedList(const std::vector<std::string>& items, const std::string& lastPair)
{
    if (items.empty())
        return {};
    std::string head = items.front();
    for (std::size_t i = 1; i + 1 < items.size(); ++i)
        head += ", " + items[i];
    return items.size() == 1 ? head : FormatChecked(lastPair, head, items.back());
}

std::string JoinedList(const std::vector<std::string>& items)
{
    return JoinedList(items, LookUpMessageText(kListLastPairText));
}

}  // namespace platform
