#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>

#include "../SketchProjects.h"
#include "platform/qt/QtRender.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/drawing/SelectionCroquis.h"

using namespace sketchtest;

namespace {

// True when the image holds something besides the white background.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

// Every module x test kind x structure with filled data, once, on a Qt image.
TEST(SketchOnQtImage, SmokeMatrixFilled)
{
    LoadTexts();
    for (int module = 0; module < 2; ++module)
        for (int tk = 0; tk <= 6; ++tk)
            for (int fk = 0; fk <= 6; ++fk) {
                CProjet p;
                SetMode(p, module, tk, fk);
                FillStructures(p);
                for (int kind = 0; kind < kSoundingKindCount; ++kind)
                    AddSounding(p, kind, 15, -1.0);
                ScopedCurrentProject scope(p);
                const QImage image = platform::paintToImage(
                    510, 620, [](platform::DeviceContext& dc) { g_DiagrammeValPressio.DrawSketch(dc, 5, 5, 500, 600); });
                EXPECT_FALSE(image.isNull());
                EXPECT_TRUE(HasInk(image)) << module << " " << tk << " " << fk;
            }
}

// The pile group of the benchmark as a picture, kept when TARVANE_SKETCH_PNG names a file (to look at).
TEST(SketchOnQtImage, PileGroupPicture)
{
    LoadTexts();
    CProjet p;
    SetMode(p, 1, 0, 5);
    FillStructures(p, 30);
    AddSounding(p, 10, 20, -1.0);
    p.DonneesGenerales.GetSoundings(10)[0].vbAjoute[18] = true;
    ScopedCurrentProject scope(p);
    g_SelectionCroquis.m_kind = 1;
    g_SelectionCroquis.m_index = 3;
    const QImage image = platform::paintToImage(
        510, 620, [](platform::DeviceContext& dc) { g_DiagrammeValPressio.DrawSketch(dc, 5, 5, 500, 600); });
    g_SelectionCroquis = CSelectionCroquis{};
    EXPECT_TRUE(HasInk(image));
    if (const char* path = std::getenv("TARVANE_SKETCH_PNG"))
        image.save(QString::fromUtf8(path));
}
