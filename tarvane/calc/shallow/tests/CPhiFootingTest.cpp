/*
 * Checks the bearing capacity of a footing on soil described by cohesion and friction angle, with
 * DTU, Eurocode 7 and seismic results read from one computation. A fixture sets up a 2 m x 4 m
 * footing with two load cases; each test changes what it needs, runs the computation through the
 * fixture and then reads the result by load case index. Inputs must therefore be changed before
 * that run. One test calls the factor methods directly instead, to reach limits such as zero
 * friction or a load steeper than the friction angle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/CalculTrad.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

// Expected values from tests/working/cases_spt_cphi_dyn.py.

namespace {

struct CPhiFixture {
    CProjet projet;
    // Member order matters: the project and the message recorder must exist before the scoped
    // objects that take them, and are destroyed after them.
    ScopedCurrentProject courant{projet};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    CFondation fondation;
    CDonneesGenerales donnees;
    CValPressio sondage;
    CValImposees imposees;
    CFeuilleResultat resultat;
    CCalculTrad calcul;

    CPhiFixture(double c = 10.0, double phi = 30.0)
    {
        projet.ConfigSortie.g_testKind = 4;
        projet.ConfigSortie.g_standard = 10;
        fondation.nForme = 1;
        fondation.dB = 2.0;
        fondation.dL = 4.0;
        fondation.dProfondeurBase = 1.0;
        fondation.dHauteurEncastrement = 1.0;
        // Each row starts with the load, its inclination in degrees and eB. The final pair 1, 5
        // makes the second case the seismic one.
        SetLoadCases(fondation, {{2000.0, 10.0, 0.2, 0.0, 0, 0}, {1500.0, 0.0, 0.0, 0.0, 1, 5}});
        donnees.dGammaApresTravaux = 18.0;
        donnees.bNappe = true;
        donnees.dProfNappe = 2.5;
        donnees.bSolFrottantSismique = true;
        donnees.dPhiSismique = 30.0;
        donnees.dGammaI = 1.2;
        donnees.dAgr = 1.6;
        donnees.dSSol = 1.35;
        donnees.dGravite = 10.0;
        // A single point at depth 0 carries cohesion in kPa and friction angle in degrees, in the
        // places where a pressuremeter sounding has its two measured values.
        sondage.AddPoint3(0.0, c, phi, 0.0);
        sondage.dValeurUniforme = 18.0;
        sondage.dSecondeValeur = 20.0;
    }
    bool Bearing() { return calcul.ComputeBearingCapacity(&resultat, &fondation, &sondage, &imposees, &donnees); }
};

} // namespace

TEST(CPhiFooting, DtuAndEurocodeResistancesOfAnInclinedEccentricCaseAndASeismicOne)
{
    CPhiFixture t;
    ASSERT_TRUE(t.Bearing());
    const CFeuilleResultat& r = t.resultat;
    // For phi = 30, Nq = exp(pi tan 30) x tan^2(60) = 18.40 and Nc = (Nq - 1) / tan 30 = 30.14.
    // N-gamma differs by standard: 18.1 comes from the DTU table, 20.09 from 2 (Nq - 1) tan 30.
    EXPECT_TRUE(Near(r.dNq, 18.4011222187087, 1e-11));
    EXPECT_TRUE(Near(r.dNc, 30.1396277915191, 1e-11));
    EXPECT_TRUE(Near(r.dNgammaDTU, 18.1));
    EXPECT_TRUE(Near(r.dNgammaEC7, 20.0930851943461, 1e-11));
    EXPECT_EQ(r.dBq, 1.0);
    EXPECT_EQ(r.dBc, 1.0);
    EXPECT_EQ(r.dBgamma, 1.0);
    // Water table at 2.5 m, half-way down [1, 4]: 10 - (10 - 18) x 1.5 / 3.
    EXPECT_TRUE(Near(r.dGammaSol, 14.0));
    // Case 0: 2000 kN at 10 degrees, eB = 0.2: Meyerhof width 1.6, uniform V / A.
    EXPECT_TRUE(Near(r.vLargeurComprimee[0], 1.6));
    EXPECT_EQ(r.vnSoulevement[0], 1);
    // The vertical part 2000 cos 10 = 1969.6 kN is spread over the whole base of 8 m2, not over
    // the compressed 1.6 m x 4 m.
    EXPECT_TRUE(Near(r.vQRef[0], 246.201938253052, 1e-11));
    // The inclination factors are (1 - 10/90)^2 here and (1 - 10/30)^2 for the weight term.
    EXPECT_TRUE(Near(r.vIqDTU[0], 64.0 / 81.0));
    EXPECT_TRUE(Near(r.vIgammaDTU[0], 4.0 / 9.0));
    // This holds 1 + 0.2 x 2/4, the factor on the cohesion term. It and the 0.9 below use the full
    // width 2, not the compressed 1.6.
    EXPECT_TRUE(Near(r.vTassSpherique[0], 1.1));
    EXPECT_TRUE(Near(r.vSgammaDTU[0], 0.9));
    // Cohesion, depth and weight terms in kPa: 261.95 + 203.55 + 81.09 = 546.59, stored in MPa.
    // The allowable value below is 14 + (546.59 - 14) / 3 = 191.53 kPa.
    EXPECT_TRUE(Near(r.vQu[0], 0.546590512014721, 1e-11));
    EXPECT_TRUE(Near(r.vQAdm[0], 0.191530170671574, 1e-11));
    EXPECT_TRUE(Near(r.vIqEC7[0], 0.73117895876415, 1e-11));
    EXPECT_TRUE(Near(r.vIcEC7[0], 0.715730469991004, 1e-11));
    EXPECT_TRUE(Near(r.vIgammaEC7[0], 0.609121835508188, 1e-11));
    // The Eurocode shape factors use the compressed width, so B'/L = 1.6/4 = 0.4: sq = 1 + 0.4 sin
    // 30 = 1.2 and s-gamma = 1 - 0.3 x 0.4 = 0.88.
    EXPECT_TRUE(Near(r.vSqEC7[0], 1.2, 1e-11));
    EXPECT_TRUE(Near(r.vScEC7[0], 1.21149351159576, 1e-11));
    EXPECT_TRUE(Near(r.vSgammaEC7[0], 0.88, 1e-11));
    EXPECT_TRUE(Near(r.vQNetEC7[0], 0.654587985373169, 1e-11));
    EXPECT_TRUE(Near(r.vGammaRdvEC7[0], 2.0));
    EXPECT_TRUE(Near(r.vGammaRvEC7[0], 2.3));
    // In MN: the net pressure 0.6546 x 6.4 m2 / (2.0 x 2.3) = 0.9107, plus the overburden 18 kPa x
    // 8 m2 = 0.144.
    EXPECT_TRUE(Near(r.vRvdEC7[0], 1.05473111008441, 1e-11));
    EXPECT_TRUE(Near(r.vQdEC7[0], 0.160301735950689, 1e-11));
    // Friction alone resists sliding here: 1969.6 x tan 30 / 1.1 = 1033.8 kN, without a cohesion
    // term.
    EXPECT_TRUE(Near(r.vRhdEC7[0], 1033.78003873023, 1e-11));
    // Compressed share (1 - 2 eB / B) = 0.8 against 2/3 (tests/working/cases_moments_springs_raft.py).
    EXPECT_TRUE(Near(r.vRatioSurfaceComprimee[0], 0.8));
    EXPECT_EQ(r.vnExcentriciteOk[0], 1);
    // Case 1: seismic, frictional soil, phi_d = atan(tan 30 / 1.25).
    EXPECT_TRUE(Near(r.vGammaRvEC7[1], 1.4));
    EXPECT_TRUE(Near(r.vGammaRhEC7[1], 1.1));
    EXPECT_TRUE(Near(r.dNqSeisme, 10.4307492754213, 1e-11));
    EXPECT_TRUE(Near(r.dNgammaSeisme, 8.71175301251893, 1e-11));
    // 0.5 x 18 x 2^2 x 8.7118 x (1 + 0.1296), where 0.1296 is half of 1.6 x 1.2 x 1.35 / 10.
    EXPECT_TRUE(Near(r.vNMaxSeisme[1], 354.26866330589, 1e-11));
    EXPECT_TRUE(t.messages.ShownIds().empty());
}

TEST(CPhiFooting, UndrainedSoil)
{
    CPhiFixture t(50.0, 0.0);
    t.donnees.bNappe = false;
    SetLoadCases(t.fondation, {{1000.0, 10.0, 0.0, 0.0, 0, 0}});
    ASSERT_TRUE(t.Bearing());
    const CFeuilleResultat& r = t.resultat;
    // With phi = 0 the general (Nq - 1) / tan phi would be 0 / 0, so Nc must take its limit pi +
    // 2, and both N-gamma values vanish.
    EXPECT_TRUE(Near(r.dNc, 5.141592653589793));
    EXPECT_EQ(r.dNgammaDTU, 0.0);
    EXPECT_EQ(r.dNgammaEC7, 0.0);
    EXPECT_EQ(r.vIgammaDTU[0], 0.0);
    EXPECT_TRUE(Near(r.vQu[0], 0.237659335069581, 1e-11));
    // H = 1000 sin 10 = 173.6 kN against A' c = 8 x 50 = 400 kN gives 0.5 (1 + sqrt(1 - 0.434)) =
    // 0.876.
    EXPECT_TRUE(Near(r.vIcEC7[0], 0.876124831616006, 1e-11));
    EXPECT_TRUE(Near(r.vQNetEC7[0], 0.247757234882545, 1e-11));
    EXPECT_TRUE(Near(r.vGammaRdvEC7[0], 1.2));
    EXPECT_TRUE(Near(r.vRhdEC7[0], 363.636363636364, 1e-11)); // A' c / 1.1, below 0.4 V
}

TEST(CPhiFooting, FactorSteps)
{
    CCalculTrad c;
    // N-gamma of DTU 13.2 between and beyond its table.
    const double phi[] = {-5.0, 0.0, 30.0, 32.5, 44.0, 45.0, 50.0};
    // Angles outside 0 to 45 take the end values: -5 gives 0 and 50 gives 254.
    const double ng[] = {0.0, 0.0, 18.1, 29.6, 223.2, 254.0, 254.0};
    for (int k = 0; k < 7; ++k) {
        double v = -1;
        c.ComputeNgammaDTU(&v, phi[k]);
        EXPECT_TRUE(Near(v, ng[k], 1e-12)) << phi[k];
    }
    // A load more inclined than phi leaves no weight term (the square would grow back to 1 at 2 phi).
    double iq = 0, ig = 0;
    c.ComputeInclinationFactors(&iq, &ig, 20.0, 40.0);
    EXPECT_EQ(ig, 0.0);
    EXPECT_TRUE(Near(iq, (50.0 / 90.0) * (50.0 / 90.0)));
    // The sign of the inclination does not count: -10 against phi = 20 gives (1 - 10/20)^2 = 0.25.
    c.ComputeInclinationFactors(&iq, &ig, 20.0, -10.0);
    EXPECT_TRUE(Near(ig, 0.25));
    // Base inclination alpha = 0.1 rad on phi = 30: bq = (1 - 0.1 tan 30)^2.
    double bq = 0, bc = 0, bg = 0;
    c.ComputeSlopeFactors(&bq, &bc, &bg, 30.1396277915191, 0.1, 30.0);
    const double b = (1.0 - 0.1 * std::tan(30.0 * 3.141592653589793 / 180.0));
    EXPECT_TRUE(Near(bq, b * b));
    EXPECT_TRUE(Near(bc, b * b - (1.0 - b * b) / (30.1396277915191 * std::tan(30.0 * 3.141592653589793 / 180.0))));
    // At phi = 0 the expression checked above would divide by tan 0, so bc takes its limit 1 - 2
    // alpha / (pi + 2).
    c.ComputeSlopeFactors(&bq, &bc, &bg, 5.14159265358979, 0.1, 0.0);
    EXPECT_TRUE(Near(bc, 1.0 - 0.2 / 5.141592653589793));
    // Eurocode 7 inclination: no loads (c = 0 as the dynamic penetrometer gives it) is no inclination, not
    // 0 / 0; an undrained case whose H exceeds A' c has ic = 0; a horizontal load above the friction
    // resistance gives 0, not the power of a negative number.
    double ic = 0;
    // The last argument is false, so the factors stay 1 although 500 and 100 are passed as loads.
    c.ComputeInclinationFactorsEC7(&iq, &ic, &ig, 0, 20.0, 4.0, 2.0, 2.0, 30.0, 0.0, 500.0, 100.0, false);
    EXPECT_EQ(iq, 1.0);
    EXPECT_EQ(ig, 1.0);
    EXPECT_TRUE(Near(ic, 1.0));
    // A' c = 4 x 10 = 40 is below H = 50, which would put a negative number under the square root.
    c.ComputeInclinationFactorsEC7(&iq, &ic, &ig, 0, 5.14159265358979, 4.0, 2.0, 2.0, 0.0, 10.0, 500.0, 50.0, true);
    EXPECT_EQ(ic, 0.0);
    c.ComputeInclinationFactorsEC7(&iq, &ic, &ig, 0, 20.0, 4.0, 2.0, 2.0, 30.0, 0.0, 100.0, 200.0, true);
    EXPECT_EQ(iq, 0.0);
    EXPECT_EQ(ig, 0.0);
    EXPECT_FALSE(std::isnan(ic));
}

TEST(CPhiFooting, WithoutLoadsAndFailures)
{
    {
        // Each fixture lives in its own block, so the message ids checked later come from that
        // failure alone.
        CPhiFixture t;
        t.fondation.bChargesSaisies = false;
        ASSERT_TRUE(t.Bearing());
        ASSERT_EQ(t.resultat.vQAdm.size(), 2u);
        // Soil weight 14 x base depth 1 m, turned from kPa into MPa.
        const double q0 = 14.0 / 1000.0;
        const double qu = t.resultat.vQu[0];
        EXPECT_TRUE(Near(t.resultat.vQAdm[0], q0 + (qu - q0) / 3.0));
        EXPECT_TRUE(Near(t.resultat.vQAdm[1], q0 + (qu - q0) * 0.5));
        EXPECT_EQ(t.resultat.vIqEC7[0], 1.0);
        EXPECT_TRUE(t.calcul.ComputeSettlement(&t.resultat, &t.fondation, &t.sondage, &t.imposees, &t.donnees));
    }
    {
        CPhiFixture t;
        t.sondage = CValPressio();
        EXPECT_FALSE(t.Bearing());
        EXPECT_EQ(t.messages.ShownIds(), std::vector<int>{10192});
    }
    {
        CPhiFixture t;
        t.fondation.dL = 0.0;
        EXPECT_FALSE(t.Bearing());
        EXPECT_EQ(t.messages.ShownIds(), std::vector<int>{10191});
    }
}

TEST(CPhiFooting, ComponentsWithBothMomentsGiveTheSeismicMomentAndTheEccentricityCheck)
{
    // Expected values from tests/working/cases_moments_springs_raft.py. Case 0: Fz = 1000, My = -400
    // (eB = 0.4), a quasi-permanent case whose compressed share 0.6 is below 2/3. Case 1: seismic,
    // Fz = 150 with both moments, Mx = 30 and My = 37.5 (eB = -0.25, eL = 0.2): the overturning moment
    // is Fz times the eccentricity along the resultant, 150 x sqrt(0.25^2 + 0.2^2), whatever the sign
    // of eB.
    CPhiFixture t;
    t.fondation.nModeSaisieCharges = 0;
    // The signs follow eB = -My / Fz, so 400 / 1000 = 0.4 here and -37.5 / 150 = -0.25 in the next
    // case, while eL = Mx / Fz = 30 / 150 = 0.2.
    t.fondation.vTorseurs[0] = CTorseur(0.0, 0.0, 1000.0, 0.0, -400.0, 0.0, false);
    t.fondation.vTorseurs[1] = CTorseur(0.0, 0.0, 150.0, 30.0, 37.5, 0.0, true);
    ASSERT_TRUE(t.Bearing());
    EXPECT_TRUE(t.messages.ShownIds().empty());
    const CFeuilleResultat& r = t.resultat;
    EXPECT_TRUE(Near(r.vRatioSurfaceComprimee[0], 0.6));
    EXPECT_EQ(r.vnExcentriciteOk[0], 0);
    // Both directions reduce the area: (1 - 2 x 0.25 / 2) x (1 - 2 x 0.2 / 4) = 0.75 x 0.9.
    EXPECT_TRUE(Near(r.vRatioSurfaceComprimee[1], 0.675));
    EXPECT_EQ(r.vnExcentriciteOk[1], 1);
    EXPECT_TRUE(Near(r.vNMaxSeisme[1], 354.2686633058899, 1e-11));
    EXPECT_TRUE(Near(r.vNBarSeisme[1], 0.4234074744298903, 1e-11));
    // The moment 150 x 0.3202 = 48.02 is divided by B x NMax = 2 x 354.27.
    EXPECT_TRUE(Near(r.vMBarSeisme[1], 0.06777826654580649, 1e-11));
    EXPECT_TRUE(Near(r.vFBarSeisme[1], 0.41569219381653055, 1e-11));
    EXPECT_TRUE(Near(r.vCritereSeisme[1], 0.13254215347757214, 1e-10));
    EXPECT_TRUE(Near(r.vFacteurSeisme[1], 0.8198659761866053, 1e-11));
}
