// The footing dialog's values without a window: levels typed as depths or elevations, rounding of
// what "Terminer" stores, the raft flag by mode, hidden values kept, a base level put back by
// "Annuler", and a field that is not a number.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/document/TarvaneDoc.h"

namespace {

// Each test gets a new document. The editor works on CurrentProject(), so a test sets up the state
// through f() and mode(), builds the editor afterwards, and reads the same project back.
class FootingEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        f().dProfondeurBase = 2.5;
    }
    CFondation& f() { return CurrentProject().Fondation; }
    CModeCote& mode() { return CurrentProject().DonneesGenerales.modeCote; }

    CTarvaneDoc document;
    platform::RecordingUserMessages messages;
    // Built from messages, so it must be declared after it; members are destroyed in reverse
    // order, so the recorder also outlives this object.
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(FootingEditorTest, BaseLevelIsStoredAtOnceAsADepthAndPutBackByCancel)
{
    struct Case {
        bool elevation;
        const char* typed;
        const char* shown; // the stored 2.5 m as the field shows it
        double depth;      // worked by hand: reference 100 minus an elevation, rounded to 3 decimals
        double depthOf9;   // the level 9 as a depth
    };
    const Case cases[] = {
        {false, "1,23456", "2.5", 1.235, 9.0},
        {true, "96,1234", "97.5", 3.877, 91.0}, // 100 - 96.1234 = 3.8766
        {true, "101", "97.5", -1.0, 91.0}, // above the reference: a negative depth, stored as typed
        {false, "-0.0004", "2.5", 0.0, 9.0}, // -0.0004 rounds to -0 at 3 decimals
    };
    for (const Case& c : cases) {
        f().dProfondeurBase = 2.5;
        mode().SetReference(100.0);
        mode().SetElevationMode(c.elevation, 0);
        // Built after the depth and the mode are set: the opening text follows both (100 - 2.5 =
        // 97.5 as an elevation), and the opening depth is what Cancel() puts back.
        FootingEditor editor(CurrentProject());
        EXPECT_EQ(editor.Text(FootingEditor::kBase), c.shown);
        EXPECT_EQ(editor.BaseLabelText(), c.elevation ? 37269 : 1853);
        editor.SetText(FootingEditor::kBase, c.typed);
        EXPECT_DOUBLE_EQ(f().dProfondeurBase, c.depth) << c.typed;
        // "9." already reads as 9, stored as 9 or as 100 - 9 = 91; the lone minus sign then leaves
        // that value in place.
        editor.SetText(FootingEditor::kBase, "9.");
        editor.SetText(FootingEditor::kBase, "-"); // not a number yet: nothing stored
        EXPECT_DOUBLE_EQ(f().dProfondeurBase, c.depthOf9);
        editor.Cancel();
        EXPECT_EQ(f().dProfondeurBase, 2.5) << c.typed;
    }
    // SetText() has been writing the base level into the project, yet raising the modified flag is
    // left to Finish().
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(messages.Shown().empty()) << "typing never shows a message";
}

TEST_F(FootingEditorTest, FinishStoresRoundedValuesAndKeepsWhatTheShapeHides)
{
    f().nForme = 1;
    f().dL = 7.0;
    f().nOptionTalus = 1;
    FootingEditor editor(CurrentProject());
    // These fields are kept to four decimals: 0.33335 becomes 0.3334 and 2.34567 becomes 2.3457.
    // The base level goes to three, so 1.9996 becomes 2.0.
    editor.SetText(FootingEditor::kEmbedment, "0,33335");
    editor.SetText(FootingEditor::kWidth, "2.34567");
    editor.SetText(FootingEditor::kSlopeAngle, "33.33333");
    editor.SetText(FootingEditor::kSlopeDistance, "-1.5");
    editor.SetText(FootingEditor::kBase, "1.9996");
    editor.SelectShape(2); // circle: no length field, no slope direction
    EXPECT_FALSE(editor.ShowsLength());
    EXPECT_FALSE(editor.ShowsSlopeDirection());
    EXPECT_EQ(editor.WidthLabelText(), 1869);
    // The raft's values are held in the editor and reach the project with Finish(), which rounds
    // them too: 12345.678951 becomes 12345.679.
    editor.raftValues.modulus = 12345.678951;
    ASSERT_TRUE(editor.Finish().closed);
    EXPECT_EQ(f().nForme, 2);
    EXPECT_DOUBLE_EQ(f().dHauteurEncastrement, 0.3334); // halves go up
    EXPECT_DOUBLE_EQ(f().dB, 2.3457);
    EXPECT_DOUBLE_EQ(f().dL, 7.0);
    EXPECT_EQ(f().nOptionTalus, 1);
    EXPECT_DOUBLE_EQ(f().dAngleTalus, 33.3333);
    EXPECT_DOUBLE_EQ(f().dDistanceTalus, -1.5);
    EXPECT_DOUBLE_EQ(f().dProfondeurBase, 2.0);
    EXPECT_DOUBLE_EQ(f().dModuleRadierMin, 12345.679);
    EXPECT_DOUBLE_EQ(f().dModuleRadierMax, 20000.0) << "the raft's other values as they were";
    EXPECT_TRUE(document.IsModified());

    editor.Cancel(); // after "Terminer" the dialog is gone; nothing to put back but the opening depth
}

TEST_F(FootingEditorTest, ShapeCodeOutsideItsListShowsSquareAndStaysUnchanged)
{
    // CheckedShape() falls back to 0 for display, but Finish() must not write that fallback over
    // the stored 7 when no shape was selected.
    f().nForme = 7;
    FootingEditor editor(CurrentProject());
    EXPECT_EQ(editor.CheckedShape(), 0);
    EXPECT_FALSE(editor.ShowsLength());
    EXPECT_FALSE(editor.ShowsSlopeDirection());
    ASSERT_TRUE(editor.Finish().closed);
    EXPECT_EQ(f().nForme, 7);
}

TEST_F(FootingEditorTest, RaftFlagIsOfferedOnlyUnderTheFrenchStandardWithPressuremeterOrConeData)
{
    struct Case {
        int standard, testKind;
        bool offered, bearingShown, otherSoilsShown;
    };
    // Standard 10 offers the raft box for test kinds 0 and 1 but not for 2 and 3. Standard 3 shows
    // the other-soils box instead, and the bearing embedment for kind 1.
    const Case cases[] = {
        {10, 0, true, false, false}, {10, 1, true, false, false}, {10, 2, false, false, false},
        {10, 3, false, false, false}, {3, 0, false, false, true},  {3, 1, false, true, true},
    };
    for (const Case& c : cases) {
        g_ConfigSortie.g_standard = c.standard;
        g_ConfigSortie.g_testKind = c.testKind;
        // Set again for each case so that a cleared flag shows. Unlike the length hidden by a
        // circle, a raft flag that is not offered is dropped by Finish().
        f().bRadier = true;
        FootingEditor editor(CurrentProject());
        EXPECT_EQ(editor.ShowsRaftBox(), c.offered);
        EXPECT_EQ(editor.ShowsBearingEmbedment(), c.bearingShown);
        EXPECT_EQ(editor.ShowsOtherSoilsBox(), c.otherSoilsShown);
        ASSERT_TRUE(editor.Finish().closed);
        EXPECT_EQ(f().bRadier, c.offered) << c.standard << " " << c.testKind;
    }
}

TEST_F(FootingEditorTest, FieldThatIsNotANumberIsNamedAndNothingIsStored)
{
    f().dB = 3.0;
    // A plain strtod would accept "inf", "nan" and the hexadecimal "0x10", and "1e999" overflows a
    // double.
    for (const char* notANumber : {"abc", "inf", "nan", "1e999", "0x10"}) {
        messages.Clear();
        FootingEditor editor(CurrentProject());
        // A valid width and a new shape go with the bad angle. Storing field by field could leave
        // 4 or shape 3 in the project, so Finish() has to check before it writes.
        editor.SetText(FootingEditor::kWidth, "4");
        editor.SetText(FootingEditor::kSlopeAngle, notANumber);
        editor.SelectShape(3);
        const FootingEditor::Finished finished = editor.Finish();
        EXPECT_FALSE(finished.closed) << notANumber;
        EXPECT_EQ(finished.focus, FootingEditor::kSlopeAngle) << notANumber;
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{42300}) << notANumber;
        EXPECT_EQ(f().dB, 3.0) << notANumber;
        EXPECT_EQ(f().nForme, 0) << notANumber;
        EXPECT_FALSE(document.IsModified()) << notANumber;
    }
}

TEST_F(FootingEditorTest, RaftEditorReturnsHiddenValuesAndNamesABadField)
{
    const RaftValues in{true, 10000.0, 20000.0, 100.0, false, 0.2, 0.5, 0.05, 0.2};
    RaftEditor raft(in);
    EXPECT_EQ(raft.Text(RaftEditor::kThicknessMax), "0.5");
    raft.modulusVaries = false; // hides the maximum and the step, which keep their values
    raft.SetText(RaftEditor::kModulus, "15000,5");
    RaftValues out;
    // Read() returns 0 on success and otherwise the number of the field at fault.
    ASSERT_EQ(raft.Read(out), 0);
    EXPECT_FALSE(out.modulusVaries);
    EXPECT_EQ(out.modulus, 15000.5);
    EXPECT_EQ(out.modulusMax, 20000.0);
    EXPECT_EQ(out.modulusStep, 100.0);
    EXPECT_EQ(out.thicknessStep, 0.05);
    raft.SetText(RaftEditor::kThicknessStep, "x");
    // The modulus field still holds 15000,5, so finding 10000 below shows that one bad field keeps
    // Read() from writing the good ones.
    RaftValues untouched = in;
    EXPECT_EQ(raft.Read(untouched), RaftEditor::kThicknessStep);
    EXPECT_EQ(untouched.modulus, 10000.0);
}

TEST(FieldText, ShortestTextThatReadsBack)
{
    EXPECT_EQ(FieldText(2.5), "2.5");
    EXPECT_EQ(FieldText(0.1), "0.1");
    EXPECT_EQ(FieldText(12345.679), "12345.679");
    // Sixteen digits are needed here; with fifteen the text would read back as a different double.
    EXPECT_EQ(FieldText(1.0 / 3.0), "0.3333333333333333");
}

} // namespace
