#pragma once
// printf-style formatting of texts that come from outside the program.
//
// The texts of the language files are printf formats ("Pieu %d : %.2f kN") filled with values
// at run time. A language file is outside input: a translator's typo ("%s" where the code passes
// a number, a missing argument) must not crash the program or print garbage. FormatChecked
// parses the format, checks every conversion against the arguments actually passed, and only
// then formats (with fmt's printf engine, which follows the C rules and ignores the locale).
// The engine is compiled once, in CheckedFormat.cpp: the template below only classifies the
// arguments, so that the many files formatting texts do not each instantiate it again.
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
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// One argument as the printf engine receives it. Integers keep their width and signedness, as C's
// varargs would: "%u" of -1 prints 4294967295 for an int and 18446744073709551615 for a long long.
struct PrintfArgument {
    enum class Type : unsigned char { Int, UnsignedInt, LongLong, UnsignedLongLong, Char, Double, String };
    Type type = Type::Int;
    long long integer = 0;                  // Int, LongLong, Char
    unsigned long long unsignedInteger = 0; // UnsignedInt, UnsignedLongLong
    double floating = 0;                    // Double
    std::string_view text;                  // String (the caller's text, alive during the call)
};

// Brings an argument to the type the printf engine formats as C would.
template <typename T>
PrintfArgument ToPrintfArgument(const T& value)
{
    using U = std::remove_cvref_t<T>;
    using Type = PrintfArgument::Type;
    static_assert(!std::is_same_v<U, wchar_t> && !std::is_same_v<U, char8_t> && !std::is_same_v<U, char16_t> &&
                      !std::is_same_v<U, char32_t>,
                  "FormatChecked formats UTF-8 text: pass wide characters as UTF-8 strings");
    PrintfArgument argument;
    if constexpr (std::is_same_v<U, bool>) {
        argument.integer = static_cast<int>(value);
    } else if constexpr (std::is_enum_v<U>) {
        argument = ToPrintfArgument(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_floating_point_v<U>) {
        argument.type = Type::Double;
        argument.floating = static_cast<double>(value);
    } else if constexpr (std::is_same_v<U, char>) {
        argument.type = Type::Char;
        argument.integer = value;
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        argument.type = sizeof(U) <= sizeof(int) ? Type::Int : Type::LongLong;
        argument.integer = value;
    } else if constexpr (std::is_integral_v<U>) {
        argument.type = sizeof(U) <= sizeof(unsigned) ? Type::UnsignedInt : Type::UnsignedLongLong;
        argument.unsignedInteger = value;
    } else if constexpr (std::is_pointer_v<U>) {
        argument.type = Type::String;
        argument.text = std::string_view(value == nullptr ? "(null)" : value);
    } else {
        argument.type = Type::String;
        argument.text = std::string_view(value);
    }
    return argument;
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

// Checks the arguments against the format, then formats them; the error marker text when they do not fit.
std::string FormatPrintf(std::string_view format, std::span<const ArgumentKind> kinds, std::span<const long long> integerValues,
                         std::span<const PrintfArgument> arguments);

} // namespace format_detail

// Formats `format` with `arguments` after checking that they fit (see the rules above); returns
// the error marker text, never throws, when they do not.
template <typename... Args>
std::string FormatChecked(std::string_view format, const Args&... arguments)
{
    static constexpr ArgumentKind kinds[sizeof...(Args) + 1] = {format_detail::KindOf<Args>()..., ArgumentKind::Integer};
    const long long values[sizeof...(Args) + 1] = {format_detail::IntegerValue(arguments)..., 0};
    const format_detail::PrintfArgument printed[sizeof...(Args) + 1] = {format_detail::ToPrintfArgument(arguments)..., {}};
    return format_detail::FormatPrintf(format, std::span<const ArgumentKind>(kinds, sizeof...(Args)),
                                       std::span<const long long>(values, sizeof...(Args)),
                                       std::span<const format_detail::PrintfArgument>(printed, sizeof...(Args)));
}

} // namespace platform
