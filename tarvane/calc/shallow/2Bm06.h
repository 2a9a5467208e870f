#pragma once

#include "tarvane/model/Fondation.h"
#include "tarvane/model/Foncteur.h"

// Strain-influence factor Iz of the 1970 diagram under a footing whose base lies at D: 0 at D, 0.6 at
// D + B/2, back to 0 at D + 2B; 0 and out of range outside [D, D + 2B].
class C2Bm06 : public CFoncteur {
public:
    C2Bm06(const CFondation& fondation, double dB) : m_fondation(fondation), m_dB(dB) {}
    ~C2Bm06() override;
    double Evaluate(double x, bool* pDansDomaine) override;

private:
    CFondation m_fondation; // only its base depth is read
    double m_dB;
};
