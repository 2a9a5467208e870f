// The stone column dialog as a user drives it (offscreen): M, E and nu linked while typing, the
// footing layout, the diameters by depth typed in their own dialog, "Terminer", save and reopen;
// Escape, "Annuler" and the close box leave the saved file byte-identical, diameters included.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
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
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/foundation/DialChargesProf.h"
#include "tarvane/dialogs/foundation/DialColonne.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/controls/tests/DialogTestSupport.h"

using testsupport::Child;
using testsupport::Type;
using testsupport::Click;

namespace {

// Tests the stone column dialog against the global project data that SetUp fills: a modulus, a
// Poisson ratio and one sounding of two depths. The dialog and the diameter window it opens both
// write to those globals, the diameter window at once. The tests therefore check the globals
// first, then a saved file. TypeDiameter nests one modal window inside a click on the other, so
// its work is queued before that click.
class StoneColumnDialog : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        g_calcModule = 1;
        g_ConfigSortie.g_foundationKind = 2;
        g_ColonneBallastees.dModuleOedometrique = 90.0;
        g_ColonneBallastees.dCoefPoisson = 0.3;
        std::vector<CValPressio>& soundings = g_DonneesGenerales.GetSoundings(kSoundingPressioColumns);
        soundings.resize(1);
        // The first argument is the depth and the next six fill the value columns in order. The
        // sixth argument is thus vValeur5, the diameter: 0.6 at both depths, which is the value
        // the second test expects back.
        soundings[0].AddPoint6(1.0, 0.5, 5.0, 0.5, 20.0, 0.6, 1.0);
        soundings[0].AddPoint6(2.0, 0.8, 7.0, 0.5, 20.0, 0.6, 1.0);
        folder = std::filesystem::temp_directory_path() / ("tarvane-stone-columns-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Checks "Variation en fonction de la profondeur" and types a diameter for the second depth.
    static void TypeDiameter(CDialColonne& dialog, const char* text)
    {
        // Queued ahead of the click on 1268, since that click opens the diameter window and does
        // not return until it closes. The pointer `text` is captured by value and must stay valid
        // until the timer runs; the callers pass literals.
        QTimer::singleShot(0, [text] {
            auto* diameters = qobject_cast<CDialValDiamColBal*>(QApplication::activeModalWidget());
            ASSERT_NE(diameters, nullptr);
            CXListCtrl* list = diameters->List();
            // Row 1 is the second depth and column 4 the diameter, so the value typed ends up in
            // vValeur5[1].
            list->DrawEdit(1, 4);
            CXEdit* editor = list->TextEditor();
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
                diameters->grab().save(QString::fromUtf8(out) + "/stone-column-diameters.png");
            // Closes the inner window by its "Terminer", which lets the click on 1268 below
            // return.
            QTest::mouseClick(diameters->findChild<QPushButton*>("1009"), Qt::LeftButton);
        });
        Click(dialog, 1268);
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(StoneColumnDialog, ColumnsEditedSurviveASaveAndReopen)
{
    {
        CDialColonne dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(1500));
        // E = M (1 + nu)(1 - 2 nu) / (1 - nu): with M = 90 and nu = 0.3 this is 90 * 1.3 * 0.4 /
        // 0.7 = 66.857, shown with two decimals.
        EXPECT_EQ(Child<QLineEdit>(dialog, 1259)->text(), "66.86");
        // The letter is refused as it is typed, leaving 12, and E follows: 12 * 0.742857 = 8.914,
        // shown as 8.91.
        Type(dialog, 1258, "12a");
        EXPECT_EQ(Child<QLineEdit>(dialog, 1258)->text(), "12");
        EXPECT_EQ(Child<QLineEdit>(dialog, 1259)->text(), "8.91");
        Child<QLineEdit>(dialog, 1260)->setText("0.5"); // pasted whole: each keystroke would recompute M
        // At nu = 0.5 the factor 1 - 2 nu is 0, so neither modulus can be derived from the other
        // and both fields keep their values.
        EXPECT_EQ(Child<QLineEdit>(dialog, 1258)->text(), "12") << "nu = 0.5: M and E stay";
        EXPECT_EQ(Child<QLineEdit>(dialog, 1259)->text(), "8.91");
        EXPECT_FALSE(Child<QWidget>(dialog, 1194)->isEnabled());
        // The two layouts exclude each other: choosing the footing enables its width field 1194
        // and disables 1263.
        Click(dialog, 1271);
        EXPECT_TRUE(Child<QWidget>(dialog, 1194)->isEnabled());
        EXPECT_FALSE(Child<QWidget>(dialog, 1263)->isEnabled());
        Type(dialog, 1194, "2");
        Type(dialog, 1273, "3,5");
        Type(dialog, 1274, "4");
        Type(dialog, 1266, "8");
        TypeDiameter(dialog, "0,8");
        // Checked while the column dialog is still open: the diameter does not wait for the outer
        // "Terminer".
        EXPECT_EQ(g_DonneesGenerales.GetSoundings(kSoundingPressioColumns)[0].vValeur5[1], 0.8) << "stored at once";
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/stone-columns.png");
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    const auto path = folder / "colonnes.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const CColonneBallastees& c = fresh.ColonneBallastees;
    EXPECT_EQ(c.dModuleOedometrique, 12.0);
    EXPECT_EQ(c.dCoefPoisson, 0.5);
    EXPECT_TRUE(c.bSousSemelle);
    EXPECT_EQ(c.dLargeurFondation, 2.0);
    EXPECT_EQ(c.dLongueurFondation, 3.5);
    EXPECT_EQ(c.nNbColonnes, 4);
    EXPECT_EQ(c.dLongueur, 8.0);
    // Not set directly by the test: it follows from the click on 1268 that opened the diameters by
    // depth.
    EXPECT_FALSE(c.bDiametreConstant);
    EXPECT_EQ(fresh.DonneesGenerales.GetSoundings(kSoundingPressioColumns).at(0).vValeur5.at(1), 0.8);

    // The load on that footing: 100 kPa on 2 m x 3.5 m = 700 kN.
    CDialChargeColBal load;
    // Built on the global project data, which still holds the 2 m x 3.5 m footing accepted above;
    // `fresh` plays no part here.
    load.show();
    Type(load, 1259, "100");
    EXPECT_EQ(Child<QLineEdit>(load, 1260)->text(), "700");
    Click(load, 2);
}

TEST_F(StoneColumnDialog, EveryWayOutButFinishLeavesTheSavedFileByteIdentical)
{
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    const std::function<void(CDialColonne&)> exits[] = {
        [](CDialColonne& d) { QTest::keyClick(Child<QWidget>(d, 1266), Qt::Key_Escape); },
        [](CDialColonne& d) { Click(d, 2); },
        [](CDialColonne& d) { d.close(); },
    };
    int n = 0;
    for (const auto& leave : exits) {
        {
            CDialColonne dialog;
            dialog.show();
            Type(dialog, 1266, "15");
            Click(dialog, 1264);
            // The inner window is accepted here, so 1.2 is already in the sounding when the outer
            // dialog is left. Leaving must undo that too.
            TypeDiameter(dialog, "1,2");
            leave(dialog);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        // 0.6 is the value given in SetUp, so the outer dialog has put back what the inner one
        // stored.
        EXPECT_EQ(g_DonneesGenerales.GetSoundings(kSoundingPressioColumns)[0].vValeur5[1], 0.6);
        document.SetModifiedFlag(false); // the diameter dialog's "Terminer" marked it
        const auto after = folder / "after.tvx";
        ASSERT_TRUE(document.OnSaveDocument(after));
        EXPECT_EQ(testsupport::FileBytes(after), testsupport::FileBytes(before)) << "exit " << n++;
    }
}

} // namespace
