#include "engines/piles/EngineFrame.h"
#include "engines/piles/PileGroupCapEngine.h"
#include "engines/piles/tests/EngineTestSupport.h"

#include <gtest/gtest.h>

#include "platform/core/NumberText.h"

#include <cmath>

namespace piles {
namespace {

using test::count_lines;
using test::find_line;
using test::numbers;

test::EngineRunResult run_ostrel(const std::string& deckText) {
    engines::io::RecordSource deck(deckText);
    engines::io::RecordList listing;
    test::EngineRunResult r;
    r.status = pile_group_cap_main(deck, listing);
    r.listing = listing.records;
    return r;
}

// Four piles as the pile design program writes them (ten columns per value): two vertical,
// two battered (1 in 4 towards BETA = 180 degrees, 1 in 6 towards 30 degrees, the last head
// 0.5 above the others); one load case.
const char* const kGroup = R"(groupe.car
    4    1    0 
      -1.5      -1.0       0.0       0.0       0.0
   50000.0    8000.0  -12000.0    8000.0   12000.0   30000.0   12000.0   40000.0
  -12000.0   40000.0
       1.5      -1.0       0.0       0.0       0.0
   50000.0    8000.0  -12000.0    8000.0   12000.0   30000.0   12000.0   40000.0
  -12000.0   40000.0
      -1.5       1.0       0.0     180.0       4.0
   50000.0    8000.0  -12000.0    8000.0   12000.0   30000.0   12000.0   40000.0
  -12000.0   40000.0
       1.5       1.0       0.5      30.0       6.0
   50000.0    8000.0  -12000.0    8000.0   12000.0   30000.0   12000.0   40000.0
  -12000.0   40000.0
    100.00  -2000.00     50.00    300.00     20.00   -150.00
)";

// Per pile: DU..ALPHA W, FU..MW, FX..MZ, from tests/reference/ostrel_reference.py (see
// PileGroupCapTest).
const double kLocal[4][6] = {
    {0.00874653032, 0.000599555033, 0.00401814919, -0.000548720418, 0.000235584492, 0.00122763331},
    {0.0094532838, 0.00224571629, 0.00401814919, -0.000548720418, 0.000235584492, 0.00122763331},
    {0.00962661881, -0.000599285678, -0.00767971674, -0.000830084818, -0.000235519852, -0.00105790703},
    {0.0123574823, 0.00402992506, 0.00170800928, -0.000385835537, 0.000817830513, 0.00102272278}};
const double kForces[4][6] = {{437.326516, -9.93515944, 29.3181796, -16.4616125, -38.7944106, 41.9106719},
                              {472.66419, 3.2341306, 29.3181796, -16.4616125, -38.7944106, 22.1567369},
                              {481.33094, 7.90059894, -58.6114957, -24.9025445, 82.7358068, -35.1248531},
                              {617.874113, 19.9667272, 3.8501081, -11.5750661, 12.2171091, -7.45018962}};
const double kComponents[4][6] = {{29.3181796, -437.326516, 9.93515944, -395.415844, 2.04617208, 694.784185},
                                  {29.3181796, -472.66419, -3.2341306, -450.507453, -8.00537119, -670.201874},
                                  {-59.8779814, -481.174978, 7.90375174, 521.295201, -32.3823652, 804.496161},
                                  {101.241622, -608.834317, 35.3952194, 624.628096, 58.3415643, -979.078472}};

// Reads the two tables as the pile design program does: after the heading of the first, four
// lines skipped and then per pile its number and twelve reals across line ends; after the
// heading of the second, one line skipped and then per pile its number and six reals.
struct PileTables {
    std::vector<std::vector<double>> local;       // 12 values per pile
    std::vector<std::vector<double>> components;  // 6 values per pile
};
PileTables read_tables(const std::vector<std::string>& l, int piles, int from = 0) {
    PileTables t;
    std::vector<double> stream;
    int at = find_line(l, "The pile displacements and pile forces", from);
    EXPECT_GE(at, 0);
    for (int i = at + 5; i < static_cast<int>(l.size()) && static_cast<int>(stream.size()) < 13 * piles; ++i)
        for (double v : numbers(l[i]))
            stream.push_back(v);
    for (int p = 0; p < piles; ++p) {
        EXPECT_EQ(stream[13 * p], p + 1);
        t.local.emplace_back(stream.begin() + 13 * p + 1, stream.begin() + 13 * p + 13);
    }
    at = find_line(l, "Individual pile force components to check", at);
    EXPECT_GE(at, 0);
    for (int p = 0; p < piles; ++p) {
        const std::vector<double> row = numbers(l[at + 2 + p]);
        EXPECT_EQ(row[0], p + 1);
        t.components.emplace_back(row.begin() + 1, row.end());
    }
    return t;
}

TEST(PileGroupCapEngine, ListingOfABatteredGroup) {
    const test::EngineRunResult r = run_ostrel(kGroup);
    ASSERT_EQ(r.status, kExitSuccess);
    const std::vector<std::string>& l = r.listing;
    EXPECT_EQ(l[3], "               ********************************************");
    EXPECT_EQ(l[4], "               TRIDIMENSIONAL RIGID CAP PILE GROUP ANALYSIS");
    EXPECT_EQ(l[6], "               groupe.car" + std::string(50, ' '));
    EXPECT_EQ(l[7], "               " + std::string(46, '*'));
    EXPECT_EQ(l[11], "         GENERAL INPUT DATA");
    EXPECT_EQ(l[12], "    PILE NO    X         Z         Y       BETA      BATTER");
    EXPECT_EQ(l[13], "        1     -1.50     -1.00      0.00      0.00      0.00");
    EXPECT_EQ(l[16], "        4      1.50      1.00      0.50     30.00      6.00");
    EXPECT_EQ(l[18], "          THE PILE CONSTANTS ARE");
    EXPECT_EQ(l[19], "  PILE NO  C(1)       C(2)       C(3)       C(4)       C(5)");
    EXPECT_EQ(l[20], "           C(6)       C(7)       C(8)       C(9)       C(10)");
    EXPECT_EQ(l[21], "    1       50000.0     8000.0   -12000.0     8000.0    12000.0");
    EXPECT_EQ(l[22], "            30000.0    12000.0    40000.0   -12000.0    40000.0");
    EXPECT_EQ(l[23], "");
    const int p = find_line(l, "The P-matrix for  1 load cases is as follows:");
    EXPECT_EQ(l[p + 1], "     1   PX =     100.000 ");
    EXPECT_EQ(l[p + 6], "     6   MZ =    -150.000 ");
    EXPECT_EQ(l[p + 8], "     The foundation global  ASAT matrix:");
    EXPECT_EQ(find_line(l, "The A-matrix"), -1) << "K = 0 prints no pile matrix";

    // Cap displacements, F9.6: reference 0.00456686961, -0.0103275404, -0.00142263566,
    // 0.00122763331, 0.000548720418, -0.000235584492.
    const int cap = find_line(l, "The pile cap displacements for NLC = 1");
    EXPECT_EQ(l[cap + 1], "          X= 0.004567        Y=-0.010328        Z=-0.001423");
    EXPECT_EQ(l[cap + 2], "    ALPHA X= 0.001228  ALPHA Y= 0.000549  ALPHA Z=-0.000236");

    const int table = find_line(l, "The pile displacements and pile forces for LC = 1");
    EXPECT_EQ(l[table + 1], "   PILE    DU      DV      DW      ALPHA U ALPHA V ALPHA W");
    EXPECT_EQ(l[table + 2], "           FU      FV      FW         MU      MV      MW");
    EXPECT_EQ(l[table + 5], "     1     0.0087  0.0006  0.0040 -0.0005  0.0002  0.0012");
    EXPECT_EQ(l[table + 7], "");
    const PileTables t = read_tables(l, 4);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(t.local[i][k], kLocal[i][k], 5e-5 + 1e-6) << "pile " << i + 1 << " displacement " << k;
            EXPECT_NEAR(t.local[i][6 + k], kForces[i][k], 5e-3 + 1e-4 * std::fabs(kForces[i][k]))
                << "pile " << i + 1 << " force " << k;
            EXPECT_NEAR(t.components[i][k], kComponents[i][k], 5e-4 + 1e-4 * std::fabs(kComponents[i][k]))
                << "pile " << i + 1 << " component " << k;
        }
    const int total = find_line(l, "Total =");
    EXPECT_EQ(l[total + 1], "         (  100.000)(-2000.000)(   50.000)(  300.000)(   20.000)( -150.000)");
    const std::vector<double> sums = numbers(l[total].substr(7));
    const double applied[6] = {100, -2000, 50, 300, 20, -150};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(sums[k], applied[k], 0.05) << "the check sum equals the applied load up to rounding";
}

TEST(PileGroupCapEngine, PileMatricesOnRequestAndTwoProblems) {
    std::string withK = kGroup;
    withK.replace(withK.find("    4    1    0 "), 16, "    4    1    1 ");
    const test::EngineRunResult r = run_ostrel(withK + kGroup);
    ASSERT_EQ(r.status, kExitSuccess);
    const std::vector<std::string>& l = r.listing;
    EXPECT_EQ(count_lines(l, "TRIDIMENSIONAL RIGID CAP PILE GROUP ANALYSIS"), 2);
    const int a = find_line(l, "The A-matrix for pile no  1+++");
    ASSERT_GE(a, 0);
    EXPECT_EQ(l[a].substr(64), "The SATmatrix--100 factored");
    // Vertical pile 1 at x = -1.5, z = -1, BETA = 0: A's first row is (s, sin 0, c, 0, 0, 0)
    // = (0, 0, 1, 0, 0, 0), its first column (0, -1, 0, z, 0, -x); SAT's first row is C(1) = 50000
    // times that column, over 100: (0, -500, 0, -500, 0, 750).
    EXPECT_EQ(l[a + 1], "      0.0000  0.0000  1.0000  0.0000  0.0000  0.0000       0.0   -500.0      0.0   "
                        "-500.0      0.0    750.0");
    EXPECT_EQ(l[a + 2].substr(0, 52), "     -1.0000  0.0000  0.0000  0.0000  0.0000  0.0000");
    EXPECT_EQ(count_lines(l, "The A-matrix for pile no"), 4);
    // The second problem gives what it gives alone.
    const PileTables first = read_tables(l, 4);
    const PileTables second = read_tables(l, 4, find_line(l, "TRIDIMENSIONAL", a));
    EXPECT_EQ(first.local, second.local);
    EXPECT_EQ(first.components, second.components);
}

TEST(PileGroupCapEngine, FourVerticalPilesUnderAVerticalLoad) {
    // Each pile carries PY / 4: FU = -PY / 4 along its downward axis, FY = PY / 4 in the cap,
    // MX = FY z and MZ = -FY x. Under 40000 FU = 10000.00 passes the F7.2 of the forces: it is
    // written whole, and every value of the tables is still read.
    for (const double py : {-2000.0, -40000.0}) {
        std::string deck = "carre\n    4    1    0\n";
        const char* const positions[4] = {"      -1.5      -1.5       0.0       0.0       0.0\n",
                                          "       1.5      -1.5       0.0       0.0       0.0\n",
                                          "      -1.5       1.5       0.0       0.0       0.0\n",
                                          "       1.5       1.5       0.0       0.0       0.0\n"};
        for (const char* p : positions)
            deck += std::string(p) +
                    "   50000.0    8000.0  -12000.0    8000.0   12000.0   30000.0   12000.0   40000.0\n"
                    "  -12000.0   40000.0\n";
        deck += platform::StringPrintf("      0.00%10.2f      0.00      0.00      0.00      0.00\n", py);
        const test::EngineRunResult r = run_ostrel(deck);
        ASSERT_EQ(r.status, kExitSuccess);
        const int table = find_line(r.listing, "The pile displacements and pile forces");
        ASSERT_GE(table, 0);
        EXPECT_EQ(r.listing[table + 6].find('*'), std::string::npos) << py << ": " << r.listing[table + 6];
        const PileTables t = read_tables(r.listing, 4);
        const double x[4] = {-1.5, 1.5, -1.5, 1.5};
        const double z[4] = {-1.5, -1.5, 1.5, 1.5};
        const double share = py / 4;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(t.local[i][6], -share, 0.005 + 2e-7 * std::fabs(share)) << py;
            for (int k = 7; k < 12; ++k)
                EXPECT_NEAR(t.local[i][k], 0.0, 0.005) << py;
            const double expected[6] = {0, share, 0, -share * z[i], 0, share * x[i]};
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(t.components[i][k], expected[k], 0.0005 + 2e-7 * std::fabs(expected[k]))
                    << py << ": pile " << i + 1 << " component " << k << " (single precision)";
        }
    }
}

TEST(PileGroupCapEngine, SingularGroup) {
    // One vertical pile with axial and lateral springs only cannot carry a moment: reported,
    // and the next problem is computed.
    const std::string single = "seul\n    1    1    0\n"
                               "       0.0       0.0       0.0       0.0       0.0\n"
                               "    1000.0     100.0       0.0     100.0       0.0       0.0       0.0       0.0\n"
                               "       0.0       0.0\n"
                               "      0.00  -100.00      0.00      0.00      0.00      0.00\n";
    const test::EngineRunResult r = run_ostrel(single + kGroup);
    EXPECT_EQ(r.status, kExitFailures);
    const int message = find_line(r.listing, "*** THE CAP STIFFNESS MATRIX IS SINGULAR (PIVOT 4)");
    ASSERT_GE(message, 0);
    EXPECT_GT(find_line(r.listing, "The pile cap displacements"), message);
    EXPECT_GT(find_line(r.listing, "Individual pile force components"), message);
}

TEST(PileGroupCapEngine, RefusedDecksStopWithAMessage) {
    const std::string pile = "       0.0       0.0       0.0       0.0       0.0\n"
                             "    1000.0     100.0       0.0     100.0       0.0       0.0       0.0       0.0\n"
                             "       0.0       0.0\n";
    struct Case {
        const char* why;
        std::string deck;
        const char* message;
    };
    const Case cases[] = {
        {"31 piles", "t\n   31    1    0\n", "*** LINE 2, COLUMNS 1-5 (NP): NUMBER OF PILES 31 OUT OF RANGE 1 TO 30"},
        {"no pile", "t\n    0    1    0\n", "*** LINE 2, COLUMNS 1-5 (NP): NUMBER OF PILES 0 OUT OF RANGE 1 TO 30"},
        {"4 load cases", "t\n    1    4    0\n",
         "*** LINE 2, COLUMNS 6-10 (NLC): NUMBER OF LOAD CASES 4 OUT OF RANGE 1 TO 3"},
        {"cut after the title", "t\n", "*** END OF DATA AT LINE 2 WHILE READING NP, NLC AND K (NP)"},
        {"cut in the constants", "t\n    1    1    0\n" + pile.substr(0, 51),
         "*** END OF DATA AT LINE 4 WHILE READING THE PILE CONSTANTS (C(1))"},
        {"text in a count field", "t\n    a    1    0\n",
         "*** UNREADABLE VALUE AT LINE 2, COLUMNS 1-5 WHILE READING NP, NLC AND K (NP): \"    a\""},
        {"a pile position of 1E+999", "t\n    1    1    0\n  1.0E+999\n",
         "*** VALUE BEYOND THE MACHINE'S LIMITS AT LINE 3, COLUMNS 1-10 WHILE READING A PILE POSITION (X): "
         "\"  1.0E+999\""},
        {"cut before the loads", "t\n    1    1    0\n" + pile, "*** END OF DATA AT LINE 6 WHILE READING A LOAD CASE (PX)"},
        // A field left blank, or past the end of its line, reads 0: refused where 0 means nothing.
        {"a count card without its load cases", "t\n    1\n",
         "*** LINE 2, COLUMNS 6-10 (NLC): NUMBER OF LOAD CASES 0 OUT OF RANGE 1 TO 3"},
        {"a blank count card", "t\n\n", "*** LINE 2, COLUMNS 1-5 (NP): NUMBER OF PILES 0 OUT OF RANGE 1 TO 30"},
        // Lines left after the last problem make a second one, which they do not complete.
        {"a line after the loads", "t\n    1    1    0\n" + pile + "      0.00  -100.00      0.00      0.00      0.00      0.00\n   0.5\n",
         "*** END OF DATA AT LINE 8 WHILE READING NP, NLC AND K (NP): THE DECK IS INCOMPLETE (PROBLEM 2, STARTING AT "
         "LINE 7)"},
    };
    for (const Case& c : cases) {
        const test::EngineRunResult r = run_ostrel(c.deck);
        EXPECT_EQ(r.status, kExitStopped) << c.why;
        ASSERT_FALSE(r.listing.empty()) << c.why;
        EXPECT_NE(r.listing.back().find(c.message), std::string::npos) << c.why << ": " << r.listing.back();
    }
}

// The deck's records are fixed columns: a field left blank, or past the end of a short line, reads
// 0 as a zero typed there (a pile at Y = 0, a vertical pile, a load component of 0, K = 0 left
// off the count card). The group written as a person types it gives the listing of the group
// written whole.
TEST(PileGroupCapEngine, BlankFieldsReadZero) {
    const std::string byHand = R"(groupe.car
    4    1
      -1.5      -1.0
   50000.0    8000.0  -12000.0    8000.0   12000.0   30000.0   12000.0   40000.0
  -12000.0   40000.0
       1.5      -1.0
   50000.0    8000.0  -12000.0    8000.0   12000.0   30000.0   12000.0   40000.0
  -12000.0   40000.0
      -1.5       1.0               180.0       4.0
   50000.0    8000.0  -12000.0    8000.0   12000.0   30000.0   12000.0   40000.0
  -12000.0   40000.0
       1.5       1.0       0.5      30.0       6.0
   50000.0    8000.0  -12000.0    8000.0   12000.0   30000.0   12000.0   40000.0
  -12000.0   40000.0
    100.00  -2000.00     50.00    300.00     20.00   -150.00
)";
    const test::EngineRunResult typed = run_ostrel(kGroup);
    const test::EngineRunResult blank = run_ostrel(byHand);
    ASSERT_EQ(typed.status, kExitSuccess);
    EXPECT_EQ(blank.status, kExitSuccess);
    EXPECT_EQ(blank.listing, typed.listing);
}

}  // namespace
}  // namespace piles
