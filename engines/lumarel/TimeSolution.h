#pragma once
// Settlement against time: one-dimensional consolidation of each compressible layer by a
// Crank-Nicolson finite-difference scheme on the sub-layer boundaries, with the soil's state
// (stresses, void ratio, thickness) updated after every step.

#include "engines/lumarel/SoilColumn.h"

#include <vector>

namespace lumarel {

struct TimeRow {
    double time = 0.0;        // s since the start of the case
    double settlement = 0.0;  // m since the start of the case
};

// Excess pore pressure and effective stress of the listed sub-layers at a requested time.
struct ListedState {
    double time = 0.0;
    std::vector<double> excessPressure;   // kPa, mean of the sub-layer's two boundary nodes
    std::vector<double> effectiveStress;  // kPa
};

enum class TimeStatus {
    Ok,
    TooManySteps,      // more than kMaxTimeSteps steps in the case
    ZeroPermeability,  // a sub-layer with no consolidation coefficient or compressibility
    InvalidState,      // a stress, a thickness or 1 + e no longer positive, or a pressure not finite
};

struct TimeSolution {
    TimeStatus status = TimeStatus::Ok;
    int subLayer = 0;   // 1-based sub-layer of ZeroPermeability or InvalidState
    int stepCount = 0;
    std::vector<TimeRow> rows;            // one per requested time, in order
    std::vector<ListedState> listed;      // one per requested time, when sub-layers are listed
};

// Times: the end of each period, s from the start of the case (non-negative, non-decreasing).
// Each sub-layer's deltaP (final minus initial stress) is the initial excess pore pressure.
TimeSolution SolveSettlementAgainstTime(SoilColumn& column, const std::vector<double>& times,
                                        const std::vector<int>& listedSubLayers);

}  // namespace lumarel
