#include <gtest/gtest.h>

#include <climits>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/core/tests/TempFolder.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "viewer/PageImage.h"
#include "viewer/PageModel.h"

using namespace resqesh;
using platform::Point;

namespace {

// Drawing commands, one keyword or argument a line, as the engine writes them.
std::string Commands(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += " " + line + "\r\n";
    return text;
}

qesh::DrawingStore Load(const std::string& data, const std::string& results = Commands({"CLEARSCREEN"}))
{
    qesh::DrawingStore store;
    EXPECT_TRUE(qesh::ReadDrawingCommands(data, 0, store).ok);
    EXPECT_TRUE(qesh::ReadDrawingCommands(results, 1, store).ok);
    SortTextItemsFirst(store);
    NormalizePagePositions(store, false);
    return store;
}

// A device window over the page, a font, and one line from (200, 400) to (300, 500).
const std::initializer_list<std::string> kPageWithALine = {
    "FENETRE", "0", "0", "830", "1200", "SETFONT", "Arial", "0", "20", "1", "1",
    "MOVETO", "200", "400", "LINETO", "300", "500"};

class LanguageTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder()); }
};

std::vector<platform::DrawnSegment> SegmentsWithPen(const platform::RecordingDC& dc, platform::PenStyle style)
{
    std::vector<platform::DrawnSegment> out;
    for (const auto& s : dc.segments())
        if (s.pen.style == style)
            out.push_back(s);
    return out;
}

TEST(PageModel, PaperTransformFontsAndColours)
{
    // Default calibration: zoom 0.95, left 8 mm, top 15 mm.
    // (20, 0): X = trunc(20 x 2.45 x 0.95 + 80 - 50) = trunc(76.55) = 76, Y = trunc(0 - 150 + 60) = -90.
    const CCalibrage calibrage;
    EXPECT_EQ(PaperPoint(calibrage, 20, 0), (Point{76, -90}));
    // (100, 200): X = trunc(232.75 + 30) = 262, Y = trunc(0.95 x -490 - 90) = trunc(-555.5) = -555.
    EXPECT_EQ(PaperPoint(calibrage, 100, 200), (Point{262, -555}));

    // Height 20 at zoom 0.95: trunc(20 x 2.45 x 0.95 x 0.9 = 41.895) = 41, negated on paper.
    const platform::Font printer = PrinterFont({"Arial", 0, 20, true, 900}, calibrage);
    EXPECT_EQ(printer.height, -41);
    EXPECT_EQ(printer.width, 0);
    EXPECT_EQ(printer.weight, 700);
    EXPECT_EQ(printer.escapement, 900);

    // Light grey 12632256 = RGB(192, 192, 192): mean 192 > 128 prints black, shows grey.
    EXPECT_EQ(ElementColour(12632256, true), platform::Colour::black());
    EXPECT_EQ(ElementColour(12632256, false), platform::Colour::rgb(192, 192, 192));
    EXPECT_EQ(ElementColour(255, true), platform::Colour::rgb(255, 0, 0)) << "red: mean 85 stays red";
}

TEST(PageModel, AHugeTextIsCutToWhatAPageCanShow)
{
    // 5000 two-byte characters: the first 4096 (8192 bytes) are drawn, never half a character.
    const std::string accented = [] {
        std::string s;
        for (int k = 0; k < 5000; ++k)
            s += "\xC3\xA9";
        return s;
    }();
    EXPECT_EQ(ShownPart(accented).size(), 8192u);
    EXPECT_EQ(ShownPart("Pieu 1"), "Pieu 1");
    EXPECT_EQ(ShownPart(std::string(4096, 'a')).size(), 4096u);

    qesh::DrawingItem item;
    item.kind = qesh::DrawingItemKind::Text;
    item.font = 0;
    item.text = std::string(10u << 20, 'x');
    const std::vector<qesh::DrawingFont> fonts = {qesh::DrawingFont{"Arial", 0, 20, false, 0}};
    DrawContext context;
    context.fonts = &fonts;
    platform::RecordingDC dc;
    DrawElement(dc, item, context);
    ASSERT_EQ(dc.texts().size(), 1u);
    EXPECT_EQ(dc.texts()[0].text.size(), kMaxShownCharacters);
}

TEST(PageModel, ATextRoomAtTheEndsOfIntIsReckonedWithoutOverflow)
{
    // A figure may give a text a room of up to INT_MAX pixels, 1000 blanks before the next text and
    // a font a billion pixels wide: the room plus the blanks, and the narrower width (average width
    // times room over text width), pass the int range.
    struct Case {
        int room, blanks, fontWidth;
        bool narrowed;
        const char* why;
    };
    const Case cases[] = {
        {INT_MAX, 1000, 10, false, "room and blanks past INT_MAX: the text fits"},
        {2000000000, 1, 1000000000, true, "four glyphs a billion wide in two billion pixels"},
    };
    for (const Case& c : cases) {
        qesh::DrawingItem item;
        item.kind = qesh::DrawingItemKind::Text;
        item.font = 0;
        item.text = "abcd";
        const std::vector<qesh::DrawingFont> fonts = {qesh::DrawingFont{"Arial", c.fontWidth, 20, false, 0}};
        DrawContext context;
        context.fonts = &fonts;
        context.textRoom = c.room;
        context.textRoomBlanks = c.blanks;
        platform::RecordingDC dc;
        DrawElement(dc, item, context);
        ASSERT_EQ(dc.texts().size(), 1u) << c.why;
        const int width = dc.texts()[0].font.width;
        if (c.narrowed) {
            EXPECT_GE(width, 1) << c.why;
            EXPECT_LT(width, c.fontWidth) << c.why;
        } else {
            EXPECT_EQ(width, c.fontWidth) << c.why;
        }
    }
}

TEST(PageModel, DashedSegmentsStartAtTheFirstPointInEitherDirection)
{
    struct Case {
        Point a, b;
        std::vector<std::pair<Point, Point>> dashes;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0}, {250, 0}, {{{0, 0}, {50, 0}}, {{100, 0}, {150, 0}}, {{200, 0}, {250, 0}}}, "left to right"},
        {{250, 0}, {0, 0}, {{{250, 0}, {200, 0}}, {{150, 0}, {100, 0}}, {{50, 0}, {0, 0}}}, "right to left"},
        {{0, 0}, {0, -201}, {{{0, 0}, {0, -50}}, {{0, -100}, {0, -150}}, {{0, -200}, {0, -250}}},
         "the last dash starts before the end and runs 49 past it"},
        {{0, 0}, {0, 0}, {}, "a point draws nothing"},
    };
    for (const Case& c : cases) {
        platform::RecordingDC dc;
        DrawDashedSegment(dc, c.a, c.b);
        const auto segments = dc.segments();
        ASSERT_EQ(segments.size(), c.dashes.size()) << c.why;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            EXPECT_EQ(segments[i].from, c.dashes[i].first) << c.why << " dash " << i;
            EXPECT_EQ(segments[i].to, c.dashes[i].second) << c.why << " dash " << i;
        }
    }

    // From a point far off the sheet only the dashes within 3 m of it are drawn, in their places
    // along the line: starts every 100 units from -30100 (the first at or before -30000 - 50) to 100.
    platform::RecordingDC far;
    DrawDashedSegment(far, {-1000000000, 0}, {150, 0});
    const auto farDashes = far.segments();
    ASSERT_EQ(farDashes.size(), 303u);
    EXPECT_EQ(farDashes.front().from, (Point{-30100, 0}));
    EXPECT_EQ(farDashes.back().from, (Point{100, 0}));
    EXPECT_EQ(farDashes.back().to, (Point{150, 0}));
}

TEST(PageModel, PlacementAndSortingOfThePages)
{
    // Page 1 starts at (200, 400) and is placed at (10, 30); page 2 holds nothing; a turned text
    // is drawn last and an upright one first.
    qesh::DrawingStore store = Load(Commands({"FENETRE", "0", "0", "830", "1200", "SETFONT", "Arial", "0", "20", "1", "1",
                                              "MOVETO", "200", "400", "LINETO", "300", "500", "ROTATION_TEXTE", "900",
                                              "MOVETO", "250", "600", "TEXTE", "turned", "ROTATION_TEXTE", "0",
                                              "MOVETO", "260", "700", "TEXTE", "upright", "CLEARSCREEN", "CLEARSCREEN"}));
    const auto& page = store.files[0].pages[0];
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(ElementTypeName(page[0], store.fonts), "Texte");
    EXPECT_EQ(ElementTypeName(page[1], store.fonts), "Ligne");
    EXPECT_EQ(ElementTypeName(page[2], store.fonts), "TexteInclin\xC3\xA9");
    EXPECT_EQ(page[1].x, 10);
    EXPECT_EQ(page[1].y, 30);
    EXPECT_EQ(page[1].x2, 110);
    EXPECT_EQ(page[1].y2, 130);
    EXPECT_EQ(page[2].x, 60) << "250 - 200 + 10";
    EXPECT_EQ(store.files[0].pageCount, 2);
    EXPECT_TRUE(store.files[0].pages[1].empty());

    NormalizePagePositions(store, true);
    EXPECT_EQ(page[1].x, 20);
    EXPECT_EQ(page[1].y, 0);
    EXPECT_TRUE(store.files[0].pages[1].empty()) << "an empty page is not placed";
}

TEST_F(LanguageTable, PageImageFramesEveryPageEvenAnEmptyOne)
{
    // Two CLEARSCREEN in a row: the second page has no item. It is framed at the screen origin
    // like the first: frame (4, 1145 k + 16)-(816, 1145 k + 1165), label at (342, 1145 k + 3).
    qesh::DrawingStore store = Load(Commands({"CLEARSCREEN", "FENETRE", "0", "0", "830", "1200", "MOVETO", "200", "400",
                                              "LINETO", "300", "500", "CLEARSCREEN"}));
    ASSERT_EQ(store.files[0].pageCount, 2);
    platform::RecordingDC dc;
    DrawPageImage(dc, store, 0, DrawContext{});

    const auto frames = SegmentsWithPen(dc, platform::PenStyle::Dash);
    ASSERT_EQ(frames.size(), 8u) << dc.dump();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(frames[4 * k].from, (Point{4, 1145 * k + 16})) << "page " << k;
        EXPECT_EQ(frames[4 * k + 1].to, (Point{816, 1145 * k + 1165})) << "page " << k;
        EXPECT_EQ(frames[4 * k].pen.colour, platform::Colour::rgb(255, 0, 0));
    }
    for (int k = 0; k < 2; ++k) {
        const std::string label = "Page " + std::to_string(k + 1) + " / 2";
        const auto texts = dc.textsContaining(label);
        ASSERT_EQ(texts.size(), 1u) << label;
        EXPECT_EQ(texts[0].at, (Point{342, 1145 * k + 3}));
        EXPECT_EQ(texts[0].font.weight, 700);
        EXPECT_EQ(texts[0].backgroundMode, platform::BackgroundMode::Opaque);
    }
    const auto lines = SegmentsWithPen(dc, platform::PenStyle::Solid);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, (Point{10, 30}));
    EXPECT_EQ(lines[0].to, (Point{110, 130}));

    // Exports and prints of a figure with no page at all have nothing to draw.
    qesh::DrawingStore none = Load(Commands({"FENETRE", "0", "0", "830", "1200"}));
    EXPECT_EQ(ExportSize(none, 0), (platform::Size{0, 0}));
    EXPECT_TRUE(PrintedPages(none, 0, true).size() == 1u) << "only the results page";
}

TEST(PageModel, LinesThatFollowOnAreDrawnAsOnePolyline)
{
    // Three joined segments in red, one in black from the last point, then one apart: on the page
    // image the red run is one polyline of 4 points, the others single segments; every segment
    // lands where it would have alone (content moved from (100, 100) to (10, 30)).
    qesh::DrawingStore store = Load(Commands({"FENETRE", "0", "0", "830", "1200", "COULEUR", "255", "MOVETO", "100", "100",
                                              "LINETO", "200", "100", "LINETO", "200", "200", "LINETO", "300", "200",
                                              "COULEUR", "0", "LINETO", "300", "300", "MOVETO", "400", "400", "LINETO",
                                              "500", "500", "CLEARSCREEN"}));
    platform::RecordingDC dc;
    DrawPageImage(dc, store, 0, DrawContext{});
    const auto polylines = dc.callsOf(platform::DrawOp::Polyline);
    std::vector<std::array<int, 4>> drawn;
    for (const auto& s : SegmentsWithPen(dc, platform::PenStyle::Solid))
        drawn.push_back({s.from.x, s.from.y, s.to.x, s.to.y});
    const std::vector<std::array<int, 4>> expected = {
        {10, 30, 110, 30}, {110, 30, 110, 130}, {110, 130, 210, 130}, {210, 130, 210, 230}, {310, 330, 410, 430}};
    EXPECT_EQ(drawn, expected) << dc.dump();
    std::size_t redRuns = 0;
    for (const platform::DrawCall* call : polylines)
        redRuns += call->state.pen.colour == platform::Colour::rgb(255, 0, 0) && call->points.size() == 4;
    EXPECT_EQ(redRuns, 1u) << dc.dump();
}

TEST(PageModel, LineStylesOnScreenAndOnPaper)
{
    // COULEUR 255 draws red; STYLE_TRAIT 65280 is a dash on the screen and 5 mm dashes 0.3 mm wide
    // on paper; an unknown code draws nothing; after any line the black pen is back.
    qesh::DrawingStore store = Load(Commands({"FENETRE", "0", "0", "830", "1200", "COULEUR", "255", "STYLE_TRAIT", "65280",
                                              "MOVETO", "100", "100", "LINETO", "300", "100", "STYLE_TRAIT", "1234",
                                              "LINETO", "300", "300", "CLEARSCREEN"}));
    EXPECT_TRUE(HasUnknownLineStyle(store));
    const auto& page = store.files[0].pages[0];
    ASSERT_EQ(page.size(), 2u);

    platform::RecordingDC screen;
    DrawContext context;
    context.fonts = &store.fonts;
    for (const auto& item : page)
        DrawElement(screen, item, context);
    const auto segments = screen.segments();
    ASSERT_EQ(segments.size(), 1u) << "the unknown style draws nothing";
    EXPECT_EQ(segments[0].pen.style, platform::PenStyle::Dash);
    EXPECT_EQ(segments[0].pen.colour, platform::Colour::rgb(255, 0, 0));
    EXPECT_EQ(screen.pen(), platform::Pen::solid(1, platform::Colour::black()));

    // On paper the line (10, 30)-(210, 30) after placement for paper runs (20, 0)-(220, 0):
    // X from trunc(20 x 2.3275 + 30) = 76 to trunc(220 x 2.3275 + 30) = 542, Y = -90: 466 long,
    // dashes from 76, 176, 276, 376, 476.
    NormalizePagePositions(store, true);
    platform::RecordingDC paper;
    context.paper = true;
    DrawElement(paper, page[0], context);
    const auto dashes = paper.segments();
    ASSERT_EQ(dashes.size(), 5u);
    EXPECT_EQ(dashes[0].from, (Point{76, -90}));
    EXPECT_EQ(dashes[4].from, (Point{476, -90}));
    EXPECT_EQ(dashes[4].to, (Point{526, -90}));
    EXPECT_EQ(dashes[0].pen.width, 3);
    EXPECT_EQ(paper.pen(), platform::Pen::solid(2, platform::Colour::black()));
}

TEST(PageModel, ExportPictureAndPrintedSheets)
{
    // Two results pages: the picture is 2 x 830 - 25 = 1635 by 1115, framed in black, the second
    // page's items 830 pixels to the right of the first's.
    qesh::DrawingStore store = Load(Commands({"CLEARSCREEN"}),
                                    Commands({"FENETRE", "0", "0", "830", "1200", "CLEARSCREEN", "MOVETO", "200", "400",
                                              "LINETO", "300", "500", "CLEARSCREEN", "MOVETO", "0", "0", "LINETO", "50", "0"}));
    EXPECT_EQ(ExportSize(store, 1), (platform::Size{1635, 1115}));
    platform::RecordingDC dc;
    RenderExportBitmap(dc, store, 1, DrawContext{});
    const auto rectangles = dc.callsOf(platform::DrawOp::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0]->rect, (platform::Rect{0, 0, 1635, 1115}));
    EXPECT_EQ(rectangles[0]->state.brush, platform::Brush::white());
    const auto lines = dc.segments();
    ASSERT_EQ(lines.size(), 6u) << "the border's four sides and the two lines";
    EXPECT_EQ(lines[4].from, (Point{10, 30}));
    EXPECT_EQ(lines[5].from, (Point{840, 30}));
    EXPECT_EQ(lines[5].to, (Point{890, 30}));

    // Print all with 1 data page and 2 results pages: data page 1, results pages 1 and 2.
    const auto all = PrintedPages(store, 1, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].fileIndex, 0);
    EXPECT_EQ(all[2].fileIndex, 1);
    EXPECT_EQ(all[2].page, 1);
    EXPECT_EQ(PrintedPages(store, 1, false).size(), 2u);
}

TEST(PageModel, BitmapFileNameAndLayout)
{
    struct Case {
        const char* chosen;
        const char* written;
    };
    const Case names[] = {
        {"/home/Ing/Projets/Graphe", "/home/Ing/Projets/Graphe.bmp"},
        {"/home/Ing/Graphe.BMP", "/home/Ing/Graphe.BMP"},
        {"/home/ing/graphe.bmp", "/home/ing/graphe.bmp"},
        {"/home/ing/graphe.png", "/home/ing/graphe.png.bmp"},
    };
    for (const Case& c : names)
        EXPECT_EQ(BmpPathFor(c.chosen), c.written);

    // 3 x 2 pixels: rows of 9 bytes and 3 padding bytes, bottom row first, blue-green-red.
    platform::Image picture(3, 2, platform::Colour::white());
    picture.setPixel(0, 1, platform::Colour::rgb(10, 20, 30));
    picture.setPixel(2, 0, platform::Colour::rgb(200, 100, 50));
    platform::testing::TempFolder folder;
    ASSERT_TRUE(WriteBitmapFile(folder / "small.bmp", picture));
    std::ifstream in(folder / "small.bmp", std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(b.size(), 54u + 2 * 12);
    auto u32 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(b[at])) | static_cast<unsigned char>(b[at + 1]) << 8 |
               static_cast<unsigned char>(b[at + 2]) << 16 | static_cast<unsigned>(static_cast<unsigned char>(b[at + 3])) << 24;
    };
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), 78u);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(18), 3u);
    EXPECT_EQ(u32(22), 2u);
    EXPECT_EQ(u32(34), 24u);
    EXPECT_EQ(u32(38), 3790u);
    EXPECT_EQ(u32(42), 3800u);
    EXPECT_EQ(b.substr(54, 3), std::string("\x1e\x14\x0a", 3)) << "bottom row first: pixel (0, 1)";
    EXPECT_EQ(b.substr(66 + 6, 3), std::string("\x32\x64\xc8", 3)) << "top row: pixel (2, 0)";
    EXPECT_EQ(b.substr(63, 3), std::string(3, '\0')) << "padding";

    // One export page: 805 pixels, rows of 2415 bytes and 1 padding byte.
    ASSERT_TRUE(WriteBitmapFile(folder / "page.bmp", platform::Image(805, 1115)));
    EXPECT_EQ(std::filesystem::file_size(folder / "page.bmp"), 54u + 1115u * 2416u);

    std::string error;
    EXPECT_FALSE(WriteBitmapFile(folder / "missing" / "x.bmp", picture, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(PageModel, EachTextHasRoomUpToTheNextTextOfItsLine)
{
    // The title block's date at x 100 and its time at 155 on the line y 1062; a label padded with
    // three leading blanks at 300; a text on another line; a line item among them.
    auto text = [](int x, int y, const char* s) {
        qesh::DrawingItem item;
        item.kind = qesh::DrawingItemKind::Text;
        item.x = x;
        item.y = y;
        item.text = s;
        item.font = 0;
        return item;
    };
    qesh::DrawingItem line;
    line.x2 = line.y2 = 10;
    const std::vector<qesh::DrawingItem> items = {text(155, 1062, "06:54"), line, text(100, 1062, "14/12/26  "),
                                                  text(300, 1062, "   2."), text(120, 900, "other line")};
    const std::vector<TextRoom> rooms = TextRooms(items);
    ASSERT_EQ(rooms.size(), items.size());
    struct Case {
        std::size_t item;
        int pixels;
        int nextBlanks;
        const char* why;
    };
    const Case cases[] = {
        {2, 55, 0, "the date: 155 - 100"},
        {0, 145, 3, "the time: 300 - 155, the label begins with three blanks"},
        {3, 0, 0, "last of its line"},
        {4, 0, 0, "alone on its line"},
        {1, 0, 0, "not a text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rooms[c.item].pixels, c.pixels) << c.why;
        EXPECT_EQ(rooms[c.item].nextBlanks, c.nextBlanks) << c.why;
    }
}

// The title block's title (at 200, 20 pixels high) has its room up to the cell's side (the upright line
// at 730, 70 long) even with no text after it on its line; a tick (an upright line 10 long) or a line
// that does not cross the text's line bounds nothing, nor does a line for a turned text.
TEST(PageModel, ATextEndsAtTheSideOfItsCell)
{
    auto text = [](int x, int y, const char* s, int font) {
        qesh::DrawingItem item;
        item.kind = qesh::DrawingItemKind::Text;
        item.x = x;
        item.y = y;
        item.text = s;
        item.font = font;
        return item;
    };
    auto line = [](int x, int y, int y2) {
        qesh::DrawingItem item;
        item.x = item.x2 = x;
        item.y = y;
        item.y2 = y2;
        return item;
    };
    const std::vector<qesh::DrawingFont> fonts = {qesh::DrawingFont{"Arial", 0, 20, true, 0}, qesh::DrawingFont{"Arial", 0, 20, true, 900}};
    const std::vector<qesh::DrawingItem> items = {text(200, 1061, "Pieu", 0), line(300, 1055, 1065), line(730, 1060, 1130),
                                                  text(100, 900, "Rigidite", 1), line(150, 800, 1000), line(500, 700, 900),
                                                  text(400, 1000, "Autre", 0)};
    const std::vector<TextRoom> rooms = TextRooms(items, &fonts);
    EXPECT_EQ(rooms[0].pixels, 530) << "the title: 730 - 200, not the tick at 300";
    EXPECT_EQ(rooms[0].nextBlanks, 1);
    EXPECT_EQ(rooms[3].pixels, 0) << "a turned text";
    EXPECT_EQ(rooms[6].pixels, 0) << "the line at 500 ends above its line";
    EXPECT_EQ(TextRooms(items)[0].pixels, 0) << "without the fonts, as before";
}

// A text of words too long for its room is fitted as the pages fit what the user typed: on the
// recording device (letters half as wide as high: 10 at height 20, 8 the narrowest that read) a name of
// 11 letters (110 pixels) in 70 takes 7 letters of 8 and the ellipsis (64); a number keeps all its
// figures, narrowed (10 letters of 10 in 80: 8 wide), and the blanks that place it.
TEST(PageModel, WordsTooLongForTheirCellEndWithAnEllipsisNumbersNarrow)
{
    const std::vector<qesh::DrawingFont> fonts = {qesh::DrawingFont{"Arial", 0, 20, false, 0}};
    struct Case {
        const char* text;
        int room;
        const char* shown;
        const char* why;
    };
    const Case cases[] = {
        {"Combe-Noire", 70, "Combe-N\u2026", "words"},
        {"Pieu", 70, "Pieu", "fits"},
        {"    20.E+3", 80, "    20.E+3", "a number narrowed, its blanks kept"},
    };
    for (const Case& c : cases) {
        qesh::DrawingItem item;
        item.kind = qesh::DrawingItemKind::Text;
        item.font = 0;
        item.text = c.text;
        DrawContext context;
        context.fonts = &fonts;
        context.textRoom = c.room;
        context.textRoomBlanks = 1;
        platform::RecordingDC dc;
        DrawElement(dc, item, context);
        ASSERT_EQ(dc.texts().size(), 1u) << c.why;
        EXPECT_EQ(dc.texts()[0].text, c.shown) << c.why;
    }
}

} // namespace
