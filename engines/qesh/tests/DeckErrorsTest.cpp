#include <gtest/gtest.h>

#include "engines/io/VisibleText.h"
#include "engines/qesh/EngineRun.h"
#include "engines/qesh/tests/DeckBuilder.h"

using qesh::RunDeck;
using qesh::RunOutput;
using qesh::test::DeckBuilder;

namespace {

// A valid problem head: N = 4, h = 1, with the given Table 1 counts and monitors.
DeckBuilder Head(std::initializer_list<int> counts, std::initializer_list<int> monitor = {0, 0, 0, 0, 0})
{
    DeckBuilder deck("Titre", "Second titre");
    deck.Problem(1, "Defaut").Control({0, 0, 0, 0, 0}, counts, 5, monitor).Constants(4, 1.0, 10.0, 1e-6);
    return deck;
}

std::string LastLines(const std::string& listing, int count)
{
    std::size_t pos = listing.size();
    for (int i = 0; i <= count && pos != std::string::npos && pos > 0; ++i) pos = listing.rfind('\n', pos - 1);
    return listing.substr(pos == std::string::npos ? 0 : pos + 1);
}

}  // namespace

TEST(DeckErrors, EveryMalformedDeckEndsWithAListingMessageAndAFailure)
{
    struct Case { std::string deck; std::string message; const char* why; };
    const std::string t = "Titre\nSecond titre\n";
    DeckBuilder problem("Titre", "Second titre");
    problem.Problem(1, "Probleme").Control({0, 0, 0, 0, 0}, {1, 0, 0, 0}, 5, {0, 0, 0, 0, 0});
    const std::string p = problem.Text().substr(t.size());
    // Table 2 of N = 4 with the given increment length and the two iteration values.
    auto table2 = [](const std::string& field) {
        return "     00004" + std::string(10, ' ') + field + DeckBuilder::R(1) + DeckBuilder::R(1) + "\n";
    };
    const std::string curveCard = "     " + DeckBuilder::I(0) + DeckBuilder::I(4) + DeckBuilder::I(0) + DeckBuilder::R(1) +
                                  DeckBuilder::R(1);
    std::vector<Case> cases = {
        {"", "fin du fichier a la ligne 1", "empty deck"},
        {t + p, "fin du fichier a la ligne 5 (TABLE 2 attendue)", "the deck stops after Table 1"},
        {t + "abcdeProbleme\n", "ligne 3, colonnes 1-5 (carte de probleme) : \"abcde\"", "problem number not a number"},
        {t + p + table2(" 1.2.3E+00"), "ligne 5, colonnes 21-30 (TABLE 2) : \" 1.2.3E+00\"", "malformed real"},
        {t + p + "     02301" + std::string(10, ' ') + DeckBuilder::R(1) + DeckBuilder::R(1) + DeckBuilder::R(1) + "\n",
         "Le nombre d increments est limite a 2300\r\n(ligne 5, colonnes 6-10 : 2301)", "increment limit"},
        {t + p + "     00000" + std::string(10, ' ') + DeckBuilder::R(1) + DeckBuilder::R(1) + DeckBuilder::R(1) + "\n",
         "ligne 5, colonnes 6-10 (TABLE 2, nombre d increments) : doit etre compris entre 1 et 2300 (lu : 0)", "N = 0"},
        {t + p + table2(DeckBuilder::R(0)), "ligne 5, colonnes 21-30 (TABLE 2, longueur des increments) : doit etre positive",
         "h = 0"},
        {t + p + table2(DeckBuilder::R(-1)), "(TABLE 2, longueur des increments) : doit etre positive", "h < 0"},
        {Head({1, 2301, 0, 0}).Text(), "Le nombre de conditions imposees est limite a 2300\r\n(ligne 4, colonnes 36-40 : 2301)",
         "Table 3 storage"},
        {Head({1, 0, 0, 3 * 2301}).Text(), "est limite a 2300", "Table 5 storage"},
        {Head({1, 0, 0, 0}, {0, 6, 0, 0, 0}).End().Text(), "ligne 4, colonnes 61-65 (TABLE 1, station de controle) : 6 hors limites (-1 a 5)", "monitor beyond N+1"},
        {Head({1, 0, 0, 0}, {-2, 0, 0, 0, 0}).End().Text(), "ligne 4, colonnes 56-60 (TABLE 1, station de controle) : -2 hors limites", "monitor below -1"},
        {Head({1, 1, 0, 0}).Specified(6, 1, 0, 0).End().Text(), "ligne 6, colonnes 6-10 (TABLE 3, carte 1, station) : 6 hors limites (-1 a 5)",
         "deflection beyond N+1"},
        {Head({1, 1, 0, 0}).Specified(5, 2, 0, 0).End().Text(), "ligne 6, colonnes 6-10 (TABLE 3, carte 1, station) : 5 hors limites (0 a 4)",
         "slope touching N+2"},
        {Head({1, 1, 0, 0}).Specified(-1, 3, 0, 0).End().Text(), "(TABLE 3, carte 1, station) : -1 hors limites (0 a 4)", "slope touching -2"},
        {Head({1, 1, 0, 0}).Specified(99999, 2, 0, 0).End().Text(), "(TABLE 3, carte 1, station) : 99999 hors limites", "far beyond the arrays"},
        {Head({1, 1, 0, 0}).Specified(-9999, 1, 0, 0).End().Text(), "(TABLE 3, carte 1, station) : -9999 hors limites", "far below the arrays"},
        {Head({1, 0, 1, 0}).Stiffness(0, 6, 0, 1, 0, 0, 0, 0, 0).End().Text(), "ligne 6, colonnes 11-15 (TABLE 4, carte 1, station TO) : station 6 hors limites",
         "range beyond N+1"},
        {Head({1, 0, 1, 0}).Stiffness(3, 2, 0, 1, 0, 0, 0, 0, 0).End().Text(), "ligne 6, colonnes 11-15 (TABLE 4, carte 1, station TO) : la station 2 precede la station 3",
         "TO below FROM"},
        {Head({1, 0, 2, 0}).Stiffness(3, 0, 1, 1, 0, 0, 0, 0, 0).Stiffness(0, 1, 0, 1, 0, 0, 0, 0, 0).End().Text(),
         "ligne 7, colonnes 11-15 (TABLE 4, carte 2, station TO) : la station 1 precede la station 3", "varying range running backwards"},
        {Head({1, 0, 0, 3}).Curve(0, 4, 0, 1, 1, {5}, {1}, 0).End().Text(), "ligne 6, colonnes 41-45 (TABLE 5, courbe 1, nombre de points) : il faut au moins deux points",
         "one point"},
        {Head({1, 0, 0, 3}).Curve(0, 4, 0, 1, 1, {0, 5}, {2, 2}, 0).End().Text(),
         "le premier et le dernier segment doivent avoir des valeurs de W distinctes", "equal W at the ends"},
        {Head({1, 0, 0, 3}).Curve(0, 4, 0, 1, 1, {0}, {0}, 1).End().Text(),
         "le premier et le dernier segment", "symmetric curve of the origin alone"},
        {Head({1, 0, 0, 3}).Curve(0, 4, 0, 1, 1, {0, 5, 6}, {0, 3, 2}, 0).End().Text(),
         "ligne 8, colonnes 31-45 (TABLE 5, courbe 1, multiplicateurs de W) : les valeurs de W doivent croitre",
         "W decreasing"},
        {Head({1, 0, 0, 3}).Curve(0, 4, 0, 1, -1, {0, 5}, {0, 3}, 0).End().Text(), "les valeurs de W doivent croitre",
         "a negative BASE W reverses the points"},
        {Head({1, 0, 0, 3}).Curve(2, 5, 0, 1, 1, {0, 5}, {0, 3}, 0).End().Text(), "ligne 6, colonnes 11-15 (TABLE 5, courbe 1, station TO) : 5 hors limites (0 a 4)",
         "curve beyond N"},
        {Head({1, 0, 0, 3}).Curve(-1, 2, 0, 1, 1, {0, 5}, {0, 3}, 0).End().Text(), "ligne 6, colonnes 6-10 (TABLE 5, courbe 1, station FROM) : -1 hors limites (0 a 4)",
         "curve below 0"},
        {Head({1, 0, 0, 6}).Curve(3, 4, 1, 1, 1, {0, 5}, {0, 3}, 0).Curve(0, 1, 0, 1, 1, {0, 5}, {0, 3}, 0).End().Text(),
         "ligne 9, colonnes 11-15 (TABLE 5, courbes 1 et 2, station TO) : la station 1 precede la station 3", "blended pair running backwards"},
        {Head({1, 0, 0, 3}).Line(curveCard + DeckBuilder::I(2400) + DeckBuilder::I(0)).End().Text(),
         "ligne 6, colonnes 41-45 (TABLE 5, courbe 1, nombre de points) : 2400 hors limites", "too many points"},
        {Head({1, 0, 0, 3}).Line(curveCard + DeckBuilder::I(1200) + DeckBuilder::I(1)).End().Text(),
         "(TABLE 5, courbe 1, nombre de points) : 1200 hors limites (2300 apres symetrie)", "too many points after symmetry"},
        {Head({1, 0, 0, 3}).Line(curveCard + DeckBuilder::I(2) + DeckBuilder::I(0)).Text(), "fin du fichier",
         "deck cut inside a curve"},
    };
    // Table 2 held in the first problem: there is nothing to hold.
    DeckBuilder held("Titre", "");
    held.Problem(1, "Tenu").Control({0, 1, 0, 0, 0}, {0, 0, 0, 0}, 5, {0, 0, 0, 0, 0}).End();
    cases.push_back({held.Text(), "ligne 4, colonnes 11-15 (TABLE 1, conservation de la TABLE 2) : aucune donnee precedente a conserver", "held Table 2 without a previous problem"});

    for (const Case& c : cases) {
        RunOutput out = RunDeck(c.deck);
        EXPECT_EQ(out.status, qesh::kRunDeckError) << c.why;
        EXPECT_FALSE(out.message.empty()) << c.why;
        EXPECT_NE(out.listing.find(c.message), std::string::npos) << c.why << "\n" << LastLines(out.listing, 3);
        EXPECT_NE(LastLines(out.listing, 1).find("execution interrompue"), std::string::npos) << c.why;
        EXPECT_TRUE(out.stationTable.empty()) << c.why << ": no station table after a failure";
        EXPECT_TRUE(out.figure1.empty() && out.figure2.empty()) << c.why;
    }
}

// A deck ends at its problem card numbered 0 or blank in columns 1-5, whose columns 6 to 77 are a
// title (of letters or of digits), at a line that holds nothing but blanks, tabs or the end-of-file
// mark of old editors (as an empty line), at a card whose columns 1-5 hold no number ("FIN", "END":
// the problem card cannot be read there, and the run ends as at the end of the file, said in the
// listing), or at the end of the file. A deck without a problem computes nothing and is refused, as
// an empty one. Every card of Tables 1 to 5 leaves columns 1-5 blank (both writers of decks do), so a
// table card read as a problem card reads as the card numbered 0 left blank: one after the last
// problem, or one that a count of Table 1 short of its cards left, ended the deck with exit 0 and the
// card dropped. Such a card, blank in columns 1-5 with its columns 6 onwards reading as the numbers
// of a table card, and a card after the end that holds data (a problem numbered other than 0, a
// table card) are data no problem reads: refused, naming the line. A title, a typed 0 in columns
// 1-5 whatever follows it, words and further end cards are no such data; a card without a number
// that data follows is a damaged problem card, refused as it reads.
TEST(DeckErrors, EndsOfADeck)
{
    const std::string t = "Titre\nSecond titre\n";
    struct Case { std::string deck; const char* message; };
    const Case refused[] = {
        {"", "fin du fichier a la ligne 1"},
        {"   \n  \n     \n", "ligne 3 : le fichier ne contient aucun probleme"},
        {t, "le fichier ne contient aucun probleme"},
        {t + "00000\n", "ligne 3 : le fichier ne contient aucun probleme"},
        {t + "    0 fin\n", "ligne 3 : le fichier ne contient aucun probleme"},
        {t + "\t    \n", "ligne 3 : le fichier ne contient aucun probleme"},
        {t + "00000\n\n" + "     00004\n", "ligne 5 : donnees apres la carte de fin (numero de probleme 0 ou vide, ligne 3)"},
        {t + "    0     fin\n    1     Suite\n",
         "ligne 4 : donnees apres la carte de fin (numero de probleme 0 ou vide, ligne 3), que le calcul ne lit pas : "
         "\"    1     Suite\""},
        {t + "FIN\n", "ligne 3, colonnes 1-5 (carte de probleme) : \"FIN  \" n est pas un nombre valide"},
        {t + "FIN\n\n", "ligne 3, colonnes 1-5 (carte de probleme) : \"FIN  \" n est pas un nombre valide"},
    };
    for (const Case& c : refused) {
        RunOutput out = RunDeck(c.deck);
        EXPECT_EQ(out.status, qesh::kRunDeckError) << c.deck;
        EXPECT_NE(out.listing.find(c.message), std::string::npos) << c.deck << "\n" << out.listing;
        EXPECT_TRUE(out.stationTable.empty());
    }
    DeckBuilder deck("Titre", "");
    deck.Problem(1, "Seul")
        .Control({0, 0, 0, 0, 0}, {1, 0, 1, 0}, 5, {0, 0, 0, 0, 0})
        .Constants(2, 1.0, 10.0, 1e-9)
        .Stiffness(0, 2, 0, 10, 1, 1, 0, 0, 0);
    const RunOutput plain = RunDeck(deck.Text());
    ASSERT_EQ(plain.status, qesh::kRunOk) << "no final 0 card: " << plain.message;
    EXPECT_EQ(plain.problems.size(), 1u);
    // Every way of ending the deck runs as the deck that ends with the file: end cards with titles
    // (a blank number too), blank lines, tabs and the end-of-file mark after them or alone, CR LF.
    const char* const ends[] = {
        "00000\n",
        "    0     fin\n",
        "00000 Fin du fichier de donnees, calcul du 12/05/2024\n",
        "          FIN\n",
        "    0\tfin\n",
        "    0     1ere partie : 12.5 m\n",
        "    0     ------------------------------\n",
        "    0          +\n",
        "    0     fin\n\n   \n\t\n",
        "00000\n\n   \n\x1a\n",
        "    0\x1a\n",
        "    0     fin\x1a\n",
        "\t    \n",
        "\t",
        "\x1a",
        "  \t \x1a\n",
        "\n\n",
        "    0     fin\r\n\t\r\n",
        // A typed 0 is the end card whatever its title: no table card has a number in columns 1-5.
        "    0     1995\n",
        "00000     2024\n",
        "    0     12   0.5  1.000E+00\n",
        "    0    0    0    0    0    0    1    0    1    0    5\n",
        // After the end: titles, words, further end cards and empty lines hold no data.
        "    0     fin\n     Notes de calcul\n",
        "00000\n    0     1995\n\n",
        "00000\nCalcul du 12/05/2024\n",
        "    0\nFIN\n",
        "    0\r\nEND\r\n\x1a",
        "\nFIN\n",
    };
    for (const char* end : ends) {
        const RunOutput out = RunDeck(deck.Text() + end);
        ASSERT_EQ(out.status, qesh::kRunOk) << engines::io::VisibleText(end) << ": " << out.message;
        EXPECT_EQ(out.listing, plain.listing) << engines::io::VisibleText(end);
        EXPECT_EQ(out.stationTable, plain.stationTable) << engines::io::VisibleText(end);
        EXPECT_EQ(out.figure1, plain.figure1) << engines::io::VisibleText(end);
    }

    // A last card whose columns 1-5 hold no number ends the deck where it stands, as the end of the
    // file: the same run, with a notice in the listing, before its closing record, naming the line.
    struct Word { const char* end; const char* card; const char* field; };
    const Word words[] = {
        {"FIN\n", "FIN", "FIN  "},
        {"END\n", "END", "END  "},
        {"fin\n", "fin", "fin  "},
        {"FIN", "FIN", "FIN  "},
        {"FIN\r\n", "FIN", "FIN  "},
        {"FIN  \t\n", "FIN", "FIN  "},
        {"FIN\n\n   \n\t\n\x1a\n", "FIN", "FIN  "},
        {"FIN DU CALCUL\n", "FIN DU CALCUL", "FIN D"},
        {"FIN       1995\n", "FIN       1995", "FIN  "},
        {"FIN\nEND\n", "FIN", "FIN  "},
        {"END\n    0\n     Notes\n", "END", "END  "},
        {"*** fin des donnees ***\n", "*** fin des donnees ***", "*** f"},
    };
    const std::size_t closing = plain.listing.rfind("\r\n1\r\n");
    ASSERT_NE(closing, std::string::npos) << LastLines(plain.listing, 2);
    for (const Word& w : words) {
        const RunOutput out = RunDeck(deck.Text() + w.end);
        const std::string end = engines::io::VisibleText(w.end);
        ASSERT_EQ(out.status, qesh::kRunOk) << end << ": " << out.message;
        std::string listing = plain.listing;
        listing.insert(closing + 2, std::string(" ATTENTION : ligne 7 : fin des donnees a la carte \"") + w.card +
                                        "\", dont les colonnes 1-5 ne sont pas un numero de probleme (\"" + w.field +
                                        "\") ; aucune donnee ne la suit, le calcul s arrete la comme a la fin du fichier\r\n");
        EXPECT_EQ(out.listing, listing) << end;
        EXPECT_EQ(out.stationTable, plain.stationTable) << end;
        EXPECT_EQ(out.figure1, plain.figure1) << end;
        EXPECT_EQ(out.figure2, plain.figure2) << end;
    }
    // Data after such a card: it is a damaged problem card, refused as it reads.
    for (const char* after : {"    2     Suite\n", "FIN\n    2     Suite\n",
                              "\n     00002    0    0    0    0    1    0    1    0    5\n"}) {
        const RunOutput out = RunDeck(deck.Text() + "FIN\n" + after);
        EXPECT_EQ(out.status, qesh::kRunDeckError) << after;
        EXPECT_EQ(out.message, "Erreur de lecture des donnees, ligne 7, colonnes 1-5 (carte de probleme) : \"FIN  \" n est "
                               "pas un nombre valide")
            << after;
    }

    // A card of each table, or of curve multipliers, after the last problem: its columns 6 onwards
    // read as its numbers, with the card numbered 0 after it or without.
    using B = DeckBuilder;
    const std::string b5(5, ' '), b10(10, ' '), b30(30, ' ');
    const std::string tableCards[] = {
        b5 + B::I(0) + B::I(0) + B::I(0) + B::I(0) + B::I(0) + B::I(1) + B::I(0) + B::I(1) + B::I(0) + B::I(5),
        b5 + B::I(2) + b10 + B::R(1) + B::R(10) + B::R(1e-9),
        b5 + B::I(0) + b5 + B::I(1) + B::R(0.02),
        "        20   20     0.000E+0005.000E+020.000E+0000.000E+0000.000E+0000.000E+000",
        b5 + B::I(0) + B::I(2) + B::I(0) + B::R(1) + B::R(1e-3) + B::I(4) + B::I(1),
        b30 + "    0  500 1000 1000",
        b30 + "  0.0  0.5  1.0 1.25",
    };
    for (const std::string& card : tableCards) {
        for (const std::string& after : {std::string(), std::string("00000\n")}) {
            const RunOutput out = RunDeck(deck.Text() + card + "\n" + after);
            EXPECT_EQ(out.status, qesh::kRunDeckError) << card;
            EXPECT_EQ(out.message, "Erreur dans les donnees, ligne 7 : carte lue comme carte de fin (numero de probleme 0 "
                                   "ou vide en colonnes 1-5), dont les colonnes 6 et suivantes se lisent comme les "
                                   "nombres d une carte de table, que le calcul ne lit pas : \"" +
                                       card + "\" (une carte de table apres le dernier probleme, ou un nombre de "
                                              "cartes de la TABLE 1 trop petit plus haut)")
                << card;
        }
    }

    // A Table 1 that counts one card of Table 4 where there are three: the second (line 7) is read
    // as the next problem card, blank in its columns 1-5; with the card numbered 0 at the end or
    // without.
    DeckBuilder shortCount("Titre", "");
    shortCount.Problem(1, "Compte court")
        .Control({0, 0, 0, 0, 0}, {1, 0, 1, 0}, 0, {0, 0, 0, 0, 0})
        .Constants(4, 1.0, 1.0, 1.0)
        .Stiffness(0, 4, 0, 1.0, 0, 0, 0, 0, 0)
        .Stiffness(2, 2, 0, 0, 5.0, 0, 0, 0, 0)
        .Stiffness(4, 4, 0, 0, 1.0, 0, 0, 0, 0);
    for (const std::string& text : {shortCount.Text(), shortCount.Text() + "00000\n"}) {
        const RunOutput out = RunDeck(text);
        EXPECT_EQ(out.status, qesh::kRunDeckError);
        EXPECT_EQ(out.message.rfind("Erreur dans les donnees, ligne 7 : carte lue comme carte de fin", 0), 0u) << out.message;
        EXPECT_NE(out.message.find("\"     0000200002000000.0000E+005.0000E+00"), std::string::npos) << out.message;
    }
}

// The card format reads a numeric field left blank, or past the end of a short line, as 0: a
// person writing a deck by hand leaves zeros blank. Where 0 means nothing (no increment, an
// increment of no length, a curve without points or whose W all stand at 0), the value is refused
// blank or typed alike, naming line, columns, field and why; everywhere else a blank computes as
// the zero typed there (a station 0, a deflection 0, a first multiplier 0, E and B both 0, an
// allowable deflection or a closure tolerance of 0). A negative allowable deflection or tolerance,
// within which no deflection or no move could be, is refused, where its card is read or, held from
// a problem that did not iterate, where a problem first iterates on it.
TEST(DeckErrors, ABlankFieldReadsZeroWhichIsRefusedWhereItMeansNothing)
{
    const std::string b5(5, ' '), b10(10, ' ');
    auto run = [](const std::string& table1, const std::vector<std::string>& cards) {
        std::string deck = "Titre\n\n00001Zero\n" + table1 + "\n";
        for (const std::string& c : cards) deck += c + "\n";
        return RunDeck(deck + "00000\n");
    };
    using B = DeckBuilder;
    auto control = [](int c3, int c4, int c5, int iterations) {
        return "     " + B::I(0) + B::I(0) + B::I(0) + B::I(0) + B::I(0) + B::I(1) + B::I(c3) + B::I(c4) + B::I(c5) +
               B::I(iterations);
    };
    // Table 2 of N = 4, h = 1, the allowable deflection 1 and the tolerance 1E-6.
    const std::string t2 = b5 + B::I(4) + b10 + B::R(1) + B::R(1) + B::R(1e-6);
    const std::string q = std::string(30, ' ') + B::I(0) + B::I(5), w = std::string(30, ' ') + B::I(0) + B::I(1);
    auto curve = [&](const std::string& baseW, const std::string& points) {
        return b5 + B::I(0) + B::I(4) + B::I(0) + B::R(1) + baseW + points + B::I(0);
    };
    struct Refused { std::string table1; std::vector<std::string> blank, typed; const char* message; };
    const Refused refused[] = {
        {control(0, 0, 0, 5), {b5 + b5 + b10 + B::R(1) + B::R(1) + B::R(1)}, {b5 + B::I(0) + b10 + B::R(1) + B::R(1) + B::R(1)},
         "ligne 5, colonnes 6-10 (TABLE 2, nombre d increments) : doit etre compris entre 1 et 2300 (lu : 0)"},
        {control(0, 0, 0, 5), {b5 + B::I(4) + b10 + b10 + B::R(1) + B::R(1)}, {b5 + B::I(4) + b10 + B::R(0) + B::R(1) + B::R(1)},
         "ligne 5, colonnes 21-30 (TABLE 2, longueur des increments) : doit etre positive (lue : 0)"},
        // Negative values, which no blank reads.
        {control(0, 0, 0, 5), {}, {b5 + B::I(4) + b10 + B::R(1) + B::R(-0.1) + B::R(1)},
         "ligne 5, colonnes 31-40 (TABLE 2, deflexion maximale admissible) : doit etre positive ou nulle : toute "
         "deflexion la depasserait (lue : -0.1)"},
        {control(0, 0, 0, 5), {}, {b5 + B::I(4) + b10 + B::R(1) + B::R(1) + B::R(-1e-6)},
         "ligne 5, colonnes 41-50 (TABLE 2, tolerance de fermeture) : doit etre positive ou nulle : les iterations ne "
         "se fermeraient pas (lue : -1e-06)"},
        {control(0, 0, 3, 5), {t2, curve(B::R(1), b5), "", ""}, {t2, curve(B::R(1), B::I(0)), "", ""},
         "ligne 6, colonnes 41-45 (TABLE 5, courbe 1, nombre de points) : il faut au moins deux points"},
        {control(0, 0, 3, 5), {t2, curve(b10, B::I(2)), q, w}, {t2, curve(B::R(0), B::I(2)), q, w},
         "ligne 6, colonnes 31-40 (TABLE 5, courbe 1, BASE W) : nulle : tous les points de la courbe auraient W = 0"},
    };
    for (const Refused& c : refused) {
        for (const auto& cards : {c.blank, c.typed}) {
            if (cards.empty()) continue;
            RunOutput out = run(c.table1, cards);
            EXPECT_EQ(out.status, qesh::kRunDeckError) << c.message;
            EXPECT_EQ(out.message, std::string("Erreur dans les donnees, ") + c.message) << out.message;
        }
    }
    // Held by a second problem that iterates, from a first that did not: refused there, naming the
    // card that holds it.
    const std::string holdTable2 = "     " + B::I(0) + B::I(1) + B::I(0) + B::I(0) + B::I(0) + B::I(0) + B::I(0) +
                                   B::I(0) + B::I(0) + B::I(5);
    const RunOutput held = RunDeck("Titre\n\n00001Sans iterations\n" + control(0, 0, 0, 0) + "\n" + b5 + B::I(4) + b10 +
                                   B::R(1) + B::R(1) + B::R(-1e-6) + "\n00002Tenue\n" + holdTable2 + "\n00000\n");
    EXPECT_EQ(held.status, qesh::kRunDeckError);
    EXPECT_EQ(held.message, "Erreur dans les donnees, ligne 5, colonnes 41-50 (TABLE 2, tolerance de fermeture) : doit "
                            "etre positive ou nulle : les iterations ne se fermeraient pas (lue : -1e-06)");
    // Blank where 0 is a value: the same run as the zero typed. A spring of 1 on the stations 0 to
    // 4 and a load of 1 at station 2, or a curve of Q = 5 W from W = 0.
    const std::string springs = b5 + B::I(0) + B::I(4) + B::I(0) + B::R(1) + B::R(0) + B::R(1);
    const std::string load = b5 + B::I(2) + B::I(2) + B::I(0) + B::R(0) + B::R(1);
    struct Same { std::string table1; std::vector<std::string> blank, typed; const char* why; };
    const Same same[] = {
        {control(1, 2, 0, 5), {t2, b5 + b5 + b5 + B::I(1) + b10, springs, load},
         {t2, b5 + B::I(0) + b5 + B::I(1) + B::R(0), springs, load}, "a deflection of 0 at station 0, left blank"},
        {control(0, 2, 0, 5), {t2, b5 + b5 + B::I(4) + B::I(0) + B::R(1) + b10 + B::R(1), b5 + B::I(2) + B::I(2) + b5 + b10 + B::R(1)},
         {t2, springs, load}, "FROM 0, REF 0 and values 0 left blank"},
        {control(0, 0, 3, 5), {t2, curve(B::R(1), B::I(2)), std::string(30, ' ') + b5 + B::I(5), std::string(30, ' ') + b5 + B::I(1)},
         {t2, curve(B::R(1), B::I(2)), q, w}, "the first multipliers 0 left blank"},
        {control(0, 0, 0, 0), {b5 + B::I(4) + b10 + B::R(1)}, {b5 + B::I(4) + b10 + B::R(1) + B::R(0) + B::R(0) + B::R(0) + B::R(0)},
         "no iterations: the allowable deflection, the tolerance, E and B left off the line"},
        {control(0, 2, 0, 5), {b5 + B::I(4) + b10 + B::R(1) + B::R(1), springs, load},
         {b5 + B::I(4) + b10 + B::R(1) + B::R(1) + B::R(0), springs, load}, "a closure tolerance of 0 left off the line"},
        {control(0, 1, 0, 5), {b5 + B::I(4) + b10 + B::R(1) + b10 + B::R(1e-6), springs},
         {b5 + B::I(4) + b10 + B::R(1) + B::R(0) + B::R(1e-6), springs}, "an allowable deflection of 0, no load"},
    };
    for (const Same& c : same) {
        const RunOutput blank = run(c.table1, c.blank);
        const RunOutput typed = run(c.table1, c.typed);
        ASSERT_EQ(typed.status, qesh::kRunOk) << c.why << ": " << typed.message;
        EXPECT_EQ(blank.status, qesh::kRunOk) << c.why << ": " << blank.message;
        EXPECT_EQ(blank.stationTable, typed.stationTable) << c.why;
        EXPECT_FALSE(blank.stationTable.empty()) << c.why;
    }
}

namespace {

// The sample with line `line` (from 1) replaced.
std::string WithLine(std::string deck, int line, const std::string& text)
{
    std::size_t at = 0;
    for (int l = 1; l < line; ++l) at = deck.find('\n', at) + 1;
    return deck.replace(at, deck.find('\n', at) - at, text);
}

}  // namespace

// The shipped decks edited as a user would: what each run says.
TEST(DeckErrors, SampleDecksEditedByHand)
{
    const std::string pile = qesh::test::ExampleDeck("pieu-deplacement-impose.bqt");
    const std::string b30(30, ' ');
    // The last multiplier 10000, five digits as its field holds: written whole in the listing,
    // where it was "600.00*******".
    RunOutput out = RunDeck(WithLine(pile, 9, b30 + "    0  300  60010000"), qesh::test::NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    EXPECT_NE(out.listing.find("     QC           0.00 300.00 600.00 10000.00\r\n"), std::string::npos);
    EXPECT_EQ(out.listing.find("****"), out.listing.find("***** SOLUTION")) << "no field of asterisks";

    // The same typed one column right: the field reads 1000, and the 0 past it is said (it was
    // taken for the fill of the card).
    out = RunDeck(WithLine(pile, 9, b30 + "    0  300  600 10000"), qesh::test::NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    EXPECT_NE(out.listing.find(" ATTENTION : ligne 9 (TABLE 5) : donnees non lues hors des colonnes des champs \"0\""),
              std::string::npos);
    EXPECT_NE(out.listing.find("     QC           0.00 300.00 600.00 1000.00\r\n"), std::string::npos);

    // A Table 4 value beyond single precision, which the figures read: refused at its card and
    // field, where the message named a line of the figure.
    const std::string footing = qesh::test::ExampleDeck("semelle-phases.bqt");
    out = RunDeck(WithLine(footing, 7, "        10   10     0.000E+000 1.0E+39  0.000E+0000.000E+0000.000E+0000.000E+000"));
    EXPECT_EQ(out.status, qesh::kRunDeckError);
    EXPECT_EQ(out.message, "Erreur dans les donnees, ligne 7, colonnes 31-40 (TABLE 4, carte 2, Q) : la valeur 1e+39 a la "
                           "station 10 depasse la simple precision des figures (3.4E+38)");
}
