/*
 * Sums the sub-layers' settlements from the top down, leaving each one's stress increase in the
 * column, and stops at the first unusable stress.
 */
#include "engines/lumarel/FinalSettlement.h"

#include "engines/lumarel/Compressibility.h"

namespace lumarel {

FinalSettlementResult ComputeFinalSettlement(SoilColumn& column) {
    FinalSettlementResult result;
    result.settlements.resize(column.subLayers.size(), 0.0);
    for (std::size_t k = 0; k < column.subLayers.size(); ++k) {
        SubLayerState& s = column.subLayers[k];
        // The logarithm of the stress ratio needs two positive stresses.
        if (!(s.p0 > 0.0) || !(s.pf > 0.0)) {
            // NaN ends here too, since the tests are negated; total and deltaP already include the
            // sub-layers above.
            result.valid = false;
            result.badSubLayer = static_cast<int>(k) + 1;
            return result;
        }
        const double de = VoidRatioDecrease(s.p0, s.pf, s.pp, s.cc, s.cs);
        result.settlements[k] = SettlementOf(de, s.voidRatio, s.thickness);
        result.total += result.settlements[k];
        s.deltaP = s.pf - s.p0;
    }
    return result;
}

}  // namespace lumarel
