#pragma once

#include "tarvane/model/FondationProf.h"

// A rigid-inclusion reinforcement: the inclusion as a deep element plus its load-transfer mattress.
class CInclusionRigide : public CFondationProf
{
public:
    double dChargeRepartie = 0.0;    // distributed load (kPa)
    double dMailleX = 0.0;           // mesh size along X (m)
    double dMailleY = 0.0;           // mesh size along Y (m)
    double dEpaisseurMatelas = 0.0;  // thickness of the mattress (m)
    double dGammaMatelas = 0.0;      // kN/m3
    double dPlMatelas = 0.0;         // pl of the mattress (MPa)
    double dEmMatelas = 0.0;         // Em of the mattress (MPa)
    double dAlphaMatelas = 0.0;      // rheological coefficient
    double dPoissonMatelas = 0.0;
    double dCohesionMatelas = 0.0;   // kPa
    double dPhiMatelas = 0.0;        // degrees
    double dLargeurSemelleX = 0.0;   // footing width along X (m)
    double dLongueurSemelleY = 0.0;  // footing length along Y (m)
    int nTypeSolMatelas = 3;
    bool bAjusterFrottementMatelas = true;
    double dValeurMatelas = 0.0;
    bool bImposerKTanDelta = false;
    bool bOptionMatelas = true;

    CInclusionRigide() { nModele = 2; }
    ~CInclusionRigide() override = default;
    CInclusionRigide(const CInclusionRigide&) = default;
    // Every member, bOptionMatelas included: the dialogs' Cancel and the open dialog's preview
    // restore the inclusion through this assignment.
    CInclusionRigide& operator=(const CInclusionRigide&) = default;

    void Init();

    // Area ratio of the tab: evaluates the section formulas and divides the area at the head by the
    // mesh area, kept to 5 decimals (0 for a mesh without area).
    void UpdateAreaRatio();
};
