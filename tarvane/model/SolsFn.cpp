/*
 * Keeps a stack of soil layers as cumulative bottom depths, from which a thickness is derived as
 * bottom minus the bottom above. The methods that edit the stack first repair the stored count,
 * and the reading ones work on a limited copy of it, so no index leaves the arrays. Changing or
 * deleting a layer therefore has to shift every deeper bottom.
 */
#include "tarvane/model/SolsFn.h"

CSolsFn::CSolsFn()
{
    Clear();
}

int CSolsFn::AddLayer(double thickness, double gamma, double kTanDelta)
{
    Repair();
    if (nNbCouches >= kMaxLayers)
        return -1;
    const int i = nNbCouches;
    dProfBas[i] = Top(i) + thickness;
    dGamma[i] = gamma;
    dKTanDelta[i] = kTanDelta;
    ++nNbCouches;
    return 0;
}

void CSolsFn::Clear()
{
    nNbCouches = 0;
    for (int i = 0; i < kMaxLayers; ++i) {
        dProfBas[i] = 0.0;
        dKTanDelta[i] = 0.0;
        dGamma[i] = 0.0;
    }
}

int CSolsFn::SetLayer(int i, double thickness, double gamma, double kTanDelta)
{
    Repair();
    if (i < 0 || i >= nNbCouches)
        return -1;
    dGamma[i] = gamma;
    dKTanDelta[i] = kTanDelta;
    // With bottoms 2, 5, 9, setting layer 1 from 3 to 4 gives a delta of 1 and bottoms 2, 6, 10.
    const double delta = thickness - (dProfBas[i] - Top(i));
    for (int j = i; j < nNbCouches; ++j)
        dProfBas[j] += delta;
    return 0;
}

int CSolsFn::GetLayer(int i, double& thickness, double& gamma, double& kTanDelta) const
{
    const int nNbCouchesValides = Count();
    if (i < 0 || i >= nNbCouchesValides)
        return -1;
    thickness = dProfBas[i] - Top(i);
    gamma = dGamma[i];
    kTanDelta = dKTanDelta[i];
    return 0;
}

int CSolsFn::FindLayerAtDepth(double z, int& index, double& gamma, double& kTanDelta) const
{
    const int nNbCouchesValides = Count();
    if (z < 0.0)
        return -1;
    for (int i = 0; i < nNbCouchesValides; ++i) {
        // A depth on a boundary belongs to the layer below it, so the bottom of the last layer is
        // already outside.
        if (Top(i) <= z && z < dProfBas[i]) {
            index = i;
            gamma = dGamma[i];
            kTanDelta = dKTanDelta[i];
            return 0;
        }
    }
    return -1;
}

int CSolsFn::DeleteLayer(int i)
{
    Repair();
    if (i < 0 || i >= nNbCouches)
        return -1;
    // Taken before the loop overwrites this bottom: deleting layer 1 from 2, 5, 9 removes 3 and
    // leaves 2, 6.
    const double removed = dProfBas[i] - Top(i);
    for (int j = i; j + 1 < nNbCouches; ++j) {
        dProfBas[j] = dProfBas[j + 1] - removed;
        dGamma[j] = dGamma[j + 1];
        dKTanDelta[j] = dKTanDelta[j + 1];
    }
    --nNbCouches;
    dProfBas[nNbCouches] = 0.0;
    dGamma[nNbCouches] = 0.0;
    dKTanDelta[nNbCouches] = 0.0;
    return 0;
}
