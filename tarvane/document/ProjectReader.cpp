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
    return true;
}

void ProjectReader::Hold(const std::string& line)
{
    held_ = line;
    isHeld_ = true;
}

bool ProjectReader::DataLine(std::string& line)
{
    if (Next(line)) {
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
    // Lines come trimmed: an empty one held nothing but blanks (one a NUL emptied is reported as such
    // already). A run of them is said once, at its first line.
    int firstEmpty = 0;
    while (ListLine(line)) {
        if (!line.empty() || source_.LineHadNul()) {
            if (firstEmpty != 0)
                IssueAt(ReadIssue::BlankLine, firstEmpty, keyword_, 0);
            return true;
        }
        if (firstEmpty == 0)
            firstEmpty = LineNumber();
    }
    // Empty lines before the next keyword were still among the rows; those that end the file hold
    // nothing.
    if (firstEmpty != 0 && isHeld_)
        IssueAt(ReadIssue::BlankLine, firstEmpty, keyword_, 0);
    return false;
}

bool ProjectReader::NextKeywordCandidate(std::string& line)
{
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
    std::vector<CValImposees>* lists[] = {&project_.imposedPressioProf, &project_.imposedPenetroProf,
                                          &project_.imposedIR, &project_.imposedGroupe};
    return CurrentOf(*lists[list], project_.currentImposedValues[static_cast<std::size_t>(list)]);
}
