/*
 * Hands the lines of one project file to the section readers and turns what is wrong with them
 * into report entries, so that reading goes on. Lines flow from the source through Next to the
 * four section reads; a keyword line met by a data or list read is parked and blocks further
 * section reads until NextKeywordCandidate takes it. A second slot keeps one non-empty line read
 * ahead. Issues are stamped with the source's line number and the current keyword, so the keyword
 * has to be set before a section reads.
 */
#include "tarvane/document/ProjectReader.h"

#include "tarvane/document/FieldScanner.h"
#include "tarvane/model/Projet.h"

#include <utility>

ProjectReader::ProjectReader(CProjet& project, ProjectLineSource& source, ReadReport& report, int versionIndex)
    : project_(project), source_(source), report_(report), version_(versionIndex)
{
}

bool ProjectReader::Next(std::string& line)
{
    line.clear();
    // The line read ahead goes out before the source is touched again, so the source's line number
    // and NUL flag still describe it, and its NUL is not reported twice.
    if (isAhead_) {
        line = std::move(ahead_);
        ahead_.clear();
        isAhead_ = false;
        lineRead_ = true;
        return true;
    }
    lineRead_ = false;
    // A parked keyword stops a section just as the end of the file does; otherwise a section
    // asking for too many lines would consume those of the next one.
    if (isHeld_ || ended_)
        return false;
    if (!source_.ReadLine(line)) {
        ended_ = true;
        return false;
    }
    // The line was a C string once, and a NUL ended it; what follows the NUL is the user's data all
    // the same, which is not read: said, never dropped unseen.
    if (source_.LineHadNul()) {
        ReadIssue issue{ReadIssue::NulCharacter, source_.LineNumber(), keyword_, 0, 0};
        issue.field = source_.NulField();
        report_.issues.push_back(std::move(issue));
    }
    lineRead_ = true;
    return true;
}

void ProjectReader::Hold(const std::string& line)
{
    held_ = line;
    isHeld_ = true;
    // The section got no line, so a Check that follows must not count missing or extra fields.
    lineRead_ = false;
}

bool ProjectReader::DataLine(std::string& line)
{
    if (Next(line)) {
        // An empty line counts as present here; the fields it lacks are left for Check to report.
        if (line.empty() || line[0] != '#')
            return true;
        Hold(line);
        line.clear();
    }
    Issue(ReadIssue::MissingLine);
    return false;
}

bool ProjectReader::TextLine(std::string& line)
{
    if (Next(line))
        return true;
    Issue(ReadIssue::MissingLine);
    return false;
}

bool ProjectReader::ListLine(std::string& line)
{
    if (!Next(line))
        return false;
    if (!line.empty() && line[0] == '#') {
        Hold(line);
        line.clear();
        return false;
    }
    return true;
}

bool ProjectReader::RowLine(std::string& line)
{
    if (!ListLine(line))
        return false;
    // Lines come trimmed: an empty one held nothing but blanks (one a NUL emptied is reported as such
    // already).
    if (!line.empty() || source_.LineHadNul())
        return true;
    return !OnlyEmptyLinesToListEnd(LineNumber()) && ListLine(line);
}

bool ProjectReader::OnlyEmptyLinesToListEnd(int firstEmpty)
{
    for (std::string line; ListLine(line);) {
        if (!line.empty() || source_.LineHadNul()) {
            // Empty lines among the rows: a run of them is said once, at its first line.
            if (firstEmpty != 0)
                IssueAt(ReadIssue::BlankLine, firstEmpty, keyword_, 0);
            ahead_ = std::move(line);
            isAhead_ = true;
            return false;
        }
        if (firstEmpty == 0)
            firstEmpty = LineNumber();
    }
    return true;
}

void ProjectReader::Check(const FieldScanner& fields)
{
    for (const auto& bad : fields.BadFields())
        BadField(bad.field, bad.text);
    if (!lineRead_)
        return;
    const int held = fields.Held();
    if (held < fields.Required()) {
        if (!source_.LineHadNul()) {
            ReadIssue issue{ReadIssue::FieldsMissing, source_.LineNumber(), keyword_, fields.Required(), 0};
            // The first absent field: with 5 required and 3 held, the issue carries 5 and field 4.
            issue.field = held + 1;
            report_.issues.push_back(std::move(issue));
        }
        return;
    }
    std::string_view first;
    if (const int rest = fields.Rest(first); rest > 0) {
        // With 4 fields asked for and 2 left over, the issue carries 6 found, 4 asked for and
        // field 5 as the first one unread.
        ReadIssue issue{ReadIssue::ExtraFields, source_.LineNumber(), keyword_, fields.Asked() + rest, fields.Asked()};
        issue.field = fields.Asked() + 1;
        issue.text = std::string(first);
        report_.issues.push_back(std::move(issue));
    }
}

bool ProjectReader::NextKeywordCandidate(std::string& line)
{
    // Releasing the held line is what lets section reads move on again. With none held, the next
    // line is returned whatever it holds, so the caller has to test it for a keyword.
    if (isHeld_) {
        line = held_;
        isHeld_ = false;
        held_.clear();
        return true;
    }
    return Next(line);
}

void ProjectReader::Issue(ReadIssue::Kind kind, int value, int limit)
{
    // One missing-line report per section is enough: the lines after the first are missing too.
    if (kind == ReadIssue::MissingLine && !report_.issues.empty()) {
        // Only the newest entry is compared, so a missing line can be reported again in the same
        // section once another kind of issue has come between.
        const ReadIssue& last = report_.issues.back();
        if (last.kind == ReadIssue::MissingLine && last.keyword == keyword_)
            return;
    }
    report_.issues.push_back({kind, source_.LineNumber(), keyword_, value, limit});
}

void ProjectReader::BadField(int field, const std::string& text)
{
    ReadIssue issue{ReadIssue::BadNumber, source_.LineNumber(), keyword_, 0, 0};
    issue.field = field;
    issue.text = text;
    report_.issues.push_back(std::move(issue));
}

void ProjectReader::Issue(ReadIssue issue)
{
    issue.line = source_.LineNumber();
    issue.keyword = keyword_;
    report_.issues.push_back(std::move(issue));
}

void ProjectReader::IssueAt(ReadIssue::Kind kind, int line, const std::string& keyword, int value)
{
    report_.issues.push_back({kind, line, keyword, value, 0});
}

int ProjectReader::Count(const std::string& line, int fallback, int limit)
{
    // Starting from the fallback means it passes through the same range tests when the line gives
    // no integer.
    int count = fallback;
    FieldScanner fields(line);
    fields.Int(count);
    Check(fields);
    if (count < 0) {
        Issue(ReadIssue::CountOutOfRange, count, limit);
        return 0;
    }
    if (count > limit)
        Issue(ReadIssue::CountOutOfRange, count, limit);
    return count;
}

void ProjectReader::RowsMissing(int announced, int read)
{
    // The issue's limit slot carries the number of rows actually read.
    Issue(ReadIssue::RowsMissing, announced, read);
}

int ProjectReader::Code(int code, int first, int last, int fallback)
{
    if (code >= first && code <= last)
        return code;
    Issue(ReadIssue::UnknownCode, code);
    return fallback;
}

namespace {

// The index is taken by reference, so a correction is stored in the project itself. The returned
// element lives in the vector: a caller must not keep the reference across a change of the list's
// size.
template <typename T>
T& CurrentOf(std::vector<T>& list, int& index)
{
    if (list.empty())
        list.resize(1);
    if (index < 0 || index >= static_cast<int>(list.size()))
        index = 0;
    return list[static_cast<std::size_t>(index)];
}

} // namespace

CValPressio& ProjectReader::CurrentSounding(int kind)
{
    return CurrentOf(project_.DonneesGenerales.GetSoundings(kind), project_.currentSounding[static_cast<std::size_t>(kind)]);
}

CValOedo& ProjectReader::CurrentOedometricSounding()
{
    return CurrentOf(project_.soundingsOedo, project_.currentOedoSounding);
}

CValImposees& ProjectReader::CurrentImposedList(int list)
{
    // The order of this table gives the list numbers and has to match the slots of
    // currentImposedValues; `list` must be 0 to 3, as it is not checked here.
    std::vector<CValImposees>* lists[] = {&project_.imposedPressioProf, &project_.imposedPenetroProf,
                                          &project_.imposedIR, &project_.imposedGroupe};
    return CurrentOf(*lists[list], project_.currentImposedValues[static_cast<std::size_t>(list)]);
}
