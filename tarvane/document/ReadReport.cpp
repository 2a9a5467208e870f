/*
 * Turns the issues gathered while a project file was read into the warning shown to the user.
 * DescribeDamagedFile writes the heading and calls DescribeReadIssue once for each issue it lists,
 * and that function picks a text by the kind of issue and fills it from the issue's fields. Both
 * only read what they are given and keep no state between calls.
 */
#include "tarvane/document/ReadReport.h"

#include "tarvane/model/TextTable.h"
#include "platform/core/VisibleText.h"

namespace {

// A field as the warning quotes it: a damaged file can hold a field of a megabyte, of which the
// start tells enough.
std::string QuotedField(const std::string& text)
{
    return platform::VisibleText(text, 40);
}

} // namespace

std::string DescribeReadIssue(const ReadIssue& issue)
{
    const std::string& keyword = issue.keyword;
    switch (issue.kind) {
    case ReadIssue::MissingLine:
        return FormatText(10601, issue.line, keyword.c_str());
    case ReadIssue::CountOutOfRange:
        return FormatText(10602, issue.line, keyword.c_str(), issue.value, issue.limit);
    case ReadIssue::RowsMissing:
        return FormatText(10603, issue.line, keyword.c_str(), issue.value, issue.limit);
    case ReadIssue::BadNumber:
        // Field places count from 1, so 0 means the place is not known and the text names only the
        // line and the section.
        if (issue.field > 0)
            return FormatText(47900, issue.line, keyword.c_str(), issue.field, QuotedField(issue.text).c_str());
        return FormatText(10604, issue.line, keyword.c_str());
    case ReadIssue::UnknownCode:
        return FormatText(10605, issue.line, keyword.c_str(), issue.value);
    case ReadIssue::UnknownStandard:
        return FormatText(45100, issue.line, keyword.c_str(), issue.value);
    case ReadIssue::SkippedLines:
        return FormatText(10620, issue.line, keyword.c_str());
    case ReadIssue::MissingSection:
        return FormatText(10621, issue.line, keyword.c_str());
    case ReadIssue::RepeatedSection:
        return FormatText(42204, issue.line, keyword.c_str());
    case ReadIssue::LaterVersion:
        // Here `keyword` holds a version, not a section, and no line number is passed.
        return FormatText(42206, keyword.c_str());
    case ReadIssue::NulCharacter:
        if (issue.field > 0)
            return FormatText(48700, issue.line, keyword.c_str(), issue.field);
        return FormatText(47901, issue.line, keyword.c_str());
    case ReadIssue::NotPositive:
        // The temporary strings behind these c_str() pointers live until the full expression ends,
        // so they outlast the call.
        return FormatText(48800, issue.line, keyword.c_str(), issue.field, QuotedField(issue.text).c_str(),
                          GetText(issue.window).c_str(), GetText(issue.part).c_str(), GetText(issue.caption).c_str(),
                          issue.kept);
    case ReadIssue::BlankLine:
        return FormatText(49960, issue.line, keyword.c_str());
    case ReadIssue::FieldsMissing:
        // A line of 5 fields cut after the fourth has `field` 5 and `value` 5: one field missing,
        // 4 present. Cut after the third, it has `field` 4 and takes the range text: 4 to 5
        // missing, 3 present.
        if (issue.field == issue.value)
            return FormatText(50000, issue.line, keyword.c_str(), issue.field, issue.field - 1, issue.value);
        return FormatText(50001, issue.line, keyword.c_str(), issue.field, issue.value, issue.field - 1, issue.value);
    case ReadIssue::ExtraFields:
        if (issue.field == issue.value)
            return FormatText(50002, issue.line, keyword.c_str(), issue.field, QuotedField(issue.text).c_str(),
                              issue.limit);
        return FormatText(50003, issue.line, keyword.c_str(), issue.field, issue.value, QuotedField(issue.text).c_str(),
                          issue.limit);
    }
    // Reached only by a kind without a case above: its issue would show as an empty line in the
    // warning.
    return {};
}

std::string DescribeDamagedFile(const std::string& fileName, const ReadReport& report, int maxIssues)
{
    std::string text = FormatText(10600, fileName.c_str());
    const int count = static_cast<int>(report.issues.size());
    for (int k = 0; k < count && k < maxIssues; ++k)
        text += "\n" + DescribeReadIssue(report.issues[static_cast<std::size_t>(k)]);
    // With 23 issues and a maximum of 20, the last line reports 3 more.
    if (count > maxIssues)
        text += "\n" + FormatText(10606, count - maxIssues);
    return text;
}
