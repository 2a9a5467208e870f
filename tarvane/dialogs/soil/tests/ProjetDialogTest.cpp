// The project soil parameters and the seismic parameters as a user drives them (offscreen): values
// typed with a decimal comma, checks that enable their fields, the seismic dialog opened from its
// button; the project saved and read back, and compared byte for byte after a cancel.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/foundation/DialSismique.h"
#include "tarvane/dialogs/soil/DialAjoutVal.h"
#include "tarvane/dialogs/soil/DialHypSolColBal.h"
#include "tarvane/dialogs/soil/DialProjet.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/controls/tests/DialogTestSupport.h"

using testsupport::Child;
using testsupport::Type;

namespace {

using testsupport::FileBytes;

// Drives the project, seismic and stone column soil dialogs through their numbered controls and
// checks what reaches the project data and the saved file. The starting state lives in globals
// such as g_ConfigSortie and g_DonneesGenerales, so a test sets them before it builds a dialog. An
// accepted dialog is checked in those globals or by saving and reading the file into a separate
// project. A cancelled one is checked by saving before and after and comparing the bytes. The last
// test only writes pictures.
class ProjetDialog : public testing::Test {
protected:
    void SetUp() override
    {
        FillChoiceLists();
        document.OnNewDocument();
        // The common starting point: a test that needs another kind of data or another standard
        // overwrites these two before it constructs its dialog.
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_standard = 10;
        // The process id keeps two runs at the same time out of each other's folder; tests of one
        // process reuse the name, which TearDown empties between them.
        folder = std::filesystem::temp_directory_path() / ("tarvane-projet-dialog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static void Click(QWidget& dialog, int id)
    {
        // On the box or the start of the caption: a check's row is wider than its caption.
        QAbstractButton* button = Child<QAbstractButton>(dialog, id);
        const QPoint at = qobject_cast<QPushButton*>(button) ? button->rect().center() : QPoint(6, button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    // A failed save is recorded but the path is still returned, so the test goes on to its own
    // comparison.
    std::filesystem::path Saved(const char* name)
    {
        const auto path = folder / name;
        EXPECT_TRUE(document.OnSaveDocument(path));
        return path;
    }
    // Reads into a local project, not the globals the dialogs edit, so the values checked come
    // from the file. ReadProjectFile must return 0.
    CProjet Reopened(const std::filesystem::path& path)
    {
        CProjet fresh;
        ReadReport report;
        EXPECT_EQ(ReadProjectFile(fresh, path, report), 0);
        return fresh;
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    // Must stay declared before useMessages, which is built from it; members are destroyed in
    // reverse order, so the recorder outlives the scope that uses it.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(ProjetDialog, SoilParametersTypedAndFinishedSurviveASaveAndAReopen)
{
    CDialProjet dialog;
    // Needed before the visibility checks: in Qt a child of a window not yet shown reports
    // isVisible() as false.
    dialog.show();
    EXPECT_TRUE(Child<QWidget>(dialog, 1279)->isVisible()) << "pressuremeter data: the reloading option";
    EXPECT_FALSE(Child<QWidget>(dialog, 1094)->isVisible()) << "NF P 94-262: no classification chart";
    EXPECT_TRUE(Child<QWidget>(dialog, 1344)->isVisible());
    EXPECT_FALSE(Child<QLineEdit>(dialog, 1038)->isEnabled());
    Click(dialog, 1036);
    EXPECT_TRUE(Child<QLineEdit>(dialog, 1038)->isEnabled()) << "ticking the water table enables its depth";
    Type(dialog, 1038, "3,25");
    Type(dialog, 1040, "18,5");
    Type(dialog, 1041, "17");
    Type(dialog, 1150, "30,12345");
    Type(dialog, 1044, "0,33");
    Child<QComboBox>(dialog, 1915)->setCurrentIndex(2);
    // In these dialogs control 1 accepts and control 2 rejects.
    Click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(document.IsModified());
    const CDonneesGenerales d = Reopened(Saved("projet.tvx")).DonneesGenerales;
    EXPECT_TRUE(d.bNappe);
    EXPECT_EQ(d.dProfNappe, 3.25);
    EXPECT_EQ(d.dGammaApresTravaux, 18.5);
    EXPECT_EQ(d.dGammaAvantTravaux, 17.0);
    // Typed as 30,12345 and kept to three decimals. The comparison is exact, so the value read
    // back must be the same double as 30.123.
    EXPECT_EQ(d.dPhiSousFondation, 30.123);
    EXPECT_EQ(d.dPoissonSousFondation, 0.33);
    EXPECT_EQ(d.nTypeSolNF, 2);
}

TEST_F(ProjetDialog, EscapeAndAnnulerLeaveTheSavedFileByteIdentical)
{
    const auto before = Saved("before.tvx");
    for (bool escape : {true, false}) {
        CDialProjet dialog;
        dialog.show();
        Click(dialog, 1036);
        Type(dialog, 1040, "21");
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            Click(dialog, 2);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // The save writes the project as it now stands, so a water table tick or a 21 that leaked
        // out of the cancelled dialog would change the bytes. It also relies on two saves of
        // unchanged data being identical.
        EXPECT_EQ(FileBytes(Saved("after.tvx")), FileBytes(before)) << (escape ? "Escape" : "Annuler");
    }
}

TEST_F(ProjetDialog, SeismicButtonOpensTheSeismicParametersWhichStoreOnOkOnly)
{
    // More decimals than the seismic field shows (0.123), so the number in memory and its
    // displayed text differ.
    g_DonneesGenerales.dAgr = 0.12345;
    const auto before = Saved("before.tvx");
    CDialProjet dialog;
    dialog.show();
    for (bool ok : {false, true}) {
        bool opened = false;
        // Queued before the click because the click does not return until the seismic dialog
        // closes; the timer fires in the event loop running meanwhile. An ASSERT in here leaves
        // only the lambda, which is why the test checks opened afterwards.
        QTimer::singleShot(0, [&] {
            auto* seismic = qobject_cast<CDialSismique*>(QApplication::activeModalWidget());
            ASSERT_NE(seismic, nullptr);
            opened = true;
            EXPECT_EQ(Child<QLineEdit>(*seismic, 1996)->text(), "0.123");
            // On the second pass this also shows that the cancelled switch to cohesive soil was
            // not kept.
            EXPECT_FALSE(Child<QLineEdit>(*seismic, 1990)->isVisible()) << "frictional soil: no cu";
            Click(*seismic, 1988);
            EXPECT_TRUE(Child<QLineEdit>(*seismic, 1990)->isVisible()) << "cohesive soil: cu";
            EXPECT_FALSE(Child<QLineEdit>(*seismic, 1989)->isVisible());
            Type(*seismic, 1990, "45,5");
            Child<QComboBox>(*seismic, 1915)->setCurrentIndex(4);
            Click(*seismic, ok ? 1 : 2);
        });
        Click(dialog, 1986);
        ASSERT_TRUE(opened);
        if (!ok) {
            EXPECT_EQ(FileBytes(Saved("after.tvx")), FileBytes(before)) << "the seismic dialog cancelled";
        }
    }
    // The project dialog itself is cancelled, yet the values below must be in the file: OK in the
    // seismic dialog stores them on its own.
    Click(dialog, 2);
    const CDonneesGenerales d = Reopened(Saved("projet.tvx")).DonneesGenerales;
    EXPECT_FALSE(d.bSolFrottantSismique);
    EXPECT_EQ(d.dCuSismique, 45.5);
    // Nobody typed in this field: OK stores the three decimals it shows, so 0.12345 becomes 0.123.
    EXPECT_EQ(d.dAgr, 0.123);
    EXPECT_EQ(d.nTypeSolSismique, 4);
}

TEST_F(ProjetDialog, LabDataHidesTheSoilValuesAndElevationsRelabelTheWaterTable)
{
    g_ConfigSortie.g_testKind = 4;
    g_ConfigSortie.g_standard = 3;
    // With the reference at 100, the depth 2.5 is shown as 100 - 2.5 = 97.5, and the elevation 96
    // typed below is stored as the depth 100 - 96 = 4.
    g_DonneesGenerales.modeCote.SetReference(100.0);
    g_DonneesGenerales.modeCote.SetElevationMode(true, 0);
    g_DonneesGenerales.dProfNappe = 2.5;
    CDialProjet dialog;
    dialog.show();
    for (int id : {1344, 1150, 1043, 1044, 1753, 1285, 1633, 1683})
        EXPECT_FALSE(Child<QWidget>(dialog, id)->isVisible()) << id;
    // These two swap places compared with the pressuremeter case of the first test, where 1279
    // shows and 1094 is hidden.
    EXPECT_FALSE(Child<QWidget>(dialog, 1279)->isVisible());
    EXPECT_TRUE(Child<QWidget>(dialog, 1094)->isVisible());
    EXPECT_EQ(Child<QLabel>(dialog, 1651)->text().toStdString(), GetText(2150));
    EXPECT_EQ(Child<QLineEdit>(dialog, 1038)->text(), "97.5");
    EXPECT_EQ(Child<QComboBox>(dialog, 1915)->count(), 8);
    Click(dialog, 1036);
    Type(dialog, 1038, "96");
    Click(dialog, 1);
    EXPECT_EQ(g_DonneesGenerales.dProfNappe, 4.0);
}

TEST_F(ProjetDialog, StoneColumnSoilHypothesesStoreOnTerminerOnly)
{
    g_ConfigSortie.g_foundationKind = 2;
    g_SolColonneBalastee.dValeurSol5 = 12.3456789;
    document.SetModifiedFlag(false);
    const auto before = Saved("before.tvx");
    for (bool escape : {true, false}) {
        CDialHypSolColBal dialog;
        dialog.show();
        Click(dialog, 1036);
        Type(dialog, 1272, "2,75");
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            Click(dialog, 2);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(FileBytes(Saved("after.tvx")), FileBytes(before)) << (escape ? "Escape" : "Annuler");
    }
    // Cleared again so that the modified flag checked below can only come from the accepted
    // dialog.
    document.SetModifiedFlag(false);
    CDialHypSolColBal dialog;
    dialog.show();
    Click(dialog, 1036);
    Type(dialog, 1272, "2,75");
    // Return inside the depth field accepts the dialog, with no click on its button.
    QTest::keyClick(Child<QLineEdit>(dialog, 1272), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(document.IsModified());
    const CProjet reopened = Reopened(Saved("projet.tvx"));
    EXPECT_TRUE(reopened.DonneesGenerales.bNappe);
    EXPECT_EQ(reopened.DonneesGenerales.dProfNappe, 2.75);
    // Not typed either: accepting brings 12.3456789 back as 12.3457, four decimals.
    EXPECT_DOUBLE_EQ(reopened.SolColonneBalastee.dValeurSol5, 12.3457);
}

// Pictures of both dialogs in French and in German, looked at by eye (build/bin/screenshots).
TEST_F(ProjetDialog, Screenshots)
{
    const std::filesystem::path out = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(out);
    for (int language : {kLanguageFrench, kLanguageGerman}) {
        // The table is read from the working directory. It is loaded before the choice lists are
        // refilled and the dialogs built, so that they pick up the new language.
        LoadLanguageTable(g_TableTextesInterface, language, std::filesystem::current_path());
        FillChoiceLists();
        const std::string suffix = language == kLanguageFrench ? "fr" : "de";
        // Waits until the window is exposed before grabbing it. A window that never appears fails
        // the test but ends only this call, so the remaining pictures are still taken.
        auto shoot = [&](QWidget& w, const std::string& name) {
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            w.grab().save(QString::fromStdString((out / (name + "-" + suffix + ".png")).string()));
        };
        CDialProjet projet;
        shoot(projet, "CDialProjet");
        CDialSismique seismic;
        shoot(seismic, "CDialSismique");
        CDialHypSolColBal columns;
        shoot(columns, "CDialHypSolColBal");
        CValPressio sounding;
        sounding.AddPoint(8.0, 1.8, 14.5, 0.5, 0.0, 0.0, 1.0, false);
        CDialAjoutVal extension(sounding, SoundingExtensionMode::StoneColumns, 0, 10, FormatText(1020, 9.5));
        shoot(extension, "CDialAjoutVal");
    }
    // The text table and choice lists are global, so French is put back for tests that run later
    // in the same process.
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    FillChoiceLists();
}

} // namespace
