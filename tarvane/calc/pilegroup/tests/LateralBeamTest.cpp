#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tarvane/calc/pilegroup/LateralDeck.h"
#include "tarvane/calc/pilegroup/LateralEngine.h"

// A linear beam on springs through the whole chain (deck writing, engine, table reading): pile 10 m,
// 200 increments, E.I = 200 MN.m2, free head and toe, H = 100 kN, M = 50 kN.m, every station on the
// same curve, linear with k = 80000 kPa over the deflections of the case. Expected values:
// tests/working/lateral_linear_pile.py, which solves the difference equations of the beam-column
// independently of the engine's recursion, and Hetenyi's finite beam on an elastic foundation
// (E.I w'''' + k w = 0, free toe) for the same k.

namespace {

constexpr int kNodes = 200;
constexpr double kDz = 0.05;
// The spring of a station as the deck's curve gives it: inside, 44444 force steps of 9E-4 kN over 1999
// displacement steps of 5E-6 m (0.01 / 5E-6 truncates to 1999), about dz x 80000 kPa; at the head
// and the toe, which stand for half an increment of pile, 40000 steps of 5E-4 kN over the same.
constexpr double kStationSpring = 9e-4 * 44444.0 / (5e-6 * 1999.0); // kN/m
constexpr double kEndSpring = 5e-4 * 40000.0 / (5e-6 * 1999.0);     // kN/m

LateralEngineRun RunLinearPile(double axialForce, LateralProfiles& out)
{
    LateralDeckData deck;
    deck.nodeCount = kNodes;
    deck.dz = kDz;
    deck.stiffnesses = {200.0};
    deck.headForce = 100.0;
    deck.headMoment = 50.0;
    deck.axialForce = axialForce;
    deck.curveForces.assign(kNodes + 1, {0.0, 800.0, 1600.0, 1600.0});
    deck.curveDisplacements.assign(kNodes + 1, {0.0, 0.01, 0.02, 0.04});
    InProcessLateralEngine engine;
    const LateralEngineRun run = engine.Run(WriteLateralDeck(deck), "lineaire_Qesh.bqt");
    EXPECT_TRUE(run.ok) << run.message;
    EXPECT_TRUE(ReadStationValues(run.deflections, run.moments, kNodes, kDz, 0.0, deck.headForce, out));
    return run;
}

TEST(LateralBeam, LinearPileMatchesTheIndependentBeamOnSprings)
{
    struct Case {
        double axial;
        double w0, rot0, m0, m10, v1, v2, m40, v40, w100;
    };
    // The axial force sits on the head card (station 0 only): it moves the head moment off the applied
    // couple by its second-order effect there.
    const Case cases[] = {
        {0.0, 1.800205e-03, 1.234530e-03, 50.0000, 83.9667, 92.9185, 86.0814, 73.7023, -31.7551, -1.107194e-04},
        {800.0, 1.800595e-03, 1.234970e-03, 50.0496, 84.0129, 92.9145, 86.0785, 73.7237, -31.7713, -1.107492e-04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axial);
        LateralProfiles p;
        const LateralEngineRun run = RunLinearPile(c.axial, p);
        ASSERT_EQ(p.deflections.size(), static_cast<std::size_t>(kNodes));
        EXPECT_NEAR(p.deflections[0], c.w0, 1e-5 * c.w0);
        EXPECT_NEAR(p.deflections[100], c.w100, 1e-4 * std::fabs(c.w100));
        EXPECT_NEAR(p.rotations[0], c.rot0, 1e-4 * c.rot0);
        EXPECT_NEAR(p.bendingMoments[0], c.m0, 1e-3);
        EXPECT_NEAR(p.bendingMoments[10], c.m10, 1e-3);
        EXPECT_NEAR(p.bendingMoments[40], c.m40, 1e-3);
        EXPECT_DOUBLE_EQ(p.shearForces[0], 100.0);
        EXPECT_NEAR(p.shearForces[1], c.v1, 5e-3);
        EXPECT_NEAR(p.shearForces[2], c.v2, 5e-3);
        EXPECT_NEAR(p.shearForces[40], c.v40, 5e-3);

        // The stations 0 (head) to 200 (toe) carry the soil of the length of pile each stands for,
        // half an increment at either end: their spring forces balance the head force.
        ASSERT_GE(run.deflections.size(), static_cast<std::size_t>(kNodes + 2)) << "stations -1 to n";
        double reactions = 0.0;
        for (int s = 0; s <= kNodes; ++s)
            reactions += (s == 0 || s == kNodes ? kEndSpring : kStationSpring) *
                         static_cast<double>(run.deflections[static_cast<std::size_t>(s + 1)]);
        EXPECT_NEAR(reactions, 100.0, 1e-3);
    }

    // Against the continuous beam (k = 4001.96 kN/m per 0.05 m = 80039.2 kPa): head deflection
    // 1.800639 mm, head slope -1.234931E-03 (the profiles' rotation is -dw/dz), largest moment
    // 93.3225 kN.m. The difference equations stay within 0.03 % of it; with the head's soil counted
    // over a whole increment they fell 2.8 %, 2.3 % and 2.1 % below.
    LateralProfiles p;
    RunLinearPile(0.0, p);
    EXPECT_NEAR(p.deflections[0], 1.800639e-3, 5e-4 * 1.800639e-3);
    EXPECT_NEAR(p.rotations[0], 1.234931e-3, 5e-4 * 1.234931e-3);
    double largest = 0.0;
    for (double m : p.bendingMoments)
        largest = std::max(largest, std::fabs(m));
    EXPECT_NEAR(largest, 93.3225, 5e-4 * 93.3225);
}

} // namespace
