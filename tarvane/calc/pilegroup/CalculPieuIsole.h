#pragma once

#include <filesystem>
#include <string>
#include <vector>

class CFeuilleResultat;
class CFondationProf;
class CResultatsLateraux;
class CValImposees;
class CValPressio;
class LateralEngine;
struct LateralDeckData;

// The laterally loaded pile: the pile is cut into 200 increments, every station from the head to the
// toe gets a soil reaction curve from the pressuremeter sounding by Menard's rules (Fascicule 62 annex
// C.5, NF P 94-262 annex I) over the length of pile it stands for, the lateral-pile engine solves the
// beam on non-linear supports for each load case in the two horizontal directions and for each
// soil-displacement case, and the profiles of the 200 nodes from the head, the extremes and the
// yielded zones go into the lateral result record.
//
// The loads of a direction are signed along its axis: the force along +X (+Y), the couple that turns
// the head towards +X (+Y). In the load's right-handed frame (X, Y horizontal, Z down) that couple is
// -My in direction X and +Mx in direction Y.
//
// The engine is the in-process one unless the caller names another (LateralEngine.h); the deck path
// names the deck and the engine's tables (the project path less its extension followed by
// "_Qesh.bqt", or "QeshTmp.bqt" in the user data folder for a project without a name).
class CCalculPieuIsole {
public:
    static constexpr int kNodeCount = 200;

    explicit CCalculPieuIsole(CFeuilleResultat* pResultat, LateralEngine* pEngine = nullptr,
                              std::filesystem::path deckPath = {});

    // Runs every case (load cases along X then Y, then the soil-displacement cases). True when every
    // engine run gave its station table; false after one message that says, case by case, why the
    // runs that did not give one failed: those cases keep no profiles, the others are computed (a
    // group pile's analysis stops at its first failure, SetGroupPile).
    bool ComputeLateral(CFondationProf& pile, const CValPressio& sounding, const CValImposees& imposed,
                        CResultatsLateraux& lateral);

    // The reaction curve of the n nodes from the head, spaced dz, for one case and direction: four
    // points (W in m, Q in kN per metre of pile, W0 = Q0 = 0) and the reaction modulus (kPa) of each
    // node. A node that rounding puts below the toe is read at the toe.
    static void BuildReactionCurves(const CValPressio& sounding, const CValImposees& imposed,
                                    const CFondationProf& pile, int n, double dz, int duration, double factor,
                                    bool secondPlateau, bool directionX, std::vector<double>& reactionModuli,
                                    std::vector<std::vector<double>>& forces,
                                    std::vector<std::vector<double>>& displacements);

    // One engine run for one case: writes the deck, runs the engine, reads the table into the five
    // profiles. False, with `message` saying why, when the engine gave no complete table.
    bool RunLateralEngine(const LateralDeckData& deck, double headDepth, std::vector<double>& shear,
                          std::vector<double>& rotation, std::vector<double>& moment, std::vector<double>& deflection,
                          std::vector<double>& depths, std::string& message);

    // Reaction pressure, limit pressure and plastification of each node from the deflections and the
    // curves of one case; soilDisplacement: the deflection relative to g(z) (cm) is used.
    static void ComputeNodeReactions(const CFondationProf& pile, bool directionX,
                                     const std::vector<double>& depths, const std::vector<double>& deflections,
                                     const std::vector<double>* soilDisplacementsCm,
                                     const std::vector<std::vector<double>>& forces,
                                     const std::vector<std::vector<double>>& displacements,
                                     std::vector<double>& reactionPressures, std::vector<double>& limitPressures,
                                     std::vector<int>& plasticFlags);

    // A pile group's runs of one pile, whose cases are no load case of the user's: the first run that
    // fails ends the analysis (the group has no use of the others) and its message says only why.
    void SetGroupPile(bool group) { m_groupPile = group; }

private:
    CFeuilleResultat* m_result;
    bool m_groupPile = false;
    LateralEngine* m_engine;
    std::filesystem::path m_deckPath;
};
