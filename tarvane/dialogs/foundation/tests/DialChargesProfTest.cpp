// The load dialogs of the deep structures as a user drives them (offscreen): the pile's imposed
// loads in both variants, the pile group's load cases in their grid (typed, chosen, added, deleted,
// imported) and the stone columns' stress and load; "Terminer" survives a save and a reopening,
// Escape, "Annuler" and the close box leave the saved file byte-identical.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/foundation/DialChargesProf.h"
#include "tarvane/dialogs/foundation/DialVue3DGroupe.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/controls/tests/DialogTestSupport.h"

using testsupport::Child;
using testsupport::Click;

namespace {

using C = CFondationProf;
using G = GroupLoadCaseEditor;

using testsupport::FileBytes;

// Fixture for tests that drive the load dialogs with key and mouse events, then check three places
// in turn: the widgets, the project globals such as g_FondationProf and g_GroupePieux, and the
// saved file read back. The globals outlive a single test, so each test begins from a new document
// and sets the standard and the loads it needs before it builds a dialog.
class DeepLoadDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        g_calcModule = 1;
        // The process id keeps two runs of this program at the same time out of each other's
        // files. Tests within one process run one after another, and TearDown removes the folder
        // between them.
        folder = std::filesystem::temp_directory_path() / ("tarvane-deep-loads-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Sends real key events instead of calling setText, so the line edit reacts as it does to a
    // user (textEdited is emitted). Selecting everything first makes the text replace the old
    // value rather than extend it.
    static void Type(QWidget& dialog, int id, const char* text)
    {
        QLineEdit* edit = Child<QLineEdit>(dialog, id);
        edit->setFocus();
        edit->selectAll();
        // Typing an empty string sends no key at all and would leave the old text in place, so the
        // selection is deleted explicitly. Passing "" therefore means "empty this field".
        if (*text == '\0')
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    static void Picture(QWidget& dialog, const char* name)
    {
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + ".png");
    }
    // Saves the current document and reads the file into a separate CProjet, so the caller's
    // checks see what was written and not what is still in memory. The checks here are EXPECT
    // because ASSERT needs a function returning void; after a failed read the caller still gets a
    // project, with whatever was read.
    CProjet Reopen(const char* name)
    {
        const auto path = folder / name;
        EXPECT_TRUE(document.OnSaveDocument(path));
        CProjet fresh;
        ReadReport report;
        EXPECT_EQ(ReadProjectFile(fresh, path, report), 0);
        return fresh;
    }
    // Every way out but the confirmation, after `edit`, leaves the saved file as it was.
    template <typename Dialog>
    void ExitsLeaveTheFileAlone(const std::function<void(Dialog&)>& edit)
    {
        // The reference is saved before a dialog exists, and the file saved after each exit is
        // compared with it byte for byte. Callers must finish changing the globals before the
        // call, so that both files carry those changes. An ASSERT that fails in here ends this
        // helper, not the test that called it.
        const auto before = folder / "before.tvx";
        ASSERT_TRUE(document.OnSaveDocument(before));
        // The three exits are the Escape key, button 2 and closing the window. They run in turn on
        // a fresh dialog with the same edit, so an edit that an exit failed to undo would also be
        // the starting point of the next round.
        const std::function<void(Dialog&)> exits[] = {
            [](Dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
            [](Dialog& d) { Click(d, 2); },
            [](Dialog& d) { d.close(); },
        };
        int n = 0;
        for (const auto& leave : exits) {
            {
                // The inner scope destroys the dialog before the flag and the file are checked, so
                // anything its destructor did to the project would be caught too.
                Dialog dialog;
                dialog.show();
                edit(dialog);
                // The focus is asked for on the dialog itself, not on the field or grid cell where
                // the edit ended: Escape in a grid belongs to the grid and does not close the
                // dialog.
                dialog.setFocus();
                leave(dialog);
                EXPECT_EQ(dialog.result(), QDialog::Rejected) << "exit " << n;
            }
            EXPECT_FALSE(document.IsModified());
            const auto after = folder / "after.tvx";
            ASSERT_TRUE(document.OnSaveDocument(after));
            EXPECT_EQ(FileBytes(after), FileBytes(before)) << "exit " << n++;
        }
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    // Each recorder or script is declared before the scoped object that refers to it. Members are
    // built in this order and destroyed in reverse, so the scoped object goes first and never
    // outlives what it points to; swapping a pair would break that.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    platform::ScriptedPopupMenus menus;
    platform::ScopedPopupMenus useMenus{menus};
    // Answers for menus, messages and file dialogs are queued before the click that needs them,
    // since the click runs straight through the prompt.
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogs useFiles{files};
};

using testsupport::TypeCell;

using testsupport::GridMenu;

TEST_F(DeepLoadDialogs, PileLoadsUnderNfP94262SurviveASaveAndReopen)
{
    // Value 10 shows the seismic row and gives label 1605 the text 1371; the Fascicule 62 test
    // sets 3, which hides the row and gives the label text 1362.
    g_ConfigSortie.g_standard = 10;
    g_FondationProf.bVerifierCharges = false;
    // More decimals than are kept, in a field the test never types in: 0.123456789 must come back
    // from the file as 0.1235.
    g_FondationProf.aCharges[C::CHARGE_ELS_RARE_MAX] = {0.123456789, true};
    {
        CDialChargePieu dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(1350));
        EXPECT_TRUE(Child<QWidget>(dialog, 1205)->isVisible()) << "the seismic row under NF P 94-262";
        EXPECT_FALSE(Child<QWidget>(dialog, 1381)->isVisible());
        EXPECT_EQ(Child<QLabel>(dialog, 1605)->text().toStdString(), GetText(1371));
        EXPECT_FALSE(Child<QWidget>(dialog, 1196)->isEnabled()) << "loads not checked";
        // Box 1374 switches the checking of the loads on. Until then field 1196 is disabled,
        // because bVerifierCharges was set to false above.
        Click(dialog, 1374);
        ASSERT_TRUE(Child<QWidget>(dialog, 1196)->isEnabled());
        Type(dialog, 1201, "2");       // a minimum typed positive is a pull
        // Fields take a decimal comma or a decimal point: "0,35" here and "1.5" on the next line
        // are stored as 0.35 and 1.5.
        Type(dialog, 1199, "0,35");    // ELS quasi-permanent maximum
        Type(dialog, 1200, "1.5");
        Click(dialog, 1375);           // settlement with the quasi-permanent load
        Picture(dialog, "pile-loads");
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    // The settlement load is worked out on confirmation from the load chosen, times 1000: the
    // quasi-permanent maximum typed as 0.35 gives 350. The choice itself is stored as code 0.
    EXPECT_DOUBLE_EQ(g_FondationProf.dChargeTassement, 350.0);
    const CProjet fresh = Reopen("pieu.tvx");
    const CFondationProf& p = fresh.FondationProf;
    EXPECT_TRUE(p.bVerifierCharges);
    EXPECT_EQ(p.nChargeTassement, 0);
    EXPECT_EQ(p.aCharges[C::CHARGE_ELU_FOND_MIN], (C::Charge{-2.0, true}));
    EXPECT_EQ(p.aCharges[C::CHARGE_ELS_QP_MAX], (C::Charge{0.35, true}));
    EXPECT_EQ(p.aCharges[C::CHARGE_ELU_SISM_MAX], (C::Charge{1.5, true}));
    EXPECT_EQ(p.aCharges[C::CHARGE_ELS_RARE_MAX], (C::Charge{0.1235, true})) << "left as shown, read back to 4 decimals";
    // A load is a value together with the flag bSaisie. This field was never filled, so it must
    // stay "not entered" instead of turning into an entered zero.
    EXPECT_FALSE(p.aCharges[C::CHARGE_ELU_ACC_MAX].bSaisie);
    EXPECT_DOUBLE_EQ(p.dChargeTassement, 350.0);

    // Reopened, the field shows -2; a text that is not a number keeps the dialog open, focus on it.
    CDialChargePieu dialog;
    dialog.show();
    // QApplication::focusWidget() answers for the active window, so without this the focus check
    // further down would have nothing reliable to look at.
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(Child<QLineEdit>(dialog, 1201)->text(), "-2");
    Type(dialog, 1203, "x1");
    // The confirmation is refused as a whole: the dialog stays visible, one message names the
    // field, the focus goes to it, and its load keeps bSaisie false.
    Click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Q(ELS) Caractéristique » : entrez un nombre."}) << "named by its label";
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, 1203));
    EXPECT_FALSE(g_FondationProf.aCharges[C::CHARGE_ELS_RARE_MIN].bSaisie);
    Click(dialog, 2);
}

TEST_F(DeepLoadDialogs, PileLoadsUnderFascicule62HideTheSeismicRowAndKeepIt)
{
    g_ConfigSortie.g_standard = 3;
    g_FondationProf.bVerifierCharges = true;
    // This load belongs to the row hidden under this standard. Confirming must write it back
    // untouched, or merely opening and accepting the dialog would lose data entered under another
    // standard.
    g_FondationProf.aCharges[C::CHARGE_ELU_SISM_MIN] = {-0.7, true};
    g_FondationProf.nChargeTassement = 3; // from a file: a radio the user never sees
    // Starts at 0.9 so that the result tells the two apart: the settlement load expected below is
    // 0.8 x 1000 = 800, from the value typed in field 1197, and not 900 from this stored one.
    g_FondationProf.aCharges[C::CHARGE_ELU_ACC_MAX] = {0.9, true};
    CDialChargePieu dialog;
    dialog.show();
    EXPECT_FALSE(Child<QWidget>(dialog, 1205)->isVisible());
    EXPECT_EQ(Child<QLabel>(dialog, 1605)->text().toStdString(), GetText(1362));
    Type(dialog, 1197, "0,8");
    Click(dialog, 1);
    EXPECT_EQ(g_FondationProf.aCharges[C::CHARGE_ELU_SISM_MIN], (C::Charge{-0.7, true}));
    EXPECT_EQ(g_FondationProf.nChargeTassement, 3);
    EXPECT_DOUBLE_EQ(g_FondationProf.dChargeTassement, 800.0);
}

TEST_F(DeepLoadDialogs, DtuPileLoadsAndEveryWayOutOfThePileDialogs)
{
    g_ConfigSortie.g_standard = 5;
    g_FondationProf.bVerifierCharges = true;
    // This choice is not kept by the DTU variant: confirming replaces it by 0, and the settlement
    // load then follows the quasi-permanent maximum, 0.8 x 1000 = 800.
    g_FondationProf.nChargeTassement = 1;
    {
        CDialChargePieu_DTU dialog;
        dialog.show();
        EXPECT_FALSE(Child<QWidget>(dialog, 1239)->isVisible());
        Type(dialog, 1329, "1,2");
        Type(dialog, 1330, "0.8");
        Picture(dialog, "pile-loads-dtu");
        Click(dialog, 1);
    }
    const CProjet fresh = Reopen("dtu.tvx");
    EXPECT_EQ(fresh.FondationProf.aCharges[C::CHARGE_ELU_FOND_MAX], (C::Charge{1.2, true}));
    EXPECT_EQ(fresh.FondationProf.aCharges[C::CHARGE_ELS_QP_MAX], (C::Charge{0.8, true}));
    EXPECT_EQ(fresh.FondationProf.nChargeTassement, 0) << "a stored choice 1 becomes 0";
    EXPECT_DOUBLE_EQ(g_FondationProf.dChargeTassement, 800.0);

    // The confirmation above changed the document, while the helper expects an unmodified one
    // after each exit; the flag has to be cleared first.
    document.SetModifiedFlag(false);
    ExitsLeaveTheFileAlone<CDialChargePieu_DTU>([](CDialChargePieu_DTU& d) {
        Type(d, 1329, "9");
        Click(d, 1374);
    });
    // Set before the helper is called, so the change of standard is in the reference file as well,
    // and the seismic field 1205 emptied below is on show.
    g_ConfigSortie.g_standard = 10;
    ExitsLeaveTheFileAlone<CDialChargePieu>([](CDialChargePieu& d) {
        Type(d, 1196, "9");
        Type(d, 1205, "");
        Click(d, 1378);
    });
}

TEST_F(DeepLoadDialogs, GroupLoadCasesEditedInTheGridSurviveASaveAndReopen)
{
    g_ConfigSortie.g_standard = 10;
    // After the six torsor components come the limit state 7, the duration 5, the coefficient 3.0
    // and the flag. No list entry matches 7 or 5; the cells show empty, yet the codes must come
    // through confirmation and saving unchanged.
    g_GroupePieux.AddLoadCase(0, 0, 500, 0, 0, 0, 7, 5, 3.0, false); // indices outside the lists
    {
        CDialChargeGroupe dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(1310));
        CORVAGridCtrl* grid = dialog.Grid();
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, G::kState)->text(), "") << "an index outside the list shows empty";
        EXPECT_EQ(grid->item(0, G::kNumber)->text(), "1");
        // An added case is not blank: it starts with limit state text 1334, the short-term
        // duration and that duration's coefficient, 2.
        Click(dialog, 1017);
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(1, G::kState)->text().toStdString(), GetText(1334));
        EXPECT_EQ(grid->item(1, G::kDuration)->text().toStdString(), GetText(1407));
        EXPECT_EQ(grid->item(1, G::kCoefficient)->text(), "2");
        TypeCell(grid, 1, G::kFz, "1250,75");
        EXPECT_TRUE(dialog.isVisible()) << "Enter in the grid does not close the dialog";
        TypeCell(grid, 1, G::kMx, "-40.5");
        // Setting the cell's text stands for choosing it in the list. The duration drives the
        // coefficient, which goes from 2 to 6 here, and the file later holds duration code 2 with
        // the value 6.0.
        grid->item(1, G::kDuration)->setText(QString::fromStdString(GetText(1409)));
        EXPECT_EQ(grid->item(1, G::kCoefficient)->text(), "6");
        grid->item(1, G::kState)->setText(QString::fromStdString(GetText(1335)));
        grid->item(1, G::kFlag)->setCheckState(Qt::Checked);
        grid->setFocus();
        grid->setCurrentCell(1, G::kFz);
        QTest::keyClick(grid, Qt::Key_Down); // down on the last row adds a case
        // Lets the event loop run for a moment, so that whatever the key press left pending is
        // done before the rows are counted.
        QTest::qWait(20);
        ASSERT_EQ(grid->rowCount(), 3);
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "Escape in the grid does not close the dialog";
        // Command 32869 is queued as the user's pick before the menu opens; it adds a case, taking
        // the grid from three rows to four.
        menus.Queue(32869);
        GridMenu(grid);
        ASSERT_EQ(grid->rowCount(), 4);
        ASSERT_EQ(menus.Shown().at(0).size(), 4u);
        EXPECT_EQ(menus.Shown().at(0).at(0).command, 32869);
        EXPECT_TRUE(menus.Shown().at(0).at(1).separator) << "a line between adding and deleting";
        EXPECT_EQ(menus.Shown().at(0).at(2).text, GetText(20201));
        EXPECT_EQ(menus.Shown().at(0).at(3).text, GetText(20202));
        grid->clearSelection();
        // Two separate selections that overlap by row: rows 2 and 3 in the first, row 3 again in
        // the second. Deletion must count row 3 once, leaving 4 - 2 = 2 rows; handling the ranges
        // one by one could take a further row with it.
        grid->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 1), true);
        grid->setRangeSelected(QTableWidgetSelectionRange(3, 4, 3, 5), true);
        Click(dialog, 1015);
        EXPECT_EQ(grid->rowCount(), 2);
        // The sign convention is a picture of the axes and the six components, not a line of text.
        const QWidget* signs = dialog.findChild<QWidget*>("torsor-signs");
        ASSERT_NE(signs, nullptr);
        EXPECT_GE(signs->width(), 200);
        EXPECT_GE(signs->height(), 150);
        Picture(dialog, "group-loads");
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    const CProjet fresh = Reopen("groupe.tvx");
    const CGroupePieux& g = fresh.GroupePieux;
    // What is left is the case with the unlisted codes and the one typed in the grid; the cases
    // added by the Down key and by the menu were the two deleted.
    ASSERT_EQ(g.GetLoadCaseCount(), 2);
    EXPECT_EQ(g.vnSituation[0], 7) << "kept as stored";
    EXPECT_EQ(g.vnOptionCas[0], 5);
    EXPECT_EQ(g.vTorseurs[1].dFz, 1250.75);
    EXPECT_EQ(g.vTorseurs[1].dMx, -40.5);
    EXPECT_EQ(g.vnSituation[1], 3);
    EXPECT_EQ(g.vnOptionCas[1], 2);
    EXPECT_EQ(g.vdValeurCas[1], 6.0);
    EXPECT_TRUE(g.vbOptionCas[1]);
}

TEST_F(DeepLoadDialogs, GroupLoadCasesImportedThenEveryWayOutPutsThemBack)
{
    g_ConfigSortie.g_standard = 3;
    g_GroupePieux.AddLoadCase(1, 2, 3, 4, 5, 6, 0, 1, 1.0, true);
    const auto csv = folder / "cas.csv";
    // One case with semicolons between cells and decimal commas, its limit state and duration
    // written as the texts the grid shows. Fy, the moments and the coefficient have no column.
    std::ofstream(csv) << "n;etat;Fx;Fz;duree\n1;" << GetText(1319) << ";1,5;1200,75;" << GetText(1407) << "\n";
    {
        CDialChargeGroupe dialog;
        dialog.show();
        files.Queue(csv.string());
        // The import window is modal, so the click on 1871 does not return until it closes. The
        // zero timer is armed first and fires inside the window's own event loop, where it can
        // press the buttons.
        QTimer::singleShot(0, [&] {
            auto* import = qobject_cast<CdlgImportXl*>(QApplication::activeModalWidget());
            ASSERT_NE(import, nullptr);
            QTest::mouseClick(import->findChild<QPushButton*>("1868"), Qt::LeftButton);
            const struct {
                int column;
                const char* source;
            } mapping[] = {{G::kNumber, "n"}, {G::kState, "etat"}, {G::kFx, "Fx"}, {G::kFz, "Fz"}, {G::kDuration, "duree"}};
            // Pairs each grid column with a heading of the file. Grid columns left out of this
            // table get no source.
            for (const auto& m : mapping)
                import->Import()->SetMappingText(m.column, m.source);
            QTest::mouseClick(import->findChild<QPushButton*>("1"), Qt::LeftButton);
        });
        Click(dialog, 1871);
        ASSERT_EQ(g_GroupePieux.GetLoadCaseCount(), 1) << "the import replaces the cases";
        // Components without a source column come out as 0. The coefficient had none either, yet
        // is 2.0 below, the value that goes with the short-term duration.
        EXPECT_EQ(g_GroupePieux.vTorseurs[0], CTorseur(1.5, 0, 1200.75, 0, 0, 0));
        EXPECT_EQ(g_GroupePieux.vnSituation[0], 3);
        EXPECT_EQ(g_GroupePieux.vnOptionCas[0], 0) << "short term";
        EXPECT_EQ(g_GroupePieux.vdValeurCas[0], 2.0);
        EXPECT_EQ(dialog.Grid()->item(0, G::kState)->text().toStdString(), GetText(1319));
        // The import has already written into g_GroupePieux while the dialog was open, so Escape
        // has to put the earlier case back, not just drop what the widgets hold.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    ASSERT_EQ(g_GroupePieux.GetLoadCaseCount(), 1);
    EXPECT_EQ(g_GroupePieux.vTorseurs[0], CTorseur(1, 2, 3, 4, 5, 6)) << "Escape undoes the import";
    ExitsLeaveTheFileAlone<CDialChargeGroupe>([](CDialChargeGroupe& d) {
        Click(d, 1017);
        TypeCell(d.Grid(), 0, G::kFx, "77");
        Click(d, 1016);
    });
}

TEST_F(DeepLoadDialogs, GroupView3DKeepsTheEditsAndMarksTheProjectModified)
{
    // The starting Fz of 100 differs from the 900 typed below, so the final check can tell a kept
    // edit from the old value.
    g_GroupePieux.AddLoadCase(0, 0, 100, 0, 0, 0, 2, 0, 2.0, false);
    CDialChargeGroupe dialog;
    dialog.show();
    TypeCell(dialog.Grid(), 0, G::kFz, "900");
    EXPECT_TRUE(dialog.isVisible()) << "Enter in the grid ends the cell edit only";
    // The 3D view is modal as well: the timer closes it from inside its event loop, otherwise the
    // click on 1414 would never return. That click also ends the load dialog with Accepted, so the
    // edits count as confirmed.
    QTimer::singleShot(0, [] {
        QWidget* view = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<CDialVue3DGroupe*>(view), nullptr);
        view->close();
    });
    Click(dialog, 1414);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(g_GroupePieux.vTorseurs[0].dFz, 900.0);
    EXPECT_TRUE(document.IsModified()) << "edits kept by the 3D view are not lost without a save prompt";

    // Enter on a focused button presses that button ("Ajouter un cas"), as a click does; Enter
    // anywhere else outside the grid is "OK".
    CDialChargeGroupe again;
    again.show();
    // The focus set on the button below needs an active window to take effect.
    QApplication::setActiveWindow(&again);
    const int cases = g_GroupePieux.GetLoadCaseCount();
    Child<QWidget>(again, 1017)->setFocus();
    QTest::keyClick(Child<QWidget>(again, 1017), Qt::Key_Return);
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(g_GroupePieux.GetLoadCaseCount(), cases + 1);
    // With the focus taken off the button, the same key now confirms the dialog instead of adding
    // another case.
    again.setFocus();
    QTest::keyClick(&again, Qt::Key_Return);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_FALSE(again.isVisible());
}

TEST_F(DeepLoadDialogs, StoneColumnStressAndLoadKeptInStep)
{
    // With this flag on, the load field 1260 is in use beside the stress field 1259, tied to it by
    // the area of the foundation, 2 x 3 = 6. The stored value is the stress, so 80 shows as a load
    // of 80 x 6 = 480.
    g_ColonneBallastees.bSousSemelle = true;
    g_ColonneBallastees.dLongueurFondation = 2.0;
    g_ColonneBallastees.dLargeurFondation = 3.0;
    g_ChargeColBal.dCharge = 80.0;
    {
        CDialChargeColBal dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(1300));
        EXPECT_EQ(Child<QLineEdit>(dialog, 1260)->text(), "480");
        // Typing in either field updates the other: a stress of 100 gives 100 x 6 = 600, and a
        // load of 300 gives back 300 / 6 = 50.
        Type(dialog, 1259, "100");
        EXPECT_EQ(Child<QLineEdit>(dialog, 1260)->text(), "600");
        Type(dialog, 1260, "300");
        EXPECT_EQ(Child<QLineEdit>(dialog, 1259)->text(), "50");
        // A load of 0 is not carried over: the stress stays at 50 instead of dropping to 0.
        Type(dialog, 1260, "0");
        EXPECT_EQ(Child<QLineEdit>(dialog, 1259)->text(), "50");
        // Rounded to four decimals on the way to the file: 50.123456 is read back as 50.1235.
        Type(dialog, 1259, "50,123456");
        Picture(dialog, "stone-column-load");
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Reopen("colonnes.tvx").ChargeColBal.dCharge, 50.1235);

    // Without the flag the load field is hidden, so the edit run before each exit types in the
    // stress field alone.
    g_ColonneBallastees.bSousSemelle = false;
    document.SetModifiedFlag(false);
    ExitsLeaveTheFileAlone<CDialChargeColBal>([](CDialChargeColBal& d) {
        EXPECT_FALSE(Child<QWidget>(d, 1260)->isVisible()) << "under a raft: the stress alone";
        Type(d, 1259, "12");
    });
}

} // namespace

namespace {

// A soil-displacement case's twelve points imported again from a text file: a depth that is no number,
// or an empty depth beside a displacement, refuses the import, naming the file and the line (the row
// was dropped and the case left with fewer points than the file holds); the window stays and the
// points are kept. A whole file replaces them, its blank line counted.
TEST_F(DeepLoadDialogs, SoilDisplacementImportRefusesADepthThatIsNoNumberAndKeepsThePoints)
{
    g_ConfigSortie.g_standard = 3;
    g_ConfigSortie.g_foundationKind = 6;
    CCasDeplacementSol twelve;
    twelve.sNom = "Remblai";
    // Builds (0, 6), (1, 5.5) and so on to (11, 0.5). Twelve points cannot be mistaken for the two
    // to four rows of the files below, so a partial import would show at once.
    for (int d = 0; d < 12; ++d)
        twelve.vPoints.emplace_back(d, 0.5 * (12 - d));
    g_FondationProf.vCasDeplacementSol = {twelve};
    CDialChargePI dialog;
    dialog.show();
    dialog.Tabs()->setCurrentIndex(1);
    auto* page = static_cast<CTabDeplacementSol*>(dialog.Tabs()->widget(1));
    // Runs one whole import of the given text: write the file, queue its name, then work the modal
    // window from a timer. Messages are cleared at the start so that the checks afterwards count
    // those of this import alone.
    const auto import = [&](const std::string& text) {
        const auto path = folder / "g.csv";
        std::ofstream(path) << text;
        files.Queue(path.string());
        messages.Clear();
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<CdlgImportXl*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            QTest::mouseClick(window->findChild<QPushButton*>("1868"), Qt::LeftButton);
            window->Import()->SetMappingText(0, "z");
            window->Import()->SetMappingText(1, "g");
            QTest::mouseClick(window->findChild<QPushButton*>("1"), Qt::LeftButton);
            // After a refusal the window is still open and has to be dismissed here, or the click
            // that opened it would not return. After a successful import it has already closed.
            if (window->isVisible())
                window->reject();
        });
        Click(*page, 1871);
    };
    const std::string depth = GetText(1416);
    const struct {
        const char* file;
        std::string named;
    } refused[] = {
        {"z;g\n0;6\n1;5,5\n2.0x;5\n3;4,5\n", "ligne 4, " + depth + " (colonne A) : « 2.0x »"},
        {"z;g\n0;6\nnan;5,5\n", "ligne 3, " + depth + " (colonne A) : « nan »"},
        {"z;g\n0;6\n;5,5\n2;5\n", "ligne 3, " + depth + " (colonne A) : une cellule vide, dans une ligne qui porte des valeurs"},
    };
    for (const auto& r : refused) {
        import(r.file);
        ASSERT_EQ(messages.Shown().size(), 1u) << r.file;
        EXPECT_NE(messages.Shown()[0].text.find("g.csv"), std::string::npos) << messages.Shown()[0].text;
        EXPECT_NE(messages.Shown()[0].text.find(r.named), std::string::npos) << messages.Shown()[0].text;
        EXPECT_EQ(g_FondationProf.vCasDeplacementSol[0].vPoints, twelve.vPoints) << r.file;
        EXPECT_EQ(page->List()->GetItemCount(), 12) << r.file;
    }
    import("z;g\n0;6\n\n1,5;4,25\n");
    // The two rows with values become the two points, the decimal comma read as in the fields, and
    // the twelve old points are gone. The message carries the count 1 for the blank line.
    EXPECT_EQ(g_FondationProf.vCasDeplacementSol[0].vPoints, (std::vector<std::pair<double, double>>{{0, 6}, {1.5, 4.25}}));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, FormatText(43352, 1));
    dialog.reject();
}

TEST_F(DeepLoadDialogs, SinglePileTabsMakeEditAndCloseSoilDisplacementCases)
{
    g_ConfigSortie.g_standard = 3;
    g_ConfigSortie.g_foundationKind = 6;
    {
        CDialChargePI dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QTabWidget* tabs = dialog.Tabs();
        // With no case yet there are two tabs: the load page and the last one, which makes a case
        // when it is selected.
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(1).toStdString(), GetText(1418));
        // The load cases: the NF P 94-262 limit states whatever the standard.
        Click(*dialog.LoadPage(), 1017);
        CORVAGridCtrl* grid = dialog.LoadPage()->Grid();
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, G::kState)->text().toStdString(), GetText(1334));
        TypeCell(grid, 0, G::kFx, "35,5");
        EXPECT_TRUE(dialog.isVisible());

        // The new tab is inserted before the last one, so index 1 stays current but now stands for
        // the case. The last tab moves to index 2, where the next selection makes case 2.
        tabs->setCurrentIndex(1); // the last tab makes case 1
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(tabs->tabText(1).toStdString(), "δ n° 1");
        tabs->setCurrentIndex(2); // and case 2
        ASSERT_EQ(g_FondationProf.vCasDeplacementSol.size(), 2U);
        EXPECT_EQ(g_FondationProf.vCasDeplacementSol[1].sNom, "δ n° 2");

        auto* first = static_cast<CTabDeplacementSol*>(tabs->widget(1));
        tabs->setCurrentIndex(1);
        Type(*first, 1949, "Remblai nord");
        EXPECT_EQ(tabs->tabText(1), "Remblai nord");
        Type(*first, 1949, "");
        EXPECT_EQ(g_FondationProf.vCasDeplacementSol[0].sNom, "Remblai nord") << "an emptied name keeps the last one";
        Type(*first, 1985, "120");
        // The embankment, then "Tracer g(z)".
        const struct {
            int id;
            const char* text;
        } embankment[] = {{1956, "8"}, {1957, "20"}, {1958, "3"}, {1959, "20"}, {1960, "2"},
                          {1961, "5"}, {1962, "30"}, {1963, "0,5"}, {1972, "1"}};
        for (const auto& e : embankment)
            Type(*first, e.id, e.text);
        Click(*first, 1964);
        // Refers to an element inside the vector and stays valid only while the vector is not
        // resized; its last use comes before the second case is closed.
        const CCasDeplacementSol& c = g_FondationProf.vCasDeplacementSol[0];
        EXPECT_FALSE(c.vPoints.empty()) << "generated without asking";
        const std::size_t generated = c.vPoints.size();
        EXPECT_EQ(first->List()->GetItemCount(), static_cast<int>(generated));
        // The case now has points, so a second generation asks before replacing them. The answer
        // must be queued before the click.
        messages.QueueAnswer(platform::MessageAnswer::No);
        Click(*first, 1964);
        EXPECT_EQ(messages.ShownIds().back(), 3103);
        // The limit state by its code in the load cases' order: the fourth text is code 3.
        auto* state = first->findChild<QComboBox*>("1991");
        // setCurrentIndex from code does not emit activated, the signal Qt keeps for a choice made
        // by the user, so the test emits it itself.
        state->setCurrentIndex(3);
        emit state->activated(3);
        EXPECT_EQ(c.nEtatLimite, 3);
        EXPECT_EQ(state->currentText().toStdString(), GetText(1335));
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/pile-soil-displacement.png");

        // Closing the second case's tab removes that case only.
        tabs->setCurrentIndex(2);
        QWidget* close = tabs->tabBar()->tabButton(2, QTabBar::RightSide);
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(close->isVisible());
        EXPECT_FALSE(tabs->tabBar()->tabButton(1, QTabBar::RightSide)->isVisible()) << "the active tab only";
        // Emits the signal directly, in place of a click on the close button checked just above.
        emit tabs->tabCloseRequested(2);
        EXPECT_EQ(tabs->count(), 3);
        EXPECT_EQ(g_FondationProf.vCasDeplacementSol.size(), 1U);
        // The selection must land on the remaining case. Had it slid to index 2, now the last tab,
        // that would have made a new case at once.
        EXPECT_EQ(tabs->currentIndex(), 1);
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    const CProjet fresh = Reopen("transversal.tvx");
    const CFondationProf& p = fresh.FondationProf;
    ASSERT_EQ(p.GetLoadCaseCount(), 1);
    EXPECT_EQ(p.vTorseurs[0].dFx, 35.5);
    ASSERT_EQ(p.vCasDeplacementSol.size(), 1U);
    EXPECT_EQ(p.vCasDeplacementSol[0].sNom, "Remblai nord");
    EXPECT_EQ(p.vCasDeplacementSol[0].torseurTete.dFz, 120.0);
    EXPECT_EQ(p.vCasDeplacementSol[0].nEtatLimite, 3);
    EXPECT_EQ(p.vCasDeplacementSol[0].vPoints.size(), g_FondationProf.vCasDeplacementSol[0].vPoints.size());

    // Every way out but OK puts the pile back as it was.
    ExitsLeaveTheFileAlone<CDialChargePI>([](CDialChargePI& d) {
        // Changes the pile in several ways before leaving: index 2 is the last tab here, since one
        // case is stored, so selecting it makes a second case; then the stored first case is
        // closed. The exit has to bring back the closed case and drop the new one.
        Click(*d.LoadPage(), 1016);
        d.Tabs()->setCurrentIndex(2);
        d.Tabs()->setCurrentIndex(1);
        emit d.Tabs()->tabCloseRequested(1);
    });
}

} // namespace
