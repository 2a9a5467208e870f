#pragma once

#include <span>
#include <string>

class CTableTextes;

// Projects store some choices as the text the user picked in a list (the varied series parameters,
// for example). A project saved with one interface language must be read back with another: these
// functions find which text id such a stored text stands for in any of the four languages.

// The first id of `ids` whose text in one of the four language files (under g_programFolder) equals
// `text`; 0 when none does or the text is empty. The four tables are read once, silently (a missing
// file just matches nothing).
int FindTextIdInAnyLanguage(const std::string& text, std::span<const int> ids);

// The same search over given tables.
int FindTextIdInTables(const std::string& text, std::span<const int> ids, std::span<const CTableTextes* const> tables);

// Forgets the tables read by FindTextIdInAnyLanguage (after the program folder changes, in tests).
void ResetTextMatchingTables();
