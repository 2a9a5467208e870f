#pragma once

#include <string>
#include <string_view>

namespace platform {

// The "Symbol" face draws Greek letters and mathematical signs in place of the Latin letters
// and Windows-1252 codes of its text: "a" shows as α, "D" as Δ, 0xA5 as ∞. The pages write
// their Greek that way; these functions give the Unicode text that such a run shows.

bool isSymbolFace(std::string_view face); // "Symbol", in any letter case

// The character shown for one code of the Symbol face. Codes 0xF020 to 0xF0FF (the same codes
// in the private area where Windows puts symbol fonts) count as 0x20 to 0xFF; a code outside
// the face's table comes back unchanged.
char32_t symbolToUnicode(char32_t code);
std::string symbolToUnicode(std::string_view utf8);

// The text as it appears in the given face: mapped for the Symbol face, unchanged otherwise.
std::string shownText(std::string_view face, std::string_view utf8);

} // namespace platform
