#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tarvane/calc/pilegroup/LateralDeck.h"
#include "tarvane/calc/pilegroup/LateralEngine.h"

// A linear beam on springs through the whole chain (deck writing, engine, table reading): pile 10 m,
// 200 increments, E.I = 200 MN.m2, free head and toe, H = 100 kN, M = 50 kN.m, every node on the same
// curve, linear with k = 80000 kPa over the deflections of the case. Expected values:
// tests/working/lateral_linear_pile.py, which solves the difference equations of the beam-column
// independently of the engine's recursion and compares them with the continuous Winkler beam.

namespace {

constexpr int kNodes = 200;
constexpr double kDz = 0.05;
// The spring of every node as the deck's curve gives it: 44444 force steps of 9E-4 kN over 1999
// displacement steps of 5E-6 m (0.01 / 5E-6 truncates to 1999), about dz x 80000 kPa.
constexpr double kNodeSpring = 9e-4 * 44444.0 / (5e-6 * 1999.0); // kN/m

LateralProfiles RunLinearPile(double axialForce)
{
    LateralDeckData deck;
    deck.nodeCount = kNodes;
    deck.dz = kDz;
    deck.stiffnesses = {200.0};
    deck.headForce = 100.0;
    deck.headMoment = 50.0;
    deck.axialForce = axialForce;
    deck.curveForces.assign(kNodes, {0.0, 800.0, 1600.0, 1600.0});
    deck.curveDisplacements.assign(kNodes, {0.0, 0.01, 0.02, 0.04});
    InProcessLateralEngine engine;
    const LateralEngineRun run = engine.Run(WriteLateralDeck(deck), "lineaire_Qesh.bqt");
    EXPECT_TRUE(run.ok) << run.message;
    LateralProfiles out;
    EXPECT_TRUE(ReadStationValues(run.deflections, run.moments, kNodes, kDz, 0.0, deck.headForce, out));
    return out;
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
        {0.0, 1.750978e-03, 1.206851e-03, 50.0000, 82.6620, 89.6091, 82.9607, 71.8778, -31.2200, -1.079274e-04},
        {800.0, 1.751349e-03, 1.207274e-03, 50.0485, 82.7069, 89.6044, 82.9572, 71.8983, -31.2358, -1.079560e-04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axial);
        const LateralProfiles p = RunLinearPile(c.axial);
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

        // Every node 0..199 carries a spring over one full increment (none at the toe station), so the
        // node forces balance the head force; and with the head shear the applied force and the others
        // central differences of the moment, the first drop is R0 + R1/2 where the next ones are
        // (Ri + Ri+1)/2: the 1.5 ratio at the head is the model's, not a lost reaction.
        double reactions = 0.0;
        for (double w : p.deflections)
            reactions += kNodeSpring * w;
        EXPECT_NEAR(reactions, 100.0, 1e-3);
        const double r0 = kNodeSpring * p.deflections[0], r1 = kNodeSpring * p.deflections[1];
        EXPECT_NEAR(p.shearForces[0] - p.shearForces[1], r0 + 0.5 * r1, 5e-3);
    }
}

} // namespace
