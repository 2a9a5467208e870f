#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tarvane/calc/shallow/tests/CalcTestSupport.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"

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

// Equivalent moduli that alternate from one call to the next: the raft iteration can never settle.
class CalculOscillant : public CCalcul {
public:
    int ComputeEquivalentModuli(double* pEc, double* pEd, double, double, const CValPressio*, const CDonneesGenerales*,
                                int) override
    {
        *pEc = *pEd = (appels_++ % 2 == 0) ? 5.0 : 10.0;
        return 0;
    }

private:
    int appels_ = 0;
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
    // Thickness 0.2 to 0.5 by 0.05 (the seventh, reached by repeated addition, lies just below 0.5) and modulus
    // 10000 to 20000 by 100: 7 curves of 101 points.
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

} // namespace
