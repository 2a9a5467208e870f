#pragma once
// The language files' lines and, for the programs that keep no text table of their own (the
// companion programs, which speak French), the texts of the suite's French language file by id.
//
// A language file holds one text a line, "<id> <text>", with a line break written as the two
// characters "\n" and a tab as "\t".
//
//   platform::UseSuiteFrenchTexts(platform::ProgramFolder());   // at start, before any message
//   platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(45300), path));

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The id of a line "<id> <text>" (0 without a blank or for an id that is not an integer); the
// line keeps only its text.
int TakeTextId(std::string& line);

// A stored text with "\n" and "\t" written out as a line break and a tab.
std::string ExpandTextEscapes(std::string_view stored);

// The suite's French language file for a program in `programFolder`: "Lang/FR.lng" beside it, or
// in the folder above (the suite's folder, where a companion program has a folder of its own).
// Empty when neither is there.
std::filesystem::path SuiteFrenchLanguageFile(const std::filesystem::path& programFolder);

// Reads that file and makes it the message text lookup (SetMessageTextLookup). False, and the
// lookup left as it was, when it cannot be found or read or holds no text (empty, another encoding).
bool UseSuiteFrenchTexts(const std::filesystem::path& programFolder);

// UseSuiteFrenchTexts for a companion program at start; when the file cannot be found or read, says
// so, in French since the file that holds the texts is the one missing, and the platform's messages
// (each of which names one file or reason) then give their number and that name. Nothing is written.
bool UseSuiteFrenchTextsOrSaySo(const std::filesystem::path& programFolder);

} // namespace platform
