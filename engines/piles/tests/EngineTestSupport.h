#pragma once
// Helpers of the engine tests: running an engine on a deck held in memory, reading numbers
// back from listing columns, and a scratch folder for the process tests.

#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace piles::test {

struct EngineRunResult {
    int status = -1;
    std::vector<std::string> listing;
    std::vector<std::string> second;
    std::vector<std::string> third;
};

// The blank-separated words of a line.
std::vector<std::string> words(std::string_view line);
// The number in columns first..last (1-based, inclusive) of a line.
double number_at(std::string_view line, int first, int last);
// The numbers of a line, every word read as a number.
std::vector<double> numbers(std::string_view line);
// Index of the first line at or after `from` that contains `text`; -1 when none.
int find_line(const std::vector<std::string>& lines, std::string_view text, int from = 0);
int count_lines(const std::vector<std::string>& lines, std::string_view text);

// A fresh folder under the system's temporary folder, removed at the end of the test.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    std::vector<std::string> lines(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Runs the program `name` from the test binary's folder in `folder`; returns its exit code
// (-1 when it did not end by itself).
int run_program(const std::string& name, const std::filesystem::path& folder);

}  // namespace piles::test
