#include "platform/gfx/TextFitting.h"

#include "platform/gfx/RecordingDC.h"

#include <gtest/gtest.h>

using namespace platform;

// On the recording device's stub a character is half the font's height wide (integer division) unless
// the font gives a width, and the least readable width is the first whose 64 letters and digits of the
// sample reach 76 % of their normal width: 8 of 10 at height 20, 5 of 6 at heights 12 and 13, 6 of 7 at
// 14. "ab" and "cdef" at height 20 take 20 + 40 = 60 units.
TEST(TextFitting, RunsNarrowAlikeWhileTheyReadThenTakeSmallerLetters)
{
    struct Case {
        int room;
        Font expected;
        bool readable;
        const char* why;
    };
    const Case cases[] = {
        {100, Font::make("Arial", 20), true, "60 units fit: the runs keep their font"},
        // Each run its share of the room: 20 x 54 / 60 = 18 and 36, so 10 x 18 / 20 = 9 wide.
        {54, Font::make("Arial", 20, 9), true, "narrowed alike to 9 of 10, readable"},
        // Narrowed to 30 at height 20 the letters would be 5 of 10; at 14 (7 wide, 42 units) 5 of 7,
        // below 6; at 13 (6 wide, 36 units) 5 of 6: 10 + 20 = 30 units.
        {30, Font::make("Arial", 13, 5), false, "smaller, a unit of height at a time, then narrowed alike"},
    };
    for (const Case& c : cases) {
        RecordingDC dc;
        const Font table = Font::make("Arial", 20);
        dc.selectFont(Font::make("Times", 9));
        const std::vector<TextRun> runs{{table, "ab"}, {table, "cdef"}};
        const std::vector<Font> fonts = FitRunsToWidth(dc, runs, c.room);
        ASSERT_EQ(fonts.size(), 2u) << c.why;
        EXPECT_EQ(fonts[0], c.expected) << c.why;
        EXPECT_EQ(fonts[1], c.expected) << c.why;
        EXPECT_EQ(RunsReadableInWidth(dc, runs, c.room), c.readable) << c.why;
        EXPECT_EQ(dc.font(), Font::make("Times", 9)) << "the device's font is left as it was";
    }
}

// A single text fitted: the font selected and the one before returned, nothing where the text fits; a
// font of its own proportions keeps them at a smaller height.
TEST(TextFitting, FitToWidthSelectsTheFittedFontAndReturnsTheOneBefore)
{
    RecordingDC dc;
    const Font table = Font::make("Arial", 14, 5);
    dc.selectFont(table);
    EXPECT_FALSE(FitToWidth(dc, "abcd", 20).has_value()) << "4 x 5 = 20 units fit";
    EXPECT_EQ(dc.font(), table);
    // 8 characters of 5 need 40 units in 30: 3 of 7 at height 14 is below 6; at 13 the font's own
    // proportions give 5 x 13 / 14 -> 5 wide (40 units), narrowed to 3 of 6, below 5; ... at 9, 5 x 9 / 14
    // -> 3 wide, 24 units, as drawn.
    const std::optional<Font> before = FitToWidth(dc, "abcdefgh", 30);
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(*before, table);
    EXPECT_EQ(dc.font(), Font::make("Arial", 9, 3));
    EXPECT_EQ(FontAtHeight(Font::make("Arial", -14, 5), 7), Font::make("Arial", -7, 3)) << "5 x 7 / 14 = 2.5, rounded";
    EXPECT_EQ(FontAtHeight(Font::make("Arial", 14), 7), Font::make("Arial", 7)) << "normal proportions stay so";
}
