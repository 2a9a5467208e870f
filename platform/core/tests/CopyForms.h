#pragma once
// The forms a text file a program wrote may take on its way to the program that reads it (a copy
// through another system, an editor, a transfer): its lines ended the other way (CR LF for LF, LF
// for CR LF), its lines ended CR CR LF (a file converted to CR LF twice), its last line without its end, empty lines after its last line, and blank lines
// (blanks, a tab) after it with the other line ends, and the end-of-file mark (0x1A) that old
// editors put after the last line: alone, on a line of its own or of blanks and a tab, or at the end
// of the last line itself, with or without its line end. A reader that takes the file whole takes
// each form as the file itself.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::testing {

// Each form with what it is, for the test's messages.
inline std::vector<std::pair<std::string, std::string>> CopyForms(std::string_view text)
{
    const bool crlf = text.find("\r\n") != std::string_view::npos;
    const std::string end = crlf ? "\r\n" : "\n";
    const std::string otherEnd = crlf ? "\n" : "\r\n";
    auto ended = [&](const std::string& lineEnd) {
        std::string lines;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, end.size(), end) == 0) {
                lines += lineEnd;
                i += end.size() - 1;
            } else {
                lines += text[i];
            }
        }
        return lines;
    };
    const std::string other = ended(otherEnd);
    const std::string whole(text);
    std::string cut = whole;
    if (cut.size() >= end.size() && cut.compare(cut.size() - end.size(), end.size(), end) == 0)
        cut.resize(cut.size() - end.size());
    return {
        {crlf ? "LF line ends" : "CR LF line ends", other},
        {"CR CR LF line ends", ended("\r\r\n")},
        {"no end of the last line", cut},
        {"empty lines after the last line", whole + end + end},
        {crlf ? "LF line ends and blank lines after the last line" : "CR LF line ends and blank lines after the last line",
         other + "   " + otherEnd + "\t" + otherEnd},
        {"the end-of-file mark after the last line", whole + "\x1a"},
        {"the end-of-file mark ending the last line, without its line end", cut + "\x1a"},
        {"the end-of-file mark ending the last line, before its line end", cut + "\x1a" + end},
        {"the end-of-file mark alone on a last line with its line end", whole + "\x1a" + end},
        {"a last line of blanks, a tab and the end-of-file mark", whole + end + " \t\x1a" + end},
    };
}

}  // namespace platform::testing
