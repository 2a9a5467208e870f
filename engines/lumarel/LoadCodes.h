#pragma once
// The change of effective stress that each load case brings to the soil column, by its code:
// 1 specified stresses, 2 change of the water table, 3 infinite fill, 4 fill strip,
// 5 circular fill zone, 6 stress increase of a trapezoidal fill.

#include "engines/lumarel/ConsolidationInput.h"
#include "engines/lumarel/SoilColumn.h"

#include <vector>

namespace lumarel {

// Vertical load of a fill `thicknessChange` thick (negative: removed) placed on a ground surface at
// `ground`: the part above the water table weighs its unit weight, the part below its buoyant weight.
double FillLoad(double ground, double thicknessChange, double waterTable, double fillUnitWeight,
                double waterUnitWeight);

// The thickness a fill case (codes 3 to 5) adds on a ground surface at `ground` (negative: removes):
// the thickness change given, unless it is under 0.1 mm, which counts as none given; then the new
// ground altitude less the ground. m.
bool GivesThicknessChange(double thicknessChange);
double FillThicknessChange(double ground, double newGround, double thicknessChange);

// Boussinesq influence factor under a uniform strip load of width b, at horizontal distance x from
// its centre line and depth z: (delta + sin(delta) cos(2 alpha1 + delta)) / pi.
double StripInfluence(double width, double distance, double depth);

// Influence factor under the centre of a uniformly loaded circle of diameter d at depth z:
// 1 - 1 / (1 + (d / 2z)^2)^1.5.
double CircleCentreInfluence(double diameter, double depth);

// Influence factor under the edge of a uniformly loaded circle (piecewise-linear fit in u = 2z/d,
// 0.5 at the surface, never negative).
double CircleEdgeInfluence(double diameter, double depth);

struct StressChange {
    double oldWaterTable = 0.0, newWaterTable = 0.0;
    std::vector<double> waterTableChange;  // code 2: change of effective stress of each sub-layer, kPa
    double oldGround = 0.0, newGround = 0.0, thicknessChange = 0.0;  // codes 3 to 5
    double fillLoad = 0.0;  // codes 3 to 5, kPa
};

// Applies the case's stress change to the column: sets the final stresses (and, for code 1 and for
// a code 6 that is the first case, the initial stresses and preconsolidation pressures), the
// influence factors of the buoyancy correction, the water table and the ground surface.
StressChange ApplyLoadCase(SoilColumn& column, const LoadCase& loadCase);

}  // namespace lumarel
