// The stone columns without a window: M, E and nu linked while typing (values by hand:
// nu = 0.3, M = 90: E = 0.4 x 1.3 x 90 / 0.7 = 66.857 -> 66.86; M = 12: E = 8.914 -> 8.91),
// "Terminer" with levels typed as elevations, a bad field, and "Annuler" putting back the
// diameters by depth.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/foundation/StoneColumnEditor.h"
#include "tarvane/document/TarvaneDoc.h"

namespace {

using S = StoneColumnEditor;

// The modulus 90 and the coefficient 0.3 are set before any editor is built, because the editor
// derives its first Young's modulus text from them. Messages are recorded instead of shown, and
// use is declared after messages because it refers to it.
class StoneColumnEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        CColonneBallastees& c = CurrentProject().ColonneBallastees;
        c.dModuleOedometrique = 90.0;
        c.dCoefPoisson = 0.3;
    }
    CTarvaneDoc document;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
};

TEST_F(StoneColumnEditorTest, ModuliFollowEachOtherWhileTyping)
{
    S editor(CurrentProject());
    EXPECT_EQ(editor.Text(S::kYoung), "66.86");
    // The steps run on one editor and each starts from the texts the previous one left, so their
    // order cannot change. The field own is the text the edited field ends with; other is the
    // field that follows, or 0 when none does. Editing the Poisson coefficient keeps E and
    // recomputes M.
    const struct {
        int field;
        const char* typed;
        const char* own;
        int other;
        const char* otherText;
    } steps[] = {
        {S::kOedometric, "12", "12", S::kYoung, "8.91"},
        {S::kOedometric, "12a", "12", 0, ""},                     // refused whole: the field keeps "12"
        {S::kOedometric, "1.2e1", "1.2e1", S::kYoung, "8.91"},    // an exponent, as printed
        {S::kYoung, "66,86", "66.86", S::kOedometric, "90.00"},   // 0.7 x 66.86 / 0.52 = 90.004
        {S::kPoisson, "0.5", "0.5", 0, ""},                       // (1 - 2 nu) = 0: nothing follows
        {S::kOedometric, "100", "100", S::kYoung, "0.00"},        // nu = 0.5 now: E = 0 x 1.5 x 100 / 0.5
        {S::kPoisson, "1", "1", S::kOedometric, "0.00"},          // factor (1 - 2)(2) = -2: M = 0 x E / -2
        {S::kOedometric, "50", "50", 0, ""},                      // nu = 1: no E (a division by zero)
        {S::kYoung, "", "", 0, ""},
    };
    for (const auto& s : steps) {
        const S::Linked l = editor.EditModulus(s.field, s.typed);
        EXPECT_EQ(l.own, s.own) << s.typed;
        EXPECT_EQ(l.other, s.other) << s.typed;
        // With no linked field there is no text to compare.
        if (s.other != 0) {
            EXPECT_EQ(l.otherText, s.otherText) << s.typed;
        }
    }
}

TEST_F(StoneColumnEditorTest, FinishStoresEveryFieldAndLevelsTypedAsElevations)
{
    CModeCote& mode = CurrentProject().DonneesGenerales.modeCote;
    mode.SetReference(50.0);
    mode.SetElevationMode(true, 0);
    // Set before the editor is built, since the editor turns the depth into its text at that
    // moment: 50 - 1.5 = 48.5. On the way back, 48 gives the depth 2.0 and 40,5 gives 9.5.
    CurrentProject().ColonneBallastees.dProfondeurTF = 1.5;
    S editor(CurrentProject());
    EXPECT_EQ(editor.Text(S::kFoundationLevel), "48.5");
    editor.SetText(S::kFoundationLevel, "48");
    editor.SetText(S::kSubstratum, "40,5");
    // Precision differs by field: the diameter is stored to four decimals, the Poisson coefficient
    // to five.
    editor.SetText(S::kDiameter, "0,812345");
    editor.SetText(S::kPoisson, "0.333333");
    editor.SetText(S::kColumnCount, "6");
    editor.underFooting = true;
    editor.variableDiameter = true;
    editor.layout = 2;
    ASSERT_EQ(editor.Finish(), 0);
    const CColonneBallastees& c = CurrentProject().ColonneBallastees;
    EXPECT_EQ(c.dProfondeurTF, 2.0);
    EXPECT_EQ(c.dProfondeurSubstratum, 9.5);
    EXPECT_EQ(c.dDiametre, 0.8123);
    EXPECT_EQ(c.dCoefPoisson, 0.33333);
    EXPECT_EQ(c.nNbColonnes, 6);
    EXPECT_TRUE(c.bSousSemelle);
    // Stored the other way round from the editor's flag: a variable diameter clears
    // bDiametreConstant.
    EXPECT_FALSE(c.bDiametreConstant);
    EXPECT_EQ(c.nTypeImplantation, 2);
    EXPECT_TRUE(document.IsModified());

    // Finish returns the number of the field it refuses, 0 meaning success. The text 2.5 is a
    // number but not a whole one, so it is refused as a column count.
    for (const auto& [field, text] : std::vector<std::pair<int, const char*>>{{S::kMesh, "a"}, {S::kColumnCount, "2.5"}}) {
        S bad(CurrentProject());
        // A valid length accompanies the bad field to show that nothing is stored when one field
        // fails; c still refers to the live project.
        bad.SetText(S::kLength, "99");
        bad.SetText(field, text);
        EXPECT_EQ(bad.Finish(), field) << text;
        EXPECT_NE(c.dLongueur, 99.0);
    }
    // One message for each refused Finish, and none from the successful one before.
    EXPECT_EQ(messages.ShownIds(), (std::vector<int>{42300, 42300}));
}

TEST_F(StoneColumnEditorTest, DiametersStoredAtOnceAndPutBackByCancel)
{
    CProjet& p = CurrentProject();
    std::vector<CValPressio>& soundings = p.DonneesGenerales.GetSoundings(kSoundingPressioColumns);
    soundings.resize(1);
    // The first value is the depth shown in column 0, the fifth is shown in column 3, and the last
    // is the diameter, kept in vValeur5.
    soundings[0].AddPoint5(1.0, 0.5, 1.2, 0, 10, 0.6);
    soundings[0].AddPoint5(2.0, 0.7, 1.4, 0, 12, 0.6);
    // Built after the points are in place, because Cancel puts back the diameters found when the
    // editor opened.
    S editor(p);
    ASSERT_EQ(StoneColumnDiameters::RowCount(p), 2);
    EXPECT_EQ(StoneColumnDiameters::CellText(p, 1, 0), "2");
    EXPECT_EQ(StoneColumnDiameters::CellText(p, 1, 3), "12");
    // Written straight into the sounding, rounded to three decimals, without waiting for Finish;
    // that is why Cancel has to restore it to 0.6.
    EXPECT_TRUE(StoneColumnDiameters::StoreDiameter(p, 1, "0,81234"));
    EXPECT_EQ(soundings[0].vValeur5[1], 0.812);
    EXPECT_FALSE(StoneColumnDiameters::StoreDiameter(p, 0, "abc"));
    EXPECT_EQ(soundings[0].vValeur5[0], 0.6) << "a text that is not a number stores nothing";
    // Only rows 0 and 1 exist, so row 5 is refused.
    EXPECT_FALSE(StoneColumnDiameters::StoreDiameter(p, 5, "1"));
    editor.Cancel();
    EXPECT_EQ(soundings[0].vValeur5[1], 0.6);
}

} // namespace
