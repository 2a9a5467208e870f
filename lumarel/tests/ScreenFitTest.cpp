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

#include <cstdlib>
#include <filesystem>
#include <initializer_list>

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

} // namespace
} // namespace lumarel
