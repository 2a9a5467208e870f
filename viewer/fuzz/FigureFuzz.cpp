// Any bytes as the two figure files of res-qesh: the reader, the page layout (sorting, placing on
// the screen and on paper, page frames, printed sheets) and the drawing of the view, the export
// picture and the paper pages must not crash, overflow or read out of bounds. The input is split
// at its first NUL byte: the data figure before it, the results figure after it.
// A figure refused says why (a reason or the line at fault). What is read stays within the
// reader's limits (5 pages a file, fewer than 120000 items a page, 100 fonts, every text naming a
// font of the table), and the same files read again give the same pages.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engines/qesh/DrawingCommandReader.h"
#include "fuzz/FuzzCheck.h"
#include "platform/gfx/RecordingDC.h"
#include "viewer/Calibrage.h"
#include "viewer/PageImage.h"
#include "viewer/PageModel.h"

namespace {

struct Figures {
    std::string_view first, second;
};

// Both files read as the viewer reads them: the results only after the data.
bool ReadFigures(const Figures& figures, qesh::DrawingStore& store)
{
    const qesh::DrawingReadResult a = qesh::ReadDrawingCommands(figures.first, 0, store);
    fuzz::Check(a.ok || a.line > 0 || !a.message.empty(), "a data figure refused says why");
    if (!a.ok)
        return false;
    const qesh::DrawingReadResult b = qesh::ReadDrawingCommands(figures.second, 1, store);
    fuzz::Check(b.ok || b.line > 0 || !b.message.empty(), "a results figure refused says why");
    return b.ok;
}

bool SameItem(const qesh::DrawingItem& a, const qesh::DrawingItem& b)
{
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 && a.colour == b.colour &&
           a.style == b.style && a.font == b.font && a.text == b.text;
}

bool SameStore(const qesh::DrawingStore& a, const qesh::DrawingStore& b)
{
    if (a.fonts != b.fonts)
        return false;
    for (std::size_t f = 0; f < a.files.size(); ++f) {
        if (a.files[f].pageCount != b.files[f].pageCount)
            return false;
        for (std::size_t p = 0; p < a.files[f].pages.size(); ++p) {
            const auto& x = a.files[f].pages[p];
            const auto& y = b.files[f].pages[p];
            if (x.size() != y.size())
                return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (!SameItem(x[i], y[i]))
                    return false;
        }
    }
    return true;
}

void CheckLimits(const qesh::DrawingStore& store)
{
    fuzz::Check(store.fonts.size() <= qesh::kDrawingFonts, "at most 100 fonts");
    for (const qesh::DrawingFile& file : store.files) {
        fuzz::Check(file.pageCount >= 0 && file.pageCount <= qesh::kDrawingPages, "at most 5 pages a file");
        for (const auto& page : file.pages) {
            fuzz::Check(page.size() < qesh::kDrawingItemsPerPage, "fewer than 120000 items a page");
            for (const qesh::DrawingItem& item : page)
                if (item.kind == qesh::DrawingItemKind::Text)
                    fuzz::Check(item.font >= 0 && static_cast<std::size_t>(item.font) < store.fonts.size(),
                                "a text names a font of the table");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const Figures figures{bytes.substr(0, split),
                          split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1)};

    qesh::DrawingStore store;
    const bool read = ReadFigures(figures, store);
    CheckLimits(store);
    {
        qesh::DrawingStore again;
        fuzz::Check(ReadFigures(figures, again) == read && SameStore(store, again), "the same files read again give the same pages");
    }
    resqesh::SortTextItemsFirst(store);
    resqesh::NormalizePagePositions(store, false);

    resqesh::DrawContext context;
    context.fonts = &store.fonts;
    for (int file = 0; file < 2; ++file) {
        platform::RecordingDC view;
        resqesh::DrawPageImage(view, store, file, context);
        for (int page = 0; page < store.files[static_cast<std::size_t>(file)].pageCount; ++page)
            resqesh::PageFrame(store, file, page);
        if (const platform::Size size = resqesh::ExportSize(store, file); size.width > 0 && size.height > 0) {
            platform::RecordingDC picture;
            resqesh::RenderExportBitmap(picture, store, file, context);
        }
    }

    resqesh::NormalizePagePositions(store, true);
    resqesh::DrawContext paper = context;
    paper.paper = true;
    for (const resqesh::PrintedPage& sheet : resqesh::PrintedPages(store, 0, true)) {
        platform::RecordingDC dc;
        resqesh::DrawPaperPage(dc, store, sheet, paper);
    }
    return 0;
}
