// Settlement against time compared with Terzaghi's closed form for one layer under an
// instantaneous, uniform load.
#include "engines/lumarel/FinalSettlement.h"
#include "engines/lumarel/LoadCodes.h"
#include "engines/lumarel/TimeSolution.h"
#include "engines/lumarel/tests/StudyBuilder.h"

#include <gtest/gtest.h>

namespace lumarel {
namespace {

// Terzaghi's average degree of consolidation U(Tv) = 1 - sum 2/M^2 exp(-M^2 Tv), M = pi(2m+1)/2,
// evaluated with 200 terms by a short Python script:
struct Degree { double tv, u; };
const Degree kTerzaghi[] = {
    {0.02, 0.159577}, {0.05, 0.252313}, {0.1, 0.356823}, {0.2, 0.504088}, {0.3, 0.613236},
    {0.5, 0.763950}, {0.7, 0.855893}, {1.0, 0.931260}, {1.5, 0.979982}, {2.0, 0.994170},
};

// A 10 m layer of 20 sub-layers under a load of 0.1% of a uniform effective stress of 100 kPa
// (code 1 stresses), so that the e - log p' line is straight over the load and the coefficient
// k is the same in every sub-layer: the classic equation with constant cv.
struct Outcome {
    FinalSettlementResult final;
    TimeSolution time;
};
Outcome Consolidate(int drainedFaces, double drainagePath, const std::vector<double>& tv, int subLayers = 20) {
    const double cv = 1e-7;
    ConsolidationInput input = test::UniformLayer(subLayers, 20.0, 10.0, {18, 1.0, 0.3, 0.05, cv, cv}, drainedFaces);
    SoilColumn column(input);
    std::vector<double> times;
    for (double t : tv) times.push_back(t * drainagePath * drainagePath / cv);
    ApplyLoadCase(column, test::SpecifiedStresses(subLayers, 100.0, 0.0, 100.1, times));
    Outcome run;
    run.final = ComputeFinalSettlement(column);
    run.time = SolveSettlementAgainstTime(column, times, {});
    return run;
}

constexpr double kTolerance = 0.003;

TEST(TimeSolution, DoublyDrainedLayerFollowsTerzaghi) {
    std::vector<double> tv;
    for (const Degree& d : kTerzaghi) tv.push_back(d.tv);
    const Outcome run = Consolidate(2, 5.0, tv);
    ASSERT_EQ(run.time.status, TimeStatus::Ok);
    ASSERT_EQ(run.time.rows.size(), tv.size());
    for (std::size_t i = 0; i < tv.size(); ++i) {
        EXPECT_DOUBLE_EQ(run.time.rows[i].time, tv[i] * 25.0 / 1e-7) << "every requested time is reached";
        EXPECT_NEAR(run.time.rows[i].settlement / run.final.total, kTerzaghi[i].u, kTolerance) << "Tv " << tv[i];
    }
}

TEST(TimeSolution, SingleDrainedLayerFollowsTerzaghi) {
    // Impervious bottom: the drainage path is the whole 10 m thickness.
    std::vector<double> tv;
    for (const Degree& d : kTerzaghi) tv.push_back(d.tv);
    const Outcome run = Consolidate(1, 10.0, tv);
    ASSERT_EQ(run.time.status, TimeStatus::Ok);
    for (std::size_t i = 0; i < tv.size(); ++i)
        EXPECT_NEAR(run.time.rows[i].settlement / run.final.total, kTerzaghi[i].u, kTolerance) << "Tv " << tv[i];
}

TEST(TimeSolution, EachRequestedTimeAloneAndTheLongTermSettlement) {
    // A single period, as the consolidation program writes for its settlement-time curves.
    for (const Degree& d : {kTerzaghi[1], kTerzaghi[3], kTerzaghi[6]}) {
        const Outcome run = Consolidate(2, 5.0, {d.tv});
        ASSERT_EQ(run.time.status, TimeStatus::Ok);
        EXPECT_NEAR(run.time.rows[0].settlement / run.final.total, d.u, kTolerance) << "Tv " << d.tv;
    }
    // Long after the load the settlement reaches the final one.
    const Outcome longTerm = Consolidate(2, 5.0, {5.0});
    EXPECT_NEAR(longTerm.time.rows[0].settlement, longTerm.final.total, 1e-4 * longTerm.final.total);
}

TEST(TimeSolution, LayersConsolidateEachByItsOwnDrainage) {
    // Two 5 m layers of 10 sub-layers, equal final settlements: the upper drained on both faces
    // (path 2.5 m, cv 1e-7), the lower on its top only (path 5 m, cv 8e-7), so Tv2 = 2 Tv1 and
    // U = (U(Tv1) + U(2 Tv1)) / 2: Tv1 = 0.2 -> (0.504088 + 0.697882) / 2 = 0.600985,
    // Tv1 = 0.5 -> (0.763950 + 0.931260) / 2 = 0.847605.
    ConsolidationInput input = test::UniformLayer(20, 20.0, 10.0, {18, 1.0, 0.3, 0.05, 1e-7, 1e-7});
    input.materials.push_back({18, 1.0, 0.3, 0.05, 8e-7, 8e-7});
    input.materialCount = 2;
    for (int k = 10; k < 20; ++k) input.subLayers[k].material = 2;
    input.layerCount = 2;
    input.layers = {{1, 11, 2}, {11, 21, 1}};
    SoilColumn column(input);
    const std::vector<double> times = {0.2 * 6.25 / 1e-7, 0.5 * 6.25 / 1e-7};
    ApplyLoadCase(column, test::SpecifiedStresses(20, 100.0, 0.0, 100.1, times));
    const FinalSettlementResult final = ComputeFinalSettlement(column);
    const TimeSolution time = SolveSettlementAgainstTime(column, times, {});
    ASSERT_EQ(time.status, TimeStatus::Ok);
    EXPECT_NEAR(time.rows[0].settlement / final.total, 0.600985, kTolerance);
    EXPECT_NEAR(time.rows[1].settlement / final.total, 0.847605, kTolerance);
}

// Two fills given by their stress increases (code 6) after a case that set the stresses, the
// second applied when the first has
// reached Tv = 0.2: the second comes on the state the first left, its excess pore pressure added
// to what the first has not yet dissipated, as a fill of code 3 does; the initial stresses of its
// records (the soil's own) start no consolidation again. In the linear range the two
// consolidations then add up (superposition): with S the final settlement of one increment of
// 0.1 kPa on 100 kPa, S = 0.3 / 2 x 10 x log10(100.1 / 100) = 6.51115e-4 m, the second case's
// settlement Tv = 0.3 after its start is
//   S (U(0.5) - U(0.2)) + S U(0.3) = S (0.763950 - 0.504088 + 0.613236) = 0.873098 S,
// and its final settlement what the two increments still have to give, (1 - 0.504088 + 1) S.
TEST(TimeSolution, ASecondFillComesOnTheStateTheFirstLeft) {
    const double cv = 1e-7, path = 5.0, S = 6.51115e-4;
    ConsolidationInput input = test::UniformLayer(20, 20.0, 10.0, {18, 1.0, 0.3, 0.05, cv, cv});
    SoilColumn column(input);
    // The uniform 100 kPa given first (code 1), so that the e - log p' line is straight over the
    // loads; then the fills, whose records carry the soil's own stresses as the program writes them.
    ApplyLoadCase(column, test::SpecifiedStresses(20, 100.0, 0.0, 100.0, {0.0}));
    LoadCase fill = test::SpecifiedStresses(20, 0.0, 0.0, 0.1, {0.2 * path * path / cv});
    fill.code = fill.codeAsRead = 6;
    for (int k = 0; k < 20; ++k) fill.rows[std::size_t(k)].p0 = fill.rows[std::size_t(k)].pp = 18.0 * (0.25 + 0.5 * k);
    ApplyLoadCase(column, fill);
    EXPECT_NEAR(ComputeFinalSettlement(column).total, S, 1e-3 * S);
    const TimeSolution first = SolveSettlementAgainstTime(column, fill.times, {});
    ASSERT_EQ(first.status, TimeStatus::Ok);
    EXPECT_NEAR(first.rows[0].settlement / S, 0.504088, kTolerance);

    const SubLayerState middle = column.subLayers[10];
    fill.times = {0.3 * path * path / cv};
    ApplyLoadCase(column, fill);
    EXPECT_EQ(column.subLayers[10].p0, middle.p0) << "the stress the first fill left";
    EXPECT_EQ(column.subLayers[10].pp, middle.pp);
    EXPECT_NEAR(column.subLayers[10].pf, 100.2, 1e-9);
    EXPECT_NEAR(ComputeFinalSettlement(column).total / S, 2.0 - 0.504088, kTolerance);
    const TimeSolution second = SolveSettlementAgainstTime(column, fill.times, {});
    ASSERT_EQ(second.status, TimeStatus::Ok);
    EXPECT_NEAR(second.rows[0].settlement / S, 0.873098, kTolerance);
}

// Loads whose increments are not linear in depth, applied one after the other as code 6 cases:
// long after the last, every excess pore pressure has gone and each sub-layer stands at its initial
// stress plus every increment, its settlement the one of the whole load, and the last case's
// settlement is that case's final settlement. Initial and final stresses and the settlements are
// worked out without the engine in engines/lumarel/tests/working/staged_loads.py.
TEST(TimeSolution, StagedLoadsEndAtTheFinalStressesAndSettlement) {
    struct Staged {
        const char* what;
        ConsolidationInput input;
        std::vector<std::vector<double>> increments;  // per case, per sub-layer, kPa
        std::vector<double> periods;                  // the one period of each case, s
        std::vector<double> p0, pf;                   // kPa, per sub-layer
        double settlement;                            // m, the whole history
    };
    // Two trapezoidal fills six months apart over 6 m of clay and 6 m of silt, each of four
    // sub-layers and drained on both faces, as Lumarel writes them at 8 m from the first fill's
    // axis; the second consolidates for a century (Tv 11 in the clay, 35 in the silt).
    ConsolidationInput twoLayers;
    twoLayers.layerCount = 2;
    twoLayers.subLayerCount = 8;
    twoLayers.materialCount = 2;
    twoLayers.groundAltitude = 12.0;
    twoLayers.waterTable = 11.0;
    twoLayers.waterUnitWeight = 9.81;
    twoLayers.materials = {{16.5, 1.8, 0.6, 0.08, 3e-8, 1.5e-7}, {18.5, 0.9, 0.25, 0.04, 1e-7, 4e-7}};
    for (int k = 1; k <= 8; ++k) twoLayers.subLayers.push_back({12.0 - 1.5 * k, k <= 4 ? 1 : 2, -1.0});
    twoLayers.layers = {{1, 5, 2}, {5, 9, 2}};
    // Four sub-layers of 2 m drained at the top only, under a load fading fast with depth, for
    // Tv = 10.
    ConsolidationInput fading = test::UniformLayer(4, 20.0, 8.0, {18, 1.0, 0.3, 0.05, 1e-7, 1e-7}, 1);
    const Staged cases[] = {
        {"two fills",
         twoLayers,
         {{29.9985276717, 29.9628754565, 29.8359222375, 29.5779626271, 29.1726811952, 28.6248641045, 27.9540209710,
           27.1872048303},
          {4.3822756323, 9.6787232657, 12.1814715497, 13.1898206985, 13.3616925701, 13.0761594104, 12.5567321251,
           11.9337980572}},
         {15552000.0, 3126267817.79},
         {12.3750, 24.8625, 34.8975, 44.9325, 56.4675, 69.5025, 82.5375, 95.5725},
         {46.7558, 64.5041, 76.9149, 87.7003, 99.0019, 111.2035, 123.0483, 134.6935},
         0.674371},
        {"a load fading with depth", fading, {{60.0, 20.0, 6.0, 2.0}}, {10.0 * 64.0 / 1e-7}, {18, 54, 90, 126},
         {78, 74, 96, 128}, 0.242558},
    };
    for (const Staged& c : cases) {
        SoilColumn column(c.input);
        const std::size_t n = c.p0.size();
        for (std::size_t k = 0; k < n; ++k) EXPECT_NEAR(column.subLayers[k].p0, c.p0[k], 1e-9) << c.what;
        std::vector<int> listed;
        for (std::size_t k = 0; k < n; ++k) listed.push_back(static_cast<int>(k) + 1);
        double settlement = 0.0, lastFinal = 0.0;
        TimeSolution time;
        for (std::size_t i = 0; i < c.increments.size(); ++i) {
            LoadCase load;
            load.code = load.codeAsRead = 6;
            load.times = {c.periods[i]};
            for (std::size_t k = 0; k < n; ++k) load.rows.push_back({true, c.p0[k], c.p0[k], c.increments[i][k]});
            ApplyLoadCase(column, load);
            lastFinal = ComputeFinalSettlement(column).total;
            time = SolveSettlementAgainstTime(column, load.times, listed);
            ASSERT_EQ(time.status, TimeStatus::Ok) << c.what;
            settlement += time.rows.back().settlement;
        }
        EXPECT_NEAR(time.rows.back().settlement, lastFinal, 1e-6) << c.what << ": the last case reaches its final settlement";
        EXPECT_NEAR(settlement, c.settlement, 2e-6) << c.what;
        for (std::size_t k = 0; k < n; ++k) {
            EXPECT_NEAR(time.listed.back().effectiveStress[k], c.pf[k], 2e-4) << c.what << " sub-layer " << k + 1;
            EXPECT_NEAR(time.listed.back().excessPressure[k], 0.0, 1e-4) << c.what << " sub-layer " << k + 1;
        }
    }
}

TEST(TimeSolution, FillSinkingBelowTheWaterTableTurnsBuoyant) {
    // 10 m of soil (gamma 20, e 1, Cc = Cs = 0.3 so that the path does not matter) under the water
    // table at the ground: p0 = 10 z. A 2 m fill of 20 kN/m3 (q = 40) settles below the water by
    // the settlement s itself, which takes 10 s off the load. Long-term, by a short fixed-point
    // script over the 20 centres z = 0.25 .. 9.75: s = sum 0.15 * 0.5 * log10((10z + 40 - 10s) / 10z)
    // = 0.49284 m, against a final settlement without buoyancy of 0.53453 m.
    ConsolidationInput input = test::UniformLayer(20, 10.0, 10.0, {20, 1.0, 0.3, 0.3, 1e-6, 1e-6}, 2, 10.0);
    SoilColumn column(input);
    LoadCase fill;
    fill.code = 3;
    fill.thicknessChange = 2.0;
    fill.fillUnitWeight = 20.0;
    fill.times = {5.0 * 25.0 / 1e-6};
    ApplyLoadCase(column, fill);
    const FinalSettlementResult final = ComputeFinalSettlement(column);
    EXPECT_NEAR(final.total, 0.53453, 1e-5);
    const TimeSolution time = SolveSettlementAgainstTime(column, fill.times, {});
    ASSERT_EQ(time.status, TimeStatus::Ok);
    // The nodes of the drained faces keep no excess pore pressure to lose: 0.002 allowed.
    EXPECT_NEAR(time.rows[0].settlement, 0.49284, 0.002);
}

TEST(TimeSolution, CoarseSubLayersKeepTheEarlyTimes) {
    // Four sub-layers: the pore pressure is solved on a finer grid, so the half sub-layers at the
    // drained faces (a quarter of the layer) do not drain at once. U(0.005) = 0.079788 (the series
    // above, close to 2 sqrt(Tv / pi)).
    const Outcome run = Consolidate(2, 5.0, {0.005, 0.02, 0.1}, 4);
    ASSERT_EQ(run.time.status, TimeStatus::Ok);
    EXPECT_NEAR(run.time.rows[0].settlement / run.final.total, 0.079788, kTolerance);
    EXPECT_NEAR(run.time.rows[1].settlement / run.final.total, 0.159577, kTolerance);
    EXPECT_NEAR(run.time.rows[2].settlement / run.final.total, 0.356823, kTolerance);
}

TEST(TimeSolution, ZeroLengthPeriodsGiveRowsWithoutSteps) {
    const Outcome run = Consolidate(2, 5.0, {0.0, 0.2, 0.2});
    ASSERT_EQ(run.time.status, TimeStatus::Ok);
    ASSERT_EQ(run.time.rows.size(), 3u);
    EXPECT_EQ(run.time.rows[0].settlement, 0.0);
    EXPECT_NEAR(run.time.rows[1].settlement / run.final.total, 0.504088, kTolerance);
    EXPECT_EQ(run.time.rows[2].settlement, run.time.rows[1].settlement);
}

TEST(TimeSolution, RefusesAnEndlessSequenceOfSteps) {
    // An absurd consolidation coefficient would halve the first step without end.
    const double cv = 1e300;
    ConsolidationInput input = test::UniformLayer(20, 20.0, 10.0, {18, 1.0, 0.3, 0.05, cv, cv});
    SoilColumn column(input);
    ApplyLoadCase(column, test::SpecifiedStresses(20, 100.0, 0.0, 110.0, {3.15e7}));
    ComputeFinalSettlement(column);
    const TimeSolution time = SolveSettlementAgainstTime(column, {3.15e7}, {});
    EXPECT_EQ(time.status, TimeStatus::TooManySteps);
}

TEST(TimeSolution, RefusesASubLayerWithoutConsolidationCoefficient) {
    ConsolidationInput input = test::UniformLayer(3, 20.0, 3.0, {18, 1.0, 0.3, 0.05, 1e-7, 1e-7});
    input.materials.push_back({18, 1.0, 0.3, 0.05, 0.0, 0.0});
    input.materialCount = 2;
    input.subLayers[1].material = 2;
    SoilColumn column(input);
    ApplyLoadCase(column, test::SpecifiedStresses(3, 100.0, 0.0, 110.0, {1e6}));
    ComputeFinalSettlement(column);
    const TimeSolution time = SolveSettlementAgainstTime(column, {1e6}, {});
    EXPECT_EQ(time.status, TimeStatus::ZeroPermeability);
    EXPECT_EQ(time.subLayer, 2);
}

}  // namespace
}  // namespace lumarel
