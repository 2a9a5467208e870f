#include "corvex/ValidateProblem.h"

#include "corvex/ProblemRecords.h"
#include "engines/piles/PileGroupCap.h"
#include "engines/piles/PileSettlement.h"
#include "platform/core/UserMessages.h"

namespace corvex {

std::string FirstProblemFault(const CorvexProblem& p)
{
    // 8 characters and ".car": the engines' old 8.3 names.
    if (p.DocumentFileName.size() > 12)
        return "Le nom de votre fichier contient plus de 8 caractères.";
    switch (p.ProblemMode) {
    case kModeOstrel:
        if (p.Group.PileCount < 1 || p.Group.PileCount > piles::kMaxCapPiles)
            return "Le nombre de piles est incorrect.";
        break;
    case kModeNembra: {
        const SettlementPileData& n = p.Nembra;
        if (n.PileLength <= 0.f || n.PileLength >= 200.f)
            return "La longueur du pieu est incorrecte.";
        if (n.BaseDiameter <= 0.f || n.BaseDiameter >= 100000.f)
            return "Le diamètre de base du pieu est incorrect.";
        if (n.PoissonRatio < 0.f)
            return "Le coefficient de Poisson du pieu est incorrect.";
        if (n.IncrementCount < 1 || n.IncrementCount > piles::kMaxIncrementsPerSequence)
            return "Le nombre d'incréments de charges est incorrect.";
        break;
    }
    case kModeCorvex: {
        const BendingPileValues& b = p.BendingPileData;
        if (b.Diameter <= 0.f)
            return "La valeur du diamètre du pieu est incorrecte";
        if (b.PileModulus <= 0.f)
            return "La valeur du module du béton du pieu est incorrecte";
        if (b.PileLength <= 0.f)
            return "La valeur de la longueur du pieu est incorrecte";
        if (b.StationSpacing <= 0.f)
            return "La valeur de l'espacement des stations est incorrecte";
        // module_corvex holds 1000 stations; sampling at its limit gives 1001.
        if (p.Stations.StationCount > kMaxEngineStations)
            return "Attention le pas de discrétisation est trop faible par rapport à la longueur du pieu !";
        break;
    }
    default:
        break;
    }
    return {};
}

bool ValidateProblem(const CorvexProblem& problem)
{
    const std::string fault = FirstProblemFault(problem);
    if (fault.empty())
        return false;
    platform::UserMessage message;
    message.text = fault;
    message.icon = platform::MessageIcon::Error;
    platform::CurrentUserMessages().Show(message);
    return true;
}

}  // namespace corvex
