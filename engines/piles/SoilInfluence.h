#pragma once
// Influence factors of the single-pile settlement engine (module_nembra): the elastic solution
// for a vertical point load inside a semi-infinite solid (Mindlin), integrated in closed form
// over the depth of a shaft element or the radius of a flat ring, and by a 50-point midpoint
// rule around the circle.
//
// The factors are single precision like every array of the engine, but the antiderivatives are
// evaluated in double: they are differences of large terms (2 z^2 v / r^2 at the angles nearest
// the field point), and in single precision a factor 29 m below a 2 m shaft element loses 12 %
// of its value, which shows as errors of a few per cent in the element stresses of a long pile.

namespace piles {

// Per-case constants of the kernel, from Poisson's ratio of the soil.
struct KernelConstants {
    double nu = 0.0;
    double a34 = 0.0;     // 3 - 4 nu
    double ratio = 0.0;   // (1 + nu) / (1 - nu)
    double b5 = 0.0;      // 5 - 12 nu + 8 nu^2
    double c8 = 0.0;      // 8 (1 - nu)^2
    double d4 = 0.0;      // 4 (1 - nu)
    double common = 0.0;  // (1 + nu) / (1 - nu) / 200: the kernel factor times the angular rule
};

KernelConstants make_kernel_constants(float nu);

// Single-precision pi, as the engine uses it everywhere.
inline constexpr float kPiSingle = 3.14159265f;

// Kernel K of a unit vertical point load at depth c seen at depth z, horizontal distance r
// (the vertical displacement is (1 + nu) / (8 pi E (1 - nu)) times K).
double point_load_kernel(const KernelConstants& k, double c, double z, double r);

struct InfluencePair {
    float f1 = 0.f;  // field point at its own depth
    float f2 = 0.f;  // field point moved to the depth H of the underlying layer
};

// Shaft element: a cylinder of radius b loaded by a unit shear stress between depths top and
// bottom; field point at depth z and radius a.
InfluencePair soil_influence_factors(const KernelConstants& k, float top, float bottom, float b,
                                     float z, float a, float H);

// Flat ring at depth c between radii rhoA (first) and rhoB (second) loaded by a unit pressure;
// field point at depth z and radius a. With rhoA the outer radius the factors are positive.
InfluencePair influence_factor_integral(const KernelConstants& k, float c, float rhoA, float rhoB,
                                        float z, float a, float H);

}  // namespace piles
