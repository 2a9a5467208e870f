#pragma once
// The time of a benchmark's loop on the clock the benchmark reports (the wall clock for a benchmark
// on real time, this thread's CPU time otherwise), for figures per iteration given as plain numbers:
// a rate counter would print a figure in milliseconds with the unit of seconds beside it.
//
//   const benchtime::Loop loop(benchtime::Clock::Cpu);
//   for (auto _ : state) ...
//   state.counters["ms_per_run"] = loop.MsPerIteration(state);

#include <benchmark/benchmark.h>

#include <time.h>

namespace benchtime {

enum class Clock { Wall, Cpu };

inline double Seconds(Clock clock)
{
    timespec t{};
    clock_gettime(clock == Clock::Wall ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class Loop {
public:
    explicit Loop(Clock clock) : clock_(clock), start_(Seconds(clock)) {}

    // Milliseconds per iteration from the start to now (0 before any iteration).
    double MsPerIteration(const benchmark::State& state) const
    {
        const auto n = static_cast<double>(state.iterations());
        return n > 0.0 ? 1e3 * (Seconds(clock_) - start_) / n : 0.0;
    }

private:
    Clock clock_;
    double start_;
};

} // namespace benchtime
