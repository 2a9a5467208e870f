#include "tarvane/controls/NumericFilter.h"

#include <algorithm>
#include <cmath>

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

} // namespace

bool IsBlankCell(std::string_view text)
{
    return text.find_first_not_of(kCellBlanks) == std::string_view::npos;
}

int ImportedChoiceIndex(std::string_view cell, const std::vector<std::string>& names, bool anyCase)
{
    const std::size_t first = cell.find_first_not_of(kCellBlanks);
    if (first == std::string_view::npos)
        return -1;
    const std::string_view named = cell.substr(first, cell.find_last_not_of(kCellBlanks) - first + 1);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.size() == named.size() &&
            std::equal(name.begin(), name.end(), named.begin(),
                       [&](char a, char b) { return a == b || (anyCase && lower(a) == lower(b)); }))
            return static_cast<int>(i);
    }
    return -1;
}

bool ReadImportedNumber(std::string_view text, double& value)
{
    if (IsBlankCell(text)) {
        value = 0.0;
        return true;
    }
    return ParseCellNumber(text, value);
}
