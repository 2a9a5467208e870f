#include "tarvane/model/TextTable.h"

#include "platform/core/LanguageFile.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/SystemErrors.h"

#include "tarvane/model/FieldCaption.h"
#include "tarvane/model/LanguageLending.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/OutputTexts.h"
#include "tarvane/model/SettingsFiles.h"

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/VisibleText.h"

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

// The whole text as a decimal integer ("2", "+2", "-1"), else false: "+-1" or "++2" is no number,
// though the sign read after the '+' would make one of what follows.
bool ParseInt(std::string_view text, long& value)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') {
        ++first;
        if (first == last || *first < '0' || *first > '9')
            return false;
    }
    const auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last;
}

} // namespace

namespace {

int EntryCount(const CTableTextes& table)
{
    return std::min<int>(table.nNbTextes, static_cast<int>(std::min(table.nIds.size(), table.sTextes.size())));
}

// The texts the other language files lend to a table shown that lacks them, read at the table's first
// lookup that misses: a start whose file is whole reads no other file. The table shown is never
// changed (runs look texts up from several threads at once); the lent texts are a table of their own,
// built once.
struct Lending {
    std::filesystem::path programFolder;
    int language = kLanguageFrench; // the file shown
    int sayIn = kLanguageFrench;    // the language of the windows, in which the lack is said
    bool lends[4] = {};             // the files that may lend (one that gave no texts lends none)
    std::once_flag built;
    CTableTextes lent;
    int added = 0;
    int first = 0;
    std::atomic<bool> said{false};
};

// The lending of the interface table and of the output table, for the entries they held when it was
// set: a table filled again, or changed in place since, borrows nothing from it.
struct LendingSlot {
    const CTableTextes* table = nullptr;
    const int* ids = nullptr;
    int count = -1;
    std::shared_ptr<Lending> lending;
};
LendingSlot g_lendings[2];

Lending* LendingOf(const CTableTextes& table)
{
    for (const LendingSlot& slot : g_lendings)
        if (slot.table == &table && slot.lending && slot.ids == table.nIds.data() && slot.count == table.nNbTextes)
            return slot.lending.get();
    return nullptr;
}

void DropLending(const CTableTextes& table)
{
    for (LendingSlot& slot : g_lendings)
        if (slot.table == &table)
            slot = LendingSlot{};
}

void SetLending(const CTableTextes& table, std::shared_ptr<Lending> lending)
{
    DropLending(table);
    for (LendingSlot& slot : g_lendings)
        if (slot.table == nullptr) {
            slot = LendingSlot{&table, table.nIds.data(), table.nNbTextes, std::move(lending)};
            return;
        }
}

// The lent text of `id`, if a lending applies to `table` and some other file has it.
std::optional<std::string> LentText(const CTableTextes& table, int id);

} // namespace

void IndexTextTable(CTableTextes& table)
{
    // A table filled again owes nothing to the files that lent to what it held.
    DropLending(table);
    const int count = EntryCount(table);
    table.byId.clear();
    table.byId.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k)
        table.byId.emplace_back(table.nIds[static_cast<std::size_t>(k)], k);
    // Stable, so that the first entry of an id comes first among its equals and alone stays.
    std::stable_sort(table.byId.begin(), table.byId.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    table.byId.erase(std::unique(table.byId.begin(), table.byId.end(),
                                 [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first == b.first; }),
                     table.byId.end());
    table.indexedCount = table.nNbTextes;
}

std::string FindTextInTable(const CTableTextes& table, int id)
{
    const int count = EntryCount(table);
    if (table.indexedCount == table.nNbTextes) {
        const auto it = std::lower_bound(table.byId.begin(), table.byId.end(), id,
                                         [](const std::pair<int, int>& entry, int key) { return entry.first < key; });
        // An entry changed in place since (a table filled by hand, texts lent or replaced without
        // a new index, the count unchanged) no longer holds the id the index gives it: the walk answers
        // then, as it does for an id the index lacks (which a text put in since may be).
        if (it != table.byId.end() && it->first == id && it->second < count &&
            table.nIds[static_cast<std::size_t>(it->second)] == id)
            return platform::ExpandTextEscapes(table.sTextes[static_cast<std::size_t>(it->second)]);
    }
    for (int k = 0; k < count; ++k)
        if (table.nIds[static_cast<std::size_t>(k)] == id)
            return platform::ExpandTextEscapes(table.sTextes[static_cast<std::size_t>(k)]);
    if (std::optional<std::string> lent = LentText(table, id))
        return std::move(*lent);
    return "#Error ID = " + std::to_string(id);
}

std::string GetText(int id)
{
    // Texts a run prepares for the result pages are looked up as the pages will look them up.
    const bool output = PreparingOutputTexts() || (g_resultsShown != nullptr && g_resultsShown());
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
        // What the file's reader leaves out: an empty line, one holding a NUL character.
        if (line.empty() || line.find('\0') != std::string::npos)
            continue;
        std::string text = line;
        table.nIds.push_back(platform::TakeTextId(text));
        table.sTextes.push_back(std::move(text));
    }
    table.nNbTextes = static_cast<int>(table.nIds.size());
    IndexTextTable(table);
}

namespace {

// Why a language file gave no table: the system's error number of a file that could not be read (0
// for one that is no regular file: a FIFO, a device), or a file read whole that holds no text (empty,
// another encoding, another file).
struct LanguageFileFault {
    bool noText = false;
    int errorNumber = 0;
    bool crAlone = false; // no text because its lines end in CR alone
};

// Reads a language file into `read`, as every program reads one (platform::ReadLanguageFileTexts). Lines
// longer than kMaxLanguageLineBytes are left out and counted; a line holding a NUL character is no text,
// and the other files lend it.
std::optional<LanguageFileFault> ReadLanguageFile(const std::filesystem::path& path, CTableTextes& read, int& longLines,
                                                  int& firstLongLine)
{
    // A wrong or damaged file far larger than the real ones would take several times its size in
    // memory: refused as too large (EFBIG) before anything is read.
    std::string bytes;
    int errorNumber = 0;
    if (!platform::ReadFileBytes(path, bytes, nullptr, kMaxLanguageFileBytes, &errorNumber))
        return LanguageFileFault{false, errorNumber};
    platform::LanguageFileTexts texts = platform::ReadLanguageFileTexts(bytes);
    longLines = texts.longLines;
    firstLongLine = texts.firstLongLine;
    // A line without an id ("<id> <text>") is no text of the program: a file of nothing else is not a
    // language file (an empty one, one in another encoding).
    if (!texts.anyText)
        return LanguageFileFault{true, 0, texts.linesEndInCrAlone};
    read = CTableTextes{};
    read.nIds = std::move(texts.ids);
    read.sTextes = std::move(texts.texts);
    read.nNbTextes = static_cast<int>(read.nIds.size());
    IndexTextTable(read);
    return std::nullopt;
}

// The words of the messages about the language files themselves. They cannot come from those files
// (the one that failed may be the only one there), so they are the program's own, in each language.
struct LanguageFileWords {
    const char* tag;
    const char* notRegular;  // reason: a FIFO, a device
    const char* noText;      // reason: read, but no "<id> <text>" line
    const char* crAlone;     // reason: its lines end in CR alone
    const char* systemError; // reason: an error the system has no text for, with its number
    const char* replaced;    // the file, the reason, the file whose texts are used instead
    const char* unchanged;   // the file, the reason (a language chosen in the preferences)
    const char* none;        // each file with its reason
    // The file, the number of its lines too long to be read, the longest length read, the first such line.
    const char* longLines;
    const char* missing;     // the file, the count of texts it lacks, the first of them
};

const LanguageFileWords kLanguageFileWords[] = {
    {"fr", "ce n'est pas un fichier ordinaire", "il ne contient aucun texte",
     "ses lignes finissent par CR seul (retour chariot sans saut de ligne)", "erreur du système n° %d",
     "Le fichier de langue %s n'a pas pu être lu (%s) : les textes sont pris dans %s. Réinstallez le programme.",
     "Le fichier de langue %s n'a pas pu être lu (%s) : la langue reste celle d'avant. Réinstallez le programme.",
     "Aucun fichier de langue n'a pu être lu (%s) : le programme ne peut pas afficher ses textes et s'arrête. "
     "Réinstallez le programme.",
     "Le fichier de langue %s a %d ligne(s) de plus de %d caractères (la première est la ligne %d), qui n'ont pas "
     "été lues. Réinstallez le programme.",
     "Il manque %d texte(s) au fichier de langue %s (le premier : n° %d) : ils sont pris dans un autre fichier de "
     "langue. Réinstallez le programme."},
    {"en", "it is not a regular file", "it holds no text",
     "its lines end in CR alone (carriage return without line feed)", "system error %d",
     "The language file %s could not be read (%s): the texts are taken from %s. Reinstall the program.",
     "The language file %s could not be read (%s): the language stays as it was. Reinstall the program.",
     "No language file could be read (%s): the program cannot show its texts and stops. Reinstall the program.",
     "The language file %s has %d line(s) longer than %d characters (the first is line %d), which were not read. "
     "Reinstall the program.",
     "%d text(s) are missing from the language file %s (the first: no. %d): they are taken from another language "
     "file. Reinstall the program."},
    {"es", "no es un archivo normal", "no contiene ningún texto",
     "sus líneas terminan solo en CR (retorno de carro sin salto de línea)", "error del sistema n.º %d",
     "No se ha podido leer el archivo de idioma %s (%s): los textos se toman de %s. Vuelva a instalar el programa.",
     "No se ha podido leer el archivo de idioma %s (%s): el idioma sigue siendo el anterior. Vuelva a instalar el "
     "programa.",
     "No se ha podido leer ningún archivo de idioma (%s): el programa no puede mostrar sus textos y se detiene. "
     "Vuelva a instalar el programa.",
     "El archivo de idioma %s tiene %d línea(s) de más de %d caracteres (la primera es la línea %d), que no se han "
     "leído. Vuelva a instalar el programa.",
     "Faltan %d texto(s) en el archivo de idioma %s (el primero: n.º %d): se toman de otro archivo de idioma. "
     "Vuelva a instalar el programa."},
    {"de", "sie ist keine normale Datei", "sie enthält keinen Text",
     "ihre Zeilen enden nur mit CR (Wagenrücklauf ohne Zeilenvorschub)", "Systemfehler %d",
     "Die Sprachdatei %s konnte nicht gelesen werden (%s): Die Texte werden aus %s genommen. Installieren Sie das "
     "Programm neu.",
     "Die Sprachdatei %s konnte nicht gelesen werden (%s): Die Sprache bleibt die bisherige. Installieren Sie das "
     "Programm neu.",
     "Keine Sprachdatei konnte gelesen werden (%s): Das Programm kann seine Texte nicht anzeigen und wird beendet. "
     "Installieren Sie das Programm neu.",
     "Die Sprachdatei %s hat %d Zeile(n) mit mehr als %d Zeichen (die erste ist Zeile %d), die nicht gelesen wurden. "
     "Installieren Sie das Programm neu.",
     "%d Text(e) fehlen in der Sprachdatei %s (der erste: Nr. %d): Sie werden aus einer anderen Sprachdatei "
     "genommen. Installieren Sie das Programm neu."},
};

const LanguageFileWords& WordsOf(int language)
{
    return kLanguageFileWords[ValidLanguage(language)];
}

std::string FaultReason(const LanguageFileFault& fault, int language)
{
    const LanguageFileWords& words = WordsOf(language);
    if (fault.noText)
        return fault.crAlone ? words.crAlone : words.noText;
    if (fault.errorNumber == 0)
        return words.notRegular;
    const std::string system = platform::SystemErrorText(fault.errorNumber, words.tag);
    return system.empty() ? platform::FormatChecked(words.systemError, fault.errorNumber) : system;
}

// A message about a language file: about the program, whatever run or step meets it.
void SayAboutLanguageFile(std::string text, platform::MessageIcon icon)
{
    platform::UserMessage message;
    message.text = std::move(text);
    message.icon = icon;
    message.aboutProgram = true;
    platform::ShowMessage(message);
}

// Said in the language of the file, whose texts are the ones in use (its own lines may be the ones
// too long).
void SayLongLines(const std::filesystem::path& path, int language, int longLines, int firstLongLine)
{
    if (longLines > 0)
        SayAboutLanguageFile(platform::FormatChecked(WordsOf(language).longLines, path.string(), longLines,
                                                     static_cast<int>(kMaxLanguageLineBytes), firstLongLine),
                             platform::MessageIcon::None);
}

// Texts of the other languages that `table` (the file of `language`) lacks, added to it: French first,
// then English, Spanish, German, each id from the first file that has it. A file cut short or missing a
// line would otherwise put "#Error ID" in pages, CSV cells and messages. Said once, naming the file, in
// the program's own words (the file that lacks texts may lack those too).
void FillMissingTexts(CTableTextes& table, int language, const LanguageLender (&lenders)[4],
                      const std::filesystem::path& programFolder, int sayIn)
{
    TextIdSet present(table.nIds);
    int added = 0;
    int first = 0;
    for (int source : {kLanguageFrench, kLanguageEnglish, kLanguageSpanish, kLanguageGerman})
        if (source != language)
            added += LendTexts(table, present, lenders[source], first, added);
    table.nNbTextes = static_cast<int>(table.nIds.size());
    // The lent texts are looked up by id as the file's own are.
    IndexTextTable(table);
    if (added > 0)
        SayAboutLanguageFile(platform::FormatChecked(WordsOf(sayIn).missing, added,
                                                     LanguageFilePath(programFolder, language).string(), first),
                             platform::MessageIcon::Warning);
}

// The bytes of a file read only to lend its texts; one that cannot be read lends nothing.
LanguageLender LenderFile(const std::filesystem::path& path)
{
    LanguageLender lender;
    int errorNumber = 0;
    lender.available = platform::ReadFileBytes(path, lender.bytes, nullptr, kMaxLanguageFileBytes, &errorNumber);
    return lender;
}

std::optional<std::string> LentText(const CTableTextes& table, int id)
{
    Lending* lending = LendingOf(table);
    if (lending == nullptr)
        return std::nullopt;
    std::call_once(lending->built, [&] {
        // French first, then English, Spanish, German, each id from the first file that has it.
        TextIdSet present(table.nIds);
        for (int source : {kLanguageFrench, kLanguageEnglish, kLanguageSpanish, kLanguageGerman})
            if (lending->lends[source])
                lending->added += LendTexts(lending->lent, present, LenderFile(LanguageFilePath(lending->programFolder, source)),
                                            lending->first, lending->added);
        lending->lent.nNbTextes = static_cast<int>(lending->lent.nIds.size());
        IndexTextTable(lending->lent);
    });
    // Said once, naming the file, in the program's own words (the file that lacks texts may lack those
    // too), out of the once above: saying it may look texts up. It is about the program, not about the
    // run or the step whose lookup missed first (a run may be computing on another thread).
    if (lending->added > 0 && !lending->said.exchange(true))
        SayAboutLanguageFile(platform::FormatChecked(WordsOf(lending->sayIn).missing, lending->added,
                                                     LanguageFilePath(lending->programFolder, lending->language).string(),
                                                     lending->first),
                             platform::MessageIcon::Warning);
    const CTableTextes& lent = lending->lent;
    const auto it = std::lower_bound(lent.byId.begin(), lent.byId.end(), id,
                                     [](const std::pair<int, int>& entry, int key) { return entry.first < key; });
    if (it == lent.byId.end() || it->first != id)
        return std::nullopt;
    return platform::ExpandTextEscapes(lent.sTextes[static_cast<std::size_t>(it->second)]);
}

} // namespace

bool LoadLanguageTable(CTableTextes& table, int language, const std::filesystem::path& programFolder)
{
    const std::filesystem::path path = LanguageFilePath(programFolder, language);
    CTableTextes read;
    int longLines = 0, firstLongLine = 0;
    if (const std::optional<LanguageFileFault> fault = ReadLanguageFile(path, read, longLines, firstLongLine)) {
        // Said in the language asked for: the one the user just chose, whose file this is.
        platform::ShowMessage(platform::FormatChecked(WordsOf(language).unchanged, path.string(), FaultReason(*fault, language)),
                              platform::MessageIcon::Error);
        return false;
    }
    SayLongLines(path, language, longLines, firstLongLine);
    if (&table == &g_TableTextesInterface || &table == &g_TableTextesSortie) {
        // The texts the file lacks, from the others, at the first lookup that misses.
        table = std::move(read);
        auto lending = std::make_shared<Lending>();
        lending->programFolder = programFolder;
        lending->language = ValidLanguage(language);
        lending->sayIn = language;
        for (int other = kLanguageFrench; other <= kLanguageGerman; ++other)
            lending->lends[other] = other != lending->language;
        SetLending(table, std::move(lending));
    } else {
        // A table of the caller's own, whose life the lending cannot follow, has them now (a file that
        // cannot be read gives none).
        LanguageLender lenders[4];
        for (int other = kLanguageFrench; other <= kLanguageGerman; ++other)
            if (other != ValidLanguage(language))
                lenders[other] = LenderFile(LanguageFilePath(programFolder, other));
        FillMissingTexts(read, ValidLanguage(language), lenders, programFolder, language);
        table = std::move(read);
    }
    // Messages by id, the platform's own included, answer from the tables once one is loaded.
    platform::SetMessageTextLookup(GetText);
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

LanguageStart ReadLanguageSettings(const std::filesystem::path& userDataFolder, const std::filesystem::path& programFolder)
{
    // Messages by id answer from these tables from now on.
    platform::SetMessageTextLookup(GetText);
    g_languages[0] = kLanguageFrench;
    g_languages[1] = kLanguageFrench;
    // The file holds two digits: anything larger is not a language choice.
    const std::filesystem::path settings = userDataFolder / kLanguageSettingsFile;
    std::string bytes;
    LanguageStart start;
    start.choice = platform::ReadSettingsFile(settings, bytes, 64 * 1024);
    // What a file that is there and readable holds instead of a choice: said with the texts loaded.
    bool holdsNoChoice = false;
    int damage = 0;
    std::string firstLine;
    if (start.choice == platform::SettingsFileState::Read) {
        // "<interface> <output>", the second optional; a code outside 0..3 is French. A file whose
        // codes are not numbers (empty, another encoding, another file) is not a language choice.
        // Its first line, ended by a CR or a LF, or by the end-of-file mark of old editors.
        const std::string_view text = std::string_view(bytes).substr(0, platform::EndOfTextBeforeMark(bytes));
        const std::string line = platform::Windows1252ToUtf8(text.substr(0, text.find_first_of("\r\n")));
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
            start.choice = platform::SettingsFileState::Skipped;
            holdsNoChoice = true;
            damage = platform::TextFileDamage(bytes);
            firstLine = line;
        }
    }
    const int chosen[2] = {g_languages[0], g_languages[1]};

    // Each file is read once at most (windows and pages in one language, the usual choice, read it
    // once). A file that gives no texts is replaced by French, then by the other languages in turn:
    // a program that cannot show its texts shows pages of "#Error ID".
    struct Read {
        bool tried = false;
        std::optional<LanguageFileFault> fault;
        CTableTextes table;
    };
    Read files[4];
    std::vector<int> failed; // in the order they were tried
    const auto load = [&](int language) -> bool {
        Read& file = files[language];
        if (!file.tried) {
            file.tried = true;
            int longLines = 0, firstLongLine = 0;
            const std::filesystem::path path = LanguageFilePath(programFolder, language);
            file.fault = ReadLanguageFile(path, file.table, longLines, firstLongLine);
            if (file.fault)
                failed.push_back(language);
            else
                SayLongLines(path, language, longLines, firstLongLine);
        }
        return !file.fault;
    };
    int used[2] = {-1, -1};
    for (int t = 0; t < 2; ++t) {
        const int order[] = {chosen[t], kLanguageFrench, kLanguageEnglish, kLanguageSpanish, kLanguageGerman};
        for (int language : order)
            if (load(language)) {
                used[t] = language;
                break;
            }
    }
    if (used[0] < 0) {
        // No file could give a text: said in the language chosen for the windows, naming each file.
        std::string reasons;
        for (int language : failed) {
            if (!reasons.empty())
                reasons += " ; ";
            reasons += LanguageFilePath(programFolder, language).string() + " : " + FaultReason(*files[language].fault, chosen[0]);
        }
        start.failure = platform::FormatChecked(WordsOf(chosen[0]).none, reasons);
        return start;
    }
    // Every file that gives texts lends the ones the files shown lack, at the first lookup that misses
    // (windows and pages in one language lend from one lending, said once).
    std::shared_ptr<Lending> lendings[2];
    for (int t = 0; t < 2; ++t) {
        if (t == 1 && used[1] == used[0]) {
            lendings[1] = lendings[0];
            break;
        }
        lendings[t] = std::make_shared<Lending>();
        lendings[t]->programFolder = programFolder;
        lendings[t]->language = used[t];
        lendings[t]->sayIn = used[0];
        for (int language = kLanguageFrench; language <= kLanguageGerman; ++language)
            lendings[t]->lends[language] = language != used[t] && !(files[language].tried && files[language].fault);
    }
    g_TableTextesInterface = std::move(files[used[0]].table);
    if (used[1] == used[0])
        g_TableTextesSortie = g_TableTextesInterface;
    else
        g_TableTextesSortie = std::move(files[used[1]].table);
    // Indexed when read: the index of a table moved or copied holds.
    SetLending(g_TableTextesInterface, lendings[0]);
    SetLending(g_TableTextesSortie, lendings[1]);
    // The languages shown, so that the preferences, the system's messages and Qt's buttons speak the
    // language of the texts.
    start.replaced = used[0] != chosen[0] || used[1] != chosen[1];
    g_languages[0] = used[0];
    g_languages[1] = used[1];
    // Said once the texts are there to say it, in the language of the windows now.
    for (int language : failed) {
        const int instead = language == chosen[1] && language != chosen[0] ? used[1] : used[0];
        platform::ShowMessage(platform::FormatChecked(WordsOf(used[0]).replaced, LanguageFilePath(programFolder, language).string(),
                                                      FaultReason(*files[language].fault, used[0]),
                                                      LanguageFilePath(programFolder, instead).string()),
                              platform::MessageIcon::Warning);
    }
    // Said once the texts are there to say it: a file that cannot be read as a file, or what a
    // readable one holds instead of a choice.
    if (start.choice == platform::SettingsFileState::Skipped && !holdsNoChoice) {
        ReportSkippedSettingsFile(settings);
    } else if (holdsNoChoice) {
        std::string found;
        if (damage != 0) {
            found = GetText(damage);
        } else {
            // The line as it stands, up to a length a message can show; a longer one says it goes on.
            found = FormatText(46813, platform::VisibleText(firstLine, 60).c_str());
        }
        platform::UserMessage message;
        message.textId = 46806;
        message.text = FormatText(46806, settings.string().c_str(), found.c_str());
        message.icon = platform::MessageIcon::Warning;
        platform::ReportSkippedOwnFile(settings, message);
    }
    return start;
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
