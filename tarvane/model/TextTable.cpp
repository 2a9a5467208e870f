#include "tarvane/model/TextTable.h"

#include "platform/core/LanguageFile.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/SystemErrors.h"

#include "tarvane/model/FieldCaption.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/SettingsFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

CTableTextes g_TableTextesInterface;
CTableTextes g_TableTextesSortie;
int g_languages[2] = {kLanguageFrench, kLanguageFrench};

namespace {

ResultsShownQuery g_resultsShown = nullptr;

const char* const kLanguageFiles[] = {"FR.lng", "EN.lng", "ES.lng", "DE.lng"};
const char* const kLanguageSettingsFile = "Langue.orv";

// A language code from outside input: anything but 0..3 is French.
int ValidLanguage(long code)
{
    return code >= kLanguageFrench && code <= kLanguageGerman ? static_cast<int>(code) : kLanguageFrench;
}

// The whole text as a decimal integer, else nullopt-like false.
bool ParseInt(std::string_view text, long& value)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+')
        ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last;
}

} // namespace

std::string FindTextInTable(const CTableTextes& table, int id)
{
    const int count = std::min<int>(table.nNbTextes, static_cast<int>(std::min(table.nIds.size(), table.sTextes.size())));
    for (int k = 0; k < count; ++k)
        if (table.nIds[k] == id)
            return platform::ExpandTextEscapes(table.sTextes[k]);
    return "#Error ID = " + std::to_string(id);
}

std::string GetText(int id)
{
    const bool output = g_resultsShown != nullptr && g_resultsShown();
    return FindTextInTable(output ? g_TableTextesSortie : g_TableTextesInterface, id);
}

namespace {

// Blanks, no-break spaces (UTF-8 C2 A0, before the colon in French typography, and the narrow E2 80 AF)
// and colons at the end of a label.
void TrimLabelEnd(std::string& text)
{
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == ':' || text.back() == '\t'))
            text.pop_back();
        else if (text.ends_with("\xc2\xa0"))
            text.resize(text.size() - 2);
        else if (text.ends_with("\xe2\x80\xaf"))
            text.resize(text.size() - 3);
        else
            return;
    }
}

} // namespace

std::string GetLabelText(int id)
{
    std::string text = GetText(id);
    TrimLabelEnd(text);
    return text;
}

std::string FieldCaption(int id)
{
    std::string caption = GetLabelText(id);
    // A reference after the colon ("Nappe (m) : (/ au TN)") is no part of the name.
    const std::size_t colon = caption.rfind(':');
    const std::size_t note = caption.rfind('(');
    if (colon != std::string::npos && note != std::string::npos && note > colon && caption.back() == ')' &&
        caption.substr(colon + 1, note - colon - 1).find_first_not_of(" \t\xc2\xa0\xe2\x80\xaf") == std::string::npos) {
        caption.erase(colon);
        TrimLabelEnd(caption);
    }
    if (!caption.empty() && caption.back() == ')') {
        const std::size_t open = caption.rfind('(');
        if (open != std::string::npos && open > 0) {
            caption.erase(open);
            TrimLabelEnd(caption);
        }
    }
    return caption;
}

void SetResultsShownQuery(ResultsShownQuery query)
{
    g_resultsShown = query;
}

const char* LanguageTag(int language)
{
    static const char* const tags[] = {"fr", "en", "es", "de"};
    return tags[ValidLanguage(language)];
}

std::string SystemErrorReason(int errorNumber)
{
    const std::string system = platform::SystemErrorText(errorNumber, LanguageTag(g_languages[0]));
    if (!system.empty())
        return system;
    return errorNumber > 0 ? FormatText(42453, errorNumber) : GetText(42454);
}

std::filesystem::path LanguageFilePath(const std::filesystem::path& programFolder, int language)
{
    return programFolder / "Lang" / kLanguageFiles[ValidLanguage(language)];
}


void LoadLanguageTableFromLines(CTableTextes& table, const std::vector<std::string>& lines)
{
    table.sTextes.clear();
    table.nIds.clear();
    table.sTextes.reserve(lines.size());
    table.nIds.reserve(lines.size());
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        std::string text = line;
        table.nIds.push_back(platform::TakeTextId(text));
        table.sTextes.push_back(std::move(text));
    }
    table.nNbTextes = static_cast<int>(table.nIds.size());
}

bool LoadLanguageTable(CTableTextes& table, int language, const std::filesystem::path& programFolder)
{
    // The language file cannot give its own messages: these few stay in English, as the one for a
    // missing file.
    const std::filesystem::path path = LanguageFilePath(programFolder, language);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxLanguageFileBytes) {
        // A wrong or damaged file of that size would take several times its size in memory.
        platform::ShowMessage(platform::FormatChecked("The Resources file %s is larger than %d MB and was not read, "
                                                      "Re-Install the application",
                                                      path.string(), static_cast<int>(kMaxLanguageFileBytes >> 20)));
        return false;
    }
    platform::LineReader reader;
    if (!reader.Open(path, platform::TextEncoding::Utf16Le)) {
        platform::ShowMessage(platform::FormatChecked("Impossible to open the Resources file %s, Re-Install the application",
                                                      path.string()));
        return false;
    }
    // Each line goes straight into a table of its own, which replaces the old one once the whole
    // file has been read.
    CTableTextes read;
    std::size_t bytes = 0;
    int longLines = 0;
    int firstLongLine = 0;
    int number = 0;
    for (std::string line; reader.ReadLine(line);) {
        ++number;
        if (line.size() > kMaxLanguageLineBytes) {
            if (longLines++ == 0)
                firstLongLine = number;
            continue;
        }
        bytes += line.size();
        if (bytes > kMaxLanguageFileBytes)
            break; // the file grew while it was read
        if (line.empty())
            continue;
        read.nIds.push_back(platform::TakeTextId(line));
        read.sTextes.push_back(std::move(line));
    }
    if (reader.Failed()) {
        platform::ShowMessage(platform::FormatChecked("Impossible to open the Resources file %s, Re-Install the application",
                                                      path.string()));
        return false;
    }
    read.nNbTextes = static_cast<int>(read.nIds.size());
    table = std::move(read);
    // Messages by id, the platform's own included, answer from the tables once one is loaded.
    platform::SetMessageTextLookup(GetText);
    if (longLines > 0)
        platform::ShowMessage(platform::FormatChecked("The Resources file %s has %d lines longer than %d characters "
                                                      "(the first is line %d); they were not read, "
                                                      "Re-Install the application",
                                                      path.string(), longLines, static_cast<int>(kMaxLanguageLineBytes),
                                                      firstLongLine));
    return true;
}

std::vector<std::filesystem::path> LanguageInputFiles(const std::filesystem::path& userDataFolder,
                                                      const std::filesystem::path& programFolder)
{
    std::vector<std::filesystem::path> files;
    for (int language = kLanguageFrench; language <= kLanguageGerman; ++language)
        files.push_back(LanguageFilePath(programFolder, language));
    files.push_back(userDataFolder / kLanguageSettingsFile);
    return files;
}

platform::SettingsFileState ReadLanguageSettings(const std::filesystem::path& userDataFolder,
                                                 const std::filesystem::path& programFolder)
{
    // Messages by id answer from these tables from now on.
    platform::SetMessageTextLookup(GetText);
    g_languages[0] = kLanguageFrench;
    g_languages[1] = kLanguageFrench;
    // The file holds two digits: anything larger is not a language choice.
    const std::filesystem::path settings = userDataFolder / kLanguageSettingsFile;
    std::string bytes;
    platform::SettingsFileState state = platform::ReadSettingsFile(settings, bytes, 64 * 1024);
    // What a file that is there and readable holds instead of a choice: said with the texts loaded.
    bool holdsNoChoice = false;
    int damage = 0;
    std::string firstLine;
    if (state == platform::SettingsFileState::Read) {
        // "<interface> <output>", the second optional; a code outside 0..3 is French. A file whose
        // codes are not numbers (empty, another encoding, another file) is not a language choice.
        const std::string line = platform::Windows1252ToUtf8(bytes.substr(0, bytes.find_first_of("\r\n")));
        const size_t blank = line.find(' ');
        long code = 0;
        bool understood = ParseInt(std::string_view(line).substr(0, blank), code);
        if (understood)
            g_languages[0] = ValidLanguage(code);
        if (understood && blank != std::string::npos) {
            std::string_view rest = std::string_view(line).substr(blank + 1);
            rest = rest.substr(0, rest.find(' '));
            understood = ParseInt(rest, code);
            if (understood)
                g_languages[1] = ValidLanguage(code);
        }
        if (!understood) {
            // No choice: French for both, as the message says.
            g_languages[0] = kLanguageFrench;
            g_languages[1] = kLanguageFrench;
            state = platform::SettingsFileState::Skipped;
            holdsNoChoice = true;
            damage = platform::TextFileDamage(bytes);
            firstLine = line;
        }
    }
    // Windows and pages in the same language (the usual choice): one file read for both tables.
    // A file that could not be read for the windows is not tried again (and said again) for the pages.
    const bool interfaceRead = LoadLanguageTable(g_TableTextesInterface, g_languages[0], programFolder);
    if (g_languages[1] != g_languages[0])
        LoadLanguageTable(g_TableTextesSortie, g_languages[1], programFolder);
    else if (interfaceRead)
        g_TableTextesSortie = g_TableTextesInterface;
    // Said once the texts are there to say it: a file that cannot be read as a file, or what a
    // readable one holds instead of a choice.
    if (state == platform::SettingsFileState::Skipped && !holdsNoChoice) {
        ReportSkippedSettingsFile(settings);
    } else if (holdsNoChoice) {
        std::string found;
        if (damage != 0) {
            found = GetText(damage);
        } else {
            // The line as it stands, up to a length a message can show; a longer one says it goes on.
            constexpr std::size_t kShown = 60;
            std::string shown = firstLine.size() > kShown ? firstLine.substr(0, kShown) : firstLine;
            while (!shown.empty() && !platform::IsValidUtf8(shown))
                shown.pop_back();
            found = FormatText(46813, (shown + (shown.size() < firstLine.size() ? "…" : "")).c_str());
        }
        platform::UserMessage message;
        message.textId = 46806;
        message.text = FormatText(46806, settings.string().c_str(), found.c_str());
        message.icon = platform::MessageIcon::Warning;
        platform::ReportSkippedOwnFile(settings, message);
    }
    return state;
}

bool WriteLanguageSettings(const std::filesystem::path& userDataFolder)
{
    // A file that could not be read (a folder, a FIFO, a text in UTF-16) is the user's, as is a
    // document the program has open: neither is written over. An empty one holds nothing to lose.
    if (!platform::MayRewriteOwnTextFile(userDataFolder / kLanguageSettingsFile, 64 * 1024))
        return false;
    platform::LineWriter writer;
    if (!writer.Open(userDataFolder / kLanguageSettingsFile,
                     {platform::TextEncoding::Windows1252, false, platform::LineEnd::CrLf}))
        return false;
    writer.Write(std::to_string(ValidLanguage(g_languages[0])) + " " + std::to_string(ValidLanguage(g_languages[1])));
    return writer.Commit();
}
