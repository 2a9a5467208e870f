/*
 * Builds the pile-type list of a standard and translates between its positions, labels and stored
 * codes. FillForStandard writes aLibelles and vnCodes in step, so one position serves both. The
 * two searches then work on whatever the last fill left, and a position found before a refill may
 * mean another type after it.
 */
#include "tarvane/model/ListeTypesPieu.h"

#include <algorithm>

#include "tarvane/model/TextTable.h"

namespace {

struct Entry {
    int textId;
    int code;
};

// DTU 13.2 by test kind: the pressuremeter list has no code 7, the penetrometer list no code 6, and
// code 7 stands second in the penetrometer and c-phi lists.
constexpr Entry kDtuPressio[] = {
    {TextId(31014), 0}, {TextId(31015), 1}, {TextId(31016), 2}, {TextId(31017), 3}, {TextId(31018), 4},
    {TextId(31009), 5}, {TextId(31010), 6}, {TextId(31019), 8}, {TextId(31011), 9}, {TextId(31020), 10},
    {TextId(31021), 11}, {TextId(31022), 12}, {TextId(31023), 13}};
// Position and code part here: code 7 is at position 1 and code 1 at position 2, so a position
// must go through vnCodes before it is stored.
constexpr Entry kDtuPenetro[] = {
    {TextId(31024), 0}, {TextId(31025), 7}, {TextId(31026), 1}, {TextId(31027), 2}, {TextId(31028), 3},
    {TextId(31029), 4}, {TextId(31009), 5}, {TextId(31019), 8}, {TextId(31011), 9}, {TextId(31020), 10},
    {TextId(31021), 11}, {TextId(31022), 12}, {TextId(31023), 13}};
constexpr Entry kDtuCPhi[] = {
    {TextId(31024), 0}, {TextId(31030), 7}, {TextId(31026), 1}, {TextId(31027), 2}, {TextId(31028), 3},
    {TextId(31029), 4}, {TextId(31009), 5}, {TextId(31010), 6}, {TextId(31019), 8}, {TextId(31011), 9},
    {TextId(31020), 10}, {TextId(31021), 11}, {TextId(31022), 12}, {TextId(31023), 13}};

// Fascicule 62: code c is text 31000 + c, c = 0 to 13.
constexpr int kF62Count = 14;
constexpr int kF62First = TextIdRange(31000, 14);
// NF P 94-262: code c is text 31032 + c, c = 0 to 20.
constexpr int kNfCount = 21;
constexpr int kNfFirst = TextIdRange(31032, 21);

} // namespace

void CListeTypesPieu::FillForStandard(int standard, int testKind)
{
    // Cleared before the standard is looked at, so that a choice matching no branch does not keep
    // the previous list.
    aLibelles.clear();
    vnCodes.clear();
    auto appendRange = [&](int first, int count) {
        for (int c = 0; c < count; ++c) {
            aLibelles.push_back(GetText(first + c));
            vnCodes.push_back(c);
        }
    };
    auto appendTable = [&](const auto& table) {
        for (const Entry& e : table) {
            aLibelles.push_back(GetText(e.textId));
            vnCodes.push_back(e.code);
        }
    };
    if (standard == 3) {
        appendRange(kF62First, kF62Count);
    } else if (standard == 10) {
        appendRange(kNfFirst, kNfCount);
    } else if (standard == 5) {
        if (testKind == 0)
            appendTable(kDtuPressio);
        else if (testKind == 1)
            appendTable(kDtuPenetro);
        else if (testKind == 4)
            appendTable(kDtuCPhi);
    }
}

// The 0 for an absent code looks the same as a match on the first entry: in the pressuremeter
// list, code 7 gives 0 and code 8 gives 7. On an empty list 0 is no valid position, so check the
// size before indexing.
int CListeTypesPieu::IndexOfCode(int code) const
{
    // Both vectors are public and may differ in length; only positions that have a label and a
    // code count.
    const size_t n = std::min(aLibelles.size(), vnCodes.size());
    for (size_t k = 0; k < n; ++k)
        if (vnCodes[k] == code)
            return static_cast<int>(k);
    return 0;
}

int CListeTypesPieu::FindStringInArray(const std::string& text) const
{
    for (size_t k = 0; k < aLibelles.size(); ++k)
        if (aLibelles[k] == text)
            return static_cast<int>(k);
    return -1;
}
