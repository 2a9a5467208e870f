/*
 * Turns integers and reals into padded text columns with std::to_chars. The Put functions return
 * the advanced pointer, so calls chain along one buffer; the Append functions run them on a local
 * array and append the result to a string. Widths are minimums: a longer value is written whole,
 * and no terminating null is added.
 */
#include "tarvane/calc/pilegroup/FixedFields.h"

#include <charconv>
#include <cstdlib>

char* PutInt05(char* p, int value)
{
    if (value >= 0 && value <= 99999) {
        // Two digits at a time from a table of the hundred pairs.
        static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                         "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                         "8081828384858687888990919293949596979899";
        auto u = static_cast<unsigned>(value);
        const unsigned low = u % 100, middle = (u / 100) % 100;
        // 12345 splits into 1, 23 and 45: one leading digit, then two pairs from the table.
        p[0] = static_cast<char>('0' + u / 10000);
        p[1] = kPairs[2 * middle];
        p[2] = kPairs[2 * middle + 1];
        p[3] = kPairs[2 * low];
        p[4] = kPairs[2 * low + 1];
        return p + 5;
    }
    if (value < 0)
        *p++ = '-';
    char digits[16];
    // Widening before llabs gives INT_MIN a magnitude, which an int could not hold.
    const unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(static_cast<long long>(value)));
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    (void)ec;
    // Five columns in all, the sign included.
    for (long i = (end - digits) + (value < 0 ? 1 : 0); i < 5; ++i)
        *p++ = '0';
    // For -42 the sign and two zeros are already out, which makes -0042.
    for (const char* d = digits; d != end; ++d)
        *p++ = *d;
    return p;
}

char* PutExp10(char* p, double value, int decimals)
{
    char text[48];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, decimals);
    (void)ec;
    // 1.5 with four decimals fills the ten columns exactly; -1.5 takes eleven and gets no blanks.
    for (long i = end - text; i < 10; ++i)
        *p++ = ' ';
    // printf's %E writes the exponent letter, and "INF" and "NAN", in capitals.
    for (const char* c = text; c != end; ++c)
        *p++ = (*c >= 'a' && *c <= 'z') ? static_cast<char>(*c - 'a' + 'A') : *c;
    return p;
}

void AppendInt05(std::string& out, int value)
{
    char text[16];
    out.append(text, static_cast<std::size_t>(PutInt05(text, value) - text));
}

void AppendExp10(std::string& out, double value, int decimals)
{
    char text[48];
    out.append(text, static_cast<std::size_t>(PutExp10(text, value, decimals) - text));
}
