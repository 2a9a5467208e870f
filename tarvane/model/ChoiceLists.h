#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The seven translated lists behind the drop-down lists of the dialogs and some texts of the sheets.
// The first three are the soil-formation names (DTU 13.2, Fascicule 62, the other standards).
extern std::array<std::vector<std::string>, 7> g_choiceLists;

// Fills g_choiceLists with the texts of the interface language; start-up calls it after the text
// tables are loaded, before any dialog, sheet or computation runs.
void FillChoiceLists();

// The text of entry `index` of list `list` in the language the text tables answer in now (that of the
// result pages while they are shown), "-" when the list has no such entry: for the pages, whose
// language may differ from the windows'.
std::string ChoiceListText(std::size_t list, int index);
