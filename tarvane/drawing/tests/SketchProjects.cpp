/*
 * Loads the interface texts and puts fixed, repeatable data into a project that the caller owns.
 * The three builders write to separate parts of that project, so they can run in any order, and a
 * test can overwrite single fields afterwards. The only state kept between calls is the flag of
 * the text loading.
 */
#include "SketchProjects.h"

#include <cstdlib>
#include <filesystem>

#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace sketchtest {

void LoadTexts()
{
    static bool loaded = false;
    // French, or the language TARVANE_TEST_LANGUAGE names (0 to 3) for pictures in another one.
    LanguageCode language = kLanguageFrench;
    if (const char* chosen = std::getenv("TARVANE_TEST_LANGUAGE"); chosen != nullptr) {
        // Text that is not a number gives 0 here; a code out of range leaves French.
        const int code = std::atoi(chosen);
        if (code >= kLanguageFrench && code <= kLanguageGerman)
            language = static_cast<LanguageCode>(code);
    }
    // The flag takes the load's own result, so a failed load is tried again at the next call.
    if (!loaded)
        loaded = LoadLanguageTable(g_TableTextesInterface, language, std::filesystem::current_path());
}

// Sets the standard to 3 each time: a test that needs another assigns it after this call.
void SetMode(CProjet& p, int module, int testKind, int foundationKind)
{
    p.calcModule = module;
    p.ConfigSortie.g_testKind = testKind;
    p.ConfigSortie.g_foundationKind = foundationKind;
    p.ConfigSortie.g_standard = 3;
}

void AddSounding(CProjet& p, int kind, int points, double first)
{
    CValPressio s;
    for (int i = 0; i < points; ++i) {
        // The tenth point (i = 9) has pl 1.4 and a second value of 14.
        const double pl = 0.5 + 0.1 * i;
        s.AddPoint(first + i, pl, 10 * pl, 0.5, 1, 2 * pl, 1.2, false);
    }
    s.bValeurUniforme = false;
    auto& list = p.DonneesGenerales.GetSoundings(kind);
    list.push_back(s);
    // The sounding just appended becomes the current one; earlier ones stay in the list.
    p.currentSounding[kind] = static_cast<int>(list.size()) - 1;
}

// Expects a group without piles: the pile lists are appended to, while the count is set to
// `piles`.
void FillStructures(CProjet& p, int piles)
{
    p.Fondation.dB = 2.0;
    p.Fondation.dL = 3.0;
    p.Fondation.nForme = 1;
    p.Fondation.dProfondeurBase = 1.0;
    p.Fondation.dHauteurEncastrement = 1.0;
    p.Fondation.bChargesSaisies = true;
    p.Fondation.vTorseurs[0].dFz = 500;

    p.Remblai.dHauteur = 4.0;
    p.Remblai.dLargeurCrete = 10.0;
    p.Remblai.dPoidsVolumique = 20.0;
    p.Remblai.dEpaisseurPurge = 1.0;

    p.DonneesGenerales.bNappe = true;
    p.DonneesGenerales.dProfNappe = 3.0;

    CFondationProf& pile = p.FondationProf;
    pile.dB = 0.6;
    // Base at 12 m less 11 m of length puts the pile's top at 1 m.
    pile.dProfBase = 12.0;
    pile.dLongueur = 11.0;
    pile.dChargeTassement = 800;
    pile.dHauteurFrottementNeglige = 1.0;

    p.ColonneBallastees.dLongueur = 6.0;
    p.ColonneBallastees.dDiametre = 0.8;
    p.ColonneBallastees.dProfondeurTF = 0.5;
    p.ColonneBallastees.dProfondeurSubstratum = 9.0;
    p.ChargeColBal.dCharge = 100;

    p.InclusionRigide.dB = 0.4;
    p.InclusionRigide.dProfBase = 10.0;
    p.InclusionRigide.dLongueur = 9.0;
    p.InclusionRigide.dEpaisseurMatelas = 0.5;
    p.InclusionRigide.dChargeRepartie = 50;
    p.InclusionRigide.dPlMatelas = 2;
    p.InclusionRigide.dEmMatelas = 30;
    p.InclusionRigide.dAlphaMatelas = 0.5;

    CGroupePieux& g = p.GroupePieux;
    g.dBSemelle = 4.0;
    g.dLSemelle = 3.0;
    g.nFormeSemelle = 1;
    g.dHauteurSemelle = 1.0;
    g.dProfondeurBase = 1.5;
    for (int i = 0; i < piles; ++i) {
        CFondationProf member;
        member.dB = 0.5;
        member.dLongueur = 10.0;
        member.dProfBase = 11.5;
        member.nTypeSection = i % 3;
        member.dL = 0.8;
        g.vPieux.push_back(member);
        // Rows of six, 0.6 m apart, each row 0.4 m further on: i = 7 stands at (-0.9, -0.6).
        g.vPositions.emplace_back(-1.5 + (3.0 * (i % 6)) / 5, -1.0 + (i / 6) * 0.4);
        g.vAngleHorizontal.push_back(i % 2 == 0 ? 90.0 : 75.0);
        g.vAngle2.push_back(i % 4 == 1 ? 180.0 : 0.0);
        g.vValeurPieu3.push_back(0.0);
    }
    g.nNbPieux = piles;

    CValImposees imposed;
    imposed.AddInterval(2.0, 4.0, 40.0, 1, 1.2, 1);
    for (auto* list : {&p.imposedGroupe, &p.imposedIR, &p.imposedPressioProf, &p.imposedPenetroProf})
        list->assign(1, imposed);

    CValOedo oedo;
    oedo.AddLayer("Argile molle grise", 4.0, false, 16, 0.02, 0.3, 1.2, 1e-7, 2e-7, 0.01, false, 1e-9, false, 80, 1, 2);
    oedo.AddLayer("Sable", 3.0, true, 19, 0, 0, 0, 0, 0, 0, true, 0, true, 0, 0, 0);
    oedo.bNappe = true;
    // Differs from the project's own 3 m, so the two water levels can be told apart.
    oedo.dProfNappe = 1.5;
    p.soundingsOedo.assign(1, oedo);
}

} // namespace sketchtest
