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

// The sketch of the modes with value columns and legends, kept as pictures when TARVANE_SKETCH_DIR
// names a folder (to look at the labels, the legends and the column texts in each language).
TEST(SketchOnQtImage, ModePictures)
{
    LoadTexts();
    const struct {
        int module, testKind, structure;
        const char* name;
    } modes[] = {{0, 0, 0, "footing-pressio"}, {1, 0, 3, "pile-pressio"},   {1, 0, 5, "pile-group"},
                 {1, 0, 4, "inclusion"},       {1, 1, 3, "pile-penetro"},   {1, 4, 3, "pile-cphi"},
                 {1, 0, 2, "columns"}};
    for (const auto& m : modes) {
        CProjet p;
        SetMode(p, m.module, m.testKind, m.structure);
        FillStructures(p);
        for (int kind = 0; kind < kSoundingKindCount; ++kind)
            AddSounding(p, kind, 15, 1.0);
        // Soil categories that change down the piles' soundings: runs of 1, 4 and 10 layers.
        for (int kind : {5, 6, 10}) {
            CValPressio& s = p.DonneesGenerales.GetSoundings(kind).back();
            for (std::size_t k = 0; k < s.vProfondeur.size(); ++k) {
                const double category = k < 1 ? 0 : k < 5 ? 3 : 1;
                (kind == 10 ? s.vValeur4 : kind == 6 ? s.vValeur2 : s.vValeur3)[k] = category;
            }
        }
        p.Fondation.nModeSaisieCharges = 1; // a resultant of 1000 kN over the footing
        p.Fondation.vCharge.assign(p.Fondation.vTorseurs.size(), 1000.0);
        p.Fondation.vInclinaison.assign(p.Fondation.vTorseurs.size(), 0.0);
        p.Fondation.vExcentriciteB.assign(p.Fondation.vTorseurs.size(), 0.0);
        p.Fondation.vExcentriciteL.assign(p.Fondation.vTorseurs.size(), 0.0);
        p.FondationProf.dChargeTassement = 1000;
        ScopedCurrentProject scope(p);
        const QImage image = platform::paintToImage(
            510, 620, [](platform::DeviceContext& dc) { g_DiagrammeValPressio.DrawSketch(dc, 5, 5, 500, 600); });
        EXPECT_TRUE(HasInk(image)) << m.name;
        if (const char* dir = std::getenv("TARVANE_SKETCH_DIR")) {
            image.save(QString::fromUtf8(dir) + "/" + m.name + ".png");
            // The title and legends at the top, enlarged.
            image.copy(0, 0, 510, 80).scaled(1530, 240).save(QString::fromUtf8(dir) + "/" + m.name + "-top.png");
        }
    }
}
