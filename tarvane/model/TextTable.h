#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/CheckedFormat.h"

// Translated texts by numeric id (the language files themselves are read by LanguageFiles.h). Two tables live side by side: the interface table, in the language
// of the program's windows, and the output table, in the language of the result pages; while result
// pages are shown every lookup answers from the output table.
//
// Language files: "Lang/FR.lng" (code 0), "Lang/EN.lng" (1), "Lang/ES.lng" (2), "Lang/DE.lng" (3) under
// the program folder, UTF-16 lines "<id> <text>"; a text writes a line break as \n and a tab as \t.
// The two language choices are kept in "Langue.orv" in the user's data folder: "<interface> <output>".

enum LanguageCode { kLanguageFrench = 0, kLanguageEnglish = 1, kLanguageSpanish = 2, kLanguageGerman = 3 };

class CTableTextes {
public:
    std::vector<std::string> sTextes; // text of entry k
    std::vector<int> nIds;            // id of entry k
    int nNbTextes = 0;                // entries loaded
    // The first entry of each id, sorted by id, so that a lookup does not walk the table (the run's checks
    // and pages look texts up by the thousand). Built by IndexTextTable once the entries are in, for the
    // nNbTextes it records; a table whose count differs from it is walked entry by entry, and so is an id
    // the index lacks or gives an entry that no longer holds it (a table changed in place since).
    std::vector<std::pair<int, int>> byId; // (id, entry)
    int indexedCount = -1;
};

// Builds the index of `table` over its first nNbTextes entries; whoever fills a table calls it last.
void IndexTextTable(CTableTextes& table);

// The interface table and the output table, for the whole life of the process.
extern CTableTextes g_TableTextesInterface;
extern CTableTextes g_TableTextesSortie;
// Interface language and output language (LanguageCode).
extern int g_languages[2];

// Marks an integer literal as a text id where the code keeps ids in tables instead of passing them
// straight to GetText (the language-file check finds the ids of the sources by these two forms).
constexpr int TextId(int id)
{
    return id;
}
// Marks the first of `count` consecutive text ids first, first + 1, ... first + count - 1.
constexpr int TextIdRange(int first, int count)
{
    return count > 0 ? first : first;
}

// The text of id in the current table, or "#Error ID = <id>" when it has none.
std::string GetText(int id);

// The text of a field's label as a message names the field: without the colon that closes it on
// screen ("Type de sol sous la fondation :" gives "Type de sol sous la fondation").
std::string GetLabelText(int id);

// A text used as a printf format, filled with checked arguments: a translation whose conversions do
// not fit the arguments gives a visible error marker, never undefined behaviour.
template <typename... Args>
std::string FormatText(int id, const Args&... arguments)
{
    return platform::FormatChecked(GetText(id), arguments...);
}

// The lookup in one table: the first entry with that id, with \n and \t expanded.
std::string FindTextInTable(const CTableTextes& table, int id);

// Whether result pages are shown (the result record's bResultatsAffiches). The project installs the
// query at start-up; without one the interface table answers.
using ResultsShownQuery = bool (*)();
void SetResultsShownQuery(ResultsShownQuery query);
