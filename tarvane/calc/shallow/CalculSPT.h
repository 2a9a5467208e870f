#pragma once

#include "tarvane/calc/shallow/Calcul.h"

// Shallow footings and rafts from the blow counts N of a standard penetration test (column 1 of the
// sounding; its uniform value is the duration t in years of the settlement). Bearing pressures by
// Meyerhof's footing and raft formulas; settlements by Burland-Burbidge, Terzaghi-Peck, Peck-Bazaraa and
// Alpan, side by side for every load case. A settlement formula that has no value for the mean blow count
// (N at most 3 for Terzaghi-Peck, N at most 0 for Peck-Bazaraa, N at most 0 for Burland-Burbidge and
// Alpan, a water correction with no effective stress) stores NaN: the method does not apply there.
//
// The operations below follow the forty of CCalcul in this order.
class CCalculSPT : public CCalcul {
public:
    ~CCalculSPT() override;

    bool ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation, const CValPressio* pSondage,
                           const CValImposees* pValImposees, const CDonneesGenerales* pDonnees) override;
    bool ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                const CValPressio* pSondage, const CValImposees* pValImposees,
                                const CDonneesGenerales* pDonnees) override;

    // Burland-Burbidge shape factor f1 = (1.25 r / (r + 0.25))^2, r = L / Bc (1 for a square or circle),
    // 1.5625 for a strip; status 1 after message 10049 for another shape.
    virtual int ComputeBurlandShapeFactor(double* pFs, double dBComprimee, const CFondation* pFondation);
    // Thickness factor f2: 1.
    virtual int GetBurlandThicknessFactor(double* pFl);
    // Time factor f3 = 1.3 + 0.2 log10(t / 3); status 1 after message 10050 when t is not above 0.
    virtual int ComputeBurlandTimeFactor(double* pFt, const CValPressio& sondage);
    // Terzaghi-Peck water correction Cw = sigma_v / sigma'_v at Bc / 2 under the base.
    virtual int ComputeWaterCorrection(double* pCw, double dBComprimee, const CFondation* pFondation,
                                       const CDonneesGenerales* pDonnees);
    // Depth correction Cd = 1 - D / (4 Bc), at least 0.75.
    virtual int ComputeDepthCorrection(double* pCd, double dBComprimee, const CFondation* pFondation);
    // Peck-Bazaraa overburden correction CN = 0.77 log10(2000 / q'0) with q'0 in kPa, at most 2 (2 when
    // q'0 <= 0), and q'0 (MPa, 0 when not above 0); status 1 after message 46400 from 2000 kPa on, where
    // the correction would be 0 or less.
    virtual int ComputeOverburdenCorrection(double* pCn, double* pQ0, const CFondation* pFondation,
                                            const CDonneesGenerales* pDonnees);
    // Burland-Burbidge depth of influence z1 = 10^(0.7606 log10 Bc - 0.0065).
    virtual int ComputeBurlandInfluenceDepth(double* pZ1, double dBComprimee);
    // Mean N from max(0, zb - a) to zb + b: the integral divided by b when a is 0, by 5a otherwise.
    // A sounding that stops above zb + b is carried down by its last value; status 1 after message 10192
    // only for a sounding without any point.
    virtual int ComputeMeanBlowCount(double* pNm, double dA, double dB, const CValPressio* pSondage,
                                     const CFondation* pFondation);
    // Alpan settlement (m) under the pressure q (kPa) of the case.
    virtual double ComputeSettlementAlpan(CFeuilleResultat* pResultat, double dBComprimee, double dNm,
                                          const CFondation* pFondation, double dQ);
    // Meyerhof ultimate pressures (MPa) of a footing and of a raft, with the depth factor
    // Kd = 1 + D / (3 Bc) at most 1.33; status 2 when Bc is 0.
    virtual int ComputeMeyerhoffPressure(double* pQuSemelle, double* pQuRadier, double dNm, double dBComprimee,
                                         double dD);
};
