#pragma once
// What res-qesh keeps of its two figures and how each item is drawn, on the screen's page image
// and on paper. The items and fonts are those the drawing-command reader built
// (engines/qesh/DrawingCommandReader.h); this adds their kinds, placement, sorting and drawing.
//
// Screen: an item is drawn at its page pixels (y downward). Paper: the device context is in the
// metric mode (0.1 mm, y upward) and every point goes through the calibration:
//     X = trunc(x * 2.45 * zoom + 10 * left margin - 50),  Y = trunc(zoom * (y * -2.45) - 10 * top margin + 60)
// and the page is then put on the sheet by PaperShift, its content at the margins.
// Printed lines are 0.3 mm wide, every non-solid style printed as 5 mm dashes, and a light
// colour (mean of red, green and blue above 128) prints black.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/qesh/DrawingCommandReader.h"
#include "platform/gfx/DeviceContext.h"
#include "viewer/Calibrage.h"

namespace resqesh {

// Where the top-left of a page's content is put: (10, 30) on the screen, (20, 0) for paper.
constexpr platform::Point kScreenOrigin{10, 30};
constexpr platform::Point kPaperOrigin{20, 0};

// The kind of an item: "Ligne", "Rectangle", "Ellipse", "Texte" ("TexteIncliné" when its font is
// turned) or "Image".
std::string ElementTypeName(const qesh::DrawingItem& item, const std::vector<qesh::DrawingFont>& fonts);

// Moves the first point, and the second of two-point items.
void OffsetElement(qesh::DrawingItem& item, int dx, int dy);

// The pen style of a line style code; false for a code that is none of the five.
bool PenStyleOf(int code, platform::PenStyle& style);

// A Windows colour value as drawn: on paper a light colour becomes black.
platform::Colour ElementColour(int windowsColour, bool paper);

// The paper transform of a page point (0.1 mm, y upward).
platform::Point PaperPoint(const CCalibrage& calibrage, int x, int y);

// Where a printed page goes on the sheet (`sheetWidthMm` x `sheetHeightMm`, the printer's from the
// paper's edge): the shift, in tenths of a millimetre to the right and down, that puts the top-left
// of the page's content, as the paper transform prints it, at the left and top margins from the
// sheet's edges. The transform's fixed offsets (5 and 6 mm, made for a printer whose origin lay
// within its unprintable edge) and the content's lead at the paper placement then move nothing:
// the margins printed are those of the page setup. A content that would pass the sheet's right or
// bottom edge is moved back onto it (an old page setup, a figure larger than calcul-qesh's), never
// past its left or top edge.
platform::Point PaperShift(const std::vector<qesh::DrawingItem>& page, const CCalibrage& calibrage, double sheetWidthMm,
                           double sheetHeightMm);

// The font of a text: on the screen as read; for paper scaled by 2.45 * zoom * 0.9 (width and
// height truncated) with the height negated, so that it counts the character, not the cell.
platform::Font ScreenFont(const qesh::DrawingFont& font);
platform::Font PrinterFont(const qesh::DrawingFont& font, const CCalibrage& calibrage);

// Draws a line as 5 mm dashes and 5 mm gaps from a to b (paper units); the last dash may run
// past b by less than a dash.
void DrawDashedSegment(platform::DeviceContext& dc, platform::Point a, platform::Point b);

// How items are drawn: on paper or on the screen, with the fonts of the figures, the
// calibration, a shift (dx, dy) of every point on the screen (the page's place in the page
// image), and the pictures of IMAGE items (nullptr when a picture cannot be had).
struct DrawContext {
    bool paper = false;
    const std::vector<qesh::DrawingFont>* fonts = nullptr;
    CCalibrage calibrage;
    int dx = 0;
    int dy = 0;
    // Screen only: the room a text has before the next text of its line starts (0: no limit),
    // and the blanks that next text begins with (its first glyph stands that much further on).
    int textRoom = 0;
    int textRoomBlanks = 0;
    std::function<const platform::Image*(const std::string& name)> image;
};

// A text item shows at most this many characters: a page 830 pixels wide (2100 tenths of a
// millimetre on paper) holds far fewer at any font size, and laying out the rest of a huge text
// (a file may hold megabytes in one item) would cost minutes and gigabytes for nothing seen.
constexpr std::size_t kMaxShownCharacters = 4096;
// The part of a text that is drawn: its first kMaxShownCharacters characters (UTF-8 code points).
std::string_view ShownPart(std::string_view text);

// Draws one item. Lines of an unknown style draw nothing (the document reports the style once
// when it loads). After a line the device context holds the black solid pen (width 2 on paper,
// 1 on the screen).
void DrawElement(platform::DeviceContext& dc, const qesh::DrawingItem& item, const DrawContext& context);

// For each item of a page, the room a text has on the screen before the next text that starts
// to its right on the same line, and the blanks that next text begins with (0 and 0 for the other
// items and for the last text of a line). A text that the fonts say runs along its line has its room
// end too at the first upright line to its right that crosses its line and is 40 pixels long at
// least (the side of a cell of the title block or of a frame, not a tick), with one blank: its letters
// reach that line at most.
struct TextRoom {
    int pixels = 0;
    int nextBlanks = 0;
};
std::vector<TextRoom> TextRooms(const std::vector<qesh::DrawingItem>& items,
                                const std::vector<qesh::DrawingFont>* fonts = nullptr);

// The screen area an item takes (context.dx, context.dy included): its points, a text's box in
// its font (trailing blanks left out; a turned text's box turned with it), a picture's size.
platform::Rect ElementExtent(platform::DeviceContext& dc, const qesh::DrawingItem& item, const DrawContext& context);

// Puts every upright text of each page ahead of the page's other items and every turned text
// behind them; the others keep their order.
void SortTextItemsFirst(qesh::DrawingStore& store);

// Moves the content of every page that has items so that its top-left is at the screen or
// paper origin. A page without items is left alone.
void NormalizePagePositions(qesh::DrawingStore& store, bool paper);

// True when a line of either figure has a style code that is none of the five.
bool HasUnknownLineStyle(const qesh::DrawingStore& store);

} // namespace resqesh
