// Steps of the pressuremeter bearing capacity by Fascicule 62 (fascicule 62 titre V, annexe F) and
// DTU 13.2: overburden pressure, equivalent limit pressure Ple*, equivalent embedment De, bearing
// factors, inclination and slope factors, allowable pressure.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/BearingFactorShape.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/ProfileClipping.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

// Bottom of the averaging window of Ple*: D + span, capped by the user's depth limit of the averages.
double WindowBottom(double dD, double dSpan, const CDonneesGenerales& donnees)
{
    double bas = dD + dSpan;
    if (donnees.bLimiterProfMoyennes)
        bas = std::min(bas, donnees.dProfLimiteMoyennes);
    return bas;
}

// The window [D, bottom] must lie inside the sounding and below the base; shows the step's message when
// it does not.
bool CheckWindow(double dD, double dBas, const CValPressio& sondage)
{
    if (dBas > LastDepth(sondage)) {
        ShowCalcText(10000, FormatText(10000, dBas));
        return false;
    }
    if (dBas <= dD) {
        // A depth limit of the averages at or above the base leaves nothing to average.
        ShowCalcText(10182, FormatText(10182, dBas, dD));
        return false;
    }
    return true;
}

// Fascicule 62 soil categories: shape-factor slope f and base factor e of kp.
constexpr double kFacteurF[8] = {0.25, 0.35, 0.5, 0.35, 0.5, 0.8, 0.27, 0.27};
constexpr double kFacteurE[8] = {0.8, 0.8, 0.8, 1.0, 1.0, 1.0, 1.3, 1.0};

// DTU 13.2 kp as fifth-degree polynomials in h/B, strip and square, for the three soil groups.
constexpr double kDtuFilante[3][6] = {
    {0.7998, 0.2116, 0.0064, -0.1394, 0.1309, -0.0427},
    {0.8001, 0.2545, 0.9973, -2.0545, 1.4982, -0.384},
    {0.7999, 1.092, -0.2252, -0.7164, 0.7321, -0.2133},
};
constexpr double kDtuCarre[3][6] = {
    {0.7999, 0.5615, -1.2039, 1.9612, -1.3915, 0.3413},
    {0.7999, 0.6938, -0.0494, -0.7745, 0.7515, -0.2133},
    {0.8001, 1.8019, -1.9503, 1.4473, -0.5624, 0.0853},
};

} // namespace

int CCalcul::ComputeOverburdenPressure(double* pQ0, const CFondation* pFondation, const CDonneesGenerales* pDonnees)
{
    const double d = pFondation->dProfondeurBase;
    const double h = pFondation->dHauteurEncastrement;
    double q = h * pDonnees->dGammaApresTravaux;
    if (pDonnees->bNappe) {
        // Only the soil standing above the base weighs: the water table counts from the lower ground.
        const double zw = std::max(d - h, pDonnees->dProfNappe);
        if (d > zw)
            q -= (d - zw) * GAMMA_W;
    }
    *pQ0 = q / 1000.0;
    return 0;
}

int CCalcul::ComputePleStar(double* pPle, double dD, const CValPressio* pSondage, const CDonneesGenerales* pDonnees,
                            double dHauteur)
{
    *pPle = 0.0;
    const double bas = WindowBottom(dD, dHauteur, *pDonnees);
    if (!CheckWindow(dD, bas, *pSondage))
        return 1;
    bool extrapole = false;
    double valeurHaut = 0.0;
    const PointWindow w = FramingPoints(*pSondage, dD, bas);
    const double moyenneLog =
        ComputeProfileMeanBetweenDepths(WindowDepths(*pSondage, w), WindowValues(pSondage->vValeur1, w),
                                        w.last - w.first, dD, bas, true, extrapole, valeurHaut, false, nullptr, false);
    if (!std::isfinite(moyenneLog)) {
        // A limit pressure of 0 or below has no logarithm: the geometric mean does not exist.
        ShowCalcText(10183, FormatText(10183, dD, bas));
        return 1;
    }
    *pPle = std::pow(10.0, moyenneLog);
    if (extrapole) {
        g_FeuilleResultat.bValeurHautExtrapolee = true;
        g_FeuilleResultat.dValeurHautExtrapolee = valeurHaut;
    }
    return 0;
}

int CCalcul::ComputeEquivalentEmbedment(double* pDe, double dPle, double dD, double dHauteurEncastrement,
                                        const CValPressio* pSondage, const CDonneesGenerales* pDonnees)
{
    const double haut = std::max(0.0, dD - dHauteurEncastrement + pDonnees->dProfCalculDe);
    double de = 0.0;
    if (dD > haut) {
        if (!(dPle > 0.0))
            return 1;
        WindowMean m;
        KeptWindowMean(WindowMean::kLimitPressure, pSondage, haut, dD, m, [&](WindowMean& mean) {
            const PointWindow w = FramingPoints(*pSondage, haut, dD);
            mean.first = w.first;
            mean.last = w.last;
            std::span<const double> depths = WindowDepths(*pSondage, w);
            std::span<const double> values = WindowValues(pSondage->vValeur1, w);
            // A row whose limit pressure (or cone resistance) is 0 holds no test: it is left out, and the
            // mean runs through the rows around it as if it were not there.
            std::vector<double> testedDepths, testedValues;
            if (std::find(values.begin(), values.end(), 0.0) != values.end()) {
                for (std::size_t i = 0; i < values.size() && i < depths.size(); ++i)
                    if (values[i] != 0.0) {
                        testedDepths.push_back(depths[i]);
                        testedValues.push_back(values[i]);
                    }
                depths = testedDepths;
                values = testedValues;
            }
            mean.moyenne = ComputeProfileMeanBetweenDepths(depths, values, static_cast<int>(depths.size()), haut, dD,
                                                           false, mean.extrapole, mean.valeurHaut, false, nullptr,
                                                           false);
            return true;
        });
        de = (dD - haut) * m.moyenne / dPle;
    }
    if (pDonnees->bImposerDe)
        de = pDonnees->dDeImpose;
    *pDe = std::min(de, dHauteurEncastrement);
    return 0;
}

int CCalcul::ComputeKpFasc62(double* pKp, double dDe, double dBComprimee, const CFondation* pFondation,
                             const CDonneesGenerales* pDonnees)
{
    double r;
    if (Fasc62ShapeRatio(&r, pFondation->nForme, dBComprimee, pFondation->dL) != 0) {
        platform::ShowMessage(10001);
        return 1;
    }
    const int categorie = pDonnees->nTypeSol;
    if (categorie < 0 || categorie > 7) {
        platform::ShowMessage(10002);
        return 1;
    }
    *pKp = kFacteurE[categorie] * (1.0 + kFacteurF[categorie] * (0.6 + 0.4 * r) * dDe / dBComprimee);
    return 0;
}

int CCalcul::ComputeInclinationSlopeFactor(double* pFacteur, double dDe, int nForme, double dBComprimee, double dB,
                                           double dL, double dDelta, bool bTalus, double dBeta, double dDistance,
                                           double dEB, double /*dEL*/, const CDonneesGenerales* pDonnees)
{
    // Under lift-off the slope distance counts from the edge of the compressed zone.
    if (dBComprimee < dB && dEB > 0.0)
        dDistance += dB - dEB;
    const int categorie = pDonnees->nTypeSol;
    if (categorie < 0 || categorie > 7) {
        platform::ShowMessage(10002);
        return 1;
    }
    if (categorie >= 3 && categorie <= 5) {
        // Granular soils: the slope acts as an equivalent inclination beta' added to delta.
        const double c = std::max(0.0, 1.0 - (dDistance / dBComprimee) * 0.125);
        const double t = std::tan(dBeta * 3.14159 / 180.0);
        const double betaPrime = 45.0 * (1.0 - std::sqrt(1.0 - 0.9 * t * (2.0 - t) * c * c));
        const double deltaBeta = dDelta >= 0.0 ? betaPrime + dDelta : std::fabs(betaPrime - std::fabs(dDelta));
        const double e = std::exp(-dDe / dBComprimee);
        auto facteur = [e](double x) {
            double f = (1.0 - x / 90.0) * (1.0 - x / 90.0) * (1.0 - e);
            if (1.0 - x / 45.0 > 0.0)
                f += (1.0 - x / 45.0) * (1.0 - x / 45.0) * e;
            return f;
        };
        *pFacteur = std::min(facteur(std::fabs(dDelta)), facteur(deltaBeta));
        return 0;
    }
    const double iDelta = (1.0 - std::fabs(dDelta) / 90.0) * (1.0 - std::fabs(dDelta) / 90.0);
    if (!bTalus) {
        *pFacteur = iDelta;
        return 0;
    }
    const double r = nForme == kRectangle ? dBComprimee / dL : 1.0;
    const double k = std::max(0.6, 1.0 - 0.4 * r);
    const double x = std::max(0.0, 1.0 - dDistance / (8.0 * dBComprimee * k));
    const double iBeta = 1.0 - x * x * k * dBeta / 180.0;
    *pFacteur = dDelta >= 0.0 ? iDelta * iBeta : std::max(iBeta, iDelta);
    return 0;
}

int CCalcul::ComputeAllowablePressure(double* pQ, double dQu, int nType, double dQ0, double dReduction)
{
    switch (nType) {
    case 0: *pQ = dQ0 + (dQu - dQ0) * dReduction / 3.0; return 0; // serviceability: factor 3
    case 1: *pQ = dQ0 + (dQu - dQ0) * dReduction * 0.5; return 0; // ultimate: factor 2
    default: platform::ShowMessage(10003); return 1;
    }
}

int CCalcul::ComputeKpDTU(double* pKp, double /*dInutilise*/, const CFondation* pFondation,
                          const CDonneesGenerales* pDonnees)
{
    return DtuBearingFactor(pKp, kDtuFilante, kDtuCarre, *pFondation, pDonnees->nTypeSol);
}

int CCalcul::ComputePleStarDTU(double* pPle, double dBComprimee, const CFondation* pFondation,
                               const CValPressio* pSondage, const CDonneesGenerales* pDonnees)
{
    *pPle = 0.0;
    const double haut = pFondation->dProfondeurBase;
    const double bas = WindowBottom(haut, 1.5 * dBComprimee, *pDonnees);
    if (!CheckWindow(haut, bas, *pSondage))
        return 1;

    // Only the points that frame the span enter its minimum and its mean, clipped or not (clipping a
    // point changes nothing but its own stretches).
    const PointWindow w = FramingPoints(*pSondage, haut, bas);
    const std::span<const double> profondeurs = WindowDepths(*pSondage, w);
    const std::span<const double> valeurs = WindowValues(pSondage->vValeur1, w);
    std::vector<double> z(profondeurs.begin(), profondeurs.end());
    std::vector<double> pl(valeurs.begin(), valeurs.end());

    // Smallest Pl over the window, the window's ends interpolated; a negative running value gives way to
    // the next candidate.
    std::vector<double> candidats;
    candidats.push_back(pSondage->GetValueAtDepth(haut, 1));
    for (size_t k = 0; k < z.size(); ++k)
        if (z[k] >= haut && z[k] <= bas)
            candidats.push_back(pl[k]);
    candidats.push_back(pSondage->GetValueAtDepth(haut, 1));
    candidats.push_back(pSondage->GetValueAtDepth(bas, 1));
    double minimum = candidats.front();
    for (size_t k = 1; k < candidats.size(); ++k)
        if (minimum < 0.0 || candidats[k] < minimum)
            minimum = candidats[k];
    if (minimum < 0.0)
        minimum = pSondage->GetValueAtPoint(0, 1);

    // DTU 13.2: limit pressures above 1.5 times that minimum are clipped, the line crossing the cap
    // between two points cut there, so that the mean is that of the clipped line.
    const double plafond = 1.5 * minimum;
    ClipProfile(z, pl, plafond);

    bool extrapole = false;
    double valeurHaut = 0.0;
    *pPle = ComputeProfileMeanBetweenDepths(z, pl, static_cast<int>(z.size()), haut, bas, false, extrapole, valeurHaut,
                                            false, nullptr, false);
    if (extrapole) {
        g_FeuilleResultat.bValeurHautExtrapolee = true;
        g_FeuilleResultat.dValeurHautExtrapolee = valeurHaut;
    }
    return 0;
}

int CCalcul::ComputeInclinationFactor(double* pFacteur, double dDelta, double dHauteur, double dB,
                                      const CDonneesGenerales* pDonnees)
{
    if (dDelta == 0.0) {
        *pFacteur = 1.0;
        return 0;
    }
    const double a = 1.0 - std::fabs(dDelta) / 90.0;
    const int categorie = pDonnees->nTypeSol;
    if ((categorie >= 0 && categorie <= 2) || categorie == 6 || categorie == 7) {
        *pFacteur = a * a;
        return 0;
    }
    if (categorie >= 3 && categorie <= 5) {
        const double e = std::exp(-dHauteur / dB);
        double f = a * a * (1.0 - e);
        const double b = 1.0 - std::fabs(dDelta) / 45.0;
        if (b > 0.0)
            f += b * b * e;
        *pFacteur = f;
        return 0;
    }
    return 1;
}
