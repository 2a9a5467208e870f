#include "tarvane/document/ProjectWriter.h"

#include <cstdarg>

#include "platform/core/NumberText.h"
#include "tarvane/document/ProjectLineSource.h"

namespace {

bool IsNonFiniteToken(std::string_view token)
{
    if (!token.empty() && (token[0] == '-' || token[0] == '+'))
        token.remove_prefix(1);
    return token == "nan" || token == "inf" || token == "NAN" || token == "INF";
}

// printf writes "nan", "-nan", "inf" or "-inf" for a value that is not finite: such a token becomes "0".
void ReplaceNonFinite(std::string& line)
{
    std::string result;
    std::size_t start = 0;
    bool changed = false;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos)
            end = line.size();
        const std::string_view token(line.data() + start, end - start);
        if (IsNonFiniteToken(token)) {
            result += '0';
            changed = true;
        } else {
            result += token;
        }
        if (end < line.size())
            result += ' ';
        start = end + 1;
    }
    if (changed)
        line = result;
}

} // namespace

void ProjectWriter::Line(const char* format, ...)
{
    // Formatted straight onto the end of the text: a project of 100000 points writes as many lines.
    const std::size_t start = text_.size();
    va_list args;
    va_start(args, format);
    platform::AppendPrintfV(text_, format, args);
    va_end(args);
    if (text_.find_first_of("nNiI", start) != std::string::npos) {
        std::string line = text_.substr(start);
        ReplaceNonFinite(line);
        text_.resize(start);
        text_ += line;
    }
    text_ += '\n';
}

void ProjectWriter::Text(std::string_view text)
{
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r' || c == '\0')
            c = ' ';
    ProjectLineSource::CleanLine(line);
    text_ += line;
    text_ += '\n';
}
