#include <gtest/gtest.h>

#include "tarvane/model/RoundOff.h"

#include <cmath>
#include <limits>

// One quantity across lists and single values: largest magnitude 2e-3 gives the limit 2e-12.
TEST(RoundOff, ValuesBelowABillionthOfTheLargestAreZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> a = {2e-3, -6.85e-17, -1.9e-12, 2.1e-12, -0.0, inf};
    std::vector<double> b = {-1e-3, 1e-15};
    double single = -3e-13;
    ZeroRoundOff({&a, &b}, {&single});
    EXPECT_EQ(a, (std::vector<double>{2e-3, 0.0, 0.0, 2.1e-12, 0.0, inf}));
    EXPECT_FALSE(std::signbit(a[1]) || std::signbit(a[4])) << "no negative zero";
    EXPECT_EQ(b, (std::vector<double>{-1e-3, 0.0}));
    EXPECT_EQ(single, 0.0);
}

TEST(RoundOff, AQuantityWhollyBelowTheAbsoluteLimitIsZeroAndRowsAreOneQuantity)
{
    std::vector<double> small = {3e-15, -9e-13, 0.0};
    ZeroRoundOff({&small});
    EXPECT_EQ(small, (std::vector<double>{0.0, 0.0, 0.0}));

    // A stiffness matrix: 7.6743e-11 beside 2.5e5 (limit 2.5e-4) is round-off; 1e-3 is not.
    std::vector<std::vector<double>> matrix = {{2.5e5, 7.6743e-11}, {-1e-3, 1.2e5}};
    std::vector<std::vector<double>> other = {{1e-5}};
    ZeroRoundOff({&matrix, &other});
    EXPECT_EQ(matrix, (std::vector<std::vector<double>>{{2.5e5, 0.0}, {-1e-3, 1.2e5}}));
    EXPECT_EQ(other[0][0], 0.0);
}
