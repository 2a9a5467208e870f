#include "tarvane/controls/NumericFilter.h"

#include <cmath>

#include "platform/core/NumberText.h"

FilteredNumericText FilterNumericText(std::string_view source, NumericSign sign)
{
    FilteredNumericText result;
    result.text.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(source[i]);
        if (c >= '0' && c <= '9') {
            result.text += static_cast<char>(c);
        } else if (c == '.' || c == ',') {
            result.text += '.';
        } else if (c == '-' && sign == NumericSign::AllowNegative && result.text.empty()) {
            result.text += '-';
        } else {
            result.refused = true;
            // A character of several UTF-8 bytes is refused whole.
            while (c >= 0x80 && i + 1 < source.size() &&
                   (static_cast<unsigned char>(source[i + 1]) & 0xC0) == 0x80)
                ++i;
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
