/*
 * Finds the code in force at a depth by scanning depths that must ascend, then turns the stored
 * double into an integer through StoredCode.
 */
#include "tarvane/model/DepthCodes.h"

#include <algorithm>
#include <cmath>

#include "tarvane/model/ValPressio.h"

namespace {

int CodeAt(double z, const std::vector<double>& depths, const std::vector<double>& codes, long count)
{
    // The shortest of the count and both lists bounds the scan, so neither list is read past its
    // end.
    count = std::min<long>({count, static_cast<long>(depths.size()), static_cast<long>(codes.size())});
    if (count <= 0 || z < 0.0)
        return 0;
    long j = 0;
    // With depths 0, 2 and 5, z = 2 stops at index 1: a boundary depth takes the code that starts
    // there.
    while (j + 1 < count && z >= depths[j + 1])
        ++j;
    return StoredCode(codes[j]);
}

} // namespace

int StoredCode(double value)
{
    // Tested before the cast, because converting a double that int cannot hold is undefined
    // behaviour.
    if (!std::isfinite(value) || std::fabs(value) > 1e6)
        return -1;
    return static_cast<int>(value);
}

int GetSoundingCodeAtDepth(double z, const CValPressio& sounding)
{
    return CodeAt(z, sounding.vProfondeur, sounding.vValeur4, sounding.nNbPoints);
}

int GetCodeAtDepth(double& z, const std::vector<double>& depths, const std::vector<double>& codes)
{
    return CodeAt(z, depths, codes, static_cast<long>(depths.size()));
}
