// Expected probabilities come from the closed form 1 - (erf(z) + 1) / 2 with Python's math.erf.
#include "tarvane/model/LoiProba.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CLoiProba NormalLaw(double mean, double sigma)
{
    // One input whose down and up runs differ by 2 sigma.
    CLoiProba law;
    law.SetFromIntervals(mean, {mean - sigma, mean + sigma}, 1);
    return law;
}

} // namespace

TEST(LoiProba, SpreadFromPairedRuns)
{
    CLoiProba law;
    law.SetFromIntervals(15.0, {10.0, 12.0, 20.0, 16.0}, 2);
    EXPECT_DOUBLE_EQ(law.dEcartType, std::sqrt(5.0));
    EXPECT_DOUBLE_EQ(law.dCoefVariation, std::sqrt(5.0) / 15.0);
    EXPECT_EQ(law.dMoyenne, 15.0);
    EXPECT_EQ(law.nNbIntervalles, 2);
    ASSERT_EQ(law.vIntervalles.size(), 2u);
    EXPECT_EQ(law.vIntervalles[1], std::make_pair(20.0, 16.0));

    // Only the first `count` pairs count; a count beyond the values adds no spread.
    law.SetFromIntervals(15.0, {10.0, 12.0, 20.0, 16.0}, 1);
    EXPECT_DOUBLE_EQ(law.dEcartType, 1.0);
    law.SetFromIntervals(15.0, {10.0, 12.0}, 3);
    EXPECT_DOUBLE_EQ(law.dEcartType, 1.0);

    // A mean of 0 keeps the former coefficient of variation; a fresh law starts at 0.
    law.SetFromIntervals(0.0, {1.0, 3.0}, 1);
    EXPECT_DOUBLE_EQ(law.dCoefVariation, 1.0 / 15.0);
    CLoiProba fresh;
    fresh.SetFromIntervals(0.0, {1.0, 3.0}, 1);
    EXPECT_EQ(fresh.dCoefVariation, 0.0);
}

TEST(LoiProba, NormalLaw)
{
    const CLoiProba law = NormalLaw(100.0, 10.0);
    EXPECT_DOUBLE_EQ(law.dEcartType, 10.0);
    EXPECT_NEAR(law.ComputeProbability(100.0, 0, 0), 0.5, 1e-15);
    EXPECT_NEAR(law.ComputeProbability(100.0, 0, 1), 0.5, 1e-15);
    EXPECT_NEAR(law.ComputeProbability(139.0, 0, 1), 4.8096344017589665e-05, 1e-11);
    EXPECT_NEAR(law.ComputeProbability(139.0, 0, 0), 0.9999519036559824, 1e-11);
    EXPECT_NEAR(law.ComputeProbability(85.0, 0, 0), 0.06680720126885809, 1e-11);
    // Beyond four spreads: exact 0 and 1.
    EXPECT_EQ(law.ComputeProbability(141.0, 0, 1), 0.0);
    EXPECT_EQ(law.ComputeProbability(141.0, 0, 0), 1.0);
    EXPECT_EQ(law.ComputeProbability(59.0, 0, 1), 1.0);
    EXPECT_EQ(law.ComputeProbability(59.0, 0, 0), 0.0);
}

TEST(LoiProba, LogNormalLaw)
{
    const CLoiProba law = NormalLaw(100.0, 10.0); // cv 0.1
    // Centre ln(mean), spread sqrt(ln(cv^2 + 1)).
    EXPECT_NEAR(law.ComputeProbability(90.0, 1, 1), 0.8545687750044095, 1e-11);
    EXPECT_NEAR(law.ComputeProbability(110.0, 1, 1), 0.16966810385139697, 1e-11);
    EXPECT_NEAR(law.ComputeProbability(120.0, 1, 0), 1.0 - 0.03379276065795378, 1e-11);
}

TEST(LoiProba, CannotAnswer)
{
    const CLoiProba law = NormalLaw(100.0, 10.0);
    EXPECT_EQ(law.ComputeProbability(0.0, 1, 0), -1.0);
    EXPECT_EQ(law.ComputeProbability(-5.0, 1, 1), -1.0);

    const CLoiProba flat = NormalLaw(100.0, 0.0);
    EXPECT_EQ(flat.ComputeProbability(100.0, 0, 0), -1.0);
    EXPECT_EQ(flat.ComputeProbability(100.0, 1, 0), -1.0);

    // A log-normal law needs a positive mean: its logarithm is the centre.
    for (double mean : {0.0, -50.0}) {
        CLoiProba law2;
        law2.SetFromIntervals(mean, {mean - 10.0, mean + 10.0}, 1);
        EXPECT_EQ(law2.ComputeProbability(10.0, 1, 0), -1.0) << mean;
        EXPECT_GE(law2.ComputeProbability(10.0, 0, 0), 0.0) << mean; // the normal law still answers
    }
}
