#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/CalculSPT.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

// Expected values from tests/working/cases_spt_cphi_dyn.py (N = 10 + 2z is linear: exact integrals).

namespace {

struct SptFixture {
    CProjet projet;
    ScopedCurrentProject courant{projet};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    CFondation fondation;
    CDonneesGenerales donnees;
    CValPressio sondage;
    CValImposees imposees;
    CFeuilleResultat resultat;
    CCalculSPT calcul;

    SptFixture()
    {
        projet.ConfigSortie.g_testKind = 2;
        projet.ConfigSortie.g_standard = 3;
        fondation.nForme = 0;
        fondation.dB = fondation.dL = 2.0;
        fondation.dProfondeurBase = 1.0;
        fondation.dHauteurEncastrement = 1.0;
        // Case 1 lifts off (e = 0.5 > B/6): compressed width 1.5 m, qref = 3/4 x 2V / (3 x 1 x 2) = 600 kPa.
        SetLoadCases(fondation, {{1000.0, 0.0, 0.0, 0.0, 0, 0}, {1200.0, 0.0, 0.5, 0.0, 1, 0}});
        donnees.dGammaApresTravaux = 20.0;
        donnees.dGammaAvantTravaux = 18.0;
        donnees.bNappe = true;
        donnees.dProfNappe = 1.5;
        for (int z = 0; z <= 10; ++z)
            sondage.AddPoint3(z, 10.0 + 2.0 * z, 0.0, 0.0);
        sondage.dValeurUniforme = 10.0;
    }
    bool Bearing() { return calcul.ComputeBearingCapacity(&resultat, &fondation, &sondage, &imposees, &donnees); }
    bool Settlement() { return calcul.ComputeSettlement(&resultat, &fondation, &sondage, &imposees, &donnees); }
};

} // namespace

TEST(SptFooting, MeyerhoffPressuresAndFourSettlementsPerLoadCase)
{
    SptFixture t;
    ASSERT_TRUE(t.Bearing());
    ASSERT_TRUE(t.Settlement());
    EXPECT_TRUE(t.messages.ShownIds().empty());
    const CFeuilleResultat& r = t.resultat;
    struct Attendu {
        double bc, q, nm, quF, quR, qadmF, qadmR;
        double z1, nmB, burland, cw, cd, tp, pb, alpan;
    };
    const Attendu attendus[2] = {
        {2.0, 250.0, 15.0, 1.05, 0.86789062499999, 0.35, 0.289296875, 1.66902720116597, 13.669027201166,
         2.38674806598567, 1.14285714285714, 0.875, 5.1027815394735, 1.81718391719937, 3.31943282775854},
        {1.5, 600.0, 14.25, 1.045, 0.9405, 0.5225, 0.47025, 1.34101924861488, 13.3410192486149, 4.98790149934578,
         1.07692307692308, 0.833333333333333, 10.4019313523458, 3.67868848765, 8.79438144322795},
    };
    ASSERT_EQ(r.vTassAlpan.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Attendu& a = attendus[i];
        EXPECT_TRUE(Near(r.vLargeurComprimee[i], a.bc));
        EXPECT_TRUE(Near(r.vQRef[i], a.q));
        EXPECT_TRUE(Near(r.vNMoyenMeyerhoff[i], a.nm));
        EXPECT_TRUE(Near(r.vQu[i], a.quF, 1e-11));
        EXPECT_TRUE(Near(r.vQuRadier[i], a.quR, 1e-11));
        EXPECT_TRUE(Near(r.vQAdm[i], a.qadmF, 1e-11));
        EXPECT_TRUE(Near(r.vQAdmRadier[i], a.qadmR, 1e-11));
        EXPECT_TRUE(Near(r.vZInfluenceBurland[i], a.z1, 1e-11));
        EXPECT_TRUE(Near(r.vNMoyenBurland[i], a.nmB, 1e-11));
        EXPECT_TRUE(Near(r.vFsBurland[i], 1.0));
        EXPECT_TRUE(Near(r.vFtBurland[i], 1.40457574905607, 1e-11));
        EXPECT_TRUE(Near(r.vTassBurland[i], a.burland, 1e-11));
        EXPECT_TRUE(Near(r.vCwTerzaghiPeck[i], a.cw, 1e-11));
        EXPECT_TRUE(Near(r.vCdTerzaghiPeck[i], a.cd, 1e-11));
        EXPECT_TRUE(Near(r.vTassTerzaghiPeck[i], a.tp, 1e-11));
        EXPECT_TRUE(Near(r.vCnPeckBazaraa[i], 1.54, 1e-11)); // 0.77 log10(2000 / 20)
        EXPECT_TRUE(Near(r.vTassPeckBazaraa[i], a.pb, 1e-11));
        EXPECT_TRUE(Near(r.vTassAlpan[i], a.alpan, 1e-11));
    }
    EXPECT_TRUE(Near(r.dQ0, 0.02));
    EXPECT_TRUE(Near(r.dSigmaV0Base, 0.018));
}

TEST(SptFooting, StepsByShape)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalculSPT c;
    CFondation f;
    f.dB = 2.0;
    f.dL = 6.0;
    const int formes[] = {0, 2, 1, 3};
    // Rectangle L = 4 Bc (Bc = 1.5): (5 / 4.25)^2.
    const double fs[] = {1.0, 1.0, (5.0 / 4.25) * (5.0 / 4.25), 1.5625};
    for (int k = 0; k < 4; ++k) {
        f.nForme = formes[k];
        double v = 0;
        ASSERT_EQ(c.ComputeBurlandShapeFactor(&v, 1.5, &f), 0);
        EXPECT_TRUE(Near(v, fs[k]));
    }
    f.nForme = 4;
    double v = 0;
    EXPECT_EQ(c.ComputeBurlandShapeFactor(&v, 1.5, &f), 1);
    CValPressio s;
    s.dValeurUniforme = 3.0;
    ASSERT_EQ(c.ComputeBurlandTimeFactor(&v, s), 0);
    EXPECT_TRUE(Near(v, 1.3));
    // Without a water table or a unit weight, Cw is exactly 1; D = 0 gives Cd = Kd = 1.
    CDonneesGenerales g;
    g.dGammaApresTravaux = 20.0;
    ASSERT_EQ(c.ComputeWaterCorrection(&v, 2.0, &f, &g), 0);
    EXPECT_EQ(v, 1.0);
    f.dHauteurEncastrement = 0.0;
    ASSERT_EQ(c.ComputeDepthCorrection(&v, 2.0, &f), 0);
    EXPECT_EQ(v, 1.0);
    double quF = 0, quR = 0;
    ASSERT_EQ(c.ComputeMeyerhoffPressure(&quF, &quR, 10.0, 2.0, 0.0), 0);
    EXPECT_TRUE(Near(quF, 0.6)); // 3 x 10 / 0.05 / 1000
    EXPECT_EQ(c.ComputeMeyerhoffPressure(&quF, &quR, 10.0, 0.0, 0.0), 2);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10049});
}

// Cw at z = zb + Bc / 2 = 1 + 1 = 2 m in soil of 20 kN/m3: sigma_v = 40 kPa. Water at 1 m: sigma'v =
// 40 - 10 = 30, Cw = 4/3; at the ground: 40 - 20 = 20, Cw = 2. Free water above the ground (1, 2 or 3 m
// of it) adds to the total stress and to the pore pressure alike: the soil is as under water at the
// ground, Cw = 2 (not 40 / 10 = 4 at 1 m, nor a correction without value from 2 m up).
TEST(SptFooting, FreeWaterAboveTheGroundCorrectsAsWaterAtTheGround)
{
    CCalculSPT c;
    CFondation f;
    f.dProfondeurBase = 1.0;
    CDonneesGenerales g;
    g.dGammaApresTravaux = 20.0;
    g.bNappe = true;
    const double cases[][2] = {{1.0, 4.0 / 3.0}, {0.0, 2.0}, {-1.0, 2.0}, {-2.0, 2.0}, {-3.0, 2.0}};
    for (const auto& [water, expected] : cases) {
        g.dProfNappe = water;
        double cw = -1.0;
        ASSERT_EQ(c.ComputeWaterCorrection(&cw, 2.0, &f, &g), 0);
        EXPECT_NEAR(cw, expected, 1e-14) << water;
    }
}

TEST(SptFooting, FootingWithoutLoadsSettlesUnderItsServiceabilityPressure)
{
    SptFixture t;
    t.fondation.bChargesSaisies = false;
    ASSERT_TRUE(t.Bearing());
    ASSERT_TRUE(t.Settlement());
    const CFeuilleResultat& r = t.resultat;
    ASSERT_EQ(r.vQAdm.size(), 2u);
    EXPECT_TRUE(Near(r.vQRef[0], 0.0));
    EXPECT_TRUE(Near(r.vQAdm[0], 0.35));  // 1.05 / 3
    EXPECT_TRUE(Near(r.vQAdm[1], 0.525)); // 1.05 x 0.5
    // Burland-Burbidge under q = 350 kPa on the case-0 geometry: 2.38674806598567 x (6 + 332) / (6 + 232).
    ASSERT_EQ(r.vTassBurland.size(), 1u);
    EXPECT_TRUE(Near(r.vTassBurland[0], 2.38674806598567 * 338.0 / 238.0, 1e-11));
}

TEST(SptFooting, SoundingStoppingAboveTheSpanIsCarriedDownByItsLastBlowCount)
{
    // N = 10 + 2z down to 2 m (N = 14), then 14 below: the spans reach 5 m (Meyerhof) and 2.67 m
    // (Burland-Burbidge).
    SptFixture t;
    CValPressio court;
    for (int z = 0; z <= 2; ++z)
        court.AddPoint3(z, 10.0 + 2.0 * z, 0.0, 0.0);
    court.dValeurUniforme = 10.0;
    t.sondage = court;
    ASSERT_TRUE(t.Bearing());
    ASSERT_TRUE(t.Settlement());
    EXPECT_TRUE(t.messages.ShownIds().empty());
    const CFeuilleResultat& r = t.resultat;
    const double nm[2] = {13.2, 13.183333333333334};
    const double quF[2] = {0.924, 0.9667777777777777};
    const double nmB[2] = {13.400848590543397, 13.254298548635386};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(r.vNMoyenMeyerhoff[i], nm[i]));
        EXPECT_TRUE(Near(r.vQu[i], quF[i]));
        EXPECT_TRUE(Near(r.vNMoyenBurland[i], nmB[i], 1e-11));
    }
}

TEST(SptFooting, FormulasWithoutValueAndMissingData)
{
    {
        // N = 2 throughout: Terzaghi-Peck's N - 3 is negative; the method has no value there.
        SptFixture t;
        for (double& n : t.sondage.vValeur1)
            n = 2.0;
        ASSERT_TRUE(t.Bearing());
        ASSERT_TRUE(t.Settlement());
        EXPECT_TRUE(std::isnan(t.resultat.vTassTerzaghiPeck[0]));
        EXPECT_TRUE(std::isfinite(t.resultat.vTassBurland[0]));
        EXPECT_TRUE(std::isfinite(t.resultat.vTassPeckBazaraa[0]));
    }
    {
        SptFixture t;
        t.sondage.dValeurUniforme = 0.0;
        ASSERT_TRUE(t.Bearing());
        EXPECT_FALSE(t.Settlement());
        EXPECT_EQ(t.messages.ShownIds(), (std::vector<int>{10050, 10055}));
    }
    {
        SptFixture t;
        t.sondage = CValPressio();
        EXPECT_FALSE(t.Bearing());
        EXPECT_EQ(t.messages.ShownIds(), (std::vector<int>{10192, 10051}));
    }
    {
        SptFixture t;
        EXPECT_FALSE(t.Settlement());
        EXPECT_EQ(t.messages.ShownIds(), std::vector<int>{10185});
    }
}

TEST(SptFooting, DepthFactorsKeepTheirBoundsAndTheOverburdenCorrectionStaysPositive)
{
    // A 0.6 m square founded 3 m down, without loads, on N = 10 + 2z (cases_spt_cphi_dyn.py, "SPT bounds"):
    // Nm = (10 x 1.5 + 4.2^2 - 2.7^2) / 1.5 = 16.9; Meyerhof's 1 + D / 3B = 2.67 is held at 1.33, so
    // q'u = 3 x 16.9 / 0.05 x 1.33 / 1000 = 1.34862 MPa (2.704 uncapped) and qadm = 0.44954 MPa; Terzaghi and
    // Peck's 1 - D / 4B = -0.25 is held at 0.75. q'0 = 20 x 3 = 60 kPa: CN = 0.77 log10(2000 / 60).
    SptFixture t;
    t.fondation.dB = t.fondation.dL = 0.6;
    t.fondation.dProfondeurBase = t.fondation.dHauteurEncastrement = 3.0;
    t.fondation.bChargesSaisies = false;
    t.donnees.bNappe = false;
    ASSERT_TRUE(t.Bearing());
    ASSERT_TRUE(t.Settlement());
    EXPECT_TRUE(t.messages.ShownIds().empty());
    const CFeuilleResultat& r = t.resultat;
    EXPECT_TRUE(Near(r.vNMoyenMeyerhoff[0], 16.9, 1e-11));
    EXPECT_TRUE(Near(r.vQu[0], 1.34862, 1e-11));
    EXPECT_TRUE(Near(r.vQAdm[0], 0.44954, 1e-11));
    EXPECT_TRUE(Near(r.vQuRadier[0], 1.896496875, 1e-11)); // (0.9 / 0.6)^2 x 3 x 16.9 / 0.08 x 1.33 / 1000
    EXPECT_TRUE(Near(r.vCdTerzaghiPeck[0], 0.75));
    EXPECT_TRUE(Near(r.vCnPeckBazaraa[0], 1.17261663386586, 1e-11));
    EXPECT_TRUE(Near(r.vTassTerzaghiPeck[0], 3.13704648858052, 1e-10));
    EXPECT_TRUE(Near(r.vTassPeckBazaraa[0], 1.54138691855985, 1e-10));

    // On the ground (q'0 = 0) the logarithm has no end: CN is held at 2.
    SptFixture surface;
    surface.fondation.dProfondeurBase = surface.fondation.dHauteurEncastrement = 0.0;
    ASSERT_TRUE(surface.Bearing());
    ASSERT_TRUE(surface.Settlement());
    EXPECT_EQ(surface.resultat.vCnPeckBazaraa[0], 2.0);
    EXPECT_EQ(surface.resultat.dQ0, 0.0);

    // 100 m of soil at 20 kN/m3 weigh 2000 kPa, where the correction falls to 0: no settlement is given.
    SptFixture profonde;
    profonde.fondation.dProfondeurBase = profonde.fondation.dHauteurEncastrement = 100.0;
    profonde.donnees.bNappe = false;
    ASSERT_TRUE(profonde.Bearing());
    EXPECT_FALSE(profonde.Settlement());
    EXPECT_EQ(profonde.messages.ShownIds(), (std::vector<int>{46400, 10059}));
}
