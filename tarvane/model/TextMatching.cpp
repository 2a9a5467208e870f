#include "tarvane/model/TextMatching.h"

#include "platform/core/LanguageFile.h"
#include "platform/core/ReadFile.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/TextTable.h"

#include <array>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<std::array<CTableTextes, 4>> g_tablesToutesLangues;

const std::array<CTableTextes, 4>& AllLanguageTables()
{
    if (!g_tablesToutesLangues) {
        g_tablesToutesLangues = std::make_unique<std::array<CTableTextes, 4>>();
        for (int language = 0; language < 4; ++language) {
            // Within the bound of the language files the program loads: a wrong file of that name
            // is not read whole.
            std::string bytes;
            if (!platform::ReadFileBytes(LanguageFilePath(g_programFolder, language), bytes, nullptr,
                                         kMaxLanguageFileBytes))
                continue;
            // Read as the tables shown are read.
            platform::LanguageFileTexts texts = platform::ReadLanguageFileTexts(bytes);
            CTableTextes& table = (*g_tablesToutesLangues)[static_cast<std::size_t>(language)];
            table.nIds = std::move(texts.ids);
            table.sTextes = std::move(texts.texts);
            table.nNbTextes = static_cast<int>(table.nIds.size());
            IndexTextTable(table);
        }
    }
    return *g_tablesToutesLangues;
}

} // namespace

int FindTextIdInTables(const std::string& text, std::span<const int> ids, std::span<const CTableTextes* const> tables)
{
    if (text.empty())
        return 0;
    for (int id : ids)
        for (const CTableTextes* table : tables)
            if (table != nullptr && FindTextInTable(*table, id) == text)
                return id;
    return 0;
}

int FindTextIdInAnyLanguage(const std::string& text, std::span<const int> ids)
{
    // Most projects store no such text: no reason to read four files to match nothing.
    if (text.empty())
        return 0;
    const auto& tables = AllLanguageTables();
    const CTableTextes* const pointers[4] = {&tables[0], &tables[1], &tables[2], &tables[3]};
    return FindTextIdInTables(text, ids, pointers);
}

void ResetTextMatchingTables()
{
    g_tablesToutesLangues.reset();
}
