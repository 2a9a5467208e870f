#include "tarvane/controls/NumericFilter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "platform/core/NumberText.h"

FilteredNumericText FilterNumericText(std::string_view source, NumericSign sign)
{
    FilteredNumericText result;
    result.text.reserve(source.size());
    bool digit = false;    // a digit of the mantissa seen
    bool exponent = false; // the exponent's "e" seen
    bool point = false;    // the mantissa's decimal point seen
    for (const char c : source) {
        const char before = result.text.empty() ? '\0' : result.text.back();
        if (c >= '0' && c <= '9') {
            digit = true;
            result.text += c;
        } else if ((c == '.' || c == ',') && !exponent && !point) {
            point = true;
            result.text += '.';
        } else if ((c == 'e' || c == 'E') && digit && !exponent) {
            exponent = true;
            result.text += c;
        } else if ((c == '-' || c == '+') && exponent && (before == 'e' || before == 'E')) {
            result.text += c; // the exponent's sign: 1e-7 in a field of positive values too
        } else if ((c == '+' || (c == '-' && sign == NumericSign::AllowNegative)) && result.text.empty()) {
            result.text += c;
        } else {
            result.refused = true;
            result.text.assign(source); // the text as it was typed: nothing of it is taken
            return result;
        }
    }
    return result;
}

bool ParseCellNumber(std::string_view text, double& value)
{
    std::string normalised(text);
    for (char& c : normalised)
        if (c == ',')
            c = '.';
    double parsed = 0.0;
    if (!platform::ParseDouble(normalised, parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ReadLeadingFiniteNumber(std::string_view text, double& value)
{
    std::string normalised(text);
    for (char& c : normalised)
        if (c == ',')
            c = '.';
    return platform::LeadingFiniteDouble(normalised.c_str(), value);
}

namespace {

// What an imported cell may hold around its content: a spreadsheet's text keeps what was typed.
constexpr std::string_view kCellBlanks = " \t\r\n";

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The blanks of ASCII (Unicode's White_Space among its characters).
bool IsAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::string TextAsRead(std::string_view text)
{
    std::string read;
    read.reserve(text.size());
    bool blank = false;
    const auto put = [&](auto append) {
        if (blank && !read.empty())
            read += ' ';
        blank = false;
        append();
    };
    if (IsAscii(text)) {
        // Plain ASCII is its own compatibility form; folding its case lowers its capitals.
        for (const char c : text) {
            if (IsAsciiBlank(c))
                blank = true;
            else
                put([&] { read += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        }
        return read;
    }
    UErrorCode error = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(error);
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX))));
    icu::UnicodeString folded;
    if (U_SUCCESS(error))
        folded = fold->normalize(source, error);
    if (U_FAILURE(error))
        folded = icu::UnicodeString(source).foldCase(); // no normalisation data: the case at least
    icu::UnicodeString out;
    for (std::int32_t i = 0; i < folded.length();) {
        const UChar32 c = folded.char32At(i);
        i += U16_LENGTH(c);
        if (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) {
            blank = true;
            continue;
        }
        if (blank && !out.isEmpty())
            out.append(static_cast<UChar>(' '));
        blank = false;
        out.append(c);
    }
    out.toUTF8String(read);
    return read;
}

bool IsBlankCell(std::string_view text)
{
    if (text.find_first_not_of(kCellBlanks) == std::string_view::npos)
        return true;
    // A no-break space, or a character that shows nothing, is as blank as a space.
    return !IsAscii(text) && TextAsRead(text).empty();
}

ImportedChoices::ImportedChoices(const std::vector<std::string>& names) : names_(names)
{
    read_.reserve(names.size());
    for (const std::string& name : names)
        read_.push_back(TextAsRead(name));
}

int ImportedChoices::IndexOf(std::string_view cell) const
{
    const std::string read = TextAsRead(cell);
    if (read.empty())
        return -1;
    // Two entries that read alike are told apart by the cell's own characters, or not at all.
    int found = -1;
    for (std::size_t i = 0; i < read_.size(); ++i) {
        if (read_[i] != read)
            continue;
        if (found >= 0) {
            const std::size_t first = cell.find_first_not_of(kCellBlanks);
            const std::string_view named = cell.substr(first, cell.find_last_not_of(kCellBlanks) - first + 1);
            const auto exact = std::find(names_.begin(), names_.end(), named);
            return exact == names_.end() ? -1 : static_cast<int>(exact - names_.begin());
        }
        found = static_cast<int>(i);
    }
    return found;
}

bool ReadImportedNumber(std::string_view text, double& value)
{
    if (IsBlankCell(text)) {
        value = 0.0;
        return true;
    }
    return ParseCellNumber(text, value);
}
