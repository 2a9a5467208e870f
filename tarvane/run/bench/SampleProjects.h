#pragma once
// The sample projects with a long sounding, as the process benchmarks compute them: the single pile
// (pieu-pressio.tvx) on pressuremeter points (limit pressure, modulus, category) or static
// penetrometer points (qc, category, Em/qc) every 20/(N-1) m over the sample's 20 m in three layers,
// and the footing (semelle-pressio.tvx) on pressuremeter points every 11/(N-1) m over the sample's
// 11 m; each, when asked, in the probabilistic approach with coefficients of variation on every point.
// The projects are the sample's text with its sections edited (the sample's text is ASCII in
// UTF-16LE), so that everything else stays as the sample has it.
//
//   std::string bytes = sampleprojects::PileProject(sampleprojects::Test::Penetro, 3000, true);
//   std::ofstream(path, std::ios::binary) << bytes;

#include "tarvane/run/bench/ProcessBenchSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#if !defined(TARVANE_EXAMPLES_DIR)
#error "the build names the examples folder"
#endif

namespace sampleprojects {

// The lines of a sample project.
inline std::vector<std::string> SampleLines(const std::string& sample)
{
    const std::string bytes = processbench::FileBytes(std::filesystem::path(TARVANE_EXAMPLES_DIR) / "projects" / sample);
    std::vector<std::string> lines(1);
    for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
        if (bytes[k] == '\n')
            lines.emplace_back();
        else
            lines.back() += bytes[k];
    }
    return lines;
}

inline std::string Utf16Bytes(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const char c : lines[i] + (i + 1 < lines.size() ? "\n" : "")) {
            bytes += c;
            bytes += '\0';
        }
    }
    return bytes;
}

inline std::size_t LineOf(const std::vector<std::string>& lines, const std::string& keyword)
{
    const auto it = std::find(lines.begin(), lines.end(), keyword);
    if (it == lines.end())
        std::abort(); // the sample lost a section the benchmarks edit
    return static_cast<std::size_t>(it - lines.begin());
}

// The line after the section that starts at `first` (the next section's keyword, or the end).
inline std::size_t SectionEnd(const std::vector<std::string>& lines, std::size_t first)
{
    std::size_t end = first + 1;
    while (end < lines.size() && (lines[end].empty() || lines[end][0] != '#'))
        ++end;
    return end;
}

inline std::string Format(const char* format, double a, double b, double c, double d)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

enum class Test { Pressio, Penetro };

// The single-pile sample with a sounding of `points` points of the test kind; a probabilistic run of
// the bearing capacity with coefficients of variation of 10 % and 15 % on every point when asked.
inline std::string PileProject(Test test, int points, bool probabilistic = false)
{
    std::vector<std::string> lines = SampleLines("pieu-pressio.tvx");
    std::vector<std::string> rows;
    for (int k = 0; k < points; ++k) {
        const double z = 20.0 * k / (points - 1);
        const double wiggle = 1.0 + 0.1 * std::sin(3.0 * z);
        const int layer = z < 6.0 ? 0 : z < 14.0 ? 1 : 2;
        if (test == Test::Pressio) {
            const double pl = (layer == 0 ? 0.8 : layer == 1 ? 1.4 : 2.2) * wiggle;
            rows.push_back(Format("%f %f %f %f 0", z, pl, 10.0 * pl, layer == 0 ? 1.0 : 2.0));
        } else {
            const double qc = (layer == 0 ? 2.0 : layer == 1 ? 8.0 : 15.0) * wiggle;
            rows.push_back(Format("%f %f %f %f 0", z, qc, layer == 0 ? 1.0 : 3.0, 5.0));
        }
    }
    std::vector<std::string> block = {"1", std::to_string(points)};
    block.insert(block.end(), rows.begin(), rows.end());
    const std::size_t pressio = LineOf(lines, "#VALPRESSIOPROF");
    if (test == Test::Pressio) {
        const std::size_t count = static_cast<std::size_t>(std::stoi(lines[pressio + 2]));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(pressio + 1),
                    lines.begin() + static_cast<std::ptrdiff_t>(pressio + 3 + count));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pressio + 1), block.begin(), block.end());
    } else {
        // The sample's pressuremeter sounding stays; the penetrometer sounding goes before the section
        // after it, and the project's test is the static penetrometer.
        lines[LineOf(lines, "#ESSAIS") + 1] = "1";
        const std::size_t count = static_cast<std::size_t>(std::stoi(lines[pressio + 2]));
        block.insert(block.begin(), "#VALPENETROPROF");
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pressio + 3 + count), block.begin(), block.end());
    }
    if (probabilistic) {
        lines[LineOf(lines, "#CONFSORTIES") + 1] = "0 0 2 0 30 0"; // probabilistic approach
        lines[LineOf(lines, "#APPRPROBA") + 1] = "0 0.000000 1 0.000000 1 500.000000";
        const std::size_t first = LineOf(lines, "#APPRESSIOPROF");
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                    lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(lines, first)));
        std::vector<std::string> coefficients = {test == Test::Pressio ? "#APPRESSIOPROF" : "#APPENETROPROF", "1",
                                                 std::to_string(points)};
        coefficients.insert(coefficients.end(), static_cast<std::size_t>(points), "10.000000 15.000000");
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), coefficients.begin(), coefficients.end());
    }
    return Utf16Bytes(lines);
}

// The footing sample (two load cases, Fascicule 62, uniform alpha) with a pressuremeter sounding of
// `points` points over its 11 m: limit pressure 0.6 + 0.15 z MPa and modulus ten times it, a wiggle
// of 10 %; in the probabilistic approach with coefficients of variation of 10 % on Pl, 15 % on E and
// 5 % on alpha at every point (2 x 2 points + 1 inputs) when asked. With `alphaByPoint` the sounding
// gives alpha point by point, 0.5 + 0.17 sin 2z (the uniform flag off, as a real sounding has it),
// and each point's alpha is an input of its own (3 x points inputs).
inline std::string FootingProject(int points, bool probabilistic = false, bool alphaByPoint = false)
{
    std::vector<std::string> lines = SampleLines("semelle-pressio.tvx");
    const std::size_t sounding = LineOf(lines, "#VALPRESSIO");
    std::vector<std::string> rows;
    for (int k = 0; k < points; ++k) {
        const double z = 11.0 * k / (points - 1);
        const double pl = (0.6 + 0.15 * z) * (1.0 + 0.1 * std::sin(3.0 * z));
        const double alpha = alphaByPoint ? 0.5 + 0.17 * std::sin(2.0 * z) : 0.5;
        rows.push_back(Format("%f %f %f %f 0", z, pl, 10.0 * pl, alpha));
    }
    if (alphaByPoint)
        lines[sounding + 1] = "0 0.500000";
    // The section's first line (uniform flag and value) stays, or says alpha is by point; its points
    // are replaced.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(sounding + 2),
                lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(lines, sounding)));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sounding + 2), rows.begin(), rows.end());
    if (probabilistic) {
        lines[LineOf(lines, "#CONFSORTIES") + 1] = "0 0 2 0 30 0"; // probabilistic approach
        const std::size_t first = LineOf(lines, "#APPRESSIO");
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first + 1),
                    lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(lines, first)));
        const std::vector<std::string> coefficients(static_cast<std::size_t>(points), "10.000000 15.000000 5.000000");
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first + 1), coefficients.begin(), coefficients.end());
    }
    return Utf16Bytes(lines);
}

} // namespace sampleprojects
