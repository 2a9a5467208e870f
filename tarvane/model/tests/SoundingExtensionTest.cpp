/*
 * Checks how a sounding is lengthened below its deepest point. SoundingExtensionFieldsFromDeepest
 * proposes values taken from that point, and AddSoundingExtension appends two points holding them:
 * one just under the old bottom and one just under the requested depth. The mode decides which
 * values are kept, converted or set to 0. ExtendProbabilisticTables must then be given the number
 * of points added, so that the lists kept per point stay as long as the sounding.
 */
#include <gtest/gtest.h>

#include "tarvane/model/SoundingExtension.h"
#include "tarvane/model/StockApprProba.h"
#include "tarvane/model/ValPressio.h"

#include <array>

namespace {

using M = SoundingExtensionMode;

// A sounding whose deepest point, at 7.123456 m, holds 1.234567, 2, 0.66666, 18.25, 0.5, 3.333333.
CValPressio Deep(bool uniformAlpha)
{
    CValPressio s;
    s.AddPoint(1.0, 0.5, 5.0, 0.5, 17.0, 0.1, 1.0, false);
    s.AddPoint(7.123456, 1.234567, 2.0, 0.66666, 18.25, 0.5, 3.333333, false);
    // 0.33 is stored in both cases and only the flag says whether it applies; the added points
    // then hold 0 for alpha, not 0.33.
    s.bValeurUniforme = uniformAlpha;
    s.dValeurUniforme = 0.33;
    return s;
}

// Gathers the depth in slot 0 and values 1 to 6 in the slots of the same number, so value k of a
// case is found at k + 1 when k counts from 0.
std::array<double, 7> Point(const CValPressio& s, int i)
{
    std::array<double, 7> p{s.vProfondeur.at(static_cast<size_t>(i))};
    for (int c = 1; c <= 6; ++c)
        p[static_cast<size_t>(c)] = s.GetValueAtPoint(i, c);
    return p;
}

} // namespace

TEST(SoundingExtension, TheFieldsAsTheyOpenGiveTwoPointsRoundedToFourDecimals)
{
    // Depths: 7.123456 + 0.01 = 7.133456 -> 7.1335; 9.5 + 0.01 = 9.51. Typed values to 4 decimals:
    // 1.234567 -> 1.2346, 0.66666 -> 0.6667, 3.333333 -> 3.3333; value 5 of the stone columns is the
    // deepest point's, unrounded. The penetrometer soil code 2 of the deepest point stands for a
    // factor 4.5, stored negated. Piles keep the formation index (value 3, or value 2 on cone data).
    struct Case {
        M mode;
        bool uniform;
        std::array<double, 6> values;
        const char* why;
    };
    const Case cases[] = {
        {M::ShallowPressio, false, {1.2346, 2.0, 0.6667, 0, 0, 1}, "footing: alpha of the point"},
        {M::ShallowPressio, true, {1.2346, 2.0, 0.0, 0, 0, 1}, "uniform alpha: 0 in the points"},
        {M::ShallowPenetro, false, {1.2346, -4.5, 0.0, 0, 0, 1}, "penetrometer factor of soil code 2"},
        {M::ShallowOneValue, false, {1.2346, 0, 0, 0, 0, 1}, "SPT"},
        {M::PilePressio, false, {1.2346, 2.0, 0.0, 0, 0, 1}, "pile: formation index 0 (0.66666 truncated)"},
        {M::PilePenetro, false, {1.2346, 2.0, 0.6667, 0, 0, 1}, "pile cone data: formation 2, factor"},
        {M::StoneColumns, false, {1.2346, 2.0, 0.6667, 18.25, 0.5, 3.3333}, "stone columns"},
        {M::StoneColumns, true, {1.2346, 2.0, 0.0, 18.25, 0.5, 3.3333}, "stone columns, uniform alpha"},
    };
    for (const Case& c : cases) {
        CValPressio s = Deep(c.uniform);
        // The fields are read as an argument, before any point is added; read later, they would
        // come from an added point. The return value is the number of points appended.
        ASSERT_EQ(AddSoundingExtension(s, c.mode, 9.5, SoundingExtensionFieldsFromDeepest(s, c.mode)), 2) << c.why;
        ASSERT_EQ(s.Count(), 4) << c.why;
        for (int i : {2, 3}) {
            const std::array<double, 7> p = Point(s, i);
            EXPECT_DOUBLE_EQ(p[0], i == 2 ? 7.1335 : 9.51) << c.why;
            for (size_t k = 0; k < 6; ++k)
                EXPECT_DOUBLE_EQ(p[k + 1], c.values[k]) << c.why << ", value " << k + 1;
        }
    }
}

TEST(SoundingExtension, TypedValuesAreRoundedAndAModeWithoutFieldsAddsNothing)
{
    CValPressio s = Deep(false);
    SoundingExtensionFields typed;
    // The fifth decimal is a 4, so four decimals give 2.0. Rounding first to five would give
    // 2.00005, and then 2.0001.
    typed.first = 2.000049999;
    typed.second = 12.34567;
    typed.third = 0.5;
    ASSERT_EQ(AddSoundingExtension(s, M::ShallowPressio, 8.0, typed), 2);
    EXPECT_DOUBLE_EQ(Point(s, 3)[0], 8.01);
    EXPECT_DOUBLE_EQ(Point(s, 3)[1], 2.0);
    EXPECT_DOUBLE_EQ(Point(s, 3)[2], 12.3457);
    EXPECT_TRUE(s.vbAjoute.at(2) && s.vbAjoute.at(3)) << "both points are marked as added";

    CValPressio unchanged = Deep(false);
    EXPECT_EQ(AddSoundingExtension(unchanged, M::None, 9.5, typed), 0);
    EXPECT_EQ(unchanged.Count(), 2);
    // The mode depends on all three numbers together: (1, 4, 3) gives None while (1, 1, 3),
    // differing only in the middle one, gives PilePenetro.
    EXPECT_EQ(SoundingExtensionModeOf(1, 0, 5), M::None) << "pile groups";
    EXPECT_EQ(SoundingExtensionModeOf(1, 4, 3), M::None) << "c-phi piles";
    EXPECT_EQ(SoundingExtensionModeOf(0, 0, 2), M::None) << "shallow pressuremeter, other structure";
    EXPECT_EQ(SoundingExtensionModeOf(1, 1, 3), M::PilePenetro);
}

// The probabilistic lists of the extended sounding (here the second) inherit its deepest point's entry
// once per added point; another sounding's lists, and an empty list, stay as they were.
TEST(SoundingExtension, TheProbabilisticListsOfTheSoundingFollowItsNewPoints)
{
    CStockApprProba store;
    store.vvTables[CStockApprProba::TAB_PRESSIO_PL] = {{0.1, 0.2}, {0.3, 0.15}};
    store.vvTables[CStockApprProba::TAB_PRESSIO_E] = {{0.1}, {}};
    store.vvTables[CStockApprProba::TAB_SPT] = {{0.5}, {0.5}};
    // The last two arguments are the sounding's index and the number of points added: the second
    // list ends in 0.15, so it gains 0.15 twice.
    ExtendProbabilisticTables(store, M::ShallowPressio, 0, 1, 2);
    EXPECT_EQ(store.vvTables[CStockApprProba::TAB_PRESSIO_PL],
              (std::vector<std::vector<double>>{{0.1, 0.2}, {0.3, 0.15, 0.15, 0.15}}));
    EXPECT_EQ(store.vvTables[CStockApprProba::TAB_PRESSIO_E], (std::vector<std::vector<double>>{{0.1}, {}}));
    EXPECT_EQ(store.vvTables[CStockApprProba::TAB_SPT], (std::vector<std::vector<double>>{{0.5}, {0.5}}))
        << "another test's list";

    store.vvTables[CStockApprProba::TAB_COLBAL_REM] = {{1.0, 2.0}};
    store.vValeurs3 = {4.0, 5.0};
    // For stone columns vValeurs3 holds one value per point as well, so it grows with the tables:
    // one added point repeats its last value, 5.
    ExtendProbabilisticTables(store, M::StoneColumns, 0, 0, 1);
    EXPECT_EQ(store.vvTables[CStockApprProba::TAB_COLBAL_REM][0], (std::vector<double>{1.0, 2.0, 2.0}));
    EXPECT_EQ(store.vValeurs3, (std::vector<double>{4.0, 5.0, 5.0}));
    // With 3 the list for this mode is TAB_PENEDYN alone, so TAB_SPT is not extended along with
    // it.
    EXPECT_EQ(SoundingExtensionProbabilisticTables(M::ShallowOneValue, 3),
              std::vector<int>{CStockApprProba::TAB_PENEDYN});
}
