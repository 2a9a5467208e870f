#pragma once

#include "tarvane/calc/shallow/Calcul.h"

// Shallow footings from laboratory shear strength: cohesion c (kPa, column 1) and friction angle phi
// (degrees, column 2) of the first point of the sounding, unit weights gamma1 (the sounding's uniform
// value, above the water table) and gamma2 (its second value, buoyant below it). Gives the DTU 13.2
// bearing pressure and the NF P 94-261 (Eurocode 7 Annex D) design resistances for every load case;
// no settlement. Friction angles and load inclinations are in degrees; the base inclination alpha in
// radians as stored.
//
// The operations below follow the forty of CCalcul in this order; every step returns 0.
class CCalculTrad : public CCalcul {
public:
    ~CCalculTrad() override;

    // Sizes vQRefBiax to the footing's number of load cases and succeeds: c-phi data give no settlement.
    bool ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation, const CValPressio* pSondage,
                           const CValImposees* pValImposees, const CDonneesGenerales* pDonnees) override;
    bool ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                const CValPressio* pSondage, const CValImposees* pValImposees,
                                const CDonneesGenerales* pDonnees) override;
    // Uniform pressure V / A over the Meyerhof width B - 2|e|; status 2 when the area is not positive.
    int ComputeContactPressures(double* pQRef, double* pQMin, double* pQMax, bool* pSoulevement,
                                double* pLargeurComprimee, int nForme, double dB, double dL, double dE,
                                double dV) override;

    // Nq = tan^2(pi/4 + phi/2) exp(pi tan phi).
    virtual int ComputeNq(double* pNq, double dPhi);
    // Nc = (Nq - 1) / tan phi; pi + 2 at phi = 0.
    virtual int ComputeNc(double* pNc, double dNq, double dPhi);
    // DTU 13.2 N-gamma, table by 5 degrees, linear between (0 at or below 0, 254 from 45 on).
    virtual int ComputeNgammaDTU(double* pNgamma, double dPhi);
    // Eurocode 7 N-gamma = 2 (Nq - 1) tan phi; 0 at or below 0.
    virtual int ComputeNgammaEC7(double* pNgamma, double dNq, double dPhi);
    // DTU 13.2 shape factors sc = 1 + 0.2 B/L and s-gamma = 1 - 0.2 B/L (B/L = 1 square and circle, 0 strip).
    virtual int ComputeShapeFactors(double* pSc, double* pSgamma, const CFondation* pFondation);
    // DTU 13.2 inclination factors iq = ic = (1 - delta/90)^2 and i-gamma = (1 - delta/phi)^2, 0 once the
    // load is as inclined as phi.
    virtual int ComputeInclinationFactors(double* pIq, double* pIgamma, double dPhi, double dDelta);
    // Eurocode 7 base-inclination factors bq = b-gamma and bc for a base inclined by alpha (radians).
    virtual int ComputeSlopeFactors(double* pBq, double* pBc, double* pBgamma, double dNc, double dAlpha,
                                    double dPhi);
    // Eurocode 7 load-inclination factors iq, ic and i-gamma; V and H (kN) are taken as 0 when the footing
    // carries no loads.
    virtual int ComputeInclinationFactorsEC7(double* pIq, double* pIc, double* pIgamma, int nForme, double dNc,
                                             double dAireEffective, double dBEffective, double dLEffective,
                                             double dPhi, double dC, double dV, double dH, bool bChargesSaisies);
    // Eurocode 7 shape factors sq, sc and s-gamma of the effective footing.
    virtual int ComputeShapeFactorsEC7(double* pSq, double* pSc, double* pSgamma, CFondation fondation, double dNq,
                                       double dBEffective, double dLEffective, double dPhi);
};
