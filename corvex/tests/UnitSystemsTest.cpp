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
    // A moment is written as the sheets write it, in the dialogs too.
    EXPECT_STREQ(UnitLabel(0, Quantity::Moment), "kg.cm");
    EXPECT_STREQ(UnitLabel(1, Quantity::Moment), "kN.m");
    EXPECT_STREQ(UnitLabel(2, Quantity::Moment), "p.in");
    EXPECT_STREQ(UnitSystemText(0), "kg  -  cm (KSI)");
}

// Every factor of the three systems, both ways, against the table of units: a length in inches
// is 2.54 cm, an inertia in in4 is 2.54^4 = 41.62314256 cm4, a moment in p.in is
// 1.1506155793349442 kg.cm; the reciprocals are the program's own rounded constants.
TEST(UnitSystems, EveryFactorOfEverySystem)
{
    struct Row {
        Quantity quantity;
        double toEngine[3];
        double toUser[3];
    };
    const Row rows[] = {
        {Quantity::Length, {1, 100, 2.54}, {1, 0.01, 0.39370078740157477}},
        {Quantity::ReactionModulus, {1, 0.0001, 0.028}, {1, 10000, 35.714285714285715}},
        {Quantity::Pressure, {1, 0.01, 0.07}, {1, 100, 14.285714285714285}},
        {Quantity::Force, {1, 100, 0.4536}, {1, 0.01, 2.204585537918871}},
        {Quantity::Moment, {1, 10000, 1.1506155793349442}, {1, 0.0001, 0.8691}},
        {Quantity::Inertia, {1, 1e8, 41.62314256}, {1, 1e-8, 0.0240250961002883}},
    };
    for (const Row& r : rows)
        for (int system = 0; system < 3; ++system) {
            EXPECT_NEAR(ToEngine(system, r.quantity), r.toEngine[system], 1e-12 * r.toEngine[system])
                << static_cast<int>(r.quantity) << " in system " << system;
            EXPECT_NEAR(ToUser(system, r.quantity), r.toUser[system], 1e-12 * r.toUser[system])
                << static_cast<int>(r.quantity) << " in system " << system;
        }
    // The computed moment along the pile: t.m, kN.m, p.in.
    EXPECT_DOUBLE_EQ(ComputedMomentToUser(1), 0.0001);
    EXPECT_DOUBLE_EQ(ComputedMomentToUser(2), 0.8691);
    EXPECT_DOUBLE_EQ(ComputedMomentToEngine(0), 1e5);
    EXPECT_DOUBLE_EQ(ComputedMomentToEngine(2), 1.1506155793349442);
}

// The ten values and the six station arrays of a problem go to the engine's centimetres and
// kilograms and come back, each with its own quantity's factor. Expected engine values by hand.
TEST(UnitSystems, RecordsAndStationArraysConvertWithTheirOwnQuantity)
{
    struct Case {
        int system;
        float user[10];    // D, Ep, H, V, M0, L, spacing, I1, I2, tenth
        float engine[10];
        float userStation[6];    // depth, Kh, pu, Y, displacement, computed moment
        float engineStation[6];
    };
    const Case cases[] = {
        // in, psi, p, p.in, in4: 10 in = 25.4 cm, 1000 psi = 70 kg/cm2, 100 p = 45.36 kg,
        // 50 p.in = 57.53077896674721 kg.cm, 400 in = 1016 cm, 100 in4 = 4162.314256 cm4.
        // Station: 12 in = 30.48 cm, 50 pci = 1.4 kg/cm3, 100 psi = 7 kg/cm2, 0.5 in = 1.27 cm,
        // 0.25 in = 0.635 cm, 1000 p.in = 1150.6155793349442 kg.cm.
        {2,
         {10, 1000, 100, 200, 50, 400, 12, 100, 200, 3},
         {25.4f, 70, 45.36f, 90.72f, 57.53077896674721f, 1016, 30.48f, 4162.314256f, 8324.628512f, 3},
         {12, 50, 100, 0.5f, 0.25f, 1000},
         {30.48f, 1.4f, 7, 1.27f, 0.635f, 1150.6155793349442f}},
        // m, kPa, kN, kN.m, m4: 0.8 m = 80 cm, 3e7 kPa = 3e5 kg/cm2, 10 kN = 1000 kg, 5 kN.m =
        // 50000 kg.cm, 0.02 m4 = 2e6 cm4. Station: 2.5 m, 5000 kPa/m = 0.5 kg/cm3, 200 kPa =
        // 2 kg/cm2, 0.03 m = 3 cm, 0.01 m = 1 cm, 10 kN.m = 1e5 kg.cm.
        {1,
         {0.8f, 3e7f, 10, 20, 5, 15, 0.5f, 0.02f, 0.01f, 3},
         {80, 3e5f, 1000, 2000, 50000, 1500, 50, 2e6f, 1e6f, 3},
         {2.5f, 5000, 200, 0.03f, 0.01f, 10},
         {250, 0.5f, 2, 3, 1, 1e5f}},
    };
    for (const Case& c : cases) {
        CorvexProblem p;
        p.UnitSystem = c.system;
        BendingPileValues& u = p.BendingPileData;
        float* user[10] = {&u.Diameter,   &u.PileModulus,    &u.HorizontalLoad, &u.VerticalLoad, &u.HeadMoment,
                           &u.PileLength, &u.StationSpacing, &u.InitialInertia, &u.FinalInertia, &u.InertiaStep};
        for (int k = 0; k < 10; ++k) *user[k] = c.user[k];
        p.Stations.StationCount = 2;
        StationArrays& su = p.Stations.User;
        std::array<float, kMaxStations>* columns[6] = {&su.Depth, &su.Kh, &su.Pu, &su.Y, &su.Displacement, &su.Moment};
        for (int k = 0; k < 6; ++k) (*columns[k])[1] = c.userStation[k];
        ConvertUserToEngine(p);
        const BendingPileValues& e = p.BendingPileEngineData;
        const float engine[10] = {e.Diameter,   e.PileModulus,    e.HorizontalLoad, e.VerticalLoad, e.HeadMoment,
                                  e.PileLength, e.StationSpacing, e.InitialInertia, e.FinalInertia, e.InertiaStep};
        for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(engine[k], c.engine[k]) << "value " << k << ", system " << c.system;
        const StationArrays& se = p.Stations.Engine;
        const std::array<float, kMaxStations>* engineColumns[6] = {&se.Depth, &se.Kh, &se.Pu, &se.Y, &se.Displacement,
                                                                   &se.Moment};
        for (int k = 0; k < 6; ++k)
            EXPECT_FLOAT_EQ((*engineColumns[k])[1], c.engineStation[k]) << "station column " << k << ", system " << c.system;

        // Back from the engine copies, the user values come again (the reciprocals are rounded
        // constants: a few units of the last place).
        CorvexProblem back;
        back.UnitSystem = c.system;
        back.BendingPileEngineData = p.BendingPileEngineData;
        back.Stations = p.Stations;
        back.Stations.User = {};
        ConvertEngineToUser(back);
        EXPECT_NEAR(back.BendingPileData.Diameter, c.user[0], 1e-5 * c.user[0]);
        EXPECT_NEAR(back.BendingPileData.FinalInertia, c.user[8], 1e-5 * c.user[8]);
        EXPECT_NEAR(back.BendingPileData.HeadMoment, c.user[4], 1e-4 * c.user[4]);
        EXPECT_EQ(back.BendingPileData.InertiaStep, c.user[9]);
        const StationArrays& sb = back.Stations.User;
        const std::array<float, kMaxStations>* backColumns[6] = {&sb.Depth, &sb.Kh, &sb.Pu, &sb.Y, &sb.Displacement,
                                                                 &sb.Moment};
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR((*backColumns[k])[1], c.userStation[k], 1e-4 * c.userStation[k])
                << "station column " << k << " back, system " << c.system;
    }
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
