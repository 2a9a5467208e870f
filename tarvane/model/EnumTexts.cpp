/*
 * Turns the numeric codes stored in project data into display texts. Most functions pick a text id
 * from a constant table, or from a switch, and pass it to GetText; the table lookups share one
 * bounds-checked helper, and the caller chooses what an out-of-range code yields. Formation names
 * differ: they come from lists supplied by the caller, and a bad index is corrected in the
 * caller's variable. Position in a table is the stored code, so reordering entries would rename
 * existing data.
 */
#include "tarvane/model/EnumTexts.h"

#include <cmath>

#include "tarvane/model/TextTable.h"

namespace {

constexpr int kUnknownText = TextId(36529);

constexpr int kPredominantCharacterTexts[] = {TextId(36700), TextId(36701), TextId(36702), TextId(36703)};
constexpr int kSoilCodeShortTexts[] = {TextId(36704), TextId(36705), TextId(36706), TextId(36707)};

constexpr int kCategoryDtuTexts[] = {
    TextId(36500), TextId(36501), TextId(36502), TextId(36503), TextId(36504), TextId(36505),
    TextId(36506), TextId(36507), TextId(36508), TextId(36509), TextId(36510), TextId(36511),
    TextId(36512), TextId(36513), TextId(36514), TextId(36515)};
constexpr int kCategoryF62Texts[] = {
    TextId(36516), TextId(36517), TextId(36518), TextId(36519), TextId(36520), TextId(36521), TextId(36522),
    TextId(36523), TextId(36524), TextId(36525), TextId(36526), TextId(36527), TextId(36528)};
// NF P 94-262 and the other standards: the order of the formation list.
constexpr int kCategoryOtherTexts[] = {TextId(36530), TextId(36535), TextId(36536), TextId(36531),
                                       TextId(36532), TextId(36533), TextId(36534)};

constexpr int kConcreteGroupF62Texts[] = {
    TextId(36800), TextId(36801), TextId(36802), TextId(36803), TextId(36804), TextId(36805), TextId(36806),
    TextId(36807), TextId(36808), TextId(36809), TextId(36810), TextId(36811), TextId(36812), TextId(36813)};
constexpr int kConcreteGroupDtuTexts[] = {TextId(36900), TextId(36901), TextId(36902), TextId(36903),
                                          TextId(36904), TextId(36905), TextId(36906), TextId(36907),
                                          TextId(36908), TextId(36909)};

// N is deduced from the array, so the bound follows the table when entries are added. A negative
// int passed as code converts to a huge unsigned value and takes the fallback; a fallback of 0
// means an empty text.
template <size_t N>
std::string TextOf(const int (&ids)[N], unsigned int code, int fallback)
{
    if (code < N)
        return GetText(ids[code]);
    return fallback != 0 ? GetText(fallback) : std::string();
}

} // namespace

std::string GetPredominantCharacterName(unsigned int code)
{
    return TextOf(kPredominantCharacterTexts, code, kUnknownText);
}

std::string GetSoilCodeShortName(unsigned int code)
{
    return TextOf(kSoilCodeShortTexts, code, kUnknownText);
}

std::string GetSoilCategoryName(unsigned int code, int standard)
{
    // The same code means different things by standard: code 3 gives text 36503 for 5, 36519 for 3
    // and 36531 otherwise.
    switch (standard) {
    case 5: return TextOf(kCategoryDtuTexts, code, kUnknownText);
    case 3: return TextOf(kCategoryF62Texts, code, kUnknownText);
    default: return TextOf(kCategoryOtherTexts, code, kUnknownText);
    }
}

std::string GetFormationName(double& index, int standard, std::span<const std::vector<std::string>> choiceLists)
{
    const size_t which = standard == 5 ? 0 : standard == 3 ? 1 : 2;
    // This must precede front() below, which needs a non-empty list; index is left untouched here.
    if (which >= choiceLists.size() || choiceLists[which].empty())
        return std::string();
    const std::vector<std::string>& names = choiceLists[which];
    // A stored formation index comes from a file or a typed value: anything outside the list,
    // negative or not a number, names the first formation and is reset.
    if (!(index > -1.0) || !(std::trunc(index) < static_cast<double>(names.size()))) {
        index = 0.0;
        return names.front();
    }
    // The fraction is dropped for the lookup only: with three names, 2.9 picks the third and index
    // stays 2.9, while 3.0 is reset above. -0.5 truncates to the first name.
    return names[static_cast<size_t>(std::trunc(index))];
}

std::string GetConcreteGroupNameF62(unsigned int group)
{
    return TextOf(kConcreteGroupF62Texts, group, 0);
}

std::string GetConcreteGroupNameDtu(unsigned int group)
{
    return TextOf(kConcreteGroupDtuTexts, group, 0);
}

std::string GetConcreteGroupNameNf(unsigned int group, bool longLabel)
{
    switch (group) {
    case 0: return GetText(36930);
    // Only group 1 has a separate long label.
    case 1: return GetText(longLabel ? 36935 : 36931);
    case 2: return GetText(36932);
    case 3: return GetText(36933);
    default: return std::string();
    }
}

std::string GetLoadDurationName(int code)
{
    switch (code) {
    case 0: return GetText(32081);
    case 1: return GetText(32082);
    // A literal, so it does not follow the language GetText answers in.
    case 2: return "SISMIQUE";
    default: return std::string();
    }
}
