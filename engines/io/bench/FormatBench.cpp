// Cost of one numeric field by the edit-descriptor formatter, against a plain to_chars of the
// same value at the same number of digits (the target: within 3 times of it), and the
// comparison of the formatter with its plain reference over a few million random cases.
#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <charconv>
#include <chrono>
#include <random>
#include <vector>

#include "engines/io/FormattedOutput.h"
#include "engines/io/tests/ReferenceFormat.h"

namespace {

using Clock = std::chrono::steady_clock;

// Listing-like values: station depths, deflections, moments, soil reactions.
std::vector<double> ListingValues(std::size_t count)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> decade(-8, 6);
    std::vector<double> v(count);
    for (double& x : v) x = unit(rng) * std::pow(10.0, decade(rng));
    return v;
}

// Nanoseconds per value of `format` over the values, the best of a few rounds.
template <typename F>
double NanosecondsPerValue(const std::vector<double>& values, F format)
{
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        auto t0 = Clock::now();
        for (double x : values) format(x);
        double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        best = std::min(best, ns / static_cast<double>(values.size()));
    }
    return best;
}

// The plain to_chars of the same digits (scientific, d + 1 significant digits).
double ToCharsNanoseconds(const std::vector<double>& values, int precision)
{
    return NanosecondsPerValue(values, [precision](double x) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, precision);
        benchmark::DoNotOptimize(r.ptr);
        benchmark::ClobberMemory();
    });
}

template <typename F>
void RunAgainstToChars(benchmark::State& state, int precision, F format)
{
    const std::vector<double> values = ListingValues(4096);
    double reference = ToCharsNanoseconds(values, precision);
    double ns = 0.0;
    for (auto _ : state) ns = NanosecondsPerValue(values, format);
    state.counters["ns_per_number"] = ns;
    state.counters["to_chars_ns"] = reference;
    state.counters["ratio_to_to_chars"] = ns / reference;
}

void BM_FormatExponent_1PE15_7(benchmark::State& state)
{
    RunAgainstToChars(state, 7, [](double x) {
        std::string s = engines::io::FormatExponent(x, 15, 7, -1, 1);
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_FormatExponent_1PE15_7)->Iterations(benchiterations::Fixed(3));

void BM_FormatExponent_D11_3(benchmark::State& state)
{
    RunAgainstToChars(state, 3, [](double x) {
        std::string s = engines::io::FormatExponent(x, 11, 3, -1, 0, 'D');
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_FormatExponent_D11_3)->Iterations(benchiterations::Fixed(3));

void BM_FormatFixed_F10_3(benchmark::State& state)
{
    RunAgainstToChars(state, 3, [](double x) {
        std::string s = engines::io::FormatFixed(x, 10, 3);
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_FormatFixed_F10_3)->Iterations(benchiterations::Fixed(3));

void BM_FormatGeneral_G12_5(benchmark::State& state)
{
    RunAgainstToChars(state, 4, [](double x) {
        std::string s = engines::io::FormatGeneral(x, 12, 5);
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_FormatGeneral_G12_5)->Iterations(benchiterations::Fixed(3));

// Three million random cases against the plain reference (300,000 when the benchmarks run once, as CI
// does: three million take several times their 6 s in a sanitized build): a mismatch is an error.
void BM_CompareWithReference(benchmark::State& state)
{
    std::mt19937_64 rng(99);
    const int cases = benchiterations::Once() ? 300000 : 3000000;
    double mismatches = 0;
    for (auto _ : state) {
        for (int i = 0; i < cases; ++i) {
            engines::io::reference::FieldCase c = engines::io::reference::RandomFieldCase(rng);
            if (engines::io::reference::FormatFast(c) != engines::io::reference::FormatReference(c)) ++mismatches;
        }
    }
    state.counters["cases"] = cases;
    state.counters["mismatches"] = mismatches;
    if (mismatches > 0)
        state.SkipWithError("the fast formatting differs from the reference");
}
BENCHMARK(BM_CompareWithReference)->Iterations(benchiterations::Fixed(1))->Unit(benchmark::kSecond);

}  // namespace
