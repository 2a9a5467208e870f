#pragma once
// The state of the soil column that the load cases change one after the other: geometry,
// soil properties and effective stresses of every sub-layer, ground surface and water table.

#include "engines/lumarel/ConsolidationInput.h"

#include <vector>

namespace lumarel {

struct SubLayerState {
    double bottom = 0.0;     // altitude of the bottom, m
    double thickness = 0.0;  // m
    double centre = 0.0;     // altitude of the centre, m
    int material = 0;        // 1-based
    double unitWeight = 0.0, voidRatio = 0.0, cc = 0.0, cs = 0.0, cv = 0.0, cvs = 0.0;
    double p0 = 0.0;  // current vertical effective stress at the centre, kPa
    double pp = 0.0;  // preconsolidation pressure, kPa
    double pf = 0.0;  // final effective stress aimed at by the current case, kPa
    double deltaP = 0.0;     // pf - p0 when the time computation starts, kPa
    double influence = 1.0;  // share of the fill load felt by the sub-layer (buoyancy correction)

    // A sub-layer is normally consolidated once its effective stress has reached the preconsolidation.
    bool NormallyConsolidated() const { return pp <= p0; }
    double ConsolidationCoefficient() const { return NormallyConsolidated() ? cv : cvs; }
};

struct Layer {
    int upperBoundary = 1;  // node of its top: the top of sub-layer upperBoundary
    int lowerBoundary = 2;  // node of its bottom
    int drainedFaces = 2;
    int FirstSubLayer() const { return upperBoundary - 1; }  // 0-based
    int SubLayerCount() const { return lowerBoundary - upperBoundary; }
};

class SoilColumn {
public:
    // Geometry from the input (altitudes must decrease downwards), material properties copied
    // to the sub-layers, initial effective stresses and the defaults of the preconsolidation.
    explicit SoilColumn(const ConsolidationInput& input);

    std::vector<SubLayerState> subLayers;
    std::vector<Layer> layers;
    double top = 0.0;            // Z(0): top of the compressible soil, m
    double groundSurface = 0.0;  // ZTN: top of any fill, m
    double waterTable = 0.0;     // m
    double waterUnitWeight = 9.81;
    // Set once a load case has been applied: from then on the stresses are those the cases left.
    bool loaded = false;

    // Effective stress at every sub-layer's centre under the soil's own weight with the water at
    // `waterLevel` (taken no higher than the top of the soil): above the water a sub-layer weighs
    // its unit weight per metre, below it its buoyant unit weight.
    std::vector<double> OverburdenStresses(double waterLevel) const;

    // Bottom and centre altitudes from the top and the thicknesses.
    void UpdateAltitudes();
};

}  // namespace lumarel
