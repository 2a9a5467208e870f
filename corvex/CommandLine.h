#pragma once
// Corvex's command line: Corvex [-Corvex|-Nembra|-Ostrel] [PROBLEM.car]. The mode switches
// follow "-" or "/" and are case-sensitive; with several, the bending-pile mode wins, then the
// single pile, then the group. Any other word is the problem to open.

#include <string>
#include <vector>

namespace corvex {

struct CommandLine {
    bool CorvexSwitch = false;
    bool NembraSwitch = false;
    bool OstrelSwitch = false;
    std::string File;  // empty: a new document

    // The mode the switches give (1, 2, 3), 0 when none was given: the mode dialog then asks.
    int SwitchedMode() const;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace corvex
