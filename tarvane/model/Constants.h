#pragma once

// Constants shared by the computations.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

// Unit weight of water (kN/m3), used by every effective-stress computation.
inline constexpr double GAMMA_W = 10.0;
