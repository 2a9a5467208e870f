#pragma once

#include <limits>
#include <span>
#include <vector>

// The inverses of a modulus column of a sounding (0 for a modulus <= 0) and their running integral from
// the first point, made once for the raft curves, whose passes take the harmonic means of Em and alpha
// over the sixteen layers of B/2 under the base thousands of times.
//
// A mean over [a, b] reads the inverses as a polyline through the points, extrapolated above the first
// point along the first two and extended below the last by its value (the mean of
// ComputeProfileMeanBetweenDepths, summed from the running integral: the same numbers as
// ProfileRunningIntegral::Mean, to the last bit). The means of the consecutive layers of a pass are
// taken together: each bound between two layers is placed and interpolated once, and the divisions of
// the layers do not wait on one another.
//
// Only for depths that strictly increase (Usable() says so): equal depths need the point-by-point reading.
class LayerInverses {
public:
    LayerInverses() = default;
    LayerInverses(std::span<const double> depths, std::span<const double> moduli, int count);

    bool Usable() const { return usable_; }
    // The depth of the last point (-infinity without points).
    double LastDepth() const { return last_; }

    // The largest number of layers Means takes at once.
    static constexpr int kMaxLayers = 16;

    // The mean of the inverses over each layer [bounds[m], bounds[m + 1]], m < layers (at most
    // kMaxLayers), into means[m]; 0 for a layer upside down, empty or starting below the last point.
    // A layer starting above the first point sets topExtrapolated[m] and topValue[m] (the inverse
    // extrapolated at its top); neither is written for the other layers.
    void Means(const double* bounds, int layers, double* means, bool* topExtrapolated, double* topValue) const;

    // The mean over the one layer [a, b], as Means.
    double Mean(double a, double b, bool& topExtrapolated, double& topValue) const;

private:
    long FirstNotBelow(double x) const;

    std::vector<double> depths_;
    std::vector<double> values_;  // the inverses
    std::vector<double> running_; // running_[k]: the integral from the first point to point k
    // The depths from the first to the last point cut into equal cells: cells_[q] is the first point
    // not above the top of cell q, where the search for a depth in that cell starts.
    std::vector<long> cells_;
    double cellsPerMetre_ = 0.0;
    double last_ = -std::numeric_limits<double>::infinity();
    bool usable_ = false;
};
