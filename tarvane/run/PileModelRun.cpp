#include "tarvane/run/PileModelRun.h"

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/RunSupport.h"

#include <algorithm>
#include <cmath>

bool IsPileModelMode()
{
    const CConfigSortie& c = g_ConfigSortie;
    return g_calcModule == 1 && c.g_foundationKind == 3 && g_DonneesGenerales.nModelisation == 0 &&
           c.g_standard == 10 && (c.g_testKind == 0 || c.g_testKind == 1);
}

CorrelationFactors CorrelationFactorsForSoundings(int n)
{
    if (n <= 1)
        return {1.40, 1.40};
    if (n == 2)
        return {1.35, 1.27};
    if (n == 3)
        return {1.33, 1.23};
    if (n == 4)
        return {1.31, 1.20};
    if (n <= 6)
        return {1.29, 1.17};
    if (n <= 9)
        return {1.27, 1.12};
    return {1.25, 1.08};
}

double ReducedCorrelationFactor(double xi, double siteArea)
{
    return 1.0 + (xi - 1.0) * std::sqrt(siteArea / 2500.0);
}

namespace {

int StoreKindOfTest(int testKind)
{
    return testKind == 1 ? 6 : 5;
}

void ResizePerSounding(CFeuilleResultat& r, std::size_t n)
{
    for (auto* list : {&r.vRbSondage, &r.vRsSondage, &r.vRsTracLimiteSondage, &r.vPleSondage, &r.vKpMaxSondage,
                       &r.vDefSondage, &r.vKpSondage, &r.vQpSondage, &r.vKcSondage, &r.vKcMaxSondage, &r.vQceSondage,
                       &r.vCategorieSondage})
        list->assign(n, 0.0);
    for (auto* list : {&r.vvProfondeursFrottementSondage, &r.vvRsCumuleFrottementSondage,
                       &r.vvFrottementProfil2Sondage, &r.vvFrottementProfil5Sondage, &r.vvFrottementProfil4Sondage,
                       &r.vvFrottementProfil6Sondage, &r.vvFrottementProfil7Sondage})
        list->assign(n, std::vector<double>());
}

void StoreSounding(CFeuilleResultat& r, std::size_t i)
{
    r.vRbSondage[i] = r.dRb;
    r.vRsSondage[i] = r.dRs;
    r.vRsTracLimiteSondage[i] = r.dRsTracLimite;
    r.vPleSondage[i] = r.dPlEquivalentRemblai;
    r.vKpMaxSondage[i] = r.dKpMax;
    r.vDefSondage[i] = r.dDef;
    r.vKpSondage[i] = r.dKp;
    r.vQpSondage[i] = r.dQp;
    r.vKcSondage[i] = r.dKc;
    r.vKcMaxSondage[i] = r.dKcMax;
    r.vQceSondage[i] = r.dQce;
    r.vCategorieSondage[i] = static_cast<double>(r.nCategorieSol);
    r.vvProfondeursFrottementSondage[i] = r.vProfondeursFrottement;
    r.vvRsCumuleFrottementSondage[i] = r.vRsCumuleFrottement;
    r.vvFrottementProfil2Sondage[i] = r.vFrottementProfil2;
    r.vvFrottementProfil5Sondage[i] = r.vFrottementProfil5;
    r.vvFrottementProfil4Sondage[i] = r.vFrottementProfil4;
    r.vvFrottementProfil6Sondage[i] = r.vFrottementProfil6;
    r.vvFrottementProfil7Sondage[i] = r.vFrottementProfil7;
}

} // namespace

bool RunPileCalculationPerSounding(CCalculFondProf& calcul, CProjet& project)
{
    CFeuilleResultat& r = project.FeuilleResultat;
    CFondationProf& pile = project.FondationProf;
    const CConfigSortie& config = project.ConfigSortie;
    const int kind = StoreKindOfTest(config.g_testKind);
    const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
    const int n = static_cast<int>(soundings.size());
    const double area = project.DonneesGenerales.dSurfaceInvestigations;
    // sqrt(S / 2500) of a negative area is not a number, and every resistance after it.
    if (!(area >= 0.0) || !std::isfinite(area)) {
        platform::UserMessage message;
        message.textId = 10295;
        message.text = FormatText(10295, area);
        message.icon = platform::MessageIcon::Warning;
        platform::ShowMessage(message);
        return false;
    }
    if (n < 1) {
        platform::ShowMessage(10157, platform::MessageIcon::Warning);
        return false;
    }

    SetCurrentDeepSounding(project, kind, 0);
    r.dIndicePasRs = 0.0;
    for (auto* list : {&r.vRsCumule, &r.vRsIncrement, &r.vRskCumule, &r.vRsTracCumule, &r.vRsTracIncrement,
                       &r.vRskTracCumule})
        list->push_back(0.0);
    ResizePerSounding(r, static_cast<std::size_t>(n));

    double rcMin = 0.0, rsMin = 0.0, rbSum = 0.0, rsSum = 0.0, gammaC = 0.0, gammaT = 0.0;
    for (int i = 0; i < n; ++i) {
        const int pileType = pile.bTypeVariable ? pile.GetPileTypeNFAtDepth(pile.dLongueur) : pile.nTypeNF;
        SetCurrentDeepSounding(project, kind, i);
        const CValPressio sounding = soundings[static_cast<std::size_t>(i)];
        const CValImposees imposed = ImposedValuesAt(project, kind, i);
        double toe = pile.dProfBase + 0.01;
        const int soilCode =
            GetCodeAtDepth(toe, sounding.vProfondeur, kind == 5 ? sounding.vValeur3 : sounding.vValeur2);
        pile.EvaluateSectionFormulas();
        if (!calcul.ComputePileCapacity(&r, &pile, &sounding, &imposed, &project.DonneesGenerales, &config))
            return false;
        StoreSounding(r, static_cast<std::size_t>(i));
        const double rc = r.dRb + r.dRs;
        const double gc = config.GetGammaRd1Compression(pileType, soilCode);
        const double gt = config.GetGammaRd1Traction(pileType, soilCode);
        if (i == 0) {
            rcMin = rc;
            rsMin = r.dRs;
            gammaC = gc;
            gammaT = gt;
        } else {
            rcMin = std::min(rcMin, rc);
            rsMin = std::min(rsMin, r.dRs);
            gammaC = std::max(gammaC, gc);
            gammaT = std::max(gammaT, gt);
        }
        rbSum += r.dRb;
        rsSum += r.dRs;
    }

    const double rbMean = rbSum / n;
    const double rsMean = rsSum / n;
    const double rcMean = rbMean + rsMean;
    r.dRbMoyen = rbMean;
    r.dRsMoyen = rsMean;
    r.dRcMoyen = rcMean;
    r.dRcMin = rcMin;
    r.dRsMin = rsMin;
    const CorrelationFactors table = CorrelationFactorsForSoundings(n);
    r.dXi3Table = table.xi3;
    r.dXi4Table = table.xi4;
    const double xi3 = ReducedCorrelationFactor(table.xi3, area);
    const double xi4 = ReducedCorrelationFactor(table.xi4, area);
    r.dXi3 = xi3;
    r.dXi4 = xi4;
    r.dGammaRd1 = gammaC;
    r.dGammaRd1Trac = gammaT;

    const double rck = std::min(rcMean / xi3, rcMin / xi4) / gammaC;
    const double rtk = std::min(rsMean / xi3, rsMin / xi4) / gammaT;
    const double rbk = rcMean != 0.0 ? rbMean / rcMean * rck : 0.0;
    const double rsk = rcMean != 0.0 ? rsMean / rcMean * rck : 0.0;
    const double rccrk = (pile.bRefoulement ? 0.7 : 0.5) * rbk + 0.7 * rsk;
    const double rtcrk = 0.7 * rtk;
    r.dRckModele = rck;
    r.dRtkModele = rtk;
    r.dRskTrac = rtk;
    r.dRbk = rbk;
    r.dRsk = rsk;
    r.dRccrk = rccrk;
    r.dRtcrk = rtcrk;
    // Fixed factors of the pile-model method, not the configurable partial factors.
    r.dRcdEluFond = rck / 1.1;
    r.dRcdEluSism = rck / 1.1;
    r.dRcdEluAcc = rck;
    // Traction with the shaft factors of NF P 94-262 (1.15 durable and seismic, 1.05 accidental), fixed
    // like those of compression above.
    r.dRtdEluFond = rtk / 1.15;
    r.dRtdEluAcc = rtk / 1.05;
    r.dRtdEluSism = rtk / 1.15;
    r.dRccrdCar = rccrk / 0.9;
    r.dRccrdQp = rccrk / 1.1;
    r.dRtcrdCar = rtcrk / 1.1;
    r.dRtcrdQp = rtcrk / 1.5;
    r.dQadmEluFond = rck / 1.1;
    r.dQadmEluAcc = rck;
    r.dQadmEluSism = rck / 1.1;
    r.dQadmElsRare = rccrk / 1.1;
    r.dQadmElsQp = rccrk / 1.1;

    if (!pile.bVerifierCharges) {
        double load = pile.dChargeTassement;
        switch (pile.nChargeTassement) {
        case 0:
        case 1: load = 1000.0 * rccrk / 1.1; break;
        case 2:
        case 4: load = 1000.0 * rck / 1.1; break;
        case 3: load = 1000.0 * rck; break;
        default: break;
        }
        pile.dChargeTassement = RoundToDecimals(load, 4);
    }
    r.dChargeTassement = pile.dChargeTassement;
    for (auto* list : {&r.vRsCumule, &r.vRsIncrement, &r.vRskCumule, &r.vRsTracCumule, &r.vRsTracIncrement,
                       &r.vRskTracCumule})
        list->clear();
    return true;
}

bool CombinePileSoundingResults(CCalculFondProf& /*calcul*/, CProjet& project)
{
    CFeuilleResultat& r = project.FeuilleResultat;
    const int kind = StoreKindOfTest(project.ConfigSortie.g_testKind);
    const std::size_t n = project.DonneesGenerales.GetSoundings(kind).size();
    if (n == 0)
        return false;
    SetCurrentDeepSounding(project, kind, static_cast<int>(n) - 1);
    r.vChargeTassementSondage.assign(n, r.dChargeTassement);
    r.vTassementPieuSondage.assign(n, 0.0);
    r.vbTassementCalculeSondage.assign(n, false);
    r.bTassementCalcule = false;
    return true;
}
