#pragma once
// The consolidation engine's input (the ".kzt" file), record by record, as read and checked.
// Units: m (altitudes increase upwards), kN/m3, kPa, m2/s, s.

#include <string>
#include <vector>

namespace lumarel {

// Capacities of the engine's tables.
inline constexpr int kMaxLayers = 10;
inline constexpr int kMaxSubLayers = 20;
inline constexpr int kMaxMaterials = 20;
inline constexpr int kMaxListedSubLayers = 16;
inline constexpr int kMaxTimesPerCase = 10;
inline constexpr int kMaxTimeSteps = 1000;  // time steps of one load case (a guard: none are stored)

struct Material {
    double unitWeight = 0.0;  // kN/m3
    double voidRatio = 0.0;   // initial void ratio e0
    double cc = 0.0;          // compression index
    double cs = 0.0;          // recompression (swelling) index
    double cv = 0.0;          // m2/s, normally consolidated
    double cvs = 0.0;         // m2/s, overconsolidated
};

struct SubLayerRecord {
    double bottomAltitude = 0.0;   // m
    int material = 0;              // 1-based material number
    double preconsolidation = 0.0; // kPa; 0.001 or less: the initial effective stress
};

// A compressible layer: boundary K is the top of sub-layer K, boundary NSC+1 the bottom of the last one.
struct LayerRecord {
    int upperBoundary = 0;
    int lowerBoundary = 0;
    int drainedFaces = 2;  // 1: impervious bottom
};

// One row of a load case of code 1 or 6, for one sub-layer.
struct StressRow {
    bool given = false;  // false when the record for this sub-layer was missing or rejected
    double p0 = 0.0;     // initial effective stress, kPa
    double pp = 0.0;     // preconsolidation pressure, kPa
    double pf = 0.0;     // code 1: final effective stress; code 6: increase due to the fill, kPa
};

struct LoadCase {
    int codeAsRead = 1;  // as written in the file
    int code = 1;        // as computed: an invalid code is computed as code 1
    std::vector<double> times;  // end of each period, s from the start of the case
    std::vector<StressRow> rows;  // codes 1 and 6: one per sub-layer from the top
    double newWaterTable = 0.0;   // code 2
    // Codes 3 to 5: the fill.
    double newGround = 0.0;        // new altitude of the ground surface
    double thicknessChange = 0.0;  // added (+) or removed (-)
    double fillUnitWeight = 0.0;
    double width = 0.0;     // strip width (4) or circle diameter (5)
    double distance = 0.0;  // 4: from the strip's centre line; 5: from the centre / radius (-1: factors given)
    int buoyancy = 0;       // 1: the fill's influence factors drive the buoyancy correction
    std::vector<double> influenceFactors;  // code 5 with given factors, one per sub-layer
    // Faults found in this case's records; listed with the case, the run goes on but ends in failure.
    std::vector<std::string> errors;
};

struct ConsolidationInput {
    std::string title;
    int layerCount = 0;      // NCOUCH
    int subLayerCount = 0;   // NSC
    int materialCount = 0;   // NMAT
    double groundAltitude = 0.0;
    double waterTable = 0.0;
    double waterUnitWeight = 9.81;
    int listedCount = 0;     // NPRINT
    std::vector<SubLayerRecord> subLayers;  // NSC, from the top
    std::vector<LayerRecord> layers;        // NCOUCH, from the top
    std::vector<Material> materials;        // NMAT
    std::vector<int> listedSubLayers;       // 1-based sub-layer numbers
    std::vector<LoadCase> cases;
};

}  // namespace lumarel
