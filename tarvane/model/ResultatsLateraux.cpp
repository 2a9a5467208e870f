/*
 * Keeps the parallel per-case lists of the lateral results at matching lengths, so one case index
 * is valid in all of them. The outer Resize passes the load-case count to both direction blocks
 * and the soil-displacement count to the third.
 */
#include "tarvane/model/ResultatsLateraux.h"

void CBlocResultatsLateraux::Resize(std::size_t n)
{
    vvProfondeur.resize(n);
    vvEffortTranchant.resize(n);
    vvMoment.resize(n);
    vvDeplacement.resize(n);
    vvRotation.resize(n);
    vvModuleReaction.resize(n);
    vvPressionUltime.resize(n);
    vvReaction.resize(n);
    vvnPlastification.resize(n);
    vTriplets1.resize(n, {0.0, 0.0, 0.0});
    vTriplets2.resize(n, {0.0, 0.0, 0.0});
    vCouples.resize(n, {0.0, 0.0});
    vnIndicateur.resize(n, 0);
    vvValeurs.resize(n);
}

void CResultatsLateraux::Resize(int loadCases, int soilDisplacementCases)
{
    // A negative count becomes 0 before the cast; -1 cast directly would request an enormous size.
    const std::size_t n = loadCases > 0 ? static_cast<std::size_t>(loadCases) : 0;
    const std::size_t m = soilDisplacementCases > 0 ? static_cast<std::size_t>(soilDisplacementCases) : 0;
    vTorseurs.resize(n);
    blocX.Resize(n);
    blocY.Resize(n);
    blocDeplacementSol.Resize(m);
    vTriplets1.resize(n, {0.0, 0.0, 0.0});
    vTriplets2.resize(n, {0.0, 0.0, 0.0});
    vCouples.resize(n, {0.0, 0.0});
    vValeurs1.resize(n, 0.0);
    vValeurs2.resize(n, 0.0);
    vValeurs3.resize(n, 0.0);
    vvDeplacementNorme.resize(n);
}
