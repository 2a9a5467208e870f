// The point editor of the data sketch: the row laid out per mode, the point written back rounded to
// 4 decimals and sorted again, the static penetrometer's soil code, the pile formations, the
// predominant character of c-phi pile points, and the modes that have no row.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/PointEditorCore.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/Projet.h"

namespace {

using P = PointEditorCore;

// Runs PointEditorCore on a CProjet held by the fixture. Mode sets the calculation module, test
// and foundation kinds and rebuilds the sounding of the given kind; Prepare loads one point of it
// into the controls, the test changes texts or selections, and Write validates them and stores
// them in the sounding's vectors, reporting done, message and focus. A write can move the point to
// another index, so the tests prepare again after a stored write before going on. Refused writes
// are followed by checks that the vectors still hold the earlier values.
class PointEditorCoreTest : public testing::Test {
protected:
    // g_choiceLists is global and outlives a test, so it is refilled before each one. The list
    // lengths matter: the formation tests probe the first selection past the end, 3 for a list of
    // three and 13 for a list of thirteen.
    void SetUp() override
    {
        g_choiceLists[0] = {"F0", "F1", "F2"};
        g_choiceLists[1] = {"G0", "G1"};
        g_choiceLists[2] = std::vector<std::string>(13, "H");
    }
    // Mode and a current sounding of its kind with points at 1, 2, 3 m.
    CValPressio& Mode(int module, int test, int structure, int kind)
    {
        project.calcModule = module;
        project.ConfigSortie.g_testKind = test;
        project.ConfigSortie.g_foundationKind = structure;
        auto& list = project.DonneesGenerales.GetSoundings(kind);
        list.assign(1, CValPressio());
        // A point's index is its depth less one: index 1 is depth 2, with first value 2 and second
        // value 20. The third, fourth and fifth values are 0.5, 1 and 2 at each depth.
        for (int d = 1; d <= 3; ++d)
            list[0].AddPoint(d, 1.0 * d, 10.0 * d, 0.5, 1.0, 2.0, 0.0, false);
        list[0].bValeurUniforme = false;
        project.currentSounding[static_cast<std::size_t>(kind)] = 0;
        return list[0];
    }
    CProjet project;
    // Bound to the project declared just above it, so the order of these members has to stay.
    PointEditorCore editor{project};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(PointEditorCoreTest, RowWidthAndFieldsByMode)
{
    // The shown and hidden lists need not be complete: a control named in neither is not checked
    // for that mode.
    struct Case {
        int module, test, structure, kind, width;
        std::vector<int> shown, hidden;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 505, {P::kSecond, P::kThird}, {P::kSoilCode, P::kFormation, P::kFourth}},
        {0, 1, 0, 1, 460, {P::kSoilCode, P::kSecondLabel}, {P::kSecond, P::kThird}},
        {0, 2, 0, 3, 265, {P::kFirst}, {P::kSecond, P::kThird}},
        {0, 3, 0, 2, 265, {P::kFirst}, {P::kSecond}},
        {0, 4, 0, 4, 485, {P::kSecond, P::kThird}, {P::kFormation}},
        {1, 0, 3, 5, 620, {P::kSecond, P::kFormation}, {P::kThird, P::kSide}},
        {1, 1, 3, 6, 620, {P::kFormation, P::kThird}, {P::kSecond}},
        {1, 4, 3, 9, 760, {P::kSecond, P::kFormation, P::kSide}, {P::kThird}},
        {1, 0, 2, 7, 645, {P::kSecond, P::kThird, P::kFourth}, {P::kFormation, P::kSoilCode}},
        {1, 0, 5, 10, 860, {P::kSecond, P::kThird, P::kFourth, P::kFormation, P::kSide}, {P::kSoilCode}},
    };
    for (const Case& c : cases) {
        Mode(c.module, c.test, c.structure, c.kind);
        ASSERT_TRUE(editor.Prepare(1)) << "kind " << c.kind;
        EXPECT_EQ(editor.width, c.width) << "kind " << c.kind;
        EXPECT_EQ(editor.Text(P::kDepth), "2") << "kind " << c.kind;
        for (int id : c.shown)
            EXPECT_TRUE(editor.ControlAt(id).shown) << "kind " << c.kind << " control " << id;
        for (int id : c.hidden)
            EXPECT_FALSE(editor.ControlAt(id).shown) << "kind " << c.kind << " control " << id;
    }
    // Reads the editor as the last case left it, so the pile group row has to stay last in the
    // table.
    EXPECT_EQ(editor.ControlAt(P::kThird).x, 805) << "pile group: alpha last";
}

TEST_F(PointEditorCoreTest, ModesWithoutARowDoNotOpen)
{
    const std::array<int, 3> modes[] = {{1, 0, 4}, {1, 0, 6}, {1, 2, 3}, {1, 3, 3}};
    for (const auto& [module, test, structure] : modes) {
        // Gives kind 0 a sounding with points, so the refusal comes from the mode and not from
        // missing data.
        Mode(module, test, structure, 0);
        EXPECT_EQ(editor.KindOfMode(), -1) << module << test << structure;
        EXPECT_FALSE(editor.Prepare(0));
    }
    Mode(0, 0, 0, 0);
    // This mode does open; only the index is wrong, as three points end at index 2.
    EXPECT_FALSE(editor.Prepare(3)) << "no such point";
}

TEST_F(PointEditorCoreTest, ANewDepthMovesThePointInTheOrderRoundedToFourDecimals)
{
    CValPressio& s = Mode(0, 0, 0, 0);
    s.bValeurUniforme = true;
    ASSERT_TRUE(editor.Prepare(0));
    EXPECT_FALSE(editor.ControlAt(P::kThird).enabled) << "uniform alpha: shown, not edited";
    EXPECT_EQ(editor.Text(P::kThird), "0.5");
    // Depth 2,50004 becomes 2.5 and passes the point at 2, so the edited point moves from index 0
    // to 1 and takes its first value, 1,23456 rounded to 1.2346, along.
    editor.SetText(P::kDepth, "2,50004");
    editor.SetText(P::kFirst, "1,23456");
    ASSERT_TRUE(editor.Write().done);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{2.0, 2.5, 3.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{2.0, 1.2346, 3.0}));

    // Index 0 is now the point at depth 2, not the one just edited; typing 3 makes it clash with
    // index 2.
    ASSERT_TRUE(editor.Prepare(0));
    editor.SetText(P::kDepth, "3");
    const P::Written clash = editor.Write();
    EXPECT_FALSE(clash.done) << "two points at one depth";
    EXPECT_EQ(clash.message, 42702);
    editor.SetText(P::kDepth, "x");
    EXPECT_EQ(editor.Write().focus, P::kDepth);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{2.0, 2.5, 3.0}));
}

TEST_F(PointEditorCoreTest, StaticPenetrometerSoilCodeOrTypedRatio)
{
    CValPressio& s = Mode(0, 1, 0, 1);
    // The sign tells the two uses of this value apart: a typed ratio is stored negated, so -2.5
    // shows as the text 2.5 with selection -1, while a list selection is stored as its own index.
    s.vValeur2[0] = -2.5;
    ASSERT_TRUE(editor.Prepare(0));
    EXPECT_EQ(editor.soilCodeSelection, -1);
    EXPECT_EQ(editor.soilCodeText, "2.5");
    editor.soilCodeText = "3";
    ASSERT_TRUE(editor.Write().done);
    EXPECT_EQ(s.vValeur2[0], -3.0);
    ASSERT_TRUE(editor.Prepare(0));
    // A zero ratio, once negated, would equal soil code 0. The C library's strtod accepts inf, nan
    // and 0x10, and 1e999 overflows a double, so a plain conversion would not be enough to refuse
    // them.
    for (const char* notARatio : {"0", "inf", "nan", "0x10", "1e999"}) {
        editor.soilCodeText = notARatio;
        EXPECT_EQ(editor.Write().message, 10112) << notARatio;
        EXPECT_EQ(s.vValeur2[0], -3.0) << notARatio;
    }
    // The text still holds the refused 1e999; with an entry selected it is not read, and the index
    // 2 is stored.
    editor.soilCodeSelection = 2;
    ASSERT_TRUE(editor.Write().done);
    EXPECT_EQ(s.vValeur2[0], 2.0);
}

TEST_F(PointEditorCoreTest, CPhiPileCharacterIsAskedOnlyWhenTheValuesDoNotDecide)
{
    CValPressio& s = Mode(1, 4, 3, 9);
    // In this mode the third value is the predominant character and the fourth the formation
    // index, which is why the selection opens at 1.
    s.vValeur3 = {3.0, 3.0, 3.0};
    s.vValeur4 = {1.0, 1.0, 1.0};
    int asked = 0, answer = 2;
    editor.askCharacter = [&] {
        ++asked;
        return answer;
    };
    ASSERT_TRUE(editor.Prepare(0));
    EXPECT_EQ(editor.formations, g_choiceLists[0]) << "c-phi: the first formation list";
    EXPECT_EQ(editor.formationSelection, 1);
    ASSERT_TRUE(editor.Write().done);
    EXPECT_EQ(asked, 0) << "values unchanged: character kept";
    EXPECT_EQ(s.vValeur3[0], 3.0);

    struct Case {
        const char *c, *phi;
        int answer;
        double character;
        int asks;
        bool done;
    };
    // The rows build on each other: the last one expects character 3.0 because the third stored
    // it, and the check after the loop expects that row's cohesion of 10.
    const Case cases[] = {
        {"25", "0", 2, 1.0, 0, true},  // cohesion only: purely cohesive, no question
        {"0", "30", 2, 0.0, 0, true},  // friction only
        {"10", "20", 3, 3.0, 1, true}, // both: asked, cohesive
        {"12", "22", -1, 3.0, 1, false}, // asked and not answered: nothing written
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(editor.Prepare(0));
        asked = 0;
        answer = c.answer;
        editor.SetText(P::kFirst, c.c);
        editor.SetText(P::kSecond, c.phi);
        EXPECT_EQ(editor.Write().done, c.done) << c.c << "/" << c.phi;
        EXPECT_EQ(asked, c.asks) << c.c << "/" << c.phi;
        EXPECT_EQ(s.vValeur3[0], c.character) << c.c << "/" << c.phi;
    }
    EXPECT_EQ(s.vValeur1[0], 10.0) << "the unanswered question left the last written values";

    ASSERT_TRUE(editor.Prepare(0));
    editor.formationSelection = 3;
    EXPECT_EQ(editor.Write().message, 10113) << "past the three formations";
}

TEST_F(PointEditorCoreTest, PileGroupWritesFormationAndPf)
{
    CValPressio& s = Mode(1, 0, 5, 10);
    ASSERT_TRUE(editor.Prepare(2));
    // The same for each point of the fixture; it does not follow the depth, which is 3 at index 2.
    EXPECT_EQ(editor.Text(P::kFourth), "2") << "Pf is value 5";
    editor.SetText(P::kFourth, "1,5");
    editor.formationSelection = 13;
    EXPECT_EQ(editor.Write().message, 10113);
    // The refused write keeps the typed 1,5 in the control, so correcting the selection is enough
    // for the next Write to store both.
    editor.formationSelection = 12;
    ASSERT_TRUE(editor.Write().done);
    // Control and value numbers differ here: kFourth goes to vValeur5, while the formation
    // selection goes to vValeur4.
    EXPECT_EQ(s.vValeur5[2], 1.5);
    EXPECT_EQ(s.vValeur4[2], 12.0);
}

} // namespace
