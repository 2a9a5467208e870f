#include "engines/piles/SoilInfluence.h"

#include <array>
#include <cmath>

namespace piles {

namespace {

// cos of the 50 angle midpoints (2k - 1) pi / 100 over half a circle; the other half is the
// mirror image, which is why the sum is doubled (folded into KernelConstants::common).
const std::array<double, 50>& half_circle_cosines() {
    static const std::array<double, 50> table = [] {
        std::array<double, 50> t{};
        for (int k = 1; k <= 50; ++k)
            t[k - 1] = std::cos((2 * k - 1) * static_cast<double>(kPiSingle) / 100.0);
        return t;
    }();
    return table;
}

// Antiderivative in c of the kernel (Mindlin's solution for a vertical point load).
double shaft_antiderivative(const KernelConstants& k, double c, double z, double r2) {
    const double u = z - c;
    const double v = z + c;
    const double R1 = std::sqrt(r2 + u * u);
    const double R2 = std::sqrt(r2 + v * v);
    const double R23 = R2 * R2 * R2;
    return u / R1 - k.d4 * std::log(u + R1) + k.c8 * std::log(v + R2) +
           (2.0 * z * z * v / r2 - 4.0 * z - k.a34 * v) / R2 +
           (2.0 * z * r2 - 2.0 * z * z * v * v * v / r2) / R23;
}

// Antiderivative in rho of K * rho, the load point at radius rho and angle theta from the field
// point (J = a cos theta); t is the depth difference, possibly substituted.
double ring_antiderivative(const KernelConstants& k, double rho, double J, double a, double t, double s,
                          double c, double z) {
    const double x = rho - J;
    const double r2 = rho * rho - 2.0 * rho * J + a * a;
    const double R1 = std::sqrt(r2 + t * t);
    const double R2 = std::sqrt(r2 + s * s);
    const double U = t * t + a * a - J * J;
    const double O = s * s + a * a - J * J;
    const double R23 = R2 * R2 * R2;
    return k.a34 * (R1 + J * std::log(x + R1)) + k.b5 * (R2 + J * std::log(x + R2)) +
           t * t * (rho * J - t * t - a * a) / (U * R1) +
           (k.a34 * s * s - 2.0 * c * z) * (rho * J - s * s - a * a) / (O * R2) +
           6.0 * c * z * s * s *
               (J * x * (2.0 * x * x + 3.0 * O) / (3.0 * O * O * R23) - 1.0 / (3.0 * R23));
}

double shaft_factor(const KernelConstants& k, double top, double bottom, double b, double z, double a) {
    double sum = 0.0;
    for (const double cosTheta : half_circle_cosines()) {
        const double r2 = a * a + b * b - 2.0 * a * b * cosTheta;
        sum += shaft_antiderivative(k, bottom, z, r2) - shaft_antiderivative(k, top, z, r2);
    }
    return b * k.common * sum;
}

double ring_factor(const KernelConstants& k, double c, double rhoA, double rhoB, double z, double a) {
    // Two flat loads at the same depth as the field point would meet a singular kernel: the
    // depth difference is then taken as 0.01 (the depth sum is left as it is).
    const double t = (z == c) ? 0.01 : z - c;
    const double s = z + c;
    double sum = 0.0;
    for (const double cosTheta : half_circle_cosines()) {
        const double J = a * cosTheta;
        sum += ring_antiderivative(k, rhoA, J, a, t, s, c, z) -
               ring_antiderivative(k, rhoB, J, a, t, s, c, z);
    }
    return k.common * sum;
}

}  // namespace

KernelConstants make_kernel_constants(float nuSingle) {
    const double nu = nuSingle;
    KernelConstants k;
    k.nu = nu;
    k.a34 = 3.0 - 4.0 * nu;
    k.ratio = (1.0 + nu) / (1.0 - nu);
    k.b5 = 5.0 - 12.0 * nu + 8.0 * nu * nu;
    k.c8 = 8.0 * (1.0 - nu) * (1.0 - nu);
    k.d4 = 4.0 * (1.0 - nu);
    k.common = k.ratio / 200.0;
    return k;
}

double point_load_kernel(const KernelConstants& k, double c, double z, double r) {
    const double R1 = std::sqrt(r * r + (z - c) * (z - c));
    const double R2 = std::sqrt(r * r + (z + c) * (z + c));
    const double v2 = (z + c) * (z + c);
    return k.a34 / R1 + k.b5 / R2 + (z - c) * (z - c) / (R1 * R1 * R1) +
           (k.a34 * v2 - 2.0 * c * z) / (R2 * R2 * R2) + 6.0 * c * z * v2 / (R2 * R2 * R2 * R2 * R2);
}

InfluencePair soil_influence_factors(const KernelConstants& k, float top, float bottom, float b,
                                     float z, float a, float H) {
    return {static_cast<float>(shaft_factor(k, top, bottom, b, z, a)),
            static_cast<float>(shaft_factor(k, top, bottom, b, H, a))};
}

InfluencePair influence_factor_integral(const KernelConstants& k, float c, float rhoA, float rhoB,
                                        float z, float a, float H) {
    return {static_cast<float>(ring_factor(k, c, rhoA, rhoB, z, a)),
            static_cast<float>(ring_factor(k, c, rhoA, rhoB, H, a))};
}

}  // namespace piles
