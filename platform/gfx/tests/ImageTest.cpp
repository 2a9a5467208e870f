#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/stat.h>

using namespace platform;

namespace {

void put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v)
{
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A .bmp file laid out by hand: 14-byte file header, 40-byte info header, palette, rows.
std::vector<std::uint8_t> bmp(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                              const std::vector<std::uint8_t>& rows)
{
    const std::size_t offset = 54 + 4 * palette.size();
    std::vector<std::uint8_t> b(offset + rows.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, static_cast<std::uint32_t>(offset));
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(width));
    put32(b, 22, static_cast<std::uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, static_cast<unsigned>(bits));
    put32(b, 46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) put32(b, 54 + 4 * i, palette[i]);
    std::copy(rows.begin(), rows.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
    return b;
}

} // namespace

TEST(ImageBmp, ReadsTrueColourBottomUpRows)
{
    // 2 x 2, 24 bits: rows of 6 bytes padded to 8, the bottom row first, pixels as B, G, R.
    const std::vector<std::uint8_t> rows = {
        0, 0, 255, 0, 255, 0, 0, 0,      // bottom row: red, green
        255, 0, 0, 255, 255, 255, 0, 0}; // top row: blue, white
    const auto image = Image::decodeBmp(bmp(2, 2, 24, {}, rows));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 2);
    EXPECT_EQ(image->pixel(0, 0), Colour::rgb(0, 0, 255));
    EXPECT_EQ(image->pixel(1, 0), Colour::rgb(255, 255, 255));
    EXPECT_EQ(image->pixel(0, 1), Colour::rgb(255, 0, 0));
    EXPECT_EQ(image->pixel(1, 1), Colour::rgb(0, 255, 0));
}

TEST(ImageBmp, ReadsPalettedTopDownRows)
{
    // 3 x 1 at 4 bits (an 8 x 8 soil pattern is stored this way): indexes 1, 0, 2 in one row,
    // height -1 meaning rows from the top.
    auto file = bmp(3, 1, 4, {0x000000, 0xFA7832, 0x3264C8}, {0x10, 0x20, 0, 0});
    put32(file, 22, static_cast<std::uint32_t>(-1));
    const auto image = Image::decodeBmp(file);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixel(0, 0), Colour::rgb(0xFA, 0x78, 0x32));
    EXPECT_EQ(image->pixel(1, 0), Colour::rgb(0, 0, 0));
    EXPECT_EQ(image->pixel(2, 0), Colour::rgb(0x32, 0x64, 0xC8));
}

TEST(ImageBmp, RefusesDamagedFiles)
{
    const std::vector<std::uint8_t> rows(8, 0);
    auto truncated = bmp(2, 2, 24, {}, rows);
    truncated.resize(truncated.size() - 3);
    auto huge = bmp(2, 2, 24, {}, rows);
    put32(huge, 18, 100000);
    put32(huge, 22, 100000);
    auto compressed = bmp(2, 2, 24, {}, rows);
    put32(compressed, 30, 1);
    auto badIndex = bmp(2, 1, 8, {0x000000}, {1, 0, 0, 0});
    struct Case {
        const char* why;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a bitmap", std::vector<std::uint8_t>(80, 'x')},
        {"rows cut short", truncated},
        {"absurd size", huge},
        {"run-length compressed", compressed},
        {"palette index past the palette", badIndex},
    };
    for (const Case& c : cases) EXPECT_FALSE(Image::decodeBmp(c.bytes).has_value()) << c.why;
}

TEST(ImageBmp, LoadsFromAFileAndRemembersItsPath)
{
    const std::string path = testing::TempDir() + "gfx_image_test.bmp";
    const auto bytes = bmp(1, 1, 24, {}, {10, 20, 30, 0});
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto image = Image::load(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixel(0, 0), Colour::rgb(30, 20, 10));
    EXPECT_EQ(image->source(), path);
    std::remove(path.c_str());
    EXPECT_FALSE(Image::load(path).has_value());
}

// The title block paints the user's logo from a path the user gave: a folder there made a stream
// throw out of the paint, a FIFO or a device hung it. None of them is a picture.
TEST(ImageLoad, FilesThatAreNoRegularFileGiveNoPictureAndNeverHang)
{
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "gfx_image_not_regular";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path fifo = folder / "logo-fifo.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "logo-folder.bmp");
    // A sparse file one byte past the bound: refused before anything is read.
    const std::filesystem::path large = folder / "large.bmp";
    std::ofstream(large, std::ios::binary).put('B');
    std::filesystem::resize_file(large, Image::kMaxFileBytes + 1);
    const std::filesystem::path small = folder / "small.bmp";
    const auto bytes = bmp(1, 1, 24, {}, {10, 20, 30, 0});
    std::ofstream(small, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const std::string cases[] = {(folder / "logo-folder.bmp").string(), fifo.string(), "/dev/zero", large.string(),
                                 std::string()};
    for (const std::string& path : cases) {
        std::optional<Image> image;
        EXPECT_NO_THROW(image = Image::load(path)) << path;
        EXPECT_FALSE(image.has_value()) << path;
    }
    EXPECT_TRUE(Image::load(small.string()).has_value());
    EXPECT_FALSE(Image::load(small.string(), bytes.size() - 1).has_value()) << "the caller's own bound";
    std::filesystem::remove_all(folder);
}

namespace {

std::string text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A decoder that takes any bytes for a 1 x 1 picture, as a decoder that fills what it could not read.
std::optional<Image> takesAnything(const std::string&)
{
    return Image(1, 1);
}

// A GIF of one 2 x 2 image laid out by hand: header, screen descriptor with a 2-colour table, a graphic
// control extension, the image descriptor, its LZW data in one sub-block, the trailer.
std::string gif()
{
    std::string b = "GIF89a";
    b += std::string("\x02\x00\x02\x00\x80\x00\x00", 7);       // 2 x 2, global table of 2 colours
    b += std::string("\x00\x00\x00\xff\xff\xff", 6);           // black, white
    b += std::string("\x21\xf9\x04\x00\x00\x00\x00\x00", 8);   // graphic control extension
    b += std::string("\x2c\x00\x00\x00\x00\x02\x00\x02\x00\x00", 10);
    b += std::string("\x02\x02\x44\x01\x00", 5);               // code size 2, 2 bytes of data, end
    b += ';';
    return b;
}

// The markers of a JPEG as its decoder meets them, the segments' contents left out: start of image, an
// application segment holding a thumbnail (with its own scan and end), the main scan, the end of image.
std::string jpeg()
{
    std::string b("\xff\xd8", 2);
    b += std::string("\xff\xe1\x00\x0a", 4) + std::string("\xff\xda\x01\x02\xff\xd9\x00\x00", 8);
    b += std::string("\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00", 10);
    b += std::string("\x12\x34\xff\x00\x56\xff\xd0\x78", 8); // entropy-coded data, a stuffed FF, a restart
    b += std::string("\xff\xd9", 2);
    return b;
}

} // namespace

// A picture cut before its end (a copy or a download that stopped) was decoded as far as it went and the
// rest filled with black or grey: the title block printed a black block where the logo stands. It holds
// no picture, whatever the decoder.
TEST(ImageDecode, APictureCutBeforeItsEndHoldsNoPicture)
{
    // 3 x 2, 24 bits: rows of 9 bytes padded to 12.
    const std::string whole = text(bmp(3, 2, 24, {}, std::vector<std::uint8_t>(24, 0x80)));
    std::string rle = text(bmp(2, 2, 8, {0, 0xffffff}, {2, 1, 0, 0, 2, 0, 0, 1})); // run-length coded, 8 bytes
    rle[30] = 1;  // BI_RLE8
    rle[34] = 8;  // 8 bytes of pixel data
    std::string os2(26, '\0'); // an OS/2 bitmap: 12-byte header, 1 x 1 at 24 bits, one row of 4 bytes
    os2[0] = 'B', os2[1] = 'M', os2[10] = 26, os2[14] = 12, os2[18] = 1, os2[20] = 1, os2[22] = 1, os2[24] = 24;
    os2 += std::string(4, '\x40');
    const std::string topDown = [&] {
        std::string b = whole;
        b[22] = '\xfe', b[23] = '\xff', b[24] = '\xff', b[25] = '\xff'; // height -2: rows from the top
        return b;
    }();
    struct Case {
        std::string bytes;
        bool cut;
        const char* why;
    };
    const Case cases[] = {
        {whole, false, "a whole bitmap"},
        {whole + std::string(7, '\0'), false, "a bitmap with bytes after its rows"},
        {whole.substr(0, whole.size() - 1), true, "a bitmap one byte short of its last row"},
        {whole.substr(0, 54 + 12), true, "a bitmap of one row out of two"},
        {topDown.substr(0, whole.size() - 1), true, "a top-down bitmap one byte short"},
        {whole.substr(0, 40), true, "a bitmap cut inside its header"},
        {"BM", true, "the signature alone"},
        {rle, false, "a whole run-length bitmap"},
        {rle.substr(0, rle.size() - 2), true, "a run-length bitmap short of the size its header gives"},
        {os2, false, "a whole OS/2 bitmap"},
        {os2.substr(0, os2.size() - 1), true, "an OS/2 bitmap one byte short"},
        {jpeg(), false, "a whole JPEG, its thumbnail's markers before its scan"},
        {jpeg().substr(0, jpeg().size() - 2), true, "a JPEG without its end marker"},
        {jpeg().substr(0, jpeg().size() - 6), true, "a JPEG cut inside its scan"},
        {jpeg().substr(0, 12), true, "a JPEG cut in its application segment, after its thumbnail's end"},
        {jpeg().substr(0, 16), true, "a JPEG cut in its scan's header"},
        {gif(), false, "a whole GIF"},
        {gif() + "after", false, "a GIF with bytes after its trailer"},
        {gif().substr(0, gif().size() - 1), true, "a GIF without its trailer"},
        {gif().substr(0, gif().size() - 3), true, "a GIF cut inside its image data"},
        {gif().substr(0, 20), true, "a GIF cut inside its extension"},
        {gif().substr(0, 10), true, "a GIF cut inside its screen descriptor"},
        {std::string("\x89PNG\r\n\x1a\n", 8), false, "another format: its decoder judges it"},
        {"not a picture", false, "no picture at all: its decoder judges it"},
    };
    Image::setDecoder(&takesAnything);
    for (const Case& c : cases) {
        EXPECT_EQ(Image::endsEarly(c.bytes), c.cut) << c.why;
        EXPECT_EQ(Image::decode(c.bytes).has_value(), !c.cut) << c.why;
    }
    Image::setDecoder(nullptr);
    EXPECT_TRUE(Image::decode(whole).has_value()) << "the bitmap reader reads the whole bitmap";
}
