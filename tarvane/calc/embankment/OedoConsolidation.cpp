#include "tarvane/calc/embankment/OedoConsolidation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/ValOedo.h"

namespace {

constexpr double kOneYear = 31622400.0; // 366 days

using Node = CResultatsOedoRemblai;
using NodeList = std::vector<double> Node::*;
using NodeTable = std::vector<std::vector<double>> Node::*;
using ResultList = std::vector<double> CFeuilleResultat::*;
using ResultTable = std::vector<std::vector<double>> CFeuilleResultat::*;

// The three loadings: embankment alone, with preload, with crest surcharge.
constexpr int kLoadings = 3;
constexpr NodeList kDeltaSigma[kLoadings] = {&Node::vDeltaSigma, &Node::vDeltaSigmaPre, &Node::vDeltaSigmaSur};
constexpr NodeList kDeltaE[kLoadings] = {&Node::vDeltaE, &Node::vDeltaEPre, &Node::vDeltaESur};
constexpr NodeList kPressure[kLoadings] = {&Node::vSurpression, &Node::vSurpressionPre, &Node::vSurpressionSur};
constexpr NodeList kNewPressure[kLoadings] = {&Node::vSurpressionNouvelle, &Node::vSurpressionNouvellePre,
                                              &Node::vSurpressionNouvelleSur};
constexpr NodeList kSettlement[kLoadings] = {&Node::vTassement, &Node::vTassementPre, &Node::vTassementSur};
constexpr NodeList kNodeDegree[kLoadings] = {&Node::vConsolidation, &Node::vConsolidationPre,
                                             &Node::vConsolidationSur};
constexpr NodeTable kNodeSecondary[kLoadings] = {&Node::vvTassementSecondaire, &Node::vvTassementSecondairePre,
                                                 &Node::vvTassementSecondaireSur};
constexpr ResultList kPrimary[kLoadings] = {&CFeuilleResultat::vTassementPrimaireOedo,
                                            &CFeuilleResultat::vTassementPrimaireOedoPre,
                                            &CFeuilleResultat::vTassementPrimaireOedoSur};
constexpr ResultList kSecondaryStart[kLoadings] = {&CFeuilleResultat::vTempsDebutSecondaire,
                                                   &CFeuilleResultat::vTempsDebutSecondairePre,
                                                   &CFeuilleResultat::vTempsDebutSecondaireSur};
constexpr ResultTable kDegreeByInstant[kLoadings] = {&CFeuilleResultat::vvConsolidationPasOedo,
                                                     &CFeuilleResultat::vvConsolidationPasOedoPre,
                                                     &CFeuilleResultat::vvConsolidationPasOedoSur};
constexpr ResultTable kDegreeAtTime[kLoadings] = {&CFeuilleResultat::vvConsolidationOedo,
                                                  &CFeuilleResultat::vvConsolidationOedoPre,
                                                  &CFeuilleResultat::vvConsolidationOedoSur};
constexpr ResultTable kTargetTime[kLoadings] = {&CFeuilleResultat::vvTempsCibleOedo,
                                                &CFeuilleResultat::vvTempsCibleOedoPre,
                                                &CFeuilleResultat::vvTempsCibleOedoSur};
constexpr ResultTable kSecondaryByInstant[kLoadings] = {&CFeuilleResultat::vvTassementSecondairePasOedo,
                                                        &CFeuilleResultat::vvTassementSecondairePasOedoPre,
                                                        &CFeuilleResultat::vvTassementSecondairePasOedoSur};
constexpr ResultTable kSecondaryAtTime[kLoadings] = {&CFeuilleResultat::vvTassementSecondaireOedo,
                                                     &CFeuilleResultat::vvTassementSecondaireOedoPre,
                                                     &CFeuilleResultat::vvTassementSecondaireOedoSur};

// Soil values of the layer of each node, looked up once.
struct NodeSoil {
    double cv = 0.0;
    double e0 = 0.0;
    double k = 0.0;
    bool kAuto = false;
};

// What one parallel node loop works on: the nodes, the point, the instant, read-mostly.
struct ConsolidationStep {
    std::vector<Node>* nodes = nullptr;
    const std::vector<NodeSoil>* soil = nullptr;
    int p = 0;          // result point
    double qPrime = 1.0; // reference pressure q0 / 100
    double H = 0.0;      // height of the profile
    double dt = 0.0;     // t(g) - t(g-1)
};

// Six sums of one chunk of nodes: the increments Delta-sigma / q' and the new excess pressures, per loading.
using Sums = std::array<double, 2 * kLoadings>;

// Explicit factor Cv dt / dz^2, written in the reduced variables of the profile; 0 over an interval of
// no thickness (two nodes at one depth exchange nothing).
double Diffusion(double cv, double dt, double dz, double H)
{
    if (!(dz > 0.0))
        return 0.0;
    return (cv * dt / (H * H)) / ((dz / H) * (dz / H));
}

// Permeability of a node's layer for one loading: computed from the oedometric modulus when the layer
// asks for it, else the stated value.
double Permeability(const Node& node, const NodeSoil& soil, int L, int p)
{
    if (!soil.kAuto)
        return soil.k;
    return soil.cv * GAMMA_W * (node.*kDeltaE[L])[p] / ((1.0 + soil.e0) * (node.*kDeltaSigma[L])[p]);
}

// One interior node i of point p at the instant of the step: the new excess pressures from the previous
// instant's values of the node and its two neighbours, the node's degrees of consolidation, and its share
// of the sums.
void UpdatePorePressureAtNode(const ConsolidationStep& step, int i, Sums& sums)
{
    std::vector<Node>& nodes = *step.nodes;
    Node& s = nodes[i];
    const Node& up = nodes[i - 1];
    const Node& down = nodes[i + 1];
    const NodeSoil& soil = (*step.soil)[i];
    const int p = step.p;

    double fresh[kLoadings] = {0.0, 0.0, 0.0};
    if (!s.bDrainant) {
        const double alpha = Diffusion(soil.cv, step.dt, s.dProfondeur - up.dProfondeur, step.H);
        const bool uniform = down.nCouche == s.nCouche || down.bDrainant;
        for (int L = 0; L < kLoadings; ++L) {
            const double u = (s.*kPressure[L])[p];
            const double uUp = (up.*kPressure[L])[p];
            const double uDown = (down.*kPressure[L])[p];
            double next = u + alpha * (uDown + uUp - 2.0 * u);
            // Without consolidation (Cv = 0) the node keeps its pressure, whatever lies below it.
            if (!uniform && alpha != 0.0) {
                // A layer boundary below the node: continuity of flow across it (permeabilities ka above,
                // kb below, consolidation coefficients in the ratio A).
                const NodeSoil& soilDown = (*step.soil)[i + 1];
                const double ka = Permeability(s, soil, L, p);
                const double kb = Permeability(down, soilDown, L, p);
                // Without a usable permeability above the boundary the form has no meaning: the uniform one
                // is kept.
                if (ka > 0.0 && kb >= 0.0 && std::isfinite(ka) && std::isfinite(kb)) {
                    const double R = kb / ka;
                    const double A = soil.cv / soilDown.cv;
                    const double RA = R > 0.0 ? R * A : 0.0;
                    next = u + alpha * (R + 1.0) / (RA + 1.0) *
                                   (2.0 * kb / (ka + kb) * uDown + 2.0 * ka / (ka + kb) * uUp - 2.0 * u);
                }
            }
            fresh[L] = next;
        }
    }
    for (int L = 0; L < kLoadings; ++L) {
        const double ds = (s.*kDeltaSigma[L])[p] / step.qPrime;
        (s.*kNewPressure[L])[p] = fresh[L];
        (s.*kNodeDegree[L])[p] = ds != 0.0 ? 1.0 - fresh[L] / ds : 0.0;
        sums[L] += ds;
        sums[kLoadings + L] += fresh[L];
    }
}

// The degree of consolidation of the settlement of point p for one loading: the share of its primary
// settlement reached with the excess pore pressures now in the nodes. Each interval settles by its own
// degree, 1 - (u_i + u_i+1) / (du_i + du_i+1), du the pressure the load put on the node; the nodes that
// drain at once (down to the water-table node, and those of draining layers) hold none. So a
// compressible layer above the water table has settled wholly from the first instant, and a soft layer
// that consolidates slowly weighs by its own settlement, not by the stress it carries. False when the
// point has no primary settlement to share.
bool SettledShare(const std::vector<Node>& nodes, int p, int L, int waterTableNode, double qPrime, double& share)
{
    const int n = static_cast<int>(nodes.size());
    const auto excess = [&](int k) {
        return k <= waterTableNode || nodes[k].bDrainant ? 0.0 : (nodes[k].*kPressure[L])[p];
    };
    double total = 0.0, settled = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const double s = (nodes[i].*kSettlement[L])[p];
        if (s == 0.0)
            continue;
        const double load = ((nodes[i].*kDeltaSigma[L])[p] + (nodes[i + 1].*kDeltaSigma[L])[p]) / qPrime;
        // Water flowing up from a more loaded depth can raise an interval's excess pressure above its
        // load: it has not begun to settle (the method has no law for the swelling this would be).
        const double degree = load != 0.0 ? 1.0 - (excess(i) + excess(i + 1)) / load : 1.0;
        total += s;
        settled += s * std::clamp(degree, 0.0, 1.0);
    }
    if (total == 0.0 || !std::isfinite(total))
        return false;
    share = settled / total;
    return true;
}

} // namespace

std::vector<double> BuildConsolidationInstants(double dt, const std::vector<double>& resultTimes, int maxInstants)
{
    std::vector<double> t{0.0};
    double end = kOneYear;
    for (double tr : resultTimes)
        end = std::max(end, tr);
    if (!(dt > 0.0))
        return t;
    while (t.back() < end && static_cast<int>(t.size()) < maxInstants)
        t.push_back(t.back() + dt);
    return t;
}

void RunOedometricConsolidation(CFeuilleResultat& res, const CValOedo& sounding, const CConfigSortie& config,
                                double qPrime, double profileHeight)
{
    std::vector<Node>& nodes = res.vResultatsOedoRemblai;
    const int n = static_cast<int>(nodes.size());
    const std::vector<double>& t = res.vTempsOedo;
    const int instantCount = static_cast<int>(t.size());
    const int pointCount = static_cast<int>(res.vTassementPrimaireOedo.size());
    const int waterTableNode = res.nIndiceNoeudNappe;
    if (n < 2 || instantCount < 2 || waterTableNode < 0)
        return;

    // Result times in increasing order (a list read from a file may come in any order); each keeps its
    // place in the configuration, which the results follow.
    const int timeCount = static_cast<int>(config.vResultTimes.size());
    std::vector<double> tr(timeCount);
    for (int j = 0; j < timeCount; ++j)
        tr[j] = config.GetResultTimeSeconds(j);
    std::vector<int> byTime(timeCount);
    std::iota(byTime.begin(), byTime.end(), 0);
    std::stable_sort(byTime.begin(), byTime.end(), [&](int a, int b) { return tr[a] < tr[b]; });

    const int targetCount = static_cast<int>(config.vConsolidationTargets.size());
    auto targetIsDegree = [&](int k) {
        return k < static_cast<int>(config.vConsolidationTargetKinds.size()) ? config.vConsolidationTargetKinds[k] != 0
                                                                              : true;
    };

    const bool startByDegree = config.nSecondaryStartUnit == 0;
    const double startTime = config.GetSecondaryStartTimeSeconds();
    const double startDegree = config.dSecondaryStart / 100.0;

    // Soil of every node's layer, and C-alpha x dz of every interval (a draining layer, whose settlement
    // is not computed, creeps no more than it consolidates).
    const int layerCount = sounding.Count();
    std::vector<NodeSoil> soil(n);
    std::vector<double> creep(n, 0.0); // creep[i]: interval between node i-1 and node i
    for (int i = 0; i < n; ++i) {
        const int layer = nodes[i].nCouche;
        if (layer >= 0 && layer < layerCount)
            soil[i] = {sounding.vCv[layer], sounding.vE0[layer], sounding.vK[layer], sounding.vbKAuto[layer]};
        if (i > 0) {
            const int above = nodes[i - 1].nCouche;
            const double ca = (above >= 0 && above < layerCount && !sounding.vbDrainante[above]) ? sounding.vCa[above]
                                                                                                  : 0.0;
            creep[i] = (nodes[i].dProfondeur - nodes[i - 1].dProfondeur) * ca;
        }
    }

    // Fixed chunks of interior nodes, summed in chunk order after the loop.
    const int interior = n - 2;
    const int chunkCount = interior > 0 ? (interior + kConsolidationChunk - 1) / kConsolidationChunk : 0;
    std::vector<Sums> chunkSums(chunkCount);
    ConsolidationStep step;
    step.nodes = &nodes;
    step.soil = &soil;
    step.qPrime = qPrime;
    step.H = profileHeight;
    auto runChunk = [&](int c) {
        Sums& sums = chunkSums[c];
        sums.fill(0.0);
        const int last = std::min(n - 1, 1 + (c + 1) * kConsolidationChunk);
        for (int i = 1 + c * kConsolidationChunk; i < last; ++i)
            UpdatePorePressureAtNode(step, i, sums);
    };

    std::vector<int> sampled;
    sampled.reserve(timeCount);
    int cursor = 0;
    const NodeSoil& bottomSoil = soil[n - 1];

    for (int g = 1; g < instantCount; ++g) {
        // Every result time in (t(g-1), t(g)] is sampled at this instant; a time of 0 or less never is.
        sampled.clear();
        while (cursor < timeCount && tr[byTime[cursor]] <= t[g - 1])
            ++cursor;
        while (cursor < timeCount && tr[byTime[cursor]] <= t[g])
            sampled.push_back(byTime[cursor++]);

        step.dt = t[g] - t[g - 1];
        for (int p = 0; p < pointCount; ++p) {
            step.p = p;
            // Above the water table and at it the soil drains.
            for (int i = 0; i <= waterTableNode && i < n; ++i)
                for (int L = 0; L < kLoadings; ++L)
                    (nodes[i].*kPressure[L])[p] = 0.0;
            // The first step starts from the instant the load is applied, when a draining node lies between
            // the drained soil and the loaded water next to it: it holds half its load (the mean of the two
            // limits), so that the scheme does not drain half an interval at once on either side of it.
            if (g == 1) {
                for (int i = 0; i < n; ++i) {
                    if (i < waterTableNode || (i != waterTableNode && !nodes[i].bDrainant))
                        continue;
                    for (int L = 0; L < kLoadings; ++L)
                        (nodes[i].*kPressure[L])[p] = 0.5 * (nodes[i].*kDeltaSigma[L])[p] / qPrime;
                }
            }

            if (chunkCount >= 2) {
                tbb::parallel_for(tbb::blocked_range<int>(0, chunkCount, 1),
                                  [&](const tbb::blocked_range<int>& r) {
                                      for (int c = r.begin(); c != r.end(); ++c)
                                          runChunk(c);
                                  },
                                  tbb::simple_partitioner());
            } else {
                for (int c = 0; c < chunkCount; ++c)
                    runChunk(c);
            }
            Sums sums{};
            for (const Sums& s : chunkSums)
                for (int k = 0; k < 2 * kLoadings; ++k)
                    sums[k] += s[k];

            // Bottom node: held at 0 on a draining substratum, else an impervious base (the node below
            // mirrors the node above).
            {
                Node& b = nodes[n - 1];
                const double alpha = Diffusion(bottomSoil.cv, step.dt, b.dProfondeur - nodes[n - 2].dProfondeur,
                                               profileHeight);
                for (int L = 0; L < kLoadings; ++L) {
                    const double ds = (b.*kDeltaSigma[L])[p] / qPrime;
                    double fresh = 0.0;
                    if (!b.bDrainant) {
                        const double u = (b.*kPressure[L])[p];
                        fresh = u + alpha * (2.0 * (nodes[n - 2].*kPressure[L])[p] - 2.0 * u);
                    }
                    (b.*kNewPressure[L])[p] = fresh;
                    (b.*kNodeDegree[L])[p] = ds != 0.0 ? 1.0 - fresh / ds : 0.0;
                    sums[L] += ds;
                    sums[kLoadings + L] += fresh;
                }
            }

            // The new instant becomes the previous one.
            for (Node& node : nodes)
                for (int L = 0; L < kLoadings; ++L) {
                    (node.*kPressure[L])[p] = (node.*kNewPressure[L])[p];
                    (node.*kNewPressure[L])[p] = 0.0;
                }

            // The degree of the settlement, which the settlement at the instant is, over the final one;
            // a point that does not settle keeps the average degree of its excess pore pressures.
            double U[kLoadings], Uprev[kLoadings];
            for (int L = 0; L < kLoadings; ++L) {
                double share = 0.0;
                if (SettledShare(nodes, p, L, waterTableNode, qPrime, share))
                    U[L] = RoundToDecimals(share, 10);
                else
                    U[L] = sums[L] != 0.0 ? RoundToDecimals(1.0 - sums[kLoadings + L] / sums[L], 10) : 1.0;
                std::vector<double>& degrees = (res.*kDegreeByInstant[L])[p];
                degrees[g] = U[L];
                Uprev[L] = degrees[g - 1];
            }

            // Times at which the targets are reached, by linear interpolation in the step.
            for (int k = 0; k < targetCount; ++k) {
                const double V = config.vConsolidationTargets[k];
                for (int L = 0; L < kLoadings; ++L) {
                    double& when = (res.*kTargetTime[L])[p][k];
                    if (targetIsDegree(k)) {
                        const double v = V / 100.0;
                        if (Uprev[L] < v && v <= U[L])
                            when = t[g - 1] + (t[g - 1] - t[g]) * (v - Uprev[L]) / (Uprev[L] - U[L]);
                    } else {
                        // Residual primary settlement (cm).
                        const double S = (res.*kPrimary[L])[p];
                        const double Rprev = (1.0 - Uprev[L]) * S * 100.0;
                        const double R = (1.0 - U[L]) * S * 100.0;
                        if (Rprev > V && V >= R)
                            when = t[g - 1] + (t[g - 1] - t[g]) * (V - Rprev) / (Rprev - R);
                    }
                }
            }

            // Start of secondary settlement.
            for (int L = 0; L < kLoadings; ++L) {
                double& start = (res.*kSecondaryStart[L])[p];
                if (!startByDegree)
                    start = startTime;
                else if (Uprev[L] < startDegree && startDegree <= U[L])
                    start = t[g] + (t[g - 1] - t[g]) * (startDegree - U[L]) / (Uprev[L] - U[L]);
            }

            // Degrees at the result times of this step.
            for (int j : sampled) {
                for (int L = 0; L < kLoadings; ++L) {
                    (res.*kDegreeAtTime[L])[p][j] = U[L] + (Uprev[L] - U[L]) * (tr[j] - t[g]) / (t[g - 1] - t[g]);
                    (res.*kSecondaryAtTime[L])[p][j] = 0.0;
                }
            }

            // Secondary settlement at the instant, then at the result times, interval by interval.
            bool activeNow[kLoadings];
            double startOf[kLoadings];
            for (int L = 0; L < kLoadings; ++L) {
                startOf[L] = (res.*kSecondaryStart[L])[p];
                activeNow[L] = (startByDegree ? U[L] >= startDegree : startTime <= t[g]) && startOf[L] > 0.0;
                (res.*kSecondaryByInstant[L])[p][g] = 0.0;
            }
            for (int i = 1; i < n; ++i)
                for (int L = 0; L < kLoadings; ++L)
                    if (activeNow[L])
                        (res.*kSecondaryByInstant[L])[p][g] += std::log10(t[g] / startOf[L]) * creep[i];
            for (int j : sampled) {
                bool activeThen[kLoadings];
                for (int L = 0; L < kLoadings; ++L)
                    activeThen[L] = (startByDegree ? (res.*kDegreeAtTime[L])[p][j] >= startDegree
                                                   : startTime <= tr[j]) &&
                                    startOf[L] > 0.0;
                for (int i = 1; i < n; ++i) {
                    for (int L = 0; L < kLoadings; ++L) {
                        double& entry = (nodes[i - 1].*kNodeSecondary[L])[p][j];
                        entry = 0.0;
                        if (!activeThen[L])
                            continue;
                        entry = std::log10(tr[j] / startOf[L]) * creep[i];
                        (res.*kSecondaryAtTime[L])[p][j] += entry;
                    }
                }
            }
        }
    }
}
