#pragma once
// Why the system refused a file or a program, in French as the rest of Corvex speaks
// (platform::SystemReason: the system's own text, else the suite's words of the common causes).

#include <string>

#include "platform/core/SystemErrors.h"

namespace corvex {

inline std::string SystemReason(int errorNumber) { return platform::SystemReason(errorNumber, "fr"); }

}  // namespace corvex
