// The embankment dialog's values without a window: what a keystroke stores, the base width and length
// shown, the preloading height refused when its slopes overrun the crest, which controls show, what
// "Terminer" stores, a field that is not a number, and "Annuler".
#include <gtest/gtest.h>

#include <set>

#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/dialogs/foundation/EmbankmentEditor.h"
#include "tarvane/document/TarvaneDoc.h"

namespace {

class EmbankmentEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        CRemblai& e = r();
        e.bInfini = true;
        e.bSymetrique = true;
        e.bRisberme = false;
        e.dLargeurCrete = 10.0;
        e.dHauteur = 4.0;
        e.dLongueurCrete = 20.0;
        for (CPente& p : e.pentes)
            p = CPente{0.0, 0};
    }
    CRemblai& r() { return CurrentProject().Remblai; }
    CModeCote& mode() { return CurrentProject().DonneesGenerales.modeCote; }

    CTarvaneDoc document;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(EmbankmentEditorTest, AKeystrokeStoresTheLeadingNumberRoundedAndTakesOnlyANumbersText)
{
    struct Case {
        const char* typed;
        const char* shown; // what the field keeps
        double stored;     // the crest width after it (10 when nothing is stored)
    };
    const Case cases[] = {
        {"12,5", "12.5", 12.5},         // a decimal comma is a point
        {"1.23456", "1.23456", 1.235},  // 3 decimals
        {"-7a", "10", 10.0},            // no sign, no letter: refused whole, the field keeps its text
        {"2,5e1", "2.5e1", 25.0},       // an exponent, as the program prints one
        {"1.5e", "1.5e", 1.5},          // halfway through an exponent: the number so far
        {"5e-3", "5e-3", 0.005},
        {"1.2.3", "10", 10.0},          // a second point: no number has two, refused whole
        {"", "", 10.0},                 // cleared: the value stays until a digit is typed
        {".", ".", 10.0},
        {"0.0004", "0.0004", 0.0},
    };
    for (const Case& c : cases) {
        r().dLargeurCrete = 10.0;
        EmbankmentEditor editor(CurrentProject());
        EXPECT_EQ(editor.EditGeometry(EmbankmentEditor::kCrestWidth, c.typed), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(r().dLargeurCrete, c.stored) << c.typed;
    }
    // Every geometry and slope value field reaches its own member.
    EmbankmentEditor editor(CurrentProject());
    const std::pair<int, double*> members[] = {
        {EmbankmentEditor::kCrestLength, &r().dLongueurCrete},
        {EmbankmentEditor::kHeight, &r().dHauteur},
        {EmbankmentEditor::kBermWidthLeft, &r().dLargeurRisberme[0]},
        {EmbankmentEditor::kBermWidthRight, &r().dLargeurRisberme[1]},
        {EmbankmentEditor::kBermWidthFront, &r().dLargeurRisberme[2]},
        {EmbankmentEditor::kBermWidthBack, &r().dLargeurRisberme[3]},
        {EmbankmentEditor::kBermHeightLeft, &r().dHauteurRisberme[0]},
        {EmbankmentEditor::kBermHeightRight, &r().dHauteurRisberme[1]},
        {1098, &r().pentes[0].dValeur}, {1108, &r().pentes[1].dValeur}, {1113, &r().pentes[2].dValeur},
        {1114, &r().pentes[3].dValeur}, {1109, &r().pentes[4].dValeur}, {1110, &r().pentes[5].dValeur},
        {1111, &r().pentes[6].dValeur}, {1112, &r().pentes[7].dValeur},
    };
    double value = 1.0;
    for (const auto& [control, member] : members) {
        value += 1.0;
        editor.EditGeometry(control, std::to_string(static_cast<int>(value)));
        EXPECT_EQ(*member, value) << control;
    }
    EXPECT_TRUE(messages.Shown().empty()) << "typing never shows a message";
}

TEST_F(EmbankmentEditorTest, BaseWidthAndLengthFollowTheGeometryWrittenWithThreeFigures)
{
    EmbankmentEditor editor(CurrentProject());
    // Symmetric, 2/1: B = 10 + 2 x 4 x 2 = 26.
    EXPECT_EQ(editor.BaseWidthText(), "26");
    // H = 3.64: B = 10 + 2 x 3.64 x 2 = 24.56, shown with three figures.
    editor.EditGeometry(EmbankmentEditor::kHeight, "3.64");
    EXPECT_EQ(editor.BaseWidthText(), "24.6");
    editor.EditGeometry(EmbankmentEditor::kHeight, "4");

    // Not symmetric, with berms: left berm 3 m wide at 1 m, right berm 1 m wide at 2 m; upper slopes
    // 2/1 left and 3/1 right, lower slopes 1.5/1 left and 45 degrees right.
    // B = 10 + (4 - 1) 2 + 3 + 1 x 1.5 + (4 - 2) 3 + 1 + 2 x 1 = 29.5.
    ASSERT_EQ(editor.SetSymmetric(false), 0);
    ASSERT_EQ(editor.SetBerm(true), 0);
    ASSERT_EQ(editor.SetInfinite(false), 0);
    editor.EditGeometry(EmbankmentEditor::kBermWidthLeft, "3");
    editor.EditGeometry(EmbankmentEditor::kBermWidthRight, "1");
    editor.EditGeometry(EmbankmentEditor::kBermHeightLeft, "1");
    editor.EditGeometry(EmbankmentEditor::kBermHeightRight, "2");
    ASSERT_EQ(editor.SetSlopeType(1844, 2), 0);
    ASSERT_EQ(editor.SetSlopeType(1845, 1), 0);
    ASSERT_EQ(editor.SetSlopeType(1852, 3), 0);
    editor.EditGeometry(1110, "45");
    EXPECT_EQ(editor.BaseWidthText(), "29.5");
    // Length: front 25 % (run 4 per m) with a 2 m berm on 2/1; back 2/1 with no berm on 1.5/1.
    // Left side (berm at 1 m): 20 + 3 x 4 + 2 + 1 x 2 + 3 x 2 + 0 + 1 x 1.5 = 43.5; right side (2 m):
    // 20 + 2 x 4 + 2 + 2 x 2 + 2 x 2 + 0 + 2 x 1.5 = 41. The larger shows.
    ASSERT_EQ(editor.SetSlopeType(1857, 4), 0);
    editor.EditGeometry(1113, "25");
    ASSERT_EQ(editor.SetSlopeType(1856, 1), 0);
    editor.EditGeometry(EmbankmentEditor::kBermWidthFront, "2");
    EXPECT_EQ(editor.BaseLengthText(), "43.5");
    EXPECT_EQ(r().pentes[CRemblai::LowerBack].nType, 1);
}

TEST_F(EmbankmentEditorTest, PreloadingWhoseSlopesOverrunTheCrestIsRefused)
{
    struct Case {
        bool infinite;
        int slopeType;
        double slopeValue;
        const char* typed;
        double stored; // the preloading height after it (1 when refused)
    };
    // Crest 10 x 20 m (symmetric, so every side takes the left slope). Across: 2 Hq r <= 10.
    // Along, when finite: 2 Hq r <= l, with l = 8 below.
    const Case cases[] = {
        {true, 0, 0.0, "2.5", 2.5},     // 2 x 2.5 x 2 = 10: equality is accepted
        {true, 0, 0.0, "2.6", 1.0},     // 10.4 > 10
        {false, 0, 0.0, "2.1", 1.0},    // across 8.4 fits; along 8.4 > 8
        {false, 0, 0.0, "2", 2.0},      // along 8 = 8
        {true, 3, 30.0, "2.886", 2.886}, // r = 1 / tan 30 = 1.7320508: 9.997 fits
        {true, 3, 30.0, "2.887", 1.0},  // 10.0007 does not
        {true, 4, 0.0, "50", 50.0},     // a 0 % slope has no run
    };
    for (const Case& c : cases) {
        r().bInfini = c.infinite;
        r().dLongueurCrete = 8.0;
        r().pentes[0] = CPente{c.slopeValue, c.slopeType};
        r().dHauteurPrechargement = 1.0;
        EmbankmentEditor editor(CurrentProject());
        const std::string shown = editor.EditPreload(c.typed);
        EXPECT_DOUBLE_EQ(r().dHauteurPrechargement, c.stored) << c.typed;
        EXPECT_EQ(shown, c.stored == 1.0 ? std::string("1") : std::string(c.typed)) << c.typed;
    }
    // The refused height shows the stored previous one in full.
    r().bInfini = true;
    r().pentes[0] = CPente{0.0, 0};
    r().dHauteurPrechargement = 1.2345;
    EmbankmentEditor editor(CurrentProject());
    EXPECT_EQ(editor.Text(EmbankmentEditor::kPreload), "1.235"); // shown at opening with 3 decimals
    EXPECT_EQ(editor.EditPreload("9"), "1.2345");
    EXPECT_EQ(r().dHauteurPrechargement, 1.2345);
    EXPECT_TRUE(messages.Shown().empty()) << "a refused height says nothing";
}

TEST_F(EmbankmentEditorTest, ControlsShowByKindSymmetryBermsAndSlopeType)
{
    struct Case {
        bool infinite, symmetric, berm;
        int leftType, rightType, frontType, leftBermType;
        std::set<int> shown; // of the controls with a rule
        const char* what;
    };
    const Case cases[] = {
        {true, true, false, 0, 0, 0, 0, {}, "infinite symmetric: only the cross-section's left slope"},
        {true, true, false, 3, 0, 0, 0, {1098}, "an angle shows its value"},
        {true, false, false, 0, 4, 0, 0, {1843, 1844, 1108}, "not symmetric: the right slope"},
        {true, false, true, 0, 0, 0, 3,
         {1843, 1844, 1835, 1837, 1101, 1103, 1106, 1107, 1839, 1838, 1841, 1840, 1846, 1845, 1849, 1852, 1109},
         "berms on both sides, with their slopes"},
        {true, true, true, 0, 0, 0, 3, {1835, 1837, 1101, 1103}, "symmetric berm: the left one alone"},
        {false, true, true, 0, 0, 0, 0, {1701, 1104, 1702, 1105, 1835, 1837, 1101, 1103}, "finite symmetric"},
        {false, false, false, 0, 0, 4, 0, {1701, 1104, 1702, 1105, 1858, 1857, 1113, 1859, 1860, 1843, 1844},
         "finite: front and back slopes"},
        {false, false, true, 0, 0, 0, 0,
         {1701, 1104, 1702, 1105, 1858, 1857, 1859, 1860, 1843, 1844, 1865, 1864, 1115, 1117, 1854, 1853, 1855,
          1856, 1835, 1837, 1101, 1103, 1106, 1107, 1839, 1838, 1841, 1840, 1846, 1845, 1849, 1852},
         "finite with berms: every side"},
    };
    for (const Case& c : cases) {
        r().bInfini = c.infinite;
        r().bSymetrique = c.symmetric;
        r().bRisberme = c.berm;
        r().pentes[0].nType = c.leftType;
        r().pentes[1].nType = c.rightType;
        r().pentes[2].nType = c.frontType;
        r().pentes[4].nType = c.leftBermType;
        EmbankmentEditor editor(CurrentProject());
        std::set<int> shown;
        for (int control : EmbankmentEditor::ControlsWithRules())
            if (editor.Shows(control))
                shown.insert(control);
        EXPECT_EQ(shown, c.shown) << c.what;
        // The left slope's row of a symmetric embankment holds for every side, and says so rather
        // than "Remblai Gauche".
        EXPECT_EQ(editor.FirstSlopeCaption(), c.symmetric ? 51804 : 3009) << c.what;
    }
    // The crest loads' fields follow their boxes.
    EmbankmentEditor editor(CurrentProject());
    ASSERT_EQ(editor.SetSurcharge(true), 0);
    EXPECT_TRUE(editor.Shows(EmbankmentEditor::kSurcharge));
    EXPECT_FALSE(editor.Shows(EmbankmentEditor::kPreload));
    ASSERT_EQ(editor.SetPreload(true), 0);
    EXPECT_TRUE(editor.Shows(EmbankmentEditor::kPreload));
}

TEST_F(EmbankmentEditorTest, TerminerStoresTheFiveValuesAndAFieldThatIsNotANumberStopsIt)
{
    mode().SetReference(100.0);
    mode().SetElevationMode(true, 0);
    r().dProfondeurBase = 1.5;
    r().dPoidsVolumique = 20.0;
    EmbankmentEditor editor(CurrentProject());
    EXPECT_EQ(editor.Text(EmbankmentEditor::kBaseDepth), "98.5"); // the elevation of a 1.5 m depth
    editor.SetText(EmbankmentEditor::kFillWeight, "18,5");
    editor.SetText(EmbankmentEditor::kBaseDepth, "97.2504"); // depth 100 - 97.2504 = 2.7496 -> 2.75
    editor.SetText(EmbankmentEditor::kPurgeWeight, "21");
    editor.SetText(EmbankmentEditor::kCompressible, "abc");
    EXPECT_EQ(r().dPoidsVolumique, 20.0) << "kept until \"Terminer\"";

    const EmbankmentEditor::Finished refused = editor.Finish();
    EXPECT_FALSE(refused.closed);
    EXPECT_EQ(refused.focus, EmbankmentEditor::kCompressible);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].textId, 42300);
    EXPECT_EQ(r().dPoidsVolumique, 20.0);
    EXPECT_FALSE(document.IsModified());

    editor.SetText(EmbankmentEditor::kCompressible, "12.3456");
    editor.EditNumber(EmbankmentEditor::kSurcharge, "10,0004");
    EXPECT_EQ(r().dSurcharge, 10.0) << "stored at once";
    editor.EditNumber(EmbankmentEditor::kPurgeThickness, "0.75");
    editor.EditNumber(EmbankmentEditor::kPurgeThickness, "-"); // not a number yet: nothing stored
    EXPECT_EQ(r().dEpaisseurPurge, 0.75);
    editor.EditNumber(EmbankmentEditor::kPurgeThickness, "0.7");
    EXPECT_TRUE(editor.Finish().closed) << "the purge thickness field reads 0.7 again";
    EXPECT_EQ(r().dPoidsVolumique, 18.5);
    EXPECT_DOUBLE_EQ(r().dProfondeurBase, 2.75);
    EXPECT_EQ(r().dPoidsVolumiquePurge, 21.0);
    EXPECT_EQ(r().dEpaisseurCompressible, 12.346);
    EXPECT_EQ(r().dEpaisseurPurge, 0.7);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(EmbankmentEditorTest, AFlagIsNotStoredWhileAFieldIsNotANumberAndCancelPutsEverythingBack)
{
    r().dHauteurPrechargement = 0.5;
    const CRemblai before = r();
    EmbankmentEditor editor(CurrentProject());
    editor.SetText(EmbankmentEditor::kFillWeight, "1..2");
    EXPECT_EQ(editor.SetSymmetric(false), EmbankmentEditor::kFillWeight);
    EXPECT_TRUE(r().bSymetrique);
    EXPECT_EQ(editor.SetSlopeType(1836, 3), EmbankmentEditor::kFillWeight);
    EXPECT_EQ(r().pentes[0].nType, 0);
    EXPECT_EQ(messages.Shown().size(), 2u);
    editor.SetText(EmbankmentEditor::kFillWeight, "19");

    ASSERT_EQ(editor.SetSymmetric(false), 0);
    ASSERT_EQ(editor.SetInfinite(false), 0);
    ASSERT_EQ(editor.SetBerm(true), 0);
    ASSERT_EQ(editor.SetPreload(true), 0);
    ASSERT_EQ(editor.SetSlopeType(1860, 3), 0);
    editor.EditGeometry(EmbankmentEditor::kCrestWidth, "30");
    editor.EditGeometry(1114, "35");
    editor.EditPreload("1.5");
    editor.EditNumber(EmbankmentEditor::kSurcharge, "12");
    ASSERT_EQ(r().dLargeurCrete, 30.0);
    ASSERT_EQ(r().dHauteurPrechargement, 1.5);
    editor.Cancel();
    EXPECT_TRUE(r().bInfini);
    EXPECT_TRUE(r().bSymetrique);
    EXPECT_FALSE(r().bRisberme);
    EXPECT_FALSE(r().bPrechargement);
    EXPECT_EQ(r().dLargeurCrete, before.dLargeurCrete);
    EXPECT_EQ(r().dHauteurPrechargement, 0.5);
    EXPECT_EQ(r().dSurcharge, before.dSurcharge);
    EXPECT_EQ(r().pentes[3].nType, 0);
    EXPECT_EQ(r().pentes[3].dValeur, 0.0);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(EmbankmentEditorTest, ASlopeTypeOutsideTheListShowsNoChoiceAndIsKept)
{
    r().pentes[2].nType = 7;
    EmbankmentEditor editor(CurrentProject());
    EXPECT_EQ(editor.SlopeListIndex(1857), -1);
    EXPECT_EQ(editor.SlopeListIndex(1836), 0);
    EXPECT_EQ(r().pentes[2].nType, 7);
}

TEST_F(EmbankmentEditorTest, DrawsTheSectionOrThePlanInsideAWhiteFrame)
{
    for (bool infinite : {true, false}) {
        r().bInfini = infinite;
        EmbankmentEditor editor(CurrentProject());
        platform::RecordingDC dc;
        editor.Draw(dc, 300, 200);
        ASSERT_GT(dc.calls().size(), 1u);
        EXPECT_EQ(dc.calls()[0].op, platform::DrawOp::Rectangle);
        EXPECT_EQ(dc.calls()[0].rect, (platform::Rect{0, 0, 300, 200}));
        // The embankment itself: what the drawing of its own kind gives in the box inside the margin.
        platform::RecordingDC alone;
        if (infinite)
            r().DrawSection(alone, 5, 5, 290, 190, true, 2.0, -1.0);
        else
            r().DrawPlan(alone, 5, 5, 290, 190, 1);
        EXPECT_EQ(dc.calls().size(), alone.calls().size() + 1) << infinite;
    }
}

} // namespace
