#pragma once

#include <utility>
#include <vector>

class CFondationProf;
class CModeCote;

// Edits of the pile's Young modulus by depth, as the modulus window makes them, without Qt. A level
// is typed and shown as a depth or, in elevation mode, as an elevation; the table always stores bottom
// depths (m below the natural ground) sorted by increasing depth, as the calculation reads it.

// The level a row shows for a stored bottom depth.
double ShownModulusLevel(const CModeCote& mode, double depth);

// Adds a layer typed as a level and its modulus E (MPa): 0, or text 10100 when a layer already ends
// at that depth (nothing added).
int AddModulusLayer(CFondationProf& pile, const CModeCote& mode, double level, double modulus);

// A grid edit: column 0 the level, column 1 E. A row outside the table changes nothing. The table is
// sorted again when the window closes with OK.
void EditModulusCell(CFondationProf& pile, const CModeCote& mode, int row, int column, double value);

// Deletes the rows named by the selected ranges (first and last row, inclusive); a row named by two
// ranges is deleted once.
void DeleteModulusRows(CFondationProf& pile, const std::vector<std::pair<int, int>>& ranges);

// OK: the switch and the table sorted by increasing depth.
void FinishModulusTable(CFondationProf& pile, bool byDepth);
