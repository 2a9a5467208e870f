#include "platform/gfx/RecordingDC.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace platform;

TEST(RecordingDC, TextCellFollowsTheAlignment)
{
    // Height 15: 7 units a character, ascent 12, descent 3; "abcd" is 28 wide, at (100, 200).
    struct Case {
        unsigned align;
        int escapement;
        Rect cell;
    };
    const Case cases[] = {
        {0, 0, {100, 200, 128, 215}},                                   // left, top
        {TextAlign::Right, 0, {72, 200, 100, 215}},                     // 2
        {TextAlign::Centre, 0, {86, 200, 114, 215}},                    // 6
        {TextAlign::Bottom, 0, {100, 185, 128, 200}},                   // 8
        {TextAlign::Baseline, 0, {100, 188, 128, 203}},                 // 24
        {TextAlign::Centre | TextAlign::Bottom, 0, {86, 185, 114, 200}}, // 14
        {TextAlign::Right | TextAlign::Baseline, 0, {72, 188, 100, 203}}, // 26
        // Reading upward: the text runs from the point up the page, its cell to the right.
        {0, 900, {100, 172, 115, 200}},
        // Upside down: the text runs to the left, its cell above the point.
        {0, 1800, {72, 185, 100, 200}},
    };
    for (const Case& c : cases) {
        RecordingDC dc;
        dc.selectFont(Font::make("Arial", 15, 0, c.escapement));
        dc.setTextAlign(c.align);
        dc.textOut(100, 200, "abcd");
        const auto t = dc.findText("abcd");
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->cell, c.cell) << "align " << c.align << " escapement " << c.escapement;
    }
}

TEST(RecordingDC, HugeFontsAndLongTextsStayWithinTheIntRange)
{
    // A font of 2147483647 units a character (a figure file may ask for it): 20 characters would be
    // 42949672940 wide; the cell stops at the int limit, the width measured too.
    RecordingDC dc;
    Font font = Font::make("Arial", INT_MIN, 0, 0);
    font.width = INT_MAX;
    dc.selectFont(font);
    dc.textOut(100, 200, std::string(20, 'x'));
    const auto t = dc.findText(std::string(20, 'x'));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->cell.left, 100);
    EXPECT_EQ(t->cell.right, INT_MAX);
    EXPECT_EQ(t->cell.bottom, INT_MAX) << "height |INT_MIN| taken as INT_MAX";
    EXPECT_EQ(dc.textExtent(std::string(20, 'x')).width, INT_MAX);
}

TEST(RecordingDC, TextsCarryFontColourAndTheShownSymbolLetters)
{
    // A formula line: the Greek letter in the Symbol face, the rest in Arial, drawn on.
    RecordingDC dc;
    const Font body = Font::make("Arial", 14, 5, 0, 400);
    const Font symbol = Font::make("Symbol", 14, 5, 0, 400);
    dc.setTextAlign(TextAlign::UpdateCP);
    dc.moveTo(375, 600);
    dc.selectFont(symbol);
    dc.textOut(0, 0, "a");
    dc.selectFont(body);
    dc.setTextColour(Colour::rgb(190, 30, 30));
    dc.textOut(0, 0, " = 0.67");
    dc.selectFont(symbol);
    dc.textOut(0, 0, "\xA5"); // a stray byte: the Symbol code 0xA5

    const auto alpha = dc.findText("α");
    ASSERT_TRUE(alpha.has_value()) << dc.dump();
    EXPECT_EQ(alpha->text, "a");
    EXPECT_EQ(alpha->font, symbol);
    EXPECT_EQ(alpha->at, (Point{375, 600}));
    const auto value = dc.findText(" = 0.67");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->at, (Point{380, 600})) << "after one character of 5";
    EXPECT_EQ(value->colour, Colour::rgb(190, 30, 30));
    EXPECT_EQ(value->font, body);
    EXPECT_TRUE(dc.findText("∞").has_value());
    EXPECT_EQ(dc.textsContaining("0.6").size(), 1u);
    EXPECT_FALSE(dc.findText("b").has_value());
}

TEST(RecordingDC, DumpListsEveryCall)
{
    RecordingDC dc;
    dc.moveTo(0, 0);
    dc.lineTo(10, 0);
    dc.selectFont(Font::make("Arial", 15, 0, 0, 800));
    dc.textOut(5, 6, "Titre");
    const std::string dump = dc.dump();
    EXPECT_NE(dump.find("Line (0,0) (10,0) pen=solid/0/000000"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Text (5,6) align=0 font=Arial/15/800 colour=000000 \"Titre\""), std::string::npos) << dump;
    dc.clear();
    EXPECT_TRUE(dc.calls().empty());
}
