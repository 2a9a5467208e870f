#pragma once
// The records (lines) of an input file, read one after the other by the formatted and
// free-form readers. A line ends at LF; the CRs before it are dropped, so decks written on
// Windows (CR LF) and decks converted so twice (CR CR LF) read the same. The last line counts
// even without its line end. The end-of-file mark (0x1A) that old editors put after the last line
// ends the input (platform::EndOfTextBeforeMark): it is no character of the last record, and a
// record of the mark alone after the last one is none.
#include <optional>
#include <string>
#include <string_view>

namespace engines::io {

class RecordSource {
public:
    explicit RecordSource(std::string content) : text_(std::move(content)), end_(EndOfRecords(text_)) {}
    // The records of text that the caller keeps, unchanged, for as long as they are read: no copy
    // (a run of the engine in the main program reads its deck from the caller's string).
    static RecordSource Over(std::string_view content)
    {
        RecordSource source{std::string()};
        source.external_ = content;
        source.isExternal_ = true;
        source.end_ = EndOfRecords(content);
        return source;
    }

    // Reads a whole file (read-only); nullopt and a message when it cannot be read.
    static std::optional<RecordSource> FromFile(const std::string& path, std::string& error);

    // The next record, or false at the end of the input.
    bool Next(std::string_view& record);
    bool AtEnd() const { return pos_ >= Content().size(); }
    // Number (from 1) of the record last returned by Next; 0 before the first.
    int LineNumber() const { return line_; }
    // Where the next record starts, to come back to it (a reader that tries a quick way first).
    struct Position {
        std::size_t offset = 0;
        int line = 0;
    };
    Position Tell() const { return {pos_, line_}; }
    void Seek(Position at)
    {
        pos_ = at.offset;
        line_ = at.line;
    }
    // True when every record after the one last read holds nothing (HoldsNothing, below): the
    // input has ended but for empty lines. The source stays where it was.
    bool NothingLeft() const;
    // Back to the first record.
    void Rewind()
    {
        pos_ = 0;
        line_ = 0;
    }
    // True when the input's lines end in CR alone (an old Mac OS editor's file), which the records
    // do not end at: the whole input reads as one record. Each engine refuses such an input, saying so.
    bool LinesEndInCrAlone() const;

private:
    // The text before the end-of-file mark.
    std::string_view Content() const { return (isExternal_ ? external_ : std::string_view(text_)).substr(0, end_); }
    static std::size_t EndOfRecords(std::string_view text);

    std::string text_;
    std::size_t end_ = 0;
    std::string_view external_;
    bool isExternal_ = false;
    std::size_t pos_ = 0;
    int line_ = 0;
};

// A record that holds nothing but blanks, tabs, carriage returns and the end-of-file mark (0x1A)
// that old editors put after the last line: an empty line to every engine. A deck ends where
// nothing but such records is left; what an engine does with one among its records is its own.
bool HoldsNothing(std::string_view record);

// True when the two texts hold the same records, the records an engine reads from them: texts that
// differ only in CRs before a line end, or in the line end after their last record.
bool SameRecords(std::string_view a, std::string_view b);

}  // namespace engines::io
