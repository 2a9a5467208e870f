#include "brisquet/DeckFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <array>
#include <functional>
#include <iterator>
#include <random>

#include "brisquet/DeckValidation.h"
#include "brisquet/WorkingTables.h"
#include "brisquet/tests/SampleTables.h"
#include "engines/qesh/EngineRun.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/VisibleText.h"
#include "platform/core/tests/TempFolder.h"

namespace {

using namespace brisquet;

TEST(DeckFields, RealsAreTenColumnsWithThreeExponentDigits)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {150, "1.500E+002"},    {-150, "-1.50E+002"},     {0, "0.000E+000"},      {1e-4, "1.000E-004"},
        {-1.23456e-5, "-1.23E-005"}, {1e100, "1.000E+100"}, {-1e-100, "-1.00E-100"},
        // A value the three-digit exponent would cut keeps its digits with two exponent digits
        // where they fit; one that no ten columns hold keeps four significant digits.
        {190860, "1.9086E+05"}, {-0.1035, "-1.035E-01"}, {1.23456789, "1.235E+000"}, {-150.5, "-1.505E+02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatRealField(c.value), c.text) << c.value;
}

TEST(DeckFields, IntegersAreFiveColumns)
{
    EXPECT_EQ(FormatIntField(40), "   40");
    EXPECT_EQ(FormatIntField(-1), "   -1");
    EXPECT_EQ(FormatIntField(0), "    0");
    EXPECT_EQ(FormatIntField(123456), "12345") << "cut to five columns";
}

// A real field means what calcul-qesh reads from it by its E10.3 under 1P: with an exponent the
// value as written; without one the value divided by ten, and without a point the last three
// digits are decimals (190850 -> 190.850 -> 19.085). Half-numbers are refused, not cut.
TEST(DeckFields, RealsReadAsTheEngineReadsThem)
{
    struct Case {
        const char* field;
        double value;
    };
    const Case cases[] = {
        {"1.9085E+05", 190850},  {"-1.50E+002", -150},   {"    1.9085", 0.19085}, {"    190850", 19.085},
        {"  190850. ", 19085},   {"          ", 0},      {"  1.5D+02 ", 150},     {"1 . 5E+0 2", 150},
    };
    for (const Case& c : cases) {
        double value = -1;
        ASSERT_TRUE(ReadRealField(c.field, value)) << c.field;
        EXPECT_DOUBLE_EQ(value, c.value) << c.field;
    }
    const char* refused[] = {"1.90x5E+05", "      1.2x", "      1..2", "        1e", "       1e+", "       +-1",
                             "       1,5", "      0x10", "       nan", "     1e999", "    1.5d0x"};
    for (const char* field : refused) {
        double value = -1;
        EXPECT_FALSE(ReadRealField(field, value)) << field;
    }
}

TEST(DeckFields, CurveBaseKeepsFourDigitsOfTheLargestPoint)
{
    struct Case {
        std::vector<double> points;
        double base;
        const char* why;
    };
    const Case cases[] = {
        {{0, -11.25, -22.5}, 0.01, "22.5 -> 2250"},
        {{0.5, 0.25}, 1e-4, "below 1: 5000 and 2500, nothing lost"},
        {{9999.6}, 10, "rounds to 10000: one power up, 1000"},
        {{12.7}, 0.01, "1270"},
        {{0, 0}, 1, "a curve of zeros"},
        {{123456}, 100, "1235"},
    };
    for (const Case& c : cases) {
        std::array<double, kMaxCurvePoints> values{};
        std::copy(c.points.begin(), c.points.end(), values.begin());
        EXPECT_NEAR(CurveBase(values, static_cast<int>(c.points.size())), c.base, c.base * 1e-12) << c.why;
    }
}

// Every card of a step with all four tables, written by hand from the card layouts.
TEST(DeckFile, WritesEveryCardInItsColumns)
{
    const DeckTables tables = samples::OneStepOfEveryTable();
    const std::string b5(5, ' '), b10(10, ' '), b30(30, ' ');
    const std::vector<std::string> expected = {
        "Poutre d'essai",
        "Commentaire",
        "    1     Tete libre",
        b5 + "    0    0    0    0    0    1    1    2    3   20    0    5   10    0    0",
        b5 + "   10" + b10 + "5.000E-001" + "1.000E+000" + "1.000E-004",
        b5 + "    0" + b5 + "    2" + b10 + "1.000E-003",
        // A rigidity varying from 0 at station 3 to 20 at 7: the zero start is a given value.
        b5 + "    3" + b5 + "    1" + "0.000E+000" + std::string(50, ' '),
        b5 + b5 + "    7" + b5 + "2.000E+001" + "-1.50E+002" + std::string(40, ' '),
        // Twelve points: Q = 1.5 i (largest 16.5: base 0.01), W = 0.001 i (largest 0.011: base 1e-5).
        b5 + "    0   10    0" + "1.000E-002" + "1.000E-005" + "   12    0",
        b30 + "    0  150  300  450  600  750  900 1050 1200 1350",
        b30 + " 1500 1650",
        b30 + "    0  100  200  300  400  500  600  700  800  900",
        b30 + " 1000 1100",
    };
    EXPECT_EQ(DeckLines(tables), expected);
}

TEST(DeckFile, NewDocumentIsTitlesProblemCardAndZeros)
{
    DeckTables tables;
    tables.SetStepCount(1);
    std::string zeros = "     ";
    for (int i = 0; i < 15; ++i)
        zeros += "    0";
    const std::vector<std::string> expected = {"", "", "    1     ", zeros};
    EXPECT_EQ(DeckLines(tables), expected);
}

void ExpectSameTables(const DeckTables& read, const DeckTables& written)
{
    DeckTables a = read, b = written;
    ASSERT_EQ(a.Table5.size(), b.Table5.size());
    for (std::size_t c = 0; c < a.Table5.size(); ++c) {
        // Points come back as four significant digits of the curve's largest one.
        for (int i = 0; i < kMaxCurvePoints; ++i) {
            const auto k = static_cast<std::size_t>(i);
            double largestQ = 0, largestW = 0;
            for (int j = 0; j < kMaxCurvePoints; ++j) {
                largestQ = std::max(largestQ, std::fabs(b.Table5[c].CurveQ[static_cast<std::size_t>(j)]));
                largestW = std::max(largestW, std::fabs(b.Table5[c].CurveW[static_cast<std::size_t>(j)]));
            }
            EXPECT_NEAR(a.Table5[c].CurveQ[k], b.Table5[c].CurveQ[k], 5e-4 * largestQ) << "curve " << c << " Q " << i;
            EXPECT_NEAR(a.Table5[c].CurveW[k], b.Table5[c].CurveW[k], 5e-4 * largestW) << "curve " << c << " W " << i;
        }
        a.Table5[c].CurveQ = b.Table5[c].CurveQ;
        a.Table5[c].CurveW = b.Table5[c].CurveW;
        a.Table5[c].BaseQ = b.Table5[c].BaseQ;
        a.Table5[c].BaseW = b.Table5[c].BaseW;
        a.Table5[c].CurveIndex = b.Table5[c].CurveIndex;
    }
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.StepDescription, b.StepDescription);
    EXPECT_EQ(a.StepControl, b.StepControl);
    EXPECT_TRUE(a.Table2 == b.Table2);
    EXPECT_TRUE(a.Table3 == b.Table3);
    EXPECT_TRUE(a.Table4 == b.Table4);
}

TEST(DeckFile, WriteThenReadGivesTheSameTables)
{
    platform::testing::TempFolder temp;
    for (const DeckTables& tables : {samples::OneStepOfEveryTable(), samples::ThreeSteps()}) {
        std::string error;
        ASSERT_TRUE(WriteDeckFile(tables, temp / "poutre.bqt", &error)) << error;
        DeckTables read;
        ASSERT_TRUE(ReadDeckFile(temp / "poutre.bqt", read, &error)) << error;
        ExpectSameTables(read, tables);
    }
    // Values below 1 and decimals survive (four significant digits of the largest point).
    DeckTables small = samples::OneStepOfEveryTable();
    small.Table5[0].CurveQ[1] = 0.1234;
    small.Table5[0].CurveQ[11] = 0.5;
    for (int i = 2; i < 11; ++i)
        small.Table5[0].CurveQ[static_cast<std::size_t>(i)] = 0.25;
    DeckTables read;
    ASSERT_TRUE(ReadDeckLines(DeckLines(small), read, nullptr));
    EXPECT_NEAR(read.Table5[0].CurveQ[1], 0.1234, 1e-12);
    EXPECT_NEAR(read.Table5[0].CurveQ[11], 0.5, 1e-12);
}

TEST(DeckFile, CountsThatDisagreeAreWrittenAsTheCardsThatFollow)
{
    // A refused table-4 card left the count at 2 for one entry; a table-3 entry is not counted.
    DeckTables t = samples::ThreeSteps();
    t.Control(3)[CardsTable4] = 2;
    t.Control(1)[CardsTable3] = 0;
    t.Table3.push_back({4, 1, 0.5, 0, 1});
    t.Control(2)[CardsTable2] = 1;  // but step 2 has no table-2 entry
    DeckTables read;
    ASSERT_TRUE(ReadDeckLines(DeckLines(t), read, nullptr));
    EXPECT_EQ(read.Control(3)[CardsTable4], 1);
    EXPECT_EQ(read.Control(1)[CardsTable3], 1);
    EXPECT_EQ(read.Control(2)[CardsTable2], 1) << "held as it was: the step keeps its geometry, no card follows";
    EXPECT_EQ(read.Table4.size(), 2u);
    EXPECT_EQ(read.Table3.size(), 3u);
    EXPECT_EQ(read.Table5.size(), 1u) << "the curve of step 2 is where it was";
    EXPECT_EQ(read.Table5[0].Step, 2);
}

TEST(DeckFile, ReadsCardsAsTheyComeAndBlankStationsAsTheEngineReadsThem)
{
    const std::string b5(5, ' ');
    const std::vector<std::string> lines = {
        "Titre",
        "Commentaire",
        "00001     Premiere etape description de plus de trente-six caracteres",
        b5 + "0000000000000000000000000" + "00001" + "00000" + "00003" + "00000" + "00010",  // ten fields only
        "     00040          2.5000E-011.0000E+001.0000E-06",
        // Table 4, as calcul-qesh reads it: a card alone with both stations blank is the range 0 to 0
        // (a blank field reads 0); a card that starts a varying range (1 in columns 16-20) with its
        // FROM blank starts it at station 0, its TO, which the engine does not read, kept as written;
        // the third ends that range (the card before it continues), its FROM unread, and keeps its
        // zero values (given) and leaves absent ones unmarked.
        b5 + b5 + b5 + "    0" + "1.0000E+00",
        b5 + b5 + "    4" + "    1" + "1.0000E+00",
        b5 + "00000" + "00040" + "00000" + "0.0000E+00" + "1.5000E+02" + "          " + "0.0",
        "   12     Seconde etape",
        "              1",  // keeps the geometry: no table-2 card
        "00000",
        "00003     never read",
    };
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    DeckTables t;
    std::string error;
    std::vector<std::string> notes;
    ASSERT_TRUE(ReadDeckLines(lines, t, &error, &notes)) << error;
    EXPECT_EQ(t.DeckTitle, "Titre");
    // The card that ends the deck and the lines after it are said, and kept for the save.
    EXPECT_EQ(notes, std::vector<std::string>{"ligne 11 : la carte « 00000 » (numéro de problème 0 ou vide en colonnes "
                                              "1-5) termine le fichier pour calcul-qesh, mais 1 ligne(s) de données la "
                                              "suivent (une carte de problème numérotée ou une carte de table), la "
                                              "première à la ligne 12. calcul-qesh refuse le fichier tant "
                                              "qu'elles y sont. Brisquet ne les lit pas et les garde telles quelles à "
                                              "l'enregistrement : corrigez le fichier dans un éditeur de texte."});
    const std::vector<std::string> written = DeckLines(t);
    EXPECT_EQ(std::vector<std::string>(written.end() - 2, written.end()),
              (std::vector<std::string>{"00000", "00003     never read"}));
    // So they are after the main dialog closed with OK.
    DeckTables committed;
    ASSERT_TRUE(CommitTables(SplitTables(t), committed, &error)) << error;
    const std::vector<std::string> afterDialog = DeckLines(committed);
    EXPECT_EQ(std::vector<std::string>(afterDialog.end() - 2, afterDialog.end()),
              (std::vector<std::string>{"00000", "00003     never read"}));
    EXPECT_EQ(t.StepCount, 2) << "a problem number of several digits is a step; 0 ends the deck";
    EXPECT_EQ(t.StepDescription[0], "Premiere etape description de plus de trente-six caracteres")
        << "kept whole, for the validation to report";
    EXPECT_EQ(t.StepDescription[1], "Seconde etape");
    const StepControlValues control1 = {0, 0, 0, 0, 0, 1, 0, 3, 0, 10, 0, 0, 0, 0, 0};
    EXPECT_EQ(t.StepControl[0], control1);
    EXPECT_EQ(t.StepControl[1], (StepControlValues{0, 1})) << "the fields a short card lacks read as zeros";
    ASSERT_EQ(t.Table2.size(), 1u);
    EXPECT_EQ(t.Table2[0].IncrementCount, 40);
    EXPECT_DOUBLE_EQ(t.Table2[0].IncrementLength, 0.25);
    EXPECT_DOUBLE_EQ(t.Table2[0].ClosureTolerance, 1e-6);
    EXPECT_EQ(t.Table2[0].YoungModulus, 0);
    ASSERT_EQ(t.Table4.size(), 3u) << "every card the engine reads is kept";
    EXPECT_TRUE(messages.ShownTexts().empty());
    EXPECT_EQ(t.Table4[0].FromStation, 0);
    EXPECT_EQ(t.Table4[0].ToStation, 0);
    EXPECT_EQ(t.Table4[0].Continued, 0);
    EXPECT_EQ(t.Table4[1].FromStation, 0);
    EXPECT_EQ(t.Table4[1].ToStation, 4);
    EXPECT_EQ(t.Table4[1].Continued, 1);
    EXPECT_EQ(t.Table4[0].Values[ValueF], 1);
    EXPECT_EQ(t.Table4[1].Values[ValueF], 1);
    const StiffnessLoadEntry& e = t.Table4[2];
    EXPECT_EQ(e.FromStation, 0);
    EXPECT_EQ(e.ToStation, 40);
    EXPECT_EQ(e.Continued, 0);
    EXPECT_EQ(e.Given, (std::array<int, 6>{1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(e.Values[ValueQ], 150);
}

TEST(DeckFile, ReadsTheSamplePileDeck)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    DeckTables t;
    std::string error;
    ASSERT_TRUE(ReadDeckFile(std::filesystem::path(source) / "examples/qesh/pieu-lateral.bqt", t, &error)) << error;
    EXPECT_EQ(t.StepCount, 1);
    EXPECT_EQ(t.DeckTitle, "Pieu fore d = 0.60 m, longueur 10 m");
    ASSERT_EQ(t.Table5.size(), 41u);
    // Header "-2.250E-02 1.0000E-03", multipliers 0 500 1000 1000 and 0 5 20 200 (by hand).
    const SupportCurveEntry& c = t.Table5[0];
    EXPECT_EQ(c.PointCount, 4);
    EXPECT_EQ(c.Symmetric, 1);
    EXPECT_NEAR(c.CurveQ[1], -11.25, 1e-12);
    EXPECT_NEAR(c.CurveQ[3], -22.5, 1e-12);
    EXPECT_NEAR(c.CurveW[2], 0.02, 1e-15);
    ASSERT_EQ(t.Table4.size(), 2u);
    EXPECT_DOUBLE_EQ(t.Table4[0].Values[ValueF], 190850);
}

// The deck is 8-bit, one byte a character, and calcul-qesh reads its fields by those columns.
// Brisquet holds its lines in UTF-8, where an "é" takes two bytes: cut by bytes, one accented
// character before a field moved every field after it (table 1 of the sample deck with an "é" in
// column 1 read 0 0 0 0 0 0 1 1 1 610 0 0 61 22 4, the engine 0 0 0 0 0 1 1 1 6 100 0 6 12 24 0),
// and a save wrote the wrong values back. An accented character in the columns that no field
// reads, on every kind of card, leaves the values as the deck without it reads them; the deck
// read, written and read again gives the same tables, and a save keeps its bytes.
TEST(DeckFile, ColumnsAreCharactersOfTheEightBitDeck)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path sample = std::filesystem::path(source) / "examples/qesh/pieu-deplacement-impose.bqt";
    std::string clean, error;
    ASSERT_TRUE(platform::ReadFileBytes(sample, clean, &error)) << error;
    DeckTables expected;
    ASSERT_TRUE(ReadDeckFile(sample, expected, &error)) << error;
    ASSERT_EQ(expected.Control(1), (StepControlValues{0, 0, 0, 0, 0, 1, 1, 1, 6, 100, 0, 6, 12, 24, 0}));

    // Byte 0xE9 ("é" in the 8-bit deck) at (line, column), each in columns that no field reads;
    // titles and the step description hold accented text too.
    struct Place {
        int line, column;
        const char* card;
    };
    const Place places[] = {
        {1, 5, "title"},           {2, 1, "comment"},           {3, 12, "problem card text"},
        {4, 1, "table 1"},         {5, 12, "table 2, 11-20"},   {6, 11, "table 3, 11-15"},
        {7, 3, "table 4, 1-5"},    {8, 1, "curve card"},        {9, 7, "Q multipliers, 1-30"},
        {10, 30, "W multipliers"}, {11, 4, "second curve card"},
    };
    platform::testing::TempFolder temp;
    for (const Place& at : places) {
        std::string bytes = clean;
        std::size_t offset = 0;
        for (int l = 1; l < at.line; ++l)
            offset = bytes.find('\n', offset) + 1;
        ASSERT_LT(offset + static_cast<std::size_t>(at.column - 1), bytes.find('\n', offset)) << at.card;
        bytes[offset + static_cast<std::size_t>(at.column - 1)] = '\xE9';
        const std::filesystem::path deck = temp / "accent.bqt";
        ASSERT_TRUE(platform::WriteFileAtomically(deck, bytes, &error)) << error;

        DeckTables read;
        ASSERT_TRUE(ReadDeckFile(deck, read, &error)) << at.card << ": " << error;
        EXPECT_EQ(read.StepControl, expected.StepControl) << at.card;
        EXPECT_TRUE(read.Table2 == expected.Table2) << at.card;
        EXPECT_TRUE(read.Table3 == expected.Table3) << at.card;
        EXPECT_TRUE(read.Table4 == expected.Table4) << at.card;
        EXPECT_TRUE(read.Table5 == expected.Table5) << at.card;

        // Saved unchanged: the same bytes; read again: the same tables.
        const std::filesystem::path saved = temp / "saved.bqt";
        ASSERT_TRUE(WriteDeckFile(read, saved, &error)) << error;
        std::string written;
        ASSERT_TRUE(platform::ReadFileBytes(saved, written, &error)) << error;
        EXPECT_EQ(written, bytes) << at.card;
        DeckTables again;
        ASSERT_TRUE(ReadDeckFile(saved, again, &error)) << at.card << ": " << error;
        EXPECT_TRUE(again == read) << at.card;
    }

    // An accented character inside a field is refused as the engine refuses it, the field quoted
    // whole by its columns: table 1, columns 46-50 "    é" (a 6 in the deck).
    std::string bytes = clean;
    std::size_t line4 = 0;
    for (int l = 1; l < 4; ++l)
        line4 = bytes.find('\n', line4) + 1;
    bytes[line4 + 49] = '\xE9';
    const std::filesystem::path deck = temp / "field.bqt";
    ASSERT_TRUE(platform::WriteFileAtomically(deck, bytes, &error)) << error;
    DeckTables read;
    EXPECT_FALSE(ReadDeckFile(deck, read, &error));
    EXPECT_EQ(error, "ligne 4, colonnes 46-50 (table 1) : «     é » n'est pas un nombre valide.");
}

// Any deck that reads, written and read again, gives the tables it read: the shipped decks with a
// character changed or put in anywhere (accented characters of the 8-bit deck among them, in text
// and in numeric cards), thousands of times with a fixed seed. Counts that the engine reads as the
// cards that follow are written as held (a table-5 count not three a curve; a table-3 count of a
// step that keeps the previous ones), and a table-4 card refused is not counted.
TEST(DeckFile, TablesReadAreTheTablesWrittenAndReadAgain)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::vector<std::string> samples;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "examples/qesh")) {
        std::string bytes, error;
        if (entry.path().extension() == ".bqt" && platform::ReadFileBytes(entry.path(), bytes, &error))
            samples.push_back(bytes);
    }
    ASSERT_FALSE(samples.empty());
    const char characters[] = {'\xE9', '\xE0', '\xB0', 'x', '0', '7', ' ', '-', '.', 'E'};
    std::mt19937 random(20261216);
    platform::RecordingUserMessages messages;  // the refusals of table-4 cards
    platform::ScopedUserMessages use(messages);
    int read = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string deck = samples[random() % samples.size()];
        for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
            const std::size_t at = random() % deck.size();
            const char c = characters[random() % sizeof characters];
            if (deck[at] == '\n' || random() % 2 == 0)
                deck.insert(at, 1, c);
            else
                deck[at] = c;
        }
        // The lines as the deck file's reading gives them (8-bit to UTF-8, LF), and back.
        std::vector<std::string> lines;
        std::string text = platform::Windows1252ToUtf8(deck);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        DeckTables first;
        if (!ReadDeckLines(lines, first, nullptr))
            continue;
        ++read;
        std::vector<std::string> written;
        for (const std::string& line : DeckLines(first))
            written.push_back(platform::Windows1252ToUtf8(platform::Utf8ToWindows1252(line)));
        DeckTables again;
        std::string error;
        ASSERT_TRUE(ReadDeckLines(written, again, &error)) << deck << "\n" << error;
        ASSERT_TRUE(again == first) << deck;
    }
    EXPECT_GT(read, 1000);
}

// A deck that stops within a step, before the cards its table 1 counts (or a curve's cards of
// multipliers), was opened as if whole: the step cut short, a curve's missing points read as zeros,
// and a save wrote counts to match, a deck that calcul-qesh refuses made into another problem. It
// is refused, naming the last line, the step and the table; a deck ends after a step's cards.
TEST(DeckFile, ADeckThatStopsWithinAStepIsRefused)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    std::vector<std::string> sample;
    ASSERT_TRUE(platform::ReadTextLines(std::filesystem::path(source) / "examples/qesh/pieu-lateral.bqt",
                                        platform::TextEncoding::Windows1252, sample));
    ASSERT_EQ(sample.size(), 130u);
    // Its step: the problem card (line 3), table 1 (4), table 2 (5), two cards of table 4 (6, 7) and
    // 41 curves of table 5 of three cards each (8 to 130).
    const std::pair<std::size_t, int> cuts[] = {{3, 1}, {4, 2}, {6, 4}, {8, 5}, {9, 5}, {129, 5}};
    for (const auto& [kept, table] : cuts) {
        DeckTables t;
        std::string error;
        EXPECT_FALSE(ReadDeckLines(std::vector<std::string>(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(kept)),
                                   t, &error))
            << kept;
        EXPECT_EQ(error, "ligne " + std::to_string(kept) + " : le fichier s'arrête dans l'étape n°1, avant la fin de sa table " +
                             std::to_string(table) + " ; calcul-qesh ne lirait pas ce fichier incomplet.");
    }
    DeckTables t;
    std::string error;
    EXPECT_TRUE(ReadDeckLines(sample, t, &error)) << error;
    EXPECT_EQ(t.Table5.size(), 41u);
}

// calcul-qesh ends the deck at a problem card numbered 0 or left blank in columns 1-5 (a title in
// its columns 6 to 77, of letters or digits), at a line of blanks, or at a card whose columns 1-5
// hold no number (FIN, END), and refuses the deck when an end card blank in columns 1-5 has its
// columns 6 onwards reading as the numbers of a table card (every table card leaves columns 1-5
// blank: a card after the last step, or one that a count of table 1 short of its cards left, is read
// there) or when a card after the end holds data (a numbered problem, a table card). Brisquet read
// such a card as the end and kept it without a word, to write it back as if the deck were whole. It
// is said when the deck is opened, by the validation (so a save says it saved the deck despite it,
// and a run is refused), and kept as it is; a title, a typed 0 whatever follows it, words, further
// end cards and what the engine takes for blanks (spaces, tabs, the end-of-file mark) are no fault.
TEST(DeckFile, AnEndCardOrLinesAfterItThatTheEngineRefusesAreSaid)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder()));
    std::vector<std::string> sample;
    ASSERT_TRUE(platform::ReadTextLines(std::filesystem::path(source) / "examples/qesh/pieu-lateral.bqt",
                                        platform::TextEncoding::Windows1252, sample));
    ASSERT_EQ(sample.size(), 130u);
    ASSERT_EQ(sample[3].substr(45, 5), "  123") << "table 1 counts the 41 curves of lines 8 to 130";
    const std::string holdsData =
        ") est lue comme la carte de fin (numéro de problème 0 ou vide en colonnes 1-5), mais ses colonnes 6 et "
        "suivantes se lisent comme les nombres d'une carte de table : c'est une carte de table après la dernière "
        "étape, ou une carte qu'un nombre de cartes de "
        "la table 1 trop petit plus haut a laissée. calcul-qesh refuse le fichier tant qu'elle y est. Brisquet ne lit "
        "ni cette carte ni les lignes qui la suivent et les garde telles quelles à l'enregistrement : corrigez le "
        "fichier dans un éditeur de texte.";
    const std::string followed =
        " (numéro de problème 0 ou vide en colonnes 1-5) termine le fichier pour calcul-qesh, mais ";
    const std::string ofData = " ligne(s) de données la suivent (une carte de problème numérotée ou une carte de table), "
                               "la première à la ligne ";
    const std::string followedEnd =
        ". calcul-qesh refuse le fichier tant qu'elles y sont. Brisquet ne les lit pas et les garde telles quelles à "
        "l'enregistrement : corrigez le fichier dans un éditeur de texte.";
    const std::string table4Card = sample[6];  // a table-4 card, columns 1-5 blank
    struct Case {
        const char* why;
        std::vector<std::string> tail;  // after the sample's 130 lines
        bool countShort;                // table 1 counts three table-5 cards fewer than follow
        std::string note;               // empty: the engine reads the deck, nothing is said
    };
    const Case cases[] = {
        {"no end card", {}, false, ""},
        {"end card 0", {"    0"}, false, ""},
        {"blank end card, blanks after", {"", "     ", "\t  \x1a", ""}, false, ""},
        {"end card with blanks and a tab past column 5", {"    0   \t  "}, false, ""},
        {"an end card with a title", {"    0 fin"}, false, ""},
        {"a blank number and a title, blanks after", {"          Fin des données", "", "\t"}, false, ""},
        {"a last line of a tab and blanks", {"\t    "}, false, ""},
        {"the end-of-file mark alone", {"\x1a"}, false, ""},
        {"a table card after the last step", {table4Card}, false,
         "ligne 131 : la carte « " + table4Card + " »" + holdsData.substr(1)},
        {"curve multipliers after the last step", {sample[8]}, false,
         "ligne 131 : la carte « " + sample[8] + " »" + holdsData.substr(1)},
        {"a typed 0 titled with digits", {"    0     1995"}, false, ""},
        {"a typed 0 titled as a table-1 card", {"00000    0    0    0    0    0    1    0    1    0    5"}, false, ""},
        {"a last card FIN", {"FIN"}, false, ""},
        {"a last card END, blanks after", {"END", "", "\t \x1a"}, false, ""},
        {"a last card fin after the end card", {"    0", "fin"}, false, ""},
        {"notes after the end card", {"    0     fin", "     Notes de calcul", "Calcul du 12/05/2024", "END"}, false, ""},
        {"a blank number and a title of digits", {"          1995"}, false,
         "ligne 131 : la carte « " + std::string("          1995") + " »" + holdsData.substr(1)},
        {"a step after a titled end card", {"    0     fin", "    2     Seconde etape"}, false,
         "ligne 131 : la carte « " + std::string("    0     fin") + " »" + followed + "1" + ofData + "132" + followedEnd},
        {"a count of table 1 short of its cards", {}, true,
         "ligne 128 : la carte « " + sample[127] + " »" + holdsData.substr(1)},
        {"a second step after the end card", {"00000", "", "    2     Seconde etape", "     1"}, false,
         "ligne 131 : la carte « 00000 »" + followed + "2" + ofData + "133" + followedEnd},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = sample;
        if (c.countShort)
            lines[3].replace(45, 5, "  120");
        lines.insert(lines.end(), c.tail.begin(), c.tail.end());
        DeckTables t;
        std::string error;
        std::vector<std::string> notes;
        ASSERT_TRUE(ReadDeckLines(lines, t, &error, &notes)) << c.why << ": " << error;
        EXPECT_EQ(notes, c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note}) << c.why;
        // calcul-qesh refuses the deck exactly when it is said.
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        qesh::RunSettings quiet;
        quiet.figures = false;
        quiet.listing = false;
        const qesh::RunOutput engine = qesh::RunDeck(text, quiet);
        EXPECT_EQ(engine.status, c.note.empty() ? qesh::kRunOk : qesh::kRunDeckError) << c.why << ": " << engine.message;
        // Kept as read and written back as it was, never dropped nor made whole.
        EXPECT_EQ(DeckLines(t), lines) << c.why;
        // The validation says it last, in the deck as written (the save then warns, the run is
        // refused); here the deck has no other fault.
        DeckTables validated = t;
        EXPECT_EQ(FirstDeckFault(validated), c.note) << c.why;
    }
    // A card without a number that data follows is a damaged step card: refused when opened, as
    // calcul-qesh refuses it.
    for (const std::vector<std::string>& tail :
         {std::vector<std::string>{"FIN", "    2     Seconde etape"}, {"FIN", "", table4Card}, {"FIN", "END", "    2"}}) {
        std::vector<std::string> lines = sample;
        lines.insert(lines.end(), tail.begin(), tail.end());
        DeckTables t;
        std::string error;
        EXPECT_FALSE(ReadDeckLines(lines, t, &error)) << tail.back();
        EXPECT_EQ(error, "ligne 131, colonnes 1-5 (carte de problème) : « FIN » n'est pas un nombre valide.") << tail.back();
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        qesh::RunSettings quiet;
        quiet.figures = false;
        quiet.listing = false;
        EXPECT_EQ(qesh::RunDeck(text, quiet).status, qesh::kRunDeckError) << tail.back();
    }
}

// Every deck shipped with the suite is in the writer's own layout: opened and saved unchanged
// (a run saves the deck first), it keeps its bytes. Its lines with CR LF or CR CR LF ends (a file
// converted twice) read the same, as calcul-qesh reads them, and are saved as the deck itself.
TEST(DeckFile, EveryShippedDeckReadAndWrittenBackKeepsItsBytes)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    platform::testing::TempFolder temp;
    int decks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "examples/qesh")) {
        if (entry.path().extension() != ".bqt")
            continue;
        ++decks;
        const std::filesystem::path& sample = entry.path();
        std::string bytes, error;
        ASSERT_TRUE(platform::ReadFileBytes(sample, bytes, &error)) << error;
        DeckTables t;
        ASSERT_TRUE(ReadDeckFile(sample, t, &error)) << sample << ": " << error;
        const std::filesystem::path saved = temp / sample.filename();
        ASSERT_TRUE(WriteDeckFile(t, saved, &error)) << error;
        std::string written;
        ASSERT_TRUE(platform::ReadFileBytes(saved, written, &error)) << error;
        EXPECT_EQ(written, bytes) << sample;

        for (const std::string lineEnd : {"\r\n", "\r\r\n"}) {
            std::string dosBytes;
            for (const char c : bytes)
                dosBytes += c == '\n' ? lineEnd : std::string(1, c);
            const std::filesystem::path dos = temp / ("dos-" + sample.filename().string());
            ASSERT_TRUE(platform::WriteFileAtomically(dos, dosBytes, &error)) << error;
            DeckTables read;
            ASSERT_TRUE(ReadDeckFile(dos, read, &error)) << sample << ": " << error;
            EXPECT_TRUE(read == t) << sample << " with line ends " << platform::VisibleText(lineEnd);
            EXPECT_EQ(DeckFileBytes(read), bytes) << sample << " with line ends " << platform::VisibleText(lineEnd);
        }
    }
    EXPECT_GT(decks, 0);
}

std::vector<std::string> WithoutTrailingBlanks(std::vector<std::string> lines)
{
    for (std::string& line : lines)
        line.erase(line.find_last_not_of(' ') + 1);
    return lines;
}

// A deck in the writer's own layout, read, validated and written back: the same cards. Its curve
// of base 1 (Q 0 50 80 90) and base 1E-3 (W 0 5 20 200) keeps its bases, although four digits
// of the largest point would give bases 1E-2 and 1E-4.
TEST(DeckFile, ADeckReadAndWrittenBackKeepsItsCards)
{
    const std::string b5(5, ' '), b10(10, ' '), b30(30, ' ');
    const std::vector<std::string> deck = {
        "Poutre relue",
        "Commentaire de 45 caracteres, tout juste.....",
        "    1     Une etape de chaque table",
        b5 + "    0    0    0    0    0    1    1    3    3   50    0    5   10    0    0",
        b5 + "   10" + b10 + "5.000E-001" + "1.000E+000" + "1.000E-004",
        b5 + "    0" + b5 + "    3" + "1.000E-003" + "0.000E+000",
        // A rigidity from 1000 at station 0 to 2000 at 10, then a force alone on station 10
        // (blank rigidity field before it).
        b5 + "    0" + b5 + "    1" + "1.000E+003" + b10 + b10 + b10 + b10 + b10,
        b5 + b5 + "   10" + b5 + "2.000E+003" + b10 + b10 + b10 + b10 + b10,
        b5 + "   10   10" + b5 + b10 + "-1.50E+002" + b10 + b10 + b10 + b10,
        b5 + "    0   10    0" + "1.000E+000" + "1.000E-003" + "    4    1",
        b30 + "    0   50   80   90",
        b30 + "    0    5   20  200",
    };
    DeckTables t;
    std::string error;
    ASSERT_TRUE(ReadDeckLines(deck, t, &error)) << error;
    EXPECT_EQ(FirstDeckFault(t), "");
    EXPECT_EQ(WithoutTrailingBlanks(DeckLines(t)), WithoutTrailingBlanks(deck));
}

// The station table that calcul-qesh computes from the deck's lines (LF ends), or "" with the
// engine's message when it refuses them.
std::string EngineStationTable(const std::vector<std::string>& lines, std::string* message = nullptr)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    qesh::RunSettings settings;
    settings.figures = false;
    settings.listing = false;
    const qesh::RunOutput out = qesh::RunDeck(text, settings);
    if (message != nullptr)
        *message = out.message;
    return out.status == qesh::kRunOk ? out.stationTable : std::string();
}

// Every value that calcul-qesh reads from a card, Brisquet keeps, and saves so that the engine reads
// it again: open and save, with or without the main input dialog closed with OK, and the tables
// written anew (the cards' texts forgotten), and a step whose ranges were edited, each give a deck
// that the engine computes to the station table of the deck opened. Variants of the sample
// "semelle-phases": each one the engine computes (the case of a table-3 card the engine does not
// know counts as 1, and a range continued over two cards spreads, station by station, as one
// range: those two compute the sample's own station table, which the test checks too).
TEST(DeckFile, WhatTheEngineReadsIsKeptAndSavedAsTheEngineReadsIt)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::vector<std::string> sample;
    std::string error;
    ASSERT_TRUE(platform::ReadTextLines(std::filesystem::path(source) / "examples/qesh/semelle-phases.bqt",
                                        platform::TextEncoding::Windows1252, sample, &error))
        << error;
    ASSERT_EQ(sample.size(), 14u);
    const std::string sampleTable = EngineStationTable(sample);
    ASSERT_FALSE(sampleTable.empty());
    // Lines 4 and 6 of the sample (step 1's table 1 and the card of its beam and soil):
    // "         0    0    0    0    0    1    0    2    0   10    0   10   20   30   40"
    // "         0   40     5.000E-0010.000E+0002.000E+0040.000E+0000.000E+0000.000E+000"
    auto with = [&](std::initializer_list<std::pair<std::size_t, std::string>> lines) {
        std::vector<std::string> deck = sample;
        for (const auto& [number, text] : lines)
            deck[number - 1] = text;
        return deck;
    };
    const std::string values = "5.000E-0010.000E+0002.000E+0040.000E+0000.000E+0000.000E+000";
    struct Case {
        const char* why;
        std::vector<std::string> deck;
        bool sampleTable;  // the engine computes the sample's station table from it
        std::function<void(const DeckTables&)> check;
    };
    const Case cases[] = {
        {"line 6 from station -1: a given -1 is no blank",
         with({{6, "        -1   40     " + values}}), false,
         [](const DeckTables& t) {
             ASSERT_EQ(t.Table4.size(), 3u);
             EXPECT_EQ(t.Table4[0].FromStation, -1);
             EXPECT_EQ(t.Table4[0].ToStation, 40);
         }},
        {"a table-4 count of -2 in step 3: no card, the count kept",
         with({{12, "         1    1    0    1    0    0    2   -2    0   10    0   10   20   30   40"}}), true,
         [](const DeckTables& t) { EXPECT_EQ(t.Control(3)[CardsTable4], -2); }},
        {"a table-3 count of -2 in step 1",
         with({{4, "         0    0    0    0    0    1   -2    2    0   10    0   10   20   30   40"}}), true,
         [](const DeckTables& t) { EXPECT_EQ(t.Control(1)[CardsTable3], -2); }},
        {"a table-3 case 0 at station 40: a deflection, as case 1",
         with({{14, "        40         05.000E-003          "}}), true,
         [](const DeckTables& t) {
             ASSERT_EQ(t.Table3.size(), 2u);
             EXPECT_EQ(t.Table3[1].Case, 0);
             EXPECT_EQ(t.Table3[1].Deflection, 5e-3);
         }},
        {"table 3 of step 3 out of station order: the engine takes the slope of the deflection card at "
         "station 40 for the slope at station 0",
         with({{13, "        40         15.000E-0031.000E-003"}, {14, "         0         2          0.000E+000"}}),
         false,
         [](const DeckTables& t) {
             ASSERT_EQ(t.Table3.size(), 2u);
             EXPECT_EQ(t.Table3[0].Case, 1);
             EXPECT_EQ(t.Table3[0].Slope, 1e-3);
         }},
        {"a negative modulus E with its width B",
         with({{5, "        40          5.000E-0011.000E+0001.000E-007-3.00E+0071.000E+000"}}), false,
         [](const DeckTables& t) {
             EXPECT_EQ(t.Table2[0].YoungModulus, -3e7);
             EXPECT_EQ(t.Table2[0].BeamWidth, 1);
         }},
        {"the beam and soil of step 1 continued from 0 over 20 to 40, the stations the engine does "
         "not read left blank",
         [&] {
             std::vector<std::string> deck = with({{4, "         0    0    0    0    0    1    0    4    0   10    0   10   "
                                                       "20   30   40"},
                                                   {6, "         0         1" + values}});
             deck.insert(deck.begin() + 6, {"             20    1" + values, "             40    0" + values});
             return deck;
         }(),
         true,
         [](const DeckTables& t) {
             ASSERT_EQ(t.Table4.size(), 5u);
             EXPECT_EQ(t.Table4[0].ToStation, -1);
             EXPECT_EQ(t.Table4[1].FromStation, -1);
             EXPECT_EQ(t.Table4[1].ToStation, 20);
             EXPECT_EQ(t.Table4[2].FromStation, -1);
         }},
    };
    for (const Case& c : cases) {
        std::string message;
        const std::string expected = EngineStationTable(c.deck, &message);
        ASSERT_FALSE(expected.empty()) << c.why << ": " << message;
        // Compared whole, not printed: a station table is some hundred lines.
        EXPECT_EQ(expected == sampleTable, c.sampleTable) << c.why;

        DeckTables t;
        ASSERT_TRUE(ReadDeckLines(c.deck, t, &error)) << c.why << ": " << error;
        c.check(t);
        EXPECT_EQ(DeckLines(t), c.deck) << c.why << ": opened and saved";

        DeckTables committed;
        ASSERT_TRUE(CommitTables(SplitTables(t), committed, &error)) << c.why;
        EXPECT_TRUE(committed == t) << c.why << ": the main input dialog closed with OK";
        EXPECT_EQ(DeckLines(committed), c.deck) << c.why << ": saved after the main input dialog";

        DeckTables anew = t;
        anew.KeptTexts = FieldTexts();
        EXPECT_TRUE(EngineStationTable(DeckLines(anew)) == expected) << c.why << ": written anew";

        // Step 1 edited in the station dialog (a force of 0 on station 30, which adds nothing): its
        // cards are made again from its ranges.
        WorkingCopy edited = SplitTables(t);
        edited.Ranges[ValueQ].push_back({30, 0, 1, 30, 0});
        ASSERT_TRUE(CommitTables(edited, committed, &error)) << c.why;
        EXPECT_TRUE(EngineStationTable(DeckLines(committed)) == expected) << c.why << ": step 1 edited";
    }
}

// The deck of ADeckReadAndWrittenBackKeepsItsCards, one card of every kind.
std::vector<std::string> DeckOfEveryCard()
{
    const std::string b5(5, ' '), b10(10, ' '), b30(30, ' ');
    return {
        "Poutre relue",
        "Commentaire de 45 caracteres, tout juste.....",
        "    1     Une etape de chaque table",
        b5 + "    0    0    0    0    0    1    1    3    3   50    0    5   10    0    0",
        b5 + "   10" + b10 + "5.000E-001" + "1.000E+000" + "1.000E-004",
        b5 + "    0" + b5 + "    3" + "1.000E-003" + "0.000E+000",
        b5 + "    0" + b5 + "    1" + "1.000E+003" + b10 + b10 + b10 + b10 + b10,
        b5 + b5 + "   10" + b5 + "2.000E+003" + b10 + b10 + b10 + b10 + b10,
        b5 + "   10   10" + b5 + b10 + "-1.50E+002" + b10 + b10 + b10 + b10,
        b5 + "    0   10    0" + "1.000E+000" + "1.000E-003" + "    4    1",
        b30 + "    0   50   80   90",
        b30 + "    0    5   20  200",
    };
}

// Every kind of field, with every half-number that fits it: refused as calcul-qesh refuses it,
// naming the line, the columns, the table and the text, rather than read as its leading part.
TEST(DeckFile, HalfNumbersAreRefusedInEveryFieldNamingLineColumnsTableAndText)
{
    struct Field {
        int line, column, width;
        const char* table;
    };
    const Field fields[] = {
        {3, 1, 5, "carte de problème"}, {4, 6, 5, "table 1"},  {4, 71, 5, "table 1"},  {5, 6, 5, "table 2"},
        {5, 21, 10, "table 2"},         {5, 41, 10, "table 2"}, {6, 16, 5, "table 3"},  {6, 31, 10, "table 3"},
        {7, 16, 5, "table 4"},          {7, 21, 10, "table 4"}, {9, 71, 10, "table 4"}, {10, 11, 5, "table 5"},
        {10, 31, 10, "table 5"},        {10, 41, 5, "table 5"}, {10, 46, 5, "table 5"},
        {11, 31, 5, "table 5, multiplicateurs de Q"},           {12, 46, 5, "table 5, multiplicateurs de W"},
    };
    // " 1 2" is 12 to the engine (blanks in a number field are ignored) and "1.5d0" a real with its
    // exponent: both are read, below.
    const char* halfNumbers[] = {"1.2x", "1..2", "1e", "1e+", "+-1", "1,5", "0x10", "1.5e", "--1"};
    for (const Field& f : fields) {
        for (const char* half : halfNumbers) {
            std::vector<std::string> deck = DeckOfEveryCard();
            std::string& line = deck[static_cast<std::size_t>(f.line - 1)];
            const std::string text = std::string(static_cast<std::size_t>(f.width) - std::strlen(half), ' ') + half;
            line.resize(std::max(line.size(), static_cast<std::size_t>(f.column + f.width - 1)), ' ');
            line.replace(static_cast<std::size_t>(f.column - 1), static_cast<std::size_t>(f.width), text);
            DeckTables t;
            std::string error;
            EXPECT_FALSE(ReadDeckLines(deck, t, &error)) << f.line << ":" << f.column << " " << half;
            EXPECT_EQ(error, "ligne " + std::to_string(f.line) + ", colonnes " + std::to_string(f.column) + "-" +
                                 std::to_string(f.column + f.width - 1) + " (" + f.table + ") : « " + text +
                                 " » n'est pas un nombre valide.")
                << half;
        }
    }
    // An integer field with a point is not an integer to the engine.
    std::vector<std::string> deck = DeckOfEveryCard();
    deck[4].replace(5, 5, "  1.5");
    DeckTables t;
    std::string error;
    EXPECT_FALSE(ReadDeckLines(deck, t, &error));
    EXPECT_EQ(error, "ligne 5, colonnes 6-10 (table 2) : «   1.5 » n'est pas un nombre valide.");
    // A tab in a field is quoted written out, not as a blank.
    deck = DeckOfEveryCard();
    deck[4].replace(5, 5, "  1\t.");
    EXPECT_FALSE(ReadDeckLines(deck, t, &error));
    EXPECT_EQ(error, "ligne 5, colonnes 6-10 (table 2) : «   1<tab>. » n'est pas un nombre valide.");
    // What the engine reads, Brisquet reads: blanks inside a field, a D exponent.
    deck = DeckOfEveryCard();
    deck[4].replace(5, 5, "  1 2");
    deck[4].replace(20, 10, "   1.5d-1 ");
    ASSERT_TRUE(ReadDeckLines(deck, t, &error)) << error;
    EXPECT_EQ(t.Table2[0].IncrementCount, 12);
    EXPECT_DOUBLE_EQ(t.Table2[0].IncrementLength, 0.15);
}

// A deck written by the engine's own conventions: reals without an exponent, whose value the
// engine takes with its implied decimals and its 1P scale. Brisquet holds the values the engine
// computes with (by hand: "     2.500" is 2.5 / 10; "    190850" is 190.850 / 10; "  1908500." is
// 1908500 / 10; a multiplier "  1.5" under F5.0 is 1.5), and writes the deck back byte for byte.
TEST(DeckFile, ADeckInTheEnginesConventionsReadsItsValuesAndKeepsItsBytes)
{
    std::vector<std::string> deck = DeckOfEveryCard();
    deck[4] = std::string(5, ' ') + "00010" + std::string(10, ' ') + "     2.500" + "     1.0E0" + "    1.0E-4";
    deck[6].replace(20, 10, "  1908500.");
    deck[7].replace(20, 10, "    190850");
    deck[10] = std::string(30, ' ') + "    0  1.5   80   90";
    DeckTables t;
    std::string error;
    ASSERT_TRUE(ReadDeckLines(deck, t, &error)) << error;
    EXPECT_EQ(t.Table2[0].IncrementCount, 10);
    EXPECT_DOUBLE_EQ(t.Table2[0].IncrementLength, 0.25);
    EXPECT_DOUBLE_EQ(t.Table2[0].MaxDeflection, 1.0);
    EXPECT_DOUBLE_EQ(t.Table4[0].Values[ValueF], 190850);
    EXPECT_DOUBLE_EQ(t.Table4[1].Values[ValueF], 19.085);
    EXPECT_DOUBLE_EQ(t.Table5[0].CurveQ[1], 1.5);
    EXPECT_EQ(WithoutTrailingBlanks(DeckLines(t)), WithoutTrailingBlanks(deck));

    // A value changed is written in the writer's form, the others keep their texts.
    t.Table2[0].IncrementLength = 0.5;
    t.Table5[0].CurveQ[1] = 2;
    std::vector<std::string> changed = deck;
    changed[4].replace(20, 10, "5.000E-001");
    changed[10] = std::string(30, ' ') + "    0    2   80   90";  // whole numbers of the base read, 1
    EXPECT_EQ(WithoutTrailingBlanks(DeckLines(t)), WithoutTrailingBlanks(changed));
    DeckTables again;
    ASSERT_TRUE(ReadDeckLines(DeckLines(t), again, &error)) << error;
    EXPECT_DOUBLE_EQ(again.Table2[0].IncrementLength, 0.5);
    EXPECT_DOUBLE_EQ(again.Table4[1].Values[ValueF], 19.085);
    EXPECT_DOUBLE_EQ(again.Table5[0].CurveQ[1], 2);
    EXPECT_DOUBLE_EQ(again.Table5[0].CurveQ[3], 90);

    // One value in one place written two ways on two cards: each card keeps its own text.
    std::vector<std::string> twoWays = deck;
    twoWays[7].replace(20, 10, "1.9085E+05");
    ASSERT_TRUE(ReadDeckLines(twoWays, t, &error)) << error;
    EXPECT_EQ(t.Table4[0].Values[ValueF], t.Table4[1].Values[ValueF]);
    EXPECT_EQ(WithoutTrailingBlanks(DeckLines(t)), WithoutTrailingBlanks(twoWays));
}

// A card whose values are left unchanged is written back as it was read: its length (no blank
// fields added after its last value), the columns the engine does not read, and a card an older
// deck had where the engine reads another kind (step 2 neither keeps a geometry nor gives one, so
// the engine, and Brisquet, read its table-4 card as the geometry: its stations in columns 11-15
// and its values beyond column 70 are kept all the same). A card changed is written anew.
TEST(DeckFile, ACardLeftUnchangedIsWrittenBackAsItWasRead)
{
    const std::string b5(5, ' '), b10(10, ' ');
    const std::vector<std::string> deck = {
        "Titre",
        "Commentaire",
        "    1     Etape 1",
        b5 + "    0    0    0    0    0    1    0    2    0   10",
        "no 1    40" + b10 + "2.500E-0011.000E+0001.000E-006" + b10 + b10 + "unread",
        b5 + "    0   40     1.000E+00",
        b5 + "    0    0" + b5 + b10 + "1.500E+02" + " ",
        "    2     Etape 2",
        b5 + "    0    0    0    1    0    0    0    0    0   10",
        b5 + "    0   40     2.000E+00" + b10 + b10 + b10 + b10 + "3.000E+00 ",
    };
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    DeckTables t;
    std::string error;
    ASSERT_TRUE(ReadDeckLines(deck, t, &error)) << error;
    ASSERT_EQ(t.Table2.size(), 2u);
    EXPECT_EQ(t.Table2[1].IncrementLength, 2.0) << "the table-4 card read as the engine reads it";
    EXPECT_EQ(t.Table4.size(), 2u);
    EXPECT_EQ(DeckLines(t), deck);

    // A card changed is written anew, its other fields as they were (the card read ended with Q, and
    // had blanks for E and B), the columns the engine does not read blank.
    t.Table4[1].Values[ValueQ] = 160;
    std::vector<std::string> changed = deck;
    changed[6] = b5 + "    0    0" + b5 + b10 + "1.600E+002";
    EXPECT_EQ(DeckLines(t), changed);
    t.Table4[1].Values[ValueQ] = 150;
    t.Table2[0].IncrementCount = 20;
    changed = deck;
    changed[4] = b5 + "   20" + b10 + "2.500E-0011.000E+0001.000E-006" + b10 + b10;
    EXPECT_EQ(DeckLines(t), changed);
}

// A deck typed by hand: its zeros left blank, its cards stopped after their last value.
std::vector<std::string> HandTypedDeck()
{
    const std::string b5(5, ' '), b10(10, ' '), b30(30, ' ');
    return {
        "Pieu tape a la main",
        "Zeros laisses en blanc",
        "    1     Etape 1",
        // Own geometry, two table-4 cards, 10 iterations; every other field blank.
        "                                  1         2        10",
        // No E nor B: the card ends with the tolerance.
        b5 + "   40" + b10 + "2.500E-0011.000E+0001.000E-006",
        // F blank (not given), Q 150; the card ends with Q.
        b5 + "    0   40" + b5 + b10 + "1.500E+002",
        // FROM blank (the engine reads 0), F 20000.
        b5 + b5 + "   40" + b5 + "2.000E+004",
        "    2     Etape 2",
        // Keeps the deflections and the geometry; one table-3 card, one curve, 20 iterations.
        b5 + "    1    1" + b5 + b5 + b5 + b5 + "    1" + b5 + "    3" + "   20",
        // A slope at station 40: the deflection blank.
        b5 + "   40" + b5 + "    2" + b10 + "1.000E-003",
        // Three points, their symmetry left off; the first point of each list blank (0).
        b5 + "    0   40" + b5 + "1.000E+000" + "1.000E-003" + "    3",
        b30 + b5 + "  500" + " 1000",
        b30 + b5 + "    5" + "   20",
    };
}

// A deck typed by hand leaves its zeros blank and stops its cards after their last value. A card
// changed through the dialogs is written anew, and keeps the text of every field the user did not
// change: a blank stays blank, a card that ended before a field still ends there, a zero typed stays
// typed; the field changed is written in the writer's form. Each deck reads back as the tables.
TEST(DeckFile, ACardWrittenAnewKeepsTheTextOfEveryFieldNotChanged)
{
    const std::vector<std::string> deck = HandTypedDeck();
    const std::string b5(5, ' '), b10(10, ' '), b30(30, ' ');
    struct Case {
        const char* what;
        std::function<void(DeckTables&)> change;
        std::size_t line;  // from 0
        std::string written;
    };
    const Case cases[] = {
        {"iterations of step 1, 10 to 12", [](DeckTables& t) { t.Control(1)[MaxIterations] = 12; }, 3,
         "                                  1         2        12"},
        {"increments, 40 to 20: no E nor B added", [](DeckTables& t) { t.Table2[0].IncrementCount = 20; }, 4,
         b5 + "   20" + b10 + "2.500E-0011.000E+0001.000E-006"},
        {"E and B given where there were none", [](DeckTables& t) {
             t.Table2[0].YoungModulus = 2e8;
             t.Table2[0].BeamWidth = 0.6;
         }, 4, b5 + "   40" + b10 + "2.500E-0011.000E+0001.000E-006" + "2.000E+008" + "6.000E-001"},
        {"Q 150 to 160: F still blank, the card still ends with Q",
         [](DeckTables& t) { t.Table4[0].Values[ValueQ] = 160; }, 5, b5 + "    0   40" + b5 + b10 + "1.600E+002"},
        {"F 20000 to 30000: FROM still blank", [](DeckTables& t) { t.Table4[1].Values[ValueF] = 30000; }, 6,
         b5 + b5 + "   40" + b5 + "3.000E+004"},
        {"a given F of 0 is typed, never blank", [](DeckTables& t) { t.Table4[0].Given[ValueF] = 1; }, 5,
         b5 + "    0   40" + b5 + "0.000E+000" + "1.500E+002"},
        {"the slope 0.001 to 0.002: the deflection still blank",
         [](DeckTables& t) { t.Table3[0].Slope = 0.002; }, 9, b5 + "   40" + b5 + "    2" + b10 + "2.000E-003"},
        {"iterations of step 2, 20 to 30", [](DeckTables& t) { t.Control(2)[MaxIterations] = 30; }, 8,
         b5 + "    1    1" + b5 + b5 + b5 + b5 + "    1" + b5 + "    3" + "   30"},
        // The third point of Q 1000 to 1500, a whole number of the base read (1): the header, its
        // first point and the W points keep their texts.
        {"a point of the curve", [](DeckTables& t) { t.Table5[0].CurveQ[2] = 1500; }, 11,
         b30 + b5 + "  500" + " 1500"},
    };
    for (const Case& c : cases) {
        DeckTables t;
        std::string error;
        ASSERT_TRUE(ReadDeckLines(deck, t, &error)) << error;
        ASSERT_EQ(DeckLines(t), deck) << "read and written unchanged";
        c.change(t);
        std::vector<std::string> expected = deck;
        expected[c.line] = c.written;
        const std::vector<std::string> written = DeckLines(t);
        EXPECT_EQ(written, expected) << c.what;
        DeckTables again;
        ASSERT_TRUE(ReadDeckLines(written, again, &error)) << c.what << ": " << error;
        EXPECT_TRUE(again == t) << c.what << ": the deck written reads as the tables";
    }
}

// Whatever value the dialogs change, in whatever card of a deck typed by hand or written by Brisquet,
// the deck written reads back as the tables: a field text kept from the card read is kept only where
// it still reads as the value written (a blank where the value is no longer 0, a blank F once F is
// given, would change the figures).
TEST(DeckFile, ACardWrittenAnewReadsAsTheValuesWritten)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::vector<std::vector<std::string>> decks = {HandTypedDeck()};
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "examples/qesh")) {
        std::vector<std::string> lines;
        if (entry.path().extension() != ".bqt" ||
            !platform::ReadTextLines(entry.path(), platform::TextEncoding::Windows1252, lines))
            continue;
        decks.push_back(lines);
        // The same deck with its zeros left blank, as a person types it.
        for (std::string& line : lines) {
            for (const std::string zero : {"0.000E+000", "    0"})
                for (std::size_t at = line.find(zero); at != std::string::npos; at = line.find(zero, at))
                    line.replace(at, zero.size(), std::string(zero.size(), ' '));
        }
        decks.push_back(lines);
    }
    ASSERT_EQ(decks.size(), 7u);
    const double reals[] = {0.0, 1.0, 0.25, 150.0, -2.5, 40.0};
    const int integers[] = {0, 1, 2, 3, 10, 40};
    std::mt19937 random(20261217);
    auto real = [&] { return reals[random() % std::size(reals)]; };
    auto integer = [&] { return integers[random() % std::size(integers)]; };
    int edited = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        DeckTables t;
        ASSERT_TRUE(ReadDeckLines(decks[static_cast<std::size_t>(trial) % decks.size()], t, nullptr));
        // One to three values changed, each in a card of a table drawn at random.
        for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
            switch (random() % 5) {
            case 0: {  // the iterations, the monitor stations, the deflections kept
                const int field = std::array{0, 9, 10, 11, 12, 13, 14}[random() % 7];
                t.Control(1 + static_cast<int>(random() % static_cast<unsigned>(t.StepCount)))[field] = integer();
                break;
            }
            case 1:
                if (!t.Table2.empty()) {
                    ConstantsEntry& e = t.Table2[random() % t.Table2.size()];
                    double* value[] = {&e.IncrementLength, &e.MaxDeflection, &e.ClosureTolerance, &e.YoungModulus,
                                       &e.BeamWidth};
                    if (random() % 6 == 0)
                        e.IncrementCount = integer();
                    else
                        *value[random() % 5] = real();
                }
                break;
            case 2:
                if (!t.Table3.empty()) {
                    SpecifiedDeflectionEntry& e = t.Table3[random() % t.Table3.size()];
                    double* value[] = {&e.Deflection, &e.Slope};
                    if (random() % 3 == 0)
                        e.Case = 1 + static_cast<int>(random() % 3);
                    else
                        *value[random() % 2] = real();
                }
                break;
            case 3:
                if (!t.Table4.empty()) {
                    // A value given (a zero typed among them) or no longer given (0, blank).
                    StiffnessLoadEntry& e = t.Table4[random() % t.Table4.size()];
                    const std::size_t v = random() % kStiffnessLoadValues;
                    e.Given[v] = random() % 3 != 0 ? 1 : 0;
                    e.Values[v] = e.Given[v] != 0 ? real() : 0.0;
                }
                break;
            default:
                if (!t.Table5.empty()) {
                    // A point that is a whole number of its curve's base: the base stays.
                    SupportCurveEntry& c = t.Table5[random() % t.Table5.size()];
                    const int points = Whole(c.PointCount);
                    if (points > 0) {
                        const std::size_t i = random() % static_cast<unsigned>(points);
                        if (random() % 2 == 0)
                            c.CurveQ[i] = c.BaseQ * integer();
                        else
                            c.CurveW[i] = c.BaseW * integer();
                    }
                }
                break;
            }
        }
        const std::vector<std::string> written = DeckLines(t);
        DeckTables again;
        std::string error;
        ASSERT_TRUE(ReadDeckLines(written, again, &error)) << trial << ": " << error;
        if (!(again == t)) {
            ADD_FAILURE() << "trial " << trial << ": the deck written reads otherwise";
            for (const std::string& line : written)
                ADD_FAILURE() << "[" << line << "]";
            break;
        }
        ++edited;
    }
    EXPECT_EQ(edited, 3000);
}

// The problem card holds 36 characters of description: a longer one is kept whole (and written
// back whole) for the validation to report; the blanks that pad a card are not part of it.
TEST(DeckFile, DescriptionsLongerThanTheCardAreKeptWhole)
{
    // Each step keeps a geometry (columns 11-15): no table-2 card follows its table 1.
    const std::string holds = std::string(5, ' ') + "0000000001" + std::string(65, '0');
    const std::string long45 = "Tete libre, courbes de reaction non lineaires";
    DeckTables t;
    std::string error;
    ASSERT_TRUE(ReadDeckLines({"t", "c", "    1     " + long45, holds, "    2     Courte" + std::string(60, ' '), holds},
                              t, &error))
        << error;
    ASSERT_EQ(t.StepCount, 2);
    EXPECT_EQ(t.Description(1), long45);
    EXPECT_EQ(t.Description(2), "Courte" + std::string(30, ' ')) << "padding dropped beyond the 36th character";
    EXPECT_EQ(DeckLines(t)[2], "    1     " + long45);
    EXPECT_EQ(FirstDeckFault(t), "La description de l'étape n°1 dépasse 36 caractères.");
}

TEST(DeckFile, UnreadableOrOversizedDecksFailWithTheirReason)
{
    platform::testing::TempFolder temp;
    DeckTables t;
    std::string error;
    EXPECT_FALSE(ReadDeckFile(temp / "absent.bqt", t, &error));
    EXPECT_EQ(error, kCannotOpenForReading);

    // A deck whose lines end in CR alone (an old Mac OS editor's), which calcul-qesh refuses: refused
    // too, saying why, rather than read as one title card.
    ASSERT_TRUE(platform::WriteFileAtomically(temp / "mac.bqt", "Titre\rSous-titre\r    1\r"));
    EXPECT_FALSE(ReadDeckFile(temp / "mac.bqt", t, &error));
    EXPECT_EQ(error, platform::CrAloneDocumentMessage());

    struct Case {
        std::vector<std::string> lines;
        const char* error;
    };
    // `holds` gives the step its table-2 card (the count in columns 31-35 follows), `keeps` has it
    // keep a previous one, so that the card after table 1 is read as the table of the case.
    const std::string b5(5, ' '), b30(30, ' '), holds = b5 + "0000000000000000000000000",
                      keeps = b5 + "0000000001000000000000000";
    const Case cases[] = {
        {{"t", "c", "    1", keeps + "00000000000000000003",
          b5 + "    1    1    0" + "1.000E+000" + "1.000E+000" + "   60    0"},
         "ligne 5 : courbe de 60 points (0 à 50)."},
        {{"t", "c", "    1", holds + "00001", b5 + "   10" + std::string(10, ' ') + "       inf"},
         "ligne 5, colonnes 21-30 (table 2) : «        inf » n'est pas un nombre valide."},
        // Not finite, or beyond a double, wherever a number is read.
        {{"t", "c", "    1", holds + "00001", b5 + "   10" + std::string(10, ' ') + "5.000E-001" + "     1e999"},
         "ligne 5, colonnes 31-40 (table 2) : «      1e999 » n'est pas un nombre valide."},
        {{"t", "c", "    1", keeps + "0000000001", b5 + "    0" + b5 + "    3" + "1.000E-003" + "       nan"},
         "ligne 5, colonnes 31-40 (table 3) : «        nan » n'est pas un nombre valide."},
        {{"t", "c", "    1", keeps + "000000000000001", b5 + "    0    5" + b5 + "      -nan"},
         "ligne 5, colonnes 21-30 (table 4) : «       -nan » n'est pas un nombre valide."},
        {{"t", "c", "    1", keeps + "00000000000000000003",
          b5 + "    1    1    0" + "     1e999" + "1.000E+000" + "    1    0"},
         "ligne 5, colonnes 21-30 (table 5) : «      1e999 » n'est pas un nombre valide."},
        {{"t", "c", "    1", keeps + "00000000000000000003",
          b5 + "    1    1    0" + "1.000E+300" + "1.000E+000" + "    2    0", b30 + "    1 1e99", b30 + "    0    1"},
         "ligne 6, colonnes 36-40 (table 5, multiplicateurs de Q) : «  1e99 » multiplié par la base 1.000E+300 dépasse "
         "les nombres du calcul."},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadDeckLines(c.lines, t, &error));
        EXPECT_EQ(error, c.error);
    }
    std::vector<std::string> manySteps = {"t", "c"};
    for (int k = 1; k <= kMaxSteps + 1; ++k) {
        manySteps.push_back(FormatIntField(k));
        manySteps.push_back("              1");
    }
    EXPECT_FALSE(ReadDeckLines(manySteps, t, &error));
    EXPECT_EQ(error, "ligne 4003 : le fichier a plus de 2000 étapes.");
}

}  // namespace
