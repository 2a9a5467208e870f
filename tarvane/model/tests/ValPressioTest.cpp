#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/ValPressio.h"

namespace {

// Points (1 m, Pl 1.0), (2 m, 2.0), (4 m, 0.5); column 2 is ten times column 1.
CValPressio ThreePoints()
{
    CValPressio s;
    s.AddPoint3(2.0, 2.0, 20.0, 0.33);
    s.AddPoint3(4.0, 0.5, 5.0, 0.5);
    s.AddPoint3(1.0, 1.0, 10.0, 0.25);
    s.bValeurUniforme = false;
    return s;
}

} // namespace

TEST(ValPressio, AddPointKeepsDepthOrderAndRefusesDuplicates)
{
    CValPressio s;
    EXPECT_EQ(s.AddPoint(1.0, 1, 2, 3, 4, 5, 6, false), 0);
    EXPECT_EQ(s.AddPoint(1.0, 9, 9, 9, 9, 9, 9, false), -1);
    EXPECT_EQ(s.AddPoint(1.00001, 7, 7, 7, 7, 7, 7, false), 0);
    EXPECT_EQ(s.AddPoint(0.5, 11, 12, 13, 14, 15, 16, true), 0);
    ASSERT_EQ(s.nNbPoints, 3);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{0.5, 1.0, 1.00001}));
    // The shallow point took its six values and flag with it to position 0.
    EXPECT_EQ(s.vValeur1[0], 11);
    EXPECT_EQ(s.vValeur6[0], 16);
    EXPECT_TRUE(s.vbAjoute[0]);
    EXPECT_FALSE(s.vbAjoute[1]);
    EXPECT_EQ(s.vValeur4[1], 4);
    EXPECT_FALSE(s.HasDuplicateDepths());
}

TEST(ValPressio, ShorthandsFillDefaults)
{
    CValPressio s;
    s.AddPoint3(1.0, 1, 2, 3);
    s.AddPoint5Flag(2.0, 1, 2, 3, 4, 5, true);
    EXPECT_EQ(s.vValeur4[0], 0.0);
    EXPECT_EQ(s.vValeur5[0], 0.0);
    EXPECT_EQ(s.vValeur6[0], 1.0);
    EXPECT_FALSE(s.vbAjoute[0]);
    EXPECT_EQ(s.vValeur5[1], 5.0);
    EXPECT_EQ(s.vValeur6[1], 1.0);
    EXPECT_TRUE(s.vbAjoute[1]);
}

TEST(ValPressio, TenThousandPointsAtMost)
{
    CValPressio s;
    for (int i = 0; i < CValPressio::kMaxPoints; ++i)
        ASSERT_EQ(s.AddPoint3(i * 0.01, 1, 1, 0), 0);
    EXPECT_EQ(s.AddPoint3(500.0, 1, 1, 0), -2);
    EXPECT_EQ(s.nNbPoints, CValPressio::kMaxPoints);
}

TEST(ValPressio, ValueAtDepth)
{
    const CValPressio s = ThreePoints();
    struct Case { double z; int column; double expected; const char* why; };
    const Case cases[] = {
        {0.2, 1, 1.0, "above the first point: first value, no extrapolation"},
        {1.0, 1, 1.0, "on the first point"},
        {1.5, 1, 1.5, "halfway between 1.0 and 2.0"},
        {3.0, 2, 12.5, "column 2 halfway between 20 and 5"},
        {4.0, 1, 0.5, "exactly the last depth"},
        {4.01, 1, -1.0, "below the last point"},
        {1.5, 7, -1.0, "column out of range"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(s.GetValueAtDepth(c.z, c.column), c.expected) << c.why;
        // Two columns at once, each as alone.
        const auto [first, second] = s.GetValuesAtDepth(c.z, c.column, c.column);
        EXPECT_DOUBLE_EQ(first, c.expected) << c.why;
        EXPECT_DOUBLE_EQ(second, c.expected) << c.why;
    }
    // Em and alpha at 1.5 m, halfway between (10, 0.25) and (20, 0.33).
    const auto [em, alpha] = s.GetValuesAtDepth(1.5, 2, 3);
    EXPECT_DOUBLE_EQ(em, 15.0);
    EXPECT_DOUBLE_EQ(alpha, 0.29);

    CValPressio u = s;
    u.bValeurUniforme = true;
    u.dValeurUniforme = 0.67;
    EXPECT_EQ(u.GetValueAtDepth(2.0, 3), 0.67);
    EXPECT_EQ(u.GetValueAtDepth(99.0, 3), 0.67);
    EXPECT_EQ(u.GetValuesAtDepth(3.0, 2, 3), std::make_pair(12.5, 0.67));
    EXPECT_EQ(u.GetValuesAtDepth(99.0, 2, 3), std::make_pair(-1.0, 0.67)) << "below the last point, the uniform alpha";
    EXPECT_EQ(u.GetValueAtPoint(1, 3), 0.33) << "per-point access ignores the uniform value";

    CValPressio cleared;
    cleared.AddPoint3(1.0, 1, 1, 0.5);
    EXPECT_EQ(cleared.GetValueAtDepth(1.0, 3), 0.0) << "a new sounding has a uniform value of 0";
}

TEST(ValPressio, MinBetweenDepths)
{
    const CValPressio s = ThreePoints();
    // [1.5, 3]: ends give 1.5 and 1.25, inner point at 2 m gives 2.0 -> 1.25
    EXPECT_DOUBLE_EQ(s.GetMinValueBetweenDepths(1.5, 3.0, 1), 1.25);
    // [0, 1.9]: ends 1.0 and 1.9, inner point at 1 m gives 1.0 -> 1.0
    EXPECT_DOUBLE_EQ(s.GetMinValueBetweenDepths(0.0, 1.9, 1), 1.0);
    // a bottom below the last point contributes -1
    EXPECT_DOUBLE_EQ(s.GetMinValueBetweenDepths(1.0, 6.0, 1), -1.0);
}

TEST(ValPressio, ReplaceValuesBetweenDepths)
{
    CValPressio empty, target;
    empty.ReplaceValuesBetweenDepths(1.0, 3.0, 9, 8, 7, 6, 5, 4, target);
    ASSERT_EQ(target.nNbPoints, 2);
    EXPECT_EQ(target.vProfondeur, (std::vector<double>{1.0, 3.0}));
    EXPECT_EQ(target.vValeur1, (std::vector<double>{9, 9}));

    // Top on the measured point at 1 m, bottom between 2 and 4 m.
    const CValPressio s = ThreePoints();
    s.ReplaceValuesBetweenDepths(1.0, 3.0, 9, 90, 0, 0, 0, 1, target);
    // Expected: 1 (old 1.0), 1.001 (new 9), [2 m dropped], 3 (new 9), 3.001 (old value at 3 m: 1.25),
    // 4 (old 0.5).
    ASSERT_EQ(target.nNbPoints, 5);
    const double depths[] = {1.0, 1.001, 3.0, 3.001, 4.0};
    const double pl[] = {1.0, 9.0, 9.0, 1.25, 0.5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(target.vProfondeur[i], depths[i], 1e-12) << i;
        EXPECT_NEAR(target.vValeur1[i], pl[i], 1e-12) << i;
    }
}

// A platform of 0 m: top = bottom replaces nothing, whether the level lies on a measured point (where the
// rule of a point on the top would start the new values 1 mm below it) or between two points.
TEST(ValPressio, AnEmptyIntervalReplacesNothing)
{
    const CValPressio s = ThreePoints();
    for (double level : {1.0, 3.0, 0.5, 4.0}) {
        CValPressio target;
        s.ReplaceValuesBetweenDepths(level, level, 9, 90, 0, 0, 0, 1, target);
        EXPECT_EQ(target.vProfondeur, s.vProfondeur) << level;
        EXPECT_EQ(target.vValeur1, s.vValeur1) << level;
        EXPECT_EQ(target.vValeur2, s.vValeur2) << level;
        EXPECT_EQ(target.vValeur6, s.vValeur6) << level;
    }
}

// An interval thinner than the 1 mm step, or close to it, beside the measured point at 2 m of a sounding
// whose limit pressure equals its depth (points at 1, 2 and 3 m): the new value 9 stands at the bottom
// and never runs on below it; 1 mm beyond either bound the sounding reads its own value again (the
// depth itself, within the 1.5 mm by which a point on a bound lends its value across the step).
TEST(ValPressio, AThinIntervalEndsAtItsBottom)
{
    CValPressio s;
    for (double z : {1.0, 2.0, 3.0})
        s.AddPoint(z, z, 10.0 * z, 1.0, 0.5, 18.0, 0.3, false);
    s.bValeurUniforme = false;
    struct Case {
        double top;
        double bottom;
        const char* why;
    };
    const Case cases[] = {
        {2.0 - 0.001, 2.0, "1 mm above the point, as a platform of 1 mm over a head at 2 m computes it"},
        {1.9995, 2.0, "0.5 mm above the point"},
        {1.9995, 2.0005, "the point in the middle of 1 mm"},
        {2.0, 2.0005, "0.5 mm from the point down"},
        {2.0, 2.001, "1 mm from the point down"},
        {2.0003, 2.0008, "0.5 mm starting 0.3 mm below the point"},
        {1.9992, 1.9997, "0.5 mm ending 0.3 mm above the point"},
        {1.9985, 2.0, "1.5 mm above the point"},
        {2.0, 2.0015, "1.5 mm from the point down"},
        {2.0 - 0.002, 2.0, "2 mm above the point"},
    };
    for (const Case& c : cases) {
        CValPressio t;
        s.ReplaceValuesBetweenDepths(c.top, c.bottom, 9.0, 90.0, 3.0, 0.33, 20.0, 0.25, t);
        EXPECT_EQ(t.GetValueAtDepth(c.bottom, 1), 9.0) << c.why;
        EXPECT_EQ(t.GetValueAtDepth(c.bottom, 5), 20.0) << c.why;
        for (double z = 1.0; z <= 3.0; z += 0.0002) {
            if (z > c.top - 0.001 && z < c.bottom + 0.001)
                continue;
            EXPECT_NEAR(t.GetValueAtDepth(z, 1), z, 0.0015) << c.why << " at " << z;
            EXPECT_NEAR(t.GetValueAtDepth(z, 2), 10.0 * z, 0.015) << c.why << " at " << z;
        }
    }
}

TEST(ValPressio, DeletePointAndClear)
{
    CValPressio s = ThreePoints();
    s.DeletePoint(3);
    s.DeletePoint(-1);
    EXPECT_EQ(s.nNbPoints, 3);
    s.DeletePoint(1);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 4.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{1.0, 0.5}));
    EXPECT_EQ(s.vbAjoute.size(), 2u);
    s.sNom = "SP1";
    s.dSecondeValeur = 3;
    s.Clear();
    EXPECT_EQ(s.nNbPoints, 0);
    EXPECT_TRUE(s.sNom.empty());
    EXPECT_TRUE(s.bValeurUniforme);
    EXPECT_EQ(s.dSecondeValeur, 0.0);
}

TEST(ModeCote, ElevationModeByKind)
{
    CModeCote m;
    m.SetReference(100.0);
    EXPECT_EQ(m.ToDepth(95.0), 95.0);
    m.SetElevationMode(true, 5);
    EXPECT_EQ(m.ToDepth(95.0), 5.0);
    m.SetCurrentKind(0);
    EXPECT_FALSE(m.IsElevationMode());
    m.Reset();
    m.SetCurrentKind(5);
    EXPECT_FALSE(m.IsElevationMode());
    EXPECT_EQ(m.GetReference(), 0.0);
}

TEST(DonneesGenerales, StoreKindsAndAssignmentKeepsStore)
{
    CDonneesGenerales a;
    for (int k = 0; k <= 10; ++k)
        EXPECT_TRUE(a.GetSoundings(k).empty()) << k;
    EXPECT_EQ(a.dGravite, 10.0);
    EXPECT_EQ(a.dRapportAvAh, 0.5);
    EXPECT_EQ(a.nModelisation, 1);
    EXPECT_EQ(a.dRapportRechargement, 3.0);

    a.GetSoundings(0).emplace_back();
    a.modeCote.SetReference(50.0);
    a.modeCote.SetElevationMode(true, 3);
    a.dProfNappe = 2.5;

    CDonneesGenerales b;
    b.modeCote.SetReference(12.0);
    b.modeCote.SetElevationMode(true, 7);
    b = a;
    EXPECT_EQ(b.dProfNappe, 2.5);
    EXPECT_TRUE(b.GetSoundings(0).empty()) << "the store is not assigned";
    EXPECT_EQ(b.modeCote.GetReference(), 50.0) << "the reference elevation is assigned";
    EXPECT_EQ(b.modeCote.nTypeSaisie, 3);
    EXPECT_TRUE(b.modeCote.IsElevationMode());
    EXPECT_EQ(b.modeCote.mapEnCote, a.modeCote.mapEnCote) << "every kind's flag is assigned";

    const CDonneesGenerales c = a;
    EXPECT_EQ(c.GetSoundings(0).size(), 1u) << "the copy constructor copies the store";
    EXPECT_EQ(c.modeCote.GetReference(), 50.0);

    a.dGravite = 9.81;
    a.dRapportAvAh = 0.3;
    a.nModelisation = 0;
    a.bSolCoherent = false;
    a.bSolFrottantSismique = false;
    a.dRapportRechargement = 2.0;
    a.Init();
    EXPECT_EQ(a.dProfNappe, 0.0);
    // The defaults that are not zero come back as well.
    EXPECT_EQ(a.dGravite, 10.0);
    EXPECT_EQ(a.dRapportAvAh, 0.5);
    EXPECT_EQ(a.nModelisation, 1);
    EXPECT_TRUE(a.bSolCoherent);
    EXPECT_TRUE(a.bSolFrottantSismique);
    EXPECT_EQ(a.dRapportRechargement, 3.0);
    EXPECT_EQ(a.GetSoundings(0).size(), 1u) << "Init keeps the store";
    EXPECT_EQ(a.modeCote.GetReference(), 50.0) << "Init keeps the entry mode";
    EXPECT_TRUE(a.modeCote.IsElevationMode());
}

TEST(DonneesGenerales, ShiftCurrentSoundingDepths)
{
    CDonneesGenerales d;
    d.GetSoundings(0).push_back(ThreePoints());
    d.GetSoundings(0).push_back(ThreePoints());
    d.GetSoundings(5).push_back(ThreePoints());
    ShiftCurrentSoundingDepths(d, 1, 10.0, 12.0);
    EXPECT_EQ(d.GetSoundings(0)[1].vProfondeur, (std::vector<double>{3.0, 4.0, 6.0}));
    EXPECT_EQ(d.GetSoundings(0)[0].vProfondeur, (std::vector<double>{1.0, 2.0, 4.0}));
    EXPECT_EQ(d.GetSoundings(5)[0].vProfondeur, (std::vector<double>{1.0, 2.0, 4.0}));
    ShiftCurrentSoundingDepths(d, 7, 10.0, 12.0); // no such sounding: nothing happens
}

TEST(ValPressio, CountBeyondTheColumnsIsNotTrusted)
{
    CValPressio s = ThreePoints();
    s.nNbPoints = 500; // as a damaged file might set it
    EXPECT_EQ(s.Count(), 3);
    EXPECT_DOUBLE_EQ(s.GetValueAtDepth(4.0, 1), 0.5);
    EXPECT_DOUBLE_EQ(s.GetValueAtPoint(7, 1), -1.0);
    EXPECT_FALSE(s.HasDuplicateDepths());
    EXPECT_EQ(s.AddPoint3(5.0, 0.1, 1, 0), 0);
    EXPECT_EQ(s.nNbPoints, 4);
    s.nNbPoints = -2;
    s.DeletePoint(0);
    EXPECT_EQ(s.nNbPoints, 0);
    EXPECT_TRUE(s.vProfondeur.empty());
}

// The appender of a file's rows against point-by-point AddPoint: random rows out of order, with
// repeated depths (0 and -0 among them) and past the 10000-point limit, onto a sounding that
// already holds points. Same results, same columns in the same order.
TEST(ValPressioAppender, GivesWhatAddPointGivesRowByRow)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 6; ++round) {
        CValPressio byAddPoint;
        byAddPoint.AddPoint3(5.0, 1, 2, 3);
        byAddPoint.AddPoint3(0.0, 4, 5, 6);
        CValPressio byAppender(byAddPoint);
        const int rows = round == 5 ? 10300 : 3000; // the last one past the limit
        std::uniform_int_distribution<int> depth(round % 2 == 0 ? -200 : 0, round < 2 ? 400 : 20000);
        std::vector<int> codesAddPoint, codesAppender;
        {
            CValPressioAppender appender(byAppender);
            for (int i = 0; i < rows; ++i) {
                // Sorted rows in half of the rounds, as files usually hold them.
                const double z = round >= 3 ? 0.01 * i - (i % 97 == 0 ? 0.5 : 0.0) : 0.01 * depth(rng);
                const double d = z == 0.0 && i % 2 == 0 ? -0.0 : z;
                const bool flag = i % 3 == 0;
                codesAddPoint.push_back(byAddPoint.AddPoint(d, i, 2.0 * i, 3.0 * i, 4.0, 5.0, 6.0, flag));
                codesAppender.push_back(appender.AddPoint(d, i, 2.0 * i, 3.0 * i, 4.0, 5.0, 6.0, flag));
            }
        }
        EXPECT_EQ(codesAppender, codesAddPoint) << "round " << round;
        EXPECT_EQ(byAppender.nNbPoints, byAddPoint.nNbPoints);
        EXPECT_EQ(byAppender.vProfondeur, byAddPoint.vProfondeur);
        EXPECT_EQ(byAppender.vValeur1, byAddPoint.vValeur1);
        EXPECT_EQ(byAppender.vValeur3, byAddPoint.vValeur3);
        EXPECT_EQ(byAppender.vValeur6, byAddPoint.vValeur6);
        EXPECT_EQ(byAppender.vbAjoute, byAddPoint.vbAjoute);
    }
}

// Replacing the values between 2.5 and 3 m of a sounding whose uniform value is set: the point 1 mm above
// the top carries the old values at the top, interpolated in its own columns (column 3 between (2, 1.0)
// and (4, 3.0) at 2.5 m: 1.5; column 1: 1.25), not the uniform 0.7; the copy keeps the uniform setting.
TEST(ValPressio, ReplacedValuesKeepThePointsOwnColumnThreeAndTheUniformSetting)
{
    CValPressio s;
    s.AddPoint(2.0, 1.0, 10.0, 1.0, 0.5, 18.0, 0.3, false);
    s.AddPoint(4.0, 2.0, 20.0, 3.0, 0.5, 18.0, 0.3, false);
    s.bValeurUniforme = true;
    s.dValeurUniforme = 0.7;
    CValPressio t;
    s.ReplaceValuesBetweenDepths(2.5, 3.0, 9.0, 90.0, 2.0, 0.33, 20.0, 0.25, t);
    ASSERT_EQ(t.Count(), 6);
    EXPECT_DOUBLE_EQ(t.vProfondeur[1], 2.499);
    EXPECT_NEAR(t.GetValueAtPoint(1, 3), 1.5, 1e-12);
    EXPECT_NEAR(t.GetValueAtPoint(1, 1), 1.25, 1e-12);
    EXPECT_NEAR(t.GetValueAtPoint(4, 3), 2.0, 1e-12) << "3.001 m: the old values at 3 m";
    EXPECT_EQ(t.GetValueAtPoint(2, 3), 2.0);
    EXPECT_TRUE(t.bValeurUniforme);
    EXPECT_EQ(t.dValeurUniforme, 0.7);
}

// The code cursor: points (1 m, 1.7), (2 m, 2.2), (4 m, -3.9) in column 3. By hand: above 2 m the
// first point's code 1, from 2 m on 2, from 4 m on -3 (toward zero); a depth that is not a number
// stops the scan at once (1). The same answers walking down, up and to and fro with one cursor.
TEST(ValPressioCodeCursor, CodeOfTheDeepestPointAtOrAboveInAnyOrder)
{
    CValPressio s;
    s.AddPoint3(1.0, 0.0, 0.0, 1.7);
    s.AddPoint3(2.0, 0.0, 0.0, 2.2);
    s.AddPoint3(4.0, 0.0, 0.0, -3.9);
    const std::vector<std::pair<double, int>> down = {{-1.0, 1}, {1.0, 1}, {1.99, 1}, {2.0, 2},
                                                      {3.9, 2},  {4.0, -3}, {50.0, -3}};
    const std::vector<std::pair<double, int>> fro = {{2.5, 2}, {0.0, 1}, {std::nan(""), 1},
                                                     {4.5, -3}, {std::nan(""), 1}, {2.0, 2}};
    std::vector<std::pair<double, int>> walk;
    for (const auto& step : down)
        walk.push_back(step);
    for (auto step = down.rbegin(); step != down.rend(); ++step)
        walk.push_back(*step);
    for (const auto& step : fro)
        walk.push_back(step);
    CValPressioCodeCursor cursor(s, 3);
    for (const auto& [z, code] : walk) {
        int got = 99;
        ASSERT_TRUE(cursor.CodeAt(z, &got));
        EXPECT_EQ(got, code) << "z = " << z;
    }
    // Another column, and a column the sounding does not have (its values read -1).
    int got = 0;
    CValPressioCodeCursor column6(s, 6);
    EXPECT_TRUE(column6.CodeAt(3.0, &got));
    EXPECT_EQ(got, 1);
    CValPressioCodeCursor column9(s, 9);
    EXPECT_TRUE(column9.CodeAt(3.0, &got));
    EXPECT_EQ(got, -1);
    // No point, no code.
    CValPressio empty;
    CValPressioCodeCursor none(empty, 3);
    got = 42;
    EXPECT_FALSE(none.CodeAt(1.0, &got));
    EXPECT_EQ(got, 42);
}

// Depths put in place by hand out of order, (0, 10), (3, 30), (1, 11), (5, 50): a scan from the top
// stops at the first point below z, so 2 m gives 10 (3 m is below), 3.5 m gives 11 (stops at 5 m),
// 0.5 m gives 10 and 6 m gives 50, whatever the depth asked before.
TEST(ValPressioCodeCursor, DepthsOutOfOrderAnswerAsTheScanFromTheTop)
{
    CValPressio s;
    s.vProfondeur = {0.0, 3.0, 1.0, 5.0};
    s.vValeur3 = {10.0, 30.0, 11.0, 50.0};
    for (auto* v : {&s.vValeur1, &s.vValeur2, &s.vValeur4, &s.vValeur5, &s.vValeur6})
        v->assign(4, 0.0);
    s.vbAjoute.assign(4, false);
    s.nNbPoints = 4;
    CValPressioCodeCursor cursor(s, 3);
    const std::vector<std::pair<double, int>> walk = {{2.0, 10}, {3.5, 11}, {0.5, 10}, {6.0, 50},
                                                      {3.5, 11}, {3.0, 11}, {2.9, 10}, {6.0, 50}};
    for (const auto& [z, code] : walk) {
        int got = 99;
        ASSERT_TRUE(cursor.CodeAt(z, &got));
        EXPECT_EQ(got, code) << "z = " << z;
    }
}

// Random soundings (depths on a coarse grid, so that asked depths fall on points) walked down, up
// and at random: every answer is the scan's from the top, counted here point by point.
TEST(ValPressioCodeCursor, RandomWalksMatchAFreshScan)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> grid(0, 300);
    for (int round = 0; round < 20; ++round) {
        CValPressio s;
        const int points = 1 + round * 7;
        for (int i = 0; i < points; ++i)
            s.AddPoint3(0.1 * grid(rng), 0.0, 0.0, grid(rng) / 10.0 - 15.0);
        std::vector<double> depths;
        for (int i = 0; i < 60; ++i)
            depths.push_back(0.1 * grid(rng) - 1.0);
        if (round % 3 == 0)
            std::sort(depths.begin(), depths.end());
        else if (round % 3 == 1)
            std::sort(depths.rbegin(), depths.rend());
        CValPressioCodeCursor cursor(s, 3);
        for (const double z : depths) {
            int expected = static_cast<int>(std::trunc(s.vValeur3[0]));
            for (int k = 1; k < s.nNbPoints && z >= s.vProfondeur[static_cast<std::size_t>(k)]; ++k)
                expected = static_cast<int>(std::trunc(s.vValeur3[static_cast<std::size_t>(k)]));
            int got = 0;
            ASSERT_TRUE(cursor.CodeAt(z, &got));
            ASSERT_EQ(got, expected) << "round " << round << " z = " << z;
        }
    }
}

// Equal depths anywhere among the points, set by hand out of order: 0 and -0 are one depth, a depth
// that is not a number equals none, not even another one.
TEST(ValPressio, DuplicateDepthsFoundInAnyOrder)
{
    const double nan = std::nan("");
    const std::vector<std::pair<std::vector<double>, bool>> cases = {
        {{3.0, 1.0, 3.0}, true}, {{2.0, 1.0, 3.0}, false}, {{0.0, 5.0, -0.0}, true},
        {{nan, 1.0, nan}, false}, {{nan, 1.0, 2.0, 1.0}, true}, {{}, false}, {{4.0}, false}};
    for (const auto& [depths, duplicate] : cases) {
        CValPressio s;
        s.vProfondeur = depths;
        for (auto* v : {&s.vValeur1, &s.vValeur2, &s.vValeur3, &s.vValeur4, &s.vValeur5, &s.vValeur6})
            v->assign(depths.size(), 0.0);
        s.vbAjoute.assign(depths.size(), false);
        s.nNbPoints = static_cast<int>(depths.size());
        EXPECT_EQ(s.HasDuplicateDepths(), duplicate) << depths.size() << " points";
    }
}

// The probabilistic approach skips the runs of a value that the nominal run never read, so every way of
// taking a column's values out of the recorded sounding must count as reading them: a moved or swapped
// column hands all its values to another owner, whose reads are no longer seen.
TEST(SoundingReads, EveryWayOutOfAColumnCountsAsARead)
{
    struct Case {
        const char* why;
        void (*take)(CValPressio&);
        bool read1, read2; // point 1 of column 1, point 0 of column 2
    };
    const Case cases[] = {
        {"one point", [](CValPressio& s) { (void)s.vValeur1[1]; }, true, false},
        {"a window", [](CValPressio& s) { (void)s.vValeur2.Window(0, 1); }, false, true},
        {"a copy", [](CValPressio& s) { const PointValues copy(s.vValeur1); (void)copy; }, true, false},
        {"a move", [](CValPressio& s) { const PointValues moved(std::move(s.vValeur1)); (void)moved; }, true, false},
        {"a move assignment",
         [](CValPressio& s) {
             PointValues moved;
             moved = std::move(s.vValeur2);
         },
         false, true},
        {"a swap",
         [](CValPressio& s) {
             std::vector<double> values;
             s.vValeur1.swap(values);
         },
         true, false},
        {"the depths and the size only", [](CValPressio& s) { (void)(s.vProfondeur[1] + s.vValeur1.size()); }, false,
         false},
    };
    for (const Case& c : cases) {
        CValPressio s = ThreePoints();
        const SoundingReads reads(s);
        c.take(s);
        EXPECT_EQ(reads.Read(1, 1), c.read1) << c.why;
        EXPECT_EQ(reads.Read(2, 0), c.read2) << c.why;
        EXPECT_FALSE(reads.Read(3, 2)) << c.why;
    }
}
