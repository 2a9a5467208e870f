#pragma once

#include <vector>

// One node of the oedometric profile under an embankment (from the top down). Interval i lies between
// node i and node i + 1; the last node has no interval. Per-point lists have one entry per result point
// of the configuration. Excess pore pressures are in percent of the embankment-alone increment at the
// centre. Suffixes: none embankment alone, Pre with preload, Sur with crest surcharge.
class CResultatsOedoRemblai
{
public:
    double dProfondeur = 0.0; // depth below the natural ground (m)
    int nCouche = 0;          // sounding layer of the node
    double dSigmaV0 = 0.0;    // initial vertical effective stress
    double dSigmaP = 0.0;     // preconsolidation stress
    bool bDrainant = false;   // the node drains: excess pore pressure held at 0
    std::vector<double> vDeltaSigma, vDeltaSigmaSur, vDeltaSigmaPre; // stress increment at the node
    std::vector<double> vDeltaE, vDeltaESur, vDeltaEPre;             // change of void ratio of interval i
    std::vector<double> vTassement, vTassementSur, vTassementPre;    // primary settlement of interval i (m)
    std::vector<double> vSurpression, vConsolidation, vSurpressionNouvelle;
    std::vector<double> vSurpressionPre, vConsolidationPre, vSurpressionNouvellePre;
    std::vector<double> vSurpressionSur, vConsolidationSur, vSurpressionNouvelleSur;
    // Per result point and result time: secondary settlement of interval i.
    std::vector<std::vector<double>> vvTassementSecondaire, vvTassementSecondaireSur, vvTassementSecondairePre;

    bool operator==(const CResultatsOedoRemblai&) const = default;
};
