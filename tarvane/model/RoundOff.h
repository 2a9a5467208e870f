#pragma once
// Round-off left by a computation is not a result. In a symmetric pile group, for instance, the lateral
// displacement across the symmetry plane comes out as 1e-17 m instead of 0, and pages, notes and export
// would print "-6.85e-17 mm", "-0" or a moment curve scaled in 1e-15.
//
// The rule, one quantity at a time (the values of one table, matrix, profile or chart): a value whose
// magnitude is below 1e-9 of the largest finite magnitude of the quantity, or below 1e-12 when every
// value is, is 0. Negative zeros become 0. Infinite and undefined values are left as they are.

#include <initializer_list>
#include <vector>

// Applies the rule to one quantity whose values lie in several places: every element of every list
// given, and every single value given (null pointers are skipped).
void ZeroRoundOff(std::initializer_list<std::vector<double>*> lists, std::initializer_list<double*> values = {});
// The same for a quantity held as rows (a matrix, or per-pile lists).
void ZeroRoundOff(std::initializer_list<std::vector<std::vector<double>>*> rows);
