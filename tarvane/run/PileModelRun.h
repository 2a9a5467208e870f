#pragma once
// The pile-model method of NF P 94-262 (Annex D): the single pile is computed on each sounding of the
// site as if it stood there; the characteristic resistances come from the mean and the smallest of the
// per-sounding resistances divided by the correlation factors xi3 and xi4 of the number of soundings,
// reduced for the investigated site area S.
//
//   if (RunPileCalculationPerSounding(pile, CurrentProject()) && CombinePileSoundingResults(pile, CurrentProject()))
//       ... // g_FeuilleResultat holds the per-sounding results and the combination
//
// Both steps compute on copies of each sounding and its imposed values; they leave the current
// sounding of the kind at the last one, as the data sketch then shows it, and the head load computed
// for the settlement run in the project's pile (unless the user gave it).

class CCalculFondProf;
class CProjet;

// Whether the mode of the current project is the pile-model one: deep module, single pile, modelling
// by pile model, NF P 94-262, pressuremeter or static penetrometer data.
bool IsPileModelMode();

// Correlation factors of NF P 94-262 by the number of soundings (n >= 1).
struct CorrelationFactors {
    double xi3 = 1.40;
    double xi4 = 1.40;
};
CorrelationFactors CorrelationFactorsForSoundings(int n);

// xi' = 1 + (xi - 1) sqrt(S / 2500), for a site area S >= 0 (m2).
double ReducedCorrelationFactor(double xi, double siteArea);

// Step 1: the pile capacity on every sounding of the kind of the test, then the characteristic and
// design values and the head load of the settlement run. False when a capacity step failed (it showed
// its message), there is no sounding, or the site area is negative (message shown).
bool RunPileCalculationPerSounding(CCalculFondProf& calcul, CProjet& project);

// Negative skin friction on a pile within a group from that of the pile alone (a), of the group (b) and
// the load of the soil cell around the pile (third): with c = min(third, b), a single row (arrangement
// 0) gives the end pile (2a + c)/3 and the current pile (a + 2c)/3; several rows (1) the corner pile
// (5a + 7c)/12, the edge pile (a + 5c)/6 and the inner pile c. Not in a group, or another arrangement:
// all zero.
struct GroupNegativeFriction {
    double g1 = 0.0; // end pile of a single row, corner pile of several rows
    double g2 = 0.0; // current pile of a single row, edge pile of several rows
    double g3 = 0.0; // inner pile of several rows
};
GroupNegativeFriction NegativeFrictionInGroup(double a, double b, double third, bool inGroup, int arrangement);

// Step 2: the load-settlement run on every sounding, each sounding's results, curves and settlement
// sheet profiles kept by its position, then the largest and mean values over the soundings: of the
// negative friction (alone, group, and the three group piles), and of the head settlement over the
// soundings whose load-settlement curve was completed (not a number, shown "-", when none was).
// False when a load-settlement run failed (it showed its message); the lists keep what was written.
bool CombinePileSoundingResults(CCalculFondProf& calcul, CProjet& project);
