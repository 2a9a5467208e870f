#include "platform/core/LanguageFile.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <system_error>

#include "platform/core/ReadFile.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

namespace platform {

namespace {

// One UTF-16 LE code unit of `bytes` at `at`.
unsigned CodeUnitAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

// The id a line's first word stands for: one optional sign and decimal digits, the whole word, within
// the range of an int; 0 for anything else (two signs, a letter, an empty word). `unitAt(k)` is the
// word's k-th character.
template <typename UnitAt>
int IdOfWord(std::size_t length, UnitAt unitAt)
{
    std::size_t k = 0;
    const bool negative = length > 0 && unitAt(0) == '-';
    if (length > 0 && (unitAt(0) == '+' || unitAt(0) == '-'))
        ++k;
    if (k == length)
        return 0;
    long long id = 0;
    for (; k < length; ++k) {
        const unsigned c = unitAt(k);
        if (c < '0' || c > '9')
            return 0;
        id = id * 10 + (c - '0');
        if (id > INT32_MAX + (negative ? 1LL : 0LL))
            return 0;
    }
    return static_cast<int>(negative ? -id : id);
}

} // namespace

int TakeTextId(std::string& line)
{
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return 0;
    const int id = IdOfWord(blank, [&line](std::size_t k) { return static_cast<unsigned char>(line[k]); });
    line.erase(0, blank + 1);
    return id;
}

LanguageFileTexts ReadLanguageFileTexts(std::string_view bytes, const std::function<bool(int)>& wanted)
{
    LanguageFileTexts read;
    // Read at LFs, a file whose lines end in CR alone would be one text, its first id's: it gives none,
    // and says why. The end-of-file mark of old editors after the last line is no character of it.
    if (LinesEndInCrAlone(bytes, TextEncoding::Utf16Le)) {
        read.linesEndInCrAlone = true;
        return read;
    }
    bytes = bytes.substr(0, EndOfTextBeforeMark(bytes, TextEncoding::Utf16Le));
    // Whole code units end at `units`; a last odd byte is half a unit, read as U+FFFD at the end of the
    // last line.
    const std::size_t units = bytes.size() & ~std::size_t(1);
    const bool halfUnit = units != bytes.size();
    std::size_t start = units >= 2 && CodeUnitAt(bytes, 0) == 0xFEFF ? 2 : 0;
    std::string line;
    int number = 0;
    while (start < bytes.size()) {
        // The next line feed: a byte 0A at a code unit's low byte whose high byte is 0, found with
        // memchr (most of a file is ASCII).
        std::size_t stop = units;
        bool feed = false;
        for (std::size_t from = start; from < units;) {
            const void* hit = std::memchr(bytes.data() + from, '\n', units - from);
            if (hit == nullptr)
                break;
            const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
            if ((at - start) % 2 == 0 && bytes[at + 1] == '\0') {
                stop = at;
                feed = true;
                break;
            }
            from = at + 1;
        }
        ++number;
        const bool half = !feed && halfUnit;
        std::size_t last = stop;
        // CR LF: the CRs go with the line end (CR CR LF, a file converted to CR LF twice, too).
        while (!half && last >= start + 2 && CodeUnitAt(bytes, last - 2) == '\r')
            last -= 2;
        const std::string_view raw = bytes.substr(start, last - start);
        start = feed ? stop + 2 : bytes.size();
        if (raw.empty() && !half)
            continue;
        if (wanted) {
            // The id first, from the code units: a line not wanted is not converted.
            std::size_t blank = 0;
            while (blank < raw.size() && CodeUnitAt(raw, blank) != ' ')
                blank += 2;
            const int id = blank < raw.size() ? IdOfWord(blank / 2, [raw](std::size_t k) { return CodeUnitAt(raw, 2 * k); }) : 0;
            if (!wanted(id))
                continue;
        }
        line.resize(3 * (raw.size() / 2) + 3);
        char* end = WriteUtf16LeAsUtf8(raw, line.data());
        if (half) {
            *end++ = '\xEF';
            *end++ = '\xBF';
            *end++ = '\xBD';
        }
        line.resize(static_cast<std::size_t>(end - line.data()));
        if (line.size() > kMaxLanguageLineBytes) {
            if (read.longLines++ == 0)
                read.firstLongLine = number;
            continue;
        }
        if (line.find('\0') != std::string::npos)
            continue;
        const int id = TakeTextId(line);
        read.anyText = read.anyText || id != 0;
        read.ids.push_back(id);
        read.texts.push_back(line);
    }
    return read;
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

void UseLanguageFileTexts(const LanguageFileTexts& read)
{
    // The first text of an id holds, as in the main program's tables; lines without an id are kept under
    // 0, as those tables keep them.
    auto texts = std::make_shared<std::map<int, std::string>>();
    for (std::size_t k = 0; k < read.ids.size(); ++k)
        texts->emplace(read.ids[k], ExpandTextEscapes(read.texts[k]));
    SetMessageTextLookup([texts](int id) {
        const auto found = texts->find(id);
        return found != texts->end() ? found->second : "#Error ID = " + std::to_string(id);
    });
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

struct SuiteTextsRead {
    SuiteTexts state = SuiteTexts::NotFound;
    std::filesystem::path file;
    int longLines = 0;
    int firstLongLine = 0;
    bool linesEndInCrAlone = false;
};

SuiteTextsRead UseSuiteFrenchTextsSaying(const std::filesystem::path& programFolder)
{
    SuiteTextsRead got;
    got.file = SuiteFrenchLanguageFile(programFolder);
    if (got.file.empty())
        return got;
    // Read as Tarvane reads its own language files, within the same bound.
    std::string bytes;
    if (!ReadFileBytes(got.file, bytes, nullptr, kMaxLanguageFileBytes)) {
        got.state = SuiteTexts::Unreadable;
        return got;
    }
    const LanguageFileTexts read = ReadLanguageFileTexts(bytes);
    got.longLines = read.longLines;
    got.firstLongLine = read.firstLongLine;
    got.linesEndInCrAlone = read.linesEndInCrAlone;
    // A line without an id is no text: a file of nothing else (empty, in another encoding) gives none.
    if (!read.anyText) {
        got.state = SuiteTexts::NoText;
        return got;
    }
    UseLanguageFileTexts(read);
    got.state = SuiteTexts::Used;
    return got;
}

} // namespace

bool UseSuiteFrenchTexts(const std::filesystem::path& programFolder)
{
    return UseSuiteFrenchTextsSaying(programFolder).state == SuiteTexts::Used;
}

bool UseSuiteFrenchTextsOrSaySo(const std::filesystem::path& programFolder)
{
    const SuiteTextsRead got = UseSuiteFrenchTextsSaying(programFolder);
    if (got.state == SuiteTexts::Used) {
        // Said in French, as the file itself: its own lines may be the ones too long.
        if (got.longLines > 0)
            ShowMessage("Le fichier de langue de la suite " + got.file.string() + " a " + std::to_string(got.longLines) +
                            " ligne(s) de plus de " + std::to_string(kMaxLanguageLineBytes) +
                            " caractères (la première est la ligne " + std::to_string(got.firstLongLine) +
                            "), qui n'ont pas été lues. Réinstallez la suite.",
                        MessageIcon::Warning);
        return true;
    }
    std::string what;
    if (got.state == SuiteTexts::NotFound)
        what = "Le fichier de langue de la suite est introuvable (ni " + (programFolder / "Lang" / "FR.lng").string() +
               ", ni " + (programFolder.parent_path() / "Lang" / "FR.lng").string() + ")";
    else if (got.state == SuiteTexts::NoText)
        what = "Le fichier de langue de la suite " + got.file.string() +
               (got.linesEndInCrAlone ? " n'est pas lu : ses lignes finissent par CR seul (retour chariot sans saut de ligne)"
                                      : " ne contient aucun texte");
    else
        what = "Le fichier de langue de la suite " + got.file.string() + " n'a pas pu être lu";
    ShowMessage(what + " : les messages communs de la suite ne seront donnés que par leur numéro. "
                       "Réinstallez la suite.",
                MessageIcon::Warning);
    // Each of those messages names a file or a reason: kept after the number, so that a file
    // skipped is still named.
    SetMessageTextLookup([](int id) { return "#Error ID = " + std::to_string(id) + " : %s"; });
    return false;
}

} // namespace platform
