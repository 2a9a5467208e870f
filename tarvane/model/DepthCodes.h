#pragma once

#include <vector>

class CValPressio;

// The per-interval code (a formation or soil code stored as a double) in force at depth z: the code
// of the last point whose depth is <= z, the first point's code above it, 0 for z < 0 or no point.
int GetSoundingCodeAtDepth(double z, const CValPressio& sounding); // codes in vValeur4
int GetCodeAtDepth(double& z, const std::vector<double>& depths, const std::vector<double>& codes);
