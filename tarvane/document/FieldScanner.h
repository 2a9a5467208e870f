#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the numbers of one data line of a project file: blank-separated fields in the C locale's
// notation ("%d", "%lf" and "%x" as the C library writes them). A field is read only when it is a
// number as a whole; once the line has no more fields, every later variable keeps its value, so a
// short line keeps the defaults of the fields it lacks.
//
//   FieldScanner fields(line);
//   fields.Double(depth); fields.Double(pl); fields.Int(flag);
//
// A field that is there but is not wholly a number ("0.8000§7.0", "1.5" for an integer, "1,5"),
// or that spells a value that is not finite ("nan", "inf", Windows' "1.#INF", "1e999"), lies beyond
// +-1e100 or beyond the integer's range, is refused: its variable keeps its value, the fields after
// it are read, and HadBadNumber() tells the caller, who reports the line as damaged, naming each
// such field by its place on the line (counted from 1) and the text it held (BadFields; BadField and
// BadText give the first).
class FieldScanner {
public:
    explicit FieldScanner(const std::string& line) : position_(line.c_str()) {}

    bool Int(int& value);
    bool Double(double& value);
    bool Hex(std::uint32_t& value);
    bool Bool(bool& value); // an integer field, true when not 0

    int FieldsRead() const { return read_; }
    bool Stopped() const { return stopped_; }
    bool HadBadNumber() const { return badNumber_; }
    struct Bad {
        int field = 0;
        std::string text;
    };
    const std::vector<Bad>& BadFields() const { return bad_; }
    int BadField() const { return bad_.empty() ? 0 : bad_.front().field; }
    const std::string& BadText() const { return bad_.empty() ? noText_ : bad_.front().text; }
    // The last field met, read or refused, as the line holds it, and its place on the line (from 1; 0
    // before the first). Valid while the line is.
    std::string_view LastField() const { return {lastFirst_, static_cast<std::size_t>(lastLast_ - lastFirst_)}; }
    int LastPlace() const { return fields_; }

    // Largest magnitude a real field may have.
    static constexpr double kLargest = 1e100;

private:
    // The next field [first, last), or false at the end of the line.
    bool NextField(const char*& first, const char*& last);
    bool Refuse(const char* first, const char* last);

    const char* position_;
    int read_ = 0;
    bool stopped_ = false;
    bool badNumber_ = false;
    int fields_ = 0; // fields met so far, read or refused
    std::vector<Bad> bad_;
    std::string noText_;
    const char* lastFirst_ = "";
    const char* lastLast_ = lastFirst_;
};
