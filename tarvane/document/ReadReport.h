#pragma once

#include <string>
#include <vector>

// What went wrong while a project file was read.
//
// A file the reader refuses (unreadable, or a first line that gives no known version) leaves
// `refused` set and nothing read. A file it can read may still be damaged: every value it could not
// take from the file keeps its default, and each such place is one issue with the line number and
// the section, so that the user is told what was reset.
struct ReadIssue {
    enum Kind {
        MissingLine,     // a data line of the section is missing (end of file, or a keyword came first)
        CountOutOfRange, // `value` outside 0..`limit`; the rows beyond the limit were ignored
        RowsMissing,     // `value` rows announced, `limit` read before the next keyword or the end
        BadNumber,       // a number that is not finite or is too large; the field kept its value
                         // (`field`: its place on the line, from 1, and `text`: what it held)
        UnknownCode,     // a code outside its list (`value`); the member kept its default
        UnknownStandard, // a standard code (`value`) the mode does not know: kept as read, so that a
                         // save loses nothing, and the calculation is refused until one is chosen
        SkippedLines,    // lines no section reads, from this one to the next keyword (`keyword`: the
                         // unknown keyword, or the section they follow)
        MissingSection,  // a section every file of the version holds is not there (`keyword`); the
                         // file was cut short or lost it
        RepeatedSection, // a section met a second time (`keyword`): its lines were skipped
        LaterVersion,    // written by a later version (`keyword`: its version): what that version
                         // added is not read and would be lost by a save
        NulCharacter,    // a NUL character in the line: what follows it on the line is not read
        NotPositive,     // a number read whole that must be above 0 (a partial factor): `field` and `text`
                         // as for BadNumber, `caption` and `part` the texts of the field's label and of its
                         // column in its window `window`, and `kept` the value it kept
        BlankLine,       // an empty line among the rows of a list of numbers: passed over, no row added
        FieldsMissing,   // a data line without its last fields: `field` the first missing, `value` the
                         // last the line must hold (the missing ones kept their values)
        ExtraFields,     // a data line with more fields than its version writes: `field` the first not
                         // read, `value` the last, `limit` the fields the version writes, `text` the
                         // first not read as the file holds it
    };
    Kind kind = MissingLine;
    int line = 0;         // line number in the file, counted from 1
    std::string keyword;  // the section, "#..." ("" before the first section)
    int value = 0;
    int limit = 0;
    int field = 0;        // BadNumber: the field's place on the line, counted from 1 (0: not known);
                          // NulCharacter: the first field not read; FieldsMissing, ExtraFields: above
    std::string text = {}; // BadNumber, NotPositive, ExtraFields: the field as the file holds it
    int window = 0;        // NotPositive: the text ids of the window, the field's label and its column
    int caption = 0;
    int part = 0;
    double kept = 0.0;     // NotPositive: the value the member kept
};

struct ReadReport {
    bool refused = false;
    std::string error;        // why the file could not be read (refused, file level), in the user's language
    int errorTextId = 0;      // the text of `error`: 10126 unknown version, 10607 unreadable file
    int versionIndex = -1;
    bool utf16 = true;
    std::vector<ReadIssue> issues;

    bool Damaged() const { return !issues.empty(); }
};

// One issue as a line of text in the interface language.
std::string DescribeReadIssue(const ReadIssue& issue);
// The whole warning for a damaged file: a heading with the file name, then at most `maxIssues`
// issues and the number of the others.
std::string DescribeDamagedFile(const std::string& fileName, const ReadReport& report, int maxIssues = 20);
