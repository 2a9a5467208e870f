#pragma once

#include <string>

// Shows a text of the language table already filled with its values (FormatText), in a plain box with an
// OK button, keeping its id so that the messages a computation showed can be told apart.
//   ShowCalcText(10000, FormatText(10000, dProfondeur));
// Plain texts go through platform::ShowMessage(id) directly.
void ShowCalcText(int nTextId, const std::string& sTexte);
