/*
 * Paints the shared demo page through Qt twice, into a half-scale image and into a one-page PDF,
 * with the same mapping set up by fitPage before each drawing. The image is saved as a PNG to look
 * at, then probed at chosen points whose page coordinates are halved into pixels. The PDF's
 * drawing is not compared: only its header and a minimum size are checked.
 */
#include "platform/gfx/tests/DemoPage.h"
#include "platform/qt/QtRender.h"
#include "platform/qt/tests/Pixels.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The page of 750 x 1060 units on the whole device, keeping its proportions.
void fitPage(DeviceContext& dc)
{
    dc.setMapMode(MapMode::Isotropic);
    dc.setWindowExtent(750, 1060);
    dc.setViewportExtent(dc.device().widthPixels, dc.device().heightPixels);
}

} // namespace

TEST(DemoPageQt, PaintsTheSameDrawingIntoAnImageAndAPdf)
{
    // Half scale: 375 x 530 pixels for 750 x 1060 units.
    const QImage image = paintToImage(375, 530, [](DeviceContext& dc) {
        fitPage(dc);
        demo::paintDemoPage(dc);
    });
    const QString png = QString::fromStdString(testing::TempDir()) + "demo_page.png";
    ASSERT_TRUE(image.save(png));
    std::cout << "demo page: " << png.toStdString() << "\n";

    // Picture probes aim at cell centres: the last cell, column 4 of row 2, is at 420 + 3 * 75 +
    // 37 = 682 and 675 + 75 + 37 = 787.
    struct Probe {
        const char* what;
        int x, y; // page units
        Colour expected;
    };
    const Probe probes[] = {
        {"verdict cell, away from its text", 610, 905, demo::kRed},
        {"disc centre", 460, 540, demo::kBlue},
        {"embankment section", 200, 260, demo::kGrey},
        {"page outside the frame", 5, 500, Colour::white()},
        {"picture, first cell (75 units a cell from (420, 675))", 457, 712, Colour::black()},
        {"picture, second cell", 532, 712, demo::kYellow},
        {"picture, last cell", 682, 787, Colour::white()},
        {"picture box above the fitted picture", 570, 660, Colour::white()},
        {"pie, inside its upper-right quarter", 265, 465, demo::kGreen},
        {"pie's circle, outside the quarter", 235, 495, Colour::white()},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixels::at(image, p.x / 2, p.y / 2), p.expected) << p.what;

    // The purge: both orange hatch lines and white gaps inside it.
    int orange = 0, white = 0;
    // Starting 2 pixels inside each edge keeps an outline out of the counts.
    for (int y = demo::kPurge.top / 2 + 2; y < demo::kPurge.bottom / 2 - 2; ++y)
        for (int x = demo::kPurge.left / 2 + 2; x < demo::kPurge.right / 2 - 2; ++x) {
            const Colour c = pixels::at(image, x, y);
            orange += c == demo::kOrange;
            white += c == Colour::white();
        }
    EXPECT_GT(orange, 100);
    // With one hatch line every 8 pixels, about 7 pixels are white for each orange one, so 4
    // leaves a margin while a solid fill fails.
    EXPECT_GT(white, 4 * orange);

    const QString pdf = QString::fromStdString(testing::TempDir()) + "demo_page.pdf";
    ASSERT_TRUE(paintToPdf(pdf, 1, [](DeviceContext& dc, int) {
        EXPECT_TRUE(dc.isPrinting());
        fitPage(dc);
        demo::paintDemoPage(dc);
    }));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 2000);
}
