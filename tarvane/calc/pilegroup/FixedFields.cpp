#include "tarvane/calc/pilegroup/FixedFields.h"

#include <charconv>
#include <cstdlib>

void AppendInt05(std::string& out, int value)
{
    char text[16];
    char* p = text;
    if (value < 0)
        *p++ = '-';
    char digits[16];
    const unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(static_cast<long long>(value)));
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    (void)ec;
    const long count = end - digits;
    // Five columns in all, the sign included.
    for (long i = count + (value < 0 ? 1 : 0); i < 5; ++i)
        *p++ = '0';
    for (const char* d = digits; d != end; ++d)
        *p++ = *d;
    out.append(text, static_cast<std::size_t>(p - text));
}

void AppendExp10(std::string& out, double value, int decimals)
{
    char text[48];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, decimals);
    (void)ec;
    const long count = end - text;
    if (count < 10)
        out.append(static_cast<std::size_t>(10 - count), ' ');
    // printf's %E writes the exponent letter, and "INF" and "NAN", in capitals.
    for (char* c = text; c != end; ++c)
        if (*c >= 'a' && *c <= 'z')
            *c = static_cast<char>(*c - 'a' + 'A');
    out.append(text, static_cast<std::size_t>(count));
}
