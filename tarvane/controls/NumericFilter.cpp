#include "tarvane/controls/NumericFilter.h"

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

bool IsBlankCell(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool ReadImportedNumber(std::string_view text, double& value)
{
    if (IsBlankCell(text)) {
        value = 0.0;
        return true;
    }
    return ParseCellNumber(text, value);
}
