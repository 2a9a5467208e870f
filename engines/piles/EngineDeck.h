#pragma once
// Reading a deck with a message that says what was being read and where it failed.

#include "engines/io/FormattedInput.h"
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace piles {

class EngineDeck {
public:
    // French = true words the messages for the French listings, else in English. A record that
    // holds values a read does not take (past the values it takes, or outside its columns) is
    // said in `listing`, where the reading has got to, and the run goes on.
    EngineDeck(engines::io::RecordSource& source, bool french, engines::io::RecordSink& listing)
        : source_(source), french_(french), listing_(listing) {}

    // Free-form read of the targets; false and error() on failure.
    bool list(const std::vector<engines::io::InputTarget>& targets, const char* what);
    bool list(engines::io::InputList targets, const char* what) { return list(engines::io::Flatten(targets), what); }
    // Fixed-column read by a format.
    bool formatted(const engines::io::Format& format, const std::vector<engines::io::InputTarget>& targets,
                   const char* what);
    bool formatted(const engines::io::Format& format, engines::io::InputList targets, const char* what) {
        return formatted(format, engines::io::Flatten(targets), what);
    }
    // The next record as it stands; false at the end of the deck (no error).
    bool record(std::string& text);
    // Says in the listing what the record last read holds past its first `columns` characters,
    // when a read of the record as it stands takes no more of it (a title of fixed width).
    void note_past(std::string_view record, std::size_t columns, const char* what);
    // True when nothing but blank records is left.
    bool only_blank_left() const;

    const std::string& error() const { return error_; }
    int line() const { return source_.LineNumber(); }

private:
    bool fail(const engines::io::ReadStatus& status, const char* what);
    // Says in the listing what a read that went well left unread.
    void note_unread(const engines::io::ReadStatus& status, const char* what);

    engines::io::RecordSource& source_;
    bool french_;
    engines::io::RecordSink& listing_;
    std::string error_;
};

}  // namespace piles
