/*
 * Checks the pixel arithmetic for check boxes, check marks and progress bars, and the text on the
 * bars, against values worked out by hand. No widget is created; rectangles go in and come out,
 * with right and bottom exclusive.
 */
#include <gtest/gtest.h>

#include "tarvane/controls/CellGeometry.h"

using namespace controls;

TEST(CellGeometry, CheckBoxSitsNinePixelsInOrCentredWithoutText)
{
    // Cell 100 x 20: side 18; centred left = -1 + (50 - 9) = 40.
    EXPECT_EQ(CellCheckBox({0, 0, 100, 20}, true), (platform::Rect{9, 1, 27, 19}));
    EXPECT_EQ(CellCheckBox({0, 0, 100, 20}, false), (platform::Rect{40, 1, 58, 19}));
    // Editor frame (−1, −1)–(102, 19): box top 0, bottom 18, side 18; with a label 8 px in,
    // without it left = −1 + 103 / 2 − 9 = 41.
    EXPECT_EQ(EditorCheckBox({-1, -1, 102, 19}, true), (platform::Rect{7, 0, 25, 18}));
    EXPECT_EQ(EditorCheckBox({-1, -1, 102, 19}, false), (platform::Rect{41, 0, 59, 18}));
}

TEST(CellGeometry, CheckMarkIsSevenStrokesDownThenUp)
{
    // Strokes run from right to left: the tops sink from 23 to 27 at x = 15, then rise to 25 at x
    // = 13.
    const auto strokes = CheckMarkStrokes(10, 20);
    const CheckStroke expected[] = {{19, 23}, {18, 24}, {17, 25}, {16, 26}, {15, 27}, {14, 26}, {13, 25}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(strokes[i].x, expected[i].x) << i;
        EXPECT_EQ(strokes[i].top, expected[i].top) << i;
    }
}

TEST(CellGeometry, ProgressBarEndsAtItsShareOfTheTrough)
{
    // Cell 0..101 wide: trough 1..101 (100 px); at 50 % the bar ends at 1 + 99 × 50 / 100 = 50.
    const auto half = ProgressBarGeometry({0, 0, 101, 20}, 50);
    EXPECT_EQ(half.trough, (platform::Rect{1, 0, 101, 19}));
    EXPECT_EQ(half.bar, (platform::Rect{2, 1, 50, 18}));
    // At 0 % the same sum gives a right end of 1, before the bar's left edge at 2.
    EXPECT_TRUE(ProgressBarGeometry({0, 0, 101, 20}, 0).bar.isEmpty()) << "0 %: an empty trough";
    EXPECT_EQ(ProgressBarGeometry({0, 0, 101, 20}, 100).bar.right, 100);
}

TEST(CellGeometry, ProgressTextGoesThroughTheCheckedFormatter)
{
    // An empty format falls back to the number and a percent sign.
    EXPECT_EQ(ProgressText("", 50), "50%");
    EXPECT_EQ(ProgressText("%d %% fait", 7), "7 % fait");
    // %s asks for a string, but the argument is an integer.
    EXPECT_NE(ProgressText("%s fait", 7).find("#Error"), std::string::npos)
        << "a translation that does not fit its argument shows a marker, never garbage";
}
