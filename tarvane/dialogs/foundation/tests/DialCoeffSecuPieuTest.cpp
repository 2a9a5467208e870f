// The pile partial factors dialog as a user drives it (offscreen), opened by its name as the
// calculation configuration opens it: defaults shown read-only, imposed values typed with a decimal
// comma, OK found after a save and a reopening; a field that is not a number keeps the dialog open;
// "Annuler" and Escape leave the saved project byte-identical.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/foundation/DialCoeffSecuPieu.h"
#include "tarvane/dialogs/foundation/FoundationDialogs.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/controls/tests/DialogTestSupport.h"

using testsupport::Child;
using testsupport::Type;
using testsupport::Click;

namespace {

using testsupport::FileBytes;

// Drives the partial factors dialog in two ways. RunByName opens it through RunFoundationDialog
// and works on it from a timer inside the modal loop, so what OK writes back to g_ConfigSortie can
// be checked; one test builds the dialog directly and sees only its own copy. SetUp fills the
// global project data from which the dialog takes its defaults, so it must run before any dialog
// is built. Results are then read back from a saved file, either value by value or as whole bytes.
class PilePartialFactorsDialog : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        // The process id in the name keeps test processes running side by side out of each other's
        // folder. Tests of one process reuse the name, which works because TearDown removes the
        // folder after each.
        folder = std::filesystem::temp_directory_path() / ("tarvane-partial-factors-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // A bored pile (NF type 3) on pressuremeter data, its base at 5 m in the formation coded 4.
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_foundationKind = 3;
        g_FondationProf.nTypeNF = 3;
        g_FondationProf.dProfBase = 5.0;
        g_FondationProf.dLongueur = 5.0;
        CValPressio s;
        s.nNbPoints = 3;
        s.vProfondeur = {0.0, 2.0, 4.0};
        s.vValeur3 = {1.0, 2.0, 4.0};
        // One sounding replaces the whole list, and index 0 below makes it the current one. The
        // base at 5 m lies under the last point at 4 m, whose vValeur3 is 4, which is the soil
        // code the tests pass as GetGammaRd1Compression(3, 4).
        g_DonneesGenerales.GetSoundings(kSoundingPressioDeep) = {s};
        CurrentProject().currentSounding[kSoundingPressioDeep] = 0;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static QString Field(QWidget& dialog, int id) { return Child<QLineEdit>(dialog, id)->text(); }
    static void Picture(QWidget& dialog, const char* name)
    {
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + ".png");
    }
    // Opens the dialog by its name and hands it to `drive` once it shows.
    static void RunByName(const std::function<void(CDialCoeffSecuPieu&)>& drive)
    {
        bool opened = false;
        // Queued before the dialog opens, because RunFoundationDialog returns only once the dialog
        // has closed. The timer fires inside the dialog's own event loop, when it is the active
        // modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CDialCoeffSecuPieu*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened = true;
            drive(*dialog);
            if (dialog->isVisible())
                dialog->reject(); // a failed expectation must not leave the loop waiting
        });
        EXPECT_TRUE(RunFoundationDialog("CDialCoeffSecuPieu", nullptr));
        // Without this flag a run in which the dialog never showed would skip every expectation in
        // `drive` and still pass.
        EXPECT_TRUE(opened);
    }
    std::filesystem::path Saved(const char* name)
    {
        const auto path = folder / name;
        EXPECT_TRUE(document.OnSaveDocument(path));
        return path;
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    // Declared before useMessages, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the recorder outlives the scope that refers to it.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(PilePartialFactorsDialog, ImposedFactorsTypedWithACommaAreFoundAfterASaveAndReopen)
{
    g_DonneesGenerales.nModelisation = 0; // pile model
    RunByName([](CDialCoeffSecuPieu& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), GetText(3220));
        EXPECT_FALSE(Child<QCheckBox>(d, 2075)->isChecked());
        // Type 3 on soil 4 with pressuremeter data: 1.4 and 1.7; the other factors' defaults.
        EXPECT_EQ(Field(d, 2046), "1.4");
        EXPECT_EQ(Field(d, 2048), "1.7");
        EXPECT_EQ(Field(d, 2061), "1");
        EXPECT_EQ(Field(d, 2067), "1.15");
        EXPECT_EQ(Field(d, 2068), "0.9");
        EXPECT_EQ(Field(d, 2071), "1.5");
        EXPECT_TRUE(Child<QLineEdit>(d, 2046)->isReadOnly());
        for (int id : {2051, 2047, 2049})
            EXPECT_FALSE(Child<QWidget>(d, id)->isVisible()) << "pile model: no second model row, " << id;

        // Checking the box swaps the computed defaults for the factors held in the configuration:
        // field 2046 goes from 1.4 to 2 and field 2061 from 1 to 1.1.
        Click(d, 2075);
        for (int id : CoeffSecuPieuCore::kFields)
            EXPECT_FALSE(Child<QLineEdit>(d, id)->isReadOnly()) << id;
        EXPECT_EQ(Field(d, 2046), "2") << "the stored value";
        EXPECT_EQ(Field(d, 2061), "1.1") << "the stored value";
        Type(d, 2046, "1,3");
        EXPECT_EQ(Field(d, 2046), "1.3");
        Type(d, 2071, "1,65");
        Type(d, 2061, "1,05");
        Picture(d, "CDialCoeffSecuPieu");
        // Cleared, the box shows the defaults again; set, what was typed.
        Click(d, 2075);
        EXPECT_EQ(Field(d, 2046), "1.4");
        EXPECT_TRUE(Child<QLineEdit>(d, 2071)->isReadOnly());
        Click(d, 2075);
        EXPECT_EQ(Field(d, 2046), "1.3");
        Click(d, 1);
        // Read inside the lambda, since RunByName gives the dialog to `drive` alone and keeps no
        // result for the caller.
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(g_ConfigSortie.bImposePartialFactors);
    EXPECT_TRUE(document.IsModified());
    const auto path = Saved("projet.tvx");
    // A separate project object is read from the file, so the expectations below test what was
    // written to disk and not the globals still in memory.
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const CConfigSortie& c = fresh.ConfigSortie;
    EXPECT_TRUE(c.bImposePartialFactors);
    EXPECT_DOUBLE_EQ(c.GetGammaRd1Compression(3, 4), 1.3);
    // Nothing was typed for this factor, so the file must hold the stored 2 and not the 1.7 shown
    // while the box was cleared.
    EXPECT_DOUBLE_EQ(c.GetGammaRd1Traction(3, 4), 2.0);
    EXPECT_DOUBLE_EQ(c.GetGammaBAccidental(), 1.05);
    EXPECT_DOUBLE_EQ(c.GetGammaCrtQuasiPermanent(), 1.65);
    EXPECT_DOUBLE_EQ(c.GetGammaSDurable(), 1.0) << "stored, untouched";
}

TEST_F(PilePartialFactorsDialog, AFieldThatIsNotANumberKeepsTheDialogOpenWithTheFocusOnIt)
{
    g_DonneesGenerales.nModelisation = 1; // ground model
    g_ConfigSortie.bImposePartialFactors = true;
    // A copy by value, compared at the end of the test to show that the dialog did not touch the
    // global configuration.
    const CConfigSortie before = g_ConfigSortie;
    CDialCoeffSecuPieu dialog(g_ConfigSortie);
    dialog.show();
    // QApplication::focusWidget reports a widget only in the active window, so the focus check
    // below depends on this call.
    QApplication::setActiveWindow(&dialog);
    for (int id : {2051, 2047, 2049})
        EXPECT_TRUE(Child<QWidget>(dialog, id)->isVisible()) << "ground model: the second model row, " << id;
    Type(dialog, 2047, "1,25");
    Type(dialog, 2066, "1e"); // an exponent without its digits
    Click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"« γ s - compression » : entrez un nombre."}) << "named by its label";
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, 2066));
    Type(dialog, 2066, "1,2");
    Click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Typed before the refused OK and not typed again: the refusal must keep the other entries.
    EXPECT_DOUBLE_EQ(dialog.Config().GetGammaRd2Compression(), 1.25);
    EXPECT_DOUBLE_EQ(dialog.Config().GetGammaSSeismic(), 1.2);
    EXPECT_DOUBLE_EQ(g_ConfigSortie.GetGammaSSeismic(), before.GetGammaSSeismic()) << "the opener assigns back";
}

TEST_F(PilePartialFactorsDialog, CancelAndEscapeLeaveTheSavedProjectByteIdentical)
{
    // Saving first also leaves the document unmodified, so a modified flag found after the dialog
    // can only come from the dialog.
    const auto before = Saved("before.tvx");
    const std::function<void(CDialCoeffSecuPieu&)> exits[] = {
        [](CDialCoeffSecuPieu& d) { Click(d, 2); },
        [](CDialCoeffSecuPieu& d) { QTest::keyClick(&d, Qt::Key_Escape); },
    };
    for (const auto& leave : exits) {
        RunByName([&](CDialCoeffSecuPieu& d) {
            Click(d, 2075);
            Type(d, 2046, "1,3");
            Type(d, 2059, "1,7");
            leave(d);
            EXPECT_EQ(d.result(), QDialog::Rejected);
        });
        EXPECT_FALSE(g_ConfigSortie.bImposePartialFactors);
        EXPECT_FALSE(document.IsModified());
        // Comparing whole files also covers the factors that have no expectation of their own,
        // field 2059 among them. Each pass overwrites after.tvx.
        EXPECT_EQ(FileBytes(Saved("after.tvx")), FileBytes(before));
    }
}

} // namespace
