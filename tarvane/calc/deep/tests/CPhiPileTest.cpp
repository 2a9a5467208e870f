#include <vector>

#include "tarvane/calc/deep/CalculFondProfTrad.h"
#include "tarvane/calc/deep/tests/DeepTestSupport.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

// Expected values: tests/working/cases_cphi_pile.py.

namespace {

// Stiff clay, soft clay from 4 to 6 m, sand from 8 m, dense gravelly sand from 10 m; the toe 5 mm above it.
class CPhiPileTest : public DeepTest {
protected:
    CPhiPileTest()
    {
        const double z[] = {0, 2, 4, 6, 8, 10, 12, 14};
        const double c[] = {40, 45, 15, 15, 0, 5, 5, 5};
        const double phi[] = {5, 5, 0, 0, 32, 36, 36, 36};
        const double nature[] = {1, 1, 1, 1, 0, 2, 2, 2};
        const double formation[] = {1, 1, 0, 0, 7, 7, 7, 7};
        for (int k = 0; k < 8; ++k)
            sondage_.AddPoint4(z[k], c[k], phi[k], nature[k], formation[k]);
        CFondationProf& p = project_.FondationProf;
        p.dProfBase = 9.995;
        p.dLongueur = 8.995;
        p.dB = 0.8;
        p.dEncastrementPorteur = 3.0;
        p.EvaluateSectionFormulas();
        project_.ConfigSortie.g_testKind = 4;
        project_.ConfigSortie.g_standard = 5;
    }

    bool Run()
    {
        return calcul_.ComputePileCapacity(&resultat_, &project_.FondationProf, &sondage_, &imposees_,
                                           &project_.DonneesGenerales, &project_.ConfigSortie);
    }

    CCalculFondProfTrad calcul_;
    CValPressio sondage_;
    CValImposees imposees_;
    CFeuilleResultat resultat_;
};

TEST_F(CPhiPileTest, DeepTipBeyondTheCriticalEmbedment)
{
    ASSERT_TRUE(Run());
    EXPECT_TRUE(Shown().empty());
    const CFeuilleResultat& r = resultat_;
    EXPECT_TRUE(Near(r.dEncastrementCritiqueTrad, 2.4));
    EXPECT_EQ(r.dFacteurProfondeurTrad, 1.3);
    EXPECT_EQ(r.nCasSolPointeTrad, 0);
    EXPECT_TRUE(Near(r.dCoefPointeTrad, 177.75799999999978));
    EXPECT_TRUE(Near(r.dNcPhiMax, 235.73799999999977));
    EXPECT_EQ(r.dNcPhiMin, 0.0);
    EXPECT_TRUE(Near(r.dQpTrad, 10.416366257499988));
    EXPECT_TRUE(Near(r.dQpu, 5.235836753866011));
    EXPECT_TRUE(Near(r.dQsu, 1.1649653878041668));
    EXPECT_TRUE(Near(r.dQu, 6.400802141670178));
    EXPECT_TRUE(Near(r.dQadmEluFond, 3.4916424177861307));
    EXPECT_TRUE(Near(r.dQadmElsQp, 2.310308822677867));
}

TEST_F(CPhiPileTest, ShallowTipBetweenTheSurfaceAndThreeWidths)
{
    project_.FondationProf.dEncastrementPorteur = 1.2;
    ASSERT_TRUE(Run());
    const CFeuilleResultat& r = resultat_;
    EXPECT_TRUE(Near(r.dNcPhiMin, 51.74199999999997));
    EXPECT_TRUE(Near(r.dQpTrad, 5.375924224999992));
    EXPECT_TRUE(Near(r.dQu, 3.867199636046627));
    EXPECT_TRUE(Near(r.dQadmElsQp, 1.4742199958220954));
}

TEST_F(CPhiPileTest, InjectedPilesHaveNoTipAndMoreFriction)
{
    project_.FondationProf.nTypeDTU = 12;
    ASSERT_TRUE(Run());
    EXPECT_EQ(resultat_.dQpu, 0.0);
    EXPECT_TRUE(Near(resultat_.dQsu, 2.2544068882160353));
}

TEST_F(CPhiPileTest, BearingFactorsAndFrictionCeilings)
{
    double n = 0.0;
    EXPECT_EQ(CCalculFondProfTrad::GetNcTrad(&n, 30.0), 0);
    EXPECT_EQ(n, 97.0);
    EXPECT_EQ(CCalculFondProfTrad::GetNqTrad(&n, 30.0), 0);
    EXPECT_EQ(n, 57.0);
    EXPECT_EQ(CCalculFondProfTrad::GetNcTrad(&n, 45.5), 1);
    EXPECT_EQ(CCalculFondProfTrad::GetNqTrad(&n, -0.5), 1);
    double qsMax = 0.0;
    EXPECT_EQ(CCalculFondProfTrad::ComputeQsMaxTrad(&qsMax, 7, 6, false), 0);
    EXPECT_TRUE(Near(qsMax, 0.068, 1e-12)) << "type 7: 0.08 x 0.85";
    EXPECT_EQ(CCalculFondProfTrad::ComputeQsMaxTrad(&qsMax, 6, 0, false), 1);
    EXPECT_EQ(CCalculFondProfTrad::ComputeQsMaxTrad(&qsMax, 0, 8, false), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{10072, 10073}));
    double qs = 0.0;
    std::string texte;
    EXPECT_EQ(calcul_.ComputeUnitSkinFrictionTrad(&qs, &texte, 100.0, 1, 0, 1, false), 0);
    EXPECT_EQ(qs, 0.035) << "0.7 c capped";
    EXPECT_EQ(calcul_.ComputeUnitSkinFrictionTrad(&qs, &texte, 100.0, 5, 0, 1, false), 1);
    EXPECT_EQ(Shown().back(), 10094);
}

TEST_F(CPhiPileTest, TipFailuresStopWithTheStepsMessages)
{
    CFondationProf& p = project_.FondationProf;
    p.bSectionCirculaire = false; // a barrette without its length
    p.dL = 0.0;
    EXPECT_FALSE(Run());
    EXPECT_EQ(Shown(), (std::vector<int>{10089, 10087}));
    EXPECT_EQ(recorder_.Shown()[0].icon, platform::MessageIcon::Warning);

    p.bSectionCirculaire = true;
    p.dProfBase = 14.5;
    EXPECT_FALSE(Run());
    EXPECT_EQ(Shown().size(), 4u);
    EXPECT_EQ(Shown()[2], 10088);
}

} // namespace

namespace {

// A cohesive point (nature 1, c 20 kPa) that carries an angle of 25 degrees: the deep formula takes it
// as cohesive, 7 s c = 7 x 1.3 x 0.020 = 0.182 MPa from 3B = 1.8 m (B 0.6 m) down, whatever the angle.
// Above 3B the factors of phi = 0 grow from Nc0 = 5.14 to Nc = 7 with M = h / 3B, without overburden
// term: qp = 1.3 x 0.020 x ((7 - 5.14) M + 5.14), 0.15782 MPa at h = 0.9 m (M 0.5), 0.18173133 MPa at
// 1.79 m; the angle gave 2.69 MPa at 1.79 m, fifteen times the deep value a centimetre below.
TEST(CPhiPileTip, ACohesivePointBearsAlikeAboveAndBelowThreeWidths)
{
    CValPressio sounding;
    for (double z : {0.0, 10.0})
        sounding.AddPoint4(z, 20.0, 25.0, 1.0, 1.0);
    CFondationProf pile;
    pile.dProfBase = 8.0;
    pile.dLongueur = 8.0;
    pile.dB = 0.6;
    pile.bEncastrementPorteur = true;
    pile.EvaluateSectionFormulas();
    struct Case {
        double h, qp;
    };
    const Case cases[] = {{0.0, 0.13364}, {0.9, 0.15782}, {1.79, 0.18173133333333333}, {1.8, 0.182}, {3.0, 0.182}};
    double previous = 0.0;
    for (const Case& k : cases) {
        pile.dEncastrementPorteur = k.h;
        CFeuilleResultat r;
        double qp = 0.0;
        CCalculFondProfTrad calcul;
        ASSERT_EQ(calcul.ComputeTipResistanceTrad(&r, &qp, &pile, &sounding), 0) << k.h;
        EXPECT_NEAR(qp, k.qp, 1e-12) << k.h;
        EXPECT_GE(qp, previous) << k.h;
        previous = qp;
    }
}

} // namespace
