#include "tarvane/calc/shallow/RaftIteration.h"

#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/model/Fondation.h"

namespace {

constexpr double kTolerance = 1e-5; // relative change of the raft stiffness between two passes
constexpr int kPassesMax = 100;

} // namespace

int EndRaftPass(CFondation& radier, double k, int nPasses, double dModuleRadier, double dEpaisseur,
                double& dRaideurPrecedente)
{
    const double nuRadier = radier.dPoissonRadier;
    // l = (4 D / k)^(1/4), D = Er h^3 / (12 (1 - nu^2)) the bending stiffness of the plate: with Er in MPa,
    // h in m and k in MPa/m it is in metres as it stands.
    const double longueur = std::pow(dEpaisseur * dEpaisseur * dEpaisseur * dModuleRadier /
                                         ((1.0 - nuRadier * nuRadier) * dRaideurPrecedente * 3.0),
                                     0.25);
    radier.dB = 2.0 * longueur;
    if (std::fabs(k - dRaideurPrecedente) / std::fabs(dRaideurPrecedente) < kTolerance)
        return 0;
    if (nPasses > kPassesMax) {
        platform::ShowMessage(kTropIterations);
        return 2;
    }
    dRaideurPrecedente = k;
    return -1;
}
