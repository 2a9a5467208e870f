/*
 * Maps a command and the current mode to a window name, a message or nothing, without opening a
 * window or changing the state itself. ChooseCommandDialog decides before the window and hands the
 * five sounding commands to SoundingValues; StructureAfterDialog is asked once the window has
 * closed. Most choices split on the module first, then on the foundation kind, the test kind and
 * the standard. A default CommandDialog means that the command does nothing in this mode.
 */
#include "tarvane/shell/CommandDialogs.h"

namespace {

// Piles on pressuremeter or penetrometer data are computed by Fascicule 62 (3), DTU 13.2 (5) or
// NF P 94-262 (10); on c-phi values (test kind 4) under any of them.
bool PileStandardApplies(const ModeState& s)
{
    return s.standard == 3 || s.standard == 5 || s.standard == 10 || s.testKind == 4;
}

// Only the pointer to the name is stored, so it must outlive the result; the callers here pass
// string literals.
CommandDialog Open(const char* dialog, int structureBefore = -1)
{
    return CommandDialog{dialog, 0, false, structureBefore};
}

// A refusal carries no window and leaves the structure at -1, unchanged.
CommandDialog Warn(int text, bool exclamation = true)
{
    return CommandDialog{nullptr, text, exclamation, -1};
}

CommandDialog PileDialog(const ModeState& s, const char* dialog)
{
    // Tested before the standard, so test kind 6 stays silent where another kind would get message
    // 10128.
    if (s.testKind == 6)
        return {};
    return PileStandardApplies(s) ? Open(dialog) : Warn(10128);
}

CommandDialog SoundingValues(int command, const ModeState& s)
{
    switch (command) {
    case cmd::PressioValues:
        if (s.module == 0)
            return Open("CDialValPressio");
        switch (s.foundationKind) {
        case 2: return Open("CDialValPressioCB");
        case 3:
            if (s.testKind == 6)
                return {};
            // Comes before the test for standard 10: test kind 4 under standard 10 opens this
            // window, not the EC7 one.
            if (s.standard == 3 || s.standard == 5 || s.testKind == 4)
                return Open("CDialValPressioProf");
            return s.standard == 10 ? Open("CDialValPressioProfEC7") : Warn(10128);
        case 4: return Open("CDialValPressioIR");
        case 5:
        case 6: return Open("CDialValPressioGroupePieux");
        default: return {};
        }
    case cmd::PenetroValues:
        if (s.module == 0)
            return s.testKind == 1 ? Open("CDialValPenetro") : s.testKind == 3 ? Open("CDialValPeneDyn") : CommandDialog{};
        // From here the foundation kind plays no part, unlike the pressuremeter values above.
        if (s.testKind == 6)
            return {};
        if (s.standard == 3 || s.standard == 5 || s.testKind == 4)
            return Open("CDialValPenetroProf");
        return s.standard == 10 ? Open("CDialValPenetroProfEC7") : Warn(10128);
    case cmd::SptValues: return Open("CDialValSPT");
    case cmd::TradValues: return Open(s.module == 0 ? "CDialValTrad" : "CDialValTradProf");
    case cmd::OedoValues: return s.module == 0 ? Open("CDialValOedo") : CommandDialog{};
    default: return {};
    }
}

} // namespace

CommandDialog ChooseCommandDialog(int command, const ModeState& s)
{
    switch (command) {
    case cmd::Cartouche: return Open("CDialCartouche");
    case cmd::Foundation:
        // The 0 makes the structure a footing before the window opens, even when an embankment was
        // current. The tool bar's command below keeps the structure and picks the window from it.
        if (s.module == 0)
            return Open("CDialFondation", 0);
        switch (s.foundationKind) {
        case 3: return PileDialog(s, "CDialFondProf");
        case 2: return Open("CDialColonne");
        case 4: return Open("CDialFondProf");
        case 5: return Open("CDialGroupePieux");
        default: return {};
        }
    case cmd::FoundationTool:
        if (s.module == 0)
            return Open(s.foundationKind == 1 ? "CDialRemblai" : "CDialFondation");
        switch (s.foundationKind) {
        case 2: return Open("CDialColonne");
        case 3:
        // Kind 6 shares the pile window here, while the Foundation command above does nothing for
        // it.
        case 6: return PileDialog(s, "CDialFondProf");
        case 4: return Open("CDialFondProf");
        case 5: return Open("CDialGroupePieux");
        default: return {};
        }
    case cmd::Embankment:
        if (s.module != 0)
            return {};
        // An embankment needs calculation kind 0 with test kind 0 or 4. Anything else gets the
        // message without the exclamation icon, and the structure is not switched to 1.
        if (s.calcKind != 0 || (s.testKind != 0 && s.testKind != 4))
            return Warn(10129, false);
        return Open("CDialRemblai", 1);
    case cmd::Loads:
        if (s.module == 0)
            return s.foundationKind == 0 ? Open("CDialChargeSemelle") : CommandDialog{};
        switch (s.foundationKind) {
        case 3:
            // Test kind 4 takes this window under any standard, 3 and 10 included, so it must be
            // tested first.
            if (s.standard == 5 || s.testKind == 4)
                return Open("CDialChargePieu_DTU");
            if (s.standard == 3 || s.standard == 10)
                return Open("CDialChargePieu");
            // Under the remaining standards only test kinds 0 and 1 are told why; the others get
            // no reaction.
            return (s.testKind == 0 || s.testKind == 1) ? Warn(10128) : CommandDialog{};
        case 2: return Open("CDialChargeColBal");
        case 5: return Open("CDialChargeGroupe");
        case 6: return Open("CDialChargePI");
        default: return {};
        }
    case cmd::SoilInfo:
        if (s.module == 0)
            return Open("CDialProjet");
        return s.foundationKind == 2 ? Open("CDialHypSolColBal") : CommandDialog{};
    case cmd::PressioValues:
    case cmd::PenetroValues:
    case cmd::SptValues:
    case cmd::TradValues:
    case cmd::OedoValues: return SoundingValues(command, s);
    case cmd::CalcModes:
        // Refuses test kind 6 in both modules, ahead of the standard check, which concerns only
        // foundation kind 3 in module 1.
        if (s.testKind == 6)
            return Warn(10130);
        if ((s.testKind == 0 || s.testKind == 1) && s.module == 1 && s.foundationKind == 3 &&
            s.standard != 3 && s.standard != 5 && s.standard != 10)
            return Warn(10128);
        return Open(s.module == 0 && s.foundationKind == 1 ? "CDialConfigSortieRemblai" : "CDialConfigSorties");
    case cmd::ZoneInput: return Open("CDialSaisieZone");
    case cmd::RecapTable: return Open("CDialTableauRecap");
    case cmd::Preferences: return Open("CDialPreference");
    case cmd::ModuleChoice: return Open("CDialBienvenue");
    case cmd::MethodsToShow: return Open("CDialChMethAffich");
    case cmd::SeriesNotes: return s.calcKind == 1 ? Open("CDialChoixFeuillesSeries") : CommandDialog{};
    default: return {};
    }
}

int StructureAfterDialog(int command, const ModeState& s)
{
    // Only an embankment can be sent back to a footing; other structures stay as they are.
    if (s.foundationKind != 1)
        return -1;
    if (command == cmd::SoilInfo && s.module == 0 && (s.calcKind != 0 || (s.testKind != 0 && s.testKind != 4)))
        return 0;
    // Test kind 5 is accepted here but not above: with calculation kind 0 and test kind 5, an
    // embankment survives this command, while the soil window in module 0 returns it to 0. The
    // module is not looked at here.
    if (command == cmd::CalcModes && !(s.calcKind == 0 && (s.testKind == 0 || s.testKind == 4 || s.testKind == 5)))
        return 0;
    return -1;
}
