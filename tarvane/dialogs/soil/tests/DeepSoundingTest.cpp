// The deep module's pressuremeter and static penetrometer soundings: the formation below each point
// (entry, list cells, import, display under each standard) and qs in chalk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/SoundingEditor.h"
#include "tarvane/dialogs/soil/SoundingFormations.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/ConfigSortie.h"

using namespace sounding_ids;

namespace {

// The number at the end of each name is its index in the list, so a stored formation 4 under the
// "dtu" list must show as "dtu4". The expected values in the tests rest on this match.
std::vector<std::string> Names(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

// Each test gets a fresh project, three known formation lists and a recorder in place of the
// user's message boxes. The lists and the standard are globals shared with the rest of the
// process, so they are saved before a test and put back after it.
class DeepSoundingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The copies have to be taken before the lines below overwrite the globals, since TearDown
        // has no other source for the old values.
        savedLists = g_choiceLists;
        savedStandard = g_ConfigSortie.g_standard;
        // The tests see list 0 under standard 5, list 1 under 3 and list 2 under 10. The prefixes
        // and lengths all differ, so an editor that took the wrong list would show a wrong name or
        // a wrong count.
        g_choiceLists[0] = Names("dtu", 16);
        g_choiceLists[1] = Names("f62-", 13);
        g_choiceLists[2] = Names("nf", 7);
        project = CProjet();
    }
    void TearDown() override
    {
        g_choiceLists = savedLists;
        g_ConfigSortie.g_standard = savedStandard;
    }
    // Returns the first sounding of a kind and creates an empty one when there is none, so a mere
    // look can change the project. The reference points into the project's vector: it does not
    // survive a reallocation of that vector.
    CValPressio& Sounding(int kind)
    {
        auto& soundings = project.DonneesGenerales.GetSoundings(kind);
        if (soundings.empty())
            soundings.emplace_back();
        return soundings[0];
    }
    // The standard is set before the editor is built, so the constructor already finds it. The
    // name must be one that SoundingConfigFor knows, because its result is dereferenced without a
    // check. The editor writes straight into the fixture's project, which is how the tests see its
    // edits.
    SoundingEditor Editor(const char* name, int standard)
    {
        g_ConfigSortie.g_standard = standard;
        return SoundingEditor(*SoundingConfigFor(name), project);
    }

    std::array<std::vector<std::string>, 7> savedLists;
    int savedStandard = 0;
    CProjet project;
    platform::RecordingUserMessages messages;
    // Declared after the recorder it refers to: members are destroyed in reverse order, so the
    // scope ends while the recorder still exists.
    platform::ScopedUserMessages scope{messages};
};

// A stored number is cut to its whole part and used as an index into the current list: 2.9 gives
// name 2. The values 6, 12 and 15 are the last index of the 7, 13 and 16 name lists, so each list
// is tried at its upper edge and beyond it.
TEST_F(DeepSoundingTest, ShowingAFormationNeverChangesItAndShowsBlankOutsideTheList)
{
    // Stored formations 2.9, 6, 12, 15, 20, -1, NaN under the three lists (16, 13 and 7 names).
    const std::vector<double> stored = {2.9, 6, 12, 15, 20, -1, std::nan("")};
    struct Case { int standard; std::vector<std::string> shown; };
    const Case cases[] = {
        {5, {"dtu2", "dtu6", "dtu12", "dtu15", "", "", ""}},
        {3, {"f62-2", "f62-6", "f62-12", "", "", "", ""}},
        {10, {"nf2", "nf6", "", "", "", "", ""}},
    };
    CValPressio& s = Sounding(5);
    // Depths 1 to 7 rise with i, so row i of the grid holds stored[i] even though points are kept
    // in depth order. The formation is the third value after the depth.
    for (std::size_t i = 0; i < stored.size(); ++i)
        s.AddPoint4(1.0 + static_cast<double>(i), 1.0, 10.0, stored[i], 0.0);
    for (const Case& c : cases) {
        SoundingEditor e = Editor("CDialValPressioProf", c.standard);
        for (int row = 0; row < static_cast<int>(stored.size()); ++row) {
            const SoundingEditor::Cell cell = e.CellAt(row, 4);
            EXPECT_EQ(cell.text, c.shown[static_cast<std::size_t>(row)]) << "standard " << c.standard << " row " << row;
            // This one has to stop the test, because the next line dereferences the pointer. A
            // cell whose text is blank must still offer the whole list.
            ASSERT_NE(cell.choices, nullptr);
            EXPECT_EQ(cell.choices->size(), c.standard == 5 ? 16u : c.standard == 3 ? 13u : 7u);
        }
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const double now = Sounding(5).vValeur3[i];
        // NaN never equals itself, so a NaN that was left untouched needs its own test beside the
        // plain comparison.
        EXPECT_TRUE(now == stored[i] || (std::isnan(now) && std::isnan(stored[i]))) << "row " << i;
    }
}

// The text is first a name of the current list, otherwise a number that must be finite and above
// zero. Under standard 3, "dtu4" belongs to another list and is refused like "argile", while
// "7abc" passes with its leading 7 and "2,5" is read with a decimal comma.
TEST_F(DeepSoundingTest, TypedFormationIsANameOrANumberAboveZero)
{
    struct Case { const char* text; bool added; double formation; };
    const Case cases[] = {
        {"f62-2", true, 2},    {"2,5", true, 2.5},    {"7abc", true, 7},     {"0", false, 0},
        {"-3", false, 0},      {"argile", false, 0},  {"", false, 0},        {"dtu4", false, 0},
        {"inf", false, 0},     {"0x10", false, 0},    {"1e999", false, 0},   {"nan", false, 0},
    };
    double depth = 1.0;
    for (const Case& c : cases) {
        // A new project for each case lets the same depth 1.0 be used every time without meeting
        // an earlier point, and makes the expected count exactly 0 or 1. The editor of the
        // previous case is already destroyed here, so none is left working on the replaced
        // project.
        project = CProjet();
        messages.Clear();
        SoundingEditor e = Editor("CDialValPressioProf", 3);
        e.SetText(kDepth, std::to_string(depth));
        e.SetText(1003, "1.5");
        e.SetText(1004, "12");
        e.SetText(kFormationCombo, c.text);
        const SoundingEditor::Step step = e.AddPoint();
        EXPECT_EQ(step.done, c.added) << c.text;
        if (c.added) {
            ASSERT_EQ(Sounding(5).Count(), 1) << c.text;
            EXPECT_EQ(Sounding(5).vValeur3[0], c.formation) << c.text;
            EXPECT_EQ(Sounding(5).vValeur1[0], 1.5);
            EXPECT_TRUE(messages.ShownIds().empty()) << c.text;
        } else {
            EXPECT_EQ(Sounding(5).Count(), 0) << c.text;
            // A refusal stores nothing, sends the focus back to the formation field and shows one
            // message. The recorder was cleared at the start of the case, so the list of ids must
            // hold that message alone.
            EXPECT_EQ(step.focus, kFormationCombo) << c.text;
            EXPECT_EQ(messages.ShownIds(), std::vector<int>{10113}) << c.text;
        }
    }
}

// A grid cell is stricter than the entry field: a text outside the list is dropped without
// touching the stored value. Storage and grid also differ in order here, with the formation in
// vValeur2 but in grid column 4, and Em/qc in vValeur3 but in column 3.
TEST_F(DeepSoundingTest, FormationCellTakesOnlyANameOfTheList)
{
    CValPressio& s = Sounding(6);
    s.AddPoint3(1.0, 5.0, 3.0, 6.0); // depth, qc, formation, Em/qc
    s.AddPoint3(2.0, 6.0, 1.0, 7.0);
    SoundingEditor e = Editor("CDialValPenetroProf", 5);
    EXPECT_EQ(e.CellAt(0, 4).text, "dtu3");
    EXPECT_EQ(e.CellAt(0, 3).text, "6") << "the third column shows Em/qc";
    e.CellEdited(1, 4, "dtu11");
    e.CellEdited(0, 4, "not a formation");
    // Row 1 went from 1 to 11 through "dtu11"; row 0 keeps its 3 because its new text named
    // nothing. The next line makes sure the edits of column 4 did not land in the Em/qc values.
    EXPECT_EQ(Sounding(6).vValeur2, (std::vector<double>{3.0, 11.0}));
    EXPECT_EQ(Sounding(6).vValeur3, (std::vector<double>{6.0, 7.0}));
}

TEST_F(DeepSoundingTest, ImportMatchesFormationNamesAsReadAndReadsElevations)
{
    SoundingEditor e = Editor("CDialValPenetroProf", 5);
    EXPECT_EQ(e.ImportTitles().size(), 4u);
    // Rows: depth, qc, Em/qc, formation name. A name read as the user reads it (its letter case and
    // the blanks around it aside) names its formation; one that differs otherwise names none: its row
    // is refused (the import window names such a cell first), never read as the list's first formation.
    EXPECT_EQ(e.Import({{"2", "4", "8", ""}, {"1,5", "3.25", "6", " dtu4 "}, {"x", "1", "1", "dtu1"},
                        {"3", "1", "1", "DTU4"}, {"4", "1", "1", "dtu 4"}}),
              2);
    // Of the five rows, the one with depth "x" and the one naming "dtu 4" were skipped, which is
    // the 2 returned by Import. The other three are stored in depth order, so the row at 1.5 comes
    // before the row at 2 that was read first.
    const CValPressio& s = Sounding(6);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.5, 2.0, 3.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{3.25, 4.0, 1.0}));
    EXPECT_EQ(s.vValeur2, (std::vector<double>{4.0, 0.0, 4.0}))
        << "blanks around a name and its letter case aside; an empty cell: formation 0";
    EXPECT_EQ(s.vValeur3, (std::vector<double>{6.0, 8.0, 1.0}));
    // A value that is not a finite number skips its row, whatever the column.
    EXPECT_EQ(e.Import({{"1", "inf", "8", "dtu4"}, {"2", "4", "0x10", "dtu4"}, {"3", "4", "8", "dtu4"}}), 2);
    // An import replaces the points instead of adding to them: the depths 1.5, 2 and 3 of the
    // first import are gone, and only the row of this import that could be read is left.
    EXPECT_EQ(s.vProfondeur, std::vector<double>{3.0});

    // In elevation entry with the reference at 50 m, an elevation of 47.5 m is a depth of 2.5 m.
    SoundingEditor p = Editor("CDialValPressioProf", 3);
    // The mode and the reference are set before the import, because the first column is turned
    // from elevation into depth while the rows are read: 50 - 47.5 = 2.5.
    p.SetElevationMode(true);
    p.ReferenceEdited("50");
    p.Import({{"47,5", "1", "10", "f62-12"}});
    ASSERT_EQ(Sounding(5).Count(), 1);
    EXPECT_EQ(Sounding(5).vProfondeur[0], 2.5);
    EXPECT_EQ(Sounding(5).vValeur3[0], 12.0);
}

TEST_F(DeepSoundingTest, ChalkSkinFrictionIsStoredOnFinishUnderFascicule62Only)
{
    // The editor is handed only the project, yet its Finish marks this document as modified, so
    // the document has to exist before the editor finishes.
    CTarvaneDoc document;
    project.DonneesGenerales.dQsCraies = 0.05;
    Sounding(5).AddPoint4(1.0, 1.0, 10.0, 2.0, 0.0);
    // Comparing the whole written file covers every saved field at once, so a leftover of the
    // cancelled edits would show wherever it was.
    const std::string before = WriteProjectFile(project);
    {
        SoundingEditor e = Editor("CDialValPressioProf", 3);
        ASSERT_TRUE(e.ChalkShown());
        EXPECT_EQ(e.Text(kChalkSkinFriction), "0.05");
        e.SetText(kChalkSkinFriction, "0,2");
        e.SetText(kDepth, "3");
        e.SetText(kFormationCombo, "f62-7");
        ASSERT_TRUE(e.AddPoint().done);
        e.CellEdited(0, 4, "f62-1");
        // The point added at depth 3 sorts after the one at depth 1, so it is row 1 and this
        // removes it again. Adding, editing a cell and deleting have now each changed the project
        // before Cancel.
        e.DeleteRow(1);
        e.Cancel();
    }
    EXPECT_EQ(WriteProjectFile(project), before);
    EXPECT_FALSE(document.IsModified());

    {
        SoundingEditor dtu = Editor("CDialValPressioProf", 5);
        EXPECT_FALSE(dtu.ChalkShown());
        dtu.SetText(kChalkSkinFriction, "0.9");
        ASSERT_TRUE(dtu.Finish().closed);
        EXPECT_EQ(project.DonneesGenerales.dQsCraies, 0.05) << "hidden under DTU 13.2: not stored";
    }

    SoundingEditor e = Editor("CDialValPressioProf", 3);
    e.SetText(kChalkSkinFriction, "0,12345");
    e.SetText(kDepth, "3");
    e.SetText(1003, "2");
    e.SetText(1004, "20");
    e.SetText(kFormationCombo, "f62-7");
    ASSERT_TRUE(e.AddPoint().done);
    ASSERT_TRUE(e.Finish().closed);
    EXPECT_TRUE(document.IsModified());

    CProjet reopened;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(reopened, WriteProjectFile(project), report), 0) << report.error;
    // The typed "0,12345" is stored to three decimals, hence 0.123 after the round trip through
    // the file.
    EXPECT_EQ(reopened.DonneesGenerales.dQsCraies, 0.123);
    const CValPressio& s = reopened.DonneesGenerales.GetSoundings(5)[0];
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 3.0}));
    EXPECT_EQ(s.vValeur3, (std::vector<double>{2.0, 7.0}));
    // The table keeps one coefficient per point. The first point was put in directly and the
    // second through the editor, and both must have their entry.
    EXPECT_EQ(reopened.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL][0].size(), 2u);
}


// Kind 10 keeps the formation in vValeur4, alpha in vValeur3 and Pf in vValeur5. Its points have
// no coefficients of variation, so adding, importing or deleting them must not shift the lists
// that other soundings find by the same index.
TEST_F(DeepSoundingTest, PileGroupPointsCarryPfAndFormationAndLeaveTheVariationListsAlone)
{
    // Lists of the deep pressuremeter soundings, shared by sounding index with other structures.
    auto& pl = project.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL];
    auto& alpha = project.StockApprProba.vvTables[CStockApprProba::TAB_COLBAL_ALPHA];
    // The rows have lengths that fit no sounding of this test, so an editor that resized them or
    // removed an entry would be noticed. The copies below are real copies, while pl and alpha keep
    // following the project.
    pl = {{0.1, 0.2, 0.3}, {0.4}};
    alpha = {{0.5}};
    const auto plBefore = pl;
    const auto alphaBefore = alpha;

    SoundingEditor e = Editor("CDialValPressioGroupePieux", 10);
    e.SetUniform(false);
    EXPECT_EQ(e.Enter(1004).focus, kAlpha);
    e.SetUniform(true);
    EXPECT_EQ(e.Enter(1004).focus, kFormationCombo) << "alpha skipped while one alpha holds for all soils";
    // The deeper point is typed first, so the expected depths 1, 2, 3 also prove the sorting. The
    // formation goes with its depth: 3 at depth 1 and 6 at depth 2.
    const char* typed[][2] = {{"2", "nf6"}, {"1", "nf3"}};
    for (const auto& t : typed) {
        e.SetText(kDepth, t[0]);
        e.SetText(1003, "1,5");
        e.SetText(1005, "0.75");
        e.SetText(1004, "14");
        e.SetText(kAlpha, "0.5");
        e.SetText(kFormationCombo, t[1]);
        ASSERT_TRUE(e.AddPoint().done) << t[0];
    }
    // The appended point lands at depth 3, below the last one, and repeats the values of that
    // deepest point, which is why formation 6 appears twice.
    ASSERT_TRUE(e.AppendFromList());
    const CValPressio& s = Sounding(10);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{1.5, 1.5, 1.5}));
    EXPECT_EQ(s.vValeur2, (std::vector<double>{14.0, 14.0, 14.0}));
    EXPECT_EQ(s.vValeur3, (std::vector<double>{0.0, 0.0, 0.0})) << "alpha 0 while uniform";
    EXPECT_EQ(s.vValeur4, (std::vector<double>{3.0, 6.0, 6.0}));
    EXPECT_EQ(s.vValeur5, (std::vector<double>{0.75, 0.75, 0.75})) << "Pf, carried to the appended point";
    EXPECT_EQ(e.CellAt(0, 6).text, "nf3");
    EXPECT_EQ(e.CellAt(0, 6).choices->size(), 7u);

    e.Import({{"4", "2", "1", "20", "0,6", "nf1"}});
    // The third cell of the row went to vValeur5 and the last to vValeur4, so the import columns
    // are not in storage order. One entry in each list shows that the three former points were
    // replaced.
    EXPECT_EQ(Sounding(10).vValeur5, (std::vector<double>{1.0}));
    EXPECT_EQ(Sounding(10).vValeur4, (std::vector<double>{1.0}));
    e.DeleteRow(0);
    // DeleteAll asks for confirmation, so the answer must be waiting in the recorder before the
    // call.
    messages.QueueAnswer(platform::MessageAnswer::Yes);
    e.DeleteAll();
    e.Cancel();
    EXPECT_EQ(pl, plBefore);
    EXPECT_EQ(alpha, alphaBefore);
}

// c and phi by depth (kind 9): the predominant character of each point.
TEST_F(DeepSoundingTest, CPhiPointTakesItsCharacterFromItsValuesOrTheRadios)
{
    struct Case {
        const char* c;
        const char* phi;
        int choice;   // -1 no radio, 0 "Sol cohérent", 1 "Sol pulvérulent"
        int code;     // -1: refused with 10104
    };
    const Case cases[] = {
        {"12", "0", -1, 1}, {"12", "0", 1, 1},  // cohesive without friction, radios not looked at
        {"0", "30", -1, 0}, {"0", "30", 0, 0},  // frictional without cohesion
        {"0", "0", -1, -1}, {"5", "20", -1, -1}, // the values leave it open, no radio chosen
        {"0", "0", 0, 3},  {"5", "20", 1, 2},
    };
    // The depth moves on only after a stored point, so a refused case leaves its depth to the next
    // one. Eight cases with two refusals end with six points at depths 1 to 6.
    int depth = 1;
    for (const Case& c : cases) {
        SoundingEditor e = Editor("CDialValTradProf", 5);
        e.SetText(kDepth, std::to_string(depth));
        e.SetText(1344, c.c);
        e.SetText(1150, c.phi);
        e.SetText(kFormationCombo, "dtu3");
        e.SetCharacterChoice(c.choice);
        messages.Clear();
        const SoundingEditor::Step step = e.AddPoint();
        const CValPressio& s = Sounding(9);
        if (c.code < 0) {
            EXPECT_FALSE(step.done) << c.c << " " << c.phi;
            EXPECT_EQ(messages.ShownIds(), std::vector<int>{10104});
            EXPECT_EQ(e.CharacterChoice(), c.choice) << "the radios stay for the next try";
            continue;
        }
        ASSERT_TRUE(step.done) << c.c << " " << c.phi;
        // back() is the point just added, because each new depth is greater than all earlier ones
        // and the points stay in depth order.
        EXPECT_EQ(s.vValeur3.back(), c.code) << c.c << " " << c.phi << " " << c.choice;
        EXPECT_EQ(s.vValeur1.back(), std::stod(c.c));
        EXPECT_EQ(s.vValeur2.back(), std::stod(c.phi));
        EXPECT_EQ(s.vValeur4.back(), 3.0);
        EXPECT_EQ(e.CharacterChoice(), -1) << "radios cleared after a point";
        ++depth;
    }
    EXPECT_EQ(Sounding(9).Count(), 6);
    EXPECT_EQ(project.StockApprProba.vvTables[CStockApprProba::TAB_TRAD_PROF_C][0].size(), 6u);
    EXPECT_EQ(project.StockApprProba.vvTables[CStockApprProba::TAB_TRAD_PROF_PHI][0].size(), 6u);

    // In elevation entry with the reference at 100 m, 92.5 is a depth of 7.5 m and shows as 92.5.
    SoundingEditor e = Editor("CDialValTradProf", 5);
    e.SetElevationMode(true);
    e.ReferenceEdited("100");
    e.SetText(kDepth, "92,5");
    e.SetText(1344, "12");
    e.SetText(1150, "0");
    ASSERT_TRUE(e.AddPoint().done);
    const CValPressio& s = Sounding(9);
    // An exact comparison works because 100 - 92.5 is exactly 7.5 in binary. The row is then found
    // from the position of the depth, and the grid must turn it back into an elevation.
    const auto at = std::find(s.vProfondeur.begin(), s.vProfondeur.end(), 7.5);
    ASSERT_NE(at, s.vProfondeur.end());
    EXPECT_EQ(e.CellAt(static_cast<int>(at - s.vProfondeur.begin()), 1).text, "92.5");
}

// In the grid phi is column 2 and c column 3, the reverse of their storage in vValeur2 and
// vValeur1. Editing either one settles the character again from both values, and the question is
// asked only when they leave it open.
TEST_F(DeepSoundingTest, CPhiListEditsSettleTheCharacterAndTheCharacterComboClearsAValue)
{
    CValPressio& s = Sounding(9);
    s.AddPoint(1.0, 12.0, 0.0, 1.0, 2.0, 0.0, 1.0, false); // cohesive without friction
    s.AddPoint(2.0, 0.0, 30.0, 0.0, 2.0, 0.0, 1.0, false); // frictional without cohesion
    SoundingEditor e = Editor("CDialValTradProf", 5);
    // The four names are indexed by the character code, so names[1] is the text of code 1 and can
    // be typed back into the combo.
    const std::vector<std::string>& names = e.CharacterNames();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(e.CellAt(0, 4).text, names[1]);
    EXPECT_EQ(e.CellAt(0, 4).selected, 1);
    EXPECT_EQ(e.CellAt(1, 5).text, "dtu2");

    int asked = 0;
    std::optional<int> answer;
    // Stands in for the question to the user: returning false means cancelled and must leave the
    // code alone. It holds asked and answer by reference, so setting answer later in the test
    // changes what the next question returns.
    e.askCharacter = [&](int& code) {
        ++asked;
        if (answer)
            code = *answer;
        return answer.has_value();
    };
    // phi 25 beside c 12: both positive, the question is asked; cancelled, the code stays 1.
    e.CellEdited(0, 2, "25");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(s.vValeur2[0], 25.0);
    EXPECT_EQ(s.vValeur3[0], 1.0);
    answer = 3;
    e.CellEdited(0, 3, "8,5");
    EXPECT_EQ(asked, 2);
    // The c value is stored even though the character depended on a question, and the answer 3
    // given there replaces the code 1 kept after the cancelled one.
    EXPECT_EQ(s.vValeur1[0], 8.5);
    EXPECT_EQ(s.vValeur3[0], 3.0);
    // c back to 0: frictional, settled without asking.
    e.CellEdited(0, 3, "0");
    // With c at 0 and phi still 25 the values settle the character by themselves, so the count of
    // questions stays at 2.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(s.vValeur3[0], 0.0);

    // The character combo: code 1 also clears phi, code 0 also clears c; an unknown text does nothing.
    s.vValeur1[1] = 7.0;
    e.CellEdited(1, 4, names[1]);
    EXPECT_EQ(s.vValeur3[1], 1.0);
    EXPECT_EQ(s.vValeur2[1], 0.0);
    EXPECT_EQ(s.vValeur1[1], 7.0);
    // Written straight into the sounding, so the editor settles nothing here. Both values are
    // positive before the combo is used, which lets the test see that code 0 clears c = 4 and
    // leaves phi = 20.
    s.vValeur2[0] = 20.0;
    s.vValeur1[0] = 4.0;
    e.CellEdited(0, 4, names[0]);
    EXPECT_EQ(s.vValeur3[0], 0.0);
    EXPECT_EQ(s.vValeur1[0], 0.0);
    EXPECT_EQ(s.vValeur2[0], 20.0);
    e.CellEdited(0, 4, "Sol inconnu");
    EXPECT_EQ(s.vValeur3[0], 0.0);
    e.CellEdited(0, 4, names[2]);
    EXPECT_EQ(s.vValeur3[0], 2.0);
    EXPECT_EQ(s.vValeur1[0], 0.0) << "a c-phi code leaves the values";
}

// The import reads phi before c, while c is stored in vValeur1 and phi in vValeur2. It settles
// each row's character without asking: 28 and 6.5, both positive, give code 2.
TEST_F(DeepSoundingTest, CPhiImportSettlesTheCharacterAndCancelKeepsTheVariationCoefficients)
{
    CTarvaneDoc document;
    SoundingEditor e = Editor("CDialValTradProf", 5);
    // Titles: depth, phi, c, formation.
    EXPECT_EQ(e.ImportTitles().size(), 4u);
    EXPECT_EQ(e.Import({{"1", "0", "15", "dtu4"}, {"2", "30", "0", "dtu5"}, {"3", "28", "6,5", ""}, {"3", "1", "1", "dtu1"},
                        {"4", "1e999", "1", "dtu1"}, {"5", "30", "-inf", "dtu1"}}),
              3)
        << "the second row at depth 3 and the two rows with a value that is not finite";
    CValPressio& s = Sounding(9);
    ASSERT_EQ(s.Count(), 3) << "a row at an existing depth is skipped";
    EXPECT_EQ(s.vValeur1, (std::vector<double>{15.0, 0.0, 6.5}));
    EXPECT_EQ(s.vValeur2, (std::vector<double>{0.0, 30.0, 28.0}));
    EXPECT_EQ(s.vValeur3, (std::vector<double>{1.0, 0.0, 2.0}));
    EXPECT_EQ(s.vValeur4, (std::vector<double>{4.0, 5.0, 0.0})) << "an empty formation cell is the list's first";
    ASSERT_TRUE(e.Finish().closed);
    EXPECT_TRUE(document.IsModified());

    // The coefficients of variation of the three points, then a deletion of the third and "Annuler".
    auto& cv = project.StockApprProba.vvTables[CStockApprProba::TAB_TRAD_PROF_C][0];
    auto& phiCv = project.StockApprProba.vvTables[CStockApprProba::TAB_TRAD_PROF_PHI][0];
    cv = {0.1, 0.2, 0.3};
    phiCv = {0.4, 0.5, 0.6};
    const std::string before = WriteProjectFile(project);
    {
        SoundingEditor again = Editor("CDialValTradProf", 5);
        again.DeleteRow(2);
        // Deleting row 2 also drops the third entry of both tables, which keeps entry i beside
        // point i.
        EXPECT_EQ(cv, (std::vector<double>{0.1, 0.2}));
        EXPECT_EQ(phiCv, (std::vector<double>{0.4, 0.5}));
        again.Cancel();
    }
    EXPECT_EQ(cv, (std::vector<double>{0.1, 0.2, 0.3})) << "the points come back with their coefficients";
    EXPECT_EQ(WriteProjectFile(project), before);

    CProjet reopened;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(reopened, before, report), 0) << report.error;
    const CValPressio& r = reopened.DonneesGenerales.GetSoundings(9)[0];
    EXPECT_EQ(r.vValeur3, (std::vector<double>{1.0, 0.0, 2.0}));
    EXPECT_EQ(r.vValeur4, (std::vector<double>{4.0, 5.0, 0.0}));
}

// NF P 94-262, pile model: three soundings, each with its imposed values, negative-friction layers and
// coefficients of variation kept beside it through appending, moving, deleting and "Annuler".
TEST_F(DeepSoundingTest, SeveralSoundingsKeepTheirOwnListsThroughDeletionAndCancel)
{
    CTarvaneDoc document;
    project.DonneesGenerales.nModelisation = 0;
    auto& soundings = project.DonneesGenerales.GetSoundings(5);
    soundings.assign(2, CValPressio());
    soundings[0].AddPoint3(1.0, 1.0, 10.0, 1.0);
    soundings[1].AddPoint3(2.0, 2.0, 20.0, 2.0);
    project.imposedPressioProf.assign(2, CValImposees());
    project.imposedPressioProf[0].AddInterval(1, 2, 10, 1, 0, 0);
    project.imposedPressioProf[1].AddInterval(2, 3, 20, 1, 0, 0);
    project.FondationProf.vSolsFrottementNegatif.assign(2, CSolsFn());
    project.FondationProf.vSolsFrottementNegatif[1].AddLayer(2.0, 18.0, 0.2);
    auto& pl = project.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL];
    pl = {{0.1}, {0.2}};
    project.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_E] = {{0.3}, {0.4}};
    // These two indices start at 1 while the current sounding is 0. Cancel therefore has to
    // restore each index from its own saved value and cannot simply copy the sounding's index into
    // them.
    project.currentImposedValues[0] = 1; // held apart by the project: put back as they were
    project.StockApprProba.nIndiceSondage = 1;
    const std::string before = WriteProjectFile(project);

    SoundingEditor e = Editor("CDialValPressioProfEC7", 10);
    EXPECT_EQ(e.Text(kSoundingNumber), "1");
    e.NextSounding();
    EXPECT_EQ(e.Text(kSoundingNumber), "2");
    EXPECT_EQ(e.CellAt(0, 1).text, "2");
    // Up past the last sounding: an empty third one, every list one entry longer.
    e.NextSounding();
    EXPECT_EQ(e.SoundingCount(), 3);
    EXPECT_EQ(e.RowCount(), 0);
    EXPECT_EQ(project.imposedPressioProf.size(), 3u);
    EXPECT_EQ(project.FondationProf.vSolsFrottementNegatif.size(), 3u);
    EXPECT_EQ(pl.size(), 3u);
    // The number shown counts from 1 but the stored indices count from 0, so the third sounding is
    // index 2 in all four places.
    for (int index : {project.currentSounding[5], project.currentImposedValues[0], project.FondationProf.nSolsCourant,
                      project.StockApprProba.nIndiceSondage})
        EXPECT_EQ(index, 2);
    e.SetText(kDepth, "4");
    e.SetText(1003, "3");
    e.SetText(1004, "30");
    e.SetText(kFormationCombo, "nf5");
    ASSERT_TRUE(e.AddPoint().done);
    // A new point starts with a coefficient of 0, and it goes into the row of the sounding on
    // display, not into the rows of the first two.
    EXPECT_EQ(pl[2], std::vector<double>{0.0});

    // Deleting the second sounding takes its entries with it: the third keeps its own.
    e.PreviousSounding();
    // The sounding shown is the second, index 1. After its deletion the one before it is shown,
    // and the third sounding moves down to index 1 together with its lists.
    ASSERT_TRUE(e.DeleteSounding());
    EXPECT_EQ(e.SoundingCount(), 2);
    EXPECT_EQ(e.SoundingIndex(), 0);
    EXPECT_EQ(soundings[1].vProfondeur, std::vector<double>{4.0});
    EXPECT_EQ(soundings[1].vValeur3, std::vector<double>{5.0});
    EXPECT_EQ(project.imposedPressioProf.size(), 2u);
    EXPECT_TRUE(project.imposedPressioProf[1].vProfHaut.empty()) << "not the deleted sounding's interval";
    EXPECT_EQ(project.FondationProf.vSolsFrottementNegatif[1].Count(), 0);
    // The row {0.2} left with the deleted sounding. The {0.0} that now stands second is the one
    // made for the point at depth 4.
    EXPECT_EQ(pl, (std::vector<std::vector<double>>{{0.1}, {0.0}}));
    EXPECT_TRUE(e.DeleteSounding());
    EXPECT_FALSE(e.DeleteSounding()) << "never the only sounding";

    // "Annuler": every sounding, every list and every index as they were, nothing marked.
    e.Cancel();
    EXPECT_EQ(WriteProjectFile(project), before);
    EXPECT_EQ(project.currentImposedValues[0], 1);
    EXPECT_EQ(project.StockApprProba.nIndiceSondage, 1);
    EXPECT_EQ(project.currentSounding[5], 0);
    EXPECT_FALSE(document.IsModified());
}

// The ground model uses one sounding only: switching to it moves every current index to 0 and
// blocks the step to another sounding. The others are not deleted, as the count of 3 read back at
// the end shows.
TEST_F(DeepSoundingTest, GroundModelWorksOnTheFirstSoundingAndFinishStoresTheSurface)
{
    CTarvaneDoc document;
    project.DonneesGenerales.nModelisation = 0;
    project.DonneesGenerales.dSurfaceInvestigations = 250.0;
    auto& soundings = project.DonneesGenerales.GetSoundings(6);
    soundings.assign(3, CValPressio());
    soundings[0].AddPoint3(1.0, 5.0, 2.0, 6.0);
    // The editor opens on this third sounding, which has no points, so the switch to the ground
    // model has a real move to make.
    project.currentSounding[6] = 2;
    SoundingEditor e = Editor("CDialValPenetroProfEC7", 10);
    EXPECT_EQ(e.Text(kSurface), "250");
    EXPECT_EQ(e.Text(kSoundingNumber), "3");
    EXPECT_EQ(e.RowCount(), 0);
    e.SetModelType(1);
    for (int index : {project.currentSounding[6], project.currentImposedValues[1], project.FondationProf.nSolsCourant,
                      project.StockApprProba.nIndiceSondage})
        EXPECT_EQ(index, 0);
    e.NextSounding();
    EXPECT_EQ(e.SoundingIndex(), 0) << "one sounding in the ground model";
    // A row of the list shown before the switch that lies past the first sounding's points.
    e.CellEdited(3, 2, "9");
    // The first sounding has one point, so row 3 does not exist in it and the edit must be dropped
    // without writing past the end of the list.
    EXPECT_EQ(soundings[0].vValeur1, std::vector<double>{5.0});
    // qc, Em/qc and the formation's name, from value columns 1, 3 and 2.
    EXPECT_EQ(e.CellAt(0, 2).text, "5");
    EXPECT_EQ(e.CellAt(0, 3).text, "6");
    EXPECT_EQ(e.CellAt(0, 4).text, "nf2");
    ASSERT_TRUE(e.Finish().closed);
    EXPECT_EQ(project.DonneesGenerales.nModelisation, 1);
    EXPECT_EQ(project.DonneesGenerales.dSurfaceInvestigations, 250.0) << "no surface in the ground model";

    SoundingEditor pile = Editor("CDialValPenetroProfEC7", 10);
    pile.SetModelType(0);
    pile.SetText(kSurface, "1234,56789");
    ASSERT_TRUE(pile.Finish().closed);
    EXPECT_TRUE(document.IsModified());
    CProjet reopened;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(reopened, WriteProjectFile(project), report), 0) << report.error;
    EXPECT_EQ(reopened.DonneesGenerales.nModelisation, 0);
    // The surface is read with a decimal comma and stored to three decimals: "1234,56789" becomes
    // 1234.568. It is stored this time because the model was set back to 0 first.
    EXPECT_EQ(reopened.DonneesGenerales.dSurfaceInvestigations, 1234.568);
    EXPECT_EQ(reopened.DonneesGenerales.GetSoundings(6).size(), 3u);
}

// Rigid inclusions (kind 8): PL, E, alpha, gamma, nu and the formation, NF P 94-262 only.
TEST_F(DeepSoundingTest, RigidInclusionPointsTakeTheUniformAlphaAndCellsStoreWhatWasTyped)
{
    CTarvaneDoc document;
    const std::string before = WriteProjectFile(project);
    {
        SoundingEditor e = Editor("CDialValPressioIR", 3);
        // The editor was opened under standard 3 and has switched the global to 10 itself. Cancel
        // does not undo this, as the check at the end of the test confirms.
        EXPECT_EQ(g_ConfigSortie.g_standard, 10);
        e.SetUniform(false);
        EXPECT_EQ(e.Enter(1004).focus, kAlpha);
        e.SetUniform(true);
        EXPECT_EQ(e.Enter(1004).focus, 1151) << "alpha skipped while one alpha holds for all soils";
        EXPECT_EQ(e.Enter(1151).focus, 61451);
        EXPECT_EQ(e.Enter(61451).focus, kFormationCombo);
        e.SetText(kUniformValue, "0,4");
        // The depths come as 3, 1, 2, so the sorted formations are 2, 4, 6. The last one is given
        // as the plain number "4", which is taken as the formation without looking for a name.
        const char* typed[][2] = {{"3", "nf6"}, {"1", "nf2"}, {"2", "4"}};
        for (const auto& t : typed) {
            e.SetText(kDepth, t[0]);
            e.SetText(1003, "1.234567");
            e.SetText(1004, "12");
            e.SetText(1151, "19,5");
            e.SetText(61451, "0.33");
            e.SetText(kFormationCombo, t[1]);
            ASSERT_TRUE(e.AddPoint().done) << t[0];
        }
        const CValPressio& s = Sounding(8);
        EXPECT_EQ(s.vProfondeur, (std::vector<double>{1, 2, 3}));
        // The entry field keeps four decimals, so 1.234567 becomes 1.2346. The same column edited
        // in the grid further down keeps 1.23456 in full.
        EXPECT_EQ(s.vValeur1, (std::vector<double>{1.2346, 1.2346, 1.2346}));
        EXPECT_EQ(s.vValeur3, (std::vector<double>{2, 4, 6})) << "a typed number is kept as the formation";
        EXPECT_EQ(s.vValeur4, (std::vector<double>{0.4, 0.4, 0.4})) << "the uniform alpha";
        EXPECT_EQ(s.vValeur5, (std::vector<double>{19.5, 19.5, 19.5}));
        EXPECT_EQ(s.vValeur6, (std::vector<double>{0.33, 0.33, 0.33}));
        // The uniform value typed again goes into every point; the alpha cells are grey and locked.
        e.UniformEdited("0,5");
        EXPECT_EQ(s.vValeur4, (std::vector<double>{0.5, 0.5, 0.5}));
        const SoundingEditor::Cell alpha = e.CellAt(0, 4);
        EXPECT_EQ(alpha.text, "0.5");
        EXPECT_FALSE(alpha.editable);
        EXPECT_EQ(e.CellAt(0, 7).text, "nf2");
        EXPECT_EQ(e.CellAt(0, 7).choices->size(), 7u);

        // Grid edits: the depth to 3 decimals, the other values as typed, no sorting.
        e.CellEdited(2, 1, "0.54567");
        e.CellEdited(0, 2, "1.23456");
        e.CellEdited(1, 7, "nf0");
        e.CellEdited(1, 7, "Marnes");
        // The edited depth 0.546 stays in the last row although it is now the smallest: rows keep
        // their place during grid edits. The unknown name "Marnes" also left the formation at the
        // 0 set by "nf0".
        EXPECT_EQ(s.vProfondeur, (std::vector<double>{1, 2, 0.546}));
        EXPECT_EQ(s.vValeur1[0], 1.23456);
        EXPECT_EQ(s.vValeur3[1], 0.0);
        e.Cancel();
    }
    EXPECT_EQ(WriteProjectFile(project), before);
    EXPECT_EQ(g_ConfigSortie.g_standard, 10) << "kept after Annuler";
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DeepSoundingTest, RigidInclusionRowsOfOverlappingRangesGoOnceAndAlphaZeroIsRefused)
{
    CTarvaneDoc document;
    CValPressio& s = Sounding(8);
    for (int i = 0; i < 6; ++i)
        s.AddPoint(i + 1.0, 1.0, 10.0, 0.0, 0.5, 18.0, 0.3, false);
    auto& pl = project.StockApprProba.vvTables[CStockApprProba::TAB_IR_PL];
    pl = {{0.1, 0.2, 0.3, 0.4, 0.5, 0.6}};
    SoundingEditor e = Editor("CDialValPressioIR", 10);
    // Rows 1 to 3 and 2 to 4 selected: rows 1, 2, 3 and 4 go, once each; 0 and 5 stay.
    e.DeleteRows({{1, 3}, {2, 4}, {9, 12}});
    // The points at depths 2 to 5 were rows 1 to 4. The range from 9 to 12 lies past the last row
    // and removed nothing.
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1, 6}));
    EXPECT_EQ(pl[0], (std::vector<double>{0.1, 0.6}));
    // This table was never filled by the test, yet it ends with one entry for each remaining
    // point, like the table of PL.
    EXPECT_EQ(project.StockApprProba.vvTables[CStockApprProba::TAB_IR_NU][0].size(), 2u);

    struct Case {
        bool uniform;
        const char* uniformValue;
        double pointAlpha;
        bool closes;
    };
    // With one alpha for all soils only the uniform value counts: "0" is refused although the
    // points hold 0.5, and "0,3" passes although a point holds 0. Otherwise every point needs an
    // alpha above zero. The refused cases must come first, because the modified mark checked after
    // each of them is not reset between cases.
    const Case cases[] = {{false, "0", 0.0, false}, {false, "0", -0.1, false}, {true, "0", 0.5, false},
                          {true, "0,3", 0.0, true},  {false, "0", 0.7, true}};
    for (const Case& c : cases) {
        // Only the second point changes; the first keeps a positive alpha, so a single bad point
        // must be enough to refuse the whole sounding.
        s.vValeur4[1] = c.pointAlpha;
        e.SetUniform(c.uniform);
        e.SetText(kUniformValue, c.uniformValue);
        messages.Clear();
        const SoundingEditor::Finished f = e.Finish();
        EXPECT_EQ(f.closed, c.closes) << c.uniform << " " << c.pointAlpha;
        if (!c.closes) {
            // Stops the test when the count is wrong, since the lines below read the first
            // message.
            ASSERT_EQ(messages.Shown().size(), 1u);
            EXPECT_EQ(messages.Shown()[0].textId, 37433);
            EXPECT_EQ(messages.Shown()[0].icon, platform::MessageIcon::Error);
            EXPECT_FALSE(document.IsModified());
        }
    }
    EXPECT_TRUE(document.IsModified());
}

} // namespace
