#pragma once

#include <string>

#include "tarvane/document/ProjectLineSource.h"
#include "tarvane/document/ReadReport.h"

class CProjet;
class FieldScanner;
class CValPressio;
class CValImposees;
class CValOedo;

// The state of one read of a project file, handed to the section readers.
//
// The reader dispatches on keyword lines ("#" and an upper-case word, compared whole); each section
// reads its own lines in one of three ways:
//   - DataLine: the next line of numbers that the section's layout announces. When the file ends, or
//     when the next line is already a keyword line, the line is missing: the section keeps its
//     defaults, the keyword line is kept for the dispatcher, and the report says so.
//   - TextLine: the next line whatever it holds (a title, a formula, a name); empty at the end.
//   - ListLine: the next line of an open list, which ends at a keyword line (kept for the
//     dispatcher) or at the end of the file.
//   - RowLine: the next row of an open list of numbers, as ListLine. An empty line there is no row:
//     read as one, it would repeat the row before it (a short line keeps the values it lacks), so it
//     is passed over and reported, unless only empty lines follow it up to the next keyword or the end
//     of the file: those end the list, and are nothing.
// Counts read from the file go through Count, which checks them against their limit. Every data line,
// once parsed, goes through Check, which reports its fields that are no number, and the fields its
// version writes that it lacks or that it holds beyond them.
class ProjectReader {
public:
    ProjectReader(CProjet& project, ProjectLineSource& source, ReadReport& report, int versionIndex);

    CProjet& Project() { return project_; }
    int Version() const { return version_; }

    bool DataLine(std::string& line);
    bool TextLine(std::string& line);
    bool ListLine(std::string& line);
    bool RowLine(std::string& line);

    // A count line: `fallback` when it holds no integer, 0 (reported) when negative. A count above
    // `limit` is reported and returned as it stands: the caller reads its rows and keeps `limit`.
    int Count(const std::string& line, int fallback, int limit);
    // After a counted block that stopped early (`read` of `announced` rows).
    void RowsMissing(int announced, int read);

    // Reports the fields of the line just read that held numbers the scanner refused, each of them (a
    // second one on the line keeps its value too); then the fields the line lacks of those its version
    // writes (unless a NUL character cut it, which is reported already), or the fields it holds
    // beyond them, which are not read. A line that is missing was reported as such.
    void Check(const FieldScanner& fields);
    // After an empty line of an open list: whether only empty lines follow it up to the next keyword
    // (held for the dispatcher) or the end of the file, which then end the list as nothing. When a
    // line that is not empty follows, it is the next line the list reads, and false is returned; the
    // empty lines before it were among the rows, and are reported from `firstEmpty` (0: from the
    // first of those this call reads).
    bool OnlyEmptyLinesToListEnd(int firstEmpty);
    // A field of the line just read that is not a number: its place on the line and its text.
    void BadField(int field, const std::string& text);
    // `issue` at the current line and section.
    void Issue(ReadIssue issue);
    void Issue(ReadIssue::Kind kind, int value = 0, int limit = 0);
    // An issue found after the last line about a value read earlier, at `line` of `keyword`.
    void IssueAt(ReadIssue::Kind kind, int line, const std::string& keyword, int value);

    // Makes a code read from the file fit its list: `code` when first <= code <= last, else
    // `fallback` with a report.
    int Code(int code, int first, int last, int fallback);

    // The current sounding of a store kind and the current entries of the other lists, as the
    // sections fill them (an index outside its list is brought back to 0, an empty list gets one
    // element).
    CValPressio& CurrentSounding(int kind);
    CValOedo& CurrentOedometricSounding();
    // 0 kind 5, 1 kind 6, 2 rigid inclusions, 3 pile group.
    CValImposees& CurrentImposedList(int list);

    // Dispatcher side.
    bool NextKeywordCandidate(std::string& line);
    void SetKeyword(const std::string& keyword) { keyword_ = keyword; }
    const std::string& Keyword() const { return keyword_; }
    int LineNumber() const { return source_.LineNumber(); }

    // The "#MODULE" value, applied after the last line.
    int module = 0;
    // Where the standard was last read: whether the mode knows it is told once the whole mode is read.
    int standardLine = 0;
    std::string standardKeyword;
    void NoteStandardRead()
    {
        standardLine = LineNumber();
        standardKeyword = keyword_;
    }

private:
    bool Next(std::string& line);
    void Hold(const std::string& line);

    CProjet& project_;
    ProjectLineSource& source_;
    ReadReport& report_;
    int version_;
    std::string keyword_;
    std::string held_;
    bool isHeld_ = false;
    bool ended_ = false;
    // A data line read ahead by OnlyEmptyLinesToListEnd, returned by the next read.
    std::string ahead_;
    bool isAhead_ = false;
    // The last line a section asked for was there (a missing one has been reported as such).
    bool lineRead_ = false;
};
