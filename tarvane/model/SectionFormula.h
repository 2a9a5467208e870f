#pragma once

#include <string>

// Evaluates a section formula in the variables B and L (m), such as the default area "pi*(B/2)^2" or
// perimeter "pi*B". Blanks are removed first; "pi" is known. Returns false, with result 0, when the
// formula cannot be parsed or does not give a finite number (a division by zero, for example).
bool EvaluateSectionFormula(const std::string& formula, double B, double L, double& result);
