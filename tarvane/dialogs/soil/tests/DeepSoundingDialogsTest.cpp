// The deep module's sounding windows driven as a user drives them (offscreen): points typed with
// Enter through the formation combo, a formation refused, a CSV of formation names imported,
// Escape leaving the saved file as it was, "Terminer" surviving a save and a reopen.
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <functional>
#include <optional>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/soil/DialCaracterePredominant.h"
#include "tarvane/dialogs/soil/DialValImpose.h"
#include "tarvane/dialogs/soil/DialValPressioIR.h"
#include "tarvane/dialogs/soil/DialValSondage.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/dialogs/soil/tests/SoilTestSupport.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/controls/tests/DialogTestSupport.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"

using testsupport::Child;
using testsupport::Type;

// The tests live among the ids they press and type into.
namespace sounding_ids {

namespace {

using testsupport::FileBytes;

class DeepSoundingDialogs : public testing::Test {
protected:
    // The standard is remembered because it is a global the tests overwrite. The process id in the
    // folder name keeps test processes running at the same time from deleting or overwriting each
    // other's files.
    void SetUp() override
    {
        document.OnNewDocument();
        FillChoiceLists();
        savedStandard = g_ConfigSortie.g_standard;
        folder = std::filesystem::temp_directory_path() / ("tarvane-deep-dialogs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    // Puts the global standard back, so a test that sets 3, 5 or 10 doesn't decide the lists seen
    // by whichever test runs next in the process.
    void TearDown() override
    {
        g_ConfigSortie.g_standard = savedStandard;
        std::filesystem::remove_all(folder);
    }
    // The key goes to whichever widget has the focus, so the dialog's own Enter handling is
    // exercised. It needs an active window: without one focusWidget() is null, which is why tests
    // that call it wait for activation first.
    static void Enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    // Widgets carry their control id as object name, so the focus is compared with texts such as
    // "1194".
    static std::string Focused() { return QApplication::focusWidget()->objectName().toStdString(); }
    // Opens the cell's editor, replaces its whole text and commits with Return, then lets queued
    // events run so that a message posted by the commit is recorded. A failed ASSERT leaves just
    // this helper, and the calling test goes on.
    static void EditCell(CXListCtrl* list, int row, int column, const char* text)
    {
        list->DrawEdit(row, column);
        CXEdit* editor = list->TextEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // When the button opens a modal window, this returns only once that window has closed.
    // Whatever has to act inside it must therefore be queued with a timer beforehand.
    static void Click(QWidget& dialog, int id) { QTest::mouseClick(Child<QPushButton>(dialog, id), Qt::LeftButton); }
    // First sounding of a kind; the list must not be empty. Kinds used here: 5 deep pressuremeter,
    // 6 deep penetrometer, 8 rigid inclusions, 9 c-phi, 10 pile group. The reference points into
    // the project itself, so it shows edits as they happen, and goes stale if the list is
    // reallocated.
    CValPressio& Stored(CProjet& p, int kind) { return p.DonneesGenerales.GetSoundings(kind)[0]; }
    // Once the import window opens: reads `csv` through its browse button, maps the fields to these
    // columns in order, presses "Terminer" and hands the window to `then` (still open when refused).
    void ImportWhenOpen(const std::filesystem::path& csv, std::vector<std::string> columns,
                        std::function<void(CdlgImportXl&)> then = {})
    {
        // Queued ahead of time: the answer is taken when the browse button is pressed inside the
        // import window.
        files.Queue(csv.string());
        // The timer fires in the event loop of the modal import window, so this helper is called
        // before the click that opens it. `columns` and `then` are captured by value because the
        // helper has returned by then.
        QTimer::singleShot(0, [this, columns, then] {
            auto* import = qobject_cast<CdlgImportXl*>(QApplication::activeModalWidget());
            ASSERT_NE(import, nullptr);
            QTest::mouseClick(import->findChild<QPushButton*>("1868"), Qt::LeftButton);
            // The position in `columns` is the field's index in the import window and the text is
            // the heading of the file's column, so the order follows the window's fields, not the
            // file.
            for (std::size_t i = 0; i < columns.size(); ++i)
                import->Import()->SetMappingText(static_cast<int>(i), columns[i]);
            // Anything said while the file was loaded or mapped is dropped, so what remains
            // afterwards comes from "Terminer" alone.
            messages.Clear();
            QTest::mouseClick(import->findChild<QPushButton*>("1"), Qt::LeftButton);
            if (then)
                then(*import);
        });
    }

    CTarvaneDoc document;
    int savedStandard = 0;
    std::filesystem::path folder;
    // Declaration order matters for these four: each scoped object refers to the recorder declared
    // just before it, so the recorder is built first and destroyed last.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogs useFiles{files};
};

// The same typing is done twice, cancelled first and finished second. In that order the cancelled
// pass can be compared with the untouched file, and the second pass also fails if Escape left a
// point behind, since its list would not start empty.
TEST_F(DeepSoundingDialogs, PressuremeterPointsWithTheirFormationSurviveASaveAndEscapeChangesNothing)
{
    g_ConfigSortie.g_standard = 3;
    const auto before = folder / "before.tvx";
    // Saved after the standard is set, so that both files of the later byte comparison are written
    // under the same one.
    ASSERT_TRUE(document.OnSaveDocument(before));
    for (bool finish : {false, true}) {
        CDialValPressioProf dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* formation = Child<QComboBox>(dialog, kFormationCombo);
        ASSERT_EQ(formation->count(), 13) << "the Fascicule 62 list";
        EXPECT_TRUE(Child<QLineEdit>(dialog, kChalkSkinFriction)->isVisible());
        EXPECT_TRUE(Child<QPushButton>(dialog, 1094)->isVisible());

        // Enter walks depth, Pl, E, the formation combo, "--->".
        Type(dialog, kDepth, "1,5");
        Enter();
        // Typed into the focused widget rather than by id: the stored values come out right only
        // if Enter moved to the expected field.
        QTest::keyClicks(QApplication::focusWidget(), "0,8");
        Enter();
        QTest::keyClicks(QApplication::focusWidget(), "12");
        Enter();
        // Choosing by index leaves the focus where it was, on the combo; index 7 is what the file
        // must hold as 7.0 in vValeur3.
        formation->setCurrentIndex(7); // "Craies altérées (B)"
        EXPECT_EQ(Focused(), "1194");
        Enter();
        EXPECT_EQ(Focused(), "1006");
        // Enter on "--->" adds the point and takes the focus back to the depth, ready for the next
        // one.
        Enter();
        EXPECT_EQ(Focused(), "1002");
        ASSERT_EQ(dialog.List()->GetItemCount(), 1);
        EXPECT_EQ(dialog.List()->GetItemText(0, 4), g_choiceLists[1][7]);

        // A typed formation: 0 is refused, 2,5 is kept as typed.
        Type(dialog, kDepth, "3");
        // Only depth and formation are typed for this point. The other fields keep what the first
        // point left in them, hence 0.8 twice in vValeur1 at the end.
        formation->setEditText("0");
        Click(dialog, kAdd);
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{10113});
        // The refused click leaves the depth field as it was, so correcting the formation is
        // enough to add the 3 m point.
        formation->setEditText("2,5");
        Click(dialog, kAdd);
        ASSERT_EQ(dialog.List()->GetItemCount(), 2);
        // This value belongs to the project, not to a point: it is read back from dQsCraies, and
        // Escape has to undo it along with the points.
        Type(dialog, kChalkSkinFriction, "0,15");
        messages.Clear();

        if (!finish) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            const auto after = folder / "after.tvx";
            ASSERT_TRUE(document.OnSaveDocument(after));
            // Comparing whole files catches any change Escape left behind, including in fields
            // this test doesn't look at one by one.
            EXPECT_EQ(FileBytes(after), FileBytes(before));
            EXPECT_FALSE(document.IsModified());
        } else {
            Click(dialog, kFinish);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(document.IsModified());
        }
    }
    const auto path = folder / "projet.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    // Read into a separate project, so the values checked can only come from the file and not from
    // the document still in memory.
    CProjet reopened;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(reopened, path, report), 0);
    const CValPressio& s = Stored(reopened, 5);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.5, 3.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{0.8, 0.8}));
    // One list holds both kinds of formation: 7.0 is the index picked in the combo, 2.5 the number
    // typed.
    EXPECT_EQ(s.vValeur3, (std::vector<double>{7.0, 2.5}));
    EXPECT_EQ(reopened.DonneesGenerales.dQsCraies, 0.15);
}

TEST_F(DeepSoundingDialogs, PenetrometerImportsFormationNamesUnderDtu)
{
    g_ConfigSortie.g_standard = 5;
    // This point serves twice: it must still be there after the refused import, and be gone after
    // the accepted one, which replaces the points instead of adding to them.
    Stored(CurrentProject(), 6).AddPoint3(5.0, 7.0, 13.0, 9.0); // depth, qc, formation, Em/qc
    CDialValPenetroProf dialog;
    dialog.show();
    ASSERT_EQ(Child<QComboBox>(dialog, kFormationCombo)->count(), 16) << "the DTU 13.2 list";
    EXPECT_FALSE(Child<QLineEdit>(dialog, kChalkSkinFriction)->isVisibleTo(&dialog));
    EXPECT_FALSE(Child<QPushButton>(dialog, 1094)->isVisibleTo(&dialog));

    // "Marnes" names no formation of the DTU 13.2 list (it has "Marne"): it was read as the list's first
    // formation. The import is refused naming the cell and the choices, the window stays open and the
    // sounding keeps its points; the file mended (blanks around a name aside, an empty cell said as the
    // first formation) then imports.
    const auto csv = WriteScratch("deep.csv", "Prof;qc;Emqc;Formation\n2;4,5;6;" + g_choiceLists[0][13] +
                                                  "\n1;3;5;Marnes\n");
    const auto mended = WriteScratch("deep-mended.csv", "Prof;qc;Emqc;Formation\n2;4,5;6; " + g_choiceLists[0][13] +
                                                            " \n1;3;5;\n");
    bool stayed = false, pointsKept = false;
    std::vector<std::string> said;
    // The callback runs while Click(kImport) below is still waiting on the modal window, so the
    // locals it captures by reference are alive.
    ImportWhenOpen(csv, {"Prof", "qc", "Emqc", "Formation"}, [&](CdlgImportXl& import) {
        stayed = import.isVisible();
        // Copied out because the recorder is cleared a few lines on; the texts are checked after
        // the import window has closed.
        said = messages.ShownTexts();
        pointsKept = dialog.List()->GetItemCount() == 1 && Stored(CurrentProject(), 6).Count() == 1;
        messages.Clear();
        // The second file has the same headings and the mapping isn't set again, so the test also
        // relies on the window keeping it when another file is chosen.
        files.Queue(mended.string());
        QTest::mouseClick(import.findChild<QPushButton*>("1868"), Qt::LeftButton);
        QTest::mouseClick(import.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    Click(dialog, kImport);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(pointsKept) << "the point typed before stays while the import is refused";
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("ligne 3, Formation (colonne D) : « Marnes »"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("Choix possibles pour Formation : « " + g_choiceLists[0][0] + " », "), std::string::npos)
        << said[0];
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"1 cellule(s) vide(s) de Formation importée(s) comme « " +
                                                               g_choiceLists[0][0] + " » : D3."});
    const CValPressio& s = Stored(CurrentProject(), 6);
    // The file gives 2 m before 1 m; the import sorts by depth, and each value has to move with
    // its point.
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{3.0, 4.5}));
    // The formation sits in vValeur2 for this kind of sounding: 0 for the empty cell, read as the
    // first name, and 13 for the name at index 13 with blanks around it.
    EXPECT_EQ(s.vValeur2, (std::vector<double>{0.0, 13.0}));
    EXPECT_EQ(s.vValeur3, (std::vector<double>{5.0, 6.0}));
    EXPECT_EQ(dialog.List()->GetItemText(1, 4), g_choiceLists[0][13]);
    Click(dialog, kFinish);
}

// The sample pile (Fascicule 62) and a row "2;1,2;12;Marne": "Marne" is a formation of DTU 13.2, not
// of Fascicule 62, and was imported as "Argiles, limons mous (A)", the category the pile's bearing
// reads. The import is refused naming the file, line 2, the field, "Marne" and the standard's
// formations; the window stays, the sounding keeps its points, and Escape leaves the file as it was.
TEST_F(DeepSoundingDialogs, TheSamplePilesSoundingRefusesAFormationItsStandardDoesNotName)
{
    // The sample is found through this environment variable, so the test fails at once when it is
    // run without it.
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(document.OnOpenDocument(std::filesystem::path(source) / "examples/projects/pieu-pressio.tvx"));
    ASSERT_EQ(g_ConfigSortie.g_standard, 3);
    const auto before = folder / "before.tvx";
    // The opened project is saved again instead of being compared with the sample itself, so both
    // files of the comparison come from the same writer.
    ASSERT_TRUE(document.OnSaveDocument(before));
    // A copy, not a reference: it has to keep the depths as they were before the import was tried.
    const std::vector<double> depths = Stored(CurrentProject(), 5).vProfondeur;
    const auto csv = WriteScratch("marne.csv", "Prof;Pl;E;Formation\n2;1,2;12;Marne\n");
    bool stayed = false;
    std::vector<std::string> said;
    {
        CDialValPressioProf dialog;
        dialog.show();
        // The callback ends by rejecting the import window. A refused import leaves it open, and
        // Click(kImport) would otherwise never return.
        ImportWhenOpen(csv, {"Prof", "Pl", "E", "Formation"}, [&](CdlgImportXl& import) {
            stayed = import.isVisible();
            said = messages.ShownTexts();
            import.reject();
        });
        Click(dialog, kImport);
        EXPECT_EQ(Stored(CurrentProject(), 5).vProfondeur, depths) << "nothing replaced";
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    EXPECT_TRUE(stayed);
    std::string formations;
    // Builds the choices as the message lists them, « A », « B », from list 1, the one that goes
    // with standard 3.
    for (const std::string& name : g_choiceLists[1])
        formations += (formations.empty() ? "« " : ", « ") + name + " »";
    // The full text is compared, so any change of wording has to be made here too. The file name
    // includes the prefix WriteScratch puts before "marne.csv".
    EXPECT_EQ(said, std::vector<std::string>{
                        "Le fichier tarvane-soil-marne.csv n'est pas importé et rien n'a changé : 1 cellule(s) ne "
                        "peuvent pas être lues (une profondeur ou une valeur n'est lue que si toute la cellule est un "
                        "nombre fini, un choix que si la cellule nomme l'un de ceux de sa liste) :\nligne 2, Formation "
                        "(colonne D) : « Marne »\nChoix possibles pour Formation : " + formations + "."});
    const auto after = folder / "after.tvx";
    ASSERT_TRUE(document.OnSaveDocument(after));
    EXPECT_EQ(FileBytes(after), FileBytes(before));
}

// Cancelled pass first, finished pass second: a point left by Escape would make two rows in the
// second pass, where one is expected.
TEST_F(DeepSoundingDialogs, PileGroupPointsTypedWithEnterSurviveASaveAndEscapeChangesNothing)
{
    g_ConfigSortie.g_standard = 10;
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    for (bool finish : {false, true}) {
        CDialValPressioGroupePieux dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* formation = Child<QComboBox>(dialog, kFormationCombo);
        ASSERT_EQ(formation->count(), 7) << "the NF P 94-262 list";
        // A new sounding has one alpha for all soils: Enter goes from Em to the formation.
        Type(dialog, kDepth, "2");
        // Typing order isn't storage order: 1,2 ends in vValeur1, 0,6 in vValeur5 and 15 in
        // vValeur2, as the checks on the reopened file show.
        for (const char* text : {"1,2", "0,6", "15"}) {
            Enter();
            QTest::keyClicks(QApplication::focusWidget(), text);
        }
        Enter();
        EXPECT_EQ(Focused(), "1194");
        formation->setCurrentIndex(4);
        // The first Enter leaves the combo for the add button, the second presses it.
        Enter();
        Enter();
        ASSERT_EQ(dialog.List()->GetItemCount(), 1);
        if (!finish) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            const auto after = folder / "after.tvx";
            ASSERT_TRUE(document.OnSaveDocument(after));
            EXPECT_EQ(FileBytes(after), FileBytes(before));
        } else {
            Click(dialog, kFinish);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
    const auto path = folder / "projet.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet reopened;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(reopened, path, report), 0);
    // Kind 10 keeps the formation index in vValeur4, where the deep pressuremeter sounding of kind
    // 5 has it in vValeur3.
    const CValPressio& s = Stored(reopened, 10);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.vProfondeur[0], 2.0);
    EXPECT_EQ(s.vValeur1[0], 1.2);
    EXPECT_EQ(s.vValeur5[0], 0.6);
    EXPECT_EQ(s.vValeur2[0], 15.0);
    EXPECT_EQ(s.vValeur4[0], 4.0);
}

// A cell of the group's point list left as "-" or "1e" (a number begun, not finished) keeps its value,
// and the user is told, naming the column, as a grid cell tells it; a number typed is taken silently.
TEST_F(DeepSoundingDialogs, APileGroupListCellThatIsNoNumberKeepsItsValueAndSaysSo)
{
    g_ConfigSortie.g_standard = 10;
    CValPressio& s = Stored(CurrentProject(), 10);
    // Starts from exactly one known point, put in before the window is built so that its list
    // opens with it.
    s.Clear();
    s.AddPoint5(2.0, 1.2, 15.0, 0.5, 0.0, 0.6);
    CDialValPressioGroupePieux dialog;
    dialog.show();
    ASSERT_EQ(dialog.List()->GetItemCount(), 1);
    // Column 2 comes twice: "1e" must be refused first, then "1,5" accepted, so the 1.5 found at
    // the end can only come from the last case.
    const struct {
        int column;
        const char* typed;
        bool told;
    } cases[] = {{1, "-", true}, {2, "1e", true}, {4, "-", true}, {2, "1,5", false}};
    for (const auto& c : cases) {
        messages.Clear();
        EditCell(dialog.List(), 0, c.column, c.typed);
        QApplication::processEvents();
        if (c.told) {
            ASSERT_EQ(messages.Shown().size(), 1u) << c.typed << " in column " << c.column;
            // The title is read from the list's own model, so the check follows the column's
            // heading in whatever language or wording it has.
            EXPECT_NE(messages.Shown()[0].text.find(dialog.List()->Model().Column(c.column).title), std::string::npos)
                << messages.Shown()[0].text;
        } else {
            EXPECT_TRUE(messages.Shown().empty()) << c.typed;
        }
    }
    // Checked before "Terminer": a cell edit goes straight into the project's sounding, and the
    // window doesn't hold it back until it closes.
    EXPECT_EQ(s.vProfondeur[0], 2.0);
    EXPECT_EQ(s.vValeur1[0], 1.5);
    EXPECT_EQ(s.vValeur2[0], 15.0);
    Click(dialog, kFinish);
}

// The imposed-values window opened from the deep pressuremeter window: an interval added inside
// another, OK, a save and a reopen; then the same with Escape leaves the saved file as it was.
TEST_F(DeepSoundingDialogs, ImposedIntervalsFromTheSoundingWindowSurviveASave)
{
    g_ConfigSortie.g_standard = 3;
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    // `ok` decides how the inner window closes; the sounding window is left with Escape in both
    // passes.
    for (bool ok : {false, true}) {
        CDialValPressioProf dialog;
        dialog.show();
        // Queued before the click on 1532, which blocks until the imposed-values window closes.
        QTimer::singleShot(0, [&, ok] {
            auto* imposed = qobject_cast<CDialValImpose*>(QApplication::activeModalWidget());
            ASSERT_NE(imposed, nullptr);
            // The second interval has no qs and its box is not ticked here. The flag 0 expected
            // for it in the file therefore also requires the box to be cleared after the first
            // interval is added.
            for (auto [top, bottom, qs] : {std::tuple{"2", "6", "50"}, std::tuple{"3", "4", ""}}) {
                Type(*imposed, 1523, top);
                Type(*imposed, 1787, bottom);
                if (*qs != 0) {
                    Child<QCheckBox>(*imposed, 1526)->setChecked(true);
                    Type(*imposed, 1525, qs);
                }
                Click(*imposed, 1522);
            }
            // Adding 3 to 4 m inside 2 to 6 m cuts the outer interval in three: 2 to 3, 3 to 4 and
            // 4 to 6. The last row, a remainder of the first interval, keeps its 50.
            EXPECT_EQ(imposed->List()->GetItemCount(), 3);
            EXPECT_EQ(imposed->List()->GetItemText(2, 3), "50");
            if (ok)
                Click(*imposed, 1);
            else
                QTest::keyClick(imposed, Qt::Key_Escape);
        });
        Click(dialog, 1532);
        // OK in the inner window is final: its intervals reach the saved file although the
        // sounding window itself is cancelled.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        if (!ok) {
            const auto after = folder / "after.tvx";
            ASSERT_TRUE(document.OnSaveDocument(after));
            EXPECT_EQ(FileBytes(after), FileBytes(before));
        }
    }
    EXPECT_TRUE(document.IsModified());
    const auto path = folder / "projet.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet reopened;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(reopened, path, report), 0);
    ASSERT_FALSE(reopened.imposedPressioProf.empty());
    const CValImposees& list = reopened.imposedPressioProf[0];
    EXPECT_EQ(list.vProfHaut, (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(list.vProfBas, (std::vector<double>{3, 4, 6}));
    EXPECT_EQ(list.vQs, (std::vector<double>{50, 0, 50}));
    // The flag is kept apart from the value, so a qs of 0 that isn't imposed can be told from an
    // imposed one.
    EXPECT_EQ(list.vnImposerQs, (std::vector<int>{1, 0, 1}));
}

// The imposed-values list selects nothing after a refill: "Supprimer la sélection" deletes the
// interval clicked, drawn selected, and then nothing until another click, as nothing is drawn
// selected (text 10117). A click in a data cell picks its row; a click on the picked row edits.
TEST_F(DeepSoundingDialogs, ImposedIntervalsDeletedAreTheOnesDrawnSelected)
{
    CValImposees intervals;
    intervals.AddInterval(1, 2, 10, 1, 0, 0);
    intervals.AddInterval(2, 3, 20, 1, 0, 0);
    intervals.AddInterval(3, 4, 30, 1, 0, 0);
    // The window works on this object directly, so the deletion below shows in `intervals` without
    // pressing OK.
    CDialValImpose imposed(intervals);
    testsupport::ShowActive(imposed);
    CXListCtrl* list = imposed.List();
    EXPECT_TRUE(testsupport::RowsDrawnSelected(*list).empty());
    // Row 1, column 1: the middle interval. Taking it leaves 1 and 3, which tells the clicked row
    // from a default of first or last.
    testsupport::ClickListCell(list, 1, 1);
    EXPECT_EQ(list->TextEditor(), nullptr);
    EXPECT_EQ(testsupport::RowsDrawnSelected(*list), std::vector<int>{1});
    Click(imposed, 1530);
    EXPECT_EQ(intervals.vProfHaut, (std::vector<double>{1, 3})) << "the interval drawn selected went";
    EXPECT_TRUE(testsupport::RowsDrawnSelected(*list).empty());
    // The refill after the first deletion must have dropped the selection; a remembered row 1
    // would now delete the interval starting at 3 m.
    Click(imposed, 1530);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10117}) << "nothing drawn selected: nothing deleted";
    EXPECT_EQ(intervals.vProfHaut, (std::vector<double>{1, 3}));
    testsupport::ClickListCell(list, 0, 3);
    testsupport::ClickListCell(list, 0, 3);
    ASSERT_NE(list->TextEditor(), nullptr) << "a click on the row picked edits its cell";
    EXPECT_EQ(list->TextEditor()->text(), "10");
    // Sent to the cell's editor, so it ends the edit and leaves the window to be closed by
    // reject() below.
    QTest::keyClick(list->TextEditor(), Qt::Key_Escape);
    imposed.reject();
}

// A depth cell of the imposed-values list left as "-" or "1e" keeps its interval and the user is told,
// naming the column, as the sounding lists tell it (it made the interval start at 0 m); a depth typed
// is taken silently.
TEST_F(DeepSoundingDialogs, AnImposedDepthCellThatIsNoNumberKeepsItsIntervalAndSaysSo)
{
    CValImposees intervals;
    intervals.AddInterval(2, 5, 40, 1, 0, 0);
    CDialValImpose imposed(intervals);
    testsupport::ShowActive(imposed);
    CXListCtrl* list = imposed.List();
    // Column 1 is the top of the interval and column 2 its bottom. Both ends are checked after
    // each entry, so damage to the neighbouring depth shows as well.
    for (auto [column, typed] : {std::pair{1, "-"}, std::pair{2, "1e"}}) {
        messages.Clear();
        EditCell(list, 0, column, typed);
        QApplication::processEvents();
        ASSERT_EQ(messages.Shown().size(), 1u) << typed;
        EXPECT_NE(messages.Shown()[0].text.find(list->Model().Column(column).title), std::string::npos)
            << messages.Shown()[0].text;
        EXPECT_EQ(intervals.vProfHaut, std::vector<double>{2.0}) << typed;
        EXPECT_EQ(intervals.vProfBas, std::vector<double>{5.0}) << typed;
        // The cell must also show the kept depth again, not the unfinished text.
        EXPECT_EQ(list->GetItemText(0, column), column == 1 ? "2" : "5");
    }
    messages.Clear();
    // 3 lies inside the interval of 2 to 5 m, so the new top is valid and needs no message.
    EditCell(list, 0, 1, "3");
    QApplication::processEvents();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(intervals.vProfHaut, std::vector<double>{3.0});
    imposed.reject();
}

// The c-phi sounding of deep foundations: the character from the values, from the radios, and from
// the character window when a list edit leaves it open; Escape then "Terminer", a save and a reopen.
TEST_F(DeepSoundingDialogs, CPhiPointsTakeTheirCharacterAndSurviveASave)
{
    g_ConfigSortie.g_standard = 5;
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    for (bool finish : {false, true}) {
        // The first pass leaves a 10104 in the recorder; without clearing, the exact list checked
        // in the second pass would hold one id too many.
        messages.Clear();
        CDialValTradProf dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* formation = Child<QComboBox>(dialog, kFormationCombo);
        ASSERT_EQ(formation->count(), 16);
        // Enter walks depth, phi, c, the formation, "--->": c 12 without friction is cohesive (code 1).
        Type(dialog, kDepth, "2");
        for (const char* text : {"0", "12"}) {
            Enter();
            QTest::keyClicks(QApplication::focusWidget(), text);
        }
        Enter();
        EXPECT_EQ(Focused(), "1194");
        formation->setCurrentIndex(3);
        Enter();
        Enter();
        ASSERT_EQ(dialog.List()->GetItemCount(), 1);
        EXPECT_EQ(dialog.List()->GetItemText(0, 4), GetPredominantCharacterName(1));
        EXPECT_EQ(dialog.List()->GetItemText(0, 5), g_choiceLists[0][3]);

        // phi 25 and c 5: the radios decide, none chosen gives 10104.
        Type(dialog, kDepth, "3,5");
        // With both friction and cohesion above zero the values alone don't settle the character,
        // so adding waits for a radio.
        Type(dialog, 1150, "25");
        Type(dialog, 1344, "5");
        Click(dialog, kAdd);
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{10104});
        EXPECT_EQ(dialog.List()->GetItemCount(), 1);
        auto* granular = Child<QRadioButton>(dialog, kGranularRadio);
        // The refused click kept the typed values, so choosing a radio and clicking again adds the
        // same point.
        granular->setChecked(true);
        Click(dialog, kAdd);
        ASSERT_EQ(dialog.List()->GetItemCount(), 2);
        EXPECT_EQ(dialog.List()->GetItemText(1, 4), GetPredominantCharacterName(2));
        EXPECT_FALSE(granular->isChecked()) << "cleared for the next point";

        // phi 20 on the cohesive point: the character window asks; OK without a choice is refused,
        // then "Cohérent" gives code 3.
        messages.Clear();
        // The timer comes before EditCell because committing the cell opens the character window,
        // which blocks until it is answered.
        QTimer::singleShot(0, [&] {
            auto* ask = qobject_cast<CDialCaracterePredominant*>(QApplication::activeModalWidget());
            ASSERT_NE(ask, nullptr);
            Click(*ask, 1);
            EXPECT_EQ(messages.ShownIds(), std::vector<int>{10104});
            EXPECT_TRUE(ask->isVisible());
            Child<QRadioButton>(*ask, 1342)->setChecked(true);
            Click(*ask, 1);
        });
        // Column 2 is phi. The first point then has c 12 and phi 20, so its code 1 no longer fits
        // and the window has to ask.
        EditCell(dialog.List(), 0, 2, "20");
        EXPECT_EQ(dialog.List()->GetItemText(0, 4), GetPredominantCharacterName(3));
        // The code is in the project as soon as the edit ends, so Escape has to restore it as well
        // as remove the points.
        EXPECT_EQ(Stored(CurrentProject(), 9).vValeur3[0], 3.0);

        if (!finish) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            const auto after = folder / "after.tvx";
            ASSERT_TRUE(document.OnSaveDocument(after));
            EXPECT_EQ(FileBytes(after), FileBytes(before));
            EXPECT_FALSE(document.IsModified());
        } else {
            Click(dialog, kFinish);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(document.IsModified());
        }
    }
    const auto path = folder / "projet.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet reopened;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(reopened, path, report), 0);
    const CValPressio& s = Stored(reopened, 9);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{2.0, 3.5}));
    // Cohesion is stored first and friction second, the reverse of the order in which they are
    // typed.
    EXPECT_EQ(s.vValeur1, (std::vector<double>{12.0, 5.0}));
    EXPECT_EQ(s.vValeur2, (std::vector<double>{20.0, 25.0}));
    // 3 is the answer given in the character window for the first point, 2 the granular radio of
    // the second.
    EXPECT_EQ(s.vValeur3, (std::vector<double>{3.0, 2.0}));
    EXPECT_EQ(s.vValeur4, (std::vector<double>{3.0, 3.0})) << "the formation chosen stays for the next point";
}

TEST_F(DeepSoundingDialogs, CharacterWindowGivesItsCodeOrNothingWhenCancelled)
{
    struct Case {
        int radio; // 0 none
        bool ok;
        std::optional<int> code;
    };
    // The third case picks a radio and then presses Escape: the choice must be dropped and no code
    // returned, just as when nothing was picked.
    for (const Case& c : {Case{1342, true, 3}, Case{1343, true, 2}, Case{1342, false, std::nullopt}, Case{0, false, std::nullopt}}) {
        // Capturing `c` by reference is sound here, as the timer fires inside
        // AskPredominantCharacter(), before the loop moves on.
        QTimer::singleShot(0, [&] {
            auto* ask = qobject_cast<CDialCaracterePredominant*>(QApplication::activeModalWidget());
            ASSERT_NE(ask, nullptr);
            if (c.radio != 0)
                Child<QRadioButton>(*ask, c.radio)->setChecked(true);
            if (c.ok)
                Click(*ask, 1);
            else
                QTest::keyClick(ask, Qt::Key_Escape);
        });
        EXPECT_EQ(AskPredominantCharacter(), c.code) << c.radio << " " << c.ok;
    }
}

// NF P 94-262: the pile model with three soundings (arrows, points typed with Enter, a sounding
// deleted, the imposed values of the current sounding), Escape, then "Terminer" and a reopen.
TEST_F(DeepSoundingDialogs, PileModelWithThreeSoundingsSurvivesASaveAndEscapeChangesNothing)
{
    g_ConfigSortie.g_standard = 10;
    CurrentProject().DonneesGenerales.nModelisation = 0;
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    // In the second pass the loop over n again expects empty soundings, so it would fail if Escape
    // had kept one from the first pass.
    for (bool finish : {false, true}) {
        CDialValPressioProfEC7 dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(Child<QComboBox>(dialog, kFormationCombo)->count(), 7);
        EXPECT_TRUE(Child<QLineEdit>(dialog, kSurface)->isVisible());
        auto* up = dialog.findChild<QToolButton*>("1900.up");
        ASSERT_NE(up, nullptr);
        // One point on each of three soundings, the second sounding's at 2 m with formation 2.
        for (int n = 1; n <= 3; ++n) {
            // The first sounding is already there when the window opens; the up arrow, pressed on
            // the last one, makes the next.
            if (n > 1)
                QTest::mouseClick(up, Qt::LeftButton);
            EXPECT_EQ(Child<QLineEdit>(dialog, kSoundingNumber)->text(), QString::number(n));
            EXPECT_EQ(dialog.List()->GetItemCount(), 0);
            // n serves as depth and as formation index, so each sounding can be recognised after a
            // neighbour is deleted.
            Type(dialog, kDepth, std::to_string(n).c_str());
            for (const char* text : {"1,5", "20"}) {
                Enter();
                QTest::keyClicks(QApplication::focusWidget(), text);
            }
            Enter();
            Child<QComboBox>(dialog, kFormationCombo)->setCurrentIndex(n);
            Enter();
            Enter();
            ASSERT_EQ(dialog.List()->GetItemCount(), 1);
        }
        // The imposed values of the third sounding, then the second sounding deleted.
        QTimer::singleShot(0, [&] {
            auto* imposed = qobject_cast<CDialValImpose*>(QApplication::activeModalWidget());
            ASSERT_NE(imposed, nullptr);
            Type(*imposed, 1523, "3");
            Type(*imposed, 1787, "5");
            Child<QCheckBox>(*imposed, 1526)->setChecked(true);
            Type(*imposed, 1525, "40");
            Click(*imposed, 1522);
            Click(*imposed, 1);
        });
        Click(dialog, 1532);
        // One step down from the third sounding reaches the second; its depth of 2 is checked
        // before it is deleted.
        QTest::mouseClick(dialog.findChild<QToolButton*>("1900.down"), Qt::LeftButton);
        EXPECT_EQ(dialog.List()->GetItemText(0, 1), "2");
        Click(dialog, kDeleteSounding);
        // Deleting the second sounding shows the one before it, as both the number and the depth 1
        // confirm.
        EXPECT_EQ(Child<QLineEdit>(dialog, kSoundingNumber)->text(), "1");
        EXPECT_EQ(dialog.List()->GetItemText(0, 1), "1");
        Type(dialog, kSurface, "120,5");
        if (!finish) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            const auto after = folder / "after.tvx";
            ASSERT_TRUE(document.OnSaveDocument(after));
            EXPECT_EQ(FileBytes(after), FileBytes(before));
        } else {
            Click(dialog, kFinish);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
    const auto path = folder / "projet.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet reopened;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(reopened, path, report), 0);
    const auto& soundings = reopened.DonneesGenerales.GetSoundings(5);
    ASSERT_EQ(soundings.size(), 2u);
    EXPECT_EQ(soundings[0].vProfondeur, std::vector<double>{1.0});
    EXPECT_EQ(soundings[1].vProfondeur, std::vector<double>{3.0});
    EXPECT_EQ(soundings[1].vValeur1, std::vector<double>{1.5});
    EXPECT_EQ(soundings[1].vValeur3, std::vector<double>{3.0});
    // The imposed values run parallel to the soundings, one entry for each. Deleting the second
    // sounding must remove its entry too, or the 40 would be found at index 2 instead of 1.
    ASSERT_EQ(reopened.imposedPressioProf.size(), 2u);
    EXPECT_TRUE(reopened.imposedPressioProf[0].vProfHaut.empty());
    EXPECT_EQ(reopened.imposedPressioProf[1].vQs, std::vector<double>{40.0}) << "stays with the third sounding";
    EXPECT_EQ(reopened.DonneesGenerales.dSurfaceInvestigations, 120.5);
    EXPECT_EQ(reopened.DonneesGenerales.nModelisation, 0);
}

TEST_F(DeepSoundingDialogs, GroundModelHidesTheSurfaceAndLocksTheArrows)
{
    g_ConfigSortie.g_standard = 10;
    CurrentProject().DonneesGenerales.nModelisation = 0;
    CDialValPenetroProfEC7 dialog;
    dialog.show();
    EXPECT_EQ(Child<QLabel>(dialog, 1738)->text().toStdString(), GetText(2445));
    // The surface and the sounding arrows belong to the pile model alone; choosing the other radio
    // brings them back, which the lines below check for the surface.
    Child<QRadioButton>(dialog, 1897)->setChecked(true);
    EXPECT_FALSE(Child<QLineEdit>(dialog, kSurface)->isVisible());
    EXPECT_FALSE(dialog.findChild<QWidget*>("1900")->isEnabled());
    Child<QRadioButton>(dialog, kPileModelRadio)->setChecked(true);
    EXPECT_TRUE(Child<QLineEdit>(dialog, kSurface)->isVisible());

    // A CSV of NF P 94-262 formation names into the current sounding (qc, formation, Em/qc columns).
    const auto csv = WriteScratch("deep-ec7.csv", "Prof;qc;Emqc;Formation\n2;4,5;6;" + g_choiceLists[2][5] +
                                                      "\n1;3;5; " + g_choiceLists[2][0] + "\n");
    // No callback: the file is valid, so the import window is expected to close by itself on
    // "Terminer".
    ImportWhenOpen(csv, {"Prof", "qc", "Emqc", "Formation"});
    Click(dialog, kImport);
    const CValPressio& s = Stored(CurrentProject(), 6);
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{3.0, 4.5}));
    EXPECT_EQ(s.vValeur2, (std::vector<double>{0.0, 5.0})) << "the first name, a blank before it";
    EXPECT_EQ(s.vValeur3, (std::vector<double>{5.0, 6.0}));
    EXPECT_EQ(dialog.List()->GetItemText(1, 4), g_choiceLists[2][5]);

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(CurrentProject().DonneesGenerales.nModelisation, 0);
    // Fetched again rather than through `s`, since cancelling may replace the sounding the
    // reference was bound to.
    EXPECT_EQ(Stored(CurrentProject(), 6).Count(), 0) << "Escape takes the imported points back";
}

// Rigid inclusions: points typed with Enter into the grid, cells edited in place, two overlapping
// row ranges deleted once, an alpha of 0 refused; Escape, then "Terminer" and a reopen.
TEST_F(DeepSoundingDialogs, RigidInclusionGridSurvivesASaveAndEscapeChangesNothing)
{
    // The window leaves the standard at NF P 94-262 even when cancelled: the file to compare with
    // is the one saved under it.
    g_ConfigSortie.g_standard = 10;
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    for (bool finish : {false, true}) {
        // Set back to 3 in each pass so that the check for 10 below proves the window makes the
        // switch itself.
        g_ConfigSortie.g_standard = 3;
        messages.Clear();
        CDialValPressioIR dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(g_ConfigSortie.g_standard, 10);
        ASSERT_EQ(Child<QComboBox>(dialog, kFormationCombo)->count(), 7);
        EXPECT_FALSE(Child<QPushButton>(dialog, kImport)->isEnabled());
        // With a uniform alpha Enter would pass over the alpha field and the typed values would
        // land one field off.
        Child<QCheckBox>(dialog, kUniformCheck)->setChecked(false);
        // Enter: depth, PL, E, alpha, gamma, nu, the formation, "--->".
        for (const char* depth : {"1", "2", "3", "4"}) {
            Type(dialog, kDepth, depth);
            for (const char* text : {"1,2", "15", "0,5", "19", "0,3"}) {
                Enter();
                QTest::keyClicks(QApplication::focusWidget(), text);
            }
            Enter();
            EXPECT_EQ(Focused(), "1194");
            Child<QComboBox>(dialog, kFormationCombo)->setCurrentIndex(2);
            Enter();
            Enter();
        }
        CORVAGridCtrl* grid = dialog.Grid();
        ASSERT_EQ(grid->rowCount(), 4);
        EXPECT_EQ(grid->item(3, 7)->text().toStdString(), g_choiceLists[2][2]);
        EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
        // Cells: PL of row 0 typed with five decimals, alpha of row 3 set to 0.
        grid->item(0, 2)->setData(kGridNumberRole, 1.23456);
        grid->item(3, 4)->setData(kGridNumberRole, 0.0);
        // Memory keeps all five decimals. The rounding to 1.2346 seen at the end happens in the
        // file.
        EXPECT_EQ(Stored(CurrentProject(), 8).vValeur1[0], 1.23456);
        // Rows 1-2 and 2-3 selected: three points go, once each.
        grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 7), true);
        grid->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 7), true);
        Click(dialog, kDeleteSelected);
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(testsupport::GridRowsDrawnSelected(grid), std::vector<int>{0}) << "the row a next delete takes";
        // Alpha 0 refused on "Terminer": add one at 5 m with alpha 0, refused, then fixed in the grid.
        Type(dialog, kDepth, "5");
        Type(dialog, kAlpha, "0");
        // Adding accepts an alpha of 0. The refusal comes with "Terminer", which keeps the window
        // open so that the cell can be corrected.
        Click(dialog, kAdd);
        Click(dialog, kFinish);
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{37433});
        EXPECT_TRUE(dialog.isVisible());
        // Row 1 is the 5 m point and column 4 its alpha. After this "Terminer" accepts the
        // sounding, and 0.6 is what the file must hold.
        grid->item(1, 4)->setData(kGridNumberRole, 0.6);
        if (!finish) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            const auto after = folder / "after.tvx";
            ASSERT_TRUE(document.OnSaveDocument(after));
            EXPECT_EQ(FileBytes(after), FileBytes(before));
            EXPECT_FALSE(document.IsModified());
        } else {
            Click(dialog, kFinish);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(document.IsModified());
        }
    }
    const auto path = folder / "projet.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet reopened;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(reopened, path, report), 0);
    const CValPressio& s = Stored(reopened, 8);
    // Only the 1 m point survived the deletion, joined by the one added at 5 m.
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1, 5}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{1.2346, 1.2})) << "the project file keeps 4 decimals";
    EXPECT_EQ(s.vValeur3, (std::vector<double>{2, 2}));
    EXPECT_EQ(s.vValeur4, (std::vector<double>{0.5, 0.6}));
    EXPECT_EQ(s.vValeur5, (std::vector<double>{19, 19}));
    EXPECT_EQ(s.vValeur6, (std::vector<double>{0.3, 0.3}));
    EXPECT_FALSE(s.bValeurUniforme);
}

// Pictures in French and in English (build/bin/screenshots), looked at by eye.
TEST_F(DeepSoundingDialogs, Screenshots)
{
    const std::filesystem::path out = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(out);
    for (int language : {kLanguageFrench, kLanguageEnglish}) {
        // The language comes before the choice lists: they are filled from the texts, so the other
        // order would leave formation names in the previous language.
        LoadLanguageTable(g_TableTextesInterface, language, std::filesystem::current_path());
        FillChoiceLists();
        const std::string suffix = language == kLanguageFrench ? "fr" : "en";
        Stored(CurrentProject(), 5).AddPoint4(1.5, 0.8, 12, 7, 0);
        Stored(CurrentProject(), 6).AddPoint3(1.5, 4, 2, 6);
        // Replaces the whole list by one empty sounding, so that index 0 exists for Stored() and
        // the second language doesn't add to the points of the first.
        CurrentProject().DonneesGenerales.GetSoundings(10).assign(1, CValPressio());
        Stored(CurrentProject(), 10).AddPoint5(1.5, 0.8, 12, 0.5, 3, 0.4);
        CurrentProject().DonneesGenerales.nModelisation = 0;
        CurrentProject().DonneesGenerales.GetSoundings(9).assign(1, CValPressio());
        Stored(CurrentProject(), 9).AddPoint(1.5, 12, 0, 1, 3, 0, 1, false);
        Stored(CurrentProject(), 9).AddPoint(3, 5, 25, 2, 5, 0, 1, false);
        for (const char* name : {"CDialValPressioProf", "CDialValPenetroProf", "CDialValPressioGroupePieux", "CDialValTradProf",
                                 "CDialValPressioProfEC7", "CDialValPenetroProfEC7"}) {
            const std::string n = name;
            // Each window is shown under a standard it is used with: 5 for the c-phi one, 10 for
            // the pile group and EC7 ones, 3 for the rest.
            g_ConfigSortie.g_standard = n == "CDialValTradProf" ? 5 : n.find("Groupe") != std::string::npos || n.find("EC7") != std::string::npos ? 10 : 3;
            // One class serves all six windows, told apart by the configuration looked up by name.
            // The result is dereferenced directly, so a name added to the list must have a
            // configuration.
            CDialValSondage dialog(*SoundingConfigFor(name));
            dialog.show();
            // Waits until the window is really on screen, so the picture is not taken before it
            // has been laid out.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            dialog.grab().save(QString::fromStdString((out / (std::string(name) + "-" + suffix + ".png")).string()));
            dialog.reject();
        }
        {
            CDialCaracterePredominant ask;
            ask.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&ask));
            ask.grab().save(QString::fromStdString((out / ("CDialCaracterePredominant-" + suffix + ".png")).string()));
            ask.reject();
        }
        {
            g_ConfigSortie.g_standard = 10;
            CurrentProject().DonneesGenerales.GetSoundings(8).assign(1, CValPressio());
            Stored(CurrentProject(), 8).AddPoint(1.5, 1.2, 15, 2, 0.5, 19, 0.3, false);
            Stored(CurrentProject(), 8).AddPoint(3, 2.1, 25, 4, 0.5, 20, 0.3, false);
            CDialValPressioIR ir;
            ir.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&ir));
            ir.grab().save(QString::fromStdString((out / ("CDialValPressioIR-" + suffix + ".png")).string()));
            ir.reject();
        }
        // One interval of each sort, qs imposed in the first and the other value in the second, so
        // the picture shows both kinds of row; being nested, they also show the split.
        CValImposees intervals;
        intervals.AddInterval(2, 6, 50, 1, 0, 0);
        intervals.AddInterval(3, 4, 0, 0, 1.2, 1);
        CDialValImpose imposed(intervals);
        imposed.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&imposed));
        imposed.grab().save(QString::fromStdString((out / ("CDialValImpose-" + suffix + ".png")).string()));
        imposed.reject();
    }
    // The text table and the choice lists are global. French is loaded again because other tests
    // in the process compare French messages.
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    FillChoiceLists();
}

} // namespace

} // namespace sounding_ids
