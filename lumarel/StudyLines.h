#pragma once
// The lines of a study file as its section readers consume them, and the failure they report.

#include <cstddef>
#include <string>
#include <vector>

namespace lumarel {

class StudyLines {
public:
    explicit StudyLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // The next line; false at the end of the file (the reader that needed it has failed).
    bool Next(std::string& line) {
        if (next_ >= lines_.size()) return false;
        line = lines_[next_++];
        return true;
    }
    bool AtEnd() const { return next_ >= lines_.size(); }
    // 1-based number of the line last returned.
    std::size_t LineNumber() const { return next_; }

    // Why the read stopped, for the message of the open; set by the first reader that fails.
    void Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }
    const std::string& Error() const { return error_; }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::string error_;
};

// Reads the next line and scans `count` fields from it; false (with the reason recorded) when the
// line is missing or holds fewer fields.
template <typename... Args>
bool ScanLine(StudyLines& in, int count, const char* format, Args*... args);

}  // namespace lumarel

#include "platform/core/NumberText.h"

#include <cmath>
#include <type_traits>

namespace lumarel {

// True when every real scanned is finite: "nan", "inf" and a number beyond the type's range
// ("1e999") are scanned by the C library as values no computation can use.
template <typename... Args>
bool AllFinite(int scanned, Args*... args) {
    int index = 0;
    bool finite = true;
    auto check = [&](auto* arg) {
        using T = std::remove_pointer_t<decltype(arg)>;
        if constexpr (std::is_floating_point_v<T>)
            if (index < scanned && !std::isfinite(*arg)) finite = false;
        ++index;
    };
    (check(args), ...);
    return finite;
}

template <typename... Args>
bool ScanLine(StudyLines& in, int count, const char* format, Args*... args) {
    std::string line;
    if (!in.Next(line)) {
        in.Fail("fin de fichier inattendue après la ligne " + std::to_string(in.LineNumber()));
        return false;
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int read = platform::StringScanf(line.c_str(), format, args...);
#pragma GCC diagnostic pop
    if (read < count) {
        in.Fail("ligne " + std::to_string(in.LineNumber()) + " illisible : \"" + line + "\"");
        return false;
    }
    if (!AllFinite(read, args...)) {
        in.Fail("ligne " + std::to_string(in.LineNumber()) + " : nombre non fini ou hors limites : \"" + line + "\"");
        return false;
    }
    return true;
}

}  // namespace lumarel
