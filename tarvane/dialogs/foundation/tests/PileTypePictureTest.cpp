#include "tarvane/dialogs/foundation/PileTypePicture.h"

#include "tarvane/model/FondationProf.h"

#include <gtest/gtest.h>

using P = PileTypePicture::Point;

// Picture 160 x 220 at (0, 0): pile 12 m long, s = floor(200 / 12) = 16 px/m, w8 = 20, pile from
// x 10 to 30, y 10 to 210. Intervals from 0 and 5 m below the head: lines at 10 and 10 + 80 = 90,
// the second ending at the toe 10 + 192 = 202. An interval from 14 m lies below the toe: not drawn.
TEST(PileTypePicture, ScaleAndIntervals)
{
    CFondationProf pile;
    pile.dProfBase = 13.0;
    pile.dLongueur = 12.0;
    pile.AddPileTypeInterval(0.0, 1, 1, 1);
    pile.AddPileTypeInterval(5.0, 2, 2, 2);
    pile.AddPileTypeInterval(14.0, 3, 3, 3);
    const auto picture = LayOutPileTypePicture(pile, 0, 0, 160, 220);
    EXPECT_EQ(picture.pixelsPerMetre, 16);
    EXPECT_EQ(picture.pile, (std::vector<P>{{10, 10}, {10, 210}, {30, 210}, {30, 10}}));
    ASSERT_EQ(picture.intervals.size(), 2u);
    EXPECT_EQ(picture.intervals[0].y, 10);
    EXPECT_EQ(picture.intervals[0].yEnd, 90);
    EXPECT_EQ(picture.intervals[1].y, 90);
    EXPECT_EQ(picture.intervals[1].yEnd, 202);
    EXPECT_DOUBLE_EQ(picture.intervals[1].labelDepth, 6.0);
}

// Base 1.5 times the head width from 8 m: r = 1.5, d = 20, b = 30, o = -5; xa = 5, xb = 35,
// yt = 10 + 16 * 12 = 202.
TEST(PileTypePicture, EnlargedBaseAndDegenerateSizes)
{
    CFondationProf pile;
    pile.dProfBase = 12.0;
    pile.dLongueur = 12.0;
    pile.dB = 0.6;
    pile.bLargeurBaseDifferente = true;
    pile.sFormuleLargeurBase = "1.5*B";
    pile.dProfLargeurBase = 8.0;
    auto picture = LayOutPileTypePicture(pile, 0, 0, 160, 220);
    EXPECT_EQ(picture.pile, (std::vector<P>{{10, 10}, {30, 10}, {30, 202}, {35, 202}, {35, 210}, {5, 210}, {5, 202}, {10, 202}}));

    pile.dB = 0.0; // head width 0: the ratio is not a number, a straight pile is drawn
    picture = LayOutPileTypePicture(pile, 0, 0, 160, 220);
    EXPECT_EQ(picture.pile.size(), 4u);

    pile.dB = 0.6;
    pile.dLongueur = 0.0; // no length: nothing placed by depth
    pile.AddPileTypeInterval(0.0, 1, 1, 1);
    picture = LayOutPileTypePicture(pile, 0, 0, 160, 220);
    EXPECT_EQ(picture.pixelsPerMetre, 0);
    EXPECT_TRUE(picture.intervals.empty());
    EXPECT_EQ(picture.pile.size(), 4u);

    EXPECT_TRUE(IsOverPileTypePicture(-5, 225, 0, 0, 160, 220));
    EXPECT_FALSE(IsOverPileTypePicture(166, 100, 0, 0, 160, 220));
}
