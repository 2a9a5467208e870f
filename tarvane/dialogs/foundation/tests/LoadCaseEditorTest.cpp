// The load grid's values without a window: columns by input mode, standard, shape and structure;
// cells stored rounded at once; rows deleted once each; an index outside its list; "Annuler".
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tarvane/dialogs/foundation/LoadCaseEditor.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

using C = LoadCaseEditor;

// A new document opens with one load case. Tests write the project's vectors and g_ConfigSortie
// directly, then ask the editor.
class LoadCaseEditorTest : public testing::Test {
protected:
    // Choice cells are read and stored by their words from the text table, so the suite loads
    // French itself, whatever language main() picked. The table is global, so once per suite is
    // enough.
    static void SetUpTestSuite()
    {
        // Linux's /proc link gives the path of the running program, and the language files lie
        // beside it.
        const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, bin.string());
    }
    void SetUp() override { document.OnNewDocument(); }
    CFondation& f() { return CurrentProject().Fondation; }
    CTarvaneDoc document;
};

TEST_F(LoadCaseEditorTest, ColumnsFollowModeStandardShapeAndStructure)
{
    struct Case {
        int mode, standard, shape, kind;
        bool seismic;
        std::vector<int> columns;
        int eccHeader;
    };
    // Mode 0 enters forces and moments, mode 1 a magnitude with eccentricities, mode 2 a pressure.
    // Standard 10 with shape 0 or 1 adds Fy and Mx in mode 0; with shape 0 in mode 1 it adds the
    // second eccentricity, and the first then takes header 1383. The kMed column also needs a
    // seismic situation, and shape 2 goes without it even then. Duration appears in pressure mode
    // with foundation kind 3.
    const Case cases[] = {
        {0, 3, 0, 0, false, {C::kState, C::kFx, C::kFz, C::kMy}, 1381},
        {0, 10, 1, 0, false, {C::kState, C::kFx, C::kFy, C::kFz, C::kMx, C::kMy}, 1381},
        {0, 10, 0, 0, true, {C::kState, C::kFx, C::kFy, C::kFz, C::kMx, C::kMy, C::kMed}, 1381},
        {0, 10, 2, 0, true, {C::kState, C::kFx, C::kFz, C::kMy}, 1381},
        {1, 3, 1, 0, false, {C::kState, C::kMagnitude, C::kEccB, C::kInclination}, 1381},
        {1, 10, 0, 0, false, {C::kState, C::kMagnitude, C::kEccB, C::kEccL, C::kInclination}, 1383},
        {1, 10, 3, 0, false, {C::kState, C::kMagnitude, C::kEccB, C::kInclination}, 1381},
        {2, 10, 0, 0, false, {C::kState, C::kPressure, C::kInclination}, 1381},
        {2, 10, 0, 3, false, {C::kState, C::kPressure, C::kInclination, C::kDuration}, 1381},
    };
    for (const Case& c : cases) {
        f().nModeSaisieCharges = c.mode;
        f().nForme = c.shape;
        // Situation 5 is the seismic one, "ELU sism." in the list. The braces make a vector of one
        // element holding 5 or 3, not a vector of that size.
        f().vSituation = {c.seismic ? 5 : 3};
        g_ConfigSortie.g_standard = c.standard;
        g_ConfigSortie.g_foundationKind = c.kind;
        LoadCaseEditor editor(CurrentProject());
        EXPECT_EQ(editor.VisibleColumns(), c.columns) << c.mode << " " << c.standard << " " << c.shape;
        EXPECT_EQ(editor.HeaderText(C::kEccB), c.eccHeader);
    }
}

TEST_F(LoadCaseEditorTest, CellsAreStoredRoundedAndModeSwitchesKeepEveryValue)
{
    g_ConfigSortie.g_standard = 10;
    LoadCaseEditor editor(CurrentProject());
    editor.AddCase();
    ASSERT_EQ(editor.CaseCount(), 2);
    // Cells keep three decimals and take a comma or a point: 1,23456 becomes 1.235. The magnitude
    // and eccentricity below are accepted too, although mode 0 does not show their columns.
    EXPECT_TRUE(editor.StoreCell(1, C::kFz, "1,23456"));
    EXPECT_TRUE(editor.StoreCell(1, C::kMagnitude, "-7.0005")); // halves go up: -7.000
    EXPECT_TRUE(editor.StoreCell(1, C::kEccL, "0.4444"));
    for (const char* notANumber : {"abc", "inf", "-inf", "nan", "1e999", "0x10"})
        EXPECT_FALSE(editor.StoreCell(1, C::kMy, notANumber)) << notANumber;
    EXPECT_FALSE(editor.StoreCell(1, C::kState, "ELS"));       // a limit state, not a situation
    // The word is stored as its list index, 5. Row 0 was not given this situation, so its kMed
    // cell shows "-" below and cannot be edited.
    EXPECT_TRUE(editor.StoreCell(1, C::kState, "ELU sism."));
    EXPECT_TRUE(editor.StoreCell(1, C::kMed, "Avec Mx et My"));
    EXPECT_TRUE(editor.StoreCell(1, C::kDuration, "Long terme"));
    // The quantities of the three modes live in separate vectors, so switching there and back
    // changes the columns shown and converts nothing.
    editor.SetInputMode(1);
    editor.SetInputMode(0);
    EXPECT_EQ(f().vTorseurs[1].dFz, 1.235);
    EXPECT_EQ(f().vCharge[1], -7.0);
    EXPECT_EQ(f().vExcentriciteL[1], 0.444);
    EXPECT_EQ(f().vTorseurs[1].dMy, 0.0);
    EXPECT_EQ(f().vSituation[1], 5);
    EXPECT_TRUE(f().vTorseurs[1].bMxEtMy);
    EXPECT_FALSE(f().vbCourtTerme[1]);
    EXPECT_EQ(editor.CellText(1, C::kFz), "1.235");
    EXPECT_EQ(editor.CellText(1, C::kMed), "Avec Mx et My");
    EXPECT_EQ(editor.CellText(0, C::kMed), "-");
    EXPECT_FALSE(editor.CellEditable(0, C::kMed));
    EXPECT_FALSE(document.IsModified()) << "only \"Terminer\" marks the project modified";
}

TEST_F(LoadCaseEditorTest, ChoiceOutsideItsListShowsEmptyAndKeepsTheStoredIndex)
{
    // One index is past the end of its list and the other below zero; neither may be used to look
    // up a name.
    f().vEtatLimite = {7};
    f().vSituation = {-2};
    LoadCaseEditor editor(CurrentProject());
    EXPECT_EQ(editor.CellText(0, C::kState), "");
    // Under standard 10 the state column shows vSituation in place of vEtatLimite, so the next
    // check covers the negative index.
    g_ConfigSortie.g_standard = 10;
    EXPECT_EQ(editor.CellText(0, C::kState), "");
    EXPECT_EQ(f().vEtatLimite[0], 7);
    EXPECT_EQ(f().vSituation[0], -2);
}

TEST_F(LoadCaseEditorTest, DeletingRangesTakesEachCaseOnceAndCancelPutsEverythingBack)
{
    // A load case is one index across nine parallel vectors, so they must grow together. With the
    // case of the new document this makes five.
    for (int i = 1; i < 5; ++i)
        f().vCharge.push_back(0.0), f().vEtatLimite.push_back(0), f().vSituation.push_back(0),
            f().vInclinaison.push_back(0.0), f().vExcentriciteB.push_back(0.0), f().vExcentriciteL.push_back(0.0),
            f().vbCourtTerme.push_back(true), f().vTorseurs.emplace_back(), f().vPression.push_back(0.0);
    for (int i = 0; i < 5; ++i)
        f().vCharge[static_cast<std::size_t>(i)] = 10.0 * i;
    const CFondation before = f();
    LoadCaseEditor editor(CurrentProject());
    // Ranges may overlap and run backwards: {3, 1} means rows 1 to 3, so the three together come
    // to rows 1, 2 and 3. Deleting range by range would shift the rows and take the wrong ones.
    // Rows 0 and 4 remain, with loads 0 and 40.
    EXPECT_TRUE(editor.DeleteRows({{1, 1}, {3, 3}, {3, 1}}));
    EXPECT_EQ(f().vCharge, (std::vector<double>{0.0, 40.0}));
    EXPECT_EQ(f().vTorseurs.size(), 2u);
    editor.SetInputMode(2);
    editor.DeleteAll();
    EXPECT_EQ(editor.CaseCount(), 0);
    // With no case left there is no situation to look at, yet the columns must still be worked
    // out.
    EXPECT_EQ(editor.VisibleColumns(), (std::vector<int>{C::kState, C::kPressure, C::kInclination}));
    // The deletions and the mode switch went straight into the project, so Cancel() has to undo
    // both.
    editor.Cancel();
    EXPECT_EQ(f().vCharge, before.vCharge);
    EXPECT_EQ(f().vbCourtTerme, before.vbCourtTerme);
    EXPECT_EQ(f().nModeSaisieCharges, 0);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(LoadCaseEditorTest, InvertSignAndCopiedLimitStateSurviveARebuildOfTheCases)
{
    LoadCaseEditor editor(CurrentProject());
    editor.AddCase();
    editor.AddCase();
    // The test does not set g_standard; it counts on the limit-state list, where "ELU" is index 1.
    ASSERT_TRUE(editor.StoreCell(1, C::kState, "ELU"));
    // The number comes from the caller and is rounded like a typed cell. A choice column has no
    // sign and is refused.
    EXPECT_TRUE(editor.InvertSign(2, C::kFx, 12.3456)); // -12.3456 stored as -12.346 (halves up: -12.3456 -> -12.346)
    EXPECT_FALSE(editor.InvertSign(2, C::kState, 1.0));
    EXPECT_DOUBLE_EQ(f().vTorseurs[2].dFx, -12.346);
    EXPECT_FALSE(editor.Copy(1, C::kFx));
    ASSERT_TRUE(editor.Copy(1, C::kState));
    EXPECT_EQ(editor.CopiedText(), "ELU");
    editor.DeleteRows({{1, 1}}); // the copied row itself is gone: the copy is a value
    editor.AddCase();
    // Deleting one row and adding another leaves three, so the 1 pasted in row 0 stands out
    // against two zeros. Pasting to rows keeps the copy for further use.
    editor.PasteToRows({0, 0});
    EXPECT_EQ(f().vEtatLimite, (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(editor.HasCopy(C::kState));
    editor.PasteToAll();
    EXPECT_EQ(f().vEtatLimite, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(editor.HasCopy(C::kState)) << "pasting to all forgets the copy";
    editor.PasteToAll(); // nothing copied: nothing happens
    // A copy belongs to the column it came from, so a copied duration must not count as a limit
    // state.
    ASSERT_TRUE(editor.Copy(0, C::kDuration));
    EXPECT_FALSE(editor.HasCopy(C::kState));
}

TEST_F(LoadCaseEditorTest, ImportAppendsOneCasePerRowAndSkipsBlankRows)
{
    g_ConfigSortie.g_standard = 10;
    f().nForme = 1;
    LoadCaseEditor editor(CurrentProject());
    EXPECT_EQ(editor.ImportTitles(),
              (std::vector<std::string>{GetText(1378), "Fx (kN)", "Fy (kN)", "Fz (kN)", "Mx (kN.m)", "My (kN.m)"}));
    // An empty value is 0; a value that is a number only in part ("7x", "abc") refuses its row. A
    // situation must name one of the list as the user reads it (letter case and blanks aside): one in
    // English refuses its row, where it was the first situation; an empty one is the first.
    const int skipped = editor.ImportRows({{"ELU sism.", "12,5", "", "1000.12345", "-3", "7"},
                                           {"", " ", "", "", "", ""},
                                           {"ELU sism.", "1", "abc", "1", "1", "1"},
                                           {"ELU sism.", "1", "1", "1", "1", "7x"},
                                           {"elu sism.", "1"},
                                           {"ULS", "1"},
                                           {" ELU sism. ", "2"},
                                           {"", "3"}});
    // Refused are the blank row and those with "abc", "7x" and "ULS". The other four join the case
    // already there, which makes five.
    EXPECT_EQ(skipped, 4);
    ASSERT_EQ(editor.CaseCount(), 5);
    // Unlike a typed cell, an imported number is not rounded: 1000.12345 stays as it is.
    EXPECT_EQ(f().vTorseurs[1], CTorseur(12.5, 0.0, 1000.12345, -3.0, 7.0, 0.0));
    EXPECT_EQ(f().vSituation[1], 5);
    EXPECT_EQ(f().vSituation[2], 5) << "another letter case aside";
    // This row stopped after Fx; its missing cells count as empty, hence the zeros.
    EXPECT_EQ(f().vTorseurs[2], CTorseur(1.0, 0.0, 0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(f().vSituation[3], 5) << "blanks around the name aside";
    EXPECT_EQ(f().vTorseurs[3], CTorseur(2.0, 0.0, 0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(f().vSituation[4], 0) << "an empty situation: the first";
    EXPECT_EQ(f().vTorseurs[4], CTorseur(3.0, 0.0, 0.0, 0.0, 0.0, 0.0));
    // The mode is changed on the project under the same editor, and both the titles and the
    // reading of the columns follow it.
    f().nModeSaisieCharges = 2;
    EXPECT_EQ(editor.ImportTitles(), (std::vector<std::string>{GetText(1378), "q (kPa)", GetText(1382)}));
    EXPECT_EQ(editor.ImportRows({{"ELS QP", "150,25", "5"}}), 0);
    EXPECT_EQ(f().vPression[5], 150.25);
    EXPECT_EQ(f().vInclinaison[5], 5.0);
    // The vectors of the other modes also get an entry, with default values, so that one index
    // still means one case.
    EXPECT_EQ(f().vTorseurs[5], CTorseur());
}

TEST_F(LoadCaseEditorTest, LoadModeImportReadsMagnitudeInclinationAndEachEccentricityFromItsColumn)
{
    // Load mode: magnitude, inclination, eB, then eL only under NF P 94-262 on a square or a
    // rectangle; every value told apart so that a swap of two columns shows.
    struct Case {
        int standard, shape;
        std::vector<int> titles; // text ids after 1378
        std::vector<std::string> row;
        double load, inclination, eB, eL;
    };
    // An imported row has the inclination before the eccentricities, while the grid shows it last.
    // Under standard 10 the magnitude's title is 1380 instead of 1379, and 1383 with 1384 replace
    // the single 1381 where eL is read. Without that column eL is stored as 0.
    const Case cases[] = {
        {10, 1, {1380, 1382, 1383, 1384}, {"", "1200,5", "7.5", "0,35", "-0.2"}, 1200.5, 7.5, 0.35, -0.2},
        {10, 0, {1380, 1382, 1383, 1384}, {"", "640", "2", "0.1", "0.05"}, 640.0, 2.0, 0.1, 0.05},
        {10, 2, {1380, 1382, 1381}, {"", "900", "3", "0.25"}, 900.0, 3.0, 0.25, 0.0},
        {3, 1, {1379, 1382, 1381}, {"", "800", "4", "0.15"}, 800.0, 4.0, 0.15, 0.0},
        {5, 3, {1379, 1382, 1381}, {"", "150", "6", "-0.05"}, 150.0, 6.0, -0.05, 0.0},
    };
    for (const Case& c : cases) {
        g_ConfigSortie.g_standard = c.standard;
        f().nForme = c.shape;
        f().nModeSaisieCharges = 1;
        LoadCaseEditor editor(CurrentProject());
        std::vector<std::string> titles{GetText(1378)};
        for (int id : c.titles)
            titles.push_back(GetText(id));
        EXPECT_EQ(editor.ImportTitles(), titles) << "standard " << c.standard << " shape " << c.shape;
        // The passes share one document, so cases pile up and the imported one sits at the index
        // equal to the old count.
        const int before = editor.CaseCount();
        EXPECT_EQ(editor.ImportRows({c.row}), 0);
        ASSERT_EQ(editor.CaseCount(), before + 1);
        const std::size_t k = static_cast<std::size_t>(before);
        EXPECT_EQ(f().vCharge[k], c.load) << "standard " << c.standard << " shape " << c.shape;
        EXPECT_EQ(f().vInclinaison[k], c.inclination) << "standard " << c.standard << " shape " << c.shape;
        EXPECT_EQ(f().vExcentriciteB[k], c.eB) << "standard " << c.standard << " shape " << c.shape;
        EXPECT_EQ(f().vExcentriciteL[k], c.eL) << "standard " << c.standard << " shape " << c.shape;
        EXPECT_EQ(f().vTorseurs[k], CTorseur());
    }
}

TEST_F(LoadCaseEditorTest, ImportSkipsRowsWithAValueThatIsNotAFiniteNumber)
{
    g_ConfigSortie.g_standard = 10;
    f().nForme = 1;
    LoadCaseEditor editor(CurrentProject());
    const int before = editor.CaseCount();
    // Fx, Fy, Fz, Mx, My: one row whose values all read, then one per way a value is not a number.
    const int skipped = editor.ImportRows({{"ELU sism.", "1", "2", "3", "4", "5"},
                                           {"ELU sism.", "1", "2", "inf", "4", "5"},
                                           {"ELU sism.", "nan", "2", "3", "4", "5"},
                                           {"ELU sism.", "1", "2", "3", "1e999", "5"},
                                           {"ELU sism.", "1", "2", "3", "4", "0x10"},
                                           {"ELU sism.", "1", "-1,#INF", "3", "4", "5"}});
    // "-1,#INF" is how some C runtimes print infinity. Reading just its start would give -1, so
    // the whole text has to be a number.
    EXPECT_EQ(skipped, 5);
    ASSERT_EQ(editor.CaseCount(), before + 1);
    EXPECT_EQ(f().vTorseurs.back(), CTorseur(1.0, 2.0, 3.0, 4.0, 5.0, 0.0));
}

TEST_F(LoadCaseEditorTest, FinishStoresTheOptionsAndMarksTheProject)
{
    LoadCaseEditor editor(CurrentProject());
    // Finish() writes to two places, the foundation and the global g_ConfigSortie, and marks the
    // project modified, which cell edits do not do.
    editor.Finish(true, 1, 1);
    EXPECT_TRUE(f().bChargesSaisies);
    EXPECT_EQ(f().nModeSaisieCharges, 1);
    EXPECT_EQ(g_ConfigSortie.nRefStressMethod, 1);
    EXPECT_TRUE(document.IsModified());
}

} // namespace
