#pragma once
// The pages of one figure as res-qesh shows, prints and exports them, on any device context.
//
// Page image (the view): 840 pixels wide and npages * 1185 + 30 tall; page k of the figure is
// drawn 1145 * k lower than the first, with a dashed red frame and the label "Page k / N" above
// it. A page without items is framed at the place its content would have (the screen origin).
//
// Export picture: the pages side by side, 830 pixels apart, in a picture N * 830 - 25 wide and
// 1115 tall with a black one-pixel border; written as a 24-bit BMP file. A page that fits its
// 805 x 1115 cell at its screen place is drawn there; a larger one is scaled down whole into it.
//
// Printing: one sheet a page, in the metric mode, without frame or label; "print all" prints
// the data pages and then the results pages.
#include <filesystem>
#include <string>
#include <vector>

#include "engines/qesh/DrawingCommandReader.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Image.h"
#include "viewer/PageModel.h"

namespace resqesh {

constexpr int kPageWidth = 830;   // page pixels
constexpr int kPagePitch = 1145;  // from one page to the next in the page image
constexpr int kPageSlot = 1185;   // height of a page slot of the page image
constexpr int kExportHeight = 1115;

platform::Size PageImageSize(int npages);

// The page image of one figure (file index 0 or 1). context.fonts, context.image are used;
// context.paper must be false.
void DrawPageImage(platform::DeviceContext& dc, const qesh::DrawingStore& store, int fileIndex, DrawContext context);

// Where page k's frame is drawn in the page image (its content's top-left, or the screen origin
// for a page without items).
platform::Rect PageFrame(const qesh::DrawingStore& store, int fileIndex, int page);

// Where page `page` stands in the export picture: 805 x 1115 pixels, 830 pixels from the next.
platform::Rect ExportCell(int page);
// Blank kept around a page that is scaled into its cell, in page pixels.
constexpr int kExportMargin = 6;
// The screen area of a page's items (empty for none), as ElementExtent gives each.
platform::Rect PageExtent(platform::DeviceContext& dc, const std::vector<qesh::DrawingItem>& items,
                          const DrawContext& context);

// The export picture's size: empty when the figure has no page.
platform::Size ExportSize(const qesh::DrawingStore& store, int fileIndex);
void RenderExportBitmap(platform::DeviceContext& dc, const qesh::DrawingStore& store, int fileIndex, DrawContext context);

// One printed sheet: which page of which figure.
struct PrintedPage {
    int fileIndex = 0;
    int page = 0;
};
// The sheets of printing the figure fileIndex, or of both figures when all is set.
std::vector<PrintedPage> PrintedPages(const qesh::DrawingStore& store, int fileIndex, bool all);
// Draws one sheet with the paper transform (the items placed for paper beforehand).
void DrawPaperPage(platform::DeviceContext& dc, const qesh::DrawingStore& store, PrintedPage sheet, DrawContext context);

// The file a chosen name is saved to: as chosen, with ".bmp" added unless it already ends in
// ".bmp" in any case.
std::string BmpPathFor(const std::string& chosen);

// Writes a 24-bit BMP (rows bottom-up, each padded to 4 bytes) of the picture, atomically: a
// failed write leaves no half-written file and keeps an earlier one. False, with the reason in
// `error`, when it cannot be written.
// `errorNumber` takes the system's error number of the failure (0 when none applies).
bool WriteBitmapFile(const std::filesystem::path& path, const platform::Image& picture, std::string* error = nullptr,
                     int* errorNumber = nullptr);

} // namespace resqesh
