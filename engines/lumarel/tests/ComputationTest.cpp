// Initial stresses, stress changes of the load codes and the final settlement.
#include "engines/lumarel/Compressibility.h"
#include "engines/lumarel/FinalSettlement.h"
#include "engines/lumarel/LoadCodes.h"
#include "engines/lumarel/SoilColumn.h"
#include "engines/lumarel/tests/StudyBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumarel {
namespace {

// Ground at 10 m, sub-layers down to 8, 5 and 1 m of unit weights 18, 20 and 19 kN/m3, gw = 10.
ConsolidationInput ThreeSoils(double waterTable) {
    ConsolidationInput input;
    input.layerCount = 1;
    input.subLayerCount = 3;
    input.materialCount = 3;
    input.groundAltitude = 10.0;
    input.waterTable = waterTable;
    input.waterUnitWeight = 10.0;
    input.materials = {{18, 1.0, 0.3, 0.05, 1e-7, 1e-6}, {20, 0.8, 0.2, 0.04, 1e-7, 1e-6},
                       {19, 0.9, 0.25, 0.05, 1e-7, 1e-6}};
    input.subLayers = {{8.0, 1, 0.0}, {5.0, 2, 150.0}, {1.0, 3, 0.001}};
    input.layers = {{1, 4, 2}};
    return input;
}

TEST(InitialStresses, HalvesAboveAndBelowTheWaterTable) {
    // Centres at 9, 6.5 and 3 m. Water at 6 m: 18*1 = 18; 36 + 20*1.5 = 66;
    // 66 + 20*0.5 + 10*1 + 9*2 = 104. Water at 12 m is taken at the ground: 8*1 = 8;
    // 16 + 10*1.5 = 31; 31 + 10*1.5 + 9*2 = 64. Water at 7 m cuts the upper half of
    // sub-layer 2: 36 + 20*1 + 10*0.5 = 61; 61 + 10*1.5 + 9*2 = 94.
    struct Case { double water; double p0[3]; const char* why; };
    const Case cases[] = {
        {6.0, {18, 66, 104}, "water in the lower half of sub-layer 2"},
        {12.0, {8, 31, 64}, "water above the ground: submerged from the top"},
        {7.0, {18, 61, 94}, "water in the upper half of sub-layer 2"},
        {-5.0, {18, 66, 66 + 20 * 1.5 + 19 * 2}, "water below the column: all dry"},
    };
    for (const Case& c : cases) {
        SoilColumn column(ThreeSoils(c.water));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(column.subLayers[k].p0, c.p0[k], 1e-9) << c.why << " sub-layer " << k + 1;
            EXPECT_NEAR(column.subLayers[k].pf, c.p0[k], 1e-9) << c.why;
        }
        // Preconsolidation: 0 and 0.001 default to the initial stress, 150 is kept.
        EXPECT_NEAR(column.subLayers[0].pp, c.p0[0], 1e-9) << c.why;
        EXPECT_NEAR(column.subLayers[1].pp, std::max(150.0, c.p0[1]), 1e-9) << c.why;
        EXPECT_NEAR(column.subLayers[2].pp, c.p0[2], 1e-9) << c.why;
    }
    SoilColumn column(ThreeSoils(6.0));
    EXPECT_DOUBLE_EQ(column.subLayers[1].thickness, 3.0);
    EXPECT_DOUBLE_EQ(column.subLayers[2].centre, 3.0);
}

TEST(FinalSettlement, FollowsTheCompressionLines) {
    // One sub-layer 2 m thick, e = 1, Cc = 0.3, Cs = 0.05: s = de / (1 + e) * H = de.
    // 0.3 log10 2 = 0.0903090; 0.05 log10 2 = 0.0150515; crossing Pp = 150:
    // 0.3 log10 2 + 0.05 log10 1.5 = 0.0991136.
    struct Case { double p0, pp, pf, settlement; const char* why; };
    const Case cases[] = {
        {100, 0, 200, 0.0903090, "normally consolidated (Pp not given)"},
        {100, 300, 200, 0.0150515, "reloading below Pp"},
        {100, 150, 300, 0.0991136, "reloading across Pp"},
        {100, 0, 50, -0.0150515, "unloading heaves along Cs"},
        {100, 100.00005, 200, 0.0903090, "Pp within 1e-4 of P0: Cc over the whole range"},
        // Pp below P0 (an underconsolidated soil): 0.3 log10 4 + 0.05 log10 0.5 = 0.1655665
        // (tests/working/edge_formula_underconsolidation.py), more than the 0.0903090 of Pp = P0.
        {100, 50, 200, 0.1655665, "Pp below P0 is kept: Cc above Pp, Cs between Pp and P0"},
        {100, 0, 0, 0.0, "final stress not given: no load"},
    };
    for (const Case& c : cases) {
        ConsolidationInput input = test::UniformLayer(1, 10, 2, {18, 1.0, 0.3, 0.05, 1e-7, 1e-7});
        SoilColumn column(input);
        ApplyLoadCase(column, test::SpecifiedStresses(1, c.p0, c.pp, c.pf, {0.0}));
        const FinalSettlementResult result = ComputeFinalSettlement(column);
        ASSERT_TRUE(result.valid) << c.why;
        EXPECT_NEAR(result.settlements[0], c.settlement, 1e-7) << c.why;
        EXPECT_NEAR(result.total, c.settlement, 1e-7) << c.why;
    }
}

TEST(LoadCodes, SpecifiedStressDefaultsFollowTheFirstSubLayer) {
    // Three sub-layers of ThreeSoils with the water at 6 m: p0 = 18, 66, 86 + 9 * 2 = 104. The Pp
    // (or the Pf of code 1) of the first sub-layer decides for every sub-layer: not positive there,
    // every sub-layer takes its own P0; positive, every value is taken as given, except that a Pp of
    // 0.001 or less means the sub-layer's own P0 and a Pp below P0 is kept. The increases of code 6
    // are always taken as given.
    SoilColumn base(ThreeSoils(6.0));
    ASSERT_NEAR(base.subLayers[2].p0, 104.0, 1e-9);
    struct Case {
        int code;
        StressRow rows[3];
        double pp[3], pf[3];
        const char* why;
    };
    const Case cases[] = {
        {1, {{true, 20, 0, 0}, {true, 70, 0, 90}, {true, 100, 120, 130}}, {20, 70, 100}, {20, 70, 100},
         "code 1, first Pp and Pf 0: every Pp and Pf is P0, the values given below are not read"},
        {1, {{true, 20, 30, 40}, {true, 70, 0, 90}, {true, 100, 120, 130}}, {30, 70, 120}, {40, 90, 130},
         "code 1, first values given: all kept, the Pp of 0 takes its P0"},
        {1, {{true, 20, 30, 40}, {true, 70, 50, 90}, {true, 100, 0.001, 130}}, {30, 50, 100}, {40, 90, 130},
         "code 1, a Pp of 50 below its P0 of 70 is kept, one of 0.001 takes its P0"},
        {6, {{true, 18, 0, 0}, {true, 66, 150, 10}, {true, 104, 0, 25}}, {18, 66, 104}, {18, 76, 129},
         "code 6, first Pp and increase 0: every Pp is P0, the increases are added as given"},
        {6, {{true, 18, 20, 5}, {true, 66, 150, 10}, {true, 104, 0, 25}}, {20, 150, 104}, {23, 76, 129},
         "code 6, first values given: the increases are added to the final stresses"},
    };
    for (const Case& c : cases) {
        SoilColumn column = base;
        LoadCase loadCase = test::SpecifiedStresses(3, 0, 0, 0, {0.0});
        loadCase.code = loadCase.codeAsRead = c.code;
        for (int k = 0; k < 3; ++k) loadCase.rows[k] = c.rows[k];
        ApplyLoadCase(column, loadCase);
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(column.subLayers[k].pp, c.pp[k]) << c.why << ", sub-layer " << k + 1;
            EXPECT_DOUBLE_EQ(column.subLayers[k].pf, c.pf[k]) << c.why << ", sub-layer " << k + 1;
        }
    }
}

TEST(FinalSettlement, RefusesNonPositiveStresses) {
    ConsolidationInput input = test::UniformLayer(2, 10, 2, {18, 1.0, 0.3, 0.05, 1e-7, 1e-7});
    SoilColumn column(input);
    LoadCase loadCase = test::SpecifiedStresses(2, 100, 0, 200, {0.0});
    loadCase.rows[1].p0 = 0.0;  // an initial stress of zero has no logarithm
    ApplyLoadCase(column, loadCase);
    const FinalSettlementResult result = ComputeFinalSettlement(column);
    EXPECT_FALSE(result.valid);
    EXPECT_EQ(result.badSubLayer, 2);
}

TEST(LoadCodes, FillLoadAboveBelowAndAcrossTheWaterTable) {
    // Ground at 10 m, fill of 20 kN/m3, gw = 10.
    struct Case { double dh, water, load; const char* why; };
    const Case cases[] = {
        {2, 5, 40, "water below: 20 * 2"},
        {2, 13, 20, "water above: (20 - 10) * 2"},
        {2, 11, 30, "water across: 20 * 1 + 10 * 1"},
        {-2, 8.5, -35, "removal across the water: -(20 * 1.5 + 10 * 0.5)"},
        {-2, 5, -40, "removal above the water"},
        {-2, 12, -20, "removal under water"},
    };
    for (const Case& c : cases) EXPECT_NEAR(FillLoad(10, c.dh, c.water, 20, 10), c.load, 1e-12) << c.why;
}

TEST(LoadCodes, InfluenceFactors) {
    // Strip B = 4 at z = 2: centre (d + sin d) / pi with d = 2 atan 1 = 0.818310; edge (x = 2):
    // a1 = 0, a2 = atan 2, (a2 + sin a2 cos a2) / pi = 0.479740; x = 5, z = 3: 0.0772141.
    // Circle B = 4, z = 2: centre 1 - 2^-1.5 = 0.646447; edge u = 1: 0.5 - 0.165 = 0.335,
    // u = 3: 0.32 - 0.195 = 0.125, u = 5: 0.16 - 0.1 = 0.06, u = 20: 0.07 - 0.1 < 0 -> 0.
    EXPECT_NEAR(StripInfluence(4, 0, 2), 0.8183099, 1e-6);
    EXPECT_NEAR(StripInfluence(4, 2, 2), 0.4797403, 1e-6);
    EXPECT_NEAR(StripInfluence(4, -2, 2), 0.4797403, 1e-6);
    EXPECT_NEAR(StripInfluence(4, 5, 3), 0.0772141, 1e-6);
    EXPECT_NEAR(StripInfluence(4, 0, 1e-9), 1.0, 1e-6);
    EXPECT_NEAR(CircleCentreInfluence(4, 2), 0.6464466, 1e-6);
    EXPECT_NEAR(CircleEdgeInfluence(4, 0), 0.5, 1e-12);
    EXPECT_NEAR(CircleEdgeInfluence(4, 2), 0.335, 1e-12);
    EXPECT_NEAR(CircleEdgeInfluence(4, 6), 0.125, 1e-12);
    EXPECT_NEAR(CircleEdgeInfluence(4, 10), 0.06, 1e-12);
    EXPECT_NEAR(CircleEdgeInfluence(4, 40), 0.0, 1e-12);
}

TEST(LoadCodes, FillsAddTheirLoadTimesTheInfluence) {
    // Three sub-layers of Ground 10, bottoms 8, 5, 1 (centres 9, 6.5, 3; depths 1, 3.5, 7),
    // water at 0 (below): a 2 m fill of 20 kN/m3 gives q = 40 kPa.
    const ConsolidationInput input = ThreeSoils(0.0);
    LoadCase fill;
    fill.code = 3;
    fill.thicknessChange = 2.0;
    fill.fillUnitWeight = 20.0;
    {
        SoilColumn column(input);
        const double p0[3] = {column.subLayers[0].p0, column.subLayers[1].p0, column.subLayers[2].p0};
        const StressChange change = ApplyLoadCase(column, fill);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(column.subLayers[k].pf - p0[k], 40.0, 1e-9);
        EXPECT_DOUBLE_EQ(change.newGround, 12.0);
        EXPECT_DOUBLE_EQ(column.groundSurface, 12.0);
    }
    {
        // Thickness change 0: taken from the new ground altitude (13 - 10 = 3 m, q = 60).
        LoadCase byAltitude = fill;
        byAltitude.thicknessChange = 0.0;
        byAltitude.newGround = 13.0;
        SoilColumn column(input);
        const double before = column.subLayers[2].pf;
        ApplyLoadCase(column, byAltitude);
        EXPECT_NEAR(column.subLayers[2].pf - before, 60.0, 1e-9);
        EXPECT_DOUBLE_EQ(column.groundSurface, 13.0);
    }
    {
        // Strip B = 4 on the centre line: 40 * I(z) at z = 1, 3.5, 7.
        LoadCase strip = fill;
        strip.code = 4;
        strip.width = 4.0;
        strip.distance = 0.0;
        SoilColumn column(input);
        const double before[3] = {column.subLayers[0].pf, column.subLayers[1].pf, column.subLayers[2].pf};
        ApplyLoadCase(column, strip);
        const double z[3] = {1.0, 3.5, 7.0};
        for (int k = 0; k < 3; ++k) {
            const double d = 2.0 * std::atan(2.0 / z[k]);
            EXPECT_NEAR(column.subLayers[k].pf - before[k], 40.0 * (d + std::sin(d)) / M_PI, 1e-9);
            EXPECT_DOUBLE_EQ(column.subLayers[k].influence, 1.0) << "buoyancy option 0 keeps the factors";
        }
    }
}

TEST(LoadCodes, WaterTableChange) {
    // Water lowered from 6 to 3 m: only the soil between 6 m and the centre at 3 m loses its
    // buoyancy: sub-layer 3 gains 10 * 3 = 30 kPa, the two above nothing.
    const ConsolidationInput input = ThreeSoils(6.0);
    SoilColumn column(input);
    LoadCase lowering;
    lowering.code = 2;
    lowering.newWaterTable = 3.0;
    const StressChange change = ApplyLoadCase(column, lowering);
    const double expected[3] = {0.0, 0.0, 30.0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(change.waterTableChange[k], expected[k], 1e-9);
        EXPECT_NEAR(column.subLayers[k].pf - column.subLayers[k].p0, expected[k], 1e-9);
    }
    EXPECT_DOUBLE_EQ(column.waterTable, 3.0);

    // With 2 m of fill on the ground and the water raised from 0 to 11 m: the whole column goes
    // under water (each centre loses 10 kPa per metre submerged above it: 10, 35, 70) and one metre
    // of fill too (another 10 kPa everywhere).
    SoilColumn filled(ThreeSoils(0.0));
    LoadCase fill;
    fill.code = 3;
    fill.thicknessChange = 2.0;
    fill.fillUnitWeight = 20.0;
    ApplyLoadCase(filled, fill);
    LoadCase raising;
    raising.code = 2;
    raising.newWaterTable = 11.0;
    const StressChange raised = ApplyLoadCase(filled, raising);
    const double loss[3] = {-20.0, -45.0, -80.0};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(raised.waterTableChange[k], loss[k], 1e-9);
}

}  // namespace
}  // namespace lumarel
