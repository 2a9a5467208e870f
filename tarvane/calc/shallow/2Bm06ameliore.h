#pragma once

#include "tarvane/model/Foncteur.h"

// Strain-influence factor Iz of the modified diagram: Iz0 at z0 rising linearly to Izp at zp, then
// falling linearly to 0 at zb (and below zb into negative values: the callers stop at zb).
class C2Bm06ameliore : public CFoncteur {
public:
    C2Bm06ameliore(double dIz0, double dIzp, double dZp, double dZ0, double dZb)
        : m_dIz0(dIz0), m_dIzp(dIzp), m_dZp(dZp), m_dZ0(dZ0), m_dZb(dZb) {}
    ~C2Bm06ameliore() override;
    double Evaluate(double x, bool* pDansDomaine) override;

private:
    double m_dIz0;
    double m_dIzp;
    double m_dZp;
    double m_dZ0;
    double m_dZb;
};
