#pragma once
// Walks a format item by item for the readers and writers: expands repeat counts and groups
// and restarts from the reversion point when asked. Internal to engines/io.
#include <vector>

#include "engines/io/Format.h"

namespace engines::io {

class FormatCursor {
public:
    explicit FormatCursor(const Format& format) : format_(format) {}

    // The next item to carry out; a data item or "/" with a repeat count r comes r times.
    // nullptr at the end of the format.
    const FormatItem* Next();
    // Goes on from the reversion point (the caller starts the new record).
    void Revert();

private:
    struct Level {
        std::size_t open;
        int left;
    };
    // Open groups, innermost last: a few levels in place (no allocation for a record), deeper
    // nesting in the vector.
    void Push(Level level);
    Level& Back() { return depth_ <= kInline ? inline_[depth_ - 1] : deeper_.back(); }
    void Pop();

    static constexpr std::size_t kInline = 8;
    const Format& format_;
    std::size_t index_ = 0;
    std::size_t current_ = 0;
    int pending_ = 0;
    std::size_t depth_ = 0;
    Level inline_[kInline];
    std::vector<Level> deeper_;
};

// The record position (from 0) after a tab item, for the readers and writers alike: Tn goes to column n,
// TLn n columns back, never before the first column.
std::size_t TabPosition(const FormatItem& item, std::size_t pos);

}  // namespace engines::io
