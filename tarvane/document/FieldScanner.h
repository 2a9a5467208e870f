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
//   fields.Double(depth); fields.Double(pl); fields.OptionalFromHere(); fields.Int(flag);
//
// The calls name every field the file's version writes on the line, in order (Skip for one that is
// written and not taken), so that the reader can tell a line that lacks fields (Held below Required)
// or holds more than its version writes (Rest). The fields asked for after OptionalFromHere are
// trailing fields that files of older versions may not hold: they keep their defaults unsaid.
//
// A field that is there but is not wholly a number ("0.8000§7.0", "1.5" for an integer, "1,5"),
// or that spells a value that is not finite ("nan", "inf", Windows' "1.#INF", "1e999"), lies beyond
// +-1e100 or beyond the integer's range, is refused: its variable keeps its value, the fields after
// it are read, and BadFields() names each such field to the caller, who reports the line as damaged:
// its place on the line (counted from 1), the text it held and whether that text is a number beyond
// what the field takes rather than no number. A real below the smallest a double holds ("1e-400")
// reads as the C library reads it: 0.
//
// The project reader and Corvex's import of the old projects read their lines with it.
class FieldScanner {
public:
    explicit FieldScanner(const std::string& line) : position_(line.c_str()) {}

    bool Int(int& value);
    bool Double(double& value);
    bool Hex(std::uint32_t& value);
    bool Bool(bool& value); // an integer field, true when not 0
    // A field of the line that the version writes and the reader does not take: passed over, whatever
    // it holds. False when the line has no more fields.
    bool Skip();
    // The fields asked for from here on may be missing from the line.
    void OptionalFromHere()
    {
        if (required_ < 0)
            required_ = asked_;
    }

    // Fields asked for so far (read, refused, passed over or missing).
    int Asked() const { return asked_; }
    // Fields the line must hold: those asked for before OptionalFromHere, else all of them.
    int Required() const { return required_ < 0 ? asked_ : required_; }
    // Fields the line held among those asked for.
    int Held() const { return fields_; }
    // The fields the line holds after those asked for: their number, and the first of them in `first`
    // (valid while the line is).
    int Rest(std::string_view& first) const;

    struct Bad {
        int field = 0;
        std::string text;
        bool beyond = false; // a number, but not finite or beyond what the field takes
    };
    const std::vector<Bad>& BadFields() const { return bad_; }
    // The last field met, read or refused, as the line holds it, and its place on the line (from 1; 0
    // before the first). Valid while the line is.
    std::string_view LastField() const { return {lastFirst_, static_cast<std::size_t>(lastLast_ - lastFirst_)}; }
    int LastPlace() const { return fields_; }

private:
    // Largest magnitude a real field may have.
    static constexpr double kLargest = 1e100;

    // The next field [first, last), or false at the end of the line.
    bool NextField(const char*& first, const char*& last);
    bool Refuse(const char* first, const char* last, bool beyond);

    const char* position_;
    int asked_ = 0;
    int required_ = -1; // -1: every field asked for
    bool stopped_ = false;
    int fields_ = 0; // fields met so far, read or refused
    std::vector<Bad> bad_;
    const char* lastFirst_ = "";
    const char* lastLast_ = lastFirst_;
};
