#pragma once

#include <array>
#include <vector>

#include "tarvane/calc/shallow/Calcul.h"

// The modulus (MPa) the treated layer's own settlement takes for the ground below the columns' toes:
// a layer that does not settle.
inline constexpr double kStoneColumnRigidModulus = 9999999999.0;

class CChargeColBal;
class CColonneBallastees;
class CSolColonneBalastee;

// Ground improved by stone columns (vibro-replacement columns of compacted gravel) under a raft or a
// footing, from a pressuremeter sounding of the treated soil (column 1 Pl and column 2 Em in MPa,
// 3 the rheological factor alpha (the uniform value while the sounding's flag is set), 4 the unit
// weight in kN/m3, 5 the column diameter in m where it varies with depth, 6 a factor c6 on Pl and Em).
//
// Bearing capacity: the equivalent limit pressure around the columns and the column stress
// qre = Kp ple* with its caps at 0.8 and 1.06 MPa, the NF P 94-261 pressuremeter bearing of the
// untreated soil (Ple*, De, kp) and of the homogenised improved soil, the composite allowable stresses
// of the cell and, under a raft, Priebe's mean improvement factor with the stress on a column.
// Settlement of the treated layer by Priebe (with the overburden depth factor; under a footing with
// the design chart of a column group), by the FHWA method, by the moduli of the improved sounding and,
// under a footing, by the stiffness method; each with the settlement of the soil below the columns.
//
// Calling contract (as CCalcul): the calculation run calls ComputeColumnBearingCapacity then
// ComputeColumnSettlement on the same records; each returns false after the failing step's message and
// its own. Helper steps return 0 on success and 1 or 2 on failure. Units: depths in m below the
// natural ground (column top zt = working level + embedment, bottom zb = zt + length), pressures and
// moduli in MPa, the applied stress q in kPa, settlements in m unless a member says cm.
// The class has no data: the Priebe depth functions build their own object to reach its steps.
class CCalculColBal : public CCalcul {
public:
    ~CCalculColBal() override;

    // ---- Entry operations. The soil hypotheses record is not read.
    virtual bool ComputeColumnSettlement(CFeuilleResultat* pResultat, const CColonneBallastees* pColonnes,
                                         const CValPressio* pSondage, const CSolColonneBalastee* pSol,
                                         const CChargeColBal* pCharge, const CDonneesGenerales* pDonnees);
    virtual bool ComputeColumnBearingCapacity(CFeuilleResultat* pResultat, const CColonneBallastees* pColonnes,
                                              const CValPressio* pSondage, const CSolColonneBalastee* pSol,
                                              const CChargeColBal* pCharge, const CDonneesGenerales* pDonnees);

    // ---- Cell area ratio and Priebe factors.
    // Additional area ratio Delta(A/Ac) = 1/a1 - 1 that accounts for the compressibility of the column
    // material: a1 solves n(a1) = target (the modulus ratio Ec/Es) by halving (relative tolerance 1e-4).
    // Status 2 after 10000 halvings, the output then holding the last trial ratio.
    virtual int SolveAreaRatio(double* pDelta, double dCible, double dNu, double dKac);
    // Priebe's overburden factor y = ((1 - K0c)/K0c)(a + Kac (1 - a) f/(f + 0.5)). Status 0.
    virtual int ComputePriebeFactor(double* pY, double dPhi, double dNu, double dA);
    // Area ratio a = Ac/A at depth z with the column area Ac (all the columns under a footing), the
    // cell area A and the soil area As = A - Ac (m2). Status 1, outputs unchanged, for a layout code
    // outside 0-3 or a cell without area.
    virtual int ComputeAreaRatio(double* pA, double* pAc, double* pAire, double* pAs, const CColonneBallastees& colonnes,
                                 double z, const CValPressio* pSondage);
    virtual int ComputeAreaRatioFromColumns(double* pA, const CColonneBallastees& colonnes, double z,
                                            const CValPressio* pSondage);
    // Settlement ratio of a group of n columns at the relative depth x = z/D from Priebe's design chart,
    // linear in n between the charted group sizes. Status 1 for n outside 1-1600.
    virtual int EvaluatePriebeChart(double* pValeur, double x, int n);
    // The sounding with Em replaced by 9999999999 MPa below the column bottom (the Menard settlement of
    // the treated layer alone). Status 0.
    virtual int CopySoundingValues(CValPressio* pSortie, const CValPressio* pSource, const CColonneBallastees* pColonnes);
    // The applied stress (kPa) and the width shown on the pages (the column diameter); clears the flag.
    virtual int GetColumnLoad(double* pContrainte, const CColonneBallastees* pColonnes, bool* pOption,
                              double* pLargeur, const CChargeColBal* pCharge);
    // tan2(pi/4 + phi/2) sigma (the passive pressure of the soil around the column). Status 0.
    virtual int ComputePassivePressure(double* pSortie, double dPhi, double dSigma);

    // ---- Settlement methods (m), the load q in kPa.
    // q L mean(alpha/Em) over the column: the untreated treated layer.
    virtual int ComputeUntreatedSettlement(double* pTassement, CChargeColBal charge, const CColonneBallastees* pColonnes,
                                           const CValPressio* pSondage);
    // Priebe without overburden, compressibility of the columns applied.
    virtual int ComputeSettlementPriebe(double* pTassement, CChargeColBal charge, const CColonneBallastees* pColonnes,
                                        const CValPressio* pSondage);
    // Priebe with the overburden depth factor (raft, and the first method of a footing).
    virtual int ComputeSettlementPriebeRaft(double* pTassement, CChargeColBal charge,
                                            const CColonneBallastees* pColonnes, const CValPressio* pSondage,
                                            const CDonneesGenerales* pDonnees);
    // Priebe with the design chart of a column group under a footing, integrated every 5 mm. Status 3,
    // settlement 0, for columns the chart does not cover (ReachOfPriebeChart).
    virtual int ComputeSettlementPriebeFooting(double* pTassement, CChargeColBal charge,
                                               const CColonneBallastees* pColonnes, const CValPressio* pSondage,
                                               const CDonneesGenerales* pDonnees);
    // The sounding homogenised with the column material in proportion to the areas at each depth.
    // Status 2 when the area ratio fails at a point.
    virtual int BuildImprovedSounding(CValPressio* pSortie, const CValPressio* pSource,
                                      const CColonneBallastees* pColonnes);
    // FHWA settlement of the treated layer interval by interval, with its ten curves (D modular ratio,
    // E soil share, F stress increase, G effective overburden, H log ratio, I untreated and J treated
    // settlement, A bulging limit, B soil and C column stress) and the interval of the largest column
    // stress. Status 2 when the area ratio fails.
    virtual int ComputeSettlementFHWA(double* pTotal, int* pIndice, std::array<std::vector<double>, 10>& courbes,
                                      const CValPressio* pSondage, const CColonneBallastees* pColonnes,
                                      const CChargeColBal* pCharge, const CDonneesGenerales* pDonnees);
    // q mean(alpha/Em) over [zb, substratum] times that height; 0 when the substratum is not below zb.
    virtual int ComputeSettlementBelowColumns(double* pTassement, CChargeColBal charge, const CValPressio* pSondage,
                                              const CColonneBallastees* pColonnes);

    // Checks the data the formulas divide by (lengths, areas, moduli, the load); shows the message of the
    // first fault and returns false. Both entries start with it.
    static bool CheckColumnData(const CColonneBallastees& colonnes, const CValPressio& sondage,
                                const CChargeColBal& charge);
};

// How far Priebe's group chart covers the columns under a footing: the largest depth ratio z/D along
// them, the range of the chart's curve for their count (PriebeChartDepthRange, 0 for a count outside
// the chart), and whether the columns stay within it.
struct PriebeChartReach {
    double depthRatio = 0.0;
    double range = 0.0;
    bool inside = false;
};
PriebeChartReach ReachOfPriebeChart(const CColonneBallastees& colonnes, const CValPressio& sondage);

// Boussinesq: vertical stress at depth z under the centre of a B x L rectangle loaded by q (the sum of
// the four corner rectangles); q at z = 0.
double ComputeStressUnderRectangleCentre(double dQ, double dZ, double dB, double dL);
