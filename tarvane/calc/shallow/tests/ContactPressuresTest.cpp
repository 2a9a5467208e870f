#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"

// Expected values worked by hand from the contact-pressure laws, or by tests/working/cases_contact.py.

namespace {

constexpr double kPi = 3.141592653589793;
double Tol(double expected)
{
    return 1e-9 * std::max(1.0, std::fabs(expected));
}

struct ContactCase {
    int forme;
    double b, l, e, v;
    double qRef, qMin, qMax, largeur;
    bool soulevement;
    const char* why;
};

} // namespace

TEST(ContactPressures, LinearLawThenLiftOffByShape)
{
    const ContactCase cases[] = {
        // q = V/A = 100 kPa throughout.
        {kRectangle, 3.0, 4.0, 0.0, 1200.0, 100.0, 100.0, 100.0, 3.0, false, "centred: uniform"},
        // e = B/6: 1 - 6e/B = 0 exactly, still no lift-off.
        {kRectangle, 3.0, 4.0, 0.5, 1200.0, 150.0, 0.0, 200.0, 3.0, false, "rectangle at the kern"},
        // e = 0.6: qmin = -20 -> B'' = 1.8, A'' = 7.2, qmax = 4 x 1200 / 21.6 = 222.22, width 2.7.
        {kRectangle, 3.0, 4.0, 0.6, 1200.0, 3.0 * 4800.0 / 21.6 / 4.0, 0.0, 4800.0 / 21.6, 2.7, true,
         "rectangle beyond the kern: triangle over 1.5 (B - 2e)"},
        // Square 2 m, V = 400, e = 0.5: B'' = 1, A'' = 2, qmax = 1600 / 6.
        {kCarre, 2.0, 0.0, 0.5, 400.0, 3.0 * 1600.0 / 6.0 / 4.0, 0.0, 1600.0 / 6.0, 1.5, true, "square lifting off"},
        // Strip 2 m, V = 200 per metre, e = -0.2: 6e/B = 0.6 -> 40 / 160, qref = (480 + 40) / 4.
        {kFilante, 2.0, 0.0, -0.2, 200.0, 130.0, 40.0, 160.0, 2.0, false, "strip, sign of e ignored"},
        // Circle 2 m, V = 100 pi: q = 100. Kern B/8 = 0.25 with 1 +- 8e/B.
        {kCercle, 2.0, 0.0, 0.2, 100.0 * kPi, 140.0, 20.0, 180.0, 2.0, false, "circle inside its kern: 1 +- 8e/B"},
        {kCercle, 2.0, 0.0, 0.25, 100.0 * kPi, 150.0, 0.0, 200.0, 2.0, false,
         "circle at its kern: 2q, meets the table"},
        // r = e / (B/2) = 0.4 -> k = 2.7; qref = 3 x 270 / 4.
        {kCercle, 2.0, 0.0, 0.4, 100.0 * kPi, 202.5, 0.0, 270.0, 2.0, true, "circle lifting off, table point"},
        // r = 0.55 -> 4.22.
        {kCercle, 2.0, 0.0, 0.55, 100.0 * kPi, 316.5, 0.0, 422.0, 2.0, true, "circle, r = 0.55"},
        // r = 0.95 above the last point -> 80.
        {kCercle, 2.0, 0.0, 0.95, 100.0 * kPi, 6000.0, 0.0, 8000.0, 2.0, true, "circle, beyond the table"},
    };
    CCalcul calcul;
    for (const auto& c : cases) {
        double qRef = 0, qMin = 0, qMax = 0, largeur = 0;
        bool soulevement = !c.soulevement;
        ASSERT_EQ(
            calcul.ComputeContactPressures(&qRef, &qMin, &qMax, &soulevement, &largeur, c.forme, c.b, c.l, c.e, c.v), 0)
            << c.why;
        EXPECT_NEAR(qRef, c.qRef, Tol(c.qRef)) << c.why;
        EXPECT_NEAR(qMin, c.qMin, Tol(c.qMin)) << c.why;
        EXPECT_NEAR(qMax, c.qMax, Tol(c.qMax)) << c.why;
        EXPECT_NEAR(largeur, c.largeur, Tol(c.largeur)) << c.why;
        EXPECT_EQ(soulevement, c.soulevement) << c.why;
    }
}

TEST(ContactPressures, EccentricityReachingHalfTheWidthIsRefused)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalcul calcul;
    double qRef = -7, qMin = -7, qMax = -7, largeur = -7;
    bool soulevement = false;
    EXPECT_EQ(
        calcul.ComputeContactPressures(&qRef, &qMin, &qMax, &soulevement, &largeur, kCercle, 2.0, 0.0, 1.0, 100.0), 3);
    EXPECT_EQ(
        calcul.ComputeContactPressures(&qRef, &qMin, &qMax, &soulevement, &largeur, kRectangle, 3.0, 4.0, -1.6, 100.0),
        3);
    EXPECT_EQ(messages.ShownIds(), (std::vector<int>{10180, 10180}));
    EXPECT_EQ(qMax, -7.0) << "nothing written";

    double a = 0, ap = 0, bp = 0, lp = 0;
    EXPECT_EQ(calcul.ComputeEffectiveArea(&a, &ap, &bp, &lp, kCercle, 2.0, 0.0, 1.2, 0.0), 1)
        << "a circle beyond B/2 has no segment: refused instead of the root of a negative number";
    EXPECT_EQ(calcul.ComputeEffectiveArea(&a, &ap, &bp, &lp, kRectangle, 2.0, 3.0, 0.2, 1.5), 1) << "eL reaches L/2";
    EXPECT_EQ(calcul.ComputeEffectiveArea(&a, &ap, &bp, &lp, 7, 2.0, 3.0, 0.0, 0.0), 1) << "unknown shape";
    EXPECT_EQ(messages.ShownIds(), (std::vector<int>{10180, 10180, 10180, 10180}));
}

TEST(ContactPressures, AreaAndEffectiveArea)
{
    struct Case {
        int forme;
        double b, l, eB, eL, a, ap, bp, lp;
        const char* why;
    };
    const Case cases[] = {
        // 4 (1 - 0.2)(1 - 0.1)
        {kCarre, 2.0, 0.0, 0.2, -0.1, 4.0, 2.88, 1.6, 1.8, "square"},
        // 6 (1 - 0.1)(1 - 0.2)
        {kRectangle, 2.0, 3.0, 0.1, 0.3, 6.0, 4.32, 1.8, 2.4, "rectangle"},
        // f = 0.5: A' = pi (2/pi)(acos 0.5 - 0.5 sqrt 0.75) = 2 (1.0471975512 - 0.4330127019) = 1.2283696986
        {kCercle, 2.0, 0.0, 0.5, 0.0, kPi, 1.228369698608757, 2.0, 2.0, "circle: segment law"},
        {kFilante, 2.0, 0.0, 0.3, 0.0, 2.0, 1.4, 1.4, 1.0, "strip, per metre"},
    };
    CCalcul calcul;
    for (const auto& c : cases) {
        double a = 0, ap = 0, bp = 0, lp = 0;
        ASSERT_EQ(calcul.ComputeEffectiveArea(&a, &ap, &bp, &lp, c.forme, c.b, c.l, c.eB, c.eL), 0) << c.why;
        EXPECT_NEAR(a, c.a, Tol(c.a)) << c.why;
        EXPECT_NEAR(ap, c.ap, Tol(c.ap)) << c.why;
        EXPECT_NEAR(bp, c.bp, Tol(c.bp)) << c.why;
        EXPECT_NEAR(lp, c.lp, Tol(c.lp)) << c.why;
    }
    double a = -1;
    EXPECT_EQ(calcul.ComputeArea(&a, 9, 2.0, 3.0), 0);
    EXPECT_EQ(a, 0.0) << "an unknown shape has no area and no failure";
}

TEST(ContactPressures, CompressedAreaRatioAgainstTheLimitOfTheSituation)
{
    struct Case {
        int situation, forme;
        double b, l, eB, eL, ratio;
        bool ok;
        const char* why;
    };
    const Case cases[] = {
        {0, kRectangle, 2.0, 3.0, 0.2, 0.3, 0.64, false, "0.8 x 0.8 below 2/3"},
        {1, kRectangle, 2.0, 3.0, 0.1, 0.3, 0.72, true, "0.9 x 0.8 above 2/3"},
        {2, kCarre, 2.0, 0.0, 0.3, 0.3, 0.49, false, "0.7 x 0.7 below 1/2"},
        {2, kCercle, 2.0, 0.0, 0.2, 9.9, 0.8, true, "circle: eL ignored, 0.8 >= 0.5625"},
        {0, kCercle, 2.0, 0.0, 0.3, 0.0, 0.7, false, "circle: 0.7 below 0.75"},
        {5, kFilante, 2.0, 0.0, 0.95, 0.0, 0.05, false, "0.05 below 1/15"},
        {4, kFilante, 2.0, 0.0, 0.9, 0.0, 0.1, true, "0.1 above 1/15"},
        {3, kCercle, 2.0, 0.0, 0.93, 0.0, 0.07, false, "circle: 0.07 below 0.075"},
    };
    CCalcul calcul;
    for (const auto& c : cases) {
        double ratio = -1;
        bool ok = !c.ok;
        ASSERT_EQ(calcul.CheckEccentricity(&ratio, &ok, c.situation, c.forme, c.b, c.l, c.eB, c.eL), 0) << c.why;
        EXPECT_NEAR(ratio, c.ratio, 1e-12) << c.why;
        EXPECT_EQ(ok, c.ok) << c.why;
    }
    double ratio = -1;
    bool ok = true;
    EXPECT_EQ(calcul.CheckEccentricity(&ratio, &ok, 0, 4, 2.0, 3.0, 0.0, 0.0), 1);
    EXPECT_EQ(ratio, -1.0);
}

TEST(ContactPressures, BiaxialByReferenceStressMethod)
{
    struct Case {
        int methode, forme;
        double v, b, l, eB, eL;
        double qRef, qMin, qMax, ap, bp, lp;
        const char* why;
    };
    constexpr double kUntouched = -99.0;
    const Case cases[] = {
        // Method 0: V / A' only, A' = 4.32.
        {0, kRectangle, 600.0, 2.0, 3.0, 0.1, 0.3, 600.0 / 4.32, kUntouched, kUntouched, 4.32, 1.8, 2.4,
         "method 0: V / A'"},
        // Circle: V / A whatever the method.
        {1, kCercle, 100.0 * kPi, 2.0, 0.0, 0.5, 0.0, 100.0, kUntouched, kUntouched, 1.228369698608757, 2.0, 2.0,
         "circle: V / A"},
        // Strip, eB = 0.2 < B/6: V/B (1 +- 0.6).
        {1, kFilante, 200.0, 2.0, 5.0, 0.2, 0.0, 130.0, 40.0, 160.0, 2.0, 2.0, 5.0, "strip inside the kern"},
        // Strip, eB = 0.5: B' = 3 (1 - 0.5) = 1.5, qmax = 400 / 1.5.
        {1, kFilante, 200.0, 2.0, 5.0, 0.5, 0.0, 200.0, 0.0, 400.0 / 1.5, 1.5, 1.5, 5.0, "strip lifting off"},
        // r1 = 0.05, r2 = 0.0667, sum < 1/6: qmin = 100 (1 - 0.3 - 0.4), qmax = 100 (1 + 0.7).
        {1, kRectangle, 600.0, 2.0, 3.0, 0.1, 0.2, 135.0, 30.0, 170.0, 6.0, 2.0, 3.0, "full contact"},
        // r1 = r2 = 0.25: K = 4 x 0.5 x 0.5 x 8 = 8, qmax = 6 x 800 / 8, A' = 4.
        {1, kRectangle, 800.0, 2.0, 4.0, 0.5, 1.0, 450.0, 0.0, 600.0, 4.0, 2.0, 4.0, "both ratios at 1/4"},
        // r1 = 0.01 (B), r2 = 0.3 (L): O = 0.010004, P = 0.9612, delta = 1.03915152, N = N2 = 2.9082275234784754,
        // M = 3.088173555873624, G = 0.686878610232801, M (0.5 - r2) = 0.6176 <= 1:
        // qmax = 600 G / (2 x 3 x 0.2), A' = (N + M) 3 x 0.2 x 2 / 2.
        {1, kRectangle, 600.0, 2.0, 3.0, 0.02, 0.9, 257.5794788373003, 0.0, 343.4393051164004, 3.59784064761126, 2.0,
         3.0, "corner zone from N and M"},
        // r1 = 0.05, r2 = 1/6: N = 2.508657011857143, M = 3.4020078993896083, M (0.5 - r2) = 1.134 > 1: neutral axis
        // w = 0.16184959572928265, u = 0.5282855848481735; qmax = 6 (u + w - uw) V / ((u2w2 + 3u - 6uw + 3w) B L).
        {1, kRectangle, 600.0, 2.0, 3.0, 0.1, 0.5, 173.88935133007536, 0.0, 231.85246844010047, 5.7434915749881466, 2.0,
         3.0, "neutral axis by Newton's method"},
        // Near the edge of the corner zone: r1 = 0.091, r2 = 0.226 (M (0.5 - r2) = 1.0012), where the neutral axis
        // nearly reaches the far corner: w = 0.43698230347469685, u = 0.997197620890632, qmax = 3.19005 V / (B L),
        // A' = 0.78212 B L (tests/working/footing_check.py --corner, which also integrates the no-tension plane
        // pressure over a 400 x 400 grid: 3.19007 and 0.78212).
        {1, kRectangle, 600.0, 2.0, 3.0, 0.182, 0.678, 239.2540561966387, 0.0, 319.0054082621849, 4.692726859811173,
         2.0, 3.0, "corner zone, axis near the far corner"},
        // r1 = 0.106, r2 = 0.157: w = 0.35061322715819715, u = 0.5103873862993402; qmax = 2.65505 V / (B L),
        // A' = 0.91053 B L (grid: 2.65506 and 0.91052).
        {1, kRectangle, 600.0, 2.0, 3.0, 0.212, 0.471, 199.12855717400782, 0.0, 265.5047428986771, 5.4631542941662525,
         2.0, 3.0, "corner zone, both intercepts inside"},
    };
    CCalcul calcul;
    for (const auto& c : cases) {
        double qRef = kUntouched, qMin = kUntouched, qMax = kUntouched, ap = 0, a = 0, bp = 0, lp = 0;
        ASSERT_EQ(calcul.ComputeBiaxialContactPressures(&qRef, &qMin, &qMax, &ap, &a, &bp, &lp, c.methode, c.forme, c.v,
                                                        c.b, c.l, c.eB, c.eL),
                  0)
            << c.why;
        EXPECT_NEAR(qRef, c.qRef, Tol(c.qRef)) << c.why;
        EXPECT_NEAR(qMin, c.qMin, Tol(c.qMin)) << c.why;
        EXPECT_NEAR(qMax, c.qMax, Tol(c.qMax)) << c.why;
        EXPECT_NEAR(ap, c.ap, Tol(c.ap)) << c.why;
        EXPECT_NEAR(bp, c.bp, Tol(c.bp)) << c.why;
        EXPECT_NEAR(lp, c.lp, Tol(c.lp)) << c.why;
    }
}

TEST(ContactPressures, StressVolumesAndCompressedZone)
{
    CCalcul calcul;
    // (2q + r) ab/6, (q + r) ab/2, (2s + r) ab/6 + ac (r + s)/2, (q + 2r) ab/6 with a = 2, b = 3.
    EXPECT_DOUBLE_EQ(calcul.ComputeTriangleStressVolume(2.0, 3.0, 10.0, 4.0), 24.0);
    EXPECT_DOUBLE_EQ(calcul.ComputeRectangleStressVolume(2.0, 3.0, 10.0, 4.0), 42.0);
    EXPECT_DOUBLE_EQ(calcul.ComputeTrapezoidStressVolume(2.0, 3.0, 0.5, 4.0, 10.0), 24.0 + 7.0);
    EXPECT_DOUBLE_EQ(calcul.ComputeTriangleStressVolumeReversed(2.0, 3.0, 10.0, 4.0), 18.0);
    // One minus the share t/2 carried by the compressed part equals 0.75 at t = 0.5.
    double t = 0.0;
    EXPECT_EQ(calcul.SolveCompressedZone(&t, 2.0, 3.0, 100.0), 0);
    EXPECT_NEAR(t, 0.5, 1e-3);
}
