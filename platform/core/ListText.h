#pragma once
// A list in a sentence, as a language writes one: "3", "1 et 2", "1, 2 et 5" ("1, 2 and 5", "1, 2 y 5",
// "1, 2 und 5"). A message that names cases, problems or increments names them so:
//
//   platform::FormatChecked(platform::LookUpMessageText(45707), platform::JoinedList({"1", "2"}));
//   // "… pour les cas 1 et 2. …"
#include <string>
#include <vector>

namespace platform {

// The text of the user's language that joins the last two items of a list ("%s et %s", "%s and %s",
// "%s y %s", "%s und %s").
inline constexpr int kListLastPairText = 53392;

// The items, a comma and a blank between them, the last two joined by `lastPair` (the code's own
// text: two "%s", as "%s et %s"); nothing for no item.
std::string JoinedList(const std::vector<std::string>& items, const std::string& lastPair);
// The same in the user's language (text kListLastPairText).
std::string JoinedList(const std::vector<std::string>& items);
// Every item but the last, a comma and a blank between them: what the last pair's first text is.
std::string ListHead(const std::vector<std::string>& items);

}  // namespace platform
