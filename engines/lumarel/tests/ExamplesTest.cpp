// The sample inputs under examples/lumarel: each runs to its end, and its result file reads back
// as the consolidation program reads it (counts, times, sub-layer rows, total, time rows).
#include "engines/lumarel/LumarelEngine.h"

#include "platform/core/RegularFile.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace lumarel {
namespace {

std::filesystem::path ExamplesFolder() {
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "examples" / "lumarel";
}

// The reading side of the result file, step by step: false when a count is out of its range or
// a line is missing. The per-case final settlements and time rows are returned for checks.
struct ReadBack {
    int subLayers = 0;
    std::vector<std::vector<double>> settlements;  // per case, per sub-layer
    std::vector<double> totals;
    std::vector<std::vector<std::vector<double>>> timeRows;  // per case, per time, 5 columns
};
bool ReadResultFile(const std::string& text, ReadBack& out) {
    std::istringstream in(text);
    std::string line;
    auto numbers = [&](std::size_t count, std::vector<double>& values) {
        if (!std::getline(in, line)) return false;
        std::istringstream fields(line);
        values.assign(count, 0.0);
        for (double& v : values) {
            std::string field;
            if (!(fields >> field) || !platform::ParseDouble(field, v)) return false;
        }
        return true;
    };
    std::vector<double> v;
    if (!numbers(1, v) || v[0] < 0 || v[0] > 20) return false;
    out.subLayers = static_cast<int>(v[0]);
    if (!numbers(1, v) || v[0] < 0 || v[0] > 5) return false;
    const int cases = static_cast<int>(v[0]);
    for (int c = 0; c < cases; ++c) {
        if (!numbers(1, v) || v[0] < 0 || v[0] > 10) return false;
        const int times = static_cast<int>(v[0]);
        std::vector<double> requested;
        for (int i = 0; i < times; ++i) {
            if (!numbers(1, v)) return false;
            requested.push_back(v[0]);
        }
        out.settlements.emplace_back();
        for (int k = 0; k < out.subLayers; ++k) {
            if (!numbers(5, v)) return false;
            out.settlements.back().push_back(v[4]);
        }
        if (!numbers(1, v)) return false;
        out.totals.push_back(v[0]);
        out.timeRows.emplace_back();
        if (times == 1 && requested[0] == 0.0) continue;
        for (int i = 0; i < times; ++i) {
            if (!numbers(5, v)) return false;
            out.timeRows.back().push_back(v);
        }
    }
    return !std::getline(in, line) || line.find_first_not_of(" \r") == std::string::npos;
}

TEST(Examples, EveryInputRunsAndItsResultsReadBack) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesFolder())) {
        if (entry.path().extension() != ".kzt") continue;
        ++count;
        std::string input;
        ASSERT_TRUE(platform::ReadFileBytes(entry.path(), input));
        const EngineRun run = RunConsolidation(input);
        EXPECT_EQ(run.status, kSuccess) << entry.path() << "\n" << run.listing;
        ReadBack results;
        EXPECT_TRUE(ReadResultFile(run.results, results)) << entry.path() << "\n" << run.results;
    }
    EXPECT_GE(count, 5);
}

TEST(Examples, InfiniteFillFinalSettlement) {
    // remblai-infini.kzt: ground 10 m, water 9 m, gw 9.81, ten 1 m sub-layers (soil 1: 17 kN/m3,
    // e0 1.5, Cc 0.45 for the first four; soil 2: 18, 1.1, 0.3 below), a 2 m fill of 20 kN/m3
    // above the water: q = 40 kPa. A short script from the formulas: p0 = 8.5, 20.595, 27.785,
    // 34.975, 42.665, ... and s = Cc log10((p0 + 40) / p0) / (1 + e0) * 1 m:
    const double expected[10] = {0.1361381, 0.0843615, 0.0697182, 0.0596086, 0.0410357,
                                 0.0360022, 0.0320928, 0.0289630, 0.0263978, 0.0242553};
    std::string input;
    ASSERT_TRUE(platform::ReadFileBytes(ExamplesFolder() / "remblai-infini.kzt", input));
    const EngineRun run = RunConsolidation(input);
    ReadBack results;
    ASSERT_TRUE(ReadResultFile(run.results, results));
    ASSERT_EQ(results.settlements.size(), 1u);
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(results.settlements[0][k], expected[k], 2e-7) << "sub-layer " << k + 1;
    EXPECT_NEAR(results.totals[0], 0.5385731, 1e-6);
    // The settlement grows with time and stays below the final one.
    const auto& rows = results.timeRows[0];
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i][1], rows[i - 1][1]);
    EXPECT_LT(rows.back()[1], results.totals[0]);

    // The sample's times (2.592 s to 315.36 s) and Cv (0.02 and 0.05 m2/s) are those of a site
    // with Cv = 2e-8 and 5e-8 m2/s over 1 month to 10 years, 10^6 times longer: Tv = Cv t / Hd^2
    // is the same. Worked out by one-dimensional theory for the upper clay (4 m) and the lower
    // one (6 m), both drained on both faces: the excess pore pressure at each sub-layer's centre
    // u / q = sum 2 / M sin(M z / Hd) exp(-M^2 Tv), M = pi (2m + 1) / 2, and each sub-layer's
    // settlement Cc log10((p0 + q (1 - u / q)) / p0) / (1 + e0) * 1 m, summed: 0.2189 m at
    // 6 months (15.552 s here), 0.2997 m at 1 year, 0.3930 m at 2 years, 0.4995 m at 5 years
    // and 0.5336 m at 10 years. (At 1 month the sub-layers of 1 m are too coarse for the theory's
    // steep gradient near the drained faces, and the computation runs ahead of it.)
    const double seconds[5] = {15.552, 31.536, 63.072, 157.68, 315.36};
    const double theory[5] = {0.2189, 0.2997, 0.3930, 0.4995, 0.5336};
    for (int i = 1; i < 6; ++i) {
        EXPECT_NEAR(rows[std::size_t(i)][0], seconds[i - 1], 1e-3);
        EXPECT_NEAR(rows[std::size_t(i)][1], theory[i - 1], 0.05 * theory[i - 1]) << "time " << i + 1;
    }
}

// The final settlement table of twenty sub-layers: after the print-control column each row holds
// its sub-layer's number whole (10 to 20 too) and nine values apart, the settlement that of the
// result file.
TEST(Examples, FinalSettlementRowsKeepEveryNumber) {
    std::string input;
    ASSERT_TRUE(platform::ReadFileBytes(ExamplesFolder() / "vingt-sous-couches.kzt", input));
    const EngineRun run = RunConsolidation(input);
    ReadBack results;
    ASSERT_TRUE(ReadResultFile(run.results, results));
    ASSERT_EQ(results.subLayers, 20);
    std::istringstream lines(run.listing);
    std::string line;
    while (std::getline(lines, line) && line.find("TASS.FINAL DE") == std::string::npos) {
    }
    ASSERT_TRUE(std::getline(lines, line));  // the heading's second line
    for (int k = 1; k <= 20; ++k) {
        ASSERT_TRUE(std::getline(lines, line)) << k;
        EXPECT_EQ(line[0], ' ') << line;
        std::istringstream fields(line.substr(1));
        std::vector<std::string> tokens;
        for (std::string t; fields >> t;) tokens.push_back(t);
        ASSERT_EQ(tokens.size(), 9u) << line;
        EXPECT_EQ(tokens[0], std::to_string(k)) << line;
        double settlement = 0.0;
        ASSERT_TRUE(platform::ParseDouble(tokens[8], settlement)) << line;
        EXPECT_NEAR(settlement, results.settlements[0][std::size_t(k - 1)], 5e-4) << line;
    }
}

}  // namespace
}  // namespace lumarel
