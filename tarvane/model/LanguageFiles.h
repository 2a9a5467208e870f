#pragma once
// Reading the language files and the language choices into the text tables of TextTable.h. Apart from
// TextTable.h so that the many files that only look texts up do not parse <filesystem>.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/LanguageFile.h"
#include "platform/core/ReadFile.h"
#include "tarvane/model/TextTable.h"

// The two-letter code of a language ("fr", "en", "es", "de"); any code outside 0..3 gives "fr".
const char* LanguageTag(int language);

// Why something failed, for a message in the interface language: the system's own text of
// `errorNumber` in that language where it has one, else a text of ours with the number.
std::string SystemErrorReason(int errorNumber);

// The language file of a code under the program folder; any code outside 0..3 gives French.
std::filesystem::path LanguageFilePath(const std::filesystem::path& programFolder, int language);

// Largest language file and text line read (every program reads the files alike): a file beyond the
// limit is refused and a longer line skipped, each with a message.
using platform::kMaxLanguageFileBytes;
using platform::kMaxLanguageLineBytes;

// Fills a table from the language file of `language`. When the file cannot be read (missing, no
// regular file, larger than kMaxLanguageFileBytes) or holds no text (empty, another encoding), the
// table keeps its content, a message in that language says so, and false is returned. Lines longer
// than kMaxLanguageLineBytes are left out, with a message.
bool LoadLanguageTable(CTableTextes& table, int language, const std::filesystem::path& programFolder);
// Fills a table from lines given as such (tests, texts made in the code): whole lines, any length, read
// by the language files' rule of ids (a line without a blank gets id 0, as does a first word that is no
// id); an empty line or one holding a NUL character is no text.
void LoadLanguageTableFromLines(CTableTextes& table, const std::vector<std::string>& lines);

// The files ReadLanguageSettings may read: the four language files and "Langue.orv". No print or
// export of a program goes over them.
std::vector<std::filesystem::path> LanguageInputFiles(const std::filesystem::path& userDataFolder,
                                                      const std::filesystem::path& programFolder);

// What the start found: the state of "Langue.orv" (Read when it held a language choice; Missing when
// there is none; Skipped, said with message 45300, when it is there but could not be read or holds no
// choice, such a file being never written over at start), and, when no language file could give the
// texts, why, in the language chosen for the windows: the program cannot go on.
struct LanguageStart {
    platform::SettingsFileState choice = platform::SettingsFileState::Missing;
    std::string failure;
    // A language was shown in place of the one chosen: g_languages is then no choice of the user's,
    // and is not written as one.
    bool replaced = false;
};

// Reads "Langue.orv" into g_languages (French for a missing file or a code outside 0..3) and loads
// both tables. A language file that cannot be read or gives no text is replaced by French (then
// English, Spanish, German), with a message naming it; g_languages then holds the languages shown.
LanguageStart ReadLanguageSettings(const std::filesystem::path& userDataFolder, const std::filesystem::path& programFolder);
// Writes g_languages to "Langue.orv"; false when the file cannot be written.
bool WriteLanguageSettings(const std::filesystem::path& userDataFolder);
