#include "tarvane/calc/shallow/CalcMessages.h"

#include "platform/core/UserMessages.h"
#include "tarvane/model/TextTable.h"

namespace {

void Show(int nTextId, const std::string& sTexte, platform::MessageIcon icon)
{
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

bool StopStalledWalk(double dCible, double dPas)
{
    ShowCalcText(45202, FormatText(45202, dCible, dPas));
    return false;
}
