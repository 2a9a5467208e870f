#pragma once
// The language files' lines and, for the programs that keep no text table of their own (the
// companion programs, which speak French), the texts of the suite's French language file by id.
//
// A language file holds one text a line, "<id> <text>", with a line break written as the two
// characters "\n" and a tab as "\t". Every program of the suite reads such a file through
// ReadLanguageFileTexts, so that one file gives every program the same texts.
//
//   platform::UseSuiteFrenchTexts(platform::ProgramFolder());   // at start, before any message
//   platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(45300), path));

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The largest language file read and the longest line taken as a text (UTF-8 bytes). The real files
// hold a few thousand short texts: a larger file is a wrong one and is refused; a longer line is left
// out and counted.
constexpr std::size_t kMaxLanguageFileBytes = std::size_t(4) << 20;
constexpr std::size_t kMaxLanguageLineBytes = 16 * 1024;

// The texts of a language file, in the order of its lines.
struct LanguageFileTexts {
    std::vector<int> ids;           // 0 for a line without an id
    std::vector<std::string> texts; // UTF-8, as stored ("\n" and "\t" not expanded)
    bool anyText = false;           // some line has an id: a file without one is no language file
    int longLines = 0;              // lines longer than kMaxLanguageLineBytes, left out
    int firstLongLine = 0;          // the number of the first of them, from 1
    bool linesEndInCrAlone = false; // the file's lines end in CR alone: it gives no text (anyText false)
};

// Reads the bytes of a language file as every program reads them: UTF-16 LE after an optional
// byte-order mark (ill-formed units read as U+FFFD), lines ending with LF (the CRs before it belong to the
// line end: CR LF, and CR CR LF of a file converted twice). A line "<id> <text>" gives the text after the first blank under its id: one optional sign
// and decimal digits within the range of an int, nothing else. A line whose first word is no such id is kept
// under id 0 (its text after the first blank, the whole line when it has none). An empty line is no
// text, nor is a line holding a NUL character, which would cut the text wherever it is used as a C
// string (another file lends that text, where a program lends). A line longer than
// kMaxLanguageLineBytes is left out and counted. The end-of-file mark (0x1A) of old editors ends the file
// (platform::EndOfTextBeforeMark); a file whose lines end in CR alone gives no text (linesEndInCrAlone).
// `wanted`, when given, names the ids whose texts are kept (a file read to lend a few texts to another):
// the other lines are neither converted nor measured.
LanguageFileTexts ReadLanguageFileTexts(std::string_view bytes, const std::function<bool(int)>& wanted = {});

// The id of a line "<id> <text>" as ReadLanguageFileTexts reads it (0 without a blank or for a first word
// that is no id); the line keeps only its text.
int TakeTextId(std::string& line);

// A stored text with "\n" and "\t" written out as a line break and a tab.
std::string ExpandTextEscapes(std::string_view stored);

// Makes the texts read the message text lookup (SetMessageTextLookup): the first text of an id holds,
// an id the file does not hold gives "#Error ID = <id>".
void UseLanguageFileTexts(const LanguageFileTexts& read);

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
