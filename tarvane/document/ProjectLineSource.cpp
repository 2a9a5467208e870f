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
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = line.find_first_not_of(blanks);
    if (first == std::string::npos) {
        line.clear();
        return;
    }
    line.erase(line.find_last_not_of(blanks) + 1);
    line.erase(0, first);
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
    if (!reader_.ReadLine(line))
        return false;
    ++lineNumber_;
    lineHadNul_ = line.find('\0') != std::string::npos;
    CleanLine(line);
    return true;
}
