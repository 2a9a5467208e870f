/*
 * Fills the gaps of one text table from another language's texts. A TextIdSet built from the
 * table's ids filters the lender's texts, and LendTexts records there each id it adds. When
 * lenders are tried in turn with the same set, the earliest one holding an id therefore supplies
 * it.
 */
#include "tarvane/model/LanguageLending.h"

#include <algorithm>

#include "platform/core/LanguageFile.h"

TextIdSet::TextIdSet(const std::vector<int>& ids) : direct_(kDirectIds)
{
    for (int id : ids)
        Insert(id);
}

bool TextIdSet::Contains(int id) const
{
    if (id >= 0 && id < kDirectIds)
        return direct_[static_cast<std::size_t>(id)];
    return others_.count(id) != 0;
}

bool TextIdSet::Insert(int id)
{
    if (id >= 0 && id < kDirectIds) {
        const bool added = !direct_[static_cast<std::size_t>(id)];
        direct_[static_cast<std::size_t>(id)] = true;
        return added;
    }
    return others_.insert(id).second;
}

int LendTexts(CTableTextes& table, TextIdSet& present, const LanguageLender& lender, int& first,
              int addedBefore)
{
    int added = 0;
    const auto add = [&](int id, std::string text) {
        // Id 0 is never lent, and a repeated id keeps its first text.
        if (id == 0 || !present.Insert(id))
            return;
        // The first text added over the calls sets first whatever it held; later ones only lower
        // it: 500 then 300 gives 300.
        if (addedBefore + added++ == 0 || id < first)
            first = id;
        table.nIds.push_back(id);
        table.sTextes.push_back(std::move(text));
    };
    if (!lender.available)
        return 0;
    if (lender.table != nullptr) {
        const CTableTextes& from = *lender.table;
        const std::size_t count = std::min(from.nIds.size(), from.sTextes.size());
        for (std::size_t k = 0; k < count; ++k)
            if (!present.Contains(from.nIds[k]))
                add(from.nIds[k], from.sTextes[k]);
        return added;
    }
    // Read as the file shown was read; only the lines of ids the table lacks are converted.
    platform::LanguageFileTexts texts =
        platform::ReadLanguageFileTexts(lender.bytes, [&present](int id) { return id != 0 && !present.Contains(id); });
    // The set does not change during the read, so repeated lines may both pass its filter; add
    // keeps the first.
    for (std::size_t k = 0; k < texts.ids.size(); ++k)
        add(texts.ids[k], std::move(texts.texts[k]));
    return added;
}
