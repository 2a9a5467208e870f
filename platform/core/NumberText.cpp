#include "platform/core/NumberText.h"

#include <algorithm>

#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace platform {
namespace {

// One "C" locale object for the whole process; uselocale installs it per thread.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A hexadecimal number ("0x10", "-0X1p3"): the C library reads it, a decimal number it is not.
bool IsHexadecimal(std::string_view number)
{
    if (!number.empty() && (number.front() == '+' || number.front() == '-'))
        number.remove_prefix(1);
    return number.size() >= 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X');
}

// What strtod read, as a number from outside: finite, in range and decimal.
bool IsFiniteDecimal(std::string_view number, double parsed, int error)
{
    if (!std::isfinite(parsed) || IsHexadecimal(number))
        return false;
    // Overflow is refused; underflow to a tiny or zero value is a valid reading.
    return !(error == ERANGE && (parsed == HUGE_VAL || parsed == -HUGE_VAL));
}

} // namespace

ScopedCLocale::ScopedCLocale() : previous_(uselocale(CLocale())) {}

ScopedCLocale::~ScopedCLocale()
{
    uselocale(static_cast<locale_t>(previous_));
}

void AppendPrintfV(std::string& out, const char* format, va_list args)
{
    ScopedCLocale cLocale;
    char buffer[512];
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length < 0)
        return; // only for an invalid format, which -Wformat rejects at compile time
    if (static_cast<size_t>(length) < sizeof buffer) {
        out.append(buffer, static_cast<size_t>(length));
        return;
    }
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(length) + 1);
    std::vsnprintf(out.data() + start, static_cast<size_t>(length) + 1, format, args);
    out.resize(start + static_cast<size_t>(length));
}

std::string StringPrintfV(const char* format, va_list args)
{
    std::string out;
    AppendPrintfV(out, format, args);
    return out;
}

std::string StringPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = StringPrintfV(format, args);
    va_end(args);
    return out;
}

void AppendPrintf(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendPrintfV(out, format, args);
    va_end(args);
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A character that continues a word or a number: a minus after it is a sign only when it is not one.
bool JoinsTheMinus(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' || c == ')' ||
           c == ']' || u >= 0x80;
}

// A character that would make the number part of a longer word or number ("-0x1", "-0.0.1", "-0_a").
bool ContinuesTheNumber(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_';
}

} // namespace

std::string WithoutNegativeZeros(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '-' || (i > 0 && JoinsTheMinus(text[i - 1])))
            continue;
        // The number after the sign: digits with one point, then an exponent.
        std::size_t j = i + 1;
        bool digits = false, nonZero = false, point = false;
        for (; j < text.size(); ++j) {
            if (IsDigit(text[j])) {
                digits = true;
                nonZero = nonZero || text[j] != '0';
            } else if (text[j] == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        if (!digits || nonZero)
            continue;
        if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
            std::size_t k = j + 1;
            if (k < text.size() && (text[k] == '+' || text[k] == '-'))
                ++k;
            const std::size_t exponent = k;
            while (k < text.size() && IsDigit(text[k]))
                ++k;
            if (k > exponent)
                j = k;
        }
        if (j < text.size() && ContinuesTheNumber(text[j]))
            continue;
        const bool padded = i > 0 && text[i - 1] == ' ' && (i == 1 || text[i - 2] == ' ');
        if (padded)
            text[i] = ' ';
        else
            text.erase(i, 1);
    }
    return text;
}

std::string WithoutExponents(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A number starts here when nothing of a word or another number comes before it.
        if (i > 0 && ContinuesTheNumber(text[i - 1]))
            continue;
        if (!IsDigit(text[i]) && !(text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1])))
            continue;
        std::string digits; // of the mantissa, the point left out
        int whole = 0;      // digits before its point
        bool point = false;
        std::size_t j = i;
        for (; j < text.size() && (IsDigit(text[j]) || (text[j] == '.' && !point)); ++j) {
            if (text[j] == '.') {
                point = true;
            } else {
                digits += text[j];
                whole += point ? 0 : 1;
            }
        }
        // An exponent as printf writes one: a letter e, a sign and digits, then no more of a word.
        std::size_t k = j + 1;
        if (j + 2 >= text.size() || (text[j] != 'e' && text[j] != 'E') || (text[k] != '+' && text[k] != '-') ||
            !IsDigit(text[k + 1])) {
            i = j;
            continue;
        }
        const bool negative = text[k] == '-';
        int exponent = 0;
        for (++k; k < text.size() && IsDigit(text[k]); ++k)
            exponent = std::min(exponent * 10 + (text[k] - '0'), 400);
        if (k < text.size() && ContinuesTheNumber(text[k])) {
            i = k;
            continue;
        }
        // The same digits with the point moved: leading zeros dropped, as many zeros added as the
        // point moves past the digits.
        const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
        std::string shown;
        if (first == digits.size()) {
            shown = "0";
        } else {
            const std::string significant = digits.substr(first);
            const int at = whole - static_cast<int>(first) + (negative ? -exponent : exponent);
            const int n = static_cast<int>(significant.size());
            if (at >= n)
                shown = significant + std::string(static_cast<std::size_t>(at - n), '0');
            else if (at > 0)
                shown = significant.substr(0, static_cast<std::size_t>(at)) + "." + significant.substr(static_cast<std::size_t>(at));
            else
                shown = "0." + std::string(static_cast<std::size_t>(-at), '0') + significant;
        }
        text.replace(i, k - i, shown);
        i += shown.size() - 1;
    }
    return text;
}

std::string SignificantFigures(double value, int digits)
{
    return WithoutExponents(WithoutNegativeZeros(StringPrintf("%.*g", digits, value)));
}

int StringScanfV(const char* text, const char* format, va_list args)
{
    if (text == nullptr)
        return 0;
    ScopedCLocale cLocale;
    const int read = std::vsscanf(text, format, args);
    return read < 0 ? 0 : read;
}

int StringScanf(const char* text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int read = StringScanfV(text, format, args);
    va_end(args);
    return read;
}

bool ParseDouble(std::string_view text, double& value)
{
    const std::string number(TrimBlanks(text));
    if (number.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = strtod_l(number.c_str(), &end, CLocale());
    if (end != number.c_str() + number.size() || !IsFiniteDecimal(number, parsed, errno))
        return false;
    value = parsed;
    return true;
}

bool ParseFloat(std::string_view text, float& value)
{
    const std::string number(TrimBlanks(text));
    if (number.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const float parsed = strtof_l(number.c_str(), &end, CLocale());
    if (end != number.c_str() + number.size() || !std::isfinite(parsed) || IsHexadecimal(number))
        return false;
    if (errno == ERANGE && (parsed == HUGE_VALF || parsed == -HUGE_VALF))
        return false;
    value = parsed;
    return true;
}

bool ParseLong(std::string_view text, long long& value)
{
    const std::string number(TrimBlanks(text));
    if (number.empty() || IsBlank(number.front()))
        return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = strtoll_l(number.c_str(), &end, 10, CLocale());
    if (end != number.c_str() + number.size() || errno == ERANGE)
        return false;
    value = parsed;
    return true;
}

bool ParseInt(std::string_view text, int& value)
{
    long long parsed = 0;
    if (!ParseLong(text, parsed) || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

double LeadingDouble(const char* text, const char** end)
{
    char* stop = nullptr;
    const double value = strtod_l(text, &stop, CLocale());
    if (end != nullptr)
        *end = stop;
    return value;
}

bool LeadingFiniteDouble(const char* text, double& value)
{
    if (text == nullptr) {
        value = 0.0;
        return true;
    }
    while (IsBlank(*text))
        ++text;
    char* stop = nullptr;
    errno = 0;
    const double parsed = strtod_l(text, &stop, CLocale());
    if (stop == text) {
        value = 0.0;
        return true;
    }
    // "0x" without digits reads as its "0": it is refused with the hexadecimal numbers. A '#'
    // right after the number is the non-finite spelling of Windows' C library ("1.#INF").
    if (!IsFiniteDecimal(text, parsed, errno) || *stop == '#')
        return false;
    value = parsed;
    return true;
}

long long LeadingLong(const char* text, const char** end, int base)
{
    char* stop = nullptr;
    const long long value = strtoll_l(text, &stop, base, CLocale());
    if (end != nullptr)
        *end = stop;
    return value;
}

int LeadingInt(const char* text, const char** end)
{
    const long long value = LeadingLong(text, end, 10);
    if (value < INT_MIN)
        return INT_MIN;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

} // namespace platform
