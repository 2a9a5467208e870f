#include "engines/lumarel/LoadCodes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumarel {

double FillLoad(double ground, double thicknessChange, double waterTable, double fillUnitWeight,
                double waterUnitWeight) {
    // Splitting the added (or removed) slice at the water table covers both directions; for an
    // addition across the water table this is gf (ZTN + DH - ZN) + (gf - gw)(ZN - ZTN).
    const double lower = std::min(ground, ground + thicknessChange);
    const double upper = std::max(ground, ground + thicknessChange);
    const double dry = std::max(0.0, upper - std::max(lower, waterTable));
    const double submerged = std::max(0.0, std::min(upper, waterTable) - lower);
    const double load = fillUnitWeight * dry + (fillUnitWeight - waterUnitWeight) * submerged;
    return thicknessChange < 0.0 ? -load : load;
}

bool GivesThicknessChange(double thicknessChange) { return std::fabs(thicknessChange) >= 1e-4; }

double FillThicknessChange(double ground, double newGround, double thicknessChange) {
    return GivesThicknessChange(thicknessChange) ? thicknessChange : newGround - ground;
}

double StripInfluence(double width, double distance, double depth) {
    // atan2 keeps the limit at the surface (z -> 0+): 1 under the strip, 0 beside it.
    const double alpha1 = std::atan2(distance - width / 2.0, depth);
    const double alpha2 = std::atan2(distance + width / 2.0, depth);
    const double delta = alpha2 - alpha1;
    return (delta + std::sin(delta) * std::cos(2.0 * alpha1 + delta)) / std::numbers::pi;
}

double CircleCentreInfluence(double diameter, double depth) {
    if (depth <= 0.0) return 1.0;
    const double ratio = diameter / (2.0 * depth);
    return 1.0 - 1.0 / std::pow(1.0 + ratio * ratio, 1.5);
}

double CircleEdgeInfluence(double diameter, double depth) {
    const double u = 2.0 * std::max(depth, 0.0) / diameter;
    double influence;
    if (u <= 1.8)
        influence = 0.5 - 0.165 * u;
    else if (u <= 3.6)
        influence = 0.32 - 0.065 * u;
    else if (u <= 6.0)
        influence = 0.16 - 0.02 * u;
    else
        influence = 0.07 - 0.005 * u;
    return std::max(influence, 0.0);
}

namespace {

void ApplySpecifiedStresses(SoilColumn& column, const LoadCase& loadCase) {
    const bool increase = loadCase.code == 6;
    // A trapezoidal fill adds its stress increase to the state the preceding cases left, as the
    // fills of codes 3 to 5 do: its records' initial stresses and preconsolidation pressures (the
    // soil's own, as the program computes them) stand only for a column no case has loaded yet.
    // Taken after an earlier case they would start the consolidation again from the soil's own
    // weight, and a second fill would settle the first one over again.
    const bool onPreviousState = increase && column.loaded;
    // The record of the first sub-layer speaks for the whole column: a preconsolidation pressure (or a
    // final stress of code 1) that is not positive there means that none is given, and every
    // sub-layer then takes its initial stress instead. The increase of a fill (code 6) is always
    // given: one of 0 at the top (a fill that adds nothing there, or far away) is no load, not the
    // weight of the soil over again.
    const bool firstGiven = !loadCase.rows.empty() && loadCase.rows[0].given;
    const bool ppNotGiven = firstGiven && !(loadCase.rows[0].pp > 0.0);
    const bool pfNotGiven = !increase && firstGiven && !(loadCase.rows[0].pf > 0.0);
    for (std::size_t k = 0; k < column.subLayers.size(); ++k) {
        SubLayerState& s = column.subLayers[k];
        const double previousFinal = s.pf;
        if (k < loadCase.rows.size() && loadCase.rows[k].given) {
            const StressRow& row = loadCase.rows[k];
            if (!onPreviousState) {
                s.p0 = row.p0;
                // A preconsolidation pressure of 0.001 or less is no value: the sub-layer's initial stress.
                s.pp = ppNotGiven || row.pp <= 0.001 ? row.p0 : row.pp;
            }
            const double pf = pfNotGiven ? row.p0 : row.pf;
            s.pf = increase ? previousFinal + pf : pf;
        } else {
            // A rejected or missing row leaves the sub-layer as it was, without a new load.
            s.pf = increase ? previousFinal : s.p0;
        }
    }
}

void ApplyWaterTableChange(SoilColumn& column, const LoadCase& loadCase, StressChange& change) {
    change.oldWaterTable = column.waterTable;
    change.newWaterTable = loadCase.newWaterTable;
    const std::vector<double> before = column.OverburdenStresses(column.waterTable);
    const std::vector<double> after = column.OverburdenStresses(loadCase.newWaterTable);
    // Fill between the top of the soil and the ground surface that leaves the water (positive) or
    // goes under it (negative) gains or loses the water's unit weight.
    auto dryFill = [&](double level) {
        if (column.groundSurface <= column.top) return 0.0;
        return column.groundSurface - std::clamp(level, column.top, column.groundSurface);
    };
    const double fillChange =
        column.waterUnitWeight * (dryFill(loadCase.newWaterTable) - dryFill(column.waterTable));
    change.waterTableChange.resize(column.subLayers.size());
    for (std::size_t k = 0; k < column.subLayers.size(); ++k) {
        const double delta = after[k] - before[k] + fillChange;
        change.waterTableChange[k] = delta;
        column.subLayers[k].pf += delta;
    }
    column.waterTable = loadCase.newWaterTable;
}

void ApplyFill(SoilColumn& column, const LoadCase& loadCase, StressChange& change) {
    const double ground = column.groundSurface;
    const double thickness = FillThicknessChange(ground, loadCase.newGround, loadCase.thicknessChange);
    change.oldGround = ground;
    change.thicknessChange = thickness;
    change.newGround = ground + thickness;
    const double q = FillLoad(ground, thickness, column.waterTable, loadCase.fillUnitWeight,
                              column.waterUnitWeight);
    change.fillLoad = q;
    const bool givenFactors = loadCase.code == 5 && loadCase.distance < -0.999;
    const bool circleCentre = loadCase.code == 5 && !givenFactors && std::fabs(loadCase.distance) < 1e-4;
    for (std::size_t k = 0; k < column.subLayers.size(); ++k) {
        SubLayerState& s = column.subLayers[k];
        const double z = ground - s.centre;  // depth of the centre below the former ground surface
        double influence = 1.0;
        bool drivesBuoyancy = false;
        if (loadCase.code == 4) {
            influence = StripInfluence(loadCase.width, loadCase.distance, z);
            drivesBuoyancy = loadCase.buoyancy == 1;
        } else if (loadCase.code == 5) {
            if (givenFactors) {
                influence = k < loadCase.influenceFactors.size() ? loadCase.influenceFactors[k] : 0.0;
                drivesBuoyancy = true;
            } else if (circleCentre) {
                influence = CircleCentreInfluence(loadCase.width, z);
                drivesBuoyancy = true;
            } else {
                influence = CircleEdgeInfluence(loadCase.width, z);
                drivesBuoyancy = loadCase.buoyancy == 1;
            }
        }
        s.pf += q * influence;
        if (drivesBuoyancy) s.influence = influence;
    }
    column.groundSurface = change.newGround;
}

}  // namespace

StressChange ApplyLoadCase(SoilColumn& column, const LoadCase& loadCase) {
    StressChange change;
    switch (loadCase.code) {
    case 2:
        ApplyWaterTableChange(column, loadCase, change);
        break;
    case 3:
    case 4:
    case 5:
        ApplyFill(column, loadCase, change);
        break;
    default:
        ApplySpecifiedStresses(column, loadCase);
        break;
    }
    column.loaded = true;
    return change;
}

}  // namespace lumarel
