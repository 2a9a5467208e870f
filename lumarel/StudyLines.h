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

// Reads the next line and its `count` numbers, separated by blanks, into the targets in order
// (`format`, "%lf %d", says what they are, as the targets' types do). A line is read only when it
// holds exactly its numbers, each whole, decimal and finite: "9e", "0x10", "8.5" for an integer,
// "8 9" for one number are refused. False (with the reason, naming the line, the field and the text
// read) otherwise, or when the line is missing.
template <typename... Args>
bool ScanLine(StudyLines& in, int count, const char* format, Args*... args);

}  // namespace lumarel

#include "platform/core/NumberText.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace lumarel {

// True when every real scanned is finite: "nan", "inf" and a number beyond the type's range
// ("1e999") are scanned by the C library as values no computation can use (the engine's results file).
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

// The blank-separated fields of a line.
inline std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    const char* blanks = " \t\r";
    for (std::size_t at = line.find_first_not_of(blanks); at != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(blanks, at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = line.find_first_not_of(blanks, end);
    }
    return fields;
}

template <typename... Args>
bool ScanLine(StudyLines& in, int count, const char* format, Args*... args) {
    static_assert(sizeof...(Args) > 0);
    assert(count == static_cast<int>(sizeof...(Args)) && format != nullptr);
    (void)format;
    std::string line;
    if (!in.Next(line)) {
        in.Fail("fin de fichier inattendue après la ligne " + std::to_string(in.LineNumber()));
        return false;
    }
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != sizeof...(Args)) {
        in.Fail("ligne " + std::to_string(in.LineNumber()) + " illisible : " + std::to_string(count) +
                " nombre(s) attendu(s), " + std::to_string(fields.size()) + " lu(s) : \"" + line + "\"");
        return false;
    }
    std::size_t index = 0;
    bool ok = true;
    auto read = [&](auto* arg) {
        if (!ok) return;
        using T = std::remove_pointer_t<decltype(arg)>;
        const std::string_view field = fields[index++];
        if constexpr (std::is_same_v<T, int>) ok = platform::ParseInt(field, *arg);
        else if constexpr (std::is_same_v<T, double>) ok = platform::ParseDouble(field, *arg);
        else if constexpr (std::is_same_v<T, float>) ok = platform::ParseFloat(field, *arg);
        else static_assert(sizeof(T) == 0, "a study line holds integers and reals");
        if (!ok) {
            in.Fail("ligne " + std::to_string(in.LineNumber()) + ", champ " + std::to_string(index) + " : \"" +
                    std::string(field) + "\" n'est pas " +
                    (std::is_same_v<T, int> ? "un nombre entier" : "un nombre décimal fini") + " (ligne \"" + line + "\")");
        }
    };
    (read(args), ...);
    return ok;
}

}  // namespace lumarel
