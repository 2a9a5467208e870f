#include "tarvane/model/LanguageLending.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/core/TextEncoding.h"
#include "tarvane/model/LanguageFiles.h"

namespace {

// One UTF-16 LE code unit of `bytes` at `at`.
unsigned CodeUnitAt(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

// The id of the line [first, last) as TakeTextId reads it: an optional '+', decimal digits, then a
// blank; 0 when the line has none. `text` receives where the text starts.
int LanguageLineId(const std::string& bytes, std::size_t first, std::size_t last, std::size_t& text)
{
    std::size_t p = first;
    if (p < last && CodeUnitAt(bytes, p) == '+')
        p += 2;
    const std::size_t digits = p;
    long long id = 0;
    while (p < last && CodeUnitAt(bytes, p) >= '0' && CodeUnitAt(bytes, p) <= '9') {
        id = id * 10 + (CodeUnitAt(bytes, p) - '0');
        if (id > INT_MAX)
            return 0;
        p += 2;
    }
    if (p == digits || p >= last || CodeUnitAt(bytes, p) != ' ')
        return 0;
    text = p + 2;
    return static_cast<int>(id);
}

} // namespace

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
        if (id == 0 || !present.Insert(id))
            return;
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
    const std::string& bytes = lender.bytes;
    const std::size_t end = bytes.size() & ~std::size_t(1);
    std::size_t start = end >= 2 && CodeUnitAt(bytes, 0) == 0xFEFF ? 2 : 0;
    std::string text;
    while (start < end) {
        // The next line feed: a byte 0A at a code unit's low byte whose high byte is 0, found with
        // memchr (the files are read at each start, and a code unit at a time cost as much as the
        // rest of a short run's start).
        std::size_t stop = start;
        for (;;) {
            const void* hit = std::memchr(bytes.data() + stop, '\n', end - stop);
            if (hit == nullptr) {
                stop = end;
                break;
            }
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
            if ((at - start) % 2 == 0 && bytes[at + 1] == '\0') {
                stop = at;
                break;
            }
            stop = at + 1;
        }
        std::size_t last = stop;
        if (stop < end && last > start && CodeUnitAt(bytes, last - 2) == '\r')
            last -= 2; // CR LF: the CR goes with the line end
        std::size_t textStart = 0;
        const int id = LanguageLineId(bytes, start, last, textStart);
        if (id != 0 && !present.Contains(id)) {
            bool nul = false;
            for (std::size_t p = textStart; p < last && !nul; p += 2)
                nul = CodeUnitAt(bytes, p) == 0;
            text.assign(3 * ((last - textStart) / 2), '\0');
            text.resize(static_cast<std::size_t>(
                platform::WriteUtf16LeAsUtf8(std::string_view(bytes).substr(textStart, last - textStart), text.data()) -
                text.data()));
            // The whole line's length, as the reader counts it.
            if (!nul && text.size() + (textStart - start) / 2 <= kMaxLanguageLineBytes)
                add(id, text);
        }
        start = stop + 2;
    }
    return added;
}
