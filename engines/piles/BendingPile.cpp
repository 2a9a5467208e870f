#include "engines/piles/BendingPile.h"

#include "platform/core/LargeBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace piles {

ReactionMomentMatrix::ReactionMomentMatrix(const std::vector<double>& ES, double h, double D, int n) {
    scale_.resize(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        scale_[static_cast<std::size_t>(j)] = ES[static_cast<std::size_t>(j)] * D * h * h / 6.0;
}

void ReactionMomentMatrix::column(int j, int from, double* out) const {
    const int n = size();
    const double s = scale_[static_cast<std::size_t>(j)];
    if (j == 0) {
        for (int i = from; i < n; ++i)
            out[i - from] = (3.0 * (i + 1) - 1.0) * s;
        return;
    }
    int i = from;
    for (; i < n && i < j - 1; ++i)
        out[i - from] = 0.0 * s;
    if (i == j - 1 && i < n) {
        out[i - from] = 1.0 * s;
        ++i;
    }
    for (; i < n; ++i)
        out[i - from] = (i == j && j == n - 1 ? 4.0 : 6.0 * (i - j + 1)) * s;
}

void ReactionMomentMatrix::multiply(const std::vector<double>& x, std::vector<double>& y) const {
    const int n = size();
    y.assign(static_cast<std::size_t>(n), 0.0);
    // The terms above the band are zeros: adding their products leaves a sum as it is, unless a
    // value of x is not finite (0 x infinity), and then every term goes in.
    bool finite = true;
    for (int j = 0; j < n; ++j)
        finite = finite && std::isfinite(x[j]);
    for (int j = 0; j < n; ++j) {
        const double xj = x[j];
        const int first = finite && j > 0 ? j - 1 : 0;
        for (int i = first; i < n; ++i)
            y[i] += (*this)(i, j) * xj;
    }
}

void ReactionMomentMatrix::dense(ColumnMatrix& F) const {
    const int n = size();
    F.reset(n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            F(i, j) = (*this)(i, j);
}

void build_reaction_moment_matrix(ColumnMatrix& F, const std::vector<double>& ES, double h, double D, int n) {
    ReactionMomentMatrix(ES, h, D, n).dense(F);
}

void build_system_matrix(ColumnMatrix& C, const ColumnMatrix& F, double h, double Ep, double I, double V, int n) {
    C = F;
    const double k = Ep * I / (h * h);
    // Rows 0 to n - 3: the stations between the head and the toe. The toe's row (n - 2) and the
    // last one keep the soil's moments alone.
    for (int j = 0; j + 2 < n; ++j) {
        C(j, j + 2) = k;
        C(j, j + 1) -= 2.0 * k;
        C(j, j) += k;
    }
    for (int i = 0; i < n; ++i)
        C(i, 0) -= V;
    for (int j = 0; j + 1 < n; ++j)
        C(j, j + 1) += V;
    // One spacing below the toe the vertical load's lever is the toe's displacement.
    C(n - 1, n - 1) += V;
}

bool invert_matrix(ColumnMatrix& A, int n, double& d, std::vector<int>& L, std::vector<int>& M) {
    L.assign(static_cast<std::size_t>(n), 0);
    M.assign(static_cast<std::size_t>(n), 0);
    d = 1.0;
    // With full pivoting the pivot is the largest element left: once it falls to rounding level
    // against the matrix's largest element, what is left is numerically zero.
    double largest = 0.0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            largest = std::max(largest, std::fabs(A(i, j)));
    const double negligible = 1e-13 * largest;
    for (int k = 0; k < n; ++k) {
        // Largest element of the remaining rows and columns, scanned column by column; the
        // first one found stays on ties.
        L[k] = k;
        M[k] = k;
        double biga = A(k, k);
        for (int j = k; j < n; ++j)
            for (int i = k; i < n; ++i)
                if (std::fabs(biga) < std::fabs(A(i, j))) {
                    biga = A(i, j);
                    L[k] = i;
                    M[k] = j;
                }
        // Exchanges negate one of the two rows (columns), which keeps the determinant's sign.
        if (const int j = L[k]; j > k)
            for (int i = 0; i < n; ++i) {
                const double hold = -A(k, i);
                A(k, i) = A(j, i);
                A(j, i) = hold;
            }
        if (const int i = M[k]; i > k)
            for (int j = 0; j < n; ++j) {
                const double hold = -A(j, k);
                A(j, k) = A(j, i);
                A(j, i) = hold;
            }
        if (!(std::fabs(biga) > negligible) || !std::isfinite(biga)) {
            d = 0.0;
            return false;
        }
        for (int i = 0; i < n; ++i)
            if (i != k)
                A(i, k) /= -biga;
        for (int j = 0; j < n; ++j) {
            if (j == k)
                continue;
            const double akj = A(k, j);
            if (akj == 0.0)
                continue;
            for (int i = 0; i < n; ++i)
                if (i != k)
                    A(i, j) += A(i, k) * akj;
        }
        for (int j = 0; j < n; ++j)
            if (j != k)
                A(k, j) /= biga;
        d *= biga;
        A(k, k) = 1.0 / biga;
    }
    // Undo the exchanges in reverse order: a row exchange of the matrix is a column exchange of
    // its inverse and the other way round.
    for (int k = n - 2; k >= 0; --k) {
        if (const int i = L[k]; i > k)
            for (int j = 0; j < n; ++j) {
                const double hold = A(j, k);
                A(j, k) = -A(j, i);
                A(j, i) = hold;
            }
        if (const int j = M[k]; j > k)
            for (int i = 0; i < n; ++i) {
                const double hold = A(k, i);
                A(k, i) = -A(j, i);
                A(j, i) = hold;
            }
    }
    return true;
}

int packed_matrix_index(int i, int j, int rows, int mode) {
    switch (mode) {
    case 0:
        return rows * (j - 1) + i;
    case 1:
        return i <= j ? i + (j * j - j) / 2 : j + (i * i - i) / 2;
    default:
        return i == j ? i : 0;
    }
}

namespace {
long long inertia_step(double dI) {
    const long long step = static_cast<long long>(dI);
    return step == 0 ? 1 : step;
}
}  // namespace

long long inertia_count(double I1, double I2, double dI) {
    const long long step = inertia_step(dI);
    const long long first = static_cast<long long>(I1);
    const long long last = static_cast<long long>(std::max(I1, I2));
    return (last - first + step) / step;
}

std::vector<long long> inertia_values(double I1, double I2, double dI) {
    const long long step = inertia_step(dI);
    const long long first = static_cast<long long>(I1);
    const long long count = inertia_count(I1, I2, dI);
    std::vector<long long> values;
    for (long long m = 0; m < count; ++m)
        values.push_back(first + m * step);
    return values;
}

std::vector<double> bending_right_hand_side(const ReactionMomentMatrix& F, const BendingPileProblem& p) {
    const int n = p.n();
    const double h = p.h();
    std::vector<double> coef(static_cast<std::size_t>(n), 0.0);
    // Row i has terms in the columns 0 to i + 1 only; the zeros beyond add nothing to a sum of
    // finite products.
    bool finite = true;
    for (int j = 0; j < n; ++j)
        finite = finite && std::isfinite(p.Y[j]);
    int i = 0;
    if (finite) {
        // Four rows at a time, each sum still taken in column order: their columns 0 to i are
        // common, and four sums that do not wait for each other go four times as fast.
        for (; i + 4 <= n; i += 4) {
            double sum[4] = {0.0, 0.0, 0.0, 0.0};
            for (int j = 0; j <= i; ++j) {
                const double y = p.Y[j];
                for (int t = 0; t < 4; ++t)
                    sum[t] += F(i + t, j) * y;
            }
            for (int t = 0; t < 4; ++t) {
                const int row = i + t;
                const int last = std::min(row + 1, n - 1);
                for (int j = i + 1; j <= last; ++j)
                    sum[t] += F(row, j) * p.Y[j];
                coef[row] = sum[t] + p.M0 + (row + 1) * h * p.H;
            }
        }
    }
    for (; i < n; ++i) {
        double sum = 0.0;
        const int last = finite ? std::min(i + 1, n - 1) : n - 1;
        for (int j = 0; j <= last; ++j)
            sum += F(i, j) * p.Y[j];
        coef[i] = sum + p.M0 + (i + 1) * h * p.H;
    }
    return coef;
}

namespace {
void multiply(const ColumnMatrix& A, const std::vector<double>& x, std::vector<double>& y) {
    const int n = A.size();
    y.assign(static_cast<std::size_t>(n), 0.0);
    for (int j = 0; j < n; ++j) {
        const double xj = x[j];
        const double* col = A.data() + static_cast<std::size_t>(j) * n;
        for (int i = 0; i < n; ++i)
            y[i] += col[i] * xj;
    }
}
// C x = b through an LU factorisation of the transpose of C. Row j of C is the moment equation
// at station j + 1: soil terms at stations up to j and bending terms at j + 1 and j + 2 only, so
// C^T has two terms below its diagonal and Gaussian elimination with partial pivoting looks at
// three rows per column and keeps that band: about n^2 operations against n^3 for an inverse.
// Only that band is stored, row r of C^T from column r - 2 on (about half the dense matrix), and
// it is assembled there from F, EI / h^2 and V: nothing of the dense system is ever formed.
class TransposedBandLu {
public:
    // Assembles C^T (C as build_system_matrix forms it, term by term in the same operations)
    // and factors it. False when C(0, 0) is zero or not finite, or when a pivot falls to 1e-13 of
    // the matrix's largest element (singular), as the full-pivoting inversion judges it.
    // `determinant` is that of C / C(0, 0).
    bool Factor(const ReactionMomentMatrix& F, double k, double V, double& determinant) {
        n_ = F.size();
        const std::size_t un = static_cast<std::size_t>(n_);
        rows_.resize(un);
        std::size_t total = 0;
        for (int r = 0; r < n_; ++r)
            total += static_cast<std::size_t>(n_ - First(r));
        // Every term of the band is written below: the storage is not cleared first (4 MB of
        // zeros is most of the time of a small run), and it is kept for the next inertia value.
        // A process that solves once pays for the band mostly in the faults of its first pages:
        // it lies in huge pages where the system has them.
        band_ = static_cast<double*>(storage_.Reserve(total * sizeof(double)));
        std::size_t at = 0;
        double largest = 0.0;
        for (int r = 0; r < n_; ++r) {
            // Row r of C^T is column r of C, rows First(r) to n - 1 (those above are zeros): the
            // soil terms of F, then the bending and vertical-load terms where they fall.
            const int first = First(r);
            double* row = band_ + at - first;
            rows_[static_cast<std::size_t>(r)] = at;
            at += static_cast<std::size_t>(n_ - first);
            F.column(r, first, row + first);
            if (r == 0) {
                if (n_ > 2)
                    row[0] += k;
                for (int j = 0; j < n_; ++j)
                    row[j] -= V;
            } else {
                if (r >= 2)
                    row[r - 2] = k;
                row[r - 1] = (r + 1 < n_ ? row[r - 1] - 2.0 * k : row[r - 1]) + V;
                if (r + 2 < n_)
                    row[r] += k;
                if (r == n_ - 1)
                    row[r] += V;
            }
            largest = std::max(largest, LargestMagnitude(row, r));
        }
        const double s = Row(0)[0];
        if (!(s != 0.0 && std::isfinite(s)))
            return false;
        pivot_.assign(un, 0);
        const double negligible = 1e-13 * largest;
        determinant = 1.0;
        for (int k = 0; k < n_; ++k) {
            double* rowK = Row(k);
            const int last = std::min(k + 2, n_ - 1);
            int p = k;
            for (int i = k + 1; i <= last; ++i)
                if (std::fabs(Row(i)[k]) > std::fabs(Row(p)[k]))
                    p = i;
            pivot_[k] = p;
            // The rows are exchanged here in column k, and beyond it in the pass below.
            if (p != k) {
                std::swap(rowK[k], Row(p)[k]);
                determinant = -determinant;
            }
            const double pivot = rowK[k];
            if (!(std::fabs(pivot) > negligible) || !std::isfinite(pivot)) {
                determinant = 0.0;
                return false;
            }
            determinant *= pivot / s;
            double l[3] = {0.0, 0.0, 0.0};  // by row k + 1 + i
            for (int i = k + 1; i <= last; ++i) {
                double* rowI = Row(i);
                l[i - k - 1] = rowI[k] / pivot;
                rowI[k] = l[i - k - 1];  // the multiplier, kept where the eliminated term was
            }
            // One pass over the rest of the three rows: the exchange, then the multiples of the
            // pivot row taken from row p (the exchanged one, else k + 1) and from the other row
            // below; a zero multiplier leaves its row as it is.
            const int pRow = p != k ? p : k + 1;
            const int qRow = p == k + 2 ? k + 1 : k + 2;
            double* P = pRow <= last ? Row(pRow) : nullptr;
            double* Q = qRow <= last ? Row(qRow) : nullptr;
            const double lP = P ? l[pRow - k - 1] : 0.0;
            const double lQ = Q ? l[qRow - k - 1] : 0.0;
            EliminateBeyond(k + 1, n_, rowK, p != k, P, lP, P && lP != 0.0, Q, lQ, Q && lQ != 0.0);
        }
        return true;
    }

    // x = C^-1 b. With M_k = L_k P_k the elimination steps, M_(n-1) ... M_0 C^T = U, so
    // C = U^T M_(n-1)^-T ... M_0^-T: solve U^T y = b, then x = M_0^T ... M_(n-1)^T y.
    void Solve(const std::vector<double>& b, std::vector<double>& x) const {
        x = b;
        for (int i = 0; i < n_; ++i) {
            const double* rowI = Row(i);
            const double yi = x[i] / rowI[i];
            x[i] = yi;
            if (yi == 0.0)
                continue;
            for (int j = i + 1; j < n_; ++j)
                x[j] -= rowI[j] * yi;
        }
        for (int k = n_ - 1; k >= 0; --k) {
            const int last = std::min(k + 2, n_ - 1);
            double sum = x[k];
            for (int i = k + 1; i <= last; ++i)
                sum -= Row(i)[k] * x[i];
            x[k] = sum;
            if (pivot_[k] != k)
                std::swap(x[k], x[pivot_[k]]);
        }
    }

private:
    // Columns from..to-1 of step k: row K exchanged with row P when asked (K takes P's terms),
    // then P and Q less lP and lQ times K, each as asked. The three rows are distinct.
    template <bool Exchange, bool UpdateP, bool UpdateQ>
    static void Pass(int from, int to, double* __restrict K, double* __restrict P, double lP, double* __restrict Q,
                     double lQ) {
        for (int j = from; j < to; ++j) {
            double pivotRow = K[j];
            if constexpr (Exchange) {
                pivotRow = P[j];
                P[j] = K[j];
                K[j] = pivotRow;
            }
            if constexpr (UpdateP)
                P[j] -= lP * pivotRow;
            if constexpr (UpdateQ)
                Q[j] -= lQ * pivotRow;
        }
    }
    static void EliminateBeyond(int from, int to, double* K, bool exchange, double* P, double lP, bool updateP,
                                double* Q, double lQ, bool updateQ) {
        switch ((exchange ? 4 : 0) + (updateP ? 2 : 0) + (updateQ ? 1 : 0)) {
        case 1: return Pass<false, false, true>(from, to, K, P, lP, Q, lQ);
        case 2: return Pass<false, true, false>(from, to, K, P, lP, Q, lQ);
        case 3: return Pass<false, true, true>(from, to, K, P, lP, Q, lQ);
        case 4: return Pass<true, false, false>(from, to, K, P, lP, Q, lQ);
        case 5: return Pass<true, false, true>(from, to, K, P, lP, Q, lQ);
        case 6: return Pass<true, true, false>(from, to, K, P, lP, Q, lQ);
        case 7: return Pass<true, true, true>(from, to, K, P, lP, Q, lQ);
        default: return;
        }
    }

    static int First(int r) { return r > 2 ? r - 2 : 0; }
    // The largest magnitude of the terms of row r (indexed by column), terms that are not
    // numbers left out as std::max leaves them. Beyond the diagonal the terms are F's alone,
    // (6 m) s for m = 2, 3, ...: rounding keeps the order of exact products, so the last one is
    // the largest in magnitude (or, s not a number, all are not numbers); the row 0 holds other
    // terms and is scanned whole.
    double LargestMagnitude(const double* row, int r) const {
        double m = 0.0;
        if (r == 0) {
            for (int j = 0; j < n_; ++j)
                m = std::max(m, std::fabs(row[j]));
            return m;
        }
        for (int j = First(r); j <= r; ++j)
            m = std::max(m, std::fabs(row[j]));
        return std::max(m, std::fabs(row[n_ - 1]));
    }
    // Row i, indexed by its column (from First(i) on).
    double* Row(int i) { return band_ + rows_[static_cast<std::size_t>(i)] - First(i); }
    const double* Row(int i) const { return band_ + rows_[static_cast<std::size_t>(i)] - First(i); }

    int n_ = 0;
    platform::LargeBuffer storage_;
    double* band_ = nullptr;
    std::vector<std::size_t> rows_;  // where each row starts in band_
    std::vector<int> pivot_;
};

}  // namespace

InertiaSolution solve_bending_pile(const BendingPileProblem& p, const ReactionMomentMatrix& F,
                                   const std::vector<double>& COEF, double inertia, bool keepInverse) {
    const int n = p.n();
    const double h = p.h();
    const double EI = p.Ep * inertia;
    InertiaSolution out;
    const std::size_t un = static_cast<std::size_t>(n);
    out.SOLY.assign(un, 0.0);
    out.SIGMA.assign(un, 0.0);
    out.R.assign(un, 0.0);
    out.MT.assign(un, 0.0);
    out.MTSOLY.assign(un, 0.0);
    out.DPRI.assign(un, 0.0);

    // The factors are kept in storage the thread reuses for every inertia value (a fresh band of
    // 4 MB per value costs more in page faults than its factorisation). The inverse is formed
    // only for the trace, which prints it; the solutions come from the factorisation otherwise.
    thread_local TransposedBandLu lu;
    thread_local ColumnMatrix C;
    bool ok = true;
    // The elastic solution; from the factors it is solved once, to judge the system and to start
    // the iteration.
    std::vector<double> SLY1;
    if (!keepInverse) {
        ok = lu.Factor(F, EI / (h * h), p.V, out.determinant);
        if (ok) {
            lu.Solve(COEF, SLY1);
            for (double v : SLY1)
                ok = ok && std::isfinite(v);
        }
        if (!ok) {
            out.singular = true;
            out.converged = false;
            return out;
        }
    }
    auto solve = [&](const std::vector<double>& b, std::vector<double>& x) {
        if (keepInverse)
            multiply(C, b, x);
        else
            lu.Solve(b, x);
    };
    if (keepInverse) {
        // Scaled by its first term before the inversion and the inverse scaled back: the result
        // is the inverse of C itself.
        ColumnMatrix dense;
        F.dense(dense);
        build_system_matrix(C, dense, h, p.Ep, inertia, p.V, n);
        const double s = C(0, 0);
        std::vector<int> L, M;
        ok = s != 0.0 && std::isfinite(s);
        if (ok) {
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    C(i, j) /= s;
            ok = invert_matrix(C, n, out.determinant, L, M);
        }
        if (ok) {
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    C(i, j) /= s;
                    if (!std::isfinite(C(i, j)))
                        ok = false;
                }
        }
        if (!ok) {
            out.singular = true;
            out.converged = false;
            return out;
        }
    }

    if (keepInverse) {
        out.inverse = C;
        solve(COEF, SLY1);
    }
    out.elastic = SLY1;
    std::vector<double> rhs(un), Fd;
    const double tolerance = static_cast<double>(0.01f);
    out.converged = false;
    for (int pass = 1; pass <= 50; ++pass) {
        out.passes = pass;
        int plastic = 0;
        for (int i = 0; i < n; ++i) {
            const double r = SLY1[i] - p.Y[i];
            const double yield = p.CP[i] / p.ES[i];
            out.DPRI[i] = 0.0;
            if (std::fabs(r) >= yield) {
                out.DPRI[i] = (std::fabs(r) - yield) * (r < 0.0 ? -1.0 : 1.0);
                ++plastic;
            }
        }
        if (plastic == n) {
            out.unstable = true;
            return out;
        }
        if (plastic == 0 && pass == 1) {
            out.SOLY = SLY1;
            out.converged = true;
            break;
        }
        F.multiply(out.DPRI, Fd);
        for (int i = 0; i < n; ++i)
            rhs[i] = COEF[i] + Fd[i];
        solve(rhs, out.SOLY);
        bool converged = true;
        for (int i = 0; i < n; ++i)
            if (std::fabs(out.SOLY[i] - SLY1[i]) > tolerance * std::fabs(out.SOLY[i])) {
                converged = false;
                break;
            }
        if (converged) {
            out.converged = true;
            break;
        }
        SLY1 = out.SOLY;
    }

    // Soil pressures, capped at the ultimate pressure. The toe is free: it moves and its soil
    // pushes back like any other station's.
    for (int i = 0; i < n; ++i) {
        double sigma = (out.SOLY[i] - p.Y[i]) * p.ES[i];
        if (std::fabs(sigma) >= p.CP[i])
            sigma = sigma < 0.0 ? -p.CP[i] : p.CP[i];
        out.SIGMA[i] = sigma;
    }

    // Station reactions: the pressure, linear between stations, over the half-panels on either
    // side of a station (one at the head and at the toe, where the pile ends). With no force at
    // the toe they balance the head force.
    const double c = h * p.D / 6.0;
    out.R[0] = -(2.0 * out.SIGMA[0] + out.SIGMA[1]) * c;
    for (int i = 1; i + 1 < n; ++i)
        out.R[i] = -(out.SIGMA[i - 1] + 4.0 * out.SIGMA[i] + out.SIGMA[i + 1]) * c;
    out.R[n - 1] = -(out.SIGMA[n - 2] + 2.0 * out.SIGMA[n - 1]) * c;

    // Moments by statics, only to find the station of the largest one (never the head). The
    // vertical load's moment at a station is V times the head's offset from it: each spacing adds
    // the change of that offset over the spacing.
    double T = p.H;
    out.MT[0] = p.M0;
    for (int i = 0; i + 1 < n; ++i) {
        T += out.R[i];
        out.MT[i + 1] = out.MT[i] + T * h + p.V * (out.SOLY[i] - out.SOLY[i + 1]);
    }
    double largest = 0.0;
    for (int i = 1; i < n; ++i)
        if (std::fabs(out.MT[i]) >= largest) {
            largest = std::fabs(out.MT[i]);
            out.maxMomentStation = i + 1;
        }

    // Moments from the curvature of the deflected shape; the free toe carries none.
    out.MTSOLY[0] = p.M0;
    for (int i = 1; i + 1 < n; ++i)
        out.MTSOLY[i] = EI * (out.SOLY[i - 1] - 2.0 * out.SOLY[i] + out.SOLY[i + 1]) / (h * h);
    out.MTSOLY[n - 1] = 0.0;
    return out;
}

}  // namespace piles
