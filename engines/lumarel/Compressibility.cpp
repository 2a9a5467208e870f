#include "engines/lumarel/Compressibility.h"

#include <cmath>

namespace lumarel {

double VoidRatioDecrease(double from, double to, double preconsolidation, double cc, double cs) {
    if (to <= from || to <= preconsolidation) return cs * std::log10(to / from);
    // A preconsolidation pressure below the current stress (an underconsolidated soil) keeps the
    // split: the compression line from Pp and the recompression line between Pp and the stress.
    if (std::fabs(from - preconsolidation) <= 1e-4) return cc * std::log10(to / from);
    return cc * std::log10(to / preconsolidation) + cs * std::log10(preconsolidation / from);
}

}  // namespace lumarel
