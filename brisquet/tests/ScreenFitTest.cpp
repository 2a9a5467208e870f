// Brisquet's main window and every one of its dialogs, over a deck of three steps, on a screen of
// 800×600 and on one of 1280×1000: each fits the screen it opens on with its buttons in sight, and
// on the large screen nothing scrolls.
#include "brisquet/QeshmoreDoc.h"
#include "brisquet/qt/Dialogs.h"
#include "brisquet/qt/MainFrame.h"
#include "brisquet/qt/MainInputDialog.h"
#include "brisquet/qt/StationDialog.h"
#include "brisquet/tests/QtSupport.h"
#include "brisquet/tests/SampleTables.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/tests/ScreenCheck.h"

#include <QApplication>
#include <QGuiApplication>

#include <initializer_list>

#include <gtest/gtest.h>

namespace {

using namespace brisquet;

TEST(BrisquetScreens, TheMainWindowAndEveryDialogFitASmallAndALargeScreen)
{
    screencheck::ScopedWindowFitting fitting;
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test screens of platform/qt/tests/screens.json";
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    for (QScreen* screen : QGuiApplication::screens()) {
        const std::string on = " on " + screen->name().toStdString();
        QeshmoreDoc doc;
        doc.OnNewDocument();
        MainFrame frame(doc);
        EXPECT_EQ(screencheck::OpenOn(&frame, screen), "") << "main window" << on;

        DeckTables tables = samples::ThreeSteps();
        WorkingCopy copy = SplitTables(samples::ThreeSteps());
        ValueEdit value{KindDeflection, 3, 3, -0.02, 0, false};
        CurveEdit curve;
        curve.points = 3;
        curve.q = {0, 40, 55.5};
        curve.w = {0, 0.004, 0.05};
        CurveEdit pair = curve;  // a curve blended with the curve of station 24
        pair.blended = static_cast<const CurvePoints&>(curve);
        pair.blended->from = pair.blended->to = pair.spanTo = 24;
        Overlap overlap{KindRigidity, 0, 1, 0, 5, 4, 9, 1, 1, 2, 2};
        TitleDialog title(tables, &frame);
        GeometryDialog geometry(copy, 1, &frame);
        IterationsDialog iterations(copy, 1, &frame);
        ValueDialog values(value, &frame);
        CurveDialog curves(curve, &frame);
        CurveDialog pairs(pair, &frame);
        OverlapDialog overlaps(overlap, &frame);
        MainInputDialog input(tables, &frame);
        StationDialog stations(copy, 1, &frame);
        for (QDialog* d : std::initializer_list<QDialog*>{&title, &geometry, &iterations, &values, &curves, &pairs,
                                                         &overlaps, &input, &stations})
            EXPECT_EQ(screencheck::ShowAndCheck(d), "") << d->windowTitle().toStdString() << on;
        qttest::Screenshot(&stations, ("stations-" + screen->name().toStdString()).c_str());
    }
}

} // namespace
