// The contour picture: band colours at known pixels, made without a display, and the same picture as
// VTK's own render window draws it (run under xvfb-run).

#include "platform/core/UserMessages.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/run/VtkContourRenderer.h"

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Bitmap {
    int width = 0, height = 0;
    std::string bytes;
    std::uint32_t offset = 0;
    // Colour at (column, row from the top) as 0xRRGGBB; BMP rows run bottom up, pixels B, G, R.
    std::uint32_t At(int x, int y) const
    {
        const int stride = (width * 3 + 3) / 4 * 4;
        const std::size_t p = offset + static_cast<std::size_t>((height - 1 - y) * stride + x * 3);
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
        return byte(p + 2) << 16 | byte(p + 1) << 8 | byte(p);
    }
};

Bitmap ReadBitmap(const fs::path& path)
{
    Bitmap b;
    std::ifstream in(path, std::ios::binary);
    b.bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (b.bytes.size() < 54 || b.bytes.compare(0, 2, "BM") != 0)
        return b;
    const auto u32 = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k)
            v = v << 8 | static_cast<unsigned char>(b.bytes[i + static_cast<std::size_t>(k)]);
        return v;
    };
    b.offset = u32(10);
    b.width = static_cast<int>(u32(18));
    b.height = static_cast<int>(u32(22));
    return b;
}

// Allocations of the graphics driver made in its scope are not reported as leaks by the sanitizer.
struct DriverAllocationsNotLeaks {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocationsNotLeaks() { __lsan_disable(); }
    ~DriverAllocationsNotLeaks() { __lsan_enable(); }
#endif
};

} // namespace

TEST(ContourRender, TwoByTwoGridGivesTwoBandsInTheirColours)
{
    // Grid x = 0, 10 and y = 0, 10; settlement 0 cm along x = 0 and 10 cm along x = 10, so it grows
    // linearly across the picture. Two bands: s0 = 10 / 2 = 5 -> step 5.5, values 0 and 5.5, scale
    // top 11. Band [0, 5.5) red, [5.5, ...) blue. The parallel camera fits the 10 m square into the
    // 660 pixels: x = 5.5 m falls at pixel 363, so pixel 300 is red and pixel 420 blue.
    CFeuilleResultat record;
    CConfigSortie config;
    config.g_testKind = 0;
    config.nIsoSteps = 2;
    config.vIsoColours = {0x000000FFu, 0x00FF0000u}; // 0x00BBGGRR: red, blue
    config.vIsoPositions = {0, 1};
    record.vCarteXPressio = {0.0, 10.0};
    record.vCarteYPressio = {0.0, 10.0};
    record.vvTassementCarteIso = {{0.0, 10.0}, {0.0, 10.0}};
    record.dTassementMaxCarte = 10.0;

    const fs::path picture = fs::temp_directory_path() / ("tarvane_render_" + std::to_string(::getpid()) + ".tiff");
    VtkContourRenderer renderer;
    SetContourRenderer(&renderer);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ASSERT_TRUE(WriteContourPicture(record, config, picture)) << (messages.ShownTexts().empty() ? "" : messages.ShownTexts()[0]);
    SetContourRenderer(nullptr);
    EXPECT_EQ(record.vValeursContour, (std::vector<double>{0.0, 5.5}));
    EXPECT_EQ(record.vCouleursContour, (std::vector<std::uint32_t>{0x000000FFu, 0x00FF0000u}));

    // The band polygons kept for the page: red left of x = 363 px, blue right of it, together the
    // whole square (areas 363 x 660 and 297 x 660).
    double area[2] = {0.0, 0.0};
    for (const CBandeContour& band : record.vBandesContour) {
        ASSERT_TRUE(band.nCouleur == 0x000000FFu || band.nCouleur == 0x00FF0000u) << band.nCouleur;
        const int j = band.nCouleur == 0x000000FFu ? 0 : 1;
        const std::size_t n = band.vPoints.size() / 2;
        double twice = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            const double x = band.vPoints[2 * k], y = band.vPoints[2 * k + 1];
            EXPECT_TRUE(j == 0 ? x <= 363.0 + 1e-6 : x >= 363.0 - 1e-6) << x;
            EXPECT_TRUE(y >= -1e-6 && y <= 660.0 + 1e-6) << y;
            const std::size_t m = (k + 1) % n;
            twice += x * band.vPoints[2 * m + 1] - band.vPoints[2 * m] * y;
        }
        area[j] += std::fabs(twice) / 2.0;
    }
    EXPECT_NEAR(area[0], 363.0 * 660.0, 1.0);
    EXPECT_NEAR(area[1], 297.0 * 660.0, 1.0);

    const Bitmap bmp = ReadBitmap(picture);
    ASSERT_EQ(bmp.width, 660);
    ASSERT_EQ(bmp.height, 660);
    for (int y : {100, 330, 560}) {
        EXPECT_EQ(bmp.At(20, y), 0xFF0000u) << "row " << y;
        EXPECT_EQ(bmp.At(300, y), 0xFF0000u) << "row " << y;
        EXPECT_EQ(bmp.At(420, y), 0x0000FFu) << "row " << y;
        EXPECT_EQ(bmp.At(640, y), 0x0000FFu) << "row " << y;
    }
    fs::remove(picture);
}

namespace {

// Whether the pixel point (px, py) lies inside the polygon of a band (crossing count).
bool Inside(const CBandeContour& band, double px, double py)
{
    const std::size_t n = band.vPoints.size() / 2;
    bool inside = false;
    for (std::size_t k = 0, j = n - 1; k < n; j = k++) {
        const double xk = band.vPoints[2 * k], yk = band.vPoints[2 * k + 1];
        const double xj = band.vPoints[2 * j], yj = band.vPoints[2 * j + 1];
        if ((yk > py) != (yj > py) && px < (xj - xk) * (py - yk) / (yj - yk) + xk)
            inside = !inside;
    }
    return inside;
}

std::uint32_t Rgb(std::uint32_t packed) // 0x00BBGGRR -> 0xRRGGBB
{
    return (packed & 0xFFu) << 16 | (packed & 0xFF00u) | (packed >> 16 & 0xFFu);
}

} // namespace

// A band step that a float cannot hold (0.15 cm): every node is painted in the legend's colour of the
// band its settlement lies in, in the picture file, in the band polygons the window and the PDF paint,
// and in VTK's own drawing. The grid runs 0 to 20 m in X (nodes every 0.5 m) and Y; the settlement
// grows 0.075 cm a node along X, so node i holds 0.075 i and an odd node lies in the middle of band
// (i - 1) / 2. Largest 2.8 cm in 20 bands: 2.8 / 20 = 0.14, mantissa 1.4 rounded up to 1.5, step
// 0.15, values 0, 0.15, ..., 2.85. Several of those values come back from VTK below themselves as
// floats (0.9 -> 0.89999998) and were painted in the colour of the band below.
TEST(ContourRender, EveryNodeTakesTheLegendColourOfItsBandWithAStepNotExactInFloat)
{
    CFeuilleResultat record;
    CConfigSortie config;
    config.g_testKind = 0;
    config.nIsoSteps = 20;
    config.vIsoColours = {0x000000FFu, 0x0000FF00u, 0x00FF0000u}; // red, green, blue
    config.vIsoPositions = {0, 10, 19};
    for (int i = 0; i <= 40; ++i)
        record.vCarteXPressio.push_back(0.5 * i);
    record.vCarteYPressio = {0.0, 10.0, 20.0};
    record.vvTassementCarteIso.assign(3, std::vector<double>(41, 0.0));
    for (auto& row : record.vvTassementCarteIso)
        for (int i = 0; i <= 40; ++i)
            row[static_cast<std::size_t>(i)] = 0.075 * i;
    record.dTassementMaxCarte = 2.8;

    const fs::path picture = fs::temp_directory_path() / ("tarvane_step_" + std::to_string(::getpid()) + ".tiff");
    VtkContourRenderer renderer;
    SetContourRenderer(&renderer);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ASSERT_TRUE(WriteContourPicture(record, config, picture));
    SetContourRenderer(nullptr);
    ASSERT_EQ(record.vValeursContour.size(), 20u);
    EXPECT_NEAR(record.vValeursContour[6], 0.9, 1e-12);
    const std::vector<std::uint32_t> legend = record.vCouleursContour;
    ASSERT_EQ(legend.size(), 20u);
    for (std::size_t k = 1; k < legend.size(); ++k)
        ASSERT_NE(legend[k], legend[k - 1]) << "the ramp tells every band from the next";

    const Bitmap file = ReadBitmap(picture);
    ASSERT_EQ(file.width, 660);
    Bitmap drawn;
    const fs::path vtkPicture = fs::temp_directory_path() / ("tarvane_step_vtk_" + std::to_string(::getpid()) + ".tiff");
    std::string error;
    if (std::getenv("DISPLAY") != nullptr) {
        [[maybe_unused]] DriverAllocationsNotLeaks driver;
        const ContourScene scene = BuildContourScene(record, config);
        ASSERT_TRUE(VtkContourRenderer::RenderOnDisplay(scene, vtkPicture, error)) << error;
        drawn = ReadBitmap(vtkPicture);
    }
    // The view fits the 20 m square into 660 pixels: X at 330 + (X - 10) 33, Y = 10 on row 330. A band
    // is 1 m (33 pixels) wide, each odd node 16 pixels from its edges.
    for (int i = 1; i < 40; i += 2) {
        const std::size_t band = static_cast<std::size_t>((i - 1) / 2);
        const double px = 330.0 + (0.5 * i - 10.0) * 33.0;
        const std::uint32_t expected = Rgb(legend[band]);
        EXPECT_EQ(file.At(static_cast<int>(px), 330), expected) << "file, node " << i << " (" << 0.075 * i << " cm)";
        int holding = 0;
        for (const CBandeContour& polygon : record.vBandesContour)
            if (Inside(polygon, px, 330.5)) {
                ++holding;
                EXPECT_EQ(Rgb(polygon.nCouleur), expected) << "page polygon, node " << i << " (" << 0.075 * i << " cm)";
            }
        EXPECT_GE(holding, 1) << "node " << i;
        if (drawn.width == 660) {
            EXPECT_EQ(drawn.At(static_cast<int>(px), 330), expected) << "VTK's drawing, node " << i;
        }
    }
    fs::remove(picture);
    fs::remove(vtkPicture);
}

// Without a display the picture is made all the same (the bands are painted on an off-screen image);
// only the drawing through VTK's render window reports the missing display.
TEST(ContourRender, NoDisplayIsNeeded)
{
    // The display comes back whatever this test ends on: the tests after it draw on it.
    struct WithoutDisplay {
        const char* display = std::getenv("DISPLAY");
        const std::string saved = display != nullptr ? display : "";
        WithoutDisplay() { unsetenv("DISPLAY"); }
        ~WithoutDisplay()
        {
            if (display != nullptr)
                setenv("DISPLAY", saved.c_str(), 1);
        }
    } withoutDisplay;
    CFeuilleResultat record;
    CConfigSortie config;
    config.g_testKind = 0;
    config.nIsoSteps = 2;
    config.vIsoColours = {0x000000FFu, 0x00FF0000u};
    config.vIsoPositions = {0, 1};
    record.vCarteXPressio = {0.0, 10.0};
    record.vCarteYPressio = {0.0, 10.0};
    record.vvTassementCarteIso = {{0.0, 10.0}, {0.0, 10.0}};
    record.dTassementMaxCarte = 10.0;
    config.BuildIsoColourRamp();
    const ContourScene scene = BuildContourScene(record, config);
    const fs::path picture = fs::temp_directory_path() / ("tarvane_nodisplay_" + std::to_string(::getpid()) + ".tiff");
    VtkContourRenderer renderer;
    std::string error;
    EXPECT_TRUE(renderer.Render(scene, picture, error)) << error;
    const Bitmap bmp = ReadBitmap(picture);
    ASSERT_EQ(bmp.width, 660);
    EXPECT_EQ(bmp.At(300, 330), 0xFF0000u);
    EXPECT_EQ(bmp.At(420, 330), 0x0000FFu);
    fs::remove(picture);
    // A picture that cannot be saved is refused with its name and the reason in the interface's
    // language, not the writer's English.
    if (const char* source = std::getenv("TARVANE_SOURCE_DIR")) {
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, 0, source));
        const fs::path nowhere = fs::temp_directory_path() / ("tarvane_missing_" + std::to_string(::getpid())) / "x_contour.tiff";
        error.clear();
        EXPECT_FALSE(renderer.Render(scene, nowhere, error));
        g_TableTextesInterface = CTableTextes();
        EXPECT_EQ(error.rfind("le fichier " + nowhere.string() + " n'a pas pu", 0), 0u) << error;
        EXPECT_EQ(error.find("cannot"), std::string::npos) << error;
    }
    EXPECT_FALSE(VtkContourRenderer::RenderOnDisplay(scene, fs::temp_directory_path() / ("tarvane_never_" + std::to_string(::getpid()) + ".tiff"), error));
    EXPECT_FALSE(error.empty());
}

// An embankment-like bowl on an 11 x 11 grid in eight bands: the picture made without a display and
// the one VTK's render window draws differ only along band edges (under 1 % of the pixels).
TEST(ContourRender, ThePictureMatchesVtksOwnDrawing)
{
    CFeuilleResultat record;
    CConfigSortie config;
    config.g_testKind = 0;
    config.nIsoSteps = 8;
    config.vIsoColours = {0x00FF0000u, 0x00FF8000u, 0x00FFFF00u, 0x0080FF00u,
                          0x0000FF00u, 0x0000FF80u, 0x0000FFFFu, 0x000000FFu};
    config.vIsoPositions = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i <= 10; ++i) {
        record.vCarteXPressio.push_back(-20.0 + 4.0 * i);
        record.vCarteYPressio.push_back(-10.0 + 2.0 * i);
    }
    record.vvTassementCarteIso.assign(11, std::vector<double>(11, 0.0));
    for (int i = 0; i <= 10; ++i)
        for (int k = 0; k <= 10; ++k) {
            const double x = record.vCarteXPressio[static_cast<std::size_t>(i)] / 20.0;
            const double y = record.vCarteYPressio[static_cast<std::size_t>(k)] / 10.0;
            record.vvTassementCarteIso[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = 12.0 * (1.0 - 0.5 * (x * x + y * y));
        }
    record.dTassementMaxCarte = 12.0;
    config.BuildIsoColourRamp();
    const ContourScene scene = BuildContourScene(record, config);
    const fs::path headless = fs::temp_directory_path() / ("tarvane_qt_" + std::to_string(::getpid()) + ".tiff");
    const fs::path drawn = fs::temp_directory_path() / ("tarvane_vtk_" + std::to_string(::getpid()) + ".tiff");
    VtkContourRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Render(scene, headless, error)) << error;
    {
        // The software OpenGL driver keeps a few bytes of the shaders it compiles for this drawing.
        [[maybe_unused]] DriverAllocationsNotLeaks driver;
        ASSERT_TRUE(VtkContourRenderer::RenderOnDisplay(scene, drawn, error)) << error;
    }
    const Bitmap a = ReadBitmap(headless);
    const Bitmap b = ReadBitmap(drawn);
    ASSERT_EQ(a.width, 660);
    ASSERT_EQ(b.width, 660);
    ASSERT_EQ(a.height, b.height);
    int differing = 0, coloured = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            differing += a.At(x, y) != b.At(x, y);
            coloured += a.At(x, y) != 0xFFFFFFu;
        }
    EXPECT_LT(differing, a.width * a.height / 100) << "pixels that differ";
    EXPECT_GT(coloured, a.width * a.height / 3) << "the bands fill the grid's part of the picture";
    fs::remove(headless);
    fs::remove(drawn);
}

namespace {

// A regular grid scene as the run builds it (point i * ny + k at (xs[i], ys[k])), with the given
// settlements (by point number), band values and one colour per band; the bounds are those of the
// finite coordinates.
ContourScene GridScene(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<double>& z,
                       const std::vector<double>& levels)
{
    ContourScene scene;
    const std::size_t nx = xs.size(), ny = ys.size();
    double b[4] = {1e300, -1e300, 1e300, -1e300};
    for (std::size_t i = 0; i < nx; ++i)
        for (std::size_t k = 0; k < ny; ++k) {
            scene.x.push_back(xs[i]);
            scene.y.push_back(ys[k]);
            scene.z.push_back(z[i * ny + k]);
            if (std::isfinite(xs[i])) {
                b[0] = std::min(b[0], xs[i]);
                b[1] = std::max(b[1], xs[i]);
            }
            if (std::isfinite(ys[k])) {
                b[2] = std::min(b[2], ys[k]);
                b[3] = std::max(b[3], ys[k]);
            }
        }
    for (std::size_t i = 0; i + 1 < nx; ++i)
        for (std::size_t k = 1; k < ny; ++k) {
            const int p = static_cast<int>(i * ny + k), q = static_cast<int>((i + 1) * ny + k);
            scene.quads.insert(scene.quads.end(), {p - 1, p, q, q - 1});
        }
    std::copy(b, b + 4, scene.bounds);
    scene.contourValues = levels;
    for (std::size_t j = 0; j < levels.size(); ++j)
        scene.colours.push_back(0x00100000u + static_cast<std::uint32_t>(j) * 0x0101u);
    scene.scalarTop = levels.empty() ? 0.0 : levels.back() + 1.0;
    return scene;
}

double PolygonArea(const CBandeContour& band)
{
    const std::size_t n = band.vPoints.size() / 2;
    double twice = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t m = (k + 1) % n;
        twice += band.vPoints[2 * k] * band.vPoints[2 * m + 1] - band.vPoints[2 * m] * band.vPoints[2 * k + 1];
    }
    return std::fabs(twice) / 2.0;
}

} // namespace

// The settlements of a fill of negative unit weight: a heave ring round nodes whose settlement is not a
// number (11 x 11 nodes, -6 to 6 m across, -7 to 7 m along, the middle 7 x 7 nodes not numbers), with
// the 21 bands of 1.5 cm of a largest settlement of 0. VTK's banded filter wrote past its arrays there
// and the program ended on a corrupted heap. The ring is painted in the first band's colour (a heave
// lies below the first value, as the legend's first box), the cells touching the middle are left
// white: of the 10 x 10 cells of 1.2 x 1.4 m, 8 x 8 touch a node that is not a number, 36 remain, at
// 330 / 7 pixels a metre (the half height 7 m spans 330 pixels): 36 x 1.68 x (330 / 7)^2 pixels.
TEST(ContourRender, AHeaveAndSettlementsThatAreNotNumbersArePaintedWithoutFault)
{
    std::vector<double> xs, ys, z;
    for (int i = 0; i <= 10; ++i) {
        xs.push_back(-6.0 + 1.2 * i);
        ys.push_back(-7.0 + 1.4 * i);
    }
    for (int i = 0; i <= 10; ++i)
        for (int k = 0; k <= 10; ++k)
            z.push_back(i >= 2 && i <= 8 && k >= 2 && k <= 8 ? std::nan("") : -0.13 - 0.3 * ((i + k) % 4));
    std::vector<double> levels;
    for (int j = 0; j < 21; ++j)
        levels.push_back(1.5 * j);
    const ContourScene scene = GridScene(xs, ys, z, levels);
    VtkContourRenderer renderer;
    const std::vector<CBandeContour> bands = renderer.Bands(scene);
    ASSERT_FALSE(bands.empty());
    double area = 0.0;
    for (const CBandeContour& band : bands) {
        EXPECT_EQ(band.nCouleur, scene.colours[0]);
        area += PolygonArea(band);
    }
    const double ppm = 330.0 / 7.0;
    EXPECT_NEAR(area, 36 * 1.2 * 1.4 * ppm * ppm, 1.0);
    const fs::path picture = fs::temp_directory_path() / ("tarvane_heave_" + std::to_string(::getpid()) + ".tiff");
    std::string error;
    ASSERT_TRUE(renderer.Render(scene, picture, error)) << error;
    const Bitmap bmp = ReadBitmap(picture);
    ASSERT_EQ(bmp.width, 660);
    EXPECT_EQ(bmp.At(330, 330), 0xFFFFFFu) << "the middle, whose settlements are not numbers";
    EXPECT_EQ(bmp.At(330, 15), Rgb(scene.colours[0])) << "the ring";
    fs::remove(picture);
}

// Random fields on small grids, each painted by the same road as a picture: settlements inside and
// outside the scale, flat fields, values on the band values, heaves, infinities and values that are not
// numbers; band values that repeat (bands of no width), are not numbers or are out of order; places
// that are not numbers. Every field gives band polygons whose corners are numbers inside the picture,
// in colours of the legend, that together cover exactly the cells whose four corners are numbers (a
// band value being left). Run under the sanitizers by the CI.
TEST(ContourRender, RandomFieldsAreTiledByTheirBandsWithoutFault)
{
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    VtkContourRenderer renderer;
    for (int field = 0; field < 300; ++field) {
        const std::size_t nx = 2 + random() % 6, ny = 2 + random() % 6;
        std::vector<double> xs, ys;
        double at = -10.0 * unit(random);
        for (std::size_t i = 0; i < nx; ++i)
            xs.push_back(at += 0.5 + 3.0 * unit(random));
        at = -10.0 * unit(random);
        for (std::size_t k = 0; k < ny; ++k)
            ys.push_back(at += 0.5 + 3.0 * unit(random));
        const bool placeNotANumber = field % 17 == 5;
        if (placeNotANumber)
            ys[random() % ny] = nan;

        std::vector<double> levels;
        const int kind = field % 5;
        const double step = 0.1 + 3.0 * unit(random);
        const int n = 1 + static_cast<int>(random() % 12);
        for (int j = 0; j < n; ++j)
            levels.push_back(j * step);
        if (kind == 1)
            for (double& v : levels)
                v = std::floor(v / (2 * step)) * step; // repeated values: bands of no width
        if (kind == 2) {
            levels[random() % levels.size()] = nan;
            std::shuffle(levels.begin(), levels.end(), random);
        }
        if (kind == 3)
            levels.assign(levels.size(), 1.0);
        const double top = n * step;

        std::vector<double> z(nx * ny);
        const int shape = field % 7;
        for (double& v : z) {
            const double r = unit(random);
            switch (shape) {
            case 0: v = top * r; break;                                    // within the scale
            case 1: v = 2.0; break;                                        // flat
            case 2: v = levels[random() % levels.size()]; break;          // on the band values
            case 3: v = -5.0 * r; break;                                   // heave
            case 4: v = r < 0.2 ? nan : r < 0.3 ? inf : r < 0.4 ? -inf : 2 * top * r; break;
            case 5: v = (r - 0.5) * 1e300; break;                          // beyond a float
            default: v = r < 0.5 ? -top : 3 * top; break;                 // outside on both sides
            }
        }
        const ContourScene scene = GridScene(xs, ys, z, levels);
        const std::string what = "field " + std::to_string(field);

        // What can be painted, worked out from the grid: the cells whose corners are numbers, in
        // square metres, when a band value is a number.
        const bool anyLevel = std::any_of(levels.begin(), levels.end(), [](double v) { return std::isfinite(v); });
        double expected = 0.0;
        for (std::size_t i = 0; i + 1 < nx; ++i)
            for (std::size_t k = 0; k + 1 < ny; ++k) {
                bool whole = anyLevel;
                for (std::size_t a : {i, i + 1})
                    for (std::size_t c : {k, k + 1})
                        whole = whole && std::isfinite(xs[a]) && std::isfinite(ys[c]) && !std::isnan(z[a * ny + c]);
                if (whole)
                    expected += (xs[i + 1] - xs[i]) * (ys[k + 1] - ys[k]);
            }
        const double cx = (scene.bounds[0] + scene.bounds[1]) / 2, cy = (scene.bounds[2] + scene.bounds[3]) / 2;
        const double half = std::max(scene.bounds[1] - cx, scene.bounds[3] - cy);
        const double ppm = 330.0 / half;

        const std::vector<CBandeContour> bands = renderer.Bands(scene);
        const std::set<std::uint32_t> legend(scene.colours.begin(), scene.colours.end());
        double area = 0.0;
        for (const CBandeContour& band : bands) {
            EXPECT_EQ(legend.count(band.nCouleur), 1u) << what;
            ASSERT_GE(band.vPoints.size(), 6u) << what;
            for (double v : band.vPoints) {
                ASSERT_TRUE(std::isfinite(v)) << what;
                EXPECT_GE(v, -1e-3) << what;
                EXPECT_LE(v, 660.0 + 1e-3) << what;
            }
            area += PolygonArea(band);
        }
        EXPECT_NEAR(area / (ppm * ppm), expected, 1e-4 * std::max(1.0, expected)) << what;
    }
}
