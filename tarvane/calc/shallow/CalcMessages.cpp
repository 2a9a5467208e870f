#include "tarvane/calc/shallow/CalcMessages.h"

#include "platform/core/UserMessages.h"

void ShowCalcText(int nTextId, const std::string& sTexte)
{
    platform::UserMessage message;
    message.textId = nTextId;
    message.text = sTexte;
    platform::ShowMessage(message);
}
