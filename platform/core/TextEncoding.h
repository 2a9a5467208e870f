#pragma once
// Conversions between the suite's internal text (UTF-8 in std::string) and the encodings of
// its files: UTF-16 little-endian (project files, language files) and the 8-bit Windows-1252
// code page (older project files, settings files, engine decks and listings).
//
// Every conversion is total: bytes that are not valid in the source encoding become U+FFFD
// (the replacement character) instead of failing, so a damaged file still reads as text; a
// character that Windows-1252 cannot hold is written as a replacement byte ('?' by default),
// as the Windows conversion functions do.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding {
    Utf8,
    Utf16Le,
    Windows1252,
};

// UTF-8 to UTF-16 code units (characters above U+FFFF become surrogate pairs).
std::u16string Utf8ToUtf16(std::string_view utf8);

// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// The same conversion of little-endian UTF-16 bytes (a last odd byte is left out), written at
// `out`, which has room for 3 bytes per unit; returns the end of what was written. For a reader
// that converts line after line into one buffer.
char* WriteUtf16LeAsUtf8(std::string_view bytes, char* out);

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined (81 8D 8F 90 9D)
// map to the control characters of the same number, as Windows does.
std::string Windows1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes; characters outside the code page become `replacement`.
// `replaced`, when given, receives how many characters were replaced.
std::string Utf8ToWindows1252(std::string_view utf8, char replacement = '?', std::size_t* replaced = nullptr);

// The first character of a UTF-8 text that Windows-1252 cannot hold (its bytes; an ill-formed byte
// alone), or nothing when the code page holds the whole text.
std::string FirstOutsideWindows1252(std::string_view utf8);

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// `bytes` with every ill-formed UTF-8 sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);

// The character of a UTF-8 text that starts at `i`, `i` moved past it; an ill-formed sequence gives
// U+FFFD with `valid` false, `i` moved past its first byte alone.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& i, bool& valid);

// Number of characters (code points) of a UTF-8 text; each ill-formed byte counts as one.
std::size_t Utf8Length(std::string_view utf8);

} // namespace platform
