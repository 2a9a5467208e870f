/*
 * Sizes a chart's curve list and count together, taking negative counts as zero.
 */
#include "tarvane/model/Graphique.h"

CGraphique::CGraphique(int n)
{
    if (n < 0)
        n = 0;
    vCourbes.assign(static_cast<std::size_t>(n), CCourbe(0));
    nNbCourbes = n;
}
