/*
 * Solves a dense linear system in single precision by reducing the array to upper triangular form,
 * right-hand side included, then working back from the last unknown. An empty system succeeds with
 * an empty x.
 */
#include "engines/piles/InfluenceSystem.h"

#include <cmath>
#include <utility>

namespace piles {

bool solve_influence_system(AugmentedSystem& a, std::vector<float>& x) {
    const int n = a.order();
    x.assign(static_cast<std::size_t>(n), 0.f);
    if (n == 0)
        return true;
    for (int k = 0; k < n - 1; ++k) {
        int pivotRow = k;
        float largest = std::fabs(a.at(k, k));
        for (int i = k + 1; i < n; ++i) {
            if (std::fabs(a.at(i, k)) > largest) {
                largest = std::fabs(a.at(i, k));
                pivotRow = i;
            }
        }
        if (!(largest > 1e-12f))  // also catches a NaN column
            return false;
        if (pivotRow != k)
            for (int j = k; j <= n; ++j)
                std::swap(a.at(k, j), a.at(pivotRow, j));
        for (int i = k + 1; i < n; ++i) {
            const float factor = a.at(i, k) / a.at(k, k);
            if (factor == 0.f)
                continue;
            for (int j = k; j <= n; ++j)
                a.at(i, j) -= factor * a.at(k, j);
        }
    }
    // The loop above ends at row n - 2, so the last pivot is tested here, and for n = 1 this is
    // the only test. Written negated, it refuses a NaN too.
    if (!(std::fabs(a.at(n - 1, n - 1)) >= 1e-6f))
        return false;
    for (int i = n - 1; i >= 0; --i) {
        float sum = a.rhs(i);
        for (int j = i + 1; j < n; ++j)
            sum -= a.at(i, j) * x[j];
        x[i] = sum / a.at(i, i);
    }
    return true;
}

}  // namespace piles
