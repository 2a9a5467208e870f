/*
 * Checks solve_influence_system on small augmented systems, n rows of n coefficients followed by
 * the right-hand side. One solution needs row exchanges; the others lie on either side of the
 * limits below which the solver returns false.
 */
#include "engines/piles/InfluenceSystem.h"

#include <gtest/gtest.h>

namespace piles {
namespace {

AugmentedSystem make(int n, std::initializer_list<float> cells) {
    AugmentedSystem a(n);
    int idx = 0;
    for (float v : cells) {
        // Cells arrive row by row, n + 1 to a row: with n = 2, idx 4 lands in row 1, column 1.
        a.at(idx / (n + 1), idx % (n + 1)) = v;
        ++idx;
    }
    return a;
}

TEST(InfluenceSystem, SolvesWithRowExchanges) {
    // x = (1, 2, 3): the first pivot is zero, so rows must be exchanged.
    AugmentedSystem a = make(3, {0, 2, 1, 7,  //
                                 4, 1, 0, 6,  //
                                 1, 0, 5, 16});
    std::vector<float> x;
    ASSERT_TRUE(solve_influence_system(a, x));
    EXPECT_NEAR(x[0], 1.f, 1e-6);
    EXPECT_NEAR(x[1], 2.f, 1e-6);
    EXPECT_NEAR(x[2], 3.f, 1e-6);
}

TEST(InfluenceSystem, IllConditionedSystemsFail) {
    struct Case {
        const char* why;
        AugmentedSystem a;
    };
    Case cases[] = {
        {"a zero column: no pivot above 1e-12", make(2, {0, 1, 1, 0, 2, 2})},
        {"dependent rows: last diagonal below 1e-6", make(2, {1, 2, 3, 2, 4, 6})},
        {"last diagonal 5e-7", make(2, {1, 0, 1, 0, 5e-7f, 1})},
    };
    for (Case& c : cases) {
        std::vector<float> x;
        EXPECT_FALSE(solve_influence_system(c.a, x)) << c.why;
    }
    // Together with the 5e-7 case this brackets the 1e-6 limit; x[1] is 1e-6 / 2e-6 = 0.5.
    AugmentedSystem justEnough = make(2, {1, 0, 1, 0, 2e-6f, 1e-6f});
    std::vector<float> x;
    ASSERT_TRUE(solve_influence_system(justEnough, x)) << "last diagonal 2e-6 is accepted";
    EXPECT_NEAR(x[1], 0.5f, 1e-6);
}

}  // namespace
}  // namespace piles
