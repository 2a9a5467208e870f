// Settlement of embankments from pressuremeter data: layer by layer at the result points and on the
// grid of the contour chart, with Menard's correction for the approach to failure.
#include <algorithm>
#include <cmath>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/embankment/CalculRemblai.h"
#include "tarvane/calc/embankment/ResultPoints.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Remblai.h"
#include "tarvane/model/ValPressio.h"

namespace {

// The three loadings: embankment alone, with preload, with crest surcharge.
struct Three {
    // The brace initialisers further down fill these by position, so the order alone, pre, sur
    // must stay. Depending on its use, a Three holds stresses, correction factors or settlements.
    double alone = 0.0;
    double pre = 0.0;
    double sur = 0.0;
};

// Stress increment and the preload and surcharge outputs (each starting at 0).
struct Increment {
    // pre and sur are what the preload and the surcharge add to ds, not totals: callers form ds +
    // pre or ds + sur themselves.
    double ds = 0.0;
    double pre = 0.0;
    double sur = 0.0;
};

Increment IncrementAt(const CRemblai& r, double x, double y, double z)
{
    Increment i;
    i.ds = r.ComputeStressIncrement(x, y, z, i.pre, i.sur);
    return i;
}

// What both settlement runs share: the initial stress at the bottom of the purge, the plan extents,
// the result points, the grid counts and the equivalent limit pressure.
struct Preparation {
    // Weight of the soil removed down to the level of the loads. The settlement runs compare the
    // embankment stress with it to find the part that counts as first loading.
    double sigma0 = 0.0; // kPa
    EmbankmentExtents ext;
    int nx = 0;
    int ny = 0;
    double plEq = 0.0; // MPa
};

// Runs first in both settlement runs, because it sets the record's result points, map counts and
// base dimension that they go on to read. On failure it has shown its message, and the record is
// already partly overwritten.
bool Prepare(CCalculRemblai& calc, CFeuilleResultat& res, const CRemblai& r, const CValPressio* pSondage,
             const CDonneesGenerales& donnees, const CConfigSortie& config, Preparation& prep)
{
    const double D = r.dProfondeurBase;
    const double Hp = r.dEpaisseurPurge;
    const double gs = donnees.dGammaAvantTravaux;
    // Base depth and purge each count only when positive. With 18 kN/m3, a base at 0.5 m and a
    // purge of 0.5 m, sigma0 is 9 + 9 = 18 kPa, and the record receives it divided by 1000, 0.018
    // MPa.
    prep.sigma0 = 0.0;
    if (Hp > 0.0)
        prep.sigma0 += gs * Hp;
    if (D > 0.0)
        prep.sigma0 += gs * D;
    res.dSigmaV0Base = prep.sigma0 / 1000.0;

    prep.ext = ToeExtents(r);
    // The user's list stays as entered; the record keeps the points its per-point lists follow.
    res.vPointsResultatRemblai = PrepareResultPoints(config.vResultPoints);
    // Widens the extents to the result points, so that a point outside the toes still falls within
    // the map.
    for (const auto& p : res.vPointsResultatRemblai)
        prep.ext.TakeIn(p.dX, p.dY);

    // An infinite embankment does not vary along y, so one row is enough, and the grid counts of
    // the configuration are ignored.
    if (r.bInfini) {
        prep.nx = 100;
        prep.ny = 1;
    } else {
        // A negative count becomes 0, which gives the layered run an empty map instead of a
        // negative vector size.
        prep.nx = std::max(0, config.nIsoGridX);
        prep.ny = std::max(0, config.nIsoGridY);
    }
    // The layered run takes these as numbers of nodes. The run with equivalent moduli takes them
    // as numbers of intervals, so its coordinate lists are longer than the counts kept here.
    res.nNbPointsCarteX = prep.nx;
    res.nNbPointsCarteY = prep.ny;

    // Writes two results: the equivalent limit pressure used by the safety factor, and the base
    // dimension in the record, from which ComputeEmbankmentSettlement later derives its equivalent
    // moduli.
    if (calc.ComputeEquivalentPl(&prep.plEq, &res.dDimensionBaseRemblai, &r, pSondage) != 0) {
        platform::ShowMessage(10020);
        return false;
    }
    return true;
}

// Menard's correction for the approach to failure: 2 Fs / (3 (Fs - 1)), at least 1.
bool PunchingCoefficient(CCalculRemblai& calc, const CRemblai& r, double q, double plEq, double& c)
{
    double fs = 0.0;
    // c is left untouched on failure, so the value the caller gave it beforehand remains.
    if (calc.ComputeSafetyFactorMenard(&fs, q, &r, &plEq) != 0)
        return false;
    // With Fs = 2 the coefficient is 4 / 3 = 1.33. With Fs = 3 it is 6 / 6 = 1, and for larger
    // factors the lower bound of 1 applies.
    c = std::max(1.0, 2.0 * fs / (3.0 * (fs - 1.0)));
    return true;
}

// Baguelin's law for the share of a stress v that settles, from v / pl.
double BaguelinFactor(double v, double pl)
{
    // v is in kPa and pl in MPa, hence the 1000. For pl = 1 MPa and v = 400 kPa the ratio is 0.4
    // and the factor (600 - 260) / 400 = 0.85.
    const double ratio = v / (pl * 1000.0);
    if (ratio >= 0.6)
        return 1.0;
    if (ratio >= 0.26)
        return (1.5 * v - 0.26 * pl * 1000.0) / v;
    // Also the result for v = 0, so the division by v above is never reached with a zero stress.
    // The middle branch starts from the same 0.5 at a ratio of 0.26.
    return 0.5;
}

// Read from the sounding once per layer, then shared read-only by the grid nodes and the result
// points.
struct LayerSoil {
    double z = 0.0;     // mid-depth
    double em = 0.0;    // pressuremeter modulus (MPa)
    double pl = 0.0;    // limit pressure (MPa)
    double alpha = 0.0; // rheological factor
};

// Loading and reloading settlements (cm) of one layer under one plan point.
struct LayerSettlement {
    Three loading;
    Three reloading;
    Three increment; // the stress increments of the three loadings
};

// Works on one layer and one plan point without touching the record, which lets the grid loop call
// it from several threads. dz is in m, sigma0 in kPa, and punching is the coefficient already
// found for that plan point.
LayerSettlement SettleLayer(const CRemblai& r, double x, double y, const LayerSoil& soil, double dz, double sigma0,
                            double punching, int correction, bool resultPoint, bool reload, double reloadRatio)
{
    const Increment inc = IncrementAt(r, x, y, soil.z);
    const double ds = inc.ds;
    // Parts below sigma0 reload the soil, parts above it load it for the first time.
    const Three reloaded{std::min(sigma0, ds), std::min(sigma0, ds + inc.pre), std::min(sigma0, ds + inc.sur)};
    // The preload is added before the cut at 0, so it first uses up what is left of sigma0. With
    // sigma0 = 50, ds = 40 and pre = 20 kPa, the embankment alone reloads 40 and loads 0, while
    // with preload it reloads 50 and loads 10.
    const Three loaded{std::max(0.0, ds - sigma0), std::max(0.0, ds - sigma0 + inc.pre),
                       std::max(0.0, ds - sigma0 + inc.sur)};
    Three cLoad, cReload;
    // Correction 1 replaces the punching coefficient by a factor for each stress part, taken from
    // its ratio to the layer's limit pressure. For other values one coefficient serves all parts,
    // increased by 1.2 when correction is 0.
    if (correction == 1) {
        cLoad = {BaguelinFactor(loaded.alone, soil.pl), BaguelinFactor(loaded.pre, soil.pl),
                 BaguelinFactor(loaded.sur, soil.pl)};
        // The one place where resultPoint counts: under the embankment alone, a grid node takes
        // its reloading part with a factor of 1, a result point with the stress-dependent factor.
        cReload = {resultPoint ? BaguelinFactor(reloaded.alone, soil.pl) : 1.0, BaguelinFactor(reloaded.pre, soil.pl),
                   BaguelinFactor(reloaded.sur, soil.pl)};
    } else {
        const double c = correction == 0 ? 1.2 * punching : punching;
        cLoad = {c, c, c};
        cReload = {c, c, c};
    }
    // The 1000 turns the modulus from MPa into kPa and the 100 turns m into cm. A 1 m layer with
    // 30 kPa, alpha 0.5, modulus 5 MPa and coefficient 1 settles 100 * 30 * 0.5 / 5000 = 0.3 cm.
    auto load = [&](double coef, double part) { return coef * 100.0 * dz * part * soil.alpha / (soil.em * 1000.0); };
    // Reloading uses the modulus multiplied by reloadRatio, so a ratio of 2 halves the settlement.
    // With reload off, the part below sigma0 yields no settlement at all.
    auto reloadOf = [&](double coef, double part) {
        return reload ? coef * 100.0 * dz * part * soil.alpha / (reloadRatio * soil.em * 1000.0) : 0.0;
    };
    LayerSettlement out;
    out.loading = {load(cLoad.alone, loaded.alone), load(cLoad.pre, loaded.pre), load(cLoad.sur, loaded.sur)};
    out.reloading = {reloadOf(cReload.alone, reloaded.alone), reloadOf(cReload.pre, reloaded.pre),
                     reloadOf(cReload.sur, reloaded.sur)};
    out.increment = {ds, ds + inc.pre, ds + inc.sur};
    return out;
}

} // namespace

// Layered run, for the map as well as the result points. All punching coefficients are worked out
// before any settlement, so a failing safety factor stops the run while the settlements are still
// at zero. The configuration comes from the global g_ConfigSortie, not from an argument.
bool CCalculRemblai::ComputeResultPoints(CFeuilleResultat* pResultat, const CRemblai* pRemblai,
                                         const CValPressio* pSondage, const CValImposees* /*pValImposees*/,
                                         const CDonneesGenerales* pDonnees)
{
    CFeuilleResultat& res = *pResultat;
    const CRemblai& r = *pRemblai;
    const CValPressio& s = *pSondage;
    const CDonneesGenerales& donnees = *pDonnees;
    const CConfigSortie& config = g_ConfigSortie;

    Preparation prep;
    if (!Prepare(*this, res, r, pSondage, donnees, config, prep))
        return false;
    const int nx = prep.nx, ny = prep.ny;
    const double sigma0 = prep.sigma0;
    const double top = r.dProfondeurBase + r.dEpaisseurPurge;

    // Layers from the level of the loads to the integration depth, or to the last depth of the sounding.
    const int n = s.Count();
    // The configured depth holds only while it lies below the level of the loads; otherwise the
    // layers run to the last depth of the sounding. An empty sounding then gives end = top, thus
    // layers of zero thickness.
    double end = config.dIntegrationDepth;
    if (top >= config.dIntegrationDepth)
        end = n > 0 ? s.vProfondeur[n - 1] : top;
    res.dProfondeurFinTassement = end;
    // A count read from a project file is not trusted.
    const int layers = std::clamp(config.nSettlementLayers, 1, 100000);
    // The record keeps the clamped count, which is also the length of the per-layer lists filled
    // below. The lower limit of 1 keeps the next division defined.
    res.nNbCouchesTassement = layers;
    const double dz = (end - top) / layers;

    // Grid, from toe to toe and over the result points.
    res.vCarteXPressio.clear();
    res.vCarteYPressio.clear();
    for (int i = 0; i < nx; ++i)
        res.vCarteXPressio.push_back(GridCoordinate(prep.ext.xMin, prep.ext.xMax, i, nx));
    if (r.bInfini)
        res.vCarteYPressio.push_back(0.0);
    else
        for (int j = 0; j < ny; ++j)
            res.vCarteYPressio.push_back(GridCoordinate(prep.ext.yMin, prep.ext.yMax, j, ny));
    // Indexed by row (y) first, then column (x). The full size is set here because the parallel
    // loop writes straight into the elements and must not resize anything.
    for (auto* grid : {&res.vvTassementCartePressio, &res.vvTassementCartePressioPre, &res.vvTassementCartePressioSur,
                       &res.vvTassementCarteIso})
        grid->assign(ny, std::vector<double>(nx, 0.0));
    const std::vector<CPointReel>& points = res.vPointsResultatRemblai;
    const int pointCount = static_cast<int>(points.size());
    for (auto* list : {&res.vTassementPointPressio, &res.vTassementPointPressioPre, &res.vTassementPointPressioSur,
                       &res.vTassementRechargementPoint, &res.vTassementRechargementPointPre,
                       &res.vTassementRechargementPointSur, &res.vTassementTotalPoint, &res.vTassementTotalPointPre,
                       &res.vTassementTotalPointSur})
        list->assign(pointCount, 0.0);
    // One empty list per result point, to which the layer loop appends. The sums above start at 0
    // instead, because they are accumulated with +=.
    for (auto* table : {&res.vvSigmaRemblaiPoint, &res.vvSigmaRemblaiPointPre, &res.vvSigmaRemblaiPointSur,
                        &res.vvTassementCouchePoint, &res.vvTassementCouchePointPre, &res.vvTassementCouchePointSur,
                        &res.vvTassementRechargementCouchePoint, &res.vvTassementRechargementCouchePointPre,
                        &res.vvTassementRechargementCouchePointSur, &res.vvTassementTotalCouchePoint,
                        &res.vvTassementTotalCouchePointPre, &res.vvTassementTotalCouchePointSur})
        table->assign(pointCount, std::vector<double>());
    res.dTassementMaxCarte = 0.0;

    // Punching coefficients under the pressure at the level of the loads, less the initial stress:
    // every grid node, then every result point.
    const int cellCount = nx * ny;
    std::vector<double> gridPunching(cellCount, 1.0), pointPunching(pointCount, 1.0);
    for (int cell = 0; cell < cellCount; ++cell) {
        // Cells are numbered row by row: with nx = 100, cell 205 is row 2, column 5. When nx is 0
        // there are no cells, so the division is not reached.
        const double x = res.vCarteXPressio[cell % nx], y = res.vCarteYPressio[cell / nx];
        const Increment inc = IncrementAt(r, x, y, top);
        // The pressure includes the surcharge, and the one coefficient obtained is applied to all
        // three loadings of the node.
        if (!PunchingCoefficient(*this, r, inc.ds + inc.sur - sigma0, prep.plEq, gridPunching[cell])) {
            platform::ShowMessage(10066);
            return false;
        }
    }
    for (int p = 0; p < pointCount; ++p) {
        const Increment inc = IncrementAt(r, points[p].dX, points[p].dY, top);
        if (!PunchingCoefficient(*this, r, inc.ds + inc.sur - sigma0, prep.plEq, pointPunching[p])) {
            platform::ShowMessage(10066);
            return false;
        }
    }

    // The soil of every layer, at its mid-depth.
    std::vector<LayerSoil> soil(layers);
    res.vProfondeursCouches.clear();
    for (int m = 0; m < layers; ++m) {
        LayerSoil& L = soil[m];
        // With top = 1 m and dz = 2 m, layer 0 is taken at 2 m and layer 1 at 4 m.
        L.z = (2 * m + 1) * 0.5 * dz + top;
        res.vProfondeursCouches.push_back(L.z);
        // The second argument selects the column of the sounding: 1 is the limit pressure, 2 the
        // modulus, 3 alpha.
        L.em = s.GetValueAtDepth(L.z, 2);
        L.pl = s.GetValueAtDepth(L.z, 1);
        L.alpha = s.GetValueAtDepth(L.z, 3);
    }
    const int correction = config.nEmbankmentCorrection;
    const bool reload = donnees.bModuleRechargement;
    const double reloadRatio = donnees.dRapportRechargement;

    // The grid: each node adds its layers in order on its own, so the nodes are worked out in parallel
    // and the largest settlement is taken after.
    std::vector<double> largest(cellCount, 0.0);
    // A grain of 1 with the simple partitioner makes each node a task of its own. Every task
    // writes only its own cell, so no lock is needed, and the fixed order of the layers keeps the
    // sums independent of the scheduling.
    tbb::parallel_for(tbb::blocked_range<int>(0, cellCount, 1),
                      [&](const tbb::blocked_range<int>& range) {
                          for (int cell = range.begin(); cell != range.end(); ++cell) {
                              const int row = cell / nx, col = cell % nx;
                              const double x = res.vCarteXPressio[col], y = res.vCarteYPressio[row];
                              double& alone = res.vvTassementCartePressio[row][col];
                              double& pre = res.vvTassementCartePressioPre[row][col];
                              double& sur = res.vvTassementCartePressioSur[row][col];
                              for (int m = 0; m < layers; ++m) {
                                  // Reaches ComputeStressIncrement on the same embankment from
                                  // several threads at once, so that method must not write shared
                                  // state.
                                  const LayerSettlement t = SettleLayer(r, x, y, soil[m], dz, sigma0, gridPunching[cell],
                                                                        correction, false, reload, reloadRatio);
                                  alone += t.loading.alone + t.reloading.alone;
                                  pre += t.loading.pre + t.reloading.pre;
                                  sur += t.loading.sur + t.reloading.sur;
                                  largest[cell] = std::max(largest[cell], alone);
                              }
                              res.vvTassementCarteIso[row][col] = alone;
                          }
                      },
                      tbb::simple_partitioner());
    // Done after the parallel loop because dTassementMaxCarte is a single value that the tasks
    // would otherwise compete to write.
    for (double v : largest)
        res.dTassementMaxCarte = std::max(res.dTassementMaxCarte, v);

    // The result points, layer by layer.
    for (int p = 0; p < pointCount; ++p) {
        // Layers are appended in order, so entry m of each per-layer list belongs to entry m of
        // vProfondeursCouches.
        for (int m = 0; m < layers; ++m) {
            const LayerSettlement t = SettleLayer(r, points[p].dX, points[p].dY, soil[m], dz, sigma0, pointPunching[p],
                                                  correction, true, reload, reloadRatio);
            res.vvSigmaRemblaiPoint[p].push_back(t.increment.alone);
            res.vvSigmaRemblaiPointPre[p].push_back(t.increment.pre);
            res.vvSigmaRemblaiPointSur[p].push_back(t.increment.sur);
            res.vvTassementCouchePoint[p].push_back(t.loading.alone);
            res.vvTassementCouchePointPre[p].push_back(t.loading.pre);
            res.vvTassementCouchePointSur[p].push_back(t.loading.sur);
            res.vvTassementRechargementCouchePoint[p].push_back(t.reloading.alone);
            res.vvTassementRechargementCouchePointPre[p].push_back(t.reloading.pre);
            res.vvTassementRechargementCouchePointSur[p].push_back(t.reloading.sur);
            res.vvTassementTotalCouchePoint[p].push_back(t.loading.alone + t.reloading.alone);
            res.vvTassementTotalCouchePointPre[p].push_back(t.loading.pre + t.reloading.pre);
            res.vvTassementTotalCouchePointSur[p].push_back(t.loading.sur + t.reloading.sur);
            // In this run vTassementPointPressio holds first loading only and reloading has its
            // own list. The map values include both, so they compare with vTassementTotalPoint.
            res.vTassementPointPressio[p] += t.loading.alone;
            res.vTassementPointPressioPre[p] += t.loading.pre;
            res.vTassementPointPressioSur[p] += t.loading.sur;
            res.vTassementRechargementPoint[p] += t.reloading.alone;
            res.vTassementRechargementPointPre[p] += t.reloading.pre;
            res.vTassementRechargementPointSur[p] += t.reloading.sur;
            res.vTassementTotalPoint[p] += t.loading.alone + t.reloading.alone;
            res.vTassementTotalPointPre[p] += t.loading.pre + t.reloading.pre;
            res.vTassementTotalPointSur[p] += t.loading.sur + t.reloading.sur;
        }
    }
    return true;
}

// Settlement from one equivalent modulus for the whole soil instead of a sum over layers, plus an
// extra term for a soft layer. vCouches and vZones are taken by value, so handing their addresses
// on leaves the caller's lists unchanged.
bool CCalculRemblai::ComputeEmbankmentSettlement(CFeuilleResultat* pResultat, double /*dInutilise1*/,
                                                 double /*dInutilise2*/, const CRemblai* pRemblai,
                                                 const CValPressio* pSondage, const CDonneesGenerales* pDonnees,
                                                 std::vector<double> vCouches, std::vector<double> vZones)
{
    CFeuilleResultat& res = *pResultat;
    const CRemblai& r = *pRemblai;
    const CValPressio& s = *pSondage;
    const CDonneesGenerales& donnees = *pDonnees;
    const CConfigSortie& config = g_ConfigSortie;

    Preparation prep;
    if (!Prepare(*this, res, r, pSondage, donnees, config, prep))
        return false;
    const int nx = prep.nx, ny = prep.ny;
    const double sigma0 = prep.sigma0;
    const double top = r.dProfondeurBase + r.dEpaisseurPurge;

    // Grid of nx (and ny) intervals, one node more than the layered run.
    res.vCarteXPressio.clear();
    res.vCarteYPressio.clear();
    // nx intervals need nx + 1 nodes: the infinite case, with nx = 100, gives 101 columns and one
    // row.
    for (int i = 0; i <= nx; ++i)
        res.vCarteXPressio.push_back(GridCoordinate(prep.ext.xMin, prep.ext.xMax, i, nx + 1));
    if (r.bInfini)
        res.vCarteYPressio.push_back(0.0);
    else
        for (int j = 0; j <= ny; ++j)
            res.vCarteYPressio.push_back(GridCoordinate(prep.ext.yMin, prep.ext.yMax, j, ny + 1));
    const int columns = static_cast<int>(res.vCarteXPressio.size());
    const int rows = static_cast<int>(res.vCarteYPressio.size());
    for (auto* grid : {&res.vvTassementCartePressio, &res.vvTassementCartePressioPre, &res.vvTassementCartePressioSur,
                       &res.vvTassementCarteIso})
        grid->assign(rows, std::vector<double>(columns, 0.0));
    const std::vector<CPointReel>& points = res.vPointsResultatRemblai;
    const int pointCount = static_cast<int>(points.size());
    for (auto* list : {&res.vTassementPointPressio, &res.vTassementPointPressioPre, &res.vTassementPointPressioSur})
        list->assign(pointCount, 0.0);

    // The soft layer: its moduli are bridged in a working copy of the sounding, and its own settlement is
    // added with its mean modulus.
    CValPressio working = s;
    const bool softLayer = donnees.bCoucheMolle;
    const double zt = donnees.dProfHautCoucheMolle;
    const double zb = donnees.dProfBasCoucheMolle;
    res.dSigmaCoucheMolleCentre = 0.0;
    res.dTassCoucheMolleCentre = 0.0;
    if (softLayer) {
        const int n = s.Count();
        // The soft layer must have a positive thickness and lie within the sounding, since its
        // moduli are bridged between measured points on both sides. A refusal here returns without
        // a message.
        if (n < 2 || zt >= zb || zt < s.vProfondeur[0] || zb > s.vProfondeur[n - 1])
            return false;
        // i and j become the points that bracket the layer. With points at 1, 2, 3, 4 and 5 m and
        // a layer from 2.5 to 3.5 m, i is at 2 m and j at 4 m. A point lying exactly on an edge
        // counts as inside: from 2 to 4 m, the brackets are 1 and 5 m.
        int i = 0;
        while (i + 1 < n - 1 && zt > s.vProfondeur[i + 1])
            ++i;
        int j = n - 1;
        while (j > 1 && s.vProfondeur[j - 1] > zb)
            --j;
        if (i >= j)
            return false;
        if (j - i > 1) {
            const double zi = s.vProfondeur[i], zj = s.vProfondeur[j];
            // Replaces the moduli strictly between i and j by a straight line. It reads from s and
            // writes to working, so the original soft moduli stay available for the mean below.
            for (int k = i + 1; k < j; ++k)
                working.vValeur2[k] =
                    s.vValeur2[i] + (s.vValeur2[j] - s.vValeur2[i]) * (s.vProfondeur[k] - zi) / (zj - zi);
        } else {
            // No point falls between the brackets, so one is inserted halfway with the average of
            // each column. working then has one point more than s, which is why its own Count() is
            // used below.
            working.AddPoint3((s.vProfondeur[i] + s.vProfondeur[j]) / 2.0, (s.vValeur1[i] + s.vValeur1[j]) / 2.0,
                              (s.vValeur2[i] + s.vValeur2[j]) / 2.0, (s.vValeur3[i] + s.vValeur3[j]) / 2.0);
        }
        bool extrapolated = false;
        double topValue = 0.0;
        res.dAlphaCoucheMolleRemblai =
            s.bValeurUniforme ? s.dValeurUniforme
                              : ComputeProfileMeanBetweenDepths(working.vProfondeur, working.vValeur3, working.Count(), zt,
                                                                zb, false, extrapolated, topValue, false, nullptr, false);
        // Uses s, not working: the layer's real modulus is wanted here, and working holds the
        // bridged values.
        res.dModuleCoucheMolleRemblai = ComputeProfileMeanBetweenDepths(s.vProfondeur, s.vValeur2, n, zt, zb, false,
                                                                        extrapolated, topValue, false, nullptr, false);
    }

    // Menard's equivalent moduli over an eighth of the base dimension (restored afterwards, whatever the
    // outcome).
    const double dimension = res.dDimensionBaseRemblai;
    res.dDimensionBaseRemblai = dimension / 8.0;
    // Uses the bridged sounding, so that the soft layer does not lower Ed. Its additional
    // settlement is added separately in settle and would otherwise be counted twice.
    if (ComputeEquivalentModuliByLayer(&res.dEcRemblai, &res.dEdRemblai, res.dDimensionBaseRemblai, top, &working,
                                       pDonnees, 0, &vCouches, &vZones) != 0) {
        res.dDimensionBaseRemblai = dimension;
        platform::ShowMessage(10030);
        return false;
    }
    double alpha = s.dValeurUniforme;
    if (!s.bValeurUniforme) {
        // The equivalent alpha combines the alpha column as Ed combines the moduli.
        const ScopedAlphaAsModulus alphas(*this);
        // Both outputs are required by the call, but only ed is kept as the equivalent alpha.
        double ec = 0.0, ed = 0.0;
        if (ComputeEquivalentModuli(&ec, &ed, res.dDimensionBaseRemblai, top, &working, pDonnees, 0) != 0) {
            res.dDimensionBaseRemblai = dimension;
            return false;
        }
        alpha = ed;
    }
    res.dAlphaD = alpha;
    res.dDimensionBaseRemblai = dimension;
    res.dLargeurBaseRemblai = r.ComputeBaseWidth();

    const int correction = config.nEmbankmentCorrection;
    // Extra compressibility of the soft layer beyond what Ed already accounts for, per kPa. With 2
    // MPa against Ed = 10 MPa and alpha 0.5 it is (0.0005 - 0.0001) * 0.5 = 0.0002, so 50 kPa over
    // 2 m adds 2 cm.
    const double softX =
        softLayer ? (1.0 / (res.dModuleCoucheMolleRemblai * 1000.0) - 1.0 / (res.dEdRemblai * 1000.0)) *
                        res.dAlphaCoucheMolleRemblai
                  : 0.0;
    // Settlement of the three loadings at a plan point; the soft layer's extra for the embankment alone and
    // the increment at its top come back for the centre.
    auto settle = [&](double x, double y, double& softIncrement, double& softAlone) {
        const Increment inc = IncrementAt(r, x, y, 0.0);
        // Starting at 1 matters: PunchingCoefficient does not write c when it fails, and the
        // settlement then goes on without a punching increase.
        double c = 1.0;
        PunchingCoefficient(*this, r, inc.ds + inc.sur, prep.plEq, c);
        // Only the value 0 is told apart here; any other correction, 1 included, uses the punching
        // coefficient alone.
        if (correction == 0)
            c *= 1.2;
        // Settlement in cm per kPa of net stress. With alpha 0.5, Ed = 10 MPa, c = 1 and a base 20
        // m wide, F is 0.12, so 50 kPa above sigma0 gives 6 cm.
        const double F = res.dAlphaD * 1.2 / (res.dEdRemblai * 1000.0) * c * res.dLargeurBaseRemblai * 100.0;
        Three t{F * std::max(0.0, inc.ds - sigma0), F * std::max(0.0, inc.ds - sigma0 + inc.pre),
                F * std::max(0.0, inc.ds - sigma0 + inc.sur)};
        softIncrement = 0.0;
        softAlone = 0.0;
        if (softLayer) {
            const Increment soft = IncrementAt(r, x, y, zt);
            softIncrement = soft.ds;
            // A soft layer stiffer than Ed makes softX negative; the cut at 0 keeps it from
            // reducing the settlement.
            softAlone = std::max(0.0, softX * soft.ds * (zb - zt) * 100.0);
            t.alone += softAlone;
            t.pre += std::max(0.0, (soft.ds + soft.pre) * softX * (zb - zt) * 100.0);
            t.sur += std::max(0.0, (soft.ds + soft.sur) * softX * (zb - zt) * 100.0);
        }
        // The increment returned is the full one, before sigma0 is taken off, because it is stored
        // as the embankment pressure at the centre.
        return std::make_pair(t, inc.ds);
    };

    for (int p = 0; p < pointCount; ++p) {
        double softIncrement = 0.0, softAlone = 0.0;
        const auto [t, ds] = settle(points[p].dX, points[p].dY, softIncrement, softAlone);
        res.vTassementPointPressio[p] = t.alone;
        res.vTassementPointPressioPre[p] = t.pre;
        res.vTassementPointPressioSur[p] = t.sur;
        // Exact comparison: only a point stored as 0, 0 supplies the centre values. Without one,
        // the two soft layer values keep the 0 set earlier and dPressionRemblai is not written.
        if (points[p].dX == 0.0 && points[p].dY == 0.0) {
            res.dPressionRemblai = ds;
            res.dSigmaCoucheMolleCentre = softIncrement;
            res.dTassCoucheMolleCentre = softAlone;
        }
    }
    // The grid nodes are independent of each other: worked out in parallel, the largest taken after.
    const int cellCount = rows * columns;
    // settle is shared by all tasks, so the stress increment and the safety factor it calls must
    // not change shared state. The result record is only read inside it.
    tbb::parallel_for(tbb::blocked_range<int>(0, cellCount, 1),
                      [&](const tbb::blocked_range<int>& range) {
                          for (int cell = range.begin(); cell != range.end(); ++cell) {
                              const int row = cell / columns, col = cell % columns;
                              // Required by settle but dropped here, since the soft layer details
                              // are kept for the centre only. Being local, they are private to
                              // each node.
                              double softIncrement = 0.0, softAlone = 0.0;
                              const Three t =
                                  settle(res.vCarteXPressio[col], res.vCarteYPressio[row], softIncrement, softAlone)
                                      .first;
                              res.vvTassementCartePressio[row][col] = t.alone;
                              res.vvTassementCartePressioPre[row][col] = t.pre;
                              res.vvTassementCartePressioSur[row][col] = t.sur;
                              res.vvTassementCarteIso[row][col] = t.alone;
                          }
                      },
                      tbb::simple_partitioner());
    // Starts from 0, so an empty or unloaded map gives a maximum of 0.
    res.dTassementMaxCarte = 0.0;
    for (const auto& row : res.vvTassementCarteIso)
        for (double v : row)
            res.dTassementMaxCarte = std::max(res.dTassementMaxCarte, v);
    return true;
}
