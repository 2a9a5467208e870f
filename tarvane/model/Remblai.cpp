/*
 * Sets and copies the plain stated values of an embankment. The constructor and the copy
 * constructor both go through Init, and the latter then assigns, so the two member lists here
 * decide what a new or copied object holds. A field added to the class has to be entered in both.
 */
#include "tarvane/model/Remblai.h"

CRemblai::CRemblai()
{
    // The project reset calls Init; doing it here as well means no member is ever read unset.
    Init();
}

CRemblai& CRemblai::operator=(const CRemblai& other)
{
    if (&other == this)
        return *this;
    dLargeurCrete = other.dLargeurCrete;
    dHauteur = other.dHauteur;
    // Both sides have exactly eight slopes, so a member-by-member copy needs no allocation or size
    // check.
    for (int i = 0; i < 8; ++i)
        pentes[i] = other.pentes[i];
    dPoidsVolumique = other.dPoidsVolumique;
    dProfondeurBase = other.dProfondeurBase;
    dEpaisseurCompressible = other.dEpaisseurCompressible;
    dSurcharge = other.dSurcharge;
    bSurcharge = other.bSurcharge;
    dHauteurPrechargement = other.dHauteurPrechargement;
    bPrechargement = other.bPrechargement;
    dEpaisseurPurge = other.dEpaisseurPurge;
    dPoidsVolumiquePurge = other.dPoidsVolumiquePurge;
    for (int i = 0; i < 4; ++i)
        dLargeurRisberme[i] = other.dLargeurRisberme[i];
    for (int i = 0; i < 2; ++i)
        dHauteurRisberme[i] = other.dHauteurRisberme[i];
    bInfini = other.bInfini;
    bSymetrique = other.bSymetrique;
    bRisberme = other.bRisberme;
    dLongueurCrete = other.dLongueurCrete;
    return *this;
}

void CRemblai::Init()
{
    dLargeurCrete = 0.0;
    dHauteur = 0.0;
    for (auto& p : pentes) {
        // Every slope restarts at type 4 with value 0, whatever an earlier project left there.
        p.nType = 4;
        p.dValeur = 0.0;
    }
    dPoidsVolumique = 0.0;
    dProfondeurBase = 0.0;
    dEpaisseurCompressible = 0.0;
    dSurcharge = 0.0;
    bSurcharge = false;
    dHauteurPrechargement = 0.0;
    bPrechargement = false;
    dEpaisseurPurge = 0.0;
    dPoidsVolumiquePurge = 0.0;
    for (auto& w : dLargeurRisberme)
        w = 0.0;
    for (auto& h : dHauteurRisberme)
        h = 0.0;
    // The starting embankment is infinite and symmetric, so the crest length of 0 below belongs to
    // no finite one yet.
    bInfini = true;
    bSymetrique = true;
    bRisberme = false;
    dLongueurCrete = 0.0;
}

// Defined here once rather than in every file that copies or destroys one.
CRemblai::~CRemblai() = default;
