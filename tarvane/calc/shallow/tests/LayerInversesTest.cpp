#include <gtest/gtest.h>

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
    // Moduli 0.5 and 0.25 at 1 and 2 m: inverses 2 and 4, the line 2 z through them.
    const std::vector<double> z = {1.0, 2.0};
    const std::vector<double> e = {0.5, 0.25};
    const LayerInverses two(z, e, 2);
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
        bool flag = false;
        double top = -7.0;
        EXPECT_DOUBLE_EQ(two.Mean(c.a, c.b, flag, top), c.mean) << c.why;
        EXPECT_EQ(flag, c.extrapolated) << c.why;
        EXPECT_EQ(top, c.top) << c.why;
    }

    // A modulus of 0 or below counts as an inverse of 0: 1 to 2 m reads 2 to 0, mean 1.
    const LayerInverses zero(z, std::vector<double>{0.5, -3.0}, 2);
    bool flag = false;
    double top = -7.0;
    EXPECT_DOUBLE_EQ(zero.Mean(1.0, 2.0, flag, top), 1.0);

    // A single point holds its value everywhere; equal depths and no points are not prepared.
    const LayerInverses single(std::vector<double>{3.0}, std::vector<double>{0.2}, 1);
    EXPECT_DOUBLE_EQ(single.Mean(1.0, 6.0, flag, top), 5.0);
    EXPECT_FALSE(LayerInverses(std::vector<double>{1.0, 2.0, 2.0}, std::vector<double>{1.0, 2.0, 3.0}, 3).Usable());
    EXPECT_FALSE(LayerInverses(z, e, 0).Usable());
}

TEST(LayerInverses, LayersTakenTogetherGiveTheRunningIntegralsMeansToTheLastBit)
{
    // An irregular sounding (clustered and sparse stretches, zero moduli) starting at 0.7 m. The raft
    // curves' numbers were those of the running integral's mean of the inverses, layer by layer: the
    // layers taken together must give exactly those, whatever the bounds (on points, between them, above
    // the first, below the last, a layer upside down or empty).
    std::vector<double> z;
    std::vector<double> e;
    double depth = 0.7;
    for (int k = 0; k < 40; ++k) {
        depth += k % 9 == 0 ? 2.3 : 0.01 + 0.37 * ((k * 7) % 5);
        z.push_back(depth);
        e.push_back(k % 11 == 5 ? 0.0 : 3.0 + 1.7 * ((k * 13) % 17));
    }
    std::vector<double> inverses;
    for (double m : e)
        inverses.push_back(m > 0.0 ? 1.0 / m : 0.0);
    const int n = static_cast<int>(z.size());
    const ProfileRunningIntegral reference(z, inverses, n);
    const LayerInverses layers(z, e, n);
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
            double means[LayerInverses::kMaxLayers];
            bool flags[LayerInverses::kMaxLayers] = {};
            double tops[LayerInverses::kMaxLayers];
            std::fill(tops, tops + LayerInverses::kMaxLayers, -7.0);
            layers.Means(bounds, count, means, flags, tops);
            for (int m = 0; m < count; ++m) {
                bool flag = false;
                double top = -7.0;
                const double expected = reference.Mean(bounds[m], bounds[m + 1], flag, top);
                ASSERT_EQ(Bits(means[m]), Bits(expected)) << p.why << ", layer " << m << " of " << count;
                ASSERT_EQ(flags[m], flag) << p.why << ", layer " << m;
                ASSERT_EQ(Bits(tops[m]), Bits(top)) << p.why << ", layer " << m;
                bool flagOne = false;
                double topOne = -7.0;
                ASSERT_EQ(Bits(layers.Mean(bounds[m], bounds[m + 1], flagOne, topOne)), Bits(expected)) << p.why;
            }
        }
    }
}
