#pragma once

#include "tarvane/model/Torseur.h"

#include <string>
#include <utility>
#include <vector>

// One imposed soil-displacement case along a laterally loaded single pile (a pile next to an embankment
// on soft soil): the displacement profile g(z) and the head torsor of the case.
class CCasDeplacementSol
{
public:
    std::vector<std::pair<double, double>> vPoints; // (depth m, displacement cm), sorted by depth
    double dEpaisseurCompressible = 0.0;  // D, thickness of the compressible layer (m)
    double dCohesion = 0.0;               // mean undrained cohesion cu (kPa)
    double dHauteurRemblai = 0.0;         // embankment height H (m)
    double dPoidsVolumiqueRemblai = 0.0;  // unit weight of the embankment (kN/m3)
    double dPositionPieu = 0.0;           // pile position from the crest (m)
    double dTassementInitial = 0.0;       // s(0) (cm)
    double dTassementFinal = 0.0;         // s(t) (cm)
    double dCoefInfluence = 0.0;          // influence coefficient G of the largest displacement
    double dPas = 0.0;                    // step of g(z) (m)
    bool bFondationApresRemblai = false;  // "Fondation réalisée après le remblai"
    int nCourbe = 0;                      // 0 general case, 1 less deformable surface layer
    CTorseur torseurTete;                 // head torsor: Fx, Fy, Fz (kN), Mx, My, Mz (kN.m)
    std::string sNom;
    bool bSecondPalier = false;
    int nDuree = 0;                       // load duration: 0 short term, 1 long term, 2 seismic
    int nAxe = 0;                         // 0 displacement along X, 1 along Y
    int nEtatLimite = 0;                  // limit state, 0 to 5 (texts 1333, 1332, 1334 to 1337)

    CCasDeplacementSol() { vPoints.reserve(100); }
    CCasDeplacementSol(const CCasDeplacementSol&) = default;
    CCasDeplacementSol& operator=(const CCasDeplacementSol&) = default;

    // "Tracer g(z)": rebuilds the profile from the case data. Does nothing when the step is not
    // positive. Returns false, profile unchanged, when the embankment term is undefined
    // (embankment height, unit weight or cohesion not positive while the foundation is made before
    // the embankment).
    bool GenerateProfile();

    // Displacement at depth z, interpolated linearly; 0 outside the profile.
    double GetDisplacementAtDepth(double z) const;

    void SortByDepth();
};
