// The calculation configuration from the main window on the sample footing: "Modes de calcul" opens
// it, a series of B set there runs and shows its series pages; the extra-sheets command chooses two
// values of B and the note pages follow; the methods command opens its window.
#include "tarvane/shell/MainFrame.h"

#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/config/DialExportCsv.h"

#include "platform/core/UserMessages.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/sheets/notes/NotePages.h"
#include "tarvane/shell/CommandTable.h"
#include "tarvane/shell/PagePainting.h"
#include "tarvane/shell/tests/ProjectWindow.h"
#include "tarvane/shell/tests/ShellTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// The frame is shown as soon as the window is built, before a test opens a project. MessageIds
// reduces the recorded messages to their text ids in the order shown, so that one comparison
// checks their number, order and identity together.
struct ConfigWindow : ProjectWindow {
    ConfigWindow() { frame.show(); }
    std::vector<int> MessageIds() const
    {
        std::vector<int> ids;
        for (const platform::UserMessage& m : messages.Shown())
            ids.push_back(m.textId);
        return ids;
    }
};

// Replaces the content of an edit field by keystrokes. Everything is selected first, otherwise the
// keys would be added to the text already there. Typing goes through the field's validator and
// emits textEdited, which setText would not do. A failed ASSERT leaves only this helper, and the
// caller goes on with its next step.
void Type(QWidget* dialog, const char* id, const char* text)
{
    auto* edit = dialog->findChild<QLineEdit*>(id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// QAbstractButton::click does nothing on a disabled button, so a step refused by the dialog does
// not fail here but in the expectations that follow the command.
void Click(QWidget* dialog, const char* id)
{
    auto* button = dialog->findChild<QAbstractButton*>(id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

} // namespace

TEST(ConfigCommands, CalcModesSetsASeriesThatRunsAndShowsItsPages)
{
    Scratch scratch("config");
    ConfigWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    QString caption;
    // The dialog opened by OnCommand runs its own event loop and the call returns only once it is
    // closed. The timer therefore has to be armed before the command; it fires inside that loop,
    // when the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        Click(dialog, "1057");
        auto* first = dialog->findChild<QComboBox*>("1070");
        ASSERT_NE(first, nullptr);
        first->setCurrentIndex(0); // B
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand for the dialog to react as it would to a real choice.
        emit first->activated(0);
        Type(dialog, "1073", "1");
        Type(dialog, "1074", "3");
        // This click comes last because it ends the dialog and lets OnCommand return; what was
        // typed above is read from g_ConfigSortie afterwards.
        Click(dialog, "1");
    });
    w.frame.OnCommand(cmd::CalcModes);
    EXPECT_EQ(caption.toStdString(), GetText(1600));
    EXPECT_TRUE(w.messages.Shown().empty());
    EXPECT_TRUE(w.document.IsModified());
    EXPECT_EQ(g_ConfigSortie.g_calcKind, 1);
    // 1629 is what the first entry of the combo box, B, leaves as the series parameter.
    EXPECT_EQ(g_ConfigSortie.nSeriesParam1, 1629);
    // No step was typed in the dialog, so 0.1 is the value expected when the user leaves it alone.
    EXPECT_EQ(g_ConfigSortie.dSeriesTableStep, 0.1);

    // The text of the first message is added to a failure, so that a refused run explains itself;
    // the emptiness test keeps the index valid when nothing was shown.
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    EXPECT_GT(SeriesSheetPageCount(), 0);
    EXPECT_GE(w.frame.Pages().FirstIndexOf(PageObject::SeriesSheet), 0);

    w.frame.OnCommand(cmd::ToggleNotes);
    const int allNotes = NotePageCount();
    // The notes are switched on and counted before the choice. More than two are needed here,
    // otherwise the count of 2 expected below would not show that the choice reduced them.
    ASSERT_GT(allNotes, 2);
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        Click(dialog, "1158");
        Click(dialog, "1162");
        // The values are separated by a semicolon. Both lie on the series from 1 to 3 set earlier,
        // one at each end, and each gives one sheet.
        dialog->findChild<QLineEdit*>("1163")->setText("1 ; 3");
        Click(dialog, "1009");
    });
    w.frame.OnCommand(cmd::SeriesNotes);
    EXPECT_EQ(caption.toStdString(), GetText(1420));
    EXPECT_EQ(NotePageCount(), 2) << "the sheets of B = 1 and B = 3";
    // The two notes must close the page list: with the first note at index 7, for example, the
    // count has to be 9. A page placed after them, or an old note left behind, would break the
    // equality.
    EXPECT_EQ(w.frame.Pages().Count(), w.frame.Pages().FirstIndexOf(PageObject::Note) + 2);

    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The same caption variable is reused. Had the window not opened, it would still hold the
        // title of the previous dialog and the comparison with text 1250 would fail.
        caption = dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::MethodsToShow);
    EXPECT_EQ(caption.toStdString(), GetText(1250));
}

TEST(ConfigCommands, ProbabilisticButtonOpensTheProbabilisticSettings)
{
    Scratch scratch("config-proba");
    ConfigWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    QString caption;
    // Starts at -1 so that a list that was not found can be told from a list without rows.
    int rows = -1;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        Click(dialog, "1058");
        // The second window is modal inside the first, so its timer is armed before the click on
        // "1126" that opens it. That click returns only when the inner window has closed, after
        // which "1" can close the outer one.
        QTimer::singleShot(0, [&] {
            QWidget* proba = QApplication::activeModalWidget();
            ASSERT_NE(proba, nullptr);
            caption = proba->windowTitle();
            if (auto* list = proba->findChild<CXListCtrl*>("1826"))
                rows = list->GetItemCount();
            // Typed with a decimal comma; the target settlement read back below is 2.5.
            Type(proba, "1131", "2,5");
            Click(proba, "1009");
        });
        Click(dialog, "1126");
        Click(dialog, "1");
    });
    w.frame.OnCommand(cmd::CalcModes);
    EXPECT_EQ(caption.toStdString(), GetText(1100));
    const CValPressio* sounding = nullptr;
    const auto& soundings = g_DonneesGenerales.GetSoundings(kSoundingPressioFooting);
    const int current = CurrentProject().currentSounding[kSoundingPressioFooting];
    // The pointer stays null when the current index is outside the list, so the ASSERT below stops
    // the test before the sounding is read.
    if (current >= 0 && current < static_cast<int>(soundings.size()))
        sounding = &soundings[static_cast<std::size_t>(current)];
    ASSERT_NE(sounding, nullptr);
    EXPECT_EQ(rows, sounding->Count()) << "one row a point of the sample's sounding";
    EXPECT_EQ(g_ConfigSortie.g_calcKind, 2);
    EXPECT_EQ(g_StockApprProba.dValeurCibleTassement, 2.5);
    EXPECT_TRUE(w.document.IsModified());
}

// A pile sounding chosen in the probabilistic settings stays current after them: opened again from
// the same configuration window, they show that sounding's own coefficients.
TEST(ConfigCommands, ProbabilisticSettingsOpenedAgainShowTheCoefficientsOfThePileSoundingShown)
{
    Scratch scratch("config-proba-piles");
    ConfigWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("pieu-pressio.tvx")));
    // The two checks make sure the sample is a pressuremeter project on piles, since the tables
    // and lists filled below are those of that mode.
    ASSERT_EQ(g_ConfigSortie.g_testKind, 0);
    ASSERT_EQ(g_ConfigSortie.g_foundationKind, 3);
    // Two pile soundings under NF P 94-262 with the pile model; 1 % on the first, 3 % on the second.
    g_ConfigSortie.g_standard = 10;
    g_DonneesGenerales.nModelisation = 0;
    auto& soundings = g_DonneesGenerales.GetSoundings(kSoundingPressioDeep);
    ASSERT_FALSE(soundings.empty());
    // The second sounding is a copy of the first, so both have the same number of points and one
    // length serves for all the coefficient lists below.
    soundings.resize(2, soundings[0]);
    const auto points = static_cast<std::size_t>(soundings[0].Count());
    ASSERT_GT(points, 0u);
    // The imposed values and the negative friction layers are lists parallel to the pile soundings
    // and are brought to the same length, so that index 1 exists in them too.
    g_imposedPressioProf.resize(2);
    g_FondationProf.vSolsFrottementNegatif.resize(2);
    auto& pl = g_StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL];
    auto& e = g_StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_E];
    // The tables are indexed by sounding, then by point. pl and e are references into the project,
    // so the checks at the end read what the windows left there, not the values set here.
    pl = {std::vector<double>(points, 1.0), std::vector<double>(points, 3.0)};
    e = {std::vector<double>(points, 0.0), std::vector<double>(points, 0.0)};
    SetCurrentDeepSounding(CurrentProject(), kSoundingPressioDeep, 0);

    std::string shown;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        Click(dialog, "1058");
        QTimer::singleShot(0, [&] {
            QWidget* proba = QApplication::activeModalWidget();
            ASSERT_NE(proba, nullptr);
            auto* spin = proba->findChild<QSpinBox*>("1900");
            ASSERT_NE(spin, nullptr);
            // The spin box counts from 1: 2 selects the sounding of index 1, which is the index
            // expected in currentSounding after the command.
            spin->setValue(2);
            Click(proba, "1009");
        });
        Click(dialog, "1126");
        // The second timer is armed only once the first window has closed. Armed together, both
        // would fire in the loop of the first opening and none would be left to close the second.
        QTimer::singleShot(0, [&] {
            QWidget* proba = QApplication::activeModalWidget();
            ASSERT_NE(proba, nullptr);
            if (auto* list = proba->findChild<CXListCtrl*>("1826"))
                shown = list->GetItemText(0, 2);
            Click(proba, "1009");
        });
        Click(dialog, "1126");
        Click(dialog, "1");
    });
    w.frame.OnCommand(cmd::CalcModes);
    EXPECT_EQ(CurrentProject().currentSounding[kSoundingPressioDeep], 1);
    EXPECT_EQ(shown, "3") << "the second sounding's coefficient";
    // Both lists must come through the change of sounding and the two confirmations unchanged.
    // Values written back under the wrong index would put 1.0 in place of 3.0 or the reverse.
    EXPECT_EQ(pl[0], std::vector<double>(points, 1.0));
    EXPECT_EQ(pl[1], std::vector<double>(points, 3.0));
}

// The CSV command asks for the tables and the file: a table unchecked is not written, and the next
// export offers it checked again.
TEST(ConfigCommands, CsvExportLeavesOutAnUncheckedTableOfThisExportOnly)
{
    Scratch scratch("csvchoice");
    ConfigWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    ASSERT_TRUE(w.frame.RunCalculation());
    const auto& tables = w.frame.ExportTables().tables;
    // Two tables at least, so that something is left to write once the first is unchecked.
    ASSERT_GE(tables.size(), 2u);
    const std::string firstTitle = tables[0]->header.title.value;
    const fs::path csv = scratch.folder / "choix.csv";
    // Messages from opening and running are dropped, so that the list compared below holds only
    // what the export shows.
    w.messages.Clear();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialConfigTableauExport*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QApplication::setActiveWindow(dialog);
        EXPECT_EQ(dialog->FileName(), (scratch.folder / "semelle-pressio.csv").string());
        dialog->findChild<QLineEdit*>("2005")->setText(QString::fromStdString(csv.string()));
        CXListCtrl* list = dialog->List();
        // The rectangle of the cell is in viewport coordinates, so the click goes to the viewport
        // and not to the list widget; it toggles the box of the first table.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetSubItemRect(0, 0).center());
        QTest::mouseClick(dialog->findChild<QAbstractButton*>("1"), Qt::LeftButton);
    });
    w.frame.OnCommand(cmd::ExportCsv);
    EXPECT_EQ(w.MessageIds(), std::vector<int>{10162});
    const std::string written = Bytes(csv);
    // The size is checked first, because the search below would also find no title in an empty
    // file.
    ASSERT_GT(written.size(), 100u);
    EXPECT_EQ(written.find(firstTitle + ";"), std::string::npos) << firstTitle;

    int checked = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDialConfigTableauExport*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Read from a newly opened dialog, which is then rejected so that no second file is
        // written.
        checked = dialog->List()->GetCheckbox(0, 0);
        dialog->reject();
    });
    w.frame.OnCommand(cmd::ExportCsv);
    EXPECT_EQ(checked, 1);
}

// On the embankment sample "Modes de calcul" opens the embankment settings, and from them the
// contour colours.
TEST(ConfigCommands, EmbankmentSettingsAndTheirContourColoursOpen)
{
    Scratch scratch("embankment");
    ConfigWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("remblai-pressio.tvx")));
    ASSERT_EQ(g_ConfigSortie.g_foundationKind, 1);
    g_Remblai.bInfini = false; // a finite embankment has contour pictures
    QString caption, isoCaption;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        // The nested timer must be armed before the click on "1221", which blocks until the colour
        // window is closed by its own Escape. Only then does the next Escape reach the settings
        // window.
        QTimer::singleShot(0, [&] {
            QWidget* iso = QApplication::activeModalWidget();
            ASSERT_NE(iso, nullptr);
            isoCaption = iso->windowTitle();
            QTest::keyClick(iso, Qt::Key_Escape);
        });
        Click(dialog, "1221");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::CalcModes);
    EXPECT_EQ(caption.toStdString(), GetText(2950));
    EXPECT_EQ(isoCaption.toStdString(), GetText(3070));
}
