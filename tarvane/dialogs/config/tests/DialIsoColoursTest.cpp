// The iso colours dialog as a user drives it (offscreen): a click on the ramp inserts a base, the
// colour box recolours it, the arrows add a band; OK keeps the ramp and stores the grid, Cancel
// puts everything back.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/dialogs/config/DialIsoColours.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

class IsoDialog : public testing::Test {
protected:
    void SetUp() override
    {
        document.OnNewDocument();
        g_ConfigSortie.Init();
    }
    void Picture(QWidget& dialog, const char* name)
    {
        if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
            dialog.grab().save(QString::fromUtf8(out) + "/" + name + ".png");
    }
    // A click on the ramp in the middle of entry `entry` of `bands`.
    static void ClickEntry(ConfigIso& dialog, int entry, int bands)
    {
        QWidget* ramp = dialog.Ramp();
        const int x = static_cast<int>((entry + 0.5) * ramp->width() / bands);
        QTest::mouseClick(ramp, Qt::LeftButton, {}, QPoint(x, ramp->height() / 2));
    }

    CTarvaneDoc document;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    platform::ScriptedColourDialogs colours;
    platform::ScopedColourDialogs useColours{colours};
};

TEST_F(IsoDialog, RampEditsStayOnOkAndTheGridIsStored)
{
    ConfigIso dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.grab(); // the ramp painted: its entries known
    EXPECT_EQ(dialog.windowTitle().toStdString(), GetText(3070));
    ClickEntry(dialog, 4, 21);
    EXPECT_EQ(g_ConfigSortie.vIsoPositions, (std::vector<int>{0, 4, 10, 20}));
    colours.Queue(0x00FF0000u); // blue
    QTest::mouseClick(dialog.findChild<QPushButton*>("1881"), Qt::LeftButton);
    EXPECT_EQ(colours.Initial(), std::vector<std::uint32_t>{102u | 255u << 8}) << "the selected base's colour first";
    EXPECT_EQ(g_ConfigSortie.vIsoColours[1], 0x00FF0000u);
    auto* bands = dialog.findChild<QSpinBox*>("1883");
    // The count cannot be typed: digits change nothing, the arrow keys and buttons step it.
    bands->setFocus();
    QTest::keyClick(bands, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(bands, "150");
    QTest::keyClick(bands, Qt::Key_Enter);
    EXPECT_EQ(bands->value(), 21);
    EXPECT_EQ(g_ConfigSortie.nIsoSteps, 21);
    QTest::keyClick(bands, Qt::Key_Up);
    EXPECT_EQ(g_ConfigSortie.nIsoSteps, 22);
    QTest::keyClick(bands, Qt::Key_Down);
    EXPECT_EQ(g_ConfigSortie.nIsoSteps, 21);
    bands->stepUp();
    EXPECT_EQ(g_ConfigSortie.nIsoSteps, 22);
    dialog.findChild<QLineEdit*>("1884")->setText("80");
    Picture(dialog, "iso-colours");
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g_ConfigSortie.nIsoGridX, 80);
    EXPECT_EQ(g_ConfigSortie.vIsoPositions, (std::vector<int>{0, 4, 10, 21}));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(IsoDialog, CancelAndEscapePutBackTheRampOfTheOpening)
{
    for (bool escape : {false, true}) {
        ConfigIso dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab(); // the ramp painted: its entries known
        ClickEntry(dialog, 15, 21);
        colours.Queue(0x00123456u);
        QTest::mouseClick(dialog.findChild<QPushButton*>("1881"), Qt::LeftButton);
        dialog.findChild<QSpinBox*>("1883")->stepDown();
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.findChild<QPushButton*>("2"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(g_ConfigSortie.nIsoSteps, 21);
        EXPECT_EQ(g_ConfigSortie.vIsoPositions, (std::vector<int>{0, 10, 20}));
        EXPECT_EQ(g_ConfigSortie.vIsoColours, CConfigSortie().vIsoColours);
        EXPECT_FALSE(document.IsModified());
    }
}

} // namespace
