#pragma once
// The soil under the head of a single laterally loaded pile or under a pile group's cap, as the piles'
// pressuremeter sounding (store kind 10) names it by the formation of its points: what the windows
// preselect as "Sol Cohérent (Zc = 2.B)" or "Sol Frottant (Zc = 4.B)" until the user has chosen.
//
//   if (std::optional<bool> cohesive = CohesiveFormationAt(project, depth)) preselect(*cohesive);

#include <optional>

#include "tarvane/model/Projet.h"

// True for a clay or a silt (the cohesive soils of Zc = 2 B), false for a sand or a gravel (the
// frictional soils of Zc = 4 B), at `depth` (m below the natural ground): the formation of the deepest
// point of the current kind-10 sounding at or above it (of its first point above the first). Nothing
// for another formation (chalk, marl, rock), a standard whose sounding names no formation, or a
// sounding without points.
std::optional<bool> CohesiveFormationAt(const CProjet& project, double depth);

// What the windows preselect while the user has not chosen (a Cancel of the window puts the stored
// choice back): a pile group without piles yet takes the soil under its cap, a single pile whose lateral
// data were never given (no inertia, no modulus) the soil under its head. Anything else keeps its choice.
void PreselectSoilUnderCap(CProjet& project);
void PreselectSoilUnderHead(CProjet& project);
