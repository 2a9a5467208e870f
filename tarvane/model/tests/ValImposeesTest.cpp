/*
 * Exercises three containers that hold layers or depth intervals as parallel columns beside a
 * public count. Tests fill an object through its add or insert methods, then compare return
 * values, columns and count, so a column left out of an edit shows up. The last test overwrites
 * the count by hand to check that the methods go by the data held and write a corrected count
 * back.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tarvane/model/SolsFn.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValOedo.h"

namespace {

using Intervals = std::vector<std::pair<double, double>>;

// Pairs the two depth columns so a whole list compares at once. The loop runs to nNbIntervalles,
// so call it only while that count matches the columns.
Intervals Of(const CValImposees& v)
{
    Intervals out;
    for (int i = 0; i < v.nNbIntervalles; ++i)
        out.emplace_back(v.vProfHaut[i], v.vProfBas[i]);
    return out;
}

} // namespace

TEST(ValImposees, AddIntervalTrimsSplitsAndRemoves)
{
    struct Case { Intervals before; double top, bottom; Intervals after; const char* why; };
    // In the third case the new 3-8 cuts 0-5 back to 0-3 and 6-10 to 8-10, and also fills the old
    // gap from 5 to 6.
    const Case cases[] = {
        {{{0, 10}}, 2, 4, {{0, 2}, {2, 4}, {4, 10}}, "new interval inside an old one splits it"},
        {{{2, 4}, {5, 6}}, 0, 10, {{0, 10}}, "old intervals covered entirely are removed"},
        {{{0, 5}, {6, 10}}, 3, 8, {{0, 3}, {3, 8}, {8, 10}}, "overlapped ends are trimmed"},
        {{{2, 4}}, 2, 4, {{2, 4}}, "an equal interval replaces the old one"},
        {{{4, 6}}, 2, 4, {{2, 4}, {4, 6}}, "ending exactly at an existing top leaves it"},
    };
    for (const auto& c : cases) {
        CValImposees v;
        for (const auto& [t, b] : c.before)
            ASSERT_TRUE(v.AddInterval(t, b, 1.0, 1, 2.0, 0));
        EXPECT_TRUE(v.AddInterval(c.top, c.bottom, 7.0, 1, 3.0, 1)) << c.why;
        EXPECT_EQ(Of(v), c.after) << c.why;
    }
    // The split keeps the old values on both sides.
    CValImposees v;
    v.AddInterval(0, 10, 1.0, 1, 2.0, 0);
    v.AddInterval(2, 4, 7.0, 0, 3.0, 1);
    // Both flags differ between the two calls, in opposite directions, so a mix-up of the
    // arguments would give 1, 0, 1 in the next check.
    EXPECT_EQ(v.vQs, (std::vector<double>{1.0, 7.0, 1.0}));
    EXPECT_EQ(v.vnImposerKp, (std::vector<int>{0, 1, 0}));
}

TEST(ValImposees, RefusedAndRemoved)
{
    CValImposees v;
    v.AddInterval(0, 5, 1, 1, 1, 1);
    // 4-4 lies inside 0-5 and would split it if zero thickness were accepted.
    EXPECT_FALSE(v.AddInterval(4, 4, 1, 1, 1, 1));
    EXPECT_FALSE(v.AddInterval(6, 5, 1, 1, 1, 1));
    EXPECT_EQ(v.nNbIntervalles, 1);
    EXPECT_FALSE(v.RemoveAt(1));
    EXPECT_FALSE(v.RemoveAt(-1));
    v.Clear();
    v.AddInterval(1, 2, 42.0, 1, 0, 0);
    // A single value proves that Clear emptied the columns too, not just the count.
    EXPECT_EQ(v.vQs, (std::vector<double>{42.0}));
    EXPECT_TRUE(v.RemoveAt(0));
    EXPECT_EQ(v.nNbIntervalles, 0);
}

TEST(ValOedo, InsertDeleteAndThicknesses)
{
    CValOedo o;
    auto add = [&](const char* name, double h, bool drains) {
        return o.AddLayer(name, h, drains, 18, 0.02, 0.2, 0.8, 1e-7, 1e-7, 0.01, false, 1e-9, true, 0, 0, 0);
    };
    EXPECT_EQ(add("A", 2.0, false), 0);
    EXPECT_EQ(add("B", 3.0, true), 1);
    // Positions count from 1, while the result is the last index after the insertion. With three
    // layers, position 4 appends; 0 is refused.
    EXPECT_EQ(o.InsertLayer(1, "first", 1.0, false, 18, 0, 0, 0, 0, 0, 0, false, 0, true, 0, 0, 0), 2);
    EXPECT_EQ(o.InsertLayer(4, "last", 4.0, false, 18, 0, 0, 0, 0, 0, 0, false, 0, true, 0, 0, 0), 3);
    EXPECT_EQ(o.InsertLayer(0, "no", 4.0, false, 18, 0, 0, 0, 0, 0, 0, false, 0, true, 0, 0, 0), -1);
    EXPECT_EQ(o.vsNomCouche, (std::vector<std::string>{"first", "A", "B", "last"}));
    EXPECT_EQ(o.vbDrainante, (std::vector<bool>{false, false, true, false}));
    EXPECT_DOUBLE_EQ(o.GetTotalThickness(), 10.0);
    // The draining layer B is left out: 10 - 3 = 7.
    EXPECT_DOUBLE_EQ(o.GetThicknessOfCompressibleLayers(), 7.0);
    // DeleteLayer also counts from 1, so 0 and 5 miss the four layers and change nothing.
    o.DeleteLayer(0);
    o.DeleteLayer(5);
    EXPECT_EQ(o.nNbCouches, 4);
    o.DeleteLayer(3);
    EXPECT_EQ(o.vsNomCouche, (std::vector<std::string>{"first", "A", "last"}));
    EXPECT_EQ(o.vGamma.size(), 3u);
    EXPECT_DOUBLE_EQ(o.GetThicknessOfCompressibleLayers(), o.GetTotalThickness());
    o.bNappe = true;
    o.sNom = "S";
    o.Clear();
    EXPECT_EQ(o.nNbCouches, 0);
    EXPECT_FALSE(o.bNappe);
    EXPECT_EQ(o.sNom, "S");
    EXPECT_EQ(o.GetTotalThickness(), 0.0);
}

TEST(SolsFn, LayersByIndexAndDepth)
{
    CSolsFn s;
    int index = 99;
    double g = -1, k = -1, h = -1;
    EXPECT_EQ(s.FindLayerAtDepth(1.0, index, g, k), -1);
    s.AddLayer(2, 18, 0.1);
    s.AddLayer(3, 19, 0.2);
    s.AddLayer(5, 20, 0.3);
    EXPECT_EQ(s.dProfBas[2], 10.0);
    struct Case { double z; int result, index; };
    // A boundary belongs to the layer below it, so 2.0 gives index 1, and the last bottom, 10.0,
    // is already outside. The 99 shows that a failed search leaves index untouched.
    const Case cases[] = {{0.0, 0, 0}, {2.0, 0, 1}, {5.0, 0, 2}, {10.0, -1, 99}, {10.5, -1, 99}, {-0.1, -1, 99}};
    for (const auto& c : cases) {
        index = 99;
        EXPECT_EQ(s.FindLayerAtDepth(c.z, index, g, k), c.result) << c.z;
        EXPECT_EQ(index, c.index) << c.z;
    }
    EXPECT_EQ(s.GetLayer(3, h, g, k), -1);
    EXPECT_EQ(s.GetLayer(1, h, g, k), 0);
    EXPECT_EQ(h, 3.0);
    EXPECT_EQ(g, 19.0);

    CSolsFn set = s;
    EXPECT_EQ(set.SetLayer(1, 4, 21, 0.4), 0);
    // Thickening layer 1 from 3 to 4 moves its own bottom and the one below: 5 to 6, 10 to 11.
    EXPECT_EQ((std::vector<double>{set.dProfBas[0], set.dProfBas[1], set.dProfBas[2]}),
              (std::vector<double>{2, 6, 11}));
    EXPECT_EQ(set.SetLayer(3, 4, 21, 0.4), -1);

    CSolsFn del = s;
    EXPECT_EQ(del.DeleteLayer(0), 0);
    EXPECT_EQ(del.nNbCouches, 2);
    // Removing the top 2 m raises the remaining bottoms from 5 and 10 to 3 and 8.
    EXPECT_EQ(del.dProfBas[0], 3.0);
    EXPECT_EQ(del.dProfBas[1], 8.0);
    EXPECT_EQ(del.dGamma[0], 19.0);

    CSolsFn full;
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(full.AddLayer(1, 18, 0.1), 0);
    EXPECT_EQ(full.AddLayer(1, 18, 0.1), -1);
    EXPECT_EQ(full.nNbCouches, 20);
}

TEST(ReadCounts, CountsBeyondTheColumnsAreNotTrusted)
{
    // A count from a damaged file larger than the data it came with, or out of range.
    CSolsFn soils;
    soils.AddLayer(2, 18, 0.1);
    soils.nNbCouches = 57;
    int index = -1;
    double g = 0, k = 0, h = 0;
    // Index 25 is below the false count of 57 but beyond the 20 layers possible.
    EXPECT_EQ(soils.GetLayer(25, h, g, k), -1);
    EXPECT_EQ(soils.FindLayerAtDepth(1.0, index, g, k), 0);
    EXPECT_EQ(soils.AddLayer(1, 18, 0.1), -1) << "20 layers at most";
    EXPECT_EQ(soils.nNbCouches, 20);
    soils.nNbCouches = -4;
    // A negative count acts as zero, so this layer becomes the first.
    EXPECT_EQ(soils.AddLayer(1, 18, 0.1), 0);
    EXPECT_EQ(soils.nNbCouches, 1);

    CValImposees imposed;
    imposed.AddInterval(0, 5, 1, 1, 1, 1);
    imposed.nNbIntervalles = 9;
    EXPECT_EQ(imposed.Count(), 1);
    EXPECT_TRUE(imposed.AddInterval(2, 3, 1, 1, 1, 1));
    // 2-3 splits 0-5 into three, and the count is rewritten from the columns rather than raised
    // from 9.
    EXPECT_EQ(imposed.nNbIntervalles, 3);

    CValOedo oedo;
    oedo.AddLayer("A", 2.0, false, 18, 0, 0, 0, 0, 0, 0, false, 0, true, 0, 0, 0);
    oedo.nNbCouches = 40;
    EXPECT_DOUBLE_EQ(oedo.GetTotalThickness(), 2.0);
    oedo.DeleteLayer(1);
    // Removing the only real layer gives 0, not 39.
    EXPECT_EQ(oedo.nNbCouches, 0);
}
