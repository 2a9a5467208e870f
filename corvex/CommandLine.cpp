/*
 * Sorts the program's words in one pass: a known switch sets its flag, and the first word left
 * over becomes the file, later ones being dropped. The mode is worked out from the flags only when
 * asked.
 */
#include "corvex/CommandLine.h"

#include "corvex/ProblemRecords.h"

namespace corvex {

int CommandLine::SwitchedMode() const
{
    if (CorvexSwitch)
        return kModeCorvex;
    if (NembraSwitch)
        return kModeNembra;
    if (OstrelSwitch)
        return kModeOstrel;
    return kModeNone;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (const std::string& word : arguments) {
        if (!word.empty() && (word[0] == '-' || word[0] == '/')) {
            const std::string flag = word.substr(1);
            if (flag == "Corvex") {
                line.CorvexSwitch = true;
                continue;
            }
            if (flag == "Nembra") {
                line.NembraSwitch = true;
                continue;
            }
            if (flag == "Ostrel") {
                line.OstrelSwitch = true;
                continue;
            }
            // An unknown word after "/" goes on to the file test, because an absolute path such as
            // /home/a.car starts the same way.
            if (word[0] == '-')
                continue;  // another option: not a file
        }
        if (line.File.empty())
            line.File = word;
    }
    return line;
}

}  // namespace corvex
