/*
 * Checks the combo's rules as plain functions, without a widget: exact search, selection moves on
 * the closed combo and in the open list, wheel counting, and the placement and resizing of the
 * drop window. Positions are item indexes, with -1 for no selection or no match. The closed combo
 * pages by ten items, while the open list pages by its visible rows and so also needs the top
 * index.
 */
#include <gtest/gtest.h>

#include "tarvane/controls/ComboRules.h"

using namespace controls;

namespace {
// Fills in the text only; the items start enabled, and tests set disabled where they need it.
std::vector<AdvComboItem> Items(int count)
{
    std::vector<AdvComboItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back({"Item " + std::to_string(i)});
    return items;
}
} // namespace

TEST(ComboSearch, FindStringExactIsExactAndCaseSensitive)
{
    std::vector<AdvComboItem> items{{"Sable"}, {"Sable fin"}, {"sable"}, {"Sable"}};
    EXPECT_EQ(FindStringExact(items, -1, "Sable"), 0);
    EXPECT_EQ(FindStringExact(items, 1, "Sable"), 3) << "at or after the start";
    EXPECT_EQ(FindStringExact(items, -1, "sable"), 2);
    EXPECT_EQ(FindStringExact(items, -1, "Sab"), -1) << "no prefix match";
    // The search does not wrap round to the match at index 0.
    EXPECT_EQ(FindStringExact(items, 9, "Sable"), -1) << "start past the last item";
}

TEST(ComboSelection, ClosedComboStepsAndPages)
{
    auto items = Items(25);
    EXPECT_EQ(SelNextPage(25, 20), 24) << "ten forward, at most the last";
    EXPECT_EQ(SelPrevPage(25, 4), 0) << "ten back, at least the first";
    EXPECT_EQ(SelNextPage(25, 3), 13);
    EXPECT_EQ(SelPrevPage(25, 17), 7);
    EXPECT_EQ(SelNextPage(25, -1), 10) << "no selection counts as the first";
    EXPECT_EQ(SelNextPage(0, -1), -1) << "an empty combo does not move";

    // The page functions above receive only a count or an index, so they cannot take disabled
    // items into account; the step functions receive the items themselves.
    items[5].disabled = 1;
    items[6].disabled = 1;
    EXPECT_EQ(SelNextItem(items, 4), 7) << "disabled items are stepped over";
    EXPECT_EQ(SelPrevItem(items, 7), 4);
    EXPECT_EQ(SelNextItem(items, -1), 0) << "no selection: the first enabled item";
    EXPECT_EQ(SelNextItem(items, 24), 24) << "down on the last item does not move";
    EXPECT_EQ(SelPrevItem(items, 0), 0) << "up on the first item does not move";
    EXPECT_EQ(SelPrevItem(items, -1), -1);
}

TEST(ComboSelection, OpenListPagesByItsVisibleRows)
{
    // 25 items, 8 whole rows visible from the top index.
    struct Case {
        int selection, top;
        int downExpected, upExpected;
        const char* why;
    };
    const Case cases[] = {
        {-1, 0, 0, -1, "no selection: page down takes the first row, page up does nothing"},
        {0, 0, 7, 0, "first row: down to the last visible row; up does nothing"},
        {3, 0, 7, 0, "inside the page: down to its last row, up to its top row"},
        {7, 0, 14, 0, "on the last visible row: one page further (top + 2 rows - 2)"},
        {10, 10, 17, 3, "on the top row: up one page back (top - rows + 1)"},
        {22, 15, 24, 15, "a page further would pass the end: the last row"},
        {24, 17, 24, 17, "on the last row: down keeps it"},
        {5, 2, 9, 0, "up from the top row 2 stops at 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DropPageDown(25, c.selection, c.top, 8), c.downExpected) << c.why;
        // Selection 5 is inside the page, not on its top row 2, so paging up from it is not the
        // case described; the stop at 0 is checked after the loop with selection 2.
        if (c.selection != 5) {
            EXPECT_EQ(DropPageUp(c.selection, c.top, 8), c.upExpected) << c.why;
        }
    }
    EXPECT_EQ(DropPageUp(2, 2, 8), 0) << "from the top row 2: 2 - 8 + 1 is below 0";

    auto items = Items(6);
    items[2].disabled = 1;
    items[3].disabled = 1;
    // The second argument is the row wanted and the third the current one; comparing them gives
    // the direction in which disabled rows are skipped. Wanting 2 from 1 goes on past 2 and 3 to
    // 4.
    EXPECT_EQ(DropStepSelection(items, 2, 1), 4) << "moving down steps over disabled rows";
    EXPECT_EQ(DropStepSelection(items, 3, 4), 1) << "moving up likewise";
    items[5].disabled = 1;
    EXPECT_EQ(DropStepSelection(items, 5, 4), -1) << "a disabled last row selects nothing";
}

TEST(ComboWheel, ActsOncePerNotchWhateverTheDeltas)
{
    // One accumulator serves the whole sequence, so each line depends on the remainder before it:
    // 60 + 60 gives a notch and leaves 0, and -119 then needs just -1 more.
    WheelAccumulator wheel;
    EXPECT_EQ(wheel.Add(60), 0) << "half a notch does nothing";
    EXPECT_EQ(wheel.Add(60), +1) << "the second half does";
    EXPECT_EQ(wheel.Add(-120), -1);
    EXPECT_EQ(wheel.Add(-40), 0);
    EXPECT_EQ(wheel.Add(40), 0) << "back to zero";
    EXPECT_EQ(wheel.Add(-119), 0);
    EXPECT_EQ(wheel.Add(-1), -1);
}

// Screen 1024 x 768, row height 16, scroll bars 17: worked by hand from the placement rules.
TEST(DropWindowPlacement, HeightWidthAndSideFollowTheRules)
{
    struct Case {
        platform::Rect combo;
        int items, maxRows, widest;
        platform::Rect expected;
        bool above;
        const char* why;
    };
    // Height is rows × 16 + 2: eight rows make 130, so 221 + 130 = 351. Below the combo at 700,
    // three rows would reach 721 + 50 = 771, past 768, so the list ends at the combo's top
    // instead. A widest text of 300 gives a width of 325; near the right edge the left side
    // becomes 1024 - 325 = 699.
    const Case cases[] = {
        {{100, 200, 250, 221}, 20, 8, 50, {100, 221, 250, 351}, false, "8 of 20 visible: 8 rows + 2 px"},
        {{100, 200, 250, 221}, 5, 8, 50, {100, 221, 250, 303}, false, "8 allowed, 5 items: 5 rows + 2 px"},
        {{100, 200, 250, 221}, 0, -1, 0, {100, 221, 250, 238}, false, "an empty list is a scroll bar high"},
        {{100, 200, 250, 221}, 40, -1, 50, {100, 221, 250, 768}, false, "no limit: cut at the screen's bottom"},
        {{100, 700, 250, 721}, 20, 8, 50, {100, 570, 250, 700}, true, "near the bottom: above the combo"},
        {{100, 700, 250, 721}, 3, -1, 50, {100, 650, 250, 700}, true, "above, three rows"},
        {{100, 200, 250, 221}, 3, -1, 300, {100, 221, 425, 271}, false, "a long item widens the list"},
        {{900, 200, 1000, 221}, 3, -1, 300, {699, 221, 1024, 271}, false, "near the right edge: moved left"},
        {{100, 200, 250, 221}, 3, -1, 2000, {0, 221, 1024, 271}, false, "wider than the screen: cut to it"},
    };
    for (const auto& c : cases) {
        // The screen size, row height and scroll bar size keep their defaults.
        DropPlacementInput in;
        in.combo = c.combo;
        in.itemCount = c.items;
        in.maxRows = c.maxRows;
        in.widestText = c.widest;
        const auto placed = PlaceDropWindow(in);
        EXPECT_EQ(placed.rect, c.expected) << c.why;
        EXPECT_EQ(placed.above, c.above) << c.why;
    }

    DropPlacementInput top;
    top.screenHeight = 300;
    top.combo = {0, 250, 150, 271};
    top.itemCount = 30;
    // Thirty rows need 482 pixels, but there are 29 below the combo and 250 above, so the list
    // goes above and fills that space.
    const auto placed = PlaceDropWindow(top);
    EXPECT_EQ(placed.rect, (platform::Rect{0, 0, 150, 250})) << "at the screen's top, cut to the combo's top";
}

TEST(DropWindowPlacement, TheGripKeepsTheListBetweenTheComboAndItsFirstSizePlus100)
{
    DropPlacement placed;
    // The limits are a first size of 150 x 130 plus 100 each way.
    placed.maxWidth = 250;
    placed.maxHeight = 230;
    EXPECT_EQ(DropResize(50, 10, 10, 5, 150, placed, 17, 17), (platform::Size{150, 18}))
        << "never narrower than the combo; below a scroll bar's height: one scroll bar + 1";
    EXPECT_EQ(DropResize(400, 300, 0, 0, 150, placed, 17, 17), (platform::Size{250, 230}));
    // Within the limits the offsets are added to the position: 180 + 10 = 190 wide, and 100 + 5
    // plus 2 more pixels = 107 high.
    EXPECT_EQ(DropResize(180, 100, 10, 5, 150, placed, 17, 17), (platform::Size{190, 107}));
}
