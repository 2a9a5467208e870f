#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "corvex/EngineDecks.h"
#include "corvex/NumberFields.h"
#include "corvex/tests/CorvexTestSupport.h"

namespace corvex {
namespace {

TEST(EngineDecks, DeckAndResultPaths)
{
    EXPECT_EQ(DeckPathFor("/p/Pieu.car"), "/p/Pieu.dat");
    EXPECT_EQ(DeckPathFor("/p/PIEU.CAR"), "/p/PIEU.dat");
    EXPECT_EQ(DeckPathFor("/p/pieu.Car"), "/p/pieu.dat");
    EXPECT_EQ(DeckPathFor("/p/pieu.dat"), "/p/pieu.dat") << "a deck path is used as given";
    EXPECT_EQ(DeckPathFor("/p.car/pieu"), "/p.car/pieu");
    // ".car" within the first 247 characters, counted as letters: 240 of them take 480 bytes.
    std::string folder = "/";
    for (int i = 0; i < 240; ++i)
        folder += "\xC3\xA9";
    EXPECT_EQ(DeckPathFor(folder + "/p.car"), folder + "/p.dat");
    EXPECT_EQ(DeckPathFor(folder + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9/p.car"), folder + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9/p.car")
        << "from the 248th character on, the path is used as given";
    EXPECT_EQ(SiblingPath("/p/pieu.dat", "mom"), "/p/pieu.mom");
}

// The words of the free-form decks are numbers in the engines' grammar, whole: a D exponent reads
// as the engine reads it, a half-number is refused rather than read as its leading part.
TEST(EngineDecks, FreeFormWordsAreWholeNumbersInTheEnginesGrammar)
{
    float v[2] = {};
    ASSERT_TRUE(ScanNumbers("1.5D+02  -2.5e-1", v, 2));
    EXPECT_EQ(v[0], 150.f);
    EXPECT_EQ(v[1], -0.25f);
    for (const char* half : {"1.2x", "1..2", "1e", "1e+", "+-1", "1,5", "0x10", "-", ".", "nan"}) {
        float w[2] = {7.f, 7.f};
        EXPECT_FALSE(ScanNumbers(std::string("1 ") + half, w, 2)) << half;
        EXPECT_EQ(w[1], 7.f) << "nothing taken";
    }
}

TEST(EngineDecks, OstrelFieldsHoldTheValueTheEngineReads)
{
    struct Case {
        double value;
        const char* field;
    };
    const Case cases[] = {
        {1.5, "       1.5"},
        {0.0, "       0.0"},
        {-1.25, "     -1.25"},
        {0.3, "       0.3"},         // the single-precision value reads back from its shortest form
        {500000.0, "  500000.0"},
        {2.0e8, "200000000."},        // 11 columns in "%10.1f": the point stays, the decimal goes
        {123456789012.0, "1.2346E+11"},
        {1.5e-7, "0.00000015"},
        {-3.0e9, "   -3.E+09"},
    };
    for (const Case& c : cases) {
        std::string field;
        ASSERT_TRUE(FitFixedField(c.value, 10, field)) << c.value;
        EXPECT_EQ(field, c.field) << c.value;
    }
    std::string field;
    EXPECT_FALSE(FitFixedField(std::numeric_limits<double>::quiet_NaN(), 10, field));
    EXPECT_FALSE(FitFixedField(std::numeric_limits<double>::infinity(), 10, field));
}

TEST(EngineDecks, OstrelDeckWrittenInTenColumnFields)
{
    CorvexProblem p = test::SampleOstrel();
    p.DocumentFileName = "groupe.car";
    std::string text, error;
    ASSERT_TRUE(FormatOstrelDeck(p, text, error)) << error;
    const std::vector<std::string> lines = test::Lines(text);
    ASSERT_EQ(lines.size(), 2u + 4u * 3u + 1u);
    EXPECT_EQ(lines[0], "groupe.car");
    EXPECT_EQ(lines[1], "    4    1    0 ");
    EXPECT_EQ(lines[2], "       1.5       1.5       0.0       0.0       0.0");
    EXPECT_EQ(lines[3], "  500000.0   20000.0   30000.0   20000.0   30000.0    1000.0   30000.0   90000.0");
    EXPECT_EQ(lines[4], "   30000.0   90000.0");
    EXPECT_EQ(lines[5], "      -1.5       1.5       0.0       0.0       0.0");
    EXPECT_EQ(lines[14], "       0.0    1200.0       0.0       0.0       0.0       0.0");
}

TEST(EngineDecks, NembraElementsCountTheChangesOfDiameterAsTheEngineDoes)
{
    CorvexProblem p = test::SampleNembra();
    SettlementPileData& n = p.Nembra;
    n.SameProperties = 0.f;
    n.SectionCount = 4.f;
    // 1.00 -> 1.01 is a change of 1 %: no element; 1.01 -> 0.8 and 0.8 -> 0.6 are two.
    n.SectionDiameter = {1.0f, 1.01f, 0.8f, 0.6f};
    n.SectionLength = {2.5f, 2.5f, 2.5f, 2.5f};
    EXPECT_EQ(NembraDiameterChanges(p), 2);
    EXPECT_EQ(NembraElementCount(p), 4 + 1 + 2);
    for (std::size_t i = 0; i < 7; ++i) {
        n.SoilModulus[i] = 1000.f * float(i + 1);
        n.SkinFrictionCompression[i] = 10.f * float(i + 1);
        n.SkinFrictionTension[i] = float(i + 1);
    }
    n.DiameterChangeCount = 1.f;  // as the uniform-diameter box leaves it
    std::string text, error;
    ASSERT_TRUE(FormatNembraDeck(p, text, error)) << error;
    const std::vector<std::string> lines = test::Lines(text);
    // 2 title lines, the pile, IUNI, 4 sections, "0 0", "0": the 7 moduli start at line 11.
    EXPECT_EQ(lines[10], "1000.00");
    EXPECT_EQ(lines[16], "7000.00");
    EXPECT_EQ(lines[17], "5000.00 1000.00") << "the base ring's modulus, 100 pile lengths down";

    CorvexProblem read;
    ASSERT_TRUE(ParseNembraDeck(text, read, error)) << error;
    EXPECT_EQ(read.Nembra.DiameterChangeCount, 2.f);
    EXPECT_EQ(read.Nembra.SoilModulus[6], 7000.f);
    EXPECT_EQ(read.Nembra.SkinFrictionCompression[6], 70.f);
    EXPECT_EQ(read.Nembra.SkinFrictionTension[0], 1.f);
    EXPECT_EQ(read.Nembra.HasDiscontinuity, 0.f);
}

TEST(EngineDecks, NembraDecksOfEarlierVersionsWithoutLayerRecord)
{
    const std::string deck = "1\nvieux.car\n10.00 1.00 0.30 1 1\n1\n10.000 1.000 30000000.00 0.7854\n0 0\n0\n"
                             "20000.00\n20000.00\n1\n0\n50.00\n2000.00\n20.00\n0.00\n1\n4\n"
                             "200.00 200.00 200.00 200.00 \n";
    CorvexProblem read;
    read.Nembra.HasDiscontinuity = 1.f;
    std::string error;
    ASSERT_TRUE(ParseNembraDeck(deck, read, error)) << error;
    EXPECT_EQ(read.Nembra.HasDiscontinuity, 0.f);
    EXPECT_EQ(read.Nembra.SkinFrictionCompression[1], 2000.f);
    EXPECT_EQ(read.Nembra.IncrementCount, 4);
}

// A deck of each mode as Corvex writes it, ended as an editor or a copy may leave it: empty or blank
// lines, a tab, the end-of-file mark of old editors (alone, on a line of its own, among blanks, with
// CR LF line ends) after the last record, which the engines take for nothing. Corvex reads each as the
// deck itself; a record after such a line still follows the last record, and is refused.
TEST(EngineDecks, ADeckEndedByEmptyLinesOrTheEndOfFileMarkReadsAsItsRecords)
{
    auto parse = [](int mode, const std::string& text, CorvexProblem& p, std::string& error) {
        return mode == kModeNembra   ? ParseNembraDeck(text, p, error)
               : mode == kModeCorvex ? ParseCorvexDeck(text, true, p, error)
                                     : ParseOstrelDeck(text, p, error);
    };
    const std::pair<int, CorvexProblem> samples[] = {
        {kModeNembra, test::SampleNembra()}, {kModeCorvex, test::SampleCorvex()}, {kModeOstrel, test::SampleOstrel()}};
    for (auto [mode, problem] : samples) {
        std::string text, error;
        ASSERT_TRUE(FormatDeck(problem, text, error)) << error;
        CorvexProblem plain = problem;
        ASSERT_TRUE(parse(mode, text, plain, error)) << mode << ": " << error;
        std::string plainText;
        ASSERT_TRUE(FormatDeck(plain, plainText, error)) << error;
        std::string crlf;
        for (const char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        for (const std::string& form : {text + "\n\n", text + "   \n\t\n", text + "\x1a", text + "\x1a\n",
                                        text + "\n \t\x1a\n", crlf + "\x1a", crlf + "\r\n\x1a\r\n"}) {
            CorvexProblem read = problem;
            ASSERT_TRUE(parse(mode, form, read, error)) << mode << ", " << form.substr(text.size()) << ": " << error;
            std::string readText;
            ASSERT_TRUE(FormatDeck(read, readText, error)) << error;
            EXPECT_EQ(readText, plainText) << mode << ", " << form.substr(text.size());
        }
        const std::size_t lines = test::Lines(text).size();
        CorvexProblem read = problem;
        EXPECT_FALSE(parse(mode, text + "\x1a\n250.00\n", read, error)) << mode;
        EXPECT_EQ(error, "ligne " + std::to_string(lines + 2) +
                             " : « 250.00 » suit le dernier enregistrement du fichier de données ; Corvex ne lit ni ne "
                             "garde rien au-delà")
            << mode;
    }
}

TEST(EngineDecks, MalformedDecksAreRefusedWithTheirLine)
{
    struct Case {
        int mode;
        int unitSystem;
        const char* deck;
        const char* message;
    };
    const Case cases[] = {
        {kModeNembra, 0, "1\nx\n10 1 0.3 1\n", "ligne 3 : 5 nombre(s) attendu(s), 4 lu(s) : « 10 1 0.3 1 »"},
        {kModeNembra, 0, "1\nx\n10 1 0.3 99 1\n1\n", "ligne 3 : NS (nombre de sections) vaut 99, hors des limites 1 à 25"},
        {kModeNembra, 0, "1\nx\n10 1 0.3 1 1\n1\n10 1 abc 1\n", "ligne 5 : « abc » n'est pas un nombre fini"},
        {kModeNembra, 0, "1\nx\n10 1 0.3 1 1\n1\n10 1 3e7 1\n", "ligne 5 : fin de fichier prématurée"},
        {kModeCorvex, 0, "  t\n1 2 3 4 5\n1 2 3\n5000\n", "ligne 4 : nombre de stations vaut 5000, hors des limites 0 à 1001"},
        {kModeCorvex, 0, "  t\n1 2 3 4 5\n1 2 3\n3\n0 0 1 1\n", "ligne 5 : fin de fichier prématurée"},
        // A modulus of reaction that a float holds in kg/cm3 but not in kPa/m (10000 times): its
        // line and its value, not a line 0.
        {kModeCorvex, 1, "  t\n1 2 3 4 5\n1 2 3\n2\n0 0 1 1\n100 0 1e35 1\n",
         "ligne 6 : Kh = 1e+35 hors limites dans les unités choisies"},
        {kModeCorvex, 2, "  t\n1 2 3 2e38 5\n1 2 3\n2\n0 0 1 1\n100 0 1 1\n",
         "ligne 2 : V = 2e+38 hors limites dans les unités choisies"},
        {kModeOstrel, 0, "g\n   99    1    0\n", "ligne 2, colonnes 1-5 (nombre de pieux) : 99 hors des limites 1 à 50"},
        {kModeOstrel, 0, "g\n   -6    1    0\n", "ligne 2, colonnes 1-5 (nombre de pieux) : -6 hors des limites 1 à 50"},
        {kModeOstrel, 0, "g\n    1    1    0\n       abc\n",
         "ligne 3, colonnes 1-10 (pieu 1, X) : «        abc » n'est pas un nombre"},
        {kModeOstrel, 0, "g\n    1    1    0\n       1.0       2.0      2.0x\n",
         "ligne 3, colonnes 21-30 (pieu 1, Y) : «       2.0x » n'est pas un nombre"},
        // Half-numbers in the pile count (I5) are no count.
        {kModeOstrel, 0, "g\n   6x    1    0\n", "ligne 2, colonnes 1-5 (nombre de pieux) : «    6x » n'est pas un nombre entier"},
        {kModeOstrel, 0, "g\n  6.9    1    0\n", "ligne 2, colonnes 1-5 (nombre de pieux) : «   6.9 » n'est pas un nombre entier"},
        {kModeOstrel, 0, "g\n  6e1    1    0\n", "ligne 2, colonnes 1-5 (nombre de pieux) : «   6e1 » n'est pas un nombre entier"},
        {kModeOstrel, 0, "g\n  0x6    1    0\n", "ligne 2, colonnes 1-5 (nombre de pieux) : «   0x6 » n'est pas un nombre entier"},
        // Blanks inside an I5 field are ignored by the engine: "  6 1" is 61 piles to it, and so here.
        {kModeOstrel, 0, "g\n  6 1    1    0\n", "ligne 2, colonnes 1-5 (nombre de pieux) : 61 hors des limites 1 à 50"},
        {kModeNembra, 0, "1\nx\n10 1 0.3 1 1\n1\n10 1 3e 1\n", "ligne 5 : « 3e » n'est pas un nombre fini"},
        {kModeNembra, 0, "1\nx\n10 1 0.3 1 1\n1\n10 1 - 1\n", "ligne 5 : « - » n'est pas un nombre fini"},
        {kModeCorvex, 0, "  t\n1 2 3 4 5\n1 2 3\n5x\n", "ligne 4 : nombre de stations vaut 5x, hors des limites 0 à 1001"},
        {kModeCorvex, 0, "  t\n1 2 3 4 5x\n1 2 3\n5\n", "ligne 2 : « 5x » n'est pas un nombre fini"},
        {kModeNembra, 0, "1\nx\n10 1 0.3 2 -1\n1\n", "ligne 3 : NB (nombre d'éléments de base) vaut -1, hors des limites 0 à 40"},
        {kModeNembra, 0, "", "fichier vide"},
        {kModeOstrel, 0, "g\n", "ligne 1 : fin de fichier prématurée"},
        {kModeOstrel, 0, "", "fichier vide"},
    };
    for (const Case& c : cases) {
        CorvexProblem p = test::SampleNembra();
        p.UnitSystem = c.unitSystem;
        const CorvexProblem before = p;
        std::string error;
        bool ok = c.mode == kModeNembra   ? ParseNembraDeck(c.deck, p, error)
                  : c.mode == kModeCorvex ? ParseCorvexDeck(c.deck, true, p, error)
                                          : ParseOstrelDeck(c.deck, p, error);
        EXPECT_FALSE(ok) << c.deck;
        EXPECT_EQ(error, c.message) << c.deck;
        EXPECT_EQ(p.Nembra.PileLength, before.Nembra.PileLength) << "nothing taken from a refused deck";
        EXPECT_EQ(p.Group.PileCount, before.Group.PileCount);
    }
    // Decks of both forms with nothing in them.
    for (const bool versionFlag : {false, true}) {
        CorvexProblem p = test::SampleCorvex();
        std::string error;
        EXPECT_FALSE(ParseCorvexDeck("", versionFlag, p, error));
        EXPECT_EQ(error, "fichier vide");
    }
}

}  // namespace
}  // namespace corvex
