// The zone input: the three steps fed by the sketch's mouse depths, what "Affecter" writes by mode
// and radio (bounds included, variation lists sized to the sounding first), the controls the mode
// shows, and the green checkerboard of the zone's blank pixels.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/ZoneInputCore.h"
#include "tarvane/model/Projet.h"

namespace {

// Feeds ZoneInputCore with depths instead of mouse events and checks what it writes into a project
// built by the fixture. A zone goes through Start, two accepted clicks for its bounds, Choose for
// the parameter and valueText for the value; Assign then writes to the current sounding or to its
// variation tables. The core consults the project's module, test kind and approach at each call,
// so a test can change them while the same zone stays alive.
class ZoneInputCoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Five points at 1 to 5 m in the current sounding of kinds 0 (pressuremeter) and 1 (penetrometer).
        for (int kind : {0, 1, 5}) {
            auto& list = project.DonneesGenerales.GetSoundings(kind);
            list.resize(1);
            // The depth is the loop index. 10.0 lands in vValeur2 and 0.33 in vValeur3, the
            // starting values against which the tests see which points were written.
            for (int i = 1; i <= 5; ++i)
                list[0].AddPoint(i, 1.0, 10.0, 0.33, 0.0, 0.0, 0.0, false);
            // Alpha can be given by zone only while it is not uniform over the sounding, so the
            // flag is cleared for the tests that write it.
            list[0].bValeurUniforme = false;
            project.currentSounding[static_cast<std::size_t>(kind)] = 0;
        }
        project.calcModule = 0;
        project.ConfigSortie.g_testKind = 0;
    }
    CValPressio& Sounding(int kind) { return project.DonneesGenerales.GetSoundings(kind)[0]; }
    // Gives a complete zone, at step 2, over a sketch running from 0 to 10 m, with no radio chosen
    // yet. The points at 2, 3 and 4 m fall inside, indices 1 to 3 of each list.
    ZoneInputCore ZoneFrom2To4()
    {
        ZoneInputCore zone(project);
        zone.Start();
        zone.Click(2.0, 0.0, 10.0);
        zone.Click(4.0, 0.0, 10.0);
        return zone;
    }
    CProjet project;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(ZoneInputCoreTest, ClicksOutsideTheSketchOrAboveTheFirstBoundKeepTheStep)
{
    ZoneInputCore zone(project);
    zone.Start();
    struct Click {
        double depth;
        int step;
        double first, second;
        const char* why;
    };
    // The rows form one sequence on the same zone. A refused click still moves the bound of the
    // current step, as with 2.0 and then 12.0 at step 1, but only an accepted depth moves the step
    // on. At step 2 both bounds are frozen.
    const Click clicks[] = {
        {-1.0, 0, -1.0, 0.0, "above the sketch: the bound moves, the step stays"},
        {3.0, 1, 3.0, 0.0, "inside: first bound taken"},
        {2.0, 1, 3.0, 2.0, "above the first bound: step stays at 1"},
        {12.0, 1, 3.0, 12.0, "below the sketch"},
        {6.5, 2, 3.0, 6.5, "zone complete"},
        {8.0, 2, 3.0, 6.5, "a complete zone takes nothing"},
    };
    for (const Click& c : clicks) {
        zone.Click(c.depth, 0.0, 10.0);
        EXPECT_EQ(zone.step, c.step) << c.why;
        EXPECT_EQ(zone.first, c.first) << c.why;
        EXPECT_EQ(zone.second, c.second) << c.why;
    }
    zone.NewZone();
    EXPECT_EQ(zone.step, 0);
    zone.MouseMove(4.25);
    EXPECT_EQ(zone.first, 4.25) << "the first bound follows the mouse at step 0";
}

TEST_F(ZoneInputCoreTest, AffecterWritesThePointsWithinTheBoundsInclusive)
{
    ZoneInputCore zone = ZoneFrom2To4();
    ASSERT_EQ(zone.step, 2);
    zone.Choose(ZoneInputCore::kAlpha);
    // In this array 0 marks the chosen radio and 1 the others, so exactly one entry is 0.
    EXPECT_EQ(zone.choice, (std::array<int, 5>{0, 1, 1, 1, 1}));
    zone.valueText = "0,5";
    ASSERT_TRUE(zone.Assign().written);
    EXPECT_EQ(Sounding(0).vValeur3, (std::vector<double>{0.33, 0.5, 0.5, 0.5, 0.33})) << "2 m and 4 m included";

    // The zone keeps its bounds while the test kind changes, and the next Assign goes to the
    // sounding of kind 1.
    project.ConfigSortie.g_testKind = 1;
    zone.Choose(ZoneInputCore::kEqc);
    zone.valueText = "2";
    ASSERT_TRUE(zone.Assign().written);
    // The user types 2 and the list stores -2, so code that reads vValeur2 has to expect the sign.
    EXPECT_EQ(Sounding(1).vValeur2, (std::vector<double>{10.0, -2.0, -2.0, -2.0, 10.0})) << "E/qc kept negated";
}

TEST_F(ZoneInputCoreTest, VariationListsAreSizedToTheSoundingBeforeTheyAreWritten)
{
    project.ConfigSortie.g_calcKind = 2;
    CStockApprProba& store = project.StockApprProba;
    store.Resize(1);
    store.vvTables[CStockApprProba::TAB_PRESSIO_E][0] = {7.0, 7.0}; // shorter than the five points
    ZoneInputCore zone = ZoneFrom2To4();
    zone.Choose(ZoneInputCore::kVar2);
    zone.valueText = "15";
    ASSERT_TRUE(zone.Assign().written);
    // The two-entry list grows to five with zeros. Index 0 keeps its 7, indices 1 to 3 take 15,
    // overwriting the second 7, and index 4 is the zero from the resizing.
    EXPECT_EQ(store.vvTables[CStockApprProba::TAB_PRESSIO_E][0], (std::vector<double>{7.0, 15.0, 15.0, 15.0, 0.0}));

    project.calcModule = 1;
    project.ConfigSortie.g_foundationKind = 3;
    store.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL].clear(); // no entry for the sounding at all
    zone.Choose(ZoneInputCore::kVar1);
    // The value typed is still "15". Here the sounding's entry has to be created before it is
    // sized, or at(0) below would throw.
    ASSERT_TRUE(zone.Assign().written);
    EXPECT_EQ(store.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL].at(0),
              (std::vector<double>{0.0, 15.0, 15.0, 15.0, 0.0}));
}

TEST_F(ZoneInputCoreTest, NoTargetOrABadValueWritesNothing)
{
    ZoneInputCore zone = ZoneFrom2To4();
    zone.valueText = "1";
    // Returned as a number and not shown by the core, which is why only the unreadable value adds
    // to the recorded messages at the end.
    EXPECT_EQ(zone.Assign().message, 10114) << "no radio chosen";
    project.ConfigSortie.g_testKind = 2;
    zone.Choose(ZoneInputCore::kAlpha);
    EXPECT_EQ(zone.Assign().message, 46903) << "no alpha on SPT data: nothing to give by zone";
    project.ConfigSortie.g_testKind = 0;
    zone.valueText = "x";
    const ZoneInputCore::Assigned bad = zone.Assign();
    EXPECT_FALSE(bad.written);
    EXPECT_EQ(bad.focus, ZoneInputCore::kValue);
    EXPECT_EQ(Sounding(0).vValeur3, std::vector<double>(5, 0.33));
    EXPECT_EQ(messages.Shown().size(), 1u) << "the standard message for the value";
}

TEST_F(ZoneInputCoreTest, ControlsByMode)
{
    ZoneInputCore zone(project);
    EXPECT_TRUE(zone.Enabled(ZoneInputCore::kAlpha));
    EXPECT_FALSE(zone.Enabled(ZoneInputCore::kEqc));
    EXPECT_FALSE(zone.Shows(ZoneInputCore::kVar1)) << "outside the probabilistic approach";
    EXPECT_FALSE(zone.Shows(ZoneInputCore::kVarLabel));
    EXPECT_FALSE(zone.Enabled(ZoneInputCore::kAssign)) << "no zone yet";
    project.ConfigSortie.g_calcKind = 2;
    // The structure goes into g_foundationKind. The texts are the text numbers of the three
    // variation radios, where 0 means that the radio has no use in that mode and, for the third
    // one, that it is hidden.
    struct Case {
        int module, test, structure;
        bool uniform;
        std::array<int, 3> texts;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 0, false, {2211, 2212, 2213}, "pressuremeter: Pl, E, alpha"},
        {0, 0, 0, true, {2211, 2212, 0}, "uniform alpha: no alpha variation"},
        {0, 1, 0, false, {2214, 2215, 0}, "static penetrometer"},
        {0, 2, 0, false, {2216, 0, 0}, "SPT"},
        {1, 0, 3, false, {2211, 2212, 0}, "piles, pressuremeter"},
        {1, 1, 3, false, {2214, 2215, 0}, "piles, static penetrometer"},
        {1, 4, 3, false, {0, 0, 0}, "piles, c-phi: no radio"},
        {1, 0, 2, false, {0, 0, 0}, "stone columns"},
    };
    // The same zone is asked again after each change, so an answer kept from an earlier mode would
    // fail here.
    for (const Case& c : cases) {
        project.calcModule = c.module;
        project.ConfigSortie.g_testKind = c.test;
        project.ConfigSortie.g_foundationKind = c.structure;
        Sounding(0).bValeurUniforme = c.uniform;
        EXPECT_EQ(zone.RadioText(ZoneInputCore::kVar1), c.texts[0]) << c.why;
        EXPECT_EQ(zone.RadioText(ZoneInputCore::kVar2), c.texts[1]) << c.why;
        EXPECT_EQ(zone.RadioText(ZoneInputCore::kVar3), c.texts[2]) << c.why;
        EXPECT_EQ(zone.Shows(ZoneInputCore::kVar3), c.texts[2] != 0) << c.why;
    }
    project.calcModule = 0;
    project.ConfigSortie.g_testKind = 0;
    Sounding(0).bValeurUniforme = true;
    EXPECT_FALSE(zone.Enabled(ZoneInputCore::kAlpha)) << "alpha identical for all soils";
}

// With no parameter to choose, a complete zone keeps "Affecter" greyed and the dialog says why; with
// one, "Affecter" is enabled and a missing choice is the plain "choose a parameter".
TEST_F(ZoneInputCoreTest, WhyNothingCanBeGivenByZone)
{
    // The number in "why" is 0 when at least one parameter can be given, and otherwise the message
    // that explains why none can.
    struct Case {
        int module, test, calcKind, structure;
        bool uniform;
        int why;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false, 0, "pressuremeter: alpha"},
        {0, 0, 0, 0, true, 46902, "alpha identical for all soils: set in the sounding, not by zone"},
        {0, 0, 2, 0, true, 0, "probabilistic: the variations of Pl and E remain"},
        {0, 1, 0, 0, false, 0, "static penetrometer: E/qc"},
        {0, 2, 0, 0, false, 46903, "SPT outside the probabilistic approach"},
        {1, 0, 0, 3, false, 46903, "piles outside the probabilistic approach"},
        {1, 0, 2, 3, false, 0, "piles, probabilistic: variations"},
        {1, 4, 2, 3, false, 46904, "piles, c-phi, probabilistic: no variation radio"},
    };
    for (const Case& c : cases) {
        project.calcModule = c.module;
        project.ConfigSortie.g_testKind = c.test;
        project.ConfigSortie.g_calcKind = c.calcKind;
        project.ConfigSortie.g_foundationKind = c.structure;
        Sounding(0).bValeurUniforme = c.uniform;
        // A new zone for each case, complete but with no radio chosen, so that the assign button
        // depends only on whether the mode offers a parameter.
        ZoneInputCore zone = ZoneFrom2To4();
        EXPECT_EQ(zone.NothingToAssign(), c.why) << c.what;
        EXPECT_EQ(zone.Enabled(ZoneInputCore::kAssign), c.why == 0) << c.what;
        zone.valueText = "1";
        // The reason that nothing can be given comes before the missing choice: 10114 is returned
        // only when there was something to choose.
        EXPECT_EQ(zone.Assign().message, c.why != 0 ? c.why : 10114) << c.what << ": no radio chosen";
    }
    EXPECT_EQ(Sounding(0).vValeur3, std::vector<double>(5, 0.33)) << "nothing written";
}

TEST(ZoneCheckerboard, EverySecondWhitePixelOfTheBandTurnsGreen)
{
    constexpr std::uint32_t W = 0xFFFFFFFFu, G = 0xFF32E632u, K = 0xFF000000u;
    std::vector<std::uint32_t> image(6 * 6, W);
    // Pixels are stored row by row, so row 3, column 2 is index 3 * 6 + 2 = 20. The pattern would
    // paint that one green if it were white.
    image[3 * 6 + 2] = K; // a drawn pixel in the band stays
    // The band covers columns 1 to 4 and rows 1 to 5 with the upper ends excluded: column 4 and
    // row 5 stay white, although the pattern would reach both.
    PaintZoneCheckerboard(image.data(), 6, 6, 1, 4, 1, 5);
    // Columns 1 and 3 (odd) from row 2, column 2 (even) from row 1, every second row, up to row 4.
    const std::vector<std::uint32_t> expected = {
        W, W, W, W, W, W, //
        W, W, G, W, W, W, //
        W, G, W, G, W, W, //
        W, W, K, W, W, W, //
        W, G, W, G, W, W, //
        W, W, W, W, W, W, //
    };
    EXPECT_EQ(image, expected);

    // A band that starts above the picture keeps each column's parity.
    std::vector<std::uint32_t> clipped(2 * 4, W);
    // The pattern is counted from the band's top at row -3, not from the picture's. Even columns
    // start there and reach rows 1 and 3; odd columns start one row lower and reach rows 0 and 2.
    // Restarting at row 0 would swap the two. The bounds past the right and bottom edges must be
    // clipped so that nothing is written outside the eight pixels.
    PaintZoneCheckerboard(clipped.data(), 2, 4, -5, 9, -3, 99);
    EXPECT_EQ(clipped, (std::vector<std::uint32_t>{W, G, G, W, W, G, G, W}));
}

} // namespace
