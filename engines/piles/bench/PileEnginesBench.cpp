// Whole runs of the three pile engines on realistic decks held in memory.
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/piles/BendingPile.h"
#include "engines/piles/BendingPileEngine.h"
#include "engines/piles/PileGroupCapEngine.h"
#include "engines/piles/PileSettlementEngine.h"
#include "platform/core/NumberText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <string>

namespace {

// A 30 m pile at the engine's capacity: 25 sections (1.0 m over 10 m, then 0.8 m), 14 base
// rings, one step: 40 elements; two sub-cases of one sequence of 20 increments up to yielding.
std::string settlement_deck() {
    // The fourth number, 25, must match the section lines written below and 14 the base rings;
    // with the step they make the 25 + 14 + 1 = 40 elements.
    std::string d = "1\nBenchmark\n30.0 1.0 0.3 25 14\n0\n";
    // 25 sections of 1.2 m add up to the 30.0 m given above. The last number is the circular area,
    // pi/4 x 1.0² = 0.7854 and pi/4 x 0.8² = 0.5027, so it changes with the diameter.
    for (int i = 0; i < 25; ++i)
        d += i < 8 ? "1.2 1.0 3e7 0.7854\n" : "1.2 0.8 3e7 0.5027\n";
    d += "0 0\n2\n10000 2000\n150000 36\n2\n";
    for (int s = 0; s < 2; ++s) {
        d += "2\n40 3 3000 800 30 2 0 0\n1\n20\n";
        // Must write as many values as the count of 20 just above; the increments add up to 20 x
        // 400 = 8000 for each sub-case.
        for (int k = 0; k < 20; ++k)
            d += "400 ";
        d += "\n";
    }
    return d;
}

// A 20 m pile of 0.8 m every 5 cm (401 stations) in a moving soft layer over stiff soil,
// three inertia values.
std::string bending_deck(int stations) {
    // N stations leave N - 1 intervals: 401 give 5 cm, 1000 give about 2.002 cm. At least two
    // stations are needed, since one would divide by zero.
    const double h = 2000.0 / (stations - 1);
    std::string d = "  Benchmark\n80 320000 8000 -60000 0\n2000000 3000000 500000\n" + std::to_string(stations) + "\n";
    for (int i = 0; i < stations; ++i) {
        const double z = h * i;
        // The soil movement falls linearly from 3.0 at the head to 0 at 600, for example 1.5 at a
        // depth of 300.
        const double y = z < 600 ? 3.0 * (1 - z / 600) : 0.0;
        d += platform::StringPrintf("%f %f %f %f\n", z, y, z < 600 ? 1.5 : 6.0, z < 600 ? 1.2 : 8.0);
    }
    return d;
}

// 30 piles (5 x 6 at 2.4 m, the outer ones battered 1 in 5) under three load cases.
std::string cap_deck() {
    std::string d = "Benchmark\n   30    3    0\n";
    for (int i = 0; i < 30; ++i) {
        // i / 5 is an integer division, giving rows 0 to 5, so x runs from -4.8 to 4.8 and z from
        // -6.0 to 6.0, both centred on the cap.
        const double x = 2.4 * (i % 5 - 2), z = 2.4 * (i / 5 - 2.5);
        const bool outer = i % 5 == 0 || i % 5 == 4;
        // Fields are 10 columns wide. The batter direction is the pile's bearing from the centre
        // in degrees: pile 0 at (-4.8, -6.0) gets -128.7. Inner piles get 0 for both direction and
        // batter.
        d += platform::StringPrintf("%10.1f%10.1f%10.1f%10.1f%10.1f\n", x, z, 0.0,
                                    outer ? std::atan2(z, x) * 57.29578 : 0.0, outer ? 5.0 : 0.0);
        d += "  420000.0   18000.0  -42000.0   18000.0   42000.0     900.0   42000.0  160000.0\n"
             "  -42000.0  160000.0\n";
    }
    // One record of six values per load case; the number of records must match the 3 in the
    // header.
    d += "    350.00  -9000.00   -200.00   1500.00    250.00   -800.00\n"
         "      0.00 -12000.00      0.00      0.00      0.00      0.00\n"
         "   1200.00  -8000.00    400.00      0.00   3000.00      0.00\n";
    return d;
}

void BM_SettlementEngine(benchmark::State& state) {
    const std::string deck = settlement_deck();
    // Source and buffers are built afresh in each iteration, so every run reads the deck from its
    // start into empty outputs; building the deck text stays outside the timing.
    for (auto _ : state) {
        engines::io::RecordSource source(deck);
        engines::io::TextBuffer listing, factors;
        benchmark::DoNotOptimize(piles::pile_settlement_main(source, listing, factors));
    }
}
BENCHMARK(BM_SettlementEngine)->Unit(benchmark::kMillisecond);

void BM_BendingEngine(benchmark::State& state) {
    const std::string deck = bending_deck(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engines::io::RecordSource source(deck);
        engines::io::TextBuffer listing, dep, mom;
        benchmark::DoNotOptimize(piles::bending_piles_main(source, listing, &dep, &mom, 0));
    }
    // An inverted rate is time over count: 100 iterations in 2 s give 2 / (100 x 1e-3) = 20 ms per
    // run.
    state.counters["ms_per_run"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The same 100 iterations in 2 s give 2 / (100 x 50e-3) = 0.4, so a value below 1 meets the
    // target.
    state.counters["ratio_to_target_50ms"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 50e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BendingEngine)->Arg(401)->Arg(1000)->Unit(benchmark::kMillisecond);

// The problem of bending_deck(1000) built in memory: one inertia value solved by the
// factorisation (target: under 50 ms at 1000 stations), and the largest difference from the
// solution by the inverse of the system (the trace's path), relative to each result's largest
// magnitude.
piles::BendingPileProblem bending_problem(int stations) {
    // These values repeat those of bending_deck and must change together with them, or the solve
    // and the whole run no longer time the same pile.
    piles::BendingPileProblem p;
    p.D = 80;
    p.Ep = 320000;
    p.H = 8000;
    p.V = -60000;
    p.M0 = 0;
    p.I1 = 2000000;
    p.I2 = 3000000;
    p.dI = 500000;
    const double h = 2000.0 / (stations - 1);
    for (int i = 0; i < stations; ++i) {
        const double z = h * i;
        p.Z.push_back(z);
        p.Y.push_back(z < 600 ? 3.0 * (1 - z / 600) : 0.0);
        p.ES.push_back(z < 600 ? 1.5 : 6.0);
        p.CP.push_back(z < 600 ? 1.2 : 8.0);
    }
    return p;
}

double largest_relative_difference(const std::vector<double>& a, const std::vector<double>& b) {
    double scale = 0.0, diff = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        scale = std::max(scale, std::fabs(b[i]));
        diff = std::max(diff, std::fabs(a[i] - b[i]));
    }
    // When b is all zeros the absolute difference is returned, which avoids a division by zero;
    // empty input gives 0.
    return scale > 0.0 ? diff / scale : diff;
}

void BM_BendingSolve(benchmark::State& state) {
    const piles::BendingPileProblem p = bending_problem(static_cast<int>(state.range(0)));
    // The matrix and right-hand side are computed once before the loop, so only the solve is
    // timed.
    const piles::ReactionMomentMatrix F(p.ES, p.h(), p.D, p.n());
    const std::vector<double> coef = piles::bending_right_hand_side(F, p);
    // Declared outside the loop because the last iteration's solution is compared and its pass
    // count reported afterwards.
    piles::InertiaSolution s;
    for (auto _ : state) {
        s = piles::solve_bending_pile(p, F, coef, p.I1, false);
        benchmark::DoNotOptimize(s.SOLY.data());
    }
    // Solved after the loop, so the inverse path adds nothing to the measured time.
    const piles::InertiaSolution byInverse = piles::solve_bending_pile(p, F, coef, p.I1, true);
    double worst = 0.0;
    // Pairs of pointers avoid copying the vectors. Each result is scaled separately, so large
    // moments cannot hide an error in small displacements.
    for (auto [a, b] : {std::pair{&s.SOLY, &byInverse.SOLY}, std::pair{&s.SIGMA, &byInverse.SIGMA},
                        std::pair{&s.R, &byInverse.R}, std::pair{&s.MTSOLY, &byInverse.MTSOLY},
                        std::pair{&s.elastic, &byInverse.elastic}})
        worst = std::max(worst, largest_relative_difference(*a, *b));
    state.counters["passes"] = s.passes;
    state.counters["largest_relative_difference_from_inverse"] = worst;
    state.counters["ms_per_solve"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ratio_to_target_50ms"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 50e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BendingSolve)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CapEngine(benchmark::State& state) {
    const std::string deck = cap_deck();
    for (auto _ : state) {
        engines::io::RecordSource source(deck);
        engines::io::TextBuffer listing;
        benchmark::DoNotOptimize(piles::pile_group_cap_main(source, listing));
    }
}
BENCHMARK(BM_CapEngine)->Unit(benchmark::kMicrosecond);

}  // namespace
