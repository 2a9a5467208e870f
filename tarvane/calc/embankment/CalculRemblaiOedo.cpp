#include "tarvane/calc/embankment/CalculRemblaiOedo.h"

#include <algorithm>
#include <cmath>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/embankment/OedoConsolidation.h"
#include "tarvane/calc/embankment/ResultPoints.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Remblai.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValOedo.h"

namespace {

constexpr double kOneYear = 31622400.0; // 366 days

// The compressibility of the layer of a node; a draining layer has no primary settlement.
struct LayerCompressibility {
    bool normallyConsolidated = true;
    double cc = 0.0;
    double cs = 0.0;
    double e0 = 0.0;
};

LayerCompressibility CompressibilityOf(const CValOedo& s, int layer)
{
    LayerCompressibility c;
    if (layer < 0 || layer >= s.Count())
        return c;
    c.normallyConsolidated = s.vbNormalementConsolide[layer];
    // A draining layer's void ratio is not read: whatever its window holds, its settlement is 0.
    if (!s.vbDrainante[layer]) {
        c.e0 = s.vE0[layer];
        c.cc = s.vCc[layer];
        c.cs = s.vCs[layer];
    }
    return c;
}

// The three stress increments of the embankment at a point: alone, with preload, with surcharge.
struct Increments {
    double alone = 0.0;
    double pre = 0.0;
    double sur = 0.0;
};

Increments IncrementsAt(const CRemblai& r, double x, double y, double z)
{
    double pre = 0.0, sur = 0.0;
    const double s = r.ComputeStressIncrement(x, y, z, pre, sur);
    return {s, s + pre, s + sur};
}

// Preconsolidation stress of a sub-layer node by the layer's option: 0 the stated value, 1 sigma'v0 plus
// the stated increment, 2 OCR x sigma'v0; normally consolidated or any other option: sigma'v0.
double PreconsolidationStress(const CValOedo& s, int layer, double sigmaV0, double dp, double ocr)
{
    if (layer < 0 || layer >= s.Count() || s.vbNormalementConsolide[layer])
        return sigmaV0;
    switch (s.vnOptionContrainte[layer]) {
    case 0: return s.vContraintePreconso[layer];
    case 1: return sigmaV0 + dp;
    case 2: return ocr * sigmaV0;
    default: return sigmaV0;
    }
}

// Interval settlements of the three loadings between node i and node i + 1.
Increments IntervalSettlements(const CResultatsOedoRemblai& upper, const CResultatsOedoRemblai& lower,
                               const Increments& dsUpper, const Increments& dsLower, const LayerCompressibility& c,
                               Increments* deltaE)
{
    Increments s, de;
    s.alone = ComputeSublayerCompression(upper, lower, dsUpper.alone, dsLower.alone, c.normallyConsolidated, c.cc,
                                         c.cs, c.e0, de.alone);
    s.sur = ComputeSublayerCompression(upper, lower, dsUpper.sur, dsLower.sur, c.normallyConsolidated, c.cc, c.cs,
                                       c.e0, de.sur);
    s.pre = ComputeSublayerCompression(upper, lower, dsUpper.pre, dsLower.pre, c.normallyConsolidated, c.cc, c.cs,
                                       c.e0, de.pre);
    if (deltaE)
        *deltaE = de;
    return s;
}

} // namespace

CCalculRemblaiOedo::CCalculRemblaiOedo() = default;

CCalculRemblaiOedo::~CCalculRemblaiOedo() = default;

// ---------------------------------------------------------------------------------------------------
// Sub-layers

bool CCalculRemblaiOedo::BuildSublayers(double startDepth, int subLayerCount, double timeStep,
                                        const CValOedo& sounding, std::vector<CResultatsOedoRemblai>& nodes,
                                        std::vector<CAlerteStabiliteOedo>& alerts, int& waterTableNode,
                                        double& profileHeight) const
{
    nodes.clear();
    alerts.clear();
    waterTableNode = -1;

    // A count read from a project file is not trusted: at least one sub-layer, and not so many that the
    // profile could not be held.
    subLayerCount = std::clamp(subLayerCount, 1, 100000);
    const double targetThickness = (sounding.GetThicknessOfCompressibleLayers() - startDepth) / subLayerCount;
    const int layerCount = sounding.Count();
    const bool waterTable = sounding.bNappe;
    // Free water above the natural ground (a negative depth) adds to the total stress in the soil as
    // much as to its pore pressure: the effective stresses are those of a water table at the ground,
    // which is also where the soil drains.
    const double zw = std::max(sounding.dProfNappe, 0.0);

    double sigmaV = 0.0;  // total vertical stress
    double sigmaVe = 0.0; // effective vertical stress
    double z = 0.0;       // depth reached by the sub-layer runs
    double dp = 0.0;      // preconsolidation increment (option 1)
    double ocr = 0.0;     // overconsolidation ratio (option 2)
    double layerTop = 0.0;

    for (int k = 0; k < layerCount; ++k) {
        const double gamma = sounding.vGamma[k];
        const double layerBottom = layerTop + sounding.vEpaisseur[k];
        double top = layerTop;
        bool firstVisit = true;
        // A layer cut by the water table is visited twice: down to the water table, then below it.
        while (true) {
            double bottom = layerBottom;
            if (firstVisit && !sounding.vbNormalementConsolide[k] && sounding.vnOptionContrainte[k] != 0) {
                const double dref = sounding.vProfContrainte[k];
                double sigmaRef = sigmaV + gamma * dref;
                if (waterTable && zw <= top + dref)
                    sigmaRef -= GAMMA_W * (top + dref - zw);
                const double value = sounding.vContraintePreconso[k];
                if (sounding.vnOptionContrainte[k] == 1)
                    dp = std::max(0.0, value);
                else if (sounding.vnOptionContrainte[k] == 2)
                    ocr = value / sigmaRef;
            }
            firstVisit = false;

            if (bottom <= startDepth) { // wholly above the start: its weight only
                sigmaV += gamma * (bottom - top);
                sigmaVe = (waterTable && zw < bottom) ? sigmaV - GAMMA_W * (bottom - zw) : sigmaV;
                break;
            }
            if (startDepth >= top) { // the start lies inside the layer
                sigmaV += gamma * (startDepth - top);
                top = startDepth;
                sigmaVe = (waterTable && zw <= startDepth) ? sigmaV - GAMMA_W * (startDepth - zw) : sigmaV;
            }
            if (sounding.vbDrainante[k]) {
                CResultatsOedoRemblai node;
                node.dProfondeur = top;
                node.nCouche = k;
                node.dSigmaV0 = sigmaVe;
                node.dSigmaP = sigmaVe;
                node.bDrainant = true;
                nodes.push_back(node);
                sigmaV += gamma * (bottom - top);
                sigmaVe = (waterTable && zw <= bottom) ? sigmaV - GAMMA_W * (bottom - zw) : sigmaV;
                break;
            }
            const bool cutByWaterTable = waterTable && top < zw && zw < bottom;
            if (cutByWaterTable)
                bottom = zw;

            // A target of zero or less (the start at or below the compressible thickness) gives two
            // sub-layers; the quotient is bounded before it becomes an int (a zero target would make it
            // infinite).
            int m = 2;
            if (targetThickness > 0.0)
                m = std::max(2, static_cast<int>(std::min(std::trunc((bottom - top) / targetThickness), 1.0e6)) + 1);
            const double dz = (bottom - top) / m;
            z = top;
            for (int j = 0; j < m; ++j) {
                CResultatsOedoRemblai node;
                node.dProfondeur = RoundToDecimals(z, 3);
                node.nCouche = k;
                node.dSigmaV0 = sigmaVe;
                node.dSigmaP = PreconsolidationStress(sounding, k, sigmaVe, dp, ocr);
                if (waterTableNode == -1 && node.dProfondeur >= zw)
                    waterTableNode = static_cast<int>(nodes.size());
                nodes.push_back(node);
                z += dz;
                sigmaV += gamma * dz;
                sigmaVe = (waterTable && z >= zw) ? sigmaV - GAMMA_W * (z - zw) : sigmaV;
            }
            if (!cutByWaterTable)
                break;
            top = bottom; // the part below the water table
        }
        layerTop = layerBottom;
    }

    // Closing node at the depth the last sub-layer run reached.
    CResultatsOedoRemblai last;
    last.dProfondeur = z;
    last.dSigmaV0 = sigmaVe;
    last.nCouche = std::max(0, layerCount - 1);
    last.dSigmaP = PreconsolidationStress(sounding, layerCount - 1, sigmaVe, dp, ocr);
    last.bDrainant = sounding.bSubstratumDrainant;
    nodes.push_back(last);

    profileHeight = nodes.back().dProfondeur - nodes.front().dProfondeur;

    // Explicit scheme: Cv dt / dz^2 (written in the reduced variables of the profile) below 1/2.
    const double H = profileHeight;
    bool stable = true;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const double dz = nodes[i + 1].dProfondeur - nodes[i].dProfondeur;
        const int layer = nodes[i].nCouche;
        const double cv = layer < layerCount ? sounding.vCv[layer] : 0.0;
        const double ratio = (cv * timeStep / (H * H)) / ((dz / H) * (dz / H));
        if (!(ratio >= 0.5))
            continue;
        stable = false;
        const double dzLimit = std::sqrt(2.0 * cv * timeStep);
        const double dtLimit = dz * dz / (2.0 * cv);
        auto found = std::find_if(alerts.begin(), alerts.end(),
                                  [&](const CAlerteStabiliteOedo& a) { return a.nCouche == layer; });
        if (found != alerts.end()) {
            if (dtLimit < found->dPasTempsLimite) {
                found->dPasTempsLimite = dtLimit;
                found->dPasTemps = timeStep;
            }
            if (dzLimit > found->dEpaisseurLimite) {
                found->dEpaisseurLimite = dzLimit;
                found->dEpaisseur = dz;
            }
        } else {
            CAlerteStabiliteOedo alert;
            alert.sNomCouche = layer < layerCount ? sounding.vsNomCouche[layer] : std::string();
            alert.nCouche = layer;
            alert.dPasTempsLimite = dtLimit;
            alert.dEpaisseurLimite = dzLimit;
            alert.dPasTemps = timeStep;
            alert.dEpaisseur = dz;
            alerts.push_back(alert);
        }
    }
    return stable;
}

// ---------------------------------------------------------------------------------------------------
// Compression of one interval

double ComputeSublayerCompression(const CResultatsOedoRemblai& upper, const CResultatsOedoRemblai& lower,
                                  double deltaSigmaUpper, double deltaSigmaLower, bool normallyConsolidated, double cc,
                                  double cs, double e0, double& deltaE)
{
    deltaE = 0.0;
    const double g = (deltaSigmaUpper + deltaSigmaLower) / 2.0;
    const double h = (upper.dSigmaV0 + lower.dSigmaV0) / 2.0;
    const double o = (upper.dSigmaP + lower.dSigmaP) / 2.0;
    const double dz = lower.dProfondeur - upper.dProfondeur;

    // Reloading up to sigma'p with Cs, then virgin compression with Cc.
    auto overconsolidated = [&](double gg, double hh, double oo) {
        if (gg + hh > oo)
            return cc * std::log10((gg + hh) / oo) + cs * std::log10(oo / hh);
        return cs * std::log10(1.0 + gg / hh);
    };

    if (normallyConsolidated || std::fabs(h - o) < 0.001) {
        deltaE = cc * std::log10(1.0 + g / h);
        return deltaE * dz / (1.0 + e0);
    }
    if (upper.dSigmaP >= upper.dSigmaV0 && lower.dSigmaP >= lower.dSigmaV0) {
        deltaE = overconsolidated(g, h, o);
        return deltaE * dz / (1.0 + e0);
    }
    // A soil cannot stand consolidated below its own effective stress: where sigma'p lies below sigma'v0
    // the interval settles as a normally consolidated soil loaded from sigma'v0 (Cc), never 0.
    auto normallyConsolidatedFrom = [&](double gg, double hh) { return cc * std::log10(1.0 + gg / hh); };
    if (upper.dSigmaP > upper.dSigmaV0 && lower.dSigmaV0 > lower.dSigmaP) {
        // sigma'p falls below sigma'v0 inside the interval: overconsolidated above the crossing, normally
        // consolidated below it.
        const double f1 = upper.dSigmaP - upper.dSigmaV0;
        const double f2 = lower.dSigmaP - lower.dSigmaV0;
        const double t = f1 / (f1 - f2);
        const double zStar = upper.dProfondeur + t * dz;
        const double sigmaStar = upper.dSigmaV0 + t * (lower.dSigmaV0 - upper.dSigmaV0);
        const double dsStar = deltaSigmaUpper + t * (deltaSigmaLower - deltaSigmaUpper);
        const double above = overconsolidated((deltaSigmaUpper + dsStar) / 2.0, (upper.dSigmaV0 + sigmaStar) / 2.0,
                                              (upper.dSigmaP + sigmaStar) / 2.0);
        const double below =
            normallyConsolidatedFrom((dsStar + deltaSigmaLower) / 2.0, (sigmaStar + lower.dSigmaV0) / 2.0);
        const double upperPart = zStar - upper.dProfondeur;
        const double lowerPart = lower.dProfondeur - zStar;
        deltaE = (above * upperPart + below * lowerPart) / dz;
        return (above * upperPart + below * lowerPart) / (1.0 + e0);
    }
    // sigma'p below sigma'v0 at the upper node, or equal there and below at the lower node.
    deltaE = normallyConsolidatedFrom(g, h);
    return deltaE * dz / (1.0 + e0);
}

std::vector<CPreconsolidationBelowStress> FindPreconsolidationBelowStress(const CValOedo& sounding,
                                                                          const std::vector<CResultatsOedoRemblai>& nodes)
{
    std::vector<CPreconsolidationBelowStress> layers;
    for (const CResultatsOedoRemblai& node : nodes) {
        const int layer = node.nCouche;
        if (node.bDrainant || layer < 0 || layer >= sounding.Count() || sounding.vbNormalementConsolide[layer] ||
            sounding.vbDrainante[layer])
            continue;
        // The tolerance of the oedometric law: closer than 0.001 kPa the two stresses are one.
        if (!(node.dSigmaV0 - node.dSigmaP >= 0.001))
            continue;
        const bool listed = std::any_of(layers.begin(), layers.end(),
                                        [layer](const CPreconsolidationBelowStress& l) { return l.layer == layer; });
        if (!listed)
            layers.push_back({layer, sounding.vsNomCouche[layer], node.dProfondeur, node.dSigmaP, node.dSigmaV0});
    }
    return layers;
}

std::string PreconsolidationBelowStressText(const std::vector<CPreconsolidationBelowStress>& layers)
{
    std::string text;
    for (const CPreconsolidationBelowStress& l : layers) {
        if (!text.empty())
            text += "\n";
        // The two stresses with the digits that tell them apart (150.2 below 150.4, not 150 below 150).
        const int digits = DistinctSignificantDigits(l.sigmaP, l.sigmaV0);
        text += FormatText(45765, l.layer + 1, l.name.c_str(), digits, l.sigmaP, digits, l.sigmaV0, l.depth);
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------
// Settings

int CCalculRemblaiOedo::CheckTimeSettings(const CConfigSortie& config)
{
    if (config.nTimeStepUnit < 0 || config.nTimeStepUnit > 4)
        return TextId(10941);
    const double dt = config.GetTimeStepSeconds();
    if (!(dt > 0.0) || !std::isfinite(dt))
        return TextId(10940);
    double end = kOneYear;
    for (int j = 0; j < static_cast<int>(config.vResultTimes.size()); ++j)
        end = std::max(end, config.GetResultTimeSeconds(j));
    if (!std::isfinite(end) || end / dt >= kMaxInstants - 1)
        return TextId(10942);
    if (!config.vResultTimes.empty()) {
        if (config.nSecondaryStartUnit == 0) {
            if (!(config.dSecondaryStart > 0.0 && config.dSecondaryStart <= 100.0))
                return TextId(10943);
        } else if (!(config.GetSecondaryStartTimeSeconds() > 0.0)) {
            return TextId(10944);
        }
    }
    return 0;
}

std::string CCalculRemblaiOedo::TimeSettingsMessage(const CConfigSortie& config)
{
    switch (CheckTimeSettings(config)) {
    case 0: return std::string();
    case 10940: return GetText(10940);
    case 10941: return GetText(10941);
    case 10942: return FormatText(10942, kMaxInstants);
    case 10943: return GetText(10943);
    default: return GetText(10944);
    }
}

std::string FormatStabilityAlerts(const std::vector<CAlerteStabiliteOedo>& alerts)
{
    std::string text;
    for (const auto& a : alerts) {
        text += GetText(10167) + platform::FormatChecked(" %d ", a.nCouche + 1) + a.sNomCouche + "\n";
        text += GetText(10168) + platform::FormatChecked(" % .3g  ", a.dPasTemps / 86400.0) + GetText(10170) +
                platform::FormatChecked(" % .3g  m\n", a.dEpaisseur);
        text += GetText(10169) + platform::FormatChecked(" % .3g  ", a.dPasTempsLimite / 86400.0) + GetText(10170) +
                platform::FormatChecked(" % .3g  m\n\n", a.dEpaisseurLimite);
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------
// The computation

bool CCalculRemblaiOedo::ComputeOedometricSettlement(CFeuilleResultat* pResultat, const CRemblai* pRemblai,
                                                     const CValOedo* pSondage, const CConfigSortie* pConfig)
{
    CFeuilleResultat& res = *pResultat;
    const CRemblai& remblai = *pRemblai;
    const CValOedo& sounding = *pSondage;
    const CConfigSortie& config = *pConfig;

    if (const int fault = CheckTimeSettings(config); fault != 0) {
        platform::UserMessage message;
        message.textId = fault;
        message.text = TimeSettingsMessage(config);
        message.icon = platform::MessageIcon::Warning;
        platform::ShowMessage(message);
        return false;
    }

    res.ResetResults();

    // Plan extents of the toe.
    EmbankmentExtents ext = ToeExtents(remblai);

    // Instants of the time stepping.
    const int timeCount = static_cast<int>(config.vResultTimes.size());
    std::vector<double> resultTimes(timeCount);
    for (int j = 0; j < timeCount; ++j)
        resultTimes[j] = config.GetResultTimeSeconds(j);
    res.vTempsOedo = BuildConsolidationInstants(config.GetTimeStepSeconds(), resultTimes, kMaxInstants);
    const int instantCount = static_cast<int>(res.vTempsOedo.size());

    // Map size.
    res.vCarteX.clear();
    res.vCarteY.clear();
    if (remblai.bInfini) {
        res.nNbPointsCarteX = 100;
        res.nNbPointsCarteY = 1;
        res.vCarteY.push_back(0.0);
    } else {
        res.nNbPointsCarteX = std::max(0, config.nIsoGridX);
        res.nNbPointsCarteY = std::max(0, config.nIsoGridY);
    }

    // Result points: the user's list is left as it is.
    res.vPointsResultatRemblai = PrepareResultPoints(config.vResultPoints);
    const std::vector<CPointReel>& points = res.vPointsResultatRemblai;
    const int pointCount = static_cast<int>(points.size());
    const int targetCount = static_cast<int>(config.vConsolidationTargets.size());

    auto perPoint = [&](std::vector<double>& v) { v.assign(pointCount, 0.0); };
    auto perPointBy = [&](std::vector<std::vector<double>>& v, int inner) {
        v.assign(pointCount, std::vector<double>(std::max(0, inner), 0.0));
    };
    perPoint(res.vTassementPrimaireOedo);
    perPoint(res.vTassementPrimaireOedoPre);
    perPoint(res.vTassementPrimaireOedoSur);
    perPoint(res.vTempsDebutSecondaire);
    perPoint(res.vTempsDebutSecondairePre);
    perPoint(res.vTempsDebutSecondaireSur);
    perPointBy(res.vvTassementSecondaireOedo, timeCount);
    perPointBy(res.vvTassementSecondaireOedoPre, timeCount);
    perPointBy(res.vvTassementSecondaireOedoSur, timeCount);
    perPointBy(res.vvConsolidationOedo, timeCount);
    perPointBy(res.vvConsolidationOedoPre, timeCount);
    perPointBy(res.vvConsolidationOedoSur, timeCount);
    perPointBy(res.vvTempsCibleOedo, targetCount);
    perPointBy(res.vvTempsCibleOedoPre, targetCount);
    perPointBy(res.vvTempsCibleOedoSur, targetCount);
    perPointBy(res.vvConsolidationPasOedo, instantCount);
    perPointBy(res.vvConsolidationPasOedoPre, instantCount);
    perPointBy(res.vvConsolidationPasOedoSur, instantCount);
    perPointBy(res.vvTassementSecondairePasOedo, instantCount);
    perPointBy(res.vvTassementSecondairePasOedoPre, instantCount);
    perPointBy(res.vvTassementSecondairePasOedoSur, instantCount);
    for (const auto& p : points)
        ext.TakeIn(p.dX, p.dY);

    // Map coordinates and members.
    const int nx = res.nNbPointsCarteX;
    const int ny = res.nNbPointsCarteY;
    for (int j = 0; j < nx; ++j)
        res.vCarteX.push_back(GridCoordinate(ext.xMin, ext.xMax, j, nx));
    if (!remblai.bInfini)
        for (int j = 0; j < ny; ++j)
            res.vCarteY.push_back(GridCoordinate(ext.yMin, ext.yMax, j, ny));
    auto mapOf = [&](std::vector<std::vector<double>>& v) { v.assign(ny, std::vector<double>(nx, 0.0)); };
    auto mapListsOf = [&](std::vector<std::vector<std::vector<double>>>& v) {
        v.assign(ny, std::vector<std::vector<double>>(nx));
    };
    mapOf(res.vvTassementCarte);
    mapOf(res.vvTassementCartePre);
    mapOf(res.vvTassementCarteSur);
    mapListsOf(res.vvvTassementCoucheCarte);
    mapListsOf(res.vvvTassementCoucheCartePre);
    mapListsOf(res.vvvTassementCoucheCarteSur);

    // Reference pressure: the increment at the centre of the loads, embankment alone. Excess pore
    // pressures are in percent of it; the degrees of consolidation do not depend on it, so a zero
    // reference (no fill) counts the pressures in kPa instead of dividing by zero.
    double preQ0 = 0.0, surQ0 = 0.0;
    const double q0 = remblai.ComputeStressIncrement(0.0, 0.0, 0.0, preQ0, surQ0);
    const double qPrime = (q0 != 0.0 && std::isfinite(q0)) ? q0 / 100.0 : 1.0;

    // Sub-layers.
    std::vector<CAlerteStabiliteOedo> alerts;
    double profileHeight = -1.0;
    res.vResultatsOedoRemblai.clear();
    BuildSublayers(remblai.dProfondeurBase + remblai.dEpaisseurPurge, config.nOedometricLayers,
                   config.GetTimeStepSeconds(), sounding, res.vResultatsOedoRemblai, alerts, res.nIndiceNoeudNappe,
                   profileHeight);
    std::vector<CResultatsOedoRemblai>& nodes = res.vResultatsOedoRemblai;
    const int nodeCount = static_cast<int>(nodes.size());
    // Said once per calculation: the layers computed as normally consolidated where their sigma'p lies
    // below sigma'v0.
    if (const auto below = FindPreconsolidationBelowStress(sounding, nodes); !below.empty()) {
        platform::UserMessage message;
        message.textId = 45765;
        message.text = PreconsolidationBelowStressText(below);
        message.icon = platform::MessageIcon::Warning;
        platform::ShowMessage(message);
    }

    // Stress increments of every map node at every node depth. Each is a pure function of its place, so
    // they are worked out in parallel; everything that adds them up runs in order below.
    const int cellCount = nx * ny;
    std::vector<Increments> mapIncrements(static_cast<size_t>(cellCount) * nodeCount);
    tbb::parallel_for(tbb::blocked_range<int>(0, cellCount, 1),
                      [&](const tbb::blocked_range<int>& range) {
                          for (int cell = range.begin(); cell != range.end(); ++cell) {
                              const double x = res.vCarteX[cell % nx];
                              const double y = res.vCarteY[cell / nx];
                              for (int i = 0; i < nodeCount; ++i)
                                  mapIncrements[static_cast<size_t>(cell) * nodeCount + i] =
                                      IncrementsAt(remblai, x, y, nodes[i].dProfondeur);
                          }
                      },
                      tbb::simple_partitioner());

    // Nodes from the bottom up.
    for (int i = nodeCount - 1; i >= 0; --i) {
        CResultatsOedoRemblai& node = nodes[i];
        for (auto* v : {&node.vDeltaSigma, &node.vDeltaSigmaSur, &node.vDeltaSigmaPre, &node.vDeltaE, &node.vDeltaESur,
                        &node.vDeltaEPre, &node.vTassement, &node.vTassementSur, &node.vTassementPre,
                        &node.vSurpression, &node.vConsolidation, &node.vSurpressionNouvelle, &node.vSurpressionPre,
                        &node.vConsolidationPre, &node.vSurpressionNouvellePre, &node.vSurpressionSur,
                        &node.vConsolidationSur, &node.vSurpressionNouvelleSur})
            v->assign(pointCount, 0.0);
        for (auto* v : {&node.vvTassementSecondaire, &node.vvTassementSecondaireSur, &node.vvTassementSecondairePre})
            v->assign(pointCount, std::vector<double>(timeCount, 0.0));

        const bool isLast = i == nodeCount - 1;
        const LayerCompressibility c = CompressibilityOf(sounding, node.nCouche);
        for (int p = 0; p < pointCount; ++p) {
            const Increments ds = IncrementsAt(remblai, points[p].dX, points[p].dY, node.dProfondeur);
            node.vDeltaSigma[p] = ds.alone;
            node.vDeltaSigmaPre[p] = ds.pre;
            node.vDeltaSigmaSur[p] = ds.sur;
            if (isLast) {
                // The closing node has no interval to settle, but above an impervious base its water is
                // loaded as the soil's above it: starting it at zero would drain the base at once.
                if (!node.bDrainant) {
                    node.vSurpression[p] = ds.alone / qPrime;
                    node.vSurpressionPre[p] = ds.pre / qPrime;
                    node.vSurpressionSur[p] = ds.sur / qPrime;
                }
                continue;
            }
            const CResultatsOedoRemblai& below = nodes[i + 1];
            const Increments dsBelow{below.vDeltaSigma[p], below.vDeltaSigmaPre[p], below.vDeltaSigmaSur[p]};
            Increments de;
            const Increments s = IntervalSettlements(node, below, ds, dsBelow, c, &de);
            node.vTassement[p] = s.alone;
            node.vTassementPre[p] = s.pre;
            node.vTassementSur[p] = s.sur;
            node.vDeltaE[p] = de.alone;
            node.vDeltaEPre[p] = de.pre;
            node.vDeltaESur[p] = de.sur;
            if (!node.bDrainant) {
                node.vSurpression[p] = ds.alone / qPrime;
                node.vSurpressionPre[p] = ds.pre / qPrime;
                node.vSurpressionSur[p] = ds.sur / qPrime;
            }
            res.vTassementPrimaireOedo[p] += s.alone;
            res.vTassementPrimaireOedoPre[p] += s.pre;
            res.vTassementPrimaireOedoSur[p] += s.sur;
        }

        // The map at this node; each map list grows from the bottom interval up.
        for (int row = 0; row < ny; ++row) {
            for (int col = 0; col < nx; ++col) {
                const size_t cell = static_cast<size_t>(row) * nx + col;
                if (isLast) {
                    res.vvvTassementCoucheCarte[row][col].push_back(0.0);
                    res.vvvTassementCoucheCartePre[row][col].push_back(0.0);
                    res.vvvTassementCoucheCarteSur[row][col].push_back(0.0);
                    res.vvTassementCarte[row][col] = 0.0;
                    res.vvTassementCartePre[row][col] = 0.0;
                    res.vvTassementCarteSur[row][col] = 0.0;
                    res.dTassementMaxCarte = 0.0;
                    continue;
                }
                const Increments& ds = mapIncrements[cell * nodeCount + i];
                const Increments& dsBelow = mapIncrements[cell * nodeCount + i + 1];
                const Increments s = IntervalSettlements(node, nodes[i + 1], ds, dsBelow, c, nullptr);
                res.vvvTassementCoucheCarte[row][col].push_back(s.alone);
                res.vvvTassementCoucheCartePre[row][col].push_back(s.pre);
                res.vvvTassementCoucheCarteSur[row][col].push_back(s.sur);
                res.vvTassementCarte[row][col] += s.alone;
                res.vvTassementCartePre[row][col] += s.pre;
                res.vvTassementCarteSur[row][col] += s.sur;
                res.dTassementMaxCarte = std::max(res.dTassementMaxCarte, 100.0 * res.vvTassementCarte[row][col]);
            }
        }
    }

    if (timeCount >= 1 && res.nIndiceNoeudNappe >= 0 && instantCount >= 2)
        RunOedometricConsolidation(res, sounding, config, qPrime, profileHeight);
    return true;
}
