/*
 * Converts between the text of a dialog field and a number. Real numbers pass through Normalised
 * first, so "0,5" and "0.5" both give 0.5; a refusal comes back as the message to show. The real
 * and the ranged readers parse into a local, so a refused text leaves the caller's `value` as it
 * was.
 */
#include "brisquet/FieldExchange.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberText.h"

namespace brisquet {

namespace {
std::string Normalised(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}
}  // namespace

std::optional<std::string> ReadIntText(const std::string& text, int& value)
{
    if (!platform::ParseInt(text, value))
        return std::string("Tapez un nombre entier.");
    return std::nullopt;
}

std::optional<std::string> ReadIntText(const std::string& text, int min, int max, int& value)
{
    int read = 0;
    // Both bounds are accepted: with 0 and 2000, "2000" passes and "2001" gets the message.
    if (!platform::ParseInt(text, read) || read < min || read > max)
        return platform::StringPrintf("Tapez un nombre entier compris entre %d et %d.", min, max);
    value = read;
    return std::nullopt;
}

std::optional<std::string> ReadRealText(const std::string& text, double& value)
{
    double read = 0;
    if (!platform::ParseDouble(Normalised(text), read) || !std::isfinite(read))
        return std::string("Tapez un nombre.");
    value = read;
    return std::nullopt;
}

std::optional<std::string> ReadRealText(const std::string& text, double min, double max, double& value)
{
    double read = 0;
    // The finite test must stay: a NaN compares false with both bounds and would pass as in range.
    if (!platform::ParseDouble(Normalised(text), read) || !std::isfinite(read) || read < min || read > max)
        return "Tapez un nombre compris entre " + FieldText(min) + " et " + FieldText(max) + ".";
    value = read;
    return std::nullopt;
}

// A zero is shown 0 whatever its sign (a curve's first point is its base times 0, -0 for a negative
// base).
std::string FieldText(double value) { return platform::StringPrintf("%.15g", value == 0 ? 0.0 : value); }
std::string FieldText(int value) { return platform::StringPrintf("%d", value); }

}  // namespace brisquet
