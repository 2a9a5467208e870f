/*
 * Turns a calculation mode into the index of its sounding store, then uses such an index to reach
 * the project's current sounding or, for four deep kinds, its imposed values. Indexes outside
 * their range give a null pointer or an empty list.
 */
#include "tarvane/run/RunSupport.h"

#include "platform/core/UserMessages.h"
#include "tarvane/model/Projet.h"

int SoundingKindOfMode(int module, int testKind, int structure)
{
    if (testKind == 5)
        return -1;
    if (module == 0) {
        // Tests 2 and 3 cross over (2 gives store 3, 3 gives store 2), so testKind cannot serve as
        // the index.
        switch (testKind) {
        case 0: return 0;
        case 1: return 1;
        case 2: return 3;
        case 3: return 2;
        case 4: return 4;
        default: return 0;
        }
    }
    if (testKind == 1)
        return 6;
    if (testKind == 4)
        return 9;
    if (testKind == 0) {
        switch (structure) {
        case 3: return 5;
        case 5:
        case 6: return 10;
        case 2: return 7;
        case 4: return 8;
        default: return 0;
        }
    }
    return 0;
}

CValPressio* CurrentSoundingOf(CProjet& project, int kind)
{
    // Rejects the -1 of oedometric data before the cast below would turn it into a huge index.
    if (kind < 0 || kind >= kSoundingKindCount)
        return nullptr;
    std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
    const int index = project.currentSounding[static_cast<std::size_t>(kind)];
    if (index < 0 || index >= static_cast<int>(soundings.size()))
        return nullptr;
    // Points into the project's own vector, so adding or removing soundings can invalidate it.
    return &soundings[static_cast<std::size_t>(index)];
}

namespace {

// `slot` is the position in currentImposedValues, not the kind: kind 8 gives slot 2. It stays
// unchanged on null.
const std::vector<CValImposees>* ImposedLists(const CProjet& project, int kind, int& slot)
{
    switch (kind) {
    case 5: slot = 0; return &project.imposedPressioProf;
    case 6: slot = 1; return &project.imposedPenetroProf;
    case 8: slot = 2; return &project.imposedIR;
    case 10: slot = 3; return &project.imposedGroupe;
    default: return nullptr;
    }
}

} // namespace

CValImposees ImposedValuesAt(const CProjet& project, int kind, int index)
{
    int slot = 0;
    const std::vector<CValImposees>* lists = ImposedLists(project, kind, slot);
    if (lists == nullptr || index < 0 || index >= static_cast<int>(lists->size()))
        return CValImposees();
    return (*lists)[static_cast<std::size_t>(index)];
}

CValImposees CurrentImposedValuesOf(const CProjet& project, int kind)
{
    int slot = 0;
    // Without this test, a kind without lists would read slot 0's index.
    if (ImposedLists(project, kind, slot) == nullptr)
        return CValImposees();
    return ImposedValuesAt(project, kind, project.currentImposedValues[static_cast<std::size_t>(slot)]);
}

void WarnText(int textId, const std::string& text)
{
    platform::UserMessage message;
    message.textId = textId;
    message.text = text;
    message.icon = platform::MessageIcon::Warning;
    platform::ShowMessage(message);
}
