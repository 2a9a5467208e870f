#pragma once

#include "tarvane/model/Pente.h"

// The embankment as the user states it: cross-section and plan, fill, the soil it sits on, crest loads.
// Lengths in m, unit weights in kN/m3, pressures in kPa. Nothing is validated here.
class CRemblai {
public:
    // Slope indices of pentes.
    enum { UpperLeft = 0, UpperRight, UpperFront, UpperBack, LowerLeft, LowerRight, LowerFront, LowerBack };

    CRemblai();
    CRemblai(const CRemblai& other) : CRemblai() { *this = other; }
    CRemblai& operator=(const CRemblai& other);
    virtual ~CRemblai() = default;

    void Init();

    double dLargeurCrete = 0.0;          // crest width b
    double dHauteur = 0.0;               // total height H above the base
    CPente pentes[8];
    double dPoidsVolumique = 0.0;        // fill unit weight
    double dProfondeurBase = 0.0;        // depth of the base below the natural ground (always a depth)
    double dEpaisseurCompressible = 0.0; // compressible thickness under the base
    double dSurcharge = 0.0;             // uniform surcharge on the crest
    bool bSurcharge = false;
    double dHauteurPrechargement = 0.0;  // preload height Hq on the crest
    bool bPrechargement = false;
    double dEpaisseurPurge = 0.0;        // purge thickness Hp
    double dPoidsVolumiquePurge = 0.0;
    double dLargeurRisberme[4] = {};     // berm width by side: 0 left, 1 right, 2 front, 3 back
    double dHauteurRisberme[2] = {};     // berm height above the base: 0 left, 1 right
    bool bInfini = true;
    bool bSymetrique = true;
    bool bRisberme = false;
    double dLongueurCrete = 0.0;         // crest length l of a finite embankment
};
