#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <climits>
#include <cstdio>
#include <thread>

#include "platform/core/tests/FrenchLocale.h"

namespace {

// Expected texts worked out by hand from the C rules:
//   %f: six decimals; %g: six significant digits, trailing zeros dropped, exponent form when the
//   exponent is below -4 or at least the precision, exponent with at least two digits.
std::string PrintCases()
{
    std::string out;
    out += platform::StringPrintf("%f|", 2.5);              // 2.500000
    out += platform::StringPrintf("%lf|", -0.125);          // -0.125000
    out += platform::StringPrintf("%g|", 0.00001);          // 1e-05
    out += platform::StringPrintf("%g|", 0.0001);           // 0.0001 (exponent -4 stays fixed)
    out += platform::StringPrintf("%g|", 123456789.0);      // 1.23457e+08
    out += platform::StringPrintf("%g|", 100000.0);         // 100000
    out += platform::StringPrintf("%g|", 1000000.0);        // 1e+06
    out += platform::StringPrintf("%.10f|", 1.0 / 3.0);     // 0.3333333333
    out += platform::StringPrintf("%x|", 255);              // ff
    out += platform::StringPrintf("%05d|", 42);             // 00042
    out += platform::StringPrintf("%05d|", -42);            // -0042
    out += platform::StringPrintf("%10.4E|", 12345.678);    // 1.2346E+04 (exactly 10 wide)
    out += platform::StringPrintf("%12.4E|", -0.00012345);  // " -1.2345E-04"
    out += platform::StringPrintf("%.3g|", 0.0012345);      // 0.00123
    out += platform::StringPrintf("%.3g|", 1234.5);         // 1.23e+03
    out += platform::StringPrintf("%.3g|", 2.5);            // 2.5
    out += platform::StringPrintf("%d|%s", -7, "fin");      // -7|fin
    return out;
}

const char* const kExpectedPrint =
    "2.500000|-0.125000|1e-05|0.0001|1.23457e+08|100000|1e+06|0.3333333333|ff|00042|-0042|"
    "1.2346E+04| -1.2345E-04|0.00123|1.23e+03|2.5|-7|fin";

TEST(NumberText, PrintsWithCConventions)
{
    EXPECT_EQ(PrintCases(), kExpectedPrint);
}

TEST(NumberText, PrintsAndScansTheSameUnderAFrenchLocale)
{
    platform::testing::FrenchLocale french;
    if (!french.Active())
        GTEST_SKIP() << french.SkipReason();

    // The locale is really in force: the C library's own printf writes a decimal comma.
    char plain[32];
    std::snprintf(plain, sizeof plain, "%f", 2.5);
    ASSERT_STREQ(plain, "2,500000");

    EXPECT_EQ(PrintCases(), kExpectedPrint);

    // A point-separated line as every file holds it is read in full.
    int count = 0;
    float f = 0;
    double d = 0;
    EXPECT_EQ(platform::StringScanf("12 2.5 3.75", "%d %f %lf", &count, &f, &d), 3);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(d, 3.75);

    // A comma is no decimal separator for the files: "2,5" reads 2 and stops, as in the C locale.
    d = -1;
    EXPECT_EQ(platform::StringScanf("2,5 7", "%f %lf", &f, &d), 1);
    EXPECT_EQ(f, 2.0f);
    EXPECT_EQ(d, -1);

    double parsed = 0;
    EXPECT_TRUE(platform::ParseDouble("2.5", parsed));
    EXPECT_EQ(parsed, 2.5);
    EXPECT_FALSE(platform::ParseDouble("2,5", parsed));
    EXPECT_EQ(platform::LeadingDouble("1.4.8"), 1.4);

    // Round trip through text with enough digits gives back the same double, also on a
    // second thread (the private C locale is installed per thread).
    const double values[] = {0.1, -1234.5678, 1e-300, 6.02214076e23, 2.0 / 3.0, DBL_MAX, DBL_TRUE_MIN};
    auto roundTrip = [&values] {
        int failures = 0;
        for (double v : values) {
            double back = 0;
            if (!platform::ParseDouble(platform::StringPrintf("%.17g", v), back) || back != v)
                ++failures;
        }
        return failures;
    };
    EXPECT_EQ(roundTrip(), 0);
    int threadFailures = -1;
    std::thread([&] { threadFailures = roundTrip(); }).join();
    EXPECT_EQ(threadFailures, 0);

    // The process locale is left as it was.
    std::snprintf(plain, sizeof plain, "%.1f", 0.5);
    EXPECT_STREQ(plain, "0,5");
}

TEST(NumberText, LongOutputIsNotCut)
{
    const std::string word(1000, 'x');
    const std::string out = platform::StringPrintf("[%s] %d", word.c_str(), 5);
    EXPECT_EQ(out, "[" + word + "] 5");
    std::string appended = "a";
    platform::AppendPrintf(appended, "%s%s", word.c_str(), word.c_str());
    EXPECT_EQ(appended.size(), 2001u);
}

TEST(NumberText, ScanKeepsUnreadFieldsAndReadsFloatOrDouble)
{
    int a = 7, b = 8;
    EXPECT_EQ(platform::StringScanf("5 x", "%d %d", &a, &b), 1);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 8) << "a field that does not parse keeps the previous value";

    EXPECT_EQ(platform::StringScanf("", "%d", &a), 0) << "empty line: no field, never EOF";
    EXPECT_EQ(platform::StringScanf("   ", "%d", &a), 0);
    EXPECT_EQ(a, 5);

    // "%f" reads single precision: 0.1 becomes the float nearest 0.1, which widened to double is
    // 0.100000001490116119384765625 (0.1 * 2^27 = 13421772.8, rounded to 13421773, / 2^27).
    float f = 0;
    double d = 0;
    EXPECT_EQ(platform::StringScanf("0.1 0.1", "%f %lf", &f, &d), 2);
    EXPECT_EQ(static_cast<double>(f), 13421773.0 / 134217728.0);
    EXPECT_EQ(d, 0.1);

    // Extra fields at the end of a line are ignored.
    EXPECT_EQ(platform::StringScanf("1 2 3", "%d %d", &a, &b), 2);
    EXPECT_EQ(b, 2);
}

TEST(NumberText, WholeTextParsing)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case doubles[] = {
        {" 2.5 ", true, 2.5},   {"-1e-05", true, -0.00001}, {".5", true, 0.5},   {"1E3", true, 1000.0},
        {"2,5", false, 0},      {"", false, 0},             {"  ", false, 0},    {"1e999", false, 0},
        {"abc", false, 0},      {"3 4", false, 0},          {"12m", false, 0},
        // Not finite, out of range or not decimal: what strtod would read as inf, nan or 16.
        {"inf", false, 0},      {"-INF", false, 0},         {"infinity", false, 0}, {"nan", false, 0},
        {" NaN ", false, 0},    {"nan(1)", false, 0},       {"-1e999", false, 0},   {"0x10", false, 0},
        {"-0X1p3", false, 0},   {"+0x", false, 0},          {"1.#INF", false, 0},   {"0", true, 0.0},
        {"+0.0x", false, 0},    {"1.7976931348623157e308", true, 1.7976931348623157e308},
    };
    for (const Case& c : doubles) {
        double v = -99;
        EXPECT_EQ(platform::ParseDouble(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
        // The float reading refuses the same texts, and its own overflow: 1e39 > FLT_MAX (3.4e38).
        float f = -99;
        const bool fits = c.ok && std::fabs(c.value) < 3.4e38;
        EXPECT_EQ(platform::ParseFloat(c.text, f), fits) << c.text;
        EXPECT_EQ(f, fits ? static_cast<float>(c.value) : -99.0f) << c.text;
    }
    double tiny = 0;
    EXPECT_TRUE(platform::ParseDouble("1e-320", tiny)) << "underflow to a subnormal is a value";
    EXPECT_GT(tiny, 0);

    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    const IntCase ints[] = {
        {"42", true, 42},           {"+7", true, 7},         {" -3\t", true, -3},
        {"-2147483648", true, INT_MIN}, {"2147483648", false, 0}, {"4 2", false, 0},
        {"0x10", false, 0},         {"1.0", false, 0},       {"", false, 0},
    };
    for (const IntCase& c : ints) {
        int v = -99;
        EXPECT_EQ(platform::ParseInt(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
    }
}

TEST(NumberText, LeadingNumbersFollowTheCLibrary)
{
    const char* end = nullptr;
    const char* text = "1.4.8";
    EXPECT_EQ(platform::LeadingDouble(text, &end), 1.4);
    EXPECT_STREQ(end, ".8");

    text = "  abc";
    EXPECT_EQ(platform::LeadingDouble(text, &end), 0.0);
    EXPECT_EQ(end, text) << "no number: end stays at the start";

    EXPECT_EQ(platform::LeadingInt("  12abc"), 12);
    EXPECT_EQ(platform::LeadingInt("99999999999"), INT_MAX) << "saturates instead of overflowing";
    EXPECT_EQ(platform::LeadingInt("-99999999999"), INT_MIN);
    EXPECT_EQ(platform::LeadingLong("ff", nullptr, 16), 255);
}

TEST(NumberText, LeadingFiniteNumbersRefuseWhatIsNotAFiniteDecimal)
{
    struct Case {
        const char* text;
        bool ok;
        double value; // when ok
    };
    const Case cases[] = {
        {"2.5", true, 2.5},      {"  -1e-3 kPa", true, -0.001}, {"12m", true, 12.0},     {"1.4.8", true, 1.4},
        {"", true, 0.0},         {"abc", true, 0.0},            {"-", true, 0.0},        {"1e-400", true, 0.0},
        {"inf", false, 0},       {" -Infinity", false, 0},      {"nan", false, 0},       {"NAN(0x1)", false, 0},
        {"1e999", false, 0},     {"-1e400", false, 0},          {"0x10", false, 0},      {" +0X1P4", false, 0},
        {"0x", false, 0},        {"1.#INF", false, 0},          {"-1.#IND", false, 0},   {"1.#QNAN", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(platform::LeadingFiniteDouble(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
    }
}

} // namespace

// A zero is written "0": a negative zero, or a value its format rounds to zero, loses its sign; numbers
// with another digit, minus signs that join two terms and the width of padded columns stay as they are.
TEST(NumberText, ZerosAreWrittenWithoutASign)
{
    struct Case {
        std::string in, out;
        const char* why;
    };
    const Case cases[] = {
        {platform::StringPrintf("%g", -0.0), "0", "a negative zero"},
        {platform::StringPrintf("%.2f", -0.001), "0.00", "rounded to zero by its format"},
        {platform::StringPrintf("%.3e", -1e-9 * 0.0), "0.000e+00", "with an exponent"},
        {"e = -0 m", "e = 0 m", "inside a caption"},
        {platform::StringPrintf("%8.2f|", -0.004), "    0.00|", "a padded column keeps its width"},
        {platform::StringPrintf("%.5g\t%.5f\t%.5f\n", 2.5, -0.0, -1e-7), "2.5\t0.00000\t0.00000\n", "a row of numbers"},
        {"-0.5 ; -10 ; -0.001", "-0.5 ; -10 ; -0.001", "numbers that are not zeros"},
        {"(1-0.5) ; x-0 ; 2e-0", "(1-0.5) ; x-0 ; 2e-0", "a minus between two terms"},
        {"-0x1 ; -0.0.1 ; -", "-0x1 ; -0.0.1 ; -", "not a number"},
        {"σ = -0 kPa ; (-0)", "σ = 0 kPa ; (0)", "after a Greek letter's caption and in brackets"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::WithoutNegativeZeros(c.in), c.out) << c.why;
}

// Pages show a number in exponent form with its digits: the same significant digits, the point moved
// by the exponent (3.895 x 10^5 = 389500; 1.50 x 10^1 = 15.0; 2.50 x 10^-5 = 0.0000250).
TEST(NumberText, NumbersInExponentFormAreWrittenWithTheirDigits)
{
    struct Case {
        std::string in, out;
        const char* why;
    };
    const Case cases[] = {
        {platform::StringPrintf("%.4g", 389500.0), "389500", "a stiffness of a pile table"},
        {platform::StringPrintf("%.5g", 5224800.0), "5224800", "millions"},
        {platform::StringPrintf("It = %g cm4", 1272340.0), "It = 1272340 cm4", "inside a caption"},
        {platform::StringPrintf("%3.2e", 15.0), "15.0", "the digits an exponent form keeps"},
        {platform::StringPrintf("%.2e", 0.000025), "0.0000250", "a small value, its three digits kept"},
        {platform::StringPrintf("%g", 1.5e-3) + " ; " + platform::StringPrintf("%g", 1e-5), "0.0015 ; 0.00001", "two numbers"},
        {platform::StringPrintf("%g / %g", -5000.0, 1.5e4), "-5000 / 15000", "signs kept, an axis's ticks"},
        {platform::StringPrintf("%.3e", 0.0), "0", "a zero"},
        {"E = 1E+10 MPa", "E = 10000000000 MPa", "a capital E"},
        {"C1e+5 ; 1e+5x ; 2e5 ; e+5 ; 1.5.2e+3", "C1e+5 ; 1e+5x ; 2e5 ; e+5 ; 1.5.2e+3", "not numbers printf writes"},
        {"(1e+03) 12.5e-01", "(1000) 1.25", "in brackets; a mantissa with a point"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::WithoutExponents(c.in), c.out) << c.why;
}
