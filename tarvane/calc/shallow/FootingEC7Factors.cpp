/*
 * Looks up the resistance factors from the design situation, and forms the seismic overturning
 * moment from the load case's torsor or from the resultant alone.
 */
#include "tarvane/calc/shallow/FootingEC7Factors.h"

#include <cmath>

#include "tarvane/model/Constants.h"
#include "tarvane/model/Fondation.h"

double GammaRvEC7(int nSituation)
{
    switch (nSituation) {
    case 3: return 1.4;
    case 4: return 1.2;
    case 5: return 1.4;
    default: return 2.3;
    }
}

double GammaRhEC7(int nSituation)
{
    return nSituation == 3 || nSituation == 5 ? 1.1 : 1.0;
}

double SeismicOverturningMoment(const CFondation& fondation, int i, const CResultanteCharge& r)
{
    const auto k = static_cast<size_t>(i);
    if (fondation.nModeSaisieCharges == 0 && i >= 0 && k < fondation.vTorseurs.size() &&
        fondation.vTorseurs[k].bMxEtMy) {
        double theta = 0.0;
        if (r.dMB == 0.0)
            theta = 0.0;
        else if (r.dML == 0.0)
            theta = kPi / 2.0;
        else
            theta = std::atan(r.dEL / r.dEB);
        // With eB 0.3 and eL 0.4, theta has cosine 0.6 and sine 0.8, so the sum is 0.18 + 0.32 =
        // 0.5, the length of the eccentricity vector.
        return std::fabs((r.dEB * std::cos(theta) + r.dEL * std::sin(theta)) * fondation.vTorseurs[k].dFz);
    }
    return std::fabs(r.dEB * r.dV);
}
