#pragma once
// A record format of the classic edit descriptors, parsed once and then used to read cards
// (FormattedInput.h) or to write listing lines (FormattedOutput.h).
//
// Accepted text, with or without the enclosing parentheses, items separated by commas
// (a comma is optional around "/", ":" and after a scale factor "kP"):
//
//   Iw  Iw.m          integer
//   Fw.d              fixed-point real
//   Ew.d  Ew.dEe      real with exponent (0.ddd E+ee); Dw.d the same with the letter D
//   ENw.d  ESw.d      engineering and scientific forms (output; on input they read as F)
//   Gw.d  Gw.dEe      general: fixed or exponent form by magnitude
//   Aw  A             characters
//   nX  TRn  TLn  Tn  move n columns right, n left, or to column n
//   /  r/             end of record; ":" stops when no value is left
//   kP                scale factor for the rest of the statement (1P, -2P, 0P)
//   BN  BZ            blanks in numeric input fields ignored (default) or read as zeros
//   SP  SS  S         plus sign on output shown or not
//   'text' "text"     literal text (a doubled quote stands for one quote); nHtext too
//   r( ... )          group repeated r times; repeat counts on data descriptors (6D11.3)
//
// A format that runs out while values remain starts a new record and goes on from the
// last top-level group (with its repeat count), or from the start when there is none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engines::io {

enum class EditKind {
    Integer,      // I
    Fixed,        // F
    Exponent,     // E (letter 'E') and D (letter 'D')
    Engineering,  // EN
    Scientific,   // ES
    General,      // G
    Alpha,        // A
    Literal,      // quoted text or Hollerith
    SkipRight,    // nX, TRn
    SkipLeft,     // TLn
    Column,       // Tn
    Slash,        // /
    Colon,        // :
    Scale,        // kP
    BlankNull,    // BN
    BlankZero,    // BZ
    SignPlus,     // SP
    SignDefault,  // SS, S
    GroupOpen,    // r(
    GroupClose,   // )
};

struct FormatItem {
    EditKind kind = EditKind::Literal;
    int repeat = 1;            // data descriptors, groups and "/"
    int width = -1;            // w; -1 for A without a width
    int digits = -1;           // d of Fw.d, Ew.d, ...; m of Iw.m (-1: none)
    int exponentDigits = -1;   // e of Ew.dEe (-1: the default form)
    int value = 0;             // n of nX, Tn, TLn; k of kP
    char letter = 'E';         // exponent letter for Exponent (E or D)
    std::string text;          // Literal
    int match = -1;            // GroupOpen: index of its GroupClose and the reverse
};

class Format {
public:
    // Parses a format written in the code; a malformed literal format is a programming
    // error and ends the program with a message naming it (tests run every format used).
    explicit Format(std::string_view text);

    struct Parsed;
    // Parses a format from outside input: the format, or an error message.
    static Parsed Parse(std::string_view text);

    const std::vector<FormatItem>& Items() const { return items_; }
    // Index of the first item of the last top-level group (its GroupOpen), or 0.
    std::size_t ReversionPoint() const { return reversion_; }
    bool HasDataItems() const { return hasData_; }
    const std::string& Text() const { return text_; }

private:
    Format() = default;
    std::vector<FormatItem> items_;
    std::size_t reversion_ = 0;
    bool hasData_ = false;
    std::string text_;
};

struct Format::Parsed {
    std::optional<Format> format;
    std::string error;
};

// True for the descriptors that take a value (I, F, E, D, EN, ES, G, A).
bool IsDataEdit(EditKind kind);

}  // namespace engines::io
