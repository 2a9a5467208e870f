/*
 * Pins down how the page setup file and the page slot count file are read and written, with a real
 * temporary folder and no window. The reading tests run tables of cases: each row's bytes go to
 * disk, the reader fills a variable that already holds a telltale value, and both the returned
 * flag and the resulting values are compared. The writing test goes the other way and compares the
 * file with bytes built by the same helper that feeds the reading cases.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include "platform/core/tests/TempFolder.h"
#include "viewer/Calibrage.h"
#include "viewer/tests/ViewerTestSupport.h"

using namespace resqesh;
namespace fs = std::filesystem;

namespace {

// Builds the file's bytes by shifting, so the result is little-endian whatever the machine's own
// byte order. 0.5 has the bits 3FE0000000000000 in hexadecimal and gives six zero bytes, then E0,
// then 3F.
std::string Doubles(std::initializer_list<double> values)
{
    std::string bytes;
    for (double v : values) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i, bits >>= 8)
            bytes.push_back(static_cast<char>(bits & 0xFF));
    }
    return bytes;
}

using viewer_test::Write;

} // namespace

TEST(Calibrage, FileValuesAreCheckedWhereTheyEnter)
{
    // Graph of zoom z: 191 z mm wide and 266 z mm tall on a 210 x 297 mm sheet.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string bytes;
        double zoom, left, top;
        // The expected return value: true only when zoom and both margins come out exactly as the
        // file gave them, false as soon as one is held to a limit or replaced by a default.
        bool asStored;
        const char* why;
    };
    // Two degrees of refusal: a short file or a value that is not finite loses all three values,
    // while margins that do not fit go back to 8 and 15 together and the zoom is kept.
    const Case cases[] = {
        {Doubles({0.5, 20, 30}), 0.5, 20, 30, true, "24 bytes: zoom, left, top"},
        {Doubles({0.5, 20, 30, 99}), 0.5, 20, 30, true, "bytes beyond the 24th are ignored"},
        {Doubles({0.5, 20}), 0.95, 8, 15, false, "16 bytes: all defaults"},
        {Doubles({nan, 20, 30}), 0.95, 8, 15, false, "a NaN zoom: all defaults"},
        {Doubles({0.5, inf, 30}), 0.95, 8, 15, false, "an infinite margin: all defaults"},
        {Doubles({5.0, 8, 15}), 1.0, 8, 15, false, "zoom 5 held to 1.00 (8 + 191 <= 210, 15 + 266 <= 297)"},
        {Doubles({0.01, 8, 15}), 0.10, 8, 15, false, "zoom 0.01 held to 0.10"},
        {Doubles({1.0, 20, 15}), 1.0, 8, 15, false, "20 + 191 = 211 mm > 210: default margins"},
        {Doubles({1.0, 19, 31}), 1.0, 19, 31, true, "19 + 191 = 210 and 31 + 266 = 297: the sheet exactly"},
        {Doubles({0.5, 8, -1}), 0.5, 8, 15, false, "a negative margin: default margins"},
        {Doubles({0.5, 8, 200}), 0.5, 8, 15, false, "200 + 133 = 333 mm > 297: default margins"},
    };
    platform::testing::TempFolder folder;
    for (const Case& c : cases) {
        Write(folder / "calibrage.orv", c.bytes);
        CCalibrage calibrage;
        calibrage.zoom = 0.3; // replaced whatever happens
        EXPECT_EQ(ReadCalibrage(folder / "calibrage.orv", calibrage), c.asStored) << c.why;
        EXPECT_DOUBLE_EQ(calibrage.zoom, c.zoom) << c.why;
        EXPECT_DOUBLE_EQ(calibrage.leftMargin, c.left) << c.why;
        EXPECT_DOUBLE_EQ(calibrage.topMargin, c.top) << c.why;
        // The file holds only three doubles, so the scale and the offset must keep these values
        // whatever was read.
        EXPECT_DOUBLE_EQ(calibrage.xScale, 2.45) << c.why;
        EXPECT_DOUBLE_EQ(calibrage.yOffset, 60.0) << c.why;
    }
    CCalibrage missing;
    EXPECT_FALSE(ReadCalibrage(folder / "absent.orv", missing));
    EXPECT_DOUBLE_EQ(missing.zoom, 0.95);
    // A pipe under the file's name is not waited on.
    ASSERT_EQ(::mkfifo((folder / "tube.orv").c_str(), 0600), 0);
    // Nothing writes to this pipe, so a plain blocking open for reading would hang the test here
    // rather than fail it.
    EXPECT_FALSE(ReadCalibrage(folder / "tube.orv", missing));
    int npages = 2;
    EXPECT_TRUE(ReadPageCountFile(folder / "tube.orv", npages));
    EXPECT_EQ(npages, 1) << "as a missing file";
}

TEST(Calibrage, WritesTwentyFourLittleEndianBytesAndReportsFailure)
{
    platform::testing::TempFolder folder;
    CCalibrage calibrage;
    calibrage.zoom = 0.75;
    calibrage.leftMargin = 12;
    calibrage.topMargin = 20;
    // The folder "sub" does not exist yet, so the write succeeds only if it creates the folder
    // too.
    const fs::path file = folder / "sub" / "calibrage.orv";
    ASSERT_TRUE(WriteCalibrage(file, calibrage));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, Doubles({0.75, 12, 20}));

    // A regular file stands where the path needs a folder, which makes the write fail whatever the
    // user's permissions.
    Write(folder / "plain", "x");
    std::string error;
    EXPECT_FALSE(WriteCalibrage(folder / "plain" / "calibrage.orv", calibrage, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Calibrage, PageSlotCountFile)
{
    struct Case {
        const char* text; // nullptr: no file
        int npages;
        // Concerns the first word only: a number that is absent or too large for an int still
        // returns true.
        bool valid;
        const char* why;
    };
    const Case cases[] = {
        {nullptr, 1, true, "no file: one slot"},
        {"npages= 3", 3, true, "word, blank, number"},
        {"npages=\r\n4\r\n", 4, true, "the number on the next line"},
        {"npages=4", 2, false, "word and number written together"},
        {"pages= 3", 2, false, "another first word"},
        {"npages= x", 2, true, "no number: the value stays"},
        {"npages= 9", 5, true, "held to 5 slots"},
        {"npages= 0", 1, true, "held to 1 slot"},
        {"npages= -7", 1, true, "negative: held to 1 slot"},
        {"npages= 99999999999999", 2, true, "beyond an int: refused, the value stays"},
        {"npages= -99999999999999", 2, true, "below an int: refused, the value stays"},
    };
    platform::testing::TempFolder folder;
    for (const Case& c : cases) {
        const fs::path file = folder / "brisquet.ini";
        // Clears the previous row's file, so that a row without text really finds none; removing
        // an absent file is no error.
        fs::remove(file);
        if (c.text)
            Write(file, c.text);
        // 2 is neither the one-slot default nor the limit of 5, so a value left alone can be told
        // from one that was set.
        int npages = 2;
        EXPECT_EQ(ReadPageCountFile(file, npages), c.valid) << c.why;
        EXPECT_EQ(npages, c.npages) << c.why;
    }
}
