// The embankment settings as a user drives them (offscreen): values found after a save and a
// reopening, a click into an empty list adds a row, a bad field keeps the dialog open, and every
// way out but OK leaves the saved file byte-identical.
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/tests/DialogTestSupport.h"
#include "tarvane/controls/tests/WidgetTestSupport.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/config/DialConfigSortieRemblai.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

// Same arrangement as the fixture for the probabilistic settings: global project, folder per
// process, recorded messages. Here the controls are found by their number used as object name, and
// edits such as a new row or a deleted point act on the live project at once.
class RemblaiDialog : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        // These choices must follow the new document, which would reset them. They make the dialog
        // open on pressuremeter data unless a test changes the kind before creating it.
        SetCalcModule(0);
        g_ConfigSortie.g_foundationKind = 1;
        g_ConfigSortie.g_testKind = 0;
        g_Remblai.bInfini = false;
        folder = std::filesystem::temp_directory_path() / ("tarvane-remblai-dialog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    static void Type(QWidget& dialog, int id, const char* text)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QString::number(id));
        ASSERT_NE(edit, nullptr) << id;
        // setText replaces the whole content and does not send Qt's textEdited signal, so only
        // code that reads the field or follows textChanged sees the value.
        edit->setText(text);
    }
    static void Click(QWidget& dialog, int id)
    {
        // Looked up as QAbstractButton so that push buttons and radio buttons are both found.
        // click() has no effect on a disabled button.
        auto* button = dialog.findChild<QAbstractButton*>(QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    void Picture(QWidget& dialog, const char* name)
    {
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + ".png");
    }

    CTarvaneDoc document;
    std::filesystem::path folder;
    platform::RecordingUserMessages messages;
    // Must stay below the recorder, which it refers to until it is destroyed.
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(RemblaiDialog, PressuremeterSettingsSurviveASaveAndReopen)
{
    {
        CDialConfigSortieRemblai dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(2950));
        EXPECT_FALSE(dialog.findChild<QWidget*>("1866")->isVisible()) << "no times with pressuremeter data";
        EXPECT_EQ(dialog.findChild<QLineEdit*>("1807")->text(), "100");
        // Coordinates are rounded to three decimals: 12,34567 is found in the file as 12.346.
        Type(dialog, 1802, "12,34567");
        Type(dialog, 1804, "2");
        // Button 1840 makes a result point from the fields just filled, so they have to be typed
        // first.
        Click(dialog, 1840);
        auto* method = dialog.findChild<QComboBox*>("1092");
        method->setCurrentIndex(1);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to make the dialog react.
        emit method->activated(1);
        EXPECT_FALSE(dialog.findChild<QWidget*>("1805")->isVisible()) << "no integration depth for the map";
        Click(dialog, 1981);
        Type(dialog, 1807, "80");
        Picture(dialog, "embankment-pressuremeter");
        Click(dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(document.IsModified());
    const auto path = folder / "remblai.tvx";
    ASSERT_TRUE(document.OnSaveDocument(path));
    // A separate project receives the file, so the values compared cannot be those still in
    // memory.
    CProjet fresh;
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(fresh, path, report), 0);
    const CConfigSortie& c = fresh.ConfigSortie;
    ASSERT_EQ(c.vResultPoints.size(), 1u);
    EXPECT_EQ(c.vResultPoints[0].dX, 12.346);
    EXPECT_EQ(c.vResultPoints[0].dY, 2.0);
    // The method is stored by its own number and not by its position: entry 1 of the combo box is
    // kept as 13.
    EXPECT_EQ(c.nSettlementMethod, 13);
    EXPECT_EQ(c.nEmbankmentCorrection, 1);
    EXPECT_EQ(c.nSettlementLayers, 80);
}

TEST_F(RemblaiDialog, ClickIntoAnEmptyListAddsARowAndABadFieldKeepsTheDialogOpen)
{
    // Set before the dialog is created. With this kind the list of times is shown, while the
    // pressuremeter kind of the fixture hides it.
    g_ConfigSortie.g_testKind = 5;
    CDialConfigSortieRemblai dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    CXListCtrl* times = dialog.ListOf(RemblaiSettingsCore::Times);
    ASSERT_TRUE(times->isVisible());
    QTest::mouseClick(times->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    // The row is in the project before OK is pressed, which is why reject has to remove it again
    // at the end.
    EXPECT_EQ(g_ConfigSortie.vResultTimes.size(), 1u);
    EXPECT_EQ(times->GetItemCount(), 1);
    Picture(dialog, "embankment-consolidation");
    // A zero in this field makes OK refuse with one message and leave the dialog open.
    Type(dialog, 1809, "0");
    Click(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{43108});
    dialog.reject();
    EXPECT_TRUE(g_ConfigSortie.vResultTimes.empty()) << "Cancel takes the row back";
}

// "Supprimer la sélection" on the clicked row leaves the row selected on the point that moved up
// into its place (the one before when the last went): each press deletes the point shown selected.
TEST_F(RemblaiDialog, TheSelectedResultPointStaysSelectedThroughDeletes)
{
    // The X values 1, 2 and 3 name the points, so what is left after a delete shows which one
    // went.
    g_ConfigSortie.vResultPoints = {{1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, {3.0, 0.0, 0.0}};
    CDialConfigSortieRemblai dialog;
    dialog.show();
    CXListCtrl* points = dialog.ListOf(RemblaiSettingsCore::Points);
    ASSERT_EQ(points->GetItemCount(), 3);
    QTest::mouseClick(points->viewport(), Qt::LeftButton, {}, points->GetSubItemRect(1, 0).center());
    Click(dialog, 1842);
    ASSERT_EQ(g_ConfigSortie.vResultPoints.size(), 2u);
    // Row 1 held point 2. Point 3 has moved up into it, so the selection stays on index 1 and the
    // next press deletes point 3 without a new click.
    EXPECT_EQ(g_ConfigSortie.vResultPoints[1].dX, 3.0);
    EXPECT_EQ(points->GetCurSel(), 1);
    // The list's own index and the rows drawn as selected are checked apart, since the user goes
    // by what is drawn.
    EXPECT_EQ(testsupport::RowsDrawnSelected(*points), std::vector<int>{1});
    Click(dialog, 1842);
    ASSERT_EQ(g_ConfigSortie.vResultPoints.size(), 1u);
    EXPECT_EQ(g_ConfigSortie.vResultPoints[0].dX, 1.0);
    // The point deleted was the last row, so nothing moves up and the selection steps back to row
    // 0.
    EXPECT_EQ(points->GetCurSel(), 0);
    EXPECT_EQ(testsupport::RowsDrawnSelected(*points), std::vector<int>{0});
    dialog.reject();
}

TEST_F(RemblaiDialog, EveryWayOutButOkLeavesTheSavedFileByteIdentical)
{
    const auto before = folder / "before.tvx";
    ASSERT_TRUE(document.OnSaveDocument(before));
    // Escape, the button with id 2 and closing the window must all end as a rejection.
    const std::function<void(CDialConfigSortieRemblai&)> exits[] = {
        [](CDialConfigSortieRemblai& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](CDialConfigSortieRemblai& d) { Click(d, 2); },
        [](CDialConfigSortieRemblai& d) { d.close(); },
    };
    int n = 0;
    for (const auto& leave : exits) {
        {
            CDialConfigSortieRemblai dialog;
            dialog.show();
            // Several kinds of change are made before leaving: a point added to the project, an
            // option button and the method. Each way out has to undo them all.
            Type(dialog, 1802, "5");
            Click(dialog, 1840);
            Click(dialog, 1982);
            auto* method = dialog.findChild<QComboBox*>("1092");
            method->setCurrentIndex(1);
            emit method->activated(1);
            leave(dialog);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_FALSE(document.IsModified());
        const auto after = folder / "after.tvx";
        // Each round compares with the first file, so anything left behind by one way out would
        // still show in the next round.
        ASSERT_TRUE(document.OnSaveDocument(after));
        EXPECT_EQ(testsupport::FileBytes(after), testsupport::FileBytes(before)) << "exit " << n++;
    }
}

} // namespace
