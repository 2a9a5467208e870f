// The reader of the engine's result file: counts and their limits, time rows, rounding.
#include "lumarel/ResultatsTassement.h"

#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

namespace lumarel {
namespace {

bool Read(const std::string& text, CResultatsTassement& r, std::string* error = nullptr) {
    platform::LineReader reader;
    reader.OpenBytes(text, platform::TextEncoding::Windows1252);
    r.Clear();
    return r.ReadResultFile(reader, error);
}

// One sub-layer, two cases: the first with two times, the second asking for its final
// settlement alone (one time, 0).
const char* const kTwoCases =
    " 1\n 2\n"
    " 2\n 100.\n 3.1536E+07\n 2.  50.  60.  90.  0.123456789012\n 0.123456789012\n"
    " 100.  0.01  100.  0.01  11.99\n 3.1536E+07  0.1  3.1536E+07  0.1  11.9\n"
    " 1\n 0.\n 2.  90.  90.  110.  0.05\n 0.05\n";

TEST(ResultReader, ReadsCasesAndRoundsTo10Decimals) {
    CResultatsTassement r;
    std::string error;
    ASSERT_TRUE(Read(kTwoCases, r, &error)) << error;
    EXPECT_EQ(r.m_nSubLayers, 1);
    EXPECT_EQ(r.m_nCases, 2);
    EXPECT_EQ(r.m_nTimes[0], 2);
    EXPECT_EQ(r.m_dTimes[0][1], 31536000.0);
    EXPECT_EQ(r.m_dFinalSettlement[0][0], 0.1234567890);
    EXPECT_EQ(r.m_dTotalSettlement[0], 0.1234567890);
    EXPECT_EQ(r.m_dTimeRows[0][1][CResultatsTassement::kCumulatedSettlement], 0.1);
    EXPECT_EQ(r.m_dTimeRows[0][1][CResultatsTassement::kGroundAltitude], 11.9);
    EXPECT_EQ(r.m_dFinalStress[1][0], 110.0);
    EXPECT_EQ(r.m_dTotalSettlement[1], 0.05);

    const CResultatsTassement copy = r;
    EXPECT_EQ(copy.m_dTimeRows[0][0][1], 0.01);
}

TEST(ResultReader, CountsAndMissingLines) {
    const std::string rows20 = [] {
        std::string s = " 20\n 1\n 0\n";
        for (int k = 0; k < 20; ++k) s += " 1. 2. 3. 4. 0.01\n";
        return s + " 0.2\n";
    }();
    const struct {
        std::string text;
        bool ok;
        const char* why;
    } cases[] = {
        {" 21\n", false, "21 sub-layers"},
        {rows20, true, "20 sub-layers, one case without time"},
        {" 1\n 6\n", false, "6 cases"},
        {" 1\n 0\n", true, "no case: nothing else read"},
        {" 1\n 1\n 11\n", false, "11 times"},
        {" 1\n 1\n 1\n 5.\n 2. 50. 60. 90. 0.1\n", false, "cut after the sub-layer rows: total missing"},
        {" 1\n 1\n 1\n 5.\n 2. 50. 60. 90. 0.1\n 0.1\n", false, "time row missing"},
        {" 1\n 1\n 1\n 5.\n 2. 50. 60.\n 0.1\n 5. 0.1 5. 0.1 11.9\n", false, "short sub-layer row"},
        {"", false, "empty file"},
        // Nothing follows the last case but blank lines: more lines are not the file the counts
        // describe (a case count written short).
        {" 1\n 0\n 1\n", false, "a line after the last case"},
        {std::string(kTwoCases) + " 1\n 0.\n 2. 90. 90. 110. 0.05\n 0.05\n", false, "a third case after the two counted"},
        {std::string(kTwoCases) + "\n \r\n", true, "blank lines after the last case"},
    };
    for (const auto& c : cases) {
        CResultatsTassement r;
        EXPECT_EQ(Read(c.text, r), c.ok) << c.why;
    }
}

// A number that is not finite, beyond the range of its type, or not a whole field anywhere in
// the file: refused with the line that holds it.
TEST(ResultReader, NonFiniteNumbersAreRefused) {
    const struct {
        std::string text;
        const char* line;
    } cases[] = {
        {" 1\n 1\n 1\n nan\n", "ligne 4"},                                      // a requested time (float)
        {" 1\n 1\n 1\n 1e39\n", "ligne 4"},                                     // beyond a float
        {" 1\n 1\n 1\n 5.\n 2. 50. inf 90. 0.1\n", "ligne 5"},                 // a sub-layer row
        {" 1\n 1\n 1\n 5.\n 2. 50. 60. 90. 0.1\n 1e999\n", "ligne 6"},         // the total
        {" 1\n 1\n 1\n 5.\n 2. 50. 60. 90. 0.1\n 0.1\n 5. 0.1 5. -INF 11.9\n", "ligne 7"},  // a time row
        // Half-numbers: no leading part is taken.
        {" 1\n 1\n 1\n 5.x\n", "ligne 4"},
        {" 1x\n 1\n 1\n 5.\n", "ligne 1"},
        {" 1\n 1\n 1\n 5.\n 2. 50. 6e 90. 0.1\n", "ligne 5"},
        {" 1\n 1\n 1\n 5.\n 2. 50. 0x10 90. 0.1\n", "ligne 5"},
    };
    for (const auto& c : cases) {
        CResultatsTassement r;
        std::string error;
        EXPECT_FALSE(Read(c.text, r, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
        EXPECT_NE(error.find("n'est pas un nombre"), std::string::npos) << error;
    }
    // The same file with finite numbers reads.
    CResultatsTassement r;
    EXPECT_TRUE(Read(" 1\n 1\n 1\n 5.\n 2. 50. 60. 90. 0.1\n 0.1\n 5. 0.1 5. 0.1 11.9\n", r));
}

TEST(ResultReader, TimeRowsFollowTheEnginesRule) {
    // A first time of 0 among several still gives a row per time; only a single time of 1e-4 s
    // or less gives none.
    CResultatsTassement r;
    ASSERT_TRUE(Read(" 1\n 2\n 2\n 0.\n 100.\n 2. 50. 60. 90. 0.1\n 0.1\n 0. 0. 0. 0. 12.\n 100. 0.02 100. 0.02 11.98\n"
                     " 1\n 0.0001\n 2. 90. 90. 100. 0.03\n 0.03\n",
                     r));
    EXPECT_EQ(r.m_dTimeRows[0][1][CResultatsTassement::kCaseSettlement], 0.02);
    EXPECT_EQ(r.m_dTotalSettlement[1], 0.03);
    EXPECT_TRUE(CaseHasNoTimeRows(1, 0.0));
    EXPECT_TRUE(CaseHasNoTimeRows(1, 1e-4));
    EXPECT_FALSE(CaseHasNoTimeRows(1, 2e-4));
    EXPECT_FALSE(CaseHasNoTimeRows(2, 0.0));
}

}  // namespace
}  // namespace lumarel
