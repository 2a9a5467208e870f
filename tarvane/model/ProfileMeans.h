#pragma once

#include <limits>
#include <span>
#include <vector>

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

// The running integral of a profile from its first point, made once for a caller that takes many
// means of one profile (the sixteen layers of every pass of the raft curves): Mean then costs two
// look-ups in a table of depth cells instead of a walk over the points of [a, b]. It gives the mean of
// ComputeProfileMeanBetweenDepths without options (the same polyline, extrapolation above the first
// point, extension below the last, top outputs), the trapezoids summed in another order, so to a few
// units of the last place. Only for depths that strictly increase (Usable() says so): equal depths
// need the point-by-point reading.
class ProfileRunningIntegral {
public:
    ProfileRunningIntegral() = default;
    ProfileRunningIntegral(std::span<const double> depths, std::span<const double> values, int count);

    bool Usable() const { return usable_; }
    // The depth of the last point (-infinity without points).
    double LastDepth() const { return last_; }
    double Mean(double a, double b, bool& topExtrapolated, double& topValue) const;

private:
    long FirstNotBelow(double x) const;

    std::vector<double> depths_;
    std::vector<double> values_;
    std::vector<double> running_; // running_[k]: the integral from the first point to point k
    // The depths from the first to the last point cut into equal cells: cells_[q] is the first point
    // not above the top of cell q, where the search for a depth in that cell starts.
    std::vector<long> cells_;
    double cellsPerMetre_ = 0.0;
    double last_ = -std::numeric_limits<double>::infinity();
    bool usable_ = false;
};

// The same trapezoid sum, not divided by b - a.
double ComputeProfileIntegralBetweenDepths(std::span<const double> depths, std::span<const double> values,
                                           int count, double a, double b, bool logMean, bool& topExtrapolated,
                                           double& topValue, bool weighted, CFoncteur* weight, bool fineSteps);
