#include "engines/piles/PileGroupCap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace piles {
namespace {

CapPile pile(float x, float z, float y, float beta, float batter, const std::array<float, 10>& c) {
    CapPile p;
    p.X = x;
    p.Z = z;
    p.Y = y;
    p.BETA = beta;
    p.BATTER = batter;
    p.C = c;
    return p;
}

struct GroupResult {
    Vector6 D;
    std::vector<Vector6> u, f, g;
    Vector6 W{};
};

GroupResult solve_group(const std::vector<CapPile>& piles, const Vector6& P) {
    Matrix6 K{};
    for (const CapPile& p : piles) {
        const Matrix6 A = pile_transformation(p);
        const Matrix6 ASAT = multiply(A, multiply(pile_head_stiffness(p), transpose(A)));
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                K[i][j] += ASAT[i][j];
    }
    EXPECT_EQ(invert_cap_matrix(K), 0);
    GroupResult r;
    r.D = multiply(K, P);
    for (const CapPile& p : piles) {
        const Matrix6 A = pile_transformation(p);
        const Vector6 u = multiply(transpose(A), r.D);
        const Vector6 f = multiply(pile_head_stiffness(p), u);
        const Vector6 g = multiply(A, f);
        for (int i = 0; i < 6; ++i)
            r.W[i] += g[i];
        r.u.push_back(u);
        r.f.push_back(f);
        r.g.push_back(g);
    }
    return r;
}

TEST(PileGroupCap, VerticalPileAxesPointDown) {
    // c = 1, s = 0: the pile axis u is -Y, its moment arm gives (z, 0, -x) in the moment rows.
    const Matrix6 A = pile_transformation(pile(2.f, 3.f, 0.5f, 0.f, 0.f, {}));
    const float column1[6] = {0, -1, 0, 3, 0, -2};
    for (int r = 0; r < 6; ++r)
        EXPECT_FLOAT_EQ(A[r][0], column1[r]) << r;
    // A large batter tends to the vertical pile.
    const Matrix6 steep = pile_transformation(pile(2.f, 3.f, 0.5f, 40.f, 1e4f, {}));
    for (int r = 0; r < 6; ++r)
        EXPECT_NEAR(steep[r][0], column1[r], 1e-3) << r;
}

TEST(PileGroupCap, FourVerticalPilesShareAVerticalLoadEqually) {
    // Symmetric square group under PY alone: no sway, no rotation. Each pile carries PY / 4
    // along Y (FU = -PY / 4 along its downward axis, every other local force 0); in the cap axes
    // its force keeps the moment arms of its head: MX = -z FY, MZ = x FY.
    const std::array<float, 10> c = {50000, 8000, -12000, 8000, 12000, 30000, 12000, 40000, -12000, 40000};
    const std::vector<CapPile> piles = {pile(-1.5f, -1.5f, 0, 0, 0, c), pile(1.5f, -1.5f, 0, 0, 0, c),
                                        pile(-1.5f, 1.5f, 0, 0, 0, c), pile(1.5f, 1.5f, 0, 0, 0, c)};
    const GroupResult r = solve_group(piles, {0, -2000, 0, 0, 0, 0});
    for (std::size_t i = 0; i < piles.size(); ++i) {
        const float FY = -500.f;
        const float expectedG[6] = {0, FY, 0, -piles[i].Z * FY, 0, piles[i].X * FY};
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(r.g[i][k], expectedG[k], 1e-3) << "pile " << i + 1 << " component " << k;
            EXPECT_NEAR(r.f[i][k], k == 0 ? 500.f : 0.f, 1e-3) << "pile " << i + 1 << " component " << k;
        }
    }
}

// Expected values: tests/reference/ostrel_reference.py (double precision; the moment rows of A
// built there from r x F, the cap displacements by Gaussian elimination). The engine works in
// single precision: relative tolerance 1e-4 of the largest value of each vector.
TEST(PileGroupCap, BatteredGroupAgainstTheReference) {
    const std::array<float, 10> c = {50000, 8000, -12000, 8000, 12000, 30000, 12000, 40000, -12000, 40000};
    const std::vector<CapPile> piles = {pile(-1.5f, -1.f, 0, 0, 0, c), pile(1.5f, -1.f, 0, 0, 0, c),
                                        pile(-1.5f, 1.f, 0, 180, 4, c), pile(1.5f, 1.f, 0.5f, 30, 6, c)};
    const Vector6 P = {100, -2000, 50, 300, 20, -150};
    const GroupResult r = solve_group(piles, P);
    auto expectVector = [](const Vector6& got, const std::vector<double>& want, const char* what) {
        double scale = 0;
        for (double w : want)
            scale = std::max(scale, std::fabs(w));
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got[k], want[k], 1e-4 * scale) << what << " " << k;
    };
    expectVector(r.D, {0.00456686961, -0.0103275404, -0.00142263566, 0.00122763331, 0.000548720418, -0.000235584492},
                 "cap displacements");
    const std::vector<std::vector<double>> u = {
        {0.00874653032, 0.000599555033, 0.00401814919, -0.000548720418, 0.000235584492, 0.00122763331},
        {0.0094532838, 0.00224571629, 0.00401814919, -0.000548720418, 0.000235584492, 0.00122763331},
        {0.00962661881, -0.000599285678, -0.00767971674, -0.000830084818, -0.000235519852, -0.00105790703},
        {0.0123574823, 0.00402992506, 0.00170800928, -0.000385835537, 0.000817830513, 0.00102272278}};
    const std::vector<std::vector<double>> f = {
        {437.326516, -9.93515944, 29.3181796, -16.4616125, -38.7944106, 41.9106719},
        {472.66419, 3.2341306, 29.3181796, -16.4616125, -38.7944106, 22.1567369},
        {481.33094, 7.90059894, -58.6114957, -24.9025445, 82.7358068, -35.1248531},
        {617.874113, 19.9667272, 3.8501081, -11.5750661, 12.2171091, -7.45018962}};
    const std::vector<std::vector<double>> g = {
        {29.3181796, -437.326516, 9.93515944, -395.415844, 2.04617208, 694.784185},
        {29.3181796, -472.66419, -3.2341306, -450.507453, -8.00537119, -670.201874},
        {-59.8779814, -481.174978, 7.90375174, 521.295201, -32.3823652, 804.496161},
        {101.241622, -608.834317, 35.3952194, 624.628096, 58.3415643, -979.078472}};
    for (std::size_t i = 0; i < piles.size(); ++i) {
        expectVector(r.u[i], u[i], "local displacements");
        expectVector(r.f[i], f[i], "local forces");
        expectVector(r.g[i], g[i], "cap-axis components");
    }
    expectVector(r.W, {100, -2000, 50, 300, 20, -150}, "check sum equals the applied load");
}

TEST(PileGroupCap, GroupThatCannotResistAComponentIsRefused) {
    struct Case {
        const char* why;
        std::vector<CapPile> piles;
        int row;
    };
    const Case cases[] = {
        // One vertical pile on the origin with axial and lateral springs only: nothing resists a
        // moment about X (row 4).
        {"no rotational stiffness", {pile(0, 0, 0, 0, 0, {1000, 100, 0, 100, 0, 0, 0, 0, 0, 0})}, 4},
        // Off the origin at x = 0.1 (not exact in binary): the moment row about Z is the vertical
        // row times -x, and rounding leaves a pivot near 1e-7 of its diagonal term.
        {"moment row proportional to a force row", {pile(0.1f, 0, 0, 0, 0, {1000, 100, 0, 100, 0, 0, 0, 0, 0, 0})},
         4},
        {"an empty group", {}, 1},
    };
    for (const Case& c : cases) {
        Matrix6 K{};
        for (const CapPile& p : c.piles) {
            const Matrix6 A = pile_transformation(p);
            const Matrix6 ASAT = multiply(A, multiply(pile_head_stiffness(p), transpose(A)));
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j)
                    K[i][j] += ASAT[i][j];
        }
        EXPECT_EQ(invert_cap_matrix(K), c.row) << c.why;
    }
}

}  // namespace
}  // namespace piles
