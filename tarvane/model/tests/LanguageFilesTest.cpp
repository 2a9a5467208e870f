#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/CheckedFormat.h"
#include "platform/core/TextFile.h"
#include "platform/core/ReadFile.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

// Every text id that the main program's sources use must exist in the four language files, the four
// translations of an id must take the same printf arguments, and a call site that fills a text with
// arguments must pass what the text's conversions take. The sources are scanned, so code added later
// is checked without touching this test. Id uses recognised:
//   GetText(<n>), TextId(<n>), TextIdRange(<first>, <count>), ShowMessage(<n>...),
//   FormatText(<n>, args...), FormatChecked(GetText(<n>), args...) and the notes' NoteText(<n>, values...)
//   (without values a note text is drawn as it stands).

namespace fs = std::filesystem;

namespace {

struct CallSite {
    int id = 0;
    std::vector<std::string> arguments; // only for the formatting forms
    bool formats = false;
    std::string where;
};

fs::path SourceRoot()
{
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(TARVANE_TEST_SOURCE_DIR_FALLBACK);
}

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

void SkipBlanks(const std::string& s, size_t& i)
{
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
}

bool ReadNumber(const std::string& s, size_t& i, long& value)
{
    SkipBlanks(s, i);
    const size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    if (i == start)
        return false;
    value = std::stol(s.substr(start, i - start));
    SkipBlanks(s, i);
    return true;
}

// The arguments after the id up to the closing parenthesis, split at top-level commas.
std::vector<std::string> ReadArguments(const std::string& s, size_t& i)
{
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const size_t start = i++;
            while (i < s.size() && s[i] != c)
                i += s[i] == '\\' ? 2 : 1;
            current += s.substr(start, i - start + 1);
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        if (c == ')' || c == ']' || c == '}') {
            if (depth == 0)
                break;
            --depth;
        }
        if (c == ',' && depth == 0) {
            args.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    args.push_back(current);
    for (auto& a : args) {
        const size_t b = a.find_first_not_of(" \t\r\n");
        const size_t e = a.find_last_not_of(" \t\r\n");
        a = b == std::string::npos ? std::string() : a.substr(b, e - b + 1);
    }
    return args;
}

void Scan(const std::string& text, const std::string& where, std::vector<CallSite>& sites)
{
    const char* names[] = {"GetText(", "TextId(", "TextIdRange(", "ShowMessage(", "FormatText(", "FormatChecked(", "NoteText("};
    for (const char* name : names) {
        const std::string key = name;
        for (size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + 1)) {
            if (pos > 0 && IsIdentChar(text[pos - 1]))
                continue;
            size_t i = pos + key.size();
            long id = 0;
            if (key == "FormatChecked(") {
                SkipBlanks(text, i);
                if (text.compare(i, 8, "GetText(") != 0)
                    continue;
                i += 8;
                if (!ReadNumber(text, i, id) || text[i] != ')')
                    continue;
                ++i;
                SkipBlanks(text, i);
            } else if (!ReadNumber(text, i, id)) {
                continue; // an id computed at run time: its table uses TextId or TextIdRange
            }
            const std::string line = where + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + pos, '\n'));
            if (key == "TextIdRange(") {
                long count = 0;
                ++i;
                if (ReadNumber(text, i, count))
                    for (long k = 0; k < count; ++k)
                        sites.push_back({static_cast<int>(id + k), {}, false, line});
                continue;
            }
            CallSite site{static_cast<int>(id), {}, false, line};
            if ((key == "FormatText(" || key == "FormatChecked(" || key == "NoteText(") && i < text.size()) {
                site.formats = true;
                if (text[i] == ',') {
                    ++i;
                    site.arguments = ReadArguments(text, i);
                }
            }
            sites.push_back(site);
        }
    }
}

std::vector<CallSite> ScanSources()
{
    std::vector<CallSite> sites;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / "tarvane")) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h"))
            continue;
        // Within the checkout only: the checkout's own folder may be named "tests" or "fuzz".
        const fs::path relative = fs::relative(p, SourceRoot());
        bool inTests = false;
        for (const auto& part : relative)
            inTests = inTests || part == "tests" || part == "bench" || part == "fuzz";
        if (inTests)
            continue;
        std::ifstream in(p);
        std::stringstream buffer;
        buffer << in.rdbuf();
        Scan(buffer.str(), relative.string(), sites);
    }
    return sites;
}

// A file as the programs read it.
std::map<int, std::string> LoadLanguage(const char* file)
{
    std::string bytes;
    std::string error;
    EXPECT_TRUE(platform::ReadFileBytes(SourceRoot() / "Lang" / file, bytes, &error, platform::kMaxLanguageFileBytes))
        << file << ": " << error;
    const platform::LanguageFileTexts read = platform::ReadLanguageFileTexts(bytes);
    EXPECT_EQ(read.longLines, 0) << file;
    std::map<int, std::string> texts;
    for (std::size_t k = 0; k < read.ids.size(); ++k)
        texts.emplace(read.ids[k], read.texts[k]); // the first line of an id wins, as in the lookup
    return texts;
}

// The argument kind that an expression has, by the program's naming habits; 0 when unknown.
char KindOf(const std::string& arg)
{
    if (arg.empty())
        return 0;
    if (arg.front() == '"' || arg.rfind("GetText(", 0) == 0 || arg.rfind("std::string", 0) == 0 ||
        arg.rfind("std::to_string(", 0) == 0 || arg.find(".c_str()") != std::string::npos)
        return 's';
    if (arg.rfind("static_cast<double>", 0) == 0 || arg.rfind("RoundToDecimals(", 0) == 0)
        return 'f';
    if (arg.rfind("static_cast<int>", 0) == 0)
        return 'i';
    bool digits = true, dot = false;
    for (size_t k = arg[0] == '-' ? 1 : 0; k < arg.size(); ++k) {
        if (arg[k] == '.' || arg[k] == 'e' || arg[k] == 'E')
            dot = true;
        else if (!std::isdigit(static_cast<unsigned char>(arg[k])))
            digits = false;
    }
    if (digits)
        return dot ? 'f' : 'i';
    // The last name of a member access or plain variable: d... double, n.../b... int, s... text.
    size_t start = arg.find_last_of(".>:");
    std::string name = arg.substr(start == std::string::npos ? 0 : start + 1);
    if (name.size() >= 2 && std::isupper(static_cast<unsigned char>(name[1]))) {
        switch (name[0]) {
        case 'd': return 'f';
        case 'n':
        case 'b': return 'i';
        case 's': return 's';
        default: break;
        }
    }
    return 0;
}

} // namespace

TEST(LanguageFiles, EveryUsedIdInEveryLanguageWithMatchingConversions)
{
    const char* files[] = {"FR.lng", "EN.lng", "ES.lng", "DE.lng"};
    std::vector<std::map<int, std::string>> languages;
    for (const char* f : files)
        languages.push_back(LoadLanguage(f));

    // The four translations of an id take the same arguments.
    for (const auto& [id, french] : languages[0]) {
        const std::optional<std::string> reference = platform::ConversionSignature(french);
        for (size_t l = 1; l < languages.size(); ++l) {
            const auto it = languages[l].find(id);
            if (it == languages[l].end())
                continue; // reported below when the id is used
            EXPECT_EQ(platform::ConversionSignature(it->second), reference)
                << "text " << id << " in " << files[l] << ": \"" << it->second << "\" vs FR \"" << french << "\"";
        }
    }

    const std::vector<CallSite> sites = ScanSources();
    ASSERT_FALSE(sites.empty()) << "no text id found under " << SourceRoot() / "tarvane";
    for (const CallSite& site : sites) {
        for (size_t l = 0; l < languages.size(); ++l)
            EXPECT_TRUE(languages[l].count(site.id)) << "text " << site.id << " used at " << site.where
                                                     << " is missing from " << files[l];
        if (!site.formats || !languages[0].count(site.id))
            continue;
        const std::string& text = languages[0].at(site.id);
        const std::optional<std::string> signature = platform::ConversionSignature(text);
        ASSERT_TRUE(signature.has_value()) << "text " << site.id << " at " << site.where << " is not a valid format";
        EXPECT_GE(site.arguments.size(), signature->size())
            << "text " << site.id << " at " << site.where << " takes " << signature->size() << " values";
        for (size_t k = 0; k < std::min(site.arguments.size(), signature->size()); ++k) {
            const char given = KindOf(site.arguments[k]);
            const char wanted = (*signature)[k];
            if (given == 0)
                continue; // kind not told by the expression: FormatText still checks it at run time
            const bool fits = given == wanted || (wanted == 'c' && given == 'i');
            EXPECT_TRUE(fits) << "text " << site.id << " at " << site.where << ": argument " << k + 1 << " ("
                              << site.arguments[k] << ") does not fit conversion '" << wanted << "'";
        }
    }
}

TEST(LanguageFiles, MethodNamesAsTheStandardsWriteThemAndUnitsThatFitTheirValues)
{
    const char* files[] = {"FR.lng", "EN.lng", "ES.lng", "DE.lng"};
    for (const char* file : files) {
        const std::map<int, std::string> texts = LoadLanguage(file);
        // Misspellings: Meyerhof's name, the COPREC-SOFFONS method, and no English "plastified".
        for (const auto& [id, text] : texts) {
            std::string lower = text;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            for (const char* wrong : {"meyerhoff", "copprec", "plastified"})
                EXPECT_EQ(lower.find(wrong), std::string::npos) << file << " text " << id << ": \"" << text << "\"";
        }
        for (int id : {2378, 2751})
            EXPECT_NE(texts.at(id).find("COPREC-SOFFONS"), std::string::npos) << file << " text " << id;
        // The pile-group line of negative friction: G-infinity twice in kN, the mesh radius b in m.
        for (int id : {31622, 31636}) {
            const std::string line = platform::FormatChecked(texts.at(id), 75.5, 1.13, 62.5);
            EXPECT_NE(line.find("75.5 kN"), std::string::npos) << file << ": " << line;
            EXPECT_NE(line.find("b = 1.13 m"), std::string::npos) << file << ": " << line;
            EXPECT_NE(line.find("62.5 kN"), std::string::npos) << file << ": " << line;
        }
        // Ple* of Fascicule 62 and NF P 94-262 is an arithmetic mean, not the DTU 13.2 cube root.
        for (int id : {30806, 30861})
            EXPECT_EQ(texts.at(id).find("√"), std::string::npos) << file << " text " << id;
    }
}

// Numbers are written with a point whatever the language: a text that prints a figure writes the
// constants beside it with a point too, or one line of French, Spanish or German would hold both
// separators ("au moins %.2f m (D + 2,5 B)" printing "7.50 m (D + 2,5 B)").
TEST(LanguageFiles, ATextThatPrintsAFigureWritesItsConstantsWithAPoint)
{
    const std::regex figure(R"(%[-+ #0]*(\d+|\*)?(\.(\d+|\*))?[fFeEgG])");
    const std::regex decimalComma(R"(\d,\d)");
    for (const char* file : {"FR.lng", "EN.lng", "ES.lng", "DE.lng"}) {
        for (const auto& [id, text] : LoadLanguage(file)) {
            if (std::regex_search(text, figure)) {
                EXPECT_FALSE(std::regex_search(text, decimalComma)) << file << " text " << id << ": \"" << text << "\"";
            }
        }
    }
}

TEST(LanguageFiles, ScannerFindsEveryForm)
{
    std::vector<CallSite> sites;
    Scan("x = GetText(12); y = TextId( 34 ); z = TextIdRange(100, 3); NoteText(44, At(r.vQu, c));\n"
         "ShowMessage(56, MessageIcon::Error); FormatText(78, dCharge, nPieu, sNom.c_str());\n"
         "FormatChecked(GetText(90), 1.5); MyGetText(11); GetText(id);",
         "f.cpp", sites);
    std::set<int> ids;
    for (const auto& s : sites)
        ids.insert(s.id);
    EXPECT_EQ(ids, (std::set<int>{12, 34, 100, 101, 102, 44, 56, 78, 90}));
    for (const auto& s : sites) {
        if (s.id == 78) {
            EXPECT_TRUE(s.formats);
            ASSERT_EQ(s.arguments.size(), 3u);
            EXPECT_EQ(KindOf(s.arguments[0]), 'f');
            EXPECT_EQ(KindOf(s.arguments[1]), 'i');
            EXPECT_EQ(KindOf(s.arguments[2]), 's');
        }
        if (s.id == 44) {
            EXPECT_TRUE(s.formats);
            EXPECT_EQ(s.arguments.size(), 1u);
        }
        if (s.id == 90 && s.formats) {
            ASSERT_EQ(s.arguments.size(), 1u);
            EXPECT_EQ(KindOf(s.arguments[0]), 'f');
        }
    }
}

namespace {

struct IdRange {
    int first;
    int last;
};

// The ids whose texts the program's design gives a meaning: captions and labels of the windows and
// menus, page and note texts, the computations' messages. Our own messages never sit among them,
// or a caption would read as a message (the pile-group grid's "delete every pile" item once read as
// the program's version).
constexpr IdRange kDesignTexts[] = {{100, 10171},   {20000, 20181}, {20183, 20185}, {20187, 20194},
                                    {20200, 32104}, {32200, 37433}, {59137, 59139}};

// The texts of the program's own messages (files, printing, updates, checks of the input that the
// design does not word), and the blocks kept for them.
constexpr IdRange kOwnTexts[] = {
    {10180, 10186}, {10190, 10193}, {10226, 10232}, {10241, 10246}, {10251, 10255}, {10270, 10276},
    {10289, 10299}, {10380, 10382}, {10600, 10612}, {10620, 10621}, {10940, 10944}, {20182, 20182},
    {20186, 20186}, {20195, 20196}, {32105, 32105}, {39210, 39210}, {41000, 45999}, {46000, 47999},
    {48000, 48999}, {49000, 49999}, {50000, 50999}, {51000, 51999}, {52000, 52999}, {53000, 53499}, {53500, 53599},
    {54000, 54049}, {54050, 54099}, {54100, 54199}, {54200, 54299}, {54350, 54399}, {58000, 58099},
};

bool In(const IdRange& r, int id)
{
    return id >= r.first && id <= r.last;
}

} // namespace

TEST(LanguageFiles, OwnMessagesStayOffTheDesignsIds)
{
    for (const IdRange& own : kOwnTexts)
        for (const IdRange& design : kDesignTexts)
            EXPECT_TRUE(own.last < design.first || own.first > design.last)
                << "own texts " << own.first << "-" << own.last << " overlap the design's " << design.first << "-"
                << design.last;

    // Every text is either the design's or one of ours: a new id has to be placed in one table.
    for (const auto& [id, text] : LoadLanguage("FR.lng")) {
        const bool design = std::any_of(std::begin(kDesignTexts), std::end(kDesignTexts), [id = id](const IdRange& r) { return In(r, id); });
        const bool own = std::any_of(std::begin(kOwnTexts), std::end(kOwnTexts), [id = id](const IdRange& r) { return In(r, id); });
        EXPECT_TRUE(design || own) << "text " << id << " (\"" << text << "\") lies in neither table";
    }

    // The messages the main window words itself are ours, off the pile-group grid menu's captions
    // among 20180-20194 (the ids between them that the menu does not use are ours).
    const std::map<int, std::string> french = LoadLanguage("FR.lng");
    for (int id = 20180; id <= 20194; ++id) {
        const auto it = french.find(id);
        const bool own = std::any_of(std::begin(kOwnTexts), std::end(kOwnTexts), [id](const IdRange& r) { return In(r, id); });
        if (it == french.end() || own)
            continue;
        for (const char* word : {"%s", "version", "Tapez", "fichier", "disponible"})
            EXPECT_EQ(it->second.find(word), std::string::npos) << "text " << id << ": \"" << it->second << "\"";
    }
}
