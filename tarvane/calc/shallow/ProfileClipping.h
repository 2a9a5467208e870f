#pragma once

#include <vector>

// A depth profile (depths z, values v, same length, depths increasing) with every value above the cap
// brought down to it, a point inserted wherever the line between two points crosses the cap, and points
// that do not go deeper than the previous one removed: the mean of the clipped line is then that of the
// capped curve, not of the capped points alone. A profile with no value above the cap is left as it is.
void ClipProfile(std::vector<double>& z, std::vector<double>& v, double plafond);
