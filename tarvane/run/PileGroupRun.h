#pragma once
// The runs of a pile group under a rigid cap (structure 5) and of a single laterally loaded pile
// (structure 6), which the calculation command runs in place of a computation object.
//
//   if (!RunPileGroupCalculation(host, projectFile)) ... // the failing step has shown its message
//   text += LateralPileResultsText();                    // the results file of a single pile
//
// Both take the current pile-group sounding (store kind 10) and its imposed values. The group is
// iterated by the stiffness method until the head forces settle or the configured passes run out; a
// group stopped with cases still moving is marked on the record (bGroupeNonConverge) and the cases
// are named in a warning. A single pile's lateral analysis whose engine gave no table leaves those
// cases empty: they are named in a warning and marked (CResultatsLateraux::vbSansResultat), never
// presented as computed.

#include <filesystem>
#include <string>
#include <vector>

#include "tarvane/model/Torseur.h"

class CalculationRunHost;
class CGroupePieux;
class LateralEngine;
class CFeuilleResultat;
class CResultatsLateraux;

// The pile-group sequence: preparation of the piles' soundings, the depth check, the capacities, the
// start estimate, the iteration and the note pages. False after the message of the failing step.
bool RunPileGroupCalculation(CalculationRunHost& host, const std::filesystem::path& projectFile);

// Sets to 0 the round-off in the results of every load case of a pile group (stiffness tables and
// matrix, head and cap displacements and rotations, head forces and moments, profiles and their
// extremes, each a quantity of its own); the depth of an extreme of zeros becomes undefined ("-").
void ZeroPileGroupRoundOff(CFeuilleResultat& record);

// The same for a single laterally loaded pile: per load case the profiles of both directions with
// their extremes (and the resultant displacement), per soil-displacement case its own; the depth of
// an extreme of zeros becomes undefined ("-"). `loads` (one per load case, as the cases are typed):
// a direction that carries none of them has its response zeroed where it is round-off of the other
// direction's.
void ZeroLateralPileRoundOff(CResultatsLateraux& lateral, const std::vector<CTorseur>& loads = {});

// The single laterally loaded pile: the lateral analysis of every case, the top values of the
// sounding, the note pages, then per load case the axial design values and settlement of the pile.
// False when the depth check was cancelled or the sounding stops above the toe. `engine` null: the
// in-process lateral-pile engine.
bool RunLateralPileCalculation(CalculationRunHost& host, const std::filesystem::path& projectFile,
                               LateralEngine* engine = nullptr);

// Start estimate of the head torsors of load case `torsor` shared equally among the group's piles,
// turned into the axes of each pile (first angle a, second angle b, their cosines and sines to 4
// decimals).
std::vector<CTorseur> GroupStartEstimate(const CGroupePieux& group, const CTorseur& torsor);

// The single pile's block of the results file (line ends "\n"): per load case its line and the
// profiles along X and Y, then per soil-displacement case its name and profile.
std::string LateralPileResultsText();
