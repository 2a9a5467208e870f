// The embankment dialog as a user drives it (offscreen): geometry typed with the base width and the
// drawing following each keystroke, finite and not symmetric with a slope given as an angle, a
// refused preloading height, "Terminer" and a reopening from the saved file; Escape, "Annuler" and
// the close box leave the saved file byte-identical. Pictures of the plan and the section are
// written for a look.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/foundation/DialRemblai.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/controls/tests/DialogTestSupport.h"

using testsupport::Child;
using testsupport::Type;
using testsupport::Click;

namespace {

using testsupport::FileBytes;

// Each test starts from a known embankment in a new document: infinite, symmetric, no berm, crest
// 10 m, height 4 m, base at 0.5 m. The widths and lengths expected in the tests are worked out
// from these numbers, so changing one here changes them all.
class EmbankmentDialog : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        folder = std::filesystem::temp_directory_path() / ("tarvane-embankment-dialog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        CRemblai& r = g_Remblai;
        r.bInfini = true;
        r.bSymetrique = true;
        r.bRisberme = false;
        r.dLargeurCrete = 10.0;
        r.dHauteur = 4.0;
        r.dLongueurCrete = 20.0;
        r.dPoidsVolumique = 20.0;
        r.dProfondeurBase = 0.5;
        // Type 0 is the 2/1 slope and needs no value of its own, so a 4 m height runs 8 m on each
        // side.
        for (CPente& p : r.pentes)
            p = CPente{0.0, 0};
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static QString Field(QWidget& dialog, int id) { return Child<QLineEdit>(dialog, id)->text(); }
    // isVisible() is also false when a parent is hidden, so the dialog must have been shown before
    // this is asked.
    static bool Shown(QWidget& dialog, int id) { return Child<QWidget>(dialog, id)->isVisible(); }
    // A slope type chosen from the keyboard: the list's first entry, then Down `type` times.
    static void Choose(QWidget& dialog, int list, int type)
    {
        // Home makes the result independent of the entry selected before. The keys go through the
        // list as a user's would, so the dialog reacts as it does to a real choice.
        QComboBox* box = Child<QComboBox>(dialog, list);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < type; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    static void Picture(QWidget& dialog, const char* name)
    {
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + ".png");
    }
    // Dark pixels of the drawing: the embankment is drawn in black and colours on white.
    static int Inked(const QImage& image)
    {
        // Pixels with a grey level under 160 are counted, which leaves out the white ground and
        // pale tints.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 160;
        return n;
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(EmbankmentDialog, TypedGeometryFollowsEachKeystrokeAndSurvivesASaveAndReopen)
{
    // The elevation display is set before the dialog opens. With the reference at 50, a depth d
    // shows as 50 - d, hence 49.5 for the base.
    CModeCote& mode = g_DonneesGenerales.modeCote;
    mode.SetReference(50.0);
    mode.SetElevationMode(true, 0);
    {
        CDialRemblai dialog;
        // A fixed size keeps the layout the same from run to run.
        dialog.resize(900, 700);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(2180));
        EXPECT_EQ(Child<QLabel>(dialog, 1621)->text().toStdString(), GetText(37264));
        EXPECT_EQ(Field(dialog, 1002), "49.5"); // the base at 0.5 m shown as an elevation
        EXPECT_FALSE(Shown(dialog, 1104)) << "infinite: no crest length";
        EXPECT_EQ(Field(dialog, 1100), "26"); // 10 + 2 x 4 x 2

        const QImage before = dialog.Drawing()->grab().toImage();
        EXPECT_GT(Inked(before), 200) << "the section is drawn";
        Type(dialog, 1096, "12,5");
        EXPECT_EQ(Field(dialog, 1096), "12.5");
        // Geometry goes into the project with the keystroke, without waiting for the dialog to be
        // closed.
        EXPECT_EQ(g_Remblai.dLargeurCrete, 12.5);
        EXPECT_EQ(Field(dialog, 1100), "28.5"); // 12.5 + 16
        Type(dialog, 1097, "3.64");             // 12.5 + 2 x 3.64 x 2 = 27.06
        // The width is shown with three figures, so 27.06 reads 27.1.
        EXPECT_EQ(Field(dialog, 1100), "27.1");
        EXPECT_NE(dialog.Drawing()->grab().toImage(), before) << "redrawn while typing";
        // Back to 4 m, the height the sums below are made with.
        Type(dialog, 1097, "4");

        Click(dialog, 1847); // finite
        EXPECT_FALSE(g_Remblai.bInfini);
        EXPECT_TRUE(Shown(dialog, 1104));
        EXPECT_FALSE(Shown(dialog, 1857)) << "symmetric: the left slope serves every side";
        Type(dialog, 1104, "30");
        EXPECT_EQ(Field(dialog, 1105), "46"); // 30 + 2 x 4 x 2
        Click(dialog, 1851); // no longer symmetric
        EXPECT_FALSE(g_Remblai.bSymetrique);
        EXPECT_TRUE(Shown(dialog, 1844));
        EXPECT_TRUE(Shown(dialog, 1857));
        // The value field of a slope appears only for a type that needs one, here once the angle
        // is chosen.
        EXPECT_FALSE(Shown(dialog, 1108));
        Choose(dialog, 1844, 3); // the right slope as an angle
        EXPECT_EQ(g_Remblai.pentes[CRemblai::UpperRight].nType, 3);
        ASSERT_TRUE(Shown(dialog, 1108));
        Type(dialog, 1108, "45"); // right run 4 x 1 = 4: B = 28.5 - 8 + 4 = 24.5
        EXPECT_EQ(Field(dialog, 1100), "24.5");

        // Preloading: 9 m would need 2 x 9 + 9 = 27 m of crest for 12.5; 2 m needs 6 m across and
        // 2 x 2 x 2 = 8 m along 30.
        Click(dialog, 1800);
        ASSERT_TRUE(Shown(dialog, 1802));
        Type(dialog, 1802, "9");
        // The refused height leaves both the field and the project at the previous value, 0.
        EXPECT_EQ(Field(dialog, 1802), "0");
        EXPECT_EQ(g_Remblai.dHauteurPrechargement, 0.0);
        Type(dialog, 1802, "2");
        EXPECT_EQ(g_Remblai.dHauteurPrechargement, 2.0);

        // Unlike the geometry, the fill weight and the base level stay as typed text until the
        // dialog is finished.
        Type(dialog, 1099, "18,5");
        Type(dialog, 1002, "48,75");
        EXPECT_EQ(g_Remblai.dPoidsVolumique, 20.0) << "stored at \"Terminer\"";
        Picture(dialog, "embankment-plan");
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    const auto path = folder / "projet.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    // A second project receives the file, so the checks below see only what was really written.
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const CRemblai& r = fresh.Remblai;
    EXPECT_FALSE(r.bInfini);
    EXPECT_FALSE(r.bSymetrique);
    EXPECT_EQ(r.dLargeurCrete, 12.5);
    EXPECT_EQ(r.dLongueurCrete, 30.0);
    EXPECT_EQ(r.dHauteur, 4.0);
    EXPECT_EQ(r.pentes[CRemblai::UpperRight].nType, 3);
    EXPECT_EQ(r.pentes[CRemblai::UpperRight].dValeur, 45.0);
    EXPECT_TRUE(r.bPrechargement);
    EXPECT_EQ(r.dHauteurPrechargement, 2.0);
    EXPECT_EQ(r.dPoidsVolumique, 18.5);
    EXPECT_DOUBLE_EQ(r.dProfondeurBase, 1.25); // 50 - 48.75
}

TEST_F(EmbankmentDialog, BermsDrawnInSectionAndAFieldThatIsNotANumberKeepsTheDialogOpen)
{
    g_Remblai.bSymetrique = false;
    // The berm sizes are put in the project while berms are still off. Index 0 is the left side
    // and 1 the right; the fields stay hidden until the box is clicked.
    g_Remblai.dHauteurRisberme[0] = 1.5;
    g_Remblai.dHauteurRisberme[1] = 1.5;
    g_Remblai.dLargeurRisberme[0] = 3.0;
    g_Remblai.dLargeurRisberme[1] = 2.0;
    g_Remblai.dEpaisseurPurge = 1.0;
    CDialRemblai dialog;
    dialog.resize(900, 700);
    dialog.show();
    // The focus check further down needs an active window.
    QApplication::setActiveWindow(&dialog);
    EXPECT_FALSE(Shown(dialog, 1835));
    Click(dialog, 1850);
    EXPECT_TRUE(g_Remblai.bRisberme);
    for (int id : {1835, 1101, 1106, 1103, 1107, 1845, 1852})
        EXPECT_TRUE(Shown(dialog, id)) << id;
    // 10 + (4 - 1.5) 2 + 3 + 1.5 x 2 + (4 - 1.5) 2 + 2 + 1.5 x 2 = 31.
    EXPECT_EQ(Field(dialog, 1100), "31");
    Click(dialog, 1799);
    Type(dialog, 1801, "15");
    EXPECT_EQ(g_Remblai.dSurcharge, 15.0);
    Picture(dialog, "embankment-section");

    Type(dialog, 1003, "1e"); // an exponent without its digits
    Click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Épaisseur de la couche compressible (m) » : entrez un nombre."}) << "named by its label";
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, 1003));
    // A check box clicked meanwhile is refused and shows its stored state again.
    messages.Clear();
    Click(dialog, 1851);
    // The flag stays as it was, and the box must go back too, or it would show a symmetry the
    // project does not have.
    EXPECT_FALSE(g_Remblai.bSymetrique);
    EXPECT_FALSE(Child<QCheckBox>(dialog, 1851)->isChecked());
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« Épaisseur de la couche compressible (m) » : entrez un nombre."}) << "named by its label";
    // The dialog has already changed the project, but the document counts as modified only once
    // the dialog is finished.
    EXPECT_FALSE(document.IsModified());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Escape puts back the state from the dialog's opening, when berms were off.
    EXPECT_FALSE(g_Remblai.bRisberme);
}

// Each way out is taken once, with no question to answer, unlike in the pile group dialog.
TEST_F(EmbankmentDialog, EveryWayOutButFinishLeavesTheSavedFileByteIdentical)
{
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    const std::function<void(CDialRemblai&)> exits[] = {
        [](CDialRemblai& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](CDialRemblai& d) { Click(d, 2); },
        [](CDialRemblai& d) { d.close(); },
    };
    int n = 0;
    for (const auto& leave : exits) {
        {
            CDialRemblai dialog;
            dialog.show();
            // The edits touch each kind of stored value: sizes, flags, a slope type with its
            // value, the preloading, and a field kept as text.
            Type(dialog, 1096, "25");
            Type(dialog, 1097, "6");
            Click(dialog, 1847);
            Click(dialog, 1851);
            Click(dialog, 1850);
            Choose(dialog, 1860, 4);
            Type(dialog, 1114, "40");
            Click(dialog, 1800);
            // This height is accepted: across, 1 m needs 2 x 1 x 2 = 4 m of the 25; along, the 2/1
            // front and the 40 % back (run 2.5) need 4.5 m of the 20.
            Type(dialog, 1802, "1");
            Type(dialog, 1004, "2");
            // Proof that the project did change before leaving, so an identical file means the
            // change was undone.
            EXPECT_EQ(g_Remblai.dLargeurCrete, 25.0);
            leave(dialog);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_FALSE(document.IsModified());
        const auto after = folder / "after.tvx";
        ASSERT_TRUE(document.OnSaveDocument(after));
        // A byte comparison also covers the values this test does not name one by one.
        EXPECT_EQ(FileBytes(after), FileBytes(before)) << "exit " << n++;
    }
}

} // namespace
