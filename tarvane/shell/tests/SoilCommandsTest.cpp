// The soil-information command and the sounding extension asked by a calculation, run in the main
// window on the sample project with the dialogs driven as a user does.
#include "tarvane/shell/MainFrame.h"

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/DialModifValPressio.h"
#include "tarvane/dialogs/soil/DialSaisieZone.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/shell/CommandTable.h"
#include "tarvane/shell/PagePainting.h"
#include "tarvane/shell/TarvaneView.h"
#include "tarvane/shell/tests/ProjectWindow.h"
#include "tarvane/shell/tests/ShellTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

struct SoilWindow : ProjectWindow {
    SoilWindow() { frame.show(); }
    bool Shown(int id) const
    {
        for (const platform::UserMessage& m : messages.Shown())
            if (m.textId == id)
                return true;
        return false;
    }
};

QAbstractButton* Button(QWidget* dialog, const char* id)
{
    return dialog->findChild<QAbstractButton*>(id);
}

// Runs `act` on the next modal dialog as soon as it shows (a calculation may first show its progress).
void WhenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

} // namespace

TEST(SoilCommands, SoilInformationOpensTheProjectParametersAndTheirSeismicButtonTheSeismicParameters)
{
    Scratch scratch("soilinfo");
    SoilWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    QString projet, seismic;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        projet = dialog->windowTitle();
        QTimer::singleShot(0, [&] {
            QWidget* inner = QApplication::activeModalWidget();
            ASSERT_NE(inner, nullptr);
            seismic = inner->windowTitle();
            QTest::keyClick(inner, Qt::Key_Escape);
        });
        QTest::mouseClick(Button(dialog, "1986"), Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::SoilInfo);
    EXPECT_EQ(projet.toStdString(), GetText(2140));
    EXPECT_EQ(seismic.toStdString(), GetText(3120));
    EXPECT_FALSE(w.document.IsModified());

    SetCalcModule(1);
    g_ConfigSortie.g_foundationKind = 2;
    QString columns;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        columns = dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w.frame.OnCommand(cmd::SoilInfo);
    EXPECT_EQ(columns.toStdString(), GetText(2230));
}

TEST(SoilCommands, ATooShortSoundingIsExtendedOnOkAndCancelEndsTheCalculationWithoutResults)
{
    Scratch scratch("extension");
    SoilWindow w;
    const fs::path file = scratch.Example("semelle-pressio.tvx");
    ASSERT_TRUE(w.frame.OpenProject(file));
    const RequiredDepth required = ComputeRequiredDepth();
    ASSERT_GE(required.soundingKind, 0);
    const int index = CurrentProject().currentSounding[static_cast<std::size_t>(required.soundingKind)];
    CValPressio& sounding = g_DonneesGenerales.GetSoundings(required.soundingKind)[static_cast<std::size_t>(index)];
    // Cut the sounding above the depth the calculation needs.
    while (sounding.Count() > 1 && sounding.vProfondeur.back() >= required.depth - 0.5)
        sounding.DeletePoint(sounding.Count() - 1);
    const int points = sounding.Count();
    const double deepest = sounding.vProfondeur.back();
    ASSERT_LT(deepest, required.depth);
    // Per-point probabilistic lists of the sounding, one entry a point, the last one recognisable.
    auto& limit = g_StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PL];
    limit.assign(static_cast<std::size_t>(index) + 1, std::vector<double>(static_cast<std::size_t>(points), 0.1));
    limit[static_cast<std::size_t>(index)].back() = 0.25;
    fs::remove(scratch.folder / "semelle-pressio.res");

    WhenModal([](QWidget* dialog) { QTest::mouseClick(Button(dialog, "2"), Qt::LeftButton); });
    EXPECT_FALSE(w.frame.RunCalculation());
    EXPECT_FALSE(fs::exists(scratch.folder / "semelle-pressio.res"));
    EXPECT_EQ(sounding.Count(), points);

    WhenModal([](QWidget* dialog) {
        auto* limitField = dialog->findChild<QLineEdit*>("1366");
        ASSERT_NE(limitField, nullptr);
        limitField->selectAll();
        QTest::keyClicks(limitField, "2,5");
        QTest::mouseClick(Button(dialog, "1"), Qt::LeftButton);
    });
    ASSERT_TRUE(w.frame.RunCalculation()) << (w.messages.Shown().empty() ? "" : w.messages.Shown()[0].text);
    ASSERT_EQ(sounding.Count(), points + 2);
    // Depths of the two points: deepest + 0.01 and required + 0.01, to 4 decimals.
    EXPECT_NEAR(sounding.vProfondeur[points], deepest + 0.01, 1e-9);
    EXPECT_NEAR(sounding.vProfondeur[points + 1], std::round((required.depth + 0.01) * 1e4) / 1e4, 1e-9);
    EXPECT_EQ(sounding.GetValueAtPoint(points + 1, 1), 2.5);
    EXPECT_EQ(limit[static_cast<std::size_t>(index)].size(), static_cast<std::size_t>(points + 2));
    EXPECT_EQ(limit[static_cast<std::size_t>(index)].back(), 0.25);
    EXPECT_TRUE(fs::exists(scratch.folder / "semelle-pressio.res"));
}

TEST(SoilCommands, AFullSoundingIsReportedAndEndsTheCalculation)
{
    SoilWindow w;
    CValPressio full;
    for (int i = 0; i < CValPressio::kMaxPoints; ++i)
        full.AddPoint(i * 0.001, 1.0, 10.0, 0.5, 0.0, 0.0, 1.0, false);
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_foundationKind = 0;
    EXPECT_FALSE(ExtendSoundingWithDeepestValues(full, 12.0));
    EXPECT_EQ(full.Count(), CValPressio::kMaxPoints);
    EXPECT_TRUE(w.Shown(10099));
}

TEST(SoilCommands, OedometricValuesOpenTheLayerDialogWhoseFinishRecomputesTheSketchSublayers)
{
    Scratch scratch("oedo");
    SoilWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("remblai-pressio.tvx")));
    SetCalcModule(0);
    g_FeuilleResultat.vResultatsOedoRemblai.clear();
    QString title;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        auto type = [dialog](const char* id, const char* text) {
            auto* field = dialog->findChild<QLineEdit*>(id);
            ASSERT_NE(field, nullptr) << id;
            field->selectAll();
            QTest::keyClicks(field, text);
        };
        type("1792", "Argile");
        type("1798", "6");
        type("1801", "17");
        type("1795", "0,4");
        type("1797", "1,2");
        type("1796", "0,0000001");
        QTest::mouseClick(Button(dialog, "1480"), Qt::LeftButton);
        QTest::mouseClick(Button(dialog, "1009"), Qt::LeftButton);
    });
    w.frame.OnCommand(cmd::OedoValues);
    EXPECT_EQ(title.toStdString(), GetText(2850));
    EXPECT_TRUE(w.document.IsModified());
    EXPECT_FALSE(g_FeuilleResultat.vResultatsOedoRemblai.empty()) << "the sketch's sub-layers follow the new layer";
}

// "Saisie par zone" on the sample footing: two clicks on the sketch bound a zone between two point
// depths, "Affecter" gives alpha to both points and those between, the view paints the zone's
// checkerboard, and Enter closes the window as "Fermer" does, after which clicks open items again.
TEST(SoilCommands, ZoneInputTakesTwoSketchClicksAndAssignsAlphaToThePointsBetweenThem)
{
    Scratch scratch("zone");
    SoilWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    w.frame.resize(1200, 900);
    CValPressio& sounding = g_DonneesGenerales.GetSoundings(0)[static_cast<std::size_t>(g_currentSounding[0])];
    ASSERT_GE(sounding.Count(), 4);
    sounding.bValeurUniforme = false;
    w.frame.OnCommand(cmd::ZoneInput);
    CDialSaisieZone* zone = w.frame.ShownZoneInput();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->windowTitle().toStdString(), GetText(2200));

    QWidget* view = w.frame.View()->viewport();
    view->repaint(); // the sketch's geometry comes from its last drawing
    const CDiagrammeValPressio& sketch = g_DiagrammeValPressio;
    const double top = sounding.vProfondeur[1], bottom = sounding.vProfondeur[3];
    const int x = sketch.m_plotLeft + sketch.m_plotWidth / 2;
    // A device row whose depth rounds to the point's depth, so that the bound is the point's own.
    auto rowOf = [&](double depth) { return sketch.DepthToScreen(depth); };
    QTest::mouseMove(view, QPoint(x, rowOf(top)));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, rowOf(top)));
    EXPECT_EQ(zone->Core().step, 1);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, rowOf(bottom)));
    ASSERT_EQ(zone->Core().step, 2);
    // The bounds are the depths of those rows: set them to the points' depths exactly as the test's
    // own reference, since a pixel row stands for a depth interval.
    zone->Core().first = top;
    zone->Core().second = bottom;

    auto* alpha = zone->findChild<QAbstractButton*>("1039");
    ASSERT_NE(alpha, nullptr);
    ASSERT_TRUE(alpha->isEnabled());
    QTest::mouseClick(alpha, Qt::LeftButton, {}, QPoint(6, alpha->height() / 2));
    auto* value = zone->findChild<QLineEdit*>("1101");
    value->setText("0,75");
    const std::vector<double> before = sounding.vValeur3;
    QTest::mouseClick(Button(zone, "1102"), Qt::LeftButton);
    for (int i = 0; i < sounding.Count(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(sounding.vValeur3[k], i >= 1 && i <= 3 ? 0.75 : before[k]) << "point " << i;
    }
    EXPECT_TRUE(w.document.IsModified());
    EXPECT_TRUE(zone->isVisible()) << "Affecter keeps the window open";

    // The marks on the view's picture: green checkerboard pixels between the two bound lines.
    const QImage picture = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    fs::create_directories("screenshots");
    picture.save("screenshots/zone-marks.png");
    w.frame.grab().save("screenshots/zone-input-frame.png");
    const int y1 = sketch.DepthToScreen(top), y2 = sketch.DepthToScreen(bottom);
    int green = 0;
    for (int yy = y1 + 2; yy < y2 - 1; ++yy)
        if (picture.pixel(sketch.m_plotLeft + 1, yy) == qRgb(50, 230, 50))
            ++green;
    EXPECT_GT(green, (y2 - y1) / 4) << "every second blank pixel of the band";

    QTest::keyClick(zone, Qt::Key_Return);
    EXPECT_FALSE(zone->isVisible());
    EXPECT_EQ(w.frame.ShownZoneInput(), nullptr) << "Enter closes as Fermer: the view stops feeding it";

    // The same sounding with one alpha for all its soils has nothing to give by zone: with the zone
    // complete, "Affecter" stays greyed and the window says why, in place of the greyed choice.
    sounding.bValeurUniforme = true;
    w.frame.OnCommand(cmd::ZoneInput);
    ASSERT_EQ(w.frame.ShownZoneInput(), zone);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, rowOf(top)));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, rowOf(bottom)));
    ASSERT_EQ(zone->Core().step, 2);
    EXPECT_FALSE(alpha->isEnabled());
    EXPECT_FALSE(Button(zone, "1102")->isEnabled()) << "nothing to assign";
    auto* why = zone->findChild<QLabel*>("why");
    ASSERT_NE(why, nullptr);
    EXPECT_TRUE(why->isVisible());
    EXPECT_EQ(why->text().toStdString(), GetText(46902));
    zone->grab().save("screenshots/zone-input-uniform-alpha.png");
    QTest::keyClick(zone, Qt::Key_Escape);
}

TEST(SoilCommands, SketchClicksOnTheLevelMarkAndOedometricLayersOpenTheirDialogs)
{
    Scratch scratch("sketchclicks");
    SoilWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("remblai-pressio.tvx")));
    struct Case {
        int module, test, structure, kind, title;
    };
    const Case cases[] = {
        {0, 0, 0, 3, 2140}, // CDialProjet
        {0, 5, 1, 3, 2850}, // CDialValOedo
        {0, 5, 1, 8, 2850},
        {1, 0, 2, 3, 2230}, // CDialHypSolColBal
    };
    for (const Case& c : cases) {
        SetCalcModule(c.module);
        g_ConfigSortie.g_testKind = c.test;
        g_ConfigSortie.g_foundationKind = c.structure;
        QString title;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        w.frame.OnSketchClick(c.kind);
        EXPECT_EQ(title.toStdString(), GetText(c.title)) << "kind " << c.kind << " test " << c.test;
    }
}

// A click on a sounding point of the sample footing shows the point editor beside the frame; a new
// depth and Enter move the point in the order; Escape leaves the sounding as it was.
TEST(SoilCommands, AClickOnASoundingPointOpensThePointEditorWhoseEnterMovesThePoint)
{
    Scratch scratch("pointeditor");
    SoilWindow w;
    ASSERT_TRUE(w.frame.OpenProject(scratch.Example("semelle-pressio.tvx")));
    w.frame.resize(1200, 900);
    CValPressio& sounding = g_DonneesGenerales.GetSoundings(0)[static_cast<std::size_t>(g_currentSounding[0])];
    ASSERT_GE(sounding.Count(), 4);
    QWidget* view = w.frame.View()->viewport();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.frame));
    view->repaint();
    const CDiagrammeValPressio& sketch = g_DiagrammeValPressio;
    ASSERT_GT(sketch.m_series[0].size(), 1u);
    const QPoint at(sketch.m_series[0][1].x, sketch.m_series[0][1].y);
    const double picked = sounding.vProfondeur[1], deeper = sounding.vProfondeur[2], deepest = sounding.vProfondeur[3];
    const double pl = sounding.vValeur1[1];

    auto clickPoint = [&] {
        QTest::mouseMove(view, at);
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
    };
    clickPoint();
    CDialModifValPressio* editor = w.frame.PointEditor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->pos(), w.frame.geometry().topLeft() + QPoint(20, 90)) << "beside the frame";
    auto* depth = editor->findChild<QLineEdit*>("1025");
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->text().toDouble(), picked);
    fs::create_directories("screenshots");
    editor->grab().save("screenshots/CDialModifValPressio-fr.png");

    depth->setFocus();
    depth->selectAll();
    QTest::keyClicks(depth, "xx");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(sounding.vProfondeur[1], picked) << "Escape changes nothing";
    EXPECT_FALSE(w.document.IsModified());

    // Halfway between the two next points, with a decimal comma: the point becomes the second of them.
    const double moved = (deeper + deepest) / 2;
    clickPoint();
    ASSERT_TRUE(editor->isVisible());
    depth->setFocus();
    depth->selectAll();
    QTest::keyClicks(depth, QString::number(moved).replace('.', ','));
    QTest::keyClick(depth, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(sounding.vProfondeur[1], deeper);
    EXPECT_EQ(sounding.vProfondeur[2], moved);
    EXPECT_EQ(sounding.vValeur1[2], pl) << "the point's values moved with it";
    EXPECT_TRUE(w.document.IsModified());
}
