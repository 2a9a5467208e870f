#pragma once
// The methods of stone columns as the calculation configuration chooses them (the bearing method in the
// mode's standard code, the settlement method in its settlement code), and whether each gives a result
// for the columns' placement. The series and the probabilistic approach read the same results.
//
// Bearing: COPREC-SOFFONS (6) gives the allowable pressure of the improved soil under a footing, FHWA (7)
// the composite allowable pressure under a footing or a raft, Priebe (8) the stress in the columns under
// a raft. Settlement: Priebe (7), ME (8) and FHWA (9) under either, the stiffness method (10) under a
// footing only.

#include <string>

class CFeuilleResultat;
class CProjet;

// The extent of Priebe's chart of small column groups (settlement ratio against the depth ratio z/D):
// its curves run from 1 to 1600 columns.
constexpr int kPriebeChartColumns = 1600;

enum class ColumnBearing { None, Priebe, TreatedGround };

ColumnBearing ColumnBearingOf(int standard, bool underFooting);
// The bearing result of the method in kPa, the unit of the pages: the allowable pressure of the treated
// ground (computed in MPa) of COPREC-SOFFONS and FHWA, Priebe's stress in the columns (computed in kPa);
// 0 for a method without a result for the columns' placement.
double ColumnBearingKPa(const CFeuilleResultat& r, int standard, bool underFooting);
bool ColumnSettlementComputed(int settlementMethod, bool underFooting);

// Whether the run of the project gives Priebe's settlement of stone columns under a footing as one of
// its results, and so whether columns its group chart does not cover leave a result out (which the run
// then says): a single calculation shows it under its display flag ("bTassColPressioSemPriebe"); a
// series and the probabilistic approach give the curves of their one settlement method (code 7).
bool PriebeFootingSettlementCounts(const CProjet& project);

// Priebe's settlement under a footing whose columns its group chart does not cover: "hors abaque" with
// the depth ratio reached and the chart's range for the count (or the count, when the chart has no
// curve for it), in the output language; empty when the chart covers them.
std::string PriebeOutsideChartText(const CFeuilleResultat& r, int columnCount);
