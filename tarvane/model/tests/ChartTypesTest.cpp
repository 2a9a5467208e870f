/*
 * Pins down the chart value types: how a point converts and rotates, what a new curve or chart
 * holds, and what the marker getters answer when an array is shorter than the list of markers. The
 * literal pens and fonts expected here are the defaults, so changing a default means changing
 * these tests.
 */
#include <gtest/gtest.h>

#include "tarvane/model/Graphique.h"

TEST(PointReel, ToPointTruncatesTowardZero)
{
    // Rounding down would give -3 for the second coordinate.
    EXPECT_EQ(CPointReel(2.9, -2.9).ToPoint(), (IntPoint{2, -2}));
}

TEST(PointReel, RotateAboutKeepsZ)
{
    struct Case { CPointReel p, centre; double angle, x, y; const char* why; };
    // (1,0) by 90 about the origin goes to (0,1); (3,1) by 180 about (2,1) goes to (1,1);
    // (2,0) by -90 about (1,0) goes to (1,-1).
    const Case cases[] = {
        {{1, 0, 7}, {0, 0}, 90, 0, 1, "quarter turn counter-clockwise"},
        {{3, 1, 7}, {2, 1}, 180, 1, 1, "half turn about another centre"},
        {{2, 0, 7}, {1, 0}, -90, 1, -1, "negative angle turns clockwise"},
    };
    for (const auto& c : cases) {
        CPointReel p = c.p;
        p.RotateAbout(c.centre, c.angle);
        // The rotation goes through floating-point sines and cosines, hence the tolerance; dZ
        // takes no part and must match exactly.
        EXPECT_NEAR(p.dX, c.x, 1e-12) << c.why;
        EXPECT_NEAR(p.dY, c.y, 1e-12) << c.why;
        EXPECT_EQ(p.dZ, 7.0) << c.why;
    }
}

TEST(Courbe, ConstructionSizesPointsAndFlags)
{
    CCourbe empty(0);
    EXPECT_TRUE(empty.vPoints.empty());
    EXPECT_TRUE(empty.vnUtilise.empty());
    EXPECT_EQ(empty.nNbPoints, 0);
    CCourbe three(3);
    EXPECT_EQ(three.vPoints.size(), 3u);
    EXPECT_EQ(three.vnUtilise, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(three.pStylo, 12);
    EXPECT_EQ(three.nPointMarque, -1);
    EXPECT_EQ(three.nOption, -1);
}

TEST(Graphique, DefaultsCurvesAndMarkerFallbacks)
{
    CGraphique g(3);
    ASSERT_EQ(g.vCourbes.size(), 3u);
    EXPECT_EQ(g.nNbCourbes, 3);
    for (const auto& c : g.vCourbes) {
        EXPECT_EQ(c.nNbPoints, 0);
        EXPECT_EQ(c.pStylo, 12);
    }
    EXPECT_TRUE(g.bAfficherTitre);
    EXPECT_EQ(g.nPoint1, -1);
    EXPECT_EQ(g.nPoint2, -1);
    EXPECT_EQ(g.pStylo1, 13);
    EXPECT_EQ(g.pStylo2, 13);

    g.vMarqueX = {1.0, 2.0, 3.0};
    g.vMarqueY = {5.0};
    g.vMarqueStylo = {4};
    EXPECT_EQ(g.MarkerY(0), 5.0);
    // Marker 2 has an X but no Y, so 0.0 stands in; marker 1 likewise has no pen of its own and
    // gets 15.
    EXPECT_EQ(g.MarkerY(2), 0.0);
    EXPECT_EQ(g.MarkerPen(0), 4);
    EXPECT_EQ(g.MarkerPen(1), 15);
    EXPECT_EQ(g.MarkerFont1(0), 9);
    EXPECT_EQ(g.MarkerInt2(0), -1);

    g.sTitre = "T";
    g.vCourbes[1].sNom = "c1";
    const CGraphique copy = g;
    const CGraphique& self = g;
    g = self; // self-assignment keeps everything
    // The copy was taken before the self-assignment, so it holds the values to compare with.
    EXPECT_EQ(g.vMarqueX, copy.vMarqueX);
    EXPECT_EQ(g.vCourbes[1].sNom, "c1");
    EXPECT_EQ(copy.sTitre, "T");
}
