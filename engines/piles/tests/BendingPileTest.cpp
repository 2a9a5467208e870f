#include "engines/piles/BendingPile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace piles {
namespace {

ColumnMatrix from_rows(const std::vector<std::vector<double>>& rows) {
    ColumnMatrix m(static_cast<int>(rows.size()));
    for (int i = 0; i < m.size(); ++i)
        for (int j = 0; j < m.size(); ++j)
            m(i, j) = rows[i][j];
    return m;
}

// n = 4, h = 2, D = 3, ES = 1..4: column j scaled by ES(j) * 3 * 4 / 6 = 2 ES(j) on the pattern
// 2 5 8 11 | 1 6 12 18 | 1 6 12 | 1 6 (first row term of a column above its diagonal).
TEST(BendingPile, ReactionMomentAndSystemMatricesByHand) {
    ColumnMatrix F;
    build_reaction_moment_matrix(F, {1, 2, 3, 4}, 2.0, 3.0, 4);
    const ColumnMatrix expectedF = from_rows({{4, 4, 0, 0}, {10, 24, 6, 0}, {16, 48, 36, 8}, {22, 72, 72, 48}});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(F(i, j), expectedF(i, j)) << i << "," << j;

    // EI / h^2 = 10 * 2 / 4 = 5, V = 1: +5 on the diagonal, -10 + 1 above it, 5 two above,
    // -1 down the first column; the last row keeps F (no bending term).
    ColumnMatrix C;
    build_system_matrix(C, F, 2.0, 10.0, 2.0, 1.0, 4);
    const ColumnMatrix expectedC = from_rows({{8, -5, 5, 0}, {9, 29, -3, 5}, {15, 48, 41, -1}, {21, 72, 72, 48}});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(C(i, j), expectedC(i, j)) << i << "," << j;
}

TEST(BendingPile, InversionWithFullPivotingAndDeterminant) {
    struct Case {
        const char* why;
        std::vector<std::vector<double>> rows;
        double determinant;  // exact, by rational elimination
    };
    const Case cases[] = {
        {"system matrix of the hand example", {{8, -5, 5, 0}, {9, 29, -3, 5}, {15, 48, 41, -1}, {21, 72, 72, 48}}, 660129},
        // A permutation with a sign: rows and columns are exchanged on the way.
        {"zero diagonal, odd permutation", {{0, 0, 2}, {0, 3, 0}, {4, 0, 0}}, -24},
        {"1 x 1", {{-2.5}}, -2.5},
    };
    for (const Case& c : cases) {
        const ColumnMatrix original = from_rows(c.rows);
        ColumnMatrix inverse = original;
        double det = 0;
        std::vector<int> L, M;
        ASSERT_TRUE(invert_matrix(inverse, original.size(), det, L, M)) << c.why;
        EXPECT_NEAR(det, c.determinant, 1e-9 * std::fabs(c.determinant)) << c.why;
        for (int i = 0; i < original.size(); ++i)
            for (int j = 0; j < original.size(); ++j) {
                double product = 0;
                for (int m = 0; m < original.size(); ++m)
                    product += original(i, m) * inverse(m, j);
                EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-12) << c.why << " (" << i << "," << j << ")";
            }
    }
    ColumnMatrix singular = from_rows({{1, 2, 3}, {2, 4, 6}, {0, 0, 0}});
    double det = 1;
    std::vector<int> L, M;
    EXPECT_FALSE(invert_matrix(singular, 3, det, L, M));
    EXPECT_EQ(det, 0.0);
}

TEST(BendingPile, PackedMatrixIndex) {
    struct Case {
        int i, j, rows, mode, expected;
    };
    // Full storage by columns; the upper triangle packed by columns: (1,1) (1,2) (2,2) (1,3)
    // (2,3) (3,3) at 1..6, the lower half mirrored; diagonal storage.
    const Case cases[] = {{2, 3, 4, 0, 10}, {1, 1, 4, 0, 1}, {1, 1, 0, 1, 1}, {1, 2, 0, 1, 2}, {2, 1, 0, 1, 2},
                          {2, 2, 0, 1, 3}, {1, 3, 0, 1, 4}, {3, 1, 0, 1, 4}, {3, 3, 0, 1, 6}, {3, 3, 0, 2, 3},
                          {3, 2, 0, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(packed_matrix_index(c.i, c.j, c.rows, c.mode), c.expected)
            << c.i << "," << c.j << " mode " << c.mode;
}

TEST(BendingPile, InertiaValues) {
    struct Case {
        double I1, I2, dI;
        std::vector<long long> expected;
        const char* why;
    };
    const Case cases[] = {
        {100, 200, 50, {100, 150, 200}, "three values"},
        {100.7, 50, 5, {100}, "I2 below I1: I1 alone, whole"},
        {10, 13, 0.5, {10, 11, 12, 13}, "a step below 1 is 1"},
        {5, 6.9, 3, {5}, "(6 - 5 + 3) / 3 = 1 value"},
        {1000, 1010.9, 4, {1000, 1004, 1008}, "integer parts only"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inertia_values(c.I1, c.I2, c.dI), c.expected) << c.why;
        EXPECT_EQ(inertia_count(c.I1, c.I2, c.dI), static_cast<long long>(c.expected.size())) << c.why;
    }
}

BendingPileProblem problem(double D, double Ep, double H, double V, double M0,
                           const std::vector<std::vector<double>>& rows) {
    BendingPileProblem p;
    p.D = D;
    p.Ep = Ep;
    p.H = H;
    p.V = V;
    p.M0 = M0;
    for (const auto& r : rows) {
        p.Z.push_back(r[0]);
        p.Y.push_back(r[1]);
        p.ES.push_back(r[2]);
        p.CP.push_back(r[3]);
    }
    return p;
}

// Expected values: tests/reference/corvex_reference.py, the same equations solved by Gaussian
// elimination in double precision (not through the engine's inverse).
TEST(BendingPile, SolutionsAgainstTheReference) {
    struct Case {
        const char* why;
        BendingPileProblem p;
        double inertia;
        int passes;
        bool converged;
        int station;
        std::vector<double> SOLY, SIGMA, R, MTSOLY, DPRI;
    };
    const std::vector<double> none(6, 0.0);
    const Case cases[] = {
        {"elastic: head force only, unlimited pressure",
         problem(60, 3e5, 5000, 0, 0,
                 {{0, 0, 2, 2e22}, {100, 0, 2, 2e22}, {200, 0, 2, 2e22}, {300, 0, 2, 2e22}, {400, 0, 2, 2e22},
                  {500, 0, 2, 2e22}}),
         636172, 1, true, 3,
         {0.291353374593, 0.194283127624, 0.115268900338, 0.0599617361422, 0.0265165876022, 0},
         {0.582706749187, 0.388566255248, 0.230537800677, 0.119923472284, 0.0530331752044, 0},
         {-1553.97975362, -2367.50957085, -1430.64093024, -763.264865019, -332.056173102, 1500.48446804},
         {0, 344602.024638, 452453.09219, 417240.066719, 132232.694068, 506073.317042},
         none},
        {"soil movement, head moment, uplift, three stations at the ultimate pressure",
         problem(60, 3e5, 2000, -50000, 100000,
                 {{0, 2.0, 3, 0.3}, {100, 1.5, 3, 0.3}, {200, 1.0, 3, 0.3}, {300, 0.5, 3, 0.6}, {400, 0, 3, 0.6},
                  {500, 0, 3, 0.6}, {600, 0, 3, 0.6}, {700, 0, 3, 0.6}}),
         636172, 4, true, 5,
         {1.74802068815, 1.35044076429, 0.972568151385, 0.63765694143, 0.370288661585, 0.18386279543,
          0.0743974344387, 0},
         {-0.3, -0.3, -0.0822955458456, 0.412970824291, 0.6, 0.551588386289, 0.223192303316, 0},
         {900, 1582.29554585, 216.211359091, -2169.58775132, -3364.55921058, -3029.54584847, -1444.35759955,
          5532.7358083},
         {100000, 376117.182906, 819925.249057, 1289067.628, 1544798.91606, 1468803.55475, 669276.989115,
          1419886.93985},
         {-0.14459419124, -0.0443422132729, 0, 0, 0.17085712075, 0, 0, 0}},
        {"no convergence in 50 passes: the last displacements are used",
         problem(60, 3e5, 20000, 20000, 0,
                 {{0, -0.2, 2.9, 1.67}, {100, -1.2, 3.2, 1.87}, {200, 1.4, 1.3, 1.93}, {300, 1.4, 1.3, 0.57},
                  {400, -1.2, 0.7, 1.96}}),
         10000, 50, false, 5, {27.6125137154, 12.3966517358, 2.50597491709, -1.40033573864, 0},
         {1.67, 1.87, 1.43776739222, -0.57, 0}, {-5210, -10587.7673922, -7051.06956888, 842.23260778, 1436.60435332},
         {0, 1597555.54827, 1795309.84889, 1591993.91831, -420100.721591},
         {26.9861462474, 12.8858124862, 0, -2.34724521875, 0}},
    };
    for (const Case& c : cases) {
        const ReactionMomentMatrix F(c.p.ES, c.p.h(), c.p.D, c.p.n());
        const InertiaSolution s = solve_bending_pile(c.p, F, bending_right_hand_side(F, c.p), c.inertia);
        EXPECT_FALSE(s.singular) << c.why;
        EXPECT_FALSE(s.unstable) << c.why;
        EXPECT_EQ(s.passes, c.passes) << c.why;
        EXPECT_EQ(s.converged, c.converged) << c.why;
        EXPECT_EQ(s.maxMomentStation, c.station) << c.why;
        auto expectVector = [&](const std::vector<double>& got, const std::vector<double>& want, const char* name) {
            ASSERT_EQ(got.size(), static_cast<std::size_t>(c.p.n())) << c.why << " " << name;
            for (int i = 0; i < c.p.n(); ++i)
                EXPECT_NEAR(got[i], want[i], 1e-8 * (1 + std::fabs(want[i]))) << c.why << " " << name << " " << i + 1;
        };
        expectVector(s.SOLY, c.SOLY, "SOLY");
        expectVector(s.SIGMA, c.SIGMA, "SIGMA");
        expectVector(s.R, c.R, "R");
        expectVector(s.MTSOLY, c.MTSOLY, "MTSOLY");
        expectVector(s.DPRI, c.DPRI, "DPRI");
    }
}

TEST(BendingPile, EveryStationPlasticIsUnstable) {
    // Pressure limit 0.01 kg/cm2 against a 5 t head force: every station yields at once.
    const BendingPileProblem p = problem(60, 3e5, 5000, 0, 0, {{0, 0, 2, 0.01}, {100, 0, 2, 0.01}, {200, 0, 2, 0.01}});
    const ReactionMomentMatrix F(p.ES, p.h(), p.D, p.n());
    const InertiaSolution s = solve_bending_pile(p, F, bending_right_hand_side(F, p), 636172);
    EXPECT_TRUE(s.unstable);
    EXPECT_FALSE(s.converged);
    EXPECT_EQ(s.passes, 1);
    EXPECT_EQ(s.maxMomentStation, 0);
    for (double d : s.DPRI)
        EXPECT_NE(d, 0.0);
}

TEST(BendingPile, SingularSystemIsReported) {
    // Pile modulus 0 and no soil reaction below the head: columns 2 and 3 of the matrix vanish.
    BendingPileProblem zero = problem(60, 0, 5000, 0, 0, {{0, 0, 1, 1}, {100, 0, 1, 1}, {200, 0, 1, 1}});
    zero.ES = {1, 0, 0};
    const ReactionMomentMatrix F(zero.ES, zero.h(), zero.D, zero.n());
    const InertiaSolution s = solve_bending_pile(zero, F, bending_right_hand_side(F, zero), 0);
    EXPECT_TRUE(s.singular);
    EXPECT_FALSE(s.converged);
}

}  // namespace
}  // namespace piles

namespace piles {
namespace {

// The system assembled in its band and factorised against the dense system of
// build_system_matrix inverted with full pivoting (the trace's path): two independent
// computations of the same displacements, for the smallest piles where the band's first rows,
// the last row without a bending term and the vertical load's terms all meet.
TEST(BendingPile, BandSolutionMatchesTheDenseInverseForEverySize) {
    for (int n = 2; n <= 7; ++n) {
        std::vector<std::vector<double>> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({100.0 * i, i < 2 ? 1.5 - 0.5 * i : 0.0, 1.0 + 0.7 * i, 50.0});
        const BendingPileProblem p = problem(60, 3e5, 5000, -20000, 30000, rows);
        const ReactionMomentMatrix F(p.ES, p.h(), p.D, p.n());
        const std::vector<double> coef = bending_right_hand_side(F, p);
        const InertiaSolution band = solve_bending_pile(p, F, coef, 636172, false);
        const InertiaSolution dense = solve_bending_pile(p, F, coef, 636172, true);
        ASSERT_FALSE(band.singular) << n;
        ASSERT_FALSE(dense.singular) << n;
        EXPECT_NEAR(band.determinant, dense.determinant, 1e-9 * std::fabs(dense.determinant)) << n;
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(band.elastic[i], dense.elastic[i], 1e-9 * (1 + std::fabs(dense.elastic[i]))) << n << " " << i;
    }
}

}  // namespace
}  // namespace piles
