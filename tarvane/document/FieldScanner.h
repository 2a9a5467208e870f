#pragma once

#include <cstdint>
#include <string>

// Reads the numbers of one data line of a project file the way the C library's sscanf reads them
// with "%d", "%lf" and "%x" in the C locale: blank-separated fields, each conversion skipping the
// blanks before it and taking the longest prefix that forms a number ("1.5" read as an integer gives
// 1 and leaves ".5" to the next field). Once a field cannot be read, it and every later one leave
// their variables as they were, so a short line keeps the defaults of the fields it lacks.
//
//   FieldScanner fields(line);
//   fields.Double(depth); fields.Double(pl); fields.Int(flag);
//
// One difference from sscanf protects the project: a real field spelling a value that is not finite
// ("nan", "inf", "1e999") or beyond +-1e100 is skipped: its variable keeps its value, the fields
// after it are read, and HadBadNumber() tells the caller. An integer beyond the int range is skipped
// the same way.
class FieldScanner {
public:
    explicit FieldScanner(const std::string& line) : text_(line.c_str()), position_(line.c_str()) {}

    bool Int(int& value);
    bool Double(double& value);
    bool Hex(std::uint32_t& value);
    bool Bool(bool& value); // an integer field, true when not 0

    int FieldsRead() const { return read_; }
    bool Stopped() const { return stopped_; }
    bool HadBadNumber() const { return badNumber_; }

    // Largest magnitude a real field may have.
    static constexpr double kLargest = 1e100;

private:
    const char* text_;
    const char* position_;
    int read_ = 0;
    bool stopped_ = false;
    bool badNumber_ = false;
};
