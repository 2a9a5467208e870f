#pragma once
// Line-oriented text files in the encodings of the suite's files.
//
// Reading: LineReader returns one line at a time as UTF-8, without its line end. A line ends
// at LF; the CRs that end it, just before the LF (CR LF, CR CR LF of a file converted twice) or
// last in the file, are dropped too, any other CR stays in the line (a last odd byte of UTF-16 is a unit cut short, not a CR's). The
// last line counts even without a line end; an empty file has no line. Lines have no length
// limit. A byte-order mark of the file's encoding at its start is skipped (and reported by
// HadByteOrderMark), so UTF-16 files read the same with or without one. The end-of-file mark of
// old editors (EndOfTextBeforeMark) ends the file: it is no character of the last line, and a
// last line that holds only the mark is no line. A file whose lines end in CR alone reads as one
// line; LinesEndInCrAlone says so, for the caller to read it otherwise or to say why it refuses it.
//
//   platform::LineReader reader;
//   if (!reader.Open(path, platform::TextEncoding::Utf16Le)) return fail(reader.Error());
//   for (std::string line; reader.ReadLine(line);) { ... }
//   if (reader.Failed()) return fail(reader.Error());   // a read error, not the end of the file
//
// Writing: LineWriter converts UTF-8 text to the file's encoding and saves through an
// AtomicFileWriter: nothing reaches the target until Commit, which reports any failure.
//
//   platform::LineWriter writer;
//   writer.Open(path, {platform::TextEncoding::Utf16Le, /*byteOrderMark=*/false, platform::LineEnd::Lf});
//   writer.Write("Tarvane V1.4.8\n");     // as is: a "\n" in the text is written as a bare LF
//   writer.WriteLine("#MODULE");           // text followed by the format's line end
//   if (!writer.Commit()) report(writer.Error());  // the old file is intact
//
// The formats the suite's files use:
//   project file          UTF-16 LE, no byte-order mark, LF
//   language files        UTF-16 LE with byte-order mark, CR LF
//   CSV export            UTF-8 with byte-order mark, CR LF
//   8-bit settings, decks Windows-1252, no mark, LF or CR LF as each file says

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextEncoding.h"

namespace platform {

enum class LineEnd {
    CrLf,
    Lf,
};

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false; // written at the start (UTF-8: EF BB BF, UTF-16 LE: FF FE; none for 8-bit)
    LineEnd lineEnd = LineEnd::CrLf;
};

class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens a file; false (with Error()) when it cannot be opened or is not a regular file (a
    // folder, a FIFO, a device: see OpenRegularFile).
    bool Open(const std::filesystem::path& path, TextEncoding encoding);
    // Reads lines from bytes held in memory (a file already read, a test fixture).
    void OpenBytes(std::string bytes, TextEncoding encoding);
    void Close();

    // The next line, converted to UTF-8 (ill-formed input becomes U+FFFD). False at the end of
    // the file or on a read error (then Failed() is true); `line` is then empty.
    bool ReadLine(std::string& line);

    // Goes back to the start of the file (before its byte-order mark) to read it again,
    // possibly in another encoding.
    bool Rewind(TextEncoding encoding);

    bool IsOpen() const { return bool(file_) || inMemory_; }
    bool HadByteOrderMark() const { return hadByteOrderMark_; }
    // True once the first line was read, when it is the whole file and holds a CR: a file whose
    // lines end in CR alone (see LinesEndInCrAlone).
    bool LinesEndInCrAlone() const { return crAlone_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    TextEncoding Encoding() const { return encoding_; }

private:
    bool Fill();
    void SkipByteOrderMark();
    // Whether nothing but end-of-file marks, line ends, blanks and tabs follows `offset` (from
    // position_) to the end of the file, read on as far as needed.
    bool OnlyMarksAndLineEndsFrom(std::size_t offset);

    std::filesystem::path path_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::string buffer_;
    std::string decoded_; // a UTF-16 line's conversion, before it is copied to the caller's line
    std::size_t position_ = 0;
    std::string error_;
    FileDescriptor file_;
    bool inMemory_ = false;
    bool endOfFile_ = false;
    bool hadByteOrderMark_ = false;
    bool started_ = false;
    bool crAlone_ = false;
    bool anyLine_ = false; // a line was returned since the start
};

class LineWriter {
public:
    LineWriter() = default;
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Starts the file (writes the byte-order mark when the format asks for one).
    bool Open(const std::filesystem::path& target, const TextFileFormat& format);

    // Writes UTF-8 text converted to the file's encoding, with no line end added; a "\n" in
    // the text is written as a bare LF whatever the format's line end.
    bool Write(std::string_view text);
    // Writes the text and the format's line end.
    bool WriteLine(std::string_view text);

    // Replaces the target with what was written; false (old file intact, Error() set) on failure.
    bool Commit();
    // Abandons the write (also done by the destructor when Commit was not called).
    void Discard() { file_.Discard(); }

    bool Failed() const { return file_.Failed(); }
    const std::string& Error() const { return file_.Error(); }
    // The system's error number of the failure (0 when none is known).
    int ErrorNumber() const { return file_.ErrorNumber(); }
    // Characters that the 8-bit code page could not hold and that were written as '?'.
    std::size_t ReplacedCharacters() const { return replaced_; }

private:
    AtomicFileWriter file_;
    TextFileFormat format_;
    std::size_t replaced_ = 0;
};

// The end-of-file mark (0x1A, Ctrl-Z) that MS-DOS editors put after a file's last line, on that
// line itself when it has no line end, or alone on a line of its own: the file ends there, and the
// mark is never a character of a name or a value. Where the text ends: before the first mark of
// the marks, CRs, LFs, blanks and tabs that end it, when there is a mark among them; else its size
// (a mark that text follows is a character). In UTF-16 (little-endian, `encoding`) the characters
// are code units.
std::size_t EndOfTextBeforeMark(std::string_view bytes, TextEncoding encoding = TextEncoding::Utf8);

// True when the text's lines end in CR alone (the files of the old Mac OS editors): it holds no LF
// before its end-of-file mark, and a CR that more than CRs follow. Every reader of the suite ends a
// line at LF only, so such a file reads as one line: its reader reads it otherwise, or refuses it
// saying why (the programs: platform::kCrAloneFileText).
bool LinesEndInCrAlone(std::string_view bytes, TextEncoding encoding = TextEncoding::Utf8);

// 8-bit or UTF-8 text whose lines end in CR alone, those CRs made LFs; any other text as it is. For
// the reader of a small file of the program's own (settings, options) that an old Mac OS editor may
// have saved, whose values hold no CR: it reads such a file as its lines rather than lose it.
std::string CrAloneLineEndsAsLf(std::string text);

// Bytes of UTF-8 text in an encoding (no byte-order mark, no line-end translation).
std::string EncodeText(std::string_view utf8, TextEncoding encoding, std::size_t* replaced = nullptr);

// Every line of a file (see LineReader). False with the reason in `error` when the file cannot
// be opened or read.
bool ReadTextLines(const std::filesystem::path& path, TextEncoding encoding, std::vector<std::string>& lines,
                   std::string* error = nullptr);

// Writes every line followed by the format's line end, atomically. False with the reason in
// `error` on failure, the old file then intact.
bool WriteTextLines(const std::filesystem::path& target, const std::vector<std::string>& lines,
                    const TextFileFormat& format, std::string* error = nullptr);

} // namespace platform
