#pragma once

#include <string>

#include "platform/core/TextFile.h"

// The lines of a project file as the sections read them.
//
// A file is UTF-16 little-endian (written by this program and the recent versions) or 8-bit
// Windows-1252 (the first versions): when line 1 read as 8-bit starts with "Tarvane", the file is
// 8-bit, otherwise UTF-16. Every line comes without its line feed, cut at a NUL character (the
// original lines were C strings; LineHadNul says so, for the reader to report the line) and trimmed
// of white space at both ends, so CR LF endings, stray blanks and the end-of-file mark (0x1A) of old
// editors are harmless. Lines have no length
// limit.
class ProjectLineSource {
public:
    explicit ProjectLineSource(std::string bytes);

    // Chooses the encoding from line 1 and returns line 1 read in it, trimmed (empty for an empty
    // file). Call once, before ReadLine.
    std::string ReadHeader();

    // The next line; false at the end of the file, `line` then empty. An empty line returns true.
    bool ReadLine(std::string& line);

    bool IsUtf16() const { return utf16_; }
    // After ReadHeader: the file's lines end in CR alone (platform::LineReader::LinesEndInCrAlone), so
    // that its header was the whole file.
    bool LinesEndInCrAlone() const { return reader_.LinesEndInCrAlone(); }
    // Number of the last line returned, counted from 1 (the header).
    int LineNumber() const { return lineNumber_; }
    // Whether the last line returned was cut at a NUL character (what followed it is not in the line),
    // and the field, counted from 1, from which on nothing is in it: a field the NUL cuts in two is
    // left out whole, for its start alone would be another value.
    bool LineHadNul() const { return lineHadNul_; }
    int NulField() const { return nulField_; }

    // White space (and the end-of-file mark 0x1A) at both ends removed and the text cut at its first NUL.
    static void CleanLine(std::string& line);

private:
    platform::LineReader reader_;
    bool utf16_ = true;
    int lineNumber_ = 0;
    bool lineHadNul_ = false;
    int nulField_ = 0;

    void CutAtNul(std::string& line, std::size_t nul);
};
