/*
 * Follows the pressuremeter pile calculation from the sounding to the design loads under three
 * standards, then through its refusals, imposed values, concrete check and traction limits. The
 * fixture supplies a layered sounding and a pile, a test adjusts them, and Run sends them through
 * ComputePileCapacity into resultat_. Resistances in the result are mostly in MN, whereas imposed
 * friction and the settlement load are in kPa and kN, so factors of 1000 appear in the expected
 * values. Within a test, resultat_, the pile and the recorded messages persist between runs. The
 * last test skips the chain and calls the traction step with a hand-made friction profile.
 */
#include <vector>

#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/tests/DeepTestSupport.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

// Expected values: tests/working/cases_pressio_pile.py, which works each pile through the chain from the
// formulas (profile, stepped profile, trapezoidal means, Ple*, kp, design values, partial factors).

namespace {

// Clay from 1.5 m (below the pile head at 1 m), a soft layer from 4 to 6 m, sand from 7 m, marl from 11 m;
// the toe 5 mm above the sand/marl boundary.
class PressioPileTest : public DeepTest {
protected:
    PressioPileTest()
    {
        const double z[] = {1.5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        const double pl[] = {0.7, 0.8, 0.9, 0.3, 0.25, 0.3, 1.6, 1.9, 2.1, 2.2, 2.6, 3.0, 3.2, 3.4, 3.5, 3.6};
        const double em[] = {8, 9, 10, 2, 1.5, 2, 15, 18, 20, 22, 30, 35, 40, 42, 45, 48};
        const double code[] = {1, 1, 1, 0, 0, 0, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4};
        // The soil code is the third value here, so tests change it through vValeur3.
        for (int k = 0; k < 16; ++k)
            sondage_.AddPoint3(z[k], pl[k], em[k], code[k]);
        CFondationProf& p = project_.FondationProf;
        p.dProfBase = 10.995;
        p.dLongueur = 9.995;
        p.dB = 0.6;
        p.dEncastrementPorteur = 2.0;
        p.bVerifierCharges = true;
        p.EvaluateSectionFormulas();
        project_.ConfigSortie.g_testKind = 0;
    }

    // The standard is 3 for Fascicule 62, 5 for DTU 13.2 and 10 for NF P 94-262. A run can also
    // write to the pile record, as the settlement load does.
    bool Run(int standard)
    {
        project_.ConfigSortie.g_standard = standard;
        return calcul_.ComputePileCapacity(&resultat_, &project_.FondationProf, &sondage_, &imposees_,
                                           &project_.DonneesGenerales, &project_.ConfigSortie);
    }

    CCalculFondProf calcul_;
    CValPressio sondage_;
    CValImposees imposees_;
    CFeuilleResultat resultat_;
};

TEST_F(PressioPileTest, Fascicule62WithImposedFrictionOverTheSoftLayer)
{
    project_.FondationProf.nTypeF62 = 1;
    // Each value is followed by its flag: friction 5 kPa is imposed, the tip factor is not. An
    // interval can thus impose one and leave the other to the tables.
    imposees_.AddInterval(4.0, 6.5, 5.0, 1, 0.0, 0);
    ASSERT_TRUE(Run(3));
    EXPECT_TRUE(Shown().empty());
    const CFeuilleResultat& r = resultat_;
    // The head at 1 m is added above the first point, and the toe at 10.995 m takes the place of
    // the point at 11 m. Points below the toe are kept.
    EXPECT_EQ(r.vProfondeursFrottement,
              (std::vector<double>{1.0, 1.5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10.995, 12, 13, 14, 15, 16}));
    EXPECT_TRUE(Near(r.vFrottementProfil2[0], 0.028622222222222223)) << "the head carries the first point's friction";
    EXPECT_TRUE(Near(r.vFrottementProfil2[4], 0.014400000000000001));
    // The points at 5 and 6 m fall inside the imposed interval and are dropped; its bounds are
    // doubled 1 mm apart to carry the jumps.
    EXPECT_EQ(r.vFrottementProfil6, (std::vector<double>{1.0, 1.5, 2, 3, 4.0, 4.001, 6.5, 6.501, 7, 8, 9, 10, 10.995,
                                                         12, 13, 14, 15, 16}));
    EXPECT_TRUE(Near(r.vFrottementProfil7[5], 0.005));
    EXPECT_TRUE(Near(r.vFrottementProfil7[7], 0.04)) << "below the interval: the first point below";
    // The extrapolation flag and value are written to the global result sheet, not to the one
    // passed to the calculation, so they are read from there.
    EXPECT_TRUE(g_FeuilleResultat.bValeurHautExtrapolee);
    EXPECT_EQ(g_FeuilleResultat.dValeurHautExtrapolee, 0.7);
    EXPECT_TRUE(Near(r.dQsu, 0.5240563590402696));
    // Mean of pl from 10.495 to 12.495 m: the trapezoids sum to 5.5715 over 2 m.
    EXPECT_TRUE(Near(r.dPlEquivalentRemblai, 2.7857487499999998));
    EXPECT_EQ(r.dKp, 1.1) << "toe category taken 1 cm below: marl";
    EXPECT_TRUE(Near(r.dQpu, 0.866417092966948));
    EXPECT_TRUE(Near(r.dQu, 1.3904734520072175));
    // The creep load is 0.5 Qpu + 0.7 Qsu = 0.4332 + 0.3668. The serviceability loads below divide
    // it by 1.1 and 1.4, the ultimate ones divide Qu by 1.4 and 1.2.
    EXPECT_TRUE(Near(r.dQc, 0.8000479978116627));
    EXPECT_TRUE(Near(r.dQadmEluFond, 0.9931953228622983));
    EXPECT_TRUE(Near(r.dQadmEluAcc, 1.1587278766726814));
    EXPECT_TRUE(Near(r.dQadmElsRare, 0.727316361646966));
    EXPECT_TRUE(Near(r.dQadmElsQp, 0.5714628555797591));
    // Traction loads are negative. They come from the shaft alone, without any tip term: -0.5241 /
    // 1.4.
    EXPECT_TRUE(Near(r.dQadmTracEluFond, -0.37432597074304974));
    EXPECT_TRUE(Near(r.dQadmTracEluAcc, -0.40312027618482277));
    EXPECT_TRUE(Near(r.dQadmTracElsRare, -0.2620281795201348));
    EXPECT_EQ(r.dQadmTracElsQp, 0.0);
    EXPECT_TRUE(Near(r.dQtc, 0.7 * 0.5240563590402696));
    // 0.5241 / 1.265 for the shaft, while the tip below is divided by 1.54.
    EXPECT_TRUE(Near(r.dRsk, 0.4142738016128614));
    EXPECT_TRUE(Near(r.dRbk, 0.5626085019265896));
    EXPECT_TRUE(Near(r.dRcdEluAcc, 0.976882303539451));
    EXPECT_TRUE(Near(r.dRtdEluAcc, 0.32409174956108194));
    EXPECT_TRUE(Near(r.dRccrdQp, 0.5193599200839071));
    EXPECT_TRUE(Near(r.dRtcrdQp, 0.15880495728493013));
    EXPECT_TRUE(Near(r.dRsTracPerimetre, 0.5314283896433809, 1e-7));
    // The limit is the smaller of the two, so 0.5314 leaves the full shaft resistance of 0.5241 in
    // charge.
    EXPECT_TRUE(Near(r.dRsTracLimite, 0.5240563590402696)) << "the ramped perimeter resists more than Rs here";
}

TEST_F(PressioPileTest, Dtu132BoredWithCare)
{
    CFondationProf& p = project_.FondationProf;
    p.nTypeDTU = 3;
    p.bExecutionSoignee = true;
    p.dHe = 1.5;
    ASSERT_TRUE(Run(5));
    const CFeuilleResultat& r = resultat_;
    EXPECT_TRUE(Near(r.dQsu, 1.114103002742548));
    EXPECT_TRUE(Near(r.dPlBaseMoins1, 2.1995));
    EXPECT_TRUE(Near(r.dPlBase, 2.598));
    EXPECT_TRUE(Near(r.dPlBasePlus1, 2.998));
    // Cube root of the three pressures above, rounded to four decimals, which is why it can be
    // compared exactly.
    EXPECT_EQ(r.dPlEquivalentRemblai, 2.5779);
    EXPECT_EQ(r.dKp, 2.3);
    EXPECT_TRUE(Near(r.dQpu, 1.6764333222496495));
    EXPECT_TRUE(Near(r.dQu, 2.7905363249921975));
    // 0.5 Qpu + 0.75 Qsu = 0.8382 + 0.8356; the serviceability load uses 0.33 and 0.5.
    EXPECT_TRUE(Near(r.dQadmEluFond, 1.6737939131817359));
    EXPECT_TRUE(Near(r.dQadmElsQp, 1.1102744977136583));
    // DTU 13.2 fills only the fundamental and quasi-permanent loads; these two remain at zero.
    EXPECT_EQ(r.dQadmEluAcc, 0.0);
    EXPECT_EQ(r.dQadmElsRare, 0.0);
    EXPECT_TRUE(Near(r.dRsTracLimite, 1.0356198681955413, 1e-7));
}

TEST_F(PressioPileTest, NfP94262WithFrictionFreeHeadAndSoilConeLimit)
{
    CFondationProf& p = project_.FondationProf;
    p.nTypeNF = 1;
    p.dHauteurFrottementNeglige = 0.5;
    p.bVerifierCharges = false;
    p.nChargeTassement = 2;
    CDonneesGenerales& g = project_.DonneesGenerales;
    g.bLimiterFrottementTraction = true;
    g.dPhiCoucheSup = 25.0;
    g.dGammaDejaugeCoucheSup = 9.0;
    g.dCohesionCoucheSup = 10.0;
    g.bSolCoherent = false;
    resultat_.vRsCumule.assign(1, 0.0);
    ASSERT_TRUE(Run(10));
    const CFeuilleResultat& r = resultat_;
    // The 17 depths of the Fascicule 62 test plus the one where the friction law bends. Without
    // that extra point the trapezoids would cut the corner between 6 and 7 m.
    ASSERT_EQ(r.vProfondeursFrottement.size(), 18u);
    EXPECT_TRUE(Near(r.vProfondeursFrottement[7], 6.986085344365401)) << "where alpha fsol reaches its ceiling";
    EXPECT_TRUE(Near(r.vFrottementProfil2[7], 0.09));
    EXPECT_TRUE(Near(r.vRsCumuleFrottement[7], 0.06432535248724423, 1e-12));
    EXPECT_EQ(r.vFrottementProfil4[7], 1.25);
    EXPECT_TRUE(Near(r.dQsu, 1.1338649184431226));
    EXPECT_TRUE(Near(r.dPlEquivalentRemblai, 2.7857487499999998));
    EXPECT_TRUE(Near(r.dDef, 3.4149725904032087));
    EXPECT_EQ(r.dHd, 6.0);
    EXPECT_EQ(r.dKpMax, 1.45);
    // De / B = 3.415 / 0.6 = 5.69, so kp equals its maximum and no ramp applies.
    EXPECT_EQ(r.dKp, 1.45) << "De/B above 5";
    EXPECT_TRUE(Near(r.dRb, 1.1420952589109767));
    EXPECT_TRUE(Near(r.dRbk, 0.7416202979941408));
    EXPECT_TRUE(Near(r.dRsk, 0.8963359039076069));
    EXPECT_TRUE(Near(r.dRskTrac, 0.7362759210669628));
    EXPECT_TRUE(Near(r.dRcdEluFond, 1.4890510926379523));
    EXPECT_TRUE(Near(r.dRcdEluAcc, 1.6379562019017477));
    EXPECT_TRUE(Near(r.dRtdEluFond, 0.6402399313625764));
    EXPECT_TRUE(Near(r.dRccrk, 0.9982452817323952));
    // Rccrk / 0.9 = 0.9982 / 0.9; the quasi-permanent value divides the same creep resistance by
    // 1.1.
    EXPECT_TRUE(Near(r.dQadmElsRare, 1.1091614241471057));
    EXPECT_TRUE(Near(r.dQadmElsQp, 0.9074957106658138));
    EXPECT_TRUE(Near(r.dQadmEluSism, 1.4890510926379523));
    EXPECT_TRUE(Near(r.dRtcrdQp, 0.3435954298312493));
    // 1.48905109 MN times 1000, rounded to four decimals. It is written back into the pile record
    // as well as the result, so the calculation changes its input.
    EXPECT_EQ(p.dChargeTassement, 1489.0511) << "the fundamental design value, in kN";
    EXPECT_EQ(r.dChargeTassement, 1489.0511);
    // One entry per millimetre walked, hence about ten thousand for a shaft of 9.995 m.
    EXPECT_EQ(r.vRuptureCone.size(), 10007u);
    EXPECT_TRUE(Near(r.dRsTracRupture, 625.3826249045918, 1e-9));
    EXPECT_TRUE(Near(r.dProfRuptureCone, 4.0, 1e-9));
    EXPECT_TRUE(Near(r.dRsTracPerimetre, 1.063611718650271, 1e-7));
    // The cone resistance is in kN and is converted to MN before the comparison. At 0.625 it is
    // below both the ramped perimeter value, 1.064, and Rs, 1.134, so it governs.
    EXPECT_TRUE(Near(r.dRsTracLimite, 0.6253826249045918, 1e-9));
}

TEST_F(PressioPileTest, FailuresStopWithTheStepsMessages)
{
    project_.FondationProf.nTypeF62 = 0; // type 0 refuses category 3
    sondage_.vValeur3[0] = 3.0;
    EXPECT_FALSE(Run(3));
    // The step that fails reports first and the chain then adds its own message, so a failed run
    // leaves a pair.
    EXPECT_EQ(Shown(), (std::vector<int>{10073, 10069}));

    // The valid code has to be restored first, otherwise the friction step would fail again and
    // the tip step would not be reached.
    sondage_.vValeur3[0] = 1.0;
    project_.FondationProf.dProfBase = 15.0; // the window of Ple* ends at 16.5 m, below the last point

    project_.FondationProf.dLongueur = 14.0;
    EXPECT_FALSE(Run(10));
    EXPECT_EQ(Shown(), (std::vector<int>{10073, 10069, 10148, 10020}));

    CValPressio vide;
    EXPECT_FALSE(calcul_.ComputePileCapacity(&resultat_, &project_.FondationProf, &vide, &imposees_,
                                             &project_.DonneesGenerales, &project_.ConfigSortie));
    // The empty sounding ends with the same chain message as the refused category above; only the
    // message before it, 10252, tells the two causes apart.
    EXPECT_EQ(Shown().back(), 10069);
    EXPECT_EQ(Shown()[Shown().size() - 2], 10252);
}

TEST_F(PressioPileTest, ImposedKpTheLastMatchingIntervalWins)
{
    project_.FondationProf.nTypeF62 = 1;
    imposees_.AddInterval(10.0, 10.5, 0.0, 0, 9.0, 1);
    // The tip factor is looked up at 10.995 + 0.01 = 11.005 m. The first interval ends above that
    // depth, and this one holds it only because its bottom bound is inclusive.
    imposees_.AddInterval(10.5, 11.005, 0.0, 0, 2.5, 1); // D + 0.01 on its bottom
    ASSERT_TRUE(Run(3));
    EXPECT_EQ(resultat_.dKp, 2.5);
    EXPECT_TRUE(resultat_.bKpImpose);
}

TEST_F(PressioPileTest, ConcreteCheckWithoutGroupIsRefused)
{
    CFondationProf& p = project_.FondationProf;
    p.nTypeF62 = 1;
    p.bVerifierBeton = true;
    p.dFc28 = 25.0;
    p.nGroupeBetonF62 = -1;
    resultat_.dK1Beton = 3.0; // stale value of an earlier run
    EXPECT_FALSE(Run(3));
    EXPECT_EQ(Shown(), std::vector<int>{10253});
    // The concrete results are cleared before the refusal, so a failed check cannot leave the 3.0
    // set above to be read as current.
    EXPECT_EQ(resultat_.dK1Beton, 0.0);
    EXPECT_EQ(resultat_.dFcEtoile, 0.0);

    // Group 6 under Fascicule 62: limit 25 MPa, k1 1.2, k2 = 1.3 - d/2 for d = 0.6 >= 0.6 ... d/L > 0.05: 1.0.
    p.nGroupeBetonF62 = 6;
    ASSERT_TRUE(Run(3));
    EXPECT_EQ(resultat_.dK1Beton, 1.2);
    EXPECT_EQ(resultat_.dK2Beton, 1.0);
    // 25 / 1.2 = 20.83 MPa. The serviceability stress is 0.3 of that, 6.25 MPa, and over a section
    // of pi x 0.3² = 0.2827 m² it carries 1.767 MN.
    EXPECT_TRUE(Near(resultat_.dFcEtoile, 25.0 / 1.2));
    EXPECT_TRUE(Near(resultat_.dContrainteEls, 0.3 * 25.0 / 1.2));
    EXPECT_TRUE(Near(resultat_.dResistanceMateriauEls, 3.141592653589793 * 0.09 * 0.3 * 25.0 / 1.2));
}

} // namespace

namespace {

TEST_F(PressioPileTest, AdjacentImposedIntervalsStepOnceAtTheirCommonDepth)
{
    // Two imposed values one after the other: the profile steps from the first to the second at 5 m
    // (a second step at the same depth would fold the profile back on itself).
    project_.FondationProf.nTypeF62 = 1;
    imposees_.AddInterval(4.0, 5.0, 10.0, 1, 0.0, 0);
    // This interval starts exactly where the first one ends, so the bottom step of one and the top
    // step of the other fall on the same depth.
    imposees_.AddInterval(5.0, 6.5, 20.0, 1, 0.0, 0);
    ASSERT_TRUE(Run(3));
    const auto& z = resultat_.vFrottementProfil6;
    const auto& q = resultat_.vFrottementProfil7;
    const std::vector<double> zAttendu{1.0, 1.5, 2, 3, 4, 4.001, 5, 5.001, 6.5, 6.501, 7};
    // At each step the upper depth keeps the old value and the lower one takes the new: 0.0144
    // then 0.01 at 4 m, 0.01 then 0.02 at 5 m. Below 6.5 m the value is that of the point at 7 m.
    const std::vector<double> qAttendu{0.028622222222222223, 0.028622222222222223, 0.03128888888888889, 0.0336,
                                       0.0144, 0.01, 0.01, 0.02, 0.02, 0.04, 0.04};
    // Only the start of the profile is compared, so a longer one is accepted; a shorter one must
    // stop the test before the loop reads past its end.
    ASSERT_GE(z.size(), zAttendu.size());
    for (size_t k = 0; k < zAttendu.size(); ++k) {
        EXPECT_TRUE(Near(z[k], zAttendu[k], 1e-12)) << k;
        EXPECT_TRUE(Near(q[k], qAttendu[k], 1e-12)) << k;
    }
}

// A pile-type interval that starts below the toe is never reached: the pile computes as without it, its
// friction profile split nowhere below the toe.
TEST_F(PressioPileTest, APileTypeIntervalBelowTheToeChangesNothing)
{
    CFondationProf& p = project_.FondationProf;
    p.bTypeVariable = true;
    ASSERT_EQ(p.AddPileTypeInterval(0.0, 1, 1, 1), 0);
    ASSERT_TRUE(Run(3));
    // Copied rather than referenced, because the second run overwrites resultat_.
    const std::vector<double> depths = resultat_.vProfondeursFrottement;
    const double rs = resultat_.dRs;
    ASSERT_EQ(p.AddPileTypeInterval(12.0, 2, 2, 2), 0);
    ASSERT_TRUE(Run(3));
    EXPECT_EQ(resultat_.vProfondeursFrottement, depths);
    EXPECT_EQ(resultat_.dRs, rs);
}

// The NF P 94-262 traction limit walks the shaft in 1 mm steps (the soil cone) and in 5 mm steps (the
// rupture perimeter): a shaft of 1e9 m would take 1e12 steps, and a head 1e15 m deep loses a millimetre
// in its last digit. Both stop with the message of a walk that cannot end.
TEST_F(PressioPileTest, ATractionLimitThatCannotBeWalkedStopsWithItsMessage)
{
    struct Case {
        double head, toe;
        const char* why;
    };
    // Near 1e15 consecutive doubles are 0.125 apart, so adding 0.001 gives back the same depth and
    // the walk would never advance, although this shaft is only 10 m long.
    const Case cases[] = {{0.0, 1e9, "a shaft of 1e9 m"}, {1e15, 1e15 + 10.0, "a millimetre lost in the depth"}};
    for (const Case& c : cases) {
        // Each case expects exactly one message, so those of the previous case have to go first.
        recorder_.Clear();
        CFondationProf p = project_.FondationProf;
        p.dProfBase = c.toe;
        p.dLongueur = c.toe - c.head;
        project_.ConfigSortie.g_standard = 10;
        project_.DonneesGenerales.bLimiterFrottementTraction = true;
        CFeuilleResultat r;
        // The friction step is not run here, so the profile it would have produced is supplied
        // directly: constant friction from head to toe.
        r.vProfondeursFrottement = {c.head, c.toe};
        r.vFrottementProfil2 = {0.05, 0.05};
        r.dDimensionBaseRemblai = 0.6;
        EXPECT_FALSE(calcul_.ComputeTractionLimitNF(&r, &p, 1.0, &project_.ConfigSortie, &project_.DonneesGenerales))
            << c.why;
        EXPECT_EQ(Shown(), std::vector<int>{45202}) << c.why;
        // An empty cone list shows that the refusal comes before any step is stored, not after a
        // long walk.
        EXPECT_TRUE(r.vRuptureCone.empty()) << c.why;
    }
}

} // namespace
