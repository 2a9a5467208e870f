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
//
// `steps` makes the bearing capacity alone, or what follows it on a record that already holds it: for
// runs that keep the bearing capacity of another run on the same data (the probabilistic approach,
// whose runs that move a value the bearing capacity does not read have it as the nominal run had it).
enum class FootingSteps { All, Bearing, AfterBearing };
bool RunFootingCalculation(CCalcul& calcul, CFeuilleResultat& resultat, const CFondation& fondation,
                           const CValPressio& sondage, const CDonneesGenerales& donnees, const CConfigSortie& config,
                           FootingSteps steps = FootingSteps::All);
