#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tarvane/calc/shallow/tests/CalcTestSupport.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/ValImposees.h"

// Whole settlement runs on result records filled by hand (the bearing step's pressures and widths), so that
// only the settlement is under test. Expected values: tests/working/check_settlement_cases.py, a working of
// its own written from the formulas of the methods.

namespace {

void ExpectNear(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, 1e-10 * std::max(1.0, std::fabs(expected))) << what;
}

// The members of the bearing step that the settlement reads, for one load case.
CFeuilleResultat BearingOfOneCase(double qRef, double qRefBiax, double bComprimee, double bEffective,
                                  double lEffective)
{
    CFeuilleResultat r;
    r.vQRef = {qRef};
    r.vQRefBiax = {qRefBiax};
    r.vQAdm = {0.0};
    r.vQNetEC7 = {0.0};
    r.vLargeurComprimee = {bComprimee};
    r.vLargeurEffective = {bEffective};
    r.vLongueurEffective = {lEffective};
    r.vAire = {1.0};
    r.vAireEffective = {1.0};
    return r;
}

CFondation FootingWithOneCase(int forme, double b, double l, double d)
{
    CFondation f;
    f.nForme = forme;
    f.dB = b;
    f.dL = l;
    f.dProfondeurBase = d;
    f.bChargesSaisies = true;
    f.vCharge = {1.0};
    return f;
}

class SettlementCases : public CalcTest {
protected:
    SettlementCases()
    {
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.bTassSemPressioFasc62 = true;
        g_ConfigSortie.bTassSemPressioYoung = true;
        g_ConfigSortie.bTassSemPressioRaideur = false;
    }
    CValImposees imposees_;
};

TEST_F(SettlementCases, SquareWithASoftLayerAndAlphaByDepth)
{
    // Square 2 x 2 m at D = 0.8 m, above the first point (1 m): the first layer's 1/Em is extrapolated.
    // Points every metre from 1 to 20 m; soft layer 5.3 - 6.6 m (the point at 6 m is bridged between 5 and
    // 7 m); water at 0.6 m, gamma 18: sigma'v0 = 18 x 0.8 - 0.2 x 10 = 12.4 kPa. q = 300, qref biax = 320 kPa,
    // compressed width 2.0, B' = 1.8.
    const double em[20] = {6, 7, 9, 8, 3, 2.5, 12, 14, 15, 13, 17, 19, 20, 22, 21, 24, 26, 27, 29, 30};
    const double alpha[20] = {0.5,  0.5, 0.67, 0.5, 0.67, 0.67, 0.5, 0.33, 0.5, 0.5,
                              0.33, 0.5, 0.5,  0.33, 0.5, 0.5,  0.5, 0.33, 0.5, 0.5};
    CValPressio sondage;
    for (int k = 0; k < 20; ++k)
        sondage.AddPoint3(k + 1.0, em[k] / 10.0, em[k], alpha[k]);
    sondage.bValeurUniforme = false;
    CDonneesGenerales donnees;
    donnees.dGammaAvantTravaux = 18.0;
    donnees.bNappe = true;
    donnees.dProfNappe = 0.6;
    donnees.bCoucheMolle = true;
    donnees.dProfHautCoucheMolle = 5.3;
    donnees.dProfBasCoucheMolle = 6.6;
    const CFondation fondation = FootingWithOneCase(kCarre, 2.0, 2.0, 0.8);

    // A record of its own: the flag of the top extrapolation still goes to the project's record.
    CFeuilleResultat r = BearingOfOneCase(300.0, 320.0, 2.0, 1.8, 2.0);
    ASSERT_TRUE(calcul_.ComputeSettlement(&r, &fondation, &sondage, &imposees_, &donnees));
    EXPECT_TRUE(recorder_.Shown().empty());

    ExpectNear(r.dSigmaV0Base, 0.0124, "sigma'v0");
    ExpectNear(r.vEc[0], 6.268656716417911, "Ec");
    ExpectNear(r.vEd[0], 7.080278113868831, "Ed");
    const std::vector<double> zones = {6.268656716417911, 7.508939213349226, 5.237923675969292, 11.029411764705882,
                                       18.546221560953406};
    ASSERT_EQ(r.vvModulesZones[0].size(), 5u);
    for (size_t z = 0; z < 5; ++z)
        ExpectNear(r.vvModulesZones[0][z], zones[z], "zone");
    ExpectNear(r.vLambdaC[0], 1.1, "lambda c");
    ExpectNear(r.vLambdaD[0], 1.12, "lambda d");
    ExpectNear(r.vTassSpherique[0], 0.5607439153439153, "sc");
    ExpectNear(r.vTassDeviatorique[0], 1.0774071985065323, "sd");
    ExpectNear(r.vTassCoucheMolle[0], 0.2516188585011071, "soft layer");
    ExpectNear(r.vAlphaCoucheMolle[0], 0.6464615384615385, "soft layer alpha: mean over the window");
    ExpectNear(r.vModuleCoucheMolle[0], 3.9096153846153827, "soft layer Em: mean over the window");
    ExpectNear(r.vSigmaCoucheMolle[0], 26.139149257580574, "stress increment at 4.5 m under the base");
    ExpectNear(r.vTassMenard[0], 1.8897699723515546, "Menard");

    ExpectNear(r.vEcEls[0], 6.222222222222223, "Ec on B'");
    ExpectNear(r.vEdEls[0], 6.925691723662599, "Ed on B', weights 0.25 0.3 0.25 0.1 0.1");
    ExpectNear(r.vTassSpheriqueEls[0], 0.6042142857142858, "sc NF");
    ExpectNear(r.vTassDeviatoriqueEls[0], 1.1780520601996354, "sd NF");
    ExpectNear(r.vTassCoucheMolleEls[0], 0.2610065188149813, "soft layer NF");
    ExpectNear(r.vTassMenardEls[0], 2.0432728647289027, "NF");

    // Elasticity under 320 kPa on 2 x 2 m down to 8B + D = 16.8 m.
    ExpectNear(r.vTassElastique[0], 5.510708593945117, "elastic");

    EXPECT_TRUE(g_FeuilleResultat.bModuleHautExtrapole);
    ExpectNear(g_FeuilleResultat.dModuleHautExtrapole, 5.833333333333333, "Em extrapolated at 0.8 m, not alpha");
    EXPECT_FALSE(r.bModuleHautExtrapole);
}

TEST_F(SettlementCases, StripWithReloadingModuli)
{
    // Strip of compressed width 1.3 m (B' = 1.0) at D = 1.2 m, gamma 19 without water: sigma'v0 = 22.8 kPa;
    // points 1 to 10 m, uniform alpha 0.67; reloading moduli 2.5 Em. q = 180, qref biax = 210 kPa.
    // 8 x 1.3 + 1.2 = 11.6 > 10: four zones on the compressed width, five on B' (9.2 m); elasticity down to
    // 4B + D = 6.4 m.
    const double em[10] = {5, 6, 8, 7, 10, 11, 9, 13, 14, 16};
    CValPressio sondage;
    for (int k = 0; k < 10; ++k)
        sondage.AddPoint3(k + 1.0, em[k] / 10.0, em[k], 0.0);
    sondage.bValeurUniforme = true;
    sondage.dValeurUniforme = 0.67;
    CDonneesGenerales donnees;
    donnees.dGammaAvantTravaux = 19.0;
    donnees.bModuleRechargement = true;
    donnees.dRapportRechargement = 2.5;
    const CFondation fondation = FootingWithOneCase(kFilante, 1.5, 0.0, 1.2);

    CFeuilleResultat r = BearingOfOneCase(180.0, 210.0, 1.3, 1.0, 0.0);
    ASSERT_TRUE(calcul_.ComputeSettlement(&r, &fondation, &sondage, &imposees_, &donnees));
    EXPECT_TRUE(recorder_.Shown().empty());

    ExpectNear(r.vEc[0], 5.47945205479452, "Ec");
    ExpectNear(r.vEd[0], 6.618152120301438, "Ed, four zones");
    EXPECT_EQ(r.vvModulesZones[0][4], -1.0);
    ExpectNear(r.vEcRechargement[0], 13.6986301369863, "Ec reloading");
    ExpectNear(r.vEdRechargement[0], 16.545380300753596, "Ed reloading");
    ExpectNear(r.vLambdaC[0], 1.5, "lambda c");
    ExpectNear(r.vLambdaD[0], 2.65, "lambda d");
    ExpectNear(r.vTassSpherique[0], 0.41646865000000005, "sc above sigma'v0");
    ExpectNear(r.vTassDeviatorique[0], 1.021433216534958, "sd above sigma'v0");
    ExpectNear(r.vTassSpheriqueRechargement[0], 0.02416154000000001, "sc up to sigma'v0");
    ExpectNear(r.vTassDeviatoriqueRechargement[0], 0.05925872095928002, "sd up to sigma'v0");
    ExpectNear(r.vTassMenard[0], 1.5213221274942381, "Menard");
    EXPECT_EQ(r.dAlphaC, 0.67);

    ExpectNear(r.vEcEls[0], 5.405405405405405, "Ec on B'");
    ExpectNear(r.vEdEls[0], 6.576997043184829, "Ed on B', five zones");
    ExpectNear(r.vEcElsRechargement[0], 13.513513513513512, "Ec reloading on B'");
    ExpectNear(r.vEdElsRechargement[0], 16.442492607962066, "Ed reloading on B'");
    ExpectNear(r.vTassSpheriqueEls[0], 0.5027412, "sc NF");
    ExpectNear(r.vTassDeviatoriqueEls[0], 1.2239745234176225, "sd NF");
    ExpectNear(r.vTassSpheriqueElsRechargement[0], 0.024492520000000007, "sc NF reloading");
    ExpectNear(r.vTassDeviatoriqueElsRechargement[0], 0.05962952806393549, "sd NF reloading");
    ExpectNear(r.vTassMenardEls[0], 1.810837771481558, "NF");

    // 187.2 kPa on the sounding plus 22.8 kPa on the reloading moduli.
    ExpectNear(r.vTassElastique[0], 4.112994034829207, "elastic");
}

TEST_F(SettlementCases, RaftIterationAgainstThePlateLength)
{
    // Points every metre from 1 to 60 m, Em = 4 + 0.5 z, alpha 0.5 and 0.33 alternately; base at 0.5 m.
    // First guess from the first case: lambda 1.1 / 1.12, alpha 0.5 / 0.4, Ec 6, Ed 8 on B = 2.5 m:
    // k0 = 17.753503677765924. Raft 0.3 m thick (B starts at 4.2 m), nu 0.25, modulus 15000 then 25000.
    CValPressio sondage;
    for (int k = 0; k < 60; ++k)
        sondage.AddPoint3(k + 1.0, 1.0, 4.0 + 0.5 * (k + 1), k % 2 == 0 ? 0.5 : 0.33);
    sondage.bValeurUniforme = false;
    CDonneesGenerales donnees;
    CFondation fondation;
    fondation.dB = 2.5;
    fondation.dProfondeurBase = 0.5;
    fondation.bRadier = true;
    fondation.dPoissonRadier = 0.25;
    fondation.dEpaisseurRadierMin = 0.3;
    fondation.bVarierModuleRadier = true;
    fondation.dModuleRadierMin = 15000.0;
    fondation.dModuleRadierMax = 25000.0;
    fondation.dPasModuleRadier = 10000.0;
    CFeuilleResultat r;
    r.vLambdaCEls = {1.1};
    r.vLambdaDEls = {1.12};
    r.vAlphaCEls = {0.5};
    r.vAlphaDEls = {0.4};
    r.vEcEls = {6.0};
    r.vEdEls = {8.0};
    const int essai = 0;
    ASSERT_TRUE(calcul_.ComputeRaftStiffnessCurves(&r, &fondation, &sondage, &donnees, &essai));
    ASSERT_EQ(r.vCourbesRaideurRadier.size(), 1u);
    const auto& points = r.vCourbesRaideurRadier[0].vPoints;
    ASSERT_EQ(points.size(), 2u);
    struct Expected {
        double module, k, b, ec, ed;
    };
    // The second modulus starts from the width the first one ended with.
    const Expected expected[2] = {
        {15000.0, 12.404744310163329, 3.69168391301026, 4.695826623214885, 6.369735818124381},
        {25000.0, 11.623150294555805, 4.263353771375771, 4.761299926048443, 6.631630226247808},
    };
    for (size_t p = 0; p < 2; ++p) {
        EXPECT_EQ(points[p].dModuleRadier, expected[p].module);
        // Converged to a relative change below 1e-5 from one pass to the next: both workings stop at the
        // same pass, so they agree far closer than that.
        EXPECT_NEAR(points[p].dRaideur, expected[p].k, 1e-9) << p;
        EXPECT_NEAR(points[p].dLargeur, expected[p].b, 1e-9) << p;
        EXPECT_NEAR(points[p].dEc, expected[p].ec, 1e-9) << p;
        EXPECT_NEAR(points[p].dEd, expected[p].ed, 1e-9) << p;
    }
    // The base lies above the first point: the data sketch shows the modulus extrapolated there, 1/Em on the
    // line through 1/4.5 and 1/5 taken to 0.5 m, 1 / (2/9 + 1/90) = 4.285714 MPa, never the alpha that the
    // passes average the same way (1/0.5 and 1/0.33 give 0.673).
    EXPECT_TRUE(g_FeuilleResultat.bModuleHautExtrapole);
    EXPECT_NEAR(g_FeuilleResultat.dModuleHautExtrapole, 1.0 / (2.0 / 9.0 + 1.0 / 90.0), 1e-12);
}

TEST_F(SettlementCases, AFailingStepShowsItsMessageThenTheEntryMessage)
{
    // Square 2 x 2 m at D = 1 m under 200 kPa, Em 10 MPa every metre from 1 to 20 m, uniform alpha 0.5.
    struct Case {
        const char* why;
        std::function<void(CFeuilleResultat&, CFondation&, CValPressio&, CDonneesGenerales&)> change;
        std::vector<int> messages;
        std::string first;
    };
    const Case cases[] = {
        {"elasticity alone on a sounding that stops at 5 m, above 2.5B' + D = 6 m",
         [](CFeuilleResultat&, CFondation&, CValPressio& s, CDonneesGenerales&) {
             g_ConfigSortie.bTassSemPressioFasc62 = false;
             while (s.Count() > 5)
                 s.DeletePoint(s.Count() - 1);
         },
         {10000, 10184},
         "Le sondage n'atteint pas la profondeur de 6.00 m nécessaire au calcul."},
        {"elasticity alone, Em 0 at 5 m, one of the integration depths (1 + 25 x 0.16)",
         [](CFeuilleResultat&, CFondation&, CValPressio& s, CDonneesGenerales&) {
             g_ConfigSortie.bTassSemPressioFasc62 = false;
             s.vValeur2[4] = 0.0;
         },
         {10186, 10184},
         "Module nul ou négatif à 5.00 m : le tassement élastique ne peut pas être calculé."},
        {"a rectangle whose length is shorter than its compressed width",
         [](CFeuilleResultat&, CFondation& f, CValPressio&, CDonneesGenerales&) {
             f.nForme = 1;
             f.dL = 1.5;
         },
         {10004, 10031},
         ""},
        {"alpha by depth with an empty alpha column",
         [](CFeuilleResultat&, CFondation&, CValPressio& s, CDonneesGenerales&) { s.bValeurUniforme = false; },
         {10011, 10015, 10032},
         ""},
        {"reloading moduli of ratio 0",
         [](CFeuilleResultat&, CFondation&, CValPressio&, CDonneesGenerales& d) {
             d.bModuleRechargement = true;
             d.dRapportRechargement = 0.0;
         },
         {10011, 10030},
         ""},
        {"B' = 4 m needs 2.5B' + D = 11 m of a sounding that stops at 10 m",
         [](CFeuilleResultat& r, CFondation&, CValPressio& s, CDonneesGenerales&) {
             r.vLargeurEffective[0] = 4.0;
             while (s.Count() > 10)
                 s.DeletePoint(s.Count() - 1);
         },
         {10013, 10030},
         ""},
    };
    for (const auto& c : cases) {
        recorder_.Clear();
        g_ConfigSortie.bTassSemPressioFasc62 = true;
        CValPressio sondage;
        for (int k = 0; k < 20; ++k)
            sondage.AddPoint3(k + 1.0, 1.0, 10.0, 0.0);
        sondage.bValeurUniforme = true;
        sondage.dValeurUniforme = 0.5;
        CDonneesGenerales donnees;
        CFondation fondation = FootingWithOneCase(kCarre, 2.0, 2.0, 1.0);
        CFeuilleResultat r = BearingOfOneCase(200.0, 200.0, 2.0, 2.0, 2.0);
        c.change(r, fondation, sondage, donnees);
        EXPECT_FALSE(calcul_.ComputeSettlement(&r, &fondation, &sondage, &imposees_, &donnees)) << c.why;
        EXPECT_EQ(recorder_.ShownIds(), c.messages) << c.why;
        if (!c.first.empty()) {
            EXPECT_EQ(ShownText(0), c.first) << c.why;
        }
    }
}

TEST_F(SettlementCases, MethodFlagsGateTheirBlocks)
{
    // Strip 2 m wide at D = 1 m under 200 kPa on Em 10 MPa, alpha 0.5: elasticity off, springs on.
    CValPressio sondage;
    for (int k = 0; k < 20; ++k)
        sondage.AddPoint3(k + 1.0, 1.0, 10.0, 0.0);
    sondage.bValeurUniforme = true;
    sondage.dValeurUniforme = 0.5;
    CDonneesGenerales donnees;
    donnees.dModuleSousFondation = 30.0;
    donnees.dPoissonSousFondation = 0.25;
    const CFondation fondation = FootingWithOneCase(kFilante, 2.0, 0.0, 1.0);
    CFeuilleResultat r = BearingOfOneCase(200.0, 200.0, 2.0, 2.0, 0.0);
    g_ConfigSortie.bTassSemPressioYoung = false;
    g_ConfigSortie.bTassSemPressioRaideur = true;
    ASSERT_TRUE(calcul_.ComputeSettlement(&r, &fondation, &sondage, &imposees_, &donnees));
    // Uniform Em: every layer and zone modulus is 10, Ec = 10, and with five zones (20 >= 8B + D = 17)
    // Ed = 4 / (1/10 + 1/8.5 + 1/10 + 1/25 + 1/25); sigma'v0 = 0 (no unit weight given);
    // sd = 2 / (9 Ed) x 0.2 x 0.6 x (2.65 x 2 / 0.6)^0.5 x 100, sc = 0.5 / 90 x 0.2 x 1.5 x 2 x 100.
    const double ed = 4.0 / (0.1 + 1.0 / 8.5 + 0.1 + 0.04 + 0.04);
    ExpectNear(r.vEd[0], ed, "Ed");
    ExpectNear(r.vTassDeviatorique[0], 2.0 / (9.0 * ed) * 0.2 * 0.6 * std::sqrt(2.65 * 2.0 / 0.6) * 100.0, "sd");
    ExpectNear(r.vTassSpherique[0], 0.5 / 90.0 * 0.2 * 1.5 * 2.0 * 100.0, "sc");
    EXPECT_EQ(r.vTassElastique, std::vector<double>{0.0});
    EXPECT_TRUE(r.vvFacteursInfluence[0].empty());
    // Springs per metre of strip: Kv = 0.73 E / (2 (1 - nu^2)), Kh = E / (2 (2 - nu)(1 + nu)), Kr = 2.15 Kv B^2.
    ExpectNear(r.dRaideurVerticale, 0.73 * 30.0 / 1.875, "Kv");
    ExpectNear(r.dRaideurHorizontale, 30.0 / 4.375, "Kh");
    ExpectNear(r.dRaideurBalancement, 0.73 * 30.0 / 1.875 * 2.15 * 4.0, "Kr");
}

} // namespace
