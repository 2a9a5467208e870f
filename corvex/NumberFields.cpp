/*
 * Turns text from outside into numbers a float can hold. Field text goes through the decimal-comma
 * reader, while file lines are cut into words and read in the engines' grammar. Real numbers on
 * both paths meet the same range test, and the caller's variables are written only after it has
 * passed.
 */
#include "corvex/NumberFields.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engines/io/FormattedInput.h"
#include "platform/core/NumberText.h"

namespace corvex {

namespace {

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i]))
            ++i;
        std::size_t j = i;
        while (j < line.size() && !blank(line[j]))
            ++j;
        if (j > i)
            words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

}  // namespace

bool IsStorableNumber(double value) { return std::isfinite(value) && std::fabs(value) <= double(FLT_MAX); }

bool ParseFieldNumber(std::string text, double& value)
{
    std::replace(text.begin(), text.end(), ',', '.');
    double v = 0.0;
    if (!platform::ParseDouble(text, v) || !IsStorableNumber(v))
        return false;
    value = v;
    return true;
}

bool ScanNumbers(std::string_view line, float* values, int count, ScanFault* fault)
{
    const std::vector<std::string_view> words = Words(line);
    if (fault != nullptr)
        *fault = ScanFault{words.size(), {}};
    // Tested before a word is read, so a wrong count leaves `notANumber` empty and tells the two
    // faults apart.
    if (static_cast<int>(words.size()) != count)
        return false;
    std::vector<float> read;
    for (std::string_view w : words) {
        double v = 0.0;
        std::string reason;
        // A word without a digit, such as "." or "nan", is refused before the grammar is asked.
        if (w.find_first_of("0123456789") == std::string_view::npos ||
            !engines::io::ParseRealField(w, 0, 0, false, v, reason) || !IsStorableNumber(v)) {
            if (fault != nullptr)
                fault->notANumber = std::string(w);
            return false;
        }
        // Collected aside: when the third word is bad, the first two have not reached `values`.
        read.push_back(static_cast<float>(v));
    }
    std::copy(read.begin(), read.end(), values);
    return true;
}

bool ScanWholeNumber(std::string_view line, int& value)
{
    const std::vector<std::string_view> words = Words(line);
    return words.size() == 1 && platform::ParseInt(words[0], value);
}

}  // namespace corvex
