#pragma once
// Helpers of the Corvex tests: a scratch folder, sample problems of the three modes, and the
// folder of the built engines.

#include <filesystem>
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

std::vector<std::string> Lines(const std::string& text);
std::vector<std::string> Words(const std::string& line);

}  // namespace corvex::test
