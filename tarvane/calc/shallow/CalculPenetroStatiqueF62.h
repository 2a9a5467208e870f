#pragma once

#include "tarvane/calc/shallow/Calcul.h"

// Shallow footings and rafts from static (cone) penetrometer soundings: column 1 of the sounding is the
// cone resistance qc (MPa), column 2 the modulus code of each point (E = alpha qc), and the sounding's
// uniform value the time t (years) for which the settlement is wanted.
//
// Bearing capacity, for every load case side by side: Fascicule 62 (qce clipped at 1.3 times the mean
// qc, kc by soil category), Bowles (mean qc from 0.5 B' to 1.1 B' under the base), DTU 13.2 (qce over
// 1.5 B, kc polynomials in h/B) and NF P 94-261 (qce over hr, kc of Annex E with the checks of the
// pressuremeter block). Settlement: the strain-influence method in its 1970 form and in its modified
// form (on the compressed width, and on the effective footing divided by a shape factor), Meyerhof,
// elasticity and the springs. For a raft under NF P 94-262 one pass of the raft stiffness takes its
// soil stiffness from the modified strain-influence method.
//
// The operations below follow the forty of CCalcul in this order; results go through pointers to the
// elements of result-record vectors and a status of 0 means success.
class CCalculPenetroStatiqueF62 : public CCalcul {
public:
    ~CCalculPenetroStatiqueF62() override;

    bool ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation, const CValPressio* pSondage,
                           const CValImposees* pValImposees, const CDonneesGenerales* pDonnees) override;
    bool ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                const CValPressio* pSondage, const CValImposees* pValImposees,
                                const CDonneesGenerales* pDonnees) override;
    // One pass of the raft stiffness with k = Fs / (C1' C2' I') of the modified strain-influence method on a
    // circle of the current width; it runs the following passes itself. Status 0 converged, 1 not
    // computable, 2 too many passes.
    int ComputeRaftStiffness(CFeuilleResultat* pResultat, CFondation* pFondation, int& nPasses,
                             const CValPressio* pSondage, const CDonneesGenerales* pDonnees, double dModuleRadier,
                             double dEpaisseur, double& dRaideurPrecedente, double* pRaideur) override;

    // Mean cone resistance over a span under the base (MPa). Without given bounds the span runs from
    // D - min(a, embedment in the bearing stratum) to D + 3a, a = max(0.5, B/2), its bottom capped by the
    // depth limit of the averages when bLimiteProf is set. With bEcreter the values are first clipped at
    // 1.3 times dReference (points inserted where the profile crosses the cap). Status 1 after message
    // 10147 when the sounding stops above the bottom of the span.
    virtual int ComputeQce(double* pQce, double dB, const CFondation* pFondation, const CValPressio* pSondage,
                           const CDonneesGenerales* pDonnees, bool bLimiteProf, bool bEcreter, double dReference,
                           bool bBornes, double dHaut, double dBas);
    // Ultimate pressure of Bowles (MPa) from the mean qc (MPa), strip and square only.
    virtual int ComputeBearingBowles(double* pQu, const double* pQc, const CFondation* pFondation,
                                     const CDonneesGenerales* pDonnees);
    // Fascicule 62 kc = kc0 (1 + a (0.6 + 0.4 B'/L) De / B') by soil category 0 to 6.
    virtual int ComputeKcFasc62(double* pKc, double dDe, double dBComprimee, const CFondation* pFondation,
                                const CDonneesGenerales* pDonnees);
    // Integral of Iz / E (m/MPa) over the 1970 diagram (0 at D, 0.6 at D + B/2, 0 at D + 2B). Status 0.
    virtual int ComputeSchmertmannSettlement(double* pIntegrale, double dB, const CValPressio* pSondage,
                                             const CFondation* pFondation);
    // Depth factor C1 = 1 - 0.5 s / (q - s), at least 0.5 (s = 1000 sigma'v0 in kPa, q in kPa). Status 0.
    virtual int ComputeSchmertmannC1(double* pC1, double dSigmaV0, double dQ);
    // Creep factor C2 = 1 + 0.2 log10(t / 0.1), 1 at t = 0; status 1 after message 10035 for t < 0.
    virtual int ComputeSchmertmannC2(double* pC2, const CValPressio* pSondage);
    // Integral of Iz / E over the modified diagram of a B x L footing, with the diagram's values. Status 0.
    virtual int ComputeSchmertmannSettlementModified(double* pIntegrale, double dB, double dL,
                                                     const CValPressio* pSondage, const CFondation* pFondation,
                                                     const CDonneesGenerales* pDonnees, double dSigmaV0, double dQ,
                                                     double* pSigmaVp, double* pIz0, double* pIzp, double* pZ0,
                                                     double* pZb, double* pZp);
    // Depth factor C1' = 1 - 0.5 s / (q - s), set to 0 outside [0, 1.49]. Status 0.
    virtual int ComputeSchmertmannC1Modified(double* pC1, double dSigmaV0, double dQ);
    // Creep factor C2' = 1.2 + 0.2 log10(t), 1.2 at t = 0; status 1 after message 10035 for t < 0.
    virtual int ComputeSchmertmannC2Modified(double* pC2, const CValPressio* pSondage);
    // Shape factor Fs of a B x L footing: 1.25 square, 1.75 strip, linear in L/B from 1 to 10. Status 0.
    virtual int ComputeSchmertmannShapeFactor(double* pFs, const CFondation* pFondation, const double& dB,
                                              const double& dL);
    // DTU 13.2 kc, fifth-degree polynomials in h/B (the second argument is not used). Status 1 for an
    // unknown category or shape.
    virtual int ComputeKcDTU(double* pKc, double dInutilise, const CFondation* pFondation,
                             const CDonneesGenerales* pDonnees);
    // NF P 94-261 kc and kc0 by soil class (kc0 written to both further outputs).
    virtual int ComputeKcEC7(double* pKc, double* pKc0, double* pKc0Carre, double dDe, const CFondation* pFondation,
                             const CDonneesGenerales* pDonnees);
};
