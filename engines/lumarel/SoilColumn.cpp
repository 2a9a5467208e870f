/*
 * Builds the sub-layer states by walking down from the ground altitude, each bottom serving as the
 * top of the next, then derives the starting stresses from the soil's own weight. The stress sum
 * reads bottoms and unit weights, so the geometry loop must finish first.
 */
#include "engines/lumarel/SoilColumn.h"

#include <algorithm>

namespace lumarel {

SoilColumn::SoilColumn(const ConsolidationInput& input)
    : top(input.groundAltitude), groundSurface(input.groundAltitude), waterTable(input.waterTable),
      waterUnitWeight(input.waterUnitWeight) {
    subLayers.resize(input.subLayers.size());
    double above = input.groundAltitude;
    for (std::size_t k = 0; k < subLayers.size(); ++k) {
        const SubLayerRecord& record = input.subLayers[k];
        SubLayerState& s = subLayers[k];
        s.bottom = record.bottomAltitude;
        s.thickness = above - record.bottomAltitude;
        s.centre = record.bottomAltitude + s.thickness / 2.0;
        above = record.bottomAltitude;
        s.material = record.material;
        // Material numbers count from 1 and must lie within the materials list; no check is made
        // here.
        const Material& m = input.materials[static_cast<std::size_t>(record.material - 1)];
        s.unitWeight = m.unitWeight;
        s.voidRatio = m.voidRatio;
        s.cc = m.cc;
        s.cs = m.cs;
        s.cv = m.cv;
        s.cvs = m.cvs;
        s.pp = record.preconsolidation;
        s.influence = 1.0;
    }
    for (const LayerRecord& record : input.layers)
        layers.push_back({record.upperBoundary, record.lowerBoundary, record.drainedFaces});

    const std::vector<double> stresses = OverburdenStresses(waterTable);
    for (std::size_t k = 0; k < subLayers.size(); ++k) {
        SubLayerState& s = subLayers[k];
        s.p0 = stresses[k];
        // A value this small counts as none given; taking p0 makes the sub-layer normally
        // consolidated from the start.
        if (s.pp <= 0.001) s.pp = s.p0;
        s.pf = s.p0;
    }
}

std::vector<double> SoilColumn::OverburdenStresses(double waterLevel) const {
    const double level = std::min(waterLevel, top);
    // Weight of the soil between altitudes `upper` > `lower` of unit weight gamma.
    auto weight = [&](double upper, double lower, double gamma) {
        // With upper 10, lower 6, level 9, gamma 20 and water at 10, 1 m dry and 3 m submerged
        // give 20 + 30 = 50.
        const double dry = std::max(0.0, upper - std::max(lower, level));
        const double submerged = std::max(0.0, std::min(upper, level) - lower);
        return gamma * dry + (gamma - waterUnitWeight) * submerged;
    };
    std::vector<double> stresses(subLayers.size());
    double atBottomOfAbove = 0.0;
    double upper = top;
    for (std::size_t k = 0; k < subLayers.size(); ++k) {
        const SubLayerState& s = subLayers[k];
        const double centre = s.bottom + (upper - s.bottom) / 2.0;
        // Each half is weighed separately because the water table may cut through the sub-layer,
        // making the halves unequal.
        stresses[k] = atBottomOfAbove + weight(upper, centre, s.unitWeight);
        atBottomOfAbove = stresses[k] + weight(centre, s.bottom, s.unitWeight);
        upper = s.bottom;
    }
    return stresses;
}

void SoilColumn::UpdateAltitudes() {
    double upper = top;
    for (SubLayerState& s : subLayers) {
        // Thickness rules here: thinning one sub-layer raises every one beneath it, while the top
        // stays fixed.
        s.bottom = upper - s.thickness;
        s.centre = s.bottom + s.thickness / 2.0;
        upper = s.bottom;
    }
}

}  // namespace lumarel
