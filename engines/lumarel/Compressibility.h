#pragma once
// Oedometric compressibility on the e - log10(p') line: recompression index below the
// preconsolidation pressure, compression index above it.

namespace lumarel {

// Decrease of the void ratio when the effective stress goes from `from` to `to` (kPa, both > 0):
// positive on loading, negative on unloading (always along the recompression line). Loading past
// the preconsolidation pressure follows the compression line from it and the recompression line
// between it and `from`, also when it lies below `from`. When `from` lies within 1e-4 kPa of the
// preconsolidation pressure the whole range follows the compression line.
double VoidRatioDecrease(double from, double to, double preconsolidation, double cc, double cs);

// Settlement of a sub-layer of thickness h and void ratio e whose void ratio decreases by de.
inline double SettlementOf(double de, double e, double h) { return de / (1.0 + e) * h; }

}  // namespace lumarel
