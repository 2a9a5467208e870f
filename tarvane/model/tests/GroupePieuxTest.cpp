/*
 * Checks a pile group held in parallel columns: one index picks a pile's section and depths, its
 * position, its two angles and its extra value, and a load case's index does the same in a second
 * set of columns. Row builds the input line that AddPile rounds and spreads over the pile columns.
 * The tests then recompute, delete, copy and assign, and read the columns directly to see that
 * they stay in step. Each test builds its own groups, so their order is free.
 */
#include "tarvane/model/GroupePieux.h"

#include <gtest/gtest.h>

namespace {

// Piles differ only in x, section and dValeur3, which is ten times x, so a pile can still be
// recognised after its index has shifted. Several lengths carry more decimals than a group keeps,
// to make the rounding visible.
CLignePieu Row(double x, int section)
{
    CLignePieu row;
    row.position = CPointReel(x, 2.0, 0.5);
    row.dAngleHorizontal = 89.996;
    row.dAngle2 = 12.344;
    row.dLongueur = 12.34567;
    row.nTypeSection = section;
    row.dDiametre = 0.61234;
    row.dLargeur = 0.5;
    row.dLongueurSection = 2.0;
    row.dIw = 1.123456789012345;
    row.dIv = 2.5;
    row.dIt = 3.5;
    row.dEyCourtTerme = 30000.12345;
    row.dEyLongTerme = 10000.0;
    row.nLiaisonTete = 1;
    row.nLiaisonPied = 2;
    row.dValeur3 = x * 10;
    row.dSection3 = 0.1234;
    row.dSection4 = 0.5678;
    row.nTypeF62 = 3;
    row.nTypeNF = 7;
    row.nTypeMicropieu = 1;
    row.bRefoulement = true;
    row.dCoefReducPointe = 0.9;
    row.dCoefReducFrottement = 0.8;
    row.dEncastrementPorteurFlag = 0.0004;
    row.dEncastrementPorteur = 1.25;
    row.bVibrofoncage = true;
    return row;
}

TEST(GroupePieux, AddPileRoundsAndSetsTheSection)
{
    CGroupePieux g;
    // Set before the piles are added, because AddPile works out the toe depth from it: 12.346 +
    // 1.5 = 13.846.
    g.dProfondeurBase = 1.5;
    // The value returned is the number of piles after the addition, so the new pile's index is one
    // less.
    EXPECT_EQ(g.AddPile(Row(0.0, 0)), 1);
    EXPECT_EQ(g.AddPile(Row(1.0, 1)), 2);
    ASSERT_EQ(g.nNbPieux, 2);

    EXPECT_EQ(g.vAngleHorizontal[0], 90.0) << "within half a hundredth of 90 degrees";
    EXPECT_EQ(g.vAngle2[0], 12.34);
    const CFondationProf& round = g.vPieux[0];
    EXPECT_DOUBLE_EQ(round.dLongueur, 12.346);
    EXPECT_DOUBLE_EQ(round.dProfBase, 13.846) << "toe = length + cap base, to 3 decimals";
    EXPECT_DOUBLE_EQ(round.dB, 0.612);
    EXPECT_TRUE(round.bSectionCirculaire);
    EXPECT_EQ(round.sFormulePerimetre, "pi*B");
    EXPECT_EQ(round.sFormuleAire, "pi*(B/2)^2");
    EXPECT_DOUBLE_EQ(round.dIw, 1.1234567890) << "inertias keep ten decimals";
    EXPECT_DOUBLE_EQ(round.dEyCourtTerme, 30000.123);
    EXPECT_DOUBLE_EQ(round.dSection3, 0.123);
    // Two codes packed in one number, 1 x 10 + 2: swapped ends would give 21.
    EXPECT_DOUBLE_EQ(round.nLiaisonTete * 10 + round.nLiaisonPied, 12);
    EXPECT_DOUBLE_EQ(round.nTypeF62 * 100 + round.nTypeNF * 10 + round.nTypeMicropieu, 371);
    EXPECT_TRUE(round.bRefoulement && round.bVibrofoncage && !round.bRealesage);
    EXPECT_FALSE(round.bEncastrementPorteur) << "0.0004 rounds to 0 at 3 decimals";
    EXPECT_DOUBLE_EQ(round.dEncastrementPorteur, 1.25);
    EXPECT_EQ(g.vValeurPieu3, (std::vector<double>{0.0, 10.0}));

    // A copy: evaluating its formulas leaves the group's own pile untouched, so that pile is
    // evaluated separately before its head area is read.
    CFondationProf rect = g.vPieux[1];
    EXPECT_FALSE(rect.bSectionCirculaire);
    EXPECT_EQ(rect.nTypeSection, 1);
    EXPECT_EQ(rect.sFormulePerimetre, "2*(L+B)");
    EXPECT_EQ(rect.sFormuleAire, "L*B");
    rect.EvaluateSectionFormulas();
    EXPECT_DOUBLE_EQ(rect.dPerimetre, 5.0) << "B 0.5, L 2";
    EXPECT_DOUBLE_EQ(rect.dAire, 1.0);

    g.vPieux[1].EvaluateSectionFormulas();
    EXPECT_DOUBLE_EQ(g.GetPileHeadArea(1), 1.0);
    // An index past the last pile gives an area of 0.
    EXPECT_EQ(g.GetPileHeadArea(5), 0.0);
}

TEST(GroupePieux, ToeDepthsFollowTheCapBase)
{
    CGroupePieux g;
    g.dProfondeurBase = 1.0;
    g.AddPile(Row(0.0, 0));
    g.AddPile(Row(1.0, 0));
    g.dProfondeurBase = 2.5;
    // False does not mean that nothing was done: the toes still move from 13.346 to 14.846, and
    // the lengths stay as they were.
    EXPECT_FALSE(g.UpdatePileToeDepths());
    for (const CFondationProf& p : g.vPieux) {
        EXPECT_DOUBLE_EQ(p.dLongueur, 12.346);
        EXPECT_DOUBLE_EQ(p.dProfBase, 14.846);
    }
}

// Inertias in cm4: a 2 m x 0.5 m rectangle is D = 50, W = 200: Iw = 50 x 200^3 / 12 = 33333333.33,
// Iv = 200 x 50^3 / 12 = 2083333.33, It = (50^3 x 200 + 200^3 x 50) / 12 = 35416666.67.
TEST(GroupePieux, RecomputeInertias)
{
    CGroupePieux empty;
    EXPECT_FALSE(empty.RecomputeAllIt());
    EXPECT_FALSE(empty.RecomputeAllInertias());

    CGroupePieux g;
    CLignePieu row = Row(0.0, 1);
    g.AddPile(row);
    EXPECT_TRUE(g.RecomputeAllIw());
    EXPECT_TRUE(g.RecomputeAllIv());
    EXPECT_TRUE(g.RecomputeAllIt());
    // Row's own inertias are below 4, so these values can only come from the recomputation. The
    // tolerance is tight enough to reject a result rounded to two decimals.
    EXPECT_NEAR(g.vPieux[0].dIw, 33333333.333333332, 1e-6);
    EXPECT_NEAR(g.vPieux[0].dIv, 2083333.3333333333, 1e-7);
    EXPECT_NEAR(g.vPieux[0].dIt, 35416666.666666664, 1e-6);
}

TEST(GroupePieux, DeleteAndCopyPiles)
{
    CGroupePieux g;
    for (int i = 0; i < 3; ++i)
        g.AddPile(Row(i, 0));
    // Row leaves this field alone, so the mark shows whether the whole pile moves with its index.
    g.vPieux[2].dFc28 = 30;
    // Index 3 is one past the last of three piles. Both calls must refuse it, the second as the
    // target of the copy.
    EXPECT_FALSE(g.DeletePile(3));
    EXPECT_FALSE(g.CopyPile(0, 3));
    EXPECT_TRUE(g.DeletePile(0));
    EXPECT_EQ(g.nNbPieux, 2);
    EXPECT_EQ(g.vPositions[0].dX, 1.0);
    EXPECT_EQ(g.vPositions[1].dX, 2.0);
    EXPECT_EQ(g.vValeurPieu3, (std::vector<double>{10.0, 20.0}));
    EXPECT_EQ(g.vPieux[1].dFc28, 30.0);

    // All rows share the same angle, so without this change a copy that forgot the column would
    // pass.
    g.vAngle2[1] = 45.0;
    // The source comes first, then the target.
    EXPECT_TRUE(g.CopyPile(1, 0));
    EXPECT_EQ(g.vPieux[0].dFc28, 30.0);
    EXPECT_EQ(g.vAngle2[0], 45.0);
    EXPECT_EQ(g.vValeurPieu3[0], 20.0);
    EXPECT_EQ(g.vPositions[0].dX, 1.0) << "the position is not copied";

    EXPECT_TRUE(g.DeleteAllPiles());
    EXPECT_EQ(g.nNbPieux, 0);
    EXPECT_TRUE(g.vPieux.empty() && g.vPositions.empty() && g.vAngleHorizontal.empty());
}

TEST(GroupePieux, LoadCases)
{
    CGroupePieux g;
    g.AddLoadCase(0, 0, 0, 0, 0, 0, 2, 0, 2.0, false);
    // The components all differ, so a swapped pair would show once this case is the only one left.
    g.AddLoadCase(1, 2, 3, 4, 5, 6, 3, 1, 1.5, true);
    EXPECT_EQ(g.GetLoadCaseCount(), 2);
    EXPECT_EQ(g.vTorseurs[0], CTorseur()) << "a new case from the dialog";
    EXPECT_EQ(g.vnSituation[0], 2);
    EXPECT_EQ(g.vdValeurCas[0], 2.0);
    EXPECT_FALSE(g.DeleteLoadCase(2));
    EXPECT_TRUE(g.DeleteLoadCase(0));
    EXPECT_EQ(g.vTorseurs, std::vector<CTorseur>{CTorseur(1, 2, 3, 4, 5, 6)});
    EXPECT_EQ(g.vnSituation, std::vector<int>{3});
    EXPECT_EQ(g.vnOptionCas, std::vector<int>{1});
    EXPECT_EQ(g.vdValeurCas, std::vector<double>{1.5});
    EXPECT_EQ(g.vbOptionCas, std::vector<bool>{true});
    EXPECT_TRUE(g.DeleteAllLoadCases());
    EXPECT_EQ(g.GetLoadCaseCount(), 0);
    EXPECT_TRUE(g.vbOptionCas.empty());
}

TEST(GroupePieux, AssignmentCopiesEveryColumnAndSizesPerPileColumns)
{
    CGroupePieux a;
    a.rcCroquis = {1, 2, 3, 4};
    a.bSolCoherentZc = false;
    a.bTalus = true;
    a.dDistanceTalus = 3;
    a.dAngleTalus = 20;
    a.nFormeSemelle = 2;
    a.dBSemelle = 4;
    a.dLSemelle = 5;
    a.dPoidsVolumiqueSemelle = 25;
    a.dHauteurSemelle = 1.2;
    a.dProfondeurBase = 0.8;
    a.AddLoadCase(1, 2, 3, 4, 5, 6, 4, 7, 3.5, true);
    a.AddPile(Row(0.0, 0));
    a.AddPile(Row(1.0, 2));

    CGroupePieux b;
    // Gives the target a pile of its own, which the assignment must replace, not add to.
    b.AddPile(Row(9.0, 0));
    b = a;
    EXPECT_EQ(b.rcCroquis, (CRectangle{1, 2, 3, 4}));
    EXPECT_FALSE(b.bSolCoherentZc);
    EXPECT_TRUE(b.bTalus);
    // 3 + 20 + 4 + 5 + 25 = 57.
    EXPECT_DOUBLE_EQ(b.dDistanceTalus + b.dAngleTalus + b.dBSemelle + b.dLSemelle + b.dPoidsVolumiqueSemelle, 57.0);
    EXPECT_EQ(b.dHauteurSemelle, 1.2);
    EXPECT_EQ(b.dProfondeurBase, 0.8);
    EXPECT_EQ(b.nFormeSemelle, 2);
    EXPECT_EQ(b.vTorseurs, a.vTorseurs);
    EXPECT_EQ(b.vnSituation, a.vnSituation);
    EXPECT_EQ(b.vnOptionCas, a.vnOptionCas);
    EXPECT_EQ(b.vdValeurCas, std::vector<double>{3.5});
    EXPECT_EQ(b.vbOptionCas, a.vbOptionCas);
    EXPECT_EQ(b.nNbPieux, 2);
    EXPECT_EQ(b.vPieux.size(), 2u);
    EXPECT_EQ(b.vPieux[1].nTypeSection, 2);
    EXPECT_EQ(b.vPositions[1].dX, 1.0);
    EXPECT_EQ(b.vAngleHorizontal, a.vAngleHorizontal);
    EXPECT_EQ(b.vAngle2, a.vAngle2);
    EXPECT_EQ(b.vValeurPieu3, (std::vector<double>{0.0, 10.0}));

    // A group read from an inconsistent file: one position and value per pile all the same.
    CGroupePieux c = a;
    // Leaves two piles with one position and no extra value. Assignment sizes both columns by the
    // number of piles and fills the gaps with zeros, so code that indexes them by pile stays in
    // range.
    c.vPositions.pop_back();
    c.vValeurPieu3.clear();
    CGroupePieux d;
    d = c;
    ASSERT_EQ(d.vPositions.size(), 2u);
    EXPECT_EQ(d.vPositions[1].dX, 0.0);
    EXPECT_EQ(d.vValeurPieu3, (std::vector<double>{0.0, 0.0}));

    // Init also brings back the defaults: the sketch rectangle is cleared and bSolCoherentZc,
    // false since the assignment, is true again.
    d.Init();
    EXPECT_EQ(d.nNbPieux, 0);
    EXPECT_TRUE(d.vPieux.empty() && d.vTorseurs.empty());
    EXPECT_EQ(d.rcCroquis, CRectangle{});
    EXPECT_TRUE(d.bSolCoherentZc);
}

} // namespace
