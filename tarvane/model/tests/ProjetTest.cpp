/*
 * Checks that a project is a self-contained set of data and that the g_ names are views on
 * whichever project is current. ScopedCurrentProject or SetCurrentProject selects that project;
 * the g_ names then read and write its members, and GetText looks at it to choose between the
 * input and output language tables. The other tests cover what a copy must carry and which indices
 * move together when the current deep sounding changes. The project selected must outlive its
 * selection, so each test declares it before the guard.
 */
#include "tarvane/model/Projet.h"

#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

#include <gtest/gtest.h>

namespace {

TEST(Projet, ProgramProjectStartsAtItsDefaults)
{
    CProjet fresh;
    // From here on the g_ names below read fresh, so the values checked are those of a newly
    // constructed project, whatever project was current before.
    ScopedCurrentProject use(fresh);
    EXPECT_EQ(g_calcModule, 0);
    EXPECT_EQ(g_ConfigSortie.g_testKind, 6);
    EXPECT_EQ(g_Fondation.GetLoadCaseCount(), 1);
    EXPECT_EQ(g_Cartouche.sTypeFigure, "FIGURE");
    EXPECT_EQ(g_FeuilleResultat.nNbPages, 1);
    EXPECT_TRUE(g_FeuilleResultat.vQu.empty());
    EXPECT_TRUE(g_extraResults.empty());
    EXPECT_EQ(g_InclusionRigide.nModele, 2);
    EXPECT_EQ(g_currentSounding[10], 0);
    EXPECT_EQ(g_DonneesGenerales.GetSoundings(5).size(), 0u);
}

// The g_ names follow the current project; another instance beside it is left alone.
TEST(Projet, GlobalNamesReferToTheCurrentProject)
{
    CProjet open;
    CProjet preview;
    {
        // The braces end the selection of open before preview is selected; the values written here
        // must still be found in open once both guards are gone.
        ScopedCurrentProject use(open);
        g_Fondation.dB = 2.0;
        g_ConfigSortie.g_standard = 10;
        SetCalcModule(1);
        g_currentSounding[5] = 3;
    }
    {
        ScopedCurrentProject use(preview);
        EXPECT_EQ(g_Fondation.dB, 0.0);
        EXPECT_EQ(g_calcModule, 0);
        g_Fondation.dB = 7.0;
        g_GroupePieux.dProfondeurBase = 1.0;
        // Comparing addresses shows that the name refers to the member itself; a copy holding
        // equal values would not pass.
        EXPECT_EQ(&g_Fondation, &preview.Fondation);
    }
    EXPECT_EQ(open.Fondation.dB, 2.0);
    EXPECT_EQ(open.ConfigSortie.g_standard, 10);
    EXPECT_EQ(open.calcModule, 1);
    EXPECT_EQ(open.currentSounding[5], 3);
    EXPECT_EQ(open.GroupePieux.dProfondeurBase, 0.0);
    EXPECT_EQ(preview.Fondation.dB, 7.0);

    // Both guards have ended, so this is the project that was current before the test.
    // SetCurrentProject returns the one it replaces, which must be this same object.
    CProjet* const program = &CurrentProject();
    CProjet* const previous = SetCurrentProject(&open);
    EXPECT_EQ(previous, program);
    EXPECT_EQ(&g_ConfigSortie, &open.ConfigSortie);
    // A null pointer selects the program's own project, so CurrentProject still has an object to
    // return. It also drops the reference to open before that local is destroyed.
    SetCurrentProject(nullptr);
    EXPECT_EQ(&CurrentProject(), program) << "back to the program's own project";
}

// The preview keeps a copy of the whole project and puts it back: soundings, entry mode and the
// current entries included.
TEST(Projet, ACopyCarriesTheWholeProject)
{
    CProjet a;
    a.DonneesGenerales.dProfNappe = 2.5;
    a.DonneesGenerales.modeCote.SetReference(120.0);
    a.DonneesGenerales.modeCote.SetElevationMode(true, 3);
    a.DonneesGenerales.modeCote.SetElevationMode(true, 5);
    a.DonneesGenerales.GetSoundings(5).resize(2);
    a.DonneesGenerales.GetSoundings(5)[1].AddPoint(1.0, 0.5, 6.0, 0, 0, 0, 0, false);
    a.imposedPressioProf.resize(2);
    a.soundingsOedo.resize(1);
    a.currentSounding[5] = 1;
    a.currentImposedValues[0] = 1;
    a.currentOedoSounding = 0;
    a.calcModule = 1;
    a.Cartouche.sTitreCalcul = "Pont";
    a.Fondation.dB = 3;
    a.StockApprProba.bActif = true;
    a.FeuilleResultat.vQu = {0.4};
    a.extraResults.resize(3);
    a.extraResultCount = 3;
    a.ConfigSortie.nSettlementMethod = 4;
    a.FondationProf.dLongueur = 12;
    a.ColonneBallastees.dLongueur = 6;
    a.SolColonneBalastee.dValeurSol5 = 5;
    a.ChargeColBal.dCharge = 100;
    a.InclusionRigide.bOptionMatelas = false;
    a.GroupePieux.nFormeSemelle = 2;
    a.ChoixFeuilleAffichage.bDefini = true;

    // Run once per way of copying, with how naming the failing one. The ASSERT on the size of
    // GetSoundings(5) leaves the lambda early, so element 1 is not read from a list that is too
    // short.
    auto check = [](const CProjet& b, const char* how) {
        EXPECT_EQ(b.DonneesGenerales.dProfNappe, 2.5) << how;
        EXPECT_EQ(b.DonneesGenerales.modeCote.GetReference(), 120.0) << how;
        EXPECT_TRUE(b.DonneesGenerales.modeCote.mapEnCote.at(3)) << how << ": every kind's flag";
        EXPECT_TRUE(b.DonneesGenerales.modeCote.mapEnCote.at(5)) << how;
        ASSERT_EQ(b.DonneesGenerales.GetSoundings(5).size(), 2u) << how;
        EXPECT_EQ(b.DonneesGenerales.GetSoundings(5)[1].nNbPoints, 1) << how;
        EXPECT_EQ(b.imposedPressioProf.size(), 2u) << how;
        EXPECT_EQ(b.soundingsOedo.size(), 1u) << how;
        // Each of the three is 1 in the source, so the sum is 3 only if none was left at 0.
        EXPECT_EQ(b.currentSounding[5] + b.currentImposedValues[0] + b.calcModule, 3) << how;
        EXPECT_EQ(b.Cartouche.sTitreCalcul, "Pont") << how;
        EXPECT_EQ(b.Fondation.dB, 3.0) << how;
        EXPECT_TRUE(b.StockApprProba.bActif) << how;
        EXPECT_EQ(b.FeuilleResultat.vQu, std::vector<double>{0.4}) << how;
        EXPECT_EQ(b.extraResults.size(), 3u) << how;
        EXPECT_EQ(b.extraResultCount, 3) << how;
        EXPECT_EQ(b.ConfigSortie.nSettlementMethod, 4) << how;
        EXPECT_EQ(b.FondationProf.dLongueur, 12.0) << how;
        EXPECT_EQ(b.ColonneBallastees.dLongueur, 6.0) << how;
        EXPECT_EQ(b.SolColonneBalastee.dValeurSol5, 5.0) << how;
        EXPECT_EQ(b.ChargeColBal.dCharge, 100.0) << how;
        EXPECT_FALSE(b.InclusionRigide.bOptionMatelas) << how;
        EXPECT_EQ(b.GroupePieux.nFormeSemelle, 2) << how;
        EXPECT_TRUE(b.ChoixFeuilleAffichage.bDefini) << how;
    };
    check(CProjet(a), "copy construction");
    CProjet b;
    b = a;
    check(b, "assignment");
}

// Choosing a deep sounding through SetCurrentDeepSounding also moves the imposed values, the
// pile's soil index and the probabilistic index. Kind 6 drives entry 1 of currentImposedValues and
// kind 5 drives entry 0; writing currentSounding directly would leave these out of step.
TEST(Projet, CurrentDeepSoundingMovesItsCompanions)
{
    CProjet p;
    SetCurrentDeepSounding(p, 6, 2);
    EXPECT_EQ(p.currentSounding[6], 2);
    EXPECT_EQ(p.currentImposedValues[1], 2) << "deep penetrometer imposed values";
    EXPECT_EQ(p.currentImposedValues[0], 0);
    EXPECT_EQ(p.FondationProf.nSolsCourant, 2);
    EXPECT_EQ(p.StockApprProba.nIndiceSondage, 2);
    SetCurrentDeepSounding(p, 5, 1);
    EXPECT_EQ(p.currentImposedValues[0], 1);
    // Kind 0 records its own index 4 only: nSolsCourant keeps the 1 set by the call for kind 5.
    SetCurrentDeepSounding(p, 0, 4);
    EXPECT_EQ(p.currentSounding[0], 4);
    EXPECT_EQ(p.FondationProf.nSolsCourant, 1) << "a shallow sounding leaves the pile alone";
    // No expectation follows: for kind 11 it is enough that the call returns.
    SetCurrentDeepSounding(p, 11, 3);
}

TEST(Projet, TextsAnswerInTheOutputLanguageWhileTheCurrentProjectShowsResults)
{
    // Both tables hold the same number 104, so the word returned tells which table was read.
    LoadLanguageTableFromLines(g_TableTextesInterface, {"104 Terminer"});
    LoadLanguageTableFromLines(g_TableTextesSortie, {"104 Finish"});
    CProjet shown;
    // The flag belongs to the project, so the answer changes with the selection alone: shown gives
    // the output text and input, with the flag unset, the interface text.
    shown.FeuilleResultat.bResultatsAffiches = true;
    CProjet input;
    {
        ScopedCurrentProject use(shown);
        EXPECT_EQ(GetText(104), "Finish");
    }
    {
        ScopedCurrentProject use(input);
        EXPECT_EQ(GetText(104), "Terminer");
    }
}

} // namespace
