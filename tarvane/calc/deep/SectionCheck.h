#pragma once

#include <string>

class CFondationProf;

// The section of a pile or of an inclusion as the calculations divide by it: its length, its width at
// the head and at the toe, and the area and perimeter its formulas give there must be greater than zero
// (a new project's pile has no width; a formula that divides by zero gives no section). The first that
// is not is shown in a warning that names the window, the field and the value (text 45205); false then.
bool CheckDeepSection(const CFondationProf& element, const std::string& window);

// A value that must be greater than zero, with the same warning when it is not.
bool CheckPositive(double value, const std::string& window, const std::string& field);
