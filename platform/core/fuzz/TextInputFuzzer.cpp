// Outside text that the platform layer reads: text in each encoding of the suite's files, language-file
// formats, numbers. None of it may crash, hang or read out of bounds, and each reader gives what it
// promises, against figures worked out here from the encodings' own definitions:
//  - UTF-8: a text is valid exactly when it is made of well-formed sequences (Unicode's table of
//    well-formed byte sequences: no overlong form, no surrogate, nothing above U+10FFFF); each byte
//    that starts none becomes one U+FFFD; UTF-8 -> UTF-16 -> UTF-8 gives valid text back the same and
//    any other with those replacements; the length counts the characters and the replacements;
//  - UTF-16: pairs of surrogates make one character, a lone one becomes U+FFFD; UTF-16 without a
//    lone surrogate comes back the same through UTF-8; the line reader's fast conversion of little-
//    endian bytes gives the same text as the plain one;
//  - Windows-1252: every byte is one character (the five bytes the code page leaves undefined the
//    control characters of the same number) and comes back the same from UTF-8; a character outside
//    the code page, or a byte of ill-formed UTF-8, is written as the replacement byte and counted;
//  - the line reader: the lines are the text's pieces between line feeds in each encoding, the last
//    one without a line feed included, none after a last line feed; the carriage returns that end a
//    line (before its line feed, or last in the file) are left out, any other stays; a byte-order mark
//    of the encoding is skipped; each line converted as above (a last odd byte of UTF-16 one U+FFFD);
//    the text ends before the first end-of-file mark (0x1A) of the marks, CRs, LFs, blanks and tabs
//    that end it,
//    when there is one among them; the reader says the lines end in CR alone exactly when the text
//    so ended holds no LF and, without the CRs that end it, a CR;
//  - a format from a language file is formatted exactly when its conversions fit the arguments
//    passed, and a text without a '%' is itself;
//  - a whole-text number is read exactly when the text, white space around it, is one finite decimal
//    number, and then as the C library reads it.
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// The length of the well-formed UTF-8 sequence that starts at s[i] (Unicode's table 3-7), 0 when
// none does.
std::size_t WellFormedAt(std::string_view s, std::size_t i)
{
    const auto in = [&](std::size_t k, unsigned low, unsigned high) {
        return k < s.size() && Byte(s, k) >= low && Byte(s, k) <= high;
    };
    const unsigned b = Byte(s, i);
    if (b <= 0x7F)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return in(i + 1, 0x80, 0xBF) ? 2 : 0;
    if (b == 0xE0)
        return in(i + 1, 0xA0, 0xBF) && in(i + 2, 0x80, 0xBF) ? 3 : 0;
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
        return in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) ? 3 : 0;
    if (b == 0xED)
        return in(i + 1, 0x80, 0x9F) && in(i + 2, 0x80, 0xBF) ? 3 : 0;
    if (b == 0xF0)
        return in(i + 1, 0x90, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3)
        return in(i + 1, 0x80, 0xBF) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF) ? 4 : 0;
    if (b == 0xF4)
        return in(i + 1, 0x80, 0x8F) && in(i + 2, 0x80, 0xBF) && in(i + 3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

// The character of the well-formed sequence of `n` bytes at s[i]: the lead byte's bits below its
// length marks, then six bits of each byte that follows.
char32_t CharacterAt(std::string_view s, std::size_t i, std::size_t n)
{
    static constexpr unsigned kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = Byte(s, i) & kLeadBits[n];
    for (std::size_t k = 1; k < n; ++k)
        c = (c << 6) | (Byte(s, i + k) & 0x3F);
    return c;
}

// The characters of a UTF-8 text, each byte that starts no well-formed sequence one U+FFFD; `valid`
// says whether there was none.
std::u32string Utf8Characters(std::string_view s, bool& valid)
{
    std::u32string out;
    valid = true;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = WellFormedAt(s, i);
        valid = valid && n != 0;
        out += n == 0 ? kReplacement : CharacterAt(s, i, n);
        i += n == 0 ? 1 : n;
    }
    return out;
}

std::string Utf8Of(const std::u32string& characters)
{
    std::string out;
    for (const char32_t c : characters) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Utf16Of(const std::u32string& characters)
{
    std::u16string out;
    for (const char32_t c : characters) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

bool High(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool Low(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The characters of UTF-16 units, a surrogate that is not half of a pair one U+FFFD.
std::u32string Utf16Characters(std::u16string_view units)
{
    std::u32string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (High(units[i]) && i + 1 < units.size() && Low(units[i + 1])) {
            out += 0x10000 + ((static_cast<char32_t>(units[i]) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (High(units[i]) || Low(units[i])) {
            out += kReplacement;
        } else {
            out += units[i];
        }
    }
    return out;
}

// The little-endian units of bytes (a last odd byte left out).
std::u16string UnitsOf(std::string_view bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(Byte(bytes, i) | (Byte(bytes, i + 1) << 8));
    return units;
}

// Windows-1252's characters for the bytes 0x80 to 0x9F (the code page's table; the five bytes it
// leaves undefined stand for the control characters of the same number).
constexpr char32_t kHigh1252[32] = {
    U'\u20AC', 0x81,     U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', 0x8D,     U'\u017D', 0x8F,
    0x90,     U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', 0x9D,     U'\u017E', U'\u0178',
};

char32_t CharacterOf1252(unsigned char b) { return b >= 0x80 && b <= 0x9F ? kHigh1252[b - 0x80] : b; }

// The byte of a character in Windows-1252, none for a character outside the code page.
std::optional<char> ByteOf1252(char32_t c)
{
    static const std::map<char32_t, char> bytes = [] {
        std::map<char32_t, char> table;
        for (unsigned b = 0; b < 256; ++b)
            table[CharacterOf1252(static_cast<unsigned char>(b))] = static_cast<char>(b);
        return table;
    }();
    const auto found = bytes.find(c);
    return found == bytes.end() ? std::nullopt : std::optional<char>(found->second);
}

std::u32string Characters1252(std::string_view bytes)
{
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out += CharacterOf1252(Byte(bytes, i));
    return out;
}

void CheckUtf8(const std::string& input)
{
    bool valid = true;
    const std::u32string characters = Utf8Characters(input, valid);
    const std::string replaced = Utf8Of(characters);
    fuzz::Check(platform::IsValidUtf8(input) == valid, "a text is valid UTF-8 exactly when it is made of well-formed sequences");
    fuzz::Check(platform::ToValidUtf8(input) == replaced, "each byte of ill-formed UTF-8 becomes one U+FFFD");
    fuzz::Check(platform::Utf8Length(input) == characters.size(), "the length of UTF-8 counts its characters and its ill-formed bytes");
    const std::u16string units = platform::Utf8ToUtf16(input);
    fuzz::Check(units == Utf16Of(characters), "UTF-8 to UTF-16 gives the text's characters, a pair of surrogates above U+FFFF");
    const std::string back = platform::Utf16ToUtf8(units);
    fuzz::Check(!valid || back == input, "valid UTF-8 comes back the same through UTF-16");
    fuzz::Check(back == replaced, "UTF-8 through UTF-16 comes back with its ill-formed bytes replaced");
}

void CheckUtf16(const std::string& input)
{
    const std::u16string units = UnitsOf(input);
    const std::u32string characters = Utf16Characters(units);
    const std::string utf8 = Utf8Of(characters);
    fuzz::Check(platform::Utf16ToUtf8(units) == utf8, "UTF-16 to UTF-8 joins the pairs and replaces a lone surrogate");
    std::string room(3 * units.size() + 1, '\0');
    const char* end = platform::WriteUtf16LeAsUtf8(input, room.data());
    fuzz::Check(std::string_view(room.data(), static_cast<std::size_t>(end - room.data())) == utf8,
                "the conversion of little-endian bytes gives what the conversion of their units gives");
    fuzz::Check(platform::Utf8ToUtf16(utf8) == Utf16Of(characters), "UTF-16 comes back through UTF-8, its lone surrogates replaced");
}

void Check1252(const std::string& input)
{
    const std::string utf8 = platform::Windows1252ToUtf8(input);
    fuzz::Check(utf8 == Utf8Of(Characters1252(input)), "each Windows-1252 byte is its character of the code page");
    std::size_t replaced = 0;
    fuzz::Check(platform::Utf8ToWindows1252(utf8, '?', &replaced) == input && replaced == 0,
                "Windows-1252 text comes back the same through UTF-8");

    // The input as UTF-8 written in Windows-1252: a byte a character, '?' for those the code page has
    // not and for the bytes of ill-formed UTF-8, each counted.
    std::string expected;
    std::size_t count = 0;
    for (std::size_t i = 0; i < input.size();) {
        const std::size_t n = WellFormedAt(input, i);
        const std::optional<char> byte = n == 0 ? std::nullopt : ByteOf1252(CharacterAt(input, i, n));
        expected += byte.value_or('?');
        count += byte ? 0 : 1;
        i += n == 0 ? 1 : n;
    }
    fuzz::Check(platform::Utf8ToWindows1252(input, '?', &replaced) == expected && replaced == count,
                "UTF-8 in Windows-1252: a byte a character, each one outside the code page replaced and counted");
}

// Where a text of units ends: before the first end-of-file mark of the marks, CRs, LFs, blanks and
// tabs that end it.
template <typename Text>
std::size_t TextEnd(Text text)
{
    std::size_t end = text.size();
    for (std::size_t k = text.size(); k > 0; --k) {
        const auto c = text[k - 1];
        if (c != 0x1A && c != '\r' && c != '\n' && c != ' ' && c != '\t')
            break;
        if (c == 0x1A)
            end = k - 1;
    }
    return end;
}

// Whether a text's lines end in CR alone: before its end, no LF and, without the CRs that end it, a CR.
template <typename Text>
bool CrAlone(Text text)
{
    text = text.substr(0, TextEnd(text));
    while (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    bool cr = false;
    for (const auto c : text) {
        if (c == '\n')
            return false;
        cr = cr || c == '\r';
    }
    return cr;
}

// The lines of the input as the line reader reads them in `encoding`, worked out on the encoding's
// units: split at the line-feed unit, the carriage returns that end a line left out.
std::vector<std::string> ExpectedLines(std::string_view bytes, platform::TextEncoding encoding)
{
    using platform::TextEncoding;
    std::vector<std::string> lines;
    if (encoding == TextEncoding::Utf16Le) {
        if (bytes.substr(0, 2) == "\xFF\xFE")
            bytes.remove_prefix(2);
        std::u16string units = UnitsOf(bytes);
        const bool oddByte = bytes.size() % 2 != 0;
        if (!oddByte)
            units.resize(TextEnd(std::u16string_view(units)));
        std::size_t start = 0;
        for (std::size_t i = 0; i <= units.size(); ++i) {
            const bool end = i == units.size();
            if (!end && units[i] != u'\n')
                continue;
            std::u16string_view line(units.data() + start, i - start);
            if (end && line.empty() && !oddByte)
                break;
            const bool cutUnit = end && oddByte;
            while (!cutUnit && !line.empty() && line.back() == u'\r')
                line.remove_suffix(1);
            std::u32string characters = Utf16Characters(line);
            if (cutUnit)
                characters += kReplacement;
            lines.push_back(Utf8Of(characters));
            start = i + 1;
        }
        return lines;
    }
    if (encoding == TextEncoding::Utf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    bytes = bytes.substr(0, TextEnd(bytes));
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t feed = bytes.find('\n', start);
        std::string_view line = bytes.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        bool valid = true;
        lines.push_back(Utf8Of(encoding == TextEncoding::Utf8 ? Utf8Characters(line, valid) : Characters1252(line)));
        if (feed == std::string_view::npos)
            break;
        start = feed + 1;
    }
    return lines;
}

void CheckLines(const std::string& input)
{
    for (const auto encoding : {platform::TextEncoding::Utf8, platform::TextEncoding::Utf16Le, platform::TextEncoding::Windows1252}) {
        platform::LineReader reader;
        reader.OpenBytes(input, encoding);
        std::vector<std::string> lines;
        for (std::string line; reader.ReadLine(line);) {
            fuzz::Check(platform::IsValidUtf8(line), "the line reader gives valid UTF-8");
            lines.push_back(line);
        }
        fuzz::Check(!reader.Failed(), "text in memory reads to its end");
        fuzz::Check(lines == ExpectedLines(input, encoding),
                    "the lines are the text's pieces between line feeds, each without the carriage returns that end it");
        std::string_view bytes = input;
        bool crAlone = false;
        if (encoding == platform::TextEncoding::Utf16Le) {
            if (bytes.substr(0, 2) == "\xFF\xFE")
                bytes.remove_prefix(2);
            const std::u16string units = UnitsOf(bytes);
            // A last odd byte (a unit cut short) follows every unit: nothing ends the text before it.
            crAlone = bytes.size() % 2 == 0 ? CrAlone(std::u16string_view(units))
                                            : units.find(u'\n') == std::u16string::npos && units.find(u'\r') != std::u16string::npos;
        } else {
            if (encoding == platform::TextEncoding::Utf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
                bytes.remove_prefix(3);
            crAlone = CrAlone(bytes);
        }
        fuzz::Check(reader.LinesEndInCrAlone() == crAlone,
                    "the reader says the lines end in CR alone when the text holds no LF and a CR that more than CRs follow");
    }
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Whether the text is one decimal number: a sign, digits with a point among or after them or a point
// and digits, an exponent of digits with its sign.
bool DecimalNumber(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && Digit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && Digit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (i == s.size() || !Digit(s[i]))
            return false;
        while (i < s.size() && Digit(s[i]))
            ++i;
    }
    return i == s.size();
}

void CheckNumber(const std::string& input)
{
    double value = 0.25;
    const bool read = platform::ParseDouble(input, value);
    std::string_view text(input);
    const auto white = [](char c) { return std::string_view(" \t\n\r\v\f").find(c) != std::string_view::npos; };
    while (!text.empty() && white(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && white(text.back()))
        text.remove_suffix(1);
    if (!DecimalNumber(text)) {
        fuzz::Check(!read && value == 0.25, "a text that is not one decimal number is refused, the value unchanged");
        return;
    }
    const std::string number(text);
    double c = 0;
    {
        const platform::ScopedCLocale cLocale;
        c = std::strtod(number.c_str(), nullptr);
    }
    fuzz::Check(read == std::isfinite(c), "a decimal number is read exactly when it is finite");
    fuzz::Check(!read || value == c, "a number is read as the C library reads it");
}

// Whether a format whose conversions take the argument kinds `signature` (ConversionSignature's
// letters) fits the arguments of kinds `given`: one argument a letter, an integer where a character
// is taken and the other way round; arguments left over are allowed.
bool Fits(const std::optional<std::string>& signature, std::string_view given)
{
    if (!signature || signature->size() > given.size())
        return false;
    for (std::size_t k = 0; k < signature->size(); ++k) {
        const char wanted = (*signature)[k], passed = given[k];
        const bool integral = (wanted == 'i' || wanted == 'c') && (passed == 'i' || passed == 'c');
        if (wanted != passed && !integral)
            return false;
    }
    return true;
}

void CheckFormat(const std::string& input)
{
    const std::optional<std::string> signature = platform::ConversionSignature(input);
    const std::string numbers = platform::FormatChecked(input, 12, 2.5, "texte");
    const std::string text = platform::FormatChecked(input, std::string("a"));
    if (input.find('%') == std::string::npos) {
        fuzz::Check(numbers == input && text == input, "a text without a conversion is itself");
        return;
    }
    if (std::string_view(input).substr(0, platform::kFormatErrorMarker.size()) == platform::kFormatErrorMarker)
        return; // the marker itself cannot tell a text formatted from one refused
    const auto refused = [](const std::string& out) {
        return std::string_view(out).substr(0, platform::kFormatErrorMarker.size()) == platform::kFormatErrorMarker;
    };
    fuzz::Check(refused(numbers) != Fits(signature, "ifs"), "a format is formatted exactly when its conversions fit the arguments");
    fuzz::Check(refused(text) != Fits(signature, "s"), "a format is formatted exactly when its conversions fit the argument");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckUtf8(input);
    CheckUtf16(input);
    Check1252(input);
    CheckLines(input);
    CheckNumber(input);
    CheckFormat(input);

    int count = 0;
    float f = 0;
    double value = 0;
    const int fields = platform::StringScanf(input.c_str(), "%d %f %lf", &count, &f, &value);
    fuzz::Check(fields >= 0 && fields <= 3, "a scan reads 0 to 3 fields, never EOF");
    return 0;
}
