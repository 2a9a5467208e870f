#pragma once
// printf-style formatting of texts that come from outside the program.
//
// The texts of the language files are printf formats ("Pieu %d : %.2f kN") filled with values
// at run time. A language file is outside input: a translator's typo ("%s" where the code passes
// a number, a missing argument) must not crash the program or print garbage. FormatChecked
// parses the format, checks every conversion against the arguments actually passed, and only
// then formats (with fmt's printf engine, which follows the C rules and ignores the locale).
// On any mismatch it returns a visible marker instead:
//
//   platform::FormatChecked("Pieu %d : %.2f kN", 3, 12.5)   -> "Pieu 3 : 12.50 kN"
//   platform::FormatChecked("Pieu %s", 3)                   -> "#Error format (...): Pieu %s"
//
// Rules of the check:
//   - integer conversions (d i u o x X) take any integer, bool, char or enum argument;
//   - %c takes a char or an integer;
//   - floating conversions (f F e E g G a A) take float or double ("%lf" is the same as "%f");
//   - %s takes std::string, std::string_view or const char* (UTF-8 bytes; a null pointer
//     prints "(null)");
//   - a '*' width or precision takes an integer argument of its own;
//   - fewer arguments than conversions is an error; more arguments than conversions is
//     allowed (C ignores them too, and a translation may leave a value out);
//   - a width or precision larger than kMaxFormatWidth (written or from a '*' argument) is an
//     error: "%2000000000s" would otherwise allocate gigabytes;
//   - %n, %p, positional "%1$d", the locale grouping flag "'", wide "%ls"/"%lc" and a lone
//     '%' at the end are errors.
//
// ListConversions and ConversionSignature let a test compare the conversions of every
// language's text for one id with each other and with the arguments of its call sites.

#include <cstddef>
#include <initializer_list>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/printf.h>

namespace platform {

// What kind of argument a conversion consumes (a '*' width or precision consumes an Integer).
enum class ArgumentKind { Integer, Character, Floating, String };

// One argument-consuming conversion of a format ("%%" is not one).
struct FormatConversion {
    std::size_t offset = 0;       // position of the '%' in the format
    std::string spec;             // the whole conversion as written, e.g. "%-8.3lf"
    char conversion = 0;          // the conversion letter: 'd', 'f', 's', ...
    std::string lengthModifier;   // "", "h", "hh", "l", "ll", "L", "j", "z" or "t"
    bool widthFromArgument = false;      // "%*d"
    bool precisionFromArgument = false;  // "%.*f"
    ArgumentKind kind = ArgumentKind::Integer; // kind of the value the letter consumes
};

struct ParsedFormat {
    std::vector<FormatConversion> conversions;
    std::string error; // empty when the format is valid
    bool Valid() const { return error.empty(); }
};

// Parses a format; on an invalid format `error` says why and where.
ParsedFormat ParseFormat(std::string_view format);

// The conversions of a valid format; empty for an invalid one (use ParseFormat to tell apart).
std::vector<FormatConversion> ListConversions(std::string_view format);

// The argument kinds a format consumes, in order, one letter each: 'i' integer (also for a
// '*' width or precision), 'c' character, 'f' floating, 's' string. "Pieu %d : %.*f %s" gives
// "iifs". std::nullopt for an invalid format. Two texts can be given the same arguments
// exactly when their signatures are equal.
std::optional<std::string> ConversionSignature(std::string_view format);

// Largest width or precision a format may give; far beyond any page or listing column.
inline constexpr int kMaxFormatWidth = 1000;

// Checks a format against argument kinds; empty when they fit, else the reason. `integerValues`,
// when given, holds the value of each argument (0 for those that are not integers), so that a '*'
// width or precision is checked against kMaxFormatWidth as well.
std::string CheckArguments(std::string_view format, std::span<const ArgumentKind> arguments,
                           std::span<const long long> integerValues = {});

// The marker that starts the text returned for a format that does not fit its arguments.
inline constexpr std::string_view kFormatErrorMarker = "#Error format";

namespace format_detail {

template <typename T>
constexpr ArgumentKind KindOf()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, char>)
        return ArgumentKind::Character;
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
        return ArgumentKind::Integer;
    else if constexpr (std::is_floating_point_v<U>)
        return ArgumentKind::Floating;
    else if constexpr (std::is_convertible_v<const U&, std::string_view>)
        return ArgumentKind::String;
    else
        static_assert(sizeof(U) == 0, "FormatChecked takes integers, characters, floating-point numbers and strings");
}

// Brings an argument to the type fmt's printf engine formats as C would.
template <typename T>
auto Normalize(const T& value)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return static_cast<int>(value);
    else if constexpr (std::is_enum_v<U>)
        return static_cast<std::underlying_type_t<U>>(value);
    else if constexpr (std::is_floating_point_v<U>)
        return static_cast<double>(value);
    else if constexpr (std::is_integral_v<U>)
        return value;
    else if constexpr (std::is_array_v<U>)
        return fmt::string_view(value);
    else if constexpr (std::is_pointer_v<U>)
        return fmt::string_view(value == nullptr ? "(null)" : value);
    else {
        const std::string_view text(value);
        return fmt::string_view(text.data(), text.size());
    }
}

// The value of an integer argument (a '*' width or precision takes one), 0 for any other.
template <typename T>
long long IntegerValue(const T& value)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_enum_v<U>)
        return static_cast<long long>(value);
    else if constexpr (std::is_integral_v<U> && std::is_unsigned_v<U> && sizeof(U) >= sizeof(long long))
        return value > static_cast<U>(kMaxFormatWidth) ? static_cast<long long>(kMaxFormatWidth) + 1 : static_cast<long long>(value);
    else if constexpr (std::is_integral_v<U>)
        return static_cast<long long>(value);
    else
        return 0;
}

std::string ErrorText(std::string_view format, const std::string& reason);

} // namespace format_detail

// Formats `format` with `arguments` after checking that they fit (see the rules above); returns
// the error marker text, never throws, when they do not.
template <typename... Args>
std::string FormatChecked(std::string_view format, const Args&... arguments)
{
    static constexpr ArgumentKind kinds[sizeof...(Args) + 1] = {format_detail::KindOf<Args>()..., ArgumentKind::Integer};
    const long long values[sizeof...(Args) + 1] = {format_detail::IntegerValue(arguments)..., 0};
    const std::string reason = CheckArguments(format, std::span<const ArgumentKind>(kinds, sizeof...(Args)),
                                              std::span<const long long>(values, sizeof...(Args)));
    if (!reason.empty())
        return format_detail::ErrorText(format, reason);
    try {
        return fmt::sprintf(fmt::string_view(format.data(), format.size()), format_detail::Normalize(arguments)...);
    } catch (const fmt::format_error& error) {
        return format_detail::ErrorText(format, error.what());
    } catch (const std::bad_alloc&) {
        return format_detail::ErrorText(format, "out of memory");
    }
}

} // namespace platform
