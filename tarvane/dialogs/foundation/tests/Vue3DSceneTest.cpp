#include <gtest/gtest.h>

#include <cmath>

#include "tarvane/dialogs/foundation/Vue3DScene.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/Torseur.h"

// Each notch scales tan(fov/2) by 1.2: from 40 degrees, tan 20 = 0.36397; ten notches toward the
// user give 0.36397 x 1.2^10 = 2.25361, fov = 2 atan(2.25361) = 132.143 degrees; ten away give
// 0.36397 / 6.19174 = 0.058784, fov = 6.728 degrees. Every notch in is the same step, never a jump.
TEST(View3DScene, WheelZoomsByTheSameRatioAtEveryNotchAndKeepsTheFieldOfViewInRange)
{
    double out = 40.0, in = 40.0;
    for (int notch = 0; notch < 10; ++notch) {
        out = WheelFieldOfView(out, -120);
        const double before = std::tan(in / 2.0 * 3.141592653589793 / 180.0);
        in = WheelFieldOfView(in, 120);
        EXPECT_NEAR(before / std::tan(in / 2.0 * 3.141592653589793 / 180.0), 1.2, 1e-9) << notch;
    }
    EXPECT_NEAR(out, 132.143, 0.001);
    EXPECT_NEAR(in, 6.728, 0.001);
    EXPECT_DOUBLE_EQ(WheelFieldOfView(178.9, -1200), 179.0) << "never 180 or more";
    EXPECT_DOUBLE_EQ(WheelFieldOfView(0.2, 1200), 0.1) << "never 0 or less";
}

// A group of 10 m piles under a 4 x 3 m cap: axis length 1.2 x 10 = 12 m, the view's half-height at
// 70 m 1.1 x 12 = 13.2 m, fov = 2 atan(13.2 / 70) = 21.36 degrees; a group of nothing keeps 40.
TEST(View3DScene, AViewOpenedAfreshShowsTheGroupWhole)
{
    CGroupePieux group;
    group.dBSemelle = 4.0;
    group.dLSemelle = 3.0;
    group.nFormeSemelle = 1;
    CFondationProf pile;
    pile.dLongueur = 10.0;
    group.vPieux = {pile, pile};
    group.nNbPieux = 2;
    EXPECT_NEAR(FittedFieldOfView(group, 70.0), 21.36, 0.01);
    EXPECT_DOUBLE_EQ(FittedFieldOfView(CGroupePieux(), 0.0), 40.0);
}

TEST(View3DScene, DragsTurnAndShiftFromTheStart)
{
    double rotZ = 0, rotX = 0, panX = 0, panZ = 0;
    TurnView(0.5, -0.2, 100, 50, rotZ, rotX);
    EXPECT_DOUBLE_EQ(rotZ, 0.5 - 1.0);
    EXPECT_DOUBLE_EQ(rotX, -0.2 + 0.5);
    ShiftView(1.0, 2.0, 40, -20, panX, panZ);
    EXPECT_DOUBLE_EQ(panX, 1.0 + 2.0);
    EXPECT_DOUBLE_EQ(panZ, 2.0 - 1.0);
}

TEST(View3DScene, ProjectionBox)
{
    // tan(20 deg) x 70 = 25.47792 half-width; the height follows the picture's proportions.
    const View3DProjection o = ComputeProjection(400, 200, 40.0, true, 70.0);
    EXPECT_NEAR(o.halfWidth, 25.47792, 1e-4);
    EXPECT_NEAR(o.halfHeight, 12.73896, 1e-4);
    const View3DProjection p = ComputeProjection(400, 0, 40.0, false, 70.0);
    EXPECT_FLOAT_EQ(static_cast<float>(p.aspect), 400.0f) << "no height counts as one pixel";
    EXPECT_DOUBLE_EQ(p.nearPlane, 0.1);
    EXPECT_DOUBLE_EQ(p.farPlane, 300.0);
}

TEST(View3DScene, AxisLengthAndLoadScale)
{
    CGroupePieux g;
    g.nFormeSemelle = 1;
    g.dBSemelle = 4.0;
    g.dLSemelle = 6.0;
    EXPECT_DOUBLE_EQ(SceneAxisLength(g), 1.2 * 3.0) << "the cap's larger half-dimension";
    CFondationProf pile;
    pile.dLongueur = 12.0;
    pile.nTypeSection = 7; // an unknown section still counts its length
    g.vPieux.push_back(pile);
    g.vPositions.emplace_back(0, 0);
    g.nNbPieux = 1;
    EXPECT_DOUBLE_EQ(SceneAxisLength(g), 1.2 * 12.0);

    CTorseur t;
    t.dFx = 300;
    t.dFz = -900;
    const LoadArrowScale s = ComputeLoadArrowScale(t, 10.0);
    EXPECT_DOUBLE_EQ(s.headSize, 15.0 / 30);
    EXPECT_DOUBLE_EQ(s.forcePerMetre, 900.0 / 15.0);
    EXPECT_DOUBLE_EQ(ComputeLoadArrowScale(CTorseur(), 10.0).forcePerMetre, 0.0) << "no force: no arrow";
}

TEST(View3DScene, LoadCaseEntries)
{
    LoadLanguageTableFromLines(g_TableTextesInterface, {"2657 Aucun", "32023 ELS fréq.", "32087 ELS fréquent"});
    CGroupePieux g;
    g.AddLoadCase(1, 2, 3, 4, 5, 6, 1, 0, 2.0, false);
    g.AddLoadCase(1, 2, 3, 4, 5, 6, 9, 0, 2.0, false);
    EXPECT_EQ(LoadCaseEntries(g, 3), (std::vector<std::string>{"Aucun", "1-ELS fréq.", "2-"}));
    EXPECT_EQ(LoadCaseEntries(g, 10)[1], "1-ELS fréquent");
}
