#include "tarvane/calc/shallow/RaftIteration.h"

#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/model/Fondation.h"

namespace {

constexpr double kTolerance = 1e-5; // relative change of the raft stiffness between two passes
constexpr int kPassesMax = 100;

bool Settled(double k, double before)
{
    return std::fabs(k - before) / std::fabs(before) < kTolerance;
}

} // namespace

int EndRaftPass(CFondation& radier, double k, int nPasses, double dModuleRadier, double dEpaisseur,
                double& dRaideurPrecedente, RaftPassTrail& trail)
{
    const double nuRadier = radier.dPoissonRadier;
    // l = (4 D / k)^(1/4), D = Er h^3 / (12 (1 - nu^2)) the bending stiffness of the plate: with Er in MPa,
    // h in m and k in MPa/m it is in metres as it stands.
    const auto width = [&](double raideur) {
        return 2.0 * std::pow(dEpaisseur * dEpaisseur * dEpaisseur * dModuleRadier / ((1.0 - nuRadier * nuRadier) * raideur * 3.0),
                              0.25);
    };
    const double loaded = radier.dB;
    radier.dB = width(dRaideurPrecedente);
    if (Settled(k, dRaideurPrecedente))
        return 0;
    if (nPasses > kPassesMax) {
        platform::ShowMessage(kTropIterations);
        return 2;
    }
    // Passes n and n - 2 agree, and so do n - 1 and n - 3, while n and n - 1 lie far further apart than
    // either sequence still moves: the two have settled on two widths each consistent with its
    // stiffness, on either side of a jump of the stiffness. (Two sequences closing in on one width from
    // either side are never ten times as far apart as they move.)
    const double moves = std::fabs(k - trail.stiffness[0]) + std::fabs(dRaideurPrecedente - trail.stiffness[1]);
    const bool apart = Settled(k, trail.stiffness[0]) && Settled(dRaideurPrecedente, trail.stiffness[1]) &&
                       std::fabs(k - dRaideurPrecedente) > 10.0 * moves;
    const double loadedBefore = trail.width;
    trail.stiffness[1] = trail.stiffness[0];
    trail.stiffness[0] = dRaideurPrecedente;
    trail.width = loaded;
    if (apart && loadedBefore < loaded) {
        // Pass n - 1 loaded the smaller width: the next pass loads it again, from its own stiffness, as
        // the width just set does.
        return -1;
    }
    if (apart)
        radier.dB = width(k);
    dRaideurPrecedente = k;
    return -1;
}
