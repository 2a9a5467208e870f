#include "tarvane/model/FeuilleResultat.h"

#include <ctime>

namespace {

// Width of the view at the last resize; a page is 750 units wide.
int g_largeurVue = 0;

} // namespace

void CFeuilleResultat::SetViewWidth(int width)
{
    g_largeurVue = width;
}

int CFeuilleResultat::GetViewWidth()
{
    return g_largeurVue;
}

void CFeuilleResultat::ResetResults()
{
    CPipelineContour* const pipeline = pPipelineContour;
    *this = CFeuilleResultat();
    pPipelineContour = pipeline;
    nNbPages = 1;
    nOrigineX = g_largeurVue / 2 - 375;
    nOrigineY = 10;
    nDateCalcul = static_cast<std::int64_t>(std::time(nullptr));
    nCategorieSol = -1;
    // A fresh chart has no curve and no reference line (point indices -1).
}

double CFeuilleResultat::GetPileResult(int index) const
{
    // The 25 slots run through the members from dQsu to dChargeElsQpMin in their declared order;
    // the five compression-load flags between the two load blocks fill slot 15, which reads 0.
    // So slot 4 is the limit load Qu, the value the series shows beside the design values.
    const double* const values[25] = {
        &dQsu, &dQtu, &dQtc, &dEncastrementPorteur, &dQu,
        &dQadmEluFond, &dQadmEluAcc, &dQadmEluSism, &dQadmElsRare, &dQadmElsQp,
        &dChargeEluFondMax, &dChargeEluAccMax, &dChargeEluSismMax, &dChargeElsRareMax, &dChargeElsQpMax,
        nullptr,
        &dQadmTracEluFond, &dQadmTracEluAcc, &dQadmTracElsRare, &dQadmTracElsQp,
        &dChargeEluFondMin, &dChargeEluAccMin, &dChargeEluSismMin, &dChargeElsRareMin, &dChargeElsQpMin,
    };
    if (index < 0 || index >= 25 || values[index] == nullptr)
        return 0.0;
    return *values[index];
}

double CFeuilleResultat::GetPileResultNF(int index) const
{
    const double* const values[13] = {
        &dRcdEluFond, &dRcdEluAcc, &dRcdEluSism, &dRtkModele, &dRtdEluFond, &dRtdEluAcc, &dRtdEluSism,
        &dRccrk, &dRtcrk, &dRccrdCar, &dRccrdQp, &dRtcrdCar, &dRtcrdQp,
    };
    if (index < 0 || index >= 13)
        return 0.0;
    return *values[index];
}

double CFeuilleResultat::GetCourbeFHWA(int curve, int step) const
{
    if (curve < 0 || curve >= static_cast<int>(adCourbesFHWA.size()) || step < 0)
        return 0.0;
    const std::vector<double>& values = adCourbesFHWA[curve];
    return step < static_cast<int>(values.size()) ? values[step] : 0.0;
}

CFeuilleResultat::CFeuilleResultat() = default;
CFeuilleResultat::~CFeuilleResultat() = default;
CFeuilleResultat::CFeuilleResultat(const CFeuilleResultat&) = default;
CFeuilleResultat& CFeuilleResultat::operator=(const CFeuilleResultat&) = default;
CFeuilleResultat::CFeuilleResultat(CFeuilleResultat&&) noexcept = default;
CFeuilleResultat& CFeuilleResultat::operator=(CFeuilleResultat&&) noexcept = default;
