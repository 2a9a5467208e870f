#pragma once
// Rigid pile cap on a group of piles in three dimensions (module_ostrel): each pile's head
// stiffness in its own axes is turned into the cap axes, summed into the stiffness of the cap,
// and the cap displacements of every load case give back each pile's head displacements and
// forces. Single precision; the units are those of the deck.

#include <array>

namespace piles {

inline constexpr int kMaxCapPiles = 30;
inline constexpr int kMaxCapLoadCases = 3;

using Matrix6 = std::array<std::array<float, 6>, 6>;  // [row][column], 0-based
using Vector6 = std::array<float, 6>;

struct CapPile {
    float X = 0.f, Z = 0.f, Y = 0.f;  // head position in the cap axes; Y is vertical
    float BETA = 0.f;                 // plan angle of the batter direction, degrees
    float BATTER = 0.f;               // rise per unit of horizontal offset; 0 is vertical
    std::array<float, 10> C{};        // head-stiffness constants
};

// Columns: the pile axes (u along the pile, v, w, then rotations about them); rows: the cap
// axes (X, Y, Z, then moments about them).
Matrix6 pile_transformation(const CapPile& pile);

// Head stiffness of a pile in its own axes.
Matrix6 pile_head_stiffness(const CapPile& pile);

Matrix6 multiply(const Matrix6& a, const Matrix6& b);
Matrix6 transpose(const Matrix6& a);
Vector6 multiply(const Matrix6& a, const Vector6& x);

// Gauss-Jordan inversion in place, without pivoting. Returns the 1-based row of the first pivot
// that vanishes (zero, or below 1e-5 of the row's own diagonal term: the group cannot resist
// that component), 0 on success.
int invert_cap_matrix(Matrix6& a);

}  // namespace piles
