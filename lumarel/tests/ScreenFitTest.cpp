// Lumarel's main window and every one of its dialogs, over a study with layers, soils and load
// cases, on a screen of 800×600 and on one of 1280×1000: each fits the screen it opens on with its
// buttons in sight, and on the large screen nothing scrolls.
#include "lumarel/CartoucheTassement.h"
#include "lumarel/CaseDialogs.h"
#include "lumarel/InputDialogs.h"
#include "lumarel/LumarelDialogs.h"
#include "lumarel/MainFrame.h"
#include "lumarel/tests/LumarelQtTestSupport.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/tests/ScreenCheck.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace lumarel {
namespace {

namespace fs = std::filesystem;

fs::path Sample(const char* name)
{
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return (dir ? fs::path(dir) : fs::path(".")) / "examples" / "lumarel" / name;
}

TEST(LumarelScreens, TheMainWindowAndEveryDialogFitASmallAndALargeScreen)
{
    screencheck::ScopedWindowFitting fitting;
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test screens of platform/qt/tests/screens.json";
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    for (QScreen* screen : QGuiApplication::screens()) {
        const std::string on = " on " + screen->name().toStdString();
        CMainFrame frame;
        ASSERT_TRUE(frame.OpenStudy(Sample("remblai-general.qvd").string()));
        EXPECT_EQ(screencheck::OpenOn(&frame, screen), "") << "main window" << on;

        CCasChargeEfforts efforts;
        CCasChargeNappe water;
        CCasChargeRemblaiInfini infinite;
        CCasChargeRemblaiSemiInfini semiInfinite;
        CCasChargeRemblaiTrapeze trapezoid;
        CCartoucheTassement titleBlock;
        CDialDefinitionCouche layer(frame, &frame);
        CDialModifCouche layerChange(frame, 1, &frame);
        CDialNouvelleInterface newInterface(frame, &frame);
        CDialModifInterface interfaceChange(frame, 1, &frame);
        CDialModifNappe waterTable(frame, &frame);
        CDialChoixElement choice("Numéro de la couche", 1, 3, &frame);
        CDialMateriaux materials(frame, &frame);
        CDialParametresSols soil(frame, 1, &frame);
        CDialCasEfforts effortsCase(frame, efforts, &frame);
        CDialCasNappe waterCase(frame, water, &frame);
        CDialCasRemblaiInfini infiniteCase(frame, infinite, &frame);
        CDialCasRemblaiSemiInfini semiInfiniteCase(frame, semiInfinite, &frame);
        CDialCasRemblaiTrapeze trapezoidCase(frame, trapezoid, false, &frame);
        CDialListeCasCharge cases(frame, &frame);
        CDialSaisieCartouche title(titleBlock, &frame);
        CDialVerificationDonnees check({"Nombre de sols incorrects", "Au moins un cas de charge doit être défini"}, &frame);
        CDialCalculEnCours progress(&frame);
        CAboutDlg about(&frame);
        for (QDialog* d : std::initializer_list<QDialog*>{&layer, &layerChange, &newInterface, &interfaceChange, &waterTable,
                                                         &choice, &materials, &soil, &effortsCase, &waterCase, &infiniteCase,
                                                         &semiInfiniteCase, &trapezoidCase, &cases, &title, &check, &progress,
                                                         &about})
            EXPECT_EQ(screencheck::ShowAndCheck(d), "") << d->windowTitle().toStdString() << on;
        test::Shot(trapezoidCase, ("trapezoid-case-" + screen->name().toStdString() + ".png").c_str());
    }
}

// The input panel laid over the view keeps each of its controls whole whatever the window's
// height: on the small screen it scrolls (the "Géométrie" group, the "Nappe" fields and the load
// cases each at their full size, each brought into sight by the scrolling), on the large one it
// shows everything at once.
TEST(LumarelScreens, ThePanelKeepsItsControlsWholeAndScrollsWhereItMust)
{
    screencheck::ScopedWindowFitting fitting;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    for (QScreen* screen : QGuiApplication::screens()) {
        const std::string on = " on " + screen->name().toStdString();
        CMainFrame frame;
        ASSERT_TRUE(frame.OpenStudy(Sample("deux-remblais-temps.qvd").string()));
        screencheck::OpenOn(&frame, screen);
        frame.setGeometry(screen->availableGeometry());  // maximised, as the program opens it
        QApplication::processEvents();
        CDialPanneauSaisie& panel = *frame.Panel();
        ASSERT_TRUE(panel.isVisible()) << on;
        auto* scroll = panel.findChild<QScrollArea*>(QStringLiteral("panelScroll"));
        ASSERT_NE(scroll, nullptr);
        std::vector<QWidget*> controls = {panel.DrainageBox(), panel.LoadCaseList()};
        for (int id : {1014, 1017, 1018, 1019, 1022, 1024, 1025, 1026, 1031, 1034, 1036, 1039, 1040, 1041, 1042, 1043,
                       1044, 1045, 1046, 1047})
            controls.push_back(panel.Button(id));
        for (int id : {1013, 1016, 1021, 1023, 1027, 1029, 1030, 1038}) controls.push_back(panel.Field(id));
        for (QWidget* control : controls) {
            const std::string name = control->objectName().toStdString() + " " + control->accessibleName().toStdString();
            EXPECT_GE(control->height(), control->minimumSizeHint().height()) << name << on;
            EXPECT_GE(control->width(), std::min(control->minimumSizeHint().width(), control->maximumWidth())) << name << on;
            scroll->ensureWidgetVisible(control);
            QApplication::processEvents();
            const QRect at(control->mapTo(&panel, QPoint(0, 0)), control->size());
            EXPECT_TRUE(panel.rect().contains(at)) << name << " at " << screencheck::Text(at) << on;
        }
        // Only up and down: nothing is cut at the sides.
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << on;
        const bool small = screen->geometry().height() < 800;
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, small) << on;
        scroll->verticalScrollBar()->setValue(small ? scroll->verticalScrollBar()->maximum() : 0);
        test::Shot(frame, ("panel-" + screen->name().toStdString() + ".png").c_str());
    }
}

} // namespace
} // namespace lumarel
