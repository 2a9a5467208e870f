#pragma once

#include <span>
#include <string>
#include <vector>

// Display texts of the codes stored in the project data. Standards: 3 Fascicule 62, 5 DTU 13.2,
// 10 NF P 94-262.

// Predominant character of a c-phi point (0 purely frictional, 1 purely cohesive, 2 predominantly
// granular, 3 predominantly cohesive).
std::string GetPredominantCharacterName(unsigned int code);
std::string GetSoilCodeShortName(unsigned int code);
// Soil category of a sounding point by standard.
std::string GetSoilCategoryName(unsigned int code, int standard);
// Formation name of an index in the choice list of the standard: the DTU 13.2 list (first), the
// Fascicule 62 list (second) or the list of the other standards (third) of choiceLists. An index
// outside the list gives the first name and is set back to 0; an empty list gives an empty text.
std::string GetFormationName(double& index, int standard, std::span<const std::vector<std::string>> choiceLists);
// Concrete group labels of piles; empty for a group outside the list.
std::string GetConcreteGroupNameF62(unsigned int group);
std::string GetConcreteGroupNameDtu(unsigned int group);
std::string GetConcreteGroupNameNf(unsigned int group, bool longLabel);
// Load duration of a pile's load case or soil-displacement case as the result sheet, the results
// file and the export tables name it: 0 short term, 1 long term, 2 "SISMIQUE"; empty for another
// code. The lateral calculation takes the pile's modulus by the same code.
std::string GetLoadDurationName(int code);
