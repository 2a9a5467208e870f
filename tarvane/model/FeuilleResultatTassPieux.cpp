/*
 * Empties or sizes the lists behind the pile settlement sheet, leaving its page position, page
 * flags and result pointer as they were.
 */
#include "tarvane/model/FeuilleResultatTassPieux.h"

void CFeuilleResultatTassPieux::Clear()
{
    depths.clear();
    extraProfile1 = {};
    extraProfile2 = {};
    extraProfile3 = {};
    pileModulus.clear();
    limitFriction.clear();
    mobilisedFriction.clear();
    forceTaken.clear();
    forceRemaining.clear();
    displacement.clear();
    depthsBySounding.clear();
    extraProfile1BySounding.clear();
    extraProfile2BySounding.clear();
    extraProfile3BySounding.clear();
    pileModulusBySounding.clear();
    limitFrictionBySounding.clear();
    mobilisedFrictionBySounding.clear();
    forceTakenBySounding.clear();
    forceRemainingBySounding.clear();
    displacementBySounding.clear();
    curveStatus = {};
    curveStatusBySounding.clear();
    inclusionRows.clear();
    inclusionFootingRows.clear();
    inclusionFootingPileRows.clear();
}

void CFeuilleResultatTassPieux::ResizeProfiles(std::size_t n)
{
    // Using assign overwrites values of an earlier run even when n is unchanged; titles and shown
    // flags of the optional profiles stay.
    for (auto* v : {&depths, &extraProfile1.values, &extraProfile2.values, &pileModulus, &limitFriction,
                    &mobilisedFriction, &forceTaken, &forceRemaining, &displacement})
        v->assign(n, 0.0);
    // The third profile ends up empty, not n zeros, so it cannot be indexed by depth.
    extraProfile3.values.clear();
    curveStatus = {};
}
