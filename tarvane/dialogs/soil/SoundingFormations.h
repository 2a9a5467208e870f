#pragma once
// The formation below a sounding point: an index into the formation list of the standard, or a
// number the user typed. One list serves the entry combo, the list cells and the import, so that
// what the user chose is what the sounding stores and what the list shows back.
//
// Showing a formation never changes it: a stored index outside the list of the standard in force
// (a sounding entered under a standard with a longer list, a typed number) shows blank and stays.

#include <span>
#include <string>
#include <vector>

// The formation names of a standard: DTU 13.2 (5) the first list, Fascicule 62 (3) the second, any
// other standard (NF P 94-262, rigid inclusions) the third. lists holds the three lists in that
// order; a missing list gives an empty one.
const std::vector<std::string>& FormationList(int standard, std::span<const std::vector<std::string>> lists);
// The same from the interface-language lists.
const std::vector<std::string>& FormationList(int standard);

// The name shown for a stored formation: the list entry of its integer part, blank when it falls
// outside the list (negative, past the end, not a number).
std::string FormationShown(double stored, int standard, std::span<const std::vector<std::string>> lists);
std::string FormationShown(double stored, int standard);

// The position of a name in the list of the standard (exact, case-sensitive), -1 when none matches.
int FormationIndexOf(const std::string& name, int standard, std::span<const std::vector<std::string>> lists);
int FormationIndexOf(const std::string& name, int standard);

// The formation of the entry combo's text: a list name gives its position; otherwise the text is
// read as a number (decimal comma allowed) and kept when it is above 0. False for 0, a negative
// number or a text that is not a name: the caller shows message 10113 and adds nothing.
bool ReadTypedFormation(const std::string& text, int standard, std::span<const std::vector<std::string>> lists,
                        double& formation);
bool ReadTypedFormation(const std::string& text, int standard, double& formation);
