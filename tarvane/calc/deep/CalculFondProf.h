#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tarvane/calc/shallow/Calcul.h"

struct PointWindow;

class CConfigSortie;
class CFondationProf;
struct CLigneTransfert;

// Axial resistance of a single pile from a pressuremeter sounding (column 1 Pl, column 2 Em, column 3 the
// soil-category code of the layer below each point), under Fascicule 62 (method 3), DTU 13.2 (method 5) or
// NF P 94-262 (method 10, the method code being the configuration's standard): unit skin friction profile
// and shaft resistance Rs, equivalent limit pressure Ple* and tip factor kp (tip resistance Rb), limit and
// creep loads, design values, the NF P 94-262 characteristic and design resistances with the partial
// factors of the configuration, the traction limit and the concrete check.
//
// Calling contract (as CCalcul): the entry operation ComputePileCapacity returns true when it finished and
// false after the failing step's message and its own; helper steps return 0 on success and 1 (or 2 where
// said) on failure after their own message. Messages go through the user-messages interface. Units:
// depths in m below the natural ground (the head at dProfBase - dLongueur), pressures in MPa, forces in
// MN, head loads in kN, imposed skin friction in kPa. The steps that the data sketch follows write the
// extrapolation flags of the process-wide record g_FeuilleResultat whatever record they fill.
//
// The class keeps no state between calls but the four members of the tip-up load transfer (the slip state
// of the imposed-share mode of rigid inclusions); everything else goes to the result record, the settlement
// sheet or the out-arguments.
// The variants CCalculFondProfPenetro (cone resistance) and CCalculFondProfTrad (c-phi) override the
// entry operation and the laws; their operations follow these in this order.
class CCalculFondProf : public CCalcul {
public:
    ~CCalculFondProf() override;

    // ---- Load transfer and settlement (Frank and Zhao t-z laws, NF P 94-262 Annex L). Units: m, kN, kPa
    // inside; moduli of the node arrays in MPa; displacements of the rows and curves in mm.

    // One pass of the load transfer of a pile (or of a rigid inclusion with the soil column of its cell)
    // from the tip, displaced by wb (m), up to the head; one row per node into rows (sized n by the caller).
    // False (after message 10381) when a segment's t-z slope is not a number.
    virtual bool ComputeLoadTransfer(int n, double wb, const std::vector<double>& z, const std::vector<double>& tauL,
                                     const std::vector<double>& em, const std::vector<double>& es,
                                     const std::vector<double>& sigmaV0, const std::vector<double>& deltaSigma,
                                     const std::vector<double>& kTanDelta, const std::vector<double>& g, double qb,
                                     const CFondationProf* pPieu, const CValPressio* pSondage,
                                     const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                                     const CConfigSortie* pConfig, double dQ, double ax, double ay,
                                     double* pNegatif, double* pPositif, double* pPointe, double* pSortie4,
                                     double* pSortie5, std::vector<CLigneTransfert>& rows, bool* pChangement,
                                     double* pResistanceChangement, double* pContrainteChangement,
                                     double* pEffortChangement, double* pProfChangement);
    // The tip displacement for which the load transfer meets the head condition of the interaction mode;
    // rows into `rows`, settlement into the result record. False after the failing step's message.
    virtual bool SolveLoadTransfer(CFeuilleResultat* pResultat, std::vector<CLigneTransfert>& rows,
                                   const CFondationProf* pPieu, const CValPressio* pSondage,
                                   const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                                   const CConfigSortie* pConfig, bool bResistancePointe);
    // Head settlement of a single pile under dChargeTassement, integrated from the head down; fills the
    // profiles of the settlement sheet. bResistancePointe: compute qp here (pile groups) instead of taking
    // the capacity's. bFrottementParNoeud is not used (the friction comes from the capacity's profile).
    virtual bool ComputeLoadSettlementFZ(CFeuilleResultat* pResultat, CFondationProf* pPieu,
                                         const CValPressio* pSondage, const CValImposees* pValImposees,
                                         const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig,
                                         bool bResistancePointe, bool bFrottementParNoeud);
    // Entry operation after the capacity: the load-settlement curve with the capacity's qp.
    virtual bool RunLoadSettlementFZ(CFeuilleResultat* pResultat, CFondationProf* pPieu, const CValPressio* pSondage,
                                     const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                                     const CConfigSortie* pConfig);

    // Entry operation: the capacity of the pile. Writes the pile's head load (dChargeTassement).
    virtual bool ComputePileCapacity(CFeuilleResultat* pResultat, CFondationProf* pPieu, const CValPressio* pSondage,
                                     const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                                     const CConfigSortie* pConfig);
    // Section area at the toe. Status 0.
    virtual int GetTipArea(double* pAire, const CFondationProf* pPieu);
    // Concrete check under Fascicule 62 (method 3) and DTU 13.2 (method 5). Status 1 after message 10253
    // when the pile has no concrete group of the standard, the values of the check then being 0.
    virtual int ComputeMaterialStrength(CFeuilleResultat* pResultat, const CFondationProf* pPieu,
                                        const CConfigSortie* pConfig);
    // Concrete check under NF P 94-262. Status 0.
    virtual int ComputeMaterialStrengthEC7(CFeuilleResultat* pResultat, const CFondationProf* pPieu);
    // The unit skin friction laws (MPa) of one point: DTU 13.2 with the careful-boring / tightening flag,
    // Fascicule 62 with the reboring (bit 0) and dry-drilling (bit 1) flags, NF P 94-262 with its alpha,
    // soil function and ceiling. A rejected combination shows 10071, 10072 or 10073 and gives status 1,
    // qs left as it was.
    virtual int ComputeUnitSkinFrictionDTU(double* pQs, std::string* pTexte, double dPl, int nType, int nCategorie,
                                           bool bSoigne);
    virtual int ComputeUnitSkinFrictionFasc62(double* pQs, std::string* pTexte, double dPl, int nType,
                                              int nCategorie, double dZ, int nOptions, double dQsCraies);
    virtual int ComputeUnitSkinFrictionEC7(double* pQs, double* pAlpha, double* pFsol, double* pQsMax, double dPl,
                                           double dEm, int nCode, int nClasse, double dDistancePointe,
                                           bool bVibrofoncage);
    // Splits a stepped profile at z and z + 0.001: the point at z copies the point above, the point at
    // z + 0.001 the point below.
    virtual void InsertDepthStep(double z, std::vector<double>& depths, std::vector<double>& v1,
                                 std::vector<double>& v2, std::vector<double>& v3, std::vector<double>& v4);
    // The law of the method for one point of the profile; the NF P 94-262 friction is halved more than
    // 25 m above the toe for pile codes 0, 1 and 4. Status 2 without message for an unknown method.
    virtual int ComputeUnitSkinFriction(double dZ, int nMethode, const CFondationProf* pPieu, int nCategorie,
                                        double dPl, double dEm, double dQsCraies, double* pQs, double* pQsMax,
                                        double* pFsol, double* pAlpha, bool* pDivise);
    // Splits a profile of two value columns at z and z + 0.001, values interpolated at z.
    virtual void InsertDepthStepInterpolated(double z, std::vector<double>& depths, std::vector<double>& v1,
                                             std::vector<double>& v2);

    // ---- Steps of the capacity (non-virtual).
    // The friction profile and Rs, Rs / gamma_R;d1 in compression and in traction. pProjet is the project's
    // record (extension flags), pProfil the caller's (seven lists).
    int ComputeShaftFrictionProfile(CFeuilleResultat* pProjet, double* pRs, double* pRsC, double* pRsT,
                                    const CFondationProf* pPieu, const CConfigSortie* pConfig,
                                    const CValPressio* pSondage, const CValImposees* pValImposees, double dQsCraies,
                                    CFeuilleResultat* pProfil);
    // DTU 13.2 Ple* = (Pl(D-1) Pl(D) Pl(D+1))^(1/3), rounded to 4 decimals.
    int ComputePilePleStarDTU(double* pPle, double* pPlMoins1, double* pPlD, double* pPlPlus1,
                              const CFondationProf* pPieu, const CValPressio* pSondage,
                              const CDonneesGenerales* pDonnees);
    // DTU 13.2 kp by He/R, soil category and pile type, rounded to 2 decimals.
    static int ComputePileKpDTU(double* pKp, double dHeSurR, int nCategorie, int nType);
    // NF P 94-262 traction limit: soil cone and rupture perimeter. False, after a message, when the pile
    // is too long to be walked in the steps of the cone and of the perimeter mean.
    bool ComputeTractionLimitNF(CFeuilleResultat* pResultat, const CFondationProf* pPieu, double dRs,
                                const CConfigSortie* pConfig, const CDonneesGenerales* pDonnees);

    // ---- Steps of the load transfer and settlement (non-virtual).
    using Matrice3 = std::array<double, 9>; // 3 x 3, row by row
    // The 500 nodes of the head-down settlement from the head to the toe with Pl, Em (MPa) and the limit
    // friction tau_l (kPa, -1 below the friction profile). Status 1 (no message) when the toe lies below the
    // last sounding point; the friction profile's status when it fails.
    int BuildSettlementNodesFZ(int* pN, std::vector<double>& z, std::vector<double>& pl, std::vector<double>& em,
                               std::vector<double>& tauL, const CFondationProf* pPieu, const CConfigSortie* pConfig,
                               const CValPressio* pSondage, const CValImposees* pValImposees,
                               const CDonneesGenerales* pDonnees);
    // Transfer matrix of one segment (state [w, N, 1] from the upper node to the lower one) at the mean
    // displacement delta. Status 2 when the slope of the law is not a number (the matrix is left).
    int ComputeSegmentMatrixFZ(Matrice3* pMatrice, double* pTau, const CFondationProf* pPieu, double* pW1,
                               double* pW2, double dDelta, double dTauL, double L, double zm, double dEm, double dEb,
                               int nMethode, bool bFin);
    // The pile's section at mid-segment: area (m2), perimeter (m), width (m; under NF P 94-262 only).
    struct SegmentSection {
        double area = 0.0;
        double perimeter = 0.0;
        double width = 0.0;
    };
    // ComputeSegmentMatrixFZ with the section worked out beforehand (the same at every pass).
    static int SegmentMatrixFZ(Matrice3* pMatrice, double* pTau, const SegmentSection& section, double* pW1,
                               double* pW2, double dDelta, double dTauL, double L, double dEm, double dEb, int nMethode,
                               bool bFin);
    // Force row of one segment of the tip-up load transfer (the pile force at the upper node as the scalar
    // product with the state [wp, Np, ws, Ns, 1] at the lower node). Status 2 when the slope is not a number.
    int ComputeSegmentTransfer(std::array<double, 5>* pDeplacement, std::array<double, 5>* pEffort, double* pTau,
                               const CFondationProf* pPieu, double dAireSol, double* pW1, double* pW2, double dDelta,
                               double dWs, double dTauL, double L, double zm, double dEm, double dEsm, double dEbm,
                               double dGammaPieu, double dGammaSol, int nMethode, bool bFin);
    // The limit friction profile of the tip-up load transfer (depths, qs MPa) and its shaft resistance Rs
    // (MN). Status of a failing friction law, 2 for a standard other than 3, 5 and 10.
    int ComputeTransferFrictionProfile(bool* pTete, double* pPremierPl, double* pRs, const CFondationProf* pPieu,
                                       const CConfigSortie* pConfig, const CValPressio* pSondage,
                                       const CValImposees* pValImposees, double dQsCraies,
                                       std::vector<double>& profD, std::vector<double>& profQs);
    // The nodes of the tip-up load transfer from the head to the toe with their soil values. Status 1 (no
    // message) when the toe lies below the last sounding point, else the friction profile's status.
    int BuildLoadTransferNodes(int* pN, std::vector<double>& z, std::vector<double>& pl, std::vector<double>& em,
                               std::vector<double>& tauL, std::vector<double>& es, std::vector<double>& sigmaV0,
                               std::vector<double>& deltaSigma, std::vector<double>& kTanDelta,
                               std::vector<double>& g, const CFondationProf* pPieu, const CValPressio* pSondage,
                               const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                               const CConfigSortie* pConfig, double dQsCraies, double ax, double ay);
    // Negative skin friction (Combarieu): totals, neutral depths and cell values into the result record,
    // with the five step profiles (adCourbeChargeTass) unless bInclusion, which also takes the oedometric
    // modulus for the NF P 94-262 ceiling. Status of the NF P 94-262 law when it rejects a step.
    int ComputeNegativeSkinFriction(CFeuilleResultat* pResultat, const CFondationProf* pPieu,
                                    const CValPressio* pSondage, const CConfigSortie* pConfig, bool bInclusion);
    // Unit tip resistance qp (MPa) of the load transfer into the result record (Ple*, De, kp max, kp, qp);
    // an imposed value at the toe is kp, or qp itself when bImposeQp. False after the failing step's message.
    bool ComputeTransferTipResistance(CFeuilleResultat* pResultat, const CFondationProf* pPieu,
                                      const CValPressio* pSondage, const CValImposees* pValImposees,
                                      const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig,
                                      bool bImposeQp);
    // The section-change step: the shoulder at dProfLargeurBase of a pile narrower at its toe bears as a tip.
    // Resistance qs (kPa) from the capacity of the pile cut at that depth. False after its message.
    bool ComputeSectionChangeResistance(double* pQs, const CFondationProf* pPieu, const CValPressio* pSondage,
                                        const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                                        const CConfigSortie* pConfig);

    // State of the tip-up load transfer between calls (mode 3 of the rigid inclusions).
    double m_slipDepth = 0.0;
    double m_headZoneState = 0.0;
    double m_outerIteration = 0.0;
    double m_platformThickness = 0.0;

    // ---- Shared helpers of the pile computations.
    static int ComputePileEquivalentEmbedment(double* pDe, double* pHd, const CFondationProf* pPieu,
                                              const CValPressio* pSondage, double dPleEtoile);
    static int ComputePileKpFasc62(double* pKp, int nCategorie, bool bRefoulement);
    static int ComputePileKpNF(double* pKpMax, int nClasse, int nCode, double dPl, double dEm);
    // Fascicule 62 and NF P 94-262 Ple*: mean of Pl over [D - min(a, h), D + 3a], a = max(B/2, 0.5), the
    // profile clipped at 1.3 times its mean there when bEcreter and the window's max exceeds twice its min.
    static int ComputePilePleStar(double* pPle, const CFondationProf* pPieu, const CValPressio* pSondage,
                                  const CDonneesGenerales* pDonnees, bool bEcreter);

protected:
    // After a load-settlement curve of the run (not of a group's stiffness, which falls back on the
    // elastic column): true when it converged; otherwise the message names the pile by its sounding and
    // says why, and the run stops, as a settlement that met no load is no result.
    static bool SettlementConverged(const CValPressio* pSondage);
    // The friction profile of the head-down settlement (depths, qs MPa) from the sounding the settlement runs on.
    virtual int SettlementFrictionProfile(std::vector<double>& depths, std::vector<double>& qs,
                                          const CFondationProf* pPieu, const CConfigSortie* pConfig,
                                          const CValPressio* pSondage, const CValImposees* pValImposees,
                                          const CDonneesGenerales* pDonnees);
    // What varies between the pressuremeter and penetrometer profiles.
    struct ProfileRules {
        bool penetro = false; // categories from column 2; head point halved only beyond 25 m; imposed-qs
                              // bottom step interpolated
        bool profileOnly = false; // the law's profile (depths, qs) alone: no stepped profile, no Rs
    };
    int BuildShaftFrictionProfile(CFeuilleResultat* pProjet, double* pRs, double* pRsC, double* pRsT,
                                  const CFondationProf* pPieu, const CConfigSortie* pConfig,
                                  const CValPressio* pSondage, const CValImposees* pValImposees, double dQsCraies,
                                  CFeuilleResultat* pProfil, const ProfileRules& rules);
    // The points of the sounding that BuildShaftFrictionProfile reads: those that frame the pile from its
    // head to its toe and the depths where the profile is split; the whole sounding for bounds that are
    // not numbers.
    static PointWindow FrictionProfilePoints(const CFondationProf& pieu, int standard, const CValPressio& sounding);
    // The sounding column of the law's category: 3 for the pressuremeter, 2 for the penetrometer.
    virtual int CategoryColumn() const { return 3; }
    // Category of the law at a depth, from that column.
    int CategoryAtDepth(int* pCategorie, double z, const CValPressio* pSondage);
    // Step 1 of the capacity: tip area and perimeter at the toe, bearing embedment, width at the head.
    void ComputePileGeometry(CFeuilleResultat* pResultat, const CFondationProf* pPieu);
    // Steps 7 to 15 of the capacity once Rs, Rb and the factored Rs are known.
    bool FinishPileCapacity(CFeuilleResultat* pResultat, CFondationProf* pPieu, const CConfigSortie* pConfig,
                            const CDonneesGenerales* pDonnees, double dRb, double dRs, double dRsC, double dRsT,
                            int nCodeNF, int nCategoriePointe, bool bTractionParType);
};

// Soil category of the deepest sounding point at or above z (the first point's above it), from column 3,
// truncated toward zero. Status 1 for a sounding without points. Callers that mean the layer below a
// boundary ask 0.01 m lower.
int GetSoilCategoryAtDepth(int* pCategorie, double z, const CValPressio* pSondage);
// The same rule on any code column of the sounding (1 to 6).
int GetColumnCodeAtDepth(int* pCode, double z, const CValPressio* pSondage, int nColonne);

// NF P 94-262 step tables of Rs: stores value at index step of the three lists (growing them as needed)
// and returns the cumulative design value.
double AccumulateResistanceStep(double dValeur, std::vector<double>& valeurs, std::vector<double>& increments,
                                std::vector<double>& cumules, int nPas, double dGamma);

// NF P 94-262 pile code at the toe: nTypeNF, or the code of the type interval holding the toe.
int PileCodeNFAtToe(const CFondationProf& pieu);

// The tip factor (kp or kc) imposed at the toe dToe: that of the last imposed row which imposes it and whose
// depth range holds the layer below the toe (0.01 m lower); none when no row does.
std::optional<double> ImposedTipFactorAtToe(const CValImposees* pValImposees, double dToe);
