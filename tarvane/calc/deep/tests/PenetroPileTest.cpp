/*
 * Runs the pile capacity chain on a sounding of cone resistances qc and compares the friction
 * profile, the tip resistance and the design loads with precomputed values under three standards.
 * The fixture fills the project record and the sounding, a test picks the pile type, and Run hands
 * them to ComputePileCapacity, which fills resultat_ and returns false when a step fails.
 * GoogleTest builds a new fixture for each test, but within one test the pile, the result and the
 * recorded messages carry over from run to run, so the order of runs matters in the failure test.
 */
#include <vector>

#include "tarvane/calc/deep/CalculFondProfPenetro.h"
#include "tarvane/calc/deep/tests/DeepTestSupport.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

// Expected values: tests/working/cases_penetro_pile.py.

namespace {

// Clay, a soft layer with qc below 1 MPa, sand from 7 m, marl from 11 m; the toe 5 mm above 11 m.
class PenetroPileTest : public DeepTest {
protected:
    PenetroPileTest()
    {
        const double z[] = {0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
        const double qc[] = {1.2, 1.3, 1.5, 1.8, 0.6, 0.5, 0.7, 8, 10, 12, 13, 15, 18, 20, 22};
        const double code[] = {1, 1, 1, 1, 0, 0, 0, 3, 3, 3, 3, 5, 5, 5, 5};
        // The values stored after the depth are qc, then the soil code, so the code is read back
        // from vValeur2; the pressuremeter fixture has it one place later, in vValeur3.
        for (int k = 0; k < 15; ++k)
            sondage_.AddPoint3(z[k], qc[k], code[k], 5.0);
        CFondationProf& p = project_.FondationProf;
        p.dProfBase = 10.995;
        p.dLongueur = 9.995;
        p.dB = 0.5;
        p.dEncastrementPorteur = 2.0;
        // The section values derive from dB, so this comes after dB is set and has to be repeated
        // whenever a test changes dB.
        p.EvaluateSectionFormulas();
        project_.ConfigSortie.g_testKind = 1;
    }

    // The standard is 3 for Fascicule 62, 5 for DTU 13.2 and 10 for NF P 94-262; resultat_ is not
    // reset here between two runs.
    bool Run(int standard)
    {
        project_.ConfigSortie.g_standard = standard;
        return calcul_.ComputePileCapacity(&resultat_, &project_.FondationProf, &sondage_, &imposees_,
                                           &project_.DonneesGenerales, &project_.ConfigSortie);
    }

    CCalculFondProfPenetro calcul_;
    CValPressio sondage_;
    CValImposees imposees_;
    CFeuilleResultat resultat_;
};

TEST_F(PenetroPileTest, Fascicule62NoFrictionInTheSoftLayer)
{
    project_.FondationProf.nTypeF62 = 0;
    ASSERT_TRUE(Run(3));
    EXPECT_TRUE(Shown().empty());
    const CFeuilleResultat& r = resultat_;
    // The head is at 10.995 - 9.995 = 1 m, so the point at 0.5 m gets no friction. The entry for
    // 11 m is moved up to the toe: qc there is 13 + 2 x 0.995 = 14.99, and 14.99 / 200 gives
    // 0.07495. Points below the toe stay at zero.
    const std::vector<double> qs{0.0, 0.04, 0.04, 0.04, 0.0, 0.0, 0.0, 0.04, 0.05, 0.06, 0.065, 0.07494999999999999,
                                 0.0, 0.0, 0.0};
    ASSERT_EQ(r.vFrottementProfil2.size(), qs.size());
    for (size_t k = 0; k < qs.size(); ++k)
        EXPECT_TRUE(Near(r.vFrottementProfil2[k], qs[k], 1e-12)) << k;
    EXPECT_TRUE(Near(r.dQsu, 0.5531168529221937));
    // The mean runs from 0.5 m above the toe to 1.5 m below it, 10.495 to 12.495 m. The trapezoids
    // add up to 32.975, and 32.975 / 2 = 16.4875. No peak is high enough to be clipped, so qce
    // equals qcm.
    EXPECT_TRUE(Near(r.dQcm, 16.4875));
    EXPECT_TRUE(Near(r.dQce, 16.4875));
    // The point just above the toe has code 3; category 5 comes from the marl point at 11 m, 5 mm
    // lower.
    EXPECT_EQ(r.nCategorieSol, 5);
    EXPECT_EQ(r.dKc, 0.15);
    EXPECT_TRUE(Near(r.dQpu, 0.48559695821307847));
    EXPECT_TRUE(Near(r.dQu, 1.0387138111352723));
    EXPECT_TRUE(Near(r.dQadmEluFond, 0.7419384365251945));
    // Creep load 0.5 Qpu + 0.7 Qsu = 0.630, divided by 1.4; the ultimate value above divides the
    // full Qu by 1.4.
    EXPECT_TRUE(Near(r.dQadmElsQp, 0.4499859115371963));
    EXPECT_TRUE(Near(r.dQadmTracEluAcc, -0.4254745022478413)) << "traction values whatever the pile type";
    EXPECT_EQ(r.dQadmTracElsQp, 0.0);
    EXPECT_TRUE(Near(r.dRbk, 0.37411167813026075)) << "penetrometer gamma_R;d1";
    EXPECT_TRUE(Near(r.dRsk, 0.4261300869970675));
    EXPECT_EQ(r.dPlEquivalentRemblai, 0.0) << "Ple* is not written";
    EXPECT_EQ(r.dKp, 0.0);
}

TEST_F(PenetroPileTest, Dtu132TableIV)
{
    project_.FondationProf.nTypeDTU = 2;
    project_.FondationProf.nMethodeKcAlpha = 1;
    ASSERT_TRUE(Run(5));
    const CFeuilleResultat& r = resultat_;
    EXPECT_TRUE(Near(r.dQsu, 0.3953694354542755));
    // DTU 13.2 takes qc interpolated at the toe alone, with no averaging window, hence 14.99 and
    // not 16.4875.
    EXPECT_TRUE(Near(r.dQce, 14.99)) << "qc at the toe";
    EXPECT_EQ(r.dKc, 0.5);
    EXPECT_TRUE(Near(r.dQpu, 1.4716398086659686));
    EXPECT_TRUE(Near(r.dQadmEluFond, 1.032346980923691));
    EXPECT_TRUE(Near(r.dQadmElsQp, 0.6833258545869074));
}

TEST_F(PenetroPileTest, NfP94262WithImposedFriction)
{
    project_.FondationProf.nTypeNF = 5;
    imposees_.AddInterval(4.5, 6.5, 20.0, 1, 0.0, 0);
    ASSERT_TRUE(Run(10));
    const CFeuilleResultat& r = resultat_;
    // Each bound of the imposed interval becomes two depths 1 mm apart, so the friction can jump
    // there, and the sounding points at 5 and 6 m inside it disappear. Depth 11 m is again
    // replaced by the toe.
    const std::vector<double> sz{0.5, 1, 2, 3, 4, 4.5, 4.501, 6.5, 6.501, 6.925684177235712, 7, 8, 9, 10, 10.995,
                                 12, 13, 14};
    ASSERT_EQ(r.vFrottementProfil6.size(), sz.size());
    for (size_t k = 0; k < sz.size(); ++k)
        EXPECT_TRUE(Near(r.vFrottementProfil6[k], sz[k], 1e-12)) << k;
    EXPECT_TRUE(Near(r.vFrottementProfil7[8], 0.05714169836158662, 1e-12))
        << "below the interval: qs interpolated at its bottom";
    EXPECT_TRUE(Near(r.dQsu, 0.9963621794044119));
    EXPECT_TRUE(Near(r.dDef, 3.0798194086429116));
    EXPECT_EQ(r.dKcMax, 0.3);
    // De / B = 3.08 / 0.5 is above 5, so kc has reached its maximum.
    EXPECT_EQ(r.dKc, 0.3);
    EXPECT_TRUE(Near(r.dRb, 0.9711939164261569));
    EXPECT_TRUE(Near(r.dRbk, 0.7482233562605215));
    EXPECT_TRUE(Near(r.dRsk, 0.7676133893716578));
    EXPECT_TRUE(Near(r.dRskTrac, 0.6246784823852112));
    EXPECT_TRUE(Near(r.dQadmEluFond, 1.378033405120163));
    EXPECT_TRUE(Near(r.dQadmEluAcc, 1.5158367456321793));
    EXPECT_TRUE(Near(r.dQadmElsRare, 1.0127122785449123));
}

TEST_F(PenetroPileTest, TipFailuresStopWithTheStepsMessages)
{
    CFondationProf& p = project_.FondationProf;
    // No kc table chosen under DTU 13.2: kc used to stay at whatever the record held.
    p.nMethodeKcAlpha = 0;
    resultat_.dKc = 0.7;
    EXPECT_FALSE(Run(5));
    // Under DTU 13.2 the steps shared with Fascicule 62 name no standard.
    EXPECT_EQ(Shown(), (std::vector<int>{10255, 47706}));

    // The toe above the first point: qce used to keep its old value.
    p.nMethodeKcAlpha = 1;
    p.dProfBase = 0.4;
    p.dLongueur = 0.3;
    EXPECT_FALSE(Run(5));
    // The recorder is not cleared between runs, so each failure appends its pair of messages to
    // those before it.
    EXPECT_EQ(Shown(), (std::vector<int>{10255, 47706, 10254, 47705}));

    // The toe 1 mm below the last point fails; exactly on it takes its qc.
    p.dProfBase = 14.001;
    p.dLongueur = 13.0;
    EXPECT_FALSE(Run(5));
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_EQ(Shown()[4], 10075);
    p.dProfBase = 14.0;
    EXPECT_TRUE(Run(5));
    EXPECT_EQ(resultat_.dQce, 22.0);

    // Fascicule 62 kc stops at category 7.
    p.dProfBase = 10.995;
    p.dLongueur = 9.995;
    // Entry 11 is the point at 11 m, which supplies the toe category as in the first test; code 8
    // is one past the last category accepted.
    sondage_.vValeur2[11] = 8.0;
    EXPECT_FALSE(Run(3));
    EXPECT_EQ(Shown().back(), 10039);
}

TEST_F(PenetroPileTest, NfTipFactorRampsWithEmbedment)
{
    // A wide pile: De / B below 5, kc ramps from its value at De = 0 (0.15 in class 5) to kc max (0.3).
    CFondationProf& p = project_.FondationProf;
    p.nTypeNF = 5;
    p.dB = 1.5;
    p.EvaluateSectionFormulas();
    ASSERT_TRUE(Run(10));
    const double x = resultat_.dDef / 1.5;
    // Without this guard a deeper equivalent embedment would put kc on its plateau, where the ramp
    // formula below no longer holds.
    ASSERT_LT(x, 5.0);
    EXPECT_TRUE(Near(resultat_.dKc, 0.15 + (0.3 - 0.15) * 0.2 * x, 1e-12));
    p.bVibrofoncage = true;
    p.nTypeNF = 12; // class 5: kc max 0.15, halved when vibro-driven
    // Here the value at De = 0 and the maximum are both 0.15, so the ramp is flat and the result
    // isolates the halving.
    ASSERT_TRUE(Run(10));
    EXPECT_TRUE(Near(resultat_.dKc, 0.5 * 0.15, 1e-12));
}

} // namespace
