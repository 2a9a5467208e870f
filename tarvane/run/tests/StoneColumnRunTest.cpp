// A stone-column project built here, saved and run by the calculate command to its results file.

#include "platform/core/UserMessages.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/ContourPicture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path = fs::temp_directory_path() / ("tarvane_colonnes_" + std::to_string(::getpid()));
    Folder()
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// The raft of tests/working/stone_columns.py (tarvane/calc/deep): a 2.5 m square mesh of 0.8 m
// columns from 1 m to 7 m under 120 kPa, water table at 2 m, over soft clay and silt on sand.
void BuildRaftProject(int layout)
{
    g_calcModule = 1;
    CConfigSortie& c = g_ConfigSortie;
    c.g_testKind = 0;
    c.g_foundationKind = 2;
    c.g_calcKind = 0;
    c.g_standard = 10;
    CValPressio s;
    const double z[] = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10, 12, 14, 17, 20};
    const double pl[] = {0.35, 0.40, 0.30, 0.45, 0.55, 0.60, 0.80, 1.10, 1.30, 1.50, 1.80, 2.0, 2.2, 2.4};
    const double em[] = {3.5, 4.0, 2.8, 4.5, 5.5, 6.0, 8.0, 12, 14, 16, 20, 24, 28, 30};
    const double al[] = {0.5, 0.5, 0.67, 0.5, 0.5, 0.5, 0.5, 0.33, 0.33, 0.33, 0.33, 0.33, 0.33, 0.33};
    const double gam[] = {18, 18, 17, 18, 18.5, 19, 19, 20, 20, 20, 20, 20, 20, 20};
    const double c6[] = {1, 1, 0.9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int k = 0; k < 14; ++k)
        s.AddPoint6(z[k], pl[k], em[k], al[k], gam[k], 0.0, c6[k]);
    s.bValeurUniforme = false;
    s.sNom = "SP1";
    g_DonneesGenerales.GetSoundings(7) = {s};
    CurrentProject().currentSounding[7] = 0;
    g_DonneesGenerales.bNappe = true;
    g_DonneesGenerales.dProfNappe = 2.0;
    CColonneBallastees& col = g_ColonneBallastees;
    col.dProfondeurTF = 0.5;
    col.dEncastrementFondation = 0.5;
    col.dLongueur = 6.0;
    col.dProfondeurSubstratum = 10.0;
    col.dDiametre = 0.8;
    col.nTypeImplantation = layout;
    col.dTailleMaille = 2.5;
    col.dPlEtoile = 1.2;
    col.dCoefRheologique = 0.33;
    col.nTypeSol = 1;
    col.bSousSemelle = false;
    g_ChargeColBal.dCharge = 120.0;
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

struct ColumnRun {
    CProjet project;
    ScopedCurrentProject current{project};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    CTarvaneDoc document;
    ConsoleRunHost host;
    bool ok = false;

    explicit ColumnRun(const fs::path& file)
    {
        SetContourRenderer(nullptr);
        EXPECT_TRUE(document.OnOpenDocument(file)) << file;
        ok = OnRunCalculation(document, host);
    }
};

} // namespace

TEST(CalculationRunEndToEnd, StoneColumnRaftProjectToResultsFile)
{
    Folder folder;
    const fs::path file = SaveProject(folder.path, "colonnes.tvx", 2);
    ColumnRun run(file);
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
    const fs::path results = folder.path / "colonnes.res";
    ASSERT_TRUE(fs::exists(results));
    EXPECT_EQ(fs::file_size(results), 0u);
    // The project's sounding is the one the calculation read: unchanged.
    EXPECT_EQ(g_DonneesGenerales.GetSoundings(7).at(0).Count(), 14);
}

TEST(CalculationRunEndToEnd, StoneColumnFailureLeavesNoResults)
{
    Folder folder;
    const fs::path file = SaveProject(folder.path, "maille.tvx", 6); // a layout code the program has not
    ColumnRun run(file);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.messages.ShownIds(), std::vector<int>{10077});
    EXPECT_FALSE(g_FeuilleResultat.bResultatsAffiches);
    EXPECT_EQ(g_FeuilleResultat.dPlEquivalentRemblai, 0.0);
    EXPECT_FALSE(fs::exists(folder.path / "maille.res"));
}
