/*
 * Checks the sizes, index handling, product and copies of CMatrice and CVecteur. Make fills a
 * matrix row by row and At reads one cell back, both through the pointers that GetRow and GetAt
 * return. Cells are compared exactly, which is sound because small whole numbers carry no rounding
 * in a double.
 */
#include <gtest/gtest.h>

#include "tarvane/model/Matrice.h"

namespace {

// values must hold at least rows x cols numbers, in row order: the iterator advances without a
// check against the end.
CMatrice Make(int rows, int cols, std::initializer_list<double> values)
{
    CMatrice m(rows, cols);
    auto it = values.begin();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            *m.GetRow(i)->GetAt(j) = *it++;
    return m;
}

double At(const CMatrice& m, int i, int j)
{
    return *m.GetRow(i)->GetAt(j);
}

} // namespace

TEST(Matrice, EmptyDimensionsAndResize)
{
    EXPECT_EQ(CMatrice(0, 5).nLignes, 0);
    EXPECT_EQ(CMatrice(3, -1).nColonnes, 0);
    EXPECT_EQ(CMatrice(3, -1).pLignes, nullptr);
    CMatrice m(2, 2);
    // A refused size does not leave the old 2 x 2 in place, yet the same object accepts a valid
    // size afterwards.
    EXPECT_FALSE(m.Resize(0, 2));
    EXPECT_EQ(m.nLignes, 0);
    EXPECT_TRUE(m.Resize(4, 3));
    EXPECT_EQ(m.nLignes, 4);
    EXPECT_EQ(m.nColonnes, 3);
}

TEST(Matrice, IndexPastTheEndIsClamped)
{
    CVecteur v(3);
    EXPECT_EQ(v.GetAt(7), v.GetAt(2));
    CMatrice m(4, 2);
    EXPECT_EQ(m.GetRow(10), m.GetRow(3));
}

TEST(Matrice, ProductAndMismatch)
{
    // [1 2 3; 4 5 6] x [7 8; 9 10; 11 12] = [58 64; 139 154]
    // (1*7+2*9+3*11 = 58, 1*8+2*10+3*12 = 64, 4*7+5*9+6*11 = 139, 4*8+5*10+6*12 = 154)
    const CMatrice a = Make(2, 3, {1, 2, 3, 4, 5, 6});
    const CMatrice b = Make(3, 2, {7, 8, 9, 10, 11, 12});
    const CMatrice c = a * b;
    ASSERT_EQ(c.nLignes, 2);
    ASSERT_EQ(c.nColonnes, 2);
    EXPECT_EQ(At(c, 0, 0), 58);
    EXPECT_EQ(At(c, 0, 1), 64);
    EXPECT_EQ(At(c, 1, 0), 139);
    EXPECT_EQ(At(c, 1, 1), 154);
    // Three columns against two rows: a mismatch yields an empty 0 x 0 matrix.
    const CMatrice bad = a * a;
    EXPECT_EQ(bad.nLignes, 0);
    EXPECT_EQ(bad.nColonnes, 0);
}

TEST(Matrice, CopyAndSelfAssignment)
{
    CMatrice a = Make(2, 2, {1, 2, 3, 4});
    const CMatrice& self = a;
    a = self;
    EXPECT_EQ(At(a, 1, 0), 3);
    CMatrice b(5, 5);
    b = a;
    EXPECT_EQ(b.nLignes, 2);
    *a.GetRow(0)->GetAt(0) = 9;
    EXPECT_EQ(At(b, 0, 0), 1) << "deep copy";
    CVecteur v(3);
    for (int i = 0; i < 3; ++i)
        *v.GetAt(i) = i + 0.5;
    CVecteur w(8);
    w = v;
    ASSERT_EQ(w.nTaille, 3);
    EXPECT_EQ(*w.GetAt(2), 2.5);
}
