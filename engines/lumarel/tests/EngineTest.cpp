// Whole runs of the engine: input file in, listing and result numbers out, exit status.
#include "engines/lumarel/LumarelEngine.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <csignal>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace lumarel {
namespace {

// Ground at 10 m, water at 6 m, gw = 10; sub-layers down to 8, 5 and 1 m; soil 1: gamma 18,
// e0 1.0, Cc 0.3, Cs 0.05; soil 2: gamma 20, e0 0.8, Cc 0.2, Cs 0.04; sub-layer 2 of soil 2 with
// Pp = 150 kPa. One layer drained on both faces; sub-layers 1 and 3 listed.
std::string SoilData(const std::string& general = "1, 3, 2, 10.0, 6.0, 10.0, 2,", const std::string& listed = "1, 3,") {
    return "Etude de controle\n" + general +
           "\n"
           "1, 8.0000000000, 1, 0.0000000000,\n"
           "2, 5.0000000000, 2, 150.0000000000,\n"
           "3, 1.0000000000, 1, 0.0000000000,\n"
           "1, 1, 4, 2,\n"
           "1, 18.0, 1.0, 0.3, 0.05, 0.00000010000000000000, 0.00000030000000000000,\n"
           "2, 20.0, 0.8, 0.2, 0.04, 0.00000010000000000000, 0.00000030000000000000,\n" +
           listed + "\n";
}

// The result file as rows of numbers.
std::vector<std::vector<double>> Numbers(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<double> row;
        std::istringstream fields(line);
        std::string field;
        while (fields >> field) {
            double v = 0.0;
            EXPECT_TRUE(platform::ParseDouble(field, v)) << field;
            row.push_back(v);
        }
        rows.push_back(row);
    }
    return rows;
}

void ExpectRow(const std::vector<double>& row, const std::vector<double>& expected, double tolerance,
               const char* what) {
    ASSERT_EQ(row.size(), expected.size()) << what;
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_NEAR(row[i], expected[i], tolerance * std::max(1.0, std::fabs(expected[i]))) << what << " value " << i;
}

TEST(Engine, FinalSettlementsOfAFillThenALoweredWaterTable) {
    // Worked by a short script from the formulas. Initial stresses at the centres (9, 6.5, 3 m):
    // 18; 36 + 20 * 1.5 = 66; 66 + 20 * 0.5 + 10 * 1 + 8 * 2 = 102. Case 1, a 2 m fill of
    // 20 kN/m3 above the water: +40 kPa; s = de / (1 + e) H:
    //   0.3 log10(58/18) / 2 * 2 = 0.152447; 0.04 log10(106/66) / 1.8 * 3 = 0.0137175;
    //   0.3 log10(142/102) / 2 * 4 = 0.0862129; total 0.252377.
    // Case 2, water lowered from 6 to 3 m: only the centre at 3 m gains, 10 * 3 = 30 kPa; with no
    // time between the cases the stresses still start from the initial ones:
    //   0.3 log10(172/102) / 2 * 4 = 0.136157; total 0.302321.
    const std::string input = SoilData() +
                              "2,\n"
                              "3,\n1, 0,\n0.0000000000, 2.0000000000, 20.0000000000,\n"
                              "2,\n1, 0,\n3.0000000000,\n";
    const EngineRun run = RunConsolidation(input);
    EXPECT_EQ(run.status, kSuccess) << run.listing;
    const auto rows = Numbers(run.results);
    ASSERT_EQ(rows.size(), 2u + 2u * (1 + 1 + 3 + 1)) << "counts, then per case: count, time, 3 rows, total";
    ExpectRow(rows[0], {3}, 0, "sub-layer count");
    ExpectRow(rows[1], {2}, 0, "case count");
    ExpectRow(rows[2], {1}, 0, "time count");
    ExpectRow(rows[3], {0}, 0, "time");
    ExpectRow(rows[4], {2, 18, 18, 58, 0.152447}, 1e-5, "case 1, sub-layer 1");
    ExpectRow(rows[5], {3, 66, 150, 106, 0.0137175}, 1e-5, "case 1, sub-layer 2");
    ExpectRow(rows[6], {4, 102, 102, 142, 0.0862129}, 1e-5, "case 1, sub-layer 3");
    ExpectRow(rows[7], {0.252377}, 1e-5, "case 1 total");
    ExpectRow(rows[12], {4, 102, 102, 172, 0.136157}, 1e-5, "case 2, sub-layer 3");
    ExpectRow(rows[13], {0.302321}, 1e-5, "case 2 total");
    EXPECT_NE(run.listing.find("TASSEMENT FINAL SANS CORRECTION DUE A L FOR BOUYANCY EFFECT IS   0.252"),
              std::string::npos);
    EXPECT_NE(run.listing.find(" ANCIENNE ALT. NAPPE     6.000"), std::string::npos);
}

TEST(Engine, SettlementRowsAgainstTimeAndTheirCumulation) {
    // A 10 m layer of 20 sub-layers (cv 1e-7, drained on both faces) under specified stresses of
    // 100 -> 100.1 kPa everywhere: Terzaghi, U(0.2) = 0.504088 and U(0.5) = 0.763950 at
    // t = Tv * 5^2 / cv. A second case, a 1 m fill, starts its times again from 0; its rows add
    // the first case's last time and settlement.
    std::string input = "Terzaghi\n1, 20, 1, 20.0, 0.0, 10.0, 0,\n";
    for (int k = 1; k <= 20; ++k) input += std::to_string(k) + ", " + std::to_string(20.0 - 0.5 * k) + ", 1, 0.0,\n";
    input += "1, 1, 21, 2,\n1, 18.0, 1.0, 0.3, 0.05, 0.0000001, 0.0000001,\n2,\n1,\n2, 50000000.0, 125000000.0,\n";
    for (int k = 1; k <= 20; ++k) input += std::to_string(k) + ", 100.0, 0.0, 100.1,\n";
    input += "3,\n1, 1000.0,\n0.0, 1.0, 20.0,\n";
    const EngineRun run = RunConsolidation(input);
    ASSERT_EQ(run.status, kSuccess) << run.listing;
    const auto rows = Numbers(run.results);
    // 2 counts; case 1: count, 2 times, 20 rows, total, 2 time rows; case 2: count, 1 time, 20, 1, 1.
    ASSERT_EQ(rows.size(), 2u + 26u + 24u);
    const double final1 = rows[25][0];
    EXPECT_NEAR(final1, 20 * 0.3 * std::log10(100.1 / 100.0) / 2.0 * 0.5, 1e-7);
    const auto& t1 = rows[26];
    const auto& t2 = rows[27];
    ASSERT_EQ(t2.size(), 5u);
    EXPECT_DOUBLE_EQ(t1[0], 5e7);
    EXPECT_NEAR(t1[1] / final1, 0.504088, 0.003);
    EXPECT_NEAR(t2[1] / final1, 0.763950, 0.003);
    EXPECT_DOUBLE_EQ(t2[2], 1.25e8) << "first case: cumulated time is the case's time";
    EXPECT_NEAR(t2[4], 20.0 - t2[1], 1e-5) << "ground surface: 20 m minus the settlement";
    const auto& last = rows.back();
    EXPECT_DOUBLE_EQ(last[0], 1000.0);
    EXPECT_NEAR(last[2], 1.25e8 + 1000.0, 1.0);
    EXPECT_NEAR(last[3], t2[3] + last[1], 1e-7);
    EXPECT_NE(run.listing.find("1ENREG. COMPLET TEMPS TASSEMENT"), std::string::npos);
}

TEST(Engine, AFirstTimeOfZeroAmongOthersStillGivesEveryTimeRow) {
    // The consolidation program reads one time row per requested time unless the case has the
    // single time 0; a first period of length 0 followed by others gives a row at t = 0 too.
    const EngineRun run = RunConsolidation(SoilData() + "1,\n3,\n2, 0.0, 1000.0,\n0.0, 2.0, 20.0,\n");
    ASSERT_EQ(run.status, kSuccess) << run.listing;
    const auto rows = Numbers(run.results);
    ASSERT_EQ(rows.size(), 2u + 1 + 2 + 3 + 1 + 2);
    ExpectRow(rows[9], {0, 0, 0, 0, 12}, 1e-9, "t = 0: nothing settled, the fill on the ground");
    EXPECT_EQ(rows[10][0], 1000.0);
    EXPECT_GT(rows[10][1], 0.0);
}

TEST(Engine, ASingleTimeOfATenThousandthOfASecondOrLessGivesTheFinalSettlementOnly) {
    // 5e-5 s is within the 1e-4 s below which no time is computed: counts, then the case's time
    // count, its time, three sub-layer rows and the total, and no time row. 2e-4 s gets its row.
    const EngineRun run = RunConsolidation(SoilData() + "1,\n3,\n1, 0.0000500000,\n0.0, 2.0, 20.0,\n");
    ASSERT_EQ(run.status, kSuccess) << run.listing;
    const auto rows = Numbers(run.results);
    ASSERT_EQ(rows.size(), 2u + 1 + 1 + 3 + 1) << run.results;
    ExpectRow(rows.back(), {0.252377}, 1e-5, "final settlement of the 2 m fill");
    const EngineRun longer = RunConsolidation(SoilData() + "1,\n3,\n1, 0.0002000000,\n0.0, 2.0, 20.0,\n");
    ASSERT_EQ(longer.status, kSuccess) << longer.listing;
    EXPECT_EQ(Numbers(longer.results).size(), 2u + 1 + 1 + 3 + 1 + 1);
}

TEST(Engine, CircleAtAnyOtherDistanceTakesTheEdgeFormula) {
    // Distance / radius 0.5 under a circle of 10 m: I = 0.5 - 0.165 (2z / 10) at z = 1, 3.5, 7
    // (engines/lumarel/tests/working/edge_formula_underconsolidation.py); 2 m of fill of 20 kN/m3
    // above the water.
    const EngineRun run = RunConsolidation(SoilData() + "1,\n5,\n1, 0,\n0.0, 2.0, 20.0, 10.0, 0.5, 0,\n");
    ASSERT_EQ(run.status, kSuccess) << run.listing;
    const auto rows = Numbers(run.results);
    ASSERT_EQ(rows.size(), 2u + 1 + 1 + 3 + 1) << run.results;
    ExpectRow(rows[4], {2, 18, 18, 36.68, 0.09274704656840323}, 1e-5, "sub-layer 1");
    ExpectRow(rows[5], {3, 66, 150, 81.38, 0.006064916665026515}, 1e-5, "sub-layer 2");
    ExpectRow(rows[6], {4, 102, 102, 112.76, 0.026132937262588286}, 1e-5, "sub-layer 3");
    ExpectRow(rows[7], {0.12494490049601803}, 1e-5, "total");
}

TEST(Engine, FaultsStopWithAMessageAndAnEmptyResultFile) {
    const std::string cases = "1,\n3,\n1, 0,\n0.0, 2.0, 20.0,\n";
    struct Case { std::string input; const char* message; };
    const Case faults[] = {
        {SoilData("1, 21, 2, 10.0, 6.0, 10.0, 2,") + cases, "TROP DE SOUSCOUCHES, VALEUR ACTUELLE =   21"},
        {SoilData("11, 3, 2, 10.0, 6.0, 10.0, 2,") + cases, "TROP DE COUCHES, VALEUR ACTUELLE =   11"},
        {SoilData("1, 3, 21, 10.0, 6.0, 10.0, 2,") + cases, "NUMMAT TROP ELEVE, VALEUR ACTUELLE =   21"},
        {SoilData("1, 3, 2, 10.0, 6.0, 10.0, 17,") + cases, "NPRINT TROP ELEVE, VALEUR ACTUELLE =   17"},
        {SoilData("1, 3, 2, 10.0, 6.0, 0.0, 2,") + cases, "POIDS UNITAIRE DE L'EAU INCORRECT"},
        {SoilData("1, 3, 2, 10.0, 6.0, 10.0, 3,", "1, 2, 4,") + cases, "SOUS-COUCHE LISTEE FAUSSE, VALEUR ACTUELLE =    4"},
        {SoilData() + "-1,\n", "NOMBRE DE CAS DE CHARGE FAUX, VALEUR ACTUELLE =   -1"},
    };
    for (const Case& c : faults) {
        const EngineRun run = RunConsolidation(c.input);
        EXPECT_EQ(run.status, kInputError) << c.message;
        EXPECT_NE(run.listing.find(c.message), std::string::npos) << c.message << "\n" << run.listing;
        EXPECT_TRUE(run.results.empty()) << c.message;
        EXPECT_EQ(run.listing.find("NOMBRE DE CAS A ANALYSER"), std::string::npos) << "stops after the echo";
    }
}

// A sound input of one case of specified stresses (15 lines), and the same with line `line`
// (from 1) replaced by `text`.
const std::string kSoundInput = SoilData() + "1,\n1,\n2, 1000.0, 2000.0,\n1, 18.0, 0.0, 58.0,\n2, 66.0, 150.0, 106.0,\n"
                                             "3, 102.0, 0.0, 142.0,\n";
std::string WithLine(std::size_t line, const std::string& text) {
    std::istringstream in(kSoundInput);
    std::string input;
    std::size_t number = 0;
    for (std::string l; std::getline(in, l);) input += (++number == line ? text : l) + "\n";
    return input;
}

struct Case { std::size_t line; std::string text; const char* message; };

// Each case replaces one line of the sound input: the run is refused with the message, or, with
// no message, computed.
void ExpectRefusals(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const EngineRun run = RunConsolidation(WithLine(c.line, c.text));
        if (*c.message == '\0') {
            EXPECT_EQ(run.status, kSuccess) << c.text << "\n" << run.listing;
            continue;
        }
        EXPECT_EQ(run.status, kInputError) << c.message;
        EXPECT_NE(run.listing.find(c.message), std::string::npos) << c.message << "\n" << run.listing;
        EXPECT_NE(run.error.find(c.message), std::string::npos) << c.message << "\n" << run.error;
        EXPECT_TRUE(run.results.empty()) << c.message;
    }
}

TEST(Engine, FaultsInTheTablesAndTheCases) {
    ExpectRefusals({
        {3, "0, 8.0, 1, 0.0,", "NUMERO DE SOUS-COUCHE FAUX, VALEUR ACTUELLE =    0"},
        {4, "1, 5.0, 2, 150.0,", "NUMERO DE SOUS-COUCHE FAUX, VALEUR ACTUELLE =    1"},
        {4, "2, 5.0, 3, 150.0,", "MATERIAU DE SOUS-COUCHE FAUX, VALEUR ACTUELLE =    3"},
        {4, "2, 9.0, 2, 150.0,", "ALTITUDES NON DECROISSANTES, SOUS-COUCHE =    2"},
        {6, "2, 1, 4, 2,", "NUMERO DE COUCHE FAUX, VALEUR ACTUELLE =    2"},
        {6, "1, 1, 4, 3,", "IDRAIN COMPRIS ENTRE 1 & 2, IDRAIN =    3"},
        {6, "1, 1, 3, 2,", "FRONTIERES DE COUCHE INCORRECTES, COUCHE =    1"},
        {7, "0, 18.0, 1.0, 0.3, 0.05, 1e-7, 3e-7,", "NUMERO SOL FAUX, VALEUR ACTUELLE =    0"},
        {8, "2, 20.0, -0.8, 0.2, 0.04, 1e-7, 3e-7,", "PARAMETRE DE SOL NEGATIF, SOL =    2"},
        {12, "11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,", "NOMBRE DE TEMPS FAUX (1 A 10), VALEUR ACTUELLE =   11"},
        {12, "0,", "NOMBRE DE TEMPS FAUX (1 A 10), VALEUR ACTUELLE =    0"},
        {12, "2, 2000.0, 1000.0,", "TEMPS NEGATIFS OU DECROISSANTS, CAS No.    1"},
        {12, "2, 1000.0, abc,", "DONNEE ILLISIBLE LIGNE 12 : \"abc\" (enregistrement 9, temps 2)"},
        {12, "2, 1000.0, 1E+400,", "VALEUR HORS DES LIMITES DE LA MACHINE LIGNE 12 : \"1E+400\" (enregistrement 9, temps 2)"},
        {3, "99999999999, 8.0, 1, 0.0,",
         "VALEUR HORS DES LIMITES DE LA MACHINE LIGNE 3 : \"99999999999\" (enregistrement 3, numero de sous-couche)"},
        {7, "1, 18.0, 1.0, 1.0, 0.05, 1e-7, 1.0.0,", "DONNEE ILLISIBLE LIGNE 7 : \"1.0.0\" (enregistrement 5, Cvs)"},
        {5, "3, 1.0, 1, 0.0, 7,", ""},  // values after those a record needs are ignored
    });
}

// A record takes its values from its own line, each given: an empty field, a line cut short, a
// "/" or a repeat count of 0 is refused, naming the line, the record and the field; the next
// line's values are never taken instead (before, an empty water table was read as 0 and a short
// line went on with the next record's values). Repeat counts of 1 or more still read.
TEST(Engine, ValuesNotGivenAreRefusedWithTheirLineAndField) {
    ExpectRefusals({
        {2, "1, 3, 2, 10.0, , 10.0, 2,", "VALEUR MANQUANTE LIGNE 2 (enregistrement 2, altitude de la nappe)"},
        {2, "1, 3, 2, 10.0, 6.0, 10.0,", "VALEUR MANQUANTE LIGNE 2 (enregistrement 2, nombre de sous-couches listees)"},
        {2, "1, 3, , 10.0,", "VALEUR MANQUANTE LIGNE 2 (enregistrement 2, nombre de sols)"},
        {2, "1, 3, 2, 10.0, 6.0 / 10.0, 2,", "VALEUR MANQUANTE LIGNE 2 (enregistrement 2, poids unitaire de l'eau)"},
        {3, ", 8.0, 1, 0.0,", "VALEUR MANQUANTE LIGNE 3 (enregistrement 3, numero de sous-couche)"},
        {7, "1, 18.0, 1.0, 0.3,\n0.05, 1e-7, 3e-7,", "VALEUR MANQUANTE LIGNE 7 (enregistrement 5, Cs)"},
        {9, "1,", "VALEUR MANQUANTE LIGNE 9 (enregistrement 6, sous-couche listee 2)"},
        {12, "2, 1000.0,", "VALEUR MANQUANTE LIGNE 12 (enregistrement 9, temps 2)"},
        {15, "3, 102.0, 0.0,", "VALEUR MANQUANTE LIGNE 15 (enregistrement 10, contrainte effective finale)"},
        {15, "", "FIN DE FICHIER PREMATUREE, LIGNE 16 (enregistrement 10, numero de sous-couche)"},
        {7, "1, 18.0, 1.0, 0.3, 0*05, 1e-7, 3e-7,",
         "FACTEUR DE REPETITION INFERIEUR A 1 LIGNE 7 (enregistrement 5, Cs) : \"0*05\""},
        {2, "1, 3, 2, 10.0, 0*, 10.0, 2,",
         "FACTEUR DE REPETITION INFERIEUR A 1 LIGNE 2 (enregistrement 2, altitude de la nappe) : \"0*\""},
        {12, "2, 1000.0, 00*2000.0,", "FACTEUR DE REPETITION INFERIEUR A 1 LIGNE 12 (enregistrement 9, temps 2)"},
        {13, "1, 18.0, 2*, 58.0,", "VALEUR MANQUANTE LIGNE 13 (enregistrement 10, pression de preconsolidation)"},
        // The nulls shift the values after them: 8.0 would fall on the soil number.
        {3, "2*, 8.0, 1, 0.0,", "VALEUR MANQUANTE LIGNE 3 (enregistrement 3, numero de sous-couche)"},
        {7, "1, 18.0, 1.0, 0.3, 0.05, 2*1e-7,", ""},
        {13, "1, 18.0, 0.0, 58.0, 0*9,", ""},  // past the record's values: said, not read
        {12, "2, 1000.0, 2000.0, abc,", ""},
    });
}

// Lines after the last load case belong to no record: refused, naming the first, also after the
// end-of-file mark of old editors. Blank lines between the records and at the end, CR LF line ends,
// a last line without its end and the end-of-file mark after the last line, alone or among blanks
// and a tab, are what a sound writer or an editor may leave: the same run as the plain input.
TEST(Engine, LinesLeftAfterTheLastCaseAreRefused) {
    const EngineRun plain = RunConsolidation(kSoundInput);
    ASSERT_EQ(plain.status, kSuccess) << plain.listing;
    ExpectRefusals({
        {15, "3, 102.0, 0.0, 142.0,\n\n2,", "LIGNE 17 : DONNEES APRES LE DERNIER CAS DE CHARGE \"2,\""},
        {10, "0,", "LIGNE 11 : DONNEES APRES LE DERNIER CAS DE CHARGE \"1,\""},
        {15, "3, 102.0, 0.0, 142.0,\n\x1a\n2,", "LIGNE 17 : DONNEES APRES LE DERNIER CAS DE CHARGE \"2,\""},
    });
    std::string crlf;
    for (char c : kSoundInput) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string spaced = kSoundInput;
    spaced.insert(spaced.find("1, 1, 4, 2,"), "\n   \n");
    for (const std::string& input : {crlf, kSoundInput.substr(0, kSoundInput.size() - 1), kSoundInput + "\n \n\t\n", spaced,
                                     kSoundInput + "\x1a", crlf + "\x1a", kSoundInput + " \t\x1a\n\n"}) {
        const EngineRun run = RunConsolidation(input);
        EXPECT_EQ(run.status, kSuccess) << run.listing;
        EXPECT_EQ(run.results, plain.results);
    }
}

TEST(Engine, InputCutShortOrEmpty) {
    const std::string sound = SoilData() + "1,\n3,\n1, 0,\n0.0, 2.0, 20.0,\n";
    ASSERT_EQ(RunConsolidation(sound).status, kSuccess);
    // Every cut before the last value is refused with the end-of-file message.
    for (std::size_t cut : {std::size_t(0), std::size_t(5), sound.find("2, 5.0"), sound.find("1, 18.0"),
                            sound.size() - 6}) {
        const EngineRun run = RunConsolidation(sound.substr(0, cut));
        EXPECT_EQ(run.status, kInputError) << cut;
        EXPECT_TRUE(run.listing.find("FIN DE FICHIER PREMATUREE") != std::string::npos ||
                    run.listing.find("VALEUR MANQUANTE") != std::string::npos ||
                    run.listing.find("FICHIER DE DONNEES VIDE") != std::string::npos)
            << cut << "\n" << run.listing;
        EXPECT_TRUE(run.results.empty());
    }
    // A file of blank lines holds no study either.
    for (const char* blank : {"\n", " \n\t\n\r\n", "   ", "\x1a", "\r\n\t\x1a\r\n"}) {
        const EngineRun run = RunConsolidation(blank);
        EXPECT_EQ(run.status, kInputError);
        EXPECT_NE(run.listing.find("*** ERREUR *** FICHIER DE DONNEES VIDE"), std::string::npos) << run.listing;
    }
}

TEST(Engine, CaseFaultsAreListedTheRunGoesOnAndEndsInFailure) {
    // Code 7 is computed as specified stresses; a row numbered 4 of 3 sub-layers is dropped
    // (its sub-layer keeps its state), and the run still writes every case.
    const std::string input = SoilData() + "1,\n7,\n1, 0,\n1, 18.0, 0.0, 58.0,\n4, 66.0, 150.0, 106.0,\n"
                                           "3, 102.0, 0.0, 142.0,\n";
    const EngineRun run = RunConsolidation(input);
    EXPECT_EQ(run.status, kInputError);
    EXPECT_NE(run.listing.find("NCODE COMPRIS ENTRE 1 & 6,   NCODE =    7"), std::string::npos);
    EXPECT_NE(run.listing.find("NUMERO COUCHE FAUX, VALEUR ACTUELLE =    4"), std::string::npos);
    EXPECT_NE(run.listing.find("** CONTRAINTES INITIALES ET FINALES FIXEES **"), std::string::npos);
    const auto rows = Numbers(run.results);
    ASSERT_EQ(rows.size(), 2u + 1 + 1 + 3 + 1);
    ExpectRow(rows[4], {2, 18, 18, 58, 0.152447}, 1e-5, "sub-layer 1 as given");
    ExpectRow(rows[5], {3, 66, 150, 66, 0.0}, 1e-5, "sub-layer 2 without its row: no load");
}

TEST(Engine, ComputationFaultsStopWithAMessage) {
    struct Case { std::string cases; const char* message; };
    const Case faults[] = {
        {"1,\n1,\n1, 0,\n1, 0.0, 0.0, 58.0,\n2, 66.0, 150.0, 106.0,\n3, 102.0, 0.0, 142.0,\n",
         "CONTRAINTE EFFECTIVE NULLE OU NEGATIVE, SOUS-COUCHE =    1"},
        {"1,\n3,\n1, 0,\n0.0, -12.0, 20.0,\n", "CONTRAINTE EFFECTIVE NULLE OU NEGATIVE, SOUS-COUCHE =    1"},
    };
    for (const Case& c : faults) {
        const EngineRun run = RunConsolidation(SoilData() + c.cases);
        EXPECT_EQ(run.status, kComputationError) << c.message;
        EXPECT_NE(run.listing.find(c.message), std::string::npos) << c.message << "\n" << run.listing;
    }
    // A soil without consolidation coefficient cannot consolidate: refused when times are asked.
    std::string input = SoilData();
    input.replace(input.find("1, 18.0, 1.0, 0.3, 0.05, 0.00000010000000000000, 0.00000030000000000000"), 71,
                  "1, 18.0, 1.0, 0.3, 0.05, 0.0, 0.0");
    const EngineRun run = RunConsolidation(input + "1,\n3,\n1, 1000.0,\n0.0, 2.0, 20.0,\n");
    EXPECT_EQ(run.status, kComputationError);
    EXPECT_NE(run.listing.find("CV OU INDICE DE COMPRESSION NUL, SOUS-COUCHE =    1"), std::string::npos);
}

class EngineFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumarel-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "etudes avec blancs");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void Write(const std::filesystem::path& path, const std::string& text) {
        ASSERT_TRUE(platform::WriteFileAtomically(path, text));
    }
    std::string Read(const std::filesystem::path& path) {
        std::string text;
        EXPECT_TRUE(platform::ReadFileBytes(path, text)) << path;
        return text;
    }
    std::filesystem::path folder_;
};

TEST_F(EngineFolder, ParameterFileNamesTheInputAndTheOutputsGoBesideIt) {
    const std::filesystem::path study = folder_ / "etudes avec blancs" / "remblai.kzt";
    Write(study, SoilData() + "1,\n3,\n1, 0,\n0.0, 2.0, 20.0,\n");
    // As the consolidation program writes it: one line ending in CR LF.
    Write(folder_ / "lumarel.fic", study.string() + "\r\n");
    const FolderRun run = RunLumarelInFolder(folder_);
    EXPECT_EQ(run.status, kSuccess) << run.message;
    EXPECT_EQ(Numbers(Read(folder_ / "etudes avec blancs" / "remblai.out")).size(), 2u + 1 + 1 + 3 + 1);
    EXPECT_EQ(Read(folder_ / "etudes avec blancs" / "remblai.res").rfind("1Logiciel LUMAREL  - Version 1.00", 0), 0u);

    // Input errors replace both outputs: the stale numbers of the run before are gone.
    Write(study, SoilData("1, 21, 2, 10.0, 6.0, 10.0, 2,"));
    const FolderRun failed = RunLumarelInFolder(folder_);
    EXPECT_EQ(failed.status, kInputError);
    EXPECT_NE(failed.message.find("TROP DE SOUSCOUCHES"), std::string::npos);
    EXPECT_TRUE(Read(folder_ / "etudes avec blancs" / "remblai.out").empty());
}

// The parameter file's line in each way an editor may end it: the same input is read, and the
// outputs go beside it under its name (never a name ending with the end-of-file mark); a parameter
// file or an input whose lines end in CR alone is refused, saying so, and nothing is computed.
TEST_F(EngineFolder, ParameterFileLineEndsAndLinesEndingInCrAlone) {
    const std::filesystem::path study = folder_ / "remblai.kzt";
    const std::string input = SoilData() + "1,\n3,\n1, 0,\n0.0, 2.0, 20.0,\n";
    const struct {
        const char* end;
        const char* why;
    } ends[] = {
        {"\r\n", "CR LF"}, {"\n", "LF"}, {"", "no line end"}, {"\r\r\n", "CR CR LF"},
        {"\x1a", "the end-of-file mark ending the line"}, {"\x1a\r\n", "the mark before the line end"},
        {"\r\n\x1a", "the mark alone after the line"}, {"  \t\r\n", "trailing blanks"},
    };
    for (const auto& e : ends) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Write(study, input);
        Write(folder_ / "lumarel.fic", study.string() + e.end);
        const FolderRun run = RunLumarelInFolder(folder_);
        EXPECT_EQ(run.status, kSuccess) << e.why << ": " << run.message;
        EXPECT_TRUE(std::filesystem::exists(folder_ / "remblai.out")) << e.why;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 4)
            << e.why << ": the parameter file, the input and its two outputs alone";
    }

    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Write(study, input);
    Write(folder_ / "lumarel.fic", study.string() + "\rremblai.kzt\r");
    const FolderRun parameters = RunLumarelInFolder(folder_);
    EXPECT_EQ(parameters.status, kFileError);
    EXPECT_NE(parameters.message.find("ses lignes finissent par CR seul"), std::string::npos) << parameters.message;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "remblai.out"));

    std::string crAlone;
    for (const char ch : input)
        crAlone += ch == '\n' ? '\r' : ch;
    Write(study, crAlone);
    Write(folder_ / "lumarel.fic", study.string() + "\r\n");
    const FolderRun refused = RunLumarelInFolder(folder_);
    EXPECT_EQ(refused.status, kInputError);
    EXPECT_NE(Read(folder_ / "remblai.res").find("FINISSENT PAR CR SEUL"), std::string::npos);
    EXPECT_TRUE(Read(folder_ / "remblai.out").empty());
}

TEST_F(EngineFolder, ParameterFileSpellingsAndMissingFiles) {
    EXPECT_EQ(RunLumarelInFolder(folder_).status, kFileError) << "no parameter file";

    // The upper-case name of older installations is read too; a path without ".kzt" names its
    // outputs after the whole path.
    const std::filesystem::path study = folder_ / "etude.dat";
    Write(study, SoilData() + "1,\n3,\n1, 0,\n0.0, 2.0, 20.0,\n");
    Write(folder_ / "LUMAREL.FIC", study.string() + "\n");
    EXPECT_EQ(RunLumarelInFolder(folder_).status, kSuccess);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "etude.dat.out"));

    // A missing input still leaves a listing that says why.
    Write(folder_ / "lumarel.fic", (folder_ / "absent.kzt").string() + "\n");
    const FolderRun missing = RunLumarelInFolder(folder_);
    EXPECT_EQ(missing.status, kFileError);
    EXPECT_NE(Read(folder_ / "absent.res").find("FICHIER DE DONNEES ILLISIBLE"), std::string::npos);
}

TEST_F(EngineFolder, OutputsThatAreTheInputOrCannotBeWritten) {
    const std::filesystem::path study = folder_ / "etude.kzt";
    const std::string input = SoilData() + "1,\n3,\n1, 0,\n0.0, 2.0, 20.0,\n";
    Write(study, input);
    Write(folder_ / "lumarel.fic", study.string() + "\r\n");
    // An output that is a link to the input, or a second name of it: refused, the input intact.
    std::filesystem::create_symlink(study, folder_ / "etude.res");
    FolderRun run = RunLumarelInFolder(folder_);
    EXPECT_EQ(run.status, kFileError);
    EXPECT_NE(run.message.find((folder_ / "etude.res").string() + " est le fichier de donnees"), std::string::npos)
        << run.message;
    EXPECT_EQ(Read(study), input);
    std::filesystem::remove(folder_ / "etude.res");
    std::filesystem::create_hard_link(study, folder_ / "etude.out");
    EXPECT_EQ(RunLumarelInFolder(folder_).status, kFileError);
    EXPECT_EQ(Read(study), input);
    std::filesystem::remove(folder_ / "etude.out");

    // A listing that cannot be written (a folder in its place): the numbers are still written,
    // and the message names the listing with the reason, in French.
    std::filesystem::create_directories(folder_ / "etude.res");
    run = RunLumarelInFolder(folder_);
    EXPECT_EQ(run.status, kFileError);
    EXPECT_EQ(run.message.rfind("Erreur : ecriture du listing " + (folder_ / "etude.res").string() + " impossible : ", 0),
              0u)
        << run.message;
    EXPECT_EQ(run.message.find("cannot"), std::string::npos) << run.message;
    EXPECT_EQ(Numbers(Read(folder_ / "etude.out")).size(), 2u + 1 + 1 + 3 + 1);
}

// The program on a disk that takes the result numbers but not the listing (a file-size limit
// between the two sizes stands for the full disk): the listing of the run before is not left beside
// this run's numbers as if it were this run's, but removed, and the message says so.
TEST_F(EngineFolder, AListingThatCannotBeWrittenLeavesNoEarlierOne) {
    const std::filesystem::path program = platform::ProgramFolder() / "lumarel.orv";
    ASSERT_TRUE(std::filesystem::exists(program));
    const std::filesystem::path study = folder_ / "etude.kzt";
    Write(folder_ / "lumarel.fic", study.string() + "\r\n");
    Write(study, SoilData() + "1,\n3,\n1, 0,\n0.0, 2.0, 20.0,\n");
    ASSERT_EQ(RunLumarelInFolder(folder_).status, kSuccess);
    const std::string input = SoilData() + "1,\n3,\n1, 0,\n0.0, 3.0, 20.0,\n";
    Write(study, input);
    const EngineRun expected = RunConsolidation(input);
    ASSERT_LT(2 * expected.results.size(), expected.listing.size());
    const rlim_t limit = static_cast<rlim_t>(expected.listing.size() / 2);

    const std::filesystem::path errors = folder_ / "stderr.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A write past the limit then fails with EFBIG instead of ending the program.
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit size {limit, limit};
        const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0 || ::chdir(folder_.c_str()) != 0 || fd < 0 || ::dup2(fd, 2) < 0)
            ::_exit(126);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kFileError);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "etude.res")) << "the listing of the run before";
    EXPECT_EQ(Read(folder_ / "etude.out"), expected.results) << "this run's numbers";
    const std::string message = Read(errors);
    EXPECT_NE(message.find("Erreur : ecriture du listing " + (folder_ / "etude.res").string() + " impossible : "),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Le listing d'un calcul precedent sous ce nom a ete supprime"), std::string::npos) << message;

}

TEST(OutputStem, CutAtTheLastKztOrKeepTheWholePath) {
    EXPECT_EQ(OutputStem("/home/a/etude.kzt"), "/home/a/etude");
    EXPECT_EQ(OutputStem("/home/a.kzt/etude.kzt"), "/home/a.kzt/etude");
    EXPECT_EQ(OutputStem("/home/a/etude.KZT"), "/home/a/etude.KZT");
}

TEST_F(EngineFolder, TheProgramExitsNonZeroOnFailure) {
    const std::filesystem::path program = platform::ProgramFolder() / "lumarel.orv";
    ASSERT_TRUE(std::filesystem::exists(program));
    const std::filesystem::path study = folder_ / "etude.kzt";
    Write(folder_ / "lumarel.fic", study.string() + "\r\n");
    platform::ProcessRequest request;
    request.program = program;
    request.workingDirectory = folder_;
    request.standardOutput = folder_ / "console.txt";
    struct Case { std::string input; int status; };
    const Case cases[] = {
        {SoilData() + "1,\n3,\n1, 0,\n0.0, 2.0, 20.0,\n", kSuccess},
        {SoilData() + "1,\n3,\n1, 0,\n0.0, 2.0,", kInputError},
        {SoilData() + "1,\n1,\n1, 0,\n1, 0.0, 0.0, 58.0,\n2, 66.0, 150.0, 106.0,\n3, 102.0, 0.0, 142.0,\n",
         kComputationError},
    };
    for (const Case& c : cases) {
        Write(study, c.input);
        const platform::ProcessResult result =
            platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
        ASSERT_EQ(result.status, platform::ProcessResult::Status::Exited) << result.error;
        EXPECT_EQ(result.exitCode, c.status);
    }
}

// The program on the sample of twenty sub-layers, as the consolidation program starts it: a value
// that the engine's single-precision reals cannot hold is refused, naming its line, record and
// field, on the error stream and in the listing; a value they hold that takes a result beyond them
// fails the run with its reason. Neither run writes a non-number: the result file stays empty.
TEST_F(EngineFolder, ValuesBeyondSinglePrecisionFailTheRunWithTheirReason) {
    const std::filesystem::path program = platform::ProgramFolder() / "lumarel.orv";
    ASSERT_TRUE(std::filesystem::exists(program));
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::string sample;
    ASSERT_TRUE(platform::ReadFileBytes(std::filesystem::path(source) / "examples/lumarel/vingt-sous-couches.kzt", sample));
    const std::string line3 = "1, 29.0000000000, 1, 0.0000000000,";
    ASSERT_NE(sample.find(line3), std::string::npos);
    auto withLine3 = [&](const std::string& text) {
        std::string input = sample;
        input.replace(input.find(line3), line3.size(), text);
        return input;
    };
    const std::string refused =
        "VALEUR HORS DE LA SIMPLE PRECISION (3.4E+38) LIGNE 3 (enregistrement 3, pression de preconsolidation)";
    // Soil data of three sub-layers, one infinite fill whose unit weight (3E+38 kN/m3, held by single
    // precision) over 2 m raises the final stresses to about 6E+38 kPa: beyond it, in the result
    // file's first sub-layer row (line 5, after the counts, the time count and the time).
    const std::string overflow = SoilData() + "1,\n3,\n1, 0,\n0.0, 2.0, 3.0E+38,\n";
    struct Case {
        const char* why;
        std::string input;
        int status;
        std::string reason;
    };
    const Case cases[] = {
        {"the sample as it is", sample, kSuccess, ""},
        {"a preconsolidation of 1.0E+39", withLine3("1, 29.0000000000, 1, 1.0E+39,"), kInputError, refused + " : 1E+39"},
        {"a preconsolidation of 9.9E+99", withLine3("1, 29.0000000000, 1, 9.9E+99,"), kInputError, refused + " : 9.9E+99"},
        {"a final stress beyond single precision", overflow, kComputationError,
         "RESULTAT NON FINI (INFINI OU INDETERMINE) DANS LE FICHIER DE RESULTATS, LIGNE 5"},
    };
    const std::filesystem::path study = folder_ / "etude.kzt";
    Write(folder_ / "lumarel.fic", study.string() + "\r\n");
    platform::ProcessRequest request;
    request.program = program;
    request.workingDirectory = folder_;
    request.standardError = folder_ / "erreurs.txt";
    for (const Case& c : cases) {
        Write(study, c.input);
        const platform::ProcessResult result = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
        ASSERT_EQ(result.status, platform::ProcessResult::Status::Exited) << c.why;
        EXPECT_EQ(result.exitCode, c.status) << c.why;
        const std::string errors = Read(folder_ / "erreurs.txt");
        const std::string listing = Read(folder_ / "etude.res");
        const std::string results = Read(folder_ / "etude.out");
        if (c.status == kSuccess) {
            EXPECT_TRUE(errors.empty()) << c.why << ": " << errors;
            EXPECT_FALSE(results.empty()) << c.why;
        } else {
            EXPECT_NE(errors.find(c.reason), std::string::npos) << c.why << ": " << errors;
            EXPECT_NE(listing.find(c.reason), std::string::npos) << c.why;
            EXPECT_TRUE(results.empty()) << c.why << ": " << results;
        }
        for (const char* word : {"Inf", "NaN", "nan", "inf"}) {
            EXPECT_EQ(listing.find(word), std::string::npos) << c.why << ": " << word;
            EXPECT_EQ(results.find(word), std::string::npos) << c.why << ": " << word;
        }
    }
}

// A line that holds more values than its record takes is said in the listing, with its line and
// what was not read; the run goes on. The writer's comma at the end of every line is no value.
TEST(Engine, ValuesALineHoldsBeyondItsRecordAreSaid) {
    const std::string input = SoilData() + "1,\n3,\n1, 0,\n0.0, 2.0, 20.0,\n";
    const EngineRun plain = RunConsolidation(input);
    ASSERT_EQ(plain.status, kSuccess) << plain.error;
    EXPECT_EQ(plain.listing.find("DONNEES NON LUES"), std::string::npos);

    std::string extra = input;
    extra.replace(extra.find("2, 5.0000000000, 2, 150.0000000000,"), 35, "2, 5.0000000000, 2, 150.0000000000, 9, 8,");
    const EngineRun run = RunConsolidation(extra);
    EXPECT_EQ(run.status, kSuccess) << run.error;
    EXPECT_NE(run.listing.find(" *** ATTENTION *** LIGNE 4 (enregistrement 3) : DONNEES NON LUES \"9, 8\""),
              std::string::npos)
        << run.listing;
    EXPECT_EQ(run.results, plain.results) << "nothing else changes";

    // A title past the engine's 72 characters: its end is said, not dropped silently.
    const std::string title = std::string(72, 'T') + " fin";
    const EngineRun titled = RunConsolidation(title + input.substr(input.find('\n')));
    EXPECT_EQ(titled.status, kSuccess) << titled.error;
    EXPECT_NE(titled.listing.find(" *** ATTENTION *** LIGNE 1 (enregistrement 1) : TITRE COUPE A 72 CARACTERES, NON LU "
                                  "\" fin\""),
              std::string::npos)
        << titled.listing;
}

}  // namespace
}  // namespace lumarel
