// The loads of the deep structures without a window: the pile's imposed loads and settlement load,
// the group's load cases (defaults, duration rule, deletion, import, "Annuler") and the stone
// columns' stress and load kept in step. Expected values are worked out by hand.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/foundation/DeepLoadEditors.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

using FP = CFondationProf;
using G = GroupLoadCaseEditor;

// Fixture for the tests below. GoogleTest builds a new one for each test, so the document and the
// recorded messages do not carry over. The editors work on CurrentProject(), and pile() and
// group() reach into that same project, which lets a test prepare data behind an editor or read
// what it stored.
class DeepLoadEditorsTest : public testing::Test {
protected:
    // Runs once for the suite. The text table is global, and the tests compare against GetText and
    // against French wording, so it must be loaded before the first of them.
    static void SetUpTestSuite()
    {
        // The directory of the test binary is used, so the result does not depend on the working
        // directory. /proc/self/exe is a Linux link, and read_symlink throws where it does not
        // exist.
        const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, bin.string());
    }
    void SetUp() override { document.OnNewDocument(); }
    CFondationProf& pile() { return CurrentProject().FondationProf; }
    CGroupePieux& group() { return CurrentProject().GroupePieux; }
    CTarvaneDoc document;
    platform::RecordingUserMessages messages;
    // Built from messages, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    platform::ScopedUserMessages use{messages};
};

// A minimum is stored as a negative number whichever sign is typed, so 2 and -2 both give -2.
// Values take a decimal comma or point and are rounded to four decimals: 1.234567 becomes 1.2346.
TEST_F(DeepLoadEditorsTest, PileLoadsTypedAreStoredWithMinimaAsPullsAndTheSettlementLoadFromTheChoice)
{
    PileLoadEditor editor(CurrentProject(), PileLoadEditor::kLimitStates);
    // A load that was not given shows as an empty field, not as 0.
    for (int load : editor.Loads())
        EXPECT_EQ(editor.Text(load), "") << load;
    editor.SetText(FP::CHARGE_ELU_FOND_MIN, "2");
    editor.SetText(FP::CHARGE_ELU_ACC_MIN, "-2");
    editor.SetText(FP::CHARGE_ELS_QP_MAX, "0,35");
    editor.SetText(FP::CHARGE_ELU_FOND_MAX, "1.234567");
    // The second argument picks the maximum that feeds dChargeTassement. Choice 0 takes
    // CHARGE_ELS_QP_MAX, multiplied by 1000.
    ASSERT_EQ(editor.Finish(true, 0), 0);
    EXPECT_EQ(pile().aCharges[FP::CHARGE_ELU_FOND_MIN].dValeur, -2.0);
    EXPECT_EQ(pile().aCharges[FP::CHARGE_ELU_ACC_MIN].dValeur, -2.0);
    EXPECT_TRUE(pile().aCharges[FP::CHARGE_ELU_FOND_MIN].bSaisie);
    EXPECT_EQ(pile().aCharges[FP::CHARGE_ELU_FOND_MAX].dValeur, 1.2346);
    // bSaisie separates a load left blank from one typed as 0.
    EXPECT_FALSE(pile().aCharges[FP::CHARGE_ELS_RARE_MAX].bSaisie);
    EXPECT_DOUBLE_EQ(pile().dChargeTassement, 350.0); // 0.35 MN
    EXPECT_EQ(pile().nChargeTassement, 0);
    EXPECT_TRUE(document.IsModified());

    // Reopened: -2 shown; each choice takes its own maximum (x 1000, kN).
    pile().aCharges[FP::CHARGE_ELS_RARE_MAX] = {0.5, true};
    pile().aCharges[FP::CHARGE_ELU_ACC_MAX] = {0.8, true};
    pile().aCharges[FP::CHARGE_ELU_SISM_MAX] = {0.9, true};
    const struct {
        int choice;
        double expected;
    } choices[] = {{0, 350.0}, {1, 500.0}, {2, 1234.6}, {3, 800.0}, {4, 900.0}, {7, 900.0}};
    // Choice 2 starts from the rounded value, 1.2346 x 1000 = 1234.6. Choice 7 lies past the
    // listed ones and gives the same load as 4.
    for (const auto& c : choices) {
        PileLoadEditor again(CurrentProject(), PileLoadEditor::kLimitStates);
        EXPECT_EQ(again.Text(FP::CHARGE_ELU_FOND_MIN), "-2");
        ASSERT_EQ(again.Finish(true, c.choice), 0);
        EXPECT_NEAR(pile().dChargeTassement, c.expected, 1e-9) << c.choice;
    }
    // With the check box clear the settlement load becomes 0, although choice 1 gave 500 in the
    // loop.
    PileLoadEditor off(CurrentProject(), PileLoadEditor::kLimitStates);
    ASSERT_EQ(off.Finish(false, 1), 0);
    EXPECT_EQ(pile().dChargeTassement, 0.0);
    EXPECT_TRUE(pile().aCharges[FP::CHARGE_ELS_QP_MAX].bSaisie) << "loads stay with the check box clear";
}

// An untouched field must keep the stored double. Reading back the shown text would turn
// 1.23456789 into 1.23457 each time the dialog is opened and closed.
TEST_F(DeepLoadEditorsTest, PileLoadFieldLeftAsShownKeepsItsDigitsAndABadFieldStoresNothing)
{
    pile().aCharges[FP::CHARGE_ELU_SISM_MAX] = {1.23456789, true}; // "%g" shows 1.23457
    pile().aCharges[FP::CHARGE_ELS_QP_MAX] = {0.4, true};
    {
        PileLoadEditor editor(CurrentProject(), PileLoadEditor::kLimitStates);
        EXPECT_EQ(editor.Text(FP::CHARGE_ELU_SISM_MAX), "1.23457");
        editor.SetText(FP::CHARGE_ELS_QP_MAX, "");
        ASSERT_EQ(editor.Finish(true, 0), 0);
        EXPECT_EQ(pile().aCharges[FP::CHARGE_ELU_SISM_MAX].dValeur, 1.23456789);
        EXPECT_EQ(pile().aCharges[FP::CHARGE_ELS_QP_MAX], FP::Charge{}) << "emptied: 0, not given";
    }
    const CFondationProf before = pile();
    for (const char* bad : {"abc", "1,2,3", "2 MN", "-"}) {
        PileLoadEditor editor(CurrentProject(), PileLoadEditor::kLimitStates);
        // A valid value is set beside the bad one, in another field. It must not be stored either:
        // all fields have to pass before any is written.
        editor.SetText(FP::CHARGE_ELU_FOND_MAX, "3");
        editor.SetText(FP::CHARGE_ELS_RARE_MIN, bad);
        EXPECT_EQ(editor.Finish(true, 0), 1203) << bad;
        EXPECT_EQ(pile().aCharges, before.aCharges) << bad;
    }
    // One message for each of the four bad texts; the successful Finish earlier in the test adds
    // none.
    EXPECT_EQ(messages.ShownIds(), std::vector<int>(4, 42300));
}

// This variant knows two settlement choices: 2 takes CHARGE_ELU_FOND_MAX, 0.9 x 1000 = 900, and
// the other stored codes tried fall back to 0, which takes CHARGE_ELS_QP_MAX, 0.6 x 1000 = 600.
TEST_F(DeepLoadEditorsTest, DtuVariantStoresItsTwoLoadsAndKeepsOnlyChoiceTwo)
{
    // A load this variant does not list, set beforehand to show at the end that Finish leaves it
    // untouched.
    pile().aCharges[FP::CHARGE_ELU_FOND_MIN] = {-1.0, true};
    const struct {
        int stored, expectedChoice;
        double expectedLoad;
    } cases[] = {{0, 0, 600.0}, {1, 0, 600.0}, {2, 2, 900.0}, {3, 0, 600.0}, {4, 0, 600.0}};
    for (const auto& c : cases) {
        pile().nChargeTassement = c.stored;
        PileLoadEditor editor(CurrentProject(), PileLoadEditor::kDtu);
        EXPECT_EQ(editor.Loads(), (std::vector<int>{FP::CHARGE_ELU_FOND_MAX, FP::CHARGE_ELS_QP_MAX}));
        editor.SetText(FP::CHARGE_ELU_FOND_MAX, "0,9");
        editor.SetText(FP::CHARGE_ELS_QP_MAX, "0.6");
        // The choice handed to Finish is the one the editor derived from the stored code, so both
        // steps are covered together.
        ASSERT_EQ(editor.Finish(true, editor.RadioIndex()), 0);
        EXPECT_EQ(pile().nChargeTassement, c.expectedChoice) << c.stored;
        EXPECT_NEAR(pile().dChargeTassement, c.expectedLoad, 1e-9) << c.stored;
    }
    EXPECT_EQ(pile().aCharges[FP::CHARGE_ELU_FOND_MIN].dValeur, -1.0) << "the DTU dialog leaves the minima";
}

TEST_F(DeepLoadEditorsTest, GroupCaseDefaultsDurationRuleAndOutOfListIndices)
{
    // Set before the state list is read, because the list of a group depends on the standard.
    CurrentProject().ConfigSortie.g_standard = 10;
    G editor(CurrentProject());
    editor.AddCase();
    ASSERT_EQ(editor.CaseCount(), 1);
    // Compared through the texts, so the check does not rely on the position of an entry in the
    // list.
    EXPECT_EQ(editor.StateTexts()[static_cast<std::size_t>(editor.StateIndex(0))], GetText(1334));
    EXPECT_EQ(editor.DurationTexts()[static_cast<std::size_t>(editor.DurationIndex(0))], GetText(1407))
        << "a new case is short term, code 0, coefficient 2";
    EXPECT_EQ(editor.Number(0, G::kCoefficient), 2.0);
    EXPECT_EQ(editor.Number(0, G::kNumber), 1.0);

    // A change of duration replaces the coefficient by that duration's default: 6 for text 1409, 1
    // for 1408 and 2 for 1407.
    EXPECT_TRUE(editor.StoreChoice(0, G::kDuration, GetText(1409)));
    EXPECT_EQ(editor.Number(0, G::kCoefficient), 6.0);
    EXPECT_TRUE(editor.StoreNumber(0, G::kCoefficient, 4.5));
    EXPECT_TRUE(editor.StoreChoice(0, G::kDuration, GetText(1409)));
    EXPECT_EQ(editor.Number(0, G::kCoefficient), 4.5) << "the same duration keeps a typed coefficient";
    EXPECT_TRUE(editor.StoreChoice(0, G::kDuration, GetText(1408)));
    EXPECT_EQ(group().vnOptionCas[0], 1) << "long term";
    EXPECT_EQ(editor.Number(0, G::kCoefficient), 1.0);
    EXPECT_TRUE(editor.StoreChoice(0, G::kDuration, GetText(1407)));
    EXPECT_EQ(group().vnOptionCas[0], 0) << "short term";
    EXPECT_EQ(editor.Number(0, G::kCoefficient), 2.0);
    // Refused because the text is not an entry of the state list; the next call is refused because
    // row 3 does not exist.
    EXPECT_FALSE(editor.StoreChoice(0, G::kState, "ELS"));
    EXPECT_FALSE(editor.StoreNumber(3, G::kFx, 1.0));
    EXPECT_TRUE(editor.StoreNumber(0, G::kMz, -12.345678));
    EXPECT_EQ(group().vTorseurs[0].dMz, -12.345678) << "unrounded";

    // Indices from a file outside the lists: shown empty, kept.
    group().vnSituation[0] = 9;
    group().vnOptionCas[0] = -1;
    // An unknown code gives index -1, and reading it must not rewrite the stored 9.
    EXPECT_EQ(editor.StateIndex(0), -1);
    EXPECT_EQ(editor.DurationIndex(0), -1);
    EXPECT_EQ(group().vnSituation[0], 9);
    // Shorter parallel columns from a file are padded, never read past.
    group().vbOptionCas.clear();
    // A missing flag reads as false. Storing one must lengthen the column first, otherwise at(0)
    // below would throw.
    EXPECT_FALSE(editor.Flag(0));
    EXPECT_TRUE(editor.StoreFlag(0, true));
    EXPECT_TRUE(group().vbOptionCas.at(0));

    // Other standards: five F62 texts and a sixth (seismic) state.
    const std::vector<std::string> other = LoadCaseStateTexts(3);
    ASSERT_EQ(other.size(), 6U);
    EXPECT_EQ(other[0], GetText(1316));
    EXPECT_EQ(other[5], GetText(1337));
}

TEST_F(DeepLoadEditorsTest, GroupCasesDeletedOnceEachImportedAndPutBackByCancel)
{
    // Added before the editor is built, so this is the state Cancel has to bring back at the end.
    group().AddLoadCase(1, 2, 3, 4, 5, 6, 0, 1, 1.0, true);
    G editor(CurrentProject());
    for (int i = 0; i < 5; ++i)
        editor.AddCase();
    // dFz carries the original row number, so the survivors can be told apart after the deletion.
    for (int i = 0; i < 6; ++i)
        group().vTorseurs[static_cast<std::size_t>(i)].dFz = i;
    // The ranges overlap and one is reversed. Together they cover rows 1 to 4, so 6 - 4 = 2 cases
    // remain, the former rows 0 and 5. Deleting a row once for each range that names it would take
    // too many.
    EXPECT_TRUE(editor.DeleteRows({{1, 1}, {3, 4}, {4, 3}, {1, 2}}));
    ASSERT_EQ(editor.CaseCount(), 2);
    EXPECT_EQ(group().vTorseurs[0].dFz, 0.0);
    EXPECT_EQ(group().vTorseurs[1].dFz, 5.0);
    // The parallel columns must shrink with vTorseurs, or later rows would pick up another case's
    // state.
    EXPECT_EQ(group().vnSituation.size(), 2U);

    const std::string fond = GetText(1319), sism = GetText(1409), court = GetText(1407);
    // An empty value is 0; a value that is a number only in part refuses its row. A state, a duration
    // or a flag must name one of its list, the blanks around it aside (a flag in any letter case): one
    // that names none refuses its row, where it kept the new case's or cleared the flag.
    EXPECT_EQ(editor.ImportRows({
                  {"1", fond, "1,5", "-2.25", "1200", "", "", "3", sism, "", "oui"},
                  {"2", "", "0", "0", "10", "0", "0", "0", " " + court + " ", "2,5", "NON"},
                  {"4", fond, "1", "1", "1200abc", "0", "0", "0", sism, "", "oui"},
                  {"5", fond, "1", "1", "1", "x", "0", "0", sism, "", "oui"},
                  {"3", fond, "7"},
                  {"6", "inconnu", "1"},
                  {"7", fond, "1", "", "", "", "", "", "", "", "peut-être"},
              }),
              4);
    // An import replaces the cases present. Of the seven rows, 4 and 5 hold a bad number, 6 an
    // unknown state and 7 an unknown flag, which leaves three.
    ASSERT_EQ(editor.CaseCount(), 3);
    const CGroupePieux& g = group();
    EXPECT_EQ(g.vTorseurs[0], CTorseur(1.5, -2.25, 1200, 0, 0, 3));
    EXPECT_EQ(g.vnSituation[0], 3);
    EXPECT_EQ(g.vnOptionCas[0], 2);
    EXPECT_EQ(g.vdValeurCas[0], 6.0) << "the duration's default when the coefficient is blank";
    EXPECT_TRUE(g.vbOptionCas[0]);
    EXPECT_EQ(g.vnSituation[1], 2) << "an empty state keeps the new case's";
    EXPECT_EQ(g.vnOptionCas[1], 0) << "short term";
    EXPECT_EQ(g.vdValeurCas[1], 2.5) << "a typed coefficient overrides the duration's default";
    EXPECT_FALSE(g.vbOptionCas[1]);
    EXPECT_EQ(g.vTorseurs[2].dFx, 7.0);
    // The third row stops after its first force, so the missing cells take the defaults of a new
    // case.
    EXPECT_EQ(g.vnOptionCas[2], 0);
    EXPECT_EQ(g.vdValeurCas[2], 2.0);
    // A row with a value or a coefficient that is not a finite number adds no case.
    EXPECT_EQ(editor.ImportRows({{"1", fond, "inf"},
                                 {"2", fond, "1", "2", "3", "4", "5", "6", court, "nan"},
                                 {"3", fond, "1", "0x10"},
                                 {"4", fond, "2", "1e999"},
                                 {"5", fond, "4,5"}}),
              4);
    // Only the last row is kept. 0x10 is refused too, although strtod would read it as 16.
    ASSERT_EQ(editor.CaseCount(), 1);
    EXPECT_EQ(group().vTorseurs[0], CTorseur(4.5, 0, 0, 0, 0, 0));
    // An import without rows still replaces the list, leaving it empty.
    EXPECT_EQ(editor.ImportRows({}), 0);
    EXPECT_EQ(editor.CaseCount(), 0);

    // Cancel undoes the additions, the deletion and all three imports at once, back to the single
    // case present when the editor was built.
    editor.Cancel();
    ASSERT_EQ(group().GetLoadCaseCount(), 1);
    EXPECT_EQ(group().vTorseurs[0], CTorseur(1, 2, 3, 4, 5, 6));
    // Editing followed by Cancel does not mark the document; Finish does, even with nothing left
    // to change.
    EXPECT_FALSE(document.IsModified());
    editor.Finish();
    EXPECT_TRUE(document.IsModified());
}

TEST_F(DeepLoadEditorsTest, StoneColumnStressAndLoadKeptInStep)
{
    // The marker -1 shows whether the output was written: when a conversion returns false, out
    // must keep its previous value.
    double out = -1.0;
    const struct {
        bool fromStress;
        const char* text;
        double length, width;
        bool written;
        double expected;
    } cases[] = {
        {true, "100", 2.0, 3.0, true, 600.0},   // 100 kPa x 6 m2
        {false, "300", 2.0, 3.0, true, 50.0},   // 300 kN / 6 m2
        {false, "1,5", 2.0, 0.5, true, 1.5},
        {true, "0", 2.0, 3.0, false, 0.0},
        {false, "0", 2.0, 3.0, false, 0.0},
        {false, "300", 0.0, 3.0, false, 0.0},   // no area: the stress stays
        {true, "abc", 2.0, 3.0, false, 0.0},
        {true, "", 2.0, 3.0, false, 0.0},
    };
    // Load is stress x length x width, and stress is load divided by that area: 1.5 / (2 x 0.5) =
    // 1.5. A typed 0 writes nothing in either direction, and a zero area is refused before the
    // division.
    for (const auto& c : cases) {
        out = -1.0;
        const bool written = c.fromStress ? StoneColumnLoad::LoadFromStress(c.text, c.length, c.width, out)
                                          : StoneColumnLoad::StressFromLoad(c.text, c.length, c.width, out);
        EXPECT_EQ(written, c.written) << c.text;
        if (c.written)
            EXPECT_DOUBLE_EQ(out, c.expected) << c.text;
        else
            EXPECT_EQ(out, -1.0) << c.text;
    }
    // Finish accepts the decimal comma and rounds to four decimals. A number followed by a unit is
    // refused, and the stored load stays.
    EXPECT_TRUE(StoneColumnLoad::Finish(CurrentProject(), "123,456789"));
    EXPECT_EQ(CurrentProject().ChargeColBal.dCharge, 123.4568);
    EXPECT_FALSE(StoneColumnLoad::Finish(CurrentProject(), "12kPa"));
    EXPECT_EQ(CurrentProject().ChargeColBal.dCharge, 123.4568);
}

} // namespace

namespace {

TEST_F(DeepLoadEditorsTest, SinglePileLoadCasesUseTheNfListWhateverTheStandard)
{
    CurrentProject().ConfigSortie.g_standard = 3;
    pile().AddLoadCase(CTorseur(1, 0, 0, 0, 0, 0), 0, 1, 1.0, false);
    // Leaves the flag column shorter than the others before the editor opens, to exercise the
    // padding that the deletion below needs.
    pile().vbCas.clear(); // a file with a shorter flag column
    G editor(CurrentProject(), G::kSinglePile);
    // The single pile's six limit states, in this order, under every standard; the group's follow
    // its standard.
    const auto texts = [](std::initializer_list<int> ids) {
        // Builds an expected list from text ids, so order and content are compared together.
        std::vector<std::string> out;
        for (int id : ids)
            out.push_back(GetText(id));
        return out;
    };
    const std::vector<std::string> nf = texts({1333, 1332, 1334, 1335, 1336, 1337});
    for (int standard : {3, 5, 10, 0}) {
        CurrentProject().ConfigSortie.g_standard = standard;
        EXPECT_EQ(G(CurrentProject(), G::kSinglePile).StateTexts(), nf) << "standard " << standard;
    }
    CurrentProject().ConfigSortie.g_standard = 10;
    // Under standard 10 the group has the same list as the single pile; under 5 it has its own
    // first five texts, then 1337.
    EXPECT_EQ(G(CurrentProject(), G::kPileGroup).StateTexts(), nf);
    CurrentProject().ConfigSortie.g_standard = 5;
    EXPECT_EQ(G(CurrentProject(), G::kPileGroup).StateTexts(), texts({1316, 1317, 1318, 1319, 1320, 1337}));
    CurrentProject().ConfigSortie.g_standard = 3;
    EXPECT_EQ(editor.StateTexts(), nf);
    editor.AddCase();
    ASSERT_EQ(pile().GetLoadCaseCount(), 2);
    EXPECT_EQ(pile().vnTypeCas[1], 2);
    EXPECT_EQ(pile().vCoefCas[1], 2.0);
    // Removes the original case and leaves the one just added. The count is therefore 1 both
    // before and after Cancel, and only dFx = 1 shows that the original came back.
    EXPECT_TRUE(editor.DeleteRows({{0, 0}})) << "padded, so the case can go";
    ASSERT_EQ(pile().GetLoadCaseCount(), 1);
    editor.Cancel();
    ASSERT_EQ(pile().GetLoadCaseCount(), 1);
    EXPECT_EQ(pile().vTorseurs[0].dFx, 1.0);
}

// Covers HoldsNoValue, then the clean-up that relies on it.
TEST_F(DeepLoadEditorsTest, SoilDisplacementTabLeftEmptyIsNoCase)
{
    // What gives a case a value: a point, a number of its embankment data or of its head torsor. Its
    // name and its choices (axis, duration, limit state, curve, flags) act on nothing.
    struct Given { const char* what; void (*give)(CCasDeplacementSol&); bool value; };
    // Each entry makes one kind of change. A point counts by being there, even with both
    // coordinates at 0, while the other fields count once they differ from 0.
    const Given given[] = {
        {"nothing", [](CCasDeplacementSol&) {}, false},
        {"a name and choices",
         [](CCasDeplacementSol& c) {
             c.sNom = "remblai";
             c.nAxe = 1;
             c.nDuree = 2;
             c.nEtatLimite = 4;
             c.nCourbe = 1;
             c.bSecondPalier = c.bFondationApresRemblai = true;
         },
         false},
        {"a point at (0, 0)", [](CCasDeplacementSol& c) { SoilDisplacement::AppendPoint(c); }, true},
        {"the step of g(z)", [](CCasDeplacementSol& c) { *SoilDisplacement::Field(c, 1972) = 0.5; }, true},
        {"an embankment height", [](CCasDeplacementSol& c) { *SoilDisplacement::Field(c, 1958) = 3.0; }, true},
        {"a head force Fy", [](CCasDeplacementSol& c) { *SoilDisplacement::Field(c, 1983) = -10.0; }, true},
        {"a head moment Mz", [](CCasDeplacementSol& c) { *SoilDisplacement::Field(c, 1989) = 1.0; }, true},
    };
    for (const Given& g : given) {
        // A fresh case for each entry, so nothing given by one carries over to the next.
        CCasDeplacementSol c = SoilDisplacement::NewCase(0);
        g.give(c);
        EXPECT_EQ(SoilDisplacement::HoldsNoValue(c), !g.value) << g.what;
    }

    // "OK": of the cases the window made, those left empty go; the project's own stay, empty or not.
    std::vector<CCasDeplacementSol> cases(5);
    for (std::size_t i = 0; i < cases.size(); ++i)
        cases[i].sNom = "c" + std::to_string(i + 1);
    cases[3].vPoints = {{0.0, 1.0}};
    // Runs parallel to cases and marks c2, c4 and c5 as made by the window. c4 holds a point, so
    // only c2 and c5 may go; their names are returned joined as text.
    std::vector<bool> made{false, true, false, true, true};
    EXPECT_EQ(SoilDisplacement::DropMadeCasesWithoutValue(cases, made), "c2 et c5");
    ASSERT_EQ(cases.size(), 3U);
    EXPECT_EQ(cases[0].sNom, "c1") << "the project's empty case is the user's";
    EXPECT_EQ(cases[1].sNom, "c3");
    EXPECT_EQ(cases[2].sNom, "c4");
    // The flags are erased together with their cases. Left at the old length, they would mark the
    // wrong cases on the next call.
    EXPECT_EQ(made, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(SoilDisplacement::DropMadeCasesWithoutValue(cases, made), "") << "nothing more to drop";
    EXPECT_EQ(cases.size(), 3U);
}

TEST_F(DeepLoadEditorsTest, SoilDisplacementPointsFieldsAndImport)
{
    // The argument is a zero-based index, so 2 gives the name number 3.
    CCasDeplacementSol c = SoilDisplacement::NewCase(2);
    EXPECT_EQ(c.sNom, "δ n° 3");
    SoilDisplacement::AppendPoint(c);
    SoilDisplacement::AppendPoint(c);
    ASSERT_EQ(c.vPoints.size(), 2U);
    // The second appended point lies 1 deeper than the first, which starts at depth 0.
    EXPECT_EQ(c.vPoints[1], std::make_pair(1.0, 0.0));
    // Column 1 is the depth, rounded to three decimals (2.34567 becomes 2.346), and column 2 the
    // displacement. A bad number or a row past the end is refused and changes nothing.
    EXPECT_TRUE(SoilDisplacement::StorePoint(c, 1, 1, "2,34567"));
    EXPECT_TRUE(SoilDisplacement::StorePoint(c, 1, 2, "-1.5"));
    EXPECT_EQ(c.vPoints[1], std::make_pair(2.346, -1.5));
    EXPECT_FALSE(SoilDisplacement::StorePoint(c, 1, 2, "abc"));
    EXPECT_FALSE(SoilDisplacement::StorePoint(c, 2, 1, "1"));
    EXPECT_EQ(c.vPoints[1].second, -1.5);
    *SoilDisplacement::Field(c, 1985) = 250.0;
    // Field returns a pointer into the case itself, so the write through it lands in the head
    // torsor. An id that is no such field gives null, which a caller must test before writing.
    EXPECT_EQ(c.torseurTete.dFz, 250.0);
    EXPECT_EQ(SoilDisplacement::Field(c, 1949), nullptr);
    EXPECT_EQ(SoilDisplacement::ImportPoints(c, {{"3,5", "0,25"}, {"1", ""}, {"2.125", "1,5"}, {"5", "x"}, {"6", "1,5cm"}}),
              2);
    // The import replaces the points and sorts them by depth: 3.5, 1, 2.125 become 1, 2.125, 3.5.
    // The two rows with a bad displacement are the ones counted as refused.
    ASSERT_EQ(c.vPoints.size(), 3U);
    EXPECT_EQ(c.vPoints[0], std::make_pair(1.0, 0.0));
    EXPECT_EQ(c.vPoints[1], std::make_pair(2.125, 1.5));
    EXPECT_EQ(c.vPoints[2], std::make_pair(3.5, 0.25));
    EXPECT_EQ(SoilDisplacement::ImportPoints(c, {{"inf", "1"}, {"2", "0,5"}, {"3", "NaN"}, {"0x1", "1"}, {"4", "1e400"}}), 4);
    // Infinite, NaN, hexadecimal and overflowing values are refused in either column, so one row
    // of five remains.
    EXPECT_EQ(c.vPoints, (std::vector<std::pair<double, double>>{{2.0, 0.5}}));
    // An empty depth places no point (it was a displacement at depth 0, said nowhere); an empty
    // displacement is 0, which the import window says.
    EXPECT_EQ(SoilDisplacement::ImportPoints(c, {{"", "0,5"}, {" ", "1"}, {"2", " "}}), 2);
    // A cell of blanks counts as empty: it refuses the row as a depth but reads as 0 as a
    // displacement.
    EXPECT_EQ(c.vPoints, (std::vector<std::pair<double, double>>{{2.0, 0.0}}));
    EXPECT_EQ(SoilDisplacement::DurationTexts(), LoadCaseDurationTexts()) << "the codes of the load cases";
}

} // namespace
