// The project's soil parameters as typed: depth or elevation of the water table, rounding, the soil
// type list of the mode, the fields shown by mode, and a bad field that stores nothing.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/dialogs/soil/HypSolColBalCore.h"
#include "tarvane/dialogs/soil/ProjetCore.h"
#include "tarvane/model/ChoiceLists.h"

namespace {

// Checks ProjetCore and HypSolColBalCore, which edit the soil parameters of a CProjet. Each test
// fills the project, builds a core on it, changes the core's texts, checks or soil type, and calls
// Finish. Finish stores only when every field can be read: otherwise it returns with closed false
// and the project keeps its values, so the same core can be corrected and finished again. Water
// table levels go through modeCote, which turns a stored depth into an elevation and back when
// elevation mode is on.
class ProjetCoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Eight entries here against four in the next list, so the length alone tells which list a
        // mode has taken.
        g_choiceLists[4] = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
        g_choiceLists[5] = {"B1", "B2", "B3", "B4"};
    }
    CProjet project;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(ProjetCoreTest, WaterTableIsShownAndTypedAsAnElevationBelowTheReference)
{
    CDonneesGenerales& d = project.DonneesGenerales;
    // The reference and the mode are set before the core is built, because the water level it
    // shows depends on both.
    d.modeCote.SetReference(100.0);
    d.modeCote.SetElevationMode(true, 0);
    d.dProfNappe = 2.5;
    ProjetCore core(project);
    ASSERT_TRUE(core.ElevationMode());
    EXPECT_EQ(core.Text(ProjetCore::kWaterDepth), "97.5"); // 100 - 2.5
    core.SetText(ProjetCore::kWaterDepth, "96");
    core.SetCheck(ProjetCore::kWaterTable, true);
    ASSERT_TRUE(core.Finish().closed);
    EXPECT_EQ(d.dProfNappe, 4.0); // 100 - 96
    EXPECT_TRUE(d.bNappe);
}

TEST_F(ProjetCoreTest, TypedValuesAreReadWithADecimalCommaAndRounded)
{
    ProjetCore core(project);
    // The member pointer ties each control to the field it must reach. The expected values all
    // differ, so two fields stored in each other's place would fail. Rounding shows in the last
    // digits: 18,55555 keeps four decimals as 18.5556, 30,1234 keeps three as 30.123, and the half
    // in 5,0005 goes up to 5.001.
    struct Case {
        int control;
        const char* typed;
        double CDonneesGenerales::*field;
        double expected; // 4 decimals for levels and weights, 3 for the soil values
    } const cases[] = {
        {ProjetCore::kUnitWeightAfter, "18,55555", &CDonneesGenerales::dGammaApresTravaux, 18.5556},
        {ProjetCore::kUnitWeightBefore, "17.44444", &CDonneesGenerales::dGammaAvantTravaux, 17.4444},
        {ProjetCore::kEmbedmentDepth, "1,23456", &CDonneesGenerales::dProfCalculDe, 1.2346},
        {ProjetCore::kImposedDe, "0,5", &CDonneesGenerales::dDeImpose, 0.5},
        {ProjetCore::kAverageDepthLimit, "12,00004", &CDonneesGenerales::dProfLimiteMoyennes, 12.0},
        {ProjetCore::kReloading, "2,75", &CDonneesGenerales::dRapportRechargement, 2.75},
        {ProjetCore::kFriction, "30,1234", &CDonneesGenerales::dPhiSousFondation, 30.123},
        {ProjetCore::kCohesion, "5,0005", &CDonneesGenerales::dCohesionSousFondation, 5.001},
        {ProjetCore::kYoung, "25", &CDonneesGenerales::dModuleSousFondation, 25.0},
        {ProjetCore::kPoisson, "0,33333", &CDonneesGenerales::dPoissonSousFondation, 0.333},
    };
    // All fields are typed before the one Finish, so a field that overwrote another would be
    // noticed.
    for (const Case& c : cases)
        core.SetText(c.control, c.typed);
    ASSERT_TRUE(core.Finish().closed);
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(project.DonneesGenerales.*c.field, c.expected) << c.typed;
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(ProjetCoreTest, AFieldThatIsNotANumberStoresNothing)
{
    ProjetCore core(project);
    // The valid changes come first and cover a text, a check and a selection; a Finish that stored
    // while reading would leave some of them in the project.
    core.SetText(ProjetCore::kUnitWeightAfter, "19");
    core.SetCheck(ProjetCore::kImposeDe, true);
    core.soilType = 2;
    // The trailing letter spoils the whole text: 0,3 is not taken from its start.
    core.SetText(ProjetCore::kPoisson, "0,3x");
    const ProjetCore::Finished finished = core.Finish();
    EXPECT_FALSE(finished.closed);
    EXPECT_EQ(finished.focus, ProjetCore::kPoisson);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{controls::kNotANumberText});
    EXPECT_EQ(project.DonneesGenerales.dGammaApresTravaux, 0.0) << "fields before the bad one stay unstored";
    EXPECT_FALSE(project.DonneesGenerales.bImposerDe);
    EXPECT_EQ(project.DonneesGenerales.nTypeSolNF, 0);
}

TEST_F(ProjetCoreTest, SoilTypeListAndShownFieldsFollowTheMode)
{
    // The index member names where the selection is stored: nTypeSolNF for the modes with four
    // types, nTypeSol for those with eight. The standard alone does not decide, since 10 gives
    // four types for test kinds 0 and 4 but eight for kind 2.
    struct Case {
        int testKind, standard;
        std::size_t types;
        bool reloading, classification, soilValues;
        int CDonneesGenerales::*index;
    } const cases[] = {
        {0, 10, 4, true, false, true, &CDonneesGenerales::nTypeSolNF},  // pressuremeter, NF P 94-262
        {0, 3, 8, true, true, true, &CDonneesGenerales::nTypeSol},      // pressuremeter, Fascicule 62
        {1, 5, 8, false, true, true, &CDonneesGenerales::nTypeSol},     // penetrometer, DTU 13.2
        {2, 10, 8, false, false, true, &CDonneesGenerales::nTypeSol},   // SPT
        {3, 0, 8, false, true, true, &CDonneesGenerales::nTypeSol},     // dynamic penetrometer
        {4, 10, 4, false, false, false, &CDonneesGenerales::nTypeSolNF}, // laboratory c-phi
    };
    for (const Case& c : cases) {
        CProjet p;
        p.ConfigSortie.g_testKind = c.testKind;
        p.ConfigSortie.g_standard = c.standard;
        // Both stored types start at 1, so the selection opens at 1 whichever of them the mode
        // uses.
        p.DonneesGenerales.nTypeSol = 1;
        p.DonneesGenerales.nTypeSolNF = 1;
        ProjetCore core(p);
        EXPECT_EQ(core.SoilTypes().size(), c.types) << c.testKind << "/" << c.standard;
        EXPECT_EQ(core.ShowsReloading(), c.reloading) << c.testKind << "/" << c.standard;
        EXPECT_EQ(core.ShowsClassification(), c.classification) << c.testKind << "/" << c.standard;
        EXPECT_EQ(core.ShowsSoilValues(), c.soilValues) << c.testKind << "/" << c.standard;
        EXPECT_EQ(core.soilType, 1);
        core.soilType = -1; // typed text naming no entry: the stored type stays
        ASSERT_TRUE(core.Finish().closed);
        EXPECT_EQ(p.DonneesGenerales.*c.index, 1);
        // The last entry of the shorter list, so it is a valid selection in each mode.
        core.soilType = 3;
        ASSERT_TRUE(core.Finish().closed);
        EXPECT_EQ(p.DonneesGenerales.*c.index, 3);
    }
}

TEST_F(ProjetCoreTest, StoneColumnWaterTableAsAnElevationAndTheHiddenSoilValuesRoundedToFourDecimals)
{
    CDonneesGenerales& d = project.DonneesGenerales;
    d.modeCote.SetReference(100.0);
    d.modeCote.SetElevationMode(true, 0);
    d.dProfNappe = 3.0;
    // This value and the next are not typed by the test. A successful Finish rounds them all the
    // same, so closing can change stored digits that nobody edited.
    project.SolColonneBalastee.dValeurSol1 = 1.234567;
    // Less than half a unit of the fourth decimal, 0.00005, so it rounds to exactly 0.
    project.SolColonneBalastee.dValeurSol13 = 0.00004;
    HypSolColBalCore core(project);
    EXPECT_EQ(core.waterText, "97"); // 100 - 3
    core.waterText = "95,x";
    EXPECT_FALSE(core.Finish().closed);
    EXPECT_EQ(project.SolColonneBalastee.dValeurSol1, 1.234567) << "a bad field stores nothing";
    // Replaces the refused text in the same core, whose second Finish then stores the level and
    // rounds the soil values together.
    core.waterText = "95";
    core.waterTable = true;
    ASSERT_TRUE(core.Finish().closed);
    EXPECT_EQ(d.dProfNappe, 5.0); // 100 - 95
    EXPECT_TRUE(d.bNappe);
    EXPECT_DOUBLE_EQ(project.SolColonneBalastee.dValeurSol1, 1.2346);
    EXPECT_EQ(project.SolColonneBalastee.dValeurSol13, 0.0);
}

} // namespace
