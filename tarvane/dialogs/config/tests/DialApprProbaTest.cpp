// The probabilistic settings as a user drives them (offscreen): coefficients typed in the list reach
// the run and survive a save and a reopening, also on the second sounding of a kind whose file keeps
// one list; a text that is no number keeps the value; Cancel after changing pile soundings leaves the
// saved file byte-identical; the groups and columns follow the mode.
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/controls/tests/DialogTestSupport.h"
#include "tarvane/dialogs/config/DialApprProba.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/ProbabilisticRun.h"

using testsupport::Child;
using testsupport::Click;
using testsupport::Type;

namespace {

// Sigma of the run's input of a column and point; -1 when the run has none.
double Sigma(CProjet& project, int column, int point)
{
    bool supported = false;
    // Inputs whose parameter is zero or more are passed over, so one that happens to carry the
    // same column and point is never taken for a value of the sounding.
    for (const ProbabilisticInput& in : EnumerateProbabilisticInputs(project, supported))
        if (in.column == column && in.point == point && in.parameter < 0)
            return in.sigma;
    // An input that exists with a zero coefficient gives 0, so -1 stands apart from it. Every
    // sigma expected by these tests is positive, so a missing input fails the comparison.
    return -1.0;
}

// Fixture around the global project: the helpers fill the g_ objects directly, the dialog works on
// those same objects, and the tests then read them, the run's inputs or a saved file. Messages go
// to the recorder, so a test can check the exact text shown.
class ApprProbaDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // Must come before any setup of a test: the g_ objects outlive a test, and a new document
        // is what clears the choices and soundings left by the one before.
        document.OnNewDocument();
        // The process id keeps two test processes running at the same time from deleting each
        // other's files. Tests of one process share the folder name, which works because they run
        // one after the other.
        folder = std::filesystem::temp_directory_path() / ("tarvane-proba-dialog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    // Also runs when an ASSERT has cut the test short, so no folder is left behind.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A footing on two pressuremeter soundings, the second one current (as the dashboard leaves it).
    static void ShallowPressioOnSecondSounding()
    {
        SetCalcModule(0);
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_foundationKind = 0;
        g_ConfigSortie.g_calcKind = 2;
        auto& soundings = g_DonneesGenerales.GetSoundings(kSoundingPressioFooting);
        // The two soundings differ in length, one point against three, so a row count alone tells
        // which of them the dialog or a file has taken.
        soundings.assign(2, CValPressio());
        soundings[0].AddPoint3(1.0, 0.5, 5.0, 0.5);
        for (double z : {1.0, 2.0, 3.0})
            soundings[1].AddPoint3(z, 0.4 * z, 4.0 * z, 0.5);
        // With a uniform value α has no column in the list: its coefficient is typed in field
        // 1118, and the value itself is shown in field 1042.
        soundings[1].dValeurUniforme = 0.5;
        // The project's current sounding and the store's own index are separate values. Both are
        // set to 1 here so that they agree; the pile test further down makes them differ on
        // purpose.
        CurrentProject().currentSounding[kSoundingPressioFooting] = 1;
        g_StockApprProba.nIndiceSondage = 1;
    }

    // Piles under NF P 94-262, pile model, two pressuremeter soundings of `points` points.
    static void PilesOnTwoSoundings(int points)
    {
        SetCalcModule(1);
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_foundationKind = 3;
        g_ConfigSortie.g_standard = 10;
        g_ConfigSortie.g_calcKind = 2;
        g_DonneesGenerales.nModelisation = 0;
        auto& soundings = g_DonneesGenerales.GetSoundings(kSoundingPressioDeep);
        soundings.assign(2, CValPressio());
        // Point k lies at 0.5 x (k + 1), so three points are at 0.5, 1 and 1.5. Pl is 1 all along
        // the first sounding and 2 along the second, so one cell of the Pl column shows which
        // sounding is listed.
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < points; ++k)
                soundings[static_cast<std::size_t>(s)].AddPoint3(0.5 * (k + 1), 1.0 + s, 10.0 + k, 0.0);
        // The lists are addressed by table, sounding and point: the store first gets room for two
        // soundings, then each Pl and E list gets one coefficient per point.
        g_StockApprProba.Resize(2);
        for (int s = 0; s < 2; ++s)
            for (int t : {CStockApprProba::TAB_PRESSIO_PROF_PL, CStockApprProba::TAB_PRESSIO_PROF_E})
                g_StockApprProba.ResizePointList(t, s, points);
        // Index 0 here is the sounding that the spin box 1900 shows as 1.
        SetCurrentDeepSounding(CurrentProject(), kSoundingPressioDeep, 0);
    }

    // Edits a list cell through its in-place editor, as a double click and typing do.
    static void EditCell(CDialApprProba& dialog, int row, int column, const char* text)
    {
        CXListCtrl* list = dialog.List();
        list->DrawEdit(row, column);
        CXEdit* editor = list->TextEditor();
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on with its next line.
        ASSERT_NE(editor, nullptr);
        // The text already in the cell is selected so that the typed keys replace it; otherwise
        // they would be added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // Return ends the edit and hands the text to the list. The events it posts are run before
        // the helper returns, so the caller can read the cell at once.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Saves a picture only when the environment variable names a folder; without it the call does
    // nothing, and no check depends on it.
    void Picture(QWidget& dialog, const char* name)
    {
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + ".png");
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    // Declared after the recorder it refers to: members are destroyed in reverse order, so the
    // redirection ends while the recorder still exists.
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(ApprProbaDialog, NewProjectOpensOnTheDefaultsAndAValueQuestionShowsPercent)
{
    ShallowPressioOnSecondSounding();
    CDialApprProba dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromStdString(GetText(1100)));
    EXPECT_EQ(Child<QComboBox>(dialog, 1138)->currentText(), QString::fromStdString(GetText(1135)));
    EXPECT_TRUE(Child<QRadioButton>(dialog, 1134)->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, 1127)->isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, 1131)->text(), "0");
    EXPECT_EQ(Child<QLineEdit>(dialog, 1139)->text(), "0");
    EXPECT_EQ(Child<QLabel>(dialog, 1133)->text(), QString::fromStdString(GetText(36134)));
    EXPECT_EQ(Child<QLabel>(dialog, 1140)->text(), QString::fromStdString(GetText(36136)));
    // "X tel que P(Tass Réel < X) = P": the figure typed is the probability.
    Click(dialog, 1130);
    EXPECT_TRUE(Child<QRadioButton>(dialog, 1130)->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, 1127)->isChecked());
    EXPECT_EQ(Child<QLabel>(dialog, 1133)->text(), "%");
    EXPECT_EQ(Child<QLabel>(dialog, 1140)->text(), QString::fromStdString(GetText(36136))) << "the other group stays";
    Picture(dialog, "proba-shallow");
    Click(dialog, 1009);
    // Clicking 1009 accepts the dialog, and the store is read after that. Question 1130 is kept as
    // 2, while the group that was not clicked stays at 0.
    EXPECT_EQ(g_StockApprProba.nCalculTassement, 2);
    EXPECT_EQ(g_StockApprProba.nCalculCapacite, 0);
    // No step of this test touches this choice, so 1 is what a new project holds after a plain OK.
    EXPECT_EQ(g_StockApprProba.nLoiSortie, 1);
}

// The two "> … = P" questions with 10 typed: "%" after each target on each click and after a save and a
// reopening; a click back on a question about a value's probability brings the value's unit back.
TEST_F(ApprProbaDialog, PercentileQuestionsShowPercentOnEachClickAndAfterAReopening)
{
    ShallowPressioOnSecondSounding();
    const QString mpa = QString::fromStdString(GetText(36136)), cm = QString::fromStdString(GetText(36134));
    // An empty text in the table would make an empty label pass as the right unit, so both units
    // must exist before the labels are compared with them.
    ASSERT_FALSE(mpa.isEmpty());
    ASSERT_FALSE(cm.isEmpty());
    {
        // The block ends the dialog's life before the save, so nothing checked afterwards can come
        // from its widgets.
        CDialApprProba dialog;
        dialog.show();
        // Each row gives both labels after its click, and the clicks add up, so the order of the
        // rows matters. 1137 puts "%" on the bearing side only, 1132 adds it on the settlement
        // side, 1135 takes it off the bearing side while the settlement keeps it, and 1128 brings
        // the settlement back to its unit.
        const struct {
            int radio;
            const char* bearing; // nullptr: the value's unit
            const char* settlement;
        } clicks[] = {{1137, "%", nullptr}, {1132, "%", "%"}, {1135, nullptr, "%"},
                      {1128, nullptr, nullptr}, {1136, "%", nullptr}, {1137, "%", nullptr}, {1132, "%", "%"}};
        for (const auto& c : clicks) {
            Click(dialog, c.radio);
            EXPECT_TRUE(Child<QRadioButton>(dialog, c.radio)->isChecked()) << c.radio;
            EXPECT_EQ(Child<QLabel>(dialog, 1140)->text(), c.bearing ? QString(c.bearing) : mpa) << c.radio;
            EXPECT_EQ(Child<QLabel>(dialog, 1133)->text(), c.settlement ? QString(c.settlement) : cm) << c.radio;
        }
        Type(dialog, 1139, "10");
        Type(dialog, 1131, "10");
        Click(dialog, 1009);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(g_StockApprProba.nCalculCapacite, 3);
    EXPECT_EQ(g_StockApprProba.nCalculTassement, 3);
    const auto path = folder / "percentile.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    // The store is emptied between saving and opening, so the 3s and 10s checked below can only
    // come from the file.
    document.OnNewDocument();
    ASSERT_EQ(g_StockApprProba.nCalculCapacite, 0) << "a new project holds nothing of the last one";
    ASSERT_TRUE(document.OnOpenDocument(path));
    CDialApprProba dialog;
    dialog.show();
    EXPECT_TRUE(Child<QRadioButton>(dialog, 1137)->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, 1132)->isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, 1139)->text(), "10");
    EXPECT_EQ(Child<QLineEdit>(dialog, 1131)->text(), "10");
    EXPECT_EQ(Child<QLabel>(dialog, 1140)->text(), "%");
    EXPECT_EQ(Child<QLabel>(dialog, 1133)->text(), "%");
    Picture(dialog, "proba-percentile");
}

// Follows one set of coefficients along the whole path: typed in a cell, shown rounded, kept in
// the store, turned into a sigma by the run, written to a file and read back.
TEST_F(ApprProbaDialog, CoefficientsOfTheSecondShallowSoundingReachTheRunAndSurviveAReopening)
{
    ShallowPressioOnSecondSounding();
    {
        CDialApprProba dialog;
        dialog.show();
        CXListCtrl* list = dialog.List();
        ASSERT_EQ(list->GetColumns(), 5) << "depth and two pairs: α is uniform";
        ASSERT_EQ(list->GetItemCount(), 3);
        // Values of the second sounding: at a depth of 2, Pl is 0.4 x 2 = 0.8; at a depth of 3, E
        // is 4 x 3 = 12. Columns 2 and 4 hold the coefficients of the value to their left.
        EXPECT_EQ(list->GetItemText(1, 0), "2");
        EXPECT_EQ(list->GetItemText(1, 1), "0.8");
        EXPECT_EQ(list->GetItemText(2, 3), "12");
        EXPECT_TRUE(Child<QLineEdit>(dialog, 1042)->isVisible());
        EXPECT_TRUE(Child<QLineEdit>(dialog, 1042)->isReadOnly());
        EXPECT_EQ(Child<QLineEdit>(dialog, 1042)->text(), "0.5");
        EXPECT_FALSE(Child<QWidget>(dialog, 1281)->isVisible());
        // The sounding chooser is shown for piles. For this footing the dialog takes the project's
        // current sounding and offers no other.
        EXPECT_FALSE(Child<QWidget>(dialog, 1900)->isVisible());

        // A decimal comma is accepted. The cell shows three significant digits only, while the
        // store keeps more of what was typed.
        EditCell(dialog, 1, 2, "12,34567");
        EditCell(dialog, 2, 4, "8");
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_EQ(list->GetItemText(1, 2), "12.3") << "shown as %.3g";
        // No number: the previous value stays, and the message says why.
        EditCell(dialog, 2, 4, "huit");
        EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« CV E (%) » : entrez un nombre."}) << "named by its label";
        EXPECT_EQ(list->GetItemText(2, 4), "8");
        // The recorder keeps everything since the start of the test; it is emptied so that the
        // check after OK covers only the later steps.
        messages.Clear();
        Type(dialog, 1118, "7,5");
        Click(dialog, 1009);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_TRUE(document.IsModified());
    // The sounding edited has index 1, yet its coefficients are expected in list 0. The run uses
    // the rounded 12.3457: with the 12.34567 typed, sigma would differ by about 2.4e-7, far above
    // the tolerance of 1e-12 used below.
    const auto& pl = g_StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PL];
    ASSERT_FALSE(pl.empty());
    EXPECT_EQ(pl[0], (std::vector<double>{0.0, 12.3457, 0.0})) << "one list, at entry 0, rounded to 4 decimals";
    // The run: sigma = coefficient / 100 x value. Point 1: 12.3457 % of Pl 0.8; point 2: 8 % of E 12;
    // α: 7.5 % of 0.5.
    EXPECT_NEAR(Sigma(CurrentProject(), 1, 1), 0.123457 * 0.8, 1e-12);
    EXPECT_NEAR(Sigma(CurrentProject(), 2, 2), 0.08 * 12.0, 1e-12);
    // A uniform α is a single input, found at column 0 and point 0: 0.075 x 0.5 = 0.0375.
    EXPECT_NEAR(Sigma(CurrentProject(), 0, 0), 0.075 * 0.5, 1e-12);

    const auto path = folder / "proba.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    ASSERT_TRUE(document.OnOpenDocument(path));
    CProjet& p = CurrentProject();
    // The file keeps the current footing sounding: it is the three-point one again.
    const CValPressio* current = &p.DonneesGenerales.GetSoundings(kSoundingPressioFooting)
                                      .at(static_cast<std::size_t>(p.currentSounding[kSoundingPressioFooting]));
    // The index is taken from the opened project and not assumed to be still 1. The other sounding
    // has a single point, so a count of 3 proves which one was kept.
    EXPECT_EQ(current->Count(), 3);
    EXPECT_EQ(p.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PL][0], (std::vector<double>{0.0, 12.3457, 0.0}));
    EXPECT_EQ(p.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_E][0], (std::vector<double>{0.0, 0.0, 8.0}));
    EXPECT_NEAR(Sigma(p, 1, 1), 0.123457 * 0.8, 1e-12);
    EXPECT_NEAR(Sigma(p, 0, 0), 0.075 * 0.5, 1e-12);
}

TEST_F(ApprProbaDialog, StoneColumnsVaryingInDiameterEditTheDiameterByPointAndKeepIt)
{
    SetCalcModule(1);
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_foundationKind = 2;
    g_ConfigSortie.g_calcKind = 2;
    // A diameter that varies is edited by depth in the list, and the field for a constant one is
    // hidden.
    g_ColonneBallastees.bDiametreConstant = false;
    auto& soundings = g_DonneesGenerales.GetSoundings(kSoundingPressioColumns);
    soundings.assign(2, CValPressio());
    soundings[0].AddPoint6(1.0, 0.5, 5.0, 0.5, 0.0, 0.6, 3.0);
    // The sixth value is the diameter: 0.8 at a depth of 1 and 1.6 at a depth of 2. The first
    // sounding only has 0.6, so the 1.6 expected in row 1 can come from the second sounding alone.
    for (double z : {1.0, 2.0})
        soundings[1].AddPoint6(z, 0.5 * z, 5.0 * z, 0.5, 0.0, 0.8 * z, 3.0);
    CurrentProject().currentSounding[kSoundingPressioColumns] = 1;
    g_StockApprProba.nIndiceSondage = 1;
    {
        CDialApprProba dialog;
        dialog.show();
        CXListCtrl* list = dialog.List();
        // Depth, Pl, E, Rem and the diameter by depth (α uniform): the diameter pair last.
        ASSERT_EQ(list->GetColumns(), 9);
        EXPECT_EQ(list->Model().Column(7).title, GetText(1110));
        EXPECT_EQ(list->Model().Column(8).title, GetText(1109));
        EXPECT_EQ(list->GetItemText(1, 7), "1.6");
        EXPECT_TRUE(Child<QWidget>(dialog, 1281)->isVisible());
        EXPECT_FALSE(Child<QWidget>(dialog, 1141)->isVisible()) << "no constant diameter";
        EXPECT_TRUE(Child<QWidget>(dialog, 1145)->isVisible());
        EditCell(dialog, 0, 8, "4");
        EditCell(dialog, 1, 8, "6");
        EditCell(dialog, 1, 2, "15");
        Type(dialog, 1145, "3");
        Picture(dialog, "proba-columns");
        Click(dialog, 1009);
    }
    // One coefficient per point, in the order of the rows. The run numbers its inputs by value and
    // not by list column: the diameter is in column 7 of the list but is input 5, with a sigma of
    // 0.06 x 1.6 = 0.096.
    EXPECT_EQ(g_StockApprProba.vValeurs3, (std::vector<double>{4.0, 6.0}));
    EXPECT_EQ(g_StockApprProba.dEcartTypeColonne[1], 3.0);
    // The run: value 5 of point 1 (1.6 m) with 6 %.
    EXPECT_NEAR(Sigma(CurrentProject(), 5, 1), 0.06 * 1.6, 1e-12);
    // Pl of point 1 (1 MPa) with 15 %, from the one list of the stone-column soundings.
    EXPECT_EQ(g_StockApprProba.vvTables[CStockApprProba::TAB_COLBAL_PL][0], (std::vector<double>{0.0, 15.0}));
    EXPECT_NEAR(Sigma(CurrentProject(), 1, 1), 0.15 * 1.0, 1e-12);
    const auto path = folder / "columns.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    // Read into a project of its own, so a value left in the current project cannot hide one
    // missing from the file.
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    EXPECT_EQ(fresh.StockApprProba.vValeurs3, (std::vector<double>{4.0, 6.0}));
    EXPECT_EQ(fresh.StockApprProba.vvTables[CStockApprProba::TAB_COLBAL_PL][0], (std::vector<double>{0.0, 15.0}));
    EXPECT_EQ(fresh.StockApprProba.dEcartTypeColonne[1], 3.0);
}

// With this kind of data a coefficient belongs to the sounding as a whole, so only row 0 takes
// one. The second point shows that the rows below are closed to input.
TEST_F(ApprProbaDialog, CPhiCoefficientsAreOnePerSoundingOnTheFirstRow)
{
    SetCalcModule(0);
    g_ConfigSortie.g_testKind = 4;
    g_ConfigSortie.g_foundationKind = 0;
    auto& soundings = g_DonneesGenerales.GetSoundings(kSoundingCPhiFooting);
    soundings.assign(1, CValPressio());
    soundings[0].AddPoint3(0.0, 20.0, 30.0, 0.0);
    soundings[0].AddPoint3(1.0, 25.0, 32.0, 0.0);
    CurrentProject().currentSounding[kSoundingCPhiFooting] = 0;
    CDialApprProba dialog;
    dialog.show();
    CXListCtrl* list = dialog.List();
    ASSERT_EQ(list->GetColumns(), 5);
    EXPECT_EQ(list->GetItemText(1, 2), "-");
    EXPECT_EQ(list->GetItemText(1, 4), "-");
    EXPECT_EQ(Child<QLabel>(dialog, 1119)->text(), QString::fromStdString(GetText(1150)));
    EditCell(dialog, 0, 2, "10");
    EditCell(dialog, 0, 4, "5");
    // A "-" cell is no coefficient: it opens no editor, and an edit forced on it stores nothing.
    EXPECT_EQ(controls::EditorFor(*list->Model().Cell(1, 2)), controls::CellEditor::None);
    EXPECT_EQ(controls::EditorFor(*list->Model().Cell(0, 2)), controls::CellEditor::Text);
    // EditCell calls DrawEdit itself, without asking EditorFor as the two checks above do. This
    // tests that the typed text is refused even when the editor is reached in another way.
    EditCell(dialog, 1, 2, "99");
    EXPECT_EQ(list->GetItemText(1, 2), "-");
    Type(dialog, 1118, "2");
    Click(dialog, 1009);
    // These three lists are indexed by sounding and not by point, hence entry 0 for the only
    // sounding: the coefficient of c, that of φ, and the one typed in field 1118.
    EXPECT_EQ(g_StockApprProba.vValeurs4[0], 10.0);
    EXPECT_EQ(g_StockApprProba.vValeurs5[0], 5.0);
    EXPECT_EQ(g_StockApprProba.vValeurs6[0], 2.0);
    // The run: c of the first point with 10 %, φ with 5 %.
    EXPECT_NEAR(Sigma(CurrentProject(), 1, 0), 0.10 * 20.0, 1e-12);
    EXPECT_NEAR(Sigma(CurrentProject(), 2, 0), 0.05 * 30.0, 1e-12);
}

// The dialog writes into the live store while it is open, so Cancel has to put back what was
// already written, and not merely drop the widgets' contents.
TEST_F(ApprProbaDialog, CancelAfterEditingTwoPileSoundingsLeavesTheSavedFileByteIdentical)
{
    PilesOnTwoSoundings(3);
    // This save gives the bytes to compare with, and the check that the document is unmodified
    // after Cancel starts from here.
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    const CStockApprProba opening = g_StockApprProba;
    // Way 0 leaves by button 1010, way 1 by Escape. Both start from the same project, so something
    // left by the first would also show in the second.
    for (int way = 0; way < 2; ++way) {
        {
            CDialApprProba dialog;
            dialog.show();
            ASSERT_TRUE(Child<QWidget>(dialog, 1900)->isVisible());
            EXPECT_EQ(dialog.List()->GetItemText(0, 1), "1");
            EditCell(dialog, 0, 2, "11");
            // Changing the sounding stores the edited list and loads the other one. The 0 expected
            // below shows that the 11 typed for the first sounding is not carried over.
            Child<QSpinBox>(dialog, 1900)->setValue(2);
            EXPECT_EQ(dialog.List()->GetItemText(0, 1), "2") << "the second sounding's Pl";
            EXPECT_EQ(dialog.List()->GetItemText(0, 2), "0");
            // This edit is still in the list only when the dialog is left, while the 11 is already
            // in the store: Cancel is tested on both states at once.
            EditCell(dialog, 2, 4, "22");
            EXPECT_EQ(g_StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL][0][0], 11.0)
                << "the sounding change wrote the first list";
            if (way == 0)
                Click(dialog, 1010);
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_EQ(g_StockApprProba.vvTables, opening.vvTables);
        // The spin box had moved on to the second sounding; Cancel must bring back the current
        // sounding too, since it belongs to the project.
        EXPECT_EQ(CurrentProject().currentSounding[kSoundingPressioDeep], 0);
        EXPECT_FALSE(document.IsModified());
        const auto after = folder / "after.tvx";
        ASSERT_TRUE(document.OnSaveDocument(after));
        // Comparing the bytes also covers whatever the file holds that no check here names.
        EXPECT_EQ(testsupport::FileBytes(after), testsupport::FileBytes(before)) << "way " << way;
    }
}

TEST_F(ApprProbaDialog, PileCoefficientsOfBothSoundingsSurviveAReopening)
{
    PilesOnTwoSoundings(2);
    {
        CDialApprProba dialog;
        dialog.show();
        EditCell(dialog, 1, 2, "5");
        // The first list is written by this change of sounding and the second by OK, so the two
        // coefficients reach the store by different ways.
        Child<QSpinBox>(dialog, 1900)->setValue(2);
        EditCell(dialog, 0, 4, "9");
        Click(dialog, 1009);
    }
    const auto path = folder / "piles.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const auto& pl = fresh.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL];
    const auto& e = fresh.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_E];
    ASSERT_GE(pl.size(), 2u);
    // Each coefficient must be found under its own sounding: 5 on the second Pl of the first, 9 on
    // the first E of the second, and zeros elsewhere.
    EXPECT_EQ(pl[0], (std::vector<double>{0.0, 5.0}));
    EXPECT_EQ(e[1], (std::vector<double>{9.0, 0.0}));
}

TEST_F(ApprProbaDialog, PileCoefficientsFollowTheShownSoundingWhateverIndexTheStoreKept)
{
    // The configuration dialog puts its own sounding index back after these settings close, while
    // the pile sounding chosen here stays current: opened again, the list must still be the one of
    // the sounding shown, and so must the run's.
    PilesOnTwoSoundings(2);
    // The reference is read again after the dialog has closed, so it relies on the table staying
    // in place in the store while its lists change.
    auto& pl = g_StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL];
    pl[0] = {1.0, 2.0};
    pl[1] = {3.0, 4.0};
    SetCurrentDeepSounding(CurrentProject(), kSoundingPressioDeep, 1);
    // From here the two indexes disagree: the project is on the second sounding, the store still
    // on the first.
    g_StockApprProba.nIndiceSondage = 0;
    {
        CDialApprProba dialog;
        dialog.show();
        EXPECT_EQ(Child<QSpinBox>(dialog, 1900)->value(), 2);
        EXPECT_EQ(dialog.List()->GetItemText(0, 1), "2") << "the second sounding's Pl";
        // This is the first coefficient of list 1. If the dialog followed the store's index it
        // would show 1, and OK would write the edit over the wrong list.
        EXPECT_EQ(dialog.List()->GetItemText(0, 2), "3");
        EditCell(dialog, 0, 2, "7");
        Click(dialog, 1009);
    }
    EXPECT_EQ(pl[0], (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(pl[1], (std::vector<double>{7.0, 4.0}));
    // The run on the second sounding: 7 % of its Pl of 2 MPa at the first point, 4 % of 2 at the second.
    EXPECT_NEAR(Sigma(CurrentProject(), 1, 0), 0.07 * 2.0, 1e-12);
    // The coefficient that was not edited must reach the run as well: 0.04 x 2 = 0.08.
    EXPECT_NEAR(Sigma(CurrentProject(), 1, 1), 0.04 * 2.0, 1e-12);
}

TEST_F(ApprProbaDialog, ASoundingWithoutPointsGivesAnEmptyList)
{
    SetCalcModule(0);
    g_ConfigSortie.g_testKind = 1;
    g_ConfigSortie.g_foundationKind = 0;
    // One sounding exists but holds no point. The columns come from the kind of data, so they are
    // still expected, with no rows under them.
    g_DonneesGenerales.GetSoundings(kSoundingPenetroFooting).assign(1, CValPressio());
    CDialApprProba dialog;
    dialog.show();
    EXPECT_EQ(dialog.List()->GetColumns(), 5);
    EXPECT_EQ(dialog.List()->GetItemCount(), 0);
    Click(dialog, 1009);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ApprProbaDialog, ATargetThatIsNoNumberKeepsTheDialogOpenAndStoresNothing)
{
    ShallowPressioOnSecondSounding();
    CDialApprProba dialog;
    dialog.show();
    // Without an active window Qt reports no focus widget, and the focus check below could not
    // succeed.
    QApplication::setActiveWindow(&dialog);
    Click(dialog, 1128);
    // The text begins like a number: a reading that stopped at the first valid part would accept
    // 1.2 without a word.
    Child<QLineEdit>(dialog, 1131)->setText("1.2.3");
    Click(dialog, 1009);
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« valeur à atteindre » : entrez un nombre."}) << "named by its label";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, 1131));
    // A refused OK stores nothing at all, the question chosen by 1128 included, and the focus goes
    // to the field to be corrected.
    EXPECT_EQ(g_StockApprProba.nCalculTassement, 0);
    EXPECT_FALSE(document.IsModified());
}

} // namespace
