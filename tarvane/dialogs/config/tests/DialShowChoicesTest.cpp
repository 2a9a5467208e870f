// The methods to show and the extra sheets of a series as a user drives them (offscreen): the
// seismic boxes one of three, the choices found after a save and a reopening, Cancel leaving the
// saved file byte-identical.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/config/DialShowChoices.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/controls/tests/DialogTestSupport.h"

using testsupport::Child;
using testsupport::Click;

namespace {

// Fixture for the two dialogs that choose what is shown, the calculation methods and the extra
// sheets of a series. Tests write the starting settings straight into g_ConfigSortie, build a
// dialog on them, click by numeric id, then look at the modified flag and at a project saved in
// the folder. The settings must be in place before a dialog is built, since its boxes and visible
// parts depend on them.
class ShowChoicesDialog : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        SetCalcModule(0);
        // Named with the process id, so that parallel runs do not delete each other's files.
        folder = std::filesystem::temp_directory_path() / ("tarvane-show-choices-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    // Runs after a failed ASSERT too, so no saved project is left for the next test.
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Picture(QWidget& dialog, const char* name)
    {
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + ".png");
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    // Must stay after messages: it is then destroyed first, while the recorder it refers to still
    // exists.
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(ShowChoicesDialog, SeismicChoiceAndMethodsSurviveASaveAndReopen)
{
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_standard = 10;
    g_ConfigSortie.g_foundationKind = 0;
    {
        CDialChMethAffich dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(1250));
        // The box ticked at the opening stands for bCpSemPressioSeismeNFEN19985, still true until
        // OK.
        EXPECT_TRUE(Child<QCheckBox>(dialog, 1222)->isChecked());
        EXPECT_EQ(Child<QCheckBox>(dialog, 1230)->text().toStdString(), "Sismique - CNJOG (12/10/2022)");
        // These are check boxes that exclude each other as radio buttons do: ticking 1230 clears
        // 1222 and leaves 1223 clear.
        Click(dialog, 1230);
        EXPECT_TRUE(Child<QCheckBox>(dialog, 1230)->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(dialog, 1222)->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(dialog, 1223)->isChecked());
        Click(dialog, 1225); // Young modulus settlement off
        Picture(dialog, "methods");
        EXPECT_TRUE(g_ConfigSortie.bCpSemPressioSeismeNFEN19985) << "nothing stored before OK";
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    const auto path = folder / "methods.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    // The choices are read into a new project, so the checks below rest on the file alone. The
    // stiffness flag, never clicked, must come back true beside the Young one that was turned off.
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    EXPECT_TRUE(fresh.ConfigSortie.bCpSemPressioSeismeCNJOG);
    EXPECT_FALSE(fresh.ConfigSortie.bCpSemPressioSeismeNFEN19985);
    EXPECT_FALSE(fresh.ConfigSortie.bTassSemPressioYoung);
    EXPECT_TRUE(fresh.ConfigSortie.bTassSemPressioRaideur);
}

TEST_F(ShowChoicesDialog, CancelAndEscapeLeaveTheSavedFileByteIdentical)
{
    g_ConfigSortie.g_testKind = 2;
    g_ConfigSortie.g_calcKind = 1;
    // A series with a second parameter, so the extra sheets dialog opens with both parameters in
    // play.
    g_ConfigSortie.bSeriesParam2 = true;
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    for (bool escape : {false, true}) {
        {
            CDialChMethAffich methods;
            methods.show();
            // Each dialog gets one real change before it is left; otherwise identical files would
            // prove nothing.
            Click(methods, 1219);
            if (escape)
                QTest::keyClick(&methods, Qt::Key_Escape);
            else
                Click(methods, 2);
            EXPECT_EQ(methods.result(), QDialog::Rejected);
            CDialChoixFeuillesSeries sheets;
            sheets.show();
            Click(sheets, 1158);
            if (escape)
                QTest::keyClick(&sheets, Qt::Key_Escape);
            else
                Click(sheets, 2);
            EXPECT_EQ(sheets.result(), QDialog::Rejected);
        }
        // One check covers both dialogs, which were left one after the other in the same way.
        EXPECT_FALSE(document.IsModified());
        const auto after = folder / "after.tvx";
        ASSERT_TRUE(document.OnSaveDocument(after));
        EXPECT_EQ(testsupport::FileBytes(after), testsupport::FileBytes(before)) << (escape ? "Escape" : "Cancel");
    }
}

TEST_F(ShowChoicesDialog, ExtraSheetsChosenValuesSurviveASaveAndReopen)
{
    g_ConfigSortie.g_calcKind = 1;
    g_ConfigSortie.SetSeriesParam1(1629);
    // The range from 1 to 3 contains both values typed below, 1.5 and 2.5.
    g_ConfigSortie.dSeriesMin1 = 1.0;
    g_ConfigSortie.dSeriesMax1 = 3.0;
    {
        CDialChoixFeuillesSeries dialog;
        dialog.show();
        EXPECT_TRUE(Child<QRadioButton>(dialog, 1157)->isChecked());
        // The field for chosen values opens only after the clicks on 1158 and 1162 below.
        EXPECT_FALSE(Child<QWidget>(dialog, 1163)->isEnabled());
        EXPECT_FALSE(Child<QWidget>(dialog, 1160)->isVisible()) << "no second parameter";
        // Reading the text as a Qt property works whatever the widget's class, so the test need
        // not know whether 1159 is a label or a button.
        EXPECT_EQ(Child<QWidget>(dialog, 1159)->property("text").toString().toStdString(), GetText(1629));
        Click(dialog, 1158);
        Click(dialog, 1162);
        ASSERT_TRUE(Child<QWidget>(dialog, 1163)->isEnabled());
        // One value has a decimal comma and the other a point. The list is kept as text with the
        // semicolon as separator and the comma turned into a point: "1.5 ; 2.5".
        Child<QLineEdit>(dialog, 1163)->setText("1,5 ; 2.5");
        Picture(dialog, "extra-sheets");
        // This dialog is accepted by button 1009, where the methods dialog uses 1.
        Click(dialog, 1009);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const auto path = folder / "sheets.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const CChoixFeuilleAffichage& c = fresh.ChoixFeuilleAffichage;
    EXPECT_TRUE(c.bDefini);
    // The two clicks, on 1158 and 1162, are what turn this flag and the next one false.
    EXPECT_FALSE(c.bToutesFeuilles);
    EXPECT_FALSE(c.bToutesParam1);
    EXPECT_EQ(c.sValeursParam1, "1.5 ; 2.5");
}

} // namespace
