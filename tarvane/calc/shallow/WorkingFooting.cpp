#include "tarvane/calc/shallow/WorkingFooting.h"

#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/TextTable.h"

bool PrepareWorkingFooting(CFondation& f)
{
    if (f.bChargesSaisies && !f.vCharge.empty())
        return false;
    f.vCharge.assign(1, 0.0);
    f.vEtatLimite.assign(1, 0);
    f.vSituation.assign(1, 0);
    f.vInclinaison.assign(1, 0.0);
    f.vExcentriciteB.assign(1, 0.0);
    f.vExcentriciteL.assign(1, 0.0);
    f.vPression.assign(1, 0.0);
    f.vbCourtTerme.assign(1, false);
    f.vTorseurs.assign(1, CTorseur());
    // Magnitude mode reads the zero columns above whatever mode the user entered the loads in.
    f.nModeSaisieCharges = 1;
    return true;
}

bool CheckFootingDimensions(const CFondation& f)
{
    // A zero width or length would be divided by in every bearing factor and every contact pressure.
    const bool ok = f.dB > 0.0 && (f.nForme != 1 || f.dL > 0.0);
    if (!ok)
        platform::ShowMessage(10191);
    return ok;
}

bool RefuseNonPositiveVerticalLoad(bool bSansCharges, size_t i, double dV)
{
    if (bSansCharges || dV > 0.0)
        return false;
    ShowCalcText(10181, FormatText(10181, static_cast<int>(i) + 1, dV));
    return true;
}

bool RefuseEccentricity(double dE, double dDimension)
{
    if (std::fabs(dE) < dDimension / 2.0)
        return false;
    ShowCalcText(10180, FormatText(10180, std::fabs(dE), dDimension / 2.0));
    return true;
}
