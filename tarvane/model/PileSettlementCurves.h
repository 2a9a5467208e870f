#pragma once

#include <string>

class CFeuilleResultatTassPieux;

// The pile settlement sheet's table for the results file: a header of the shown optional profiles' titles
// and the six profiles (Eb, tau_l, tau, load taken, load remaining, displacement), then one line per row of
// a rigid inclusion, or per depth of a single pile when there is no row; every cell followed by a tab,
// numbers in the C locale ("%10.10g"), lines ended by a line feed.
std::string PileSettlementCurvesText(const CFeuilleResultatTassPieux& feuille);
