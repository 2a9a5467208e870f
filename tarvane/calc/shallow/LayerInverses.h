#pragma once

#include <span>
#include <vector>

#include "tarvane/model/PointValues.h"
#include "tarvane/model/ProfileMeans.h"

// The inverses of the two modulus columns of a sounding, Em and alpha read as a modulus (0 for a value
// <= 0), and their running integrals from the first point, made once for the raft curves, whose passes
// take the harmonic means of Em and alpha over the sixteen layers of B/2 under the base thousands of
// times.
//
// A mean over [a, b] reads the inverses as a polyline through the points, extrapolated above the first
// point along the first two and extended below the last by its value (the mean of
// ComputeProfileMeanBetweenDepths, summed from the running integral: the same numbers as
// ProfileRunningIntegral::Mean, to the last bit). The means of the consecutive layers of a pass are
// taken together and for both columns at once: the columns share their depths, so each bound is placed
// once for the layer it closes, the one it opens and both columns, and the arithmetic of the two columns
// runs side by side (each column's numbers as it would have alone: the operations are the same, lane
// by lane).
//
// Only for depths that strictly increase (Usable() says so): equal depths need the point-by-point reading.
class LayerInverses {
public:
    // One number of each column: [0] Em, [1] alpha.
    using Pair = double __attribute__((vector_size(16)));

    LayerInverses() = default;
    // Without an alpha column (alpha uniform), the second column repeats the first.
    LayerInverses(std::span<const double> depths, std::span<const double> moduli, std::span<const double> alphas,
                  int count);
    // The same on the columns of a sounding (alphas null when alpha is uniform), which must outlive the
    // profile: making it reads nothing, and each mean reads the points it reaches, those from the first
    // point to the one below its deepest bound (the running integrals start at the first point), so
    // that a recorder of the sounding's reads (SoundingReads) sees what the layers read, not all of it.
    LayerInverses(std::span<const double> depths, const PointValues& moduli, const PointValues* alphas, int count);

    bool Usable() const { return cells_.Usable(); }
    // The depth of the last point (-infinity without points).
    double LastDepth() const { return cells_.Last(); }

    // The largest number of layers Means takes at once.
    static constexpr int kMaxLayers = 16;

    // The mean of the inverses over each layer [bounds[m], bounds[m + 1]], m < layers (at most
    // kMaxLayers), into means[m]; 0 for a layer upside down, empty or starting below the last point.
    // A layer starting above the first point sets topExtrapolated[m] and topValue[m] (the inverses
    // extrapolated at its top); neither is written for the other layers.
    void Means(const double* bounds, int layers, Pair* means, bool* topExtrapolated, Pair* topValue) const;

    // The mean of column `column` over the one layer [a, b], as Means.
    double Mean(int column, double a, double b, bool& topExtrapolated, double& topValue) const;

private:
    DepthCells cells_;
    const PointValues* sources_[2] = {}; // the columns the inverses were made of, when given as such
    std::vector<Pair> values_;  // the inverses
    std::vector<Pair> running_; // running_[k]: the integrals from the first point to point k
};
