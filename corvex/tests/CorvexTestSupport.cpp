/*
 * Shared support for the Corvex tests: temporary folders, environment-selected paths, ready-made
 * problems for three problem modes, text splitting, and a check that displayed text comes from a
 * given language file. The message lookup is state shared by the whole test program: French texts
 * are installed before the first test, LanguageTexts::Use swaps in another language, and the
 * destruction of its guard brings French back. The sample builders return independent problems
 * that a test may alter.
 */
#include "corvex/tests/CorvexTestSupport.h"

#include <gtest/gtest.h>

#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"
#include "platform/core/UserMessages.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace corvex::test {

namespace {

// The texts Corvex says come from the suite's French language file, as the program has them (the
// tests run in its folder).
class FrenchTexts : public ::testing::Environment {
public:
    // A fatal failure here makes googletest skip the tests.
    void SetUp() override { ASSERT_TRUE(platform::UseSuiteFrenchTexts(platform::ProgramFolder())); }
};
// Registration happens during static initialization, ahead of RUN_ALL_TESTS. Googletest owns the
// environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kFrenchTexts = ::testing::AddGlobalTestEnvironment(new FrenchTexts);

}  // namespace

// Process id plus counter keeps folders apart between parallel processes and within one: process
// 4321 gets corvex-test-4321-0, then corvex-test-4321-1. Ids get reused, hence the removal of
// leftovers before creation.
ScratchFolder::ScratchFolder()
{
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("corvex-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
}

std::string ScratchFolder::read(const std::string& name) const
{
    // Binary mode leaves line endings untouched for byte comparisons. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path EngineFolder()
{
    const char* folder = std::getenv("CORVEX_ENGINE_FOLDER");
    return folder ? std::filesystem::path(folder) : platform::ProgramFolder();  // beside the test program
}

std::filesystem::path ProgramPath() { return std::getenv("CORVEX_PROGRAM"); }

std::filesystem::path ScreenshotFolder()
{
    const char* folder = std::getenv("CORVEX_SCREENSHOTS");
    const std::filesystem::path path =
        folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path() / "corvex-screenshots";
    // An existing folder is accepted and not emptied, so files from earlier runs remain.
    std::filesystem::create_directories(path);
    return path;
}

CorvexProblem SampleNembra()
{
    CorvexProblem p;
    p.ProblemMode = kModeNembra;
    p.Title = {"Pieu P1", "", "", "R-12", "3"};
    SettlementPileData& n = p.Nembra;
    n.PileLength = 10.f;
    n.BaseDiameter = 1.f;
    n.PoissonRatio = 0.3f;
    n.SectionCount = 1.f;
    n.BaseCount = 1.f;
    n.SameProperties = 1.f;
    n.SectionLength[0] = 10.f;
    n.SectionDiameter[0] = 1.f;
    n.SectionModulus[0] = 3.0e7f;
    // Agrees with the diameter of 1: π · 1² / 4 = 0.7854. Change both together.
    n.SectionArea[0] = 0.7854f;
    for (int i = 0; i < 2; ++i)
        n.SoilModulus[static_cast<std::size_t>(i)] = 20000.f;
    n.SkinFrictionCompression[0] = 50.f;    // shaft
    n.SkinFrictionCompression[1] = 2000.f;  // base
    n.SkinFrictionTension[0] = 20.f;
    n.SkinFrictionTension[1] = 0.f;
    // Must match the number of load entries filled below.
    n.IncrementCount = 4;
    for (int i = 0; i < 4; ++i)
        n.LoadIncrements[static_cast<std::size_t>(i)] = 200.f;
    return p;
}

CorvexProblem SampleOstrel()
{
    CorvexProblem p;
    p.ProblemMode = kModeOstrel;
    p.Title = {"Groupe G1", "", "", "", ""};
    PileGroupData& g = p.Group;
    g.PileCount = 4;
    // Read in pairs with zs, these are the corners of a 3 by 3 square centred on the origin; pile
    // 1 stands at (-1.5, 1.5).
    const float xs[4] = {1.5f, -1.5f, 1.5f, -1.5f};
    const float zs[4] = {1.5f, 1.5f, -1.5f, -1.5f};
    for (std::size_t i = 0; i < 4; ++i) {
        g.PileGeometry[i] = {xs[i], zs[i], 0.f, 0.f, 0.f};
        g.PileStiffness[i] = {500000.f, 20000.f, 30000.f, 20000.f, 30000.f, 1000.f, 30000.f, 90000.f, 30000.f, 90000.f};
    }
    g.CapLoads = {0.f, 1200.f, 0.f, 0.f, 0.f, 0.f};
    return p;
}

CorvexProblem SampleCorvex()
{
    CorvexProblem p;
    p.ProblemMode = kModeCorvex;
    p.Title = {"Pieu en flexion", "", "", "", ""};
    BendingPileValues& b = p.BendingPileData;
    b.Diameter = 50.f;
    b.PileModulus = 200000.f;
    b.HorizontalLoad = 1000.f;
    b.VerticalLoad = 0.f;
    b.HeadMoment = 0.f;
    b.PileLength = 1000.f;
    b.StationSpacing = 100.f;
    // Follows from the diameter: π · 50⁴ / 64 ≈ 306796. Equal initial and final values with a zero
    // step describe a constant inertia.
    b.InitialInertia = 306796.f;
    b.FinalInertia = 306796.f;
    b.InertiaStep = 0.f;
    p.DepthTable.AddInterval(0.0, 1000.0, 0.0, 2.0, 10.0, true, true, true);
    p.DepthTable.AddInterval(0.0, 300.0, 1.0, 0.0, 0.0, true, false, false);
    // Sampling comes after both intervals are added, because the stations are computed from the
    // table. The length and spacing repeat the values set above.
    p.Stations.StationCount = p.DepthTable.SampleStations(
        1000.0, 100.f, p.Stations.User.Depth, p.Stations.User.Kh, p.Stations.User.Pu, p.Stations.User.Y);
    return p;
}

// Needs PileLength and StationSpacing set beforehand. It discards every earlier interval and
// samples again so that the stations agree with the new table; a later change of length or spacing
// needs another call.
void OneSoilAlongThePile(CorvexProblem& p, double kh, double pu)
{
    const BendingPileValues& b = p.BendingPileData;
    p.DepthTable = {};
    p.DepthTable.AddInterval(0.0, b.PileLength, 0.0, kh, pu, true, true, true);
    p.Stations.StationCount = p.DepthTable.SampleStations(b.PileLength, b.StationSpacing, p.Stations.User.Depth,
                                                          p.Stations.User.Kh, p.Stations.User.Pu, p.Stations.User.Y);
}

// Accepts LF and CRLF endings and keeps blank lines, but a final newline adds no extra entry:
// "a\r\n\r\nb\n" gives "a", "", "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::stringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

LanguageTexts::LanguageTexts(const std::string& fileName)
{
    std::string bytes;
    const std::filesystem::path file = platform::SuiteFrenchLanguageFile(platform::ProgramFolder()).parent_path() / fileName;
    // An unreadable file leaves the object without texts; Holds then accepts notations alone.
    if (!platform::ReadFileBytes(file, bytes))
        return;
    const platform::LanguageFileTexts read = platform::ReadLanguageFileTexts(bytes);
    static const std::regex conversion(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?(l|ll|z)?[diufgsc])");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    for (std::size_t i = 0; i < read.texts.size(); ++i) {
        const std::string text = platform::ExpandTextEscapes(read.texts[i]);
        // A repeated id keeps its last text here, while texts_ retains each distinct one.
        byId_[read.ids[i]] = text;
        texts_.insert(text);
        std::smatch first;
        if (!std::regex_search(text, first, conversion))
            continue;
        // Each conversion stands for any text; the rest is the text's own.
        std::string pattern;
        auto from = text.cbegin();
        for (std::sregex_iterator it(text.begin(), text.end(), conversion), end; it != end; ++it) {
            // The replacement puts a backslash before each special character, so literal text
            // cannot act as regex syntax. "Load (%d) = %.2f kN" becomes "Load \((.*)\) = (.*) kN".
            pattern += std::regex_replace(std::string(from, text.begin() + it->position()), special, R"(\$&)") + "(.*)";
            from = text.begin() + it->position() + it->length();
        }
        pattern += std::regex_replace(std::string(from, text.end()), special, R"(\$&)");
        // The literal start, "Load (" in that example, lets Holds reject most candidates before
        // the costlier regex match.
        filled_.emplace_back(text.substr(0, static_cast<std::size_t>(first.position())), std::regex(pattern));
    }
}

// Tries an exact text, then a text with its conversions filled in, and finally the notation rule,
// under which an empty string passes.
bool LanguageTexts::Holds(const std::string& shown, const std::vector<std::string>& given) const
{
    if (texts_.count(shown))
        return true;
    for (const auto& [prefix, pattern] : filled_)
        if (shown.compare(0, prefix.size(), prefix) == 0 && std::regex_match(shown, pattern))
            return true;
    // A notation: no word of four letters or more, the programs' names and the problem's own words apart.
    std::string rest = shown;
    std::vector<std::string> names = {"Pescadin", "PESCADIN", "Corvex", "CORVEX", "Nembra", "NEMBRA", "Ostrel", "OSTREL"};
    names.insert(names.end(), given.begin(), given.end());
    // Empty names are skipped because find would match them forever. A space replaces each name so
    // that the letters on either side do not join into a longer run.
    for (const std::string& name : names)
        for (std::size_t at; !name.empty() && (at = rest.find(name)) != std::string::npos;)
            rest.replace(at, name.size(), " ");
    int letters = 0;
    for (unsigned char c : rest) {
        // UTF-8 continuation bytes belong to the character before them; the Latin letters beyond ASCII
        // (é, ü, ß, ...) begin with 0xC3 to 0xC5, Greek letters and signs (Ω, ′) otherwise: a notation.
        if ((c & 0xC0) == 0x80)
            continue;
        // Anything but a letter restarts the run: "kN/m" reaches 2 and passes, "été" counts 3, and
        // "Pieu" reaches 4 and is refused.
        letters = (std::isalpha(c) || (c >= 0xC3 && c <= 0xC5)) ? letters + 1 : 0;
        if (letters >= 4)
            return false;
    }
    return true;
}

// Reinstalls French rather than the lookup that was active before, so nested guards do not restore
// an outer language.
LanguageTexts::InUse::~InUse() { platform::UseSuiteFrenchTexts(platform::ProgramFolder()); }

// Keep the returned guard in a named variable: a discarded one is destroyed at the end of the
// statement, which brings French back at once.
LanguageTexts::InUse LanguageTexts::Use() const
{
    // The lookup carries its own copy of the map and so does not depend on this object's lifetime.
    const std::map<int, std::string> texts = byId_;
    platform::SetMessageTextLookup([texts](int id) {
        const auto it = texts.find(id);
        return it != texts.end() ? it->second : "#Error ID = " + std::to_string(id);
    });
    return {};
}

}  // namespace corvex::test
