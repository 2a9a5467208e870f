#include "tarvane/calc/shallow/CalcMessages.h"

#include "platform/core/UserMessages.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

// The reason the first failed step of this thread's run gave, with its values. Each run of a series, of a
// probabilistic approach (on its worker thread) or each load case of a pile group starts with none
// (ForgetStepReason), so that no run repeats another's reason; nothing outside the thread reads it.
thread_local std::string tl_raison;

void Show(int nTextId, const std::string& sTexte, platform::MessageIcon icon)
{
    if (tl_raison.empty())
        tl_raison = sTexte;
    platform::UserMessage message;
    message.textId = nTextId;
    message.text = sTexte;
    message.icon = icon;
    platform::ShowMessage(message);
}

} // namespace

void ShowCalcText(int nTextId, const std::string& sTexte)
{
    Show(nTextId, sTexte, platform::MessageIcon::None);
}

void ShowCalcWarning(int nTextId, const std::string& sTexte)
{
    Show(nTextId, sTexte, platform::MessageIcon::Warning);
}

bool ShowStepFailure(int nTextId)
{
    platform::UserMessage message;
    message.textId = nTextId;
    message.text = GetText(nTextId);
    if (!tl_raison.empty())
        message.text += " " + tl_raison;
    platform::ShowMessage(message);
    return false;
}

void ForgetStepReason()
{
    tl_raison.clear();
}

void NoteStepDepth(double dProfondeur)
{
    if (tl_raison.empty())
        tl_raison = FormatText(49204, dProfondeur);
}

bool StopStalledWalk(double dCible, double dPas)
{
    ShowCalcText(45202, FormatText(45202, dCible, dPas));
    return false;
}

int StandardNamedMessage(int nTextId)
{
    constexpr int kFascicule62 = 3;
    constexpr int kNF = 10;
    const int standard = g_ConfigSortie.g_standard;
    switch (nTextId) {
    case 10153: return standard == kNF ? nTextId : TextId(47701);
    case 10154: return standard == kNF ? nTextId : TextId(47702);
    case 10155: return standard == kNF ? nTextId : TextId(47703);
    case 10037: return standard == kFascicule62 ? nTextId : TextId(47704);
    case 10038: return standard == kFascicule62 ? nTextId : TextId(47705);
    case 10039: return standard == kFascicule62 ? nTextId : TextId(47706);
    default: return nTextId;
    }
}
