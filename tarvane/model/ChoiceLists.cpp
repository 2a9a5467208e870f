/*
 * Maps a list number and an index to a translated text through one table of text ids.
 * FillChoiceLists copies the texts into g_choiceLists, while ChoiceListText looks one up at each
 * call.
 */
#include "tarvane/model/ChoiceLists.h"

#include "tarvane/model/TextTable.h"

std::array<std::vector<std::string>, 7> g_choiceLists;

namespace {

std::array<std::vector<int>, 7> ChoiceListIds()
{
    auto range = [](int first, int last) {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    };
    // The position in a list is the index callers use, so the order matters. The third list is not
    // in id order: its index 1 is text 36634, not 36630.
    const std::array<std::vector<int>, 7> ids = {
        range(TextIdRange(36600, 16), 36615),
        range(TextIdRange(36616, 13), 36628),
        std::vector<int>{TextId(36629), TextId(36634), TextId(36635), TextId(36630), TextId(36631), TextId(36632),
                         TextId(36633)},
        std::vector<int>{TextId(37276), TextId(37277)},
        range(TextIdRange(36636, 8), 36643),
        range(TextIdRange(36644, 4), 36647),
        range(TextIdRange(36648, 5), 36652),
    };
    return ids;
}

} // namespace

std::string ChoiceListText(std::size_t list, int index)
{
    // Only the ids are kept between calls; the text itself is fetched each time.
    static const std::array<std::vector<int>, 7> ids = ChoiceListIds();
    if (list >= ids.size() || index < 0 || static_cast<std::size_t>(index) >= ids[list].size())
        return "-";
    return GetText(ids[list][static_cast<std::size_t>(index)]);
}

void FillChoiceLists()
{
    const std::array<std::vector<int>, 7> ids = ChoiceListIds();
    for (size_t list = 0; list < ids.size(); ++list) {
        g_choiceLists[list].clear();
        for (int id : ids[list])
            g_choiceLists[list].push_back(GetText(id));
    }
}
