#pragma once
// Small studies built in memory for the engine's tests.

#include "engines/lumarel/ConsolidationInput.h"

#include <vector>

namespace lumarel::test {

// One layer of `count` equal sub-layers of one material between `ground` and `ground - depth`.
inline ConsolidationInput UniformLayer(int count, double ground, double depth, const Material& material,
                                       int drainedFaces = 2, double waterTable = 0.0) {
    ConsolidationInput input;
    input.title = "uniform layer";
    input.layerCount = 1;
    input.subLayerCount = count;
    input.materialCount = 1;
    input.groundAltitude = ground;
    input.waterTable = waterTable;
    input.waterUnitWeight = 10.0;
    input.materials = {material};
    for (int k = 1; k <= count; ++k)
        input.subLayers.push_back({ground - depth * k / count, 1, 0.0});
    input.layers = {{1, count + 1, drainedFaces}};
    return input;
}

// A load case of code 1 with the same stresses in every sub-layer.
inline LoadCase SpecifiedStresses(int count, double p0, double pp, double pf, std::vector<double> times) {
    LoadCase c;
    c.code = c.codeAsRead = 1;
    c.times = std::move(times);
    c.rows.assign(static_cast<std::size_t>(count), StressRow{true, p0, pp, pf});
    return c;
}

}  // namespace lumarel::test
