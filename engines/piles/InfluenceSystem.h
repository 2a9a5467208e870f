#pragma once
// Linear system of one pass of module_nembra: n element rows and the equilibrium row, in the
// stress increments and the base displacement increment. Single precision.

#include <vector>

namespace piles {

// Augmented N x (N + 1) array, row-major, the right-hand side in the last column.
class AugmentedSystem {
public:
    explicit AugmentedSystem(int order = 0) { reset(order); }
    void reset(int order) {
        order_ = order;
        cells_.assign(static_cast<std::size_t>(order) * (order + 1), 0.f);
    }
    int order() const { return order_; }
    float& at(int row, int col) { return cells_[static_cast<std::size_t>(row) * (order_ + 1) + col]; }
    float at(int row, int col) const { return cells_[static_cast<std::size_t>(row) * (order_ + 1) + col]; }
    float& rhs(int row) { return at(row, order_); }

private:
    int order_ = 0;
    std::vector<float> cells_;
};

// Gaussian elimination with partial pivoting (the largest magnitude on or below the diagonal,
// the upper row on ties). A pivot of magnitude 1e-12 or less, or a last diagonal entry below
// 1e-6 after elimination, makes the system ill-conditioned: the answer is false and x is left
// unspecified. The array is destroyed.
bool solve_influence_system(AugmentedSystem& system, std::vector<float>& x);

}  // namespace piles
