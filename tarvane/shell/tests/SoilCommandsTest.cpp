// The soil-information command and the sounding extension asked by a calculation, run in the main
// window on the sample project with the dialogs driven as a user does.
#include "tarvane/shell/MainFrame.h"

#include "platform/core/UserMessages.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/shell/CommandTable.h"
#include "tarvane/shell/PagePainting.h"
#include "tarvane/shell/tests/ShellTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

struct SoilWindow {
    CProjet project;
    ScopedCurrentProject current{project};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    CTarvaneDoc document;
    MainFrame frame{document};

    SoilWindow()
    {
        SetContourRenderer(nullptr);
        ResetProjectRecords(project);
        document.OnNewDocument();
        frame.show();
    }
    ~SoilWindow() { ShellPagePainters() = PagePainters{}; }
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
    EXPECT_FALSE(w.Shown(20180));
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
    EXPECT_FALSE(w.Shown(20180));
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
    EXPECT_FALSE(w.Shown(20180));
    EXPECT_TRUE(w.document.IsModified());
    EXPECT_FALSE(g_FeuilleResultat.vResultatsOedoRemblai.empty()) << "the sketch's sub-layers follow the new layer";
}
