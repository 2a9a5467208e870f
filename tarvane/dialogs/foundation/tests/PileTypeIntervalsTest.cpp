/*
 * Checks how a pile type interval is added from a start depth and a type, either picked in the
 * list or typed as a position, and how the finished list is validated. Both functions return 0 or
 * the number of a text to show, and the cases build on one pile, so their order matters.
 */
#include "tarvane/dialogs/foundation/PileTypeIntervals.h"

#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ListeTypesPieu.h"

#include <gtest/gtest.h>

#include <string>

TEST(PileTypeIntervals, TypeChosenOrTypedAndItsRefusals)
{
    CListeTypesPieu types;
    types.FillForStandard(10, 0);
    const int size = static_cast<int>(types.vnCodes.size());
    ASSERT_GT(size, 3);
    CFondationProf pile;
    struct Case { double depth; int selected; std::string typed; int text; };
    // A selected index of -1 makes the typed position count. The last case is refused because an
    // interval already starts at 3.0, added by the second case.
    const Case cases[] = {
        {0.0, 2, "", 0},
        {3.0, -1, "3", 0},
        {5.0, -1, "0", 10098},
        {5.0, -1, "", 10098},
        {5.0, -1, "abc", 10098},
        {5.0, -1, std::to_string(size), 10098}, // past the last position
        {5.0, -1, "-2", 10098},
        {3.0, 1, "", 10100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddPileTypeIntervalFromEntry(pile, types, 10, c.depth, c.selected, c.typed), c.text) << c.typed;
    ASSERT_EQ(pile.nNbIntervalles, 2);
    EXPECT_EQ(pile.nTypeIntervalleNF[0], types.vnCodes[2]);
    EXPECT_EQ(pile.nTypeIntervalleNF[1], types.vnCodes[3]);
    EXPECT_EQ(pile.nTypeIntervalleF62[1], 0);
    EXPECT_EQ(pile.nTypeIntervalleDTU[1], 0);
    EXPECT_EQ(AddPileTypeIntervalFromEntry(pile, types, 9, 8.0, 1, ""), 0);
    EXPECT_EQ(pile.nNbIntervalles, 2) << "no pile types under that standard";

    // Two intervals are in, so this fills the pile to its limit and the next one must be refused.
    for (int i = 2; i < CFondationProf::kMaxIntervalles; ++i)
        ASSERT_EQ(AddPileTypeIntervalFromEntry(pile, types, 10, 10.0 + i, 1, ""), 0);
    EXPECT_EQ(AddPileTypeIntervalFromEntry(pile, types, 10, 40.0, 1, ""), 10099);

    EXPECT_EQ(FinishPileTypeIntervals(pile), 0);
    pile.dProfIntervalle[1] = pile.dProfIntervalle[4]; // a list edit made two starts equal
    EXPECT_EQ(FinishPileTypeIntervals(pile), 10150);
}
