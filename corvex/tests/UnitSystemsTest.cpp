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

#include "corvex/CarDocument.h"
#include "corvex/CommandLine.h"
#include "corvex/tests/CorvexTestSupport.h"

namespace corvex {
namespace {

TEST(Preferences, ChangingTheSystemConvertsTheShownValuesAndWritesTheUnitsFile)
{
    test::ScratchFolder folder;
    CorvexProblem p;
    p.UnitSystem = 1;
    p.BendingPileData.Diameter = 0.5f;
    ConvertUserToEngine(p);
    ASSERT_TRUE(ChangeUnitSystem(p, 1, folder.path()));
    EXPECT_FALSE(std::filesystem::exists(folder / kUnitsFileName)) << "the same system: nothing written";
    EXPECT_EQ(p.BendingPileData.Diameter, 0.5f);
    ASSERT_TRUE(ChangeUnitSystem(p, 2, folder.path()));
    EXPECT_EQ(folder.read(kUnitsFileName), "2\n");
    EXPECT_NEAR(p.BendingPileData.Diameter, 50 * 0.39370078740157477, 1e-5);
    folder.write("fichier", "x");
    const float shown = p.BendingPileData.Diameter;
    EXPECT_FALSE(ChangeUnitSystem(p, 0, folder / "fichier" / "dossier")) << "units file not writable";
    EXPECT_EQ(p.UnitSystem, 2);
    EXPECT_EQ(p.BendingPileData.Diameter, shown);
}

TEST(CommandLineOfCorvex, SwitchesAndFile)
{
    struct Case {
        std::vector<std::string> words;
        int mode;
        const char* file;
    };
    const Case cases[] = {
        {{"-Ostrel"}, kModeOstrel, ""},
        {{"/Nembra"}, kModeNembra, ""},
        {{"-ostrel"}, kModeNone, ""},
        {{"-Ostrel", "-Corvex"}, kModeCorvex, ""},
        {{"-Nembra", "p.car"}, kModeNembra, "p.car"},
        {{"/tmp/p.car"}, kModeNone, "/tmp/p.car"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.words);
        EXPECT_EQ(line.SwitchedMode(), c.mode) << c.words[0];
        EXPECT_EQ(line.File, c.file) << c.words[0];
    }
}

}  // namespace
}  // namespace corvex
