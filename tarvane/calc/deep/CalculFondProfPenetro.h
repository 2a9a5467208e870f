#pragma once

#include "tarvane/calc/deep/CalculFondProf.h"

// A single pile from a static (cone) penetrometer sounding: column 1 the cone resistance qc (MPa), column
// 2 the soil-category code of the layer below each point, column 3 the ratio Em/qc. The chain of the
// pressuremeter pile with qc in the place of Pl: the penetrometer friction laws of Fascicule 62 Annex C.4,
// DTU 13.2 (Tables IV and IV bis) and NF P 94-262 Annex G, the equivalent cone resistance qce in the
// place of Ple* and the tip factor kc in the place of kp.
class CCalculFondProfPenetro : public CCalculFondProf {
public:
    ~CCalculFondProfPenetro() override;

    // The load-settlement curve on the pressuremeter form of the sounding (Pl = qc, Em = qc x Em/qc).
    bool RunLoadSettlementFZ(CFeuilleResultat* pResultat, CFondationProf* pPieu, const CValPressio* pSondage,
                             const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                             const CConfigSortie* pConfig) override;
    bool ComputePileCapacity(CFeuilleResultat* pResultat, CFondationProf* pPieu, const CValPressio* pSondage,
                             const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                             const CConfigSortie* pConfig) override;
    // qs from qc; the formula text is left empty. DTU 13.2 takes Table IV bis when the project's pile
    // chooses it (nMethodeKcAlpha 2), Table IV otherwise.
    int ComputeUnitSkinFrictionDTU(double* pQs, std::string* pTexte, double dQc, int nType, int nCategorie,
                                   bool bSoigne) override;
    int ComputeUnitSkinFrictionFasc62(double* pQs, std::string* pTexte, double dQc, int nType, int nCategorie,
                                      double dZ, int nOptions, double dQsCraies) override;
    int ComputeUnitSkinFrictionEC7(double* pQs, double* pAlpha, double* pFsol, double* pQsMax, double dQc,
                                   double dEm, int nCode, int nClasse, double dDistancePointe,
                                   bool bVibrofoncage) override;
    // As the pressuremeter dispatcher; an unknown method gives status 0 and leaves qs.
    int ComputeUnitSkinFriction(double dZ, int nMethode, const CFondationProf* pPieu, int nCategorie, double dQc,
                                double dEm, double dQsCraies, double* pQs, double* pQsMax, double* pFsol,
                                double* pAlpha, bool* pDivise) override;

    int ComputeShaftFrictionProfilePenetro(CFeuilleResultat* pProjet, double* pRs, double* pRsC, double* pRsT,
                                           const CFondationProf* pPieu, const CConfigSortie* pConfig,
                                           const CValPressio* pSondage, const CValImposees* pValImposees,
                                           double dQsCraies, CFeuilleResultat* pProfil);
    // Category of the deepest point at or above z, from column 2. Status 1 without points.
    static int GetPenetroSoilCategoryAtDepth(int* pCategorie, double z, const CValPressio* pSondage);
    // DTU 13.2 Table IV kc by category and pile type.
    static int ComputePileKcDTU(double* pKc, int nCategorie, int nType);
    // NF P 94-262 Table G.4.2.1 kc max by soil class, pile code and qc at the toe. Status 0.
    static int ComputePileKcNF(double* pKcMax, int nClasse, int nCode, double dQc);

protected:
    // The capacity's cone-resistance friction profile, from the pressuremeter form the settlement runs on.
    int SettlementFrictionProfile(std::vector<double>& depths, std::vector<double>& qs, const CFondationProf* pPieu,
                                  const CConfigSortie* pConfig, const CValPressio* pSondage,
                                  const CValImposees* pValImposees, const CDonneesGenerales* pDonnees) override;
    int CategoryColumn() const override { return 2; }
};
