/*
 * Checks the calculation settings: which partial and model factors take effect, times turned into
 * seconds, sorting of result points and times, the iso colour ramp, the key lines of the method
 * flags, copying, and series parameters recognised by their text. A last test, on the project,
 * checks which sounding a calculation mode selects. Most tests run a table of cases, each on a
 * freshly built object, so no setting carries over from one case to the next. The text tables and
 * the program folder are globals, however, so a test that depends on them sets them up itself.
 */
#include "tarvane/model/ConfigSortie.h"

#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/tests/TempFolder.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ModeRules.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/TextMatching.h"
#include "tarvane/model/TextTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Partial factors of NF P 94-262 when nothing is imposed, against the reset values of the stored ones
// (they differ for gamma b accidental, gamma s durable and seismic, gamma s;t seismic).
TEST(ConfigSortie, PartialFactorsEffectiveDefaultOrStoredWhenImposed)
{
    // Pointers to members let one loop drive all the factors. The reset and default values are
    // kept apart because they can differ: gamma b accidental is stored as 1.1, yet 1.0 takes
    // effect until factors are imposed.
    struct Case {
        double (CConfigSortie::*effective)() const;
        double (CConfigSortie::*stored)() const;
        void (CConfigSortie::*set)(double);
        double storedReset;
        double defaultValue;
        const char* name;
    };
    const Case cases[] = {
        {&CConfigSortie::GetGammaRd2Compression, &CConfigSortie::GetStoredGammaRd2Compression, &CConfigSortie::SetGammaRd2Compression, 1.1, 1.1, "gR;d2 compression"},
        {&CConfigSortie::GetGammaRd2Traction, &CConfigSortie::GetStoredGammaRd2Traction, &CConfigSortie::SetGammaRd2Traction, 1.1, 1.1, "gR;d2 traction"},
        {&CConfigSortie::GetGammaBDurable, &CConfigSortie::GetStoredGammaBDurable, &CConfigSortie::SetGammaBDurable, 1.1, 1.1, "gb durable"},
        {&CConfigSortie::GetGammaBAccidental, &CConfigSortie::GetStoredGammaBAccidental, &CConfigSortie::SetGammaBAccidental, 1.1, 1.0, "gb accidental"},
        {&CConfigSortie::GetGammaBSeismic, &CConfigSortie::GetStoredGammaBSeismic, &CConfigSortie::SetGammaBSeismic, 1.1, 1.1, "gb seismic"},
        {&CConfigSortie::GetGammaSDurable, &CConfigSortie::GetStoredGammaSDurable, &CConfigSortie::SetGammaSDurable, 1.0, 1.1, "gs durable"},
        {&CConfigSortie::GetGammaSAccidental, &CConfigSortie::GetStoredGammaSAccidental, &CConfigSortie::SetGammaSAccidental, 1.0, 1.0, "gs accidental"},
        {&CConfigSortie::GetGammaSSeismic, &CConfigSortie::GetStoredGammaSSeismic, &CConfigSortie::SetGammaSSeismic, 1.0, 1.1, "gs seismic"},
        {&CConfigSortie::GetGammaStDurable, &CConfigSortie::GetStoredGammaStDurable, &CConfigSortie::SetGammaStDurable, 1.15, 1.15, "gs;t durable"},
        {&CConfigSortie::GetGammaStAccidental, &CConfigSortie::GetStoredGammaStAccidental, &CConfigSortie::SetGammaStAccidental, 1.05, 1.05, "gs;t accidental"},
        {&CConfigSortie::GetGammaStSeismic, &CConfigSortie::GetStoredGammaStSeismic, &CConfigSortie::SetGammaStSeismic, 1.05, 1.15, "gs;t seismic"},
        {&CConfigSortie::GetGammaCrCharacteristic, &CConfigSortie::GetStoredGammaCrCharacteristic, &CConfigSortie::SetGammaCrCharacteristic, 0.9, 0.9, "gcr characteristic"},
        {&CConfigSortie::GetGammaCrQuasiPermanent, &CConfigSortie::GetStoredGammaCrQuasiPermanent, &CConfigSortie::SetGammaCrQuasiPermanent, 1.1, 1.1, "gcr quasi-permanent"},
        {&CConfigSortie::GetGammaCrtCharacteristic, &CConfigSortie::GetStoredGammaCrtCharacteristic, &CConfigSortie::SetGammaCrtCharacteristic, 1.1, 1.1, "gcr;t characteristic"},
        {&CConfigSortie::GetGammaCrtQuasiPermanent, &CConfigSortie::GetStoredGammaCrtQuasiPermanent, &CConfigSortie::SetGammaCrtQuasiPermanent, 1.5, 1.5, "gcr;t quasi-permanent"},
    };
    for (const Case& c : cases) {
        // A new object for each case, since bImposePartialFactors switches every factor at once
        // and would otherwise stay on for the next case.
        CConfigSortie config;
        EXPECT_DOUBLE_EQ((config.*c.stored)(), c.storedReset) << c.name;
        EXPECT_DOUBLE_EQ((config.*c.effective)(), c.defaultValue) << c.name << ": not imposed";
        (config.*c.set)(2.25);
        // The setter has just stored 2.25, a value no row uses as a default, so an answer taken
        // from the stored value too early would show.
        EXPECT_DOUBLE_EQ((config.*c.effective)(), c.defaultValue) << c.name << ": a stored value is ignored until imposed";
        config.bImposePartialFactors = true;
        EXPECT_DOUBLE_EQ((config.*c.effective)(), 2.25) << c.name << ": imposed";
    }
}

// Model factor gamma R;d1 by test kind, NF P 94-262 pile type (P = 0..8, 10..13, 15) and soil code.
TEST(ConfigSortie, GammaRd1ByTestPileTypeAndSoil)
{
    // compression and traction are the factors expected while nothing is imposed; S marks a
    // combination the table does not cover, where the getter falls back to the stored value.
    struct Case { int testKind, pileType, soil; double compression, traction; const char* why; };
    const double S = -1.0; // the stored value (2.0 after Init)
    const Case cases[] = {
        {0, 3, 4, 1.4, 1.7, "pressuremeter, type in P, soil 4"},
        {0, 15, 1, 1.15, 1.4, "pressuremeter, type in P, other soil"},
        {0, 20, 7, 1.15, 1.2, "pressuremeter, type 20, any soil"},
        {0, 9, 6, 1.4, 1.7, "pressuremeter, other type, soil 6"},
        {0, 14, 5, 2.0, 2.0, "pressuremeter, other type, soil 5"},
        {0, 9, 7, S, S, "pressuremeter, other type, soil outside the table"},
        {1, 3, 4, 1.45, 1.75, "static penetrometer, type 3, soil 4"},
        {1, 10, 2, 1.18, 1.45, "static penetrometer, type in P, other soil"},
        {1, 20, 0, 1.15, 1.2, "static penetrometer, type 20"},
        {1, 9, 3, 1.45, 1.75, "static penetrometer, other type, soil 3"},
        {1, 9, 5, 2.0, 2.0, "static penetrometer, type 9, soil 5"},
        {1, 9, 7, S, S, "static penetrometer, type 9, soil 7"},
        {2, 3, 4, S, S, "SPT: the stored value whatever the codes"},
    };
    for (const Case& c : cases) {
        CConfigSortie config;
        config.g_testKind = c.testKind;
        // 1.9 and 2.1 differ from each other and from every factor in the table, the reset value
        // 2.0 included, so a result tells whether it came from the table or from the stored value,
        // and from which of the two.
        config.SetGammaRd1Compression(1.9);
        config.SetGammaRd1Traction(2.1);
        EXPECT_DOUBLE_EQ(config.GetGammaRd1Compression(c.pileType, c.soil), c.compression == S ? 1.9 : c.compression) << c.why;
        EXPECT_DOUBLE_EQ(config.GetGammaRd1Traction(c.pileType, c.soil), c.traction == S ? 2.1 : c.traction) << c.why;
        config.bImposePartialFactors = true;
        // Imposing beats the table even where it has an entry: pressuremeter, type 3, soil 4 gives
        // 1.4 before the flag is set and 1.9 after.
        EXPECT_DOUBLE_EQ(config.GetGammaRd1Compression(c.pileType, c.soil), 1.9) << c.why << ", imposed";
    }
}

// The unit codes are not shared between settings: 3 means months for the time step but days for
// the start of secondary consolidation, and days are code 2 for result times. A code must be read
// with the conversion of its own setting.
TEST(ConfigSortie, TimeSettingsInSeconds)
{
    CConfigSortie config;
    // A new object holds a step of one year: 366 * 86400 = 31622400 s.
    EXPECT_DOUBLE_EQ(config.GetTimeStepSeconds(), 31622400.0) << "one year of 366 days";
    config.dTimeStep = 2.0;
    config.nTimeStepUnit = 3;
    // 2 * 30.5 * 86400 = 5270400 s.
    EXPECT_DOUBLE_EQ(config.GetTimeStepSeconds(), 5270400.0) << "two months of 30.5 days";
    config.nTimeStepUnit = 9;
    EXPECT_DOUBLE_EQ(config.GetTimeStepSeconds(), 0.0) << "unknown unit";
    config.dTimeStep = -1.0;
    config.nTimeStepUnit = 1;
    // The unit is moved off the unknown code 9 first, so that this zero comes from the sign of the
    // step alone.
    EXPECT_DOUBLE_EQ(config.GetTimeStepSeconds(), 0.0) << "negative step";

    // The start of secondary consolidation can be given as a degree or as a time; with a degree
    // there is no time to convert and the answer is 0.
    EXPECT_DOUBLE_EQ(config.GetSecondaryStartTimeSeconds(), 0.0) << "95 is a degree of consolidation";
    config.dSecondaryStart = 3.0;
    config.nSecondaryStartUnit = 3; // days
    EXPECT_DOUBLE_EQ(config.GetSecondaryStartTimeSeconds(), 259200.0);

    config.vResultTimes = {1.5, 30.0};
    config.vResultTimeUnits = {2, 1};
    // 1.5 days * 86400 = 129600 s; below, 30 hours * 3600 = 108000 s. Indexes on either side of
    // the list, -1 and 2, give 0 instead of reading outside it.
    EXPECT_DOUBLE_EQ(config.GetResultTimeSeconds(0), 129600.0);
    EXPECT_DOUBLE_EQ(config.GetResultTimeSeconds(1), 108000.0);
    EXPECT_DOUBLE_EQ(config.GetResultTimeSeconds(-1), 0.0);
    EXPECT_DOUBLE_EQ(config.GetResultTimeSeconds(2), 0.0);
}

TEST(ConfigSortie, FormatResultTimeUsesTheUnitText)
{
    // Each line is a text id followed by the format for one unit: code 2 uses text 37032 and code
    // 4 uses 37034. The table is a global and stays loaded after this test.
    LoadLanguageTableFromLines(g_TableTextesInterface, {"37032 %g jours", "37034 %g ans"});
    CConfigSortie config;
    config.vResultTimes = {2.5, 10.0, 3.0};
    config.vResultTimeUnits = {2, 4, 7};
    // %g drops trailing zeros, so 10.0 years reads "10 ans" while 2.5 keeps its decimal.
    EXPECT_EQ(config.FormatResultTime(0), "2.5 jours");
    EXPECT_EQ(config.FormatResultTime(1), "10 ans");
    EXPECT_EQ(config.FormatResultTime(2), "") << "unit code 7 has no text";
    EXPECT_EQ(config.FormatResultTime(3), "") << "no such time";
}

// Both sorts must be stable: entries that compare equal stay in the order they were entered.
TEST(ConfigSortie, SortsResultPointsAndTimesStably)
{
    CConfigSortie config;
    config.vResultPoints = {CPointReel(1, 2), CPointReel(0, 2), CPointReel(5, 1), CPointReel(0, 2, 7)};
    config.SortResultPoints();
    // dY decides first and dX second, so (5, 1) leads despite having the largest X. dZ is not
    // compared: the two points at (0, 2) tie, and the one with Z = 7 stays second because it was
    // entered second.
    const double expected[][3] = {{5, 1, 0}, {0, 2, 0}, {0, 2, 7}, {1, 2, 0}};
    ASSERT_EQ(config.vResultPoints.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(config.vResultPoints[i].dX, expected[i][0]) << i;
        EXPECT_EQ(config.vResultPoints[i].dY, expected[i][1]) << i;
        EXPECT_EQ(config.vResultPoints[i].dZ, expected[i][2]) << i << ": equal points keep their order";
    }

    // 2 days, 1 year, 30 hours, 48 hours -> 30 hours, 2 days, 48 hours (same duration, kept after), 1 year
    config.vResultTimes = {2.0, 1.0, 30.0, 48.0};
    config.vResultTimeUnits = {2, 4, 1, 1};
    // Values are compared as durations, not as numbers: 2 days and 48 hours are both 172800 s and
    // tie, while 30 hours is 108000 s and comes first although 30 is greater than 2.
    config.SortResultTimes();
    EXPECT_EQ(config.vResultTimes, (std::vector<double>{30.0, 2.0, 48.0, 1.0}));
    // The units must move with their times; if only the times were sorted, 30 would be read with
    // the unit of another entry.
    EXPECT_EQ(config.vResultTimeUnits, (std::vector<int>{1, 2, 1, 4}));
}

// The default ramp has 21 entries with green at 0, yellow at 10 and red at 20; entries between two
// stops are interpolated channel by channel and truncated.
TEST(ConfigSortie, DefaultIsoRampRunsGreenYellowRed)
{
    CConfigSortie config;
    EXPECT_TRUE(config.BuildIsoColourRamp());
    // Stops the test here if the size is wrong, as the lines below index up to entry 20.
    ASSERT_EQ(config.vIsoColourTable.size(), 21u);
    // Channels 0x00BBGGRR. Entry 5: red 0 - 5 * (0 - 255) / 10 = 127.5 -> 127, green 255.
    // Entry 15: green 255 - 5 * (255 - 0) / 10 = 127.5 -> 127, red 255.
    EXPECT_EQ(config.vIsoColourTable[0], 0x0000FF00u);
    EXPECT_EQ(config.vIsoColourTable[5], 0x0000FF7Fu);
    EXPECT_EQ(config.vIsoColourTable[10], 0x0000FFFFu);
    EXPECT_EQ(config.vIsoColourTable[15], 0x00007FFFu);
    EXPECT_EQ(config.vIsoColourTable[20], 0x000000FFu);
    // Entry 3 between green and yellow: red 0 + 3 * 25.5 = 76.5 -> 76 (0x4C).
    EXPECT_EQ(config.vIsoColourTable[3], 0x0000FF4Cu);
}

// A ramp that cannot be built makes BuildIsoColourRamp return false, show one warning and put the
// default ramp into the settings themselves, so the table has 21 usable entries either way.
TEST(ConfigSortie, UnsafeIsoRampFallsBackToTheDefaultWithAWarning)
{
    struct Case { int steps; std::vector<int> positions; std::vector<std::uint32_t> colours; const char* why; };
    // In the case of 5000 steps the positions 0 and 4999 fit such a table, so the count alone
    // causes the refusal. In the last case steps and positions are those of the default ramp, and
    // only the missing third colour is wrong.
    const Case cases[] = {
        {21, {0, 10, 30}, {0x00FF00, 0x00FFFF, 0x0000FF}, "position beyond the table"},
        {21, {0, 10, 10}, {0x00FF00, 0x00FFFF, 0x0000FF}, "equal positions would divide by zero"},
        {21, {0, 12, 5}, {0x00FF00, 0x00FFFF, 0x0000FF}, "positions going back"},
        {21, {-1, 10}, {0x00FF00, 0x0000FF}, "negative position"},
        {1, {0, 0}, {0x00FF00, 0x0000FF}, "a single step"},
        {5000, {0, 4999}, {0x00FF00, 0x0000FF}, "absurd step count"},
        {21, {0, 10, 20}, {0x00FF00, 0x0000FF}, "fewer colours than positions"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that the ids compared below are those of this case
        // only.
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CConfigSortie config;
        config.nIsoSteps = c.steps;
        config.vIsoPositions = c.positions;
        config.vIsoColours = c.colours;
        EXPECT_FALSE(config.BuildIsoColourRamp()) << c.why;
        // Exactly one message is expected, whichever rule the ramp breaks.
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{39210}) << c.why;
        // The refused steps and positions are overwritten, not just passed over, so the settings
        // agree with the table that was built.
        EXPECT_EQ(config.nIsoSteps, 21) << c.why;
        EXPECT_EQ(config.vIsoPositions, (std::vector<int>{0, 10, 20})) << c.why;
        ASSERT_EQ(config.vIsoColourTable.size(), 21u) << c.why;
        // Yellow in the middle shows that the colours were replaced too: none of the cases with
        // two colours contains it.
        EXPECT_EQ(config.vIsoColourTable[10], 0x0000FFFFu) << c.why;
    }

    // A valid ramp of the user's is kept.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CConfigSortie config;
    // Three steps with stops at 0 and 2 leave one entry to interpolate: 255 / 2 = 127.5 in each
    // channel, truncated to 127 (0x7F).
    config.nIsoSteps = 3;
    config.vIsoPositions = {0, 2};
    config.vIsoColours = {0x000000, 0xFFFFFF};
    EXPECT_TRUE(config.BuildIsoColourRamp());
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(config.vIsoColourTable, (std::vector<std::uint32_t>{0x000000, 0x7F7F7F, 0xFFFFFF}));
}

// The methods section names the flags that are off and the seismic check that is on; read back after
// Init it gives the same flags, "no seismic check" included.
TEST(ConfigSortie, MethodFlagsSurviveTheirKeyLines)
{
    // A flag added to or removed from the list changes this count and the one below.
    EXPECT_EQ(CConfigSortie::MethodFlagKeys().size(), 62u);
    std::set<std::string> keys;
    for (const auto& k : CConfigSortie::MethodFlagKeys())
        keys.insert(k.key);
    // The set drops repeated keys, so an equal count proves uniqueness. A line is matched to its
    // flag by key, and two flags sharing one could not be told apart when read back.
    EXPECT_EQ(keys.size(), 62u) << "keys are unique";

    // The three seismic checks, set separately so that each is tried alone; the last case has none
    // of them on.
    struct Case { bool nf, pseudo, cnjog; const char* why; };
    const Case cases[] = {
        {true, false, false, "NF EN 1998-5 (the reset value)"},
        {false, true, false, "pseudo-static"},
        {false, false, true, "the third check"},
        {false, false, false, "no seismic check at all"},
    };
    for (const Case& c : cases) {
        CConfigSortie saved;
        saved.bCpSemPressioSeismeNFEN19985 = c.nf;
        saved.bCpSemPressioSeismePseudoStatique = c.pseudo;
        saved.bCpSemPressioSeismeCNJOG = c.cnjog;
        // Three ordinary flags are turned off as well, so that every case mixes their lines with
        // the seismic one.
        saved.bCpSemPressioDTU = false;
        saved.bCpSemPenetroStatBowles = false;
        saved.bTassPressioRadFHWA = false;

        CConfigSortie read;
        // Init must come before the lines: they name only some of the flags, and a flag without a
        // line keeps the value it has here.
        read.Init();
        for (const std::string& line : saved.GetMethodKeyLines())
            EXPECT_TRUE(read.ApplyMethodKeyLine(line)) << line;
        for (const auto& k : CConfigSortie::MethodFlagKeys())
            EXPECT_EQ(read.*k.flag, saved.*k.flag) << c.why << ": " << k.key;
    }

    CConfigSortie config;
    // An unknown key and a section heading are both refused with false, which lets a caller tell
    // that a line is not a method flag.
    EXPECT_FALSE(config.ApplyMethodKeyLine("bSomethingElse"));
    EXPECT_FALSE(config.ApplyMethodKeyLine("#CFGTASSREMB"));
    EXPECT_TRUE(config.bCpSemPressioFasc62);
    // What an older writer leaves for "all three off": no seismic line, so the reset value stays.
    EXPECT_TRUE(config.bCpSemPressioSeismeNFEN19985);
}

// The configuration dialogs work on a copy and assign it back; the preview saves one and restores it.
TEST(ConfigSortie, CopyAndAssignmentKeepEveryMember)
{
    // Every flag is flipped away from its initial value, so that a flag left out of the copy shows
    // as a difference. The other members get recognisable values for the same purpose; a member
    // added to the class needs a line here and one in the check below.
    CConfigSortie a;
    for (const auto& k : CConfigSortie::MethodFlagKeys())
        a.*k.flag = !(a.*k.flag);
    a.dGammaRd1Compression = 1.3;
    a.dGammaCrtQuasiPermanent = 1.7;
    a.dSeriesTableStep = 0.25;
    a.g_testKind = 1;
    a.g_calcKind = 2;
    a.nSettlementMethod = 11;
    a.g_standard = 10;
    a.g_foundationKind = 4;
    a.nRefStressMethod = 1;
    a.sSeriesParam1 = "B";
    a.sSeriesParam2 = "Q";
    a.nSeriesParam1 = 1629;
    a.nSeriesParam2 = 1633;
    a.bSeriesParam2 = true;
    a.bSeriesEachSounding = true;
    a.dSeriesMin1 = 1;
    a.dSeriesMin2 = 2;
    a.dSeriesMax1 = 3;
    a.dSeriesMax2 = 4;
    a.dSeriesStep2 = 0.5;
    a.nMaxIterations = 12;
    a.nSeriesCurve = 3;
    a.nLoadCaseShown = 2;
    a.vResultPoints = {CPointReel(1, 2, 3)};
    a.vResultTimes = {7.0};
    a.nEmbankmentCorrection = 2;
    a.vResultTimeUnits = {3};
    a.dSecondaryStart = 2.0;
    a.nSecondaryStartUnit = 5;
    a.vConsolidationTargets = {50.0, 2.0};
    a.vConsolidationTargetKinds = {1, 0};
    a.dIntegrationDepth = 12.5;
    a.nOedometricLayers = 30;
    a.nSettlementLayers = 80;
    a.dTimeStep = 0.5;
    a.nTimeStepUnit = 2;
    a.nIsoGridX = 20;
    a.nIsoGridY = 30;
    a.vIsoColours = {1u, 2u};
    a.vIsoPositions = {0, 4};
    // Filled in by hand to suit 5 steps with stops at 0 and 4, without interpolation. A copy must
    // carry the table as it stands; rebuilding it from colours and positions would give other
    // values between the stops.
    a.vIsoColourTable = {1u, 1u, 1u, 2u, 2u};
    a.nIsoSteps = 5;
    a.bImposePartialFactors = true;

    // Flags are compared with those of a, the other members with literals, so a change made to a
    // by mistake would show as well. The second argument names the way of copying in each failure
    // message.
    auto check = [&a](const CConfigSortie& b, const char* how) {
        for (const auto& k : CConfigSortie::MethodFlagKeys())
            EXPECT_EQ(b.*k.flag, a.*k.flag) << how << ": " << k.key;
        EXPECT_EQ(b.dGammaRd1Compression, 1.3) << how;
        EXPECT_EQ(b.dGammaCrtQuasiPermanent, 1.7) << how;
        EXPECT_EQ(b.dSeriesTableStep, 0.25) << how;
        EXPECT_EQ(b.g_testKind, 1) << how;
        EXPECT_EQ(b.g_calcKind, 2) << how;
        EXPECT_EQ(b.nSettlementMethod, 11) << how;
        EXPECT_EQ(b.g_standard, 10) << how;
        EXPECT_EQ(b.g_foundationKind, 4) << how;
        EXPECT_EQ(b.nRefStressMethod, 1) << how;
        EXPECT_EQ(b.sSeriesParam1, "B") << how;
        EXPECT_EQ(b.sSeriesParam2, "Q") << how;
        EXPECT_EQ(b.nSeriesParam1, 1629) << how;
        EXPECT_EQ(b.nSeriesParam2, 1633) << how;
        EXPECT_TRUE(b.bSeriesParam2 && b.bSeriesEachSounding) << how;
        // Packs four bounds into one number, 1 + 10 * 2 + 100 * 3 + 1000 * 4 = 4321, so a missing
        // or swapped bound changes a digit.
        EXPECT_DOUBLE_EQ(b.dSeriesMin1 + 10 * b.dSeriesMin2 + 100 * b.dSeriesMax1 + 1000 * b.dSeriesMax2, 4321.0) << how;
        EXPECT_EQ(b.dSeriesStep2, 0.5) << how;
        EXPECT_EQ(b.nMaxIterations, 12) << how;
        EXPECT_EQ(b.nSeriesCurve, 3) << how;
        EXPECT_EQ(b.nLoadCaseShown, 2) << how;
        // Guards the access to element 0 below. A failed ASSERT leaves only this lambda, so the
        // test itself goes on with the next way of copying.
        ASSERT_EQ(b.vResultPoints.size(), 1u) << how;
        EXPECT_EQ(b.vResultPoints[0].dZ, 3.0) << how;
        EXPECT_EQ(b.vResultTimes, std::vector<double>{7.0}) << how;
        EXPECT_EQ(b.nEmbankmentCorrection, 2) << how;
        EXPECT_EQ(b.vResultTimeUnits, std::vector<int>{3}) << how;
        EXPECT_EQ(b.dSecondaryStart, 2.0) << how;
        EXPECT_EQ(b.nSecondaryStartUnit, 5) << how;
        EXPECT_EQ(b.vConsolidationTargets, (std::vector<double>{50.0, 2.0})) << how;
        EXPECT_EQ(b.vConsolidationTargetKinds, (std::vector<int>{1, 0})) << how;
        EXPECT_EQ(b.dIntegrationDepth, 12.5) << how;
        EXPECT_EQ(b.nOedometricLayers, 30) << how;
        EXPECT_EQ(b.nSettlementLayers, 80) << how;
        EXPECT_EQ(b.dTimeStep, 0.5) << how;
        EXPECT_EQ(b.nTimeStepUnit, 2) << how;
        EXPECT_EQ(b.nIsoGridX, 20) << how;
        EXPECT_EQ(b.nIsoGridY, 30) << how;
        EXPECT_EQ(b.vIsoColours, (std::vector<std::uint32_t>{1u, 2u})) << how;
        EXPECT_EQ(b.vIsoPositions, (std::vector<int>{0, 4})) << how;
        EXPECT_EQ(b.vIsoColourTable, (std::vector<std::uint32_t>{1u, 1u, 1u, 2u, 2u})) << how;
        EXPECT_EQ(b.nIsoSteps, 5) << how;
        EXPECT_TRUE(b.bImposePartialFactors) << how;
    };
    const CConfigSortie copied(a);
    check(copied, "copy construction");
    CConfigSortie assigned;
    assigned = a;
    check(assigned, "assignment");

    // Init is tried on an object full of other values, where it has to undo them: the first
    // seismic check comes back on, the other two go off, and the lists of points and colours are
    // emptied.
    assigned.Init();
    EXPECT_TRUE(assigned.bCpSemPressioSeismeNFEN19985);
    EXPECT_FALSE(assigned.bCpSemPressioSeismePseudoStatique || assigned.bCpSemPressioSeismeCNJOG);
    EXPECT_TRUE(assigned.vResultPoints.empty() && assigned.vIsoColourTable.empty());
    // The test kind was 1 in the copied settings, and 6 is the reset value.
    EXPECT_EQ(assigned.g_testKind, 6);
    EXPECT_EQ(assigned.nSeriesParam1, 0);
}

// A series parameter stored as the text of the language the project was saved in is recognised in
// any of the four languages.
TEST(ConfigSortie, SeriesParameterReadFromAnyLanguage)
{
    platform::testing::TempFolder folder;
    std::filesystem::create_directories(folder / "Lang");
    // The texts are written as UTF-16 little-endian, so the accented letter in the German file
    // also goes through the encoding and back.
    const platform::TextFileFormat format{platform::TextEncoding::Utf16Le, true, platform::LineEnd::CrLf};
    // The same two ids appear in all four files, each with the text of its language; matching
    // leads from any of the texts back to the id.
    ASSERT_TRUE(platform::WriteTextLines(folder.Path() / "Lang" / "FR.lng", {"1628 Longueur du pieu", "1629 Largeur"}, format));
    ASSERT_TRUE(platform::WriteTextLines(folder.Path() / "Lang" / "EN.lng", {"1628 Pile length", "1629 Width"}, format));
    ASSERT_TRUE(platform::WriteTextLines(folder.Path() / "Lang" / "ES.lng", {"1628 Longitud del pilote", "1629 Anchura"}, format));
    ASSERT_TRUE(platform::WriteTextLines(folder.Path() / "Lang" / "DE.lng", {"1628 Pfahllänge", "1629 Breite"}, format));
    // The folder is set before the matching tables are reset, so that the texts are looked up in
    // these files and not in tables left from another folder.
    g_programFolder = folder.Path();
    ResetTextMatchingTables();

    struct Case { const char* stored; int code; };
    // "Profondeur" is in none of the four files and the empty text names nothing, so both give
    // code 0.
    const Case cases[] = {
        {"Longueur du pieu", 1628}, {"Pile length", 1628}, {"Pfahllänge", 1628}, {"Anchura", 1629},
        {"Breite", 1629}, {"Profondeur", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        CConfigSortie config;
        config.SetSeriesParam1FromText(c.stored);
        config.SetSeriesParam2FromText(c.stored);
        EXPECT_EQ(config.nSeriesParam1, c.code) << c.stored;
        EXPECT_EQ(config.nSeriesParam2, c.code) << c.stored;
        // This holds for an unrecognised text too: "Profondeur" is kept although its code is 0, so
        // the wording of the file is not lost.
        EXPECT_EQ(config.sSeriesParam1, c.stored) << "the file's text is kept as read";
    }

    // Choosing by code shows the text of the interface language.
    LoadLanguageTableFromLines(g_TableTextesInterface, {"1629 Largeur"});
    // Here the direction is reversed: the code is given and the text comes from the interface
    // table just loaded, not from the four language files.
    CConfigSortie config;
    config.SetSeriesParam1(1629);
    EXPECT_EQ(config.sSeriesParam1, "Largeur");
    EXPECT_EQ(config.nSeriesParam1, 1629);

    // Both are shared by the whole process, and the temporary folder goes away with this test, so
    // later tests must not go on matching against it.
    g_programFolder.clear();
    ResetTextMatchingTables();
}

} // namespace

// The mode's sounding: the oedometric mode reads the first of its own soundings, kept apart, while
// the footing's pressuremeter mode reads the current sounding of the first store kind.
TEST(ModeRules, TheOedometricModeAndTheFootingPressuremeterStoreAreToldApart)
{
    // kind is the answer expected from ModeSoundingKind, and nSolsCourant the place SelectModeData
    // is expected to leave in the project.
    struct Case {
        int module, testKind, structure;
        int kind;
        int nSolsCourant; // with the current sounding of store kind k set to k + 2
        const char* why;
    };
    const Case cases[] = {
        {kModuleShallow, kTestKindPressuremeter, kStructureFooting, kSoundingPressioFooting, 2, "footing, pressuremeter"},
        {kModuleShallow, kTestKindOedometric, kStructureEmbankment, kModeOedometricSoundings, 0, "oedometric: first place"},
        {kModuleShallow, kTestKindNone, kStructureFooting, kModeNoSounding, -7, "no test: nothing selected"},
        {kModuleDeep, kTestKindStaticPenetrometer, kStructurePiles, kSoundingPenetroDeep, 8, "pile on penetrometer"},
    };
    for (const Case& c : cases) {
        CProjet project;
        project.calcModule = c.module;
        project.ConfigSortie.g_testKind = c.testKind;
        project.ConfigSortie.g_foundationKind = c.structure;
        // Every kind gets its own place, so the place selected reveals the kind that was read: 2
        // can only come from kind 0, and 8 only from kind 6.
        for (int k = 0; k < kSoundingKindCount; ++k)
            project.currentSounding[static_cast<std::size_t>(k)] = k + 2;
        // No kind holds -7, so finding it afterwards means that nothing was selected, as expected
        // when there is no test.
        project.FondationProf.nSolsCourant = -7;
        EXPECT_EQ(ModeSoundingKind(project), c.kind) << c.why;
        SelectModeData(project);
        // The oedometric case expects 0 although every stored place is at least 2, which shows
        // that this mode takes the first sounding whatever is current in the other kinds.
        EXPECT_EQ(project.FondationProf.nSolsCourant, c.nSolsCourant) << c.why;
    }
}
