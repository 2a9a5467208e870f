// A stone-column project built here, saved and run by the calculate command to its results file.

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/tests/StructureFixtures.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace runtest;

namespace {

// The raft of tests/working/stone_columns.py (tarvane/calc/deep): a 2.5 m square mesh of 0.8 m
// columns from 1 m to 7 m under 120 kPa, water table at 2 m, over soft clay and silt on sand.
void BuildRaftProject(int layout)
{
    deepfixture::BuildWorkingRaft(CurrentProject());
    g_ConfigSortie.g_calcKind = 0;
    g_ConfigSortie.g_standard = 10;
    g_ColonneBallastees.nTypeImplantation = layout;
}

fs::path SaveProject(const fs::path& folder, const std::string& name, int layout)
{
    CProjet project;
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CTarvaneDoc document;
    EXPECT_TRUE(document.OnNewDocument());
    BuildRaftProject(layout);
    const fs::path path = folder / name;
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
}

} // namespace

TEST(CalculationRunEndToEnd, StoneColumnRaftProjectToResultsFile)
{
    Scratch scratch("colonnes");
    const fs::path file = SaveProject(scratch.folder, "colonnes.tvx", 2);
    ConsoleRunHost host;
    RunOnFile run(file, host);
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(run.messages.Shown().empty()) << run.messages.ShownIds().front();
    EXPECT_TRUE(g_FeuilleResultat.bResultatsAffiches);
    // The values of the working for this raft: bearing, then settlement.
    const CFeuilleResultat& r = g_FeuilleResultat;
    EXPECT_NEAR(r.dPlEquivalentRemblai, 0.3225299584008268, 1e-12);
    EXPECT_NEAR(r.dQAdmElsComposite, 0.1973500963378457, 1e-12);
    EXPECT_NEAR(r.dQp, 0.5364485094199812, 1e-12);
    EXPECT_NEAR(r.dColBalDiviseur, 1.3705940128882619, 1e-12);
    EXPECT_NEAR(r.dTassPriebeRadier, 0.06408373406683322, 1e-12);
    EXPECT_NEAR(r.dTassFHWA, 0.06604430391466823, 1e-12);
    EXPECT_NEAR(r.dIntegraleEi, 0.0647983615377015, 1e-12);
    // A detailed stone-column calculation writes an empty results file beside the project.
    const fs::path results = scratch.folder / "colonnes.res";
    ASSERT_TRUE(fs::exists(results));
    EXPECT_EQ(fs::file_size(results), 0u);
    // The project's sounding is the one the calculation read: unchanged.
    EXPECT_EQ(g_DonneesGenerales.GetSoundings(7).at(0).Count(), 14);
}

TEST(CalculationRunEndToEnd, StoneColumnFailureLeavesNoResults)
{
    Scratch scratch("colonnes");
    const fs::path file = SaveProject(scratch.folder, "maille.tvx", 6); // a layout code the program has not
    ConsoleRunHost host;
    RunOnFile run(file, host);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.messages.ShownIds(), std::vector<int>{10077});
    EXPECT_FALSE(g_FeuilleResultat.bResultatsAffiches);
    EXPECT_EQ(g_FeuilleResultat.dPlEquivalentRemblai, 0.0);
    EXPECT_FALSE(fs::exists(scratch.folder / "maille.res"));
}

// "Type de sol sous la fondation" starts empty: a project where it was never chosen is refused with a
// message naming the window and the field, in every calculation kind that computes the columns.
TEST(CalculationRunEndToEnd, StoneColumnsWithoutASoilCategoryNameTheWindowAndTheField)
{
    LoadFrenchTexts();
    Scratch scratch("colonnes_sol");
    for (int kind : {0, 1}) {
        CProjet project;
        ScopedCurrentProject current(project);
        CTarvaneDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        BuildRaftProject(2);
        g_ColonneBallastees.nTypeSol = CColonneBallastees().nTypeSol; // the empty entry of a new project
        if (kind == 1) {
            g_ConfigSortie.g_calcKind = 1;
            g_ConfigSortie.SetSeriesParam1(1630);
            g_ConfigSortie.dSeriesMin1 = 0.5;
            g_ConfigSortie.dSeriesMax1 = 1.5;
            g_ConfigSortie.dSeriesTableStep = 0.5;
            // Methods that give a result under a raft: Priebe's bearing and settlement.
            g_ConfigSortie.g_standard = 8;
            g_ConfigSortie.nSettlementMethod = 7;
        }
        const fs::path file = scratch.folder / "colonnes.tvx";
        ASSERT_TRUE(document.OnSaveDocument(file));
        ConsoleRunHost host;
        RunOnFile run(file, host);
        EXPECT_FALSE(run.ok) << kind;
        ASSERT_FALSE(run.messages.Shown().empty()) << kind;
        EXPECT_EQ(run.messages.ShownIds().back(), 45105) << kind;
        EXPECT_EQ(run.messages.Shown().back().text,
                  "Colonnes ballastées : aucune catégorie de sol n'est choisie sous la fondation. Choisissez-la "
                  "dans la fenêtre « Colonnes ballastées », champ « Type de sol sous la fondation ».");
    }
}
