// The configuration dialog as a user drives it (offscreen): a series set up and confirmed, found
// again after a save and a reopening (also in another interface language); the rules' messages
// keeping it open; every way out but "Terminer" leaving the saved file byte-identical.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include "tarvane/dialogs/config/DialApprProba.h"
#include "tarvane/dialogs/config/DialConfigSorties.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/controls/tests/DialogTestSupport.h"

using testsupport::Child;
using testsupport::Type;
using testsupport::Click;

namespace {

// Fixture for tests that work on global state: the current settings in g_ConfigSortie, the
// calculation module and the interface language table. Every test starts from a new document with
// the settings below, drives real dialog widgets by their numeric ids, then checks g_ConfigSortie,
// the document's modified flag or a file saved in its own folder. Messages go to a recorder, so a
// refused input can be checked by id or text.
class ConfigDialog : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        SetCalcModule(0);
        // The process id keeps two runs at the same time out of each other's folder. Tests of one
        // process share the path, so TearDown has to empty it between them.
        folder = std::filesystem::temp_directory_path() / ("tarvane-config-dialog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // These are plain writes to the settings, which do not raise the document's modified flag;
        // a test that finds it raised can put it down to the dialog.
        g_ConfigSortie.g_testKind = 3; // dynamic penetrometer footing: both method lists
        g_ConfigSortie.g_standard = 5;
        g_ConfigSortie.g_foundationKind = 0;
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        // The text table is global and a test may have switched it. TearDown also runs after a
        // failed ASSERT, so the next test gets French texts whatever happened here.
        LoadLanguageTable(g_TableTextesInterface, language, QCoreApplication::applicationDirPath().toStdString());
    }

    // Picks an entry of a drop list as the user does: the selection, then its notification.
    static void Pick(QWidget& dialog, int id, int position)
    {
        QComboBox* combo = Child<QComboBox>(dialog, id);
        combo->setCurrentIndex(position);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
        // without this line the dialog's handlers for that signal would not run.
        emit combo->activated(position);
    }
    static QStringList Items(QWidget& dialog, int id)
    {
        QStringList items;
        QComboBox* combo = Child<QComboBox>(dialog, id);
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    void Picture(QWidget& dialog, const char* name)
    {
        // Pictures are taken only when the variable names a folder, and the result of save is not
        // checked, so they cannot make a test fail.
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + ".png");
    }

    int language = kLanguageFrench;
    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    // Declared after messages because members are destroyed in reverse order: the redirection ends
    // before the recorder it refers to is gone.
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(ConfigDialog, SeriesSetUpInEnglishIsFoundAfterAReopeningInFrench)
{
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageEnglish, programFolder));
    {
        // The inner scope destroys the English dialog before the language changes and the second
        // dialog is built.
        CDialConfigSorties dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Calculation and output configuration");
        EXPECT_FALSE(Child<QWidget>(dialog, 1070)->isEnabled()) << "detailed calculation: no series fields";
        EXPECT_FALSE(Child<QWidget>(dialog, 1090)->isVisible());
        // Radio button 1057 selects the series calculation, stored as g_calcKind 1 once the dialog
        // is accepted.
        Click(dialog, 1057);
        EXPECT_TRUE(Child<QWidget>(dialog, 1070)->isEnabled());
        EXPECT_TRUE(Child<QWidget>(dialog, 1090)->isVisible());
        // The second parameter's list stays disabled until its own check box, 1072, is ticked
        // below.
        EXPECT_FALSE(Child<QWidget>(dialog, 1071)->isEnabled());
        Pick(dialog, 1070, 0); // B
        // Picking the parameter fills in the table step by itself. The test never types it, yet
        // expects 0.1 back from the file as dSeriesTableStep.
        EXPECT_EQ(Child<QLineEdit>(dialog, 1079)->text(), "0.1");
        // The first parameter is taken out of the second list, so positions there are counted
        // without B; that is why Q is picked at 3 below.
        EXPECT_FALSE(Items(dialog, 1071).contains("B (width)"));
        // A decimal comma is accepted whatever the interface language: "1,5" is read back from the
        // file as 1.5.
        Type(dialog, 1073, "1,5");
        Type(dialog, 1074, "3");
        Click(dialog, 1072);
        EXPECT_TRUE(Child<QWidget>(dialog, 1071)->isEnabled());
        Pick(dialog, 1071, 3); // Q, after D, Base, alpha
        Type(dialog, 1075, "100");
        Type(dialog, 1076, "500");
        Type(dialog, 1077, "100");
        // What is stored is an identifier, not the position in the list: Alpan at position 3 is
        // saved as 6, and DTU 13.12 at position 2 as 5.
        Pick(dialog, 1090, 3); // Alpan
        Pick(dialog, 1092, 2); // DTU 13.12
        Pick(dialog, 1080, 1);
        Picture(dialog, "config-series-en");
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_TRUE(document.IsModified());
    const auto path = folder / "series.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));

    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, programFolder));
    // Reading into a separate project proves that the values come from the file and not from the
    // settings still in memory.
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const CConfigSortie& c = fresh.ConfigSortie;
    EXPECT_EQ(c.g_calcKind, 1);
    EXPECT_EQ(c.nSeriesParam1, 1629);
    EXPECT_EQ(c.nSeriesParam2, 1633);
    EXPECT_TRUE(c.bSeriesParam2);
    EXPECT_EQ(c.dSeriesMin1, 1.5);
    EXPECT_EQ(c.dSeriesMax1, 3.0);
    EXPECT_EQ(c.dSeriesTableStep, 0.1);
    EXPECT_EQ(c.dSeriesMin2, 100.0);
    EXPECT_EQ(c.dSeriesMax2, 500.0);
    EXPECT_EQ(c.dSeriesStep2, 100.0);
    EXPECT_EQ(c.nSettlementMethod, 6);
    EXPECT_EQ(c.g_standard, 5);
    EXPECT_EQ(c.nSeriesCurve, 1);

    // The French interface shows the English project's choices.
    ScopedCurrentProject current(fresh);
    // The dialog is given no project and shows the current one, so it has to be built after the
    // line above has made the project just read current.
    CDialConfigSorties dialog;
    dialog.show();
    EXPECT_TRUE(Child<QRadioButton>(dialog, 1057)->isChecked());
    EXPECT_EQ(Child<QComboBox>(dialog, 1070)->currentText(), "B (largeur)");
    EXPECT_EQ(Child<QComboBox>(dialog, 1071)->currentText(), "Q (charge)");
    EXPECT_EQ(Child<QComboBox>(dialog, 1090)->currentText(), "Alpan");
    EXPECT_EQ(Child<QComboBox>(dialog, 1092)->currentText(), "DTU 13.12");
    Picture(dialog, "config-series-fr");
    dialog.reject();
}

TEST_F(ConfigDialog, BrokenSeriesRulesKeepTheDialogOpenAndStoreNothing)
{
    CDialConfigSorties dialog;
    dialog.show();
    Click(dialog, 1057);
    Pick(dialog, 1070, 1);
    // Equal bounds, 2 and 2, are enough to be refused with message 10105.
    Type(dialog, 1073, "2");
    Type(dialog, 1074, "2");
    Click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10105});
    // The series button is checked on screen, but the stored kind is still 0: a refused
    // confirmation must not write part of the input.
    EXPECT_EQ(g_ConfigSortie.g_calcKind, 0);
    EXPECT_FALSE(document.IsModified());

    messages.Clear();
    // QApplication::focusWidget answers only for the active window, so the dialog is made active
    // before the focus check below.
    QApplication::setActiveWindow(&dialog);
    // setText does not go through the key handling or a validator, so a text that is no number
    // reaches the check made on confirming.
    Child<QLineEdit>(dialog, 1074)->setText("1.2.3");
    Click(dialog, 1);
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Valeur max » : entrez un nombre."}) << "named by its label";
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, 1074));
    EXPECT_TRUE(dialog.isVisible());

    // The probabilistic button validates first: the same message, and its dialog is not opened.
    messages.Clear();
    Click(dialog, 1058);
    ASSERT_TRUE(Child<QWidget>(dialog, 1126)->isVisible());
    // Field 1074 still holds "1.2.3" although the series is no longer the chosen kind, and it is
    // checked all the same.
    Click(dialog, 1126);
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Valeur max » : entrez un nombre."}) << "named by its label";
    EXPECT_EQ(g_ConfigSortie.g_calcKind, 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ConfigDialog, EachSoundingAndSecondParameterExcludeEachOther)
{
    // Set before the dialog is built, so that it opens with the series already chosen and both
    // boxes can be clicked.
    g_ConfigSortie.g_calcKind = 1;
    CDialConfigSorties dialog;
    dialog.show();
    Click(dialog, 1072);
    EXPECT_TRUE(Child<QCheckBox>(dialog, 1072)->isChecked());
    Click(dialog, 1078);
    EXPECT_TRUE(Child<QCheckBox>(dialog, 1078)->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(dialog, 1072)->isChecked());
    // Unticking 1072 through the other box must also disable the second parameter's fields, as a
    // direct click would.
    EXPECT_FALSE(Child<QWidget>(dialog, 1075)->isEnabled());
    Click(dialog, 1072);
    EXPECT_FALSE(Child<QCheckBox>(dialog, 1078)->isChecked());
}

TEST_F(ConfigDialog, PileGroupShowsItsIterationCount)
{
    SetCalcModule(1);
    g_ConfigSortie.g_foundationKind = 5;
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_standard = 10;
    CDialConfigSorties dialog;
    dialog.show();
    // With this module and foundation neither the series nor the probabilistic calculation can be
    // chosen.
    EXPECT_FALSE(Child<QWidget>(dialog, 1057)->isEnabled());
    EXPECT_FALSE(Child<QWidget>(dialog, 1058)->isEnabled());
    ASSERT_TRUE(Child<QWidget>(dialog, 1795)->isVisible());
    EXPECT_EQ(Child<QLineEdit>(dialog, 1795)->text(), "30");
    EXPECT_TRUE(Child<QWidget>(dialog, 2076)->isVisible());
    Picture(dialog, "config-pile-group");
    // Zero iterations is refused with message 43100 and the dialog stays open, so the same dialog
    // can then be corrected to 60 and accepted.
    Type(dialog, 1795, "0");
    Click(dialog, 1);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{43100});
    EXPECT_TRUE(dialog.isVisible());
    Type(dialog, 1795, "60");
    Click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g_ConfigSortie.nMaxIterations, 60);
}

TEST_F(ConfigDialog, EveryWayOutButFinishLeavesTheSavedFileByteIdentical)
{
    g_ConfigSortie.g_calcKind = 1;
    // The starting values differ from what is entered below, so that anything stored by mistake
    // shows in the file: parameter 1630 against the first entry of the list, maximum 2.0 against
    // 9, kind 1 against the probabilistic button.
    g_ConfigSortie.SetSeriesParam1(1630);
    g_ConfigSortie.dSeriesMin1 = 0.5;
    g_ConfigSortie.dSeriesMax1 = 2.0;
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    const std::function<void(CDialConfigSorties&)> exits[] = {
        [](CDialConfigSorties& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](CDialConfigSorties& d) { Click(d, 2); },
        [](CDialConfigSorties& d) { d.close(); },
    };
    int n = 0;
    for (const auto& leave : exits) {
        {
            CDialConfigSorties dialog;
            dialog.show();
            Pick(dialog, 1070, 0);
            Type(dialog, 1074, "9");
            Click(dialog, 1058);
            leave(dialog);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_FALSE(document.IsModified());
        const auto after = folder / "after.tvx";
        ASSERT_TRUE(document.OnSaveDocument(after));
        EXPECT_EQ(testsupport::FileBytes(after), testsupport::FileBytes(before)) << "exit " << n++;
    }
}

// "Configurer l'approche proba." stores this dialog's settings for the probabilistic ones to read. Left
// with "Annuler", Escape or the close box, the probabilistic settings left them stored and the project
// marked modified. The project, its saved bytes and the modified flag now stay as they were, and this
// dialog still shows what was typed: its "Terminer" stores it, its "Annuler" leaves the project alone.
TEST_F(ConfigDialog, ProbabilisticSettingsLeftWithoutFinishLeaveTheProjectAsItWas)
{
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    const std::function<void(QDialog&)> exits[] = {
        [](QDialog& d) { Click(d, 1010); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    // Each way out is tried twice: first this dialog is cancelled afterwards, then it is finished.
    for (bool finish : {false, true}) {
        int n = 0;
        for (const auto& leave : exits) {
            // Names the case in failure messages; the second exit of the second pass gives "way 1,
            // then Terminer".
            const std::string way = "way " + std::to_string(n++) + (finish ? ", then Terminer" : "");
            CDialConfigSorties dialog;
            dialog.show();
            Click(dialog, 1058);
            bool opened = false;
            // The timer has to be set before the click on 1126: that click returns only when the
            // modal dialog has closed, and the timer fires inside the modal loop. The locals
            // captured by reference are therefore still alive.
            QTimer::singleShot(0, [&] {
                auto* settings = qobject_cast<CDialApprProba*>(QApplication::activeModalWidget());
                opened = settings != nullptr;
                if (settings != nullptr)
                    leave(*settings);
            });
            Click(dialog, 1126);
            ASSERT_TRUE(opened) << way;
            EXPECT_FALSE(document.IsModified()) << way;
            EXPECT_EQ(g_ConfigSortie.g_calcKind, 0) << way;
            EXPECT_TRUE(dialog.isVisible()) << way;
            EXPECT_TRUE(Child<QRadioButton>(dialog, 1058)->isChecked()) << way;
            const auto after = folder / "after.tvx";
            // The first pass compares the saved bytes while this dialog is still open with its
            // unsaved choice, then cancels it.
            if (!finish) {
                ASSERT_TRUE(document.OnSaveDocument(after));
                EXPECT_EQ(testsupport::FileBytes(after), testsupport::FileBytes(before)) << way;
                Click(dialog, 2);
                EXPECT_FALSE(document.IsModified()) << way;
                continue;
            }
            Click(dialog, 1);
            EXPECT_EQ(g_ConfigSortie.g_calcKind, 2) << way;
            EXPECT_TRUE(document.IsModified()) << way;
            // The document outlives the dialogs of the loop, so the kind and the flag are put back
            // for the next way, which expects 0 and an unmodified project.
            g_ConfigSortie.g_calcKind = 0;
            document.SetModifiedFlag(false);
        }
    }
}

} // namespace

