#pragma once

#include "tarvane/calc/shallow/Calcul.h"

// Shallow footings from a dynamic penetrometer sounding (dynamic cone resistance Rd in column 1, the unit
// weight of the soil in column 3, the duration t of the settlement in years as the uniform value). The
// resistances become blow counts N = Rd x 1000 / 785 and go through the SPT computation; the mean N under
// the footing gives a friction angle with its scatter, and the c-phi computation runs for the lower, the
// upper and the mean angle (the mean one last, into the result record itself).
class CCalculPeneDyn : public CCalcul {
public:
    ~CCalculPeneDyn() override;

    // The settlement of the SPT computation on the converted blow counts.
    bool ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation, const CValPressio* pSondage,
                           const CValImposees* pValImposees, const CDonneesGenerales* pDonnees) override;
    // Every inner run, even after a failure (each shows its own messages); true when all succeeded.
    bool ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                const CValPressio* pSondage, const CValImposees* pValImposees,
                                const CDonneesGenerales* pDonnees) override;
};

// Equivalent SPT blow count of a dynamic cone resistance.
double BlowCountFromDynamicResistance(double dRd);
// Friction angle (degrees) correlated with a blow count, and its scatter. The correlation is fitted up to
// the SPT refusal of 50 blows: a larger count reads the value at 50.
double FrictionAngleFromBlowCount(double dN);
double FrictionAngleScatterFromBlowCount(double dN);
