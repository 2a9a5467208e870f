#pragma once
// Final (oedometric) settlement of every sub-layer under the case's final effective stresses.

#include "engines/lumarel/SoilColumn.h"

#include <vector>

namespace lumarel {

struct FinalSettlementResult {
    bool valid = true;
    int badSubLayer = 0;  // 1-based: a sub-layer whose initial or final effective stress is not positive
    std::vector<double> settlements;  // m, one per sub-layer from the top
    double total = 0.0;               // m
};

// s = (de / (1 + e)) H with de from the e - log p' line between p0 and pf; keeps pf - p0 in each
// sub-layer's deltaP for the time computation.
FinalSettlementResult ComputeFinalSettlement(SoilColumn& column);

}  // namespace lumarel
