/*
 * Checks the work done when the deep foundation window is closed with OK: the refusals, the
 * question about He, the points added for a fill under a raised head, and the test for a uniform
 * soil category. The fill tests build soundings in a project together with the coefficient tables
 * of StockApprProba, which hold one list per sounding and one value per point. They then check
 * that points and coefficients still match after points are removed and others put in front.
 */
#include "tarvane/dialogs/foundation/DeepFoundationFinish.h"

#include "tarvane/model/FondationProf.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/StockApprProba.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using T = CStockApprProba;
using List = std::vector<double>;

// Adds an empty sounding to the store of that kind. Use the reference before adding another
// sounding of the same kind, since growing the list may move its elements.
CValPressio& NewSounding(CProjet& p, int kind)
{
    auto& list = p.DonneesGenerales.GetSoundings(kind);
    list.emplace_back();
    return list.back();
}

// Gives each listed table the same lists. The outer index must follow the order of the soundings,
// the inner one the order of their points.
void SetLists(CProjet& p, std::initializer_list<int> tables, std::vector<List> bySounding)
{
    for (int t : tables)
        p.StockApprProba.vvTables[static_cast<size_t>(t)] = bySounding;
}

} // namespace

TEST(DeepFoundationFinish, ChecksThatKeepTheWindowOpen)
{
    // The last field is the id of the refusal message, 0 when the window may close. The micropile
    // rows frame the width limit: 0.30 m is refused, 0.25 m itself is accepted. For the kc/alpha
    // choice, 0 and 3 are refused where a table is needed and 2 is accepted.
    struct Case { const char* why; DeepFoundationMode mode; int standardCode; double width; int kcAlpha; int text; };
    // A pile from 0 to 10 m; the standardCode is put in the single-type code of the mode's standard.
    const Case cases[] = {
        {"F62 micropile 0.30 m", {0, 3, 3}, 12, 0.30, 0, 10109},
        {"F62 micropile at the 0.25 m limit", {0, 3, 3}, 12, 0.25, 0, 0},
        {"F62 bored pile 0.60 m", {0, 3, 3}, 1, 0.60, 0, 0},
        {"DTU micropile 0.30 m", {0, 5, 3}, 8, 0.30, 0, 10109},
        {"NF micropile has no width limit here", {0, 10, 3}, 16, 0.30, 0, 0},
        {"DTU penetrometer without kc/alpha table", {1, 5, 3}, 1, 0.60, 0, 10110},
        {"DTU c-phi without kc/alpha table", {4, 5, 3}, 1, 0.60, 3, 10110},
        {"DTU penetrometer with table IV bis", {1, 5, 3}, 1, 0.60, 2, 0},
        {"DTU pressuremeter needs no table", {0, 5, 3}, 1, 0.60, 0, 0},
    };
    for (const auto& c : cases) {
        CFondationProf pile;
        pile.dProfBase = 10.0;
        pile.dLongueur = 10.0;
        pile.dB = c.width;
        // All three fields take the code, so the standard of the mode alone decides how it is
        // read.
        pile.nTypeF62 = pile.nTypeDTU = pile.nTypeNF = c.standardCode;
        pile.nMethodeKcAlpha = c.kcAlpha;
        EXPECT_EQ(FinishRefusalText(c.mode, pile), c.text) << c.why;
    }

    CFondationProf pile;
    // Here the question is due; each check below changes one condition, which is enough to drop
    // it: the last argument, the test kind, the standard, then an He already given.
    EXPECT_TRUE(NeedsHeightHeQuestion({0, 5, 3}, pile, false));
    EXPECT_FALSE(NeedsHeightHeQuestion({0, 5, 3}, pile, true));
    EXPECT_FALSE(NeedsHeightHeQuestion({1, 5, 3}, pile, false));
    EXPECT_FALSE(NeedsHeightHeQuestion({0, 10, 3}, pile, false));
    pile.dHe = 2.0;
    EXPECT_FALSE(NeedsHeightHeQuestion({0, 5, 3}, pile, false));
}

// Head 1.5 m above the ground, fill Pl 0.3 MPa and E 4 MPa. The first sounding had two points above
// the ground (categories 7 then 5): they go, the fill takes category 5 and the coefficients of the
// points below stay with them. The empty sounding gets the Fascicule 62 default category 4.
TEST(DeepFoundationFinish, PressuremeterFillReplacesThePointsAboveTheGround)
{
    CProjet p;
    CValPressio& s0 = NewSounding(p, 5);
    s0.AddPoint3(-2.0, 0.1, 1.0, 7);
    s0.AddPoint3(-1.0, 0.2, 2.0, 5);
    s0.AddPoint3(0.5, 1.1, 11.0, 2);
    s0.AddPoint3(3.0, 1.5, 15.0, 2);
    NewSounding(p, 5);
    // Four coefficients for the four points of the first sounding, and an empty list for the empty
    // one.
    SetLists(p, {T::TAB_PRESSIO_PROF_PL, T::TAB_PRESSIO_PROF_E}, {{0.11, 0.12, 0.13, 0.14}, {}});

    ASSERT_TRUE(AddFillPoints(p, {0, 3, 3}, -1.5, 0.3, 4.0, {}));
    const auto& list = p.DonneesGenerales.GetSoundings(5);
    // The fill is a pair of points, at the head and 1 cm above the ground, so it ends before the
    // natural soil starts.
    EXPECT_EQ(list[0].vProfondeur, (List{-1.5, -0.01, 0.5, 3.0}));
    EXPECT_EQ(list[0].vValeur1, (List{0.3, 0.3, 1.1, 1.5}));
    EXPECT_EQ(list[0].vValeur2, (List{4.0, 4.0, 11.0, 15.0}));
    EXPECT_EQ(list[0].vValeur3, (List{5, 5, 2, 2}));
    EXPECT_EQ(list[1].vProfondeur, (List{-1.5, -0.01}));
    EXPECT_EQ(list[1].vValeur3, (List{4, 4}));
    for (int t : {T::TAB_PRESSIO_PROF_PL, T::TAB_PRESSIO_PROF_E}) {
        // 0.11 and 0.12 leave with the two removed points and the new points bring two zeros, so
        // 0.13 and 0.14 still stand at 0.5 m and 3.0 m.
        EXPECT_EQ(p.StockApprProba.vvTables[t][0], (List{0, 0, 0.13, 0.14}));
        EXPECT_EQ(p.StockApprProba.vvTables[t][1], (List{0, 0}));
    }

    // A head at or below the ground adds nothing.
    const CProjet before = p;
    ASSERT_TRUE(AddFillPoints(p, {0, 3, 3}, 0.0, 0.3, 4.0, {}));
    EXPECT_EQ(p.DonneesGenerales.GetSoundings(5)[0].vProfondeur, before.DonneesGenerales.GetSoundings(5)[0].vProfondeur);
}

TEST(DeepFoundationFinish, FillValuesByStoreKind)
{
    {   // Single lateral pile, NF P 94-262: five values, E = Pl / 1.42 = 0.3 / 1.42 = 0.21127 -> 0.2113.
        CProjet p;
        NewSounding(p, 10).AddPoint5(2.0, 1.0, 10.0, 0.5, 2, 0.7);
        SetLists(p, {T::TAB_PRESSIO_PROF_PL, T::TAB_PRESSIO_PROF_E, T::TAB_COLBAL_ALPHA}, {{0.2}});
        ASSERT_TRUE(AddFillPoints(p, {0, 10, 6}, -0.8, 0.3, 4.0, {}));
        const CValPressio& s = p.DonneesGenerales.GetSoundings(10)[0];
        EXPECT_EQ(s.vProfondeur, (List{-0.8, -0.01, 2.0}));
        EXPECT_EQ(s.vValeur3, (List{0.5, 0.5, 0.5}));
        // The category of the fill is 3 although the point below has 2: it is not taken from the
        // soil under the ground.
        EXPECT_EQ(s.vValeur4, (List{3, 3, 2}));
        EXPECT_DOUBLE_EQ(s.vValeur5[0], 0.2113);
        EXPECT_EQ(p.StockApprProba.vvTables[T::TAB_COLBAL_ALPHA][0], (List{0, 0, 0.2}));
    }
    {   // Static penetrometer, DTU 13.2: qc, category (default 6), second value.
        CProjet p;
        NewSounding(p, 6);
        ASSERT_TRUE(AddFillPoints(p, {1, 5, 3}, -1.23456, 2.5, 0.05, {}));
        const CValPressio& s = p.DonneesGenerales.GetSoundings(6)[0];
        // The depth of the head is rounded to 4 decimals: -1.23456 becomes -1.2346.
        EXPECT_EQ(s.vProfondeur, (List{-1.2346, -0.01}));
        EXPECT_EQ(s.vValeur1, (List{2.5, 2.5}));
        EXPECT_EQ(s.vValeur2, (List{6, 6}));
        EXPECT_EQ(s.vValeur3, (List{0.05, 0.05}));
    }
}

// c-phi values: one point in the current sounding; the character follows from c and phi when one
// of them is 0, else the user is asked, and cancelling the question adds nothing.
TEST(DeepFoundationFinish, CPhiFillAsksTheCharacterOnlyWhenNeeded)
{
    // No answer stands for a cancelled question. The character -1 of the last row is never
    // compared, as that case ends early.
    struct Case { double c; double phi; std::optional<int> answer; bool done; double character; };
    const Case cases[] = {
        {10.0, 0.0, std::nullopt, true, 1},
        {0.0, 30.0, std::nullopt, true, 0},
        {10.0, 30.0, 2, true, 2},
        {10.0, 30.0, 3, true, 3},
        {10.0, 30.0, std::nullopt, false, -1},
    };
    for (const auto& c : cases) {
        CProjet p;
        NewSounding(p, 9);
        NewSounding(p, 9).AddPoint4(1.0, 5.0, 20.0, 0, 3);
        // The second sounding is made current, so the first one, left empty, shows whether the
        // fill went anywhere else.
        p.currentSounding[kSoundingCPhiDeep] = 1;
        int asked = 0;
        const bool done = AddFillPoints(p, {4, 10, 3}, -2.0, c.c, c.phi, [&] { ++asked; return c.answer; });
        EXPECT_EQ(done, c.done);
        // The question comes exactly once, and only when c and phi are both positive.
        EXPECT_EQ(asked, c.c > 0 && c.phi > 0 ? 1 : 0);
        const auto& list = p.DonneesGenerales.GetSoundings(9);
        EXPECT_TRUE(list[0].vProfondeur.empty()) << "only the current sounding";
        if (!c.done) {
            EXPECT_EQ(list[1].vProfondeur, (List{1.0}));
            continue;
        }
        // Only one point is added, at the head; there is no second one at -0.01 as with the other
        // test kinds.
        EXPECT_EQ(list[1].vProfondeur, (List{-2.0, 1.0}));
        EXPECT_EQ(list[1].vValeur3[0], c.character);
        EXPECT_EQ(list[1].vValeur4[0], 3) << "NF default category";
    }
}

TEST(DeepFoundationFinish, UniformCategoryOfTheCurrentSounding)
{
    CProjet p;
    NewSounding(p, 5);
    CValPressio& s = NewSounding(p, 5);
    s.AddPoint3(1.0, 1.0, 10.0, 2.0);
    s.AddPoint3(2.0, 1.0, 10.0, 2.7); // truncated: still category 2
    NewSounding(p, 6).AddPoint3(1.0, 5.0, 3.0, 0.1);
    NewSounding(p, 6).AddPoint3(2.0, 5.0, 4.0, 0.1);
    // The first penetrometer sounding now holds 3 then 4, the second only 4. The false expected
    // below therefore shows that the first is the one read.
    p.DonneesGenerales.GetSoundings(6)[0].AddPoint3(2.0, 5.0, 4.0, 0.1);
    p.currentSounding[5] = 1;
    EXPECT_TRUE(ComputeUniformCategory(p, 0));
    // The reference is still good: only the list of kind 6 has grown since it was taken.
    s.AddPoint3(3.0, 1.0, 10.0, 3.0);
    EXPECT_FALSE(ComputeUniformCategory(p, 0));
    p.currentSounding[5] = 0;
    EXPECT_TRUE(ComputeUniformCategory(p, 0)) << "empty sounding";
    EXPECT_FALSE(ComputeUniformCategory(p, 1)) << "penetrometer category in column 2: 3 then 4";
    // No c-phi sounding exists in this project, and that too counts as uniform.
    EXPECT_TRUE(ComputeUniformCategory(p, 4));
}
