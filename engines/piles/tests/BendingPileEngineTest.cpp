#include "engines/piles/BendingPileEngine.h"
#include "engines/piles/EngineFrame.h"
#include "engines/piles/tests/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace piles {
namespace {

using test::count_lines;
using test::find_line;
using test::number_at;

test::EngineRunResult run_corvex(const std::string& deckText, int trace = 0) {
    engines::io::RecordSource deck(deckText);
    engines::io::RecordList listing, dep, mom;
    test::EngineRunResult r;
    r.status = bending_piles_main(deck, listing, &dep, &mom, trace);
    r.listing = listing.records;
    r.second = dep.records;
    r.third = mom.records;
    return r;
}

// Two problems as the pile design program writes them: a pile under a head moment, an uplift
// force and a soil movement that reaches the ultimate pressure at three stations; then a pile
// under a head force alone for three inertia values, whose rows use 0 for "as the row above"
// (in the first row: a unit modulus and no pressure limit).
const char* const kDeck = R"(  Pieu sous poussee laterale 
60.000000 300000.000000 2000.000000 -50000.000000 100000.000000
636172 636172 1
8
0.000000 2.000000 3.000000 0.300000
100.000000 1.500000 0.000000 0.000000
200.000000 1.000000 0.000000 0.000000
300.000000 0.500000 0.000000 0.600000
400.000000 0.000000 0.000000 0.000000
500.000000 0.000000 0.000000 0.000000
600.000000 0.000000 0.000000 0.000000
700.000000 0.000000 0.000000 0.000000
  Pieu sous effort en tete 
60 300000 5000 0 0
300000 700000 200000
6
0 0 0 0
100 0 2 0
200 0 0 0
300 0 0 0
400 0 0 0
500 0 0 0
)";

// The station lines, from tests/reference/corvex_cases.py (the equations solved by Gaussian
// elimination in double precision, printed with Python's %7.2f, %7.4f and %10.2E).
const std::vector<std::string> kProblem1Stations = {
    "    0.00   2.0000  3.00E+00  3.00E-01  1.87E+00 -3.00E-01  7.58E+02  1.00E+05",
    "  Pu A ETE ATTEINTE A LA STATION CI-DESSUS",
    "  100.00   1.5000  3.00E+00  3.00E-01  1.45E+00 -1.58E-01  8.15E+02  3.54E+05",
    "  200.00   1.0000  3.00E+00  3.00E-01  1.04E+00  1.19E-01 -8.24E+02  6.90E+05",
    "  300.00   0.5000  3.00E+00  6.00E-01  6.68E-01  5.05E-01 -2.74E+03  9.46E+05",
    "  LE MOMENT EST MAXIMUM A LA STATION CI-DESSUS",
    "  400.00   0.0000  3.00E+00  6.00E-01  3.47E-01  6.00E-01 -3.13E+03  9.31E+05",
    "  Pu A ETE ATTEINTE A LA STATION CI-DESSUS",
    "  500.00   0.0000  3.00E+00  6.00E-01  7.38E-02  2.21E-01 -9.83E+02  6.05E+05",
    "  600.00   0.0000  3.00E+00  6.00E-01 -1.67E-01 -5.02E-01  2.39E+03  1.83E+05",
    "  700.00   0.0000  3.00E+00  6.00E-01 -3.99E-01 -6.00E-01  1.70E+03  0.00E+00",
    "  Pu A ETE ATTEINTE A LA STATION CI-DESSUS",
};
const std::vector<std::string> kProblem2Stations500000 = {
    "    0.00   0.0000  1.00E+00  2.00E+22  4.59E-01  4.59E-01 -1.50E+03  0.00E+00",
    "  100.00   0.0000  2.00E+00  2.00E+22  2.90E-01  5.81E-01 -3.07E+03  3.50E+05",
    "  200.00   0.0000  2.00E+00  2.00E+22  1.45E-01  2.91E-01 -1.80E+03  3.93E+05",
    "  LE MOMENT EST MAXIMUM A LA STATION CI-DESSUS",
    "  300.00   0.0000  2.00E+00  2.00E+22  2.67E-02  5.34E-02 -3.54E+02  2.56E+05",
    "  400.00   0.0000  2.00E+00  2.00E+22 -7.50E-02 -1.50E-01  8.89E+02  8.35E+04",
    "  500.00   0.0000  2.00E+00  2.00E+22 -1.71E-01 -3.42E-01  8.35E+02  0.00E+00",
};

// The second value of a free-form record, read as the pile design program reads it: columns
// 26-45 times 10 to the power in columns 47-50 when column 46 holds the exponent letter,
// else columns 26-50.
double second_value(const std::string& record) {
    if (record.size() >= 46 && (record[45] == 'E' || record[45] == 'e'))
        return number_at(record, 26, 45) * std::pow(10.0, number_at(record, 47, 50));
    return number_at(record, 26, 50);
}

TEST(BendingPileEngine, ListingAndResultFilesOfTwoProblems) {
    const test::EngineRunResult r = run_corvex(kDeck);
    ASSERT_EQ(r.status, kExitSuccess);
    const std::vector<std::string>& l = r.listing;
    EXPECT_EQ(l[0], " ");
    EXPECT_EQ(l[3], "               ______________________________________");
    EXPECT_EQ(l[4], "               CALCUL DES PIEUX SOLLICITES EN FLEXION");
    EXPECT_EQ(l[5], "                 PAR LES COUCHES QU ILS TRAVERSENT");
    EXPECT_EQ(count_lines(l, "CALCUL DES PIEUX SOLLICITES EN FLEXION"), 1) << "the header comes once per run";
    // The title is the record's first 78 columns, after one blank.
    const int title = find_line(l, "Pieu sous poussee laterale");
    EXPECT_EQ(l[title], "   Pieu sous poussee laterale" + std::string(50, ' '));
    EXPECT_EQ(l[title + 4], "");
    const int data = find_line(l, " DIAMETRE DU PIEU");
    EXPECT_EQ(l[data], " DIAMETRE DU PIEU         :     60.00 CM");
    EXPECT_EQ(l[data + 1], " MODULE DU PIEU           :  3.00E+05 KG/CM2");
    EXPECT_EQ(l[data + 2], " MOMENT D INERTIE DU PIEU :  6.36E+05 CM4");
    EXPECT_EQ(l[data + 4], " CHARGE VERTICALE         : -5.00E+04 KG");
    EXPECT_EQ(l[data + 5], " MOMENT DE FLEXION        :  1.00E+05 KG*CM");
    EXPECT_EQ(l[data + 6], " MOMENT D INERTIE DU PIEU :  6.36E+05 CM4");
    const int head = find_line(l, "     X          Y       ES       CP        SOLY");
    EXPECT_EQ(head, data + 14);
    EXPECT_EQ(l[head + 1], "    CM         CM     KG/CM3    KG/CM2      CM      KG/CM2      KG     KG*CM");
    for (std::size_t k = 0; k < kProblem1Stations.size(); ++k)
        EXPECT_EQ(l[head + 5 + k], kProblem1Stations[k]) << "line " << k;

    // Problem 2: three inertia values (300000 to 700000 by 200000); the second one's table.
    EXPECT_EQ(count_lines(l, " MOMENT D INERTIE DU PIEU :"), 2 * 4);
    const int second = find_line(l, " MOMENT D INERTIE DU PIEU :  5.00E+05 CM4");
    const int table2 = find_line(l, "     X          Y", second);
    for (std::size_t k = 0; k < kProblem2Stations500000.size(); ++k)
        EXPECT_EQ(l[table2 + 5 + k], kProblem2Stations500000[k]) << "line " << k;

    // Result files: one record per station and inertia value, blocks one after the other.
    ASSERT_EQ(r.second.size(), 8u + 3 * 6u);
    ASSERT_EQ(r.third.size(), r.second.size());
    const double soly1[] = {1.87321407039489,  1.44718985641332,   1.03972202772306,   0.668433692567523,
                            0.346727689447286, 0.0737815099184006, -0.167468610410006, -0.399150450352294};
    const double mt1[] = {100000,          354151.582306387, 690491.422829174, 946286.740066771,
                          930589.03481273, 604924.3612106,   182612.162093944, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(second_value(r.second[i]), soly1[i], 1e-12 * (1 + std::fabs(soly1[i]))) << r.second[i];
        EXPECT_NEAR(second_value(r.third[i]), mt1[i], 1e-12 * mt1[i] + 1e-9) << r.third[i];
        EXPECT_NEAR(number_at(r.second[i], 1, 25), 100.0 * i, 1e-9);
    }
    // Problem 2, I = 700000, station 5: -0.0758823954786033 cm, written in exponent form with
    // the letter in column 46; the moment 86657.8178276083 kg.cm there, none at the free toe.
    EXPECT_EQ(r.second[8 + 12 + 4].size(), 50u);
    EXPECT_EQ(r.second[8 + 12 + 4][45], 'E');
    EXPECT_NEAR(second_value(r.second[8 + 12 + 4]), -0.0758823954786033, 1e-14);
    EXPECT_NEAR(second_value(r.third[8 + 12 + 4]), 86657.8178276083, 1e-8);
    EXPECT_EQ(second_value(r.third[8 + 12 + 5]), 0.0);
}

// A 0 for ES or CP takes the value of the row above (above the first row: 1 and 2E+22): the
// listing says which stations took which value, one line for a run of them. In kDeck: problem 1
// gives ES 3 and CP 0.3 at station 1 (line 5) and CP 0.6 at station 4 (line 8); problem 2 gives
// ES 2 at station 2 (line 18) and never a CP.
TEST(BendingPileEngine, ZeroModuliAndPressuresTakeTheRowAboveAndAreSaid) {
    const test::EngineRunResult r = run_corvex(kDeck);
    ASSERT_EQ(r.status, kExitSuccess);
    const std::vector<std::string> said = {
        " ATTENTION : LIGNES 6 A 7, STATIONS 2 A 3 : CP = 0, PRIS EGAL A 0.3 (VALEUR DE LA STATION 1)",
        " ATTENTION : LIGNES 6 A 12, STATIONS 2 A 8 : ES = 0, PRIS EGAL A 3 (VALEUR DE LA STATION 1)",
        " ATTENTION : LIGNES 9 A 12, STATIONS 5 A 8 : CP = 0, PRIS EGAL A 0.6 (VALEUR DE LA STATION 4)",
        " ATTENTION : LIGNE 17, STATION 1 : ES = 0, PRIS EGAL A 1 (VALEUR AU-DESSUS DE LA PREMIERE STATION)",
        " ATTENTION : LIGNES 19 A 22, STATIONS 3 A 6 : ES = 0, PRIS EGAL A 2 (VALEUR DE LA STATION 2)",
        " ATTENTION : LIGNES 17 A 22, STATIONS 1 A 6 : CP = 0, PRIS EGAL A 2E+22 (VALEUR AU-DESSUS DE LA PREMIERE "
        "STATION)",
    };
    std::vector<std::string> notes;
    for (const std::string& line : r.listing)
        if (line.find("ATTENTION") != std::string::npos)
            notes.push_back(line);
    EXPECT_EQ(notes, said);
}

// A value too wide for its column is written whole after a blank, never as a field of asterisks:
// a soil movement of 120 cm in the F7.4 of Y.
TEST(BendingPileEngine, ValuesTooWideForTheirColumnsAreWrittenWhole) {
    const test::EngineRunResult r =
        run_corvex("  Large\n60 300000 5000 0 0\n636172 0 0\n2\n0 120 2 1000\n100 0 2 1000\n");
    ASSERT_EQ(r.status, kExitSuccess);
    const int head = find_line(r.listing, "     X          Y");
    ASSERT_GE(head, 0);
    EXPECT_EQ(r.listing[head + 5].substr(0, 19), "    0.00   120.0000");
    for (const std::string& line : r.listing)
        EXPECT_EQ(line.find("**"), std::string::npos) << line;
}

TEST(BendingPileEngine, FailuresAreReportedAndTheRunGoesOn) {
    // An ultimate pressure of 0.01 kg/cm2 against 5 t: every station yields (unstable); then a
    // problem that does not converge in 50 passes; then a pile without stiffness below its head
    // (modulus 0 and a soil reaction of 1e-300 under the first station): a matrix singular to
    // rounding, whose exact pivots are not zero.
    const std::string deck = R"(  Instable
60 300000 5000 0 0
636172 0 0
3
0 0 2 0.01
100 0 0 0
200 0 0 0
  Sans convergence
60 300000 20000 20000 0
10000 0 1
5
0 -0.2 2.9 1.67
100 -1.2 3.2 1.87
200 1.4 1.3 1.93
300 1.4 1.3 0.57
400 -1.2 0.7 1.96
  Singulier
60 0 5000 0 0
0 0 1
3
0 0 1 1
100 0 1e-300 1
200 0 1e-300 1
)";
    const test::EngineRunResult r = run_corvex(deck);
    EXPECT_EQ(r.status, kExitFailures);
    const std::vector<std::string>& l = r.listing;
    const int unstable = find_line(l, "LE SYSTEME EST INSTABLE");
    ASSERT_GE(unstable, 0);
    EXPECT_EQ(l[unstable], std::string(25, ' ') + "LE SYSTEME EST INSTABLE ");
    // Every station marked, no displacement computed, no largest moment; then the four stations
    // of the second problem whose last pass exceeds their yield displacement (all but the third,
    // tests/reference/corvex_reference.py).
    EXPECT_EQ(count_lines(l, "Pu A ETE ATTEINTE"), 3 + 4);
    EXPECT_EQ(l[unstable + 8], "    0.00   0.0000  2.00E+00  1.00E-02  0.00E+00  0.00E+00  0.00E+00  0.00E+00");
    const int noConvergence = find_line(l, "LE NOMBRE MAXI D'ITERATIONS A ETE DEPASSE");
    ASSERT_GT(noConvergence, unstable);
    EXPECT_EQ(l[noConvergence], std::string(30, ' ') + " LE NOMBRE MAXI D'ITERATIONS A ETE DEPASSE ");
    EXPECT_GT(find_line(l, "LA MATRICE DU SYSTEME EST SINGULIERE"), noConvergence);
    EXPECT_EQ(r.second.size(), 3u + 5u + 3u) << "every block keeps its place in the result files";
}

TEST(BendingPileEngine, RefusedDecksStopWithAMessage) {
    const std::string head = "  Essai\n60 300000 5000 0 0\n";
    struct Case {
        const char* why;
        std::string deck;
        const char* message;
        int status;
    };
    const Case cases[] = {
        {"third depth off the spacing by 0.002", head + "636172 0 0\n3\n0 0 2 0\n100 0 0 0\n200.002 0 0 0\n",
         " MAUVAIS INTERVALLE LIGNE 7, Z DE LA STATION 3 : 200.002, A 100.002 DE LA STATION AU-DESSUS AU LIEU DU PAS "
         "DE 100", kExitStopped},
        {"depths going up", head + "636172 0 0\n2\n100 0 2 0\n0 0 0 0\n",
         " MAUVAIS INTERVALLE LIGNE 6, Z DE LA STATION 2 : 0, PAS AU-DESSOUS DE LA STATION 1 (100)", kExitStopped},
        {"one station", head + "636172 0 0\n1\n0 0 2 0\n100 0 0 0\n",
         " LIGNE 4, NOMBRE DE STATIONS N : 1 HORS DES LIMITES 2 A 1000", kExitStopped},
        {"1001 stations", head + "636172 0 0\n1001\n", " LIGNE 4, NOMBRE DE STATIONS N : 1001 HORS DES LIMITES 2 A 1000",
         kExitStopped},
        {"negative inertia step", head + "636172 700000 -1\n2\n0 0 2 0\n100 0 0 0\n",
         " LIGNE 3, PAS DES MOMENTS D INERTIE DI : -1 NEGATIF", kExitStopped},
        {"inertia beyond 32 bits", head + "3e9 0 0\n2\n0 0 2 0\n100 0 0 0\n",
         " LIGNE 3, MOMENT D INERTIE I1 : 3e+09 HORS DES LIMITES 0 A 2147483647 CM4", kExitStopped},
        {"101 inertia values", head + "1000 1100 1\n2\n0 0 2 0\n100 0 0 0\n",
         " LIGNE 3, I1, I2 ET DI : 101 MOMENTS D INERTIE A CALCULER : 100 AU PLUS", kExitStopped},
        {"cut in the station table", head + "636172 0 0\n3\n0 0 2 0\n100 0 0 0\n",
         " Fin du fichier de donnees ligne 7 en lisant UNE STATION (Z, Y, ES, CP) (Z) : donnees incompletes",
         kExitStopped},
        {"text for a number", "  Essai\n60 300000 cinq 0 0\n",
         " Valeur illisible ligne 2 en lisant D, EP, H, V ET M0 (H) : \"cinq\"", kExitStopped},
        {"a real station count", head + "636172 0 0\n3.5\n", " Valeur illisible ligne 4 en lisant LE NOMBRE DE STATIONS",
         kExitStopped},
        // Numbers written whole but beyond the machine's doubles or integers: said so, not unreadable.
        {"a modulus of 1E+400", "  Essai\n60 1E+400 5000 0 0\n",
         " Valeur hors des limites de la machine ligne 2 en lisant D, EP, H, V ET M0 (EP) : \"1E+400\"", kExitStopped},
        {"a station count beyond the integers", head + "636172 0 0\n99999999999\n",
         " Valeur hors des limites de la machine ligne 4 en lisant LE NOMBRE DE STATIONS (N) : \"99999999999\"",
         kExitStopped},
        // A value the deck does not give, a count of no value.
        {"an empty field", "  Essai\n60, 300000, , 0, 0\n",
         " Valeur absente ligne 2 en lisant D, EP, H, V ET M0 (H) : une virgule sans valeur", kExitStopped},
        {"a repeat count of 0", head + "636172 0 0\n2\n0 0 2 0\n100 0*0 2 0\n",
         " Facteur de repetition inferieur a 1 ligne 6 en lisant UNE STATION (Z, Y, ES, CP) (Y) : \"0*0\"",
         kExitStopped},
        // Lines left after the stations counted are read as a second problem, which they do not make:
        // the refusal says where that problem starts.
        {"a station more than counted", head + "636172 0 0\n2\n0 0 2 0\n100 0 0 0\n200 0 0 0\n",
         " Fin du fichier de donnees ligne 8 en lisant D, EP, H, V ET M0 (D) : donnees incompletes (probleme 2, "
         "commence ligne 7)",
         kExitStopped},
    };
    for (const Case& c : cases) {
        const test::EngineRunResult r = run_corvex(c.deck);
        EXPECT_EQ(r.status, c.status) << c.why;
        ASSERT_FALSE(r.listing.empty()) << c.why;
        EXPECT_EQ(r.listing.back().rfind(c.message, 0), 0u) << c.why << ": " << r.listing.back();
    }
    // 0.0005 off the spacing is within the tolerance of 0.001.
    const test::EngineRunResult accepted = run_corvex(head + "636172 0 0\n3\n0 0 2 0\n100 0 0 0\n200.0005 0 0 0\n");
    EXPECT_EQ(accepted.status, kExitSuccess);
    EXPECT_EQ(find_line(accepted.listing, "MAUVAIS INTERVALLE"), -1);
    // Blank lines after the last problem end the deck.
    EXPECT_EQ(run_corvex(head + "636172 0 0\n2\n0 0 2 0\n100 0 0 0\n\n  \n").status, kExitSuccess);
}

TEST(BendingPileEngine, TracePrints) {
    const test::EngineRunResult r = run_corvex(R"(  Trace
60 300000 5000 0 0
636172 0 0
2
0 0 2 0
100 0 0 0
)",
                                               3);
    const std::vector<std::string>& l = r.listing;
    for (const char* name : {"   X", "COEF", "   C", "SLY1", "SOLY", "SGMA"})
        EXPECT_GE(find_line(l, std::string("     ") + name), 0) << name;
    // The system matrix before and after its inversion.
    EXPECT_EQ(std::count(l.begin(), l.end(), "        C"), 2);
    int c = 0;
    while (c < static_cast<int>(l.size()) && l[c] != "        C")
        ++c;
    ASSERT_LT(c, static_cast<int>(l.size()));
    EXPECT_EQ(l[c + 2], "    COLONNE             1           2");
    // The row number in I3, then the values in E12.6 (0.dddddd E+ee fills the 12 columns).
    EXPECT_EQ(l[c + 3].substr(0, 13), "    LIGNE   1");
    EXPECT_EQ(l[c + 3].size(), 13u + 24u);
    EXPECT_EQ(l[c + 3].substr(13, 12).find('E'), 8u);
}

}  // namespace
}  // namespace piles
