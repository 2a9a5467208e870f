#include "platform/core/LanguageFile.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <system_error>

#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

namespace platform {

int TakeTextId(std::string& line)
{
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return 0;
    const char* first = line.data();
    const char* last = first + blank;
    if (first != last && *first == '+')
        ++first;
    long id = 0;
    const auto [end, ec] = std::from_chars(first, last, id);
    if (first == last || ec != std::errc() || end != last || id < INT32_MIN || id > INT32_MAX)
        id = 0;
    line.erase(0, blank + 1);
    return static_cast<int>(id);
}

std::string ExpandTextEscapes(std::string_view stored)
{
    std::string text;
    text.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\\' && i + 1 < stored.size() && (stored[i + 1] == 'n' || stored[i + 1] == 't')) {
            text += stored[i + 1] == 'n' ? '\n' : '\t';
            ++i;
        } else {
            text += stored[i];
        }
    }
    return text;
}

std::filesystem::path SuiteFrenchLanguageFile(const std::filesystem::path& programFolder)
{
    for (const std::filesystem::path& folder : {programFolder, programFolder.parent_path()}) {
        const std::filesystem::path file = folder / "Lang" / "FR.lng";
        std::error_code ec;
        if (!folder.empty() && std::filesystem::is_regular_file(file, ec))
            return file;
    }
    return {};
}

namespace {

enum class SuiteTexts { Used, NotFound, Unreadable, NoText };

SuiteTexts UseSuiteFrenchTextsSaying(const std::filesystem::path& programFolder)
{
    const std::filesystem::path file = SuiteFrenchLanguageFile(programFolder);
    if (file.empty())
        return SuiteTexts::NotFound;
    std::error_code ec;
    // The suite's own files hold a few hundred short texts: a file far larger is not one of them.
    if (std::filesystem::file_size(file, ec) > (std::uintmax_t(4) << 20) || ec)
        return SuiteTexts::Unreadable;
    std::vector<std::string> lines;
    if (!ReadTextLines(file, TextEncoding::Utf16Le, lines))
        return SuiteTexts::Unreadable;
    // The first text of an id holds, as in the main program's tables. A line without an id is no text:
    // a file of nothing else (empty, in another encoding) gives none.
    // Lines without an id are kept under 0, as the main program's tables keep them.
    auto texts = std::make_shared<std::map<int, std::string>>();
    bool anyText = false;
    for (std::string& line : lines) {
        if (line.empty())
            continue;
        const int id = TakeTextId(line);
        anyText = anyText || id != 0;
        texts->emplace(id, ExpandTextEscapes(line));
    }
    if (!anyText)
        return SuiteTexts::NoText;
    SetMessageTextLookup([texts](int id) {
        const auto found = texts->find(id);
        return found != texts->end() ? found->second : "#Error ID = " + std::to_string(id);
    });
    return SuiteTexts::Used;
}

} // namespace

bool UseSuiteFrenchTexts(const std::filesystem::path& programFolder)
{
    return UseSuiteFrenchTextsSaying(programFolder) == SuiteTexts::Used;
}

bool UseSuiteFrenchTextsOrSaySo(const std::filesystem::path& programFolder)
{
    const SuiteTexts got = UseSuiteFrenchTextsSaying(programFolder);
    if (got == SuiteTexts::Used)
        return true;
    const std::filesystem::path found = SuiteFrenchLanguageFile(programFolder);
    std::string what;
    if (got == SuiteTexts::NotFound)
        what = "Le fichier de langue de la suite est introuvable (ni " + (programFolder / "Lang" / "FR.lng").string() +
               ", ni " + (programFolder.parent_path() / "Lang" / "FR.lng").string() + ")";
    else if (got == SuiteTexts::NoText)
        what = "Le fichier de langue de la suite " + found.string() + " ne contient aucun texte";
    else
        what = "Le fichier de langue de la suite " + found.string() + " n'a pas pu être lu";
    ShowMessage(what + " : les messages communs de la suite ne seront donnés que par leur numéro. "
                       "Réinstallez la suite.",
                MessageIcon::Warning);
    // Each of those messages names a file or a reason: kept after the number, so that a file
    // skipped is still named.
    SetMessageTextLookup([](int id) { return "#Error ID = " + std::to_string(id) + " : %s"; });
    return false;
}

} // namespace platform
