// The pile group grid without a window: columns by standard, a first and a further pile, toe
// depths following the length and the base level, section kinds with their formulas, the
// micropile's closest type, copy/paste/apply rules, deletion and "Annuler". Inertias by hand:
// round B = 0.6 m: pi * 60^4 / 64 = 636172.51 cm4; rectangle 40 x 120 cm: 40 * 120^3 / 12 = 5760000.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tarvane/dialogs/foundation/PileGroupEditor.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

using E = PileGroupEditor;

// Each test builds its editor on CurrentProject() and reads the results back through group(), a
// reference into that same project, so what the editor writes shows up at once with no save step.
// The expected values rest on the standard and test kind that SetUp fixes.
class PileGroupEditorTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // On Linux this link names the running binary, so the language files are looked up from
        // its folder and not from the working directory. The table is global and loaded once for
        // the suite; the tests that pick a section or a type by its text depend on it.
        const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, bin.string());
    }
    void SetUp() override
    {
        // The new document comes first, then the two settings, so that they land in the project
        // the test will use. Standard 10 is the one whose grid has the closest-type column.
        document.OnNewDocument();
        CurrentProject().ConfigSortie.g_standard = 10;
        CurrentProject().ConfigSortie.g_testKind = 0;
    }
    CGroupePieux& group() { return CurrentProject().GroupePieux; }
    CTarvaneDoc document;
};

TEST_F(PileGroupEditorTest, ColumnsFollowTheStandard)
{
    // A position of -1 means the column is absent under that standard. Under standard 10 the
    // closest type sits at 7 and pushes the later columns one place right, so the vibro-driven
    // column is at 21, the last of 22, where standards 5 and 0 have it at 20 of 21.
    const struct {
        int standard;
        std::size_t count;
        int closestType, vibro, tipReduction;
    } cases[] = {{10, 22, 7, 21, -1}, {3, 24, -1, -1, 20}, {5, 21, -1, 20, -1}, {0, 21, -1, 20, -1}};
    for (const auto& c : cases) {
        CurrentProject().ConfigSortie.g_standard = c.standard;
        // The editor is built anew after the standard is set, so each case checks the columns of a
        // fresh grid.
        E editor(CurrentProject());
        EXPECT_EQ(editor.Columns().size(), c.count) << c.standard;
        EXPECT_EQ(editor.Position(E::kClosestType), c.closestType) << c.standard;
        EXPECT_EQ(editor.Position(E::kVibroDriven), c.vibro) << c.standard;
        EXPECT_EQ(editor.Position(E::kTipReduction), c.tipReduction) << c.standard;
        EXPECT_EQ(editor.GroupText(E::kX), 1980);
        EXPECT_EQ(editor.GroupText(E::kType), c.standard == 10 ? 2012 : 0);
        EXPECT_EQ(editor.GroupText(E::kLength), 0);
    }
}

// The group samples hold a cap shape the window offers (1 rectangle, 2 circle), which the window
// keeps and shows as the plan and the pages draw it: their four piles stand inside a 4.2 m square.
TEST_F(PileGroupEditorTest, TheSamplesHoldACapShapeTheWindowOffers)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    // A fatal check, because building a path from a null pointer is undefined.
    ASSERT_NE(source, nullptr);
    for (const char* sample : {"examples/projects/groupe-pieux.tvx", "tarvane/run/tests/modes/groupe-pieux-nf.tvx"}) {
        ASSERT_TRUE(document.OnOpenDocument(std::filesystem::path(source) / sample)) << sample;
        // Checked before the editor exists as well as after: opening an editor turns a stored
        // shape of 0 into 1, so the later check alone would also pass for a sample that holds no
        // shape.
        EXPECT_EQ(group().nFormeSemelle, 1) << sample;
        E editor(CurrentProject());
        EXPECT_EQ(group().nFormeSemelle, 1) << sample;
        EXPECT_TRUE(editor.Rectangular()) << sample;
        EXPECT_FALSE(group().CapIsCircular()) << sample;
    }
}

TEST_F(PileGroupEditorTest, FirstPileIsVerticalAtTheOriginAndFurtherPilesCopyTheLast)
{
    group().dProfondeurBase = 1.5;
    group().nFormeSemelle = 0;
    E editor(CurrentProject());
    EXPECT_EQ(group().nFormeSemelle, 1) << "a cap shape never set is the rectangle the pages draw, stored so";
    // AddPile returns the row of the new pile. Its argument is the toe connection, found again
    // below in nLiaisonPied.
    EXPECT_EQ(editor.AddPile(2), 0);
    const CFondationProf& first = group().vPieux[0];
    // The inclination is measured from the horizontal, so 90 degrees is a vertical pile.
    EXPECT_EQ(group().vAngleHorizontal[0], 90.0);
    EXPECT_EQ(group().vPositions[0].dX, 0.0);
    EXPECT_TRUE(first.bEncastrementPorteur);
    EXPECT_EQ(first.nLiaisonPied, 2);
    EXPECT_EQ(first.nLiaisonTete, 1);
    EXPECT_EQ(first.dCoefReducPointe, 1.0);
    EXPECT_EQ(editor.GetCell(0, E::kSectionLength).kind, E::Cell::kGrey);

    ASSERT_TRUE(editor.StoreNumber(0, E::kX, 2.5));
    ASSERT_TRUE(editor.StoreNumber(0, E::kLength, 12.0));
    EXPECT_EQ(group().vPieux[0].dProfBase, 13.5) << "toe = base level + length";
    ASSERT_TRUE(editor.StoreNumber(0, E::kWidth, 0.6));
    ASSERT_TRUE(editor.StoreNumber(0, E::kInclination, 80.0));
    // The new pile takes over the position, inclination, width and toe depth of row 0 as edited
    // above, not the defaults of a first pile. Its number is derived from the row: row 1 shows 2.
    EXPECT_EQ(editor.AddPile(0), 1);
    EXPECT_EQ(group().nNbPieux, 2);
    EXPECT_EQ(group().vPositions[1].dX, 2.5);
    EXPECT_EQ(group().vAngleHorizontal[1], 80.0);
    EXPECT_EQ(group().vPieux[1].dB, 0.6);
    EXPECT_EQ(group().vPieux[1].dProfBase, 13.5);
    EXPECT_EQ(editor.GetCell(1, E::kNumber).number, 2.0);

    // The base level typed as an elevation moves every toe with it.
    CModeCote& mode = CurrentProject().DonneesGenerales.modeCote;
    // With the reference at 100, a depth of 1.5 is shown as 100 - 1.5 = 98.5. Typing 97,25 stores
    // the depth 100 - 97.25 = 2.75, and both toes, with their length of 12, move to 14.75.
    mode.SetReference(100.0);
    mode.SetElevationMode(true, 0);
    EXPECT_EQ(editor.CapText(E::kCapBase), "98.5");
    EXPECT_TRUE(editor.StoreCapText(E::kCapBase, "97,25"));
    EXPECT_EQ(group().dProfondeurBase, 2.75);
    EXPECT_EQ(group().vPieux[0].dProfBase, 14.75);
    EXPECT_EQ(group().vPieux[1].dProfBase, 14.75);
    // A lone minus sign is not a number and is refused; the next entry is accepted and rounded to
    // three decimals.
    EXPECT_FALSE(editor.StoreCapText(E::kCapFirst, "-"));
    EXPECT_TRUE(editor.StoreCapText(E::kCapFirst, "3.12345"));
    EXPECT_EQ(group().dBSemelle, 3.123);

    // The toe connection belongs to the whole group: one call writes it into both piles.
    editor.SetToeConnection(1);
    EXPECT_EQ(group().vPieux[0].nLiaisonPied, 1);
    EXPECT_EQ(group().vPieux[1].nLiaisonPied, 1);
}

TEST_F(PileGroupEditorTest, SectionKindBringsItsFormulasAndTheLengthCell)
{
    E editor(CurrentProject());
    editor.AddPile(0);
    ASSERT_TRUE(editor.StoreNumber(0, E::kWidth, 0.6));
    // The inertias are recomputed by an explicit call before they are read, here on the group and
    // further down through the editor.
    group().RecomputeAllIw();
    EXPECT_NEAR(group().vPieux[0].dIw, 636172.51, 0.01);
    EXPECT_FALSE(editor.StoreNumber(0, E::kSectionLength, 1.0)) << "a round section has no L";
    ASSERT_TRUE(editor.StoreChoice(0, E::kSection, GetText(1990)));
    // A reference, so the checks below see each later edit of this pile without fetching it again.
    const CFondationProf& p = group().vPieux[0];
    EXPECT_FALSE(p.bSectionCirculaire);
    EXPECT_EQ(p.sFormuleAire, "L*B");
    EXPECT_EQ(p.sFormulePerimetre, "2*(L+B)");
    EXPECT_EQ(editor.GetCell(0, E::kSectionLength).kind, E::Cell::kValue);
    ASSERT_TRUE(editor.StoreNumber(0, E::kWidth, 0.4));
    ASSERT_TRUE(editor.StoreNumber(0, E::kSectionLength, 1.2));
    editor.Recompute(32903);
    // The two axes swap the roles of the sides: 40 * 120^3 / 12 = 5760000 for dIw and 120 * 40^3 /
    // 12 = 640000 for dIv.
    EXPECT_NEAR(p.dIw, 5760000.0, 1e-6);
    EXPECT_NEAR(p.dIv, 640000.0, 1e-6);
    ASSERT_TRUE(editor.StoreChoice(0, E::kSection, GetText(1989)));
    EXPECT_EQ(p.sFormulePerimetre, "pi*B");
    EXPECT_EQ(p.sFormuleAire, "pi*(B/2)^2");
    EXPECT_FALSE(editor.StoreChoice(0, E::kSection, "Ovale"));

    // Positions outside their lists (from a file): shown empty and kept.
    group().vPieux[0].nTypeSection = 7;
    // A code without a list entry gives choice -1. Reading the cell must not write that back, or
    // merely showing a project would lose the 999 it was loaded with.
    group().vPieux[0].nTypeNF = 999;
    EXPECT_EQ(editor.GetCell(0, E::kSection).choice, -1);
    EXPECT_EQ(editor.GetCell(0, E::kType).choice, -1);
    EXPECT_EQ(group().vPieux[0].nTypeNF, 999);
}

TEST_F(PileGroupEditorTest, MicropileClosestTypeOnlyForCodes16And17)
{
    E editor(CurrentProject());
    // Entry 16 is indexed below, so a shorter list has to stop the test here.
    ASSERT_GT(editor.TypeTexts().size(), 17U);
    editor.AddPile(0);
    EXPECT_EQ(editor.GetCell(0, E::kClosestType).kind, E::Cell::kGrey);
    EXPECT_FALSE(editor.StoreChoice(0, E::kClosestType, editor.TypeTexts()[3]));
    // The position in the list is what gets stored. Code 16 turns the closest-type cell from grey
    // to a choice, and the same text refused just before is then accepted.
    ASSERT_TRUE(editor.StoreChoice(0, E::kType, editor.TypeTexts()[16]));
    EXPECT_EQ(group().vPieux[0].nTypeF62, 16);
    EXPECT_EQ(editor.GetCell(0, E::kClosestType).kind, E::Cell::kChoice);
    ASSERT_TRUE(editor.StoreChoice(0, E::kClosestType, editor.TypeTexts()[3]));
    EXPECT_EQ(group().vPieux[0].nTypeMicropieu, 3);
}

TEST_F(PileGroupEditorTest, CopyPasteApplyAndDeleteRules)
{
    E editor(CurrentProject());
    for (int i = 0; i < 5; ++i) {
        editor.AddPile(0);
        // A further pile copies the last one, so each row is given its own x (0 to 4) and length
        // (10 to 14); otherwise a wrong source or target row would go unnoticed.
        editor.StoreNumber(i, E::kX, i);
        editor.StoreNumber(i, E::kLength, 10.0 + i);
    }
    EXPECT_FALSE(editor.CanPasteParameters());
    EXPECT_FALSE(editor.PasteCell({1}));
    // Looked up instead of written as a number, since column positions depend on the standard.
    const int lengthColumn = editor.Position(E::kLength);
    editor.CopyCell(0, lengthColumn);
    ASSERT_TRUE(editor.CanPasteCell());
    editor.StoreNumber(0, E::kLength, 20.0); // the value at paste time is pasted
    // Row 3 is named twice, which must do no harm, and row 1 is left out to show that unnamed rows
    // keep their length.
    ASSERT_TRUE(editor.PasteCell({2, 3, 3}));
    EXPECT_EQ(group().vPieux[2].dLongueur, 20.0);
    EXPECT_EQ(group().vPieux[3].dLongueur, 20.0);
    EXPECT_EQ(group().vPieux[1].dLongueur, 11.0);
    EXPECT_FALSE(editor.CanPasteCell()) << "one copy, one paste";

    editor.CopyCell(4, lengthColumn);
    ASSERT_TRUE(editor.ApplyCellToAll());
    EXPECT_EQ(group().vPieux[0].dLongueur, 14.0);
    EXPECT_FALSE(editor.ApplyCellToAll()) << "applied again only after a new copy";

    editor.CopyParameters(1, 0);
    editor.CopyCell(1, 0);
    EXPECT_FALSE(editor.CanPasteParameters()) << "both marks set: every paste disabled";
    EXPECT_FALSE(editor.CanPasteCell());

    // A new editor starts without copy marks, which frees it from the blocked state above. It also
    // takes the present five piles as the state that Cancel returns to.
    E fresh(CurrentProject());
    fresh.CopyParameters(1, 0);
    // Changed after the copy: parameters, like a cell, are read when they are applied.
    group().vPieux[1].dEyCourtTerme = 30000.0;
    ASSERT_TRUE(fresh.ApplyParametersToAll());
    EXPECT_EQ(group().vPieux[4].dEyCourtTerme, 30000.0);
    EXPECT_EQ(group().vPositions[4].dX, 4.0) << "positions are not copied";

    // Each pair is a first and a last row. The first covers rows 1 to 3 and the second, given
    // backwards, lies inside it, so rows 0 and 4 remain; old row 4, with x = 4, becomes row 1 and
    // is numbered 2.
    EXPECT_TRUE(fresh.DeleteRows({{1, 3}, {3, 2}}));
    ASSERT_EQ(group().nNbPieux, 2);
    EXPECT_EQ(group().vPositions[1].dX, 4.0);
    EXPECT_EQ(fresh.GetCell(1, E::kNumber).number, 2.0);

    fresh.Cancel();
    EXPECT_EQ(group().nNbPieux, 5) << "the group as it was when this editor opened";
}

} // namespace
