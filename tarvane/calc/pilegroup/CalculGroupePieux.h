#pragma once

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

class CConfigSortie;
class CDonneesGenerales;
class CFeuilleResultat;
class CFondationProf;
class CGroupePieux;
class CResultatsGroupePieux;
class CTorseur;
class LateralEngine;

// A group of piles under a rigid cap, by the stiffness method: every pile head is a 6 x 6 secant spring
// in the pile's axes (axial stiffness from the pile's load-settlement behaviour, torsion from its
// elastic constants, the lateral terms from lateral analyses of the pile under its current head
// forces), turned into the group's axes about the group origin and summed into the cap stiffness; the
// six cap displacements of each load case give back the forces at every head, and the whole is
// repeated until the head forces settle. Each pile is then analysed laterally under its final head
// forces for its profiles and envelopes.
//
// Steps return true when they finished and false after their message (the run adds 10131 or 10132).
// The group's internal order of the six degrees of freedom is (X, -Z, Y) for the translations and
// the rotations; every stored result is in the torsor's order Fx, Fy, Fz, Mx, My, Mz.
class CCalculGroupePieux {
public:
    // The settlement of a pile under its head load (CFondationProf::dChargeTassement) for the axial
    // stiffness: fills the local result record (head settlement dTassementPieu in mm, bTassementCalcule)
    // and returns true when the load-settlement computation finished. Left empty, the pile's
    // load-settlement computation (CCalculFondProf::ComputeLoadSettlementFZ, tip resistance computed
    // for the pile); a failed or unconverged settlement gives the elastic column stiffness.
    using AxialSettlement = std::function<bool(CFeuilleResultat& local, CFondationProf& pile,
                                               const CValPressio& capacitySounding, const CValImposees& imposed,
                                               const CDonneesGenerales& data, const CConfigSortie& config)>;

    // The fifteen profiles and flags of one lateral run of a group pile (direction X is the pile's
    // local transverse direction 2, Y its direction 1).
    struct PileLateral {
        std::vector<double> depths;
        std::vector<double> momentsY; // the single pile's moment about its X axis, sign reversed
        std::vector<double> momentsX; // the single pile's moment about its Y axis, sign reversed
        std::vector<double> shearsX;
        std::vector<double> shearsY;
        std::vector<double> rotationsY;
        std::vector<double> rotationsX;
        std::vector<double> deflectionsX;
        std::vector<double> deflectionsY;
        std::vector<double> reactionModuliX;
        std::vector<double> reactionModuliY;
        bool plasticX = false;
        bool plasticY = false;
        std::vector<std::pair<double, double>> plasticZonesX;
        std::vector<std::pair<double, double>> plasticZonesY;
    };

    CFeuilleResultat* m_result = nullptr;
    int m_loadCaseCount = 0;
    std::vector<CValPressio> m_axisSoundings;
    std::vector<CValPressio> m_capacitySoundings;
    std::vector<CValImposees> m_axisImposedValues;
    LateralEngine* m_engine = nullptr;     // nullptr: the in-process engine
    std::filesystem::path m_deckPath;      // empty: "QeshTmp.bqt" in the user data folder
    AxialSettlement m_axialSettlement;

    // Per-pile soundings and imposed values with depths along the pile axis, and the check of each
    // pile type against the soils it crosses (message 10096 and false on the first unsuited one).
    bool PreparePileSoundings(CGroupePieux& group, const CConfigSortie& config, const CValPressio& groupSounding,
                              const CValImposees& groupImposed);
    // The design compressive and tensile resistances of every pile for the limit state of every load
    // case. False when the capacity of a pile failed (its own message is shown): the group never runs
    // on the resistances of another pile.
    bool ComputePileCapacities(CGroupePieux& group, const CValPressio& groupSounding, const CConfigSortie& config);

    // The ten head-stiffness terms of every pile for every load case from the current head torsors.
    bool ComputePileStiffnesses(CGroupePieux& group, const CValPressio& groupSounding, const CConfigSortie& config);
    bool ComputeCaseStiffnesses(std::vector<std::vector<double>>& row, CGroupePieux& group,
                                const CConfigSortie& config, CResultatsGroupePieux& caseResults, int kind,
                                int duration, bool secondPlateau, double& factor);
    double ComputeAxialStiffness(CGroupePieux& group, int pile, double n, double v1, double v2,
                                 const CValPressio& axisSounding, const CValImposees& imposed,
                                 const CConfigSortie& config, int duration, bool secondPlateau, double factor);
    bool ComputeLateralStiffnessTerms(double& k3, double& k1, double& k6, double& k8, CGroupePieux& group, int pile,
                                      const CValPressio& axisSounding, const CValImposees& imposed, int kind,
                                      int duration, bool secondPlateau, double factor, double n, double v1,
                                      double v2);
    bool ComputeRotationalStiffnessTerms(double& k7, double& k9, double& k2, double& k4, CGroupePieux& group,
                                         int pile, const CValPressio& axisSounding, const CValImposees& imposed,
                                         int kind, int duration, bool secondPlateau, double factor, double t,
                                         double m1, double m2);
    // One lateral analysis of pile p under head values h1..h5 (the single-pile case Fx = h1, Fy = h2,
    // Fz = h5, Mx = -h3, My = h4) with the given head fixity. False after the engine's message.
    bool RunPileLateral(CGroupePieux& group, int pile, const CValPressio& sounding, const CValImposees& imposed,
                        double h1, double h2, double h3, double h4, double h5, int headFixity, int kind,
                        int duration, bool secondPlateau, double factor, PileLateral& out);

    // Solves every load case and reruns each pile's lateral analysis under its head forces (profiles
    // and envelopes). False when a stiffness cannot be inverted or a lateral analysis failed.
    bool SolveLoadCases(CGroupePieux& group);
    bool SolveGroupStiffness(CGroupePieux& group, const std::vector<std::vector<double>>& stiffnessRow,
                             CResultatsGroupePieux& caseResults, CTorseur torsor);

private:
    bool FinalPileLateral(CGroupePieux& group, std::size_t c, std::size_t p);
};

// Compares record by record the six components of the previous and current head torsors; at the first
// component of a record that moved by more than the tolerance (absolute below 0.1, relative above),
// sets it halfway back and goes to the next record. True when nothing moved.
bool CheckConvergenceAndRelax(int count, const std::vector<CTorseur>& previous, std::vector<CTorseur>& current,
                              double tolerance);

// The whole pile-group calculation as the calculation run drives it, after its sounding-depth check:
// preparation, capacities, then passes of stiffnesses and solution until the head forces converge or
// the configuration's maximum number of passes is reached (marked on the result record). False after
// the messages of the failing step (10131 or 10132 added as the run shows them).
bool ComputePileGroup(CCalculGroupePieux& calcul, CGroupePieux& group, const CValPressio& groupSounding,
                      const CValImposees& groupImposed, const CConfigSortie& config);
