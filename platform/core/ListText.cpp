#include "platform/core/ListText.h"

namespace platform {

std::string ListHead(const std::vector<std::string>& items)
{
    std::string head;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (i > 0)
            head += ", ";
        head += items[i];
    }
    return head;
}

std::string JoinedList(const std::vector<std::string>& items, const std::string& lastPair)
{
    if (items.size() < 2)
        return items.empty() ? std::string() : items.front();
    // The code's own pair: its two "%s" take the head and the last item.
    // Done here rather than by the checked formatter, so that a console engine that names a list
    // links no formatting library.
    const std::string fill[] = {ListHead(items), items.back()};
    std::string joined;
    std::size_t used = 0;
    for (std::size_t i = 0; i < lastPair.size(); ++i) {
        if (lastPair[i] == '%' && i + 1 < lastPair.size() && lastPair[i + 1] == 's' && used < 2) {
            joined += fill[used++];
            ++i;
        } else {
            joined += lastPair[i];
        }
    }
    return joined;
}

}  // namespace platform
