/*
 * Splits listing lines into words and numbers, searches lists of lines, and gives process tests a
 * folder of their own and a way to start a program in it. Text that does not parse as a number
 * becomes -1e300, so a comparison with an ordinary expected value fails where a 0 might pass. A
 * process test writes its inputs through ScratchFolder, hands its path to run_program, then reads
 * the results back as whole text or as records.
 */
#include "engines/piles/tests/EngineTestSupport.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"

#include <atomic>
#include <chrono>
#include <sstream>

namespace piles::test {

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\r'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\r')
            ++j;
        // Trailing blanks leave i and j both at the end of the line, so no empty word is added.
        if (j > i)
            out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

double number_at(std::string_view line, int first, int last) {
    // A line that ends inside the field is still read, since substr clips the count: columns
    // 11..20 of a 15-character line give its last five characters.
    if (static_cast<int>(line.size()) < first)
        return -1e300;
    const std::string field(line.substr(first - 1, last - first + 1));
    double v = 0;
    return platform::ParseDouble(field, v) ? v : -1e300;
}

std::vector<double> numbers(std::string_view line) {
    std::vector<double> out;
    for (const std::string& w : words(line)) {
        double v = 0;
        // An unreadable word keeps its place, so the values after it stay at their index.
        out.push_back(platform::ParseDouble(w, v) ? v : -1e300);
    }
    return out;
}

int find_line(const std::vector<std::string>& lines, std::string_view text, int from) {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (lines[i].find(text) != std::string::npos)
            return i;
    return -1;
}

int count_lines(const std::vector<std::string>& lines, std::string_view text) {
    int n = 0;
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos)
            ++n;
    return n;
}

ScratchFolder::ScratchFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter keeps folders of one process apart even when two constructors read the same
    // clock tick.
    path_ = std::filesystem::temp_directory_path() /
            ("piles-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The error code keeps a failed removal from throwing filesystem_error out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::write(const std::string& name, const std::string& text) const {
    platform::WriteFileAtomically(path_ / name, text);
}

std::string ScratchFolder::read(const std::string& name) const {
    std::string bytes;
    if (!platform::ReadFileBytes(path_ / name, bytes))
        return "<missing>";
    return bytes;
}

std::vector<std::string> ScratchFolder::lines(const std::string& name) const {
    std::vector<std::string> out;
    engines::io::RecordSource source(read(name));
    std::string_view r;
    // Records are copied into strings, so the result does not depend on `source`, which ends with
    // this call.
    while (source.Next(r))
        out.emplace_back(r);
    return out;
}

int run_program(const std::string& name, const std::filesystem::path& folder) {
    platform::SystemProcessRunner runner;
    platform::ProcessRequest request;
    request.program = platform::ProgramFolder() / name;
    request.workingDirectory = folder;
    request.standardOutput = folder / "console.txt";
    const platform::ProcessResult r = runner.Run(request, std::chrono::seconds(60));
    return r.status == platform::ProcessResult::Status::Exited ? r.exitCode : -1;
}

}  // namespace piles::test
