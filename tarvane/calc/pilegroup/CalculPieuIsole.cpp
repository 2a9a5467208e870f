#include "tarvane/calc/pilegroup/CalculPieuIsole.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/CheckedFormat.h"
#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/pilegroup/LateralDeck.h"
#include "tarvane/calc/pilegroup/LateralEngine.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/ResultatsLateraux.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

namespace {

template <typename T>
T ValueAt(const std::vector<T>& v, std::size_t i, T fallback)
{
    return i < v.size() ? v[i] : fallback;
}

// Soil displacement g(z) of a case at the nodes (cm).
std::vector<double> NodeSoilDisplacements(const CCasDeplacementSol& soilCase, const std::vector<double>& depths)
{
    std::vector<double> g(depths.size());
    for (std::size_t i = 0; i < depths.size(); ++i)
        g[i] = soilCase.GetDisplacementAtDepth(depths[i]);
    return g;
}

// The sounding's columns at one depth, each as CValPressio::GetValueAtDepth gives it, with the point
// count and the depth interval found once for the columns of a node (the curves of a run read four
// columns at 200 nodes). The sounding is not changed while a reader lives.
class SoundingAtDepth {
public:
    explicit SoundingAtDepth(const CValPressio& sounding) : s_(sounding), n_(sounding.Count()) {}

    void MoveTo(double depth)
    {
        depth_ = depth;
        if (n_ <= 0 || depth > s_.vProfondeur[static_cast<std::size_t>(n_ - 1)]) {
            where_ = Where::Outside;
            return;
        }
        if (depth <= s_.vProfondeur[0]) {
            where_ = Where::First;
            return;
        }
        int i = 0;
        while (i < n_ - 1 && depth >= s_.vProfondeur[static_cast<std::size_t>(i + 1)])
            ++i;
        lo_ = static_cast<std::size_t>(std::min(i, n_ - 1));
        hi_ = static_cast<std::size_t>(std::min(i + 1, n_ - 1));
        where_ = Where::Between;
    }

    double Value(int column) const
    {
        if (column == 3 && s_.bValeurUniforme)
            return s_.dValeurUniforme;
        const std::vector<double>* v = Column(column);
        if (where_ == Where::Outside || v == nullptr)
            return -1.0;
        if (where_ == Where::First)
            return (*v)[0];
        const double span = s_.vProfondeur[hi_] - s_.vProfondeur[lo_];
        const double vlo = (*v)[lo_];
        if (span == 0.0)
            return vlo;
        const double vhi = (*v)[hi_];
        return vlo + (vhi - vlo) * (depth_ - s_.vProfondeur[lo_]) / span;
    }

private:
    enum class Where { Outside, First, Between };

    const std::vector<double>* Column(int column) const
    {
        const PointValues* v = s_.Column(column);
        return v != nullptr ? &v->Values() : nullptr;
    }

    const CValPressio& s_;
    int n_;
    double depth_ = 0.0;
    Where where_ = Where::Outside;
    std::size_t lo_ = 0, hi_ = 0;
};

} // namespace

CCalculPieuIsole::CCalculPieuIsole(CFeuilleResultat* pResultat, LateralEngine* pEngine, std::filesystem::path deckPath)
    : m_result(pResultat), m_engine(pEngine != nullptr ? pEngine : &DefaultLateralEngine()),
      m_deckPath(std::move(deckPath))
{
    if (m_deckPath.empty()) {
        // A project without a name keeps its deck among the user's files, never in the program folder.
        const std::filesystem::path folder =
            g_userDataFolder.empty() ? platform::UserDataFolder({"ORVA", "Tarvane"}) : g_userDataFolder;
        m_deckPath = folder / "QeshTmp.bqt";
    }
}

void CCalculPieuIsole::BuildReactionCurves(const CValPressio& sounding, const CValImposees& imposed,
                                           const CFondationProf& pile, int n, double dz, int /*duration*/,
                                           double factor, bool secondPlateau, bool directionX,
                                           std::vector<double>& reactionModuli,
                                           std::vector<std::vector<double>>& forces,
                                           std::vector<std::vector<double>>& displacements)
{
    const auto nodes = static_cast<std::size_t>(std::max(n, 0));
    reactionModuli.assign(nodes, 0.0);
    forces.resize(nodes);
    displacements.resize(nodes);
    CCalculFondProf laws;
    const int imposedCount = imposed.Count();
    SoundingAtDepth at(sounding);
    for (std::size_t i = 0; i < nodes; ++i) {
        const double h = static_cast<double>(i) * dz;
        // The toe's node is read at the toe itself, not a rounding below it (past a sounding ending there).
        const double z = std::min((pile.dProfBase - pile.dLongueur) + h, pile.dProfBase);

        // Loaded face b and side e of the section in the direction of the load.
        double b = pile.GetWidthAtDepth(z);
        double e = b;
        if (!pile.bSectionCirculaire) {
            if (directionX)
                e = pile.dL;
            else {
                e = b;
                b = pile.dL;
            }
        }

        at.MoveTo(z);
        const double em = at.Value(2) * 1000.0;
        const double pl = at.Value(1);
        const double pf = at.Value(5) * 1000.0;
        const double alpha = at.Value(3);

        // Friction on the sides of an elongated section loaded along its long side (kN/m).
        double s = 0.0;
        if (e > b) {
            // The soil code of the depth, for the friction law alone.
            int code = 0;
            GetColumnCodeAtDepth(&code, z, &sounding, 4);
            double qs = 0.0;
            bool imposedQs = false;
            for (int k = 0; k < imposedCount; ++k) {
                const auto ku = static_cast<std::size_t>(k);
                if (imposed.vnImposerQs[ku] == 1 && imposed.vProfHaut[ku] <= z && z <= imposed.vProfBas[ku]) {
                    qs = imposed.vQs[ku] / 1000.0;
                    imposedQs = true;
                }
            }
            if (!imposedQs) {
                const int pileClass =
                    (pile.nTypeNF == 16 || pile.nTypeNF == 17) ? pile.nTypeMicropieu : pile.nTypeNF;
                double alphaLaw = 0.0, fsol = 0.0, qsMax = 0.0;
                // The NF P 94-262 law takes Pl and Em in MPa (its thresholds are in MPa).
                laws.ComputeUnitSkinFrictionEC7(&qs, &alphaLaw, &fsol, &qsMax, pl, em / 1000.0, pileClass, code,
                                                pile.dLongueur - z, pile.bVibrofoncage);
                if (pile.dLongueur - z > 25.0 && (pileClass == 0 || pileClass == 1 || pileClass == 4))
                    qs /= 2.0;
            }
            s = 2.0 * (e - b) * qs * 1000.0;
        }

        // Menard's reaction modulus (Fascicule 62 annex C.5): Es = 12 Em / (4/3 B0/B (2.65 B/B0)^alpha + alpha)
        // with B0 = 0.6 m; the case factor 2 gives Es, 1 gives Es/2.
        const double u = b <= 0.6 ? (4.0 / 3.0) * std::pow(2.65, alpha)
                                  : (4.0 / 3.0) * (0.6 / b) * std::pow(2.65 * b / 0.6, alpha);
        const double es = 12.0 * em / (u + alpha) * 0.5 * factor;

        double p = pf * b;
        double ql = pl * b * 1000.0;
        if (pile.bTalus && directionX) {
            const double t = std::tan(DegreesToRadians(pile.dAngleTalus));
            const double a = t * pile.dDistanceTalus;
            const double c = 5.0 * b * t;
            if (c - a > h) {
                const double r = (a + h) / c;
                s *= r;
                ql *= r;
                p *= r;
            }
        }

        double wP = 0.0, wS = 0.0, wQ = 0.0;
        if (es != 0.0) {
            wP = p / es;
            wS = s / es;
            wQ = (2.0 * ql - p) / es;
        }
        double w1 = 0, f1 = 0, w2 = 0, f2 = 0, w3 = 0, f3 = 0;
        if (es > 0.0) {
            if (!secondPlateau) {
                if (p >= s) {
                    w1 = wS, f1 = 2.0 * s, w2 = wP, f2 = p + s, w3 = 2.0 * wP, f3 = p + s;
                } else {
                    w1 = wP, f1 = 2.0 * p, w2 = wS, f2 = p + s, w3 = 2.0 * wS, f3 = p + s;
                }
            } else if (s == 0.0) {
                w1 = wP, f1 = p, w2 = wQ, f2 = ql, w3 = 2.0 * wQ, f3 = ql;
            } else if (p >= s) {
                w1 = wS, f1 = 2.0 * s, w2 = wP, f2 = p + s, w3 = wQ, f3 = p + s;
            } else if (ql >= s || wS <= wQ) {
                w1 = wP, f1 = 2.0 * p, w2 = wS, f2 = 1.5 * s + 0.5 * p, w3 = wQ, f3 = 1.5 * s + 0.5 * p;
            } else {
                w1 = wP, f1 = 2.0 * p, w2 = wQ, f2 = 1.5 * ql + 0.5 * p, w3 = wS, f3 = 1.5 * ql + 0.5 * p;
            }
        }

        // Reduction near the surface: half at the head, none from the critical depth Zc down.
        const double zc = pile.bSolCoherentZc ? 2.0 * b : 4.0 * b;
        const double l = h < zc ? 0.5 * (1.0 + h / zc) : 1.0;
        displacements[i] = {0.0, w1, w2, w3};
        forces[i] = {0.0, l * f1, l * f2, l * f3};
        reactionModuli[i] = l * es;
    }
}

bool CCalculPieuIsole::RunLateralEngine(const LateralDeckData& deck, double headDepth, std::vector<double>& shear,
                                        std::vector<double>& rotation, std::vector<double>& moment,
                                        std::vector<double>& deflection, std::vector<double>& depths,
                                        std::string& message)
{
    const LateralEngineRun run = m_engine->RunData(deck, m_deckPath);
    if (!run.ok) {
        message = run.message;
        return false;
    }
    const double headForce =
        deck.soilDisplacement ? deck.headForce : (std::fabs(deck.headForce) < 0.001 ? 0.0 : deck.headForce);
    LateralProfiles profiles;
    const bool read =
        run.stationTable.empty()
            ? ReadStationValues(run.deflections, run.moments, deck.nodeCount, deck.dz, headDepth, headForce, profiles)
            : ReadStationTable(run.stationTable, deck.nodeCount, deck.dz, headDepth, headForce, profiles);
    if (!read) {
        message = GetText(10229);
        return false;
    }
    // A head free to turn carries the couple typed: the engine's moment there adds the axial force's
    // N dz theta of its head card (50.08 kN.m printed for 50 typed under 800 kN). The differences that
    // give the shears keep the engine's own value.
    if (!profiles.bendingMoments.empty() && (deck.headFixity == 0 || deck.headFixity == 2))
        profiles.bendingMoments[0] = deck.headMoment;
    shear = std::move(profiles.shearForces);
    rotation = std::move(profiles.rotations);
    moment = std::move(profiles.bendingMoments);
    deflection = std::move(profiles.deflections);
    depths = std::move(profiles.depths);
    return true;
}

void CCalculPieuIsole::ComputeNodeReactions(const CFondationProf& pile, bool directionX,
                                            const std::vector<double>& depths, const std::vector<double>& deflections,
                                            const std::vector<double>* soilDisplacementsCm,
                                            const std::vector<std::vector<double>>& forces,
                                            const std::vector<std::vector<double>>& displacements,
                                            std::vector<double>& reactionPressures,
                                            std::vector<double>& limitPressures, std::vector<int>& plasticFlags)
{
    const std::size_t n = deflections.size();
    reactionPressures.assign(n, 0.0);
    limitPressures.assign(n, 0.0);
    plasticFlags.assign(n, 0);
    for (std::size_t i = 0; i < n && i < forces.size() && i < displacements.size(); ++i) {
        const std::vector<double>& q = forces[i];
        const std::vector<double>& w = displacements[i];
        if (q.size() < 4 || w.size() < 4)
            continue;
        double u = deflections[i];
        if (soilDisplacementsCm != nullptr)
            u -= ValueAt(*soilDisplacementsCm, i, 0.0) / 100.0;
        u = std::fabs(u);
        double reaction = q[3];
        for (std::size_t j = 0; j < 3; ++j) {
            if (w[j] <= u && u < w[j + 1]) {
                reaction = q[j] + (q[j + 1] - q[j]) * (u - w[j]) / (w[j + 1] - w[j]);
                break;
            }
        }
        const double qMax = *std::max_element(q.begin(), q.begin() + 4);
        if (reaction >= qMax)
            plasticFlags[i] = 1;
        const double z = ValueAt(depths, i, 0.0);
        const double width = (pile.bSectionCirculaire || directionX) ? pile.GetWidthAtDepth(z) : pile.dL;
        if (width > 0.0) {
            reactionPressures[i] = reaction / width;
            limitPressures[i] = qMax / width;
        }
    }
}

bool CCalculPieuIsole::ComputeLateral(CFondationProf& pile, const CValPressio& sounding, const CValImposees& imposed,
                                      CResultatsLateraux& lateral)
{
    const double toe = pile.dProfBase;
    m_result->dAirePointe = pile.GetAreaAtDepth(toe);
    m_result->dPerimetrePointe = pile.GetPerimeterAtDepth(toe);
    const int n = kNodeCount;
    const double dz = pile.dLongueur / n;
    const double headDepth = toe - pile.dLongueur;
    const int loadCases = pile.GetLoadCaseCount();
    const int soilCases = static_cast<int>(pile.vCasDeplacementSol.size());
    if (static_cast<int>(lateral.blocX.vvProfondeur.size()) < loadCases ||
        static_cast<int>(lateral.blocY.vvProfondeur.size()) < loadCases ||
        static_cast<int>(lateral.blocDeplacementSol.vvProfondeur.size()) < soilCases)
        lateral.Resize(loadCases, soilCases);

    // One deck record for every case, kept by the thread: its curves and lists keep their storage from
    // case to case and from pile to pile.
    thread_local LateralDeckData deck;
    std::string failures; // why the cases without profiles have none, one line a case
    std::vector<std::vector<double>>& forces = deck.curveForces;
    std::vector<std::vector<double>>& displacements = deck.curveDisplacements;
    for (int c = 0; c < 2 * loadCases + soilCases; ++c) {
        const bool soil = c >= 2 * loadCases;
        const auto k = static_cast<std::size_t>(soil ? c - 2 * loadCases : c / 2);
        CBlocResultatsLateraux& block = soil ? lateral.blocDeplacementSol : (c % 2 == 0 ? lateral.blocX : lateral.blocY);
        const CCasDeplacementSol* soilCase = soil ? &pile.vCasDeplacementSol[k] : nullptr;
        bool directionX = c % 2 == 0;
        int duration = 0;
        double factor = 2.0;
        bool secondPlateau = false;
        if (soil) {
            secondPlateau = soilCase->bSecondPalier;
            duration = soilCase->nDuree;
            directionX = soilCase->nAxe == 0;
            factor = (duration == 0 || duration == 2) ? 2.0 : 1.0;
        } else {
            duration = ValueAt(pile.vnTypeCas2, k, 0);
            factor = ValueAt(pile.vCoefCas, k, 2.0);
            secondPlateau = k < pile.vbCas.size() && pile.vbCas[k];
        }

        // Bending stiffness E.I (MN.m2, from MPa and cm4): one value, or one per point of the modulus
        // table and of the enlarged base, spread over equal spans of the pile.
        const double modulus = (duration == 0 || duration == 2) ? pile.dEyCourtTerme : pile.dEyLongTerme;
        const double inertia = directionX ? pile.dIw : pile.dIv;
        deck.nodeCount = n;
        deck.dz = dz;
        deck.headFixity = pile.nLiaisonTete;
        deck.toeFixity = pile.nLiaisonPied;
        deck.stiffnesses.clear();
        deck.nodeLoads.clear();
        if (!pile.bModuleVariable && !pile.bLargeurBaseDifferente) {
            deck.stiffnesses.push_back(modulus * inertia / 1e8);
        } else {
            std::vector<double> points;
            if (pile.bModuleVariable) {
                for (const auto& pair : pile.vModuleProfondeur) {
                    if (pile.dProfLargeurBase > pair.first) {
                        points.push_back(pair.first);
                    } else if (pile.dProfLargeurBase != 0.0) {
                        points.push_back(pile.dProfLargeurBase);
                        points.push_back(pair.first);
                    } else {
                        points.push_back(pair.first);
                    }
                }
            } else {
                points.push_back(pile.dProfLargeurBase);
            }
            points.push_back(pile.dLongueur);
            for (double point : points) {
                const double e = pile.bModuleVariable ? pile.GetYoungModulusFromTable(point) : modulus;
                deck.stiffnesses.push_back(e * inertia / 1e8);
            }
        }

        // The soil of every station of the engine's beam, the toe's (station n) included; the case keeps
        // the n nodes from the head.
        BuildReactionCurves(sounding, imposed, pile, n + 1, dz, duration, factor, secondPlateau, directionX,
                            deck.reactionModuli, forces, displacements);
        block.vvModuleReaction[k].assign(deck.reactionModuli.begin(), deck.reactionModuli.begin() + n);

        // The head loads in the plane of the direction, signed along its axis: a force along +X or +Y,
        // and the couple that turns the head towards that same axis. In the load's right-handed frame
        // (X, Y horizontal, Z down) a positive Mx turns the head towards +Y and a positive My towards -X,
        // so that a load turned a quarter turn about the vertical, (Fx, My) to (Fy, -Mx), bends a round
        // pile alike.
        const CTorseur& torsor = soil ? soilCase->torseurTete : pile.vTorseurs[k];
        deck.headForce = directionX ? torsor.dFx : torsor.dFy;
        deck.headMoment = directionX ? -torsor.dMy : torsor.dMx;
        deck.axialForce = torsor.dFz;
        deck.soilDisplacement = soil;
        std::vector<double> g;
        if (soil) {
            std::vector<double> nodeDepths(static_cast<std::size_t>(n + 1));
            for (int i = 0; i <= n; ++i)
                nodeDepths[static_cast<std::size_t>(i)] = std::min(headDepth + i * dz, toe);
            g = NodeSoilDisplacements(*soilCase, nodeDepths);
            deck.nodeLoads.resize(static_cast<std::size_t>(n + 1));
            for (std::size_t i = 0; i <= static_cast<std::size_t>(n); ++i)
                deck.nodeLoads[i] = (g[i] / 100.0) * deck.reactionModuli[i];
        }

        std::string message;
        if (!RunLateralEngine(deck, headDepth, block.vvEffortTranchant[k], block.vvRotation[k], block.vvMoment[k],
                              block.vvDeplacement[k], block.vvProfondeur[k], message)) {
            // The case keeps no profile (none of an earlier calculation either); the single pile's other
            // cases are computed, a group pile's are of no use without it.
            for (std::vector<double>* profile : {&block.vvEffortTranchant[k], &block.vvRotation[k], &block.vvMoment[k],
                                                 &block.vvDeplacement[k], &block.vvProfondeur[k]})
                profile->clear();
            if (m_groupPile) {
                platform::ShowMessage(platform::FormatChecked(GetText(10226), message), platform::MessageIcon::Warning);
                return false;
            }
            if (soil)
                failures += (failures.empty() ? "" : "\n") + FormatText(51704, soilCase->sNom.c_str(), message.c_str());
            else
                failures += (failures.empty() ? "" : "\n") +
                            FormatText(directionX ? 51702 : 51703, static_cast<int>(k) + 1, message.c_str());
            continue;
        }
        // The record keeps the moments as the load's picture signs them, so that page, notes, files and
        // the load line show one moment with one sign: about Y in direction X (the head's value is the My
        // typed), about X in direction Y (the Mx typed). The engine's couple turns the head towards the
        // direction's axis, which about Y is -My. Shears, deflections and rotations stay along the axis.
        if (directionX)
            for (double& m : block.vvMoment[k])
                m = -m;

        ComputeNodeReactions(pile, directionX, block.vvProfondeur[k], block.vvDeplacement[k], soil ? &g : nullptr,
                             forces, displacements, block.vvReaction[k], block.vvPressionUltime[k],
                             block.vvnPlastification[k]);

        // Extremes: strictly greater, so on ties the shallower node keeps the record.
        std::array<double, 3>& maxMoment = block.vTriplets1[k];
        std::array<double, 3>& maxShear = block.vTriplets2[k];
        std::array<double, 2>& maxDeflection = block.vCouples[k];
        maxMoment = {0.0, 0.0, 0.0};
        maxShear = {0.0, 0.0, 0.0};
        maxDeflection = {0.0, 0.0};
        const std::vector<double>& shear = block.vvEffortTranchant[k];
        const std::vector<double>& moment = block.vvMoment[k];
        const std::vector<double>& deflection = block.vvDeplacement[k];
        const std::vector<double>& depths = block.vvProfondeur[k];
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            if (std::fabs(shear[i]) > std::fabs(maxShear[0]))
                maxShear = {shear[i], moment[i], depths[i]};
            if (std::fabs(moment[i]) > std::fabs(maxMoment[0]))
                maxMoment = {moment[i], shear[i], depths[i]};
            if (std::fabs(deflection[i]) > std::fabs(maxDeflection[0]))
                maxDeflection = {deflection[i], depths[i]};
        }

        // Yielded zones from the head down, as (top, bottom) pairs; a zone open at the last node
        // closes at the toe.
        std::vector<double>& zones = block.vvValeurs[k];
        zones.clear();
        block.vnIndicateur[k] = 0;
        bool open = false;
        const std::vector<int>& flags = block.vvnPlastification[k];
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            if (flags[i] == 1 && !open) {
                zones.push_back(depths[i]);
                open = true;
                block.vnIndicateur[k] = 1;
            } else if (flags[i] != 1 && open) {
                zones.push_back(depths[i]);
                open = false;
            }
        }
        if (open)
            zones.push_back(toe);
    }
    if (!failures.empty()) {
        platform::ShowMessage(platform::FormatChecked(GetText(10226), failures), platform::MessageIcon::Warning);
        return false;
    }
    return true;
}
