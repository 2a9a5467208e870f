#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Paths.h"
#include "tarvane/calc/shallow/tests/CalcTestSupport.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

// Expected values: tests/working/cases_raft.py and reference.py (springs), or by hand as the comments show.

namespace {

// Points every metre from 1 to 50 m, Em = 5 + 0.6 (z - 1) MPa, alpha 0.5, base at 1 m.
CValPressio Sounding50()
{
    CValPressio s;
    for (int k = 0; k < 50; ++k)
        s.AddPoint3(k + 1.0, 1.0, 5.0 + 0.6 * k, 0.5);
    s.bValeurUniforme = true;
    s.dValeurUniforme = 0.5;
    return s;
}

class Stiffness : public CalcTest {
protected:
    Stiffness()
    {
        fondation_.nForme = kCarre;
        fondation_.dB = 3.0;
        fondation_.dProfondeurBase = 1.0;
        fondation_.dPoissonRadier = 0.2;
        // First guess from the settlement of the first case: lambda 1.1 / 1.12, alpha 0.5, Ec 6, Ed 9 on B = 3:
        // k0 = 1 / (1.1 x 0.5 x 3 / 54 + 1.2 (3 x 1.12 / 0.6)^0.5 / 81) = 15.240694894905822.
        resultat_.vLambdaCEls = {1.1};
        resultat_.vLambdaDEls = {1.12};
        resultat_.vAlphaCEls = {0.5};
        resultat_.vAlphaDEls = {0.5};
        resultat_.vEcEls = {6.0};
        resultat_.vEdEls = {9.0};
    }

    CFondation fondation_;
    CDonneesGenerales donnees_;
    CFeuilleResultat resultat_;
    const CValPressio sondage_ = Sounding50();
    const int essai_ = 0;
};

// Equivalent moduli that grow by 1 % from one call to the next, whatever the width: the raft iteration
// can never settle.
class CalculOscillant : public CCalcul {
public:
    int ComputeEquivalentModuli(double* pEc, double* pEd, double, double, const CValPressio*, const CDonneesGenerales*,
                                int) override
    {
        module_ *= 1.01;
        *pEc = *pEd = module_;
        return 0;
    }

private:
    double module_ = 5.0;
};

TEST_F(Stiffness, SpringsOfARigidFooting)
{
    struct Case {
        int forme;
        double nu, b, l, kv, kh, kr, fv;
        const char* why;
    };
    const Case cases[] = {
        // nu = 0.5: a = 1.5, b = 4.5: Kv = 2.35 E B / 1.5, Kh = 4.6 E B / 4.5, Kr = Kv B^2 0.434 / 2.35.
        {kCarre, 0.5, 2.0, 0.0, 2.35 * 40.0 / 1.5, 4.6 * 40.0 / 4.5, 2.35 * 40.0 / 1.5 * 4.0 * 0.434 / 2.35, 2.35,
         "square"},
        // Kv = E B / (1 - nu^2) = 40 / 0.91; Kr = B^2 Kv / 6; Kh = 4 E B / (1.7 x 1.3).
        {kCercle, 0.3, 2.0, 0.0, 40.0 / 0.91, 160.0 / 2.21, 4.0 * 40.0 / 0.91 / 6.0, -5.0, "circle"},
        // Per metre: Kv = 0.73 E / 1.82, Kh = E / 4.42, Kr = Kv 2.15 B^2.
        {kFilante, 0.3, 2.0, 0.0, 0.73 * 20.0 / 1.82, 20.0 / 4.42, 0.73 * 20.0 / 1.82 * 2.15 * 4.0, -5.0, "strip"},
    };
    donnees_.dModuleSousFondation = 20.0;
    for (const auto& c : cases) {
        donnees_.dPoissonSousFondation = c.nu;
        fondation_.nForme = c.forme;
        fondation_.dB = c.b;
        fondation_.dL = c.l;
        resultat_.dFacteurVertical = -5.0;
        EXPECT_EQ(calcul_.ComputeFootingStiffnesses(&resultat_, &fondation_, &donnees_), 0);
        EXPECT_NEAR(resultat_.dRaideurVerticale, c.kv, 1e-10) << c.why;
        EXPECT_NEAR(resultat_.dRaideurHorizontale, c.kh, 1e-10) << c.why;
        EXPECT_NEAR(resultat_.dRaideurBalancement, c.kr, 1e-10) << c.why;
        EXPECT_EQ(resultat_.dFacteurVertical, c.fv) << c.why << ": a factor the shape does not compute is kept";
    }
}

TEST_F(Stiffness, RaftCurvesIterateTheMenardStiffnessAgainstThePlateLength)
{
    fondation_.bVarierEpaisseurRadier = true;
    fondation_.dEpaisseurRadierMin = 0.2;
    fondation_.dEpaisseurRadierMax = 0.25;
    fondation_.dPasEpaisseurRadier = 0.05;
    fondation_.bVarierModuleRadier = true;
    fondation_.dModuleRadierMin = 10000.0;
    fondation_.dModuleRadierMax = 12000.0;
    fondation_.dPasModuleRadier = 2000.0;
    ASSERT_TRUE(calcul_.ComputeRaftStiffnessCurves(&resultat_, &fondation_, &sondage_, &donnees_, &essai_));
    EXPECT_TRUE(recorder_.Shown().empty());

    // Each thickness starts from B = 14 h; the second modulus starts from the width the first one ended with.
    struct Point {
        double module, k, b, ec, ed;
    };
    const std::vector<std::vector<Point>> expected = {
        {{10000.0, 15.906224772149834, 2.2991234979962702, 5.326982859660773, 6.711231187982223},
         {12000.0, 15.464734705913802, 2.4233325485706505, 5.344892610862616, 6.788150022694342}},
        {{10000.0, 14.34224568061555, 2.7892133324230226, 5.396969048305044, 7.009623087544353},
         {12000.0, 13.943127196774924, 2.9399610179448623, 5.418236943279672, 7.098993539162338}},
    };
    const auto& courbes = resultat_.vCourbesRaideurRadier;
    ASSERT_EQ(courbes.size(), 2u);
    EXPECT_EQ(courbes[0].dEpaisseur, 0.2);
    EXPECT_NEAR(courbes[1].dEpaisseur, 0.25, 1e-15);
    for (size_t c = 0; c < 2; ++c) {
        ASSERT_EQ(courbes[c].vPoints.size(), 2u);
        for (size_t p = 0; p < 2; ++p) {
            const auto& point = courbes[c].vPoints[p];
            const Point& e = expected[c][p];
            EXPECT_EQ(point.dModuleRadier, e.module);
            // Converged to 1e-5: the stiffness agrees with the worked iteration to far better than that.
            EXPECT_NEAR(point.dRaideur, e.k, 1e-9) << c << "/" << p;
            EXPECT_NEAR(point.dLargeur, e.b, 1e-9) << c << "/" << p;
            EXPECT_NEAR(point.dEc, e.ec, 1e-9) << c << "/" << p;
            EXPECT_NEAR(point.dEd, e.ed, 1e-9) << c << "/" << p;
            // The width loaded is twice the plate's elastic length (4 D / k)^(1/4), D = Er h^3 / 12 (1 - nu^2):
            // Er in MPa, h in m and k in MPa/m give metres, with no other factor.
            const double h = courbes[c].dEpaisseur;
            const double l = std::pow(h * h * h * e.module / (3.0 * (1.0 - 0.2 * 0.2) * point.dRaideur), 0.25);
            EXPECT_NEAR(point.dLargeur / (2.0 * l), 1.0, 1e-5) << c << "/" << p;
            EXPECT_EQ(point.dLambdaC, 1.0);
            EXPECT_EQ(point.dLambdaD, 1.0);
        }
    }
    EXPECT_EQ(resultat_.vEcEls[0], 6.0) << "the passes work on copies of the results";
    EXPECT_EQ(fondation_.dB, 3.0) << "and on a copy of the footing";
}

TEST_F(Stiffness, RaftCurvesOverTheDefaultRanges)
{
    // Thickness 0.2 to 0.5 by 0.05 and modulus 10000 to 20000 by 100: 7 curves of 101 points.
    fondation_.bVarierEpaisseurRadier = true;
    fondation_.bVarierModuleRadier = true;
    ASSERT_TRUE(calcul_.ComputeRaftStiffnessCurves(&resultat_, &fondation_, &sondage_, &donnees_, &essai_));
    ASSERT_EQ(resultat_.vCourbesRaideurRadier.size(), 7u);
    for (const auto& courbe : resultat_.vCourbesRaideurRadier)
        EXPECT_EQ(courbe.vPoints.size(), 101u);

    // Without the steps: one curve of one point.
    fondation_.bVarierEpaisseurRadier = false;
    fondation_.bVarierModuleRadier = false;
    ASSERT_TRUE(calcul_.ComputeRaftStiffnessCurves(&resultat_, &fondation_, &sondage_, &donnees_, &essai_));
    ASSERT_EQ(resultat_.vCourbesRaideurRadier.size(), 1u);
    EXPECT_EQ(resultat_.vCourbesRaideurRadier[0].vPoints.size(), 1u);
    EXPECT_NEAR(resultat_.vCourbesRaideurRadier[0].vPoints[0].dRaideur, 15.906224772149834, 1e-9);

    // A step of 0 would never end its range: only the first value is computed.
    fondation_.bVarierModuleRadier = true;
    fondation_.dPasModuleRadier = 0.0;
    ASSERT_TRUE(calcul_.ComputeRaftStiffnessCurves(&resultat_, &fondation_, &sondage_, &donnees_, &essai_));
    EXPECT_EQ(resultat_.vCourbesRaideurRadier[0].vPoints.size(), 1u);
    // Nor would a negative thickness step: one curve.
    fondation_.bVarierEpaisseurRadier = true;
    fondation_.dPasEpaisseurRadier = -0.05;
    ASSERT_TRUE(calcul_.ComputeRaftStiffnessCurves(&resultat_, &fondation_, &sondage_, &donnees_, &essai_));
    EXPECT_EQ(resultat_.vCourbesRaideurRadier.size(), 1u);
}

TEST_F(Stiffness, RaftFailures)
{
    const std::string insuffisant = "Valeurs insuffisantes pour calculer la raideurs du Radier";

    // A sounding too short for the loaded width: 2.5 x 2.8 + 1 = 8 m > 6 m.
    CValPressio court;
    for (int k = 0; k < 6; ++k)
        court.AddPoint3(k + 1.0, 1.0, 10.0, 0.5);
    EXPECT_FALSE(calcul_.ComputeRaftStiffnessCurves(&resultat_, &fondation_, &court, &donnees_, &essai_));
    ASSERT_FALSE(recorder_.ShownTexts().empty());
    EXPECT_EQ(recorder_.ShownTexts().back(), insuffisant);
    EXPECT_TRUE(resultat_.vCourbesRaideurRadier.empty());

    // No settlement of the first case to start from.
    recorder_.Clear();
    CFeuilleResultat vide;
    EXPECT_FALSE(calcul_.ComputeRaftStiffnessCurves(&vide, &fondation_, &sondage_, &donnees_, &essai_));
    EXPECT_EQ(recorder_.ShownTexts(), std::vector<std::string>{insuffisant});

    // An iteration that never settles stops after 100 passes.
    recorder_.Clear();
    CalculOscillant oscillant;
    EXPECT_FALSE(oscillant.ComputeRaftStiffnessCurves(&resultat_, &fondation_, &sondage_, &donnees_, &essai_));
    EXPECT_EQ(recorder_.ShownTexts(), std::vector<std::string>{"Raideur non calculable : Trop itérations"});
    int passes = 0;
    double precedente = 15.0;
    double k = 0.0;
    CFondation radier(fondation_);
    EXPECT_EQ(
        oscillant.ComputeRaftStiffness(&resultat_, &radier, passes, &sondage_, &donnees_, 10000.0, 0.2, precedente, &k),
        2);
    EXPECT_EQ(passes, 101);
}

// A sounding of `count` points every `step` metres, Em = em(z, k) and alpha = alpha(k) (a negative alpha: one
// value of -alpha for every soil).
template <typename Modulus, typename Alpha>
CValPressio RaftSounding(int count, double step, Modulus em, Alpha alpha)
{
    CValPressio s;
    for (int k = 0; k < count; ++k) {
        const double z = step * (k + 1);
        s.AddPoint3(z, 1.0, em(z, k), std::fabs(alpha(k)));
    }
    s.bValeurUniforme = alpha(0) < 0.0;
    s.dValeurUniforme = std::fabs(alpha(0));
    return s;
}

// Four rafts over the default ranges (7 thicknesses of 101 moduli) against the passes worked from the
// formulas (tests/working/raft_curves.py, which says how), the first point, the 58th and the last of each
// curve. The footing benchmark's sounding stops at 25 m: at h = 0.3 m, Er = 15700 MPa the loaded width
// passes the 2.9375 m where 8 B below the base at 1.5 m reaches that bottom, and the equivalent moduli lose
// their deepest layer group. The odd and the even passes then settled on two widths, 2.9313 m (k 31.898
// MPa/m) and 2.9411 m (k 31.474 MPa/m), each agreeing with its stiffness, and the iteration ended without
// a result after 100 passes; the smaller width is kept. Where the soil softens with depth the stiffness
// jumps up as the width passes that depth, and no width agrees with its stiffness: that point (0.5 m,
// 16100 MPa) is not computed, the curves before it stay, and the message names it.
TEST_F(Stiffness, RaftCurvesOfFourSoundingsAgainstTheWorkedPasses)
{
    struct Expected {
        int curve, point;
        double k, b;
    };
    struct Raft {
        const char* why;
        CValPressio sounding;
        double base;
        std::size_t curves;
        std::vector<Expected> expected;
    };
    const Raft rafts[] = {
        {"the footing benchmark's sounding, alpha by point",
         RaftSounding(50, 0.5, [](double z, int k) { return 6.0 + 1.1 * z + 2.0 * (k % 4); },
                      [](int k) { return 0.33 + 0.05 * (k % 5); }),
         1.5, 7,
         {
              {0, 0, 41.02760366806747, 1.8142024833566186},  // h 0.20 Er 10000, 12 passes
              {0, 57, 37.91738344177454, 2.0711846687339057},  // h 0.20 Er 15700, 12 passes
              {0, 100, 36.39861772600703, 2.223003056669105},  // h 0.20 Er 20000, 12 passes
              {1, 0, 36.539293112929876, 2.207738032374433},  // h 0.25 Er 10000, 12 passes
              {1, 57, 34.22952901992231, 2.5119522269408168},  // h 0.25 Er 15700, 12 passes
              {1, 100, 33.21963527000609, 2.6887193848902116},  // h 0.25 Er 20000, 12 passes
              {2, 0, 33.827852008810424, 2.5805032350340897},  // h 0.30 Er 10000, 12 passes
              {2, 57, 31.897716384913213, 2.9312835301511178},  // h 0.30 Er 15700, 13 passes
              {2, 100, 30.55551518262416, 3.147804467047465},  // h 0.30 Er 20000, 12 passes
              {3, 0, 31.431258353393556, 2.9504843008433315},  // h 0.35 Er 10000, 11 passes
              {3, 57, 29.62686900014862, 3.3518621854742623},  // h 0.35 Er 15700, 12 passes
              {3, 100, 28.795942083149704, 3.5863866593872546},  // h 0.35 Er 20000, 10 passes
              {4, 0, 29.842769342814556, 3.3038290036263573},  // h 0.40 Er 10000, 12 passes
              {4, 57, 28.311705190042865, 3.7472234467757874},  // h 0.40 Er 15700, 10 passes
              {4, 100, 27.569693084428494, 4.007522613264558},  // h 0.40 Er 20000, 10 passes
              {5, 0, 28.61683385147649, 3.647003028842195},  // h 0.45 Er 10000, 11 passes
              {5, 57, 27.307839852345023, 4.130419897617368},  // h 0.45 Er 15700, 10 passes
              {5, 100, 26.693892086717092, 4.413114568383887},  // h 0.45 Er 20000, 10 passes
              {6, 0, 27.638065219405902, 3.9813714669242954},  // h 0.50 Er 10000, 11 passes
              {6, 57, 26.480721091689208, 4.504547633171438},  // h 0.50 Er 15700, 10 passes
              {6, 100, 25.773983864822835, 4.818042556734569},  // h 0.50 Er 20000, 10 passes
         }},
        {"the fixture's sounding", Sounding50(), 1.0, 7,
         {
              {0, 0, 15.906224772149834, 2.2991234979962702},  // h 0.20 Er 10000, 11 passes
              {0, 57, 14.835429832045385, 2.618815696693411},  // h 0.20 Er 15700, 8 passes
              {0, 100, 14.289801703682778, 2.808378208209302},  // h 0.20 Er 20000, 10 passes
              {1, 0, 14.34224568061555, 2.7892133324230226},  // h 0.25 Er 10000, 11 passes
              {1, 57, 13.374370523466855, 3.1771962356698045},  // h 0.25 Er 15700, 10 passes
              {1, 100, 12.881278821489627, 3.4072610390229867},  // h 0.25 Er 20000, 10 passes
              {2, 0, 13.176841678267834, 3.2664101585939016},  // h 0.30 Er 10000, 12 passes
              {2, 57, 12.28556067825751, 3.7209169358965983},  // h 0.30 Er 15700, 10 passes
              {2, 100, 11.832257325362278, 3.9903737060398807},  // h 0.30 Er 20000, 12 passes
              {3, 0, 12.26377129309526, 3.7331697121058713},  // h 0.35 Er 10000, 12 passes
              {3, 57, 11.434003178519152, 4.252638077010281},  // h 0.35 Er 15700, 12 passes
              {3, 100, 11.011203469698058, 4.560704315339245},  // h 0.35 Er 20000, 12 passes
              {4, 0, 11.524106674441278, 4.191080261962572},  // h 0.40 Er 10000, 12 passes
              {4, 57, 10.742584388831101, 4.774466053611122},  // h 0.40 Er 15700, 12 passes
              {4, 100, 10.344910758275708, 5.120388671571814},  // h 0.40 Er 20000, 12 passes
              {5, 0, 10.90740936829535, 4.641538001751884},  // h 0.45 Er 10000, 12 passes
              {5, 57, 10.167019078905467, 5.287714791359982},  // h 0.45 Er 15700, 12 passes
              {5, 100, 9.79055115757935, 5.670838215126603},  // h 0.45 Er 20000, 12 passes
              {6, 0, 10.383184932494412, 5.085414555122803},  // h 0.50 Er 10000, 13 passes
              {6, 57, 9.67833335704456, 5.793412291338928},  // h 0.50 Er 15700, 12 passes
              {6, 100, 9.22901393216796, 6.228431538904196},  // h 0.50 Er 20000, 12 passes
         }},
        {"a soft clay", RaftSounding(60, 0.5, [](double z, int) { return 3.0 + 0.4 * z; }, [](int) { return -0.67; }), 0.8, 7,
         {
              {0, 0, 7.235760790959612, 2.7995197645654346},  // h 0.20 Er 10000, 14 passes
              {0, 57, 6.6434161480343485, 3.2013388508607545},  // h 0.20 Er 15700, 14 passes
              {0, 100, 6.348222278271591, 3.4399257556720686},  // h 0.20 Er 20000, 14 passes
              {1, 0, 6.376479367303581, 3.415795786145596},  // h 0.25 Er 10000, 14 passes
              {1, 57, 5.788279667947906, 3.917190261561931},  // h 0.25 Er 15700, 14 passes
              {1, 100, 5.536778839275126, 4.208044609621846},  // h 0.25 Er 20000, 14 passes
              {2, 0, 5.687104318849229, 4.029956018336281},  // h 0.30 Er 10000, 14 passes
              {2, 57, 5.237809273376674, 4.604797721832761},  // h 0.30 Er 15700, 14 passes
              {2, 100, 5.013676813016671, 4.945855959400484},  // h 0.30 Er 20000, 14 passes
              {3, 0, 5.227019629232377, 4.620294689015331},  // h 0.35 Er 10000, 14 passes
              {3, 57, 4.819299492463084, 5.277911136909661},  // h 0.35 Er 15700, 14 passes
              {3, 100, 4.615903675307498, 5.667955778136078},  // h 0.35 Er 20000, 14 passes
              {4, 0, 4.863029061591194, 5.199965297139292},  // h 0.40 Er 10000, 14 passes
              {4, 57, 4.488149789750128, 5.938615053192331},  // h 0.40 Er 15700, 14 passes
              {4, 100, 4.3010519894260595, 6.376625632594996},  // h 0.40 Er 20000, 14 passes
              {5, 0, 4.56641124208591, 5.770292157864535},  // h 0.45 Er 10000, 14 passes
              {5, 57, 4.218170248430946, 6.58848212576821},  // h 0.45 Er 15700, 14 passes
              {5, 100, 4.044329188701505, 7.073548837831879},  // h 0.45 Er 20000, 14 passes
              {6, 0, 4.318965302092195, 6.332347625970213},  // h 0.50 Er 10000, 14 passes
              {6, 57, 3.99290710570556, 7.228733427729829},  // h 0.50 Er 15700, 14 passes
              {6, 100, 3.7267241924949377, 7.813314283335624},  // h 0.50 Er 20000, 14 passes
         }},
        {"a soil softening with depth",
         RaftSounding(60, 0.5, [](double z, int) { return 40.0 - z; }, [](int) { return -0.5; }), 0.8, 6,
         {
              {0, 0, 136.1859807222157, 1.3440693622794588},  // h 0.20 Er 10000, 14 passes
              {0, 57, 123.90975638599141, 1.5404680389146732},  // h 0.20 Er 15700, 16 passes
              {0, 100, 117.65491806018028, 1.6579029866232242},  // h 0.20 Er 20000, 16 passes
              {1, 0, 118.25663693977573, 1.6460052483008436},  // h 0.25 Er 10000, 14 passes
              {1, 57, 107.14402649711646, 1.888511031444732},  // h 0.25 Er 15700, 16 passes
              {1, 100, 101.4731137507169, 2.033791015605423},  // h 0.25 Er 20000, 16 passes
              {2, 0, 104.87291385278479, 1.944723258309221},  // h 0.30 Er 10000, 14 passes
              {2, 57, 94.60013094817906, 2.233697884095569},  // h 0.30 Er 15700, 16 passes
              {2, 100, 89.34163874787484, 2.407223873496322},  // h 0.30 Er 20000, 16 passes
              {3, 0, 94.34919951294609, 2.2415507449479177},  // h 0.35 Er 10000, 16 passes
              {3, 57, 84.69324216458834, 2.5777763213763834},  // h 0.35 Er 15700, 16 passes
              {3, 100, 79.72304277752956, 2.7803147916497792},  // h 0.35 Er 20000, 16 passes
              {4, 0, 85.74705112123402, 2.537595955153938},  // h 0.40 Er 10000, 16 passes
              {4, 57, 76.53449848322475, 2.922381695590264},  // h 0.40 Er 15700, 16 passes
              {4, 100, 71.74372687452781, 3.1552786390570122},  // h 0.40 Er 20000, 16 passes
              {5, 0, 78.49454855854694, 2.8338835705912047},  // h 0.45 Er 10000, 16 passes
              {5, 57, 69.56299313154733, 3.269421022003968},  // h 0.45 Er 15700, 16 passes
              {5, 100, 64.82743023892827, 3.535168650224908},  // h 0.45 Er 20000, 13 passes
         }},
    };
    const CTableTextes texts = g_TableTextesInterface;
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder()));
    fondation_.bVarierEpaisseurRadier = true;
    fondation_.bVarierModuleRadier = true;
    for (const Raft& raft : rafts) {
        recorder_.Clear();
        fondation_.dProfondeurBase = raft.base;
        const bool all = calcul_.ComputeRaftStiffnessCurves(&resultat_, &fondation_, &raft.sounding, &donnees_, &essai_);
        const auto& courbes = resultat_.vCourbesRaideurRadier;
        ASSERT_EQ(courbes.size(), raft.curves) << raft.why;
        for (const auto& courbe : courbes)
            EXPECT_EQ(courbe.vPoints.size(), 101u) << raft.why;
        for (const Expected& e : raft.expected) {
            const CPointRaideurRadier& p = courbes[static_cast<std::size_t>(e.curve)].vPoints[static_cast<std::size_t>(e.point)];
            EXPECT_NEAR(p.dRaideur, e.k, 1e-9) << raft.why << " " << e.curve << "/" << e.point;
            EXPECT_NEAR(p.dLargeur, e.b, 1e-9) << raft.why << " " << e.curve << "/" << e.point;
        }
        if (raft.curves == 7) {
            EXPECT_TRUE(all) << raft.why;
            EXPECT_TRUE(recorder_.Shown().empty()) << raft.why;
            continue;
        }
        EXPECT_FALSE(all) << raft.why;
        ASSERT_EQ(recorder_.Shown().size(), 1u) << raft.why;
        EXPECT_EQ(recorder_.Shown()[0].text, "Raideur non calculable : Trop itérations");
        EXPECT_EQ(recorder_.Shown()[0].heading, "Raideur du radier d'épaisseur 0.5 m et de module Ey 16100 MPa :");
    }
    g_TableTextesInterface = texts;
}

// Each point of a raft curve settles at once: only the walk along the ranges is looked at.
class CalculImmediat : public CCalcul {
public:
    int ComputeRaftStiffness(CFeuilleResultat*, CFondation*, int& nPasses, const CValPressio*,
                             const CDonneesGenerales*, double, double, double&, double* pRaideur) override
    {
        ++nPasses;
        *pRaideur = 1.0;
        return 0;
    }
};

// Ranges whose steps cannot end them in reasonable time stop with their message: 0.2 to 0.5 m by 1e-6 m
// is 300001 thicknesses (times 101 moduli), moduli from 1e20 to 2e20 MPa by 100 are 1e18; from 1e16 MPa
// (doubles 2 MPa apart there) a step of 0.5 MPa is lost in the last digit, and the walk would not end.
// 100 thicknesses of 100 moduli, 10000 points, are still computed.
TEST_F(Stiffness, RaftRangesThatWouldNotEndAreRefused)
{
    struct Case {
        const char* why;
        double thicknessMin, thicknessMax, thicknessStep, modulusMin, modulusMax, modulusStep;
        int shown; // 0: computed
        std::size_t points;
    };
    const Case cases[] = {
        {"a thickness step of a micrometre", 0.2, 0.5, 1e-6, 10000.0, 20000.0, 100.0, 45209, 0},
        {"moduli from 1e20 to 2e20 MPa by 100", 0.2, 0.5, 0.05, 1e20, 2e20, 100.0, 45209, 0},
        {"a modulus step lost in the last digit", 0.2, 0.5, 0.05, 1e16, 1e16 + 100.0, 0.5, 45202, 0},
        {"100 thicknesses of 100 moduli", 1.0, 100.0, 1.0, 10000.0, 19900.0, 100.0, 0, 10000},
    };
    fondation_.bVarierEpaisseurRadier = true;
    fondation_.bVarierModuleRadier = true;
    for (const Case& c : cases) {
        recorder_.Clear();
        fondation_.dEpaisseurRadierMin = c.thicknessMin;
        fondation_.dEpaisseurRadierMax = c.thicknessMax;
        fondation_.dPasEpaisseurRadier = c.thicknessStep;
        fondation_.dModuleRadierMin = c.modulusMin;
        fondation_.dModuleRadierMax = c.modulusMax;
        fondation_.dPasModuleRadier = c.modulusStep;
        resultat_.vCourbesRaideurRadier.clear();
        CalculImmediat calcul;
        EXPECT_EQ(calcul.ComputeRaftStiffnessCurves(&resultat_, &fondation_, &sondage_, &donnees_, &essai_),
                  c.shown == 0)
            << c.why;
        EXPECT_EQ(recorder_.ShownIds(), c.shown == 0 ? std::vector<int>{} : std::vector<int>{c.shown}) << c.why;
        std::size_t points = 0;
        for (const auto& courbe : resultat_.vCourbesRaideurRadier)
            points += courbe.vPoints.size();
        if (c.shown == 0) {
            EXPECT_EQ(points, c.points) << c.why;
        }
    }
}

// A raft range ends on the value typed, as a series does: its values are the first plus whole steps
// (0.2 + 16 x 0.05 added up is 0.9999999999999999, below 1.0, and left the last thickness out) and the
// last value typed, also when it falls between two steps.
TEST_F(Stiffness, RaftRangesEndOnTheValueTyped)
{
    struct Case {
        const char* why;
        double min, max, step;
        bool thickness;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"0.2 to 1.0 m by 0.05", 0.2, 1.0, 0.05, true,
         {0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95, 1.0}},
        {"0.1 to 0.7 m by 0.1", 0.1, 0.7, 0.1, true, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}},
        {"0.2 to 0.5 m by 0.2: the end between two steps", 0.2, 0.5, 0.2, true, {0.2, 0.4, 0.5}},
        {"0.3 to 0.5 m by 1: a step wider than the range", 0.3, 0.5, 1.0, true, {0.3, 0.5}},
        {"10000 to 10250 MPa by 100", 10000.0, 10250.0, 100.0, false, {10000.0, 10100.0, 10200.0, 10250.0}},
        {"20000 to 20600 MPa by 300", 20000.0, 20600.0, 300.0, false, {20000.0, 20300.0, 20600.0}},
    };
    for (const Case& c : cases) {
        fondation_.bVarierEpaisseurRadier = c.thickness;
        fondation_.bVarierModuleRadier = !c.thickness;
        fondation_.dEpaisseurRadierMin = c.thickness ? c.min : 0.2;
        fondation_.dEpaisseurRadierMax = c.max;
        fondation_.dPasEpaisseurRadier = c.step;
        fondation_.dModuleRadierMin = c.thickness ? 10000.0 : c.min;
        fondation_.dModuleRadierMax = c.max;
        fondation_.dPasModuleRadier = c.step;
        CalculImmediat calcul;
        ASSERT_TRUE(calcul.ComputeRaftStiffnessCurves(&resultat_, &fondation_, &sondage_, &donnees_, &essai_)) << c.why;
        const auto& courbes = resultat_.vCourbesRaideurRadier;
        std::vector<double> got;
        if (c.thickness) {
            for (const auto& courbe : courbes)
                got.push_back(courbe.dEpaisseur);
        } else {
            ASSERT_EQ(courbes.size(), 1u) << c.why;
            for (const auto& point : courbes[0].vPoints)
                got.push_back(point.dModuleRadier);
        }
        EXPECT_EQ(got, c.values) << c.why;
    }
}

} // namespace
