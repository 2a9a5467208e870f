#pragma once
// Reading a deck with a message that says what was being read and where it failed.

#include "engines/io/FormattedInput.h"
#include "engines/io/RecordSource.h"

#include <string>
#include <vector>

namespace piles {

class EngineDeck {
public:
    // French = true words the messages for the French listings, else in English.
    EngineDeck(engines::io::RecordSource& source, bool french) : source_(source), french_(french) {}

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
    // True when nothing but blank records is left.
    bool only_blank_left() const;

    const std::string& error() const { return error_; }
    int line() const { return source_.LineNumber(); }

private:
    bool fail(const engines::io::ReadStatus& status, const char* what);

    engines::io::RecordSource& source_;
    bool french_;
    std::string error_;
};

}  // namespace piles
