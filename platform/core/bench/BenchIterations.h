#pragma once
// The iterations a benchmark with a fixed count runs: that count, or one when the environment sets
// TARVANE_BENCHMARK_ONCE (CI runs every benchmark once, to see that it still runs, not to time it).
//
//   BENCHMARK(BM_ReadLargeProject)->Iterations(benchiterations::Fixed(5));

#include <cstdlib>

namespace benchiterations {

// Whether the environment asks for every benchmark once (a benchmark whose one iteration is long may
// then take a smaller case that checks the same).
inline bool Once()
{
    const char* once = std::getenv("TARVANE_BENCHMARK_ONCE");
    return once != nullptr && *once != '\0' && *once != '0';
}

inline int Fixed(int count)
{
    return Once() ? 1 : count;
}

} // namespace benchiterations
