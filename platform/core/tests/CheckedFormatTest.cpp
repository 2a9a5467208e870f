/*
 * Checks printf-style formatting whose arguments are matched against the format before anything is
 * printed. Good calls are compared with texts worked out by hand, and mismatched calls must return
 * a text that starts with the error marker. Other tests cover the sign of zeros, independence from
 * the process locale, and the parser that lists the conversions of a format and sums them up as a
 * signature. The tests share no state beyond the locale, which one of them changes and its helper
 * puts back.
 */
#include "platform/core/CheckedFormat.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/tests/FrenchLocale.h"

namespace {

using platform::FormatChecked;

bool IsError(const std::string& text)
{
    // Searching backwards from position 0 can match only at the start, so a marker further inside
    // the text does not count.
    return text.rfind(platform::kFormatErrorMarker, 0) == 0;
}

TEST(CheckedFormat, FormatsMatchingArgumentsAsPrintfDoes)
{
    // Unscoped on purpose: Green converts to the integer 1, which %d prints below.
    enum Colour { Red, Green };
    const std::string name = "P1";
    const char* nullText = nullptr;
    // Expected texts by hand from the C printf rules.
    EXPECT_EQ(FormatChecked("Pieu %d : %.2f kN", 3, 12.5), "Pieu 3 : 12.50 kN");
    EXPECT_EQ(FormatChecked("%s/%s/%s", name, std::string_view("q"), "c"), "P1/q/c");
    EXPECT_EQ(FormatChecked("%g %lf %e", 0.00001f, 2.5, 1234.5), "1e-05 2.500000 1.234500e+03");
    // The integer 66 given to %c prints as the character B, and 3.1 is padded with two blanks to
    // fill five columns.
    EXPECT_EQ(FormatChecked("%5.1f|%-4d|%04x|%c%c", 3.14159, 7, 255, 'A', 66), "  3.1|7   |00ff|AB");
    EXPECT_EQ(FormatChecked("%*d|%.*f", 4, 5, 1, 2.25), "   5|2.2") << "2.25 is exact: round half to even";
    EXPECT_EQ(FormatChecked("%u %ld %d %d", 7u, 8L, true, Green), "7 8 1 1");
    EXPECT_EQ(FormatChecked("100%% %s", nullText), "100% (null)");
    EXPECT_EQ(FormatChecked("#Error ID = %d", 10126), "#Error ID = 10126");
    EXPECT_EQ(FormatChecked("%d", 'A'), "65") << "a char is an integer to %d, as in C";
    EXPECT_EQ(FormatChecked("no conversion", 1, 2.0), "no conversion") << "extra arguments are ignored";
    EXPECT_EQ(FormatChecked("é %s ç", "σ"), "é σ ç");
    EXPECT_EQ(FormatChecked("%1000s", "x").size(), 1000u) << "the largest width allowed";
    // 1000 padded columns, the bar and one "y" make 1002: a precision on %s is an upper limit and
    // adds no padding.
    EXPECT_EQ(FormatChecked("%*d|%.1000s", 1000, 1, "y").size(), 1002u);
}

// A value that its conversion shows as a zero is a zero: a negative zero (the eccentricity -M/V of a
// centred load) or a small negative value that the precision rounds away loses its sign, padded columns
// keep their width; other numbers, and texts, keep theirs.
TEST(CheckedFormat, ZerosAreWrittenWithoutASign)
{
    EXPECT_EQ(FormatChecked("e = %g m", -0.0), "e = 0 m");
    EXPECT_EQ(FormatChecked("%.2f|%8.2f|%-6.1f|", -0.001, -0.004, -0.04), "0.00|    0.00|0.0   |");
    EXPECT_EQ(FormatChecked("%.3e %.4g", -0.0, -0.0), "0.000e+00 0");
    // -0.006 rounds to -0.01, which still has a non-zero digit, so the minus stays.
    EXPECT_EQ(FormatChecked("%.2f %g %.1e", -0.006, -1e-300, -0.04), "-0.01 -1e-300 -4.0e-02") << "not zeros";
    EXPECT_EQ(FormatChecked("%s %d %g", "-0", 0, -0.0), "-0 0 0") << "a text keeps what it says";
    // Width and precision given as arguments: the value after them is the one looked at.
    EXPECT_EQ(FormatChecked("%*d|%*.*f|%.*f", 2, 1, 6, 1, -0.04, 2, -0.04), " 1|   0.0|-0.04");
}

TEST(CheckedFormat, MismatchGivesAMarkerNotUndefinedBehaviour)
{
    struct Case {
        std::string text;
        const char* why;
    };
    // The formatting runs while this table is built; the loop below only inspects the stored
    // texts.
    const Case cases[] = {
        {FormatChecked("Pieu %s", 3), "integer for %s"},
        {FormatChecked("%d kN", 2.5), "double for %d"},
        {FormatChecked("%f", 2), "int for %f"},
        {FormatChecked("%d %d", 1), "missing argument"},
        {FormatChecked("%s"), "no argument at all"},
        {FormatChecked("%*d", 2.0, 3), "double for a '*' width"},
        {FormatChecked("%c", "x"), "string for %c"},
        {FormatChecked("%n", 1), "%n writes to memory"},
        {FormatChecked("%p", 1), "%p"},
        {FormatChecked("%1$d", 1), "positional"},
        {FormatChecked("%'d", 1000), "locale grouping flag"},
        {FormatChecked("%ls", "x"), "wide string"},
        {FormatChecked("50%", 1), "lone % at the end"},
        {FormatChecked("%.2q", 1.0), "unknown conversion"},
        {FormatChecked("%Ld", 1), "L on an integer"},
        {FormatChecked("%hf", 1.0), "h on a float"},
        // A huge width or precision would allocate gigabytes (and end on bad_alloc under a limit).
        {FormatChecked("%2000000000s", "x"), "huge width"},
        {FormatChecked("%.2000000000f", 1.0), "huge precision"},
        {FormatChecked("%99999999999999999999d", 1), "width beyond any integer"},
        {FormatChecked("%*s", 2000000000, "x"), "huge '*' width"},
        {FormatChecked("%*s", -2000000000, "x"), "huge left-justified '*' width"},
        {FormatChecked("%.*f", 2000000000, 1.0), "huge '*' precision"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(IsError(c.text)) << c.why << ": " << c.text;

    // The marker names the format, so the faulty text can be found in the language file.
    const std::string marker = FormatChecked("Charge %s kN", 2.5);
    EXPECT_NE(marker.find("Charge %s kN"), std::string::npos) << marker;
    EXPECT_NE(marker.find("string"), std::string::npos) << marker;
}

TEST(CheckedFormat, IgnoresTheProcessLocale)
{
    // Must stay alive until the last check, since its destructor restores the previous locale.
    platform::testing::FrenchLocale french;
    if (!french.Active())
        GTEST_SKIP() << french.SkipReason();
    EXPECT_EQ(FormatChecked("%.3f %g", 2.5, 0.25), "2.500 0.25");
}

TEST(CheckedFormat, ListsConversionsAndSignatures)
{
    // %% prints a percent sign and takes no argument, so it is not listed: three entries, not
    // four.
    const auto conversions = platform::ListConversions("a %-8.3lf b %% %*s %05d");
    ASSERT_EQ(conversions.size(), 3u);
    EXPECT_EQ(conversions[0].spec, "%-8.3lf");
    EXPECT_EQ(conversions[0].conversion, 'f');
    EXPECT_EQ(conversions[0].lengthModifier, "l");
    // Counted from the start of the format: "a" is 0, the blank 1, the percent sign 2.
    EXPECT_EQ(conversions[0].offset, 2u);
    EXPECT_EQ(conversions[0].kind, platform::ArgumentKind::Floating);
    EXPECT_EQ(conversions[1].spec, "%*s");
    EXPECT_TRUE(conversions[1].widthFromArgument);
    EXPECT_EQ(conversions[2].spec, "%05d");

    struct Case {
        const char* format;
        const char* signature; // nullptr: invalid format
    };
    // One letter per argument, not per conversion: %.*f gives "if", the precision first and then
    // the value.
    const Case cases[] = {
        {"Pieu %d : %.*f %s", "iifs"},
        {"plain text", ""},
        {"%c%%%x", "ci"},
        {"%G %E %a", "fff"},
        {"bad %", nullptr},
        {"%n", nullptr},
    };
    for (const Case& c : cases) {
        const auto signature = platform::ConversionSignature(c.format);
        // A null signature means invalid, while "" is the valid signature of a text without
        // conversions.
        if (c.signature == nullptr)
            EXPECT_FALSE(signature.has_value()) << c.format;
        else
            EXPECT_EQ(signature.value_or("<invalid>"), c.signature) << c.format;
    }
    // The valid %d is dropped too, because one bad conversion rejects the whole format.
    EXPECT_TRUE(platform::ListConversions("%d %y").empty()) << "invalid format lists nothing";
    // An empty list alone could also mean plain text; the error text tells the two apart.
    EXPECT_FALSE(platform::ParseFormat("%d %y").error.empty());
}

} // namespace
