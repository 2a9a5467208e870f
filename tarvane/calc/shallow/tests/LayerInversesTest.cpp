#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "tarvane/calc/shallow/LayerInverses.h"
#include "tarvane/model/ProfileMeans.h"

namespace {

// Bitwise equality, so that a difference in the last place (or of the sign of a zero) shows.
std::uint64_t Bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

} // namespace

TEST(LayerInverses, MeansOfTheInversesByHand)
{
    // Moduli 0.5 and 0.25 at 1 and 2 m: inverses 2 and 4, the line 2 z through them; the alpha column,
    // 0.25 and 0.125, gives twice those.
    const std::vector<double> z = {1.0, 2.0};
    const std::vector<double> e = {0.5, 0.25};
    const std::vector<double> alphas = {0.25, 0.125};
    const LayerInverses two(z, e, alphas, 2);
    ASSERT_TRUE(two.Usable());
    EXPECT_EQ(two.LastDepth(), 2.0);
    struct Case {
        double a, b, mean;
        bool extrapolated;
        double top;
        const char* why;
    };
    const Case cases[] = {
        {1.0, 2.0, 3.0, false, -7.0, "between the points"},
        {0.0, 1.0, 1.0, true, 0.0, "above the first point: along the line, 0 at the surface"},
        {2.0, 3.0, 4.0, false, -7.0, "below the last point: its value"},
        // 0.5 to 1: (1 + 2) / 2 x 0.5 = 0.75; 1 to 2: 3; 2 to 3: 4; over 2.5 m.
        {0.5, 3.0, 7.75 / 2.5, true, 1.0, "across the whole profile"},
        {0.25, 0.75, 0.5, true, 0.5, "both ends above the profile: the value at the top throughout"},
        {1.25, 1.75, 3.0, false, -7.0, "inside one stretch"},
        {1.5, 1.5, 0.0, false, -7.0, "an empty layer"},
        {2.5, 3.0, 0.0, false, -7.0, "a layer below the last point"},
    };
    for (const auto& c : cases) {
        for (int column : {0, 1}) {
            bool flag = false;
            double top = -7.0;
            const double factor = column == 0 ? 1.0 : 2.0;
            EXPECT_DOUBLE_EQ(two.Mean(column, c.a, c.b, flag, top), factor * c.mean) << c.why;
            EXPECT_EQ(flag, c.extrapolated) << c.why;
            EXPECT_EQ(top, c.extrapolated ? factor * c.top : -7.0) << c.why;
        }
    }

    // A modulus of 0 or below counts as an inverse of 0: 1 to 2 m reads 2 to 0, mean 1. Without an alpha
    // column (alpha uniform) the second column is the first.
    const LayerInverses zero(z, std::vector<double>{0.5, -3.0}, {}, 2);
    bool flag = false;
    double top = -7.0;
    EXPECT_DOUBLE_EQ(zero.Mean(0, 1.0, 2.0, flag, top), 1.0);
    EXPECT_DOUBLE_EQ(zero.Mean(1, 1.0, 2.0, flag, top), 1.0);

    // A single point holds its value everywhere; equal depths and no points are not prepared.
    const LayerInverses single(std::vector<double>{3.0}, std::vector<double>{0.2}, {}, 1);
    EXPECT_DOUBLE_EQ(single.Mean(0, 1.0, 6.0, flag, top), 5.0);
    const std::vector<double> equal = {1.0, 2.0, 2.0};
    EXPECT_FALSE(LayerInverses(equal, equal, equal, 3).Usable());
    EXPECT_FALSE(LayerInverses(z, e, alphas, 0).Usable());
}

TEST(LayerInverses, LayersTakenTogetherGiveTheRunningIntegralsMeansToTheLastBit)
{
    // An irregular sounding (clustered and sparse stretches, zero moduli) starting at 0.7 m. The raft
    // curves' numbers were those of the running integral's mean of the inverses, layer by layer and
    // column by column: the layers and columns taken together must give exactly those, whatever the
    // bounds (on points, between them, above the first, below the last, a layer upside down or empty).
    std::vector<double> z;
    std::vector<double> columns[2];
    double depth = 0.7;
    for (int k = 0; k < 40; ++k) {
        depth += k % 9 == 0 ? 2.3 : 0.01 + 0.37 * ((k * 7) % 5);
        z.push_back(depth);
        columns[0].push_back(k % 11 == 5 ? 0.0 : 3.0 + 1.7 * ((k * 13) % 17));
        columns[1].push_back(k % 7 == 3 ? -0.5 : 0.33 + 0.05 * ((k * 3) % 7));
    }
    const int n = static_cast<int>(z.size());
    std::vector<double> inverses[2];
    for (int c = 0; c < 2; ++c)
        for (double m : columns[c])
            inverses[c].push_back(m > 0.0 ? 1.0 / m : 0.0);
    const ProfileRunningIntegral reference[2] = {{z, inverses[0], n}, {z, inverses[1], n}};
    const LayerInverses layers(z, columns[0], columns[1], n);
    ASSERT_TRUE(layers.Usable());
    EXPECT_EQ(layers.LastDepth(), z.back());

    struct Pass {
        double top, width; // layers of width / 2 from top, as a raft pass places them
        const char* why;
    };
    const Pass passes[] = {
        {0.0, 2.5, "from the surface, above the first point"},
        {z[3], z[5] - z[3], "bounds on every other point"},
        {1.5, 0.37, "thin layers"},
        {1.5, 7.3, "deep layers, the last ones below the profile"},
        {z[10], 0.0, "empty layers"},
        {z[10], -1.0, "layers upside down"},
        {z.back(), 1.0, "all below the last point"},
        {0.1, 0.05, "all above the first point"},
    };
    for (const auto& p : passes) {
        double bounds[LayerInverses::kMaxLayers + 1];
        for (int m = 0; m <= LayerInverses::kMaxLayers; ++m)
            bounds[m] = p.top + m * p.width / 2.0;
        for (int count : {1, 5, LayerInverses::kMaxLayers}) {
            LayerInverses::Pair means[LayerInverses::kMaxLayers];
            bool flags[LayerInverses::kMaxLayers] = {};
            LayerInverses::Pair tops[LayerInverses::kMaxLayers];
            std::fill(tops, tops + LayerInverses::kMaxLayers, LayerInverses::Pair{-7.0, -7.0});
            layers.Means(bounds, count, means, flags, tops);
            for (int m = 0; m < count; ++m)
                for (int c = 0; c < 2; ++c) {
                    bool flag = false;
                    double top = -7.0;
                    const double expected = reference[c].Mean(bounds[m], bounds[m + 1], flag, top);
                    ASSERT_EQ(Bits(means[m][c]), Bits(expected)) << p.why << ", layer " << m << " of " << count;
                    ASSERT_EQ(flags[m], flag) << p.why << ", layer " << m;
                    ASSERT_EQ(Bits(tops[m][c]), Bits(top)) << p.why << ", layer " << m;
                    bool flagOne = false;
                    double topOne = -7.0;
                    ASSERT_EQ(Bits(layers.Mean(c, bounds[m], bounds[m + 1], flagOne, topOne)), Bits(expected))
                        << p.why;
                }
        }
    }
}
