#pragma once

#include <string>
#include <string_view>

namespace platform {

// Texts reach the device context as UTF-8. A byte that does not start a valid UTF-8 sequence is
// taken as the Latin-1 character of that value, so that a literal written as "\xA5" for the
// Symbol face's infinity sign still means U+00A5.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t c);

} // namespace platform
