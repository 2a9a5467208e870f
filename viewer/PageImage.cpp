#include "viewer/PageImage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "tarvane/model/TextTable.h"

namespace resqesh {

namespace {

const qesh::DrawingFile& FileOf(const qesh::DrawingStore& store, int fileIndex)
{
    return store.files[fileIndex == 1 ? 1 : 0];
}

int PagesOf(const qesh::DrawingFile& file)
{
    return std::clamp(file.pageCount, 0, qesh::kDrawingPages);
}

// Rectangles and ellipses take the pen and brush in force: every page starts from the black
// pen and the hollow brush, so that they show as outlines whatever was drawn before.
void StartPage(platform::DeviceContext& dc, bool paper)
{
    dc.selectPen(platform::Pen::solid(paper ? 2 : 1, platform::Colour::black()));
    dc.selectBrush(platform::Brush::hollow());
}

platform::Point Shifted(int x, int y, const DrawContext& context)
{
    auto add = [](int v, int d) { return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) + d, INT_MIN, INT_MAX)); };
    return {add(x, context.dx), add(y, context.dy)};
}

// The items of a page on the screen, each text within the room its line gives it. Lines that follow
// on from one another (each starting where the one before ended) in one colour and style are drawn
// as one polyline: a figure of 120,000 segments is then a few calls to the device instead of
// 120,000 strokes of their own.
void DrawScreenItems(platform::DeviceContext& dc, const std::vector<qesh::DrawingItem>& items, DrawContext context)
{
    const std::vector<TextRoom> rooms = TextRooms(items, context.fonts);
    std::vector<platform::Point> run;
    for (std::size_t i = 0; i < items.size();) {
        const qesh::DrawingItem& item = items[i];
        platform::PenStyle style = platform::PenStyle::Solid;
        std::size_t next = i + 1;
        if (item.kind == qesh::DrawingItemKind::Line && PenStyleOf(item.style, style)) {
            while (next < items.size() && items[next].kind == qesh::DrawingItemKind::Line &&
                   items[next].style == item.style && items[next].colour == item.colour &&
                   items[next].x == items[next - 1].x2 && items[next].y == items[next - 1].y2)
                ++next;
        }
        if (next == i + 1) {
            context.textRoom = rooms[i].pixels;
            context.textRoomBlanks = rooms[i].nextBlanks;
            DrawElement(dc, item, context);
            ++i;
            continue;
        }
        run.clear();
        run.push_back(Shifted(item.x, item.y, context));
        for (std::size_t k = i; k < next; ++k)
            run.push_back(Shifted(items[k].x2, items[k].y2, context));
        dc.selectPen(platform::Pen::styled(style, 1, ElementColour(item.colour, false)));
        dc.polyline(run);
        dc.moveTo(run.back()); // where the last lineTo would have left the current position
        dc.selectPen(platform::Pen::solid(1, platform::Colour::black()));
        i = next;
    }
}

} // namespace

platform::Size PageImageSize(int npages)
{
    return {kPageWidth + 10, std::clamp(npages, kMinPageSlots, kMaxPageSlots) * kPageSlot + 30};
}

platform::Rect PageFrame(const qesh::DrawingStore& store, int fileIndex, int page)
{
    int minX = kScreenOrigin.x, minY = kScreenOrigin.y;
    const std::vector<qesh::DrawingItem>& items = FileOf(store, fileIndex).pages[static_cast<std::size_t>(page)];
    if (!items.empty()) {
        minX = INT_MAX;
        minY = INT_MAX;
        for (const qesh::DrawingItem& item : items) {
            minX = std::min(minX, item.x);
            minY = std::min(minY, item.y);
        }
    }
    const long long top = static_cast<long long>(minY) + static_cast<long long>(kPagePitch) * page;
    auto clampInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); };
    return {clampInt(static_cast<long long>(minX) - 6), clampInt(top - 14), clampInt(static_cast<long long>(minX) + 806),
            clampInt(top + 1135)};
}

void DrawPageImage(platform::DeviceContext& dc, const qesh::DrawingStore& store, int fileIndex, DrawContext context)
{
    context.paper = false;
    context.fonts = &store.fonts;
    dc.setMapMode(platform::MapMode::Text);
    dc.fillRect(platform::Rect{0, 0, 8300, 10850}, platform::Brush::white());
    const qesh::DrawingFile& file = FileOf(store, fileIndex);
    const int pages = PagesOf(file);
    const platform::Colour red = platform::Colour::fromPacked(255);
    for (int k = 0; k < pages; ++k) {
        StartPage(dc, false);
        context.dx = 0;
        context.dy = kPagePitch * k;
        DrawScreenItems(dc, file.pages[static_cast<std::size_t>(k)], context);

        const platform::Rect frame = PageFrame(store, fileIndex, k);
        dc.selectPen(platform::Pen::styled(platform::PenStyle::Dash, 1, red));
        dc.moveTo(frame.left, frame.top);
        dc.lineTo(frame.right, frame.top);
        dc.lineTo(frame.right, frame.bottom);
        dc.lineTo(frame.left, frame.bottom);
        dc.lineTo(frame.left, frame.top);

        const platform::Font previous = dc.selectFont(platform::Font::make("Arial", 0, 0, 0, 700));
        dc.setTextColour(red);
        dc.setBackgroundMode(platform::BackgroundMode::Opaque);
        dc.setBackgroundColour(platform::Colour::white());
        dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
        dc.textOut(frame.left + 6 + 332, frame.top + 14 - 27, FormatText(58001, k + 1, pages));
        dc.selectFont(previous);
    }
}

platform::Size ExportSize(const qesh::DrawingStore& store, int fileIndex)
{
    const int pages = PagesOf(FileOf(store, fileIndex));
    if (pages == 0)
        return {};
    return {pages * kPageWidth - 25, kExportHeight};
}

void RenderExportBitmap(platform::DeviceContext& dc, const qesh::DrawingStore& store, int fileIndex, DrawContext context)
{
    const platform::Size size = ExportSize(store, fileIndex);
    if (size.width <= 0)
        return;
    context.paper = false;
    context.fonts = &store.fonts;
    dc.setMapMode(platform::MapMode::Text);
    // The device context's first pen and brush: a black border one pixel wide around white.
    dc.selectPen(platform::Pen::black());
    dc.selectBrush(platform::Brush::white());
    dc.rectangle(0, 0, size.width, size.height);
    const qesh::DrawingFile& file = FileOf(store, fileIndex);
    for (int i = 0; i < PagesOf(file); ++i) {
        const std::vector<qesh::DrawingItem>& items = file.pages[static_cast<std::size_t>(i)];
        StartPage(dc, false);
        context.dx = context.dy = 0;
        const platform::Rect cell = ExportCell(i);
        const platform::Rect extent = PageExtent(dc, items, context);
        if (extent.isEmpty() || (extent.left >= 0 && extent.top >= 0 && extent.right < cell.width() &&
                                 extent.bottom < cell.height())) {
            // The page fits at its screen place: drawn as the view shows it, pixel for pixel.
            context.dx = cell.left;
            DrawScreenItems(dc, items, context);
            continue;
        }
        // A page larger than its cell (the engine's title block runs to y = 1130 below a 30-pixel
        // top margin) is scaled down as a whole, keeping its proportions, so that nothing of it
        // is cut off: its extent with a margin fills the cell.
        const int saved = dc.save();
        dc.setMapMode(platform::MapMode::Isotropic);
        dc.setWindowOrigin(extent.left - kExportMargin, extent.top - kExportMargin);
        dc.setWindowExtent(extent.width() + 2 * kExportMargin, extent.height() + 2 * kExportMargin);
        dc.setViewportOrigin(cell.left + 1, cell.top + 1);
        dc.setViewportExtent(cell.width() - 2, cell.height() - 2);
        DrawScreenItems(dc, items, context);
        dc.restore(saved);
    }
}

platform::Rect ExportCell(int page)
{
    return platform::Rect::fromOriginSize(kPageWidth * page, 0, kPageWidth - 25, kExportHeight);
}

platform::Rect PageExtent(platform::DeviceContext& dc, const std::vector<qesh::DrawingItem>& items,
                          const DrawContext& context)
{
    platform::Rect extent;
    bool first = true;
    for (const qesh::DrawingItem& item : items) {
        const platform::Rect r = ElementExtent(dc, item, context);
        if (first) {
            extent = r;
            first = false;
            continue;
        }
        extent = {std::min(extent.left, r.left), std::min(extent.top, r.top), std::max(extent.right, r.right),
                  std::max(extent.bottom, r.bottom)};
    }
    return extent;
}

std::vector<PrintedPage> PrintedPages(const qesh::DrawingStore& store, int fileIndex, bool all)
{
    std::vector<PrintedPage> sheets;
    for (int f = 0; f < 2; ++f) {
        if (!all && f != (fileIndex == 1 ? 1 : 0))
            continue;
        for (int p = 0; p < PagesOf(store.files[static_cast<std::size_t>(f)]); ++p)
            sheets.push_back({f, p});
    }
    return sheets;
}

void DrawPaperPage(platform::DeviceContext& dc, const qesh::DrawingStore& store, PrintedPage sheet, DrawContext context)
{
    context.paper = true;
    context.fonts = &store.fonts;
    context.dx = context.dy = 0;
    dc.setMapMode(platform::MapMode::LoMetric);
    const qesh::DrawingFile& file = FileOf(store, sheet.fileIndex);
    if (sheet.page < 0 || sheet.page >= PagesOf(file))
        return;
    StartPage(dc, true);
    const std::vector<qesh::DrawingItem>& items = file.pages[static_cast<std::size_t>(sheet.page)];
    // The printer's origin is the paper's corner: the content goes at the page setup's margins.
    const platform::Point shift = PaperShift(items, context.calibrage, dc.device().widthMm, dc.device().heightMm);
    dc.setWindowOrigin({-shift.x, shift.y});
    // Each text within the room its line gives it, as on the screen: the title block's date and
    // time keep their space on paper too.
    const std::vector<TextRoom> rooms = TextRooms(items, context.fonts);
    for (std::size_t i = 0; i < items.size(); ++i) {
        context.textRoom = rooms[i].pixels;
        context.textRoomBlanks = rooms[i].nextBlanks;
        DrawElement(dc, items[i], context);
    }
}

std::string BmpPathFor(const std::string& chosen)
{
    std::string tail = chosen.size() >= 4 ? chosen.substr(chosen.size() - 4) : std::string();
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return tail == ".bmp" ? chosen : chosen + ".bmp";
}

bool WriteBitmapFile(const std::filesystem::path& path, const platform::Image& picture, std::string* error,
                     int* errorNumber)
{
    if (errorNumber != nullptr)
        *errorNumber = 0;
    if (picture.isNull()) {
        if (error)
            *error = "empty picture";
        return false;
    }
    const std::uint32_t width = static_cast<std::uint32_t>(picture.width());
    const std::uint32_t height = static_cast<std::uint32_t>(picture.height());
    const std::uint32_t padding = width % 4;
    const std::uint32_t imageSize = height * (3 * width + padding);
    std::string bytes;
    bytes.reserve(54 + imageSize);
    auto u16 = [&](std::uint32_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    bytes += "BM";
    u32(54 + imageSize);
    u16(0);
    u16(0);
    u32(54);
    u32(40);
    u32(width);
    u32(height);
    u16(1);
    u16(24);
    u32(0);
    u32(imageSize);
    u32(3790);
    u32(3800);
    u32(0);
    u32(0);
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width(); ++x) {
            const platform::Colour c = picture.pixel(x, y);
            bytes.push_back(static_cast<char>(c.blue));
            bytes.push_back(static_cast<char>(c.green));
            bytes.push_back(static_cast<char>(c.red));
        }
        bytes.append(padding, '\0');
    }
    return platform::WriteFileAtomically(path, bytes, error, platform::LinkRule::Replace, errorNumber);
}

} // namespace resqesh
