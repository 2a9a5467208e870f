#pragma once

#include <limits>

class CFondation;

// The raft stiffness iteration of NF P 94-262 shared by the footing methods: each pass finds the soil
// stiffness k under a circle of the current width, and the next pass loads a circle of twice the elastic
// length of the raft on the stiffness found before.

// The raft messages are shown as they stand, in French, whatever the language of the program.
inline constexpr const char* kValeursInsuffisantes = "Valeurs insuffisantes pour calculer la raideurs du Radier";
inline constexpr const char* kTropIterations = "Raideur non calculable : Trop itérations";

// What the passes before the last one found. Each width comes from the stiffness of the pass before the
// last, so the passes make two interleaved sequences (odd and even); where the stiffness jumps with the
// width (the equivalent moduli take one layer group fewer once 8 B, 4 B or 2.5 B below the base passes the
// bottom of the sounding) each may settle on a width of its own, both consistent with their stiffness.
struct RaftPassTrail {
    double stiffness[2] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::quiet_NaN()}; // k of passes n - 2 and n - 3
    double width = std::numeric_limits<double>::quiet_NaN();          // width loaded by pass n - 1
};

// Ends pass number nPasses (from 1), which found the stiffness k under the footing's dB: dB becomes 2 l,
// with the elastic length l = (h^3 Er / (3 (1 - nu^2) k_prev))^(1/4) of the raft (thickness h, modulus
// Er, its Poisson's ratio nu from the footing) on the previous stiffness k_prev. Returns 0 when k differs
// from k_prev by less than 1e-5 of it, 2 after kTropIterations past 100 passes, and -1 for one more pass,
// with k_prev then set to k. When the two sequences of passes have each settled apart, the next pass
// loads the smaller of their two widths on its own stiffness instead, which ends the iteration there:
// of two widths that both agree with their stiffness, the one whose equivalent moduli reach deepest.
int EndRaftPass(CFondation& radier, double k, int nPasses, double dModuleRadier, double dEpaisseur,
                double& dRaideurPrecedente, RaftPassTrail& trail);
