#pragma once
// The checks of the current mode's data before a save, after an open and before a run. The
// first fault shows its message (stop icon) and ends the checks; the result is true when a
// fault was found. Beyond the program's historical checks, a problem that the engine cannot
// hold (more load increments than one sequence of module_nembra, more piles than module_ostrel)
// is refused here rather than misread by the engine.

#include <string>

namespace corvex {

struct CorvexProblem;

// The message of the first fault, empty when the data pass (shows nothing).
std::string FirstProblemFault(const CorvexProblem& problem);

// Shows the first fault's message; true when there was one.
bool ValidateProblem(const CorvexProblem& problem);

}  // namespace corvex
