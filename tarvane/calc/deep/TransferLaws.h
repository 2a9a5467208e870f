#pragma once

#include <cstddef>

#include <vector>

// Load-transfer (t-z) laws of Frank and Zhao (NF P 94-262 Annex L), trilinear: with first slope k, limit q,
// breakpoints w1 = q / (2k) and w2 = 3q / k, the stress is k w up to w1, (k/5) w + 2q/5 up to w2 (q/2 at w1,
// q at w2), then the plateau q. Each law returns the mobilised stress and gives out the branch it used as
// stress = k w + c (pSlope k, pIntercept c) and the two breakpoints. E in kPa, B in m, w in m, q in kPa.

// Tip law, k = 11 E / B; a negative displacement mobilises nothing (slope k, intercept 0 reported).
double EvaluateTipTransferLaw(double w, double q, double E, double B, double* pIntercept, double* pSlope, double* pW1,
                              double* pW2);
// Tip law by soil (NF P 94-262): k = 11 E / B in fine soils, 4.8 E / B in granular soils.
double EvaluateTipTransferLawBySoil(double w, double q, double E, double B, bool bFineSoil, double* pIntercept,
                                    double* pSlope, double* pW1, double* pW2);
// Shaft law (NF P 94-262): k = 2 E / B in fine soils, 0.8 E / B in granular soils; the same curve mirrored
// for a negative displacement (negative skin friction, plateau -q).
double EvaluateShaftTransferLaw(double w, double q, double E, double B, bool bFineSoil, double* pIntercept,
                                double* pSlope, double* pW1, double* pW2);
// Shaft law of Fascicule 62 and DTU 13.2: k = 2.5 E, no width, no soil distinction; a negative displacement
// reports no friction but keeps the slope k through zero.
double EvaluateFixedShaftTransferLaw(double w, double q, double E, double* pIntercept, double* pSlope, double* pW1,
                                     double* pW2);

// The limit friction of a node from a (depth, qs MPa) profile, kPa: -1 below the profile, the first value
// at or above its top, else linear between the last point at or above z and the next one.
double ProfileFrictionAt(const std::vector<double>& d, const std::vector<double>& qs, double z);

// The same friction at a run of depths, walking on from the point the last depth stopped at: nodes that
// go down the profile cost one walk over it; a depth above the one before starts again from the top.
// The profile is not to change during the walk.
class ProfileFrictionWalk {
public:
    ProfileFrictionWalk(const std::vector<double>& d, const std::vector<double>& qs) : d_(d), qs_(qs) {}
    double At(double z);

private:
    const std::vector<double>& d_;
    const std::vector<double>& qs_;
    std::size_t k_ = 0;
    double last_ = 0.0;
    bool walking_ = false;
};
