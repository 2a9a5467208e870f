/*
 * Checks the depth table, whose rows carry a soil displacement, a reaction modulus and an ultimate
 * pressure over an interval, or at a point when both depths are equal. Small tables are written
 * out as plain rows, changed through AddInterval and compared with the rows expected. Other tests
 * read values back by depth or sample them at even stations. The last one lays random intervals
 * and compares the table with a copy taken just before. Rows must stay in order of depth and may
 * touch but not overlap; the merging and the lookup both rest on this.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "corvex/TableProfondeur.h"

namespace corvex {
namespace {

struct Row {
    double from, to, y, kh, pu;
};

// Rows go in through AppendRow rather than AddInterval, so the merging under test has no part in
// building the starting table.
CTableProfondeur Make(const std::vector<Row>& rows)
{
    CTableProfondeur t;
    for (const Row& r : rows)
        t.AppendRow({r.from, r.to, r.y, r.kh, r.pu});
    return t;
}

std::vector<Row> RowsOf(const CTableProfondeur& t)
{
    std::vector<Row> rows;
    for (const DepthRow& r : t.Rows())
        rows.push_back({r.DepthFrom, r.DepthTo, r.SoilDisplacement, r.ReactionModulus, r.UltimatePressure});
    return rows;
}

void ExpectRows(const CTableProfondeur& t, const std::vector<Row>& expected, const char* why)
{
    const std::vector<Row> got = RowsOf(t);
    // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves only this
    // helper; the calling test goes on with its next case.
    ASSERT_EQ(got.size(), expected.size()) << why;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].from, expected[i].from) << why << " row " << i;
        EXPECT_EQ(got[i].to, expected[i].to) << why << " row " << i;
        EXPECT_EQ(got[i].y, expected[i].y) << why << " row " << i;
        EXPECT_EQ(got[i].kh, expected[i].kh) << why << " row " << i;
        EXPECT_EQ(got[i].pu, expected[i].pu) << why << " row " << i;
    }
}

TEST(TableProfondeur, AddIntervalLaysTheIntervalOverTheRows)
{
    struct Case {
        std::vector<Row> before;
        Row added;
        // Which of the three values the added interval gives. A value not given keeps what the row
        // below it held, or is 0 where there was no row: adding Kh = 9 alone over (1, 2, 3) gives
        // (1, 9, 3).
        bool gy, gkh, gpu;
        std::vector<Row> after;
        const char* why;
    };
    // In the case across a gap, [50,150] is cut at each row end it meets: 50-100 over the first
    // row, 100-120 in the gap, 120-150 over the second. The pieces stay separate rows although
    // they carry equal values.
    const Case cases[] = {
        {{}, {0, 100, 1, 2, 3}, true, true, true, {{0, 100, 1, 2, 3}}, "empty table: one row"},
        {{{0, 100, 1, 2, 3}}, {30, 60, 0, 9, 0}, false, true, false,
         {{0, 30, 1, 2, 3}, {30, 60, 1, 9, 3}, {60, 100, 1, 2, 3}}, "inside one row, Kh only: cut in three"},
        {{{0, 100, 1, 2, 3}, {120, 200, 4, 5, 6}}, {50, 150, 7, 8, 9}, true, true, true,
         {{0, 50, 1, 2, 3}, {50, 100, 7, 8, 9}, {100, 120, 7, 8, 9}, {120, 150, 7, 8, 9}, {150, 200, 4, 5, 6}},
         "across a gap"},
        {{{0, 100, 1, 2, 3}}, {100, 150, 7, 0, 0}, true, false, false, {{0, 100, 1, 2, 3}, {100, 150, 7, 0, 0}},
         "touching the last row's bottom: appended with the given values only"},
        {{{50, 100, 1, 2, 3}}, {0, 50, 7, 8, 9}, true, true, true, {{0, 50, 7, 8, 9}, {50, 100, 1, 2, 3}},
         "ending at the first row's top: inserted before it"},
        {{{10, 10, 1, 2, 3}, {40, 40, 4, 5, 6}}, {10, 10, 0, 0, 7}, false, false, true,
         {{10, 10, 1, 2, 7}, {40, 40, 4, 5, 6}}, "the first point entered again: only pu changes"},
        {{{20, 20, 1, 2, 3}}, {10, 30, 7, 0, 0}, true, false, false, {{10, 20, 7, 0, 0}, {20, 30, 7, 2, 3}},
         "over a point row: the point goes, its values below it"},
        {{{0, 10, 9, 9, 9}, {20, 100, 1, 2, 3}}, {20, 20, 0, 8, 0}, false, true, false,
         {{0, 10, 9, 9, 9}, {20, 20, 1, 8, 3}, {20, 100, 1, 2, 3}},
         "a point at the top of an inner interval: a point row with the merged values"},
        {{{0, 100, 1, 2, 3}}, {0, 0, 0, 8, 0}, false, true, false, {{0, 0, 0, 8, 0}, {0, 100, 1, 2, 3}},
         "a point at the top of the first row: inserted before it with the given values only"},
        {{{0, 100, 1, 2, 3}}, {0, 100, 7, 8, 9}, true, false, false, {{0, 100, 7, 2, 3}}, "the same interval again"},
    };
    for (const Case& c : cases) {
        CTableProfondeur t = Make(c.before);
        ASSERT_EQ(t.AddInterval(c.added.from, c.added.to, c.added.y, c.added.kh, c.added.pu, c.gy, c.gkh, c.gpu), 0)
            << c.why;
        ExpectRows(t, c.after, c.why);
    }
}

TEST(TableProfondeur, RefusalsLeaveTheTableUnchanged)
{
    CTableProfondeur t = Make({{0, 100, 1, 2, 3}});
    EXPECT_EQ(t.AddInterval(60, 30, 1, 1, 1, true, true, true), -1);
    EXPECT_EQ(t.RemoveAt(1), -1);
    EXPECT_EQ(t.RemoveAt(-1), -1);
    // The table has one row, so inserting at index 2 would leave a hole at index 1.
    EXPECT_EQ(t.InsertAt(2, {}), -1);
    ExpectRows(t, {{0, 100, 1, 2, 3}}, "unchanged");

    CTableProfondeur full;
    for (int i = 0; i < CTableProfondeur::kCapacity; ++i)
        full.AppendRow({double(i), double(i), 0, 0, 0});
    // A full table refuses an interval below its rows as well as one just under the point at 10.
    // Row 10 is read afterwards because a refusal that came after rows had been shifted would show
    // there.
    EXPECT_EQ(full.AddInterval(2000, 2001, 1, 1, 1, true, true, true), CTableProfondeur::kFull);
    EXPECT_EQ(full.AddInterval(10.5, 10.6, 1, 1, 1, true, true, true), CTableProfondeur::kFull);
    EXPECT_EQ(full.Count(), CTableProfondeur::kCapacity);
    EXPECT_EQ(full.Row(10).DepthFrom, 10.0);
}

TEST(TableProfondeur, ValuesAtDepth)
{
    // Rows [0,100] (1,2,3) and [100,200] (5,6,7) touch at 100; points at 300 (1,1,1) and 500 (3,5,9).
    const CTableProfondeur t = Make({{0, 100, 1, 2, 3}, {100, 200, 5, 6, 7}, {300, 300, 1, 1, 1}, {500, 500, 3, 5, 9}});
    struct Case {
        double z, y, kh, pu;
        const char* why;
    };
    // Between 200 and 300 the line runs from the top of [100,200] (z = 100, values 5,6,7) to the
    // point at 300 (1,1,1): at 250, v = 1 + (1 - own) * (250 - 300) / (300 - 100).
    const Case cases[] = {
        {0, 1, 2, 3, "first row's top"},
        {50, 1, 2, 3, "inside a row"},
        {100, 3, 4, 5, "two rows touching: the mean"},
        {250, 1 + (1 - 5) * -0.25, 1 + (1 - 6) * -0.25, 1 + (1 - 7) * -0.25, "gap after an interval: anchored at its top"},
        {400, 2, 3, 5, "halfway between two points"},
        {500, 3, 5, 9, "last row's bottom"},
        {-1, 0, 0, 0, "above the table"},
        {501, 0, 0, 0, "below the table"},
    };
    for (const Case& c : cases) {
        // Starting from -1 proves that the zeros outside the table are written by the call. The
        // return value is 0 there too, so it does not tell a caller that the depth was outside.
        double y = -1, kh = -1, pu = -1;
        EXPECT_EQ(t.ValuesAtDepth(c.z, y, kh, pu), 0);
        EXPECT_NEAR(y, c.y, 1e-12) << c.why;
        EXPECT_NEAR(kh, c.kh, 1e-12) << c.why;
        EXPECT_NEAR(pu, c.pu, 1e-12) << c.why;
    }
    double y = -1, kh = -1, pu = -1;
    CTableProfondeur().ValuesAtDepth(10, y, kh, pu);
    EXPECT_EQ(y + kh + pu, 0.0) << "empty table";
}

TEST(TableProfondeur, SampleStations)
{
    // 1000 / 100 makes 10 intervals and so 11 stations. The arrays are passed as z, Kh, pu, Y,
    // whereas ValuesAtDepth takes Y before Kh; swapping them would still compile.
    const CTableProfondeur t = Make({{0, 1000, 1, 2, 3}});
    std::vector<float> z(1001), kh(1001), pu(1001), y(1001);
    ASSERT_EQ(t.SampleStations(1000, 100.f, z, kh, pu, y), 11);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(z[static_cast<std::size_t>(k)], 100.f * float(k));
        EXPECT_EQ(kh[static_cast<std::size_t>(k)], 2.f);
        EXPECT_EQ(y[static_cast<std::size_t>(k)], 1.f);
    }
    // 1000 / 0.99 is about 1010 intervals, over the limit. A spacing of 1 gives exactly 1000,
    // whose 1001 stations just fill the arrays.
    EXPECT_EQ(t.SampleStations(1000, 0.99f, z, kh, pu, y), -1) << "more than 1000 intervals";
    EXPECT_EQ(t.SampleStations(1000, 1.f, z, kh, pu, y), 1001) << "exactly 1000 intervals";
}

// Random intervals laid over random tables: the table stays sorted without overlap, the added
// interval carries the given values, and every depth outside it keeps its value.
TEST(TableProfondeur, RandomIntervalsKeepTheInvariants)
{
    // The fixed seed repeats the same tables on every run with one standard library. The
    // distribution's algorithm is left to the library, so another may draw different ones.
    std::mt19937 random(49);
    std::uniform_int_distribution<int> depth(0, 60);
    for (int round = 0; round < 400; ++round) {
        CTableProfondeur t;
        for (int k = 0; k < 6; ++k) {
            int a = depth(random), b = depth(random);
            // The ends are put in order because AddInterval refuses a start below its end. Equal
            // draws are kept and give point rows.
            if (a > b)
                std::swap(a, b);
            t.AddInterval(a, b, k + 1, 10 * (k + 1), 100 * (k + 1), true, true, true);
        }
        const CTableProfondeur before = t;
        int a = depth(random), b = depth(random);
        if (a > b)
            std::swap(a, b);
        // Kh is passed as -2 but marked as not given, so it must be ignored; the comparison
        // outside the interval covers all three values.
        ASSERT_EQ(t.AddInterval(a, b, -1, -2, -3, true, false, true), 0);
        for (int i = 0; i < t.Count(); ++i) {
            EXPECT_LE(t.Row(i).DepthFrom, t.Row(i).DepthTo) << "round " << round;
            if (i > 0) {
                EXPECT_LE(t.Row(i - 1).DepthTo, t.Row(i).DepthFrom) << "round " << round << " row " << i;
            }
        }
        // Strictly inside the added interval (off the row ends) Y and pu are the given values.
        for (double z = a + 0.25; z < b; z += 0.5) {
            double y = 0, kh = 0, pu = 0;
            t.ValuesAtDepth(z, y, kh, pu);
            EXPECT_EQ(y, -1) << "round " << round << " z " << z;
            EXPECT_EQ(pu, -3) << "round " << round << " z " << z;
        }
        // Outside it, away from the interval's ends, nothing changed.
        for (double z = -0.75; z < 62; z += 0.5) {
            // The half-unit margin drops the samples next to the interval's ends, inside and out.
            if (z >= a - 0.5 && z <= b + 0.5)
                continue;
            double y0 = 0, kh0 = 0, pu0 = 0, y1 = 0, kh1 = 0, pu1 = 0;
            before.ValuesAtDepth(z, y0, kh0, pu0);
            t.ValuesAtDepth(z, y1, kh1, pu1);
            bool inRowBefore = false;
            // Both comparisons are strict, so a point row, having no interior, never counts as a
            // row here.
            for (const DepthRow& r : before.Rows())
                inRowBefore = inRowBefore || (r.DepthFrom < z && z < r.DepthTo);
            if (!inRowBefore)
                continue;  // gap values are interpolations anchored on rows the interval may cut
            EXPECT_EQ(y1, y0) << "round " << round << " z " << z;
            EXPECT_EQ(kh1, kh0) << "round " << round << " z " << z;
            EXPECT_EQ(pu1, pu0) << "round " << round << " z " << z;
        }
    }
}

}  // namespace
}  // namespace corvex
