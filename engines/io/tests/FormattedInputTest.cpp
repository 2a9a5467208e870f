#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engines/io/FormattedInput.h"
#include "engines/io/ListDirected.h"
#include "engines/io/VisibleText.h"

using namespace engines::io;

TEST(ReadFields, RealsWithImpliedDecimalsScaleAndExponents)
{
    // Worked by hand from the field rules: without a point the last d digits are decimals;
    // an exponent takes the value as written; without one kP divides by 10^k.
    struct Case { const char* field; int d, k; bool bz; double expected; const char* why; };
    const Case cases[] = {
        {"1.5000E+00", 3, 1, false, 1.5, "exponent: as written despite 1P"},
        {"       1.5", 3, 1, false, 0.15, "point, no exponent: divided by 10 under 1P"},
        {"       150", 3, 1, false, 0.015, "no point: three implied decimals, then 1P"},
        {"       150", 3, 0, false, 0.15, "no point, 0P"},
        {"1 5 0     ", 3, 0, false, 0.15, "BN: blanks anywhere are ignored"},
        {"1 5 0     ", 3, 0, true, 1050000.0, "BZ: 1050000000 with three decimals"},
        {"  -2.5D-3 ", 3, 1, false, -0.0025, "D exponent"},
        {"    1.5+3 ", 3, 0, false, 1500.0, "exponent given by its sign alone"},
        {"   1.5e2  ", 3, 0, false, 150.0, "lower-case exponent letter"},
        {"          ", 3, 1, false, 0.0, "blank field reads 0"},
        {"        .5", 3, 0, false, 0.5, "no digit before the point"},
        {"      -0.0", 3, 0, false, 0.0, "negative zero"},
        {"1.0000E-05", 4, 1, false, 1e-5, "the deck writer's tolerance"},
        {"1E-400    ", 0, 0, false, 0.0, "below the smallest double: zero"},
        {"     1.5d0", 3, 1, false, 1.5, "a D exponent is the engines' own double-precision form"},
        {"   1.e    ", 3, 0, true, 1.0, "BZ: the blanks after the letter are its zero digits"},
        {"      1 2 ", 0, 0, false, 12.0, "BN: blanks inside the field are ignored"},
    };
    for (const Case& c : cases) {
        double v = -99.0;
        std::string reason;
        ASSERT_TRUE(ParseRealField(c.field, c.d, c.k, c.bz, v, reason)) << c.why << ": " << reason;
        EXPECT_DOUBLE_EQ(v, c.expected) << c.why;
    }
    // Half-numbers: a field is a number only when the whole of it is one ("1e" is not 1, "1.2x"
    // not 1.2); blanks inside a field are the one liberty (BN), so " 1 2" is 12, not refused.
    const char* bad[] = {"abc", "1.2.3", "1e999", "Inf", "NaN", "1,5", "E5", "1.5E+x", "--1", "1.2x", "1..2",
                         "1e",  "1e+",   "1E-",   "1.5+", "1d",  "+-1", "0x10", "1.5d0x", "nan", "1e 2x"};
    for (const char* f : bad) {
        double v = 0.0;
        std::string reason;
        EXPECT_FALSE(ParseRealField(f, 3, 0, false, v, reason)) << f;
        EXPECT_FALSE(reason.empty()) << f;
    }
}

// Short fields are converted by one exact multiplication or division, long ones and large
// powers by the full conversion: every field gives the correctly rounded double of its text,
// whichever way it takes (the C library's conversion of the same digits is the reference).
TEST(ReadFields, RealsRoundCorrectlyOnBothSidesOfTheShortCut)
{
    std::mt19937_64 rng(32);
    std::uniform_int_distribution<int> digitCount(1, 19), pointAt(0, 19), exponent(-40, 40), digit(0, 9), coin(0, 1);
    for (int i = 0; i < 20000; ++i) {
        std::string digits;
        const int n = digitCount(rng);
        for (int k = 0; k < n; ++k) digits += static_cast<char>('0' + digit(rng));
        std::string field = coin(rng) ? "-" : "";
        const int point = std::min(pointAt(rng), n);
        field += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
        const bool withExponent = coin(rng) != 0;
        if (withExponent) field += "E" + std::to_string(exponent(rng));
        double expected = 0.0;
        std::string text = field[0] == '-' ? field.substr(1) : field;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), expected).ec, std::errc()) << text;
        if (field[0] == '-') expected = -expected;
        double got = 1.0;
        std::string reason;
        ASSERT_TRUE(ParseRealField(field, 3, 0, false, got, reason)) << field << ": " << reason;
        EXPECT_EQ(got, expected) << field;
    }
}

TEST(ReadFields, Integers)
{
    struct Case { const char* field; bool bz; long long expected; };
    const Case cases[] = {{"  12 ", false, 12}, {"1 2", false, 12}, {"1 2", true, 102}, {"-0003", false, -3},
                          {"     ", false, 0},  {"+7", false, 7},   {"00001", false, 1}};
    for (const Case& c : cases) {
        long long v = -1;
        std::string reason;
        ASSERT_TRUE(ParseIntegerField(c.field, c.bz, v, reason)) << c.field;
        EXPECT_EQ(v, c.expected) << c.field;
    }
    const char* bad[] = {"12a", "1.5", "1e3", "99999999999999999999"};
    for (const char* f : bad) {
        long long v = 0;
        std::string reason;
        EXPECT_FALSE(ParseIntegerField(f, false, v, reason)) << f;
    }
}

TEST(ReadFormattedRecords, CardsShortLinesSlashesAndReversion)
{
    // A Table 2 card, a short line, and ten-a-card multipliers read over two cards.
    RecordSource deck(
        "     00200          1.0000E+031.0000E-05\r\n"
        "   12\r\n"
        "title that is longer than ten\n"
        "                                 10   20   30   40   50   60   70   80   90  100\n"
        "                                 11 12.5\n");
    int n = 0;
    double a = 0.0, b = 0.0, c = 7.0;
    ASSERT_TRUE(ReadFormatted(deck, Format("(5X,I5,10X,1P3E10.3)"), {n, a, b, c}));
    EXPECT_EQ(n, 200);
    EXPECT_DOUBLE_EQ(a, 1000.0);
    EXPECT_DOUBLE_EQ(b, 1e-5);
    EXPECT_DOUBLE_EQ(c, 0.0) << "CR dropped; columns past the line end are blanks";
    int x = 0, y = 5;
    std::string title;
    ASSERT_TRUE(ReadFormatted(deck, Format("(2I5, /, A10)"), {x, y, title}));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(title, "title that");
    std::vector<double> q(12, -1.0);
    ASSERT_TRUE(ReadFormatted(deck, Format("(30X,10F5.0)"), {q}));
    EXPECT_DOUBLE_EQ(q[0], 10.0);
    EXPECT_DOUBLE_EQ(q[9], 100.0);
    EXPECT_DOUBLE_EQ(q[10], 11.0) << "reversion to the next card";
    EXPECT_DOUBLE_EQ(q[11], 12.5);
    ReadStatus end = ReadFormatted(deck, Format("(I5)"), {x});
    EXPECT_EQ(end.code, ReadStatus::Code::EndOfFile);
    EXPECT_EQ(end.line, 6);
}

// A card ends at its line end whatever CRs stand before the LF: the columns past the card's last
// character read as blanks (an E10.3 field of blanks is 0), never as a field holding a CR.
TEST(ReadFormattedRecords, ACardEndsBeforeTheCRsOfItsLineEnd)
{
    for (const char* end : {"\n", "\r\n", "\r\r\n", "\r\r\r\n"}) {
        RecordSource deck(std::string("     00200          1.0000E+031.0000E-05") + end + "   12" + end);
        int n = 0, next = 0;
        double a = 0.0, b = 0.0, c = 7.0;
        const ReadStatus st = ReadFormatted(deck, Format("(5X,I5,10X,1P3E10.3)"), {n, a, b, c});
        ASSERT_TRUE(st.Ok()) << VisibleText(end) << ": column " << st.column;
        EXPECT_EQ(n, 200);
        EXPECT_DOUBLE_EQ(b, 1e-5);
        EXPECT_DOUBLE_EQ(c, 0.0) << VisibleText(end);
        ASSERT_TRUE(ReadFormatted(deck, Format("(I5)"), {next}).Ok()) << VisibleText(end);
        EXPECT_EQ(next, 12);
    }
}

// Records read over the caller's text are the records of the same text owned by the source; a
// position told and sought again reads the same records again.
TEST(ReadFormattedRecords, RecordsOverTheCallersTextAndBack)
{
    const std::string text = "first\r\n\nthird line\nlast without end";
    RecordSource owned(text);
    RecordSource over = RecordSource::Over(text);
    std::string_view a, b;
    RecordSource::Position second;
    for (int line = 1; line <= 4; ++line) {
        if (line == 2)
            second = over.Tell();
        ASSERT_TRUE(owned.Next(a));
        ASSERT_TRUE(over.Next(b));
        EXPECT_EQ(a, b) << line;
        EXPECT_EQ(over.LineNumber(), line);
    }
    EXPECT_EQ(b, "last without end");
    EXPECT_FALSE(over.Next(b));
    EXPECT_TRUE(over.AtEnd());
    over.Seek(second);
    ASSERT_TRUE(over.Next(b));
    EXPECT_EQ(b, "");
    EXPECT_EQ(over.LineNumber(), 2);
    ASSERT_TRUE(over.Next(b));
    EXPECT_EQ(b, "third line");
}

// Two texts hold the same records when an engine reads the same lines from them: CRs before a line
// end (CR LF, and the CR CR LF of a file converted twice) and the line end after the last record
// change nothing; any other byte, a blank line or a CR inside a line is a record of its own or
// another record.
TEST(ReadFormattedRecords, SameRecordsWhateverTheLineEnds)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"12.00 0.60\n6\n", "12.00 0.60\n6\n", true},
        {"12.00 0.60\n6\n", "12.00 0.60\r\n6\r\n", true},
        {"12.00 0.60\n6\n", "12.00 0.60\n6", true},
        {"12.00 0.60\n6\n", "12.00 0.60\r\n6\r", true},
        {"", "", true},
        {"12.00 0.60\n6\n", "12.00 0.60\n6\n\n", false},
        {"12.00 0.60\n6\n", "12.00 0.60 \n6\n", false},
        {"12.00 0.60\n6\n", "12.0 0.60\n6\n", false},
        {"12.00 0.60\n6\n", "12.00\r0.60\n6\n", false},
        {"12.00 0.60\n6\n", "12.00 0.60\r\r\n6\r\r\n", true},
        {"12.00 0.60\n6\n", "12.00 0.60\r\r\r\n6\r\r", true},
        {"12.00 0.60\n6\n", "12.00 0.60\r \r\n6\n", false},
        {"12.00 0.60\n6\n", "12.00 0.60\n", false},
        {"6\n", "", false},
        {"\n", "", false},
        // The end-of-file mark of old editors ends the input: on the last record, with or without
        // its line end, or alone after it; with a record after it, it is a character.
        {"12.00 0.60\n6\n", "12.00 0.60\n6\x1a", true},
        {"12.00 0.60\n6\n", "12.00 0.60\r\n6\x1a\r\n", true},
        {"12.00 0.60\n6\n", "12.00 0.60\n6\n\x1a", true},
        {"12.00 0.60\n6\n", "12.00 0.60\n6\n\x1a\r\n\x1a", true},
        {"12.00 0.60\n6\n", "12.00 0.60\x1a\n6\n", false},
        {"12.00 0.60\n6\n", "12.00 0.60\n6\n\x1a\n7\n", false},
        {"\x1a", "", true},
        // Lines that end in CR alone are one record.
        {"12.00 0.60\n6\n", "12.00 0.60\r6\r", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameRecords(c.a, c.b), c.same) << '"' << c.a << "\" / \"" << c.b << '"';
        EXPECT_EQ(SameRecords(c.b, c.a), c.same) << '"' << c.b << "\" / \"" << c.a << '"';
    }
}

// An input whose lines end in CR alone (an old Mac OS editor's) reads as one record: the source says
// so, for each engine to refuse it; a CR inside a line of an input of LF line ends does not.
TEST(ReadFormattedRecords, AnInputWhoseLinesEndInCrAloneIsSaid)
{
    const struct {
        const char* text;
        bool crAlone;
    } cases[] = {
        {"pieu.dat\r2\rpieu.lis\r", true}, {"pieu.dat\r2\x1a", true},  {"pieu.dat\r", false},
        {"pieu.dat\r\n2\r\n", false},     {"a\rb\nc\n", false},        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordSource(c.text).LinesEndInCrAlone(), c.crAlone) << '"' << c.text << '"';
        EXPECT_EQ(RecordSource::Over(c.text).LinesEndInCrAlone(), c.crAlone) << '"' << c.text << '"';
    }
    // Read so, such an input is one record.
    RecordSource source("pieu.dat\r2\rpieu.lis\r");
    std::string_view record;
    ASSERT_TRUE(source.Next(record));
    EXPECT_EQ(record, "pieu.dat\r2\rpieu.lis");
    EXPECT_FALSE(source.Next(record));
}

TEST(ReadFormattedRecords, TabsMoveToAColumnOrBack)
{
    // "ab3d12345": T5 to column 5, I2 reads "12" and ends at column 7; TL4 back to column 3, I1 reads "3";
    // TL9 from column 4 stops at column 1, A2 reads "ab".
    RecordSource deck("ab3d12345\n");
    int twelve = 0, three = 0;
    std::string ab;
    ASSERT_TRUE(ReadFormatted(deck, Format("(T5, I2, TL4, I1, TL9, A2)"), {twelve, three, Text(ab, 2)}));
    EXPECT_EQ(twelve, 12);
    EXPECT_EQ(three, 3);
    EXPECT_EQ(ab, "ab");
}

TEST(ReadFormattedRecords, ErrorsNameLineAndColumns)
{
    RecordSource deck("    1    2\n    1  x.5 99999999999\n");
    int a = 0, b = 0;
    ASSERT_TRUE(ReadFormatted(deck, Format("(2I5)"), {a, b}));
    double v = 0.0;
    ReadStatus st = ReadFormatted(deck, Format("(5X,F5.2)"), {v});
    EXPECT_EQ(st.code, ReadStatus::Code::BadField);
    EXPECT_EQ(st.line, 2);
    EXPECT_EQ(st.column, 6);
    EXPECT_EQ(st.message, "line 2, columns 6-10: \"  x.5\" is not a number");
    RecordSource big("99999999999\n");
    st = ReadFormatted(big, Format("(I11)"), {a});
    EXPECT_EQ(st.code, ReadStatus::Code::BadField) << "does not fit a 32-bit whole number";
    RecordSource text("abc\n");
    st = ReadFormatted(text, Format("(F5.0)"), {a});
    EXPECT_EQ(st.code, ReadStatus::Code::Mismatch);
    RecordSource empty("");
    std::string title;
    EXPECT_EQ(ReadFormatted(empty, Format("(A80)"), {Text(title, 80)}).code, ReadStatus::Code::EndOfFile);
}

TEST(ReadFormattedRecords, TextLengthsFollowTheClassicRule)
{
    RecordSource deck("ABCDEFGH\nAB\n");
    std::string rightmost, padded;
    ASSERT_TRUE(ReadFormatted(deck, Format("(A8)"), {Text(rightmost, 4)}));
    EXPECT_EQ(rightmost, "EFGH") << "w > length keeps the rightmost characters";
    ASSERT_TRUE(ReadFormatted(deck, Format("(A)"), {Text(padded, 5)}));
    EXPECT_EQ(padded, "AB   ") << "A without width reads the declared length, padded";
}

TEST(ReadList, SeparatorsRepeatsNullsAndSlash)
{
    RecordSource in(
        "3, 2.5D0 'it''s'  rest-of-line-dropped\n"
        " 1,,3 ,\n"
        "  4 2*7.5\n"
        "1 /\n"
        "5, 1.5\n"
        "12\n");
    int n = 0;
    double h = 0.0;
    std::string name, extra = "kept";
    ASSERT_TRUE(ReadList(in, {n, h, name}));
    EXPECT_EQ(n, 3);
    EXPECT_DOUBLE_EQ(h, 2.5);
    EXPECT_EQ(name, "it's");
    std::vector<double> v = {-1, -1, -1, -1, -1, -1};
    ASSERT_TRUE(ReadList(in, {v}));
    EXPECT_EQ(v, (std::vector<double>{1, -1, 3, 4, 7.5, 7.5})) << "null keeps -1; the read goes on over the next line";
    int a = 0, b = 9;
    ASSERT_TRUE(ReadList(in, {a, b}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 9) << "slash ends the read";
    ReadStatus st = ReadList(in, {a, b});
    EXPECT_EQ(st.code, ReadStatus::Code::BadField) << "1.5 is not a whole number";
    EXPECT_EQ(st.line, 5);
    st = ReadList(in, {a, b});
    EXPECT_EQ(st.code, ReadStatus::Code::EndOfFile);
}

TEST(WriteList, DefaultFormsAndRecordWidth)
{
    RecordList sink;
    WriteList(sink, {"COORDONNEES"});
    WriteList(sink, {1});
    WriteList(sink, {1.0});
    WriteList(sink, {1e20});
    WriteList(sink, {-0.0});
    WriteList(sink, {0.5f, 1e10f});
    WriteList(sink, {});
    WriteList(sink, {1.5, 2.5, 3.5, 4.5});
    // Doubles: 15 significant digits, F20.14 and five blanks for 1.0, 1PE25.14E3 for 1e20;
    // floats: F11.7 and four blanks for 0.5, 1PE15.6E2 for 1e10.
    std::vector<std::string> expected = {
        " COORDONNEES",
        "           1",
        "    1.00000000000000     ",
        "    1.00000000000000E+020",
        "    0.00000000000000     ",
        "  0.5000000       1.000000E+10",
        " ",
        "    1.50000000000000         2.50000000000000         3.50000000000000     ",
        "    4.50000000000000     ",
    };
    EXPECT_EQ(sink.records, expected);
    EXPECT_EQ(sink.records[3].find('E'), 20u) << "E in column 21 of the 25-column field";
}

// The float a double's list-directed text gives (read as a double, rounded to a float), computed
// without the text, against the text itself: random values of every size, values a few units of the last
// place away from a point halfway between two floats (where 15 digits may tip the rounding),
// zeros, the ends of the floats and of the doubles, infinities and NaN.
TEST(ReadList, FloatFromADoublesTextWithoutTheText)
{
    auto throughText = [](double v, float& out) {
        TextBuffer text("\n");
        WriteList(text, {v});
        RecordSource in(text.Text());
        double read = 0.0;
        if (!ReadList(in, {read}).Ok()) return false;
        out = static_cast<float>(read);
        return true;
    };
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 1e-37, 1e38, -3.4028235e38, 3.4028235677973366e38,
                                  3.4028236e38, 1.17549435e-38, 1.4e-45, 7e-46, 1e-300, 4.9e-324, 1.7976931348623157e308,
                                  -1.797693134862315e308, 1.79769313486231e308, HUGE_VAL, -HUGE_VAL, std::nan("")};
    std::mt19937_64 rng(20261214);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> decade(-45, 40), ulps(-60, 60), bits(0, 0x7fffffff);
    for (int i = 0; i < 60000; ++i) {
        const double v = unit(rng) * std::pow(10.0, decade(rng)) * (i % 2 ? -1.0 : 1.0);
        values.push_back(v);
        // Halfway between two floats, then a few units of the double's last place off.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits(rng)));
        const double mid = 0.5 * (static_cast<double>(f) + static_cast<double>(std::nextafter(f, HUGE_VALF)));
        double near = mid;
        for (int k = ulps(rng); k != 0; k += k > 0 ? -1 : 1) near = std::nextafter(near, k > 0 ? HUGE_VAL : -HUGE_VAL);
        values.push_back(near);
        values.push_back(mid * (1.0 + 1e-15 * (ulps(rng) / 10.0)));
    }
    int mismatches = 0;
    for (double v : values) {
        float fast = -1.0f, text = -1.0f;
        const bool fastOk = ListRoundTripToFloat(v, fast);
        const bool textOk = throughText(v, text);
        const bool same = fastOk == textOk && (!fastOk || std::bit_cast<std::uint32_t>(fast) == std::bit_cast<std::uint32_t>(text));
        if (!same && ++mismatches <= 10) ADD_FAILURE() << std::hexfloat << v << ": " << fast << " instead of " << text;
    }
    EXPECT_EQ(mismatches, 0);
}

// What a read leaves of its records is said: free-form, the values past the last one taken (not
// the separators the writers end their lines with); fixed columns, what stands past the fields
// read or in the columns the format skips, on every record the read went through. A read that
// takes every value of its records, or reads nothing, says nothing.
TEST(ReadStatus, SaysWhatARecordHoldsThatTheReadDidNotTake)
{
    struct Case {
        const char* why;
        std::string text;
        const char* format;  // nullptr: free-form
        int values;          // reals read
        int unreadLine;
        const char* unread;
    };
    const Case cases[] = {
        {"free form: exactly the values", "1, 2.5,\n", nullptr, 2, 0, ""},
        {"free form: a decimal comma reads as two values", "1, 2, 1,5\n", nullptr, 3, 1, "5"},
        {"free form: more values than taken", "1 2 3 4\n", nullptr, 2, 1, "3 4"},
        {"free form: over two lines, the second longer", "1 2\n3 4 5\n", nullptr, 3, 2, "4 5"},
        {"free form: a repeat count beyond the values", "3*7\n", nullptr, 2, 1, "1*7"},
        {"free form: after a slash", "1 / 9\n", nullptr, 2, 1, "9"},
        {"fixed: every column read", "       1.5       2.5\n", "(2F10.4)", 2, 0, ""},
        {"fixed: past the last field", "       1.5       2.5       3.5\n", "(2F10.4)", 2, 1, "3.5"},
        {"fixed: in a column skipped", "   7       1.5\n", "(5X,F10.4)", 1, 1, "7"},
        {"fixed: the second record of a reversion", "       1.5\n       2.5  9\n", "(F10.4)", 2, 2, "9"},
        {"fixed: a blank tail", "       1.5     \t \n", "(F10.4)", 1, 0, ""},
        {"fixed: zeros past the field (a value typed a column off)", "       1.5000000000\n", "(F10.4)", 1, 1,
         "000000000"},
        {"fixed: zeros then a value", "       1.50000000007\n", "(F10.4)", 1, 1, "0000000007"},
    };
    for (const Case& c : cases) {
        RecordSource in(c.text);
        std::vector<double> v(static_cast<std::size_t>(c.values), 0.0);
        const ReadStatus st = c.format ? ReadFormatted(in, Format(c.format), {v}) : ReadList(in, {v});
        ASSERT_TRUE(st.Ok()) << c.why << ": " << st.message;
        EXPECT_EQ(st.unreadLine, c.unreadLine) << c.why;
        EXPECT_EQ(st.unread, c.unread) << c.why;
    }
}

// Single precision holds a value that rounds to a finite float: up to the largest float and half a
// unit of its last place (2^128 - 2^103, excluded: the tie rounds to 2^128), whatever its sign.
TEST(ReadFields, SinglePrecisionHoldsWhatRoundsToAFiniteFloat)
{
    const double largest = 0x1.fffffep127;  // 3.4028235E+38
    const double tie = 0x1.ffffffp127;
    const struct {
        double v;
        bool fits;
    } cases[] = {{0.0, true},         {1e-45, true},         {largest, true},  {-largest, true},
                 {std::nextafter(tie, 0.0), true}, {tie, false}, {-tie, false}, {1e39, false},
                 {9.9e99, false},     {HUGE_VAL, false},     {std::nan(""), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(FitsSinglePrecision(c.v), c.fits) << c.v;
        if (c.fits) {
            EXPECT_TRUE(std::isfinite(static_cast<float>(c.v))) << c.v;
        }
    }
}

// Free-form, the targets a read leaves without a value from the deck are listed with the line where
// that lies: a null (two commas, a comma first, "r*" alone) or a "/" that ends the read. Fixed
// columns, a numeric field all blank or past the end of its line reads 0, as a zero typed there:
// no value is missing. A text field left blank is a text.
TEST(ReadStatus, ListsTheTargetsTheRecordsGiveNoValue)
{
    struct Case {
        const char* why;
        std::string text;
        const char* format;  // nullptr: free-form
        std::vector<ReadStatus::Missing> missing;
        std::vector<double> values;  // -1: left as it was
    };
    const Case cases[] = {
        {"free form: every value given", "1 2 3\n", nullptr, {}, {1, 2, 3}},
        {"free form: two commas", "1,,3\n", nullptr, {{2, 1}}, {1, -1, 3}},
        {"free form: a comma first, on the second line", "1 2\n,3\n", nullptr, {}, {1, 2, 3}},
        {"free form: a comma first", ",2,3\n", nullptr, {{1, 1}}, {-1, 2, 3}},
        {"free form: a repeat count of nulls", "2*,3\n", nullptr, {{1, 1}, {2, 1}}, {-1, -1, 3}},
        {"free form: a slash after the first value", "1\n/\n", nullptr, {{2, 2}, {3, 2}}, {1, -1, -1}},
        {"fixed: every field given", "         1         2         3\n", "(3F10.0)", {}, {1, 2, 3}},
        {"fixed: a blank field reads 0", "         1                   3\n", "(3F10.0)", {}, {1, 0, 3}},
        {"fixed: fields past a line cut short read 0", "         1\n", "(3F10.0)", {}, {1, 0, 0}},
        {"fixed: a line of blanks", "  \n", "(3F10.0)", {}, {0, 0, 0}},
        {"fixed: a zero is a value", "         1         0       0.0\n", "(3F10.0)", {}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        RecordSource in(c.text);
        std::vector<double> v(3, -1.0);
        const ReadStatus st = c.format ? ReadFormatted(in, Format(c.format), {v}) : ReadList(in, {v});
        ASSERT_TRUE(st.Ok()) << c.why << ": " << st.message;
        EXPECT_EQ(v, c.values) << c.why;
        ASSERT_EQ(st.missing.size(), c.missing.size()) << c.why;
        for (std::size_t i = 0; i < c.missing.size(); ++i) {
            EXPECT_EQ(st.missing[i].item, c.missing[i].item) << c.why;
            EXPECT_EQ(st.missing[i].line, c.missing[i].line) << c.why;
        }
    }
    RecordSource title("  \n");
    std::string text = "x";
    const ReadStatus st = ReadFormatted(title, Format("(A10)"), {text});
    ASSERT_TRUE(st.Ok());
    EXPECT_TRUE(st.missing.empty()) << "a blank title is a title";

    // A read that stops on a fault keeps the values not given before it: the first value a record
    // did not give may come before the end of the input or the field refused (a repeat count of
    // nulls shifts the values after it onto other targets).
    struct Fault { const char* why; const char* text; ReadStatus::Code code; int item, missingItem; };
    const Fault faults[] = {
        {"a null, then the end", "1,,\n", ReadStatus::Code::EndOfFile, 3, 2},
        {"nulls, then a real on a whole number", "2*, 1.5, 7\n", ReadStatus::Code::BadField, 3, 1},
    };
    for (const Fault& c : faults) {
        RecordSource in(c.text);
        double a = -1.0, b = -1.0;
        int n = -1, m = -1;
        const ReadStatus st = ReadList(in, {a, b, n, m});
        EXPECT_EQ(st.code, c.code) << c.why;
        EXPECT_EQ(st.item, c.item) << c.why;
        ASSERT_FALSE(st.missing.empty()) << c.why;
        EXPECT_EQ(st.missing.front().item, c.missingItem) << c.why;
        EXPECT_EQ(st.missing.front().line, 1) << c.why;
    }
}

// A target in single precision (a float, or a double declared so) refuses a value it cannot hold
// where the value is read, naming the line, the field and the target; a double takes it. The free
// form also gives the line of each value, and refuses a repeat count below 1.
TEST(ReadFields, SinglePrecisionTargetsAndRepeatCountsAreCheckedWhereRead)
{
    {
        RecordSource in("       1.0   1.0E+39\n");
        float a = 0.f, b = 7.f;
        const ReadStatus st = ReadFormatted(in, Format("(2F10.4)"), {a, b});
        EXPECT_EQ(st.code, ReadStatus::Code::BadField);
        EXPECT_TRUE(st.beyondRange);
        EXPECT_TRUE(st.beyondSingle);
        EXPECT_EQ(st.item, 2);
        EXPECT_EQ(st.column, 11);
        EXPECT_EQ(st.width, 10);
        EXPECT_EQ(st.message, "line 1, columns 11-20: \"   1.0E+39\" is beyond single precision (3.4E+38)");
        EXPECT_EQ(b, 7.f) << "the target keeps its value";
    }
    {
        RecordSource in("1 2\n3.4028235E+38 -3.5E+38\n");
        double d = 0.0, single = 0.0;
        float f[3] = {};
        ReadStatus st = ReadList(in, {std::span<float>(f)});
        EXPECT_EQ(st.code, ReadStatus::Code::Ok) << "the largest float is held";
        in.Rewind();
        std::vector<InputTarget> targets = {d, d, d, SingleTarget(single)};
        std::vector<int> lines(4, -1);
        st = ReadList(in, targets, lines);
        EXPECT_EQ(st.code, ReadStatus::Code::BadField);
        EXPECT_TRUE(st.beyondSingle);
        EXPECT_EQ(st.item, 4);
        EXPECT_EQ(st.line, 2);
        EXPECT_EQ(st.message, "line 2: \"-3.5E+38\" is beyond single precision (3.4E+38)");
        EXPECT_EQ(d, 3.4028235E+38) << "a double takes what a float cannot";
        EXPECT_EQ(lines, (std::vector<int>{1, 1, 2, 0}));
    }
    for (const char* text : {"0*5 1\n", "1 00*\n"}) {
        RecordSource in(text);
        int a = 0, b = 0;
        const ReadStatus st = ReadList(in, {a, b});
        EXPECT_EQ(st.code, ReadStatus::Code::BadField) << text;
        EXPECT_TRUE(st.badRepeat) << text;
        EXPECT_FALSE(st.beyondRange) << text;
        EXPECT_EQ(st.field, std::string(text).substr(text[0] == '0' ? 0 : 2, 3)) << text;
    }
}
