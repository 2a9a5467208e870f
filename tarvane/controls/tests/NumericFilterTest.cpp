/*
 * Pins down how typed and imported text becomes a number, a choice or a blank. The typing filter
 * lets unfinished numbers such as "1e-" through, because it sees the text at every stage, while
 * the readers of cells judge a finished text. Those readers differ in strictness: one takes a
 * leading number and ignores the rest, another wants the whole cell to be a number. Each reports
 * success separately from the value and leaves the caller's variable alone on failure.
 */
#include <gtest/gtest.h>

#include "tarvane/controls/NumericFilter.h"

// The filter never drops single characters, which could turn one number into another. Its only
// change is a comma into a point, and only in text it accepts: "1,5" becomes "1.5", while the
// refused "1,5 m" comes back with its comma.
TEST(NumericFilter, TakesTheFormsTheProgramPrintsWholeAndRefusesAnyOtherTextWhole)
{
    struct Case {
        const char* typed;
        NumericSign sign;
        const char* taken; // the text the field shows when it is taken
        bool refused;
        const char* why;
    };
    const Case cases[] = {
        {"1,5", NumericSign::PositiveOnly, "1.5", false, "a decimal comma is not dropped (it would give 15)"},
        {"1,5 m", NumericSign::PositiveOnly, "1,5 m", true, "blank and unit: the text is refused whole"},
        {"-2.50", NumericSign::PositiveOnly, "-2.50", true, "no minus where negatives are not allowed, not 2.50"},
        {"-2.50", NumericSign::AllowNegative, "-2.50", false, "one leading minus where they are"},
        {"+2.50", NumericSign::PositiveOnly, "+2.50", false, "a plus sign is harmless"},
        {"--2", NumericSign::AllowNegative, "--2", true, "only one minus"},
        {"2-3", NumericSign::AllowNegative, "2-3", true, "a minus inside the number"},
        {"", NumericSign::PositiveOnly, "", false, "empty stays empty"},
        {"1.2.3", NumericSign::PositiveOnly, "1.2.3", true, "a second point: no number has two"},
        {"1.5.", NumericSign::PositiveOnly, "1.5.", true, "a point typed after a number that has one"},
        {"1,5,", NumericSign::PositiveOnly, "1,5,", true, "a second decimal comma likewise"},
        {"1.", NumericSign::PositiveOnly, "1.", false, "halfway through typing"},
        {".5", NumericSign::PositiveOnly, ".5", false, "a number that starts with its point"},
        {"12\xC3\xA9", NumericSign::PositiveOnly, "12\xC3\xA9", true, "a two-byte letter"},
        {"1e-7", NumericSign::PositiveOnly, "1e-7", false, "as printed: not 17"},
        {"1,5E+03", NumericSign::PositiveOnly, "1.5E+03", false, "a comma and an upper-case exponent"},
        {"-3.2e-05", NumericSign::AllowNegative, "-3.2e-05", false, "both signs"},
        {"1e", NumericSign::PositiveOnly, "1e", false, "halfway through typing"},
        {"1e-", NumericSign::PositiveOnly, "1e-", false, "halfway through typing"},
        {"e5", NumericSign::PositiveOnly, "e5", true, "an exponent without a mantissa"},
        {"1e5e2", NumericSign::PositiveOnly, "1e5e2", true, "two exponents"},
        {"1e5.2", NumericSign::PositiveOnly, "1e5.2", true, "a point in the exponent"},
        {"1e5-", NumericSign::AllowNegative, "1e5-", true, "a sign after the exponent's digits"},
    };
    for (const auto& c : cases) {
        const auto r = FilterNumericText(c.typed, c.sign);
        EXPECT_EQ(r.text, c.taken) << c.why;
        EXPECT_EQ(r.refused, c.refused) << c.why;
    }
}

// ParseCellNumber needs the whole text to be one finite decimal number, blanks around it aside.
// "1.000,5" fails because its comma also counts as a decimal point, which makes two, and "1e999"
// because it is beyond the range of a double.
TEST(NumericFilter, CellNumbersAreDoublesWithADecimalCommaAccepted)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1,5", true, 1.5},
        {"-2,25", true, -2.25},
        {" 3.5 ", true, 3.5},
        {"1e3", true, 1000.0},
        {"0.1", true, 0.1},              // the double nearest 0.1, not a float's
        {"16777217", true, 16777217.0},  // not representable in single precision
        {"abc", false, 0.0},
        {"", false, 0.0},
        {"1.000,5", false, 0.0},
        {"inf", false, 0.0},
        {"nan", false, 0.0},
        {"1e999", false, 0.0},
        {"0x10", false, 0.0},            // 16 for strtod, no decimal number
        {"-0,0x1", false, 0.0},
    };
    for (const auto& c : cases) {
        // No case expects -7, so finding it afterwards proves that a refused text left the
        // variable untouched.
        double value = -7.0;
        EXPECT_EQ(ParseCellNumber(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -7.0) << c.text;
    }
}

// Unlike a typed cell, text with no number at all succeeds here and reads as 0, and a unit after
// the number is ignored.
TEST(NumericFilter, ImportedCellsTakeTheirLeadingNumberAndRefuseWhatIsNotFinite)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // "12 kPa" gives 12, but "0x10" and "1,#INF" are refused although they begin with a digit:
    // taking their leading part would store 0 or 1 for a cell that means something else.
    const Case cases[] = {
        {"1,5", true, 1.5},    {"12 kPa", true, 12.0}, {"", true, 0.0},        {"argile", true, 0.0},
        {"-2,5e1", true, -25.0}, {"inf", false, 0.0},  {"-Inf", false, 0.0},   {"nan", false, 0.0},
        {"1e999", false, 0.0}, {"1,0e999", false, 0.0}, {"0x10", false, 0.0}, {"1,#INF", false, 0.0},
    };
    for (const auto& c : cases) {
        double value = -7.0;
        EXPECT_EQ(ReadLeadingFiniteNumber(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -7.0) << c.text;
    }
}

// A value cell of an imported table is a number only as a whole; an empty one is 0.
TEST(NumericFilter, AnImportedValueCellIsANumberOnlyWhenTheWholeCellIsOne)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // "12 kPa" and "argile", which ReadLeadingFiniteNumber accepts as 12 and 0, are refused here.
    // Blanks are allowed around the number but not inside it, so " 2.5e-1 " is 0.25 and "21 5" is
    // no number. Only an empty or blank cell gives 0 without a digit.
    const Case cases[] = {
        {"1,5", true, 1.5},     {" 2.5e-1 ", true, 0.25}, {"+3", true, 3.0},      {"", true, 0.0},
        {" \t", true, 0.0},     {"1.0x", false, 0.0},     {"1..1", false, 0.0},   {"1e", false, 0.0},
        {"1e+", false, 0.0},    {"+-1", false, 0.0},      {"19x", false, 0.0},    {"21 5", false, 0.0},
        {"12 kPa", false, 0.0}, {"argile", false, 0.0},   {"1,5d0", false, 0.0},  {"0x10", false, 0.0},
        {"nan", false, 0.0},    {"1e999", false, 0.0},    {"1,#INF", false, 0.0},
    };
    for (const auto& c : cases) {
        double value = -7.0;
        EXPECT_EQ(ReadImportedNumber(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -7.0) << c.text;
    }
}

// A choice cell names an entry as the user reads it: case, Unicode form and every kind of blank
// aside; a letter more or less, or a blank inside a word, names none. Two entries that read alike
// are told apart only by a cell written as one of them.
TEST(NumericFilter, AnImportedChoiceIsNamedAsTheUserReadsIt)
{
    // Entries 4 and 5 differ only by an accent, 6 and 7 only by case. The literals are split
    // before a letter such as "e" because a hex escape takes in every hex digit that follows it.
    const std::vector<std::string> names{"ELS",       "ELU",       "Sables, graves (B)", "Roche alt\xC3\xA9r\xC3\xA9" "e",
                                         "s\xC3\xAD", "si",        "Argile",             "ARGILE"};
    struct Case {
        const char* cell;
        int index;
        const char* why;
    };
    // "ARGILE" matches entries 6 and 7 when case is set aside, and its exact spelling then picks
    // 7; "argile" matches the same two but is spelled like neither, so the answer is -1. "SI"
    // needs no such choice, since the accent already keeps entry 4 apart.
    const Case cases[] = {
        {"ELS", 0, "as written"},
        {"els", 0, "lower case"},
        {" ELS\xC2\xA0", 0, "a no-break space after it (U+00A0)"},
        {"\xE2\x80\xAF" "ELU\t", 1, "a narrow no-break space before it (U+202F), a tab after"},
        {"\xEF\xBC\xA5\xEF\xBC\xAC\xEF\xBC\xB3", 0, "full-width letters"},
        {"ELS\xE2\x80\x8B", 0, "a zero-width space shows nothing"},
        {"sables,\xC2\xA0 graves  (b)", 2, "blanks of any kind inside, one or several, read as one"},
        {"Roche alte\xCC\x81re\xCC\x81" "e", 3, "accents typed as combining marks (NFD)"},
        {"ROCHE ALT\xC3\x89R\xC3\x89" "E", 3, "accented capitals"},
        {"S\xC3\x8D", 4, "an accented capital names the accented entry"},
        {"SI", 5, "and the plain one the plain entry"},
        {"ARGILE", 7, "two entries that read alike: the one the cell writes"},
        {"Argile", 6, "and the other"},
        {"argile", -1, "neither written as the cell: none, rather than a guess"},
        {"E LS", -1, "a blank inside a word"},
        {"ELSA", -1, "a letter more"},
        {"Roche alteree", -1, "an accent is a letter"},
        {"", -1, "an empty cell"},
        {"\xC2\xA0", -1, "a blank cell"},
        {"\xFF" "ELS", -1, "bytes that are no text"},
    };
    // The choices are prepared once from the names and then answer every cell, so a lookup must
    // not depend on the one before it.
    const ImportedChoices choices(names);
    for (const Case& c : cases)
        EXPECT_EQ(choices.IndexOf(c.cell), c.index) << c.why;
}

TEST(NumericFilter, ACellOfBlanksOfAnyKindIsBlank)
{
    struct Case {
        const char* cell;
        bool blank;
    };
    // Blank means that nothing visible is shown, so the ideographic space (U+3000) and the
    // zero-width space (U+200B) count. The middle dot (U+00B7) does not, though in UTF-8 it starts
    // with the same byte as the no-break space: whole characters have to be compared, not bytes.
    const Case cases[] = {
        {"", true},           {" \t\r\n", true},   {"\xC2\xA0", true},        {"\xE2\x80\xAF \xE3\x80\x80", true},
        {"\xE2\x80\x8B", true}, {"0", false},       {"\xC2\xA0" "a", false},   {"\xC2\xB7", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBlankCell(c.cell), c.blank) << c.cell;
}
