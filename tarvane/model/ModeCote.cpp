/*
 * Turns typed levels into depths according to a flag kept for each input kind.
 */
#include "tarvane/model/ModeCote.h"

CModeCote::CModeCote()
{
    Reset();
}

double CModeCote::ToDepth(double x) const
{
    // With a reference of 100, a typed 97 gives depth 3.
    return IsElevationMode() ? dCoteReference - x : x;
}

bool CModeCote::IsElevationMode() const
{
    const auto it = mapEnCote.find(nTypeSaisie);
    return it != mapEnCote.end() && it->second;
}

void CModeCote::SetElevationMode(bool elevation, int kind)
{
    nTypeSaisie = kind;
    mapEnCote[kind] = elevation;
}

void CModeCote::Reset()
{
    for (int k = 0; k < kKindCount; ++k)
        SetElevationMode(false, k);
    // SetElevationMode also changes the current kind, so the loop leaves 11 current.
    nTypeSaisie = 0;
    dCoteReference = 0.0;
}
