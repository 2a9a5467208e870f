#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engines/io/FormattedOutput.h"
#include "engines/qesh/BeamColumn.h"
#include "engines/qesh/bench/FinePileDeck.h"
#include "engines/qesh/EngineRun.h"
#include "engines/qesh/tests/DeckBuilder.h"

using engines::io::FormatInteger;
using qesh::RunDeck;
using qesh::RunOutput;
using qesh::StationResult;
using qesh::test::DeckBuilder;
using qesh::test::NoFigures;

namespace {

struct Expected {
    int station;
    double x, w, slope, moment, shear, reaction;
};

// Compares the stations of a solved problem with values worked out independently.
void ExpectStations(const std::vector<StationResult>& got, std::initializer_list<Expected> expected, const char* what)
{
    ASSERT_EQ(got.size(), expected.size()) << what;
    std::size_t i = 0;
    for (const Expected& e : expected) {
        const StationResult& r = got[i++];
        EXPECT_EQ(r.station, e.station) << what;
        auto near = [&](double a, double b, const char* name) {
            EXPECT_NEAR(a, b, 1e-9 * std::max(1.0, std::fabs(b))) << what << ", station " << e.station << ", " << name;
        };
        near(r.x, e.x, "X");
        near(r.w, e.w, "W");
        near(r.slope, e.slope, "DW/DX");
        near(r.moment, e.moment, "M");
        near(r.shear, e.shear, "DM/DX");
        near(r.reaction, e.reaction, "NET REACT");
    }
}

// Problem 1 of the linear beam with every term: N = 6, h = 0.5; F = 100, S = 50 and P = 20 on
// 0..6, Q = 10 at 3, T = 5 at 2, R = 8 on 2..4; deflection 0.01 at 0 (CASE 1), slope 0.02 at 6
// (CASE 2); `holds` as the problem's control card gives them.
DeckBuilder& LinearBeamWithEveryTerm(DeckBuilder& deck, std::initializer_list<int> holds)
{
    return deck.Problem(1, "Lineaire")
        .Control(holds, {1, 2, 6, 0}, 10, {0, 3, 6, 7, -1})
        .Constants(6, 0.5, 100.0, 1e-9)
        .Specified(0, 1, 0.01, 0.0)
        .Specified(6, 2, 0.0, 0.02)
        .Stiffness(0, 6, 0, 100, 0, 0, 0, 0, 0)
        .Stiffness(0, 6, 0, 0, 0, 50, 0, 0, 20)
        .Stiffness(3, 3, 0, 0, 10, 0, 0, 0, 0)
        .Stiffness(2, 2, 0, 0, 0, 0, 5, 0, 0)
        .Stiffness(2, 4, 0, 0, 0, 0, 0, 8, 0)
        .Stiffness(0, 0, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace

// The expected stations below come from tests/reference/beam_column.py, which solves the
// difference equation of every station as one dense linear system (a specified slope at s
// replaces row s-1 by w(s+1) - w(s-1) = 2 h slope and row s+1 by the sum of rows s-1 and
// s+1), iterating the curves by their segment through the previous deflection.
TEST(BeamColumn, LinearBeamWithEveryTermAndHeldSecondProblem)
{
    // N = 6, h = 0.5; F = 100, S = 50 and P = 20 on 0..6, Q = 10 at 3, T = 5 at 2, R = 8 on
    // 2..4; deflection 0.01 at 0 (CASE 1), slope 0.02 at 6 (CASE 2). Problem 2 holds the
    // deflections and Tables 2 to 4 and adds Q = 10 at station 1.
    DeckBuilder deck("Poutre sur appuis elastiques", "Tous les termes");
    LinearBeamWithEveryTerm(deck, {0, 0, 0, 0, 0})
        .Problem(2, "Charge ajoutee")
        .Control({1, 1, 1, 1, 0}, {0, 0, 1, 0}, 10, {0, 3, 6, 7, -1})
        .Stiffness(1, 1, 0, 0, 10, 0, 0, 0, 0)
        .End();
    RunOutput out = RunDeck(deck.Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    ASSERT_EQ(out.problems.size(), 2u);
    EXPECT_EQ(out.problems[0].solution.reportedIteration, 2) << "linear: closes at the second iteration";
    EXPECT_EQ(out.problems[0].solution.unclosed, 0);
    ExpectStations(out.problems[0].stations,
                   {
                       {-1, -0.5, 0.0019879115229096758, 0.0099999999999997782, 0, 0.04006044238545059, 0.08012088477090118},
                       {0, 0, 0.0099999999999997782, 0.016224479166107458, 0.04006044238545059, -1.4388185340738324, -3.0378788376894672},
                       {1, 0.5, 0.018212390689017133, 0.012827735042850128, -1.4388185340738324, -0.92993468721139638, 4.0556465314143395},
                       {2, 1, 0.022827735042849906, 0.0070060030956006804, -0.88987424482594579, 0.49236219674407278, -1.211052763503401},
                       {3, 1.5, 0.025218393784617814, 0.0024151766402114166, -0.94645633732975964, 1.6991857765717433, 3.624699923158742},
                       {4, 2, 0.025242911683061323, 0.0020723146262515112, 0.80931153174579751, 2.9112678161010264, -1.2005358441001759},
                       {5, 2.5, 0.027290708410869325, 0.0090076221525441716, 1.9648114787712667, 0.40675829835973287, -3.8084831913824106},
                       {6, 3, 0.034250533835605494, 0.019999999999999993, 1.2160698301055304, -1.9648114787712667, -0.93465636287958809},
                       {7, 3.5, 0.047290708410869318, -0.034250533835605494, 0, -1.2160698301055304, 2.4321396602110608},
                   },
                   "problem 1");
    const auto& st = out.problems[0].stations;
    EXPECT_EQ(st[1].w, 0.01) << "a specified deflection is met exactly";
    EXPECT_NEAR((st[8].w - st[6].w) / (2 * 0.5), 0.02, 1e-15) << "the specified slope at station 6";
    // Held deflections start from the negated solution of problem 1: two iterations again.
    EXPECT_EQ(out.problems[1].solution.reportedIteration, 2);
    ExpectStations(out.problems[1].stations,
                   {
                       {-1, -0.5, -0.0089289112561338393, 0.010000000000000137, 0, 0.094644556280670117, 0.18928911256134023},
                       {0, 0, 0.010000000000000137, 0.038331045293671304, 0.094644556280670117, -4.5228032685795947, -9.42418476228187},
                       {1, 0.5, 0.029402134037537466, 0.027497259903625667, -4.5228032685795947, -2.5791203695020157, 13.311550560437027},
                       {2, 1, 0.037497259903625804, 0.0099790621991233085, -2.4844758132213456, 3.0149930105487579, -2.1233238003354806},
                       {3, 1.5, 0.039381196236660775, -1.6529790071509454e-06, -1.5078102580308368, 3.3703395284928992, 2.8340168362237632},
                       {4, 2, 0.037495606924618653, -0.0015565193359053583, 0.88586371527155372, 3.8942575711689131, -1.7861807508717353},
                       {5, 2.5, 0.037824676900755416, 0.0066242582351187171, 2.3864473131380763, 0.59606098113566264, -4.810212429194765},
                       {6, 3, 0.04411986515973737, 0.01999999999999999, 1.4819246964072164, -2.3864473131380763, -1.1548041593527127},
                       {7, 3.5, 0.057824676900755406, -0.04411986515973737, 0, -1.4819246964072164, 2.9638493928144327},
                   },
                   "problem 2");
}

// A first problem that holds its deflections and Table 4 holds nothing: it starts from zeros, as
// one that holds nothing, whatever runs came before it.
TEST(BeamColumn, FirstProblemHoldingDataStartsFromZeros)
{
    auto deck = [](std::initializer_list<int> holds) {
        DeckBuilder d("Poutre sur appuis elastiques", "Tous les termes");
        LinearBeamWithEveryTerm(d, holds).End();
        return d.Text();
    };
    const RunOutput plain = RunDeck(deck({0, 0, 0, 0, 0}), NoFigures());
    ASSERT_EQ(plain.status, qesh::kRunOk) << plain.message;
    // A run that leaves other values behind, then the deck that holds.
    DeckBuilder other("Autre", "");
    other.Problem(1, "Autre")
        .Control({0, 0, 0, 0, 0}, {1, 0, 1, 0}, 10, {0, 0, 0, 0, 0})
        .Constants(6, 0.5, 100.0, 1e-9)
        .Stiffness(0, 6, 0, 300, 7, 40, 3, 9, 11)
        .End();
    ASSERT_EQ(RunDeck(other.Text(), NoFigures()).status, qesh::kRunOk);
    const RunOutput held = RunDeck(deck({1, 0, 0, 1, 0}), NoFigures());
    ASSERT_EQ(held.status, qesh::kRunOk) << held.message;
    EXPECT_EQ(held.stationTable, plain.stationTable);
    ASSERT_EQ(held.problems.size(), 1u);
    const auto& st = held.problems[0].stations;
    ASSERT_EQ(st.size(), 9u);
    EXPECT_EQ(st[1].w, 0.01);
    EXPECT_NEAR(st[2].w, 0.018212390689017133, 1e-12) << "as the dense solve of the first test gives";
}

TEST(BeamColumn, DeflectionAndSlopeAtOneStationWithVaryingStiffness)
{
    // CASE 3 at station 3 (deflection -0.02, slope 0.005): a beam clamped at its middle under
    // Q = 6 on 0..6, F varying linearly from 200 at 0 to 100 at 6 (a REF 1 card then a REF 0
    // card). Statics check: M(3) = 6 x 1 + 6 x 2 + 3 x 3 = 27 on either side; NET REACT(3) =
    // 6 - 36 = -30.
    DeckBuilder deck("Console double", "Encastrement central");
    deck.Problem(1, "Cas 3")
        .Control({0, 0, 0, 0, 0}, {1, 1, 3, 0}, 5, {3, 0, 0, 0, 0})
        .Constants(6, 1.0, 100.0, 1e-9)
        .Specified(3, 3, -0.02, 0.005)
        .Stiffness(0, 99, 1, 200, 0, 0, 0, 0, 0)
        .Stiffness(99, 6, 0, 100, 0, 0, 0, 0, 0)
        .Stiffness(0, 6, 0, 0, 6, 0, 0, 0, 0)
        .End();
    RunOutput out = RunDeck(deck.Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    ExpectStations(out.problems[0].stations,
                   {
                       {-1, -1, 0.56872727272727852, 0.19768181818182026, 0, 0, 0},
                       {0, 0, 0.39536363636364052, -0.17336363636363794, 0, 1.5, 3},
                       {1, 1, 0.22200000000000261, -0.16518181818181968, 3, 6, 6},
                       {2, 2, 0.065000000000001154, -0.1210000000000013, 12, 12, 6},
                       {3, 3, -0.02, 0.005, 27, 0, -30},
                       {4, 4, 0.074999999999999636, 0.1399999999999999, 12, -12, 6},
                       {5, 5, 0.25999999999999984, 0.19785714285714312, 3, -6, 6},
                       {6, 6, 0.47071428571428586, 0.21071428571428599, 0, -1.5, 3},
                       {7, 7, 0.68142857142857183, -0.23535714285714293, 0, 0, 0},
                   },
                   "case 3");
}

TEST(BeamColumn, NonLinearCurveIteratesToItsSegment)
{
    // N = 4, h = 1, F = 1000, Q = 30 at station 0; one symmetric curve on 0..4 with the given
    // points (W, Q) = (0, 0), (1, 40), (5, 60) times BASE W = 0.01 and BASE Q = -1 (a support
    // that resists the deflection).
    DeckBuilder deck("Pieu court", "Courbe de reaction");
    deck.Problem(1, "Non lineaire")
        .Control({0, 0, 0, 0, 0}, {1, 0, 2, 3}, 20, {0, 4, 0, 0, 0})
        .Constants(4, 1.0, 100.0, 1e-9)
        .Stiffness(0, 4, 0, 1000, 0, 0, 0, 0, 0)
        .Stiffness(0, 0, 0, 0, 30, 0, 0, 0, 0)
        .Curve(0, 4, 0, -1.0, 0.01, {0, 40, 60}, {0, 1, 5}, 1)
        .End();
    RunOutput out = RunDeck(deck.Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    EXPECT_EQ(out.problems[0].solution.reportedIteration, 3);
    EXPECT_FALSE(out.problems[0].solution.offCurves);
    ExpectStations(out.problems[0].stations,
                   {
                       {-1, -1, 0.028142076502732243, 0.0078779599271402555, 0, 0, 0},
                       {0, 0, 0.015755919854280511, -0.012386156648451732, 0, 4.2805100182149367, 8.5610200364298734},
                       {1, 1, 0.0033697632058287798, -0.0081056466302367944, 8.5610200364298734, 1.821493624772313, -13.47905282331512},
                       {2, 2, -0.00045537340619307822, -0.0020036429872495446, 3.6429872495446265, -4.0072859744990899, 1.8214936247723144},
                       {3, 3, -0.00063752276867030944, 9.1074681238615719e-05, 0.54644808743169393, -1.8214936247723132, 2.5500910746812386},
                       {4, 4, -0.00027322404371584678, 0.0003642987249544626, 0, -0.27322404371584696, 0.54644808743169404},
                       {5, 5, 9.1074681238615746e-05, 0.00013661202185792339, 0, 0, 0},
                   },
                   "non-linear");
}

TEST(BeamColumn, SpringsAloneAndCurvesAloneHaveClosedForms)
{
    // Without stiffness every station stands alone: w = Q / S; with a curve instead of a
    // spring, w is where the curve balances the load. Curve (0,0), (0.01,-10), (0.05,-15)
    // under Q = 12: on the second segment, -10 - 5 (w - 0.01) / 0.04 = -12 gives w = 0.026
    // (iterations: w = 0.012 on segment 1, then 0.026, then closed).
    DeckBuilder deck("Ressorts", "Sans rigidite");
    deck.Problem(1, "Ressorts")
        .Control({0, 0, 0, 0, 0}, {1, 0, 2, 0}, 10, {0, 1, 2, 0, 0})
        .Constants(2, 1.0, 10.0, 1e-12)
        .Stiffness(0, 2, 1, 0, 4, 8, 0, 0, 0)
        .Stiffness(0, 2, 0, 0, 8, 8, 0, 0, 0)
        .Problem(2, "Courbe")
        .Control({0, 0, 0, 0, 0}, {1, 0, 1, 3}, 10, {0, 0, 0, 0, 0})
        .Constants(0 + 1, 1.0, 10.0, 1e-12)
        .Stiffness(0, 0, 0, 0, 12, 0, 0, 0, 0)
        .Curve(0, 0, 0, -1.0, 0.01, {0, 10, 15}, {0, 1, 5}, 0)
        .End();
    RunOutput out = RunDeck(deck.Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    // Loads and springs vary linearly 4..8 and 8..8 over 0..2 with half values at the ends:
    // station 0: 2/4, station 1: 6/8, station 2: 4/4.
    const auto& s = out.problems[0].stations;
    EXPECT_NEAR(s[1].w, 0.5, 1e-15);
    EXPECT_NEAR(s[2].w, 0.75, 1e-15);
    EXPECT_NEAR(s[3].w, 1.0, 1e-15);
    EXPECT_NEAR(out.problems[1].stations[1].w, 0.026, 1e-15);
    EXPECT_EQ(out.problems[1].solution.reportedIteration, 3);
}

TEST(BeamColumn, SpreadingOfRangesAndSectionConversion)
{
    // Worked from the spreading rule: full values inside a range, half values at its ends,
    // linear variation between a REF 1 card and the next; E and B turn F into E B t^3 / 12
    // (2 x 3 x 8 / 12 = 4) and S into B h k (3 x 0.5 x 5 = 7.5).
    DeckBuilder deck("Repartition", "");
    deck.Problem(1, "Cartes")
        .Control({0, 0, 0, 0, 0}, {1, 0, 4, 0}, 0, {0, 0, 0, 0, 0})
        .Constants(20, 0.5, 1.0, 1.0, 2.0, 3.0)
        .Stiffness(0, 10, 0, 2, 1, 5, 0, 0, 0)
        .Stiffness(5, 5, 0, 0, 0, 0, 1, 0, 0)
        .Stiffness(0, 10, 1, 0, 0, 0, 0, 0, 0)
        .Stiffness(0, 20, 0, 0, 0, 0, 0, 0, 20)
        .End();
    RunOutput out = RunDeck(deck.Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    const auto& d = out.problems[0].data;  // stations -1..21
    auto at = [&](int station) { return d[static_cast<std::size_t>(station + 1)]; };
    EXPECT_DOUBLE_EQ(at(0).q, 0.5);
    EXPECT_DOUBLE_EQ(at(1).q, 1.0);
    EXPECT_DOUBLE_EQ(at(10).q, 0.5);
    EXPECT_DOUBLE_EQ(at(11).q, 0.0);
    EXPECT_DOUBLE_EQ(at(5).f, 4.0);
    EXPECT_DOUBLE_EQ(at(0).f, 2.0);
    EXPECT_DOUBLE_EQ(at(5).s, 7.5);
    EXPECT_DOUBLE_EQ(at(5).t, 1.0) << "a one-station range carries the full value";
    for (int m = 1; m <= 19; ++m) EXPECT_DOUBLE_EQ(at(m).p, m) << "linear from 0 at 0 to 20 at 20, station " << m;
    EXPECT_DOUBLE_EQ(at(0).p, 0.0);
    EXPECT_DOUBLE_EQ(at(20).p, 10.0);
    // A maximum of 0 iterations: start deflections kept, nothing computed.
    EXPECT_EQ(out.problems[0].solution.reportedIteration, 0);
    for (const StationResult& r : out.problems[0].stations) EXPECT_EQ(r.w, 0.0);
}

// E and B turn F into E B t^3 / 12 and S into B h k only when both are given (2 x 3 x 8 / 12 = 4,
// 3 x 0.5 x 5 = 7.5); with one of them alone, typed or left blank, F and S are the stiffness and the
// spring as read, and the listing says so after TABLE 2 (it does not show E and B).
TEST(BeamColumn, FAndSAreConvertedOnlyWithBothEAndB)
{
    using B = DeckBuilder;
    const std::string blank(10, ' ');
    struct Case {
        std::string e, b;  // the fields of columns 51-60 and 61-70
        double f, s;       // at station 5
        const char* note;  // nullptr: none
    };
    const Case cases[] = {
        {B::R(2), B::R(3), 4.0, 7.5, nullptr},
        {B::R(0), B::R(0), 2.0, 5.0, nullptr},
        {blank, blank, 2.0, 5.0, nullptr},
        {B::R(2), B::R(0), 2.0, 5.0, " ATTENTION : ligne 5 (TABLE 2) : module E donne (2) sans largeur B : F et S de la TABLE 4 "
                                     "sont pris tels quels, sans conversion par E et B\r\n"},
        {B::R(2), blank, 2.0, 5.0, " ATTENTION : ligne 5 (TABLE 2) : module E donne (2) sans largeur B"},
        {blank, B::R(3), 2.0, 5.0, " ATTENTION : ligne 5 (TABLE 2) : largeur B donnee (3) sans module E : F et S de la TABLE "
                                   "4 sont pris tels quels, sans conversion par E et B\r\n"},
    };
    for (const Case& c : cases) {
        DeckBuilder deck("Conversion", "");
        deck.Problem(1, "E et B")
            .Control({0, 0, 0, 0, 0}, {1, 0, 1, 0}, 0, {0, 0, 0, 0, 0})
            .Line("     " + B::I(20) + blank + B::R(0.5) + B::R(1) + B::R(1) + c.e + c.b)
            .Stiffness(0, 10, 0, 2, 1, 5, 0, 0, 0)
            .End();
        const RunOutput out = RunDeck(deck.Text(), NoFigures());
        const std::string why = "E \"" + c.e + "\", B \"" + c.b + "\"";
        ASSERT_EQ(out.status, qesh::kRunOk) << why << ": " << out.message;
        const qesh::StationValues& at5 = out.problems[0].data[6];
        EXPECT_DOUBLE_EQ(at5.f, c.f) << why;
        EXPECT_DOUBLE_EQ(at5.s, c.s) << why;
        const std::size_t note = out.listing.find(" ATTENTION");
        if (c.note == nullptr) {
            EXPECT_EQ(note, std::string::npos) << why;
        } else {
            EXPECT_EQ(out.listing.find(c.note), note) << why << "\n" << out.listing;
            EXPECT_LT(out.listing.find("INCREMENT LENGTH"), note) << why << ": after the echo of TABLE 2";
            EXPECT_GT(out.listing.find("TABLE 3"), note) << why;
        }
    }
}

// A closure tolerance of 0 closes the iterations once the segments settle, the next solve then
// repeating the deflections to the bit; an allowable deflection of 0 allows none. Springs alone:
// w = Q / S = 8 / 8 at every station (half values at the ends), closed at the second iteration. The
// curve (0, 0), (0.01, -10), (0.05, -15) under Q = 12: w = 0.012 on its first segment, then 0.026
// on its second (-10 - 5 (w - 0.01) / 0.04 = -12), repeated at the third.
TEST(BeamColumn, ToleranceAndAllowableDeflectionOfZeroAreValues)
{
    struct Case {
        const char* why;
        double maxDeflection, tolerance, load;
        bool curve;
        int iteration, exceeded, unclosed;
        double w;  // at the stations 0 to `loaded`
        int loaded;
    };
    const Case cases[] = {
        {"springs, tolerance 0", 10.0, 0.0, 8.0, false, 2, 0, 0, 1.0, 2},
        {"springs, allowable deflection 1 reached", 1.0, 0.0, 8.0, false, 2, 0, 0, 1.0, 2},
        {"springs, allowable deflection 0 passed", 0.0, 1e-9, 8.0, false, 1, 3, 3, 1.0, 2},
        {"springs unloaded, allowable deflection 0", 0.0, 0.0, 0.0, false, 1, 0, 0, 0.0, 2},
        {"curve, tolerance 0", 10.0, 0.0, 12.0, true, 3, 0, 0, 0.026, 0},
    };
    for (const Case& c : cases) {
        DeckBuilder deck("Zeros", "");
        deck.Problem(1, c.why);
        if (c.curve) {
            deck.Control({0, 0, 0, 0, 0}, {1, 0, 1, 3}, 10, {0, 0, 0, 0, 0})
                .Constants(1, 1.0, c.maxDeflection, c.tolerance)
                .Stiffness(0, 0, 0, 0, c.load, 0, 0, 0, 0)
                .Curve(0, 0, 0, -1.0, 0.01, {0, 10, 15}, {0, 1, 5}, 0);
        } else {
            deck.Control({0, 0, 0, 0, 0}, {1, 0, 1, 0}, 10, {0, 0, 0, 0, 0})
                .Constants(2, 1.0, c.maxDeflection, c.tolerance)
                .Stiffness(0, 2, 0, 0, c.load, 8, 0, 0, 0);
        }
        const RunOutput out = RunDeck(deck.End().Text(), NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk) << c.why << ": " << out.message;
        const qesh::Solution& sol = out.problems[0].solution;
        EXPECT_EQ(sol.reportedIteration, c.iteration) << c.why;
        EXPECT_EQ(sol.exceeded, c.exceeded) << c.why;
        EXPECT_EQ(sol.unclosed, c.unclosed) << c.why;
        const std::vector<StationResult>& stations = out.problems[0].stations;
        for (int station = 0; station <= c.loaded; ++station)
            EXPECT_NEAR(stations[static_cast<std::size_t>(station + 1)].w, c.w, 1e-15) << c.why << ", station " << station;
    }

    // The lateral pile sample with its tolerance 1E-6 typed 0, or left blank: the segments settle at
    // the second iteration, the third repeats it (TABLE 6: 41, 41, 0 stations not closed), and the
    // station table is the sample's.
    const std::string sample = qesh::test::ExampleDeck("pieu-lateral.bqt");
    const std::string line5 = "        40          2.500E-0011.000E+0001.000E-006";
    ASSERT_NE(sample.find("\n" + line5 + "\n"), std::string::npos);
    const RunOutput reference = RunDeck(sample, NoFigures());
    ASSERT_EQ(reference.status, qesh::kRunOk) << reference.message;
    for (const std::string& tolerance : {std::string("0.000E+000"), std::string(10, ' '), std::string()}) {
        std::string deck = sample;
        deck.replace(deck.find(line5), line5.size(), line5.substr(0, 40) + tolerance);
        const RunOutput out = RunDeck(deck, NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk) << "\"" << tolerance << "\": " << out.message;
        std::vector<int> unclosed;
        for (const qesh::IterationRecord& rec : out.problems[0].solution.history) unclosed.push_back(rec.unclosed);
        EXPECT_EQ(unclosed, (std::vector<int>{41, 41, 0})) << "\"" << tolerance << "\"";
        EXPECT_EQ(out.stationTable, reference.stationTable) << "\"" << tolerance << "\"";
    }
}

TEST(BeamColumn, ImpliedDecimalsOfTheCards)
{
    // "0.5" without exponent under the 1P scale gives h = 0.05; "150" without point gives
    // 0.015 (three implied decimals, then divided by 10).
    DeckBuilder deck("T1", "T2");
    deck.Problem(1, "Champs")
        .Control({0, 0, 0, 0, 0}, {1, 0, 0, 0}, 0, {0, 0, 0, 0, 0})
        .Line(std::string("     00004") + std::string(10, ' ') + "       0.5" + "       150" + " 1.000E-06")
        .End();
    RunOutput out = RunDeck(deck.Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    EXPECT_DOUBLE_EQ(out.problems[0].constants.h, 0.05);
    EXPECT_DOUBLE_EQ(out.problems[0].constants.maxDeflection, 0.015);
    EXPECT_DOUBLE_EQ(out.problems[0].constants.tolerance, 1e-6);
}

TEST(BeamColumn, ChainedCurvesActPairByPair)
{
    // Curves 1 and 2 (REF 1) blend over 0..5 (FROM of 1 to TO of 2); curve 2's FROM becomes its
    // TO, 5, and curves 2 and 3 blend over 5..10. A curve with REF -1 acts alone over its range,
    // then over its TO only. Two passes: the first iteration, then every later one.
    std::vector<qesh::Curve> curves(4);
    curves[0].from = 0, curves[0].to = 99, curves[0].ref = 1;
    curves[1].from = 77, curves[1].to = 5, curves[1].ref = 1;
    curves[2].from = 88, curves[2].to = 10, curves[2].ref = 0;
    curves[3].from = 2, curves[3].to = 4, curves[3].ref = -1;
    struct R { int first, second, from, to; };
    const std::vector<R> expected = {{0, 1, 0, 5}, {1, 2, 5, 10}, {3, 3, 2, 4}, {0, 1, 0, 5}, {1, 2, 5, 10}, {3, 3, 4, 4}};
    const std::vector<qesh::CurveRange> got = qesh::CurvePairRanges(curves);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << i;
        EXPECT_EQ(got[i].second, expected[i].second) << i;
        EXPECT_EQ(got[i].from, expected[i].from) << i;
        EXPECT_EQ(got[i].to, expected[i].to) << i;
    }
    // A last curve with REF 1 and none after it acts nowhere.
    std::vector<qesh::Curve> lone(1);
    lone[0].ref = 1;
    EXPECT_TRUE(qesh::CurvePairRanges(lone).empty());
}

// The segment of a curve is the same whichever point its search starts from: curves in order
// with steps of no width inside, deflections before, on, between and past their points, at
// infinity and NaN. The segment expected is the first point that w does not pass, found here by
// a plain scan from the first.
TEST(BeamColumn, CurveSegmentFromAnyStart)
{
    std::mt19937_64 rng(7);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int c = 0; c < 300; ++c) {
        qesh::Curve curve;
        const int n = pick(2, 20);
        double w = pick(-50, 0);
        for (int k = 0; k < n; ++k) {
            if (k > 0) w += (k > 1 && k < n - 1 && pick(0, 3) == 0) ? 0 : pick(1, 9);
            curve.w.push_back(w);
            curve.q.push_back(pick(-1000, 1000));
        }
        std::vector<double> probes = {HUGE_VAL, -HUGE_VAL, std::nan(""), curve.w.front() - 1, curve.w.back() + 1};
        for (double p : curve.w) probes.insert(probes.end(), {p, p + 0.5});
        for (double probe : probes) {
            std::size_t k = 1;
            while (k < curve.w.size() && probe > curve.w[k]) ++k;
            const std::size_t segment = std::min(k, curve.w.size() - 1);
            const double s = -(curve.q[segment] - curve.q[segment - 1]) / (curve.w[segment] - curve.w[segment - 1]);
            for (std::size_t start = 0; start <= curve.w.size() + 1; ++start) {
                bool off = false;
                std::size_t from = start;
                const qesh::CurveSegment got = qesh::EvaluateCurve(curve, probe, off, from);
                EXPECT_EQ(from, k) << "curve " << c << ", w " << probe << ", start " << start;
                EXPECT_EQ(got.s, s);
                EXPECT_EQ(got.q0, curve.q[segment - 1] + curve.w[segment - 1] * s);
                EXPECT_EQ(off, k >= curve.w.size() || (probe < curve.w[segment] && probe < curve.w[0]));
            }
        }
    }
}

namespace {

// A pile of 10 m in 200 increments whose head keeps its slope, on soil springs elastic up to a
// plateau that grows with depth and is halved near the surface (the supports of the main program's
// lateral pile decks): plateau p(z) = l(z) (400 + 50 z) 0.6 kN/m, modulus l(z) 12000 (8 + z) /
// (4/3 2.65^0.5 + 0.5) kPa, l(z) = (1 + z / 2.4) / 2 above 2.4 m, over the length of pile a station
// stands for (dz, dz / 2 at the ends); E.I = 190850 kN.m2; at the head H, the couple -H / 2 and an
// axial force of 800 kN. The plateaus add up to the soil's capacity, capacity().
struct PlasticPile {
    static constexpr int n = 200;
    static constexpr double dz = 0.05;
    qesh::DeckState deck;
    double capacity = 0.0;

    explicit PlasticPile(double h)
    {
        deck.constants = {n, dz, 1000.0, 1e-5, 0.0, 0.0};
        qesh::SpreadRange(deck, 0, {190850.0, 0, 0, 0, 0, 0}, n, {190850.0, 0, 0, 0, 0, 0});
        qesh::SpreadRange(deck, 0, {0, h, 0, -h / 2.0, 0, -800.0}, 0, {0, h, 0, -h / 2.0, 0, -800.0});
        qesh::SpecifiedCard slope;
        slope.station = 0;
        slope.caseCode = 2;
        deck.specified.push_back(slope);
        qesh::ApplyConditionCodes(deck);
        for (int i = 0; i <= n; ++i) {
            const double z = i * dz;
            const double length = i == 0 || i == n ? dz / 2.0 : dz;
            const double l = z < 2.4 ? 0.5 * (1.0 + z / 2.4) : 1.0;
            const double plateau = l * (400.0 + 50.0 * z) * 0.6 * length;
            const double stiffness = l * 12000.0 * (8.0 + z) / (4.0 / 3.0 * std::sqrt(2.65) + 0.5) * length;
            qesh::Curve c;
            c.from = c.to = i;
            c.baseQ = -plateau / 1000.0;
            c.baseW = plateau / stiffness / 1000.0;
            c.symmetry = 1;
            c.qMultipliers = {0, 1000, 1000};
            c.wMultipliers = {0, 1000, 99999};
            qesh::BuildCurvePoints(c);
            deck.curves.push_back(c);
            capacity += plateau;
        }
        deck.curveCards = 3 * (n + 1);
    }
};

// The force of a curve at w, read off its points (the first or last segment extended beyond them).
double CurveForce(const qesh::Curve& c, double w)
{
    std::size_t k = 1;
    while (k + 1 < c.w.size() && !(w <= c.w[k] && c.w[k] > c.w[k - 1])) ++k;
    return c.q[k - 1] + (c.q[k] - c.q[k - 1]) * (w - c.w[k - 1]) / (c.w[k] - c.w[k - 1]);
}

}  // namespace

// Close to what its soil can carry, the iterations of a pile overshoot: the segments of one put
// every station on its plateau, where the soil has no stiffness left, and the next deflections
// pass 1000 m, though an equilibrium exists. The problem is then solved again (by secants, and by
// parts of its load where needed) and its equilibrium found: the deflections solved satisfy the
// difference equation of every station with the force each curve gives at that station's own
// deflection, and the soil's forces balance the head force (a held slope takes a couple, no
// force). Beyond the soil's capacity (the sum of its plateaus) no equilibrium can exist: the
// problem stays unsolved, and the share of the load that found one is at most the capacity, to
// within what the closure tolerance lets a station pass the start of its plateau.
TEST(BeamColumn, AnEquilibriumTheIterationsOvershootIsFound)
{
    qesh::ControlCard control;
    control.maxIterations = 1000;
    control.monitor = {0, 0, 0, 0, 0};
    const double capacity = PlasticPile(0.0).capacity;  // 3741.6 kN
    int overshot = 0;
    for (const double h : {3000.0, 3150.0, 3300.0, 3400.0, 3500.0, 3600.0, 3700.0}) {
        SCOPED_TRACE(h);
        PlasticPile pile(h);
        qesh::DeckState& d = pile.deck;
        const qesh::Solution sol = qesh::SolveBeamColumn(d, control);
        ASSERT_TRUE(qesh::Converged(sol) && sol.finite);
        if (sol.loadParts > 0) ++overshot;
        const double h3 = PlasticPile::dz * PlasticPile::dz * PlasticPile::dz;
        auto w = [&](int s) { return s < -1 || s > PlasticPile::n + 1 ? 0.0 : d.w[static_cast<std::size_t>(qesh::Index(s))]; };
        auto at = [&](const qesh::StationArray& a, int s) { return a[static_cast<std::size_t>(qesh::Index(s))]; };
        // Row of station j of the difference equation, the curve's own force at w(j) on the right.
        auto row = [&](int j) {
            const double hh = PlasticPile::dz * PlasticPile::dz / 2.0;
            const double F0 = at(d.f, j - 1), F1 = at(d.f, j), F2 = at(d.f, j + 1);
            const double P0 = at(d.p, j - 1), P1 = at(d.p, j), P2 = at(d.p, j + 1);
            const double beam = F0 * w(j - 2) + (-2.0 * (F0 + F1) - (P0 + P1) * hh) * w(j - 1) +
                                (F0 + 4.0 * F1 + F2 + (P0 + 2.0 * P1 + P2) * hh) * w(j) +
                                (-2.0 * (F1 + F2) - (P1 + P2) * hh) * w(j + 1) + F2 * w(j + 2);
            const double soil = j >= 0 && j <= PlasticPile::n ? CurveForce(d.curves[static_cast<std::size_t>(j)], w(j)) : 0.0;
            return beam - (at(d.q, j) + soil) * h3 + (at(d.t, j - 1) - at(d.t, j + 1)) * hh;
        };
        // The held slope: w(-1) = w(1), and the rows of -1 and 1 share the couple that holds it.
        EXPECT_NEAR(w(-1), w(1), 1e-12);
        double scale = 0.0, worst = 0.0;
        for (int j = 0; j <= PlasticPile::n + 1; ++j) scale = std::max(scale, std::fabs(at(d.f, j) * w(j)));
        for (int j = 0; j <= PlasticPile::n + 1; ++j) {
            const double r = j == 1 ? row(-1) + row(1) : row(j);
            worst = std::max(worst, std::fabs(r));
        }
        EXPECT_LT(worst, 1e-9 * scale) << "every station's equation holds";
        double soil = 0.0;
        for (int i = 0; i <= PlasticPile::n; ++i) soil += CurveForce(d.curves[static_cast<std::size_t>(i)], w(i));
        EXPECT_NEAR(-soil, h, 1e-6 * h) << "the soil's forces balance the head force";
    }
    EXPECT_GE(overshot, 3) << "the loads of this table are those the iterations overshoot";

    // Beyond the capacity: no equilibrium, the iterations' own solution kept and said unsolved. What
    // the supports carry is the sum of the plateaus exactly; no solve is tried beyond it.
    PlasticPile beyond(capacity + 20.0);
    const qesh::Solution sol = qesh::SolveBeamColumn(beyond.deck, control);
    EXPECT_FALSE(qesh::Converged(sol));
    EXPECT_TRUE(sol.finding.looked);
    EXPECT_TRUE(sol.finding.capacity.known);
    EXPECT_NEAR(sol.finding.capacity.share * (capacity + 20.0), capacity, 1e-8 * capacity);
    EXPECT_EQ(sol.loadParts, 0);
    EXPECT_FALSE(sol.finding.whole);
    EXPECT_EQ(static_cast<int>(sol.history.size()), sol.reportedIteration) << "the history is the iterations' own";
}

namespace {

// A short beam on plastic supports: N = 10, h = 1, F = 1000 on 0..10 (500 at the ends), at every
// station a curve alone, mirrored, resisting 10 at 0.01, 20 at 0.03 and beyond; H and T at the head,
// its slope held or its deflection imposed as asked.
qesh::DeckState ShortPlasticBeam(double h, double t, double allowable, int headCase, double imposed)
{
    qesh::DeckState deck;
    deck.constants = {10, 1.0, allowable, 1e-9, 0.0, 0.0};
    qesh::SpreadRange(deck, 0, {1000.0, 0, 0, 0, 0, 0}, 10, {1000.0, 0, 0, 0, 0, 0});
    qesh::SpreadRange(deck, 0, {0, h, 0, t, 0, 0}, 0, {0, h, 0, t, 0, 0});
    if (headCase != 0) {
        qesh::SpecifiedCard head;
        head.station = 0;
        head.caseCode = headCase;
        head.deflection = imposed;
        deck.specified.push_back(head);
    }
    qesh::ApplyConditionCodes(deck);
    for (int i = 0; i <= 10; ++i) {
        qesh::Curve c;
        c.from = c.to = i;
        c.baseQ = -1.0;
        c.baseW = 1.0;
        c.symmetry = 1;
        c.qMultipliers = {0, 10, 20, 20};
        c.wMultipliers = {0, 0.01, 0.03, 1};
        qesh::BuildCurvePoints(c);
        deck.curves.push_back(c);
    }
    deck.curveCards = 3 * 11;
    return deck;
}

}  // namespace

// Where the iterations find no equilibrium, what the problem's equilibria are decides what is said,
// whatever path the iterations took: beyond what the supports carry, the largest share of the loads
// that any equilibrium can have (the least ratio of the plateaus' work to the loads' over the rigid
// ways the beam can move: a translation with its slope held, a rotation about some station with a
// free head), the same for every load beyond it; within it, the equilibrium under the whole loads,
// its largest deflection and its stations beyond the allowable one. Expected:
// tests/reference/supports_capacity.py, by limit analysis and by the minimum of the beam's energy.
TEST(BeamColumn, WhereTheIterationsFindNoEquilibriumItsEquilibriaAreJudged)
{
    struct Case {
        const char* why;
        double h, t, allowable;
        int headCase;
        double imposed;
        bool beyondCapacity;
        double carried;     // beyond: the share of the loads times H (or T where H is 0)
        double deflection;  // within: the largest |W| of stations 0 to 10 of the equilibrium
        int exceeded;       // its stations beyond the allowable deflection
    };
    const Case cases[] = {
        {"slope held, H 300", 300.0, 0.0, 1000.0, 2, 0.0, true, 220.0, 0, 0},
        {"slope held, H 1000: the same", 1000.0, 0.0, 1000.0, 2, 0.0, true, 220.0, 0, 0},
        {"slope held, H 300, allowable 1", 300.0, 0.0, 1.0, 2, 0.0, true, 220.0, 0, 0},
        {"free head, H 100", 100.0, 0.0, 1000.0, 0, 0.0, true, 97.142857143, 0, 0},
        {"free head, H 150: the same", 150.0, 0.0, 1000.0, 0, 0.0, true, 97.142857143, 0, 0},
        {"free head, H 100 and T 200, allowable 1", 100.0, 200.0, 1.0, 0, 0.0, true, 75.555555556, 0, 0},
        {"free head, H 60, allowable 0.02", 60.0, 0.0, 0.02, 0, 0.0, false, 0.0, 0.561608180, 4},
        {"head at 0.05, allowable 0.01", 0.0, 0.0, 0.01, 1, 0.05, false, 0.0, 0.05, 2},
    };
    qesh::ControlCard control;
    control.maxIterations = 200;
    control.monitor = {0, 0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        qesh::DeckState deck = ShortPlasticBeam(c.h, c.t, c.allowable, c.headCase, c.imposed);
        const qesh::Solution sol = qesh::SolveBeamColumn(deck, control);
        ASSERT_FALSE(qesh::Converged(sol) && sol.finite);
        const qesh::EquilibriumFinding& f = sol.finding;
        ASSERT_TRUE(f.looked);
        EXPECT_TRUE(f.capacity.unloaded);
        ASSERT_EQ(qesh::BelowWhole(f.capacity), c.beyondCapacity);
        if (c.beyondCapacity) {
            EXPECT_NEAR(f.capacity.share * c.h, c.carried, 1e-9 * c.carried);
            EXPECT_FALSE(f.whole);
            continue;
        }
        ASSERT_TRUE(f.whole);
        EXPECT_NEAR(f.deflection, c.deflection, 1e-7 * c.deflection);
        EXPECT_EQ(f.station, 0);
        EXPECT_EQ(f.exceeded, c.exceeded);
    }

    // Within what the free head carries, H 96: where the iterations' segments leave the beam free to
    // move, its pivots are exactly 0 and the iterations hold a station at 0; the equilibrium is found
    // apart from them: 4.608667 at the head, 5.672667 at station -1 (supports_capacity.py).
    qesh::DeckState deck = ShortPlasticBeam(96.0, 0.0, 1000.0, 0, 0.0);
    const qesh::Solution sol = qesh::SolveBeamColumn(deck, control);
    ASSERT_TRUE(qesh::Converged(sol) && sol.finite);
    EXPECT_NEAR(deck.w[static_cast<std::size_t>(qesh::Index(0))], 4.6086667, 1e-6);
    EXPECT_NEAR(deck.w[static_cast<std::size_t>(qesh::Index(-1))], 5.6726667, 1e-6);
}

namespace {

// The free-head pile of 24 increments of 0.2 m (F 3.068E+04) under 150 kN whose curves all start
// with a gap (no resistance for the first 4 mm, then 300 at 8 mm, 600 at 15 mm and beyond), blended
// from BASE Q -0.025 at the head to -0.15 at the toe; S as given at every station.
std::string GapPile(double s)
{
    DeckBuilder deck("Pieu court", "variante");
    deck.Problem(1, "essai")
        .Control({0, 0, 0, 0, 0}, {1, 0, 2, 6}, 100, {0, 6, 12, 24, 0})
        .Constants(24, 0.2, 1.0, 1e-7)
        .Stiffness(0, 24, 0, 3.068e4, 0.0, s, 0.0, 0.0, 0.0)
        .Stiffness(0, 0, 0, 0.0, 150.0, 0.0, 0.0, 0.0, 0.0)
        .Curve(0, 0, 1, -2.5e-2, 1e-3, {0, 0, 300, 600, 600}, {0, 4, 8, 15, 300}, 1)
        .Curve(24, 24, 0, -1.5e-1, 1e-3, {0, 0, 300, 600, 600}, {0, 4, 8, 15, 300}, 1)
        .End();
    return deck.Text();
}

// The force of a gap curve above at w, mirrored, by its points.
double GapCurveForce(double baseQ, double w)
{
    const double W[] = {0.0, 0.004, 0.008, 0.015, 0.3};
    const double Q[] = {0.0, 0.0, 300.0, 600.0, 600.0};
    const double a = std::fabs(w);
    double q = 600.0;
    for (int k = 1; k < 5; ++k) {
        if (a <= W[k]) {
            q = Q[k - 1] + (Q[k] - Q[k - 1]) * (a - W[k - 1]) / (W[k] - W[k - 1]);
            break;
        }
    }
    return (w < 0.0 ? -1.0 : 1.0) * baseQ * q;
}

}  // namespace

// Where every curve starts with a gap, the iterations' first segments leave the beam free to move:
// its pivots are exactly 0, the first iteration passes the allowable deflection, and the
// equilibrium is found apart from it, with a spring of 0 or of 0.001 at every station alike. The
// result balances every station with the curves' own forces (their blend, the half weights at the
// ends of the span) and the head force; the two springs give the same head deflection to 1E-6 of it.
TEST(BeamColumn, CurvesThatStartWithAGapFindTheirEquilibrium)
{
    double head[2] = {0.0, 0.0};
    for (int k = 0; k < 2; ++k) {
        const double s = k == 0 ? 0.0 : 1e-3;
        SCOPED_TRACE(s);
        const RunOutput out = RunDeck(GapPile(s), NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
        const qesh::ProblemOutcome& p = out.problems.at(0);
        ASSERT_TRUE(qesh::Converged(p.solution));
        const int n = 24;
        const double h = 0.2, h3 = h * h * h;
        auto w = [&](int st) { return st < -1 || st > n + 1 ? 0.0 : p.stations[static_cast<std::size_t>(st + 1)].w; };
        auto f = [&](int st) { return st < 0 || st > n ? 0.0 : (st == 0 || st == n ? 0.5 : 1.0) * 3.068e4; };
        double worst = 0.0, scale = 0.0;
        for (int j = -1; j <= n + 1; ++j) {
            const double beam = f(j - 1) * w(j - 2) - 2.0 * (f(j - 1) + f(j)) * w(j - 1) +
                                (f(j - 1) + 4.0 * f(j) + f(j + 1)) * w(j) - 2.0 * (f(j) + f(j + 1)) * w(j + 1) +
                                f(j + 1) * w(j + 2);
            double soil = 0.0;
            if (j >= 0 && j <= n) {
                const double fraction = j / 24.0;
                const double weight = j == 0 || j == n ? 0.5 : 1.0;
                soil = weight * ((1.0 - fraction) * GapCurveForce(-2.5e-2, w(j)) + fraction * GapCurveForce(-1.5e-1, w(j)));
                soil -= (j == 0 || j == n ? 0.5 : 1.0) * s * w(j);
            }
            const double load = j == 0 ? 150.0 : 0.0;
            worst = std::max(worst, std::fabs(beam - (load + soil) * h3));
            scale = std::max(scale, std::fabs(f(j) * w(j)));
        }
        EXPECT_LT(worst, 1e-9 * scale) << "every station balances";
        head[k] = w(0);
    }
    EXPECT_NEAR(head[0], head[1], 1e-6 * head[0]);
    EXPECT_GT(head[0], 0.008) << "past the gap and into the curves";
}

// Curves with a gap at every station, each acting at its own station (symmetric: 0 to the first
// point, 1000 x BASE Q at the second and beyond): the first iteration's segments leave every
// station free, and the equilibrium within the allowable deflection is found apart from the
// iterations.
// - No flexural stiffness, tolerance 0 (h 0.4107, whose cube the rows round): the zero pivots hold
//   the stations at 0, leaving the load unbalanced; each station stands alone, and the loaded one
//   lies on its rising segment where 81.95 (w - 0.00279) / 0.00279 = 55.65, w = 0.00279 (1 + 55.65 /
//   81.95) = 0.004684612568; the others carry nothing, within their gap (|w| <= 0.00279).
// - A pile in tension (F 9.262E+05, P 2.542E+04, head force 31.22 and couple -12.52, N 20, h 0.2969)
//   whose first iteration passes the allowable deflection 0.2226 at every station: the deflections
//   are those of the equilibrium path followed exactly from the unloaded pile (piecewise linear in
//   the share of the loads, the curves' segments changed where a station reaches a point), at the
//   whole loads, which have no negative eigenvalue of the tangent.
TEST(BeamColumn, GapsAtEveryStationFindTheEquilibriumTheFirstIterationMisses)
{
    DeckBuilder alone("Stations", "sans poutre");
    alone.Problem(1, "jeu")
        .Control({0, 0, 0, 0, 0}, {1, 0, 1, 15}, 50, {0, 1, 2, 3, 4})
        .Constants(4, 0.4107, 0.05, 0.0)
        .Stiffness(1, 1, 0, 0.0, 55.65, 0.0, 0.0, 0.0, 0.0);
    for (int st = 0; st <= 4; ++st) alone.Curve(st, st, 0, -8.195e-2, 2.79e-3, {0, 0, 1000, 1000}, {0, 1, 2, 3}, 1);
    alone.End();
    const RunOutput one = RunDeck(alone.Text(), NoFigures());
    ASSERT_EQ(one.status, qesh::kRunOk) << one.message;
    ASSERT_TRUE(qesh::Converged(one.problems.at(0).solution)) << qesh::NonConvergence(one.problems);
    const std::vector<StationResult>& s1 = one.problems.at(0).stations;
    EXPECT_NEAR(s1[2].w, 0.004684612568, 1e-12);
    for (int st : {0, 2, 3, 4}) EXPECT_LE(std::fabs(s1[static_cast<std::size_t>(st + 1)].w), 2.79e-3) << st;

    const double baseQ[21] = {-1.793e-3, -2.119e-3, -2.445e-3, -2.772e-3, -3.098e-3, -3.424e-3, -3.751e-3,
                              -4.077e-3, -4.403e-3, -4.730e-3, -5.056e-3, -5.382e-3, -5.709e-3, -6.035e-3,
                              -6.361e-3, -6.688e-3, -7.014e-3, -7.340e-3, -7.667e-3, -7.993e-3, -8.320e-3};
    DeckBuilder pile("Pieu", "en traction");
    pile.Problem(1, "jeu")
        .Control({0, 0, 0, 0, 0}, {1, 0, 3, 63}, 200, {0, 5, 10, 15, 20})
        .Constants(20, 0.2969, 0.2226, 1e-5)
        .Stiffness(0, 20, 0, 9.262e5, 0.0, 0.0, 0.0, 0.0, 0.0)
        .Stiffness(0, 20, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.542e4)
        .Stiffness(0, 0, 0, 0.0, 31.22, 0.0, -12.52, 0.0, 0.0);
    for (int st = 0; st <= 20; ++st) pile.Curve(st, st, 0, baseQ[st], 4.454e-4, {0, 0, 1000, 1000}, {0, 1, 2, 3}, 1);
    pile.End();
    const RunOutput two = RunDeck(pile.Text(), NoFigures());
    ASSERT_EQ(two.status, qesh::kRunOk) << two.message;
    const qesh::Solution& sol = two.problems.at(0).solution;
    ASSERT_TRUE(qesh::Converged(sol)) << qesh::NonConvergence(two.problems);
    EXPECT_GT(sol.history.front().exceeded, 0) << "the first iteration passed the allowable deflection";
    const std::vector<StationResult>& s2 = two.problems.at(0).stations;
    const std::pair<int, double> path[] = {
        {0, 1.396164088e-03}, {5, 9.844241598e-04}, {10, 6.000928047e-04}, {15, 2.533475722e-04}, {20, -7.353664049e-05}};
    // The run closes within its tolerance 1E-05: its last iteration may have taken a station's
    // segment from just across a point, so the path's deflections are met to a thousandth of it.
    for (const auto& [st, w] : path) EXPECT_NEAR(s2[static_cast<std::size_t>(st + 1)].w, w, 1e-8) << st;
}

// A beam in no soil under a head force: the sweep's zero pivots hold its toe, a clamp that nothing
// provides; the run fails, saying that the supports carry no part of the load, and the listing
// says where the result does not balance, in its own language. Worked by hand, the clamp's forces
// (h 0.5, toe at station 20, 10 m from the head): the row beyond the toe (21) is the equation of the
// toe's moment, its force times h the moment of the loads about the toe, and the toe takes the
// rest of the force:
// - H 100 at the head: the row 21 takes 100 x 10 / 0.5 = 2000, the toe -100 - 2000, the largest;
// - a couple of 100 and a force of -1 at the head: the row 21 takes (100 - 1 x 10) / 0.5 = 180, the
//   toe 1 - 180: a moment of 90 at the toe;
// - no stiffness, 10 at station 5: each station held alone, station 5 keeps the load.
TEST(BeamColumn, AResultThatDoesNotBalanceIsNoSolution)
{
    struct Case {
        double f, q, t;
        int station;
        const char* notice;
        const char* said;
    };
    const Case cases[] = {
        {1e5, 100.0, 0.0, 0,
         "A FORCE OF -2.100D+03 AT STATION 20 IS CARRIED BY NOTHING (2 STATIONS UNBALANCED)",
         "il retient la poutre en 2 stations que rien ne retient (2100 kN a la station 20)"},
        {1e5, -1.0, 100.0, 0,
         "A MOMENT OF 9.000D+01 AT THE END STATION 20 IS CARRIED BY NOTHING (2 STATIONS UNBALANCED)",
         "il retient la poutre en 2 stations que rien ne retient (un moment de 90 kN.m a l extremite, station 20)"},
        {0.0, 10.0, 0.0, 5,
         "A FORCE OF -1.000D+01 AT STATION 5 IS CARRIED BY NOTHING (1 STATION UNBALANCED)",
         "il retient la poutre en 1 station que rien ne retient (10 kN a la station 5)"},
    };
    qesh::RunSettings settings = NoFigures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        DeckBuilder deck("Poutre", "sans sol");
        deck.Problem(1, "tete chargee")
            .Control({0, 0, 0, 0, 0}, {1, 0, 2, 0}, 100, {0, 5, 10, 20, 0})
            .Constants(20, 0.5, 1.0, 1e-7)
            .Stiffness(0, 20, 0, c.f, 0.0, 0.0, 0.0, 0.0, 0.0)
            .Stiffness(c.station, c.station, 0, 0.0, c.q, 0.0, c.t, 0.0, 0.0)
            .End();
        const RunOutput out = RunDeck(deck.Text(), settings);
        ASSERT_EQ(out.status, qesh::kRunOk);
        const qesh::Solution& sol = out.problems.at(0).solution;
        EXPECT_FALSE(qesh::Converged(sol));
        EXPECT_EQ(sol.exceeded, 0);
        EXPECT_EQ(sol.unclosed, 0);
        EXPECT_GT(sol.balance.unbalanced, 0);
        EXPECT_EQ(sol.finding.capacity.share, 0.0);
        EXPECT_NE(out.listing.find("\r\n\r\n     ***** SOLUTION NOT IN EQUILIBRIUM: " + std::string(c.notice) + " *****\r\n"),
                  std::string::npos)
            << out.listing;
        const std::string why = qesh::NonConvergence(out.problems);
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }

    // Balanced loads on the same free beam (100, -200, 100 at stations 5, 10, 15): the result the
    // iterations give balances, held at its toe by nothing it needs.
    DeckBuilder balanced("Poutre", "libre");
    balanced.Problem(1, "charges equilibrees")
        .Control({0, 0, 0, 0, 0}, {1, 0, 4, 0}, 100, {0, 5, 10, 20, 0})
        .Constants(20, 0.5, 1.0, 1e-7)
        .Stiffness(0, 20, 0, 1e5, 0.0, 0.0, 0.0, 0.0, 0.0)
        .Stiffness(5, 5, 0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0)
        .Stiffness(10, 10, 0, 0.0, -200.0, 0.0, 0.0, 0.0, 0.0)
        .Stiffness(15, 15, 0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0)
        .End();
    const RunOutput free = RunDeck(balanced.Text(), settings);
    ASSERT_EQ(free.status, qesh::kRunOk);
    EXPECT_TRUE(qesh::Converged(free.problems.at(0).solution));
}

// A pile of 20 increments of 0.5 m under a compression of 3.189E+04 on every station, each station
// on a curve of 26 at most (0.05 x 520, mirrored). The compression does work in every way the pile
// turns: only the translation bounds the loads, 21 x 26 = 546. Without that work the pile turns
// about a point between stations 14 and 15 under 26 sum |1 - i/14| = 234 at most (the least of the
// rotations about each station). Under H 1000 the supports carry 234 at most without the
// compression's moment, an equilibrium beyond it being one that moment holds, and none lies beyond
// 546; under H 500 (the allowable deflection 0.01) the supports carry the load only with the
// compression's moment, which is said, with no limit claimed.
TEST(BeamColumn, ACompressionIsInTheBoundOrTheBoundIsNoLimit)
{
    struct Case {
        double h, allowable;
        const char* said;
        bool limit;
    };
    const Case cases[] = {
        {1000.0, 1.0,
         "les appuis ne reprennent pas la charge : sans le moment du second ordre de la compression, ils en reprennent "
         "au plus 23.4 %, soit Q = 234 kN ; un equilibre au-dela ne tient que par ce moment, la poutre se deplacant "
         "contre sa charge, et il n y a aucun equilibre au-dela de 54.6 %, soit Q = 546 kN",
         true},
        {500.0, 0.01, " ; sans le moment du second ordre de la compression, les appuis en reprendraient au plus 46.8 %, "
                      "soit Q = 234 kN : un equilibre au-dela ne tient que par ce moment, la poutre se deplacant contre "
                      "sa charge",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        DeckBuilder deck("Pieu", "comprime");
        deck.Problem(1, "tete libre")
            .Control({0, 0, 0, 0, 0}, {1, 0, 3, 63}, 200, {0, 10, 20, 0, 0})
            .Constants(20, 0.5, c.allowable, 1e-6)
            .Stiffness(0, 20, 0, 1.9085e5, 0.0, 0.0, 0.0, 0.0, 0.0)
            .Stiffness(0, 0, 0, 0.0, c.h, 0.0, 0.0, 0.0, 0.0)
            .Stiffness(0, 20, 0, 0.0, 0.0, 0.0, 0.0, 0.0, -3.189e4);
        for (int st = 0; st <= 20; ++st)
            deck.Curve(st, st, 0, -0.05, 1e-3, {0, 200, 400, 500, 520, 520}, {0, 2, 5, 10, 20, 200}, 1);
        deck.End();
        const RunOutput out = RunDeck(deck.Text(), NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk);
        const std::string why = qesh::NonConvergence(out.problems);
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        EXPECT_EQ(why.find("aucun equilibre au-dela") != std::string::npos, c.limit) << why;
    }
}

// Under a compression the supports' capacity is over the ways the beam turns, the compression's
// moment left out, and the share beyond which no equilibrium exists (a translation, in which the
// compression does no work) follows it, never said alone as the capacity. Worked by the linear
// programme over the rigid motions w = a + b x (engines/qesh/tests/reference/supports_capacity.py's
// method; each station's curve resists at most 1000 |BASE Q|):
// - the 40-increment sample pile (h 0.25) under H 15000 and T 50 at the head, P -500 on every
//   station: the least is the turn about a station, 0.11288693 of the loads (Q 1693.304, T 5.644347),
//   said 11.29 %, 1693.4 and 5.6444 rounded up; the translation 5400 / 15000 = 36 %;
// - a beam of 10 increments of 1 m on a single curve of 100 at its toe under H 1000 and P -1000 on
//   every station: the supports hold no part in the turn about the toe; the translation 10 %.
TEST(BeamColumn, UnderACompressionTheCapacityIsSaidWithoutItsMomentThenTheBound)
{
    struct Case {
        const char* why;
        std::string deck;
        const char* said;
    };
    DeckBuilder sample("Pieu fore d = 0.60 m, longueur 10 m", "comprime");
    sample.Problem(1, "Tete libre")
        .Control({0, 0, 0, 0, 0}, {1, 0, 3, 123}, 200, {0, 10, 20, 40, 0})
        .Constants(40, 0.25, 1.0, 1e-6)
        .Stiffness(0, 40, 0, 1.9085e5, 0.0, 0.0, 0.0, 0.0, 0.0)
        .Stiffness(0, 0, 0, 0.0, 1.5e4, 0.0, 50.0, 0.0, 0.0)
        .Stiffness(0, 40, 0, 0.0, 0.0, 0.0, 0.0, 0.0, -500.0);
    for (int st = 0; st <= 40; ++st) {
        const double base = st == 0 ? 2.25e-2 : st == 40 ? 1.125e-1 : 4.5e-2 + 4.5e-3 * st;
        sample.Curve(st, st, 0, -base, 1e-3, {0, 500, 1000, 1000}, {0, 5, 20, 200}, 1);
    }
    DeckBuilder toe("Poutre", "comprimee");
    toe.Problem(1, "une courbe au pied")
        .Control({0, 0, 0, 0, 0}, {1, 0, 3, 3}, 50, {0, 5, 10, 0, 0})
        .Constants(10, 1.0, 1.0, 1e-6)
        .Stiffness(0, 10, 0, 1e5, 0.0, 0.0, 0.0, 0.0, 0.0)
        .Stiffness(0, 0, 0, 0.0, 1000.0, 0.0, 0.0, 0.0, 0.0)
        .Stiffness(0, 10, 0, 0.0, 0.0, 0.0, 0.0, 0.0, -1000.0)
        .Curve(10, 10, 0, -0.1, 1e-3, {0, 500, 1000, 1000}, {0, 5, 20, 200}, 1);
    const Case cases[] = {
        {"sample pile, P -500", sample.End().Text(),
         "probleme 1 non converge : les appuis ne reprennent pas la charge : sans le moment du second ordre de la "
         "compression, ils en reprennent au plus 11.29 %, soit Q = 1693.4 kN et T = 5.6444 kN.m ; un equilibre au-dela "
         "ne tient que par ce moment, la poutre se deplacant contre sa charge, et il n y a aucun equilibre au-dela de "
         "36 %, soit Q = 5400 kN et T = 18 kN.m (listing : "},
        {"one curve at the toe", toe.End().Text(),
         "probleme 1 non converge : les appuis ne reprennent pas la charge : sans le moment du second ordre de la "
         "compression, ils n en reprennent aucune part ; un equilibre ne tient que par ce moment, la poutre se "
         "deplacant contre sa charge, et il n y a aucun equilibre au-dela de 10 %, soit Q = 100 kN (listing : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const RunOutput out = RunDeck(c.deck, NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
        const std::string why = qesh::NonConvergence(out.problems);
        EXPECT_EQ(why.rfind(c.said, 0), 0u) << why;
    }
}

// TABLE 6 says what its further iterations are: after the problem's own, the line of the second
// solve by parts of the loads (the gap pile without springs overshoots at its second iteration and
// is solved so), before the first of its rows.
TEST(BeamColumn, TheListingSaysWhatItsFurtherIterationsAre)
{
    const RunOutput out = RunDeck(GapPile(0.0), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    const qesh::Solution& sol = out.problems.at(0).solution;
    ASSERT_GT(sol.loadParts, 0);
    const std::string line = "     FOLLOWING ITERATIONS: THE PROBLEM SOLVED AGAIN, ITS LOADS APPLIED BY PARTS";
    const std::size_t at = out.listing.find(line);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(out.listing.find(line, at + 1), std::string::npos) << "once";
    const std::size_t table6 = out.listing.find("TABLE 6 - ITERATION MONITOR DATA");
    const std::size_t lastOwn = out.listing.find("\r\n      2  ", table6);
    const std::size_t firstAgain = out.listing.find("\r\n      3  ", table6);
    EXPECT_LT(lastOwn, at) << "after the problem's own iterations";
    EXPECT_GT(firstAgain, at) << "before the rows of the second solve";
    // TABLE 7 says its iteration is one of them, numbered on from the problem's own.
    EXPECT_NE(out.listing.find("     TABLE 7 - RESULTS -- ITERATION" + FormatInteger(sol.reportedIteration, 3) +
                               " OF THE PROBLEM SOLVED AGAIN, ITS LOADS APPLIED BY PARTS\r\n"),
              std::string::npos);
}

namespace {

// Piles of `n` increments of `h` (F on 0..n) whose every station has its own mirrored curve, BASE W
// `baseW` and BASE Q base(s), the head load H (and, with `slopeHeld`, the head's slope held at 0).
std::string PileOnCurves(int n, double h, double f, double p, double head, bool slopeHeld, double allowable, double tolerance,
                         double baseW, double (*base)(int), std::initializer_list<int> q, std::initializer_list<int> w)
{
    DeckBuilder deck("Pieu", "courbes par station");
    deck.Problem(1, "essai")
        .Control({0, 0, 0, 0, 0}, {1, slopeHeld ? 1 : 0, 2, 3 * (n + 1)}, 200, {0, n / 4, n / 2, n, 0})
        .Constants(n, h, allowable, tolerance);
    if (slopeHeld) deck.Specified(0, 2, 0.0, 0.0);
    deck.Stiffness(0, n, 0, f, 0.0, 0.0, 0.0, 0.0, p).Stiffness(0, 0, 0, 0.0, head, 0.0, 0.0, 0.0, 0.0);
    for (int s = 0; s <= n; ++s) deck.Curve(s, s, 0, base(s), baseW, q, w, 1);
    return deck.End().Text();
}

// A 10 m pile of 2300 increments, F 1E+10 on 0..2070 (the last 2.3 m without stiffness), H 10 at the
// head, on curves blended from BASE Q -0.1 h at the head to -0.3 h at the toe (500 at 5 mm, 1000 at
// 20 mm and beyond), tolerance 1E-09.
std::string StiffPile()
{
    const int n = 2300;
    const double h = 10.0 / n;
    DeckBuilder deck("Pieu", "tres raide");
    deck.Problem(1, "essai")
        .Control({0, 0, 0, 0, 0}, {1, 0, 2, 6}, 200, {0, 500, 1000, 2000, 2300})
        .Constants(n, h, 1.0, 1e-9)
        .Stiffness(0, 2070, 0, 1e10, 0.0, 0.0, 0.0, 0.0, 0.0)
        .Stiffness(0, 0, 0, 0.0, 10.0, 0.0, 0.0, 0.0, 0.0)
        .Curve(0, 0, 1, -0.1 * h, 1e-3, {0, 500, 1000, 1000}, {0, 5, 20, 200}, 1)
        .Curve(n, n, 0, -0.3 * h, 1e-3, {0, 500, 1000, 1000}, {0, 5, 20, 200}, 1);
    return deck.End().Text();
}

}  // namespace

// A result, closed within the tolerance or not, is an equilibrium only where it balances the loads,
// at every station and over the whole beam, to a share of them that no tolerance widens:
// - no stiffness, eleven stations each on a curve of 10 at most that gives nothing below 1 mm, 50 at
//   station 5: the iterations hold every station at 0, which closes within 3 mm as within 1 mm; the
//   50 at station 5 is carried by nothing;
// - 40 increments, compression 1091, slope held, 184.02 at the head, 41 softening curves: the
//   iterations do not close; the descent's singular steps (every curve on its last, flat segment)
//   reach 7.5E+08, where the curves hold 41 x 1.9948 = 81.8 of the 184: no equilibrium to quote,
//   with the allowable deflection of the deck as with 1E+09.
TEST(BeamColumn, AResultBalancesTheLoadsAtEveryStationAndOverTheWholeBeam)
{
    for (const double tolerance : {3e-3, 1e-3}) {
        SCOPED_TRACE(tolerance);
        DeckBuilder deck("Sans rigidite", "onze stations");
        deck.Problem(1, "essai")
            .Control({0, 0, 0, 0, 0}, {1, 0, 1, 33}, 200, {0, 5, 10, 0, 0})
            .Constants(10, 1.0, 1.0, tolerance)
            .Stiffness(5, 5, 0, 0.0, 50.0, 0.0, 0.0, 0.0, 0.0);
        for (int s = 0; s <= 10; ++s) deck.Curve(s, s, 0, -1e-2, 1e-3, {0, 0, 1000, 1000}, {0, 1, 2, 3}, 1);
        const RunOutput out = RunDeck(deck.End().Text(), NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
        const qesh::Solution& sol = out.problems.at(0).solution;
        EXPECT_FALSE(qesh::Converged(sol));
        EXPECT_EQ(sol.balance.unbalanced, 1);
        EXPECT_EQ(sol.balance.station, 5);
        EXPECT_NEAR(sol.balance.force, -50.0, 1e-9);
    }

    for (const double allowable : {1.4223, 1e9}) {
        SCOPED_TRACE(allowable);
        const std::string deck = PileOnCurves(40, 0.16109, 1.8362e5, -1.091e3, 184.02, true, allowable, 1e-7, 2.0115e-3,
                                              [](int) { return -4.987e-3; }, {0, 600, 1000, 400, 400}, {0, 5, 20, 60, 200});
        const RunOutput out = RunDeck(deck, NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
        const qesh::Solution& s = out.problems.at(0).solution;
        EXPECT_FALSE(qesh::Converged(s));
        EXPECT_FALSE(s.finding.whole) << "no equilibrium quoted: " << s.finding.deflection;
        EXPECT_EQ(qesh::NonConvergence(out.problems).find("atteint"), std::string::npos);
    }
}

// A stiff beam on soft supports: the beam's terms (EI/h^3) pass the supports' by 1E+13 to 1E+20, so
// that the elimination's pivots of the beam's rigid motions are lost in the rounding of its terms
// (the springs of a station are below the last digit of its row). Every result balances its loads to
// a millionth, in force and in moment over the whole beam, with the supports' forces read at every
// station at full precision:
// - springs of 10 at every station (half at the ends), 150 at station 0 (a 10 m pile at N
//   2000, and the same beam at other spacings and stiffnesses): the deflections against an
//   independent solve (tests/reference/stiff_springs.py: the rigid motions apart from the pinned
//   beam's bending, whose residual is worked in extended precision), and at EI 1E+15 and 1E+17
//   against the rigid beam by hand (N 200, h 0.05, its bending some 1E-11 of its deflections): w =
//   a + b x under sum S w = 150 and sum S w x = 0, with sum S = 2000, sum S x = 10000 and sum S x^2
//   = 0.025 (199 200 399 / 6 + 20000) = 66667.5: 2000 a + 10000 b = 150, 10000 a + 66667.5 b = 0,
//   a = 10000125 / 33335000 = 0.2999887505624, b = -150 / 3333.5 = -0.04499775011 per metre;
// - the 2300-increment pile of 10 m, F 1E+10 on its first 2070 stations (the last 2.3 m without
//   stiffness, each station alone on its curve), 10 at the head, curves blended from BASE Q -0.1 h
//   at the head to -0.3 h at the toe: its curves' forces at the result's deflections carry the 10 kN
//   and their moment about the head is nothing, to a millionth (round nine refused it: the rows'
//   terms hid 4.38 kN of the load).
TEST(BeamColumn, AStiffBeamOnSoftSupportsBalancesItsLoads)
{
    struct Case {
        int n;
        double h, f;
        double head, middle, toe;  // w at stations 0, N/2, N
        double within;             // relative
    };
    const double a = 10000125.0 / 33335000.0, b = -150.0 / 3333.5;
    const Case cases[] = {
        {2000, 5e-3, 1e8, 3.001427080103e-02, 7.492970963719e-03, -1.498927797588e-02, 1e-7},
        {2300, 4.348e-3, 1e9, 2.608837776700e-02, 6.521035979334e-03, -1.304239940451e-02, 1e-7},
        {200, 0.05, 1e15, a, a + 5.0 * b, a + 10.0 * b, 1e-8},
        {200, 0.05, 1e17, a, a + 5.0 * b, a + 10.0 * b, 1e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        DeckBuilder deck("Pieu raide", "ressorts mous");
        deck.Problem(1, "t")
            .Control({0, 0, 0, 0, 0}, {1, 0, 2, 0}, 200, {0, c.n / 4, c.n / 2, c.n, 0})
            .Constants(c.n, c.h, 1e9, 1e-6)
            .Stiffness(0, c.n, 0, c.f, 0.0, 10.0, 0.0, 0.0, 0.0)
            .Stiffness(0, 0, 0, 0.0, 150.0, 0.0, 0.0, 0.0, 0.0);
        const RunOutput out = RunDeck(deck.End().Text(), NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
        const qesh::ProblemOutcome& p = out.problems.at(0);
        ASSERT_TRUE(qesh::Converged(p.solution)) << qesh::NonConvergence(out.problems);
        auto w = [&](int st) { return p.stations[static_cast<std::size_t>(st + 1)].w; };
        double force = 0.0, moment = 0.0;
        for (int st = 0; st <= c.n; ++st) {
            const double spring = (st == 0 || st == c.n ? 5.0 : 10.0) * w(st);
            force += spring;
            moment += spring * st * c.h;
        }
        EXPECT_NEAR(force, 150.0, 1.5e-4) << "the springs carry the load";
        EXPECT_NEAR(moment, 0.0, 1.5e-4 * c.n * c.h) << "about the loaded station";
        EXPECT_NEAR(w(0), c.head, c.within * std::fabs(c.head));
        EXPECT_NEAR(w(c.n / 2), c.middle, c.within * std::fabs(c.head));
        EXPECT_NEAR(w(c.n), c.toe, c.within * std::fabs(c.head));
    }

    const RunOutput stiff = RunDeck(StiffPile(), NoFigures());
    ASSERT_EQ(stiff.status, qesh::kRunOk) << stiff.message;
    const qesh::ProblemOutcome& p = stiff.problems.at(0);
    ASSERT_TRUE(qesh::Converged(p.solution)) << qesh::NonConvergence(stiff.problems);
    const int n = 2300;
    const double h = 10.0 / n;
    // BASE Q as the deck holds them (%10.3E), the curves' points of BASE W 1E-03, mirrored.
    const double headQ = -4.348e-4, toeQ = -1.304e-3;
    auto curve = [](double base, double w) {
        const double W[] = {0.0, 0.005, 0.020, 0.200};
        const double Q[] = {0.0, 500.0, 1000.0, 1000.0};
        const double at = std::fabs(w);
        double q = 1000.0;
        for (int k = 1; k < 4; ++k) {
            if (at <= W[k]) {
                q = Q[k - 1] + (Q[k] - Q[k - 1]) * (at - W[k - 1]) / (W[k] - W[k - 1]);
                break;
            }
        }
        return (w < 0.0 ? -1.0 : 1.0) * base * q;
    };
    double force = 10.0, moment = 0.0;
    for (int st = 0; st <= n; ++st) {
        const double w = p.stations[static_cast<std::size_t>(st + 1)].w;
        const double fraction = static_cast<double>(st) / n;
        const double weight = st == 0 || st == n ? 0.5 : 1.0;
        const double q = weight * ((1.0 - fraction) * curve(headQ, w) + fraction * curve(toeQ, w));
        force += q;
        moment += st * h * q;
    }
    EXPECT_NEAR(force, 0.0, 1e-5) << "of 10 kN";
    EXPECT_NEAR(moment, 0.0, 1e-4) << "of some 10 kN.m";
}

// The same stiff beam with a hinge at its middle (no stiffness at station 1000): two pieces, each
// moving rigidly held by the springs alone, which the solve apart from the bending does not take
// (it takes a beam of one piece): its result leaves a part of the load carried by nothing, and the
// run says that the beam is too stiff for its supports at its spacing, and what to change. Without
// the hinge the same beam balances (above).
TEST(BeamColumn, ABeamTooStiffForItsSupportsAtItsSpacingSaysSo)
{
    DeckBuilder deck("Pieu raide", "articule");
    deck.Problem(1, "t")
        .Control({0, 0, 0, 0, 0}, {1, 0, 4, 0}, 200, {0, 500, 1000, 2000, 0})
        .Constants(2000, 5e-3, 1e9, 1e-6)
        .Stiffness(0, 999, 0, 1e8, 0.0, 10.0, 0.0, 0.0, 0.0)
        .Stiffness(1000, 1000, 0, 0.0, 0.0, 10.0, 0.0, 0.0, 0.0)
        .Stiffness(1001, 2000, 0, 1e8, 0.0, 10.0, 0.0, 0.0, 0.0)
        .Stiffness(0, 0, 0, 0.0, 150.0, 0.0, 0.0, 0.0, 0.0);
    const RunOutput out = RunDeck(deck.End().Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    const qesh::Solution& sol = out.problems.at(0).solution;
    EXPECT_FALSE(qesh::Converged(sol));
    EXPECT_FALSE(sol.balance.Holds());
    EXPECT_TRUE(sol.tooStiff);
    EXPECT_GT(sol.stiffnessRatio, 1e13);
    const std::string why = qesh::NonConvergence(out.problems);
    EXPECT_NE(why.find("la poutre est trop raide pour ses appuis a ce pas (h = 0.005)"), std::string::npos) << why;
    EXPECT_NE(why.find("prendre moins d increments"), std::string::npos) << why;
}

// A pile of 50 increments of 0.2867 m (F 1.187E+05), its head's slope held at 0.01 and 140.9 at the
// head, on gap curves at every other station (0 up to 2 mm, 400 x BASE Q -1E-02 at 6 mm, 1000 at 32
// mm, mirrored). The first iteration's segments leave the pile free (every curve in its gap): it
// passes the allowable deflection 1 at every station, and the first step of the search after it is
// a singular one. Made anchored, that search needs 6 steps; taken whole, as the previous solve took
// it, the next step is made on the curves' last segments, which are the equilibrium's, and 5 steps
// find it: the run finds it with either. The equilibrium by an independent Newton solve on the
// curves' pieces (stable, least eigenvalue of its tangent +46): W 0.0187612532 at the head, 0.0310562096
// at station 10 (the largest), 0.0131419345 at 30, -0.0066237857 at the toe. With 4 iterations
// allowed neither search finds it, and the run says that it stopped at the last one allowed.
TEST(BeamColumn, ASmallBudgetFindsTheEquilibriumEitherFirstStepFinds)
{
    auto deck = [](int budget) {
        DeckBuilder d("Pieu", "jeux une station sur deux");
        d.Problem(1, "essai")
            .Control({0, 0, 0, 0, 0}, {1, 1, 2, 3 * 26}, budget, {0, 10, 20, 30, 40})
            .Constants(50, 0.2867, 1.0, 1e-6)
            .Specified(0, 2, 0.0, 0.01)
            .Stiffness(0, 50, 0, 1.187e5, 0.0, 0.0, 0.0, 0.0, 0.0)
            .Stiffness(0, 0, 0, 0.0, 140.9, 0.0, 0.0, 0.0, 0.0);
        for (int st = 0; st <= 50; st += 2) d.Curve(st, st, 0, -1e-2, 1e-3, {0, 0, 400, 1000}, {0, 2, 6, 32}, 1);
        return d.End().Text();
    };
    const RunOutput found = RunDeck(deck(5), NoFigures());
    ASSERT_EQ(found.status, qesh::kRunOk) << found.message;
    const qesh::ProblemOutcome& p = found.problems.at(0);
    ASSERT_TRUE(qesh::Converged(p.solution)) << qesh::NonConvergence(found.problems);
    EXPECT_GT(p.solution.history.front().exceeded, 0) << "the first iteration passed the allowable deflection";
    const std::pair<int, double> equilibrium[] = {
        {0, 0.0187612532}, {10, 0.0310562096}, {30, 0.0131419345}, {50, -0.0066237857}};
    for (const auto& [st, w] : equilibrium) EXPECT_NEAR(p.stations[static_cast<std::size_t>(st + 1)].w, w, 1e-8) << st;

    const RunOutput spent = RunDeck(deck(4), NoFigures());
    ASSERT_EQ(spent.status, qesh::kRunOk) << spent.message;
    EXPECT_FALSE(qesh::Converged(spent.problems.at(0).solution));
    EXPECT_EQ(spent.problems.at(0).solution.finding.budgetSpent, 4);
    const std::string why = qesh::NonConvergence(spent.problems);
    EXPECT_NE(why.find("la recherche d un equilibre qui a suivi s est arretee a son iteration 4, la derniere permise"),
              std::string::npos)
        << why;
}

// A result from which the beam gives way (a negative pivot of the problem's tangent there) is no
// result, and what makes it so is said:
// - the lateral pile sample, P = -5E+04 on every station: its head at -60.8 mm under +150 kN, the
//   compression holding it turned against its load; at -3E+04 it holds, its head at +13.7 mm (both
//   by an independent solve, with the tangent's least eigenvalue at each);
// - a column of 10 m pinned at both ends (deflections 0 at stations 0 and 20), EI 1000, 1 at
//   mid-span: Euler's load pi^2 EI / L^2 = 98.7 (the second mode's, 394.8); under 200 it buckles in
//   the first mode, under 50 it holds;
// - no stiffness, one station on a curve rising to 10 at 0.01 and falling to 5 at 0.03, 8 on it:
//   from 0.02 the iterations find 0.018 on the falling branch (10 - 5 (0.018 - 0.01) / 0.02 = 8), from
//   which it gives way; from 0 they find 0.008 (1000 x 0.008 = 8), which holds.
TEST(BeamColumn, AnEquilibriumFromWhichTheBeamGivesWayIsNoResult)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/examples/qesh/pieu-lateral.bqt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string sample = bytes.str();
    struct Axial {
        double p;
        qesh::Instability instability;
        double head;
    };
    for (const Axial& a : {Axial{-5e4, qesh::Instability::kCompression, -0.0608}, Axial{-3e4, qesh::Instability::kNone, 0.0137}}) {
        SCOPED_TRACE(a.p);
        // A third Table 4 card, the axial force on stations 0 to 40.
        std::string deck = sample;
        const std::size_t table1 = deck.find("    0    0    0    0    0    1    0    2");
        ASSERT_NE(table1, std::string::npos);
        deck.replace(table1 + 35, 5, "    3");
        const std::size_t table4 = deck.find('\n', deck.find('\n', deck.find("1.000E-006")) + 1);
        const std::size_t next = deck.find('\n', table4 + 1);
        deck.insert(next + 1, "         0   40    0" + DeckBuilder::R(0.0) + DeckBuilder::R(0.0) + DeckBuilder::R(0.0) +
                                  DeckBuilder::R(0.0) + DeckBuilder::R(0.0) + DeckBuilder::R(a.p) + "\n");
        const RunOutput out = RunDeck(deck, NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
        const qesh::ProblemOutcome& p = out.problems.at(0);
        EXPECT_EQ(p.solution.balance.Holds(), true);
        EXPECT_EQ(p.solution.instability, a.instability);
        EXPECT_EQ(qesh::Converged(p.solution), a.instability == qesh::Instability::kNone);
        EXPECT_NEAR(p.stations.at(1).w, a.head, 1e-4) << "the head";
    }

    for (const double p : {-200.0, -50.0}) {
        SCOPED_TRACE(p);
        DeckBuilder deck("Poteau", "articule");
        deck.Problem(1, "flambement")
            .Control({0, 0, 0, 0, 0}, {1, 2, 2, 0}, 20, {10, 0, 0, 0, 0})
            .Constants(20, 0.5, 1000.0, 1e-9)
            .Specified(0, 1, 0.0, 0.0)
            .Specified(20, 1, 0.0, 0.0)
            .Stiffness(0, 20, 0, 1000.0, 0.0, 0.0, 0.0, 0.0, p)
            .Stiffness(10, 10, 0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0);
        const RunOutput out = RunDeck(deck.End().Text(), NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
        const qesh::Solution& sol = out.problems.at(0).solution;
        EXPECT_EQ(sol.instability, p < -98.7 ? qesh::Instability::kCompression : qesh::Instability::kNone);
        if (p < -98.7) {
            EXPECT_LT(out.problems.at(0).stations.at(11).w, 0.0) << "turned against its load";
        }
    }

    for (const double from : {0.02, 0.0}) {
        SCOPED_TRACE(from);
        qesh::DeckState deck;
        deck.constants = {2, 1.0, 1000.0, 1e-9, 0.0, 0.0};
        qesh::SpreadRange(deck, 1, {0, 8.0, 0, 0, 0, 0}, 1, {0, 8.0, 0, 0, 0, 0});
        qesh::Curve c;
        c.from = c.to = 1;
        c.baseQ = -1.0;
        c.baseW = 1.0;
        c.symmetry = 1;
        c.qMultipliers = {0, 10, 5, 5};
        c.wMultipliers = {0, 0.01, 0.03, 1};
        qesh::BuildCurvePoints(c);
        deck.curves.push_back(c);
        deck.curveCards = 3;
        deck.w[static_cast<std::size_t>(qesh::Index(1))] = from;
        qesh::ControlCard control;
        control.maxIterations = 50;
        control.monitor = {1, 0, 0, 0, 0};
        const qesh::Solution sol = qesh::SolveBeamColumn(deck, control);
        EXPECT_EQ(sol.unclosed, 0);
        EXPECT_TRUE(sol.balance.Holds());
        EXPECT_NEAR(deck.w[static_cast<std::size_t>(qesh::Index(1))], from > 0.0 ? 0.018 : 0.008, 1e-12);
        EXPECT_EQ(sol.instability, from > 0.0 ? qesh::Instability::kSupports : qesh::Instability::kNone);
    }
}

// An unstable equilibrium that the loads applied by parts found, on supports that carry the whole
// loads only with the compression's moment, says what they carry without it, which is no limit:
// a 24.6 m pile of 40 increments (h 0.6159, F 1.025E+06), P -1.166E+05 and H 180.8 at the head, one
// plateau curve a station (500 at 5, 1000 from 20 BASE W 3.706E-04), BASE Q from -5.172E-03 at the
// head growing by 2.117E-04 a station. Limit analysis over the rigid motions, the compression left
// out (linear programme of the independent checker): 75.0017 % of H, that is 135.603 kN, which the
// message gives rounded up, 75.01 % and 135.61 kN; with the compression's work, 213 %: no limit below
// the whole load.
TEST(BeamColumn, AnUnstableEquilibriumSaysWhatTheSupportsCarryWithoutTheCompression)
{
    DeckBuilder deck("Pieu", "comprime");
    deck.Problem(1, "essai")
        .Control({0, 0, 0, 0, 0}, {1, 0, 3, 123}, 500, {0, 10, 20, 30, 40})
        .Constants(40, 0.6159, 2.704, 1e-9)
        .Stiffness(0, 40, 0, 1.025e6, 0.0, 0.0, 0.0, 0.0, 0.0)
        .Stiffness(0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.166e5)
        .Stiffness(0, 0, 0, 0.0, 180.8, 0.0, 0.0, 0.0, 0.0);
    for (int s = 0; s <= 40; ++s) deck.Curve(s, s, 0, -(5.172e-3 + 2.117e-4 * s), 3.706e-4, {0, 500, 1000, 1000}, {0, 5, 20, 200}, 1);
    const RunOutput out = RunDeck(deck.End().Text(), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    const qesh::Solution& sol = out.problems.at(0).solution;
    EXPECT_EQ(sol.instability, qesh::Instability::kCompression);
    EXPECT_TRUE(sol.finding.looked);
    EXPECT_NEAR(sol.finding.capacity.withoutCompression, 0.750017, 1e-5);
    const std::string reason = qesh::NonConvergence(out.problems);
    EXPECT_NE(reason.find("est instable : la compression axiale (P negatif) fait ceder la poutre"), std::string::npos) << reason;
    EXPECT_NE(reason.find("sans le moment du second ordre de la compression, les appuis en reprendraient au plus 75.01 %, "
                          "soit Q = 135.61 kN : un equilibre au-dela ne tient que par ce moment"),
              std::string::npos)
        << reason;
    EXPECT_EQ(reason.find("aucun equilibre au-dela"), std::string::npos) << reason;
}

// A share of the loads is quoted only where its equilibrium is a stable one. A pile of 20 increments
// of 0.3 m (F 5E+04), 30 at the head, on softening curves at every station (800 x BASE Q at 3 mm,
// 1000 at 10, 600 from 30, mirrored; BASE Q -6E-03, half at the ends, BASE W 1E-03), allowable 0.1,
// tolerance 0, 2 iterations, under a compression P on every station. The critical load at the
// curves' first stiffness (their stiffest: no state's tangent is firmer) by bisection on the
// independent checker's tangent: 14997.05.
// - P -1.455E+04 (0.970 of it): the parts reach 2.874 % of the load; the deck with its load at
//   2.874 % computes a result that the checker finds balanced and stable (least eigenvalue +2.34);
// - P -1.545E+04 (1.030 of it): the unloaded pile's tangent already has a negative eigenvalue
//   (-2.39), and with every support at its stiffest it does too: no share has a stable equilibrium,
//   which the run says (round nine quoted 2.845 %, an equilibrium the pile gives way from).
TEST(BeamColumn, AShareIsQuotedOnlyWhereItsEquilibriumIsStable)
{
    auto deck = [](double p, double allowable = 0.1) {
        DeckBuilder d("Pieu", "comprime");
        d.Problem(1, "essai")
            .Control({0, 0, 0, 0, 0}, {1, 0, 3, 63}, 2, {0, 5, 10, 20, 0})
            .Constants(20, 0.3, allowable, 0.0)
            .Stiffness(0, 20, 0, 5e4, 0.0, 0.0, 0.0, 0.0, 0.0)
            .Stiffness(0, 20, 0, 0.0, 0.0, 0.0, 0.0, 0.0, p)
            .Stiffness(0, 0, 0, 0.0, 30.0, 0.0, 0.0, 0.0, 0.0);
        for (int st = 0; st <= 20; ++st)
            d.Curve(st, st, 0, st == 0 || st == 20 ? -3e-3 : -6e-3, 1e-3, {0, 800, 1000, 600, 600}, {0, 3, 10, 30, 200}, 1);
        return d.End().Text();
    };
    const RunOutput below = RunDeck(deck(-1.455e4), NoFigures());
    ASSERT_EQ(below.status, qesh::kRunOk) << below.message;
    const qesh::Solution& held = below.problems.at(0).solution;
    EXPECT_FALSE(qesh::Converged(held));
    EXPECT_GE(held.loadReached, 0.02874);
    EXPECT_LT(held.loadReached, 0.02875);
    EXPECT_FALSE(held.givesWayAtAnyShare);
    EXPECT_NE(qesh::NonConvergence(below.problems).find("un equilibre l a ete jusqu a 2.874 % de la charge"),
              std::string::npos)
        << qesh::NonConvergence(below.problems);

    const RunOutput beyond = RunDeck(deck(-1.545e4), NoFigures());
    ASSERT_EQ(beyond.status, qesh::kRunOk) << beyond.message;
    const qesh::Solution& gives = beyond.problems.at(0).solution;
    EXPECT_FALSE(qesh::Converged(gives));
    EXPECT_GT(gives.loadParts, 0) << "the loads were applied by parts";
    EXPECT_EQ(gives.loadReached, 0.0);
    EXPECT_TRUE(gives.givesWayAtAnyShare);
    const std::string why = qesh::NonConvergence(beyond.problems);
    EXPECT_EQ(why.find("jusqu a"), std::string::npos) << why;
    EXPECT_NE(why.find("la compression axiale (P negatif) fait ceder la poutre a toute part de la charge, meme sans charge"),
              std::string::npos)
        << why;

    // Allowed 1000 m, the two iterations stay within it and do not close: no part is tried, and the
    // run says the same of the compression above the critical load, nothing below it.
    for (const auto& [p, givesWay] : {std::pair{-1.545e4, true}, std::pair{-1.455e4, false}}) {
        const RunOutput unclosed = RunDeck(deck(p, 1e3), NoFigures());
        ASSERT_EQ(unclosed.status, qesh::kRunOk) << unclosed.message;
        const qesh::Solution& sol = unclosed.problems.at(0).solution;
        EXPECT_FALSE(qesh::Converged(sol)) << p;
        EXPECT_EQ(sol.exceeded, 0) << p;
        EXPECT_GT(sol.unclosed, 0) << p;
        EXPECT_EQ(sol.givesWayAtAnyShare, givesWay) << p;
        const std::string said = qesh::NonConvergence(unclosed.problems);
        EXPECT_EQ(said.find("fait ceder la poutre a toute part de la charge") != std::string::npos, givesWay) << said;
    }
}

// With a tolerance of 0, closing asks the deflections to repeat to the bit, which the iterations
// never do without loads where they go from one side of the curves' point at the origin to the
// other; every curve passes through the origin, so no deflection balances the beam without its
// loads exactly, and the solve by parts goes on from there. The independent path from the unloaded
// beam runs off at 98.03 % of the load: the largest part found in equilibrium is at most that.
TEST(BeamColumn, WithoutItsLoadsTheBeamStandsStillWhereItsCurvesPassThroughTheOrigin)
{
    const std::string deck = PileOnCurves(40, 0.1771, 3.988e4, 0.0, 65.41, false, 4.896, 0.0, 7.366e-4,
                                          [](int s) {
                                              // 2.349E-03 + 2.714E-04 s to four digits, as the deck holds it.
                                              double base = 0.0;
                                              platform::ParseDouble(platform::StringPrintf("%.3e", 2.349e-3 + 2.714e-4 * s), base);
                                              return -base;
                                          },
                                          {0, 600, 1000, 400, 400}, {0, 5, 20, 60, 200});
    const RunOutput out = RunDeck(deck, NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    const qesh::Solution& sol = out.problems.at(0).solution;
    EXPECT_FALSE(qesh::Converged(sol));
    EXPECT_FALSE(sol.divergesUnloaded);
    EXPECT_GT(sol.loadReached, 0.9);
    EXPECT_LE(sol.loadReached, 0.9803);
    EXPECT_EQ(qesh::NonConvergence(out.problems).find("sans charge"), std::string::npos);
}

// The 10 m pile in 2300 increments (F 1.908E+05) on curves that fall after their peak (500 x BASE Q
// at 5 mm, 1000 at 20, 200 from 200 on; BASE Q 0.1 kN/m at the head to 0.3 at the toe, per station
// of 10/2300 m), 600 kN and 30 kN.m at the head, 1000 iterations: the iterations overshoot, and the
// loads applied by parts find the equilibrium under the whole loads with the head turned against
// them, from which the pile gives way. The beam's terms pass its supports' by so much that the
// sweep's pivots lose some of their digits: the parts go on from the equilibria their sweeps found
// (a part's equilibrium mended in its rigid motions, at the 61st iteration where its sweep's left
// some 1E-06 of the forces over in them, sent the parts elsewhere: the head at -0.5646 after 238
// iterations), and the result under the whole loads is the exact equilibrium on its segments: the
// independent checker's Newton from the listing's deflections finds the head at -0.6559394, the
// tangent's least eigenvalue -2.0 (unstable), where the sweep alone gave -0.655944.
TEST(BeamColumn, TheLoadsByPartsOfAStiffPileOnFallingCurvesEndAtTheExactEquilibrium)
{
    qesh::bench::FinePileCase c;
    c.h = 600.0;
    c.t = 30.0;
    c.q[3] = 200;
    c.iterations = 1000;
    const RunOutput out = RunDeck(qesh::bench::FinePileDeck(c), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    const qesh::ProblemOutcome& p = out.problems.at(0);
    EXPECT_FALSE(qesh::Converged(p.solution));
    EXPECT_GT(p.solution.loadParts, 0);
    EXPECT_EQ(p.solution.instability, qesh::Instability::kSupports);
    const auto head = std::find_if(p.stations.begin(), p.stations.end(), [](const StationResult& r) { return r.station == 0; });
    ASSERT_NE(head, p.stations.end());
    EXPECT_NEAR(head->w, -0.6559394, 5e-7);
}

// The pile on curves that fall after their peak (1000 x BASE Q at 5 mm, 500 from 20 on; BASE Q
// 0.05 kN/m at the head to 0.15 at the toe, F 1.9085E+05) under 300 kN, 200 iterations: no
// equilibrium within 1 m, and the loads applied by parts quote the largest share whose equilibrium
// is a stable one. The independent checker: along the loading path the equilibria are stable up to
// 65.77741 % of the load, the head at 0.10288; the deck with its load at 65.7775 % has an equilibrium
// the pile gives way from (the tangent's least eigenvalue -5.3E-04), which the parts reached first
// (0.103 at the head) and quoted; at 65.77 % a stable one (+6.2E-03).
TEST(BeamColumn, APileFallingAfterItsPeakQuotesAShareWhoseEquilibriumIsStable)
{
    const RunOutput out = RunDeck(qesh::bench::FinePileDeck(qesh::bench::FallingAfterPeak(200)), NoFigures());
    ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
    const qesh::Solution& sol = out.problems.at(0).solution;
    EXPECT_FALSE(qesh::Converged(sol));
    EXPECT_GE(sol.loadReached, 0.6577);
    EXPECT_LE(sol.loadReached, 0.6577741);
    EXPECT_NE(qesh::NonConvergence(out.problems).find("un equilibre l a ete jusqu a 65.77 % de la charge"), std::string::npos)
        << qesh::NonConvergence(out.problems);
}

// The same pile with its load at the share the parts reach: at 65.7775 % (197.3325 kN) its
// equilibrium is one the pile gives way from (the independent checker: the tangent's least
// eigenvalue -5.3E-04, the head at 0.10299), though the sweep that found it, which lost pivots to
// the rounding of the beam's terms, met no negative one; at 65.77 % (197.31 kN) a stable one
// (+6.2E-03). The stability of a converged result is read from the beam pinned and its rigid
// motions apart where the sweep lost a pivot.
TEST(BeamColumn, AConvergedResultWhoseSweepLostAPivotIsJudgedStableOrNotAsItIs)
{
    struct Case {
        const char* load;  // Q at the head as the card writes it (kN)
        bool stable;
    };
    for (const Case& c : {Case{"1.973325E2", false}, Case{"1.973100E2", true}}) {
        std::string deck = qesh::bench::FinePileDeck(qesh::bench::FallingAfterPeak(200));
        const std::string headLoad = " 3.000E+02";
        const std::size_t at = deck.find(headLoad);
        ASSERT_NE(at, std::string::npos);
        deck.replace(at, headLoad.size(), c.load);
        const RunOutput out = RunDeck(deck, NoFigures());
        ASSERT_EQ(out.status, qesh::kRunOk) << out.message;
        const qesh::Solution& sol = out.problems.at(0).solution;
        EXPECT_EQ(qesh::Converged(sol) && sol.instability == qesh::Instability::kNone, c.stable) << c.load;
        if (!c.stable) {
            EXPECT_EQ(sol.instability, qesh::Instability::kSupports) << c.load;
        }
    }
}
