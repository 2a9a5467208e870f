#include "platform/qt/QtImages.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/qt/QtRender.h"
#include "platform/qt/tests/Pixels.h"
#include "platform/qt/tests/SamePrints.h"

#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"

#include <QPdfWriter>
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QThreadPool>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

using namespace platform;

namespace {

QImage paint(int width, int height, const std::function<void(DeviceContext&)>& f) { return paintToImage(width, height, f); }

bool lit(const QImage& image, int x, int y) { return pixels::isInk(image, x, y); }

} // namespace

TEST(QtPainterDCText, CellHeightAndWidthMatchTheOriginalFaceMetrics)
{
    // Arial (and the metric-compatible Liberation Sans): ascent 1854, descent 434, average width
    // 904, "H" 1479 units of a 2048-unit em. A cell of 60 is an em of 60 * 2048 / 2288 = 53.71.
    TextMetrics m;
    Size hhh;
    TextMetrics narrow, natural;
    paint(10, 10, [&](DeviceContext& dc) {
        dc.selectFont(Font::make("Arial", 60));
        m = dc.textMetrics();
        hhh = dc.textExtent("HHH");
        dc.selectFont(Font::make("Arial", 14, 5));
        narrow = dc.textMetrics();
        dc.selectFont(Font::make("Arial", 14));
        natural = dc.textMetrics();
    });
    EXPECT_EQ(m.height, 60);
    EXPECT_NEAR(m.ascent, 60.0 * 1854 / 2288, 1.0);  // 48.6
    EXPECT_NEAR(m.descent, 60.0 * 434 / 2288, 1.0);  // 11.4
    EXPECT_NEAR(hhh.width, 3 * 1479 * 53.71 / 2048, 1.5); // 116.4
    EXPECT_EQ(hhh.height, 60);
    EXPECT_EQ(narrow.averageCharWidth, 5) << "a width of 5 narrows the face to 5 units a character";
    // 14 * 2048 / 2288 * 904 / 2048 = 5.53
    EXPECT_EQ(natural.averageCharWidth, 6);
}

TEST(QtPainterDCText, AlignmentRefersToTheTextCell)
{
    // "HHH" in a cell of 60 at (150, 150): the H stands on the baseline, which lies the ascent
    // (48.6) below the cell's top and the descent (11.4) above its bottom.
    struct Case {
        const char* why;
        unsigned align;
        double baseline;
    };
    const Case cases[] = {
        {"top", TextAlign::Top, 150 + 48.6},
        {"baseline", TextAlign::Baseline, 150},
        {"bottom", TextAlign::Bottom, 150 - 11.4},
    };
    for (const Case& c : cases) {
        for (unsigned horizontal : {TextAlign::Left, TextAlign::Centre, TextAlign::Right}) {
            const QImage image = paint(300, 300, [&](DeviceContext& dc) {
                dc.selectFont(Font::make("Arial", 60));
                dc.setTextAlign(c.align | horizontal);
                dc.textOut(150, 150, "HHH");
            });
            const QRect ink = pixels::inkBox(image);
            ASSERT_FALSE(ink.isEmpty()) << c.why;
            EXPECT_NEAR(ink.bottom() + 1, c.baseline, 1.5) << c.why << " " << horizontal;
            if (horizontal == TextAlign::Left) {
                EXPECT_GE(ink.left(), 150) << c.why;
                EXPECT_LE(ink.left(), 158) << c.why << ": only the side bearing before the H";
            } else if (horizontal == TextAlign::Right) {
                EXPECT_LE(ink.right() + 1, 150) << c.why;
                EXPECT_GE(ink.right() + 1, 142) << c.why;
            } else {
                EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, 150, 1.5) << c.why;
            }
        }
    }
}

TEST(QtPainterDCText, TurnedTextAlignsInItsOwnFrame)
{
    // "HHHH" in a cell of 40 (about 104 long) at (200, 200).
    struct Case {
        const char* why;
        int escapement;
        unsigned align;
        QRect within; // where all the ink must lie
        QPoint far;   // a corner of the ink box that must come near this point's side
    };
    const Case cases[] = {
        {"reading upward: cell to the right, text up from the point", 900, TextAlign::Top, QRect(199, 90, 42, 112), {}},
        {"reading upward, bottom: cell to the left", 900, TextAlign::Bottom, QRect(159, 90, 42, 112), {}},
        {"reading downward: cell to the left, text down from the point", 2700, TextAlign::Top, QRect(159, 199, 42, 112), {}},
        {"upside down: text to the left, cell above", 1800, TextAlign::Top, QRect(90, 159, 112, 42), {}},
        {"reading upward, centred on the point", 900, TextAlign::Centre | TextAlign::Top, QRect(199, 140, 42, 120), {}},
    };
    for (const Case& c : cases) {
        const QImage image = paint(400, 400, [&](DeviceContext& dc) {
            dc.selectFont(Font::make("Arial", 40, 0, c.escapement));
            dc.setTextAlign(c.align);
            dc.textOut(200, 200, "HHHH");
        });
        const QRect ink = pixels::inkBox(image);
        ASSERT_FALSE(ink.isEmpty()) << c.why;
        EXPECT_TRUE(c.within.contains(ink)) << c.why << ": ink at " << ink.x() << "," << ink.y() << " " << ink.width()
                                            << "x" << ink.height();
        EXPECT_GT(std::max(ink.width(), ink.height()), 90) << c.why << ": the text's length lies along its direction";
    }
}

TEST(QtPainterDCPens, DashPatternsFollowThePenAndTheMapping)
{
    struct Case {
        const char* why;
        Pen pen;
        int scale;      // device pixels a logical unit
        int on, off;    // expected pattern, device pixels
        BackgroundMode mode;
        Colour gap;     // expected colour in the gaps
    };
    const Colour red = Colour::rgb(255, 0, 0);
    const Case cases[] = {
        {"user dashes 4 on 4 off", Pen::userDashes(1, Colour::black(), {4, 4}), 1, 4, 4, BackgroundMode::Opaque, Colour::white()},
        {"user dashes grow with the mapping", Pen::userDashes(1, Colour::black(), {4, 4}), 2, 8, 8, BackgroundMode::Opaque, Colour::white()},
        {"dotted user pen 2 on 2 off", Pen::userDashes(1, Colour::black(), {2, 2}), 1, 2, 2, BackgroundMode::Transparent, Colour::white()},
        {"cosmetic dash: 18 on 6 off, gaps in the background colour", Pen::styled(PenStyle::Dash, 1, Colour::black()), 1, 18, 6, BackgroundMode::Opaque, red},
        {"cosmetic dot, transparent gaps", Pen::styled(PenStyle::Dot, 0, Colour::black()), 1, 3, 3, BackgroundMode::Transparent, Colour::white()},
    };
    for (const Case& c : cases) {
        const QImage image = paint(220, 40, [&](DeviceContext& dc) {
            dc.setMapMode(MapMode::Anisotropic);
            dc.setWindowExtent(1, 1);
            dc.setViewportExtent(c.scale, c.scale);
            dc.setBackgroundColour(red);
            dc.setBackgroundMode(c.mode);
            dc.selectPen(c.pen);
            dc.moveTo(10 / c.scale, 20 / c.scale);
            dc.lineTo(200 / c.scale, 20 / c.scale);
        });
        const int period = c.on + c.off;
        int mismatches = 0;
        for (int x = 10; x < 10 + 5 * period; ++x) {
            const bool expectOn = (x - 10) % period < c.on;
            const Colour seen = pixels::at(image, x, 20);
            if (expectOn ? seen != Colour::black() : seen != c.gap) ++mismatches;
        }
        EXPECT_EQ(mismatches, 0) << c.why;
    }
}

TEST(QtPainterDCPens, WidthsScaleWithTheMappingButNeverVanish)
{
    // A 2-unit pen at 3 pixels a unit is 6 pixels thick; a 1-unit pen at a quarter pixel a unit
    // still shows one pixel.
    struct Case {
        int width;
        int viewport; // for a window of 100
        int expectedThickness;
    };
    for (const Case& c : {Case{2, 300, 6}, Case{1, 25, 1}, Case{0, 300, 1}}) {
        const QImage image = paint(100, 100, [&](DeviceContext& dc) {
            dc.setMapMode(MapMode::Anisotropic);
            dc.setWindowExtent(100, 100);
            dc.setViewportExtent(c.viewport, c.viewport);
            dc.selectPen(Pen::solid(c.width, Colour::black()));
            const double unit = 100.0 / c.viewport;
            dc.moveTo(int(5 * unit), int(50 * unit));
            dc.lineTo(int(90 * unit), int(50 * unit));
        });
        int thickness = 0;
        for (int y = 0; y < 100; ++y) thickness += lit(image, 40, y);
        EXPECT_EQ(thickness, c.expectedThickness) << "width " << c.width << " viewport " << c.viewport;
    }
}

TEST(QtPainterDCBrushes, HatchLinesRunTheWayTheirStyleSays)
{
    struct Case {
        HatchStyle hatch;
        int dx, dy; // the next pixel along a line
    };
    const Case cases[] = {
        {HatchStyle::BackwardDiagonal, 1, -1}, // rising to the right: ///
        {HatchStyle::ForwardDiagonal, 1, 1},   // falling to the right
        {HatchStyle::Horizontal, 1, 0},
        {HatchStyle::Vertical, 0, 1},
    };
    for (const Case& c : cases) {
        const QImage image = paint(80, 80, [&](DeviceContext& dc) {
            dc.setBackgroundMode(BackgroundMode::Transparent);
            dc.fillRect({0, 0, 80, 80}, Brush::hatched(c.hatch, Colour::black()));
        });
        int litCount = 0, along = 0, across = 0;
        for (int y = 20; y < 60; ++y)
            for (int x = 20; x < 60; ++x) {
                if (!lit(image, x, y)) continue;
                ++litCount;
                along += lit(image, x + c.dx, y + c.dy);
                across += lit(image, x - c.dy, y + c.dx); // the neighbour across the line
            }
        // One line every 8 pixels: an eighth of the pixels lit, each followed by the next.
        EXPECT_NEAR(litCount, 40 * 40 / 8, 40) << static_cast<int>(c.hatch);
        EXPECT_EQ(along, litCount) << static_cast<int>(c.hatch);
        EXPECT_EQ(across, 0) << static_cast<int>(c.hatch);
    }
    // The two diagonals are not each other.
    const QImage backward = paint(40, 40, [](DeviceContext& dc) {
        dc.fillRect({0, 0, 40, 40}, Brush::hatched(HatchStyle::BackwardDiagonal, Colour::black()));
    });
    const QImage forward = paint(40, 40, [](DeviceContext& dc) {
        dc.fillRect({0, 0, 40, 40}, Brush::hatched(HatchStyle::ForwardDiagonal, Colour::black()));
    });
    int backwardFalling = 0, forwardRising = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) {
            backwardFalling += lit(backward, x, y) && lit(backward, x + 1, y + 1);
            forwardRising += lit(forward, x, y) && lit(forward, x + 1, y - 1);
        }
    EXPECT_EQ(backwardFalling, 0);
    EXPECT_EQ(forwardRising, 0);
}

TEST(QtPainterDCBrushes, HatchGapsTakeTheBackgroundOnlyWhenOpaque)
{
    const Colour yellow = Colour::rgb(255, 255, 0);
    const Colour translucent = Colour::argb(0, 255, 255, 255);
    struct Case {
        const char* why;
        BackgroundMode mode;
        Brush brush;
        Colour gap;
    };
    const Case cases[] = {
        {"opaque: background colour", BackgroundMode::Opaque, Brush::hatched(HatchStyle::Cross, Colour::black()), yellow},
        {"transparent: untouched", BackgroundMode::Transparent, Brush::hatched(HatchStyle::Cross, Colour::black()), Colour::white()},
        {"own background, transparent white", BackgroundMode::Opaque,
         Brush::hatched(HatchStyle::Cross, Colour::black(), translucent), Colour::white()},
    };
    for (const Case& c : cases) {
        const QImage image = paint(40, 40, [&](DeviceContext& dc) {
            dc.setBackgroundColour(yellow);
            dc.setBackgroundMode(c.mode);
            dc.selectBrush(c.brush);
            dc.selectPen(Pen::null());
            dc.rectangle(0, 0, 40, 40);
        });
        // Lines every 8 pixels from the origin: (4, 4) lies in a gap.
        EXPECT_EQ(pixels::at(image, 4, 4), c.gap) << c.why;
        EXPECT_EQ(pixels::at(image, 8, 4), Colour::black()) << c.why;
    }
}

TEST(QtPainterDCShapes, ArcsRunCounterClockwiseAsSeenOnTheOutput)
{
    // A circle of radius 50 around (100, 100), from the ray to the east to the ray to the north:
    // the upper-right quarter, whichever way the logical y axis points.
    struct Case {
        const char* why;
        bool yUp;
    };
    for (const Case& c : {Case{"y down", false}, Case{"y up", true}}) {
        const QImage image = paint(200, 200, [&](DeviceContext& dc) {
            int north = 50;
            if (c.yUp) {
                // Logical (x, y) shows at (x, 200 - y).
                dc.setMapMode(MapMode::Anisotropic);
                dc.setWindowExtent(200, 200);
                dc.setViewportExtent(200, -200);
                dc.setViewportOrigin(0, 200);
                north = 150;
            }
            dc.selectPen(Pen::solid(3, Colour::black()));
            dc.arc(Rect{50, 50, 150, 150}, {150, 100}, {100, north});
        });
        auto near = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (lit(image, x + dx, y + dy)) return true;
            return false;
        };
        // Points of the circle at 45 degrees in each quarter: 100 +- 35.
        EXPECT_TRUE(near(135, 65)) << c.why << ": upper right";
        EXPECT_FALSE(near(65, 65)) << c.why << ": upper left";
        EXPECT_FALSE(near(65, 135)) << c.why << ": lower left";
        EXPECT_FALSE(near(135, 135)) << c.why << ": lower right";
    }
}

TEST(QtPainterDCShapes, ArcEndsLieOnTheRaysOfAnEllipse)
{
    // Ellipse 200 x 100 around (100, 50); the ray through (200, 0) rises at atan(50/100) =
    // 26.6 degrees and meets the ellipse where tan t = 2 * 0.5: t = 45 degrees, at
    // (100 + 70.7, 50 - 35.4) = (170.7, 14.6). The arc runs from there to the top (100, 0).
    const QImage image = paint(220, 120, [](DeviceContext& dc) {
        dc.selectPen(Pen::solid(1, Colour::black()));
        dc.arc(Rect{0, 0, 201, 101}, {200, 0}, {100, 0});
    });
    auto near = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (lit(image, x + dx, y + dy)) return true;
        return false;
    };
    EXPECT_TRUE(near(165, 12)) << "just inside the start";
    EXPECT_TRUE(near(130, 3)) << "between the ends";
    // The point at the parameter 26.6 degrees (where an arc misread as parametric would start):
    // (100 + 89.4, 50 - 22.4).
    EXPECT_FALSE(near(189, 28));
    EXPECT_FALSE(near(70, 3)) << "past the end";
}

TEST(QtPainterDCShapes, PieIsFilledBetweenItsRadii)
{
    const QImage image = paint(200, 200, [](DeviceContext& dc) {
        dc.selectBrush(Brush::black());
        dc.pie(Rect{50, 50, 150, 150}, {150, 100}, {100, 50});
    });
    EXPECT_TRUE(lit(image, 120, 80)) << "inside the upper-right quarter";
    EXPECT_FALSE(lit(image, 80, 80));
    EXPECT_FALSE(lit(image, 120, 120));
    EXPECT_FALSE(lit(image, 80, 120));
}

TEST(QtPainterDCShapes, RectanglesCoverUpToTheirFarEdges)
{
    // Rectangle(10, 10, 20, 20) covers pixels 10 to 19, its outline included.
    const QImage image = paint(40, 40, [](DeviceContext& dc) {
        dc.selectBrush(Brush::solid(Colour::rgb(0, 0, 255)));
        dc.rectangle(10, 10, 20, 20);
    });
    EXPECT_EQ(pixels::at(image, 10, 15), Colour::black());
    EXPECT_EQ(pixels::at(image, 19, 15), Colour::black());
    EXPECT_EQ(pixels::at(image, 20, 15), Colour::white());
    EXPECT_EQ(pixels::at(image, 15, 19), Colour::black());
    EXPECT_EQ(pixels::at(image, 15, 20), Colour::white());
    EXPECT_EQ(pixels::at(image, 15, 15), Colour::rgb(0, 0, 255));
}

TEST(QtPainterDCMapping, FixedAndScalableModesPlaceShapesOnTheDevice)
{
    // 96 dpi images. Each case fills the logical square (0, 0)-(s, s) in black and expects it
    // on the device rectangle given.
    struct Case {
        const char* why;
        std::function<void(DeviceContext&)> setUp;
        int side;
        QRect device;
    };
    const Case cases[] = {
        {"0.1 mm, y up from the top-left corner: 254 units are 96 pixels",
         [](DeviceContext& dc) { dc.setMapMode(MapMode::LoMetric); }, -254, QRect(0, 0, 96, 96)},
        {"twips", [](DeviceContext& dc) { dc.setMapMode(MapMode::Twips); }, -720, QRect(0, 0, 48, 48)},
        {"anisotropic 100 x 100 onto 300 x 150 from (10, 20)",
         [](DeviceContext& dc) {
             dc.setMapMode(MapMode::Anisotropic);
             dc.setWindowExtent(100, 100);
             dc.setViewportExtent(300, 150);
             dc.setViewportOrigin(10, 20);
         },
         100, QRect(10, 20, 300, 150)},
        {"isotropic keeps the smaller scale",
         [](DeviceContext& dc) {
             dc.setMapMode(MapMode::Isotropic);
             dc.setWindowExtent(100, 100);
             dc.setViewportExtent(300, 150);
             dc.setViewportOrigin(10, 20);
         },
         100, QRect(10, 20, 150, 150)},
        {"window origin shifts the page",
         [](DeviceContext& dc) { dc.setWindowOrigin(-30, -40); }, 50, QRect(30, 40, 50, 50)},
    };
    for (const Case& c : cases) {
        const QImage image = paint(320, 200, [&](DeviceContext& dc) {
            c.setUp(dc);
            dc.fillRect(Rect{0, 0, std::abs(c.side), c.side}, Brush::black());
        });
        EXPECT_EQ(pixels::inkBox(image), c.device) << c.why;
    }
}

TEST(QtPainterDCMapping, ClipStaysWhereItWasSet)
{
    const QImage image = paint(100, 100, [](DeviceContext& dc) {
        dc.setWindowOrigin(0, 100);
        dc.intersectClipRect({10, 110, 30, 130}); // device (10, 10)-(30, 30)
        dc.setWindowOrigin(0, 0);
        dc.fillRect({0, 0, 100, 100}, Brush::black());
        dc.removeClip();
        dc.fillRect({50, 50, 60, 60}, Brush::black());
    });
    EXPECT_TRUE(lit(image, 15, 15));
    EXPECT_FALSE(lit(image, 35, 15));
    EXPECT_TRUE(lit(image, 55, 55)) << "after the clip is removed";
}

TEST(QtPainterDCText, DrawTextClipsToItsRectangleUnlessTold)
{
    for (bool noClip : {false, true}) {
        const QImage image = paint(300, 60, [&](DeviceContext& dc) {
            dc.selectFont(Font::make("Arial", 20));
            dc.drawText("WWWWWWWWWW", Rect{10, 10, 60, 40}, noClip ? TextFormat::NoClip : 0u);
        });
        const QRect ink = pixels::inkBox(image);
        if (noClip)
            EXPECT_GT(ink.right(), 100);
        else
            EXPECT_LT(ink.right(), 60);
    }
}

TEST(QtPainterDCText, SymbolTextShowsTheGreekLetters)
{
    // "a" in the Symbol face and "α" in the face that stands for it look the same, and not
    // like "a".
    auto draw = [](const char* face, const char* text) {
        return paint(120, 120, [&](DeviceContext& dc) {
            dc.selectFont(Font::make(face, 80));
            dc.textOut(20, 10, text);
        });
    };
    const QImage symbolA = draw("Symbol", "a");
    const QImage alpha = draw("Times New Roman", "α");
    const QImage latinA = draw("Times New Roman", "a");
    EXPECT_FALSE(pixels::inkBox(symbolA).isEmpty());
    EXPECT_EQ(symbolA, alpha);
    EXPECT_NE(symbolA, latinA);
    const QImage infinity = draw("Symbol", "\xA5");
    EXPECT_EQ(infinity, draw("Times New Roman", "∞"));
}

TEST(QtPainterDCText, TextKeepsItsLogicalSizeOnEveryDevice)
{
    // The same line measured on a 96 dpi image and on a 1200 dpi PDF page, both mapped to a
    // 750-unit page width: the logical widths agree within a unit or two.
    auto measure = [](DeviceContext& dc) {
        dc.setMapMode(MapMode::Isotropic);
        dc.setWindowExtent(750, 1060);
        dc.setViewportExtent(dc.device().widthPixels, dc.device().heightPixels);
        dc.selectFont(Font::make("Arial", 14, 5));
        return dc.textExtent("Résultats raideurs du radier selon Terzaghi").width;
    };
    int onImage = 0, onPdf = 0;
    paint(750, 1060, [&](DeviceContext& dc) { onImage = measure(dc); });
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    ASSERT_TRUE(paintPages(writer, 1, [&](DeviceContext& dc, int) { onPdf = measure(dc); }));
    EXPECT_GT(onImage, 150);
    EXPECT_NEAR(onPdf, onImage, 3);
    EXPECT_GT(buffer.size(), 0);
}

TEST(QtPainterDCImages, PicturesLoadThroughQtAndFillPatterns)
{
    installQtImageDecoder();
    QImage source(2, 2, QImage::Format_ARGB32);
    source.setPixelColor(0, 0, Qt::red);
    source.setPixelColor(1, 0, Qt::blue);
    source.setPixelColor(0, 1, Qt::blue);
    source.setPixelColor(1, 1, Qt::red);
    const std::string path = testing::TempDir() + "gfx_qt_picture.png";
    ASSERT_TRUE(source.save(QString::fromStdString(path)));
    const auto image = Image::load(path);
    Image::setDecoder(nullptr);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixel(1, 0), Colour::rgb(0, 0, 255));

    const auto pattern = std::make_shared<Image>(*image);
    const QImage out = paint(40, 40, [&](DeviceContext& dc) {
        dc.drawImage(*image, Rect{0, 0, 20, 20}); // blown up: sharp 10-pixel cells
        dc.fillRect({20, 20, 40, 40}, Brush::withPattern(pattern));
    });
    EXPECT_EQ(pixels::at(out, 5, 5), Colour::rgb(255, 0, 0));
    EXPECT_EQ(pixels::at(out, 15, 5), Colour::rgb(0, 0, 255));
    EXPECT_EQ(pixels::at(out, 9, 5), Colour::rgb(255, 0, 0));
    // The pattern repeats from the device origin: pixel (x, y) takes pattern (x % 2, y % 2).
    EXPECT_EQ(pixels::at(out, 20, 20), Colour::rgb(255, 0, 0));
    EXPECT_EQ(pixels::at(out, 21, 20), Colour::rgb(0, 0, 255));
    EXPECT_EQ(pixels::at(out, 21, 21), Colour::rgb(255, 0, 0));
}

// Qt decodes a bitmap, a JPEG or a GIF cut before its end as far as it goes and leaves the rest black or
// grey: a logo copied in part printed as a block. Cut, it is no picture; whole, the same file is one.
TEST(QtPainterDCImages, APictureCutBeforeItsEndIsNoPicture)
{
    installQtImageDecoder();
    QImage source(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(255, 4 * x, 6 * y));
    const auto encoded = [&](const char* format) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(source.save(&buffer, format)) << format;
        return std::string(data.constData(), static_cast<std::size_t>(data.size()));
    };
    // A GIF of the same size, one colour per column (Qt writes no GIF): 8-bit codes with a clear code
    // before each 254th, so that every code keeps 9 bits.
    std::string gif = std::string("GIF89a") + std::string("\x3c\x00\x28\x00\xf7\x00\x00", 7);
    for (int i = 0; i < 256; ++i)
        gif += {static_cast<char>(i), static_cast<char>(255 - i), '\x80'};
    gif += std::string("\x2c\x00\x00\x00\x00\x3c\x00\x28\x00\x00\x08", 11);
    {
        std::vector<int> codes = {256};
        for (int k = 0; k < 60 * 40; ++k) {
            codes.push_back(k % 60);
            if (k % 254 == 253)
                codes.push_back(256);
        }
        codes.push_back(257);
        std::string data;
        unsigned bits = 0, count = 0;
        for (const int code : codes) {
            bits |= static_cast<unsigned>(code) << count;
            for (count += 9; count >= 8; count -= 8, bits >>= 8)
                data += static_cast<char>(bits & 0xFF);
        }
        if (count > 0)
            data += static_cast<char>(bits & 0xFF);
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::string block = data.substr(at, 255);
            gif += static_cast<char>(block.size()) + block;
        }
        gif += std::string("\0;", 2);
    }
    const std::pair<const char*, std::string> files[] = {{"BMP", encoded("BMP")}, {"JPEG", encoded("JPG")}, {"GIF", gif}};
    for (const auto& [format, bytes] : files) {
        const std::optional<Image> whole = Image::decode(bytes);
        ASSERT_TRUE(whole.has_value()) << format;
        EXPECT_EQ(whole->width(), 60) << format;
        for (const double kept : {0.99, 0.5})
            EXPECT_FALSE(Image::decode(bytes.substr(0, static_cast<std::size_t>(kept * bytes.size()))).has_value())
                << format << " cut to " << kept;
    }
    Image::setDecoder(nullptr);
}

namespace {

class SketchWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QtPainterDC dc(painter);
        dc.fillSolidRect({0, 0, width(), height()}, Colour::white());
        dc.selectBrush(Brush::solid(Colour::rgb(80, 80, 250)));
        dc.ellipse(20, 20, 80, 80);
    }
};

} // namespace

TEST(QtPainterDCWidget, PaintsInAPaintEvent)
{
    SketchWidget widget;
    widget.resize(100, 100);
    const QImage image = widget.grab().toImage();
    EXPECT_EQ(pixels::at(image, 50, 50), Colour::rgb(80, 80, 250));
    EXPECT_EQ(pixels::at(image, 5, 5), Colour::white());
}

TEST(QtPainterDCWidget, KeepsTheCallersTransformAndClip)
{
    // A view that scrolls its painter by (10, 20) and paints only a 30 x 30 region.
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10, 20);
    painter.setClipRect(0, 0, 30, 30);
    {
        QtPainterDC dc(painter);
        dc.fillRect({0, 0, 100, 100}, Brush::black());
        dc.intersectClipRect({0, 0, 20, 100});
        dc.fillRect({0, 0, 100, 100}, Brush::solid(Colour::rgb(0, 0, 255)));
    }
    EXPECT_TRUE(painter.hasClipping()) << "the caller's clip is back";
    painter.end();
    EXPECT_EQ(pixels::inkBox(image), QRect(10, 20, 30, 30));
    EXPECT_EQ(pixels::at(image, 15, 25), Colour::rgb(0, 0, 255));
    EXPECT_EQ(pixels::at(image, 35, 25), Colour::black()) << "outside the device context's own clip";
}

TEST(QtRender, PdfToAnUnwritablePlaceFailsCleanly)
{
    const QString path = QString::fromStdString(testing::TempDir()) + "no_such_folder/page.pdf";
    EXPECT_FALSE(paintToPdf(path, 1, [](DeviceContext& dc, int) { dc.rectangle(0, 0, 10, 10); }));
    EXPECT_FALSE(QFile::exists(path));
}

// Widths are kept per font: a text measured again after another font gives its first width, and an
// upright text leaves the painter where it was (a shape drawn after it lands in its place).
TEST(QtPainterDCText, WidthsAreKeptPerFontAndATextLeavesThePainterInPlace)
{
    int first = 0, other = 0, again = 0;
    const QImage image = paint(200, 100, [&](DeviceContext& dc) {
        dc.selectFont(Font::make("Arial", 20));
        first = dc.textExtent("12.345").width;
        dc.textOut(50, 20, "12.345");
        dc.selectFont(Font::make("Arial", 40));
        other = dc.textExtent("12.345").width;
        dc.textOut(50, 20, "12.345");
        dc.selectFont(Font::make("Arial", 20));
        again = dc.textExtent("12.345").width;
        dc.fillRect({0, 0, 10, 10}, Brush::black());
    });
    EXPECT_GT(other, first);
    EXPECT_EQ(again, first);
    EXPECT_EQ(pixels::inkBox(image).topLeft(), QPoint(0, 0));
    EXPECT_EQ(pixels::at(image, 5, 5), Colour::black());
}

// A figure of many long lines painted on one thread of Qt's pool gives the same image as on the
// calling thread, pixel for pixel, and so does a call made from a thread of the pool itself.
TEST(QtRender, AnImagePaintedOnOneThreadIsTheSame)
{
    const auto figure = [](DeviceContext& dc) {
        dc.selectFont(Font::make("Arial", 14));
        for (int k = 0; k < 3000; ++k) {
            dc.moveTo(5 + (k * 7) % 390, 5 + (k * 13) % 290);
            dc.lineTo(5 + (k * 11) % 390, 5 + (k * 17) % 290);
        }
        dc.textOut(20, 20, "Tassement 1.234 cm");
    };
    const QImage expected = paintToImage(400, 300, figure);
    EXPECT_EQ(paintToImageOnOneThread(400, 300, figure), expected);
    QImage fromThePool;
    QThreadPool::globalInstance()->start([&] { fromThePool = paintToImageOnOneThread(400, 300, figure); });
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(fromThePool, expected);
}

// A paint that says something (a page's text the language file lacks is said at its first lookup) said
// it on the pool's thread, through the program's message boxes: a box opened off the window thread while
// that thread waited for the image, the viewer frozen. What it says is said on the calling thread, once,
// after the image is made; the image is the same.
TEST(QtRender, WhatAPaintOnOneThreadSaysIsSaidOnTheCallingThread)
{
    struct Said : UserMessages {
        std::vector<std::pair<std::string, QThread*>> shown;
        MessageAnswer Show(const UserMessage& message) override
        {
            shown.emplace_back(message.text, QThread::currentThread());
            return DefaultAnswer(message);
        }
    };
    Said said;
    const ScopedUserMessages use(said);
    const auto figure = [](DeviceContext& dc) {
        dc.fillRect({10, 10, 60, 40}, Brush::black());
        ShowMessage("Il manque 1 texte(s)", MessageIcon::Warning);
    };
    const QImage expected = paintToImage(100, 80, figure);
    ASSERT_EQ(said.shown.size(), 1u);
    said.shown.clear();
    EXPECT_EQ(paintToImageOnOneThread(100, 80, figure), expected);
    ASSERT_EQ(said.shown.size(), 1u);
    EXPECT_EQ(said.shown[0].first, "Il manque 1 texte(s)");
    EXPECT_EQ(said.shown[0].second, QThread::currentThread());
}

namespace {

// pdftotext's reading of a PDF: the words of each page with their boxes in points.
struct PdfWord {
    int page = 0;
    double xMin = 0, xMax = 0;
    std::string text;
};

std::vector<PdfWord> pdfWords(const QByteArray& pdf)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "pdf_words";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "document.pdf", html = folder / "words.html";
    {
        QFile out(QString::fromStdString(file.string()));
        if (!out.open(QIODevice::WriteOnly)) return {};
        out.write(pdf);
    }
    ProcessRequest request;
    request.program = "/usr/bin/pdftotext";
    request.arguments = {"-bbox", file.string(), html.string()};
    CurrentProcessRunner().Run(request, std::chrono::seconds(60));
    QFile in(QString::fromStdString(html.string()));
    if (!in.open(QIODevice::ReadOnly)) return {};
    std::vector<PdfWord> words;
    int page = 0;
    const QRegularExpression word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">(.*)</word>)re");
    for (const QString& line : QString::fromUtf8(in.readAll()).split('\n')) {
        if (line.contains("<page ")) ++page;
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch()) words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toStdString()});
    }
    return words;
}

QByteArray printed(int pages, const std::function<void(DeviceContext&, int)>& paint)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        EXPECT_TRUE(paintPages(writer, pages, paint));
    }
    return buffer.data();
}

} // namespace

// Printed texts stay text, and stand where they are aligned: a text left-aligned at x starts at x,
// one right-aligned ends there, one centred is centred on it; the same texts come back on a
// second page at other places. An underlined text, which always goes through the painter's own
// text drawing, has its glyphs at the very same places as the text drawn again from its glyphs.
TEST(QtPainterDCText, PrintedTextsReadBackAsTextWhereTheyAreAligned)
{
    struct Case {
        unsigned align;
        const char* face;
        const char* text;
        const char* reads; // as pdftotext reads it
    };
    const Case cases[] = {
        {TextAlign::Left, "Arial", "Résultats", "Résultats"},
        {TextAlign::Right, "Arial", "1.234e+03", "1.234e+03"},
        {TextAlign::Centre, "Times New Roman", "-0.278", "-0.278"},
        {TextAlign::Left, "Symbol", "a", "α"},
        {TextAlign::Centre, "Arial", "Tassement", "Tassement"},
        {TextAlign::Centre, "Arial", "1.829e+05", "1.829e+05"},
        {TextAlign::Centre, "Times New Roman", "2.85", "2.85"},
        {TextAlign::Centre, "Arial", "kPa", "kPa"},
    };
    constexpr int count = static_cast<int>(std::size(cases));
    constexpr double point = 72.0 / 600; // the page's units are the device's 600 dpi pixels
    const QByteArray pdf = printed(2, [&](DeviceContext& dc, int page) {
        // A scale that puts the texts off the device's pixel grid.
        dc.setMapMode(MapMode::Anisotropic);
        dc.setWindowExtent(1000, 1000);
        dc.setViewportExtent(1237, 1237);
        for (int i = 0; i < count; ++i)
            for (bool underline : {false, true}) {
                dc.selectFont(Font::make(cases[i].face, 80, 0, 0, 400, false, underline));
                dc.setTextAlign(cases[i].align);
                dc.textOut(1617 + 300 * page, 300 + 250 * i + (underline ? 120 : 0), cases[i].text);
            }
    });
    const std::vector<PdfWord> words = pdfWords(pdf);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(4 * count));
    for (int page = 1; page <= 2; ++page)
        for (int i = 0; i < count; ++i) {
            const PdfWord& w = words[static_cast<std::size_t>((page - 1) * 2 * count + 2 * i)];
            const PdfWord& underlined = words[static_cast<std::size_t>((page - 1) * 2 * count + 2 * i + 1)];
            const double x = (1617 + 300 * (page - 1)) * 1.237 * point;
            const Case& c = cases[i];
            EXPECT_EQ(w.page, page);
            EXPECT_EQ(w.text, c.reads) << "page " << page;
            const double at = c.align == TextAlign::Left ? w.xMin : c.align == TextAlign::Right ? w.xMax : (w.xMin + w.xMax) / 2;
            EXPECT_NEAR(at, x, 0.05) << c.text << " on page " << page;
            EXPECT_EQ(underlined.text, c.reads);
            EXPECT_NEAR(underlined.xMin, w.xMin, 1e-5) << c.text << " underlined, on page " << page;
            EXPECT_NEAR(underlined.xMax, w.xMax, 1e-5) << c.text << " underlined, on page " << page;
        }
}

// A page of a long sheet is the whole sheet drawn beneath the page's clip: each printed page
// carries only its own part, so the document grows with its pages, not with their square.
TEST(QtRender, EachPrintedPageCarriesOnlyWhatItShows)
{
    constexpr int kPageHeight = 1000, kLines = 40; // lines from 100 to 880 units down each page
    const auto sheetPage = [&](DeviceContext& dc, int page) {
        dc.setWindowOrigin(0, page * kPageHeight);
        dc.intersectClipRect({0, page * kPageHeight, 4000, (page + 1) * kPageHeight});
        dc.selectFont(Font::make("Arial", 20));
        for (int p = 0; p < 24; ++p)
            for (int line = 0; line < kLines; ++line) {
                const int y = p * kPageHeight + 100 + line * 20;
                dc.textOut(100, y, "page " + std::to_string(p + 1) + " ligne " + std::to_string(line) + " 1.2345e+02 0.278");
                dc.moveTo(50, y);
                dc.lineTo(3000, y);
            }
    };
    const QByteArray one = printed(1, sheetPage);
    const QByteArray all = printed(24, sheetPage);
    EXPECT_LT(all.size(), 3 * 24 * one.size());

    const std::vector<PdfWord> words = pdfWords(all);
    std::vector<int> markers(25, 0);
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].text == "page") {
            EXPECT_EQ(words[i + 1].text, std::to_string(words[i].page));
            ++markers[static_cast<std::size_t>(words[i].page)];
        }
    for (int page = 1; page <= 24; ++page) EXPECT_EQ(markers[static_cast<std::size_t>(page)], kLines) << "page " << page;
}

// Qt's PDF writer wrote a document's fonts in the order of a table hashed with the process's random
// seed, so that one project printed twice, by two runs of the program, gave two files that differed
// beyond their date. Each print here starts under a new random seed, as a new process would: the
// files are the same bytes once the date is set aside.
TEST(QtRender, IdenticalPrintsGiveIdenticalFilesWhateverTheHashSeed)
{
    const auto fourFonts = [](DeviceContext& dc, int page) {
        const struct {
            const char* face;
            int weight;
        } fonts[] = {{"Arial", 400}, {"Arial", 700}, {"Times New Roman", 400}, {"Times New Roman", 700}, {"Courier New", 400}};
        int y = 100;
        for (const auto& f : fonts) {
            dc.selectFont(Font::make(f.face, 30, 0, 0, f.weight));
            dc.textOut(100, y += 60, std::string(f.face) + " page " + std::to_string(page + 1) + " 12.5 kPa");
        }
    };
    const auto print = [&] { return printed(2, fourFonts); };
    EXPECT_TRUE(platform::test::PrintsAlikeWhateverTheHashSeed(print, 9));
}

// Nothing that reaches into the clip is left out: a thick line beside it, the overhang of a
// slanted letter, an opaque text cell, a turned text and a picture, each standing just outside
// the clip, show inside it exactly as in the drawing without the clip.
TEST(QtPainterDCMapping, WhatReachesIntoTheClipIsDrawnAsWithoutIt)
{
    const Rect clip{100, 100, 300, 220};
    const auto drawing = [](DeviceContext& dc) {
        dc.selectPen(Pen::geometricSolid(24, Colour::black(), LineCap::Flat, LineJoin::Miter));
        dc.moveTo(92, 120);
        dc.lineTo(92, 200); // ink from 80 to 104
        const Point spike[] = {{150, 60}, {160, 96}, {170, 60}}; // its mitred tip pokes in
        dc.polyline(spike);
        dc.selectFont(Font::make("Times New Roman", 60, 0, 0, 400, true));
        dc.setTextAlign(TextAlign::Right | TextAlign::Baseline);
        dc.textOut(100, 160, "ff"); // the slanted f leans past its advance
        dc.selectFont(Font::make("Arial", 30));
        dc.setTextAlign(TextAlign::Left | TextAlign::Top);
        dc.setBackgroundColour(Colour::rgb(200, 220, 255));
        dc.textOut(180, 205, "cellule");
        dc.selectFont(Font::make("Arial", 30, 0, 900));
        dc.textOut(296, 200, "vertical");
        dc.drawImage(Image(40, 40, Colour::rgb(0, 160, 0)), Rect{270, 190, 310, 230});
    };
    const QImage whole = paint(400, 300, drawing);
    const QImage clipped = paint(400, 300, [&](DeviceContext& dc) {
        dc.intersectClipRect(clip);
        drawing(dc);
    });
    int inside = 0, differing = 0, outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const bool in = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            if (in) {
                inside += pixels::at(whole, x, y) != Colour::white();
                differing += clipped.pixel(x, y) != whole.pixel(x, y);
            } else {
                outside += pixels::at(clipped, x, y) != Colour::white();
            }
        }
    EXPECT_GT(inside, 400) << "the drawing reaches into the clip";
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(outside, 0);
}

// A text cache shared by device contexts realises its fonts for one resolution: on a device of
// another one it starts afresh, and texts come out as a context of its own draws them.
TEST(QtPainterDCText, ASharedTextCacheFollowsTheDevicesResolution)
{
    QtTextCache cache;
    for (int dpi : {96, 192, 96}) {
        const auto draw = [&](bool shared) {
            QImage image(300, 120, QImage::Format_ARGB32);
            image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
            image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
            image.fill(Qt::white);
            QPainter painter(&image);
            std::optional<QtPainterDC> own;
            std::optional<QtPainterDC> common;
            DeviceContext& dc = shared ? static_cast<DeviceContext&>(common.emplace(painter, cache))
                                       : static_cast<DeviceContext&>(own.emplace(painter));
            dc.selectFont(Font::make("Arial", 40));
            dc.textOut(10, 10, "12.345 kPa");
            return image;
        };
        EXPECT_EQ(draw(true), draw(false)) << dpi << " dpi";
    }
}
