#include "engines/piles/SoilInfluence.h"

#include <gtest/gtest.h>

#include <cmath>

namespace piles {
namespace {

// Expected values: tests/reference/influence_quadrature.py integrates the point-load kernel
// itself (Mindlin) over the depth or the radius by adaptive quadrature in double precision,
// with the same 50-point midpoint rule around the circle; the closed-form antiderivatives are
// not used there. The factors are rounded to single precision. The field point 28 m below its
// load is the case where a single-precision evaluation of the closed forms lost 12 %.
TEST(SoilInfluence, ClosedFormsMatchQuadratureOfTheKernel) {
    struct Case {
        const char* why;
        bool shaft;
        float nu, a1, a2, a3, z, a;  // shaft: top, bottom, b; ring: c, rhoA, rhoB
        double expected;
    };
    const Case cases[] = {
        {"shaft self, mid-depth", true, 0.3f, 0.0f, 2.0f, 0.25f, 1.0f, 0.25f, 1.71682381},
        {"shaft seen 4 m below", true, 0.3f, 0.0f, 2.0f, 0.25f, 5.0f, 0.25f, 0.336126974},
        {"shaft seen at 12 m", true, 0.3f, 4.0f, 6.0f, 0.4f, 12.0f, 0.3f, 0.252606527},
        {"shaft, nu 0.5, wider field", true, 0.5f, 1.0f, 1.5f, 0.3f, 1.25f, 0.45f, 0.423920055},
        {"base ring at the field depth, inner (depth difference 0.01)", false, 0.3f, 10.0f, 0.2f, 0.0f,
         10.0f, 0.1f, 0.154688228},
        {"base ring at the field depth, outer", false, 0.3f, 10.0f, 0.4f, 0.2f, 10.0f, 0.1f, 0.179718779},
        {"base ring seen from the shaft", false, 0.3f, 10.0f, 0.4f, 0.2f, 9.0f, 0.4f, 0.0727044175},
        {"step widening downwards: negative", false, 0.25f, 3.0f, 0.3f, 0.45f, 5.0f, 0.45f, -0.0487232095},
        {"shaft seen 28 m below", true, 0.3f, 0.0f, 2.0f, 0.3f, 29.0f, 0.3f, 0.0654288211},
        {"step seen on itself (depth difference 0.01)", false, 0.35f, 9.0f, 0.4f, 0.3f, 9.0f, 0.35f, 0.133041573},
    };
    for (const Case& c : cases) {
        const KernelConstants k = make_kernel_constants(c.nu);
        // f1 is taken at the field depth, f2 at H: with H equal to the field depth both agree.
        const InfluencePair f = c.shaft ? soil_influence_factors(k, c.a1, c.a2, c.a3, c.z, c.a, c.z)
                                        : influence_factor_integral(k, c.a1, c.a2, c.a3, c.z, c.a, c.z);
        EXPECT_NEAR(f.f1, c.expected, 2e-6 * std::fabs(c.expected)) << c.why;
        EXPECT_EQ(f.f1, f.f2) << c.why;
    }
}

TEST(SoilInfluence, SecondFactorIsTheFirstSeenAtTheLayerDepth) {
    const KernelConstants k = make_kernel_constants(0.3f);
    const InfluencePair moved = soil_influence_factors(k, 0.f, 2.f, 0.25f, 1.f, 0.25f, 5.f);
    const InfluencePair below = soil_influence_factors(k, 0.f, 2.f, 0.25f, 5.f, 0.25f, 5.f);
    EXPECT_EQ(moved.f2, below.f1);
    const InfluencePair ring = influence_factor_integral(k, 10.f, 0.4f, 0.2f, 9.f, 0.4f, 10.f);
    const InfluencePair ringAtLayer = influence_factor_integral(k, 10.f, 0.4f, 0.2f, 10.f, 0.4f, 10.f);
    EXPECT_EQ(ring.f2, ringAtLayer.f1);
}

TEST(SoilInfluence, KernelConstants) {
    // nu = 0.25: 3 - 4 nu = 2, (1 + nu) / (1 - nu) = 5/3, 5 - 12 nu + 8 nu^2 = 2.5,
    // 8 (1 - nu)^2 = 4.5, common factor 5/3/200.
    const KernelConstants k = make_kernel_constants(0.25f);
    EXPECT_DOUBLE_EQ(k.a34, 2.0);
    EXPECT_DOUBLE_EQ(k.ratio, 5.0 / 3.0);
    EXPECT_DOUBLE_EQ(k.b5, 2.5);
    EXPECT_DOUBLE_EQ(k.c8, 4.5);
    EXPECT_DOUBLE_EQ(k.common, 5.0 / 600.0);
    // Point load in an infinite-looking setting: c = z = 1, r = 1 gives R1 = 1, R2 = sqrt(5):
    // K = 2 + 2.5/sqrt5 + 0 + (2*4 - 2)/5^1.5 + 6*4/5^2.5.
    const double expected = 2 + 2.5 / std::sqrt(5.0) + 6 / std::pow(5.0, 1.5) + 24 / std::pow(5.0, 2.5);
    EXPECT_NEAR(point_load_kernel(k, 1.0, 1.0, 1.0), expected, 1e-12);
}

}  // namespace
}  // namespace piles
