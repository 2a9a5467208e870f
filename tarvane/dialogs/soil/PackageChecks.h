#pragma once
// Checks of a workbook package before liborcus reads it, for what liborcus does not survive.
//
// CharacterReferences: the numeric character references of an XML part, read piece by piece as it
// is inflated. Each "&#...;" must be decimal digits, or "x" and hexadecimal digits, naming a
// character XML allows (#x9, #xA, #xD, #x20-#xD7FF, #xE000-#xFFFD, #x10000-#x10FFFF). A part with
// any other is not well-formed, and liborcus ends the program on some of them ("&#x110000;",
// "&#xZZ;"). Comments and CDATA sections are not read for references.
//
//   CharacterReferences refs;
//   while (read(chunk)) if (!refs.Feed(chunk)) return TableError::Damaged;
//   if (!refs.Whole()) return TableError::Damaged;
//
// CentralDirectoryEntries: the parts a package's central directory really lists. liborcus reads
// them from where the end record says the directory starts, whatever count the record gives, while
// libzip believes the count: a package whose count differs would show liborcus parts that were
// never checked.

#include <cstdint>
#include <string>
#include <string_view>

class CharacterReferences {
public:
    // False from the first reference that names no character on.
    bool Feed(std::string_view piece);
    // True when every reference read so far names a character and none is left open.
    bool Whole() const;

private:
    enum class State { Text, Markup, Comment, CData, Ampersand, Hash, HexStart, Hex, Decimal };
    bool Step(char c);
    bool Close();

    State state_ = State::Text;
    std::string markup_;   // "<!" ... while it may still open a comment or a CDATA section
    std::string closing_;  // the last characters of a comment or CDATA section
    std::uint32_t value_ = 0;
    bool bad_ = false;
};

// The entries of the central directory that the last end-of-central-directory record points to,
// counted record by record; -1 when there is no such record or the package is a ZIP64 one (its
// record gives no offset), and the count the record gives when that is what it holds.
struct CentralDirectoryCount {
    long long listed = -1;  // the count the end record gives
    long long found = -1;   // the records found from its offset on
};
CentralDirectoryCount CentralDirectoryEntries(std::string_view package);
