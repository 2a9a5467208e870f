#include "corvex/ValidateProblem.h"

#include "corvex/EngineDecks.h"
#include "corvex/ProblemRecords.h"
#include "corvex/ProgramTexts.h"
#include "engines/piles/PileGroupCap.h"
#include "engines/piles/PileSettlement.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/UserMessages.h"

namespace corvex {

std::string FirstProblemFault(const CorvexProblem& p)
{
    // 8 characters and ".car": the engines' old 8.3 names. Characters, not bytes: "éèàçùôî.car" has 7
    // letters before its extension (a name's byte that is no UTF-8 counts as one).
    if (platform::Utf8Length(p.DocumentFileName) > 12)
        return platform::LookUpMessageText(kFileNameTooLongText);
    // The decks of module_nembra and module_ostrel are 8-bit (Windows-1252) and carry the file's name,
    // which their listings repeat: a letter they cannot hold would be written "?" ("łódź.car" as
    // "?ód?.car"). The bending pile's deck names no file: module_corvex finds it by its path alone.
    if (p.ProblemMode == kModeNembra || p.ProblemMode == kModeOstrel) {
        if (const std::string letter = platform::FirstOutsideWindows1252(DeckFileName(p)); !letter.empty())
            return Say(kFileNameCharacterText, letter);
    }
    switch (p.ProblemMode) {
    case kModeOstrel:
        if (p.Group.PileCount < 1 || p.Group.PileCount > piles::kMaxCapPiles)
            return platform::LookUpMessageText(kPileCountWrongText);
        break;
    case kModeNembra: {
        const SettlementPileData& n = p.Nembra;
        if (n.PileLength <= 0.f || n.PileLength >= 200.f)
            return platform::LookUpMessageText(kNembraLengthWrongText);
        if (n.BaseDiameter <= 0.f || n.BaseDiameter >= 100000.f)
            return platform::LookUpMessageText(kBaseDiameterWrongText);
        if (n.PoissonRatio < 0.f)
            return platform::LookUpMessageText(kPoissonWrongText);
        if (n.IncrementCount < 1 || n.IncrementCount > piles::kMaxIncrementsPerSequence)
            return platform::LookUpMessageText(kIncrementCountWrongText);
        break;
    }
    case kModeCorvex: {
        const BendingPileValues& b = p.BendingPileData;
        if (b.Diameter <= 0.f)
            return platform::LookUpMessageText(kDiameterWrongText);
        if (b.PileModulus <= 0.f)
            return platform::LookUpMessageText(kPileModulusWrongText);
        if (b.PileLength <= 0.f)
            return platform::LookUpMessageText(kPileLengthWrongText);
        if (b.StationSpacing <= 0.f)
            return platform::LookUpMessageText(kSpacingWrongText);
        // module_corvex holds 1000 stations; sampling at its limit gives 1001.
        if (p.Stations.StationCount > kMaxEngineStations)
            return platform::LookUpMessageText(kSpacingTooSmallText);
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
