#pragma once

#include <cstddef>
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
// each stretch is integrated in steps of 5 mm, and a stretch too long to walk so (beyond 50 km, or
// where 5 mm no longer moves the depth) makes the mean NaN. The point count is limited to the lengths of both
// sequences. Returns 0 when a >= b, without points, or when a lies below the last point.
double ComputeProfileMeanBetweenDepths(std::span<const double> depths, std::span<const double> values, int count,
                                       double a, double b, bool logMean, bool& topExtrapolated, double& topValue,
                                       bool weighted, CFoncteur* weight, bool fineSteps);

// The mean of 1 / v over [a, b], a value v <= 0 counting as 0 (the harmonic means of moduli),
// as ComputeProfileMeanBetweenDepths of the list of inverses, without building that list. The
// depths must not decrease (a sounding's points): they are searched by halving.
double ComputeProfileMeanOfInverses(std::span<const double> depths, std::span<const double> values, int count,
                                    double a, double b, bool& topExtrapolated, double& topValue);

// The first points of a profile whose depths strictly increase, cut into equal cells from the first to
// the last point, so that the first point not above a depth is found in a step or two instead of a walk
// or a halving over the points (for callers that place thousands of depths on one profile).
class DepthCells {
public:
    DepthCells() = default;
    // The first `n` depths (n at most depths.size()); usable with one point at least, strictly increasing.
    DepthCells(std::span<const double> depths, std::size_t n);

    bool Usable() const { return usable_; }
    const std::vector<double>& Depths() const { return depths_; }
    // The depth of the last point (-infinity unless usable).
    double Last() const { return last_; }
    // The first point not above x: 0 for x at or above the first point, the point count below the last.
    // Only when usable.
    long FirstNotBelow(double x) const;

private:
    std::vector<double> depths_;
    // cells_[q] is the first point not above the top of cell q, where the search for a depth in that
    // cell starts.
    std::vector<long> cells_;
    double cellsPerMetre_ = 0.0;
    double last_ = -std::numeric_limits<double>::infinity();
    bool usable_ = false;
};

// The running integral of a profile from its first point, made once for a caller that takes many
// means of one profile: Mean then costs two look-ups in a table of depth cells instead of a walk over
// the points of [a, b]. It gives the mean of ComputeProfileMeanBetweenDepths without options (the same
// polyline, extrapolation above the first point, extension below the last, top outputs), the
// trapezoids summed in another order, so to a few units of the last place. Only for depths that
// strictly increase (Usable() says so): equal depths need the point-by-point reading.
class ProfileRunningIntegral {
public:
    ProfileRunningIntegral() = default;
    ProfileRunningIntegral(std::span<const double> depths, std::span<const double> values, int count);

    bool Usable() const { return cells_.Usable(); }
    // The depth of the last point (-infinity without points).
    double LastDepth() const { return cells_.Last(); }
    double Mean(double a, double b, bool& topExtrapolated, double& topValue) const;

private:
    DepthCells cells_;
    std::vector<double> values_;
    std::vector<double> running_; // running_[k]: the integral from the first point to point k
};

// The same trapezoid sum, not divided by b - a.
double ComputeProfileIntegralBetweenDepths(std::span<const double> depths, std::span<const double> values,
                                           int count, double a, double b, bool logMean, bool& topExtrapolated,
                                           double& topValue, bool weighted, CFoncteur* weight, bool fineSteps);

// The means of one profile over [a, b] for one top a and many bottoms b, each the very number
// ComputeProfileMeanBetweenDepths gives without options: the trapezoids from a down to every point
// are summed once, in the order that function sums them, so a mean costs a search and a last
// trapezoid instead of a walk over the points of [a, b]. Depths that decrease somewhere are read
// point by point, as that function reads them. The profile is copied.
class ProfileMeanFromTop {
public:
    ProfileMeanFromTop(std::span<const double> depths, std::span<const double> values, int count, double a);
    double Mean(double b) const;

private:
    std::vector<double> depths_;
    std::vector<double> values_;
    double a_ = 0.0;
    bool increasing_ = true;
    bool usable_ = false;     // a point at or below a
    bool aboveFirst_ = false; // a above the first point: its value extrapolated
    double va_ = 0.0;         // the value at a
    long start_ = 0;          // the first point strictly below a
    std::vector<double> sums_; // sums_[k - start_]: the sum from a down to point k
};
