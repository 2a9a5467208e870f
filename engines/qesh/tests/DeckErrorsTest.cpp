#include <gtest/gtest.h>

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
    auto table2 = [](const std::string& field) { return "     00004" + std::string(10, ' ') + field + "\n"; };
    const std::string curveCard = "     " + DeckBuilder::I(0) + DeckBuilder::I(4) + DeckBuilder::I(0) + DeckBuilder::R(1) +
                                  DeckBuilder::R(1);
    std::vector<Case> cases = {
        {"", "fin du fichier a la ligne 1", "empty deck"},
        {t + p, "fin du fichier a la ligne 5 (TABLE 2 attendue)", "the deck stops after Table 1"},
        {t + "abcdeProbleme\n", "ligne 3, colonnes 1-5 (carte de probleme) : \"abcde\"", "problem number not a number"},
        {t + p + table2(" 1.2.3E+00"), "ligne 5, colonnes 21-30 (TABLE 2) : \" 1.2.3E+00\"", "malformed real"},
        {t + p + "     02301" + std::string(10, ' ') + DeckBuilder::R(1) + "\n", "Le nombre d increments est limite a 2300",
         "increment limit"},
        {t + p + "     00000" + std::string(10, ' ') + DeckBuilder::R(1) + "\n",
         "le nombre d increments doit etre compris entre 1 et 2300", "N = 0"},
        {t + p + table2(DeckBuilder::R(0)), "la longueur des increments doit etre positive", "h = 0"},
        {t + p + table2(DeckBuilder::R(-1)), "la longueur des increments doit etre positive", "h < 0"},
        {Head({1, 2301, 0, 0}).Text(), "Le nombre de conditions imposees est limite a 2300", "Table 3 storage"},
        {Head({1, 0, 0, 3 * 2301}).Text(), "est limite a 2300", "Table 5 storage"},
        {Head({1, 0, 0, 0}, {0, 6, 0, 0, 0}).End().Text(), "station de controle 6 hors limites (-1 a 5)", "monitor beyond N+1"},
        {Head({1, 0, 0, 0}, {-2, 0, 0, 0, 0}).End().Text(), "station de controle -2 hors limites", "monitor below -1"},
        {Head({1, 1, 0, 0}).Specified(6, 1, 0, 0).End().Text(), "TABLE 3, carte 1 : station 6 hors limites (-1 a 5)",
         "deflection beyond N+1"},
        {Head({1, 1, 0, 0}).Specified(5, 2, 0, 0).End().Text(), "TABLE 3, carte 1 : station 5 hors limites (0 a 4)",
         "slope touching N+2"},
        {Head({1, 1, 0, 0}).Specified(-1, 3, 0, 0).End().Text(), "station -1 hors limites (0 a 4)", "slope touching -2"},
        {Head({1, 1, 0, 0}).Specified(99999, 2, 0, 0).End().Text(), "station 99999 hors limites", "far beyond the arrays"},
        {Head({1, 1, 0, 0}).Specified(-9999, 1, 0, 0).End().Text(), "station -9999 hors limites", "far below the arrays"},
        {Head({1, 0, 1, 0}).Stiffness(0, 6, 0, 1, 0, 0, 0, 0, 0).End().Text(), "TABLE 4, carte 1 : station 6 hors limites",
         "range beyond N+1"},
        {Head({1, 0, 1, 0}).Stiffness(3, 2, 0, 1, 0, 0, 0, 0, 0).End().Text(), "la station 2 precede la station 3",
         "TO below FROM"},
        {Head({1, 0, 2, 0}).Stiffness(3, 0, 1, 1, 0, 0, 0, 0, 0).Stiffness(0, 1, 0, 1, 0, 0, 0, 0, 0).End().Text(),
         "TABLE 4, carte 2 : la station 1 precede la station 3", "varying range running backwards"},
        {Head({1, 0, 0, 3}).Curve(0, 4, 0, 1, 1, {5}, {1}, 0).End().Text(), "TABLE 5, courbe 1 : il faut au moins deux points",
         "one point"},
        {Head({1, 0, 0, 3}).Curve(0, 4, 0, 1, 1, {0, 5}, {2, 2}, 0).End().Text(),
         "le premier et le dernier segment doivent avoir des valeurs de W distinctes", "equal W at the ends"},
        {Head({1, 0, 0, 3}).Curve(0, 4, 0, 1, 1, {0}, {0}, 1).End().Text(),
         "le premier et le dernier segment", "symmetric curve of the origin alone"},
        {Head({1, 0, 0, 3}).Curve(0, 4, 0, 1, 1, {0, 5, 6}, {0, 3, 2}, 0).End().Text(), "les valeurs de W doivent croitre",
         "W decreasing"},
        {Head({1, 0, 0, 3}).Curve(0, 4, 0, 1, -1, {0, 5}, {0, 3}, 0).End().Text(), "les valeurs de W doivent croitre",
         "a negative BASE W reverses the points"},
        {Head({1, 0, 0, 3}).Curve(2, 5, 0, 1, 1, {0, 5}, {0, 3}, 0).End().Text(), "TABLE 5, courbe 1 : station 5 hors limites (0 a 4)",
         "curve beyond N"},
        {Head({1, 0, 0, 3}).Curve(-1, 2, 0, 1, 1, {0, 5}, {0, 3}, 0).End().Text(), "station -1 hors limites (0 a 4)",
         "curve below 0"},
        {Head({1, 0, 0, 6}).Curve(3, 4, 1, 1, 1, {0, 5}, {0, 3}, 0).Curve(0, 1, 0, 1, 1, {0, 5}, {0, 3}, 0).End().Text(),
         "TABLE 5, courbes 1 et 2 : la station 1 precede la station 3", "blended pair running backwards"},
        {Head({1, 0, 0, 3}).Line(curveCard + DeckBuilder::I(2400) + DeckBuilder::I(0)).End().Text(),
         "nombre de points 2400 hors limites", "too many points"},
        {Head({1, 0, 0, 3}).Line(curveCard + DeckBuilder::I(1200) + DeckBuilder::I(1)).End().Text(),
         "nombre de points 1200 hors limites (2300 apres symetrie)", "too many points after symmetry"},
        {Head({1, 0, 0, 3}).Line(curveCard + DeckBuilder::I(2) + DeckBuilder::I(0)).Text(), "fin du fichier",
         "deck cut inside a curve"},
    };
    // Table 2 held in the first problem: there is nothing to hold.
    DeckBuilder held("Titre", "");
    held.Problem(1, "Tenu").Control({0, 1, 0, 0, 0}, {0, 0, 0, 0}, 5, {0, 0, 0, 0, 0}).End();
    cases.push_back({held.Text(), "TABLE 2 : aucune donnee precedente a conserver", "held Table 2 without a previous problem"});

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

TEST(DeckErrors, NormalEndsOfADeck)
{
    // Title lines alone, a problem card 0, or the end of the file after a problem: normal
    // end with the closing record.
    const std::string t = "Titre\nSecond titre\n";
    for (const std::string& deck : {t, t + "00000\n", t + "\n", t + "    0 fin\n"}) {
        RunOutput out = RunDeck(deck);
        EXPECT_EQ(out.status, qesh::kRunOk) << deck;
        EXPECT_EQ(out.listing, "1\r\n") << deck;
        EXPECT_TRUE(out.problems.empty());
    }
    DeckBuilder deck("Titre", "");
    deck.Problem(1, "Seul").Control({0, 0, 0, 0, 0}, {1, 0, 0, 0}, 0, {0, 0, 0, 0, 0}).Constants(2, 1.0, 1.0, 1.0);
    RunOutput out = RunDeck(deck.Text());
    EXPECT_EQ(out.status, qesh::kRunOk) << "no final 0 card";
    EXPECT_EQ(out.problems.size(), 1u);
}
