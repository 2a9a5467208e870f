/*
 * Converts text between UTF-8, UTF-16 and Windows-1252, and checks, repairs and counts UTF-8.
 * Everything that reads UTF-8 steps through DecodeUtf8, which moves the index by at least one byte
 * per call, so those loops end on damaged input too. Both conversions from UTF-16 share one writer
 * template, which takes its units through a callable and so serves 16-bit units and raw byte pairs
 * alike. The functions keep no state between calls.
 */
#include "platform/core/TextEncoding.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of the bytes 0x80..0x9F in Windows-1252 (0 where the byte maps to itself).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Takes the shortest form that holds the code point: U+20AC falls in the three-byte branch and
// gives E2 82 AC. The value is not checked here, so callers pass only what the decoder, the table
// or a single byte gave them.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

// The caller ensures that `i` is below the size, since the first byte is read unchecked. The lead
// byte sets the length and the smallest code point allowed for it, then each continuation byte
// adds six bits. `i` jumps the whole sequence only once every check has passed.
char32_t DecodeUtf8(std::string_view s, std::size_t& i, bool& valid)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    valid = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
        minimum = 0x10000;
    }
    // Length 0 means a stray continuation byte or a lead byte from F8 up. The size test catches a
    // sequence cut off by the end of the text, before the loop reads past it.
    if (length == 0 || i + length > s.size()) {
        valid = false;
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            valid = false;
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Below the minimum is an overlong form: C0 80 decodes to 0, under the 0x80 that two bytes
    // must reach. ED A0 80 gives 0xD800, a surrogate, and is refused as well.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        valid = false;
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input: a sequence never gives more units than it has bytes (four bytes give
    // two units).
    out.reserve(utf8.size());
    std::size_t i = 0;
    bool valid = true;
    while (i < utf8.size()) {
        const char32_t cp = DecodeUtf8(utf8, i, valid);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower
            // ten, 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

namespace {

// Writes the UTF-8 of `count` UTF-16 units, whatever holds them (`unitAt(i)` gives unit i), at `p`,
// which has room for 3 * count bytes (no unit takes more; a surrogate pair takes 4 for its two);
// returns the end of what was written.
template <typename UnitAt>
char* WriteUtf16AsUtf8(char* p, std::size_t count, UnitAt unitAt)
{
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = unitAt(i);
        char32_t cp = unit;
        if (unit < 0x80) {
            *p++ = static_cast<char>(unit);
            continue;
        }
        // The `i + 1 < count` test comes before the next unit is read, so a high surrogate in last
        // place falls to the branch below and becomes U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF) {
            cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            cp = kReplacement;
        }
        if (cp < 0x800) {
            *p++ = static_cast<char>(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            *p++ = static_cast<char>(0xE0 | (cp >> 12));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        } else {
            *p++ = static_cast<char>(0xF0 | (cp >> 18));
            *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return p;
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    // Sized for the worst case because the writer checks no bounds; the string returned is a copy
    // of the written part alone.
    std::string room(3 * utf16.size(), '\0');
    const char* end = WriteUtf16AsUtf8(room.data(), utf16.size(), [utf16](std::size_t i) { return utf16[i]; });
    return std::string(room.data(), static_cast<std::size_t>(end - room.data()));
}

char* WriteUtf16LeAsUtf8(std::string_view bytes, char* out)
{
    const std::size_t count = bytes.size() / 2;
    const char* const data = bytes.data();
    // Units are put together from single bytes, so `bytes` may start at any address. The unsigned
    // casts keep a byte from 0x80 up from spreading its sign into the other half.
    auto unitAt = [data](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(data[2 * i]) |
                                     (static_cast<unsigned char>(data[2 * i + 1]) << 8));
    };
    std::size_t i = 0;
    while (i < count) {
        // The files are mostly ASCII: four units at a time while all four are below 0x80 (the
        // mask reads each unit's eight high bits and its low byte's top bit, in a little-endian word).
        static_assert(std::endian::native == std::endian::little);
        while (i + 4 <= count) {
            std::uint64_t block = 0;
            std::memcpy(&block, data + 2 * i, sizeof block);
            if ((block & 0xFF80FF80FF80FF80ull) != 0)
                break;
            out[0] = data[2 * i];
            out[1] = data[2 * i + 2];
            out[2] = data[2 * i + 4];
            out[3] = data[2 * i + 6];
            out += 4;
            i += 4;
        }
        // The fast loop may have used up the last units, and the step below would otherwise take
        // one past the end.
        if (i >= count)
            break;
        // Then the units up to the next ASCII one (a surrogate pair is never split: both its units
        // are above 0x80), or that one unit alone, the common way.
        std::size_t end = i;
        while (end < count && unitAt(end) >= 0x80)
            ++end;
        if (end == i)
            end = i + 1;
        out = WriteUtf16AsUtf8(out, end - i, [&unitAt, i](std::size_t k) { return unitAt(i + k); });
        i = end;
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        // Outside this range the byte is its own code point: E9 becomes U+00E9, written C3 A9.
        if (b >= 0x80 && b <= 0x9F)
            AppendUtf8(out, kWindows1252High[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8, char replacement, std::size_t* replaced)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t count = 0;
    std::size_t i = 0;
    bool valid = true;
    while (i < utf8.size()) {
        const char32_t cp = DecodeUtf8(utf8, i, valid);
        char byte = 0;
        bool found = false;
        // The range 0x80 to 0x9F is left to the table search: U+0081 is found there, while U+0080
        // is not and gets replaced.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            byte = static_cast<char>(cp);
            found = true;
        } else {
            for (int k = 0; k < 32; ++k) {
                if (kWindows1252High[k] == cp) {
                    byte = static_cast<char>(0x80 + k);
                    found = true;
                    break;
                }
            }
        }
        // A well-formed U+FFFD in the input is not in the table either, so it counts as replaced
        // just like an ill-formed byte.
        if (!found || !valid) {
            byte = replacement;
            ++count;
        }
        out += byte;
    }
    if (replaced != nullptr)
        *replaced = count;
    return out;
}

std::string FirstOutsideWindows1252(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        bool valid = true;
        DecodeUtf8(utf8, i, valid);
        const std::string_view character = utf8.substr(at, i - at);
        std::size_t replaced = 0;
        // The count is tested, not the output, so a genuine '?' in the text is not taken for a
        // replaced character.
        Utf8ToWindows1252(character, '?', &replaced);
        if (replaced > 0)
            return std::string(character);
    }
    return {};
}

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    bool valid = true;
    while (i < bytes.size()) {
        DecodeUtf8(bytes, i, valid);
        // The flag decides, not the decoded value, because U+FFFD may stand in the text
        // legitimately.
        if (!valid)
            return false;
    }
    return true;
}

std::string ToValidUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    // A starting size only: each ill-formed byte grows to the three bytes of U+FFFD, and the
    // string extends itself when needed.
    out.reserve(bytes.size() + 8);
    std::size_t i = 0;
    bool valid = true;
    while (i < bytes.size())
        AppendUtf8(out, DecodeUtf8(bytes, i, valid));
    return out;
}

std::size_t Utf8Length(std::string_view utf8)
{
    std::size_t count = 0;
    std::size_t i = 0;
    bool valid = true;
    // C3 A9 counts as one, but C3 followed by 28 counts as two: the bad lead byte, then the
    // parenthesis.
    while (i < utf8.size()) {
        DecodeUtf8(utf8, i, valid);
        ++count;
    }
    return count;
}

} // namespace platform
