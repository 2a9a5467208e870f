#pragma once
// Where the settlement methods of an SPT footing give no settlement for a load case.
//
// Each method has a range: Burland-Burbidge and Alpan need a mean blow count Nm above 0,
// Terzaghi-Peck one above 3 (its divisor Nm - 3), Peck-Bazaraa a corrected blow count Cn Nm above 0;
// the water correction Cw of the last two has no value without effective stress at its depth, and
// neither have they then. Outside its range a method leaves not-a-number in the record, which the
// pages and the tables show as "-" (no figure for that case). Inside its range a value that is not a
// number is one the calculation failed to give, which a run never presents as a result.
//
//   if (SptSettlementNotGiven(r, SptSettlementMethod::TerzaghiPeck, i)) ... // "-", not a failure

#include "tarvane/model/FeuilleResultat.h"

#include <cmath>
#include <cstddef>
#include <vector>

enum class SptSettlementMethod { Burland, TerzaghiPeck, PeckBazaraa, Alpan };

namespace spt_range_detail {

inline bool NoNumberAt(const std::vector<double>& values, std::size_t i)
{
    return i < values.size() && std::isnan(values[i]);
}

inline double ValueOr0(const std::vector<double>& values, std::size_t i)
{
    return i < values.size() ? values[i] : 0.0;
}

} // namespace spt_range_detail

// The settlement list of a method in the record (cm per load case).
inline const std::vector<double>& SptSettlements(const CFeuilleResultat& r, SptSettlementMethod method)
{
    switch (method) {
    case SptSettlementMethod::Burland: return r.vTassBurland;
    case SptSettlementMethod::TerzaghiPeck: return r.vTassTerzaghiPeck;
    case SptSettlementMethod::PeckBazaraa: return r.vTassPeckBazaraa;
    case SptSettlementMethod::Alpan: return r.vTassAlpan;
    }
    return r.vTassBurland;
}

// Whether load case i is outside the method's range (see above).
inline bool SptSettlementOutsideRange(const CFeuilleResultat& r, SptSettlementMethod method, std::size_t i)
{
    using namespace spt_range_detail;
    const double nm = ValueOr0(r.vNMoyenBurland, i);
    const bool noWaterCorrection = NoNumberAt(r.vCwTerzaghiPeck, i);
    switch (method) {
    case SptSettlementMethod::Burland:
    case SptSettlementMethod::Alpan: return !(nm > 0.0);
    case SptSettlementMethod::TerzaghiPeck: return !(nm > 3.0) || noWaterCorrection;
    case SptSettlementMethod::PeckBazaraa: return !(ValueOr0(r.vCnPeckBazaraa, i) * nm > 0.0) || noWaterCorrection;
    }
    return false;
}

// Whether the record gives no settlement of the method for load case i because the case is outside the
// method's range: not-a-number there and nowhere else is "no figure".
inline bool SptSettlementNotGiven(const CFeuilleResultat& r, SptSettlementMethod method, std::size_t i)
{
    return spt_range_detail::NoNumberAt(SptSettlements(r, method), i) && SptSettlementOutsideRange(r, method, i);
}

// The water correction Cw has no value where there is no effective stress at its depth: not-a-number
// there is "no figure" (the correction gives no other).
inline bool SptWaterCorrectionNotGiven(const CFeuilleResultat& r, std::size_t i)
{
    return spt_range_detail::NoNumberAt(r.vCwTerzaghiPeck, i);
}
