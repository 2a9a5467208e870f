// The contour colour ramp and grid as their dialog edits them, without a window. Ramp values worked
// by hand from the interpolation: between green (0,255,0) at 0 and yellow (255,255,0) at 10, entry j
// has red = 0 + j × 25.5 truncated (j = 4: 102, j = 5: 127); between yellow at 10 and red (255,0,0)
// at 20, entry 15 has green = 255 − 5 × 25.5 = 127.5 → 127.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/dialogs/config/IsoColoursCore.h"

namespace {

// Packs red into the low byte, green shifted by 8 and blue by 16, so Rgb(255, 0, 0) is 0x0000FF.
// Nothing is masked: a component outside 0 to 255 would spill into its neighbours.
constexpr std::uint32_t Rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

class IsoColours : public testing::Test {
protected:
    // The recorder is declared before the object that takes a reference to it, so it is built
    // first and destroyed last.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    CConfigSortie config;
};

TEST_F(IsoColours, DefaultRampAndPickingABaseOrAnEntry)
{
    // The core edits this configuration in place: the expectations below read config directly,
    // with no store step in between.
    IsoColoursCore core(config);
    ASSERT_EQ(config.vIsoColourTable.size(), 21u);
    EXPECT_EQ(config.vIsoColourTable[5], Rgb(127, 255, 0));
    EXPECT_EQ(config.vIsoColourTable[15], Rgb(255, 127, 0));

    // Entry 10 already carries a base, so picking it selects base 1 and inserts nothing.
    core.Pick(10);
    EXPECT_EQ(core.Selected(), 1);
    EXPECT_EQ(config.vIsoPositions, (std::vector<int>{0, 10, 20}));

    // Entry 4 carries no base, so one is inserted between 0 and 10. The base at 10 moves to index
    // 2: Selected() is 1 as before but now means another base.
    core.Pick(4);
    EXPECT_EQ(config.vIsoPositions, (std::vector<int>{0, 4, 10, 20}));
    EXPECT_EQ(core.Selected(), 1);
    // The new base starts with the colour already interpolated at its entry, so inserting it makes
    // no jump in the ramp.
    EXPECT_EQ(core.SelectedColour(), Rgb(102, 255, 0));
    EXPECT_EQ(config.vIsoColourTable[5], Rgb(127, 255, 0)) << "a new base leaves the ramp as it was";

    core.Recolour(Rgb(0, 0, 255));
    EXPECT_EQ(config.vIsoColourTable[4], Rgb(0, 0, 255));
    // Between blue at 4 and yellow at 10, entry 7: red 0 + 3 × 42.5 = 127.5 → 127, green the same, blue 255 − 127.5 → 127.
    EXPECT_EQ(config.vIsoColourTable[7], Rgb(127, 127, 127));
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(IsoColours, DeleteKeepsTheFirstAndLastBases)
{
    IsoColoursCore core(config);
    core.DeleteSelected(); // base 0
    EXPECT_EQ(config.vIsoPositions.size(), 3u);
    core.Pick(20);
    core.DeleteSelected();
    EXPECT_EQ(config.vIsoPositions.size(), 3u);
    // Base 1 of three goes; index 1 then means the base at 20.
    core.Pick(10);
    core.DeleteSelected();
    EXPECT_EQ(config.vIsoPositions, (std::vector<int>{0, 20}));
    EXPECT_EQ(core.Selected(), 1) << "the selection moves to the last base";
}

TEST_F(IsoColours, BandCountStaysInTheCalculationsBoundsAndPositionsInOrder)
{
    IsoColoursCore core(config);
    // The argument is a change in the number of bands, 21 + 1 = 22. The last base follows the last
    // entry, 22 − 1 = 21, and the inner base stays at 10.
    core.Step(+1);
    EXPECT_EQ(config.nIsoSteps, 22);
    EXPECT_EQ(config.vIsoPositions, (std::vector<int>{0, 10, 21}));

    // Down to 10 bands: the base at 10 would lie on or past the last entry (9) and goes.
    core.Step(-12);
    EXPECT_EQ(config.nIsoSteps, 10);
    EXPECT_EQ(config.vIsoPositions, (std::vector<int>{0, 9}));
    // Colours and positions are cut together: yellow goes with the base at 10, red stays with the
    // end base that moved to 9.
    EXPECT_EQ(config.vIsoColours, (std::vector<std::uint32_t>{Rgb(0, 255, 0), Rgb(255, 0, 0)}));
    EXPECT_EQ(config.vIsoColourTable.size(), 10u);

    // 10 − 100 is held at the minimum, where the two end bases still have an entry each.
    core.Step(-100);
    EXPECT_EQ(config.nIsoSteps, CConfigSortie::kMinIsoSteps);
    EXPECT_EQ(config.vIsoPositions, (std::vector<int>{0, 1}));
    core.Step(+500);
    EXPECT_EQ(config.nIsoSteps, CConfigSortie::kMaxIsoSteps);
    EXPECT_EQ(config.vIsoPositions.back(), 199);
    EXPECT_TRUE(messages.Shown().empty()) << "never a ramp the builder refuses";
}

TEST_F(IsoColours, CancelPutsBackTheRampOfTheOpening)
{
    // Copied before the core exists, so it holds nothing the core may have changed.
    const CConfigSortie before = config;
    IsoColoursCore core(config);
    core.Pick(4);
    core.Recolour(Rgb(1, 2, 3));
    core.Step(+3);
    core.Cancel();
    EXPECT_EQ(config.nIsoSteps, before.nIsoSteps);
    EXPECT_EQ(config.vIsoColours, before.vIsoColours);
    EXPECT_EQ(config.vIsoPositions, before.vIsoPositions);
    // With (1, 2, 3) at entry 4 and yellow at 10, entry 5 had become (43, 44, 2); its old value
    // shows that the table is put back along with the bases.
    EXPECT_EQ(config.vIsoColourTable[5], Rgb(127, 255, 0));
}

TEST_F(IsoColours, GridCountsTheCalculationRefusesKeepTheDialogOpen)
{
    IsoColoursCore core(config);
    struct Case {
        const char *x, *y;
        bool ok;
        int message;
    };
    // The accepted pair stands last because it writes 2 and 2000 into the shared config, while the
    // refused cases expect 50 still there.
    const Case cases[] = {{"1", "50", false, 10272},   {"50", "2001", false, 10272}, {"2,5", "50", false, 10272},
                          {"abc", "50", false, 42300}, {"2", "2000", true, 0}};
    for (const Case& c : cases) {
        messages.Clear();
        core.SetText(IsoColoursCore::kGridX, c.x);
        core.SetText(IsoColoursCore::kGridY, c.y);
        const auto finished = core.Finish();
        EXPECT_EQ(finished.closed, c.ok) << c.x << " " << c.y;
        if (c.ok) {
            EXPECT_EQ(config.nIsoGridX, 2);
            EXPECT_EQ(config.nIsoGridY, 2000);
        } else {
            EXPECT_EQ(messages.ShownIds(), std::vector<int>{c.message}) << c.x << " " << c.y;
            EXPECT_EQ(config.nIsoGridX, 50);
        }
    }
}

TEST_F(IsoColours, PaintedEntriesAndTheEntryUnderAPoint)
{
    IsoColoursCore core(config);
    platform::RecordingDC dc;
    core.PaintRamp(dc, 210, 30); // 21 entries of 10 pixels
    const auto rectangles = dc.callsOf(platform::DrawOp::Rectangle);
    // The outline, 21 entries, and a frame on each of the three bases.
    ASSERT_EQ(rectangles.size(), 1u + 21u + 3u);
    // Rectangles come in drawing order: the outline, entry 0, the frame of base 0, then entry 1.
    // An entry is inset by 3 pixels at top and bottom, 3 to 27 of the 30.
    EXPECT_EQ(rectangles[1]->rect, (platform::Rect{0, 3, 10, 27}));
    EXPECT_EQ(rectangles[2]->state.pen.width, 3) << "base 0 framed";
    EXPECT_EQ(rectangles[2]->state.pen.colour, platform::Colour::rgb(100, 100, 100)) << "the selected base in grey";
    // EntryAt is given no width, so the painting has to come first; at 10 pixels an entry, 55
    // falls in entry 5.
    EXPECT_EQ(core.EntryAt(55), 5);
    EXPECT_EQ(core.EntryAt(0), 0);
    EXPECT_EQ(core.EntryAt(500), 0) << "past the last edge";
}

} // namespace
