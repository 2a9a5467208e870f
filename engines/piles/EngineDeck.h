#pragma once
// Reading a deck with a message that says what was being read and where it failed: the line, the
// columns of a fixed-column field, and the name of the value.

#include "engines/io/FormattedInput.h"
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"

#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace piles {

// The names of the values of one read, for the messages: one name per target (a few at most), or
// for an array one pattern holding "%d", numbered from `first` ("module du sol de l element %d").
// The texts are the caller's literals.
class FieldNames {
public:
    FieldNames() = default;
    FieldNames(std::initializer_list<const char*> names) {
        assert(names.size() <= kMostNames);
        for (const char* name : names)
            if (count_ < kMostNames)
                names_[count_++] = name;
    }
    static FieldNames Numbered(const char* pattern, int first = 1) {
        FieldNames n;
        n.pattern_ = pattern;
        n.first_ = first;
        return n;
    }
    // The name of value `item` (from 1); empty when none is given.
    std::string Name(int item) const;

private:
    static constexpr std::size_t kMostNames = 8;
    const char* names_[kMostNames] = {};
    std::size_t count_ = 0;
    const char* pattern_ = nullptr;
    int first_ = 1;
};

class EngineDeck {
public:
    // French = true words the messages for the French listings, else in English. A record that
    // holds values a read does not take (past the values it takes, or outside its columns) is
    // said in `listing`, where the reading has got to, and the run goes on. Free-form, a value the
    // deck does not give (a null or a "/" before it) is refused: no free-form record of the pile
    // engines has a value that may be left out. Fixed columns, a blank field, or one past the end
    // of a short line, reads 0 as the card format says; the engine refuses a 0 where it has no
    // meaning, blank or typed alike.
    EngineDeck(engines::io::RecordSource& source, bool french, engines::io::RecordSink& listing)
        : source_(source), french_(french), listing_(listing) {}

    // Free-form read of the targets; false and error() on failure.
    bool list(const std::vector<engines::io::InputTarget>& targets, const char* what, const FieldNames& names);
    bool list(engines::io::InputList targets, const char* what, const FieldNames& names) {
        return list(engines::io::Flatten(targets), what, names);
    }
    // Fixed-column read by a format.
    bool formatted(const engines::io::Format& format, const std::vector<engines::io::InputTarget>& targets,
                   const char* what, const FieldNames& names);
    bool formatted(const engines::io::Format& format, engines::io::InputList targets, const char* what,
                   const FieldNames& names) {
        return formatted(format, engines::io::Flatten(targets), what, names);
    }
    // The next record as it stands; false at the end of the deck (no error).
    bool record(std::string& text);
    // Says in the listing what the record last read holds past its first `columns` characters,
    // when a read of the record as it stands takes no more of it (a title of fixed width).
    void note_past(std::string_view record, std::size_t columns, const char* what);
    // True when nothing but records that hold nothing is left: blanks, tabs, carriage returns, the
    // end-of-file mark of old editors (engines::io::HoldsNothing, the rule of every engine).
    bool only_blank_left() const;
    // At the start of a run: false and error() when the deck holds no record but blank ones.
    bool not_empty();
    // After the last record the engine reads: false and error() naming the first line left that is
    // not blank and its text (records out of step leave the end of the deck unread).
    bool at_end();

    const std::string& error() const { return error_; }
    int line() const { return source_.LineNumber(); }
    // The line (from 1) of value `item` (from 1) of the last free-form read.
    int value_line(int item) const {
        return item >= 1 && item <= static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(item) - 1]
                                                                     : line();
    }

private:
    bool fail(const engines::io::ReadStatus& status, const char* what, const FieldNames& names);
    // A read that went well: false and error() when it left a value without one, else true after
    // saying in the listing what it left unread.
    bool check(const engines::io::ReadStatus& status, const char* what, const FieldNames& names);

    engines::io::RecordSource& source_;
    bool french_;
    engines::io::RecordSink& listing_;
    std::string error_;
    std::vector<int> lines_;
};

}  // namespace piles
