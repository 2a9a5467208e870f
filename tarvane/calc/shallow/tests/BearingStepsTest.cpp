#include <gtest/gtest.h>

#include <cmath>

#include "tarvane/calc/shallow/tests/CalcTestSupport.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValPressio.h"

// Expected values: tests/working/cases_bearing_steps.py (reference.py holds the formulas), or by hand where
// the comment shows the working.

namespace {

// Pl 0.5, 1.0, 2.0, 1.5 MPa at 2, 3, 4, 5 m.
CValPressio SoundingS1()
{
    return MakeSounding({{2.0, 0.5, 5.0}, {3.0, 1.0, 8.0}, {4.0, 2.0, 12.0}, {5.0, 1.5, 10.0}});
}

class BearingSteps : public CalcTest {
protected:
    CDonneesGenerales donnees_;
};

TEST_F(BearingSteps, OverburdenPressureWithTheWaterTable)
{
    struct Case {
        bool nappe;
        double zw, expected;
        const char* why;
    };
    const Case cases[] = {
        // h = 1.2, gamma = 18, D = 1.5: q = 21.6 kPa.
        {false, 0.0, 0.0216, "dry"},
        {true, 0.5, 0.0116, "water at 0.5 m: 21.6 - (1.5 - 0.5) x 10"},
        {true, 2.0, 0.0216, "water below the base"},
        {true, 0.1, 0.0096, "water above the lower ground counts from D - h = 0.3"},
    };
    CFondation f;
    f.dHauteurEncastrement = 1.2;
    f.dProfondeurBase = 1.5;
    donnees_.dGammaApresTravaux = 18.0;
    for (const auto& c : cases) {
        donnees_.bNappe = c.nappe;
        donnees_.dProfNappe = c.zw;
        double q0 = -1;
        EXPECT_EQ(calcul_.ComputeOverburdenPressure(&q0, &f, &donnees_), 0);
        EXPECT_NEAR(q0, c.expected, 1e-15) << c.why;
    }
}

TEST_F(BearingSteps, PleStarIsTheGeometricMeanOverTheSpan)
{
    const CValPressio s = SoundingS1();
    double ple = 0;
    // log10 over [2, 4.25]: trapezoids of log10(0.5), log10(1), log10(2), log10(1.875 interpolated)...
    EXPECT_EQ(calcul_.ComputePleStar(&ple, 2.0, &s, &donnees_, 2.25), 0);
    EXPECT_NEAR(ple, 1.0757528790544144, RelTol(1.0757528790544144));
    EXPECT_FALSE(g_FeuilleResultat.bValeurHautExtrapolee);

    // [1.5, 4]: above the first point the log line through (2, log 0.5) and (3, log 1) gives
    // 10^(log 0.5 - 0.5 log 2) = 0.35355 at 1.5 m, recorded for the data sketch.
    EXPECT_EQ(calcul_.ComputePleStar(&ple, 1.5, &s, &donnees_, 2.5), 0);
    EXPECT_NEAR(ple, 0.8408964152537146, RelTol(0.84));
    EXPECT_TRUE(g_FeuilleResultat.bValeurHautExtrapolee);
    EXPECT_NEAR(g_FeuilleResultat.dValeurHautExtrapolee, 0.3535533905932738, 1e-12);

    // The depth limit of the averages cuts [2, 5] at 3.5.
    donnees_.bLimiterProfMoyennes = true;
    donnees_.dProfLimiteMoyennes = 3.5;
    EXPECT_EQ(calcul_.ComputePleStar(&ple, 2.0, &s, &donnees_, 3.0), 0);
    EXPECT_NEAR(ple, 0.8408964152537145, RelTol(0.84));
    EXPECT_TRUE(recorder_.Shown().empty());
}

TEST_F(BearingSteps, PleStarRefusesWindowsItCannotAverage)
{
    const CValPressio s = SoundingS1();
    double ple = -1;
    EXPECT_EQ(calcul_.ComputePleStar(&ple, 2.0, &s, &donnees_, 3.5), 1) << "bottom 5.5 below the last point 5";
    EXPECT_EQ(ple, 0.0);
    donnees_.bLimiterProfMoyennes = true;
    donnees_.dProfLimiteMoyennes = 1.8;
    EXPECT_EQ(calcul_.ComputePleStar(&ple, 2.0, &s, &donnees_, 1.0), 1) << "depth limit above the base";
    donnees_.bLimiterProfMoyennes = false;
    CValPressio zero = MakeSounding({{2.0, 0.0, 5.0}, {3.0, 1.0, 8.0}, {4.0, 2.0, 12.0}});
    EXPECT_EQ(calcul_.ComputePleStar(&ple, 2.0, &zero, &donnees_, 1.5), 1) << "Pl = 0 has no logarithm";
    const CValPressio vide;
    EXPECT_EQ(calcul_.ComputePleStar(&ple, 2.0, &vide, &donnees_, 1.5), 1) << "no point at all";
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10000, 10182, 10183, 10000}));
    EXPECT_NE(recorder_.Shown()[0].text.find("5.50"), std::string::npos) << recorder_.Shown()[0].text;
}

TEST_F(BearingSteps, EquivalentEmbedment)
{
    const CValPressio s = SoundingS1();
    // Ple* over [3.5, 4.5] = 1.7692284081334932; mean Pl over [2.5, 3.5] = 1.0625.
    const double ple = 1.7692284081334932;
    struct Case {
        double h, d0;
        bool imposer;
        double impose, expected;
        const char* why;
    };
    const Case cases[] = {
        {1.0, 0.0, false, 0.0, 1.0625 / ple, "De = h x mean / Ple* = 0.6005"},
        // top = 3.5 - 2 + 0.5 = 2: mean over [2, 3.5] = (0.75 + 1.5 x 0.5 ...) -> 0.777174950209285
        {2.0, 0.5, false, 0.0, 0.777174950209285, "from the depth d0 below the lower ground"},
        {1.0, 0.0, true, 0.4, 0.4, "imposed"},
        {1.0, 0.0, true, 1.6, 1.0, "imposed beyond h: capped at h"},
        {0.0, 0.0, false, 0.0, 0.0, "no embedment"},
    };
    for (const auto& c : cases) {
        donnees_.dProfCalculDe = c.d0;
        donnees_.bImposerDe = c.imposer;
        donnees_.dDeImpose = c.impose;
        double de = -1;
        EXPECT_EQ(calcul_.ComputeEquivalentEmbedment(&de, ple, 3.5, c.h, &s, &donnees_), 0) << c.why;
        EXPECT_NEAR(de, c.expected, 1e-12) << c.why;
    }
}

// A limit pressure (or cone resistance) of 0 above the base is a row without a test: De averages the
// rows around it as if it were not there (above the first tested row, along the first two, as for a
// sounding that starts lower). Ple* = 1, d0 = 0, De = (D - top) x mean.
TEST_F(BearingSteps, EquivalentEmbedmentLeavesOutRowsWithoutATest)
{
    struct Case {
        CValPressio s;
        double d, h, expected;
        const char* why;
    };
    const Case cases[] = {
        // 0.6 at 0 (from 0.8 at 1 m and 1.0 at 2 m), 0.8 at 1 m: mean 0.7 (the row itself gave 0.4).
        {MakeSounding({{0.0, 0.0, 5.0}, {1.0, 0.8, 7.0}, {2.0, 1.0, 9.0}, {3.0, 1.2, 10.0}}), 1.0, 1.0, 0.7,
         "the first row"},
        // 0.6 and 1.0 at 0 and 2 m: mean 0.8 over 2 m (the row gave (0.3 + 0.5) / 2 = 0.4).
        {MakeSounding({{0.0, 0.6, 5.0}, {1.0, 0.0, 7.0}, {2.0, 1.0, 9.0}, {3.0, 1.2, 10.0}}), 2.0, 2.0, 1.6,
         "a row between two"},
        // 0.6 at 0, 0.8 at 1 m, 0.9 at 1.5 m: (0.7 x 1 + 0.85 x 0.5) / 1.5 = 0.75, De = 1.125.
        {MakeSounding({{0.0, 0.0, 5.0}, {0.5, 0.0, 6.0}, {1.0, 0.8, 7.0}, {2.0, 1.0, 9.0}}), 1.5, 1.5, 1.125,
         "two rows"},
        {MakeSounding({{0.0, 0.6, 5.0}, {1.0, 0.8, 7.0}, {2.0, 1.0, 9.0}}), 1.0, 1.0, 0.7, "every row tested"},
    };
    for (const auto& c : cases) {
        double de = -1;
        EXPECT_EQ(calcul_.ComputeEquivalentEmbedment(&de, 1.0, c.d, c.h, &c.s, &donnees_), 0) << c.why;
        EXPECT_NEAR(de, c.expected, 1e-12) << c.why;
    }
}

TEST_F(BearingSteps, Fascicule62BearingFactorByCategory)
{
    struct Case {
        int categorie, forme;
        double de, bp, l, expected;
        const char* why;
    };
    const Case cases[] = {
        // 0.8 (1 + 0.5 (0.6 + 0.4 x 0.6) 0.6 / 1.8) = 0.912
        {2, kRectangle, 0.6, 1.8, 3.0, 0.912, "rectangle, r = B'/L"},
        // 1.0 (1 + 0.8 x 1.0 x 0.5) = 1.4
        {5, kCarre, 1.0, 2.0, 0.0, 1.4, "square, r = 1"},
        // 1.3 (1 + 0.27 x 0.6 x 0.5/1.5) = 1.3702
        {6, kFilante, 0.5, 1.5, 0.0, 1.3702, "strip, r = 0"},
        // 0.8 (1 + 0.25 x 1.0 x 0.15) = 0.83
        {0, kCercle, 0.3, 2.0, 0.0, 0.83, "circle, r = 1"},
    };
    for (const auto& c : cases) {
        CFondation f;
        f.nForme = c.forme;
        f.dL = c.l;
        donnees_.nTypeSol = c.categorie;
        double kp = 0;
        EXPECT_EQ(calcul_.ComputeKpFasc62(&kp, c.de, c.bp, &f, &donnees_), 0) << c.why;
        EXPECT_NEAR(kp, c.expected, 1e-12) << c.why;
    }
    CFondation f;
    double kp = 0;
    donnees_.nTypeSol = 8;
    EXPECT_EQ(calcul_.ComputeKpFasc62(&kp, 0.5, 2.0, &f, &donnees_), 1);
    f.nForme = 4;
    donnees_.nTypeSol = 1;
    EXPECT_EQ(calcul_.ComputeKpFasc62(&kp, 0.5, 2.0, &f, &donnees_), 1);
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10002, 10001}));
}

TEST_F(BearingSteps, Fascicule62InclinationAndSlopeFactor)
{
    struct Case {
        int categorie, forme;
        double de, bp, b, l, delta;
        bool reduction;
        double beta, d, eB, expected;
        const char* why;
    };
    const Case cases[] = {
        // Granular: C = 1 - (1/2) 0.125 = 0.9375, t = tan(20 x 3.14159/180) = 0.36397, beta' = 12.2711,
        // E = exp(-0.3) = 0.74082; min(F(10), F(22.2711)) = F(22.27) = 0.33577.
        {4, kCarre, 0.6, 2.0, 2.0, 0.0, 10.0, false, 20.0, 1.0, 0.0, 0.33577163915542174, "granular, slope adds"},
        // delta < 0: |beta' - 10| = 2.2711 -> F(10) is the smaller: 0.65293.
        {4, kCarre, 0.6, 2.0, 2.0, 0.0, -10.0, false, 20.0, 1.0, 0.0, 0.6529348974046201, "granular, delta < 0"},
        // Lift-off (B' = 1.5 < B = 2, eB = 0.25): d = 1 + 2 - 0.25 = 2.75.
        {3, kRectangle, 0.6, 1.5, 2.0, 3.0, 10.0, false, 20.0, 1.0, 0.25, 0.45589440661626424,
         "granular, distance from the compressed edge"},
        // Cohesive: i_delta = (80/90)^2 = 0.79012; r = 2/3, k = 0.73333, X = 1 - 1/(8 x 2 x 0.7333) = 0.91477,
        // i_beta = 1 - X^2 k 20/180 = 0.93182; product 0.73625.
        {1, kRectangle, 0.6, 2.0, 2.0, 3.0, 10.0, true, 20.0, 1.0, 0.0, 0.7362493245209294, "cohesive with slope"},
        {1, kRectangle, 0.6, 2.0, 2.0, 3.0, -10.0, true, 20.0, 1.0, 0.0, 0.9318155513468014,
         "cohesive, delta < 0: max(i_beta, i_delta)"},
        {1, kRectangle, 0.6, 2.0, 2.0, 3.0, 10.0, false, 20.0, 1.0, 0.0, 64.0 / 81.0, "cohesive without slope"},
    };
    for (const auto& c : cases) {
        donnees_.nTypeSol = c.categorie;
        double facteur = 0;
        EXPECT_EQ(calcul_.ComputeInclinationSlopeFactor(&facteur, c.de, c.forme, c.bp, c.b, c.l, c.delta, c.reduction,
                                                        c.beta, c.d, c.eB, 0.0, &donnees_),
                  0)
            << c.why;
        EXPECT_NEAR(facteur, c.expected, 1e-12) << c.why;
    }
}

TEST_F(BearingSteps, AllowablePressure)
{
    double q = 0;
    // q'0 + (qu - q'0) i / 3 and x 0.5: 0.02 + 0.9 x 0.8 / 3 = 0.26; 0.02 + 0.9 x 0.8 / 2 = 0.38.
    EXPECT_EQ(calcul_.ComputeAllowablePressure(&q, 0.92, 0, 0.02, 0.8), 0);
    EXPECT_NEAR(q, 0.26, 1e-15);
    EXPECT_EQ(calcul_.ComputeAllowablePressure(&q, 0.92, 1, 0.02, 0.8), 0);
    EXPECT_NEAR(q, 0.38, 1e-15);
    EXPECT_EQ(calcul_.ComputeAllowablePressure(&q, 0.92, 2, 0.02, 0.8), 1);
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10003});
}

TEST_F(BearingSteps, DtuBearingFactorPolynomials)
{
    struct Case {
        int categorie, forme;
        double h, b, l, expected;
        const char* why;
    };
    const Case cases[] = {
        // Set A square at t = 0.45.
        {1, kCarre, 0.9, 2.0, 0.0, 0.9367373480312501, "set A, square"},
        // Set B at t = 0.6: (1/3) strip + (2/3) square.
        {4, kRectangle, 1.2, 2.0, 3.0, 1.0853957546666666, "set B, rectangle"},
        // Set C strip at t clipped to 1.5.
        {7, kFilante, 4.0, 2.0, 0.0, 1.599859375, "set C, strip, h/B clipped to 1.5"},
        {2, kCercle, -1.0, 2.0, 0.0, 0.7999, "circle as the square, h/B clipped to 0"},
    };
    for (const auto& c : cases) {
        CFondation f;
        f.nForme = c.forme;
        f.dHauteurEncastrement = c.h;
        f.dB = c.b;
        f.dL = c.l;
        donnees_.nTypeSol = c.categorie;
        double kp = 0;
        EXPECT_EQ(calcul_.ComputeKpDTU(&kp, 0.0, &f, &donnees_), 0) << c.why;
        EXPECT_NEAR(kp, c.expected, 1e-12) << c.why;
    }
    CFondation f;
    double kp = 0;
    donnees_.nTypeSol = 8;
    f.dB = 2.0;
    EXPECT_EQ(calcul_.ComputeKpDTU(&kp, 0.0, &f, &donnees_), 1);
    EXPECT_TRUE(recorder_.Shown().empty()) << "the DTU kp fails without a message of its own";
}

TEST_F(BearingSteps, DtuPleStarClipsThePeakWithCrossingPoints)
{
    // Pl 1.0, 0.8, 2.0, 1.0, 1.1 at 1..5 m; D = 1, B' = 2: window [1, 4], minimum 0.8, cap 1.2.
    // Clipped line: (1, 1.0) (2, 0.8) (2.333, 1.2) (3, 1.2) (3.8, 1.2) (4, 1.0).
    // Trapezoids 0.9 + 0.33333 + 0.8 + 0.96 + 0.22 = 3.21333, / 3 = 1.071111 (the clipped points alone would
    // give 0.9 + 1.0 + 1.1 = 3.0 / 3 = 1.0).
    const CValPressio s =
        MakeSounding({{1.0, 1.0, 5.0}, {2.0, 0.8, 5.0}, {3.0, 2.0, 5.0}, {4.0, 1.0, 5.0}, {5.0, 1.1, 5.0}});
    CFondation f;
    f.dProfondeurBase = 1.0;
    double ple = 0;
    EXPECT_EQ(calcul_.ComputePleStarDTU(&ple, 2.0, &f, &s, &donnees_), 0);
    EXPECT_NEAR(ple, 3.21333333333333333 / 3.0, 1e-12);
    f.dProfondeurBase = 2.0;
    EXPECT_EQ(calcul_.ComputePleStarDTU(&ple, 2.5, &f, &s, &donnees_), 1) << "bottom 5.75 below the sounding";
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10000});
}

TEST_F(BearingSteps, DtuInclinationFactor)
{
    struct Case {
        int categorie;
        double delta, expected;
        const char* why;
    };
    const Case cases[] = {
        {1, 20.0, 49.0 / 81.0, "cohesive: (1 - 20/90)^2"},
        // (7/9)^2 (1 - e^-0.5) + (5/9)^2 e^-0.5
        {4, 20.0, 0.4252254835419358, "granular"},
        {4, 60.0, (1.0 / 3.0) * (1.0 / 3.0) * (1.0 - std::exp(-0.5)),
         "granular beyond 45 degrees: (1/3)^2 (1 - e^-0.5)"},
        {3, 0.0, 1.0, "no inclination"},
        {9, 0.0, 1.0, "no inclination, whatever the category"},
    };
    for (const auto& c : cases) {
        donnees_.nTypeSol = c.categorie;
        double facteur = 0;
        EXPECT_EQ(calcul_.ComputeInclinationFactor(&facteur, c.delta, 1.0, 2.0, &donnees_), 0) << c.why;
        EXPECT_NEAR(facteur, c.expected, 1e-12) << c.why;
    }
    donnees_.nTypeSol = 9;
    double facteur = 0;
    EXPECT_EQ(calcul_.ComputeInclinationFactor(&facteur, 5.0, 1.0, 2.0, &donnees_), 1);
}

} // namespace
