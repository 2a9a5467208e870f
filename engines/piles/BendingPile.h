#pragma once
// Pile in bending under a head load and lateral soil movements (module_corvex): stations at an
// equal spacing h, moment equations written from the head down, soil pressure proportional to
// the relative displacement and capped at the ultimate pressure, handled by an iteration on the
// plastic part of the displacements with a fixed matrix. Double precision, kgf and cm.

#include <vector>

namespace piles {

inline constexpr int kMaxStations = 1000;

// Square matrix stored by columns; indices are 0-based here (station i + 1 of the listing).
class ColumnMatrix {
public:
    explicit ColumnMatrix(int n = 0) { reset(n); }
    void reset(int n) {
        n_ = n;
        v_.assign(static_cast<std::size_t>(n) * n, 0.0);
    }
    int size() const { return n_; }
    double& operator()(int i, int j) { return v_[static_cast<std::size_t>(j) * n_ + i]; }
    double operator()(int i, int j) const { return v_[static_cast<std::size_t>(j) * n_ + i]; }
    double* data() { return v_.data(); }
    const double* data() const { return v_.data(); }

private:
    int n_ = 0;
    std::vector<double> v_;
};

// Station data of one problem, after the "0 means the row above" rule has been applied.
struct BendingPileProblem {
    double D = 0.0;   // pile diameter (width), cm
    double Ep = 0.0;  // pile modulus, kg/cm2
    double H = 0.0;   // horizontal force at the head, kg
    double V = 0.0;   // vertical force at the head, kg
    double M0 = 0.0;  // head moment, kg.cm
    double I1 = 0.0, I2 = 0.0, dI = 0.0;  // inertias, cm4
    std::vector<double> Z, Y, ES, CP;     // depth cm, soil movement cm, kg/cm3, kg/cm2
    double h() const { return Z[1] - Z[0]; }
    int n() const { return static_cast<int>(Z.size()); }
};

// Moments at every station from unit soil displacements at every station (the soil reactions of
// the stations above, the pressure linear between stations), column j scaled by ES(j) D h^2 / 6:
// held by its column scales, each term formed when it is used (a dense matrix of 1000 stations is
// 8 MB that a process would fault in only to read it back). Row i holds the moments at the
// station below station i (both 0-based): the last row's point lies one spacing below the toe,
// where the pile has ended.
class ReactionMomentMatrix {
public:
    ReactionMomentMatrix(const std::vector<double>& ES, double h, double D, int n);
    int size() const { return static_cast<int>(scale_.size()); }
    // The term (i, j): 3 (i + 1) - 1 in the first column; 1 just above the diagonal and
    // 6 (i - j + 1) on and below it in the others, but 4 for the toe in the last row (the pressure
    // stops at the toe: only the panel above it acts); 0 elsewhere; times the column's scale.
    double operator()(int i, int j) const { return Pattern(i, j) * scale_[static_cast<std::size_t>(j)]; }
    // The terms (i, j) of column j for i from `from` to n - 1 into out[0...], as operator() forms
    // them, with no test by term.
    void column(int j, int from, double* out) const;
    // y = F x, the terms of each column added in column order.
    void multiply(const std::vector<double>& x, std::vector<double>& y) const;
    // The whole matrix (the trace prints it).
    void dense(ColumnMatrix& F) const;

private:
    double Pattern(int i, int j) const {
        if (j == 0)
            return 3.0 * (i + 1) - 1.0;
        if (i == j - 1)
            return 1.0;
        if (i == j && j == size() - 1)
            return 4.0;
        return i >= j ? 6.0 * (i - j + 1) : 0.0;
    }
    std::vector<double> scale_;
};

void build_reaction_moment_matrix(ColumnMatrix& F, const std::vector<double>& ES, double h, double D, int n);

// C = F plus the bending terms EI (y(j) - 2 y(j+1) + y(j+2)) / h^2 of the moment equation at
// station j + 1 and the second-order terms of the vertical load. The toe is free: its moment is
// nil, so its row has no bending term (the displacement one spacing below continues the toe's
// slope), and the last row, the moment one spacing below the toe about the toe's vertical, then
// says that no horizontal force acts at the toe.
void build_system_matrix(ColumnMatrix& C, const ColumnMatrix& F, double h, double Ep, double I, double V, int n);

// Gauss-Jordan inversion in place with full pivoting. L and M record the row and column
// exchanges. Returns false (determinant 0) when a pivot vanishes, that is falls to 1e-13 of the
// largest element of the matrix or below: the matrix is singular.
bool invert_matrix(ColumnMatrix& A, int n, double& determinant, std::vector<int>& L, std::vector<int>& M);

// Position (1-based) of element (i, j), 1-based, in a matrix stored full (mode 0, with the given
// number of rows), packed symmetric by columns of its upper triangle (mode 1) or diagonal (mode 2).
int packed_matrix_index(int i, int j, int rows, int mode);

// The inertia values of a problem: the integer part of I1 and then steps of the integer part of
// dI (1 when that is 0) up to the integer part of max(I1, I2).
// inertia_count gives their number (0 or less: none) without building them; the inertias must
// lie within the range of a 32-bit integer, which the deck reader checks.
long long inertia_count(double I1, double I2, double dI);
std::vector<long long> inertia_values(double I1, double I2, double dI);

// Right-hand side COEF(i) = sum_j F(i, j) Y(j) + M0 + i h H.
std::vector<double> bending_right_hand_side(const ReactionMomentMatrix& F, const BendingPileProblem& p);

struct InertiaSolution {
    std::vector<double> SOLY, SIGMA, R, MT, MTSOLY, DPRI;
    bool singular = false;
    bool unstable = false;     // every station plastic
    bool converged = true;
    int passes = 0;
    int maxMomentStation = 0;  // 1-based, 0 when none
    double determinant = 0.0;
    // Copies for the trace prints.
    std::vector<double> elastic;  // SLY1 after the elastic solution
    ColumnMatrix inverse;         // the inverse of the system matrix, when asked for
};

// The system for one inertia value, its elastic solution, the iteration on the plastic
// displacements, and the pressures, reactions and moments. F and COEF are those of the problem.
InertiaSolution solve_bending_pile(const BendingPileProblem& p, const ReactionMomentMatrix& F,
                                   const std::vector<double>& COEF, double inertia, bool keepInverse = false);

}  // namespace piles
