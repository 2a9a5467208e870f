#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/Foncteur.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/LoadStress.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/ValPressio.h"

TEST(Rounding, RoundToDecimalsHalvesGoUp)
{
    struct Case { double x; unsigned n; double expected; };
    const Case cases[] = {{0.125, 2, 0.13}, {-0.125, 2, -0.12}, {-2.5, 0, -2.0}, {7.0, 0, 7.0}, {1.23456, 4, 1.2346}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, c.n), c.expected) << c.x << " to " << c.n;
    // Values whose product with 10^n passes 2^52 have nothing to round: they come back exactly, so
    // rounding twice gives what rounding once gave (6.36e16: a pile inertia read, saved and read again).
    for (const double x : {63617234999999992.0, -63617234999999992.0, 4.6e11, 1e300})
        EXPECT_EQ(RoundToDecimals(x, 4), x) << x;
}

// The powers of ten come from a table: every count of decimals, within the table and past it, gives
// to the last bit what the rounding by std::pow gives.
TEST(Rounding, EveryCountOfDecimalsRoundsAsThePowerOfTenDoes)
{
    for (unsigned n = 0; n <= 30; ++n)
        for (const double x : {0.0, 1.23456789012345, -987.654321987654, 3.0e-7, 0.4999999999999, 12345.6789}) {
            const double p = std::pow(10.0, static_cast<double>(n));
            const double expected = std::fabs(x * p) < 4503599627370496.0 ? std::floor(x * p + 0.5) / p : x;
            EXPECT_EQ(RoundToDecimals(x, n), expected) << x << " to " << n;
        }
}

TEST(Rounding, RoundUpSignificantStepsUpAndTerminates)
{
    struct Case { double x; int n; double expected; };
    const Case cases[] = {{0.0, 2, 0.0}, {2.0, 0, 3.0}, {45.0, 0, 50.0}, {2.5, 1, 2.6}, {0.42, 0, 0.5}, {1234.0, 1, 1300.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(RoundUpSignificant(c.x, c.n), c.expected, 1e-12 * (1 + c.expected)) << c.x;
    // Used to loop forever: now returned unchanged.
    EXPECT_EQ(RoundUpSignificant(-3.0, 0), -3.0);
    EXPECT_TRUE(std::isinf(RoundUpSignificant(std::numeric_limits<double>::infinity(), 0)));
    EXPECT_TRUE(std::isnan(RoundUpSignificant(std::nan(""), 0)));
}

// A ratio printed beside the bound it passed reads different from it: "20.944 > 20.943", never
// "20.9 > 20.9"; values far apart keep the digits asked for, equal ones too.
TEST(Rounding, DistinctSignificantDigitsWriteTwoValuesApart)
{
    struct Case { double a, b; int least, expected; };
    const Case cases[] = {
        {26.7, 20.943, 3, 3},       // 26.7 / 20.9
        {21.0, 20.943, 3, 3},       // 21 / 20.9
        {20.95, 20.943, 3, 4},      // 20.9 twice, then 20.95 / 20.94
        {20.944, 20.943, 3, 5},     // 20.94 twice, then 20.944 / 20.943
        {20.943, 20.944, 3, 5},     // either order
        {1.0000001, 1.0, 3, 8},     // 1 up to seven digits
        {-0.0012341, -0.0012342, 3, 5}, // -0.001234 twice
        {26.7, 20.943, 2, 2},       // 27 / 21
        {5.0, 5.0, 3, 3},           // equal: the digits asked for
    };
    for (const Case& c : cases)
        EXPECT_EQ(DistinctSignificantDigits(c.a, c.b, c.least), c.expected) << c.a << " " << c.b;
    // Values one unit in the last place apart read apart at 17 digits; a non-number keeps the least.
    EXPECT_EQ(DistinctSignificantDigits(1.0, std::nextafter(1.0, 2.0)), 17);
    EXPECT_EQ(DistinctSignificantDigits(std::nan(""), 20.943), 3);
}

TEST(Rounding, SplitDecimalExponent)
{
    struct Case { double v; double mantissa; int exponent; };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{-0.5, 5.0, -1}, {1000.0, 1.0, 3}, {0.0, 0.0, 0}, {0.00123, 1.23, -3}, {inf, 0.0, 0}, {-inf, 0.0, 0}};
    for (const auto& c : cases) {
        double v = c.v, m = -9;
        int e = -9;
        SplitDecimalExponent(v, m, e);
        EXPECT_NEAR(m, c.mantissa, 1e-12) << c.v;
        EXPECT_EQ(e, c.exponent) << c.v;
    }
}

namespace {

const std::vector<double> kDepths = {1.0, 2.0};
const std::vector<double> kValues = {100.0, 200.0};

struct LinearWeight : CFoncteur {
    double Evaluate(double depth, bool* inRange) override
    {
        *inRange = true;
        return depth;
    }
};

} // namespace

TEST(ProfileMeans, MeanOfTwoPointProfile)
{
    // Polyline through (1, 100), (2, 200), extended below by 200 and extrapolated above along the line.
    struct Case { double a, b; double mean; bool extrapolated; double top; const char* why; };
    const Case cases[] = {
        {1.0, 2.0, 150.0, false, -7, "between the points"},
        {0.0, 1.0, 50.0, true, 0.0, "top extrapolated to 0 at 0 m"},
        {2.0, 3.0, 200.0, false, -7, "below: last value extended"},
        {0.0, 0.5, 0.0, true, 0.0, "both depths above the first point: the value at the top"},
        {1.0, 1.0, 0.0, false, -7, "a = b"},
        {2.0, 1.0, 0.0, false, -7, "a > b"},
        {2.5, 3.0, 0.0, false, -7, "a below the last point"},
    };
    for (const auto& c : cases) {
        bool flag = false;
        double top = -7;
        EXPECT_DOUBLE_EQ(ComputeProfileMeanBetweenDepths(kDepths, kValues, 2, c.a, c.b, false, flag, top, false,
                                                         nullptr, false),
                         c.mean)
            << c.why;
        EXPECT_EQ(flag, c.extrapolated) << c.why;
        EXPECT_DOUBLE_EQ(top, c.top) << c.why;
    }
    bool flag = false;
    double top = -7;
    EXPECT_EQ(ComputeProfileMeanBetweenDepths(kDepths, kValues, 0, 1, 2, false, flag, top, false, nullptr, false), 0);
    EXPECT_FALSE(flag);
}

TEST(ProfileMeans, RunningIntegralMeansLikeTheProfileMean)
{
    // The hand values of the two-point profile above.
    const ProfileRunningIntegral two(kDepths, kValues, 2);
    ASSERT_TRUE(two.Usable());
    EXPECT_EQ(two.LastDepth(), 2.0);
    struct Case { double a, b; double mean; bool extrapolated; double top; };
    const Case cases[] = {{1.0, 2.0, 150.0, false, -7}, {0.0, 1.0, 50.0, true, 0.0}, {2.0, 3.0, 200.0, false, -7},
                          {0.0, 0.5, 0.0, true, 0.0},   {1.0, 1.0, 0.0, false, -7},  {2.5, 3.0, 0.0, false, -7},
                          {1.25, 1.75, 150.0, false, -7}, {0.5, 3.0, 155.0, true, 50.0}};
    for (const auto& c : cases) {
        bool flag = false;
        double top = -7;
        EXPECT_DOUBLE_EQ(two.Mean(c.a, c.b, flag, top), c.mean) << c.a << " " << c.b;
        EXPECT_EQ(flag, c.extrapolated) << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(top, c.top) << c.a << " " << c.b;
    }

    // An irregular sounding (clustered and sparse stretches, zero values): every interval whose ends are
    // points, midpoints or depths outside the profile gives the point-by-point mean to rounding. The
    // integral over [a, b] is a difference of running integrals: its error is a few units of the last
    // place of the whole profile's integral, which a 1 cm interval divides by 0.01.
    std::vector<double> z;
    std::vector<double> v;
    double depth = 0.7;
    for (int k = 0; k < 40; ++k) {
        depth += k % 9 == 0 ? 2.3 : 0.01 + 0.37 * ((k * 7) % 5);
        z.push_back(depth);
        v.push_back(k % 11 == 5 ? 0.0 : 1.0 / (3.0 + (k * 13) % 17));
    }
    std::vector<double> ends = {0.0, 0.69, z.back() + 0.4};
    for (size_t k = 0; k < z.size(); ++k) {
        ends.push_back(z[k]);
        if (k + 1 < z.size())
            ends.push_back((z[k] + 2.0 * z[k + 1]) / 3.0);
    }
    const ProfileRunningIntegral running(z, v, static_cast<int>(z.size()));
    ASSERT_TRUE(running.Usable());
    bool unused = false;
    double unusedTop = 0.0;
    const double whole = ComputeProfileIntegralBetweenDepths(z, v, static_cast<int>(z.size()), z.front(), z.back(),
                                                             false, unused, unusedTop, false, nullptr, false);
    for (double a : ends)
        for (double b : ends) {
            bool flag1 = false, flag2 = false;
            double top1 = -7, top2 = -7;
            const double expected = ComputeProfileMeanBetweenDepths(z, v, static_cast<int>(z.size()), a, b, false,
                                                                    flag1, top1, false, nullptr, false);
            const double mean = running.Mean(a, b, flag2, top2);
            ASSERT_NEAR(mean, expected, 1e-15 * (std::fabs(expected) + whole / std::max(b - a, 1e-300)))
                << a << " " << b;
            ASSERT_EQ(flag1, flag2) << a << " " << b;
            ASSERT_EQ(top1, top2) << a << " " << b;
        }

    // A single point holds its value everywhere; equal depths are left to the point-by-point reading.
    const ProfileRunningIntegral single(std::vector<double>{3.0}, std::vector<double>{5.0}, 1);
    bool flag = false;
    double top = -7;
    EXPECT_DOUBLE_EQ(single.Mean(1.0, 6.0, flag, top), 5.0);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(ProfileRunningIntegral(std::vector<double>{1.0, 2.0, 2.0}, std::vector<double>{1.0, 2.0, 3.0}, 3).Usable());
    EXPECT_FALSE(ProfileRunningIntegral(kDepths, kValues, 0).Usable());
}

// The means from one top: the hand values of the two-point profile above (0 m above it, 1 m on its
// first point, 2.5 m below its last), then, on irregular profiles (clustered and sparse stretches,
// equal depths, zero values, depths that decrease), the very number of the point-by-point mean for
// every bottom: points, between points, above the profile, below it, at and above the top.
TEST(ProfileMeans, MeansFromOneTopAreThePointByPointMeans)
{
    const ProfileMeanFromTop fromZero(kDepths, kValues, 2, 0.0);
    EXPECT_DOUBLE_EQ(fromZero.Mean(1.0), 50.0);          // 0 to 100 along the line of the two points
    EXPECT_DOUBLE_EQ(fromZero.Mean(0.5), 0.0);           // both ends above: the value at the top, 0
    EXPECT_DOUBLE_EQ(fromZero.Mean(3.0), 400.0 / 3.0);   // 50 over [0, 1], 150 over [1, 2], 200 over [2, 3]
    const ProfileMeanFromTop fromOne(kDepths, kValues, 2, 1.0);
    EXPECT_DOUBLE_EQ(fromOne.Mean(1.5), 125.0);          // 100 to 150
    EXPECT_DOUBLE_EQ(fromOne.Mean(1.0), 0.0);            // no interval
    EXPECT_EQ(ProfileMeanFromTop(kDepths, kValues, 2, 2.5).Mean(3.0), 0.0);

    for (int shape = 0; shape < 3; ++shape) {
        std::vector<double> z;
        std::vector<double> v;
        double depth = 0.7;
        for (int k = 0; k < 60; ++k) {
            depth += k % 9 == 0 ? 2.3 : (shape == 1 && k % 7 == 3 ? 0.0 : 0.01 + 0.37 * ((k * 7) % 5));
            z.push_back(shape == 2 && k == 30 ? depth - 5.0 : depth);
            v.push_back(k % 11 == 5 ? 0.0 : 1.0 / (3.0 + (k * 13) % 17) + 0.1 * k);
        }
        std::vector<double> ends = {-1.0, 0.0, 0.69, z.back() + 0.4};
        for (size_t k = 0; k < z.size(); ++k) {
            ends.push_back(z[k]);
            if (k + 1 < z.size())
                ends.push_back((z[k] + 2.0 * z[k + 1]) / 3.0);
        }
        for (const double a : ends) {
            const ProfileMeanFromTop fromTop(z, v, static_cast<int>(z.size()), a);
            for (const double b : ends) {
                bool flag = false;
                double top = 0.0;
                const double expected = ComputeProfileMeanBetweenDepths(z, v, static_cast<int>(z.size()), a, b, false,
                                                                        flag, top, false, nullptr, false);
                ASSERT_EQ(fromTop.Mean(b), expected) << "shape " << shape << ": " << a << " " << b;
            }
        }
    }
}

TEST(ProfileMeans, LogMeanAndIntegral)
{
    bool flag = false;
    double top = 0;
    // (log10 100 + log10 200) / 2 = (2 + 2.30103) / 2
    EXPECT_NEAR(ComputeProfileMeanBetweenDepths(kDepths, kValues, 2, 1, 2, true, flag, top, false, nullptr, false),
                (2.0 + std::log10(200.0)) / 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(
        ComputeProfileIntegralBetweenDepths(kDepths, kValues, 2, 1, 2, false, flag, top, false, nullptr, false), 150);
    EXPECT_DOUBLE_EQ(
        ComputeProfileIntegralBetweenDepths(kDepths, kValues, 2, 1, 3, false, flag, top, false, nullptr, false), 350);
    // A count larger than the sequences is limited to them.
    EXPECT_DOUBLE_EQ(
        ComputeProfileIntegralBetweenDepths(kDepths, kValues, 50, 1, 3, false, flag, top, false, nullptr, false), 350);
}

TEST(ProfileMeans, FineStepsAndWeights)
{
    // (1,100), (2,200), (3.5,50) over [0.3, 3.2]: value at 0.3 extrapolated to 30, at 3.2 interpolated to
    // 200 - 150 * 1.2 / 1.5 = 80; trapezoids 0.7*(30+100)/2 + 1*(100+200)/2 + 1.2*(200+80)/2 = 363.5,
    // mean 363.5 / 2.9. Fine steps without weight give the same polyline sum.
    const std::vector<double> d = {1.0, 2.0, 3.5};
    const std::vector<double> v = {100.0, 200.0, 50.0};
    bool flag = false;
    double top = 0;
    const double expected = 363.5 / 2.9;
    EXPECT_NEAR(ComputeProfileMeanBetweenDepths(d, v, 3, 0.3, 3.2, false, flag, top, false, nullptr, false), expected,
                1e-9);
    EXPECT_NEAR(ComputeProfileMeanBetweenDepths(d, v, 3, 0.3, 3.2, false, flag, top, false, nullptr, true), expected,
                1e-9);

    // Profile (0, 1), (2, 3) weighted by w(z) = z over [0, 2]:
    // point by point the trapezoid joins 1*0 and 3*2: 2 * (0 + 6) / 2 = 6, mean 3;
    // in fine steps the sum tends to the integral of (1 + z) z from 0 to 2 = 2 + 8/3, mean 7/3
    // (trapezoid error (b - a) h^2 f'' / 12 = 2 * 0.005^2 * 2 / 12, about 8e-6).
    const std::vector<double> d2 = {0.0, 2.0};
    const std::vector<double> v2 = {1.0, 3.0};
    LinearWeight weight;
    EXPECT_NEAR(ComputeProfileMeanBetweenDepths(d2, v2, 2, 0, 2, false, flag, top, true, &weight, false), 3.0, 1e-12);
    EXPECT_NEAR(ComputeProfileMeanBetweenDepths(d2, v2, 2, 0, 2, false, flag, top, true, &weight, true), 7.0 / 3.0,
                1e-5);

    // Weighted top value: extrapolated value at 0.5 of (1,100),(2,200) is 50, weight 0.5 -> 25.
    flag = false;
    top = -1;
    ComputeProfileMeanBetweenDepths(kDepths, kValues, 2, 0.5, 1.5, false, flag, top, true, &weight, false);
    EXPECT_TRUE(flag);
    EXPECT_DOUBLE_EQ(top, 25.0);
}

// A stretch that 5 mm steps cannot walk has no mean in fine steps: beyond 50 km the walk would take
// minutes (1e20 m: for ever), and at 1e15 m a step of 5 mm is lost in the depth's last digit (its
// spacing there is 0.125 m). Point by point the same means stay numbers.
TEST(ProfileMeans, FineStepsThatCannotWalkTheStretchGiveNoNumber)
{
    struct Case {
        double top, bottom;
        const char* why;
    };
    const Case cases[] = {
        {0.0, 1e20, "a stretch of 1e20 m"},
        {0.0, 1e9, "a stretch of 1e9 m"},
        {1e15, 1e15 + 1.0, "a step lost in the depth"},
    };
    for (const Case& c : cases) {
        const std::vector<double> d = {c.top, c.bottom};
        const std::vector<double> v = {1.0, 3.0};
        bool flag = false;
        double top = 0;
        EXPECT_TRUE(std::isnan(ComputeProfileMeanBetweenDepths(d, v, 2, c.top, c.bottom, false, flag, top, false,
                                                               nullptr, true)))
            << c.why;
        EXPECT_DOUBLE_EQ(ComputeProfileMeanBetweenDepths(d, v, 2, c.top, c.bottom, false, flag, top, false, nullptr,
                                                         false),
                         2.0)
            << c.why;
    }
    // A kilometre, the deepest a calculation accepts, is walked.
    const std::vector<double> d = {0.0, 1000.0};
    const std::vector<double> v = {1.0, 3.0};
    bool flag = false;
    double top = 0;
    EXPECT_NEAR(ComputeProfileMeanBetweenDepths(d, v, 2, 0.0, 1000.0, false, flag, top, false, nullptr, true), 2.0,
                1e-9);
}

TEST(LoadStress, RectangleAgainstNumericalBoussinesq)
{
    // Centre of a 2 m square at z = 1: 4 corners of a = b = 1, each atan2(1, sqrt 3) + 1/sqrt 3 = 1.10100,
    // 4 * 1.10100 / (2 pi) = 0.700886. A point outside, (2, 0.5) beside the unit square at z = 1:
    // 0.029561 by midpoint integration (800 x 800 cells) of 3 q z^3 / (2 pi rho^5).
    struct Case { double x1, y2, x2, y1, q, z, x, y, expected, tol; const char* why; };
    const Case cases[] = {
        {-1, 1, 1, -1, 1.0, 1.0, 0, 0, 0.700886, 2e-6, "centre of a 2 m square at 1 m"},
        {0, 1, 1, 0, 1.0, 1.0, 2, 0.5, 0.029561, 2e-6, "point outside the rectangle"},
        {0, 2, 3, 0, 50.0, 0.0, 1, 1, 50.0, 1e-12, "surface inside: q itself"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ComputeRectangleLoadStress(c.x1, c.y2, c.x2, c.y1, c.q, c.z, c.x, c.y), c.expected, c.tol) << c.why;
    EXPECT_TRUE(std::isfinite(ComputeRectangleLoadStress(0, 1, 1, 0, 1.0, 0.0, 0, 0.5))) << "on a side at the surface";
}

TEST(LoadStress, RectangleFarFromItsLoad)
{
    // 200 kPa on -5 <= X <= 5, -20 <= Y <= 20. Newmark's corner formula, the four corners superposed
    // with 45 digits (mpmath): far from the rectangle the corners, each about a quarter of the load,
    // cancel down to a stress of 1e-10 of it, which rounding in double left 1e-6 off.
    struct Case { double x, y, z, expected; const char* why; };
    const Case cases[] = {
        {15, 0, 0.01, 3.5699950522339866e-08, "10 m beyond a long side, 1 cm down"},
        {15, 0, 0.1, 3.5695106580348764e-05, "10 m beyond a long side, 10 cm down"},
        {0, 30, 0.01, 2.10577905038598e-08, "10 m beyond a short side, 1 cm down"},
        {15, 30, 0.05, 4.4512565938452166e-07, "off a corner"},
        {5.005, 0, 0.02, 69.4248848028244, "5 mm beyond a side"},
        {1e4, 0, 0.5, 4.774638315765322e-17, "10 km away"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ComputeRectangleLoadStress(-5, 20, 5, -20, 200.0, c.z, c.x, c.y), c.expected, 1e-9 * c.expected)
            << c.why;
}

TEST(LoadStress, LinearPanelAgainstNumericalBoussinesq)
{
    // p = 0.5 X + 0.25 Y + 10 (A = 0.5, B = 0.25, C = -1, D = 10, k = 1) on 0 <= X <= 4,
    // -0.25 X <= Y <= 0.5 X + 3. Midpoint integration (600 x 600) of 3 p z^3 / (2 pi rho^5) gives
    // 6.628956 at (1, 1, z = 2) and 0.056973 at (8, 1, z = 1.5).
    EXPECT_NEAR(ComputeLinearLoadPanelStress(0.5, 0.25, -1, 10, 0.5, 3, -0.25, 0, 1, 0, 4, 2.0, 1, 1), 6.628956,
                1e-4);
    EXPECT_NEAR(ComputeLinearLoadPanelStress(0.5, 0.25, -1, 10, 0.5, 3, -0.25, 0, 1, 0, 4, 1.5, 8, 1), 0.056973,
                1e-5);
    // Near the surface inside the panel: the load at the point, 0.5 + 0.25 + 10.
    EXPECT_DOUBLE_EQ(ComputeLinearLoadPanelStress(0.5, 0.25, -1, 10, 0.5, 3, -0.25, 0, 1, 0, 4, 0.05, 1, 1), 10.75);
    // Degenerate panels.
    EXPECT_EQ(ComputeLinearLoadPanelStress(0.5, 0.25, -1, 10, 0.5, 3, -0.25, 0, 1, 2, 2.00005, 2.0, 1, 1), 0.0);
    EXPECT_EQ(ComputeLinearLoadPanelStress(0.5, 0.25, -1, 10, 0.5, 3, 0.5, 3, 1, 0, 4, 2.0, 1, 1), 0.0);
    // A panel narrower than 1 cm near the surface used to divide by zero.
    EXPECT_TRUE(std::isfinite(
        ComputeLinearLoadPanelStress(0.5, 0.25, -1, 10, 0.5, 3, -0.25, 0, 1, 5, 5.005, 0.05, 1, 1)));
}

TEST(LoadStress, LinearPanelAgainstAdaptiveQuadrature)
{
    // The load p = 0.5 X + 0.25 Y + 10 as above; the stress is the double integral of
    // 3 p z^3 / (2 pi rho^5), worked out by scipy quad, inner in Y and outer in X, each split at the
    // point and graded around it (relative 1e-13). Held to 1e-9 of it: near the surface beside an
    // edge or an end, where Simpson's sum over 1 cm steps was off by percents, and far from the panel,
    // where both edges lie on one side of the point and F(u) - F(l) cancelled to 1e-5.
    struct Case { const char* why; double e, f, g, h, k, xa, xb, z, x, y, expected; };
    const Case cases[] = {
        {"inside, 2 m down", 0.5, 3, -0.25, 0, 1, 0, 4, 2.0, 1, 1, 6.6289499350571361},
        {"beside the panel", 0.5, 3, -0.25, 0, 1, 0, 4, 1.5, 8, 1, 0.056973268127828228},
        {"2 cm down, 5 mm beyond the sloping upper edge", 0.5, 3, -0.25, 0, 1, 0, 4, 0.02, 2, 4.005, 4.3467148780472309},
        {"2 cm down, 5 mm beyond the panel's end", 0.5, 3, -0.25, 0, 1, 0, 4, 0.02, 4.005, 1, 4.2501440582303083},
        {"5 cm down, far beyond the upper edge", 0.5, 3, -0.25, 0, 1, 0, 4, 0.05, 2, 40, 1.5586015003824711e-10},
        {"far off a corner", 0.5, 3, -0.25, 0, 1, 0, 4, 0.3, 30, -30, 2.0233580278254442e-08},
        {"inside, 30 m down", 0.5, 3, -0.25, 0, 1, 0, 4, 30.0, 2, 1, 0.10915084403192041},
        {"5 cm down on the upper edge's line beyond the panel", 0.5, 3, -0.25, 0, 1, 0, 4, 0.05, 6, 6, 7.2340620667687834e-06},
        // A panel 0.415 m wide: 41 Simpson steps of 1 cm near the surface lost part of the last one.
        {"beside a panel 0.415 m wide, 5 cm down", 0.5, 0.3, 0, 0, 1, 0, 0.415, 0.05, 0.6, 0.2, 0.03170884504446949},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ComputeLinearLoadPanelStress(0.5, 0.25, -1, 10, c.e, c.f, c.g, c.h, c.k, c.xa, c.xb, c.z, c.x, c.y),
                    c.expected, 1e-9 * c.expected)
            << c.why;
}

TEST(LoadStress, WidePanelsTendToTheStripUnderPlaneStrain)
{
    // A panel far wider (in X) than the depth is a strip load across Y: its stress is Flamant's, the
    // line-load kernel 2 z^3 / (pi ((y - Y)^2 + z^2)^2) integrated over the strip's profile (scipy quad,
    // relative 1e-13). Uniform 20 kPa on -1 <= Y <= 1 (D = 20), and the load 10 (Y + 1) rising across it
    // (B = 10, D = 10). Widths from ten kilometres to the largest a project holds, deep points (the
    // caller's 500 intervals span hundreds of depths) and points 5 cm down beside the strip (1 cm
    // intervals, more than any int can count at 1e20 m); the point half-way to the panel's end.
    struct Case { double B, D, y, z, expected; const char* why; double half = 1.0; };
    const Case cases[] = {
        {0, 20, 0.0, 0.5, 19.189613472923327, "uniform, under the middle"},
        {0, 20, 0.0, 2.0, 10.996302884957982, "uniform, deeper than the strip is wide"},
        {0, 20, 3.0, 1.0, 0.3435395321499685, "uniform, beside the strip"},
        {0, 20, 1.5, 0.05, 0.004159805542493577, "uniform, near the surface beside the strip"},
        {0, 20, 0.5, 0.3, 19.3358088795801, "uniform, off the middle"},
        {10, 10, 0.0, 0.5, 9.59480673646166, "rising, under the middle"},
        {10, 10, 2.0, 1.0, 1.2444096676750915, "rising, beside its high side"},
        {10, 10, -1.5, 0.05, 0.0004722036075102389, "rising, near the surface beside its low side"},
        {10, 10, 0.7, 0.25, 15.581390398410619, "rising, near its high side"},
    };
    auto stress = [](const Case& c, double width) {
        return ComputeLinearLoadPanelStress(0, c.B, -1, c.D, 0, c.half, 0, -c.half, 1, -width / 2, width / 2, c.z,
                                            width / 4, c.y);
    };
    for (const double width : {1e4, 1e6, 1e20, 1e100}) {
        for (const auto& c : cases)
            EXPECT_NEAR(stress(c, width), c.expected, 1e-10 * c.expected) << c.why << ", " << width << " m wide";
    }
    // 800 m wide, 200 m from the point to the end (which takes 4e-10 kPa off 20 at 0.5 m): the 500
    // intervals of 1.6 m pass over the bulb under the point or beside its near edge (the sum gave 53.8
    // under the middle at 0.5 m). The strip 10 m across has its edges farther than a step from the point:
    // only the bulb under the point is passed over.
    const Case passedOver[] = {
        {0, 20, 0.0, 0.5, 19.189613472923327, "uniform, under the middle"},
        {0, 20, 1.2, 0.5, 5.3354834594720835, "uniform, beside an edge"},
        {0, 20, 0.0, 0.5, 19.991612515386937, "uniform 10 m across, under the middle", 5.0},
        {0, 20, 3.0, 0.3, 19.98583025640596, "uniform 10 m across, off the middle", 5.0},
        {10, 10, 0.7, 0.25, 15.581390398410619, "rising, near its high side"},
        {10, 10, 1.2, 0.5, 4.5751768382065405, "rising, beside its high side"},
    };
    for (const auto& c : passedOver)
        EXPECT_NEAR(stress(c, 800.0), c.expected, 1e-10 * c.expected) << c.why << ", 800 m wide";
}

TEST(LoadStress, WidePanelWithSlopingEdgesAndALoadVaryingBothWays)
{
    // p = 0.001 X + 2 Y + 15 on -3000 <= X <= 5000, -1 - 0.0002 X <= Y <= 2 + 0.0005 X, 500 intervals
    // (16 m each). Expected: the double integral of 3 p z^3 / (2 pi rho^5), inner in Y and outer in X by
    // scipy quad (relative 1e-12 and 1e-13).
    struct Case { double x, y, z, expected; const char* why; };
    const Case cases[] = {
        {0.0, 0.5, 1.0, 14.711846678126884, "inside, one metre down"},
        {100.0, 3.0, 0.4, 0.23432333811252246, "beyond the sloping upper edge"},
        {-50.0, -2.0, 0.05, 0.00034924808561752205, "near the surface beyond the lower edge"},
        {4990.0, 1.0, 0.3, 21.98290662001294, "ten metres from the panel's end"},
    };
    for (const auto& c : cases) {
        const double got =
            ComputeLinearLoadPanelStress(0.001, 2, -1, 15, 0.0005, 2, -0.0002, -1, 1, -3000, 5000, c.z, c.x, c.y);
        EXPECT_NEAR(got, c.expected, 1e-9 * c.expected) << c.why;
    }
}

TEST(Geometry, AnglesRegressionAndSegmentHit)
{
    EXPECT_DOUBLE_EQ(DegreesToRadians(180.0), 3.141592653589793);
    EXPECT_DOUBLE_EQ(RadiansToDegrees(3.141592653589793 / 2), 90.0);

    struct Fit { std::vector<CPointReel> pts; double intercept, slope; const char* why; };
    // (0,0),(1,1),(2,1),(3,3): means 1.5, 1.25; sum dx dy = 4.5, sum dx^2 = 5: slope 0.9, intercept -0.1.
    const Fit fits[] = {
        {{{0, 1}, {1, 3}, {2, 5}}, 1.0, 2.0, "exact line"},
        {{{0, 0}, {1, 1}, {2, 1}, {3, 3}}, -0.1, 0.9, "least squares"},
        {{{0, 4}, {1, 4}, {2, 4}}, 0.0, 0.0, "equal y"},
        {{{1, 4}, {1, 5}}, 0.0, 0.0, "equal x: no line"},
    };
    for (const auto& f : fits) {
        double a = -9, b = -9;
        FitLinearRegression(f.pts, static_cast<int>(f.pts.size()), a, b);
        EXPECT_NEAR(a, f.intercept, 1e-12) << f.why;
        EXPECT_NEAR(b, f.slope, 1e-12) << f.why;
    }

    struct Hit { IntPoint p, a, b; double t; bool near; const char* why; };
    const Hit hits[] = {
        {{5, 2}, {0, 0}, {10, 0}, 2.0, true, "at the tolerance (inclusive)"},
        {{5, 3}, {0, 0}, {10, 0}, 2.0, false, "beyond the tolerance"},
        {{11, 0}, {10, 0}, {0, 0}, 2.0, true, "ends given in reverse order, point on the widened box"},
        {{13, 0}, {0, 0}, {10, 0}, 2.0, false, "on the extension beyond the widened box"},
        {{5, 7}, {0, 0}, {10, 10}, 1.5, true, "diagonal, distance 2/sqrt 2 = 1.414"},
        {{5, 7}, {0, 0}, {10, 10}, 1.4, false, "diagonal, tolerance below 1.414"},
        {{3, 3}, {3, 3}, {3, 3}, 5.0, false, "segment of zero length"},
    };
    for (const auto& h : hits)
        EXPECT_EQ(IsPointNearSegment(h.p, h.a, h.b, h.t), h.near) << h.why;
}

TEST(DepthCodes, CodeOfTheIntervalAtDepth)
{
    CValPressio s;
    s.AddPoint4(1.0, 0, 0, 0, 3.0);
    s.AddPoint4(2.0, 0, 0, 0, 5.0);
    s.AddPoint4(4.0, 0, 0, 0, 7.9);
    struct Case { double z; int code; };
    const Case cases[] = {{0.5, 3}, {1.0, 3}, {2.0, 5}, {3.0, 5}, {10.0, 7}, {-0.1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetSoundingCodeAtDepth(c.z, s), c.code) << c.z;
        double z = c.z;
        EXPECT_EQ(GetCodeAtDepth(z, s.vProfondeur, s.vValeur4), c.code) << c.z;
    }
    EXPECT_EQ(GetSoundingCodeAtDepth(1.0, CValPressio()), 0);
}

// A code stored as a double (a category typed as a number, one a project file holds) is read as its
// integer part, cut towards zero, within +-1e6; anything farther, or not finite, is no code (-1),
// outside every list: 1e20 or 2^31 held by no int, -1e20, NaN. Each reader of a sounding's codes
// (the cursor of the calculations, the code at depth of the pages and dialogs) reads it so.
TEST(DepthCodes, AStoredValueFarOutsideEveryListIsNoCode)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double stored; int code; };
    const Case cases[] = {{12.9, 12},        {-3.9, -3}, {1e6, 1000000}, {1e6 + 1, -1}, {1e20, -1},
                          {-1e20, -1},       {2147483648.0, -1},       {-2147483649.0, -1},
                          {1e100, -1},       {std::nan(""), -1},       {inf, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(StoredCode(c.stored), c.code) << c.stored;
        CValPressio s;
        s.AddPoint4(1.0, 0, 0, c.stored, c.stored);
        int cursorCode = 99;
        CValPressioCodeCursor cursor(s, 3);
        ASSERT_TRUE(cursor.CodeAt(2.0, &cursorCode));
        EXPECT_EQ(cursorCode, c.code) << c.stored;
        EXPECT_EQ(GetSoundingCodeAtDepth(2.0, s), c.code) << c.stored;
    }
}
