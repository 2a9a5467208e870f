#include "engines/piles/BendingPile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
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
// 2 5 8 11 | 1 6 12 18 | 1 6 12 | 1 4 (first row term of a column above its diagonal; the last
// row's toe term is the moment, one spacing below the toe, of the pressure over the panel above
// the toe alone: the integral of (t / h)(2h - t) over [0, h] is 4 h^2 / 6).
TEST(BendingPile, ReactionMomentAndSystemMatricesByHand) {
    ColumnMatrix F;
    build_reaction_moment_matrix(F, {1, 2, 3, 4}, 2.0, 3.0, 4);
    const ColumnMatrix expectedF = from_rows({{4, 4, 0, 0}, {10, 24, 6, 0}, {16, 48, 36, 8}, {22, 72, 72, 32}});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(F(i, j), expectedF(i, j)) << i << "," << j;

    // EI / h^2 = 10 * 2 / 4 = 5, V = 1: in the rows of the stations between head and toe +5 on
    // the diagonal, -10 + 1 above it, 5 two above; -1 down the first column. The toe's row (no
    // moment at a free toe) and the last one keep F, with +1 above the diagonal and, in the last
    // row, on it (the vertical load's lever one spacing below the toe is the toe's offset).
    ColumnMatrix C;
    build_system_matrix(C, F, 2.0, 10.0, 2.0, 1.0, 4);
    const ColumnMatrix expectedC = from_rows({{8, -5, 5, 0}, {9, 29, -3, 5}, {15, 48, 36, 9}, {21, 72, 72, 33}});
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
        {"system matrix of the hand example", {{8, -5, 5, 0}, {9, 29, -3, 5}, {15, 48, 36, 9}, {21, 72, 72, 33}}, 218844},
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
         {0.362392311385, 0.232123164002, 0.118024614227, 0.021502808318, -0.0636412250468, -0.145077701051},
         {0.72478462277, 0.464246328004, 0.236049228454, 0.0430056166361, -0.127282450094, -0.290155402103},
         {-1913.81557354, -2817.81916324, -1451.44885845, -280.789244904, 756.279585841, 707.593254299},
         {0, 308618.442646, 335454.968967, 217146.609444, 70759.3254299, 0},
         none},
        {"soil movement, head moment, uplift, three stations at the ultimate pressure",
         problem(60, 3e5, 2000, -50000, 100000,
                 {{0, 2.0, 3, 0.3}, {100, 1.5, 3, 0.3}, {200, 1.0, 3, 0.3}, {300, 0.5, 3, 0.6}, {400, 0, 3, 0.6},
                  {500, 0, 3, 0.6}, {600, 0, 3, 0.6}, {700, 0, 3, 0.6}}),
         636172, 4, true, 4,
         {1.87321407039, 1.44718985641, 1.03972202772, 0.668433692568, 0.346727689447, 0.0737815099184,
          -0.16746861041, -0.399150450352},
         {-0.3, -0.15843043076, 0.119166083169, 0.505301077703, 0.6, 0.221344529755, -0.50240583123, -0.6},
         {758.43043076, 814.555639871, -823.534979619, -2740.37039398, -3126.64560746, -982.972287791,
          2388.27879516, 1702.40583123},
         {100000, 354151.582306, 690491.422829, 946286.740067, 930589.034813, 604924.361211, 182612.162094, 0},
         {-0.0274363463893, 0, 0, 0, 0.146944023796, 0, 0, -0.197837972063}},
        {"no convergence in 50 passes: the last displacements are used",
         problem(60, 3e5, 20000, 20000, 0,
                 {{0, -0.2, 2.9, 1.67}, {100, -1.2, 3.2, 1.87}, {200, 1.4, 1.3, 1.93}, {300, 1.4, 1.3, 0.57},
                  {400, -1.2, 0.7, 1.96}}),
         10000, 50, false, 5, {31.296667328, 14.3908325112, 2.31682561896, -5.39168724887, -11.6638606632},
         {1.67, 1.87, 1.19187330464, -0.57, -1.96}, {-5210, -10341.8733046, -6067.49321857, 3048.12669536, 4490},
         {0, 1449548.37735, 1309648.20734, 430901.836043, 0},
         {30.4224561864, 14.7610642086, 0, -6.09369603431, -7.13810033151}},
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

// A free pile (no moment and no horizontal force at its toe) on uniform springs, elastic: the
// displacements and moments at every station against the closed form of EI y'''' + k y = 0
// (k = ES D), y = e^(-lz) (A cos lz + B sin lz) + e^(l(z - L)) (C cos lz + D sin lz) with
// l = (k / 4 EI)^(1/4), whose four constants come from EI y''(0) = M0 = 0, EI y'''(0) = H (the
// moment grows from the head as H z), y''(L) = 0 and y'''(L) = 0. D 60 cm, Ep 3e5 kg/cm2,
// I 636173 cm4, H 10 t, ES 1 kg/cm3, stations every 25 cm. The closed form gives head
// displacements of 1.69817, 1.21195, 0.99960 and 0.99252 cm and largest moments of 5.8389e5,
// 8.3603e5, 1.0679e6 and 1.0816e6 kg.cm for 4, 6, 10 and 20 m; a toe held one spacing below
// itself gave 1.250 cm and 3.70e7 kg.cm at 4 m. The difference scheme is of second order: its
// displacements lie within 3e-4 of the head's from the closed form's, its moments within 1e-6.
TEST(BendingPile, FreeToeAgainstTheBeamOnSprings) {
    const double D = 60, Ep = 3e5, I = 636173, H = 10000, ES = 1, h = 25;
    const double EI = Ep * I, k = ES * D, l = std::pow(k / (4 * EI), 0.25);
    const struct {
        double L, head, largestMoment;
    } cases[] = {{400, 1.69817, 5.8389e5}, {600, 1.21195, 8.3603e5}, {1000, 0.99960, 1.0679e6}, {2000, 0.99252, 1.0816e6}};
    for (const auto& c : cases) {
        // Derivative d of each of the four terms at depth z.
        auto term = [&](int t, int d, double z) {
            const double a = t < 2 ? -l : l, shift = t < 2 ? 0.0 : c.L;
            const std::complex<double> v =
                std::pow(std::complex<double>(a, l), d) * std::exp(std::complex<double>(a * (z - shift), l * z));
            return t % 2 == 0 ? v.real() : v.imag();
        };
        // The four conditions, solved by Gauss-Jordan elimination with partial pivoting.
        double m[4][5];
        for (int t = 0; t < 4; ++t) {
            m[0][t] = EI * term(t, 2, 0.0);
            m[1][t] = EI * term(t, 3, 0.0);
            m[2][t] = term(t, 2, c.L);
            m[3][t] = term(t, 3, c.L);
        }
        m[0][4] = 0;
        m[1][4] = H;
        m[2][4] = m[3][4] = 0;
        for (int col = 0; col < 4; ++col) {
            int pivot = col;
            for (int r = col + 1; r < 4; ++r)
                if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                    pivot = r;
            std::swap(m[col], m[pivot]);
            for (int r = 0; r < 4; ++r)
                if (r != col) {
                    const double f = m[r][col] / m[col][col];
                    for (int q = col; q < 5; ++q)
                        m[r][q] -= f * m[col][q];
                }
        }
        auto exact = [&](int d, double z) {
            double v = 0;
            for (int t = 0; t < 4; ++t)
                v += m[t][4] / m[t][t] * term(t, d, z);
            return v;
        };
        const int n = static_cast<int>(std::lround(c.L / h)) + 1;
        std::vector<std::vector<double>> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({h * i, 0, ES, 2e22});
        const BendingPileProblem p = problem(D, Ep, H, 0, 0, rows);
        const ReactionMomentMatrix F(p.ES, p.h(), p.D, p.n());
        const InertiaSolution s = solve_bending_pile(p, F, bending_right_hand_side(F, p), I);
        ASSERT_TRUE(s.converged) << c.L;
        EXPECT_NEAR(s.SOLY[0], c.head, 1e-5) << c.L;
        double largest = 0;
        for (int i = 0; i < n; ++i) {
            const double z = h * i;
            EXPECT_NEAR(s.SOLY[i], exact(0, z), 5e-4 * c.head) << c.L << " cm, station " << i + 1;
            EXPECT_NEAR(s.MTSOLY[i], EI * exact(2, z), 1e-5 * c.largestMoment) << c.L << " cm, station " << i + 1;
            largest = std::max(largest, std::fabs(s.MTSOLY[i]));
        }
        EXPECT_NEAR(largest, c.largestMoment, 1e-4 * c.largestMoment) << c.L;
        EXPECT_EQ(s.MTSOLY[n - 1], 0.0) << "the toe is free";
        // The soil's reactions balance the head force: nothing holds the toe.
        double reactions = 0;
        for (double r : s.R)
            reactions += r;
        EXPECT_NEAR(reactions, -H, 1e-6 * H) << c.L;
    }
}

// The station marked as that of the largest moment under a vertical load of 300 t, pushing or
// pulling: the vertical load's moment at a station is V times the head's offset from it, once.
// On a 10 m free pile (stations every 25 cm, as above) the largest moment lies at station 11
// (2.5 m), 1.187e6 kg.cm pushed and 9.693e5 pulled (tests/reference/corvex_reference.py); the
// offsets added up station after station gave the toe, whose moment is nil.
TEST(BendingPile, LargestMomentStationUnderAVerticalLoad) {
    std::vector<std::vector<double>> rows;
    for (int i = 0; i <= 40; ++i)
        rows.push_back({25.0 * i, 0, 1, 2e22});
    for (double V : {300000.0, -300000.0}) {
        const BendingPileProblem p = problem(60, 3e5, 10000, V, 0, rows);
        const ReactionMomentMatrix F(p.ES, p.h(), p.D, p.n());
        const InertiaSolution s = solve_bending_pile(p, F, bending_right_hand_side(F, p), 636173);
        ASSERT_TRUE(s.converged) << V;
        EXPECT_EQ(s.maxMomentStation, 11) << V;
        const auto largest = std::max_element(s.MTSOLY.begin(), s.MTSOLY.end(),
                                              [](double a, double b) { return std::fabs(a) < std::fabs(b); });
        EXPECT_EQ(largest - s.MTSOLY.begin() + 1, 11) << V;
        EXPECT_NEAR(*largest, V > 0 ? 1.187e6 : 9.693e5, 0.001e6) << V;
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
