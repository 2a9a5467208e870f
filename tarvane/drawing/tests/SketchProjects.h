#pragma once

// Projects for the sketch tests: one builder per mode, empty or filled, so the tests and the smoke
// matrix draw the same data.

#include "tarvane/model/Projet.h"

namespace sketchtest {

// Loads the French texts (or those of TARVANE_TEST_LANGUAGE) from Lang/ beside the test program (once).
void LoadTexts();

// Sets the mode of a project: module 0 shallow / 1 deep, test kind, foundation kind.
void SetMode(CProjet& p, int module, int testKind, int foundationKind);

// A sounding of `points` points from depth `first`, 1 m apart, with pl growing from 0.5 and EM = 10 pl,
// alpha 0.5, category 1, column 5 = 2 pl, column 6 = 1.2, in store kind `kind` (made current).
void AddSounding(CProjet& p, int kind, int points, double first = 1.0);

// Fills every record a sketch reads with plausible data: footing, embankment, pile, stone columns,
// inclusion, a pile group of `piles` piles, an oedometric set, imposed values, water table.
void FillStructures(CProjet& p, int piles = 4);

} // namespace sketchtest
