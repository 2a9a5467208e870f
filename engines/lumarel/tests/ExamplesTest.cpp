// The sample inputs under examples/lumarel: each runs to its end, and its result file reads back
// as the consolidation program reads it (counts, times, sub-layer rows, total, time rows).
#include "engines/lumarel/LumarelEngine.h"
#include "engines/lumarel/tests/ListingFields.h"

#include "platform/core/ReadFile.h"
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

// The samples hold real soils and periods (Cv of 2e-8 to 5e-7 m2/s, periods from a month to fifty
// years, in seconds). Their settlements are worked out without the engine in
// engines/lumarel/tests/working/samples.py: the final settlement of each sub-layer from its
// compression indices (to the result file's single precision), and the settlement against time by
// Terzaghi's one-dimensional theory, each compressible layer on its own with a uniform fill load:
// u / q = sum 2 / M sin(M z / Hd) exp(-M^2 Tv), Tv = cv t / Hd^2, averaged over each sub-layer,
// whose effective stress then gives its settlement. The engine's finite differences (on sub-layers
// that shrink as they settle) stay within 5 % of the theory from the first month on.
TEST(Examples, SettlementsOfTheSamplesAgainstTheTheory) {
    struct Sample {
        const char* name;
        std::vector<double> finals;   // per sub-layer, m
        double total;                 // m
        std::vector<double> seconds;  // requested times of the first case
        std::vector<double> theory;   // settlement by Terzaghi's theory at those times, m (empty: not worked)
    };
    const double month = 2592000.0, year = 31536000.0;
    const Sample samples[] = {
        {"remblai-infini.kzt",
         {0.136138, 0.084361, 0.069718, 0.059609, 0.041036, 0.036002, 0.032093, 0.028963, 0.026398, 0.024255},
         0.538573,
         {month, 6 * month, year, 2 * year, 5 * year, 10 * year},
         {0.1133, 0.2292, 0.3062, 0.3965, 0.5003, 0.5337}},
        {"vingt-sous-couches.kzt",
         {0.158598, 0.091950, 0.072502, 0.064604, 0.058332, 0.053215, 0.048951, 0.045338, 0.036030, 0.033445,
          0.031212, 0.029264, 0.027548, 0.026024, 0.020063, 0.019011, 0.018064, 0.017208, 0.016430, 0.015720},
         0.883508,
         {month, 3 * month, 6 * month, year, 2 * year, 3 * year, 5 * year, 10 * year, 20 * year, 50 * year},
         {0.1505, 0.2257, 0.2955, 0.3908, 0.5108, 0.5902, 0.6907, 0.8044, 0.8671, 0.8833}},
        // A strip on its axis (I = (d + sin d) / pi, d = 2 atan(B / 2z)); its fill sinks into the
        // water standing at the ground, which the theory leaves out: final settlements only.
        {"bande-remblai.kzt",
         {0.224380, 0.151949, 0.118360, 0.095545, 0.078274, 0.064753, 0.054037, 0.045487, 0.038619, 0.033064,
          0.028537, 0.024818, 0.021738, 0.019168, 0.017007, 0.015176},
         1.030912,
         {3 * month, year, 3 * year, 10 * year},
         {}},
        // Stresses given, from overconsolidated to normally consolidated: final settlements only.
        {"contraintes-imposees.kzt",
         {0.050335, 0.039513, 0.033004, 0.028474, 0.025093, 0.022455, 0.020333, 0.018585},
         0.237792,
         {month, year, 4 * year},
         {}},
    };
    for (const Sample& sample : samples) {
        std::string input;
        ASSERT_TRUE(platform::ReadFileBytes(ExamplesFolder() / sample.name, input));
        const EngineRun run = RunConsolidation(input);
        ASSERT_EQ(run.status, kSuccess) << sample.name << "\n" << run.listing;
        ReadBack results;
        ASSERT_TRUE(ReadResultFile(run.results, results)) << sample.name;
        ASSERT_EQ(results.settlements.front().size(), sample.finals.size()) << sample.name;
        for (std::size_t k = 0; k < sample.finals.size(); ++k)
            EXPECT_NEAR(results.settlements[0][k], sample.finals[k], 2e-6) << sample.name << " sub-layer " << k + 1;
        EXPECT_NEAR(results.totals[0], sample.total, 5e-6) << sample.name;
        const auto& rows = results.timeRows[0];
        ASSERT_EQ(rows.size(), sample.seconds.size()) << sample.name;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_DOUBLE_EQ(rows[i][0], sample.seconds[i]) << sample.name << " time " << i + 1;
            if (i > 0) {
                EXPECT_GT(rows[i][1], rows[i - 1][1]) << sample.name << " time " << i + 1;
            }
            EXPECT_LT(rows[i][1], sample.total) << sample.name << " time " << i + 1;
            if (!sample.theory.empty()) {
                EXPECT_NEAR(rows[i][1], sample.theory[i], 0.05 * sample.theory[i]) << sample.name << " time " << i + 1;
            }
        }
    }
}

// Every number of every sample's listing stands whole, none as a field of asterisks: the times of
// months and years in seconds (in fields of 6 to 12 characters), the coefficients of 1e-8 m2/s.
// So do the numbers too wide for their fields: a peat's void ratio of 12 (F4.2), a Cv of 1e9 m2/s,
// a fill's unit weight of 1e11 kN/m3 and the stress it brings (F10.2). Before, each was a field
// of asterisks in a run that ended with success.
TEST(Examples, NoNumberOfAListingIsAFieldOfAsterisks) {
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesFolder())) {
        if (entry.path().extension() != ".kzt") continue;
        std::string input;
        ASSERT_TRUE(platform::ReadFileBytes(entry.path(), input));
        const EngineRun run = RunConsolidation(input);
        EXPECT_EQ(run.status, kSuccess) << entry.path();
        EXPECT_EQ(test::FieldOfAsterisks(run.listing), "") << entry.path();
    }
    std::string sample;
    ASSERT_TRUE(platform::ReadFileBytes(ExamplesFolder() / "remblai-infini.kzt", sample));
    auto with = [&](const std::string& from, const std::string& to) {
        std::string input = sample;
        input.replace(input.find(from), from.size(), to);
        return input;
    };
    struct Case {
        std::string input;
        const char* shown;  // as the listing shows it
    };
    const Case cases[] = {
        {with("1, 17.0000000000, 1.5000000000,", "1, 17.0000000000, 12.0000000000,"),
         "     1   1.00  12.00 0.45 0.06      8.50      8.50     48.50        0.026"},
        {with("0.00000002000000000000", "1000000000.0"), "    1    17.000     1.500     0.450     0.060 1.000E+09"},
        {with("0.0000000000, 2.0000000000, 20.0000000000,", "0.0000000000, 0.0000000001, 1.0E+11,"),
         " POIDS UNIT REMBLAI   100000000000.00"},
    };
    for (const Case& c : cases) {
        const EngineRun run = RunConsolidation(c.input);
        EXPECT_NE(run.listing.find(c.shown), std::string::npos) << c.shown << "\n" << run.listing;
        EXPECT_EQ(test::FieldOfAsterisks(run.listing), "") << c.shown;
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
