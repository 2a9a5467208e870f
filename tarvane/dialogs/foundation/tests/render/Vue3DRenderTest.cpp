#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QOpenGLContext>

#include "tarvane/dialogs/foundation/DialVue3DGroupe.h"
#include "tarvane/document/View3DState.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

int NonWhitePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return count;
}

} // namespace

TEST(View3DRender, GroupWithLoadsRendersOnTheDisplay)
{
    ResetView3DState();
    CGroupePieux g;
    g.nFormeSemelle = 1;
    g.dBSemelle = 6.0;
    g.dLSemelle = 4.0;
    g.dHauteurSemelle = 1.0;
    for (int i = 0; i < 4; ++i) {
        CFondationProf pile;
        pile.dB = 0.6;
        pile.dL = 0.8;
        pile.dLongueur = 12.0;
        pile.dProfBase = 13.0;
        pile.nTypeSection = i % 2;
        g.vPieux.push_back(pile);
        g.vPositions.emplace_back(i < 2 ? -2.0 : 2.0, i % 2 ? -1.0 : 1.0);
        g.vAngleHorizontal.push_back(i == 0 ? 75.0 : 90.0);
        g.vAngle2.push_back(0.0);
    }
    g.nNbPieux = 4;
    g.AddLoadCase(100, 50, 1000, 20, 30, 10, 3, 0, 2.0, false);

    CDialVue3DGroupe dialog(g, 3);
    dialog.resize(640, 520);
    dialog.show();
    QApplication::processEvents();
    dialog.LoadCaseCombo()->setCurrentIndex(1);
    QApplication::processEvents();
    View3DPicture* picture = dialog.Picture();
    ASSERT_NE(picture->context(), nullptr) << "no OpenGL context on this display";
    const QImage image = picture->grabFramebuffer();
    ASSERT_FALSE(image.isNull());
    // The white background with the grey cap and piles, axes and load arrows drawn over it.
    EXPECT_GT(NonWhitePixels(image), image.width() * image.height() / 100);

    // Orthographic projection renders too.
    g_view3DOrtho = true;
    picture->UpdateProjection();
    EXPECT_GT(NonWhitePixels(picture->grabFramebuffer()), 0);
    ResetView3DState();
}

TEST(View3DRender, ACircularCapIsASolidWithItsSideWallAndResizingGivesThePictureTheRoom)
{
    // Seen from the side (the view at rest looks along y), a cap 4 m across and 1 m high shows as a
    // band 4 m by 1 m whether it is a box or a cylinder; a cylinder without its side wall shows as
    // two disks edge on, a line. Same extent, same axes: the two pictures cover about as many pixels.
    ResetView3DState();
    auto cap = [](int shape) {
        CGroupePieux g;
        g.nFormeSemelle = shape;
        g.dBSemelle = 4.0;
        g.dLSemelle = 4.0;
        g.dHauteurSemelle = 1.0;
        return g;
    };
    auto capPixels = [&](int shape) {
        const CGroupePieux g = cap(shape);
        CDialVue3DGroupe dialog(g, 3);
        dialog.resize(640, 520);
        dialog.show();
        QApplication::processEvents();
        return NonWhitePixels(dialog.Picture()->grabFramebuffer());
    };
    const int box = capPixels(1);
    const int cylinder = capPixels(2);
    ASSERT_GT(box, 0);
    EXPECT_GT(cylinder, box * 8 / 10) << "box " << box << ", cylinder " << cylinder;

    // A taller window: the picture takes the extra height.
    const CGroupePieux g = cap(1);
    CDialVue3DGroupe dialog(g, 3);
    dialog.resize(640, 520);
    dialog.show();
    QApplication::processEvents();
    const int before = dialog.Picture()->height();
    dialog.resize(640, 720);
    QApplication::processEvents();
    EXPECT_GE(dialog.Picture()->height(), before + 180);
    ResetView3DState();
}

TEST(View3DRender, EveryCapCodeDrawsTheShapeOfThePages)
{
    // Seen from above, the cap of a group whose shape was never set (code 0) is the rectangle that
    // the plan and the printed page draw, pixel for pixel code 1's, and not code 2's circle.
    ResetView3DState();
    g_view3DRotX = 1.5707963267948966;
    auto picture = [](int shape) {
        CGroupePieux g;
        g.nFormeSemelle = shape;
        g.dBSemelle = 4.2;
        g.dLSemelle = 4.2;
        g.dHauteurSemelle = 1.2;
        CDialVue3DGroupe dialog(g, 3);
        dialog.resize(640, 520);
        dialog.show();
        QApplication::processEvents();
        return dialog.Picture()->grabFramebuffer();
    };
    const QImage never = picture(0);
    const QImage rectangle = picture(1);
    const QImage circle = picture(2);
    ASSERT_FALSE(rectangle.isNull());
    EXPECT_GT(NonWhitePixels(rectangle), 0);
    EXPECT_TRUE(never == rectangle);
    EXPECT_FALSE(circle == rectangle);
    EXPECT_GT(NonWhitePixels(rectangle), NonWhitePixels(circle)) << "the square holds its inscribed circle";
    ResetView3DState();
}

// A group of short piles (6 m under a 3 x 2 m cap) opened afresh fills the picture: drawn by the
// start field of view of 40 degrees it stood a few dozen pixels tall, the axes (7.2 m each way)
// reaching 28 % of the picture's half-height; framed, they reach about 90 % of it.
TEST(View3DRender, AViewOpenedAfreshFramesTheGroup)
{
    ResetView3DState();
    CGroupePieux g;
    g.nFormeSemelle = 1;
    g.dBSemelle = 3.0;
    g.dLSemelle = 2.0;
    g.dHauteurSemelle = 0.5;
    for (int i = 0; i < 2; ++i) {
        CFondationProf pile;
        pile.dB = 0.5;
        pile.dLongueur = 6.0;
        pile.dProfBase = 6.5;
        g.vPieux.push_back(pile);
        g.vPositions.emplace_back(i == 0 ? -1.0 : 1.0, 0.0);
        g.vAngleHorizontal.push_back(90.0);
        g.vAngle2.push_back(0.0);
    }
    g.nNbPieux = 2;
    CDialVue3DGroupe dialog(g, 10);
    dialog.resize(640, 520);
    dialog.show();
    QApplication::processEvents();
    View3DPicture* picture = dialog.Picture();
    ASSERT_NE(picture->context(), nullptr) << "no OpenGL context on this display";
    const QImage image = picture->grabFramebuffer();
    ASSERT_FALSE(image.isNull());
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, top);
    EXPECT_GT(bottom - top, 2 * image.height() / 5) << "drawn from " << top << " to " << bottom << " of " << image.height();
    if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
        image.save(QString::fromUtf8(out) + "/view3d-fresh.png");
    ResetView3DState();
}

// The loads of the case chosen read as they were typed and as the pages print them (« PZ = 3e+03 kN »
// for 3000 kN; three digits made 1234.5 kN read « 1230 kN »), and the label beside the choice says a
// case is shown, as it said « Aucun cas de charge » whatever was chosen.
TEST(View3DRender, TheCaseChosenIsNamedAndItsLoadsReadAsDigits)
{
    ResetView3DState();
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, QCoreApplication::applicationDirPath().toStdString());
    CGroupePieux g;
    g.nFormeSemelle = 1;
    g.dBSemelle = 3.0;
    g.dLSemelle = 3.0;
    g.dHauteurSemelle = 1.0;
    g.AddLoadCase(-1250, 0, 3000, 0.4, 123456, 0, 3, 0, 2.0, false);
    g.AddLoadCase(1234.5, -0.125, 2500000, -87.25, 0, 45678.9, 3, 0, 2.0, false);
    CDialVue3DGroupe dialog(g, 3);
    EXPECT_EQ(dialog.LoadCaseLabel()->text().toStdString(), "Aucun cas de charge");
    dialog.LoadCaseCombo()->setCurrentIndex(1);
    EXPECT_EQ(dialog.LoadCaseLabel()->text().toStdString(), "Cas de charge affiché");
    // In the order Fx, Mx, Fy, My, Fz, Mz, each as typed.
    const char* const expected[2][6] = {
        {"PX = -1250 kN", "MX = 0.4 kN.m", "PY = 0 kN", "MY = 123456 kN.m", "PZ = 3000 kN", "MZ = 0 kN.m"},
        {"PX = 1234.5 kN", "MX = -87.25 kN.m", "PY = -0.125 kN", "MY = 0 kN.m", "PZ = 2500000 kN", "MZ = 45678.9 kN.m"}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog.LoadText(i)->text().toStdString(), expected[0][i]) << i;
    dialog.LoadCaseCombo()->setCurrentIndex(2);
    EXPECT_EQ(dialog.LoadCaseLabel()->text().toStdString(), "Cas de charge affiché");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog.LoadText(i)->text().toStdString(), expected[1][i]) << i;
    if (const char* out = std::getenv("TARVANE_SCREENSHOTS"))
        dialog.grab().save(QString::fromUtf8(out) + "/view3d-case-shown.png");
    dialog.LoadCaseCombo()->setCurrentIndex(0);
    EXPECT_EQ(dialog.LoadCaseLabel()->text().toStdString(), "Aucun cas de charge");
    ResetView3DState();
}
