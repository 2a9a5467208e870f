#pragma once

#include <span>

class CFoncteur;

// Mean of a depth profile (depths in m, increasing, one value per depth) over [a, b], read as a
// polyline through its points and extended downwards by its last value. Under logMean the values are
// replaced by their log10 before any interpolation (the result is then the mean of the logs).
// When a lies above the first point the value there is extrapolated along the first two points:
// topExtrapolated is set and topValue receives that value (10^v under logMean); neither is written
// otherwise. With weighted, each value is multiplied by weight->Evaluate at its depth; with fineSteps
// each stretch is integrated in steps of 5 mm. The point count is limited to the lengths of both
// sequences. Returns 0 when a >= b, without points, or when a lies below the last point.
double ComputeProfileMeanBetweenDepths(std::span<const double> depths, std::span<const double> values, int count,
                                       double a, double b, bool logMean, bool& topExtrapolated, double& topValue,
                                       bool weighted, CFoncteur* weight, bool fineSteps);

// The mean of 1 / v over [a, b], a value v <= 0 counting as 0 (the harmonic means of moduli),
// as ComputeProfileMeanBetweenDepths of the list of inverses, without building that list. The
// depths must not decrease (a sounding's points): they are searched by halving.
double ComputeProfileMeanOfInverses(std::span<const double> depths, std::span<const double> values, int count,
                                    double a, double b, bool& topExtrapolated, double& topValue);

// The same mean with the inverses given (inverses[i] = 1 / values[i], 0 for a value <= 0), for a
// caller that takes many means of one profile: the same result to the last bit.
double ComputeProfileMeanOfGivenInverses(std::span<const double> depths, std::span<const double> inverses, int count,
                                         double a, double b, bool& topExtrapolated, double& topValue);

// The same trapezoid sum, not divided by b - a.
double ComputeProfileIntegralBetweenDepths(std::span<const double> depths, std::span<const double> values,
                                           int count, double a, double b, bool logMean, bool& topExtrapolated,
                                           double& topValue, bool weighted, CFoncteur* weight, bool fineSteps);
