#pragma once
// The iterations a benchmark with a fixed count runs: that count, or one when the environment sets
// TARVANE_BENCHMARK_ONCE (CI runs every benchmark once, to see that it still runs, not to time it).
//
//   BENCHMARK(BM_ReadLargeProject)->Iterations(benchiterations::Fixed(5));

#include <cstdlib>

namespace benchiterations {

inline int Fixed(int count)
{
    const char* once = std::getenv("TARVANE_BENCHMARK_ONCE");
    return once != nullptr && *once != '\0' && *once != '0' ? 1 : count;
}

} // namespace benchiterations
