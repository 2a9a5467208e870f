#pragma once

#include "tarvane/model/Torseur.h"

#include <array>
#include <cstddef>
#include <vector>

// Results of the lateral analysis of a pile for one family of cases (loading along X, along Y, or the
// soil-displacement cases): one outer entry per case; inside the profiles, one value per node of the
// pile from the head down.
class CBlocResultatsLateraux
{
public:
    std::vector<std::vector<double>> vvProfondeur;      // depth of each node (m)
    std::vector<std::vector<double>> vvEffortTranchant; // shear force (kN)
    std::vector<std::vector<double>> vvMoment;          // bending moment (kN.m)
    std::vector<std::vector<double>> vvDeplacement;     // displacement (m; mm in the results file)
    std::vector<std::vector<double>> vvRotation;        // rotation (rad)
    std::vector<std::vector<double>> vvModuleReaction;  // soil reaction modulus
    std::vector<std::vector<double>> vvPressionUltime;  // ultimate pressure
    std::vector<std::vector<double>> vvReaction;        // soil reaction
    std::vector<std::vector<int>> vvnPlastification;    // per-node plastification indicator
    std::vector<std::array<double, 3>> vTriplets1;
    std::vector<std::array<double, 3>> vTriplets2;
    std::vector<std::array<double, 2>> vCouples;
    std::vector<int> vnIndicateur;                      // the pile-group run reads entry 0 as the status
    std::vector<std::vector<double>> vvValeurs;

    void Resize(std::size_t n);
    void Clear() { *this = CBlocResultatsLateraux(); }

    bool operator==(const CBlocResultatsLateraux&) const = default;
};

// Lateral-load results of a single pile (and of each pile of a group).
class CResultatsLateraux
{
public:
    std::vector<CTorseur> vTorseurs;     // one per load case
    CBlocResultatsLateraux blocX;        // loading along X
    CBlocResultatsLateraux blocY;        // loading along Y
    CBlocResultatsLateraux blocDeplacementSol; // one entry per soil-displacement case
    std::vector<std::array<double, 3>> vTriplets1;
    std::vector<std::array<double, 3>> vTriplets2;
    std::vector<std::array<double, 2>> vCouples;
    std::vector<double> vValeurs1;
    std::vector<double> vValeurs2;
    std::vector<double> vValeurs3;
    // Per load case and node, the resultant displacement sqrt(dx^2 + dy^2) of the two directions (m).
    std::vector<std::vector<double>> vvDeplacementNorme;

    // Gives every per-case member n outer entries and the soil-displacement block m; kept entries keep
    // their contents, new ones are empty or zero.
    void Resize(int loadCases, int soilDisplacementCases);
    // Empties every member, outer and inner.
    void Clear() { *this = CResultatsLateraux(); }

    bool operator==(const CResultatsLateraux&) const = default;
};
