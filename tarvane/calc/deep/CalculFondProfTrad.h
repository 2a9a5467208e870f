#pragma once

#include "tarvane/calc/deep/CalculFondProf.h"

// A single pile from a sounding of laboratory values (column 1 the cohesion c in kPa, column 2 the
// friction angle phi in degrees, column 3 the nature code: 1 and 3 cohesive, 0 and 2 granular, column 4
// the formation, that is the DTU 13.2 soil category), with the bearing and friction rules of DTU 13.2:
// tip resistance from Nc and Nq (reduced between the surface and the critical embedment 3B), unit skin
// friction beta c capped by qs max in cohesive soils and qs max in granular soils.
class CCalculFondProfTrad : public CCalculFondProf {
public:
    ~CCalculFondProfTrad() override;

    // The imposed values and the general data are not used.
    bool ComputePileCapacity(CFeuilleResultat* pResultat, CFondationProf* pPieu, const CValPressio* pSondage,
                             const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                             const CConfigSortie* pConfig) override;
    // qs (MPa) of one point; the text is left untouched. qs max from Table IV bis when the project's pile
    // chooses it, from ComputeQsMaxTrad otherwise.
    virtual int ComputeUnitSkinFrictionTrad(double* pQs, std::string* pTexte, double dC, int nNature, int nType,
                                            int nCategorie, bool bSoigne);
    // Rs (MN) along the pile.
    virtual int ComputeFrictionProfileTrad(double* pRs, const CFondationProf* pPieu, const CValPressio* pSondage);

    // Unit tip resistance qp (MPa); writes the tip factors to the record.
    int ComputeTipResistanceTrad(CFeuilleResultat* pResultat, double* pQp, const CFondationProf* pPieu,
                                 const CValPressio* pSondage);
    static int ComputeQsMaxTrad(double* pQsMax, int nType, int nCategorie, bool bSoigne);
    // Deep bearing factors, linear between the tabulated angles; status 1 for phi outside 0-45 degrees.
    static int GetNcTrad(double* pNc, double dPhi);
    static int GetNqTrad(double* pNq, double dPhi);
    // Nature code of the deepest point at or above z (column 3). Status 1 without points.
    static int GetSoilNatureAtDepth(int* pNature, double z, const CValPressio* pSondage);
};
