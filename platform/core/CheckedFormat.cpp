/*
 * Checks a printf format string against the kinds of the arguments given for it and formats only
 * when the two agree. ParseFormat alone reads the syntax: it yields the conversions in order or
 * stops at the first error, and the signature, the argument check and the formatting build on its
 * result. FormatPrintf runs CheckArguments before fmt sees the string; a refusal, a format_error
 * or a bad_alloc during formatting comes back as marked text. Arguments are taken left to right, a
 * '*' width before a '*' precision before the value, and every walk over them must keep that
 * order.
 */
#include "platform/core/CheckedFormat.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include <fmt/args.h>
#include <fmt/printf.h>

namespace platform {
namespace {

// ASCII digits only, whatever the locale; a negative char is simply not a digit, where
// std::isdigit would need it converted to unsigned first.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The offset counts bytes from 0 and, for every error of ParseFormat, is that of the '%' that
// starts the conversion, not of the character that was refused.
std::string At(std::size_t offset, const std::string& what)
{
    return what + " at offset " + std::to_string(offset);
}

// Integer and character get different letters although Accepts lets one stand for the other, so
// "%d" and "%c" have different signatures.
char SignatureLetter(ArgumentKind kind)
{
    switch (kind) {
    case ArgumentKind::Integer: return 'i';
    case ArgumentKind::Character: return 'c';
    case ArgumentKind::Floating: return 'f';
    case ArgumentKind::String: return 's';
    }
    return '?';
}

const char* KindName(ArgumentKind kind)
{
    switch (kind) {
    case ArgumentKind::Integer: return "integer";
    case ArgumentKind::Character: return "character";
    case ArgumentKind::Floating: return "floating-point number";
    case ArgumentKind::String: return "string";
    }
    return "?";
}

// Integers and characters are interchangeable in both directions; the other two kinds must match
// exactly, so an integer given for "%f" is refused, not converted.
bool Accepts(ArgumentKind wanted, ArgumentKind given)
{
    switch (wanted) {
    case ArgumentKind::Integer:
    case ArgumentKind::Character:
        // C promotes char to int, and %c prints an int as a character.
        return given == ArgumentKind::Integer || given == ArgumentKind::Character;
    case ArgumentKind::Floating:
    case ArgumentKind::String:
        return given == wanted;
    }
    return false;
}

// Moves past the digits at `i`; false when they give a number larger than kMaxFormatWidth.
bool SkipBoundedNumber(std::string_view format, std::size_t& i)
{
    // Once the limit is passed the value stops growing, so a long run of digits cannot overflow
    // it, but the digits are still skipped to the end. No digits at all counts as 0 and succeeds,
    // which is how an absent width or a bare "." gets through.
    long value = 0;
    bool tooLarge = false;
    while (i < format.size() && IsDigit(format[i])) {
        if (!tooLarge) {
            value = value * 10 + (format[i] - '0');
            tooLarge = value > kMaxFormatWidth;
        }
        ++i;
    }
    return !tooLarge;
}

} // namespace

// Reads each conversion in the fixed order flags, width, precision, length modifier, letter. On an
// error the conversions found before it stay in the result, so callers look at Valid() before they
// use them. A stray percent sign may still parse: "50% done" holds the conversion "% d", a space
// flag and an integer.
ParsedFormat ParseFormat(std::string_view format)
{
    ParsedFormat parsed;
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        if (format[i] != '%') {
            ++i;
            continue;
        }
        const std::size_t start = i++;
        // "%%" prints a percent sign and takes no argument, so it is not recorded as a conversion.
        if (i < n && format[i] == '%') {
            ++i;
            continue;
        }
        FormatConversion conversion;
        conversion.offset = start;
        // Flags. The grouping flag "'" is refused: it is the one flag that follows the locale.
        while (i < n && std::strchr("-+ #0", format[i]) != nullptr && format[i] != '\0')
            ++i;
        if (i < n && format[i] == '\'') {
            parsed.error = At(start, "locale grouping flag \"'\"");
            return parsed;
        }
        // Width. A number as large as "%2000000000s" would make the formatter allocate gigabytes.
        if (i < n && format[i] == '*') {
            conversion.widthFromArgument = true;
            ++i;
        } else if (!SkipBoundedNumber(format, i)) {
            parsed.error = At(start, "width larger than " + std::to_string(kMaxFormatWidth));
            return parsed;
        }
        // In "%1$d" the 1 has just been read as a width, and only the '$' shows that it was a
        // position. Positions are refused because arguments are matched strictly in order.
        if (i < n && format[i] == '$') {
            parsed.error = At(start, "positional argument");
            return parsed;
        }
        // Precision.
        if (i < n && format[i] == '.') {
            ++i;
            if (i < n && format[i] == '*') {
                conversion.precisionFromArgument = true;
                ++i;
            } else if (!SkipBoundedNumber(format, i)) {
                parsed.error = At(start, "precision larger than " + std::to_string(kMaxFormatWidth));
                return parsed;
            }
        }
        // Length modifier.
        const std::size_t lengthStart = i;
        // Takes h, hh, l or ll, or else a single L, j, z or t. The test for '\0' is needed because
        // strchr also finds the terminator of its list, so a NUL inside the format would pass as a
        // modifier.
        if (i < n && (format[i] == 'h' || format[i] == 'l')) {
            const char letter = format[i++];
            if (i < n && format[i] == letter)
                ++i;
        } else if (i < n && std::strchr("Ljzt", format[i]) != nullptr && format[i] != '\0') {
            ++i;
        }
        conversion.lengthModifier = std::string(format.substr(lengthStart, i - lengthStart));
        // The text ended before a conversion letter: "100%" is reported as incomplete at offset 3.
        if (i >= n) {
            parsed.error = At(start, "incomplete conversion");
            return parsed;
        }
        conversion.conversion = format[i++];
        // The spec runs from the '%' through the letter, so that it can be quoted in messages and
        // also formatted on its own, as FormatPrintf does.
        conversion.spec = std::string(format.substr(start, i - start));
        const std::string& length = conversion.lengthModifier;
        switch (conversion.conversion) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
            conversion.kind = ArgumentKind::Integer;
            if (length == "L") {
                parsed.error = At(start, "length modifier L on an integer conversion");
                return parsed;
            }
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            conversion.kind = ArgumentKind::Floating;
            if (!length.empty() && length != "l" && length != "L") {
                parsed.error = At(start, "length modifier " + length + " on a floating-point conversion");
                return parsed;
            }
            break;
        case 'c':
            conversion.kind = ArgumentKind::Character;
            [[fallthrough]];
        case 's':
            // "%c" arrives here with its kind already set; the two letters share the rule that no
            // length modifier is allowed, which refuses the wide forms "%lc" and "%ls".
            if (conversion.conversion == 's')
                conversion.kind = ArgumentKind::String;
            if (!length.empty()) {
                parsed.error = At(start, "length modifier " + length + " on %" + std::string(1, conversion.conversion));
                return parsed;
            }
            break;
        // Every other letter ends here, "%n" and "%p" among them, as does a '%' that follows flags
        // or a width.
        default:
            parsed.error = At(start, "unsupported conversion " + conversion.spec);
            return parsed;
        }
        parsed.conversions.push_back(std::move(conversion));
    }
    return parsed;
}

// An invalid format gives the same empty list as one without conversions; ConversionSignature
// tells the two apart.
std::vector<FormatConversion> ListConversions(std::string_view format)
{
    ParsedFormat parsed = ParseFormat(format);
    if (!parsed.Valid())
        return {};
    return std::move(parsed.conversions);
}

// One letter for each argument consumed, so a '*' adds an 'i' of its own: "%*.*f" gives "iif" and
// "%5d %s" gives "is". Text without conversions gives an empty signature, an invalid format
// nullopt.
std::optional<std::string> ConversionSignature(std::string_view format)
{
    const ParsedFormat parsed = ParseFormat(format);
    if (!parsed.Valid())
        return std::nullopt;
    std::string signature;
    for (const FormatConversion& conversion : parsed.conversions) {
        if (conversion.widthFromArgument)
            signature += 'i';
        if (conversion.precisionFromArgument)
            signature += 'i';
        signature += SignatureLetter(conversion.kind);
    }
    return signature;
}

// Returns an empty string when the arguments fit, otherwise the first mismatch. `integerValues`
// runs parallel to `arguments`; a position beyond its end is not checked for size. Arguments left
// over after the last conversion are accepted.
std::string CheckArguments(std::string_view format, std::span<const ArgumentKind> arguments,
                           std::span<const long long> integerValues)
{
    const ParsedFormat parsed = ParseFormat(format);
    if (!parsed.Valid())
        return parsed.error;
    std::size_t next = 0;
    auto take = [&](ArgumentKind wanted, const FormatConversion& conversion, const char* role) -> std::string {
        if (next >= arguments.size())
            return "missing argument for " + std::string(role) + conversion.spec + " at offset " + std::to_string(conversion.offset);
        // `next` moves on before the message is built, so the message numbers arguments from 1.
        const ArgumentKind given = arguments[next++];
        if (!Accepts(wanted, given))
            return std::string(role) + conversion.spec + " at offset " + std::to_string(conversion.offset) + " wants a " +
                   KindName(wanted) + ", argument " + std::to_string(next) + " is a " + KindName(given);
        return {};
    };
    for (const FormatConversion& conversion : parsed.conversions) {
        std::string error;
        // A '*' width or precision comes from the caller, but the format decides which argument
        // it is: a count passed for another conversion must not become a gigabyte-wide field.
        auto bounded = [&](const char* role) -> std::string {
            // The argument that `take` has just consumed, so this may only run after a `take` that
            // succeeded; the || in the conditions below ensures it. Negative values are bounded
            // too, since a negative '*' width means left alignment in a field of that size.
            const std::size_t index = next - 1;
            if (index < integerValues.size() && (integerValues[index] > kMaxFormatWidth || integerValues[index] < -kMaxFormatWidth))
                return std::string(role) + conversion.spec + " at offset " + std::to_string(conversion.offset) +
                       " larger than " + std::to_string(kMaxFormatWidth);
            return {};
        };
        if (conversion.widthFromArgument && (!(error = take(ArgumentKind::Integer, conversion, "width of ")).empty() ||
                                             !(error = bounded("width of ")).empty()))
            return error;
        if (conversion.precisionFromArgument && (!(error = take(ArgumentKind::Integer, conversion, "precision of ")).empty() ||
                                                 !(error = bounded("precision of ")).empty()))
            return error;
        if (!(error = take(conversion.kind, conversion, "")).empty())
            return error;
    }
    return {};
}

namespace {

// True when `shown`, a number as a conversion wrote it, has no digit but 0 before its exponent.
bool ShowsOnlyZeros(std::string_view shown)
{
    bool digit = false;
    for (const char c : shown) {
        if (c == 'e' || c == 'E' || c == 'p' || c == 'P')
            break;
        if (IsDigit(c)) {
            if (c != '0')
                return false;
            digit = true;
        }
    }
    // Without a digit the answer is false, so "-inf" is not taken for a zero. "-0.00e+00" is one,
    // because the reading stops before the exponent; "-1e-05" is not.
    return digit;
}

} // namespace

namespace format_detail {

// The format itself is kept at the end, so that the message it carried can still be read in the
// output.
std::string ErrorText(std::string_view format, const std::string& reason)
{
    std::string text(kFormatErrorMarker);
    text += " (";
    text += reason;
    text += "): ";
    text += format;
    return text;
}

std::string FormatPrintf(std::string_view format, std::span<const ArgumentKind> kinds, std::span<const long long> integerValues,
                         std::span<const PrintfArgument> arguments)
{
    const std::string reason = CheckArguments(format, kinds, integerValues);
    if (!reason.empty())
        return ErrorText(format, reason);
    try {
        // A value that its conversion shows as a zero is written without a sign: a negative zero, or a
        // small negative value that the precision rounds away, is "0" ("0.00", "    0.00"), never "-0".
        std::vector<bool> dropSign(arguments.size(), false);
        // Set by any finite negative double, -2.5 as well as -0.0; it only spares the second parse
        // and the trial formatting when no sign could need dropping.
        bool signedZeros = false;
        for (const PrintfArgument& argument : arguments)
            signedZeros = signedZeros || (argument.type == PrintfArgument::Type::Double && std::signbit(argument.floating) &&
                                          std::isfinite(argument.floating));
        if (signedZeros) {
            // `k` walks the arguments just as CheckArguments did. For "%*.2f" with 8 and -0.001,
            // `first` is 0 and `k` becomes 1; the trial gives "   -0.00", which shows only zeros,
            // so dropSign[1] is set.
            std::size_t k = 0;
            for (const FormatConversion& conversion : ParseFormat(format).conversions) {
                // The conversion alone, with its width and precision arguments, as the whole text writes it.
                const std::size_t first = k;
                k += (conversion.widthFromArgument ? 1 : 0) + (conversion.precisionFromArgument ? 1 : 0);
                if (k >= arguments.size())
                    break;
                const PrintfArgument& argument = arguments[k];
                if (argument.type == PrintfArgument::Type::Double && std::signbit(argument.floating) &&
                    std::isfinite(argument.floating)) {
                    fmt::dynamic_format_arg_store<fmt::printf_context> alone;
                    for (std::size_t j = first; j < k; ++j)
                        alone.push_back(static_cast<int>(arguments[j].integer));
                    alone.push_back(argument.floating);
                    dropSign[k] = ShowsOnlyZeros(
                        fmt::vsprintf(fmt::string_view(conversion.spec.data(), conversion.spec.size()), alone));
                }
                ++k;
            }
        }
        // The final pass formats the whole text at once. A marked value is replaced by 0.0 instead
        // of having its '-' cut from the output, so the padding is worked out anew and the field
        // keeps its width. The 0 given to reserve is the number of named arguments.
        fmt::dynamic_format_arg_store<fmt::printf_context> store;
        store.reserve(arguments.size(), 0);
        for (std::size_t k = 0; k < arguments.size(); ++k) {
            const PrintfArgument& argument = arguments[k];
            // Each value is pushed with the type it was recorded as, because fmt reads the type
            // from the store. Text goes in with its length and needs no terminator.
            switch (argument.type) {
            case PrintfArgument::Type::Int: store.push_back(static_cast<int>(argument.integer)); break;
            case PrintfArgument::Type::UnsignedInt: store.push_back(static_cast<unsigned>(argument.unsignedInteger)); break;
            case PrintfArgument::Type::LongLong: store.push_back(argument.integer); break;
            case PrintfArgument::Type::UnsignedLongLong: store.push_back(argument.unsignedInteger); break;
            case PrintfArgument::Type::Char: store.push_back(static_cast<char>(argument.integer)); break;
            case PrintfArgument::Type::Double: store.push_back(dropSign[k] ? 0.0 : argument.floating); break;
            case PrintfArgument::Type::String: store.push_back(fmt::string_view(argument.text.data(), argument.text.size())); break;
            }
        }
        return fmt::vsprintf(fmt::string_view(format.data(), format.size()), store);
    } catch (const fmt::format_error& error) {
        return ErrorText(format, error.what());
    } catch (const std::bad_alloc&) {
        return ErrorText(format, "out of memory");
    }
}

} // namespace format_detail
} // namespace platform
