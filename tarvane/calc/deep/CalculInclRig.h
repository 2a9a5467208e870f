#pragma once

#include <vector>

#include "tarvane/calc/shallow/Calcul.h"

class CConfigSortie;
class CInclusionRigide;
struct CLigneTransfert;

// Rigid inclusions under a load-transfer platform (ASIRI recommendations, NF P 94-262 for the inclusion):
// the load transfer of one inclusion with the soil column of its mesh cell, through the platform, and the
// bearing checks (allowable stress of the inclusion, soil under the foundation, platform over a head, the
// shear cone of the platform, design and creep resistances with the NF P 94-262 partial factors).
//
// The run calls ComputeRigidInclusions, then ComputeInclusionBearingCapacity on the same object (the second
// reads the factored shaft resistance that the first leaves). Both return false after a message.
class CCalculInclRig : public CCalcul {
public:
    ~CCalculInclRig() override;

    // Load transfer into the three row tables (main, soil-column pass and equivalent-block pass of the
    // imposed-displacement mode) and the head, load-share, stress and resistance summaries.
    virtual bool ComputeRigidInclusions(CFeuilleResultat* pResultat, std::vector<CLigneTransfert>& lignes,
                                        std::vector<CLigneTransfert>& lignesSol,
                                        std::vector<CLigneTransfert>& lignesBloc, const CInclusionRigide* pInclusion,
                                        const CValPressio* pSondage, const CValImposees* pValImposees,
                                        const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig);
    // The bearing checks. Design and creep resistances in MN, stresses in kPa.
    virtual bool ComputeInclusionBearingCapacity(CFeuilleResultat* pResultat, const CInclusionRigide* pInclusion,
                                                 const CValPressio* pSondage, const CValImposees* pValImposees,
                                                 const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig);

    // The data the two steps divide by: length, width, section area and perimeter of the inclusion, the
    // cell, the platform's modulus, rheological factor and Poisson's ratio, a section smaller than the
    // cell, and a modulus, a rheological factor and a Poisson's ratio at every point of the sounding. The
    // first that fails is shown (naming its field and value) and the answer is false.
    static bool CheckInclusionData(const CInclusionRigide& inclusion, const CValPressio& sondage);

    double m_shaftResistance = 0.0; // kN: shaft resistance below the platform top, divided by gamma_R;d1
};

// Limit stress (kPa) on an inclusion head of radius a carried through a platform of thickness h by a
// shear cone of angle phi (degrees) in a cell of side s: cohesion c' (kPa), weight gamma (kN/m3) of the
// truncated cone and the cylinder above it, distributed load q (kPa) over the cone top. Gives out the
// cone's top radius and its height.
double ComputeConeHeadStress(double s, double a, double phi, double c, double gamma, double h, double q,
                             double* pRayon, double* pHauteur);
