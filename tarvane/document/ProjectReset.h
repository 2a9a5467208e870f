#pragma once

class CProjet;

// Brings every record of a project back to its defaults, as for a new project and before a project
// file is read: the depth/elevation entry mode, one empty sounding in each of the eleven kinds, one
// empty oedometric sounding and one empty list in each of the four imposed-value lists (every current
// index 0, so that each names an existing element), then the records in the order the reset of the
// document gives: title block, footing, deep foundation, stone columns, general data, result record
// (with the settlement sheet's profiles and the result records of the last series), configuration
// and mode (test kind 6, none), embankment, probabilistic store, choice of result sheets, stone-column
// soil values and load, rigid inclusions, pile group. Nothing of the previous project stays but the
// module and what lives through the session (the sketch rectangles, the section values the formulas
// recompute).
void ResetProjectRecords(CProjet& project);
