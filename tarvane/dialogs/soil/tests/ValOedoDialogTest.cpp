// The oedometer layer dialog as a user drives it (offscreen): a layer composed field by field with
// Enter, inserted, edited in the list, the water table and the substratum finished; the project saved
// and read back; after Escape or "Annuler" the saved file is byte for byte what it was.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/soil/DialModifValPressio.h"
#include "tarvane/dialogs/soil/DialSaisieZone.h"
#include "tarvane/dialogs/soil/DialValOedo.h"
#include "tarvane/dialogs/soil/ReferenceChartDialogs.h"
#include "tarvane/dialogs/soil/SoilDialogs.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/controls/tests/DialogTestSupport.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"

using testsupport::Child;
using testsupport::Type;
using testsupport::ClickListCell;

// The tests live among the ids they press and type into.
namespace oedo_ids {

namespace {

using testsupport::FileBytes;

// Drives CDialValOedo through real key presses and mouse clicks and checks both what its widgets
// show and what reaches the current sounding. SetUp starts a new document, Sounding() gives its
// current oedometric sounding, and the dialog edits that object in place. Saved writes the
// document to a temporary folder and Reopened reads the file into a separate project, so values
// compared after a reopening come from the disk and not from memory. The project settings and the
// language table are global; the tests that switch the language load French again at their end.
class ValOedoDialog : public testing::Test {
protected:
    void SetUp() override
    {
        FillChoiceLists();
        document.OnNewDocument();
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder, which TearDown deletes whole.
        folder = std::filesystem::temp_directory_path() / ("tarvane-oedo-dialog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Types into the field that has the focus, then Enter.
    static void TypeEnter(const char* text)
    {
        QWidget* focus = QApplication::focusWidget();
        // A fatal assertion leaves only this helper; the calling test goes on to its next line.
        ASSERT_NE(focus, nullptr);
        // A null text sends Enter alone, for a check box, a button or a field already filled.
        if (text != nullptr)
            QTest::keyClicks(focus, text);
        // The focus is looked up again, so Return goes to the widget that holds it after the
        // typing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Widgets carry their control id as object name, so the focused widget's name converts
    // straight to an id. A name that is not a number gives 0.
    static int FocusId() { return QApplication::focusWidget()->objectName().toInt(); }
    static void Click(QWidget& dialog, int id)
    {
        QAbstractButton* button = Child<QAbstractButton>(dialog, id);
        // A check box reacts only on its indicator and label, and the centre of a wide one can
        // fall beyond them; 6 pixels from the left edge lands on the indicator. Push buttons take
        // the click at their centre.
        const QPoint at = qobject_cast<QPushButton*>(button) ? button->rect().center() : QPoint(6, button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    // Opens the cell's editor directly instead of by mouse, replaces the whole text and commits
    // with Enter. The events are then processed so that work queued by the commit is done before
    // the caller reads the list or the sounding.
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
    std::filesystem::path Saved(const char* name)
    {
        const auto path = folder / name;
        // A fatal assertion cannot be used in a function that returns a value, so a failed save is
        // recorded and the path is still returned.
        EXPECT_TRUE(document.OnSaveDocument(path));
        return path;
    }
    // Returns the sounding by value because the project it was read into is destroyed on return.
    // The sounding is the one the file itself names as current, and an index out of range throws
    // through at().
    CValOedo Reopened(const std::filesystem::path& path)
    {
        CProjet fresh;
        ReadReport report;
        EXPECT_EQ(ReadProjectFile(fresh, path, report), 0);
        return fresh.soundingsOedo.at(static_cast<std::size_t>(fresh.currentOedoSounding));
    }
    // Looked up again at each call, so the reference follows the project's current sounding.
    CValOedo& Sounding() { return g_soundingsOedo.at(static_cast<std::size_t>(CurrentProject().currentOedoSounding)); }

    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(ValOedoDialog, LayersComposedWithEnterEditedAndFinishedSurviveASaveAndAReopen)
{
    CDialValOedo dialog(Sounding());
    dialog.show();
    // Focus and visibility are only meaningful once the window is on screen, so the test stops
    // here if it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(Child<QLineEdit>(dialog, kPosition)->text(), "1");
    EXPECT_FALSE(Child<QWidget>(dialog, kPreconsolidation)->isVisible()) << "normally consolidated at opening";
    EXPECT_FALSE(Child<QWidget>(dialog, kWaterDepth)->isVisible());

    // An over-consolidated clay layer, field after field with Enter.
    Child<QLineEdit>(dialog, kName)->setFocus();
    TypeEnter("Argile");
    EXPECT_EQ(FocusId(), kThickness);
    // The field is not empty at opening, so its content is selected first; otherwise the typed
    // digits would be added to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    TypeEnter("2,5");
    EXPECT_EQ(FocusId(), kDraining);
    // Enter passes over the draining box without ticking it, and the walk goes on to the unit
    // weight instead of jumping to Insert.
    TypeEnter(nullptr);
    EXPECT_EQ(FocusId(), kGamma);
    // Seven values for seven fields in a row, from the unit weight to Ca: 18, then Cs, Cc, e0, Cv,
    // Cr and Ca. Each Enter must move exactly one field on; a skipped field would shift the later
    // values, which the checks after the reopening would reveal.
    for (const char* value : {"18", "0,02", "0,35", "0,9", "0,000001", "0,000002", "0,01"})
        TypeEnter(value);
    EXPECT_EQ(FocusId(), kKAuto);
    // The box is ticked at opening, so one click makes the layer over-consolidated.
    Click(dialog, kNormallyConsolidated);
    EXPECT_TRUE(Child<QWidget>(dialog, kPreconsolidation)->isVisible()) << "over-consolidated: sigma'p typed";
    Child<QComboBox>(dialog, kOption)->setCurrentIndex(2);
    EXPECT_TRUE(Child<QWidget>(dialog, kStressDepth)->isVisible()) << "option 2 asks the depth of the stress";
    EXPECT_EQ(Child<QLabel>(dialog, kStressDepthLabel)->text().toStdString(), GetText(2861));
    Type(dialog, kPreconsolidation, "85,5");
    Type(dialog, kStressDepth, "1");
    // The depth field still has the focus after Type, so the first bare Enter moves to Insert and
    // the second presses it.
    TypeEnter(nullptr);
    EXPECT_EQ(FocusId(), kInsert);
    TypeEnter(nullptr);
    ASSERT_EQ(Sounding().Count(), 1);
    EXPECT_EQ(FocusId(), kName) << "after the insertion the name is next";
    EXPECT_EQ(Child<QLineEdit>(dialog, kPosition)->text(), "2");

    // A draining sand layer before it, at position 1.
    Click(dialog, kPrevious);
    EXPECT_EQ(Child<QLineEdit>(dialog, kPosition)->text(), "1");
    Type(dialog, kName, "Sable");
    Type(dialog, kThickness, "1");
    // Ticked before the insertion, so the layer is stored as draining and the compressibility
    // fields are not needed.
    Click(dialog, kDraining);
    EXPECT_FALSE(Child<QWidget>(dialog, kCs)->isVisible()) << "a draining layer hides its compressibility";
    Click(dialog, kInsert);
    ASSERT_EQ(dialog.List()->GetItemCount(), 2);
    EXPECT_EQ(dialog.List()->GetItemText(0, 1), "Sable");
    // The clay moved to row 1 when the sand was inserted above it, and its preconsolidation, typed
    // "85,5", is printed with a point and three decimals.
    EXPECT_EQ(dialog.List()->GetItemText(1, 15), "85.500");

    EditCell(dialog.List(), 1, 2, "3,25");
    EXPECT_EQ(Sounding().vEpaisseur[1], 3.25) << "a decimal comma in a cell";
    EditCell(dialog.List(), 1, 5, "zz");
    EXPECT_EQ(Sounding().vCs[1], 0.02) << "a cell that is not a number keeps its value";
    // The list is checked as well as the sounding: the refused text must not stay on show in the
    // cell.
    EXPECT_EQ(dialog.List()->GetItemText(1, 5), "0.02");

    Click(dialog, kWaterTable);
    EXPECT_TRUE(Child<QWidget>(dialog, kWaterDepth)->isVisible());
    Type(dialog, kWaterDepth, "1,5");
    Click(dialog, kSubstratum);
    EXPECT_FALSE(Sounding().bNappe) << "the settings wait for Finish";
    Click(dialog, kFinish);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(document.IsModified());

    // Everything below is read from the saved file. The doubles are compared exactly, so text
    // typed with a comma, such as "0,35", must come back as the very same double as 0.35.
    const CValOedo s = Reopened(Saved("oedo.tvx"));
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.vsNomCouche, (std::vector<std::string>{"Sable", "Argile"}));
    EXPECT_TRUE(s.vbDrainante[0]);
    EXPECT_EQ(s.vEpaisseur[1], 3.25);
    EXPECT_EQ(s.vGamma[1], 18.0);
    EXPECT_EQ(s.vCc[1], 0.35);
    EXPECT_EQ(s.vCv[1], 1e-6);
    EXPECT_EQ(s.vCr[1], 2e-6);
    EXPECT_EQ(s.vCa[1], 0.01);
    EXPECT_FALSE(s.vbNormalementConsolide[1]);
    EXPECT_EQ(s.vnOptionContrainte[1], 2);
    EXPECT_EQ(s.vContraintePreconso[1], 85.5);
    EXPECT_EQ(s.vProfContrainte[1], 1.0);
    EXPECT_TRUE(s.bNappe);
    EXPECT_EQ(s.dProfNappe, 1.5);
    EXPECT_TRUE(s.bSubstratumDrainant);
}

TEST_F(ValOedoDialog, CoefficientsTypedWithAnExponentAreTakenWholeAndStored)
{
    // Cv 1e-7 m²/s as the program prints it: the field once showed 17.
    CDialValOedo dialog(Sounding());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Type(dialog, kName, "Argile");
    Type(dialog, kThickness, "2");
    // The letter and the minus sign must both get through the field as they are typed; losing them
    // would leave 17, a number that still reads as valid.
    Type(dialog, kCv, "1e-7");
    EXPECT_EQ(Child<QLineEdit>(dialog, kCv)->text(), "1e-7");
    Type(dialog, kCc, "3,5E-01");
    // The field turns the comma into a point while typing and keeps the exponent, capital E
    // included.
    EXPECT_EQ(Child<QLineEdit>(dialog, kCc)->text(), "3.5E-01");
    Click(dialog, kInsert);
    // If the insertion was refused, the first recorded message is printed with the failure to say
    // why.
    ASSERT_EQ(Sounding().Count(), 1) << (messages.Shown().empty() ? "" : messages.Shown()[0].text);
    EXPECT_EQ(Sounding().vCv[0], 1e-7);
    EXPECT_EQ(Sounding().vCc[0], 0.35);
    // And in the list's cell editor.
    EditCell(dialog.List(), 0, 5, "2e-2");
    EXPECT_EQ(Sounding().vCs[0], 0.02);
}

TEST_F(ValOedoDialog, EscapeAndAnnulerLeaveTheSavedFileByteIdentical)
{
    Sounding().AddLayer("Vase", 4.0, false, 16.0, 0.05, 0.6, 1.8, 1e-8, 1e-8, 0.02, true, 0.0, true, 0.0, 0.0, 0);
    Sounding().bNappe = true;
    Sounding().dProfNappe = 0.5;
    // This first save gives the reference bytes and also leaves the document unmodified, which the
    // check after each cancel relies on.
    const auto path = Saved("before.tvx");
    const std::string before = FileBytes(path);
    // Both ways out run on the same sounding, so anything the Escape pass failed to restore would
    // still be there in the second pass.
    for (const bool escape : {true, false}) {
        CDialValOedo dialog(Sounding());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Type(dialog, kName, "Tourbe");
        Type(dialog, kThickness, "1");
        Click(dialog, kInsert);
        // With one layer at opening, the insertion appends the new one at row 1, so row 0 is the
        // saved layer and this edit changes its thickness from 4 to 9.
        EditCell(dialog.List(), 0, 2, "9");
        // Deleting all also clears the water table settings, so the cancel has to bring back the
        // layer, the flag and the depth of 0.5.
        Click(dialog, kDeleteAll);
        EXPECT_EQ(Sounding().Count(), 0);
        Click(dialog, kWaterTable);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            Click(dialog, kCancel);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(document.IsModified());
        // Comparing whole files also covers the fields that no check here names.
        EXPECT_EQ(FileBytes(Saved("after.tvx")), before) << (escape ? "Escape" : "Annuler");
    }
}

TEST_F(ValOedoDialog, ListAddsARowPastTheLastAndItsMenuDeletes)
{
    Sounding().AddLayer("A", 1.0, false, 18.0, 0.02, 0.3, 0.9, 1e-7, 1e-7, 0.0, true, 0.0, true, 0.0, 0.0, 0);
    Sounding().AddLayer("B", 2.0, false, 18.0, 0.02, 0.3, 0.9, 1e-7, 1e-7, 0.0, true, 0.0, true, 0.0, 0.0, 0);
    CDialValOedo dialog(Sounding());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CXListCtrl* list = dialog.List();
    int row = 1, column = 1;
    list->Navigate(0, 1, row, column); // Down on the last row
    // The pending events are run before the new row and its editor are looked for.
    QApplication::processEvents();
    ASSERT_EQ(Sounding().Count(), 3);
    EXPECT_EQ(Sounding().vnOptionContrainte[2], 1);
    ASSERT_NE(list->TextEditor(), nullptr) << "the new row's name opens for typing";
    QTest::keyClicks(list->TextEditor(), "C");
    QTest::keyClick(list->TextEditor(), Qt::Key_Escape);

    // A real popup menu would wait for the user. The scripted one takes its answer from the queue
    // and records the entries it was given, so each answer is queued before the request that opens
    // the menu.
    platform::ScriptedPopupMenus menus;
    platform::ScopedPopupMenus useMenus(menus);
    list->SetCurSel(0);
    // 32834 deletes the selected layer, here A, which leaves B at the front; 32835 further down
    // deletes them all.
    menus.Queue(32834);
    emit list->customContextMenuRequested(QPoint(5, 5));
    ASSERT_EQ(menus.Shown().size(), 1u);
    // The separator counts as an entry, so it is the third one, at index 2.
    ASSERT_EQ(menus.Shown()[0].size(), 3u) << "no sort item";
    EXPECT_TRUE(menus.Shown()[0][2].separator) << "the menu's separator stays without the sort item";
    EXPECT_EQ(Sounding().vsNomCouche.front(), "B");
    menus.Queue(32835);
    emit list->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(Sounding().Count(), 0);
    EXPECT_EQ(Child<QLineEdit>(dialog, kPosition)->text(), "1");
    dialog.OnCancel();
    // Cancel brings back the two layers present at opening; the row added from the list is gone as
    // well.
    EXPECT_EQ(Sounding().Count(), 2);
}

// A click selects a layer; "Supprimer" deletes it and leaves the row selected on the layer that
// moved up into its place, and a check box ticked in the list keeps its row selected: each press
// deletes the layer the user sees selected.
TEST_F(ValOedoDialog, TheSelectedLayerStaysSelectedThroughDeletesAndEdits)
{
    // The layers differ only by name, so the names left after each press tell which one was
    // deleted.
    for (const char* name : {"A", "B", "C", "D"})
        Sounding().AddLayer(name, 1.0, false, 18.0, 0.02, 0.3, 0.9, 1e-7, 1e-7, 0.0, true, 0.0, true, 0.0, 0.0, 0);
    CDialValOedo dialog(Sounding());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CXListCtrl* list = dialog.List();
    ClickListCell(list, 1, 0);
    Click(dialog, kDeleteItem);
    EXPECT_EQ(Sounding().vsNomCouche, (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(list->GetCurSel(), 1);
    // The current index and the rows painted as selected are checked apart, since the user goes by
    // what is painted.
    EXPECT_EQ(testsupport::RowsDrawnSelected(*list), std::vector<int>{1});
    // "drainante" of C ticked in the list, then "Supprimer": the press ends the tick, whose refill
    // keeps C selected, and deletes C.
    ClickListCell(list, 1, 3);
    Click(dialog, kDeleteItem);
    EXPECT_EQ(Sounding().vsNomCouche, (std::vector<std::string>{"A", "D"}));
    // D has moved into row 1, where the tick was made. A tick applied by row after the deletion
    // would have landed on D.
    EXPECT_FALSE(Sounding().vbDrainante[1]) << "D keeps its own box";
    // D is now the last of two rows. Once it is deleted row 1 no longer exists, so the selection
    // must fall back to row 0.
    ClickListCell(list, 1, 0);
    Click(dialog, kDeleteItem);
    EXPECT_EQ(Sounding().vsNomCouche, (std::vector<std::string>{"A"}));
    EXPECT_EQ(list->GetCurSel(), 0) << "the last layer deleted: the one before it is selected";
    EXPECT_EQ(testsupport::RowsDrawnSelected(*list), std::vector<int>{0});
    dialog.OnCancel();
}

TEST_F(ValOedoDialog, TheShellOpensItByName)
{
    // Only the presence of the name is checked; the dialog is not opened here.
    const std::vector<std::string> names = SoilDialogNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "CDialValOedo"), names.end());
}

// Pictures in French and in German, looked at by eye (build/bin/screenshots).
TEST_F(ValOedoDialog, Screenshots)
{
    const std::filesystem::path out = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(out);
    for (int language : {kLanguageFrench, kLanguageGerman}) {
        LoadLanguageTable(g_TableTextesInterface, language, std::filesystem::current_path());
        // A local sounding, so the pictures do not depend on the document. Its three layers show a
        // draining row, a normally consolidated one and an over-consolidated one with a typed k
        // and option 2, hence both blank and filled cells.
        CValOedo s;
        s.AddLayer("Remblai", 1.0, true, 20.0, 0, 0, 0, 0, 0, 0, true, 0, true, 0, 0, 0);
        s.AddLayer("Argile molle", 3.5, false, 16.5, 0.04, 0.45, 1.6, 2e-8, 4e-8, 0.015, true, 0, true, 0, 0, 0);
        s.AddLayer("Argile raide", 4.0, false, 19.0, 0.02, 0.25, 0.8, 1e-7, 1e-7, 0.005, false, 1e-9, false, 150, 1, 2);
        CDialValOedo dialog(s);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(QString::fromStdString(
            (out / (std::string("CDialValOedo-") + (language == kLanguageFrench ? "fr" : "de") + ".png")).string()));
        dialog.OnCancel();
        CDialSaisieZone zone;
        zone.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&zone));
        zone.grab().save(QString::fromStdString(
            (out / (std::string("CDialSaisieZone-") + (language == kLanguageFrench ? "fr" : "de") + ".png")).string()));
        // The widest row: a point of a pile group.
        FillChoiceLists();
        // The global settings and a one-point sounding are put in place before the editor is
        // built, and the editor is then prepared for point 0 of that sounding.
        g_calcModule = 1;
        g_ConfigSortie.g_foundationKind = 5;
        g_ConfigSortie.g_testKind = 0;
        auto& group = g_DonneesGenerales.GetSoundings(10);
        group.assign(1, CValPressio());
        group[0].AddPoint(3.5, 1.2, 14.0, 0.5, 2.0, 1.1, 0.0, false);
        g_currentSounding[10] = 0;
        CDialModifValPressio editor;
        ASSERT_TRUE(editor.PrepareForPickedPoint(0));
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        editor.grab().save(QString::fromStdString(
            (out / (std::string("CDialModifValPressio-group-") + (language == kLanguageFrench ? "fr" : "de") + ".png"))
                .string()));
        // Put back inside the loop, so the second language starts from the same settings as the
        // first.
        g_calcModule = 0;
        g_ConfigSortie.g_foundationKind = 0;
    }
    // The table is global and outlives this test, so French is loaded again for the tests that
    // follow.
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
}

} // namespace

namespace {

// Presses each listed button of the window that `open` shows and notes the title of the chart it
// opens; the chart is closed with Escape, the window with Escape at the end.
std::vector<std::string> ChartTitles(const std::function<void()>& open, std::vector<const char*> buttons)
{
    std::vector<std::string> titles;
    // open() runs a modal window and does not return until it closes, so the clicks have to be
    // queued first. The zero timer fires once the window's own event loop is running.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        for (const char* id : buttons) {
            auto* button = window->findChild<QPushButton*>(id);
            ASSERT_NE(button, nullptr) << id;
            // The same arrangement one level down: click() returns only when the chart is closed,
            // so the timer that reads its title and presses Escape is set before the click. By
            // then the active modal widget is the chart and not the window.
            QTimer::singleShot(0, [&] {
                QWidget* chart = QApplication::activeModalWidget();
                ASSERT_NE(chart, nullptr);
                titles.push_back(chart->windowTitle().toStdString());
                QTest::keyClick(chart, Qt::Key_Escape);
            });
            button->click();
        }
        // Sent once the last chart is closed; it ends the window, open() returns and the list of
        // titles is complete.
        QTest::keyClick(window, Qt::Key_Escape);
    });
    open();
    return titles;
}

TEST_F(ValOedoDialog, ChartButtonsOfTheSoilDialogsOpenTheirCharts)
{
    g_ConfigSortie.g_standard = 3; // Fascicule 62: the project dialog offers the classification
    EXPECT_EQ(ChartTitles([] { RunSoilDialog("CDialProjet", nullptr); }, {"1094"}),
              std::vector<std::string>{GetText(1440)});
    // Module, foundation and test kind are set before each dialog is run, since they are the
    // global state it opens under.
    SetCalcModule(1);
    g_ConfigSortie.g_foundationKind = 5;
    // Two buttons pressed in one opening: the titles must come back in the order of the presses.
    EXPECT_EQ(ChartTitles([] { RunSoilDialog("CDialValPressioGroupePieux", nullptr); }, {"1094", "1460"}),
              (std::vector<std::string>{GetText(1440), GetText(1050)}));
    g_ConfigSortie.g_foundationKind = 3;
    g_ConfigSortie.g_testKind = 1;
    EXPECT_EQ(ChartTitles([] { RunSoilDialog("CDialValPenetroProf", nullptr); }, {"1218"}),
              std::vector<std::string>{GetText(1700)});
    EXPECT_TRUE(messages.Shown().empty()) << "no placeholder";
    SetCalcModule(0);
    g_ConfigSortie.g_foundationKind = 0;
    g_ConfigSortie.g_testKind = 0;
}

// Every chart in French and in German, looked at by eye (build/bin/screenshots).
TEST_F(ValOedoDialog, ChartScreenshots)
{
    const std::filesystem::path out = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(out);
    for (int language : {kLanguageFrench, kLanguageGerman}) {
        LoadLanguageTable(g_TableTextesInterface, language, std::filesystem::current_path());
        const std::string suffix = language == kLanguageFrench ? "-fr.png" : "-de.png";
        for (const char* name :
             {"CDialClassification", "CDialAlphaInfo", "CDialCoeffReduc", "CDialCorrelEmQc", "CDialDefinitionAngle"}) {
            // Queued before RunReferenceChart, which blocks until the chart is closed. The
            // captured references stay valid because the loop cannot move on before then.
            QTimer::singleShot(0, [&] {
                QWidget* chart = QApplication::activeModalWidget();
                ASSERT_NE(chart, nullptr);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
                chart->grab().save(QString::fromStdString((out / (name + suffix)).string()));
                // The chart is closed through its own button here, whereas ChartTitles uses
                // Escape.
                chart->findChild<QPushButton*>("close")->click();
            });
            EXPECT_TRUE(RunReferenceChart(name, nullptr)) << name;
        }
    }
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
}

} // namespace

} // namespace oedo_ids
