#pragma once
// Helpers of the Corvex tests: a scratch folder, sample problems of the three modes, and the
// folder of the built engines.

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "corvex/ProblemRecords.h"

namespace corvex::test {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Folder of module_nembra.orv and its siblings (from the build).
std::filesystem::path EngineFolder();

// The built program, from $CORVEX_PROGRAM.
std::filesystem::path ProgramPath();
// Where pictures of windows and pages go: $CORVEX_SCREENSHOTS, else a temporary folder (made).
std::filesystem::path ScreenshotFolder();

// A uniform bored pile: one section of 10 x 1 m, one base ring of 1 m, uniform soil, four
// increments of 200; the skin-friction limits given per element.
CorvexProblem SampleNembra();
// Four vertical piles at (+-1.5, 0, +-1.5) under a vertical load.
CorvexProblem SampleOstrel();
// A 10 m pile of 0.5 m in kg-cm, 11 stations, soil moving 1 cm at the top.
CorvexProblem SampleCorvex();
// One soil of reaction modulus kh and pressure limit pu along the whole bending pile, without soil
// displacement, sampled at the pile's station spacing.
void OneSoilAlongThePile(CorvexProblem& p, double kh, double pu);

// The texts of one of the suite's language files ("FR.lng", "DE.lng", ...), to tell whether a text a
// window or a sheet shows comes from it: one of its texts, its conversions filled ("fichier : %s"
// shows "fichier : x.car"), or a notation, which holds no word of four letters or more once the
// programs' names and the words of `given` (what the problem itself holds: its title block, its
// file's name) are set aside ("zc = 2B", "λAE/L", "Kh,  kPa/m", "H = 80.00 kN", numbers).
class LanguageTexts {
public:
    explicit LanguageTexts(const std::string& fileName);
    bool Loaded() const { return !texts_.empty(); }
    bool Holds(const std::string& shown, const std::vector<std::string>& given = {}) const;
    // Makes these texts Corvex's text lookup, until the scope of the object returned ends (French again).
    struct InUse {
        ~InUse();
    };
    [[nodiscard]] InUse Use() const;

private:
    std::map<int, std::string> byId_;
    std::set<std::string> texts_;
    std::vector<std::pair<std::string, std::regex>> filled_;  // the text before its first conversion, the whole
};

std::vector<std::string> Lines(const std::string& text);
std::vector<std::string> Words(const std::string& line);

}  // namespace corvex::test
