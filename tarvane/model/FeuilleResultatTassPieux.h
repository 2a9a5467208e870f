#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CFeuilleResultat;

// One node of the load-transfer table of a pile or rigid inclusion (eighteen doubles, in this order; the
// rigid-inclusion export table and the settlement sheet read them by place). Depths in m, moduli in MPa,
// frictions and stresses in kPa, forces in kN, displacements in mm.
struct CLigneTransfert
{
    double dProfondeur = 0.0;          // node depth below the natural ground
    double dValeur1 = 0.0;             // first optional value: Pl at the node (MPa)
    double dValeur2 = 0.0;             // second optional value: Em at the node (MPa)
    double dValeur3 = 0.0;             // third optional value (not written by the load transfer)
    double dModulePieu = 0.0;          // Eb of the pile at the node
    double dFrottementMobilise = 0.0;  // mobilised unit friction tau of the segment below the node
    double dFrottementLimite = 0.0;    // limit unit friction tau_l at the node
    double dEffortSol = 0.0;           // force in the soil column Ns
    double dEffortPieu = 0.0;          // force in the pile Np (compression positive)
    double dContrainteSol = 0.0;       // Ns / (ax ay - A) + sigma'v0
    double dContraintePieu = 0.0;      // Np / A
    double dDeltaContrainte = 0.0;     // added vertical stress carried by the cell
    double dContrainteInitiale = 0.0;  // initial vertical effective stress sigma'v0
    double dEffortRepris = 0.0;        // load taken above the node: Q minus the remaining load
    double dEffortRestant = 0.0;       // load remaining in the pile below the node
    double dDeplacementPieu = 0.0;     // pile displacement
    double dDeplacementSol = 0.0;      // soil displacement
    double dContrainteSolKTanDelta = 0.0; // soil stress times K tan(delta) of the node

    bool operator==(const CLigneTransfert&) const = default;
};

// An optional profile of the settlement sheet: the test values along the pile (Pl and Em, or qc and Em).
struct CProfilOptionnel
{
    bool shown = false;
    std::string title;
    std::vector<double> values; // one per depth of the sheet

    bool operator==(const CProfilOptionnel&) const = default;
};

// Whether the load-settlement curve of a single pile was computed, and why not: its profiles of loads and
// displacements are a result only when it was.
struct PileCurveStatus
{
    enum Reason {
        Computed = 0,     // computed, or nothing to compute (no settlement load)
        BeyondReach = 1,  // the head would sink past the largest displacement searched before the soil
                          // mobilises the load
        NotConverged = 2, // the search for the head displacement did not meet the load within its tolerance
    };
    int reason = Computed;
    double load = 0.0;         // |settlement load| (kN)
    double displacement = 0.0; // last head displacement tried (mm)
    double resistance = 0.0;   // load the soil mobilised there (kN)

    bool computed() const { return reason == Computed; }
    bool operator==(const PileCurveStatus&) const = default;
};

// The data of the pile settlement sheet: the profiles along a single pile of its load-settlement
// computation (one value per depth of `depths`, from the head down), and the load-transfer rows of a
// rigid inclusion. The deep-foundation computations fill it; the settlement sheet and the results file
// read it. Clear() empties every list, so that one calculation never shows another's profiles.
class CFeuilleResultatTassPieux
{
public:
    const CFeuilleResultat* result = nullptr; // the result record the page belongs to; null draws nothing
    std::vector<double> depths;             // m
    CProfilOptionnel extraProfile1;
    CProfilOptionnel extraProfile2;
    CProfilOptionnel extraProfile3;
    std::vector<double> pileModulus;        // Eb, MPa
    std::vector<double> limitFriction;      // tau_l, kPa
    std::vector<double> mobilisedFriction;  // tau, kPa
    std::vector<double> forceTaken;         // force taken by the soil above each depth, kN
    std::vector<double> forceRemaining;     // force remaining in the pile at each depth, kN
    std::vector<double> displacement;       // pile displacement, mm
    // The same lists once per sounding (NF P 94-262 pile-model method), by the sounding's position.
    std::vector<std::vector<double>> depthsBySounding;
    std::vector<CProfilOptionnel> extraProfile1BySounding;
    std::vector<CProfilOptionnel> extraProfile2BySounding;
    std::vector<CProfilOptionnel> extraProfile3BySounding;
    std::vector<std::vector<double>> pileModulusBySounding;
    std::vector<std::vector<double>> limitFrictionBySounding;
    std::vector<std::vector<double>> mobilisedFrictionBySounding;
    std::vector<std::vector<double>> forceTakenBySounding;
    std::vector<std::vector<double>> forceRemainingBySounding;
    std::vector<std::vector<double>> displacementBySounding;
    PileCurveStatus curveStatus;                       // of the sheet's own profiles
    std::vector<PileCurveStatus> curveStatusBySounding; // of each sounding's
    int originX = 0;
    int originY = 0;
    int pageTop = 1166;
    bool shown = false;
    bool drawingForExport = false;
    int pageIndex = 0;
    std::vector<CLigneTransfert> inclusionRows;            // main load-transfer rows of a rigid inclusion
    std::vector<CLigneTransfert> inclusionFootingRows;     // soil-column pass of the equivalent-block mode
    std::vector<CLigneTransfert> inclusionFootingPileRows; // equivalent-block pass of that mode

    // Empties the profiles, the rows and the optional profiles (titles and flags included).
    void Clear();
    // Empties the single-pile profiles only (their status back to computed) and sizes them to n values of 0.
    void ResizeProfiles(std::size_t n);
};
