#pragma once

class CFondation;

// The raft stiffness iteration of NF P 94-262 shared by the footing methods: each pass finds the soil
// stiffness k under a circle of the current width, and the next pass loads a circle of twice the elastic
// length of the raft on the stiffness found before.

// The raft messages are shown as they stand, in French, whatever the language of the program.
inline constexpr const char* kValeursInsuffisantes = "Valeurs insuffisantes pour calculer la raideurs du Radier";
inline constexpr const char* kTropIterations = "Raideur non calculable : Trop itérations";

// Ends pass number nPasses (from 1), which found the stiffness k: the footing's dB becomes 2 l, with the
// elastic length l = (h^3 Er / (3 (1 - nu^2) k_prev))^(1/4) of the raft (thickness h, modulus Er, its
// Poisson's ratio nu from the footing) on the previous stiffness k_prev. Returns 0 when k differs from
// k_prev by less than 1e-5 of it, 2 after kTropIterations past 100 passes, and -1 for one more pass, with
// k_prev then set to k.
int EndRaftPass(CFondation& radier, double k, int nPasses, double dModuleRadier, double dEpaisseur,
                double& dRaideurPrecedente);
