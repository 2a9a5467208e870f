#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "engines/io/FormattedOutput.h"

using namespace engines::io;

// Expected fields worked out with Python's decimal module on the exact binary value of each
// double, rounding halves away from zero (the hand-calculation rule), e.g.
//   Decimal(0.125).quantize(Decimal('0.01'), ROUND_HALF_UP) -> 0.13
// and laid out by the field rules (sign, optional leading zero, right alignment; a number too wide
// whole after a blank, or asterisks where a field must keep its width).
TEST(FormatFields, FixedPoint)
{
    struct Case { double v; int w, d, k; const char* expected; const char* why; };
    const Case cases[] = {
        {3.14159, 7, 2, 0, "   3.14", "plain rounding"},
        {-0.001, 7, 2, 0, "  -0.00", "a negative value that rounds to zero keeps its sign"},
        {0.125, 7, 2, 0, "   0.13", "an exact half rounds away from zero"},
        {2.5, 5, 0, 0, "   3.", "F5.0 keeps the point"},
        {0.5, 4, 2, 0, "0.50", "leading zero kept when it fits"},
        {0.5, 3, 2, 0, ".50", "leading zero dropped when the field is one short"},
        {123.456, 5, 1, 0, "123.5", "fills the field"},
        {1234.5, 5, 1, 0, " 1234.5", "too wide: whole after a blank"},
        {1.5, 8, 3, 1, "  15.000", "1P multiplies by ten on F output"},
        {150.0, 7, 3, -2, "  1.500", "-2P prints a hundredth"},
        {0.0096, 6, 2, 0, "  0.01", "rounds up into the last decimal"},
        {0.004, 6, 2, 0, "  0.00", "rounds down to zero"},
        {9.96, 6, 1, 0, "  10.0", "carry into a new decade"},
        {-0.0, 6, 2, 0, "  0.00", "IEEE negative zero prints unsigned"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.v, c.w, c.d, c.k), c.expected) << c.why;
    NumberStyle signedZero;
    signedZero.signedZero = true;
    EXPECT_EQ(FormatFixed(-0.0, 6, 2, 0, signedZero), " -0.00");
    const NumberStyle exact{.wholeWhenTooWide = false};
    EXPECT_EQ(FormatFixed(1234.5, 5, 1, 0, exact), "*****") << "too wide, a field that keeps its width";
    EXPECT_EQ(FormatFixed(0.5, 3, 2, 0, exact), ".50") << "the zero dropped in either style";
    EXPECT_EQ(FormatFixed(-0.5, 3, 2), " -0.50") << "no room without the zero: whole, with it";
}

TEST(FormatFields, ExponentForms)
{
    struct Case { double v; int w, d, e, k; char letter; const char* expected; const char* why; };
    const Case cases[] = {
        {12.5, 15, 6, -1, 0, 'E', "   0.125000E+02", "E15.6 of the station table"},
        {1e-120, 15, 6, -1, 0, 'E', "   0.100000-119", "three-digit exponent drops the letter"},
        {1.5e200, 15, 6, -1, 0, 'E', "   0.150000+201", "three-digit positive exponent"},
        {0.0, 15, 6, -1, 0, 'E', "   0.000000E+00", "zero has exponent 0"},
        {-0.0, 15, 6, -1, 0, 'E', "   0.000000E+00", "negative zero unsigned"},
        {0.5, 9, 3, -1, 0, 'E', "0.500E+00", "exact fit keeps the leading zero"},
        {0.5, 8, 3, -1, 0, 'E', ".500E+00", "one short drops the leading zero"},
        {-0.5, 8, 3, -1, 0, 'E', " -0.500E+00", "no room even without the zero: whole, with it"},
        {12.5, 15, 7, -1, 1, 'E', "  1.2500000E+01", "1PE15.7 of the companion table"},
        {1250.0, 10, 3, -1, 1, 'D', " 1.250D+03", "1PD10.3 of the listing"},
        {-0.00123, 10, 3, -1, 1, 'D', "-1.230D-03", "negative fills the field"},
        {9.9996, 10, 3, -1, 1, 'D', " 1.000D+01", "rounding carries into the exponent"},
        {1e150, 11, 3, -1, 1, 'D', "  1.000+150", "1PD11.3 with a three-digit exponent"},
        {0.0625, 10, 3, -1, 1, 'D', " 6.250D-02", "exact binary value"},
        {1.5e-5, 12, 4, 3, 0, 'E', " 0.1500E-004", "Ee sets the exponent digits"},
        {1e100, 10, 3, 2, 0, 'E', "**********", "exponent too wide for Ee: no width holds it"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatExponent(c.v, c.w, c.d, c.e, c.k, c.letter), c.expected) << c.why;
    const NumberStyle exact{.wholeWhenTooWide = false};
    EXPECT_EQ(FormatExponent(-0.5, 8, 3, -1, 0, 'E', exact), "********");
}

TEST(FormatFields, EngineeringScientificGeneral)
{
    // EN: exponent a multiple of three, 1 <= mantissa < 1000; ES: 1 <= mantissa < 10.
    EXPECT_EQ(FormatEngineering(210e6, 15, 3), "    210.000E+06");
    EXPECT_EQ(FormatEngineering(0.5, 15, 3), "    500.000E-03");
    EXPECT_EQ(FormatEngineering(1500.0, 15, 3), "      1.500E+03");
    EXPECT_EQ(FormatEngineering(0.0, 15, 3), "      0.000E+00");
    EXPECT_EQ(FormatEngineering(-20.0, 15, 3), "    -20.000E+00");
    EXPECT_EQ(FormatEngineering(999.96, 12, 1), "     1.0E+03") << "rounding moves to the next group";
    EXPECT_EQ(FormatEngineering(1.2e12, 15, 3), "      1.200E+12");
    EXPECT_EQ(FormatScientific(12345.0, 12, 3), "   1.235E+04") << "exact half away from zero";
    // G12.5: F8.4 and four blanks for 1 <= |v| < 10; 0.1 <= |v| < 1 gives F8.5;
    // outside [0.1, 10^5) the E form.
    EXPECT_EQ(FormatGeneral(1.0, 12, 5), "  1.0000    ");
    EXPECT_EQ(FormatGeneral(0.25, 12, 5), " 0.25000    ");
    EXPECT_EQ(FormatGeneral(99999.4, 12, 5), "  99999.    ");
    EXPECT_EQ(FormatGeneral(99999.6, 12, 5), " 0.10000E+06") << "rounds to 10^5: exponent form";
    EXPECT_EQ(FormatGeneral(0.05, 12, 5), " 0.50000E-01");
    EXPECT_EQ(FormatGeneral(0.0, 12, 5), "  0.0000    ");
    // G6.3 of 1.5 leaves F2.2 for "1.50": whole (with no blanks after it, as G without a width
    // writes it), or two asterisks and the four blanks.
    EXPECT_EQ(FormatGeneral(1.5, 6, 3), " 1.50");
    EXPECT_EQ(FormatGeneral(1.5, 6, 3, -1, 0, NumberStyle{.wholeWhenTooWide = false}), "**    ");
    EXPECT_EQ(FormatGeneral(1.5, 4, 3), " 1.50") << "no room at all beside the four blanks";
}

TEST(FormatFields, IntegersTextsAndNonFinite)
{
    EXPECT_EQ(FormatInteger(42, 5), "   42");
    EXPECT_EQ(FormatInteger(-42, 5), "  -42");
    EXPECT_EQ(FormatInteger(1234, 3), " 1234") << "station above 999 in I3";
    EXPECT_EQ(FormatInteger(1234, 3, -1, NumberStyle{.wholeWhenTooWide = false}), "***");
    EXPECT_EQ(FormatInteger(7, 5, 3), "  007");
    EXPECT_EQ(FormatInteger(-10, 2), " -10");
    EXPECT_EQ(FormatAlpha("ABCDEFG", 4), "ABCD");
    EXPECT_EQ(FormatAlpha("AB", 6), "    AB");
    EXPECT_EQ(FormatAlpha("xyz", -1), "xyz");
    EXPECT_EQ(FormatExponent(std::nan(""), 10, 3), "       NaN");
    EXPECT_EQ(FormatFixed(-INFINITY, 10, 3), " -Infinity");
    EXPECT_EQ(FormatFixed(INFINITY, 4, 1), " Inf");
    EXPECT_EQ(FormatFixed(-INFINITY, 3, 1), " -Infinity") << "no room for -Inf either";
}

TEST(FormatFields, IndependentOfTheLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_ALL, "fr_FR.UTF-8") || std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        EXPECT_EQ(FormatFixed(3.5, 6, 2), "  3.50");
        EXPECT_EQ(FormatExponent(3.5, 12, 4, -1, 1, 'D'), "  3.5000D+00");
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(FormattedRecords, SlashesGroupsReversionAndStops)
{
    struct Case { const char* format; std::vector<int> values; std::vector<std::string> expected; const char* why; };
    const Case cases[] = {
        {"(/, /, 5X, 'PROB', /, 5X, I5)", {7}, {"", "", "     PROB", "         7"}, "leading slashes write empty records"},
        {"(1X, 'H', 2(I3))", {7, 8, 9, 10, 11}, {" H  7  8", "  9 10", " 11"}, "reversion to the last group, not the label"},
        {"(5X, 'QC', 2I3)", {7, 8, 9, 10, 11}, {"     QC  7  8", "     QC  9 10", "     QC 11"}, "no group: the whole format again"},
        {"(I3, ' A', I3, ' B', I3, ' C')", {7, 8, 9, 10, 11}, {"  7 A  8 B  9 C", " 10 A 11 B"},
         "the literal before a data item without value is written"},
        {"(I3, :, ' A')", {7, 8}, {"  7 A", "  8"}, "colon stops when no value is left"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRecords(Format(c.format), {c.values}), c.expected) << c.why;
    }
    EXPECT_EQ(FormatRecords(Format("(/, 5X, I5)"), {}), (std::vector<std::string>{"", "     "}))
        << "no values: everything before the first data item";
    EXPECT_EQ(FormatRecords(Format("()"), {}), std::vector<std::string>{""});
    EXPECT_EQ(FormatRecords(Format("(/)"), {}), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(FormatLine(Format("(T10, 'X', T2, 'Y', TR2, 'Z')"), {}), " Y  Z    X");
    EXPECT_EQ(FormatLine(Format("(A, TL2, 'Z')"), {"abc"}), "aZc") << "moving left overwrites";
    // Numbers written back within the record overwrite what stands there, in either style.
    const NumberStyle exact{.wholeWhenTooWide = false};
    for (const NumberStyle& style : {NumberStyle(), exact})
        EXPECT_EQ(FormatLine(Format("(T8, I3, T1, I3, TR1, F5.1)"), {7, 12, 2.5}, style), " 12   2.57");
}

TEST(FormattedRecords, ScaleFactorTrailingBlanksAndMismatch)
{
    // 1P holds for the rest of the statement; 6(E15.6, 1X) ends every row with a blank.
    std::vector<double> row = {0.5, -1.25, 0.5, 100.0, 0.5, 0.0};
    std::string line = FormatLine(Format("(6(E15.6, 1X))"), {row});
    EXPECT_EQ(line.size(), 96u);
    EXPECT_EQ(line, "   0.500000E+00   -0.125000E+01    0.500000E+00    0.100000E+03    0.500000E+00    0.000000E+00 ");
    EXPECT_EQ(FormatLine(Format("(5X, I4, 2X, 1P2D11.3, 0P, F6.2)"), {12, 1.5, -2.0, 3.0}),
              "       12    1.500D+00 -2.000D+00  3.00");
    EXPECT_EQ(FormatLine(Format("(SP, I4, F6.2, SS, I4)"), {5, 1.5, 5}), "  +5 +1.50   5");
    RecordList sink;
    EXPECT_FALSE(WriteFormatted(sink, Format("(I5, F6.1)"), {1.5, "x"}));
    EXPECT_EQ(sink.records, std::vector<std::string>{"***********"});
    EXPECT_TRUE(WriteFormatted(sink, Format("(F6.1, G8.2)"), {2, "ab"})) << "integer on F, text on G";
    EXPECT_EQ(sink.records.back(), "   2.0      ab");
}

// A number that overflows its field is written whole after a blank, unless the writer asks for
// fields of their width: the record of a pile's forces "(9X,6(1X,F7.2))" keeps every value for a
// reader of words, and values that fit keep their columns. F7.2 holds -999.99 to 9999.99. 9X and
// the group's 1X put 10 blanks before the first field; the 1X before the item left without a value
// ends the record. A value that fills its field right after another number is set apart from it by
// a blank too.
TEST(FormattedRecords, NumbersTooWideWrittenWholeUnlessAsterisksAreAsked)
{
    const NumberStyle exact{.wholeWhenTooWide = false};
    struct Case { const char* format; std::vector<double> values; const char* asterisks; const char* kept; const char* why; };
    const Case cases[] = {
        {"(9X,6(1X,F7.2))", {10.0, -1234.5, 3.0}, "            10.00 *******    3.00 ",
         "            10.00  -1234.50    3.00 ", "a moment beyond -999.99 among others that fit"},
        {"(9X,6(1X,F7.2))", {-999.99, 9999.99}, "          -999.99 9999.99 ", "          -999.99 9999.99 ",
         "the widest values of the field keep it"},
        {"(2F11.3)", {-999999.5, 25000000.5}, "-999999.500***********", "-999999.500 25000000.500",
         "a value that filled its field is kept apart from the whole one after it"},
        // A value that fills its field exactly ran into the number before it: "0.000-100000.000"
        // is no number for a reader of words (a pile's check row "6F11.3" in N and N.m).
        {"(5F11.3)", {0.0, -100000.0, 0.0, -150000.0, 1234567.0},
         "      0.000-100000.000      0.000-150000.0001234567.000",
         "      0.000 -100000.000      0.000 -150000.000 1234567.000", "values that fill their field after a number"},
        {"('tete',1P,E15.8)", {-2.84147798e-4}, "tete-2.84147798E-04", "tete-2.84147798E-04",
         "after a text a value that fills its field keeps its columns"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatLine(Format(c.format), {c.values}, exact), c.asterisks) << c.why;
        EXPECT_EQ(FormatLine(Format(c.format), {c.values}), c.kept) << c.why;
    }
    EXPECT_EQ(FormatLine(Format("(I2,F6.1)"), {123, 2.0}), " 123   2.0") << "an integer too wide";
    EXPECT_EQ(FormatLine(Format("(A2)"), {"abc"}), "ab") << "a text keeps its first characters";
    EXPECT_EQ(FormatLine(Format("(I5,F6.1)"), {1.5, "x"}), "***********") << "a value of the wrong kind: asterisks";
}

TEST(FormatParsing, RejectsMalformedFormats)
{
    const char* bad[] = {"(I5", "(I)", "(F10)", "(Q5)", "(5X I5)", "('abc)", "(2(I3)", "(I3))", "(0I3)", "(T)"};
    for (const char* f : bad) {
        Format::Parsed p = Format::Parse(f);
        EXPECT_FALSE(p.format.has_value()) << f;
        EXPECT_FALSE(p.error.empty()) << f;
    }
    const char* good[] = {"5X,I5", "(1P6D11.3)", "(2(11X, I4))", "(A,'it''s',\"q\")", "(3/)", "(E12.4E3,EN15.3,ES9.2,G10.3)",
                          "(BN,BZ,SP,SS,S,TL3,TR2,T5,-2P,F7.3)", "(4Habcd)"};
    for (const char* f : good) EXPECT_TRUE(Format::Parse(f).format.has_value()) << f << ": " << Format::Parse(f).error;
    EXPECT_EQ(FormatLine(Format("(A,'it''s',\"q\",4Habcd)"), {">"}), ">it'sqabcd");
    EXPECT_EQ(FormatRecords(Format("(I1, 3/, I1)"), {1, 2}), (std::vector<std::string>{"1", "", "", "2"}));
}
