/*
 * Interpolates on two straight segments meeting at m_dIzp, reporting every x as in range.
 */
#include "tarvane/calc/shallow/2Bm06ameliore.h"

C2Bm06ameliore::~C2Bm06ameliore() = default;

double C2Bm06ameliore::Evaluate(double x, bool* pDansDomaine)
{
    *pDansDomaine = true;
    if (x <= m_dZp)
        return (m_dIzp - m_dIz0) * (x - m_dZ0) / (m_dZp - m_dZ0) + m_dIz0;
    // Falls to zero at m_dZb.
    return m_dIzp - m_dIzp / (m_dZb - m_dZp) * (x - m_dZp);
}
