/*
 * Sizes both point lists and nNbPoints alike, a negative count giving an empty curve.
 */
#include "tarvane/model/Courbe.h"

CCourbe::CCourbe(int n)
{
    if (n < 0)
        n = 0;
    vPoints.assign(static_cast<std::size_t>(n), CPointReel());
    vnUtilise.assign(static_cast<std::size_t>(n), 1);
    nNbPoints = n;
}
