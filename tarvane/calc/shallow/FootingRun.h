#pragma once

class CCalcul;
class CConfigSortie;
class CDonneesGenerales;
class CFeuilleResultat;
class CFondation;
class CValPressio;

// Detailed calculation of a footing or raft with the chosen computation object: bearing capacity, then
// settlement, then, for a raft (bRadier) under NF P 94-262 (standard 10) on pressuremeter or static
// penetrometer data, the raft stiffness curves. Stops at the first entry operation that fails (it has
// shown its messages) and returns false; the imposed values handed to the computation are empty.
// The sounding is the caller's working copy, never the project's own.
bool RunFootingCalculation(CCalcul& calcul, CFeuilleResultat& resultat, const CFondation& fondation,
                           const CValPressio& sondage, const CDonneesGenerales& donnees, const CConfigSortie& config);
