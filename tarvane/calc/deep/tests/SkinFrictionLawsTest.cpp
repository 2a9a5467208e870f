/*
 * Checks the unit skin friction laws of the pressuremeter and penetrometer calculators at the
 * points where each law changes branch. Accepted inputs sit in tables whose rows run through one
 * loop, which expects a return of 0 and a result within 1e-12. Refused inputs follow one by one,
 * and the message numbers gathered by Shown() are then compared as an ordered list. That list
 * grows through a test, so adding, removing or moving a refused call changes the expected vector.
 * One test goes through the dispatcher, which picks the law from a method number and may halve its
 * result.
 */
#include <string>
#include <vector>

#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/CalculFondProfPenetro.h"
#include "tarvane/calc/deep/tests/DeepTestSupport.h"
#include "tarvane/model/FondationProf.h"

// Expected values: tests/working/cases_laws.py (deep_reference.py), from the tables of Fascicule 62
// Annex C, DTU 13.2 and NF P 94-262 Annexes F and G.

namespace {

// Googletest builds a new fixture for each test, so calculator state is not carried from one test
// to the next.
class LawTest : public DeepTest {
protected:
    CCalculFondProf pressio_;
    CCalculFondProfPenetro penetro_;
};

TEST_F(LawTest, Fasc62PressioCurvesAtTheirBreakpoints)
{
    struct Case {
        double pl;
        int type, cat;
        double z;
        int flags;
        double qs;
        const char* why;
    };
    // Curve Qn is a parabola that tops out at 0.04 n when Pl reaches p1 = 1 + 0.5 n. For Q2 at Pl
    // = 1, p1 = 2 and qs = 0.08 * 0.5 * 1.5 = 0.06. The L1 lines (Pl - 0.2)/9 and (Pl + 3.3)/32
    // meet at Pl = 36.1/23 = 1.5696, where both give 0.1522. Flag value 1 stands for reboring and
    // 2 for dry drilling.
    const Case cases[] = {
        {2.0, 0, 0, 5, 0, 0.04, "Q1 plateau beyond p1 = 1.5"},
        {1.5, 0, 0, 5, 0, 0.04, "Q1 exactly at p1: the parabola's top"},
        {1.0, 0, 0, 5, 0, 0.035555555555555556, "Q1 parabola"},
        {1.0, 0, 1, 5, 1, 0.06, "Q(1+r) with reboring: Q2"},
        {2.0, 1, 4, 30.0, 0, 0.08, "Q2/Q1 at 30 m: Q2"},
        {2.0, 1, 4, 30.001, 0, 0.04, "Q2/Q1 just below 30 m: Q1"},
        {2.5, 2, 8, 5, 2, 0.15555555555555553, "Q(3+s) with dry drilling: Q4"},
        {1.569565217391304, 4, 10, 5, 0, 0.15217391304347822, "L1 where its two lines cross"},
        {3.0, 4, 10, 5, 0, 0.196875, "L1 on (Pl + 3.3)/32"},
        {1.0, 4, 11, 5, 0, 0.14, "L2 on (Pl + 0.4)/10"},
        {1.4, 4, 11, 5, 0, 0.18, "L2 where its two lines cross"},
        {2.0, 10, 11, 5, 0, 0.24, "L3"},
        {2.0, 0, 8, 5, 1, 0.165625, "r ? L1 : Q4 with reboring"},
        {2.0, 0, 8, 5, 0, 0.14222222222222222, "r ? L1 : Q4 without"},
        {1.0, 3, 6, 5, 0, 0.07, "chalk: the value of the soundings"},
    };
    for (const auto& c : cases) {
        // No law here yields a negative friction, so -1 exposes a call that returns 0 without
        // writing its result.
        double qs = -1.0;
        std::string texte;
        // The last argument, 0.07, goes to every row but must come back only in the chalk row; the
        // other rows show that their curves ignore it.
        EXPECT_EQ(pressio_.ComputeUnitSkinFrictionFasc62(&qs, &texte, c.pl, c.type, c.cat, c.z, c.flags, 0.07), 0)
            << c.why;
        EXPECT_TRUE(Near(qs, c.qs, 1e-12)) << c.why;
    }
    double qs = 0.0;
    std::string texte;
    // At exactly p1 the text is still the parabola's, although the plateau has the same value, so
    // the formula shown depends on which side of the comparison holds equality.
    pressio_.ComputeUnitSkinFrictionFasc62(&qs, &texte, 1.5, 0, 0, 5, 0, 0.0);
    EXPECT_EQ(texte, "0.04 * 1 * Pl / (1 + 0.5 * 1) * (2 - Pl / (1 + 0.5 * 1))");
    pressio_.ComputeUnitSkinFrictionFasc62(&qs, &texte, 3.0, 4, 10, 5, 0, 0.0);
    EXPECT_EQ(texte, "(Pl + 3.3) / 32");
    pressio_.ComputeUnitSkinFrictionFasc62(&qs, &texte, 1.0, 4, 10, 5, 0, 0.0);
    EXPECT_EQ(texte, "(Pl - 0.2) / 9");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LawTest, Fasc62PressioRejections)
{
    double qs = 0.123;
    std::string texte;
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionFasc62(&qs, &texte, 1.0, 0, 3, 5, 0, 0.0), 1); // dash
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionFasc62(&qs, &texte, 1.0, 14, 0, 5, 0, 0.0), 1);
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionFasc62(&qs, &texte, 1.0, 0, 13, 5, 0, 0.0), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{10073, 10073, 10073}));
    // This refusal adds no number to the list, so the size stays at 3; the return code is the
    // caller's only sign of failure.
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionFasc62(&qs, &texte, 1.0, 8, 11, 5, 0, 0.0), 1);
    EXPECT_EQ(Shown().size(), 3u) << "type 8 above category 10: refused without a message";
    EXPECT_EQ(qs, 0.123) << "qs left as it was";
}

TEST_F(LawTest, DtuPressioCurvesRoundedToFourDecimals)
{
    struct Case {
        double pl;
        int type, cat;
        bool f;
        double qs;
        const char* why;
    };
    // Rounding to four decimals is part of the law: at a tolerance of 1e-12 an unrounded
    // polynomial would fail. The bounds belong to the plateau, and C80 shows why that matters: it
    // gives 0.0803 at Pl = 1.49, above its own plateau of 0.08 at 1.5.
    const Case cases[] = {
        {1.0, 0, 0, false, 0.035, "C35 at its bound: plateau"},
        {0.99, 0, 0, false, 0.0339, "C35 just below: polynomial"},
        {0.5, 0, 0, false, 0.0252, "C35"},
        {1.2, 0, 1, true, 0.0795, "f ? C80 : C35 with the flag"},
        {1.49, 5, 0, false, 0.0803, "C80 just below its bound"},
        {1.5, 5, 0, false, 0.08, "C80 plateau"},
        {1.0, 6, 2, false, 0.1599, "C200"},
        {1.7, 0, 7, true, 0.1498, "C150"},
        {2.4, 6, 1, false, 0.1996, "C200 just below its bound"},
        {2.5, 6, 1, false, 0.2, "C200 plateau"},
        {3.0, 3, 12, false, 0.198, "K1"},
        {3.0, 6, 12, false, 0.241, "K2"},
        {1.0, 0, 12, true, 0.134, "f ? K1 : C150 with the flag"},
        {1.0, 0, 12, false, 0.13, "f ? K1 : C150 without"},
    };
    for (const auto& c : cases) {
        double qs = -1.0;
        std::string texte;
        EXPECT_EQ(pressio_.ComputeUnitSkinFrictionDTU(&qs, &texte, c.pl, c.type, c.cat, c.f), 0) << c.why;
        EXPECT_TRUE(Near(qs, c.qs, 1e-12)) << c.why;
    }
    double qs = 0.0;
    std::string texte;
    pressio_.ComputeUnitSkinFrictionDTU(&qs, &texte, 0.5, 0, 0, false);
    EXPECT_EQ(texte, GetText(30846));
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionDTU(&qs, &texte, 1, 6, 0, false), 1);
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionDTU(&qs, &texte, 1, 7, 1, false), 1);
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionDTU(&qs, &texte, 1, 0, 16, false), 1);
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionDTU(&qs, &texte, 1, 14, 0, false), 1);
    // Type 6 and category 0 are each accepted elsewhere, so 10071 marks a refused pair, while
    // 10072 points to the type and 10073 to the category.
    EXPECT_EQ(Shown(), (std::vector<int>{10071, 10072, 10073, 10072}));
}

TEST_F(LawTest, NfPressioAlphaSoilFunctionAndCeiling)
{
    struct Case {
        double pl, em;
        int code, cls;
        bool vibro;
        double qs, alpha, fsol, qsMax;
        const char* why;
    };
    // qs = alpha * fsol, limited to qsMax. In the ceiling row 1.6 * 0.13 = 0.208 is cut to 0.2.
    // For vibro-driven piles the product is also multiplied by 0.7, as in 1.2 * 0.04596 * 0.7 =
    // 0.0386, while the alpha handed back stays at 1.2. For code 20, Em = 80 already counts as
    // rock: alpha falls from 2.1 to 2.0 but the ceiling rises from 0.15 to 0.35.
    const Case cases[] = {
        {1.0, 10, 1, 0, false, 0.05212689064105039, 1.25, 0.04170151251284031, 0.09, "class 0"},
        {1.0, 10, 1, 2, false, 0.06848296723260418, 1.4, 0.04891640516614584, 0.09, "class 2"},
        {3.0, 30, 1, 4, false, 0.16048437490517725, 1.8, 0.08915798605843181, 0.2, "class 4"},
        {5.0, 100, 0, 6, false, 0.2, 1.6, 0.12999996023269833, 0.2, "the ceiling"},
        {4.5, 79.9, 20, 4, false, 0.15, 2.1, 0.10120769023545405, 0.15, "code 20, Em just under 80"},
        {4.5, 80, 20, 4, false, 0.2024153804709081, 2.0, 0.10120769023545405, 0.35, "code 20 in rock"},
        {2.0, 30, 20, 5, false, 0.1777394729828479, 2.0, 0.08886973649142395, 0.3, "class 5, code 20: c = 1.3"},
        {2.0, 30, 12, 1, true, 0.03860476488085097, 1.2, 0.04595805342958449, 0.09, "vibro-driven x 0.7"},
        {0.8, 10, 15, 0, true, 0.02508764160715518, 0.9, 0.03982165334469076, 0.09, "vibro-driven code 15"},
        {1.0, 10, 18, 3, false, 0.14185757498182294, 2.9, 0.04891640516614584, 0.38, "code 18 as 14"},
    };
    for (const auto& c : cases) {
        double qs = -1, alpha = -1, fsol = -1, qsMax = -1;
        EXPECT_EQ(pressio_.ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, c.pl, c.em, c.code, c.cls, 0.0,
                                                      c.vibro),
                  0)
            << c.why;
        EXPECT_TRUE(Near(qs, c.qs, 1e-12)) << c.why;
        EXPECT_TRUE(Near(alpha, c.alpha, 1e-12)) << c.why;
        EXPECT_TRUE(Near(fsol, c.fsol, 1e-12)) << c.why;
        EXPECT_TRUE(Near(qsMax, c.qsMax, 1e-12)) << c.why;
    }
    // fsol starts at -1 so that the next check can tell a value written by the refused call from
    // one left untouched.
    double qs = 0, alpha = 0, fsol = -1, qsMax = 0;
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, 1, 10, 21, 0, 0, false), 1);
    EXPECT_TRUE(Near(fsol, 0.04170151251284031, 1e-12)) << "fsol written before the checks";
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, 1, 10, 16, 0, 0, false), 1);
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, 1, 10, 0, 7, 0, false), 1);
    EXPECT_EQ(fsol, 0.0) << "no soil function above class 6";
    EXPECT_EQ(pressio_.ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, 1, 10, 4, 2, 0, false), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{10071, 10072, 10073, 10071}));
}

TEST_F(LawTest, DispatcherHalvesLongNfPilesFromTwentyFiveMetresAboveTheToe)
{
    CFondationProf pieu;
    pieu.dProfBase = 40.0;
    pieu.dLongueur = 40.0;
    pieu.nTypeNF = 1;
    const double full = 0.05212689064105039; // code 1, class 0, Pl = 1
    // The toe is at 40 m, so z = 15 lies exactly 25 m above it and is halved, while 15.001 lies
    // 24.999 m above and is not. The limit itself belongs to the halved zone.
    for (const auto& [z, halved] : std::vector<std::pair<double, bool>>{{15.0, true}, {15.001, false}}) {
        double qs = 0, qsMax = 0, fsol = 0, alpha = 0;
        bool divise = false;
        // The outputs here run qs, qsMax, fsol, alpha, whereas ComputeUnitSkinFrictionEC7 takes
        // qs, alpha, fsol, qsMax. All are pointers to double, so a swapped order would still
        // compile.
        EXPECT_EQ(pressio_.ComputeUnitSkinFriction(z, 10, &pieu, 0, 1.0, 10.0, 0.0, &qs, &qsMax, &fsol, &alpha,
                                                   &divise),
                  0);
        EXPECT_EQ(divise, halved) << z;
        EXPECT_TRUE(Near(qs, halved ? full / 2 : full, 1e-12)) << z;
    }
    pieu.nTypeNF = 16; // a micropile code: the friction law takes the nearest type
    // Passed straight to the law, code 16 is refused; through the dispatcher it gives the friction
    // of code 1. At z = 20 the point is only 20 m above the toe, so the full value is expected.
    pieu.nTypeMicropieu = 1;
    double qs = 0, qsMax = 0, fsol = 0, alpha = 0;
    bool divise = false;
    EXPECT_EQ(pressio_.ComputeUnitSkinFriction(20.0, 10, &pieu, 0, 1.0, 10.0, 0.0, &qs, &qsMax, &fsol, &alpha, &divise),
              0);
    EXPECT_TRUE(Near(qs, full, 1e-12));
    // An unknown method returns 2, distinct from the 1 of a refused pile or soil, and shows no
    // message.
    EXPECT_EQ(pressio_.ComputeUnitSkinFriction(20.0, 7, &pieu, 0, 1.0, 10.0, 0.0, &qs, &qsMax, &fsol, &alpha, &divise),
              2)
        << "unknown method";
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LawTest, PenetroFasc62NoFrictionBelowOneMegapascal)
{
    struct Case {
        double qc;
        int type, cat, flags;
        double qs;
        const char* why;
    };
    // qs is qc over a divisor, limited by a cap, and drops to 0 below 1 MPa instead of tapering:
    // qc = 1 gives 1/200 = 0.005. Reboring changes both the divisor and the cap: 4/75 = 0.0533
    // stays under 0.08, but 10/75 = 0.133 is cut to it. In the qc / 250 row, 12/250 = 0.048 is cut
    // to 0.04.
    const Case cases[] = {
        {0.99, 0, 3, 0, 0.0, "qc below 1 MPa: no friction"},
        {1.0, 0, 3, 0, 0.005, "qc / 200"},
        {10.0, 0, 1, 1, 0.08, "reboring: qc / 75 capped at 0.08"},
        {4.0, 0, 1, 1, 0.05333333333333334, "reboring: qc / 75"},
        {10.0, 0, 1, 0, 0.04, "without reboring"},
        {6.0, 2, 1, 2, 0.06, "dry drilling raises the cap to 0.06"},
        {30.0, 5, 5, 0, 0.1, "qc / 300"},
        {12.0, 2, 4, 0, 0.04, "qc / 250 capped"},
        {8.0, 6, 7, 0, 0.07, "chalk"},
    };
    for (const auto& c : cases) {
        double qs = -1.0;
        std::string texte;
        EXPECT_EQ(penetro_.ComputeUnitSkinFrictionFasc62(&qs, &texte, c.qc, c.type, c.cat, 5.0, c.flags, 0.07), 0)
            << c.why;
        EXPECT_TRUE(Near(qs, c.qs, 1e-12)) << c.why;
    }
    double qs = 0.0;
    std::string texte;
    EXPECT_EQ(penetro_.ComputeUnitSkinFrictionFasc62(&qs, &texte, 5, 3, 0, 5.0, 0, 0.0), 1);
    EXPECT_EQ(penetro_.ComputeUnitSkinFrictionFasc62(&qs, &texte, 5, 0, 8, 5.0, 0, 0.0), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{10072, 10073}));
}

TEST_F(LawTest, PenetroDtuTablesIVAndIVBis)
{
    struct Case {
        int table;
        double qc;
        int type, cat;
        bool f;
        double qs;
        const char* why;
    };
    // For type 7 the factor 0.85 applies to the cap after the flag has chosen it: 0.12 * 0.85 =
    // 0.102 without the flag and 0.15 * 0.85 = 0.1275 with it.
    const Case cases[] = {
        {1, 5.0, 0, 1, false, 0.035, "Table IV cap"},
        {1, 5.0, 0, 1, true, 0.08, "Table IV careful boring raises the cap"},
        {1, 20.0, 7, 7, false, 0.102, "type 7: cap x 0.85"},
        {1, 20.0, 7, 7, true, 0.1275, "type 7 with the flag"},
        {1, 3.0, 2, 3, true, 0.025, "qc / 120"},
        {1, 30.0, 1, 6, false, 0.035, "category 6, type 1"},
        {1, 4.0, 3, 11, false, 0.06666666666666667, "category 11, qc / 60"},
        {2, 5.0, 0, 8, false, 0.020833333333333332, "Table IV bis accepts category 8"},
        {2, 5.0, 1, 0, false, 0.025, "IV bis cap"},
        {2, 30.0, 7, 10, false, 0.1, "IV bis type 7 category 10"},
        {2, 2.0, 12, 3, false, 0.04, "IV bis qc / 50"},
    };
    for (const auto& c : cases) {
        // The table is not an argument: the law reads it from this global, 1 for Table IV and 2
        // for Table IV bis, so it must be set before each call.
        g_FondationProf.nMethodeKcAlpha = c.table;
        double qs = -1.0;
        std::string texte;
        EXPECT_EQ(penetro_.ComputeUnitSkinFrictionDTU(&qs, &texte, c.qc, c.type, c.cat, c.f), 0) << c.why;
        EXPECT_TRUE(Near(qs, c.qs, 1e-12)) << c.why;
    }
    double qs = 0.0;
    std::string texte;
    g_FondationProf.nMethodeKcAlpha = 1;
    // Category 8 is refused under Table IV, though the same inputs give 5/240 = 0.0208 under Table
    // IV bis.
    EXPECT_EQ(penetro_.ComputeUnitSkinFrictionDTU(&qs, &texte, 5, 0, 8, false), 1);
    EXPECT_EQ(penetro_.ComputeUnitSkinFrictionDTU(&qs, &texte, 5, 5, 0, false), 1);
    g_FondationProf.nMethodeKcAlpha = 2;
    EXPECT_EQ(penetro_.ComputeUnitSkinFrictionDTU(&qs, &texte, 5, 0, 12, false), 1);
    // Table IV bis refuses type 11 but accepts type 12 in the rows above, so its type check cannot
    // be a plain upper bound.
    EXPECT_EQ(penetro_.ComputeUnitSkinFrictionDTU(&qs, &texte, 5, 11, 0, false), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{10073, 10072, 10073, 10072}));
}

TEST_F(LawTest, PenetroNfTable)
{
    struct Case {
        double qc;
        int code, cls;
        bool vibro;
        double qs, alpha, fsol, qsMax;
    };
    // With the penetrometer, code 20 turns to rock at qc = 20, not on Em, which is passed as 0
    // throughout. At 19.99 the product 1.6 * 0.1291 = 0.207 is cut to 0.15; at 20 the ceiling is
    // 0.35 and 1.9 * 0.1291 = 0.245 stands.
    const Case cases[] = {
        {19.99, 20, 4, false, 0.15, 1.6, 0.12910697563996484, 0.15},
        {20.0, 20, 4, false, 0.24533572709122592, 1.9, 0.1291240668901189, 0.35},
        {5.0, 0, 0, false, 0.05183664976996507, 0.55, 0.09424845412720921, 0.09},
        {8.0, 1, 3, false, 0.07658911437442265, 1.0, 0.07658911437442265, 0.09},
        {40.0, 19, 6, false, 0.4639789344325902, 2.9, 0.159992736011238, 0.5},
        {10.0, 13, 2, true, 0.048029902447004495, 0.65, 0.10556022515825164, 0.09},
    };
    for (const auto& c : cases) {
        double qs = -1, alpha = -1, fsol = -1, qsMax = -1;
        EXPECT_EQ(penetro_.ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, c.qc, 0.0, c.code, c.cls, 0.0,
                                                      c.vibro),
                  0)
            << c.code << " " << c.cls;
        EXPECT_TRUE(Near(qs, c.qs, 1e-12)) << c.code << " " << c.cls;
        EXPECT_TRUE(Near(fsol, c.fsol, 1e-12)) << c.code << " " << c.cls;
        EXPECT_TRUE(Near(alpha, c.alpha, 1e-12));
        EXPECT_TRUE(Near(qsMax, c.qsMax, 1e-12));
    }
    double qs = 0, alpha = 0, fsol = 0, qsMax = 0;
    EXPECT_EQ(penetro_.ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, 5, 0, 21, 0, 0, false), 1);
    EXPECT_EQ(penetro_.ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, 5, 0, 17, 0, 0, false), 1);
    EXPECT_EQ(penetro_.ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, 5, 0, 0, 7, 0, false), 1);
    EXPECT_EQ(penetro_.ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, 5, 0, 4, 3, 0, false), 1);
    // 10071 appears twice, for code 21, which is out of range, and for code 4 in class 3, a
    // refused pair; 10072 comes from code 17 and 10073 from class 7.
    EXPECT_EQ(Shown(), (std::vector<int>{10071, 10072, 10073, 10071}));
}

} // namespace
