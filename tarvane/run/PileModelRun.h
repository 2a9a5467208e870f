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

// Step 2: the load-settlement run on every sounding and the combined values. The load-settlement
// computation of a pile joins this step as it lands; until then the per-sounding lists are sized and
// left without settlement (the head settlement is not marked as computed).
bool CombinePileSoundingResults(CCalculFondProf& calcul, CProjet& project);
