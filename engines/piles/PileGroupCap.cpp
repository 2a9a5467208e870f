/*
 * Supplies the 6 x 6 single-precision algebra for a pile group: a pile's direction and head
 * position become a transformation, its ten coefficients a head stiffness, and the products,
 * transpose and in-place inverse work on such matrices. In the transformation, rows 0 to 2 carry
 * forces and rows 3 to 5 moments.
 */
#include "engines/piles/PileGroupCap.h"

#include <cmath>

namespace piles {

Matrix6 pile_transformation(const CapPile& p) {
    const float beta = p.BETA * 0.017453f;
    const float t = p.BATTER;
    // BATTER is the vertical run per unit of horizontal run: 4 gives c = 0.970 and s = 0.243. Zero
    // stands for a vertical pile and keeps c = 1, s = 0, since the formula would lay it
    // horizontal.
    float c = 1.f;  // cosine and sine of the inclination from the vertical
    float s = 0.f;
    if (t != 0.f) {
        const float root = std::sqrt(1.f + t * t);
        c = t / root;
        s = 1.f / root;
    }
    const float cb = std::cos(beta);
    const float sb = std::sin(beta);
    const float x = p.X, y = p.Y, z = p.Z;
    Matrix6 A{};
    A[0] = {s * cb, sb, c * cb, 0.f, 0.f, 0.f};
    A[1] = {-c, 0.f, s, 0.f, 0.f, 0.f};
    A[2] = {s * sb, -cb, c * sb, 0.f, 0.f, 0.f};
    // The lower left block is the cross product of the head position (x, y, z) with each axis in
    // the rows above: the moment of a unit force there.
    A[3] = {z * c + y * s * sb, -y * cb, y * c * sb - z * s, A[0][0], A[0][1], A[0][2]};
    A[4] = {z * s * cb - x * s * sb, z * sb + x * cb, z * c * cb - x * c * sb, A[1][0], A[1][1], A[1][2]};
    A[5] = {-y * s * cb - x * c, -y * sb, x * s - y * c * cb, A[2][0], A[2][1], A[2][2]};
    return A;
}

Matrix6 pile_head_stiffness(const CapPile& p) {
    Matrix6 S{};
    S[0][0] = p.C[0];
    S[1][1] = p.C[1];
    S[1][5] = p.C[2];
    S[2][2] = p.C[3];
    S[2][4] = -p.C[4];
    S[3][3] = p.C[5];
    S[4][2] = -p.C[6];
    S[4][4] = p.C[7];
    S[5][1] = p.C[8];
    S[5][5] = p.C[9];
    return S;
}

Matrix6 multiply(const Matrix6& a, const Matrix6& b) {
    Matrix6 r{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            float sum = 0.f;
            for (int m = 0; m < 6; ++m)
                sum += a[i][m] * b[m][j];
            r[i][j] = sum;
        }
    return r;
}

Matrix6 transpose(const Matrix6& a) {
    Matrix6 r{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            r[i][j] = a[j][i];
    return r;
}

Vector6 multiply(const Matrix6& a, const Vector6& x) {
    Vector6 r{};
    for (int i = 0; i < 6; ++i) {
        float sum = 0.f;
        for (int m = 0; m < 6; ++m)
            sum += a[i][m] * x[m];
        r[i] = sum;
    }
    return r;
}

// Gauss-Jordan inversion in place. 0 means success; otherwise the matrix is already overwritten
// and unusable. i + 1 names the direction whose pivot failed, and 6 also reports a non-finite
// entry in the finished inverse.
int invert_cap_matrix(Matrix6& a) {
    Vector6 diagonal{};
    for (int i = 0; i < 6; ++i)
        diagonal[i] = a[i][i];
    for (int i = 0; i < 6; ++i) {
        const float p = a[i][i];
        // Without pivoting a pivot is the stiffness left in direction i once the directions
        // before it are held: far below the direct term it is rounding left over from a
        // direction the group cannot resist.
        if (!(std::fabs(p) > 1e-5f * std::fabs(diagonal[i])) || !std::isfinite(p))
            return i + 1;
        const float inverse = 1.f / p;
        for (int j = 0; j < 6; ++j)
            if (j != i)
                a[i][j] *= inverse;
        for (int k = 0; k < 6; ++k) {
            if (k == i)
                continue;
            for (int l = 0; l < 6; ++l)
                if (l != i)
                    a[k][l] -= a[i][l] * a[k][i];
        }
        // Column i is rescaled last because the elimination above still reads a[k][i].
        for (int l = 0; l < 6; ++l)
            if (l != i)
                a[l][i] = -a[l][i] / p;
        a[i][i] = inverse;
    }
    for (const auto& row : a)
        for (float v : row)
            if (!std::isfinite(v))
                return 6;
    return 0;
}

}  // namespace piles
