#pragma once
// The lines of a study file as its section readers consume them, and the failure they report.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engines/io/RecordSource.h"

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
    // True when every line after the one last returned holds nothing but blanks, tabs, CRs or the
    // end-of-file mark of old editors (engines::io::HoldsNothing, the engines' rule).
    bool RestHoldsNothing() const {
        return std::all_of(lines_.begin() + static_cast<std::ptrdiff_t>(next_), lines_.end(),
                           [](const std::string& l) { return engines::io::HoldsNothing(l); });
    }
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
#include "platform/core/VisibleText.h"

#include <algorithm>
#include <cassert>
#include <string_view>
#include <type_traits>

namespace lumarel {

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

// Reads the line's numbers into the targets in order, each field whole, decimal and finite, and
// exactly as many fields as targets: empty when read, else why not ("2 nombre(s) attendu(s), 3
// lu(s)", "champ 2 : "9e" n'est pas un nombre décimal fini").
template <typename... Args>
std::string ReadNumbers(std::string_view line, Args*... args) {
    static_assert(sizeof...(Args) > 0);
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != sizeof...(Args))
        return std::to_string(sizeof...(Args)) + " nombre(s) attendu(s), " + std::to_string(fields.size()) + " lu(s)";
    std::size_t index = 0;
    std::string why;
    auto read = [&](auto* arg) {
        if (!why.empty()) return;
        using T = std::remove_pointer_t<decltype(arg)>;
        const std::string_view field = fields[index++];
        bool ok = false;
        if constexpr (std::is_same_v<T, int>) ok = platform::ParseInt(field, *arg);
        else if constexpr (std::is_same_v<T, double>) ok = platform::ParseDouble(field, *arg);
        else if constexpr (std::is_same_v<T, float>) ok = platform::ParseFloat(field, *arg);
        else static_assert(sizeof(T) == 0, "a line holds integers and reals");
        if (!ok) {
            why = "champ " + std::to_string(index) + " : \"" + platform::VisibleText(field) + "\" n'est pas " +
                  (std::is_same_v<T, int> ? "un nombre entier" : "un nombre décimal fini");
        }
    };
    (read(args), ...);
    return why;
}

template <typename... Args>
bool ScanLine(StudyLines& in, int count, const char* format, Args*... args) {
    assert(count == static_cast<int>(sizeof...(Args)) && format != nullptr);
    (void)count;
    (void)format;
    std::string line;
    if (!in.Next(line)) {
        in.Fail("fin de fichier inattendue après la ligne " + std::to_string(in.LineNumber()));
        return false;
    }
    const std::string why = ReadNumbers(line, args...);
    if (why.empty()) return true;
    const std::string number = std::to_string(in.LineNumber());
    if (why.rfind("champ ", 0) == 0) in.Fail("ligne " + number + ", " + why + " (ligne \"" + platform::VisibleText(line) + "\")");
    else in.Fail("ligne " + number + " illisible : " + why + " : \"" + platform::VisibleText(line) + "\"");
    return false;
}

}  // namespace lumarel
