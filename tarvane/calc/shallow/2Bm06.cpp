/*
 * Turns a depth into a two-segment linear factor, measured from the footing base.
 */
#include "tarvane/calc/shallow/2Bm06.h"

C2Bm06::~C2Bm06() = default;

double C2Bm06::Evaluate(double x, bool* pDansDomaine)
{
    *pDansDomaine = false;
    const double d = m_fondation.dProfondeurBase;
    if (x < d || x > d + 2.0 * m_dB)
        return 0.0;
    *pDansDomaine = true;
    const double z = x - d;
    const double demi = m_dB / 2.0;
    if (z <= demi)
        return 0.6 * z / demi;
    // The fall spans 2B - B/2 = 1.5B: with B = 2, z = 2.5 gives 0.3.
    return 0.6 - 0.6 * (z - demi) / (1.5 * m_dB);
}
