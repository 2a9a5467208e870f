#include "platform/gfx/TextFitting.h"

#include "platform/gfx/RecordingDC.h"

#include <gtest/gtest.h>

using namespace platform;

// On the recording device's stub a character is half the font's height wide (integer division) unless
// the font gives a width, and the least readable width is the first whose 64 letters and digits of the
// sample reach 76 % of their normal width: 8 of 10 at height 20, 5 of 6 at heights 12 and 13, 6 of 7 at
// 14. "ab" and "cdef" at height 20 take 20 + 40 = 60 units.
TEST(TextFitting, RunsNarrowAlikeWhileTheyReadThenTakeSmallerLetters)
{
    struct Case {
        int room;
        Font expected;
        bool readable;
        const char* why;
    };
    const Case cases[] = {
        {100, Font::make("Arial", 20), true, "60 units fit: the runs keep their font"},
        // Each run its share of the room: 20 x 54 / 60 = 18 and 36, so 10 x 18 / 20 = 9 wide.
        {54, Font::make("Arial", 20, 9), true, "narrowed alike to 9 of 10, readable"},
        // Narrowed to 30 at height 20 the letters would be 5 of 10; at 14 (7 wide, 42 units) 5 of 7,
        // below 6; at 13 (6 wide, 36 units) 5 of 6: 10 + 20 = 30 units.
        {30, Font::make("Arial", 13, 5), false, "smaller, a unit of height at a time, then narrowed alike"},
    };
    for (const Case& c : cases) {
        RecordingDC dc;
        const Font table = Font::make("Arial", 20);
        dc.selectFont(Font::make("Times", 9));
        const std::vector<TextRun> runs{{table, "ab"}, {table, "cdef"}};
        const std::vector<Font> fonts = FitRunsToWidth(dc, runs, c.room);
        ASSERT_EQ(fonts.size(), 2u) << c.why;
        EXPECT_EQ(fonts[0], c.expected) << c.why;
        EXPECT_EQ(fonts[1], c.expected) << c.why;
        EXPECT_EQ(RunsReadableInWidth(dc, runs, c.room), c.readable) << c.why;
        EXPECT_EQ(dc.font(), Font::make("Times", 9)) << "the device's font is left as it was";
    }
}

// A single text fitted: the font selected and the one before returned, nothing where the text fits; a
// font of its own proportions keeps them at a smaller height.
TEST(TextFitting, FitToWidthSelectsTheFittedFontAndReturnsTheOneBefore)
{
    RecordingDC dc;
    const Font table = Font::make("Arial", 14, 5);
    dc.selectFont(table);
    EXPECT_FALSE(FitToWidth(dc, "abcd", 20).has_value()) << "4 x 5 = 20 units fit";
    EXPECT_EQ(dc.font(), table);
    // 8 characters of 5 need 40 units in 30: 3 of 7 at height 14 is below 6; at 13 the font's own
    // proportions give 5 x 13 / 14 -> 5 wide (40 units), narrowed to 3 of 6, below 5; ... at 9, 5 x 9 / 14
    // -> 3 wide, 24 units, as drawn.
    const std::optional<Font> before = FitToWidth(dc, "abcdefgh", 30);
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(*before, table);
    EXPECT_EQ(dc.font(), Font::make("Arial", 9, 3));
    EXPECT_EQ(FontAtHeight(Font::make("Arial", -14, 5), 7), Font::make("Arial", -7, 3)) << "5 x 7 / 14 = 2.5, rounded";
    EXPECT_EQ(FontAtHeight(Font::make("Arial", 14), 7), Font::make("Arial", 7)) << "normal proportions stay so";
}

// A typed text in its room, on the recording device's stub (letters 10 units wide at height 20, 8 the
// narrowest that read): whole where it fits; else wrapped on the lines it may take, narrowed where they
// do not hold it, never beyond reading; a word wider than the room broken between its letters; and where
// the lines allowed do not hold it in letters of 8, its last line cut to what fits before the ellipsis
// (itself a letter wide).
TEST(TextFitting, ATypedTextWrapsNarrowsAndEndsWithAnEllipsisOnlyWhenItsLinesCannotHoldIt)
{
    struct Case {
        const char* text;
        int room;
        int most;
        std::vector<std::string> lines;
        int width; // of the font the lines are drawn in (0: the device's own)
        bool shortened;
        const char* why;
        const char* tail = "";
    };
    const Case cases[] = {
        {"abc def", 100, 1, {"abc def"}, 0, false, "70 units in 100: as it stands"},
        {"abcdefgh", 70, 1, {"abcdefgh"}, 8, false, "80 units: 9 wide take 72, 8 wide 64"},
        {"abcdefgh", 60, 1, {"abcdef\u2026"}, 8, true, "64 units at the narrowest: 6 letters and the ellipsis take 56 (7 would take 64)"},
        {"abcd efgh", 60, 2, {"abcd", "efgh"}, 0, false, "72 units on one line at the narrowest: two lines of 40"},
        {"abcd efgh", 80, 2, {"abcd", "efgh"}, 0, false, "two lines in its own letters before one of 72 in letters of 8"},
        {"abcd efgh", 80, 1, {"abcd efgh"}, 8, false, "on its one line: in letters of 8"},
        {"abcdefghijkl", 50, 3, {"abcde", "fghij", "kl"}, 0, false, "one word: pieces of 5 letters of 10 where three lines hold them"},
        {"abcdefghijkl", 50, 2, {"abcdef", "ghijkl"}, 8, false, "on two lines: two pieces of 6 letters of 8"},
        {"abcd efgh ijkl mnop", 40, 2, {"abcd", "efgh\u2026"}, 8, true, "four words of 32 units: the second line ends the text"},
        {"ab   cd  ", 40, 2, {"ab", "cd"}, 0, false, "blanks around the lines left out"},
        {"\u00e9t\u00e9 \u00e0 l'\u00e9tang", 60, 1, {"\u00e9t\u00e9 \u00e0\u2026"}, 8, true, "letters, not bytes: 13 letters; \"été à \" and the ellipsis take 56, the blank before it left out"},
        {"", 40, 2, {}, 0, false, "an empty text: no line"},
        {"abcdefgh", 80, 1, {"abcd\u2026 = 12"}, 8, true, "the tail kept whole: 4 letters, the ellipsis and \" = 12\" take 80", " = 12"},
        {"abcd efgh ijkl", 50, 2, {"abcd", "e\u2026 : 5"}, 8, true,
         "two lines of 6 letters: \"e\" is as much of the second word as leaves \" : 5\" on its line", " : 5"},
        {"abcd", 100, 1, {"abcd : 5"}, 0, false, "a tail that fits follows the text", " : 5"},
        {"abcdefgh", 0, 1, {"abcdefgh"}, 0, false, "no room to fit to: as it stands"},
    };
    for (const Case& c : cases) {
        RecordingDC dc;
        const Font font = Font::make("Arial", 20);
        dc.selectFont(font);
        const FittedText fitted = FitTypedText(dc, c.text, c.room, c.most, c.tail);
        EXPECT_EQ(fitted.lines, c.lines) << c.why;
        Font expected = font;
        expected.width = c.width;
        EXPECT_EQ(fitted.font, expected) << c.why;
        EXPECT_EQ(fitted.shortened, c.shortened) << c.why;
        EXPECT_EQ(dc.font(), font) << "the device's font is left as it was: " << c.why;
        dc.selectFont(fitted.font);
        for (const std::string& line : fitted.lines)
            EXPECT_TRUE(c.room <= 0 || dc.textWidth(line) <= c.room) << line << ": " << c.why;
    }
}

// Drawn: each line at its place, 15 units apart or a font's height (20) apart, in the fitted font,
// with the device's font put back; the line count measured alike on any device.
TEST(TextFitting, ATypedTextIsDrawnLineByLineAndItsLinesCountedAlikeOnEveryDevice)
{
    RecordingDC dc;
    const Font font = Font::make("Arial", 20);
    dc.selectFont(font);
    EXPECT_EQ(DrawTypedText(dc, 100, 200, "abcd efgh ijkl", 50, 3, 15), 3);
    const std::vector<DrawnText> texts = dc.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "abcd");
    EXPECT_EQ(texts[2].text, "ijkl");
    EXPECT_EQ(texts[1].at, (Point{100, 215}));
    EXPECT_EQ(texts[2].at, (Point{100, 230}));
    EXPECT_EQ(dc.font(), font);
    dc.clear();
    EXPECT_EQ(DrawTypedText(dc, 0, 0, "abcd efgh", 50, 2), 2);
    EXPECT_EQ(dc.texts()[1].at, (Point{0, 20}));
    EXPECT_EQ(DrawTypedText(dc, 0, 0, "", 50, 2), 0);
    // At height 20 a letter counts 9 units (0.45 of 20), 7 the narrowest that read (76 % of 9 is 6.84):
    // "abcd efgh" takes 81, 63 in letters of 7.
    EXPECT_EQ(TypedTextLineCount(font, "abcd efgh", 81, 3), 1);
    EXPECT_EQ(TypedTextLineCount(font, "abcd efgh", 80, 3), 2) << "two lines in its own letters";
    EXPECT_EQ(TypedTextLineCount(font, "abcd efgh", 63, 1), 1) << "one line in letters of 7";
    EXPECT_EQ(TypedTextLineCount(font, "abcd efgh ijkl mnop", 40, 2), 2) << "never more than the lines allowed";
}
