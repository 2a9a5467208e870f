#pragma once

#include <vector>

// One point of a raft stiffness curve.
struct CPointRaideurRadier
{
    double dModuleRadier = 0.0;   // raft modulus E_r
    double dRaideur = 0.0;        // stiffness k (MPa/m)
    double dLargeur = 0.0;        // equivalent loaded width B (m)
    double dLambdaC = 0.0;
    double dLambdaD = 0.0;
    double dEc = 0.0;             // MPa
    double dEd = 0.0;             // MPa

    bool operator==(const CPointRaideurRadier&) const = default;
};

// The stiffness curve of a raft of one thickness, as the raft modulus is stepped.
struct CCourbeRaideurRadier
{
    double dEpaisseur = 0.0;      // raft thickness h (m)
    std::vector<CPointRaideurRadier> vPoints;

    bool operator==(const CCourbeRaideurRadier&) const = default;
};
