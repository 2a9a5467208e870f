#pragma once

#include "tarvane/model/Torseur.h"

#include <vector>

// Results of one load case of a pile group (stiffness method under a rigid cap).
class CResultatsGroupePieux
{
public:
    // Per pile, the head torsor in the pile's axes (forces to 2 decimals, moments to 3).
    std::vector<CTorseur> vTorseursTete;
    // Per pile, the head torsor in the group's axes, to 3 decimals: components 1, 3, -2, -4, 6, -5
    // of the pile's force solution.
    std::vector<CTorseur> vTorseursTete2;
    // The 6 x 6 stiffness matrix of the group assembled for the case.
    std::vector<std::vector<double>> vvRaideurGroupe;
    // Per pile, the six head displacements: translations to 6 decimals, rotations to 8.
    std::vector<double> vDeplacementTete1;
    std::vector<double> vDeplacementTete2;
    std::vector<double> vDeplacementTete3;
    std::vector<double> vDeplacementTete4;
    std::vector<double> vDeplacementTete5;
    std::vector<double> vDeplacementTete6;
    // The cap displacements of the case: first, third and negated second translation, then
    // first, third and negated second rotation (translations to 6 decimals, rotations to 8).
    double dDeplacementGroupe1 = 0.0;
    double dDeplacementGroupe2 = 0.0;
    double dDeplacementGroupe3 = 0.0;
    double dDeplacementGroupe4 = 0.0;
    double dDeplacementGroupe5 = 0.0;
    double dDeplacementGroupe6 = 0.0;

    bool operator==(const CResultatsGroupePieux&) const = default;
};
