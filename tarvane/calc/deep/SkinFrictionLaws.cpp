/*
 * Gives the unit skin friction of a pile in two steps: integer codes for pile type and soil pick a
 * cell in a constant table, then that cell is turned into a curve, a ratio with a ceiling, or a
 * factor with its maximum. The tables and their index maps sit in the unnamed namespace, and the
 * lookup functions check the codes before they index. A lookup writes its outputs only when it
 * returns kLawOk, so a caller must test the result before reading them. Nothing is kept between
 * calls: the tables are constant and results leave through pointers or return values.
 */
#include "tarvane/calc/deep/SkinFrictionLaws.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/NumberText.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace deeplaws {

namespace {

constexpr int kRejectType = 10072;
constexpr int kRejectCategory = 10073;
constexpr int kRejectCombination = 10071;
// Infinity makes std::min in Evaluate return the ratio alone, so a cell without a ceiling needs no
// branch of its own.
constexpr double kNoCap = std::numeric_limits<double>::infinity();

// ------------------------------------------------------------------ Fascicule 62, pressuremeter
// Cells of the curve-choice table. r: reboring flag, s: dry-drilling flag. Q2Z / Q3Z drop one curve
// below 30 m. NO is rejected with text 10073, XX silently.
enum F62Cell { Q1, Q2, Q3, Q4, Q1R, Q2R, Q1S, Q3S, L1, L2, L3, CH, RL1, Q2Z, Q3Z, NO, XX };

// Rows by type: 0..8, then 9/11/12 share a row and 10/13 share another.
constexpr F62Cell kF62Rows[11][13] = {
    {Q1, Q1R, Q2R, NO, NO, NO, Q1, Q3, RL1, Q3, RL1, L2, L2},    // type 0
    {Q1, Q1R, Q1R, Q1, Q2Z, Q3Z, Q1, Q3, RL1, Q3, RL1, L2, L2},  // type 1
    {Q1, Q1S, Q1S, Q1, Q2Z, Q3Z, Q1, Q2, Q3S, Q3, Q4, NO, NO},   // type 2
    {Q1, Q1, Q1, Q1, Q1, Q2, CH, CH, CH, Q2, Q3, NO, NO},        // type 3
    {Q1, Q2, Q3, NO, NO, NO, Q1, Q2, Q3, Q4, L1, L2, L2},        // type 4
    {Q1, Q2, Q2, Q2, Q2, Q3, CH, CH, CH, Q3, Q4, Q4, Q4},        // type 5
    {Q1, Q2, Q2, Q3, Q3, Q3, CH, CH, CH, Q3, Q4, Q4, Q4},        // type 6
    {Q1, Q2, Q2, Q2, Q2, Q3, Q1, Q2, Q3, Q3, Q4, NO, NO},        // type 7
    {Q1, Q2, Q2, Q3, Q3, Q4, CH, CH, CH, Q3, Q4, XX, XX},        // type 8
    {Q1, Q2, Q2, Q3, Q3, Q3, Q2, Q3, Q4, L1, L1, NO, NO},        // types 9, 11, 12
    {NO, Q4, L1, L1, L1, L2, NO, L1, L2, L2, L2, L3, L3},        // types 10, 13
};
// Needs one entry for each type that Fasc62Pressio lets through, 0 to 13, and each entry must stay
// below the 11 rows above. Type 12, for instance, reads row 9.
constexpr int kF62RowOfType[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 9, 10};

// ------------------------------------------------------------------ DTU 13.2, pressuremeter
struct DtuPolynomial {
    // Highest power first, because EvaluateDtuCurve folds them from left to right.
    double c[7]; // coefficients of P^6 down to P^0 (kPa)
    double bound; // MPa: the plateau from this Pl on
    double plateau; // kPa
    int textId;
};
// The order must follow DtuCurve from C35 to C200, as the enum value is the index. K1 and K2 have
// no entry here; they are straight lines computed apart.
constexpr DtuPolynomial kDtuPolynomials[5] = {
    {{0.5307, -4.6649, 13.079, -4.2897, -41.638, 70.943, 0.0009}, 1.0, 35.0, TextId(30846)},   // C35
    {{0.5716, -4.6396, 8.4352, 25.988, -122.52, 169.53, -0.0447}, 1.5, 80.0, TextId(30845)},   // C80
    {{4.3705, -40.903, 138.85, -185.42, 4.674, 198.18, -4.0308}, 1.5, 120.0, TextId(30847)},   // C120
    {{-0.1168, -2.087, 20.021, -42.967, -29.732, 181.71, 3.1762}, 2.0, 150.0, TextId(30848)},  // C150
    {{-2.691, 38.506, -218.81, 639.56, -1039.8, 937.29, -194.13}, 2.5, 200.0, TextId(30849)},  // C200
};

// Cells of the DTU 13.2 choice table: a curve, a pair chosen by the flag f, or a rejection.
struct DtuCell {
    DtuCurve withFlag;
    DtuCurve withoutFlag;
    // When not 0, the two curves of the cell carry no meaning.
    int reject; // 0, 10071 or 10072
};
constexpr DtuCell C(DtuCurve c) { return {c, c, 0}; }
// The curve for a set flag comes first. In the table below it is the higher of the two, for
// example C80 with the flag against C35 without.
constexpr DtuCell F(DtuCurve a, DtuCurve b) { return {a, b, 0}; }
// C35 only fills the two curve fields; DtuPressioCurve returns the reject id before it reads them.
constexpr DtuCell R(int id) { return {DtuCurve::C35, DtuCurve::C35, id}; }
using D = DtuCurve;
// Columns are pile types 0 to 13. Type 7 is refused with 10072 in each row, although it lies
// inside the accepted range.
const DtuCell kDtuRows[8][14] = {
    // categories 0, 3, 5, 10
    {C(D::C35), C(D::C35), C(D::C35), C(D::C35), C(D::C35), C(D::C80), R(10071), R(10072), C(D::C80), C(D::C35),
     C(D::C80), R(10071), C(D::C80), R(10071)},
    // categories 1, 2, 4
    {F(D::C80, D::C35), F(D::C80, D::C35), C(D::C35), F(D::C80, D::C35), C(D::C35), C(D::C80), C(D::C200),
     R(10072), C(D::C80), F(D::C80, D::C35), C(D::C80), C(D::C200), C(D::C80), C(D::C200)},
    // categories 6, 8
    {F(D::C120, D::C80), F(D::C80, D::C35), C(D::C35), F(D::C120, D::C80), C(D::C80), C(D::C120), C(D::C200),
     R(10072), C(D::C120), F(D::C120, D::C80), C(D::C120), C(D::C200), C(D::C120), C(D::C200)},
    // categories 7, 9, 11
    {F(D::C150, D::C120), F(D::C120, D::C80), C(D::C80), F(D::C150, D::C120), C(D::C120), C(D::C150),
     C(D::C200), R(10072), C(D::C150), F(D::C150, D::C120), C(D::C150), C(D::C200), C(D::C150), C(D::C200)},
    // category 12
    {F(D::K1, D::C150), F(D::C150, D::C120), C(D::C120), C(D::K1), C(D::K1), C(D::K1), C(D::K2), R(10072),
     C(D::K1), F(D::K1, D::C150), C(D::K1), C(D::K2), C(D::K1), C(D::K2)},
    // category 13
    {C(D::K1), R(10071), R(10071), R(10071), R(10071), C(D::K2), C(D::K2), R(10072), C(D::K2), C(D::K1),
     C(D::K2), C(D::K2), C(D::K2), C(D::K2)},
    // category 14
    {C(D::K2), C(D::K2), R(10071), C(D::K2), C(D::K2), C(D::K2), C(D::K2), R(10072), C(D::K2), C(D::K2),
     C(D::K2), C(D::K2), C(D::K2), C(D::K2)},
    // category 15
    {C(D::K2), R(10071), R(10071), R(10071), R(10071), C(D::K2), C(D::K2), R(10072), C(D::K2), C(D::K2),
     C(D::K2), C(D::K2), C(D::K2), C(D::K2)},
};
// Sixteen categories fold into eight rows; a new or moved row above means changing the numbers
// here as well.
constexpr int kDtuRowOfCategory[16] = {0, 1, 1, 0, 1, 0, 2, 3, 2, 3, 0, 3, 4, 5, 6, 7};

// ------------------------------------------------------------------ NF P 94-262 tables
struct AlphaCell {
    double alpha;
    double qsMax; // MPa; alpha <= 0 marks a combination rejected with text 10071
};
// Alpha 0 is the mark that the two AlphaQsMax functions test once they have read the cell.
constexpr AlphaCell X{0.0, 0.0};

// Pressuremeter (Annex F): columns classes 0-1, 2, 3, 4, 5, 6; code 20 in classes 4 and 6 is special.
constexpr AlphaCell kNfPressio[21][6] = {
    {{1.1, 0.09}, {1.0, 0.09}, {1.0, 0.09}, {1.8, 0.2}, {1.5, 0.17}, {1.6, 0.2}},     // 0
    {{1.25, 0.09}, {1.4, 0.09}, {1.4, 0.09}, {1.8, 0.2}, {1.5, 0.17}, {1.6, 0.2}},    // 1
    {{0.7, 0.05}, {0.6, 0.05}, {0.6, 0.05}, {0.5, 0.05}, {0.9, 0.09}, X},             // 2
    {{1.25, 0.09}, {1.4, 0.09}, {1.4, 0.09}, {1.7, 0.17}, {1.4, 0.17}, X},            // 3
    {{1.3, 0.09}, X, X, X, X, X},                                                     // 4
    {{1.5, 0.09}, {1.8, 0.09}, {1.8, 0.17}, {2.1, 0.2}, {1.6, 0.2}, {1.6, 0.2}},      // 5
    {{1.9, 0.13}, {2.1, 0.13}, {2.1, 0.2}, {1.7, 0.17}, {1.7, 0.17}, X},              // 6
    {{0.6, 0.05}, {0.6, 0.05}, {0.6, 0.09}, {1.0, 0.09}, {0.7, 0.09}, X},             // 7
    {{1.1, 0.13}, {1.4, 0.13}, {1.4, 0.13}, {1.0, 0.09}, {0.9, 0.09}, X},             // 8
    {{2.0, 0.17}, {2.1, 0.17}, {2.1, 0.26}, {1.9, 0.2}, {1.6, 0.2}, X},               // 9
    {{1.2, 0.09}, {1.4, 0.09}, {1.4, 0.13}, {2.1, 0.26}, {1.0, 0.2}, X},              // 10
    {{0.8, 0.09}, {1.2, 0.09}, {1.2, 0.09}, {0.4, 0.05}, {0.9, 0.09}, X},             // 11
    {{1.2, 0.09}, {0.7, 0.09}, {0.7, 0.05}, {0.5, 0.05}, {1.0, 0.09}, {1.0, 0.09}},   // 12
    {{1.1, 0.09}, {1.0, 0.09}, {1.0, 0.13}, {0.4, 0.05}, {1.0, 0.09}, {0.9, 0.09}},   // 13
    {{2.7, 0.2}, {2.9, 0.2}, {2.9, 0.38}, {2.4, 0.32}, {2.4, 0.32}, {2.4, 0.32}},     // 14
    {{0.9, 0.09}, {0.8, 0.09}, {0.8, 0.09}, {0.4, 0.05}, {1.2, 0.05}, {1.2, 0.09}},   // 15
    {X, X, X, X, X, X},                                                               // 16 (refused before)
    {X, X, X, X, X, X},                                                               // 17 (refused before)
    {{2.7, 0.2}, {2.9, 0.2}, {2.9, 0.38}, {2.4, 0.32}, {2.4, 0.32}, {2.4, 0.32}},     // 18
    {{3.4, 0.2}, {3.8, 0.2}, {3.8, 0.44}, {3.1, 0.44}, {3.1, 0.44}, {3.1, 0.5}},      // 19
    {{2.3, 0.11}, {2.1, 0.19}, {2.1, 0.19}, {2.1, 0.15}, {2.0, 0.3}, {2.0, 0.3}},     // 20 (classes 4, 6: see below)
};

// Penetrometer (Annex G): classes 0 to 6; code 20 in class 4 is special.
constexpr AlphaCell kNfPenetro[21][7] = {
    {{0.55, 0.09}, {0.65, 0.09}, {0.65, 0.09}, {0.7, 0.09}, {0.8, 0.2}, {1.4, 0.17}, {1.5, 0.2}},        // 0
    {{0.65, 0.09}, {0.8, 0.09}, {0.8, 0.09}, {1.0, 0.09}, {0.8, 0.2}, {1.4, 0.17}, {1.5, 0.2}},          // 1
    {{0.35, 0.05}, {0.4, 0.05}, {0.4, 0.05}, {0.4, 0.05}, {0.25, 0.05}, {0.85, 0.09}, X},                // 2
    {{0.65, 0.09}, {0.8, 0.09}, {0.8, 0.09}, {1.0, 0.09}, {0.75, 0.17}, {1.3, 0.17}, X},                 // 3
    {{0.7, 0.09}, {0.85, 0.09}, {0.85, 0.09}, X, X, X, X},                                               // 4
    {{0.75, 0.09}, {0.9, 0.09}, {0.9, 0.09}, {1.25, 0.17}, {0.95, 0.2}, {1.5, 0.2}, {1.5, 0.2}},         // 5
    {{0.95, 0.13}, {1.15, 0.13}, {1.15, 0.13}, {1.45, 0.2}, {0.75, 0.17}, {1.6, 0.17}, X},               // 6
    {{0.3, 0.05}, {0.35, 0.05}, {0.35, 0.05}, {0.4, 0.09}, {0.45, 0.09}, {0.65, 0.09}, X},               // 7
    {{0.55, 0.13}, {0.65, 0.13}, {0.65, 0.13}, {1.0, 0.13}, {0.45, 0.09}, {0.85, 0.09}, X},              // 8
    {{1.0, 0.17}, {1.2, 0.17}, {1.2, 0.17}, {1.45, 0.26}, {0.85, 0.2}, {1.5, 0.2}, X},                   // 9
    {{0.6, 0.09}, {0.7, 0.09}, {0.7, 0.09}, {1.0, 0.13}, {0.95, 0.26}, {0.95, 0.2}, X},                  // 10
    {{0.4, 0.09}, {0.5, 0.09}, {0.5, 0.09}, {0.85, 0.09}, {0.2, 0.05}, {0.85, 0.09}, X},                 // 11
    {{0.6, 0.09}, {0.7, 0.09}, {0.7, 0.09}, {0.5, 0.05}, {0.25, 0.05}, {0.95, 0.09}, {0.95, 0.09}},      // 12
    {{0.55, 0.09}, {0.65, 0.09}, {0.65, 0.09}, {0.7, 0.13}, {0.2, 0.05}, {0.95, 0.09}, {0.85, 0.09}},    // 13
    {{1.35, 0.2}, {1.6, 0.2}, {1.6, 0.2}, {2.0, 0.38}, {1.1, 0.32}, {2.25, 0.32}, {2.25, 0.32}},         // 14
    {{0.45, 0.09}, {0.55, 0.09}, {0.55, 0.09}, {0.55, 0.05}, {0.2, 0.05}, {1.25, 0.09}, {1.15, 0.09}},   // 15
    {X, X, X, X, X, X, X},                                                                               // 16
    {X, X, X, X, X, X, X},                                                                               // 17
    {{1.35, 0.2}, {1.6, 0.2}, {1.6, 0.2}, {2.0, 0.38}, {1.1, 0.32}, {2.25, 0.32}, {2.25, 0.32}},         // 18
    {{1.7, 0.2}, {2.05, 0.2}, {2.05, 0.2}, {2.65, 0.44}, {1.4, 0.44}, {2.9, 0.44}, {2.9, 0.5}},          // 19
    {{1.25, 0.11}, {1.8, 0.11}, {1.05, 0.15}, {1.55, 0.19}, {1.6, 0.15}, {1.9, 0.35}, {1.9, 0.35}},      // 20 (class 4: see below)
};

// Guards the indexing of both 21-row tables, so it must run before either is read. The order of
// the tests decides which message wins: code 16 with class 9 gives 10072 for the type, not 10073
// for the class, and code 25 gives 10071 whatever the class.
int CheckNfCodeAndClass(int nCode, int nClasse)
{
    if (nCode < 0 || nCode > 20)
        return kRejectCombination;
    if (nCode == 16 || nCode == 17)
        return kRejectType;
    if (nClasse < 0 || nClasse > 6)
        return kRejectCategory;
    return kLawOk;
}

// ------------------------------------------------------------------ Static penetrometer tables
// A cell qs = min(qc / beta, cap), or the constant cap when beta is 0, or the chalk value.
struct QcCell {
    // 0 does not mean a division by zero: Evaluate reads it as "no ratio" and returns the cap as a
    // constant.
    double beta;
    double cap;
    bool chalk = false;
};
constexpr QcCell Const(double v) { return {0.0, v}; }
constexpr QcCell Ratio(double beta, double cap = kNoCap) { return {beta, cap}; }
// The flag is what sets this cell apart; by its numbers alone it would read as a constant friction
// of 0.
constexpr QcCell kChalk{0.0, 0.0, true};

// Tests chalk first, then the constant, so the division is reached only with beta above 0. With
// beta 75 and cap 0.08, qc = 3 gives 0.04, while qc = 9 gives 0.12 and is held at 0.08.
double Evaluate(const QcCell& c, double dQc, double dQsCraies)
{
    if (c.chalk)
        return dQsCraies;
    if (c.beta <= 0.0)
        return c.cap;
    return std::min(dQc / c.beta, c.cap);
}

// Fascicule 62 penetrometer: per category 0-7 and column (types 0-1, 2, 5, 6) the cell without and
// with its flag (r for types 0-1, s for type 2).
struct QcCellPair {
    QcCell off;
    QcCell on;
};
constexpr QcCellPair P(QcCell c) { return {c, c}; }
// Unflagged cell first, the reverse of the order F uses for the DTU pressuremeter cells.
constexpr QcCellPair P(QcCell off, QcCell on) { return {off, on}; }
// The columns for types 5 and 6 hold the same cell with and without a flag, since Fasc62Penetro
// passes no flag for them. They are also the only columns with chalk cells, in categories 6 and 7.
const QcCellPair kF62Penetro[8][4] = {
    {P(Const(0.015)), P(Const(0.015)), P(Const(0.015)), P(Const(0.015))},
    {P(Const(0.04), Ratio(75, 0.08)), P(Ratio(100, 0.04), Ratio(100, 0.06)), P(Ratio(120, 0.04)), P(Ratio(75, 0.08))},
    {P(Const(0.04), Const(0.08)), P(Const(0.04), Ratio(100, 0.08)), P(Ratio(150, 0.08)), P(Const(0.08))},
    {P(Ratio(200)), P(Ratio(250)), P(Ratio(300)), P(Ratio(150))},
    {P(Ratio(200)), P(Ratio(250, 0.04)), P(Ratio(300)), P(Ratio(150))},
    {P(Ratio(200, 0.12)), P(Ratio(300, 0.12)), P(Ratio(300, 0.12)), P(Ratio(150, 0.12))},
    {P(Ratio(125, 0.04)), P(Ratio(125, 0.04)), P(kChalk), P(kChalk)},
    {P(Ratio(80, 0.12)), P(Ratio(100, 0.08)), P(kChalk), P(kChalk)},
};

// DTU 13.2 Table IV: per category row (0, 1, 2, 3-5, 6, 7, 10, 11) and column (types 0/7/9, 1, 2/4, 3)
// the cell without and with the flag f.
const QcCellPair kDtuTableIV[8][4] = {
    {P(Ratio(30, 0.015)), P(Ratio(30, 0.015)), P(Ratio(30, 0.015)), P(Ratio(30, 0.015))},
    {P(Ratio(40, 0.035), Ratio(40, 0.08)), P(Ratio(80, 0.035), Ratio(80, 0.08)), P(Ratio(80, 0.035)),
     P(Ratio(40, 0.035), Ratio(40, 0.08))},
    {P(Ratio(60, 0.035), Ratio(60, 0.08)), P(Ratio(120, 0.035), Ratio(120, 0.08)), P(Ratio(120, 0.035)),
     P(Ratio(60, 0.035), Ratio(60, 0.08))},
    {P(Ratio(120, 0.035), Ratio(60, 0.035)), P(Ratio(150, 0.035)), P(Ratio(160, 0.035), Ratio(120, 0.035)),
     P(Ratio(80, 0.035), Ratio(60, 0.035))},
    {P(Ratio(180, 0.08), Ratio(100, 0.12)), P(Ratio(250, 0.035), Ratio(200, 0.035)),
     P(Ratio(250, 0.08), Ratio(200, 0.08)), P(Ratio(100, 0.08), Ratio(100, 0.12))},
    {P(Ratio(150, 0.12), Ratio(150, 0.15)), P(Ratio(300, 0.035), Ratio(200, 0.08)),
     P(Ratio(300, 0.12), Ratio(200, 0.12)), P(Ratio(150, 0.12), Ratio(150, 0.15))},
    {P(Ratio(100, 0.035)), P(Ratio(120, 0.035)), P(Ratio(120, 0.035)), P(Ratio(100, 0.035))},
    {P(Ratio(60, 0.12), Ratio(60, 0.15)), P(Ratio(80, 0.08), Ratio(80, 0.12)), P(Ratio(80, 0.12)),
     P(Ratio(60, 0.12))},
};
// -1 marks categories 8 and 9, which have no row. DtuPenetroTableIV must test for it before using
// the value as an index.
constexpr int kTableIVRowOfCategory[12] = {0, 1, 2, 3, 3, 3, 4, 5, -1, -1, 6, 7};
// Types 5, 6 and 8 have no column. Type 7 shares column 0 with types 0 and 9, but its cap is
// lowered afterwards.
constexpr int kTableIVColumnOfType[10] = {0, 1, 2, 3, 2, -1, -1, 0, -1, 0};

// DTU 13.2 Table IV bis: rows categories 0-2, 3-4, 5, 6, 7-9, 10-11; columns types 0/9, 1, 2, 4, 7,
// 3/5/8/10/12.
constexpr QcCell kDtuTableIVBis[6][6] = {
    {Ratio(60, 0.1), Ratio(160, 0.025), Ratio(80, 0.05), Ratio(45, 0.12), Ratio(70, 0.08), Ratio(40, 0.12)},
    {Ratio(70, 0.1), Ratio(200, 0.025), Ratio(100, 0.05), Ratio(55, 0.12), Ratio(80, 0.08), Ratio(50, 0.12)},
    {Ratio(120, 0.1), Ratio(330, 0.025), Ratio(160, 0.05), Ratio(90, 0.12), Ratio(140, 0.08), Ratio(80, 0.12)},
    {Ratio(180, 0.1), Ratio(500, 0.025), Ratio(250, 0.05), Ratio(140, 0.12), Ratio(200, 0.08), Ratio(120, 0.12)},
    {Ratio(240, 0.1), Ratio(660, 0.025), Ratio(330, 0.05), Ratio(180, 0.12), Ratio(270, 0.08), Ratio(160, 0.12)},
    {Ratio(40, 0.12), Ratio(160, 0.025), Ratio(80, 0.05), Ratio(45, 0.12), Ratio(70, 0.1), Ratio(40, 0.12)},
};
constexpr int kTableIVBisRowOfCategory[12] = {0, 0, 0, 1, 1, 2, 3, 4, 4, 4, 5, 5};
// Types 6 and 11 have no column. Unlike in Table IV, type 7 has one of its own here, so no later
// correction is applied to it.
constexpr int kTableIVBisColumnOfType[13] = {0, 1, 2, 5, 3, 5, -1, 4, 5, 0, 5, -1, 5};

} // namespace

// ------------------------------------------------------------------ Fascicule 62 curves
double CurveQ(int n, double dPl, std::string* pTexte)
{
    // Pl at which curve n reaches its plateau: 1.5 for n = 1, 2.0 for n = 2, 3.0 for n = 4.
    const double pn = 1.0 + 0.5 * n;
    const double r = dPl / pn;
    // The parabola peaks at r = 1 with exactly 0.04 n, so the plateau joins it without a step;
    // past that point the formula would fall again. For n = 2, Pl = 1 gives r = 0.5 and 0.08 * 0.5
    // * 1.5 = 0.06, and Pl = 3 gives 0.08.
    if (r > 1.0) {
        if (pTexte != nullptr)
            *pTexte = platform::StringPrintf("0.04 * %d", n);
        return 0.04 * n;
    }
    if (pTexte != nullptr)
        *pTexte = platform::StringPrintf("0.04 * %d * Pl / (1 + 0.5 * %d) * (2 - Pl / (1 + 0.5 * %d))", n, n, n);
    return 0.04 * n * r * (2.0 - r);
}

// Lower envelope of two lines that cross near Pl = 1.57: the steeper one governs below, the
// flatter one above. At Pl = 2 they give 0.2 and about 0.166, so 0.166 is returned and the text
// names the line in 32.
double CurveL1(double dPl, std::string* pTexte)
{
    const double a = (dPl + 3.3) / 32.0;
    const double b = (dPl - 0.2) / 9.0;
    if (pTexte != nullptr)
        *pTexte = b < a ? "(Pl - 0.2) / 9" : "(Pl + 3.3) / 32";
    return std::min(a, b);
}

// Built like CurveL1; here the lines cross at Pl = 1.4, where both give 0.18.
double CurveL2(double dPl, std::string* pTexte)
{
    const double a = (dPl + 4.0) / 30.0;
    const double b = (dPl + 0.4) / 10.0;
    if (pTexte != nullptr)
        *pTexte = b < a ? "(Pl + 0.4) / 10" : "(Pl + 4.0) / 30";
    return std::min(a, b);
}

// The steep line of CurveL2 without the flatter one that limits it. The two curves agree up to Pl
// = 1.4, then part: at Pl = 2 this one gives 0.24 and CurveL2 0.2.
double CurveL3(double dPl, std::string* pTexte)
{
    if (pTexte != nullptr)
        *pTexte = "(Pl + 0.4) / 10";
    return (dPl + 0.4) / 10.0;
}

int Fasc62Pressio(double* pQs, std::string* pTexte, double dPl, int nType, int nCategorie, double dZ, int nOptions,
                  double dQsCraies)
{
    // One test covers both codes, so a type out of range is also reported with 10073.
    if (nType < 0 || nType > 13 || nCategorie < 0 || nCategorie > 12)
        return kRejectCategory;
    // r and s are 0 or 1 so that they can be added straight to a curve number: a Q1R cell gives
    // curve 1, or curve 2 with bit 0 set.
    const int r = nOptions & 1;
    const int s = (nOptions >> 1) & 1;
    // Strictly deeper: at exactly 30 m the higher curve still applies.
    const bool deep = dZ > 30.0;
    // Type 12 in category 9, for example, goes to row 9, column 9, which holds L1.
    switch (kF62Rows[kF62RowOfType[nType]][nCategorie]) {
    case Q1: *pQs = CurveQ(1, dPl, pTexte); break;
    case Q2: *pQs = CurveQ(2, dPl, pTexte); break;
    case Q3: *pQs = CurveQ(3, dPl, pTexte); break;
    case Q4: *pQs = CurveQ(4, dPl, pTexte); break;
    case Q1R: *pQs = CurveQ(1 + r, dPl, pTexte); break;
    case Q2R: *pQs = CurveQ(2 + r, dPl, pTexte); break;
    case Q1S: *pQs = CurveQ(1 + s, dPl, pTexte); break;
    case Q3S: *pQs = CurveQ(3 + s, dPl, pTexte); break;
    case L1: *pQs = CurveL1(dPl, pTexte); break;
    case L2: *pQs = CurveL2(dPl, pTexte); break;
    case L3: *pQs = CurveL3(dPl, pTexte); break;
    // The chalk friction is the caller's own value. No formula is written, so pTexte keeps
    // whatever it held before the call.
    case CH: *pQs = dQsCraies; break;
    // Reboring replaces curve Q4 by the line L1, which has no plateau.
    case RL1: *pQs = r != 0 ? CurveL1(dPl, pTexte) : CurveQ(4, dPl, pTexte); break;
    case Q2Z: *pQs = CurveQ(deep ? 1 : 2, dPl, pTexte); break;
    case Q3Z: *pQs = CurveQ(deep ? 2 : 3, dPl, pTexte); break;
    case NO: return kRejectCategory;
    // Found only for type 8 in categories 11 and 12; the caller gets a refusal that carries no
    // text id.
    case XX: return kLawRejectedSilently;
    }
    return kLawOk;
}

// ------------------------------------------------------------------ DTU 13.2 curves
double EvaluateDtuCurve(DtuCurve curve, double dPl, std::string* pTexte)
{
    // K1 and K2 must leave before the table lookup below, since their enum values 5 and 6 lie past
    // its five entries. The texts give the constant term in Pa while the code works in MPa, so
    // 1,02.10e5 Pa is the 0.102 added here.
    if (curve == DtuCurve::K1) {
        if (pTexte != nullptr)
            *pTexte = "0.032 * Pl + 1,02.10e5 Pa";
        return RoundToDecimals(0.032 * dPl + 0.102, 4);
    }
    if (curve == DtuCurve::K2) {
        if (pTexte != nullptr)
            *pTexte = "0.072 * Pl + 0.25.10e5 Pa";
        return RoundToDecimals(0.072 * dPl + 0.025, 4);
    }
    const DtuPolynomial& p = kDtuPolynomials[static_cast<int>(curve)];
    if (pTexte != nullptr)
        *pTexte = GetText(p.textId);
    // The plateau is the default and holds from the bound itself on; the polynomial serves only
    // strictly below it.
    double kPa = p.plateau;
    if (dPl < p.bound) {
        kPa = 0.0;
        // Horner's scheme: each pass multiplies by Pl and adds the next coefficient, so the sum
        // must start from 0. For C35 at Pl = 0.5 it ends at about 25.21 kPa, returned as 0.0252
        // MPa.
        for (double c : p.c)
            kPa = kPa * dPl + c;
    }
    // Rounding comes after the change to MPa, so the four decimals keep steps of 0.1 kPa.
    return RoundToDecimals(kPa / 1000.0, 4);
}

// The category is tested before the type, so when both are out of range the caller gets 10073.
int DtuPressioCurve(DtuCurve* pCourbe, int nCategorie, int nType, bool bSoigne)
{
    if (nCategorie < 0 || nCategorie > 15)
        return kRejectCategory;
    if (nType < 0 || nType > 13)
        return kRejectType;
    // Category 8 with type 0 reads row 2, column 0: C120 with the flag, C80 without.
    const DtuCell& cell = kDtuRows[kDtuRowOfCategory[nCategorie]][nType];
    // Must come before the curve is copied, otherwise a refused combination would hand back the
    // filler C35.
    if (cell.reject != 0)
        return cell.reject;
    *pCourbe = bSoigne ? cell.withFlag : cell.withoutFlag;
    return kLawOk;
}

// ------------------------------------------------------------------ NF P 94-262
double SoilFunctionPressio(int nClasse, int nCode, double dPl)
{
    // Left unset on purpose: each class case fills all three, and the default case returns before
    // they are read.
    double a, b, c;
    switch (nClasse) {
    case 0: case 1: a = 0.003; b = 0.04; c = 3.5; break;
    case 2: case 3: a = 0.01; b = 0.06; c = 1.2; break;
    case 4: a = 0.007; b = 0.07; c = 1.3; break;
    // The smaller exponent for code 20 makes the friction climb more slowly with Pl; a and b stay
    // those of the class.
    case 5: a = 0.008; b = 0.08; c = nCode == 20 ? 1.3 : 3.0; break;
    case 6: a = 0.01; b = 0.08; c = 3.0; break;
    default: return 0.0;
    }
    // The exponential factor starts at 0 for Pl = 0 and tends to 1, after which the linear part
    // governs. Class 4 at Pl = 1 gives 0.077 * (1 - exp(-1.3)), about 0.056 MPa.
    return (a * dPl + b) * (1.0 - std::exp(-c * dPl));
}

int AlphaQsMaxPressio(double* pAlpha, double* pQsMax, int nCode, int nClasse, double dPl, double dEm)
{
    if (const int check = CheckNfCodeAndClass(nCode, nClasse); check != kLawOk)
        return check;
    // Classes 0 and 1 share the first column, so from class 2 on the column is the class less one:
    // class 6 reads column 5, the last. The cell is a copy, which lets the next step replace it
    // without touching the table.
    AlphaCell cell = kNfPressio[nCode][nClasse <= 1 ? 0 : nClasse - 1];
    // Both limits must be met, and each counts when reached exactly. In class 4 this lowers alpha
    // from 2.1 to 2.0 but raises the maximum from 0.15 to 0.35; in class 6 only the maximum
    // changes, from 0.3 to 0.35.
    if (nCode == 20 && (nClasse == 4 || nClasse == 6) && dPl >= 4.5 && dEm >= 80.0)
        cell = {2.0, 0.35};
    // A valid code and class may still meet an X cell: code 4 in class 2 returns 10071 here, with
    // both outputs untouched.
    if (cell.alpha <= 0.0)
        return kRejectCombination;
    *pAlpha = cell.alpha;
    *pQsMax = cell.qsMax;
    return kLawOk;
}

double SoilFunctionPenetro(int nClasse, double dQc)
{
    double c, d, e;
    // Classes 0 and 3 have constants of their own and the other five share one set. An unknown
    // class yields a friction of 0, not an error code.
    switch (nClasse) {
    case 0: c = 0.0018; d = 0.1; e = 0.4; break;
    case 3: c = 0.0012; d = 0.1; e = 0.15; break;
    case 1: case 2: case 4: case 5: case 6: c = 0.0015; d = 0.1; e = 0.25; break;
    default: return 0.0;
    }
    // Same shape as the pressuremeter function, with qc in place of Pl. Class 3 at qc = 10 gives
    // 0.112 * (1 - exp(-1.5)), about 0.087 MPa.
    return (c * dQc + d) * (1.0 - std::exp(-e * dQc));
}

int AlphaQsMaxPenetro(double* pAlpha, double* pQsMax, int nCode, int nClasse, double dQc)
{
    if (const int check = CheckNfCodeAndClass(nCode, nClasse); check != kLawOk)
        return check;
    // This table has a column for each of the seven classes, so the class is the index as it
    // stands, unlike in AlphaQsMaxPressio.
    AlphaCell cell = kNfPenetro[nCode][nClasse];
    // From qc = 20 on, that value included, the cell {1.6, 0.15} gives way to a higher alpha and
    // maximum. Only class 4 is concerned, and there is no condition on a modulus.
    if (nCode == 20 && nClasse == 4 && dQc >= 20.0)
        cell = {1.9, 0.35};
    if (cell.alpha <= 0.0)
        return kRejectCombination;
    *pAlpha = cell.alpha;
    *pQsMax = cell.qsMax;
    return kLawOk;
}

// ------------------------------------------------------------------ Static penetrometer
int Fasc62Penetro(double* pQs, double dQc, int nType, int nCategorie, int nOptions, double dQsCraies)
{
    int column;
    // The type is settled before the category, so with both out of range the result is 10072, the
    // reverse of the DTU lookups.
    switch (nType) {
    case 0: case 1: column = 0; break;
    case 2: column = 1; break;
    case 5: column = 2; break;
    case 6: column = 3; break;
    default: return kRejectType;
    }
    if (nCategorie < 0 || nCategorie >= 8)
        return kRejectCategory;
    // The reboring flag acts on types 0 and 1, the dry-drilling flag on type 2.
    const bool flag = column == 0 ? (nOptions & 1) != 0 : column == 1 ? (nOptions & 2) != 0 : false;
    const QcCellPair& pair = kF62Penetro[nCategorie][column];
    // In category 1, type 0 at qc = 4.5 gives the constant 0.04 without the flag and 4.5 / 75 =
    // 0.06 with it. The cut at 1 MPa is applied to this result, so it also brings constant and
    // chalk cells to 0.
    const double qs = Evaluate(flag ? pair.on : pair.off, dQc, dQsCraies);
    // Fascicule 62 Annex C.4: no friction is counted where qc is below 1 MPa.
    *pQs = dQc < 1.0 ? 0.0 : qs;
    return kLawOk;
}

int DtuPenetroTableIV(double* pQs, double dQc, int nType, int nCategorie, bool bSoigne)
{
    // The range test must stand first: the map has 12 entries and would otherwise be read outside
    // its bounds.
    if (nCategorie < 0 || nCategorie > 11 || kTableIVRowOfCategory[nCategorie] < 0)
        return kRejectCategory;
    if (nType < 0 || nType > 9 || kTableIVColumnOfType[nType] < 0)
        return kRejectType;
    const QcCellPair& pair = kDtuTableIV[kTableIVRowOfCategory[nCategorie]][kTableIVColumnOfType[nType]];
    // Taken by value because the cap may be changed below, while the table is shared by later
    // calls.
    QcCell cell = bSoigne ? pair.on : pair.off;
    // Only the ceiling is reduced, not the ratio. In category 1 with the flag it drops from 0.08
    // to 0.068: qc = 2 still gives 2 / 40 = 0.05, but qc = 4 is held at 0.068 instead of 0.08.
    if (nType == 7)
        cell.cap *= 0.85;
    *pQs = Evaluate(cell, dQc, 0.0);
    return kLawOk;
}

// Takes no boring flag, as this table has a single cell per combination. Category 5 with type 3
// reads row 2, column 5: qc = 8 gives 8 / 80 = 0.1, under its cap of 0.12.
int DtuPenetroTableIVBis(double* pQs, double dQc, int nType, int nCategorie)
{
    if (nCategorie < 0 || nCategorie >= 12)
        return kRejectCategory;
    // The -1 test relies on the range test before it, and it keeps a negative column from reaching
    // the table.
    if (nType < 0 || nType > 12 || kTableIVBisColumnOfType[nType] < 0)
        return kRejectType;
    *pQs = Evaluate(kDtuTableIVBis[kTableIVBisRowOfCategory[nCategorie]][kTableIVBisColumnOfType[nType]], dQc, 0.0);
    return kLawOk;
}

} // namespace deeplaws
