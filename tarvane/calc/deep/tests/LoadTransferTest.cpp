#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/CalculFondProfPenetro.h"
#include "tarvane/calc/deep/CalculInclRig.h"
#include "tarvane/calc/deep/TransferLaws.h"
#include "tarvane/calc/deep/tests/DeepTestSupport.h"
#include "tarvane/calc/deep/tests/StructureFixtures.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FeuilleResultatTassPieux.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/InclusionRigide.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

// Expected values: tests/working/cases_load_transfer.py (the t-z laws from their definition, segments
// against a Runge-Kutta integration of the pile equations, the closed-form head stiffness of a pile on
// linear springs, Combarieu's stress solved exactly, the platform factors and the design resistances).

namespace {

struct LawCase {
    int law; // 0 tip, 1 tip granular, 2 shaft granular
    double w, stress, slope, intercept;
    const char* why;
};

TEST(TransferLaws, EachBranchAtItsBreakpoints)
{
    // Tip: E 15 MPa, B 0.6 m, q 1800 kPa: k = 275000 kPa/m, w1 = 3.2727 mm, w2 = 19.636 mm.
    // Shaft granular: q 60 kPa, k = 20000 kPa/m, w1 = 1.5 mm, w2 = 9 mm.
    const LawCase cases[] = {
        {0, -0.001, 0.0, 275000.0, 0.0, "tip pulled up: nothing, slope k"},
        {0, 0.0, 0.0, 275000.0, 0.0, "tip at rest"},
        {0, 1800.0 / 550000.0, 900.0, 55000.0, 720.0, "tip at w1: q/2 on the second branch"},
        {0, 0.005, 995.0, 55000.0, 720.0, "tip on the second branch"},
        {0, 3.0 * 1800.0 / 275000.0, 1800.0, 0.0, 1800.0, "tip at w2: the plateau"},
        {0, 0.05, 1800.0, 0.0, 1800.0, "tip far on the plateau"},
        {1, 0.003, 360.0, 120000.0, 0.0, "granular tip: k = 4.8 E / B"},
        {2, 0.00075, 15.0, 20000.0, 0.0, "shaft first branch"},
        {2, 0.0015, 30.0, 4000.0, 24.0, "shaft at w1"},
        {2, 0.009, 60.0, 0.0, 60.0, "shaft at w2: plateau"},
        {2, -0.00075, -15.0, 20000.0, 0.0, "negative friction, first branch"},
        {2, -0.0015, -30.0, 4000.0, -24.0, "negative friction at -w1"},
        {2, -0.00525, -45.0, 4000.0, -24.0, "negative friction, second branch"},
        {2, -0.009, -60.0, 0.0, -60.0, "negative friction at -w2: plateau -q"},
    };
    for (const LawCase& c : cases) {
        double intercept = 0.0, slope = 0.0, w1 = 0.0, w2 = 0.0;
        double stress = 0.0;
        if (c.law == 0)
            stress = EvaluateTipTransferLaw(c.w, 1800.0, 15000.0, 0.6, &intercept, &slope, &w1, &w2);
        else if (c.law == 1)
            stress = EvaluateTipTransferLawBySoil(c.w, 1800.0, 15000.0, 0.6, false, &intercept, &slope, &w1, &w2);
        else
            stress = EvaluateShaftTransferLaw(c.w, 60.0, 15000.0, 0.6, false, &intercept, &slope, &w1, &w2);
        EXPECT_TRUE(Near(stress, c.stress)) << c.why;
        EXPECT_TRUE(Near(slope, c.slope)) << c.why;
        EXPECT_TRUE(Near(intercept, c.intercept)) << c.why;
    }
    // Fascicule 62 and DTU 13.2: k = 2.5 E; a negative displacement reports no friction, slope k kept.
    double c = 1.0, k = 0.0, w1 = 0.0, w2 = 0.0;
    EXPECT_EQ(EvaluateFixedShaftTransferLaw(-0.001, 40.0, 15000.0, &c, &k, &w1, &w2), 0.0);
    EXPECT_EQ(k, 37500.0);
    EXPECT_EQ(c, 0.0);
    // Below the friction profile tau_l = -1: a plateau of -1 kPa for any settlement.
    EXPECT_EQ(EvaluateFixedShaftTransferLaw(0.002, -1.0, 15000.0, &c, &k, &w1, &w2), -1.0);
    EXPECT_EQ(k, 0.0);
}

// A bored pile B = 0.6 m, Eb = 20000 MPa, head at 1 m and toe at 11 m, in a uniform clay (Pl 1.5 MPa,
// Em 15 MPa, category 1, alpha 0.5, gamma 18 kN/m3, nu 0.33) sounded down to 30 m.
class LoadTransferTest : public DeepTest {
protected:
    LoadTransferTest()
    {
        for (double z : {0.0, 5.0, 10.0, 15.0, 20.0, 30.0})
            sondage_.AddPoint6(z, 1.5, 15.0, 1.0, 0.5, 18.0, 0.33);
        CFondationProf& p = project_.FondationProf;
        p.dB = 0.6;
        p.dProfBase = 11.0;
        p.dLongueur = 10.0;
        p.dModuleYoung = 20000.0;
        p.nTypeF62 = 1;
        p.nTypeNF = 1;
        p.EvaluateSectionFormulas();
        project_.ConfigSortie.g_testKind = 0;
        project_.ConfigSortie.g_standard = 3;
        project_.ConfigSortie.g_foundationKind = 3;
    }

    bool RunCapacityAndSettlement(double charge)
    {
        CFondationProf& p = project_.FondationProf;
        if (!calcul_.ComputePileCapacity(&resultat_, &p, &sondage_, &imposees_, &project_.DonneesGenerales,
                                         &project_.ConfigSortie))
            return false;
        p.dChargeTassement = charge;
        return calcul_.RunLoadSettlementFZ(&resultat_, &p, &sondage_, &imposees_, &project_.DonneesGenerales,
                                           &project_.ConfigSortie);
    }

    bool Solve(double charge)
    {
        project_.FondationProf.dChargeTassement = charge;
        return calcul_.SolveLoadTransfer(&resultat_, rows_, &project_.FondationProf, &sondage_, &imposees_,
                                         &project_.DonneesGenerales, &project_.ConfigSortie, true);
    }

    CCalculFondProf calcul_;
    CValPressio sondage_;
    CValImposees imposees_;
    CFeuilleResultat resultat_;
    std::vector<CLigneTransfert> rows_;
};

// The limit friction of a stepped profile (0 m 0.01, 2 m 0.03, 2 m 0.05 (a step), 4 m 0.05, in MPa),
// in kPa: 10 above and at the top, 20 at 1 m, 50 on the step and below it, 50 at 4 m, -1 below the
// profile. A walk gives the same numbers in any order of depths, and the same as each depth alone
// on a profile of many points.
TEST(TransferLaws, FrictionWalkAnswersAsEachDepthAlone)
{
    const std::vector<double> d = {0.0, 2.0, 2.0, 4.0};
    const std::vector<double> qs = {0.01, 0.03, 0.05, 0.05};
    const std::vector<std::pair<double, double>> hand = {{-1.0, 10.0}, {0.0, 10.0}, {1.0, 20.0}, {1.999, 29.99},
                                                         {2.0, 50.0},  {3.0, 50.0}, {4.0, 50.0}, {4.5, -1.0}};
    ProfileFrictionWalk walk(d, qs);
    for (int round = 0; round < 2; ++round) // down, then up
        for (std::size_t k = 0; k < hand.size(); ++k) {
            const auto& [z, expected] = hand[round == 0 ? k : hand.size() - 1 - k];
            EXPECT_NEAR(ProfileFrictionAt(d, qs, z), expected, 1e-9) << z;
            EXPECT_EQ(walk.At(z), ProfileFrictionAt(d, qs, z)) << z;
        }

    std::vector<double> many, values, depths;
    for (int k = 0; k < 400; ++k) {
        many.push_back(0.05 * (k - k % 3)); // pairs of equal depths, as a stepped profile has
        values.push_back(0.001 * ((k * 37) % 101));
        depths.push_back(0.05 * k - 0.5 + 0.013 * (k % 5));
    }
    for (int order = 0; order < 3; ++order) {
        std::vector<double> asked = depths;
        if (order == 1)
            std::reverse(asked.begin(), asked.end());
        else if (order == 2)
            for (std::size_t k = 0; k < asked.size(); k += 7)
                std::swap(asked[k], asked[asked.size() - 1 - k]);
        ProfileFrictionWalk manyWalk(many, values);
        for (const double z : asked)
            ASSERT_EQ(manyWalk.At(z), ProfileFrictionAt(many, values, z)) << "order " << order << " z " << z;
    }
}

TEST_F(LoadTransferTest, HeadDownSegmentMatchesTheIntegratedPileEquations)
{
    // 2 m segment on the second branch of the Fascicule 62 law (Em 15 MPa, tau_l 40 kPa, mean w 1.2 mm):
    // RK4 of N' = -P tau, w' = -N / (A Eb) from (1.2 mm, 300 kN) gives (1.11040034 mm, 207.096313 kN).
    CCalculFondProf::Matrice3 m{};
    double tau = 0.0, w1 = 0.0, w2 = 0.0;
    ASSERT_EQ(calcul_.ComputeSegmentMatrixFZ(&m, &tau, &project_.FondationProf, &w1, &w2, 0.0012, 40.0, 2.0, 5.0,
                                             15000.0, 2.0e7, 3, false),
              0);
    EXPECT_TRUE(Near(m[0] * 0.0012 + m[1] * 300.0 + m[2], 0.0011104003375252923, 1e-8));
    EXPECT_TRUE(Near(m[3] * 0.0012 + m[4] * 300.0 + m[5], 207.09631261784818, 1e-8));
}

TEST_F(LoadTransferTest, CoupledSegmentMatchesTheIntegratedPileAndSoilColumn)
{
    // Mode 2: pile and soil column of a 2 x 2 m cell (Es 8 MPa, gamma 18) coupled by the NF P 94-262 fine-soil
    // law on its second branch (k 10000 kPa/m, c 20 kPa); RK4 over 1.5 m from wp 3 mm, Np 150 kN, ws 1 mm,
    // Ns 200 kN gives Np = 150.249636 kN at the upper node.
    CFondationProf& p = project_.FondationProf;
    p.nModele = 2;
    const double aire = p.GetAreaAtDepth(5.0);
    std::array<double, 5> deplacement{}, effort{};
    double tau = 0.0, w1 = 0.0, w2 = 0.0;
    ASSERT_EQ(calcul_.ComputeSegmentTransfer(&deplacement, &effort, &tau, &p, 4.0 - aire, &w1, &w2, 0.002, 0.001, 50.0,
                                             1.5, 5.0, 15000.0, 8000.0, 2.0e7, 18.0, 18.0, 10, true),
              0);
    const double etat[5] = {0.003, 150.0, 0.001, 200.0, 1.0};
    double np = 0.0;
    for (int i = 0; i < 5; ++i)
        np += effort[static_cast<size_t>(i)] * etat[i];
    EXPECT_TRUE(Near(np, 150.24963569223863, 1e-7));
}

TEST_F(LoadTransferTest, SlopeThatIsNotANumberStopsTheCalculationWithAMessage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CCalculFondProf::Matrice3 m{};
    std::array<double, 5> deplacement{}, effort{};
    double tau = 0.0, w1 = 0.0, w2 = 0.0;
    EXPECT_EQ(calcul_.ComputeSegmentMatrixFZ(&m, &tau, &project_.FondationProf, &w1, &w2, 0.001, 40.0, 1.0, 5.0, nan,
                                             2.0e7, 3, false),
              2);
    EXPECT_EQ(calcul_.ComputeSegmentTransfer(&deplacement, &effort, &tau, &project_.FondationProf, 1.0, &w1, &w2,
                                             0.001, 0.0, 40.0, 1.0, 5.0, nan, 0.0, 2.0e7, 0.0, 0.0, 3, false),
              2);
    // A modulus that is not a number along the pile ends the load transfer, nothing reaches the results.
    const std::vector<double> z{1.0, 6.0, 11.0}, tauL(3, 40.0), em{15.0, nan, 15.0}, zero(3, 0.0), un(3, 1.0);
    std::vector<CLigneTransfert> rows(3);
    double sorties[5] = {};
    bool changement = false;
    double c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0;
    EXPECT_FALSE(calcul_.ComputeLoadTransfer(3, 0.001, z, tauL, em, zero, zero, zero, un, zero, 1800.0,
                                             &project_.FondationProf, &sondage_, &imposees_, &project_.DonneesGenerales,
                                             &project_.ConfigSortie, 100.0, 1.0, 1.0, &sorties[0], &sorties[1],
                                             &sorties[2], &sorties[3], &sorties[4], rows, &changement, &c1, &c2, &c3,
                                             &c4));
    EXPECT_EQ(Shown(), std::vector<int>{10381});
}

TEST_F(LoadTransferTest, NodeCountsDivideTheLengthIntoRoundSteps)
{
    // Regular steps only: the sounding has no point strictly between head and toe.
    CValPressio court;
    court.AddPoint6(0.0, 1.5, 15.0, 1.0, 0.5, 18.0, 0.33);
    court.AddPoint6(30.0, 1.5, 15.0, 1.0, 0.5, 18.0, 0.33);
    struct Case {
        double length;
        double toe;
        int nodes;
        const char* why;
    };
    const Case cases[] = {
        {10.0, 11.0, 501, "500 steps of 0.02 m"},
        {12.5, 13.5, 251, "250 steps of 0.05 m"},
        {9.97, 10.97, 998, "997 steps of 0.01 m: no divisor between 250 and 500"},
        {1.0, 2.0, 101, "100 steps of 0.01 m"},
        {0.004, 1.004, 2, "shorter than a centimetre: one segment, no division by zero"},
        {0.0, 1.0, 1, "zero length: the head alone, the loop ends"},
        // The head 11 - 9.04 = 1.96 m: the toe less the head is 903.99999... cm, which taken as it stands
        // is not a whole number and meshed 9030 mm (430 steps of 0.021 m, stopping 1 cm above the toe).
        {9.04, 11.0, 453, "9.04 m below a head of 1.96 m: 452 steps of 0.02 m down to the toe"},
    };
    for (const Case& c : cases) {
        CFondationProf& p = project_.FondationProf;
        p.dLongueur = c.length;
        p.dProfBase = c.toe;
        int n = 0;
        std::vector<double> z, pl, em, tauL, es, sv, ds, kt, g;
        ASSERT_EQ(calcul_.BuildLoadTransferNodes(&n, z, pl, em, tauL, es, sv, ds, kt, g, &p, &court, &imposees_,
                                                 &project_.DonneesGenerales, &project_.ConfigSortie, 0.0, 1.0, 1.0),
                  0)
            << c.why;
        EXPECT_EQ(n, c.nodes) << c.why;
        EXPECT_TRUE(Near(z.front(), c.toe - c.length)) << c.why;
        EXPECT_EQ(z.back(), c.toe) << c.why;
    }
}

TEST_F(LoadTransferTest, ToeBelowTheSoundingEndsEitherSettlementWithAMessage)
{
    CValPressio court;
    court.AddPoint6(0.0, 1.5, 15.0, 1.0, 0.5, 18.0, 0.33);
    court.AddPoint6(10.0, 1.5, 15.0, 1.0, 0.5, 18.0, 0.33);
    CFondationProf& p = project_.FondationProf;
    p.dChargeTassement = 100.0;
    int n = 7;
    std::vector<double> z, pl, em, tauL, es, sv, ds, kt, g;
    EXPECT_EQ(calcul_.BuildSettlementNodesFZ(&n, z, pl, em, tauL, &p, &project_.ConfigSortie, &court, &imposees_,
                                             &project_.DonneesGenerales),
              1);
    EXPECT_EQ(calcul_.BuildLoadTransferNodes(&n, z, pl, em, tauL, es, sv, ds, kt, g, &p, &court, &imposees_,
                                             &project_.DonneesGenerales, &project_.ConfigSortie, 0.0, 1.0, 1.0),
              1);
    EXPECT_FALSE(calcul_.ComputeLoadSettlementFZ(&resultat_, &p, &court, &imposees_, &project_.DonneesGenerales,
                                                 &project_.ConfigSortie, false, false));
    EXPECT_FALSE(calcul_.SolveLoadTransfer(&resultat_, rows_, &p, &court, &imposees_, &project_.DonneesGenerales,
                                           &project_.ConfigSortie, true));
    EXPECT_EQ(Shown(), (std::vector<int>{10380, 10380}));
    EXPECT_FALSE(resultat_.bTassementCalcule);
}

TEST_F(LoadTransferTest, SmallHeadLoadSettlesAsAPileOnLinearSprings)
{
    // Every t-z law on its first branch: K = A Eb lambda (Omega + th) / (1 + Omega th) = 534821 kN/m, so
    // 100 kN settle the head 0.186978 mm, the tip 0.100479 mm with a tip force of 7.8127 kN. The search
    // meets the head load far within the 1 % that accepts it; what remains is the method's own: the
    // friction of each segment is taken at its mean displacement estimated within 1 % (a few 1e-4 here).
    ASSERT_TRUE(RunCapacityAndSettlement(100.0));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(resultat_.bTassementCalcule);
    EXPECT_TRUE(Near(resultat_.dTassementPieu, 0.18697840029090723, 2e-3));
    EXPECT_TRUE(Near(resultat_.dChargeCourbe5, 7.812693637157504, 2e-3));
    EXPECT_TRUE(Near(resultat_.dTassCourbeB, 11.0));
    const CFeuilleResultatTassPieux& f = project_.FeuilleResultatTassPieux;
    ASSERT_EQ(f.depths.size(), 500u);
    EXPECT_EQ(f.displacement.size(), 500u);
    EXPECT_TRUE(Near(f.displacement.back(), 0.10047909585585578, 2e-3));
    const double settlement = resultat_.dTassementPieu;
    EXPECT_EQ(f.extraProfile1.title, "pl (MPa)");
    EXPECT_TRUE(f.extraProfile2.shown);
    EXPECT_FALSE(f.extraProfile3.shown);

    // The tip-up load transfer of the same pile meets the same head stiffness.
    ASSERT_TRUE(Solve(100.0));
    EXPECT_TRUE(resultat_.bTassementCalcule);
    EXPECT_TRUE(Near(rows_.front().dEffortPieu, 100.0, 0.001));
    EXPECT_TRUE(Near(resultat_.dTassementPieu, 0.18697840029090723, 0.01));
    EXPECT_TRUE(Near(rows_.back().dEffortPieu, 7.812693637157504, 0.01));

    // On the springs the settlement is proportional to the load: no step of the search shows, a load
    // 0.1 % larger settles 0.1 % more (stopping at the first displacement within 1 % gave the same
    // settlement to loads 3 % apart).
    for (double factor : {1.001, 1.002, 1.005, 1.01, 1.03}) {
        ASSERT_TRUE(RunCapacityAndSettlement(100.0 * factor)) << factor;
        EXPECT_TRUE(Near(resultat_.dTassementPieu, settlement * factor, 1e-8)) << factor;
    }
}

TEST_F(LoadTransferTest, HeadForceEqualsTipForcePlusShaftForcesAtEveryLoadStep)
{
    // From the elastic range to the plateaus of friction and tip.
    for (double charge : {100.0, 500.0, 1000.0, 1200.0}) {
        ASSERT_TRUE(RunCapacityAndSettlement(charge)) << charge;
        const CFeuilleResultatTassPieux& f = project_.FeuilleResultatTassPieux;
        // Tip resistance mobilised = what the shaft leaves: the page's tip force is the profile's tip row,
        // the search meeting the head load far within the 1 % that accepts it.
        EXPECT_NEAR(resultat_.dChargeCourbe5, f.forceRemaining.back(), 1e-6 * charge) << charge;
        EXPECT_TRUE(resultat_.bTassementCalcule) << charge;
        EXPECT_TRUE(f.curveStatus.computed()) << charge;
    }
    // Beyond the limit load (about 1260 kN) the head displacement runs to 2 m without meeting the load: the
    // curve did not converge, for that reason. The last displacement tried (1 cm grown by half again 13
    // times, 1946.2 mm) mobilises less than the load. The run's entry stops there with the message that
    // says so: a settlement that met no load is no result. The group's stiffness, which calls the curve
    // itself, reads the flag and falls back on the elastic column.
    recorder_.Clear();
    EXPECT_FALSE(RunCapacityAndSettlement(1500.0));
    EXPECT_EQ(Shown(), std::vector<int>{47301});
    EXPECT_FALSE(resultat_.bTassementCalcule);
    const PileCurveStatus& status = project_.FeuilleResultatTassPieux.curveStatus;
    EXPECT_EQ(status.reason, PileCurveStatus::BeyondReach);
    EXPECT_EQ(status.load, 1500.0);
    EXPECT_TRUE(Near(status.displacement, 10.0 * std::pow(1.5, 13)));
    EXPECT_GT(status.resistance, 1000.0);
    EXPECT_LT(status.resistance, 1500.0);

    // One pass of the tip-up transfer per tip displacement: the head force is the tip force and the
    // friction of every segment.
    CFondationProf& p = project_.FondationProf;
    p.dChargeTassement = 800.0;
    int n = 0;
    std::vector<double> z, pl, em, tauL, es, sv, ds, kt, g;
    ASSERT_EQ(calcul_.BuildLoadTransferNodes(&n, z, pl, em, tauL, es, sv, ds, kt, g, &p, &sondage_, &imposees_,
                                             &project_.DonneesGenerales, &project_.ConfigSortie, 0.0, 1.0, 1.0),
              0);
    std::vector<CLigneTransfert> rows(static_cast<size_t>(n));
    for (double wb : {0.0, 0.0002, 0.002, 0.02}) {
        double negatif = 0.0, positif = 0.0, pointe = 0.0, s4 = 0.0, s5 = 0.0, c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0;
        bool changement = false;
        ASSERT_TRUE(calcul_.ComputeLoadTransfer(n, wb, z, tauL, em, es, sv, ds, kt, g, 1800.0, &p, &sondage_,
                                                &imposees_, &project_.DonneesGenerales, &project_.ConfigSortie, 800.0,
                                                1.0, 1.0, &negatif, &positif, &pointe, &s4, &s5, rows, &changement,
                                                &c1, &c2, &c3, &c4));
        EXPECT_NEAR(rows.front().dEffortPieu, pointe + positif + negatif, 1e-3 * std::max(1.0, positif)) << wb;
        if (wb == 0.0) {
            EXPECT_EQ(rows.front().dEffortPieu, 0.0);
            EXPECT_EQ(rows.front().dDeplacementPieu, 0.0);
        }
    }
}

// A pile whose toe stays at 12 m while its length runs every centimetre from 9.85 to 10.15 m: the head,
// toe less length, carries the rounding error of that difference, and every length settles under its
// 500 kN as a number.
TEST_F(LoadTransferTest, EveryLengthSettles)
{
    CFondationProf& p = project_.FondationProf;
    for (int cm = 985; cm <= 1015; ++cm) {
        p.dProfBase = 12.0;
        p.dLongueur = cm / 100.0;
        p.EvaluateSectionFormulas();
        ASSERT_TRUE(RunCapacityAndSettlement(500.0)) << p.dLongueur << ::testing::PrintToString(Shown());
        EXPECT_TRUE(resultat_.bTassementCalcule) << p.dLongueur;
        EXPECT_TRUE(std::isfinite(resultat_.dTassementPieu) && resultat_.dTassementPieu > 0.0) << p.dLongueur;
        for (double w : project_.FeuilleResultatTassPieux.displacement)
            ASSERT_TRUE(std::isfinite(w)) << p.dLongueur;
    }
}

TEST_F(LoadTransferTest, NoLoadGivesTheSoilProfilesAndNoSettlement)
{
    ASSERT_TRUE(RunCapacityAndSettlement(0.0));
    EXPECT_TRUE(resultat_.bTassementCalcule);
    EXPECT_EQ(resultat_.dTassementPieu, 0.0);
    const CFeuilleResultatTassPieux& f = project_.FeuilleResultatTassPieux;
    ASSERT_EQ(f.depths.size(), 500u);
    EXPECT_EQ(f.extraProfile1.values[250], 1.5);
    EXPECT_EQ(f.pileModulus[250], 20000.0);
    EXPECT_EQ(f.forceRemaining[250], 0.0);
    EXPECT_EQ(f.displacement[250], 0.0);

    // A single pile (foundation kind 6) with the option off: the profiles, and no settlement written.
    resultat_.dTassementPieu = -7.0;
    project_.ConfigSortie.g_foundationKind = 6;
    project_.ConfigSortie.bCpPieuPressioFZ = false;
    ASSERT_TRUE(RunCapacityAndSettlement(500.0));
    EXPECT_EQ(resultat_.dTassementPieu, -7.0);
    EXPECT_EQ(project_.FeuilleResultatTassPieux.forceRemaining[10], 0.0);
}

TEST_F(LoadTransferTest, PenetrometerPileRunsOnThePressuremeterFormOfItsSounding)
{
    // qc 6 MPa, category 1, Em / qc = 2.5: Em 15 MPa as the clay above.
    CValPressio cone;
    for (double z : {0.0, 5.0, 10.0, 15.0, 20.0, 30.0})
        cone.AddPoint3(z, 6.0, 1.0, 2.5);
    CCalculFondProfPenetro penetro;
    CFondationProf& p = project_.FondationProf;
    project_.ConfigSortie.g_testKind = 1;
    p.nMethodeKcAlpha = 1;
    ASSERT_TRUE(penetro.ComputePileCapacity(&resultat_, &p, &cone, &imposees_, &project_.DonneesGenerales,
                                            &project_.ConfigSortie));
    p.dChargeTassement = 100.0;
    ASSERT_TRUE(penetro.RunLoadSettlementFZ(&resultat_, &p, &cone, &imposees_, &project_.DonneesGenerales,
                                            &project_.ConfigSortie));
    const CFeuilleResultatTassPieux& f = project_.FeuilleResultatTassPieux;
    EXPECT_EQ(f.extraProfile1.title, "qc (MPa)");
    EXPECT_EQ(f.extraProfile2.title, "EM (MPa)");
    EXPECT_EQ(f.extraProfile1.values[100], 6.0);
    EXPECT_EQ(f.extraProfile2.values[100], 15.0);
    // Same moduli as the clay: the same linear-spring settlement.
    EXPECT_TRUE(Near(resultat_.dTassementPieu, 0.18697840029090723, 0.015));
}

TEST_F(LoadTransferTest, NegativeFrictionOfCombarieuDownToTheNeutralPoint)
{
    // Head at 0, one layer of 8 m (gamma 18, K tan delta 0.1), surcharge 40 kPa, a pile of B 0.5 in a 2 m
    // square mesh: totals 127.0656 kN (isolated) and 78.6768 kN (mesh), neutral depths 8.0 and 6.288 m,
    // b = 1.128379 m, cell load 160 kN, stress next to the isolated pile 157.0358 kPa at 8 m.
    CFondationProf& p = project_.FondationProf;
    p.dB = 0.5;
    p.dProfBase = 12.0;
    p.dLongueur = 12.0;
    p.EvaluateSectionFormulas();
    p.vSolsFrottementNegatif.front().AddLayer(8.0, 18.0, 0.1);
    p.dSurchargeP0 = 40.0;
    p.bFrottementNegatifGroupe = true;
    p.nFiles = 0;
    p.dEntraxeFile = 2.0;
    ASSERT_EQ(calcul_.ComputeNegativeSkinFriction(&resultat_, &p, &sondage_, &project_.ConfigSortie, false), 0);
    EXPECT_TRUE(Near(resultat_.dCourbeResultat1, 127.06564064698598, 1e-9));
    EXPECT_TRUE(Near(resultat_.dCourbeResultat2, 78.67679957029371, 1e-9));
    EXPECT_TRUE(Near(resultat_.dH1, 8.0, 1e-9));
    EXPECT_TRUE(Near(resultat_.dH1b, 6.288, 1e-9));
    EXPECT_TRUE(Near(resultat_.dCourbeResultat4, 1.1283791670955126));
    EXPECT_TRUE(Near(resultat_.dCourbeResultat3, 160.0));
    EXPECT_TRUE(Near(resultat_.adCourbeChargeTass[1][499], 157.03583081767567, 1e-9));
    EXPECT_TRUE(Near(resultat_.adCourbeChargeTass[2][499], 144.0, 1e-9));

    // Limited to 4 m below the head: the stresses stop there, and so do the forces.
    p.bProfLimiteCalcul = true;
    p.dProfLimiteCalcul = 4.0;
    ASSERT_EQ(calcul_.ComputeNegativeSkinFriction(&resultat_, &p, &sondage_, &project_.ConfigSortie, false), 0);
    EXPECT_LT(resultat_.dCourbeResultat1, 127.0);
    EXPECT_EQ(resultat_.dH2, 4.0);

    // The head 1 m above the ground: the profile's 8 m run from the head, down to 7 m below the ground.
    // The negative friction and its neutral depth stop with the soil, 8 m below the head, where the steps
    // ran on 1 m further into no soil and carried the neutral depth down to 9 m.
    p.bProfLimiteCalcul = false;
    p.dProfBase = 11.0;
    p.EvaluateSectionFormulas();
    ASSERT_EQ(calcul_.ComputeNegativeSkinFriction(&resultat_, &p, &sondage_, &project_.ConfigSortie, false), 0);
    EXPECT_TRUE(Near(resultat_.dH1, 8.0, 1e-9)) << resultat_.dH1;
    EXPECT_GT(resultat_.dCourbeResultat1, 0.0);
}

// A rigid inclusion B 0.4 m (Eb 10000 MPa) from 2 to 12 m under a 0.5 m platform (Pl 1.5, Em 30 MPa, alpha
// 0.33, gamma 20, nu 0.3, phi 30 degrees, c' 5 kPa) in 2 x 2 m cells under 100 kPa, NF P 94-262.
class RigidInclusionTest : public DeepTest {
protected:
    RigidInclusionTest()
    {
        for (double z : {0.0, 5.0, 10.0, 15.0, 20.0, 30.0})
            sondage_.AddPoint6(z, 1.0, 8.0, 1.0, 0.5, 18.0, 0.33);
        sondage_.bValeurUniforme = false; // alpha from the points
        CInclusionRigide& i = project_.InclusionRigide;
        deepfixture::SetWorkingInclusion(i);
        i.dCohesionMatelas = 5.0;
        i.nTypeSolMatelas = 1;
        i.dLargeurSemelleX = 10.0;
        i.dLongueurSemelleY = 10.0;
        i.EvaluateSectionFormulas();
        project_.ConfigSortie.g_testKind = 0;
        project_.ConfigSortie.g_standard = 10;
        project_.ConfigSortie.g_foundationKind = 4;
    }

    bool Run()
    {
        CFeuilleResultatTassPieux& f = project_.FeuilleResultatTassPieux;
        return calcul_.ComputeRigidInclusions(&resultat_, f.inclusionRows, f.inclusionFootingRows,
                                              f.inclusionFootingPileRows, &project_.InclusionRigide, &sondage_,
                                              &imposees_, &project_.DonneesGenerales, &project_.ConfigSortie);
    }

    CCalculInclRig calcul_;
    CValPressio sondage_;
    CValImposees imposees_;
    CFeuilleResultat resultat_;
};

TEST_F(RigidInclusionTest, SoilColumnAndInclusionShareTheCellLoadAndSettleAlike)
{
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    const auto& rows = project_.FeuilleResultatTassPieux.inclusionRows;
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(resultat_.bTassementCalcule);
    // The column starts at the platform top; the cell carries 100 kPa x 4 m2 there.
    EXPECT_TRUE(Near(rows.front().dProfondeur, 1.5));
    EXPECT_NEAR(rows.front().dEffortPieu + rows.front().dEffortSol, 400.0, 1e-6);
    EXPECT_NEAR(resultat_.dRatioChargeInclusion + resultat_.dRatioChargeInclusion2, 1.0, 1e-9);
    EXPECT_LT(std::fabs(rows.front().dDeplacementSol - rows.front().dDeplacementPieu),
              0.001 * std::fabs(rows.front().dDeplacementPieu));
    EXPECT_GT(resultat_.dInclusionTete4, 0.0);
    EXPECT_GT(resultat_.dContrainteMaxInclusion, 0.0);
    EXPECT_GT(resultat_.dRsInclusion, 0.0);
    EXPECT_GT(calcul_.m_shaftResistance, 0.0);
    // The head values lie between the rows around the head at 2 m.
    EXPECT_GT(resultat_.dInclusionNiveauTete6, 0.0);
    EXPECT_TRUE(project_.FeuilleResultatTassPieux.depths.empty());
    EXPECT_TRUE(project_.FeuilleResultatTassPieux.inclusionFootingRows.empty());

    // A pile computed next shows its own profiles only.
    CCalculFondProf pieu;
    CFondationProf& p = project_.FondationProf;
    p.dB = 0.6;
    p.dProfBase = 11.0;
    p.dLongueur = 10.0;
    p.dModuleYoung = 20000.0;
    p.nTypeNF = 1;
    p.EvaluateSectionFormulas();
    project_.ConfigSortie.g_foundationKind = 3;
    CFeuilleResultat r;
    ASSERT_TRUE(pieu.ComputePileCapacity(&r, &p, &sondage_, &imposees_, &project_.DonneesGenerales,
                                         &project_.ConfigSortie));
    p.dChargeTassement = 200.0;
    ASSERT_TRUE(pieu.RunLoadSettlementFZ(&r, &p, &sondage_, &imposees_, &project_.DonneesGenerales,
                                         &project_.ConfigSortie));
    EXPECT_TRUE(project_.FeuilleResultatTassPieux.inclusionRows.empty());
    EXPECT_EQ(project_.FeuilleResultatTassPieux.depths.size(), 500u);
}

// The oedometric settlement of the soil column sums the stress the cell's load adds to the soil along
// the column (dz . delta-sigma . alpha / (Em . oedometric factor)): it reads the soil alone, not the load
// transfer, and is the same whether the load-settlement option runs the transfer or not. Without it the
// transfer's forces stay zero and no settlement is said to be computed.
TEST_F(RigidInclusionTest, TheOedometricSettlementDoesNotDependOnTheLoadSettlementOption)
{
    project_.ConfigSortie.bCpPieuPressioFZ = true;
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    const double withTransfer = resultat_.dInclusionSommeSol;
    ASSERT_GT(withTransfer, 0.0);
    project_.ConfigSortie.bCpPieuPressioFZ = false;
    resultat_.ResetResults();
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    EXPECT_FALSE(resultat_.bTassementCalcule);
    EXPECT_EQ(resultat_.dInclusionSommeSol, withTransfer);
    for (const CLigneTransfert& row : project_.FeuilleResultatTassPieux.inclusionRows)
        EXPECT_EQ(row.dEffortPieu, 0.0) << row.dProfondeur;
}

// A sounding whose uniform alpha is set computes as the same sounding with that alpha at every point: the
// uniform value stands for column 4 of every point, and the soil categories stay those of the points.
TEST_F(RigidInclusionTest, TheUniformAlphaOfTheSoundingStandsForEveryPoint)
{
    const auto run = [this](const CValPressio& sounding) {
        sondage_ = sounding;
        EXPECT_TRUE(Run()) << ::testing::PrintToString(Shown());
        return std::make_pair(project_.FeuilleResultatTassPieux.inclusionRows, resultat_.dInclusionSommeSol);
    };
    CValPressio uniform = sondage_;
    for (double& alpha : uniform.vValeur4)
        alpha = 0.8; // not the value the run should use
    uniform.bValeurUniforme = true;
    uniform.dValeurUniforme = 0.25;
    CValPressio perPoint = sondage_;
    for (double& alpha : perPoint.vValeur4)
        alpha = 0.25;
    perPoint.bValeurUniforme = false;
    const auto expected = run(perPoint);
    const auto got = run(uniform);
    ASSERT_FALSE(expected.first.empty());
    EXPECT_EQ(got.first, expected.first);
    EXPECT_EQ(got.second, expected.second);
    EXPECT_GT(expected.second, 0.0);
}

// Without a platform (thickness 0) and with the head on a measured point (2 m), the platform's values
// replace nothing: the soil below the head keeps its own limit pressure, modulus and alpha, so a platform
// of other values computes the same column, settlement and shares.
TEST_F(RigidInclusionTest, APlatformOfZeroThicknessLeavesTheSoilBelowTheHeadAsMeasured)
{
    sondage_.AddPoint6(2.0, 1.0, 8.0, 1.0, 0.5, 18.0, 0.33);
    CInclusionRigide& i = project_.InclusionRigide;
    i.dEpaisseurMatelas = 0.0;
    const auto run = [this]() {
        EXPECT_TRUE(Run()) << ::testing::PrintToString(Shown());
        return std::make_tuple(project_.FeuilleResultatTassPieux.inclusionRows, resultat_.dInclusionSommeSol,
                               resultat_.dRatioChargeInclusion);
    };
    const auto first = run();
    i.dPlMatelas = 5.0;
    i.dEmMatelas = 300.0;
    i.dAlphaMatelas = 0.25;
    const auto second = run();
    const auto& rows = std::get<0>(first);
    const auto& otherRows = std::get<0>(second);
    ASSERT_EQ(rows.size(), otherRows.size());
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(Near(rows.front().dProfondeur, 2.0)) << "the column starts at the head";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].dValeur1, 1.0) << "Pl of the soil at " << rows[k].dProfondeur;
        EXPECT_EQ(rows[k].dValeur2, otherRows[k].dValeur2) << "the soil's modulus at " << rows[k].dProfondeur;
        EXPECT_EQ(rows[k].dFrottementLimite, otherRows[k].dFrottementLimite) << rows[k].dProfondeur;
        EXPECT_EQ(rows[k].dEffortPieu, otherRows[k].dEffortPieu) << rows[k].dProfondeur;
    }
    EXPECT_EQ(std::get<1>(first), std::get<1>(second));
    EXPECT_EQ(std::get<2>(first), std::get<2>(second));
}

// A platform of 1 mm over the head at 2 m, which lies on a measured point: its values (Pl 1.5 MPa and its
// limit friction) stand over that millimetre and at the head only. From 1 mm below the head down the
// rows read the soil as measured (Pl 1.0 MPa everywhere), with the limit friction that the same column
// has without any platform (the sounding is uniform: one value down to the toe).
TEST_F(RigidInclusionTest, APlatformOfOneMillimetreEndsAtTheHead)
{
    sondage_.AddPoint6(2.0, 1.0, 8.0, 1.0, 0.5, 18.0, 0.33);
    CInclusionRigide& i = project_.InclusionRigide;
    i.dEpaisseurMatelas = 0.0;
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    const double soilFriction = project_.FeuilleResultatTassPieux.inclusionRows.at(10).dFrottementLimite;
    ASSERT_GT(soilFriction, 0.0);
    i.dEpaisseurMatelas = 0.001;
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    const auto& rows = project_.FeuilleResultatTassPieux.inclusionRows;
    ASSERT_TRUE(Near(rows.front().dProfondeur, 1.999));
    EXPECT_EQ(rows.front().dValeur1, 1.5) << "the platform at its top";
    int below = 0;
    for (const CLigneTransfert& l : rows) {
        if (l.dProfondeur < 2.001 - 1e-9)
            continue;
        ++below;
        EXPECT_EQ(l.dValeur1, 1.0) << l.dProfondeur;
        EXPECT_TRUE(Near(l.dFrottementLimite, soilFriction)) << l.dProfondeur;
    }
    EXPECT_GT(below, 100);
}

// The values at the platform top and at the inclusion head, each read back from the load-transfer rows by
// hand: the head at 2 m lies between two rows (interpolated linearly), the stress in the inclusion there
// is its force over the section of a 0.4 m round inclusion, pi x 0.2^2 = 0.12566370614359174 m2; the series
// sheet and the result sheet show that stress, the soil's beside it, the forces, shares and settlements
// of the inclusion and of the soil each in its own place.
TEST_F(RigidInclusionTest, TopAndHeadValuesOfTheInclusionAndOfTheSoil)
{
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    const auto& rows = project_.FeuilleResultatTassPieux.inclusionRows;
    ASSERT_GE(rows.size(), 2u);
    const CFeuilleResultat& r = resultat_;
    const CLigneTransfert& top = rows.front();
    EXPECT_DOUBLE_EQ(r.dInclusionTete3, top.dEffortPieu);
    EXPECT_DOUBLE_EQ(r.dInclusionTete4, top.dEffortSol);
    EXPECT_NEAR(r.dRatioChargeInclusion, top.dEffortPieu / 400.0, 1e-12) << "the inclusion's share of 4 m2 x 100 kPa";
    EXPECT_NEAR(r.dRatioChargeInclusion2, top.dEffortSol / 400.0, 1e-12);

    std::size_t k = 1;
    while (k < rows.size() && !(rows[k].dProfondeur > 2.0 && rows[k - 1].dProfondeur <= 2.0))
        ++k;
    ASSERT_LT(k, rows.size());
    const CLigneTransfert& a = rows[k - 1];
    const CLigneTransfert& b = rows[k];
    const double t = (2.0 - a.dProfondeur) / (b.dProfondeur - a.dProfondeur);
    auto at = [&](double va, double vb) { return va + t * (vb - va); };
    const double force = at(a.dEffortPieu, b.dEffortPieu);
    EXPECT_NEAR(r.dInclusionNiveauTete1, at(a.dEffortSol, b.dEffortSol), 1e-9);
    EXPECT_NEAR(r.dInclusionNiveauTete2, force, 1e-9);
    EXPECT_NEAR(r.dInclusionNiveauTete3, at(a.dContrainteSol, b.dContrainteSol), 1e-9);
    EXPECT_NEAR(r.dInclusionNiveauTete4, force / 0.12566370614359174, 1e-6 * std::fabs(force) / 0.125);
    EXPECT_NEAR(r.dInclusionNiveauTete5, at(a.dDeplacementSol, b.dDeplacementSol) / 1000.0, 1e-12);
    EXPECT_NEAR(r.dInclusionNiveauTete6, at(a.dDeplacementPieu, b.dDeplacementPieu) / 1000.0, 1e-12);
    EXPECT_GT(force, 0.0);
    // The series column "stress at the inclusion head" (kPa, shown in MPa).
    EXPECT_DOUBLE_EQ(r.dContrainteInclusion, r.dInclusionNiveauTete4);
    EXPECT_LE(r.dContrainteInclusion, r.dContrainteMaxInclusion * (1.0 + 1e-12));
}

// Lengths and platform thicknesses every centimetre. The head (toe less length), the platform top (head
// less thickness) and the sounding points that the platform puts there come from different sums and
// carry different rounding errors; each is one level of the column whatever its error, so every geometry
// computes: the run converges, every row is a number, and the cell's load stands at the platform top
// (100 kPa over 2 x 2 m: 400 kN, the two shares summing to one).
TEST_F(RigidInclusionTest, EveryLengthAndPlatformThicknessComputes)
{
    struct Case {
        int mode;
        double length;
        double thickness;
    };
    std::vector<Case> cases;
    // 9.85 to 10.15 m: more than the 0.25 m over which the errors repeat.
    for (int mode : {2, 3})
        for (int cm = 985; cm <= 1015; ++cm)
            cases.push_back({mode, cm / 100.0, 0.5});
    for (int cm = 30; cm <= 70; ++cm) // 0.30 to 0.70 m
        cases.push_back({2, 10.0, cm / 100.0});
    const CInclusionRigide base = project_.InclusionRigide;
    for (const Case& c : cases) {
        CInclusionRigide& i = project_.InclusionRigide;
        i = base;
        i.nModele = c.mode;
        i.dTauxRecouvrement = 0.8;
        i.dLongueur = c.length;
        i.dEpaisseurMatelas = c.thickness;
        i.EvaluateSectionFormulas();
        const auto why = ::testing::Message() << "mode " << c.mode << ", length " << c.length << " m, platform "
                                              << c.thickness << " m";
        recorder_.Clear();
        ASSERT_TRUE(Run()) << why << ::testing::PrintToString(Shown());
        EXPECT_TRUE(resultat_.bTassementCalcule) << why;
        const auto& rows = project_.FeuilleResultatTassPieux.inclusionRows;
        ASSERT_GE(rows.size(), 2u) << why;
        for (const CLigneTransfert& l : rows)
            for (double v : {l.dProfondeur, l.dModulePieu, l.dFrottementMobilise, l.dEffortSol, l.dEffortPieu,
                             l.dContrainteSol, l.dContraintePieu, l.dDeplacementPieu, l.dDeplacementSol})
                ASSERT_TRUE(std::isfinite(v)) << why << " at " << l.dProfondeur;
        EXPECT_NEAR(rows.front().dEffortPieu + rows.front().dEffortSol, 400.0, 1e-6) << why;
        EXPECT_NEAR(resultat_.dRatioChargeInclusion + resultat_.dRatioChargeInclusion2, 1.0, 1e-9) << why;
    }
}

// A platform of 2 m over the head at 2 m: its top lies on the sounding's first point (0 m, 18 kN/m3),
// below which the platform's values (20 kN/m3) start 1 mm down, and a water table inside it weighs the
// platform submerged below it. Whatever the weights, the soil column and the inclusion carry the cell's
// load at the platform top: 100 kPa over 2 x 2 m, 400 kN (it read 400.004 kN with the ramp of that
// millimetre weighed at its middle, and 40 kN less, 4 m2 x 10 kN/m3 x 1 m, with the water 1 m above the
// head), in modes 2 and 3.
TEST_F(RigidInclusionTest, TheCellsLoadStandsWholeAtThePlatformTop)
{
    struct Case {
        int mode;
        bool water;
    };
    for (const Case c : {Case{2, false}, Case{3, false}, Case{2, true}, Case{3, true}}) {
        CInclusionRigide& i = project_.InclusionRigide;
        i.nModele = c.mode;
        i.dTauxRecouvrement = 0.5;
        i.dEpaisseurMatelas = 2.0;
        project_.DonneesGenerales.bNappe = c.water;
        project_.DonneesGenerales.dProfNappe = 1.0;
        recorder_.Clear();
        ASSERT_TRUE(Run()) << c.mode << ::testing::PrintToString(Shown());
        const CLigneTransfert& top = project_.FeuilleResultatTassPieux.inclusionRows.front();
        ASSERT_EQ(top.dProfondeur, 0.0);
        EXPECT_NEAR(top.dEffortPieu + top.dEffortSol, 400.0, 1e-9) << "mode " << c.mode << ", water " << c.water;
    }
}

// Mode 3 with a nil imposed share: the inclusion takes nothing at the platform top and the soil column
// the whole load of the cell (100 kPa over 2 x 2 m = 400 kN). Nothing there is left as a rounding error
// of the pile force (1e-12 kN): the row, the force, the share and the stress are 0 and the soil's
// share is 1, whatever page or table shows them.
TEST_F(RigidInclusionTest, ANilShareLeavesNoRoundingErrorAtThePlatformTop)
{
    CInclusionRigide& i = project_.InclusionRigide;
    i.nModele = 3;
    i.dTauxRecouvrement = 0.0;
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    ASSERT_TRUE(resultat_.bTassementCalcule);
    const CLigneTransfert& top = project_.FeuilleResultatTassPieux.inclusionRows.front();
    EXPECT_EQ(top.dEffortPieu, 0.0);
    EXPECT_EQ(top.dContraintePieu, 0.0);
    EXPECT_EQ(resultat_.dInclusionTete3, 0.0);
    EXPECT_EQ(resultat_.dInclusionTete2, 0.0);
    EXPECT_EQ(resultat_.dRatioChargeInclusion, 0.0);
    EXPECT_NEAR(resultat_.dInclusionTete4, 400.0, 400.0 * 1e-9);
    EXPECT_NEAR(resultat_.dRatioChargeInclusion2, 1.0, 1e-9);
}

// Mode 3 imposing half of the cell's 400 kN under platforms from 0.98 to 2 m: the response of the load
// transfer to the tip displacement steps (each segment iterates to 1 % only) and the bisection closes on
// a step without meeting 0.1 %; the equilibrium it found stands, the inclusion taking half of the load
// within that 1 %.
TEST_F(RigidInclusionTest, AnImposedShareIsMetUnderThickPlatforms)
{
    CInclusionRigide& i = project_.InclusionRigide;
    i.nModele = 3;
    i.dTauxRecouvrement = 0.5;
    for (double thickness : {0.98, 1.13, 1.18, 1.32, 1.6, 2.0}) {
        i.dEpaisseurMatelas = thickness;
        recorder_.Clear();
        ASSERT_TRUE(Run()) << thickness << ::testing::PrintToString(Shown());
        EXPECT_TRUE(resultat_.bTassementCalcule) << thickness;
        EXPECT_NEAR(resultat_.dInclusionTete3, 200.0, 2.0) << thickness;
        EXPECT_NEAR(resultat_.dRatioChargeInclusion, 0.5, 0.005) << thickness;
    }
}

// Mode 3 imposing half of 1000 kPa over 2 x 2 m, 2000 kN, on an inclusion of 0.4 m whose shaft (1.26 m
// round over 10 m at some 50 kPa: about 630 kN) and tip bear far less: no tip displacement meets the
// share at the top.
// The last pass is no result: the calculation stops with a message naming the mode and the load of the
// cell (4000 kN), and leaves no table. The same inclusion under 100 kPa (200 kN imposed) finds its
// equilibrium.
TEST_F(RigidInclusionTest, AShareTheInclusionCannotCarryGivesNoResult)
{
    CInclusionRigide& i = project_.InclusionRigide;
    i.nModele = 3;
    i.dTauxRecouvrement = 0.5;
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(resultat_.bTassementCalcule);
    EXPECT_NEAR(resultat_.dRatioChargeInclusion, 0.5, 0.001);
    i.dChargeRepartie = 1000.0;
    EXPECT_FALSE(Run());
    EXPECT_EQ(Shown(), std::vector<int>{46200});
    EXPECT_TRUE(project_.FeuilleResultatTassPieux.inclusionRows.empty());
    ASSERT_EQ(recorder_.ShownTexts().size(), 1u);
    EXPECT_NE(recorder_.ShownTexts().front().find("4000 kN"), std::string::npos) << recorder_.ShownTexts().front();
    // A load prints its digits: 40000 kN, not 4e+04.
    i.dChargeRepartie = 10000.0;
    recorder_.Clear();
    EXPECT_FALSE(Run());
    ASSERT_EQ(recorder_.ShownTexts().size(), 1u);
    EXPECT_NE(recorder_.ShownTexts().front().find(" 40000 kN"), std::string::npos) << recorder_.ShownTexts().front();
}

TEST_F(RigidInclusionTest, ImposedDisplacementModeComesFromAnEquivalentBlock)
{
    project_.InclusionRigide.nModele = 4;
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    const CFeuilleResultatTassPieux& f = project_.FeuilleResultatTassPieux;
    EXPECT_FALSE(f.inclusionFootingRows.empty());
    EXPECT_FALSE(f.inclusionFootingPileRows.empty());
    EXPECT_GT(resultat_.dInclusionRaideurTete, 0.0);
    EXPECT_FALSE(f.inclusionRows.empty());
}

TEST_F(RigidInclusionTest, BearingChecksOfThePlatformAndTheInclusion)
{
    // phi 30: Nq 18.4011, Nc 30.1396, Ngamma 20.0931; square head: sq 1.5, sc 1.528734, sgamma 0.7.
    // Rb 300 kN, Rs 500 kN (500 / 1.1 factored), the factors imposed as in the working.
    CConfigSortie& c = project_.ConfigSortie;
    c.bImposePartialFactors = true;
    c.SetGammaRd1Compression(1.1);
    c.SetGammaRd2Compression(1.1);
    c.SetGammaBDurable(1.1);
    c.SetGammaSDurable(1.1);
    c.SetGammaBAccidental(1.0);
    c.SetGammaSAccidental(1.0);
    c.dGammaCrCharacteristic = 0.9;
    c.dGammaCrQuasiPermanent = 1.1;
    resultat_.dRbInclusion = 300.0;
    resultat_.dRsInclusion = 500.0;
    calcul_.m_shaftResistance = 500.0 / 1.1;
    CInclusionRigide& i = project_.InclusionRigide;
    i.bOptionMatelas = false;
    ASSERT_TRUE(calcul_.ComputeInclusionBearingCapacity(&resultat_, &i, &sondage_, &imposees_,
                                                        &project_.DonneesGenerales, &c));
    const CFeuilleResultat& r = resultat_;
    EXPECT_TRUE(Near(r.dPortanceInclusion03, 18.401122218708668));
    EXPECT_TRUE(Near(r.dPortanceInclusion04, 30.139627791519086));
    EXPECT_TRUE(Near(r.dPortanceInclusion05, 20.093085194346052));
    EXPECT_TRUE(Near(r.dPortanceInclusion06, 1.5));
    EXPECT_TRUE(Near(r.dPortanceInclusion07, 1.528733778989405));
    EXPECT_TRUE(Near(r.dPortanceInclusion08, 0.7));
    EXPECT_TRUE(Near(r.dPortanceInclusion09, 1716.1356980395558));
    EXPECT_TRUE(Near(r.dPortanceInclusion11, 671.428865014507));
    EXPECT_TRUE(Near(r.dPortanceInclusion01, 4629.961980855137));
    EXPECT_TRUE(Near(r.dRcdEluFond, 0.6010518407212622));
    EXPECT_TRUE(Near(r.dRcdEluAcc, 0.6611570247933883));
    EXPECT_TRUE(Near(r.dRccrdCar, 0.45913682277318635));
    EXPECT_TRUE(Near(r.dRccrdQp, 0.37565740045078877));
    EXPECT_GT(r.dPortanceInclusion02, 0.0);

    // Without the weight term of the platform.
    i.bOptionMatelas = true;
    ASSERT_TRUE(calcul_.ComputeInclusionBearingCapacity(&resultat_, &i, &sondage_, &imposees_,
                                                        &project_.DonneesGenerales, &c));
    EXPECT_TRUE(Near(r.dPortanceInclusion09, 1775.5056035680202));
    EXPECT_TRUE(Near(r.dPortanceInclusion10, 55.97949406736916));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(RigidInclusionTest, ShortSoundingForTheSoilBearingFailsWithAMessage)
{
    CValPressio court;
    court.AddPoint6(0.0, 1.0, 8.0, 1.0, 0.5, 18.0, 0.33);
    court.AddPoint6(2.0, 1.0, 8.0, 1.0, 0.5, 18.0, 0.33);
    EXPECT_EQ(calcul_.m_shaftResistance, 0.0);
    EXPECT_FALSE(calcul_.ComputeInclusionBearingCapacity(&resultat_, &project_.InclusionRigide, &court, &imposees_,
                                                         &project_.DonneesGenerales, &project_.ConfigSortie));
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), 10382);
}

// An inclusion of diameter 0 (the value of a new project) computed NaN rows and a design resistance of 0
// without a word: the data the calculation divides by are refused with a message, as for stone columns,
// and nothing is written to the rows.
TEST_F(RigidInclusionTest, DataThatWouldDivideByZeroIsRefused)
{
    struct Case {
        const char* why;
        void (*change)(CInclusionRigide&, CValPressio&);
        int text;
    };
    const Case cases[] = {
        {"a new project's inclusion", [](CInclusionRigide& i, CValPressio&) { i = CInclusionRigide(); }, 45205},
        {"diameter 0", [](CInclusionRigide& i, CValPressio&) { i.dB = 0.0; }, 45205},
        {"no length", [](CInclusionRigide& i, CValPressio&) { i.dLongueur = 0.0; }, 45205},
        {"an area formula that divides by zero",
         [](CInclusionRigide& i, CValPressio&) { i.sFormuleAire = "pi*(B/0)^2"; }, 45205},
        {"no cell along Y", [](CInclusionRigide& i, CValPressio&) { i.dMailleY = 0.0; }, 45205},
        {"no platform modulus", [](CInclusionRigide& i, CValPressio&) { i.dEmMatelas = 0.0; }, 45205},
        {"no platform rheological factor", [](CInclusionRigide& i, CValPressio&) { i.dAlphaMatelas = 0.0; }, 45205},
        {"platform Poisson's ratio 0.5", [](CInclusionRigide& i, CValPressio&) { i.dPoissonMatelas = 0.5; }, 45208},
        {"platform Poisson's ratio -1", [](CInclusionRigide& i, CValPressio&) { i.dPoissonMatelas = -1.0; }, 45208},
        // A 0.4 m section is 0.1257 m2: a cell of 0.35 x 0.35 m (0.1225 m2) holds no soil.
        {"a section that fills its cell",
         [](CInclusionRigide& i, CValPressio&) { i.dMailleX = i.dMailleY = 0.35; }, 45207},
        {"a point without rheological factor", [](CInclusionRigide&, CValPressio& s) { s.vValeur4[2] = -1.0; }, 45206},
        {"a point with Poisson's ratio -1", [](CInclusionRigide&, CValPressio& s) { s.vValeur6[3] = -1.0; }, 45206},
        {"a point without modulus", [](CInclusionRigide&, CValPressio& s) { s.vValeur2[0] = 0.0; }, 45206},
        // Mode 4 takes the soil's displacement from a block the size of the footing, loaded over it.
        {"mode 4 under a footing without length",
         [](CInclusionRigide& i, CValPressio&) {
             i.nModele = 4;
             i.dLargeurSemelleX = 3.0;
             i.dLongueurSemelleY = 0.0;
         },
         45205},
    };
    const CInclusionRigide inclusion = project_.InclusionRigide;
    const CValPressio sondage = sondage_;
    for (const Case& c : cases) {
        project_.InclusionRigide = inclusion;
        sondage_ = sondage;
        c.change(project_.InclusionRigide, sondage_);
        recorder_.Clear();
        EXPECT_FALSE(Run()) << c.why;
        EXPECT_EQ(Shown(), std::vector<int>{c.text}) << c.why;
        EXPECT_TRUE(project_.FeuilleResultatTassPieux.inclusionRows.empty()) << c.why;
    }
}

TEST(ConeHeadStress, ConeThroughThePlatformOrCutByTheCell)
{
    double rayon = 0.0, hauteur = 0.0;
    // 2 m cell, head radius 0.2 m, phi 35: R 1.128 m, hc 1.3259 m > h 0.5 m: first formula, rh 0.5501 m.
    EXPECT_TRUE(Near(ComputeConeHeadStress(2.0, 0.2, 35.0, 5.0, 20.0, 0.5, 100.0, &rayon, &hauteur), 841.136453411167));
    EXPECT_TRUE(Near(rayon, 0.5501037691048549));
    EXPECT_TRUE(Near(hauteur, 1.3258628569883608));
    // A 2 m platform under phi 30 reaches the cell boundary first: second formula.
    EXPECT_TRUE(Near(ComputeConeHeadStress(2.0, 0.2, 30.0, 5.0, 20.0, 2.0, 100.0, &rayon, &hauteur), 4112.087370922437));
    EXPECT_TRUE(Near(hauteur, 1.6079998860979043));
    // No friction: a cylinder over the head, 2 h c' / a + gamma h + q.
    EXPECT_TRUE(Near(ComputeConeHeadStress(2.0, 0.2, 0.0, 5.0, 20.0, 0.5, 100.0, &rayon, &hauteur), 135.0));
}

} // namespace
