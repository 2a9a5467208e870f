// The contour picture rendered by VTK off screen (run under xvfb-run): band colours at known pixels.

#include "platform/core/UserMessages.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/run/VtkContourRenderer.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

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

TEST(ContourRender, NoDisplayIsReportedNotFatal)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    VtkContourRenderer renderer;
    ContourScene scene;
    std::string error;
    EXPECT_FALSE(renderer.Render(scene, fs::temp_directory_path() / "never.tiff", error));
    EXPECT_FALSE(error.empty());
    if (!saved.empty())
        setenv("DISPLAY", saved.c_str(), 1);
}
