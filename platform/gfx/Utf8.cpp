/*
 * Converts between UTF-8 bytes and UTF-32 code points, one element a character, so that callers
 * can index and cut text by code point. Decoding does not fail: a byte that begins no valid
 * sequence becomes the code point of its own value. Malformed input therefore re-encodes as
 * well-formed UTF-8, but not as the bytes it came from.
 */
#include "platform/gfx/Utf8.h"

namespace platform {

std::u32string decodeUtf8(std::string_view s)
{
    std::u32string out;
    // Each pass consumes at least one byte and adds one code point, so this is enough for any
    // input.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            c = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            c = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            c = b0 & 0x07;
        } else {
            extra = -1;
        }
        bool valid = extra > 0;
        if (valid) {
            for (int k = 1; k <= extra; ++k) {
                if (i + k >= s.size()) {
                    valid = false;
                    break;
                }
                const auto bk = static_cast<unsigned char>(s[i + k]);
                if ((bk & 0xC0) != 0x80) {
                    valid = false;
                    break;
                }
                // Six bits a byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
                c = (c << 6) | (bk & 0x3F);
            }
        }
        // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8 either.
        if (valid) {
            // C0 AF would give 0x2F, below 0x80, so it is refused.
            const char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
            if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) valid = false;
        }
        if (valid) {
            out.push_back(c);
            i += static_cast<std::size_t>(extra) + 1;
        } else {
            out.push_back(b0); // Latin-1 reading of a stray byte
            // Only the lead byte is passed, so what follows is read afresh: E9 61 gives U+00E9,
            // then "a".
            ++i;
        }
    }
    return out;
}

// The branches hold 7, 11, 16 and 21 bits of the code point.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view text)
{
    std::string out;
    // Exact for ASCII; other characters make the string grow.
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

} // namespace platform
