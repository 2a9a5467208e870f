#pragma once

#include <vector>

#include "tarvane/calc/shallow/Calcul.h"

class CDonneesGenerales;
class CFeuilleResultat;
class CFondation;
class CRemblai;
class CValImposees;
class CValPressio;

// Embankment on pressuremeter data: equivalent limit pressure under the embankment, safety factor
// against bearing failure by six methods (Cassan, Menard, Terzaghi, modified Cassan, Silvestri, Mandel
// and Salencon), and the settlement at the result points and on the contour grid, layer by layer or by
// Menard's equivalent moduli. CCalculRemblaiTrad is the same on c-phi data (undrained cohesion).
//
// Units: limit pressures in MPa as the soundings store them (x 1000 in the formulas), stresses and
// pressures in kPa, lengths in m, unit weights in kN/m3, settlements in cm. Steps return 0 on success;
// the entry operations return true on success and, on a failing step, show that step's message and
// return false with the record as far as it was written. The footing entry operations of the base
// fail at once on an embankment object, without a message and without touching the record.
class CCalculRemblai : public CCalcul
{
public:
    CCalculRemblai();
    ~CCalculRemblai() override;

    bool ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation, const CValPressio* pSondage,
                           const CValImposees* pValImposees, const CDonneesGenerales* pDonnees) override;
    bool ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                const CValPressio* pSondage, const CValImposees* pValImposees,
                                const CDonneesGenerales* pDonnees) override;

    // Bearing: equivalent Pl and base dimension, the load of the embankment on its base, the six safety
    // factors. The abscissa and the general data are not used on pressuremeter data.
    virtual bool ComputeEmbankmentBearing(CFeuilleResultat* pResultat, double dX, const CRemblai* pRemblai,
                                          const CValPressio* pSondage, const CDonneesGenerales* pDonnees);
    // Settlement integrated layer by layer under every result point and every node of the grid, with the
    // approach-to-failure correction and the optional reloading part (settlement method 12).
    virtual bool ComputeResultPoints(CFeuilleResultat* pResultat, const CRemblai* pRemblai,
                                     const CValPressio* pSondage, const CValImposees* pValImposees,
                                     const CDonneesGenerales* pDonnees);
    // Settlement by Menard's equivalent moduli over the base width at the result points and on the grid
    // of the contour chart, with the extra settlement of the soft layer of the general data. The two
    // doubles are not used; the two lists receive the layer and zone moduli.
    virtual bool ComputeEmbankmentSettlement(CFeuilleResultat* pResultat, double dInutilise1, double dInutilise2,
                                             const CRemblai* pRemblai, const CValPressio* pSondage,
                                             const CDonneesGenerales* pDonnees, std::vector<double> vCouches,
                                             std::vector<double> vZones);
    // Equivalent limit pressure (MPa): the geometric mean of Pl from the base down to half the base
    // dimension plus half the crest; the base dimension is the base width, or the base length of a finite
    // embankment when that is the smaller. Status 1 when the sounding does not reach that depth.
    virtual int ComputeEquivalentPl(double* pPl, double* pDimensionBase, const CRemblai* pRemblai,
                                    const CValPressio* pSondage);
    // Influence factor of a symmetric trapezoidal strip load (crest b, base B) at (x, z), plane strain.
    virtual double ComputeStripLoadInfluence(double dX, double dB, const CRemblai* pRemblai, double dZ);
    // Stress increment (kPa) of the embankment at (x, 0, z).
    virtual double ComputeVerticalStress(int nInutilise, const CRemblai* pRemblai, double dZ, double dX);
    // Pressure (kPa) at the level of the loads under abscissa x, crest surcharge included.
    virtual int ComputeEmbankmentPressure(double* pPression, double dX, double dInutilise, const CRemblai* pRemblai);
    // Safety factors under the pressure q (kPa) with the equivalent limit pressure (MPa). Status 0.
    virtual int ComputeSafetyFactorMenard(double* pFs, double dQ, const CRemblai* pRemblai, const double* pPl);
    virtual int ComputeSafetyFactorCassan(double* pFs, double dQ, const CRemblai* pRemblai, const double* pPl);
    virtual int ComputeSafetyFactorTerzaghi(double* pFs, double dQ, const CRemblai* pRemblai, const double* pPl);
    virtual int ComputeSafetyFactorCassanModif(double* pFs, double dQ, const CRemblai* pRemblai, const double* pPl);
    virtual int ComputeSafetyFactorSilvestri(double* pFs, double dQ, const CRemblai* pRemblai, const double* pPl);
    virtual int ComputeSafetyFactorMS(double* pFs, double dQ, const CRemblai* pRemblai, const double* pPl);

protected:
    // The six safety factors of the fill under the pressure res.dPressionRemblai with the equivalent limit
    // pressure res.dPlEquivalentRemblai, in the record; false after message 10066 when one fails.
    bool ComputeSafetyFactors(CFeuilleResultat& res, const CRemblai* pRemblai);
    // What replaces both footing entry operations: nothing, and false.
    bool SkipFootingStep(CFeuilleResultat* pResultat, const CFondation* pFondation, const CValPressio* pSondage,
                         const CValImposees* pValImposees, const CDonneesGenerales* pDonnees);
};

// The same embankment on c-phi data: the equivalent limit pressure comes from the undrained cohesion of
// the first point, and the load from the stress increment at the level of the loads.
class CCalculRemblaiTrad : public CCalculRemblai
{
public:
    CCalculRemblaiTrad();
    ~CCalculRemblaiTrad() override;

    bool ComputeEmbankmentBearing(CFeuilleResultat* pResultat, double dX, const CRemblai* pRemblai,
                                  const CValPressio* pSondage, const CDonneesGenerales* pDonnees) override;
    // Pl = (cu / 0.67)^(4/3) / 1000 (MPa) with cu (kPa) of the first point; status 1 when cu is not positive.
    int ComputeEquivalentPl(double* pPl, double* pDimensionBase, const CRemblai* pRemblai,
                            const CValPressio* pSondage) override;
    // Answers true and does nothing; nothing calls it.
    virtual bool SkipStep(int, int, int, int, int, int, int, int);
};
