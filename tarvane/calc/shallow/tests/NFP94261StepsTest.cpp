/*
 * Checks the separate steps of a shallow footing calculation against values worked independently:
 * the depth used for the equivalent limit pressure, the bearing factor, the inclination and slope
 * reductions, and the seismic bearing criterion. Each test walks a table of cases, passes each row
 * to the calculator with pointers for the outputs, and compares what was written. Where a step
 * returns a code, 0 means success and 1 a refusal, and the refusals tested also leave a message
 * number in the recorder. Soil data reach some steps through a shared record that the tests change
 * between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tarvane/calc/shallow/tests/CalcTestSupport.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"

// Expected values: tests/working/cases_ec7.py, or by hand where the comment shows the working.

namespace {

class NFP94261Steps : public CalcTest {
protected:
    // GoogleTest builds a new fixture for each test, so settings do not carry from one test to the
    // next. Within a test they persist from case to case, so a loop must set again each field that
    // varies.
    CDonneesGenerales donnees_;
};

// The ultimate cases reduce the depth only once the eccentricity is strong enough. With a = 1 - 2
// eB / B and b = 1 - 2 eL / L, the rectangle has a = 1 - 1.2 / 2 = 0.4 and b = 1 - 1.8 / 3 = 0.4,
// and the limits compared are 1.5 B, 3 B - 6 eB and 3 L - 6 eL.
TEST_F(NFP94261Steps, DepthSpanOfPleStar)
{
    struct Case {
        int situation, forme;
        double b, l, eB, eL, expected;
        const char* why;
    };
    // The square, circle and strip rows pass L = 0, so their results must come from B alone. For
    // the square, B also serves for the eL direction: 1 - 2 x 0.4 / 2 = 0.6.
    const Case cases[] = {
        {0, kRectangle, 2.0, 3.0, 0.6, 0.9, 3.0, "serviceability: 1.5 B whatever the eccentricity"},
        {3, kCarre, 2.0, 0.0, 0.0, 0.0, 3.0, "centred ultimate: 1.5 B"},
        // a b = 0.4 x 0.4 = 0.16 < 0.5: min(3, 6 - 3.6, 9 - 5.4) = 2.4
        {3, kRectangle, 2.0, 3.0, 0.6, 0.9, 2.4, "rectangle, strongly eccentric"},
        // (1 - 0.4)(1 - 0.6) = 0.24: min(3, 6 - 3.6, 6 - 2.4) = 2.4
        {4, kCarre, 2.0, 0.0, 0.6, 0.4, 2.4, "square"},
        // a = 0.5 < 0.5625: (16 - 8) / 3
        {5, kCercle, 2.0, 0.0, 0.5, 0.0, 8.0 / 3.0, "circle"},
        // a = 0.4 < 0.5: 6 - 3.6
        {3, kFilante, 2.0, 0.0, 0.6, 0.0, 2.4, "strip"},
        // a = 0.6 >= 0.5
        {3, kFilante, 2.0, 0.0, 0.4, 0.0, 3.0, "strip, moderate eccentricity"},
    };
    for (const auto& c : cases) {
        // A depth is positive, so -1 left in place would show that the call returned 0 without
        // writing its result.
        double hr = -1;
        ASSERT_EQ(calcul_.ComputePleInfluenceDepth(&hr, c.situation, c.forme, c.b, c.l, c.eB, c.eL), 0) << c.why;
        EXPECT_NEAR(hr, c.expected, 1e-12) << c.why;
    }
    // Shape 5 is not among the shape codes. In the second call eL = 1.5 is exactly L / 2, so the
    // limit itself is already refused. The recorder must hold these two numbers in call order and
    // nothing from the valid cases above.
    double hr = -1;
    EXPECT_EQ(calcul_.ComputePleInfluenceDepth(&hr, 3, 5, 2.0, 3.0, 0.0, 0.0), 1);
    EXPECT_EQ(calcul_.ComputePleInfluenceDepth(&hr, 3, kRectangle, 2.0, 3.0, 0.1, 1.5), 1) << "eL reaches L/2";
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10001, 10180}));
}

// The factor starts at kp0 without embedment and grows with x = De / B towards a ceiling. A
// rectangle is interpolated between strip and square by B / L, here 2 / 4, hence the equal halves.
TEST_F(NFP94261Steps, BearingFactorBySoilClass)
{
    struct Case {
        int classe, forme;
        double de, b, l, kp, kp0;
        const char* why;
    };
    const Case cases[] = {
        // x = 0.25: 0.8 + (0.3 + 0.005)(1 - e^-0.375)
        {0, kCarre, 0.5, 2.0, 0.0, 0.8953767699687535, 0.8, "class 0, square"},
        // x = 0.5: 0.5 strip + 0.5 square
        {1, kRectangle, 1.0, 2.0, 4.0, 1.2449964160229363, 1.0, "class 1, rectangle"},
        // NF P 94-261 Table D.2.3, chalk strip a = 0.28, b = 0.22, c = 2.8 (at De/B = 2 the table's kp max
        // 1.517 = 0.8 + 0.72 (1 - e^-5.6)); x = 0.8/1.5: 0.8 + (0.28 + 0.22 x)(1 - e^(-2.8 x))
        {2, kFilante, 0.8, 1.5, 0.0, 1.1080832614902583, 0.8, "class 2, strip"},
        {2, kFilante, 3.0, 1.5, 0.0, 1.5173375381241323, 0.8, "class 2, strip at De/B = 2: the table's kp max"},
        {3, kCercle, 0.0, 2.0, 0.0, 0.8, 0.8, "class 3, no embedment: kp0"},
    };
    for (const auto& c : cases) {
        // The class is read from the shared record and not passed as an argument, so it has to be
        // set before both calls below.
        donnees_.nTypeSolNF = c.classe;
        double kp = 0, kp0 = 0, kp0Carre = 0;
        ASSERT_EQ(calcul_.ComputeKpEC7(&kp, &kp0, &kp0Carre, c.de, c.forme, c.b, c.l, &donnees_), 0) << c.why;
        EXPECT_NEAR(kp, c.kp, 1e-12) << c.why;
        EXPECT_EQ(kp0, c.kp0) << c.why;
        // The square's starting value equals that of the shape itself in each of these rows, so
        // one expected column serves both outputs.
        EXPECT_EQ(kp0Carre, c.kp0) << c.why;
        double seul = 0;
        ASSERT_EQ(calcul_.ComputeKpEC7FromCategory(&seul, c.de, c.forme, c.b, c.l, &donnees_), 0) << c.why;
        // Exact equality, with no tolerance: both entry points must give the same double for the
        // same input.
        EXPECT_EQ(seul, kp) << c.why;
    }
    double kp = 0, kp0 = 0, kp0Carre = 0;
    // Class 4 is refused with a valid shape. The class then goes back to 1 so that the second
    // refusal can only come from shape 6, which the differing message numbers confirm.
    donnees_.nTypeSolNF = 4;
    EXPECT_EQ(calcul_.ComputeKpEC7(&kp, &kp0, &kp0Carre, 0.5, kCarre, 2.0, 0.0, &donnees_), 1);
    donnees_.nTypeSolNF = 1;
    EXPECT_EQ(calcul_.ComputeKpEC7FromCategory(&kp, 0.5, 6, 2.0, 0.0, &donnees_), 1);
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10002, 10001}));
}

// The overall factor blends the two soil limits: i_delta = i_delta_f + W (i_delta_c - i_delta_f).
// For c = 5 and phi = 30 this is 0.652935 + 0.1344 x 0.137188 = 0.671374. With c = 0 only the
// frictional part remains, with phi = 0 only the cohesive one. The slope factors blend in the same
// way.
TEST_F(NFP94261Steps, InclinationAndSlopeFactors)
{
    // De = 0.6, B = 2, L = 3, gamma = 18, slope 25 degrees at 1.5 m.
    // i_delta_c = (1 - 10/90)^2 = 0.790123; i_delta_f = (8/9)^2 - (2 - 1/3)(1/9) e^-0.3 = 0.652935;
    // W = 1 - exp(-0.6 x 5 / (18 x 2 x tan 30)) = 0.1344 for c = 5, phi = 30.
    struct Case {
        double c, phi;
        bool talus;
        int option, forme;
        double delta, deltaB, deltaL;
        double iDelta, iDeltaF, iDeltaC, iBeta, iBetaC, iBetaF, iDeltaBeta;
        const char* why;
    };
    // Without a slope, i_beta is written as 1 but its two components are left alone. Starting from
    // a value no factor can take lets the table check that too.
    constexpr double kNon = -7.0; // not written
    // The last column combines load and slope. For a positive angle it is the product, 0.671374 x
    // 0.604698 = 0.405978 across B. For a negative one it is the smaller of i_beta / i_delta and
    // i_delta: across L, min(0.8167, 0.6714). The strip row has delta = -10 but delta_B = 4, so
    // using the wrong angle would give the product 0.3663 instead of 0.6529.
    const Case cases[] = {
        {0, 30, false, 0, kRectangle, 10, 10, -5, 0.6529348974046201, 0.6529348974046201, 0.7901234567901234, 1.0, kNon,
         kNon, 0.6529348974046201, "frictional soil"},
        {20, 0, false, 0, kRectangle, 10, 10, -5, 0.7901234567901234, 0.6529348974046201, 0.7901234567901234, 1.0, kNon,
         kNon, 0.7901234567901234, "cohesive soil"},
        {5, 30, false, 0, kRectangle, 10, 10, -5, 0.6713736568599844, 0.6529348974046201, 0.7901234567901234, 1.0, kNon,
         kNon, 0.6713736568599844, "both: blend"},
        // |delta| > 45: i_delta_f = i_delta_c (1 - e^-0.3)
        {5, 30, false, 0, kRectangle, 50, 50, 0, 0.07086441093871591, 0.051196400852994, 0.19753086419753085, 1.0, kNon,
         kNon, 0.07086441093871591, "steep inclination"},
        // Slope across B: B8 = 16; i_beta_c = 1 - (1 - 1.5/16)^2 25/180; s = 0.6 / tan 25 + 1.5.
        {5, 30, true, 0, kRectangle, 10, 10, -5, 0.6713736568599844, 0.6529348974046201, 0.7901234567901234,
         0.6046975842849199, 0.8859320746527778, 0.5610291728728956, 0.4059780284557653, "slope across B"},
        // Slope across L (option 1): B8 = 24, angle delta_L = -5 < 0: min(i_beta / i_delta, i_delta).
        {5, 30, true, 1, kRectangle, 10, 10, -5, 0.6713736568599844, 0.6529348974046201, 0.7901234567901234,
         0.5483198171616853, 0.8779296875, 0.49713996576945163, 0.6713736568599844, "slope across L, angle < 0"},
        {0, 30, true, 0, kFilante, -10, 4, 4, 0.6529348974046201, 0.6529348974046201, 0.7901234567901234,
         0.5610291728728956, 0.8859320746527778, 0.5610291728728956, 0.6529348974046201,
         "strip: the overall delta decides"},
        {20, 0, true, 0, kCercle, 10, 10, 10, 0.7901234567901234, 0.6529348974046201, 0.7901234567901234,
         0.8859320746527778, 0.8859320746527778, 0.5610291728728956, 0.6999957133058985, "circle, cohesive"},
    };
    donnees_.dGammaApresTravaux = 18.0;
    for (const auto& c : cases) {
        donnees_.dCohesionSousFondation = c.c;
        donnees_.dPhiSousFondation = c.phi;
        double iDelta = kNon, iDeltaF = kNon, iDeltaC = kNon, iBeta = kNon, iBetaC = kNon, iBetaF = kNon,
               iDeltaBeta = kNon;
        ASSERT_EQ(calcul_.ComputeInclinationSlopeFactorEC7(&iDelta, &iDeltaF, &iDeltaC, &iBeta, &iBetaC, &iBetaF,
                                                           &iDeltaBeta, 0.6, 2.0, 3.0, c.delta, c.deltaB, c.deltaL,
                                                           c.talus, 25.0, 1.5, c.forme, c.option, donnees_),
                  0)
            << c.why;
        EXPECT_NEAR(iDelta, c.iDelta, 1e-12) << c.why;
        EXPECT_NEAR(iDeltaF, c.iDeltaF, 1e-12) << c.why;
        EXPECT_NEAR(iDeltaC, c.iDeltaC, 1e-12) << c.why;
        EXPECT_NEAR(iBeta, c.iBeta, 1e-12) << c.why;
        EXPECT_NEAR(iBetaC, c.iBetaC, 1e-12) << c.why;
        EXPECT_NEAR(iBetaF, c.iBetaF, 1e-12) << c.why;
        EXPECT_NEAR(iDeltaBeta, c.iDeltaBeta, 1e-12) << c.why;
    }
}

// N bar and V bar are the loads times gammaRd over the 3000 capacity, and M bar is divided by B as
// well: 1.15 x 40 / (2 x 3000) = 0.007667. The sliding resistance rh is V tan(delta) / 1.25, so
// 800 x tan 20 / 1.25 = 232.94. A negative criterion means that the load point lies inside the
// bearing surface.
TEST_F(NFP94261Steps, SeismicBearingCriterion)
{
    struct Case {
        int typeSol;
        bool frottant;
        double phi, delta, cu, gammaI, agr, s, v, h, m;
        double gammaRd, fBar, nBar, vBar, mBar, critere, rh, facteur, coherent;
        const char* why;
    };
    const Case cases[] = {
        // F = 1.6 x 1.2 / (tan 32 / 1.25 x 9.81) = 0.391519; N = 1.15 x 800 / 3000; factor (1 - 0.96 F)^0.39.
        {1,
         true,
         32.0,
         20.0,
         0.0,
         1.2,
         1.6,
         1.35,
         800.0,
         70.0,
         40.0,
         1.15,
         0.39151915083573097,
         0.30666666666666664,
         0.026833333333333334,
         0.007666666666666666,
         -0.5846273783204327,
         232.94094993036953,
         0.8320710745377926,
         0.0,
         "cohesionless set, loose dry sand"},
        // F = rho a_g S B / c with rho = 18 / 9.81 t/m3: 1.8349 x 1.0 x 1.0 x 1.2 x 2 / 60 = 0.0733945;
        // N = 900 / 3000; P = (1 - 0.21 F^1.22)^1 = 0.99132; criterion (tests/working/footing_check.py):
        // (1 - 0.21 F)^2 (2.57 x 0.02)^2 / ((P - N)^1.29 N^0.70) + (1 - 0.44 F) (1.85 x 0.02)^2 /
        // ((P - N)^1.81 N^2.14) - 1.
        {3,
         false,
         0.0,
         15.0,
         60.0,
         1.0,
         1.0,
         1.2,
         900.0,
         60.0,
         120.0,
         1.0,
         0.07339449541284403,
         0.3,
         0.02,
         0.02,
         -0.9564375686406406,
         192.92341855040834,
         1.0,
         1.0,
         "cohesive set"},
    };
    for (const auto& c : cases) {
        double out[9] = {};
        calcul_.CheckSeismicBearingEC8(2.0, c.typeSol, 3000.0, 18.0, c.frottant, c.phi, c.delta, c.cu, c.gammaI, c.agr,
                                       c.s, 9.81, c.v, c.h, c.m, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5],
                                       &out[6], &out[7], &out[8], 0);
        // The order must follow that of the output pointers in the call, since the loop pairs them
        // by index and a failure names only that index.
        const double expected[9] = {c.gammaRd, c.fBar, c.nBar, c.vBar, c.mBar, c.critere, c.rh, c.facteur, c.coherent};
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(out[k], expected[k], RelTol(expected[k])) << c.why << ", output " << k;
    }
    // A horizontal load the other way: the same criterion as +70 kN above, V bar keeps its sign.
    double autreSens[9] = {};
    calcul_.CheckSeismicBearingEC8(2.0, 1, 3000.0, 18.0, true, 32.0, 20.0, 0.0, 1.2, 1.6, 1.35, 9.81, 800.0, -70.0,
                                   40.0, &autreSens[0], &autreSens[1], &autreSens[2], &autreSens[3], &autreSens[4],
                                   &autreSens[5], &autreSens[6], &autreSens[7], &autreSens[8], 0);
    // 1.15 x -70 / 3000 keeps the minus sign, while the criterion depends only on the size of the
    // horizontal load.
    EXPECT_NEAR(autreSens[3], -0.026833333333333334, 1e-15);
    EXPECT_NEAR(autreSens[5], -0.5846273783204327, 1e-12);

    // A vertical load beyond the seismic capacity (N = 1.5 x 3000 / 3000 >= P) fails the criterion.
    double out[9] = {};
    calcul_.CheckSeismicBearingEC8(2.0, 2, 3000.0, 18.0, true, 32.0, 20.0, 0.0, 1.2, 1.6, 1.35, 9.81, 3000.0, 70.0,
                                   40.0, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7],
                                   &out[8], 0);
    EXPECT_EQ(out[0], 1.5);
    // P - N is negative here, and a fractional power of it would be NaN, which compares false with
    // everything. Infinity stays above any limit, so a caller's comparison still sees the failure.
    EXPECT_EQ(out[5], std::numeric_limits<double>::infinity());
}

} // namespace
