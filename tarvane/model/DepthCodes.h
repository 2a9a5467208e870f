#pragma once

#include <vector>

class CValPressio;

// The per-interval code (a formation or soil code stored as a double) in force at depth z: the code
// of the last point whose depth is <= z, the first point's code above it, 0 for z < 0 or no point.
int GetSoundingCodeAtDepth(double z, const CValPressio& sounding); // codes in vValeur4
int GetCodeAtDepth(double& z, const std::vector<double>& depths, const std::vector<double>& codes);

// A code stored as a double (a soil category, a formation, a predominant character, a pile type of
// the older project files: an index into a list of the standard) as the lists are looked up with
// it: its integer part. A value read from a file or typed may be anything: one that is not finite or
// lies beyond +-1e6, far outside every list, is no code (-1), which every lookup refuses as it
// refuses any value past the end of its list (and no int has to hold it).
int StoredCode(double value);
