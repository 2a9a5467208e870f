#include "tarvane/document/ProjectLineSource.h"

#include <utility>

ProjectLineSource::ProjectLineSource(std::string bytes)
{
    reader_.OpenBytes(std::move(bytes), platform::TextEncoding::Windows1252);
}

void ProjectLineSource::CleanLine(std::string& line)
{
    const std::size_t nul = line.find('\0');
    if (nul != std::string::npos)
        line.resize(nul);
    // White space, and the end-of-file mark (0x1A) that old editors put after the last line.
    const char* blanks = " \t\r\n\v\f\x1a";
    const std::size_t first = line.find_first_not_of(blanks);
    if (first == std::string::npos) {
        line.clear();
        return;
    }
    line.erase(line.find_last_not_of(blanks) + 1);
    line.erase(0, first);
}

void ProjectLineSource::CutAtNul(std::string& line, std::size_t nul)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    int fields = 0;
    std::size_t fieldStart = 0;
    bool inField = false;
    for (std::size_t k = 0; k < nul; ++k) {
        if (blank(line[k])) {
            inField = false;
        } else if (!inField) {
            inField = true;
            ++fields;
            fieldStart = k;
        }
    }
    // A NUL inside a field ("14<NUL>00") leaves only the field's start, another value ("14" for
    // "1400"): that field is not read either, as those after it are not.
    const bool insideField = inField && nul + 1 < line.size() && line[nul + 1] != '\0' && !blank(line[nul + 1]);
    nulField_ = insideField ? fields : fields + 1;
    line.resize(insideField ? fieldStart : nul);
}

std::string ProjectLineSource::ReadHeader()
{
    std::string first;
    reader_.ReadLine(first);
    // Compared trimmed, as every line is: an 8-bit file of an older version whose first line
    // starts with blanks is still an 8-bit file.
    CleanLine(first);
    utf16_ = first.compare(0, 7, "Tarvane") != 0;
    reader_.Rewind(utf16_ ? platform::TextEncoding::Utf16Le : platform::TextEncoding::Windows1252);
    lineNumber_ = 0;
    std::string header;
    ReadLine(header);
    return header;
}

bool ProjectLineSource::ReadLine(std::string& line)
{
    lineHadNul_ = false;
    nulField_ = 0;
    if (!reader_.ReadLine(line))
        return false;
    ++lineNumber_;
    const std::size_t nul = line.find('\0');
    lineHadNul_ = nul != std::string::npos;
    if (lineHadNul_)
        CutAtNul(line, nul);
    CleanLine(line);
    return true;
}
