#include "engines/qesh/Equilibrium.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engines/qesh/BeamColumn.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A beam of 10 increments of 1 m: F on 0..10 (half at the ends, as a range spreads it), a couple
// of loads, and at the listed stations a curve alone, mirrored: 10 at 0.01, 20 at 0.03 and 20 beyond
// (a plateau), or rising on (20 at 0.03, 40 at 1: its last segment goes on).
struct Beam {
    qesh::DeckState deck;
    explicit Beam(double f) : deck()
    {
        deck.constants = {10, 1.0, 1000.0, 1e-9, 0.0, 0.0};
        if (f != 0.0) qesh::SpreadRange(deck, 0, {f, 0, 0, 0, 0, 0}, 10, {f, 0, 0, 0, 0, 0});
    }
    Beam& Load(int st, double q, double t = 0.0)
    {
        qesh::SpreadRange(deck, st, {0, q, 0, t, 0, 0}, st, {0, q, 0, t, 0, 0});
        return *this;
    }
    Beam& Spring(int st, double s)
    {
        qesh::SpreadRange(deck, st, {0, 0, s, 0, 0, 0}, st, {0, 0, s, 0, 0, 0});
        return *this;
    }
    Beam& Axial(int st, double p)
    {
        deck.p[static_cast<std::size_t>(qesh::Index(st))] = p;
        return *this;
    }
    Beam& Stiffness(int st, double f)
    {
        deck.f[static_cast<std::size_t>(qesh::Index(st))] = f;
        return *this;
    }
    Beam& Curves(int first, int last, bool rising = false, bool pushing = false)
    {
        for (int i = first; i <= last; ++i) {
            qesh::Curve c;
            c.from = c.to = i;
            c.baseQ = -1.0;
            c.baseW = 1.0;
            c.symmetry = pushing ? 0 : 1;
            c.qMultipliers = {0, 10, 20, rising ? 40.0 : 20.0};
            if (pushing) c.qMultipliers = {-5, -5, -5, -5};
            c.wMultipliers = {0, 0.01, 0.03, 1};
            qesh::BuildCurvePoints(c);
            deck.curves.push_back(c);
        }
        deck.curveCards = 3 * static_cast<int>(deck.curves.size());
        return *this;
    }
    // A pair blended over stations 3 to 5: the curve of 3 (BASE Q -1) with that of 5 (BASE Q -3),
    // each mirrored with its plateau as Curves' (10 at 0.01, 20 from 0.03).
    Beam& Pair()
    {
        Curves(3, 3).Curves(5, 5);
        qesh::Curve& second = deck.curves.back();
        deck.curves[deck.curves.size() - 2].ref = 1;
        second.baseQ = -3.0;
        qesh::BuildCurvePoints(second);
        return *this;
    }
    Beam& Specified(int st, int caseCode, double value = 0.0)
    {
        qesh::SpecifiedCard card;
        card.station = st;
        card.caseCode = caseCode;
        card.deflection = value;
        deck.specified.push_back(card);
        qesh::ApplyConditionCodes(deck);
        return *this;
    }
    qesh::Capacity Capacity()
    {
        qesh::StationSupports supports;
        supports.Build(deck);
        return qesh::SupportsCapacity(deck, supports);
    }
};

}  // namespace

// The largest share of the loads an equilibrium can have: the least ratio, over the ways the beam
// moves with no resistance of its own, of the plateaus' work to the loads'. Worked by hand:
// - free beam, H 100 at station 0: a rotation about station c gives 20 sum_j |j - c| / c, least at
//   c = 7: 20 x 34 / 7 = 97.142857 (the translation gives 20 x 11 = 220);
// - a spring at station 10 holds it: rotations about 10 alone, 20 x (10 + 9 + ... + 1) / 10 = 110;
// - the slope held at station 0 (w(-1) = w(1)): the translation alone, 220 (H 300: 0.73333);
// - no stiffness: each station on its own, station 0 carrying 20 of its 100; a couple at station 0
//   loads station -1, which has no support;
// - no supports: nothing; balanced loads on a free beam (100, -200, 100 at 0, 5, 10) do no work in
//   any way it moves: no bound;
// - curves whose last segment rises (and goes on rising beyond it) resist without bound.
TEST(SupportsCapacity, LimitAnalysisOverTheWaysTheBeamMoves)
{
    struct Case {
        const char* why;
        Beam beam;
        double share;
        bool known;
        bool unloaded;
    };
    Case cases[] = {
        {"free beam, H 100", std::move(Beam(1000.0).Curves(0, 10).Load(0, 100.0)), 0.97142857142857, true, true},
        {"a spring holds station 10", std::move(Beam(1000.0).Curves(0, 10).Load(0, 100.0).Spring(10, 5.0)), 1.1, true,
         true},
        {"slope held at the head, H 300", std::move(Beam(1000.0).Curves(0, 10).Load(0, 300.0).Specified(0, 2)),
         220.0 / 300.0, true, true},
        {"no stiffness, H 100", std::move(Beam(0.0).Curves(0, 10).Load(0, 100.0)), 0.2, true, true},
        {"no stiffness, H 100 and a couple", std::move(Beam(0.0).Curves(0, 10).Load(0, 100.0, 50.0)), 0.0, true, true},
        {"no supports, H 100", std::move(Beam(1000.0).Load(0, 100.0)), 0.0, true, true},
        {"no supports, balanced loads", std::move(Beam(1000.0).Load(0, 100.0).Load(5, -200.0).Load(10, 100.0)), kInf,
         true, true},
        {"rising curves", std::move(Beam(1000.0).Curves(0, 10, true).Load(0, 100.0)), kInf, true, true},
        {"a deflection specified at station 5: rotations about it", std::move(Beam(1000.0).Curves(0, 10).Load(0, 100.0).Specified(5, 1, 0.01)),
         20.0 * (5 + 4 + 3 + 2 + 1 + 0 + 1 + 2 + 3 + 4 + 5) / 5.0 / 100.0, true, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.why);
        const qesh::Capacity capacity = c.beam.Capacity();
        EXPECT_EQ(capacity.known, c.known);
        EXPECT_EQ(capacity.unloaded, c.unloaded);
        if (std::isinf(c.share))
            EXPECT_TRUE(std::isinf(capacity.share) && capacity.share > 0.0) << capacity.share;
        else
            EXPECT_NEAR(capacity.share, c.share, 1e-12 + 1e-12 * c.share);
    }
}

// An axial force does work of the second order in any way that moves a station apart from the next
// (the term (P(m) + P(m+1)) h^2/2 (w(m+1) - w(m)) of the energy's slope grows with the deflections),
// a compression as a tension: no bound holds in such a way, and only the ways that keep those
// stations together bound the loads. Without the compression's work, its ways bound what the supports
// carry alone. Worked by hand, plateaus of 20 at every station:
// - no stiffness, H 100 at station 3: alone, 20 / 100; a compression at station 3 (its terms with
//   stations 2 and 4) moves 2, 3 and 4 as one, 60 / 100, alone without it;
// - a compression over the whole beam: it moves as one, 11 x 20 / 100;
// - a tension at 3 and as much compression at 4: no axial force between them (P(3) + P(4) = 0),
//   2 and 3 kept together by the tension, 4 and 5 by the compression: 40 / 100 either way;
// - stiff beam, H 100 at the head, a compression on every station: the translation alone, 220 / 100;
//   without its work the rotation about station 7 (34 x 20 / 7 / 100, as the free beam above).
TEST(SupportsCapacity, AnAxialForceBoundsNothingInTheWaysItTurns)
{
    struct Case {
        const char* why;
        Beam beam;
        double share;
        double withoutCompression;
    };
    Case cases[] = {
        {"no stiffness, no axial force", std::move(Beam(0.0).Curves(0, 10).Load(3, 100.0)), 0.2, 0.2},
        {"no stiffness, a compression at 3", std::move(Beam(0.0).Curves(0, 10).Load(3, 100.0).Axial(3, -50.0)), 0.6,
         0.2},
        {"no stiffness, a compression everywhere",
         std::move(Beam(0.0).Curves(0, 10).Load(3, 100.0).Axial(0, -50).Axial(1, -50).Axial(2, -50).Axial(3, -50)
                       .Axial(4, -50).Axial(5, -50).Axial(6, -50).Axial(7, -50).Axial(8, -50).Axial(9, -50).Axial(10, -50)),
         2.2, 0.2},
        {"a tension and a compression that cancel between them",
         std::move(Beam(0.0).Curves(0, 10).Load(3, 100.0).Axial(3, 50.0).Axial(4, -50.0)), 0.4, 0.4},
        {"stiff beam, a compression everywhere",
         std::move(Beam(1000.0).Curves(0, 10).Load(0, 100.0).Axial(0, -50).Axial(1, -50).Axial(2, -50).Axial(3, -50)
                       .Axial(4, -50).Axial(5, -50).Axial(6, -50).Axial(7, -50).Axial(8, -50).Axial(9, -50).Axial(10, -50)),
         2.2, 20.0 * 34.0 / 7.0 / 100.0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.why);
        const qesh::Capacity capacity = c.beam.Capacity();
        EXPECT_TRUE(capacity.known);
        EXPECT_TRUE(capacity.unloaded);
        EXPECT_NEAR(capacity.share, c.share, 1e-12);
        EXPECT_NEAR(capacity.withoutCompression, c.withoutCompression, 1e-12);
    }
}

// A share as a message says it: four significant digits without an exponent, rounded up for a
// capacity and cut for a share reached, a figure within the rounding of its sums (1E-9 of it) being
// that figure; never 100 below the whole loads. The loads quoted with it (of 1000 here, and of 18 and
// -3 for two thirds) are that share of them to five digits, rounded the same way.
TEST(ShowShare, TheFigureSaysWhatWasEstablished)
{
    using qesh::ShareSide;
    struct Case {
        double share;
        ShareSide side;
        const char* text;
        double percent;
        const char* of1000;
    };
    const Case cases[] = {
        {0.25 * (1.0 - 1e-15), ShareSide::kAtMost, "25", 25.0, "250"},
        {0.25 * (1.0 + 1e-15), ShareSide::kAtMost, "25", 25.0, "250"},
        {0.25 * (1.0 - 1e-15), ShareSide::kReached, "25", 25.0, "250"},
        {0.578312, ShareSide::kAtMost, "57.84", 57.84, "578.32"},
        {0.578312, ShareSide::kReached, "57.83", 57.83, "578.31"},
        {0.000123456, ShareSide::kAtMost, "0.01235", 0.01235, "0.12346"},
        {2.636e-11, ShareSide::kAtMost, "0.000001", 0.000001, "0.00000002636"},  // at most six decimals: still a bound
        {2.636e-11, ShareSide::kReached, "0", 0.0, "0.00000002636"},
        {1.0 / (1 << 20), ShareSide::kReached, "0.000095", 0.000095, "0.00095367"},  // 0.00009537 %
        // Rounded up, 99.99 % and 1000.0 would read the whole loads: the digits that keep them below.
        {0.9999999, ShareSide::kAtMost, "99.99999", 99.99999, "999.9999"},
        {1.0 - 1.0 / (1 << 20), ShareSide::kReached, "99.99", 99.99, "999.99"},
        {1.0, ShareSide::kAtMost, "100", 100.0, "1000"},
        {1.23456, ShareSide::kAtMost, "123.5", 123.5, "1234.6"},
        {3.0, ShareSide::kAtMost, "300", 300.0, "3000"},
        {123.4567, ShareSide::kAtMost, "12346", 12346.0, "123460"},  // no exponent
        {0.0, ShareSide::kAtMost, "0", 0.0, "0"},
    };
    for (const Case& c : cases) {
        const qesh::ShownShare shown = qesh::ShowShare(c.share, c.side);
        EXPECT_EQ(shown.text, c.text) << c.share;
        EXPECT_DOUBLE_EQ(shown.percent, c.percent) << c.share;
        EXPECT_EQ(shown.Of(1000.0), c.of1000) << c.share;
    }
    const qesh::ShownShare twoThirds = qesh::ShowShare(2.0 / 3.0, ShareSide::kAtMost);
    EXPECT_EQ(twoThirds.text, "66.67");
    EXPECT_EQ(twoThirds.Of(18.0), "12") << "not 12.001 from the figure 66.67";
    EXPECT_EQ(twoThirds.Of(-3.0), "-2") << "a load's sign kept";
}

// What limit analysis cannot establish here is said so: a beam of two pieces hinged at station 5
// (no stiffness there) moves in three ways at once. Supports that push the beam (a force of 5 at
// every deflection, at every station) leave it no equilibrium at any share, even unloaded.
TEST(SupportsCapacity, SaysWhatItCannotEstablish)
{
    Beam hinged(1000.0);
    hinged.Stiffness(5, 0.0).Curves(0, 10).Load(0, 100.0);
    const qesh::Capacity h = hinged.Capacity();
    EXPECT_FALSE(h.known);

    Beam pushed(1000.0);
    pushed.Curves(0, 10, false, true);
    EXPECT_FALSE(pushed.Capacity().unloaded);
}

// A result balances where the beam, its loads and its supports' forces add up to nothing at every
// station whose equation the solution keeps; a zero pivot that holds a station nothing holds (the
// toe of a beam in no soil, clamped by the sweep) leaves the load there.
TEST(CheckBalance, FindsTheLoadThatNothingCarries)
{
    qesh::ControlCard control;
    control.maxIterations = 50;
    control.monitor = {0, 0, 0, 0, 0};

    // A cantilever held by specified deflections at 9 and 10 (a clamp the deck gives): balanced.
    Beam clamped(1000.0);
    clamped.Load(0, 10.0).Specified(9, 1, 0.0);
    clamped.deck.specified.push_back(clamped.deck.specified.back());
    clamped.deck.specified.back().station = 10;
    qesh::ApplyConditionCodes(clamped.deck);
    qesh::Solution sol = qesh::SolveBeamColumn(clamped.deck, control);
    EXPECT_TRUE(qesh::Converged(sol));
    EXPECT_EQ(sol.balance.unbalanced, 0);

    // The same beam with nothing at its toe: the sweep's zero pivots hold stations 10 and 11 (the
    // toe and the one beyond), which nothing holds; the net force they take is the load, 10.
    Beam free(1000.0);
    free.Load(0, 10.0);
    sol = qesh::SolveBeamColumn(free.deck, control);
    EXPECT_EQ(sol.exceeded, 0);
    EXPECT_EQ(sol.unclosed, 0);
    EXPECT_FALSE(qesh::Converged(sol));
    EXPECT_GT(sol.balance.unbalanced, 0);
    qesh::StationSupports supports;
    supports.Build(free.deck);
    double net = 0.0;
    for (int st = -1; st <= 11; ++st) net += qesh::ForceLeft(free.deck, supports, st);
    EXPECT_NEAR(net, -10.0, 1e-9) << "the left-over forces are the load no support carries";
    EXPECT_TRUE(sol.finding.looked);
    EXPECT_EQ(sol.finding.capacity.share, 0.0);

    // A slope held at the head, a spring at every station: balanced, the two stations of the slope
    // taking the couple that holds it together.
    Beam sprung(1000.0);
    sprung.Load(0, 10.0).Specified(0, 2);
    for (int st = 0; st <= 10; ++st) sprung.Spring(st, 50.0);
    sol = qesh::SolveBeamColumn(sprung.deck, control);
    EXPECT_TRUE(qesh::Converged(sol));
    EXPECT_EQ(sol.balance.unbalanced, 0);
}

// Over the ways the beam moves as a rigid body, the loads and the supports' forces do no work at an
// equilibrium, whatever the rounding of its rows. The beam of 10 increments on its plateaus (20 at
// every station, each station alone), H 300 at the head, every station translated by 1: the beam's
// terms are nothing and the supports give 20 each against the load. Worked by hand (h = 1):
// - free: a force of 300 - 11 x 20 = 80, and about station 0 a moment of -20 (1 + ... + 10) = -1100;
// - slope held at the head: it only translates, 80;
// - the deflection of station 5 held: it only turns about it, 280 (0 - 5) - 20 sum_j (j - 5) over
//   the stations 1 to 10 = -1400 - 100 = -1500;
// - no stiffness: each station on its own, the first that does not balance station 0, 280.
TEST(CheckBalance, WhatTheLoadsAndSupportsLeaveOverInARigidMotion)
{
    struct Case {
        const char* why;
        Beam beam;
        qesh::RigidMotion motion;
        double resultant, moment;
        int about;
    };
    Case cases[] = {
        {"free beam", std::move(Beam(1000.0).Curves(0, 10).Load(0, 300.0)), qesh::RigidMotion::kBoth, 80.0, -1100.0, 0},
        {"slope held at the head", std::move(Beam(1000.0).Curves(0, 10).Load(0, 300.0).Specified(0, 2)),
         qesh::RigidMotion::kTranslation, 80.0, 0.0, 0},
        {"deflection held at station 5", std::move(Beam(1000.0).Curves(0, 10).Load(0, 300.0).Specified(5, 1, 1.0)),
         qesh::RigidMotion::kRotation, 0.0, -1500.0, 5},
        {"no stiffness", std::move(Beam(0.0).Curves(0, 10).Load(0, 300.0)), qesh::RigidMotion::kTranslation, 280.0, 0.0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.why);
        qesh::DeckState& deck = c.beam.deck;
        for (int st = -3; st <= 13; ++st) deck.w[static_cast<std::size_t>(qesh::Index(st))] = st < -1 || st > 11 ? 0.0 : 1.0;
        qesh::StationSupports supports;
        supports.Build(deck);
        const qesh::Balance b = qesh::CheckBalance(deck, supports, nullptr);
        EXPECT_FALSE(b.Holds());
        EXPECT_EQ(b.overall, c.motion);
        EXPECT_NEAR(b.resultant, c.resultant, 1e-9);
        EXPECT_NEAR(b.moment, c.moment, 1e-9);
        EXPECT_EQ(b.about, c.about);
    }
}

// What the last iteration's change explains: it took each curve by its segment at the deflection it
// started from. The plateau curve (10 at 0.01, 20 at 0.03, resisting): from 0.005 (the segment of
// slope 1000 through the origin) to 0.02 (on the next, 10 + 500 (w - 0.01)), the curve gives -15 and
// the first segment -20: 5 left over; within one segment, nothing.
TEST(CheckBalance, TheLastChangeExplainsWhatTheCurvesSegmentsLeaveOver)
{
    Beam beam(1000.0);
    beam.Curves(3, 3);
    qesh::StationSupports supports;
    supports.Build(beam.deck);
    EXPECT_NEAR(supports.LinearisationGap(3, 0.005, 0.02), 5.0, 1e-12);
    EXPECT_EQ(supports.LinearisationGap(3, 0.002, 0.008), 0.0);
    EXPECT_EQ(supports.LinearisationGap(4, 0.005, 0.02), 0.0) << "no curve there";
}

// The stiffest the supports of a station are at any deflection, by hand from the curves' points
// (BASE Q -1, mirrored: 10 at 0.01, 20 at 0.03, then 20, or 40 at 1 where rising):
// - a curve alone: its first segment, 10 / 0.01 = 1000 (the plateau 0, the second segment 500);
// - rising on: the same, its last segment's 20 / 0.97 being less;
// - a station between the pair's ends (the curve of station 3 blended with that of 5, each of its own
//   BASE Q -1 and -3 at station 4, half way): 0.5 x 1000 + 0.5 x 3000 = 2000;
// - a curve that pushes the beam whatever its deflection (-5 at every point, not mirrored): 0;
// - no curve: 0.
TEST(StationSupports, TheStiffestTheySupportsAreAtAnyDeflection)
{
    Beam beam(100.0);
    beam.Curves(0, 0).Curves(1, 1, true).Curves(2, 2, false, true);
    beam.Pair();  // stations 3 to 5
    qesh::StationSupports supports;
    supports.Build(beam.deck);
    const std::pair<int, double> expected[] = {{0, 1000.0}, {1, 1000.0}, {2, 0.0}, {4, 2000.0}, {6, 0.0}};
    for (const auto& [st, stiffest] : expected) EXPECT_NEAR(supports.Stiffest(st), stiffest, 1e-9 * (1.0 + stiffest)) << st;
}

// One set of supports built for problem after problem (as a solve's are) acts at the stations of
// the problem it was last built for, with that problem's curves. Curves alone, mirrored (Beam): at
// w = 0.02, half way from 10 at 0.01 to 20 at 0.03, each gives Q = -1 x 15; at w = 0.5 the plateau
// gives -20 and the rising curve -(20 + 20 x 0.47 / 0.97) = -29.6907216...; a station without
// curve, 0. A pair over stations 3 to 5 (BASE Q -1 at 3 and -3 at 5, plateaus), its ends counting
// half: at w = 0.5, -0.5 x 20 = -10 at 3, -(0.5 x 20 + 0.5 x 60) = -40 at 4, -0.5 x 60 = -30 at 5.
TEST(StationSupports, BuiltAgainActAtTheStationsOfTheLastProblem)
{
    Beam low(100.0), high(100.0), rising(100.0), longer(100.0), blended(100.0);
    blended.Pair();
    low.Curves(2, 3);
    high.Curves(6, 7);
    rising.Curves(2, 3, true);
    longer.deck.constants.increments = 20;
    longer.Curves(2, 3);
    struct Case {
        const char* why;
        Beam* beam;
        double w;
        std::vector<std::pair<int, double>> forces;  // station, Q
    };
    const Case cases[] = {
        {"curves at 2 and 3", &low, 0.02, {{1, 0.0}, {2, -15.0}, {3, -15.0}, {6, 0.0}, {7, 0.0}}},
        {"as many curves, at 6 and 7", &high, 0.02, {{2, 0.0}, {3, 0.0}, {6, -15.0}, {7, -15.0}}},
        {"the stations of the first again", &low, 0.5, {{2, -20.0}, {3, -20.0}, {6, 0.0}, {7, 0.0}}},
        {"the same stations, other curves", &rising, 0.5, {{2, -20.0 - 20.0 * 0.47 / 0.97}, {3, -20.0 - 20.0 * 0.47 / 0.97}}},
        {"the same curves on a longer beam", &longer, 0.02, {{2, -15.0}, {3, -15.0}, {15, 0.0}, {20, 0.0}}},
        {"a pair blended over 3 to 5", &blended, 0.5, {{2, 0.0}, {3, -10.0}, {4, -40.0}, {5, -30.0}, {6, 0.0}}},
        {"curves at 2 and 3 after the pair", &low, 0.02, {{2, -15.0}, {3, -15.0}, {4, 0.0}, {5, 0.0}}},
    };
    qesh::StationSupports supports;
    for (const Case& c : cases) {
        supports.Build(c.beam->deck);
        for (const auto& [st, q] : c.forces) EXPECT_NEAR(supports.Force(st, c.w), q, 1e-9 * (1.0 + std::fabs(q))) << c.why << ", station " << st;
    }
}
