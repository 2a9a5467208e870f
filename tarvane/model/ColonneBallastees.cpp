/*
 * Resets the column data and derives a diameter and a modulus from them.
 */
#include "tarvane/model/ColonneBallastees.h"

#include "tarvane/model/ValPressio.h"

void CColonneBallastees::Init()
{
    const CRectangle croquis = rcCroquis;
    *this = CColonneBallastees();
    rcCroquis = croquis;
}

double CColonneBallastees::GetDiameterAtDepth(double z, const CValPressio& profile) const
{
    const double top = dProfondeurTF + dEncastrementFondation;
    if (top > z + 1e-5 || z - 1e-5 > top + dLongueur)
        return 0.0;
    if (bDiametreConstant)
        return dDiametre;
    return profile.GetValueAtDepth(z, 5);
}

double CColonneBallastees::GetYoungModulus() const
{
    // The defaults, nu = 0.33333 and 90 MPa, give about 60 MPa. A nu of 1 would divide by zero.
    const double nu = dCoefPoisson;
    return (1.0 - 2.0 * nu) * (1.0 + nu) * dModuleOedometrique / (1.0 - nu);
}
