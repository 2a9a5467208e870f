#pragma once

#include <string>

class CFeuilleResultatTassPieux;
struct PileCurveStatus;

// The pile settlement sheet's table for the results file: a header of the shown optional profiles' titles
// and the six profiles (Eb, tau_l, tau, load taken, load remaining, displacement), then one line per row of
// a rigid inclusion, or per depth of a single pile when there is no row; every cell followed by a tab,
// numbers in the C locale ("%10.10g"), lines ended by a line feed. A single pile whose curve was not
// computed has no profile to write: one line says so and why (PileCurveNotComputedText).
std::string PileSettlementCurvesText(const CFeuilleResultatTassPieux& feuille);

// What the page, the results file and the export tables say of a load-settlement curve that was not
// computed: that it was not, and why (the load the head would need to sink past the largest displacement
// searched, or a search that did not meet the load), with the load, the last displacement tried and the
// load the soil mobilised there. Empty for a curve that was computed.
std::string PileCurveNotComputedText(const PileCurveStatus& status);
// The reason alone, for a page that has said that the curve was not computed.
std::string PileCurveNotComputedReason(const PileCurveStatus& status);
