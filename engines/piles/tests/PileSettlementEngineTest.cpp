#include "engines/piles/EngineFrame.h"
#include "engines/piles/PileSettlementEngine.h"
#include "engines/piles/tests/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace piles {
namespace {

using test::count_lines;
using test::find_line;
using test::number_at;
using test::numbers;
using test::words;

test::EngineRunResult run_nembra(const std::string& deckText) {
    engines::io::RecordSource deck(deckText);
    engines::io::RecordList listing, factors;
    test::EngineRunResult r;
    r.status = pile_settlement_main(deck, listing, factors);
    r.listing = listing.records;
    r.second = factors.records;
    return r;
}

// Deck A: a uniform pile of five sections (one record for all), two base rings, moduli element
// by element, limits element by element, one sequence of three increments; then a second case
// of three identical sections, one soil modulus for all, no load sequence.
const char* const kDeckA = R"(2
Pieu uniforme
10.00 0.60 0.30 5 2
1
2.000 0.600 30000000.00 0.2827
0 0
0
20000.00
25000.00
30000.00
35000.00
40000.00
50000.00
50000.00
60000.00 12.00
1
0
50 50 60 70 80 1000 1000
50 50 60 70 80 1000 1000
1
3
200.00 200.00 400.00 
Trois sections identiques
6.0 0.5 0.3 3 1
1
2.0 0.5 2e7 0.19635
0 0
1
30000
50000 8
1
1
40 2000 0 30 0 0
0
)";

// Deck B: four sections, the third 1 % wider than the second (no step) and the fourth narrower
// (a step below section 3, numbered after the two base rings); soil modulus linear in depth;
// sub-case 1 with limits linear in depth whose first sequence yields element after element and
// then exceeds the ultimate load in compression, so its second sequence is read and skipped;
// sub-case 2 with limits by element kind, loaded in traction.
const char* const kDeckB = R"(1
Pieu a section variable
12.0 0.6 0.35 4 2
0
3.0 0.8 2.5e7 0.5027
3.0 0.8 2.5e7 0.5027
3.0 0.808 2.5e7 0.5127
3.0 0.6 2.5e7 0.2827
0 0
2
15000 2500
80000 15
2
2
20 4 1500 300 15 3 0 0
2
4
600 600 400 200
2
-300 -200
1
40 1500 300 30 20 10
1
3
-300 -200 -150
)";

// Deck C: a very compressible pile whose second increment leaves every element at a limit
// (the lower shaft in traction): the system is singular; the third increment is solved from
// the last equilibrium for the whole change of load.
const char* const kDeckC = R"(1
Pieu tres compressible
10 0.6 0.3 2 1
1
5.0 0.6 3e4 0.2827
0 0
1
20000
20000 20
1
1
10 300 300 10 0 0
1
3
60 40 -50
)";

// Deck D: the lower shaft element has no skin friction: it is found at its limit at every pass.
const char* const kDeckD = R"(1
Element sans frottement
10 0.6 0.3 2 1
1
5.0 0.6 3e7 0.2827
0 1
1
20000
20000 20
1
3
10 0 300
10 0 100
1
1
50
)";

// Deck E: one shaft section (10 m, 1 m) and one base ring that takes no traction, pulled in three
// increments of 100. The ring yields in traction at its limit of 0 and stays there, so the shaft
// carries the whole pull: tau = P / (pi x 1 x 10) = -3.18309886, -6.36619772, -9.54929659, the
// ring 0, the axial load P at the head and 0 at the base. The shaft's field point sits half a
// section above the base: delta_1 - delta_ring = 0.5 x 0.5 x S_1 L / (E A) x tau = 0.25 x P x 10 /
// (3e7 x 0.7854) = -1.0610e-5 per 100, and the head is as far again above it. The ring, held at
// 0 in every pass, makes each increment run to the pass limit.
const char* const kDeckE = R"(1
Pieu arrache
10 1.0 0.3 1 1
1
10.0 1.0 3e7 0.7854
0 0
1
20000
20000 20
1
1
50 2000 0 20 0 0
1
3
-100 -100 -100
)";

// Deck F: deck E loaded 0, -100, 0, -100. An increment of 0 changes nothing: the ring, at 0 and
// at its traction limit of 0, stays there (it went to its compression limit by the sign of its
// stress of 0, and the system could not be solved), and every other increment gives deck E's
// figures at the same total load.
const std::string kDeckF = [] {
    std::string deck = kDeckE;
    const std::string sequence = "3\n-100 -100 -100\n";
    return deck.replace(deck.rfind(sequence), sequence.size(), "4\n0 -100 0 -100\n");
}();

struct Increment {
    double P;
    std::vector<double> tau, delta;
    double head;
    std::vector<double> axial;
    bool tooManyIterations;
};

// Every computed increment of a listing, in order.
std::vector<Increment> computed_increments(const std::vector<std::string>& lines, int elements) {
    std::vector<Increment> out;
    for (int i = find_line(lines, "Charge totale"); i >= 0; i = find_line(lines, "Charge totale", i + 1)) {
        Increment inc;
        inc.P = numbers(lines[i]).back();
        const int next = find_line(lines, "Charge totale", i + 1);
        const int table = find_line(lines, "Element       Contrainte", i);
        if (table < 0 || (next >= 0 && table > next))
            continue;  // an increment without results (ill-conditioned)
        const int tooMany = find_line(lines, "Trop d iterations", i);
        inc.tooManyIterations = tooMany >= 0 && tooMany < table;
        for (int e = 0; e < elements; ++e) {
            const std::vector<double> row = numbers(lines[table + 3 + e]);
            EXPECT_EQ(row[0], e + 1);
            inc.tau.push_back(row[1]);
            inc.delta.push_back(row[2]);
        }
        const int head = find_line(lines, "Deplacement de la tete", table);
        inc.head = number_at(lines[head], 38, 52);
        const int axial = find_line(lines, "Profondeur              Charge", head);
        for (int r = axial + 3; r < static_cast<int>(lines.size()) && numbers(lines[r]).size() == 2; ++r)
            inc.axial.push_back(numbers(lines[r])[1]);
        out.push_back(inc);
    }
    return out;
}

// Expected values: tests/reference/nembra_cases.py (tests/reference/nembra_reference.py: the
// same method written from its formulas in double precision). The engine keeps its values in
// single precision: they agree to 2e-5 of their scale, besides the rounding of the listing's
// 3 decimals.
TEST(PileSettlementEngine, ResultsAgainstTheReference) {
    struct Case {
        const char* why;
        const char* deck;
        int elements;
        int status;
        std::vector<Increment> expected;
        int tooHigh, illConditioned;
    };
    const Case cases[] = {
        {"uniform pile, elastic", kDeckA, 7, kExitSuccess,
         {{200, {5.26467636, 7.53964356, 9.11581314, 10.885339, 14.679513, 40.3783836, 85.5034288},
           {0.000884379784, 0.00084240159, 0.000806971017, 0.000779687605, 0.000762531525, 0.000756794459,
            0.000756794459},
           0.000906791801, {200, 180.152638, 151.728851, 117.363045, 76.3262838, 20.9858235}, false},
          {400, {10.5293527, 15.0792871, 18.2316263, 21.7706781, 29.3590261, 80.7567673, 171.006858},
           {0.00176875957, 0.00168480318, 0.00161394203, 0.00155937521, 0.00152506305, 0.00151358892,
            0.00151358892},
           0.0018135836, {400, 360.305275, 303.457702, 234.72609, 152.652568, 41.9716469}, false},
          {800, {21.0587054, 30.1585742, 36.4632526, 43.5413562, 58.7180521, 161.513535, 342.013715},
           {0.00353751914, 0.00336960636, 0.00322788407, 0.00311875042, 0.0030501261, 0.00302717784,
            0.00302717784},
           0.0036271672, {800, 720.610551, 606.915405, 469.452181, 305.305135, 83.9432938}, false}},
         0, 0},
        {"stepped pile: yielding, a refused load, then traction", kDeckB, 7, kExitFailures,
         {{600, {9.70960973, 15.7864882, 21.5326081, 34.5995078, 89.6198372, 188.771614, 7.6842526},
           {0.00218834564, 0.00206532914, 0.00197143222, 0.00190270404, 0.00187210062, 0.00187210062,
            0.00193330745},
           0.00225558999, {600, 526.791267, 407.763951, 242.020898, 46.3652903}, false},
          {1200, {19.6895663, 32.145458, 44.4837971, 62, 203.64689, 429.517309, 62.3443993},
           {0.00444313879, 0.00419772832, 0.00401181117, 0.00387734531, 0.00381775319, 0.00381775319,
            0.00393693742},
           0.00457750586, {1200, 1051.54417, 809.173124, 456.079059, 105.477319}, false},
          {1600, {26, 38, 50, 62, 611.340135, 1291.49429, 300},
           {0.00831763348, 0.00798789125, 0.00772892606, 0.00751592991, 0.00741142654, 0.00741142654,
            0.00762043327},
           0.0084969033, {1600, 1403.96462, 1117.45137, 667.685884, 317.084144}, false},
          {-300, {-4.96336586, -8.14178231, -11.1995386, -19.4895453, -20, -20, -0.160444568},
           {-0.00113032035, -0.00106907048, -0.00102283969, -0.000991389741, -0.000978494038, -0.000978494038,
            -0.00100428545},
           -0.00116389368, {-300, -262.577103, -201.189511, -115.865649, -5.65486678}, false},
          {-500, {-8.51049766, -14.07714, -19.9721339, -30, -20, -20, -10},
           {-0.00194762335, -0.00184609015, -0.00177072163, -0.00172183499, -0.00170263205, -0.00170263205,
            -0.00174103794},
           -0.00200347171, {-500, -435.832359, -329.693224, -175.30087, -5.65486678}, false},
          {-650, {-11.9686043, -20.3852565, -30, -30, -20, -20, -10},
           {-0.00275784166, -0.00262800824, -0.00253621844, -0.00248286344, -0.0024636605, -0.0024636605,
            -0.00250206638},
           -0.00283003734, {-650, -559.75885, -406.057636, -175.30087, -5.65486678}, false}},
         1, 0},
        {"singular system: the increment is skipped, the next one carries its load", kDeckC, 3, kExitFailures,
         {{60, {10, -6.47479925, 94.699899}, {0.002508328, -0.000185960171, 0.000915327116}, 0.00630390347,
           {60, -34.2477796, 26.7757656}, false},
          {50, {8.21422015, -5.1847543, 75.8566308}, {0.00230748738, -0.000141155901, 0.000738640702},
           0.00563592727, {50, -27.417201, 21.4479571}, false}},
         0, 1},
        {"a limit of 0 ends the iteration at pass n + 2", kDeckD, 3, kExitFailures,
         {{50, {4.15247448, 0, 38.4230097}, {0.000576373385, 0.000564200358, 0.00056099795}, 0.000585344003,
           {50, 10.86385, 10.86385}, true}},
         0, 0},
        {"a pulled pile whose base takes no traction: the ring stays at 0, not at its compression limit",
         kDeckE, 2, kExitFailures,
         {{-100, {-3.18309886, 0}, {-0.000736340715, -0.00072573041}, -0.000746951019, {-100, 0}, true},
          {-200, {-6.36619772, 0}, {-0.00147268143, -0.00145146082}, -0.00149390204, {-200, 0}, true},
          {-300, {-9.54929659, 0}, {-0.00220902214, -0.00217719123}, -0.00224085306, {-300, 0}, true}},
         0, 0},
        {"increments of 0 on a ring at its traction limit of 0 change nothing", kDeckF.c_str(), 2, kExitFailures,
         {{0, {0, 0}, {0, 0}, 0, {0, 0}, true},
          {-100, {-3.18309886, 0}, {-0.000736340715, -0.00072573041}, -0.000746951019, {-100, 0}, true},
          {-100, {-3.18309886, 0}, {-0.000736340715, -0.00072573041}, -0.000746951019, {-100, 0}, true},
          {-200, {-6.36619772, 0}, {-0.00147268143, -0.00145146082}, -0.00149390204, {-200, 0}, true}},
         0, 0},
    };
    for (const Case& c : cases) {
        const test::EngineRunResult r = run_nembra(c.deck);
        EXPECT_EQ(r.status, c.status) << c.why;
        EXPECT_EQ(count_lines(r.listing, "Charge trop elevee"), c.tooHigh) << c.why;
        EXPECT_EQ(count_lines(r.listing, "10ILL-CONDITIONED0"), c.illConditioned) << c.why;
        const std::vector<Increment> got = computed_increments(r.listing, c.elements);
        ASSERT_EQ(got.size(), c.expected.size()) << c.why;
        for (std::size_t k = 0; k < got.size(); ++k) {
            const Increment& g = got[k];
            const Increment& e = c.expected[k];
            const std::string at = std::string(c.why) + ", increment at P = " + std::to_string(e.P);
            EXPECT_NEAR(g.P, e.P, 1e-3) << at;
            EXPECT_EQ(g.tooManyIterations, e.tooManyIterations) << at;
            double tauScale = 0;
            for (double t : e.tau)
                tauScale = std::max(tauScale, std::fabs(t));
            for (int i = 0; i < c.elements; ++i) {
                EXPECT_NEAR(g.tau[i], e.tau[i], 2e-5 * tauScale + 6e-4) << at << ", stress " << i + 1;
                EXPECT_NEAR(g.delta[i], e.delta[i], 6e-4) << at << ", displacement " << i + 1;
            }
            EXPECT_NEAR(g.head, e.head, 2e-5 * std::fabs(e.head)) << at;
            ASSERT_EQ(g.axial.size(), e.axial.size()) << at;
            for (std::size_t a = 0; a < e.axial.size(); ++a)
                EXPECT_NEAR(g.axial[a], e.axial[a], 2e-5 * std::fabs(e.axial[0]) + 6e-4) << at << ", axial " << a;
        }
    }
}

TEST(PileSettlementEngine, ListingLayout) {
    const test::EngineRunResult r = run_nembra(kDeckA);
    ASSERT_EQ(r.status, kExitSuccess);
    const std::vector<std::string>& l = r.listing;
    // Four empty lines once, then the banner: a blank line, two empty lines, the rule.
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(l[4], " ");
    EXPECT_EQ(l[7], "               __________________________________________");
    EXPECT_EQ(l[8], "                CALCUL DE LA CAPACITE PORTANTE D UN PIEU");
    EXPECT_EQ(count_lines(l, " CALCUL DE LA CAPACITE PORTANTE D UN PIEU"), 2) << "one banner per case";
    EXPECT_GE(find_line(l, "               Cas numero   1"), 0);
    EXPECT_GE(find_line(l, "               Cas numero   2"), 0);
    EXPECT_GE(find_line(l, "               Pieu uniforme"), 0);
    EXPECT_GE(find_line(l, "               Longueur                   10.000"), 0);
    EXPECT_GE(find_line(l, "               Coeff. de Poisson du sol    0.300"), 0);
    EXPECT_GE(find_line(l, "               Nombre d elements lateraux    5"), 0);
    EXPECT_GE(find_line(l, "               Nombre de discontinuites      0"), 0);
    const int sections = find_line(l, "Element   Longueur   Diametre       Module      Section");
    EXPECT_EQ(l[sections + 3], "                   1        2.000      0.600   30000000.0      0.283");
    EXPECT_EQ(l[sections + 7], "                   5        2.000      0.600   30000000.0      0.283");

    // The second case: three identical section rows and one modulus printed for every element.
    const int case2 = find_line(l, "Cas numero   2");
    const int rows2 = find_line(l, "Element   Longueur", case2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l[rows2 + 3 + i], "                   " + std::to_string(i + 1) +
                                        "        2.000      0.500   20000000.0      0.196");
    const int moduli2 = find_line(l, "Element    Module du sol", case2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l[moduli2 + 3 + i], "                     " + std::to_string(i + 1) + "          30000.0");
    EXPECT_EQ(l[moduli2 + 11], "               Prof de la couche                         8.0");
    EXPECT_EQ(l[moduli2 + 12], "               Module de la couche sous jacente      50000.0");
    // No load sequence: the ultimate loads and the limit table end the case. Shaft 40 and 30 on
    // pi 0.5 x 2 x 3 = 9.42478 m2, base 2000 and 0 on pi 0.25^2 = 0.19635 m2:
    // Qc = 376.991 + 392.699 = 769.69, Qt = 282.74.
    const int ultimate2 = find_line(l, "Charge ultime en compression", case2);
    EXPECT_EQ(words(l[ultimate2])[4], "769.69");
    EXPECT_EQ(words(l[ultimate2 + 2])[4], "282.74");
    EXPECT_EQ(l[ultimate2 + 10], "                   1    40.0000000    30.0000000");
    EXPECT_EQ(find_line(l, "Increment de charge", case2), -1);

    // The first case's ultimate loads: limits times areas, pi 0.6 x 2 = 3.769911 per shaft
    // element, base rings pi 0.15^2 = 0.0706858 and pi (0.3^2 - 0.15^2) = 0.2120575:
    // 3.769911 x 310 + 1000 x 0.2827433 = 1168.672 + 282.743 = 1451.42.
    const int ultimate1 = find_line(l, "Charge ultime en compression");
    EXPECT_EQ(words(l[ultimate1])[4], "1451.42");
    EXPECT_EQ(l[ultimate1 + 2], "               Charge ultime en traction      1451.42");
    const int inc = find_line(l, "Increment de charge No     2");
    EXPECT_EQ(l[inc + 3], "               Increment de charge     200.000");
    EXPECT_EQ(l[inc + 4], "               Charge totale           400.000");
    EXPECT_EQ(words(l[inc + 4])[2], "400.000");
    // The head displacement fills columns 38 to 52 in the form d.dddddddd E+ee.
    const std::string& head = l[find_line(l, "Deplacement de la tete", inc)];
    EXPECT_EQ(head.substr(0, 37), "               Deplacement de la tete");
    EXPECT_EQ(head.size(), 52u);
    EXPECT_EQ(head.substr(37, 5), " 1.81");
    EXPECT_EQ(head.substr(48, 4), "E-03");
    const int axial = find_line(l, "Profondeur              Charge", inc);
    EXPECT_EQ(l[axial + 3], "                    0.000             400.000");
    EXPECT_TRUE(r.second.empty()) << "no influence factors asked for";
}

TEST(PileSettlementEngine, StepsAndRefusedLoadInTheListing) {
    const test::EngineRunResult r = run_nembra(kDeckB);
    const std::vector<std::string>& l = r.listing;
    EXPECT_GE(find_line(l, "Nombre de discontinuites      1"), 0);
    const int steps = find_line(l, "Discontinuite      Profondeur de la");
    ASSERT_GE(steps, 0);
    EXPECT_EQ(l[steps + 1], "               sous l element      discontinuite");
    EXPECT_EQ(l[steps + 4], "                       3                   9.000");
    // Element 7 (the step, after the base rings) has the modulus at 9 m: 15000 + 2500 x 9.
    const int moduli = find_line(l, "Element    Module du sol");
    EXPECT_EQ(l[moduli + 9], "                     7          37500.0");
    // Limits linear in depth on the shaft: 20 + 4 x 1.5 = 26 and 15 + 3 x 1.5 = 19.5.
    const int limits = find_line(l, "TA Comprn");
    EXPECT_EQ(l[limits + 3], "                   1    26.0000000    19.5000000");
    // The refused load stands at column 1 before the sub-case's end; the next sub-case reads
    // its own limits (shaft 40 in compression).
    const int refused = find_line(l, "Charge trop elevee");
    EXPECT_EQ(l[refused], "Charge trop elevee");
    const int next = find_line(l, "TA Comprn", refused);
    EXPECT_EQ(l[next + 3], "                   1    40.0000000    30.0000000");
    EXPECT_EQ(find_line(l, "Increment de charge No     4"), -1);
}

TEST(PileSettlementEngine, InfluenceFactorFile) {
    // Deck D asks for the factors: for each of its 3 elements a record of its 3 first factors
    // and one of its 3 second factors, each 0.ddddd E+ee in 12 columns. The first factor of the
    // upper shaft on itself, from the kernel integrated in closed form (reference script):
    // f1(1, 1) = 1.7... is checked by SoilInfluenceTest; here the layout and the count.
    const test::EngineRunResult r = run_nembra(kDeckD);
    ASSERT_EQ(r.second.size(), 6u);
    for (const std::string& record : r.second) {
        ASSERT_EQ(record.size(), 36u) << record;
        for (int k = 0; k < 3; ++k) {
            const std::string field = record.substr(12 * k, 12);
            EXPECT_EQ(field[2], '.') << field;
            EXPECT_EQ(field[8], 'E') << field;
        }
    }
}

TEST(PileSettlementEngine, RefusedDecksStopWithAMessage) {
    struct Case {
        const char* why;
        std::string deck;
        const char* message;
    };
    const std::string deckD = kDeckD;
    auto replaceLine = [&](int index, const std::string& text) {
        std::vector<std::string> lines;
        engines::io::RecordSource src(deckD);
        std::string_view r;
        while (src.Next(r))
            lines.emplace_back(r);
        lines[index] = text;
        std::string out;
        for (const std::string& s : lines)
            out += s + "\n";
        return out;
    };
    // Every refusal names the line and the one value at fault (in deck D: counts on line 3, the
    // section on line 5, the soil modulus on line 8, the layer on line 9, the increment on line 16).
    const Case cases[] = {
        {"cut after the sections", deckD.substr(0, deckD.find("0 1\n")),
         "Fin du fichier de donnees ligne 6 en lisant les options des coefficients d influence (IREAD) : donnees "
         "incompletes"},
        {"text for a number", replaceLine(2, "10 0.6 0.3 deux 1"),
         "Valeur illisible ligne 3 en lisant longueur, diametre de base, coefficient de Poisson et nombres d elements "
         "(NS) : \"deux\""},
        {"a real for a count", replaceLine(2, "10 0.6 0.3 2.5 1"), "Valeur illisible ligne 3 en lisant"},
        {"a length of 1E+400", replaceLine(2, "1E+400 0.6 0.3 2 1"),
         "Valeur hors des limites de la machine ligne 3 en lisant longueur, diametre de base, coefficient de Poisson "
         "et nombres d elements (L) : \"1E+400\""},
        {"no case", replaceLine(0, "0"), "*** Ligne 1, nombre de cas NCASES : 0, au moins 1 attendu"},
        {"negative case count", replaceLine(0, "-1"), "*** Ligne 1, nombre de cas NCASES : -1, au moins 1 attendu"},
        {"26 sections", replaceLine(2, "10 0.6 0.3 26 1"),
         "*** Ligne 3, nombre d elements lateraux NS : 26 hors des limites 1 a 25"},
        {"41 elements", replaceLine(2, "10 0.6 0.3 2 39"),
         "*** Ligne 3, nombres d elements NS et NB : 2 sections, 39 elements de base et 0 discontinuites font 41 "
         "elements, 40 au plus"},
        {"21 increments", replaceLine(14, "21"), "*** Ligne 15, nombre d increments N : 21 hors des limites 0 a 20"},
        {"no set of limits", replaceLine(9, "0"),
         "*** Ligne 10, nombre de jeux de frottements limites NSUB : 0, au moins 1 attendu"},
        {"zero pile modulus", replaceLine(4, "5.0 0.6 0 0.2827"), "*** Ligne 5, section 1, module : nul ou negatif"},
        {"negative section area", replaceLine(4, "5.0 0.6 3e7 -1"), "*** Ligne 5, section 1, section : nulle ou negative"},
        {"zero soil modulus", replaceLine(7, "0"), "*** Ligne 8, module du sol de l element 1 : nul ou negatif"},
        {"zero layer modulus", replaceLine(8, "0 20"), "*** Ligne 9, module de la couche sous jacente : nul ou negatif"},
        {"Poisson's ratio of 1", replaceLine(2, "10 0.6 1.0 2 1"),
         "*** Ligne 3, coefficient de Poisson : 1 hors des limites 0 a 0.5"},
        {"factors to read from a file the run creates", replaceLine(5, "1 0"),
         "*** Ligne 6, IREAD : 1, lecture des coefficients d influence impossible"},
        // Values beyond the single precision the engine computes in are refused where they are read,
        // each naming its line and its one value.
        {"an increment beyond single precision", replaceLine(15, "1e39"),
         "*** Valeur hors de la simple precision (3.4E+38) ligne 16 en lisant les increments de charge (increment 1) "
         ": \"1e39\""},
        {"pile length beyond single precision", replaceLine(2, "1e39 0.6 0.3 2 1"),
         "Valeur hors de la simple precision (3.4E+38) ligne 3 en lisant longueur, diametre de base, coefficient de "
         "Poisson et nombres d elements (L) : \"1e39\""},
        {"base diameter beyond single precision", replaceLine(2, "10 1e39 0.3 2 1"),
         "Valeur hors de la simple precision (3.4E+38) ligne 3 en lisant longueur, diametre de base, coefficient de "
         "Poisson et nombres d elements (Db)"},
        {"Poisson's ratio beyond single precision", replaceLine(2, "10 0.6 -1e39 2 1"),
         "(coefficient de Poisson) : \"-1e39\""},
        {"section modulus beyond single precision", replaceLine(4, "5.0 0.6 1e39 0.2827"),
         "Valeur hors de la simple precision (3.4E+38) ligne 5 en lisant les caracteristiques d une section (module) : "
         "\"1e39\""},
        {"soil modulus beyond single precision", replaceLine(7, "1e39"),
         "ligne 8 en lisant le module du sol (module du sol de tous les elements) : \"1e39\""},
        {"layer modulus beyond single precision", replaceLine(8, "-1e39 20"),
         "ligne 9 en lisant le module et la profondeur de la couche sous jacente (module de la couche sous jacente) : "
         "\"-1e39\""},
        {"a limit beyond single precision", replaceLine(12, "1e39 0 100"),
         "ligne 13 en lisant les frottements limites en traction (frottement limite en traction de l element 1) : "
         "\"1e39\""},
        // Values the deck does not give and repeat counts that count nothing: no value made up.
        {"an empty field between two commas", replaceLine(2, "10, 0.6, , 2, 1"),
         "*** Valeur absente ligne 3 en lisant longueur, diametre de base, coefficient de Poisson et nombres d elements "
         "(coefficient de Poisson) : une virgule sans valeur, ou une barre / avant elle"},
        {"a slash that ends a record early", replaceLine(2, "10 0.6 0.3 2 /"),
         "*** Valeur absente ligne 3 en lisant longueur, diametre de base, coefficient de Poisson et nombres d elements "
         "(NB)"},
        {"a repeat count of 0", replaceLine(11, "0*10 0 300"),
         "*** Facteur de repetition inferieur a 1 ligne 12 en lisant les frottements limites en compression (frottement "
         "limite en compression de l element 1) : \"0*10\""},
        // Records out of step: a value missing from the layer record makes it take the next line's
        // count, and every record after it shifts (the sample deck of the program test ends a case
        // so, its end left unread).
        {"a layer record without its modulus", replaceLine(8, "20"),
         "*** Fin du fichier de donnees ligne 17 en lisant le nombre de sequences de chargement (NSEQ)"},
        {"a second case where the deck says one", deckD + "Encore\n",
         "*** Donnees non lues apres le dernier enregistrement, ligne 17 : \"Encore\""},
    };
    for (const Case& c : cases) {
        const test::EngineRunResult r = run_nembra(c.deck);
        EXPECT_EQ(r.status, kExitStopped) << c.why;
        ASSERT_FALSE(r.listing.empty()) << c.why;
        EXPECT_NE(r.listing.back().find(c.message), std::string::npos) << c.why << ": " << r.listing.back();
    }
}

}  // namespace
}  // namespace piles
