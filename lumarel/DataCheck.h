#pragma once
// The study-wide check made before every calculation: all messages, in a fixed order; the
// calculation goes on only when there is none.

#include <string>
#include <vector>

namespace lumarel {

struct LumarelStudy;

std::vector<std::string> CheckStudy(const LumarelStudy& study);

}  // namespace lumarel
