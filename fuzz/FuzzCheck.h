#pragma once
// What a fuzz target does when a property of its reader fails: says which on standard error and
// stops as a fault does, so that libFuzzer (and the replay test) keep the input.
//
//   fuzz::Check(read == error.empty(), "a refusal says why, a file read says nothing");
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Check(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz property failed: %s\n", property);
    std::abort();
}

} // namespace fuzz
