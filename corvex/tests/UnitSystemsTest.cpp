#include <gtest/gtest.h>

#include "corvex/ProblemRecords.h"
#include "corvex/UnitSystems.h"

namespace corvex {
namespace {

TEST(UnitSystems, UserValuesReachTheEngineInCentimetresAndKilograms)
{
    CorvexProblem p;
    p.UnitSystem = 1;
    p.BendingPileData.Diameter = 0.5f;        // m
    p.BendingPileData.PileModulus = 3.0e7f;   // kPa
    p.BendingPileData.HorizontalLoad = 100.f; // kN
    p.BendingPileData.HeadMoment = 50.f;      // kN.m
    p.BendingPileData.InitialInertia = 0.003f;
    p.BendingPileData.FinalInertia = 0.006f;  // m4
    p.BendingPileData.InertiaStep = 7.f;
    ConvertUserToEngine(p);
    const BendingPileValues& e = p.BendingPileEngineData;
    EXPECT_FLOAT_EQ(e.Diameter, 50.f);               // 0.5 m x 100
    EXPECT_FLOAT_EQ(e.PileModulus, 3.0e5f);          // x 0.01
    EXPECT_FLOAT_EQ(e.HorizontalLoad, 10000.f);      // kN x 100 (the program's rounded factor)
    EXPECT_FLOAT_EQ(e.HeadMoment, 500000.f);         // kN.m x 10000
    EXPECT_FLOAT_EQ(e.InitialInertia, 300000.f);     // m4 x 1e8
    EXPECT_FLOAT_EQ(e.FinalInertia, 600000.f);
    EXPECT_FLOAT_EQ(e.InertiaStep, 7.f) << "copied in every system";

    // The engine copy shown in inches: 50 x 0.39370078740157477.
    p.UnitSystem = 2;
    ConvertEngineToUser(p);
    EXPECT_NEAR(p.BendingPileData.Diameter, 19.685039f, 1e-5);
    EXPECT_NEAR(p.BendingPileData.FinalInertia, 600000.0 / (2.54 * 2.54 * 2.54 * 2.54), 1e-2);
    EXPECT_NEAR(p.BendingPileData.HeadMoment, 500000.0 * 0.8691, 0.1);
}

TEST(UnitSystems, FactorsAndLabels)
{
    EXPECT_DOUBLE_EQ(ToEngine(2, Quantity::ReactionModulus), 0.028) << "1 pci is 0.028 kg/cm3";
    EXPECT_DOUBLE_EQ(ToEngine(2, Quantity::Pressure), 0.07);
    EXPECT_DOUBLE_EQ(ToEngine(2, Quantity::Force), 0.4536);
    EXPECT_DOUBLE_EQ(ToUser(2, Quantity::Moment), 0.8691);
    EXPECT_DOUBLE_EQ(ComputedMomentToUser(0), 1e-5) << "tonne-metres";
    EXPECT_STREQ(UnitLabel(1, Quantity::ReactionModulus), "kPa/m");
    EXPECT_STREQ(UnitLabel(2, Quantity::Moment), "p*in");
    EXPECT_STREQ(UnitSystemText(0), "kg  -  cm (KSI)");
}

TEST(RoundToDecimals, HalvesGoUp)
{
    EXPECT_EQ(RoundToDecimals(2.5, 0), 3.0);
    EXPECT_EQ(RoundToDecimals(-2.5, 0), -2.0);
    EXPECT_NEAR(RoundToDecimals(0.125, 2), 0.13, 1e-15);
}

}  // namespace
}  // namespace corvex
