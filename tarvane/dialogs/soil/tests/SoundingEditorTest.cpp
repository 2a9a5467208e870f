// The sounding editor behind the sounding dialogs, driven as the forms drive it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/dialogs/soil/SoundingEditor.h"
#include "tarvane/dialogs/soil/ValTradCore.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/StockApprProba.h"

using namespace sounding_ids;

namespace {

// Drives the sounding editors without windows: a test builds an editor by dialog name on the
// fixture's project, sets field texts, calls the steps a form would call, then reads the project
// back. The editor writes points into the project as they are added, edited or imported; Cancel
// puts the earlier state back and Finish runs the closing checks. Editors opened in one test share
// the project, so a later one starts from what an earlier one left. Messages are recorded instead
// of shown and pile up until cleared. The last test does the same for ValTradCore, which stores
// its values on Finish.
class SoundingEditorTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, but tests that loop over cases stay in
    // one object and must repeat this reset themselves.
    void SetUp() override { project = CProjet(); }
    CValPressio& Sounding(int kind)
    {
        // Creates the first sounding of the kind on demand, so a test can fill it before any
        // editor exists. It hands out element 0 whatever the current sounding is, and the
        // reference points into the project's own list: growing that list while holding it could
        // leave it dangling.
        auto& soundings = project.DonneesGenerales.GetSoundings(kind);
        if (soundings.empty())
            soundings.emplace_back();
        return soundings[0];
    }
    // Reads the first list of a table, which is the one matching the sounding that Sounding()
    // returns. The index is unchecked, so the table must already hold a list.
    std::vector<double>& List(int table) { return project.StockApprProba.vvTables[static_cast<std::size_t>(table)][0]; }
    // The configuration pointer is dereferenced unchecked, so the name must be one
    // SoundingConfigFor knows.
    SoundingEditor Editor(const char* name) { return SoundingEditor(*SoundingConfigFor(name), project); }
    // Sets texts only; the point itself is stored by AddPoint. Fields left out keep what they
    // held, which lets a test retype just the one it varies.
    void Type(SoundingEditor& e, std::initializer_list<std::pair<int, const char*>> texts)
    {
        for (const auto& [control, text] : texts)
            e.SetText(control, text);
    }

    CProjet project;
    platform::RecordingUserMessages messages;
    // Declared after messages because it is built from it: members are constructed in this order
    // and destroyed in reverse, so the recorder outlives the scope.
    platform::ScopedUserMessages scope{messages};
};

TEST_F(SoundingEditorTest, PointEntryRoundsToFourDecimalsReadsCommasAndRefusesDuplicatesAndBadFields)
{
    SoundingEditor e = Editor("CDialValPressio");
    ASSERT_TRUE(e.UniformChecked()) << "a new sounding has one alpha for all soils";
    Type(e, {{kDepth, "2,5"}, {1003, "1.23456"}, {1004, "12"}, {kAlpha, "0.5"}});
    EXPECT_TRUE(e.AddPoint().done);
    // 1.23456 to 4 decimals: floor(12345.6 + 0.5) / 1e4 = 1.2346; alpha 0 while uniform.
    const CValPressio& s = Sounding(0);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.vProfondeur[0], 2.5);
    EXPECT_EQ(s.vValeur1[0], 1.2346);
    EXPECT_EQ(s.vValeur2[0], 12.0);
    EXPECT_EQ(s.vValeur3[0], 0.0);

    // The fields still hold the point just added, so a second press offers depth 2.5 again and is
    // refused with text 10100.
    EXPECT_FALSE(e.AddPoint().done);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10100});

    messages.Clear();
    // One comma reads as a decimal separator, as in "2,5" above; two make the text no number. The
    // depth is changed to 3 so that the duplicate check cannot be what refuses the point.
    Type(e, {{kDepth, "3"}, {1003, "1,2,3"}});
    const SoundingEditor::Step bad = e.AddPoint();
    EXPECT_FALSE(bad.done);
    EXPECT_EQ(bad.focus, 1003) << "the focus goes to the field that is not a number";
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{42300});
    EXPECT_EQ(Sounding(0).Count(), 1);
    EXPECT_EQ(List(0).size(), 1u) << "the coefficients of variation follow the point count";
}

TEST_F(SoundingEditorTest, EnterWalksTheFieldsAndAddsOnTheButton)
{
    SoundingEditor e = Editor("CDialValPressio");
    EXPECT_EQ(e.Enter(kDepth).focus, 1003);
    EXPECT_EQ(e.Enter(1003).focus, 1004);
    EXPECT_EQ(e.Enter(1004).focus, kAdd) << "alpha is skipped while one alpha holds for all soils";
    // The same field now leads elsewhere: from 1004 the walk goes to alpha, since each point has
    // its own alpha once the uniform one is off.
    e.SetUniform(false);
    EXPECT_EQ(e.Enter(1004).focus, kAlpha);
    EXPECT_EQ(e.Enter(kAlpha).focus, kAdd);
    EXPECT_EQ(e.Enter(kFinish).focus, 0);
    // On the button Enter does more than move: the step comes back done, with the focus on the
    // depth ready for the next point.
    const SoundingEditor::Step add = e.Enter(kAdd);
    EXPECT_TRUE(add.done);
    EXPECT_EQ(add.focus, kDepth);

    SoundingEditor p = Editor("CDialValPenetro");
    EXPECT_EQ(p.Enter(kDepth).focus, 1003);
    EXPECT_EQ(p.Enter(1003).focus, kRatioCombo);
    EXPECT_EQ(p.Enter(kRatioCombo).focus, kAdd);
}

TEST_F(SoundingEditorTest, ElevationsAreStoredAsDepthsBelowTheReferenceWhichShiftsTheDepths)
{
    SoundingEditor e = Editor("CDialValPressio");
    e.SetElevationMode(true);
    // The reference has to be known before a point is added, because the depth stored is reference
    // minus elevation.
    e.ReferenceEdited("100");
    Type(e, {{kDepth, "97"}, {1003, "1"}, {1004, "2"}});
    ASSERT_TRUE(e.AddPoint().done);
    EXPECT_EQ(Sounding(0).vProfondeur[0], 3.0); // 100 - 97
    EXPECT_EQ(e.CellAt(0, 1).text, "97");
    // A new reference moves the depths by the difference: the elevation typed stays 97.
    e.ReferenceEdited("101");
    EXPECT_EQ(Sounding(0).vProfondeur[0], 4.0);
    EXPECT_EQ(e.CellAt(0, 1).text, "97");
    e.ReferenceEdited("10x");
    EXPECT_EQ(project.DonneesGenerales.modeCote.GetReference(), 101.0) << "an unreadable reference is ignored";

    // The penetrometer keeps its depths: the elevations shown change.
    SoundingEditor p = Editor("CDialValPenetro");
    // The elevation mode of the first editor does not carry over to this dialog, but the reference
    // does: 101 is not entered again below and still gives the depth 101 - 98 = 3.
    EXPECT_FALSE(p.ElevationMode());
    p.SetElevationMode(true);
    Type(p, {{kDepth, "98"}, {1003, "5"}});
    ASSERT_TRUE(p.AddPoint().done);
    EXPECT_EQ(Sounding(1).vProfondeur[0], 3.0); // 101 - 98
    // Here the stored depth of 3 is the fixed part, so the cell moves from 98 to 102 - 3 = 99. In
    // the pressuremeter editor above, the elevation stayed and the depth moved.
    p.ReferenceEdited("102");
    EXPECT_EQ(Sounding(1).vProfondeur[0], 3.0);
    EXPECT_EQ(p.CellAt(0, 1).text, "99");
}

TEST_F(SoundingEditorTest, CoefficientsOfVariationStayWithTheirPointsThroughSortsDeletionsAndCancel)
{
    CValPressio& s = Sounding(0);
    // The first value equals the depth and the second is ten times it, so after a sort each value
    // still tells which point it came from.
    for (double d : {1.0, 2.0, 3.0})
        s.AddPoint3(d, d, 10 * d, 0.5);
    // Set before the editor is built, so that Cancel has these lists to return to. The digit
    // before the point names the table and the decimal names the point: 1.2 is table 1, second
    // point.
    project.StockApprProba.vvTables[0] = {{0.1, 0.2, 0.3}};
    project.StockApprProba.vvTables[1] = {{1.1, 1.2, 1.3}};
    project.StockApprProba.vvTables[2] = {{2.1, 2.2, 2.3}};
    SoundingEditor e = Editor("CDialValPressio");

    // Column 1 is the depth. Depth 1 becomes 2.5, so the order is 2, 2.5, 3 and the coefficient
    // 0.1 has to move to second place with its point.
    e.CellEdited(0, 1, "2,5"); // the point at 1 m goes below the one at 2 m
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{2.0, 2.5, 3.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{2.0, 1.0, 3.0}));
    EXPECT_EQ(List(0), (std::vector<double>{0.2, 0.1, 0.3}));
    EXPECT_EQ(List(2), (std::vector<double>{2.2, 2.1, 2.3}));
    e.CellEdited(1, 2, "abc");
    EXPECT_EQ(s.vValeur1[1], 1.0) << "an unreadable cell keeps its value";
    // Column 2 is the first value. 1.23456 becomes 1.235 here, whereas the entry fields would keep
    // 1.2346.
    e.CellEdited(1, 2, "1,23456");
    EXPECT_EQ(s.vValeur1[1], 1.235) << "cells are stored to 3 decimals";

    // Row 1 is now the point at 2.5 m, the former first point, so 1.1 goes and 1.2 and 1.3 remain.
    e.DeleteRow(1);
    EXPECT_EQ(List(1), (std::vector<double>{1.2, 1.3}));
    Type(e, {{kDepth, "1"}, {1003, "1"}, {1004, "1"}});
    ASSERT_TRUE(e.AddPoint().done);
    // Depth 1 sorts ahead of 2 and 3, so the new zero coefficient is inserted at the front.
    // Appending it would have shifted every coefficient to the wrong point.
    EXPECT_EQ(List(0), (std::vector<double>{0.0, 0.2, 0.3})) << "the new point's entry where the point went";

    // Undoes the edits, the deletion and the addition together, back to the state the editor was
    // opened on. The sounding is restored in place, so the reference s stays usable.
    e.Cancel();
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(List(0), (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(List(1), (std::vector<double>{1.1, 1.2, 1.3}));
}

TEST_F(SoundingEditorTest, FootingCoefficientsAreOneListThatFollowsTheCurrentSounding)
{
    // The project file keeps one list of coefficients for the footing soundings: the current one's,
    // even when it is the second sounding.
    auto& soundings = project.DonneesGenerales.GetSoundings(kSoundingPressioFooting);
    // The two soundings differ in length, one point against two, so a list that followed the wrong
    // one would show in its size.
    soundings.assign(2, CValPressio());
    soundings[0].AddPoint3(1.0, 1.0, 10.0, 0.5);
    for (double d : {1.0, 2.0})
        soundings[1].AddPoint3(d, d, 10 * d, 0.5);
    // Both indices name the second sounding: the project's current one and the one the coefficient
    // lists belong to.
    project.currentSounding[kSoundingPressioFooting] = 1;
    project.StockApprProba.nIndiceSondage = 1;
    project.StockApprProba.vvTables[0] = {{0.1, 0.2}};
    SoundingEditor e = Editor("CDialValPressio");
    Type(e, {{kDepth, "3"}, {1003, "3"}, {1004, "30"}});
    ASSERT_TRUE(e.AddPoint().done);
    EXPECT_EQ(soundings[1].Count(), 3);
    // Still a single list, although there are two soundings; it grew from two entries to three
    // with the second one.
    ASSERT_EQ(project.StockApprProba.vvTables[0].size(), 1u);
    EXPECT_EQ(List(0), (std::vector<double>{0.1, 0.2, 0.0}));
}

TEST_F(SoundingEditorTest, CancelLeavesTheSavedProjectByteIdenticalAndFinishMarksItModified)
{
    // The editor is never handed this document, yet Finish sets its modified flag, so it has to be
    // alive while the editor works.
    CTarvaneDoc document;
    CValPressio& s = Sounding(0);
    s.AddPoint3(1.0, 0.5, 5.0, 0.5);
    s.AddPoint3(4.0, 1.5, 15.0, 0.5);
    project.DonneesGenerales.bCoucheMolle = true;
    project.DonneesGenerales.dProfHautCoucheMolle = 1.5;
    project.DonneesGenerales.dProfBasCoucheMolle = 2.5;
    // Comparing the whole written project catches any saved field that Cancel forgets, such as the
    // soft layer, the reference or the uniform setting, without naming each one.
    const std::string before = WriteProjectFile(project);
    {
        // Each kind of change is made before the one Cancel, ending with an import that replaces
        // the points, so the restore cannot rely on undoing a single step.
        SoundingEditor e = Editor("CDialValPressio");
        Type(e, {{kDepth, "2"}, {1003, "1"}, {1004, "9"}});
        e.AddPoint();
        e.DeleteRow(0);
        e.SetUniform(false);
        e.SetElevationMode(true);
        e.ReferenceEdited("50");
        e.SoftLayerEdited(kSoftTop, "48");
        e.Import({{"1", "2", "3", "4"}});
        e.Cancel();
    }
    EXPECT_EQ(WriteProjectFile(project), before);
    EXPECT_FALSE(document.IsModified());

    // The counterpart of the block above: the same point, finished instead of cancelled, must
    // change the written bytes. Without it the comparison could pass on an editor that stores
    // nothing.
    SoundingEditor e = Editor("CDialValPressio");
    Type(e, {{kDepth, "2"}, {1003, "1"}, {1004, "9"}});
    ASSERT_TRUE(e.AddPoint().done);
    EXPECT_TRUE(e.Finish().closed);
    EXPECT_TRUE(document.IsModified());
    EXPECT_NE(WriteProjectFile(project), before);
}

TEST_F(SoundingEditorTest, FinishChecksDuplicatesAndTheSoftLayer)
{
    struct Case {
        std::vector<double> depths;
        const char *top, *bottom;
        std::vector<int> messages;
        bool closed;
        const char* why;
    };
    // Text 37273 is for equal limits, 37274 for reversed ones or for limits outside the points.
    // The 2 and 2 case lies within depths 1 to 3, so equality alone refuses it; 1 and 5 is in
    // order, but 5 exceeds the last depth 3.
    const Case cases[] = {
        {{1, 2, 3}, "1.5", "2,5", {}, true, "a layer inside the sounding"},
        {{1, 2, 3}, "2", "2", {37273}, false, "top equal to bottom"},
        {{1, 2, 3}, "2.5", "1.5", {37274}, false, "top below bottom"},
        {{1, 2, 3}, "1", "5", {37274}, false, "bottom below the last point"},
        {{}, "1", "2", {37274}, false, "no point: no depth range to hold the layer"},
    };
    for (const Case& c : cases) {
        project = CProjet();
        messages.Clear();
        for (double d : c.depths)
            Sounding(0).AddPoint3(d, 1, 1, 1);
        SoundingEditor e = Editor("CDialValPressio");
        // The layer has to be switched on before its limits are typed, as each case expects Finish
        // to check them.
        e.SetSoftLayer(true);
        Type(e, {{kSoftTop, c.top}, {kSoftBottom, c.bottom}});
        EXPECT_EQ(e.Finish().closed, c.closed) << c.why;
        EXPECT_EQ(messages.ShownIds(), c.messages) << c.why;
    }
    project = CProjet();
    messages.Clear();
    Sounding(0).AddPoint3(1, 1, 1, 1);
    Sounding(0).AddPoint3(2, 1, 1, 1);
    SoundingEditor e = Editor("CDialValPressio");
    // A cell edit may create a duplicate: depth 2 becomes 1 beside the other 1 without a message,
    // and Finish then refuses to close with text 10150.
    e.CellEdited(1, 1, "1");
    EXPECT_FALSE(e.Finish().closed);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10150});
}

TEST_F(SoundingEditorTest, ImportSkipsRowsWithoutADepthAndConvertsElevations)
{
    SoundingEditor e = Editor("CDialValPressio");
    e.SetUniform(false); // each point its own alpha, as read
    const std::vector<std::vector<std::string>> rows{
        {"1,5", "0,8", "10", "0.5"}, {"", "1", "2", "3"}, {"argile", "1", "1", "1"},
        {"0", "0.3", "3", "0.33333"}, {"1.5", "9", "9", "9"}, {"2", "", " ", "1,25"}};
    // Import returns the number of rows left out, not the number stored: six rows minus the depths
    // 1.5, 0 and 2 leave 3.
    EXPECT_EQ(e.Import(rows), 3) << "the blank and the text rows, and the second depth 1.5";
    const CValPressio& s = Sounding(0);
    // Depth 0 stays a point; the duplicate 1.5 is dropped; empty values read 0.
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{0.0, 1.5, 2.0}));
    // The 0.8 at depth 1.5 shows that the first row of a duplicate pair is kept; the later one
    // would have given 9.
    EXPECT_EQ(s.vValeur1, (std::vector<double>{0.3, 0.8, 0.0}));
    EXPECT_EQ(s.vValeur3, (std::vector<double>{0.3333, 0.5, 1.25}));
    EXPECT_EQ(List(0).size(), 3u);

    e.SetElevationMode(true);
    e.ReferenceEdited("100");
    // The title of the first column follows the elevation mode, and so does the meaning of its
    // cells in the import below.
    EXPECT_EQ(e.ImportTitles()[0], GetText(37237));
    e.Import({{"95", "1", "1", "1"}});
    // A single depth remains: an import replaces the points already there instead of adding to
    // them.
    EXPECT_EQ(Sounding(0).vProfondeur, std::vector<double>{5.0}) << "an elevation of 95 m is a depth of 5 m";

    // The dynamic penetrometer titles its first column as a depth: it stays one.
    SoundingEditor d = Editor("CDialValPeneDyn");
    d.SetElevationMode(true);
    EXPECT_EQ(d.ImportTitles()[0], GetText(109));
    d.Import({{"95", "3"}});
    // The elevation mode is on and the reference is 100, yet 95 is stored as read and not as 100 -
    // 95 = 5.
    EXPECT_EQ(Sounding(2).vProfondeur, std::vector<double>{95.0});
}

// A value cell is a number only when the whole cell is one: the leading part of a half-number is
// not the value the file holds, and its row is refused (counted with the skipped rows) rather than
// stored with it.
TEST_F(SoundingEditorTest, ImportRefusesARowWhoseValueIsOnlyPartlyANumber)
{
    SoundingEditor e = Editor("CDialValPressio");
    e.SetUniform(false);
    for (const char* half : {"1.0x", "1..1", "1e", "1e+", "+-1", "19x", "21 5", "0x10", "1.5d0", "nan", "x"}) {
        // The good row at depth 2 follows the bad one, so a refused row must not end the import.
        // As each import replaces the last, every pass ends with the same single point.
        const std::vector<std::vector<std::string>> rows{{"1", half, "10", "0.5"}, {"2", "1,5", "12", "0.5"}};
        EXPECT_EQ(e.Import(rows), 1) << half;
        EXPECT_EQ(Sounding(0).vProfondeur, std::vector<double>{2.0}) << half;
        EXPECT_EQ(Sounding(0).vValeur1, std::vector<double>{1.5}) << half;
    }
    // Whole numbers in the forms a spreadsheet writes them are read.
    e.Import({{"1", " 2.5e-1 ", "+3", "-0,5"}});
    // Surrounding blanks, an exponent, a leading sign and a decimal comma are all accepted: "
    // 2.5e-1 " is 0.25 and "-0,5" is -0.5.
    EXPECT_EQ(Sounding(0).vValeur1, std::vector<double>{0.25});
    EXPECT_EQ(Sounding(0).vValeur2, std::vector<double>{3.0});
    EXPECT_EQ(Sounding(0).vValeur3, std::vector<double>{-0.5});
    EXPECT_EQ(e.ImportNumberFields(), std::vector<bool>(e.ImportTitles().size(), true));
}

TEST_F(SoundingEditorTest, WithOneAlphaForAllSoilsImportedAndTypedPointsShowAndStoreTheSameAlpha)
{
    // The footing, stone-column and pile-group soundings: alpha 0.5 for all soils, then an import
    // whose alpha column says 0.67 and a point typed with alpha 0.8 in its (disabled) field. Every
    // row shows 0.5; every point stores 0, the alpha of a point while one holds for all.
    struct Case {
        const char* dialog;
        int kind;
        std::vector<std::string> imported; // depth, ..., alpha in the dialog's import order
        int alphaColumn;                   // the list column that shows alpha
    };
    const Case cases[] = {
        {"CDialValPressio", 0, {"1", "0,8", "12", "0,67"}, 4},
        {"CDialValPressioCB", 7, {"1", "0,8", "12", "0,67", "19", "1"}, 4},
        {"CDialValPressioGroupePieux", 10, {"1", "0,8", "0,3", "12", "0,67"}, 5}, // depth, Pl, Pf, E, alpha
    };
    for (const Case& c : cases) {
        project = CProjet();
        SoundingEditor e = Editor(c.dialog);
        e.SetUniform(true);
        // The uniform alpha is kept once, in dValeurUniforme, and shown in every row; that is why
        // the points themselves can store 0.
        e.UniformEdited("0,5");
        // Nothing is skipped: the 0.67 in the alpha column is a valid number, it just does not
        // become the alpha of the point.
        EXPECT_EQ(e.Import({c.imported}), 0) << c.dialog;
        Type(e, {{kDepth, "2"}, {1003, "1"}, {1004, "10"}, {1005, "0.4"}, {kAlpha, "0.8"}});
        e.SetText(kFormationCombo, "1"); // a formation typed as its number
        ASSERT_TRUE(e.AddPoint().done) << c.dialog;
        const CValPressio& s = Sounding(c.kind);
        ASSERT_EQ(s.Count(), 2) << c.dialog;
        for (int row = 0; row < 2; ++row) {
            // The text comes from the uniform alpha and not from the point, whose own value is
            // checked to be 0 on the next line.
            EXPECT_EQ(e.CellAt(row, c.alphaColumn).text, "0.5") << c.dialog << " row " << row;
            EXPECT_EQ(s.vValeur3[static_cast<std::size_t>(row)], 0.0) << c.dialog << " row " << row;
        }
        EXPECT_TRUE(s.bValeurUniforme) << c.dialog;
        EXPECT_EQ(s.dValeurUniforme, 0.5) << c.dialog;
    }
}

TEST_F(SoundingEditorTest, PenetrometerRatioIsAClassOrATypedRatioStoredNegated)
{
    SoundingEditor e = Editor("CDialValPenetro");
    struct Case {
        const char* depth;
        const char* combo;
        double code;
    };
    // The sign keeps the two kinds of entry apart in one value: a class from the list is stored as
    // its code, 0 or 1 here, and a typed ratio as its negative, so "4" gives -4.
    const Case cases[] = {{"1", "Limons (3)", 1.0}, {"2", "4", -4.0}, {"3", "2,5", -2.5}, {"4", "Sables (2)", 0.0}};
    for (const Case& c : cases) {
        Type(e, {{kDepth, c.depth}, {1003, "5"}, {kRatioCombo, c.combo}});
        ASSERT_TRUE(e.AddPoint().done) << c.combo;
    }
    const CValPressio& s = Sounding(1);
    EXPECT_EQ(s.vValeur2, (std::vector<double>{1.0, -4.0, -2.5, 0.0}));
    // Code 1 is shown as the class text, while -4 is shown as the ratio 4 without its sign.
    EXPECT_EQ(e.CellAt(0, 3).text, GetText(2452));
    EXPECT_EQ(e.CellAt(1, 3).text, "4");
    for (const char* notARatio : {"abc", "inf", "0x10", "1e999"}) {
        messages.Clear();
        // Depth 5 is new and field 1003 still holds "5", so the ratio is the one reason for the
        // refusal.
        Type(e, {{kDepth, "5"}, {kRatioCombo, notARatio}});
        EXPECT_FALSE(e.AddPoint().done) << notARatio;
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{10112}) << notARatio;
    }
    messages.Clear();
    // A class cell edited as it stands is a typed ratio of 2, not the class code 0.
    e.CellEdited(3, 3, "Sables (2)");
    EXPECT_EQ(s.vValeur2[3], -2.0);
    // Imported ratios follow the rule for typed ones: "4,5" is stored as -4.5.
    e.Import({{"1", "3", "4,5"}});
    EXPECT_EQ(s.vValeur2, std::vector<double>{-4.5});

    Type(e, {{kYears, "12,5"}});
    ASSERT_TRUE(e.Finish().closed);
    // The years go into dValeurUniforme, the same member that holds the uniform alpha in the
    // pressuremeter dialogs, so its meaning depends on the kind of sounding.
    EXPECT_EQ(s.dValeurUniforme, 12.5);
}

TEST_F(SoundingEditorTest, DynamicPenetrometerSpreadsItsUnitWeightAndCancelKeepsItWithoutPoints)
{
    Sounding(2).vValeur3 = {17.5}; // a sounding without points keeps its unit weight alone
    {
        SoundingEditor e = Editor("CDialValPeneDyn");
        EXPECT_EQ(e.Text(kUnitWeight), "17.5");
        Type(e, {{kDepth, "1"}, {1003, "4"}, {kUnitWeight, "18"}});
        ASSERT_TRUE(e.AddPoint().done);
        // One entry for one point: the 18 typed replaces the 17.5 that stood there alone instead
        // of following it.
        EXPECT_EQ(Sounding(2).vValeur3, std::vector<double>{18.0});
        e.Cancel();
    }
    EXPECT_EQ(Sounding(2).vValeur3, std::vector<double>{17.5});
    // Count() is 0 although vValeur3 holds an entry, so the size of that list must not be taken
    // for the number of points.
    EXPECT_EQ(Sounding(2).Count(), 0);

    SoundingEditor e = Editor("CDialValPeneDyn");
    Type(e, {{kDepth, "1"}, {1003, "4"}, {kUnitWeight, "18"}});
    ASSERT_TRUE(e.AddPoint().done);
    // Appending from the list copies the last point one metre deeper, here from 1 to 2.
    ASSERT_TRUE(e.AppendFromList());
    Type(e, {{kUnitWeight, "19"}, {kYears, "3"}});
    ASSERT_TRUE(e.Finish().closed);
    EXPECT_EQ(Sounding(2).vProfondeur, (std::vector<double>{1.0, 2.0}));
    // Both points were added while the field said 18; Finish writes the 19 typed afterwards to all
    // of them, as one unit weight holds for the whole sounding.
    EXPECT_EQ(Sounding(2).vValeur3, (std::vector<double>{19.0, 19.0}));
    EXPECT_EQ(Sounding(2).dValeurUniforme, 3.0);
}

TEST_F(SoundingEditorTest, StoneColumnPointsCarryGammaAndRemAndTheListCopiesThemOneMetreDeeper)
{
    SoundingEditor e = Editor("CDialValPressioCB");
    EXPECT_EQ(e.Text(1152), "1");
    // With one alpha for all soils the points would store 0, so it is switched off to let 0.33
    // count.
    e.SetUniform(false);
    Type(e, {{kDepth, "2"}, {1003, "1.1"}, {1004, "11"}, {kAlpha, "0.33"}, {1151, "19"}});
    ASSERT_TRUE(e.AddPoint().done);
    ASSERT_TRUE(e.AppendFromList());
    const CValPressio& s = Sounding(7);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{2.0, 3.0}));
    EXPECT_EQ(s.vValeur4, (std::vector<double>{19.0, 19.0}));
    EXPECT_EQ(s.vValeur5, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(s.vValeur6, (std::vector<double>{1.0, 1.0}));
    // vValeurs3 is kept apart from the numbered tables and has to grow with the points as they do.
    EXPECT_EQ(project.StockApprProba.vValeurs3.size(), 2u);
    // Cell edits do not sort here: "Terminer" does, before it looks for equal depths.
    e.CellEdited(1, 1, "1");
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{2.0, 1.0}));
    ASSERT_TRUE(e.Finish().closed);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 2.0}));
}

TEST_F(SoundingEditorTest, StoneColumnPointEntryStoresItsSixValuesInTheirColumns)
{
    // "--->" stores (depth, Pl, E, alpha, gamma, 0, Rem), each to 4 decimals; alpha is 0 while one
    // alpha holds for all soils. 0.123456 to 4 decimals: floor(1234.56 + 0.5) / 1e4 = 0.1235.
    SoundingEditor e = Editor("CDialValPressioCB");
    ASSERT_TRUE(e.UniformChecked());
    Type(e, {{kDepth, "2"}, {1003, "1,1"}, {1004, "11"}, {kAlpha, "0.33"}, {1151, "19.5"}, {1152, "1.3"}});
    ASSERT_TRUE(e.AddPoint().done);
    // Switching between the two points shows that the mode counts at the moment of adding: the
    // first keeps alpha 0 and the second stores its own.
    e.SetUniform(false);
    Type(e, {{kDepth, "3"}, {1003, "1.2"}, {1004, "12"}, {kAlpha, "0,123456"}, {1151, "20"}, {1152, "1.4"}});
    ASSERT_TRUE(e.AddPoint().done);
    const CValPressio& s = Sounding(7);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{2.0, 3.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{1.1, 1.2}));
    EXPECT_EQ(s.vValeur2, (std::vector<double>{11.0, 12.0}));
    EXPECT_EQ(s.vValeur3, (std::vector<double>{0.0, 0.1235})) << "no alpha of its own while one alpha holds";
    EXPECT_EQ(s.vValeur4, (std::vector<double>{19.5, 20.0}));
    EXPECT_EQ(s.vValeur5, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(s.vValeur6, (std::vector<double>{1.3, 1.4}));
    // Four coefficient lists of the sounding and the stone columns' own list follow the points.
    for (int table : {CStockApprProba::TAB_COLBAL_PL, CStockApprProba::TAB_COLBAL_E, CStockApprProba::TAB_COLBAL_ALPHA,
                      CStockApprProba::TAB_COLBAL_REM})
        EXPECT_EQ(List(table).size(), 2u) << table;
    EXPECT_EQ(project.StockApprProba.vValeurs3.size(), 2u);
}

TEST_F(SoundingEditorTest, StoneColumnEnterWalksDepthPlEAlphaGammaRem)
{
    SoundingEditor e = Editor("CDialValPressioCB");
    e.SetUniform(false);
    // Each pair is the field left and the field that must get the focus next.
    const std::pair<int, int> walk[] = {{kDepth, 1003}, {1003, 1004}, {1004, kAlpha}, {kAlpha, 1151}, {1151, 1152}, {1152, kAdd}};
    for (const auto& [from, to] : walk)
        EXPECT_EQ(e.Enter(from).focus, to) << "from " << from;
    e.SetUniform(true);
    EXPECT_EQ(e.Enter(1004).focus, 1151) << "alpha skipped while one alpha holds for all soils";
    EXPECT_EQ(e.Enter(1151).focus, 1152);
}

TEST_F(SoundingEditorTest, EmptyFieldsOnTheArrowAreRefusedButAlphaWhichCountsZero)
{
    struct Case {
        int emptied;
        bool added;
    };
    const Case cases[] = {{kDepth, false}, {1003, false}, {1004, false}, {1151, false}, {1152, false}, {kAlpha, true}};
    for (const Case& c : cases) {
        project = CProjet();
        messages.Clear();
        SoundingEditor e = Editor("CDialValPressioCB");
        e.SetUniform(false);
        Type(e, {{kDepth, "2"}, {1003, "1"}, {1004, "10"}, {kAlpha, "0.5"}, {1151, "19"}, {1152, "1.2"}});
        // A single blank, not an empty string, so a field of spaces has to count as empty too.
        e.SetText(c.emptied, " ");
        const SoundingEditor::Step step = e.AddPoint();
        EXPECT_EQ(step.done, c.added) << c.emptied;
        if (c.added) {
            EXPECT_EQ(Sounding(7).vValeur3, std::vector<double>{0.0});
            EXPECT_TRUE(messages.ShownIds().empty());
        } else {
            // The focus returns to the emptied field, and nothing is stored for the point.
            EXPECT_EQ(step.focus, c.emptied);
            EXPECT_EQ(messages.ShownIds(), std::vector<int>{controls::kNotANumberText}) << c.emptied;
            EXPECT_EQ(Sounding(7).Count(), 0) << c.emptied;
        }
    }
    // An empty uniform alpha counts 0 as well; "Terminer" fills every empty field of the point.
    project = CProjet();
    messages.Clear();
    SoundingEditor e = Editor("CDialValPressioCB");
    // The uniform setting is left on here, so the empty uniform value is the one in use when the
    // point is added.
    Type(e, {{kDepth, "2"}, {1003, "1"}, {1004, "10"}, {1151, "19"}, {1152, "1.2"}, {kUniformValue, ""}});
    ASSERT_TRUE(e.AddPoint().done);
    for (int control : {kDepth, 1003, 1004, kAlpha, 1151, 1152, kUniformValue})
        e.SetText(control, "");
    // Finish accepts the same empty fields that the arrow refuses, so a user who has added the
    // last point can close without retyping anything.
    EXPECT_TRUE(e.Finish().closed);
    EXPECT_TRUE(messages.ShownIds().empty());
    EXPECT_EQ(Sounding(7).dValeurUniforme, 0.0);
}

TEST_F(SoundingEditorTest, EmptyFieldsOfTheWholeSoundingCountZeroOnlyForTheYears)
{
    // The years of the penetrometers and the SPT count 0 when empty; the unit weight does not, on
    // the arrow nor on "Terminer", where the point's own empty fields count 0.
    struct Case {
        const char* config;
        int emptied;
        bool finishing;
        bool read;
    };
    // The pairs on one control show the difference: an empty 1003 passes on "Terminer" and fails
    // on the arrow, while an empty unit weight fails on both.
    const Case cases[] = {
        {"CDialValPenetro", kYears, false, true},    {"CDialValSPT", kYears, false, true},
        {"CDialValPeneDyn", kYears, true, true},     {"CDialValPeneDyn", kUnitWeight, false, false},
        {"CDialValPeneDyn", kUnitWeight, true, false}, {"CDialValPeneDyn", 1003, true, true},
        {"CDialValPeneDyn", 1003, false, false},
    };
    for (const Case& c : cases) {
        project = CProjet();
        messages.Clear();
        SoundingEditor e = Editor(c.config);
        Type(e, {{kDepth, "2"}, {1003, "5"}, {kUnitWeight, "18"}, {kYears, "3"}});
        e.SetText(c.emptied, "");
        // Both steps answer the same question, whether the fields could be read, through different
        // members: closed for Finish and done for AddPoint.
        const bool read = c.finishing ? e.Finish().closed : e.AddPoint().done;
        EXPECT_EQ(read, c.read) << c.config << " " << c.emptied << (c.finishing ? " on Terminer" : " on the arrow");
        EXPECT_EQ(messages.ShownIds(), c.read ? std::vector<int>{} : std::vector<int>{controls::kNotANumberText})
            << c.config << " " << c.emptied;
    }
}

TEST_F(SoundingEditorTest, StoneColumnListCopiesTheLastPointButNotItsColumnDiameter)
{
    // Value 5 holds the column diameter by depth, edited by the stone-column windows.
    Sounding(7).bValeurUniforme = false;
    // The arguments are the depth followed by values 1 to 6, so 0.8 is the column diameter in
    // value 5 and 1.25 the Rem in value 6.
    Sounding(7).AddPoint(4.0, 1.5, 15.0, 0.5, 19.0, 0.8, 1.25, false);
    SoundingEditor e = Editor("CDialValPressioCB");
    ASSERT_TRUE(e.AppendFromList());
    const CValPressio& s = Sounding(7);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{4.0, 5.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{1.5, 1.5}));
    EXPECT_EQ(s.vValeur2, (std::vector<double>{15.0, 15.0}));
    EXPECT_EQ(s.vValeur3, (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(s.vValeur4, (std::vector<double>{19.0, 19.0}));
    // The copied point starts with 0 here, while its other values repeat those of the point above
    // it.
    EXPECT_EQ(s.vValeur5, (std::vector<double>{0.8, 0.0}));
    EXPECT_EQ(s.vValeur6, (std::vector<double>{1.25, 1.25}));
    // The list's gamma and Rem columns (5 and 6) edit values 4 and 6, to 3 decimals.
    e.CellEdited(1, 5, "20,12345");
    e.CellEdited(1, 6, "1,23456");
    EXPECT_EQ(s.vValeur4, (std::vector<double>{19.0, 20.123}));
    EXPECT_EQ(s.vValeur5, (std::vector<double>{0.8, 0.0}));
    EXPECT_EQ(s.vValeur6, (std::vector<double>{1.25, 1.235}));
}

TEST_F(SoundingEditorTest, StoneColumnReferenceKeepsTheDepthsAndIsStoredUnrounded)
{
    Sounding(7).AddPoint(3.0, 1.0, 10.0, 0.5, 19.0, 0.0, 1.0, false);
    SoundingEditor e = Editor("CDialValPressioCB");
    e.SetElevationMode(true);
    e.ReferenceEdited("100,123456");
    EXPECT_EQ(Sounding(7).vProfondeur, std::vector<double>{3.0}) << "the depths stay, the elevations shown follow";
    // The reference keeps all its decimals, unlike the values of a point, which are cut to four on
    // entry.
    EXPECT_EQ(project.DonneesGenerales.modeCote.GetReference(), 100.123456);
    EXPECT_EQ(e.CellAt(0, 1).text, "97.1235"); // "%g" of 100.123456 - 3
    ASSERT_TRUE(e.Finish().closed);
    EXPECT_EQ(project.DonneesGenerales.modeCote.GetReference(), 100.123456) << "never rounded by this window";
}

TEST_F(SoundingEditorTest, StoneColumnImportStoresSixCellsAndSkipsRowsWithValuesThatAreNotNumbers)
{
    // The column diameters go with the points the import replaces.
    Sounding(7).AddPoint(9.0, 1.0, 10.0, 0.5, 19.0, 0.8, 1.0, false);
    SoundingEditor e = Editor("CDialValPressioCB");
    e.SetUniform(false); // each point its own alpha, as read
    const std::vector<std::vector<std::string>> rows{
        {"2,5", "1,2", "12", "0,123456", "19", "1,3"},
        {"3", "inf", "12", "0.5", "19", "1"},
        {"4", "1", "1e999", "0.5", "19", "1"},
        {"5", "1", "12", "0.5", "0x10", "1"},
        {"6", "1", "12", "0.5", "19", "nan"},
        {"7", "-1,#INF", "12", "0.5", "19", "1"},
        {"1", "0,8", "8", "", "18", "1,1"},
        {"8", "1", "8 MPa", "0.5", "19", "1"},
        {"inf", "1", "1", "1", "1", "1"},
    };
    // Nine rows are read and two are stored, at 2.5 and 1. The others fail on a single cell each,
    // except the last, whose depth itself is infinite.
    EXPECT_EQ(e.Import(rows), 7);
    // Each good row: depth, Pl, E, alpha, gamma, 0, Rem, to 4 decimals, sorted by depth; an empty cell
    // reads 0; "8 MPa" is no number as a whole, and its row is left out.
    const CValPressio& s = Sounding(7);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 2.5}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{0.8, 1.2}));
    EXPECT_EQ(s.vValeur2, (std::vector<double>{8.0, 12.0}));
    EXPECT_EQ(s.vValeur3, (std::vector<double>{0.0, 0.1235}));
    EXPECT_EQ(s.vValeur4, (std::vector<double>{18.0, 19.0}));
    EXPECT_EQ(s.vValeur5, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(s.vValeur6, (std::vector<double>{1.1, 1.3}));
    for (const std::vector<double>& v : {s.vValeur1, s.vValeur2, s.vValeur3, s.vValeur4, s.vValeur6})
        for (double x : v)
            EXPECT_TRUE(std::isfinite(x));
    EXPECT_EQ(project.StockApprProba.vValeurs3.size(), 2u);
}

TEST_F(SoundingEditorTest, EveryImportSkipsRowsWithAValueThatIsNotAFiniteNumber)
{
    // One good row and one row whose value cell is not a finite decimal number, per sounding kind.
    struct Case {
        const char* config;
        int kind;
        std::vector<std::string> good, bad;
    };
    const Case cases[] = {
        {"CDialValPressio", 0, {"1", "1.5", "15", "0.5"}, {"2", "1", "inf", "0.5"}},
        {"CDialValPenetro", 1, {"1", "5", "4"}, {"2", "5", "nan"}},
        {"CDialValPeneDyn", 2, {"1", "5"}, {"2", "1e400"}},
        {"CDialValSPT", 3, {"1", "12"}, {"2", "0x10"}},
    };
    for (const Case& c : cases) {
        project = CProjet();
        SoundingEditor e = Editor(c.config);
        // The bad row stands both before and after the good one, so it must neither stop the
        // import nor slip in at the end, and it is counted each time.
        EXPECT_EQ(e.Import({c.bad, c.good, c.bad}), 2) << c.config;
        EXPECT_EQ(Sounding(c.kind).vProfondeur, std::vector<double>{1.0}) << c.config;
        EXPECT_TRUE(std::isfinite(Sounding(c.kind).vValeur1[0])) << c.config;
    }
}

TEST_F(SoundingEditorTest, DeleteAllClearsTheSoundingWithItsName)
{
    CValPressio& s = Sounding(7);
    s.sNom = "SP 3";
    // The uniform setting and its value are moved off their defaults so that the checks after the
    // deletion can tell a reset from a value left alone.
    s.bValeurUniforme = false;
    s.dValeurUniforme = 0.5;
    s.AddPoint(2.0, 1.0, 10.0, 0.5, 19.0, 0.8, 1.0, false);
    SoundingEditor e = Editor("CDialValPressioCB");
    // The answer must be queued before DeleteAll, which asks its question during the call.
    messages.QueueAnswer(platform::MessageAnswer::Yes);
    e.DeleteAll();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.sNom, "");
    // Back to the state of a new sounding: one alpha for all soils, with the value 0.
    EXPECT_TRUE(s.bValeurUniforme);
    EXPECT_EQ(s.dValeurUniforme, 0.0);
    EXPECT_TRUE(project.StockApprProba.vValeurs3.empty());
    e.Cancel();
    EXPECT_EQ(s.sNom, "SP 3") << "\"Annuler\" brings it back with the points";
    EXPECT_EQ(s.Count(), 1);
}

TEST_F(SoundingEditorTest, SptStoresBlowCountsAndDeleteAllAsksFirst)
{
    SoundingEditor e = Editor("CDialValSPT");
    Type(e, {{kDepth, "1"}, {1003, "12.5"}});
    ASSERT_TRUE(e.AddPoint().done);
    EXPECT_EQ(Sounding(3).vValeur1, std::vector<double>{12.5});
    // "No" comes first so that the same point can prove the refusal and then be deleted by the
    // "Yes".
    messages.QueueAnswer(platform::MessageAnswer::No);
    e.DeleteAll();
    EXPECT_EQ(Sounding(3).Count(), 1);
    messages.QueueAnswer(platform::MessageAnswer::Yes);
    e.DeleteAll();
    EXPECT_EQ(Sounding(3).Count(), 0);
    EXPECT_EQ(List(5).size(), 0u);
    // The question was put both times, the refused one included.
    EXPECT_EQ(messages.ShownIds(), (std::vector<int>{10101, 10101}));
}

TEST_F(SoundingEditorTest, CPhiValuesAreOnePointAtDepthZero)
{
    CTarvaneDoc document;
    // Makes the fixture's project the current one for the length of the test.
    ScopedCurrentProject current(project);
    // Starts with three points so that the single point at the end must come from replacing them,
    // not from filling an empty sounding.
    for (double d : {1.0, 2.0, 3.0})
        Sounding(4).AddPoint3(d, 5, 25, 0);
    ValTradCore core(project);
    EXPECT_EQ(core.Text(ValTradCore::kCohesion), "5");
    core.SetText(ValTradCore::kCohesion, "12.345678");
    core.SetText(ValTradCore::kFriction, "30,5");
    core.SetText(ValTradCore::kUnitWeight1, "19.123456");
    core.SetText(ValTradCore::kUnitWeight2, "x");
    // The three fields before this one are valid, so a Finish that stored as it read would already
    // have changed the sounding.
    EXPECT_EQ(core.Finish().focus, ValTradCore::kUnitWeight2);
    EXPECT_EQ(Sounding(4).Count(), 3) << "nothing stored while a field is not a number";
    core.SetText(ValTradCore::kUnitWeight2, "9");
    ASSERT_TRUE(core.Finish().closed);
    const CValPressio& s = Sounding(4);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.vProfondeur[0], 0.0);
    // Cohesion is rounded to four decimals, 12.345678 to 12.3457, while the first unit weight
    // below keeps 19.123456 in full.
    EXPECT_EQ(s.vValeur1[0], 12.3457);
    EXPECT_EQ(s.vValeur2[0], 30.5);
    EXPECT_EQ(s.dValeurUniforme, 19.123456);
    EXPECT_EQ(s.dSecondeValeur, 9.0);
    EXPECT_TRUE(document.IsModified());
}

} // namespace
