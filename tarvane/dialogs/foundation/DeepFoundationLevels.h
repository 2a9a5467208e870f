#pragma once

#include "tarvane/dialogs/foundation/DeepFoundationControlStates.h"

#include <utility>

class CModeCote;
class CProjet;

// The levels of the depths page, without Qt. Levels are typed and shown as depths below the natural
// ground or, in elevation mode, as elevations; the pile stores depths, its head at the base depth
// minus the length. Under rigid inclusions the inclusion gets the same values.

// The head level typed: head depth and length change, the base stays.
void EnterHeadLevel(CProjet& project, const DeepFoundationMode& mode, const CModeCote& levels, double shown);

// The base level typed, the head level shown beside it: base depth and length, rounded to 4 decimals.
void EnterBaseLevel(CProjet& project, const DeepFoundationMode& mode, const CModeCote& levels, double shown,
                    double shownHead);

// The two fill values at opening with the head above the ground: the first point of the first
// sounding of the store the test kind uses; (0, 0) when there is none.
std::pair<double, double> FillValuesAtOpening(const CProjet& project, const DeepFoundationMode& mode);

// The two fill values when a new head level puts the head above the ground: those of the current
// pile sounding when it starts above the ground, else the defaults of the test kind.
std::pair<double, double> FillValuesOnHeadChange(const CProjet& project, const DeepFoundationMode& mode);
