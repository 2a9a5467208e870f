#include "engines/piles/SoilInfluence.h"

#include <array>
#include <cmath>

namespace piles {

namespace {

// cos of the 50 angle midpoints (2k - 1) pi / 100 over half a circle; the other half is the
// mirror image, which is why the sum is doubled (folded into KernelConstants::common).
const std::array<float, 50>& half_circle_cosines() {
    static const std::array<float, 50> table = [] {
        std::array<float, 50> t{};
        for (int k = 1; k <= 50; ++k)
            t[k - 1] = std::cos(static_cast<float>(2 * k - 1) * kPiSingle / 100.f);
        return t;
    }();
    return table;
}

// Antiderivative in c of the kernel (Mindlin's solution for a vertical point load).
float shaft_antiderivative(const KernelConstants& k, float c, float z, float r2) {
    const float u = z - c;
    const float v = z + c;
    const float R1 = std::sqrt(r2 + u * u);
    const float R2 = std::sqrt(r2 + v * v);
    const float R23 = R2 * R2 * R2;
    return u / R1 - k.d4 * std::log(u + R1) + k.c8 * std::log(v + R2) +
           (2.f * z * z * v / r2 - 4.f * z - k.a34 * v) / R2 +
           (2.f * z * r2 - 2.f * z * z * v * v * v / r2) / R23;
}

// Antiderivative in rho of K * rho, the load point at radius rho and angle theta from the field
// point (J = a cos theta); t is the depth difference, possibly substituted.
float ring_antiderivative(const KernelConstants& k, float rho, float J, float a, float t, float s,
                          float c, float z) {
    const float x = rho - J;
    const float r2 = rho * rho - 2.f * rho * J + a * a;
    const float R1 = std::sqrt(r2 + t * t);
    const float R2 = std::sqrt(r2 + s * s);
    const float U = t * t + a * a - J * J;
    const float O = s * s + a * a - J * J;
    const float R23 = R2 * R2 * R2;
    return k.a34 * (R1 + J * std::log(x + R1)) + k.b5 * (R2 + J * std::log(x + R2)) +
           t * t * (rho * J - t * t - a * a) / (U * R1) +
           (k.a34 * s * s - 2.f * c * z) * (rho * J - s * s - a * a) / (O * R2) +
           6.f * c * z * s * s *
               (J * x * (2.f * x * x + 3.f * O) / (3.f * O * O * R23) - 1.f / (3.f * R23));
}

float shaft_factor(const KernelConstants& k, float top, float bottom, float b, float z, float a) {
    float sum = 0.f;
    for (float cosTheta : half_circle_cosines()) {
        const float r2 = a * a + b * b - 2.f * a * b * cosTheta;
        sum += shaft_antiderivative(k, bottom, z, r2) - shaft_antiderivative(k, top, z, r2);
    }
    return b * k.common * sum;
}

float ring_factor(const KernelConstants& k, float c, float rhoA, float rhoB, float z, float a) {
    // Two flat loads at the same depth as the field point would meet a singular kernel: the
    // depth difference is then taken as 0.01 (the depth sum is left as it is).
    const float t = (z == c) ? 0.01f : z - c;
    const float s = z + c;
    float sum = 0.f;
    for (float cosTheta : half_circle_cosines()) {
        const float J = a * cosTheta;
        sum += ring_antiderivative(k, rhoA, J, a, t, s, c, z) -
               ring_antiderivative(k, rhoB, J, a, t, s, c, z);
    }
    return k.common * sum;
}

}  // namespace

KernelConstants make_kernel_constants(float nu) {
    KernelConstants k;
    k.nu = nu;
    k.a34 = 3.f - 4.f * nu;
    k.ratio = (1.f + nu) / (1.f - nu);
    k.b5 = 5.f - 12.f * nu + 8.f * nu * nu;
    k.c8 = 8.f * (1.f - nu) * (1.f - nu);
    k.d4 = 4.f * (1.f - nu);
    k.common = k.ratio / 200.f;
    return k;
}

float point_load_kernel(const KernelConstants& k, float c, float z, float r) {
    const float R1 = std::sqrt(r * r + (z - c) * (z - c));
    const float R2 = std::sqrt(r * r + (z + c) * (z + c));
    const float v2 = (z + c) * (z + c);
    return k.a34 / R1 + k.b5 / R2 + (z - c) * (z - c) / (R1 * R1 * R1) +
           (k.a34 * v2 - 2.f * c * z) / (R2 * R2 * R2) + 6.f * c * z * v2 / (R2 * R2 * R2 * R2 * R2);
}

InfluencePair soil_influence_factors(const KernelConstants& k, float top, float bottom, float b,
                                     float z, float a, float H) {
    return {shaft_factor(k, top, bottom, b, z, a), shaft_factor(k, top, bottom, b, H, a)};
}

InfluencePair influence_factor_integral(const KernelConstants& k, float c, float rhoA, float rhoB,
                                        float z, float a, float H) {
    return {ring_factor(k, c, rhoA, rhoB, z, a), ring_factor(k, c, rhoA, rhoB, H, a)};
}

}  // namespace piles
