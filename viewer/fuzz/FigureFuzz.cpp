// Any bytes as the two figure files of res-qesh: the reader, the page layout (sorting, placing on
// the screen and on paper, page frames, printed sheets) and the drawing of the view, the export
// picture and the paper pages must not crash, overflow or read out of bounds. The input is split
// at its first NUL byte: the data figure before it, the results figure after it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engines/qesh/DrawingCommandReader.h"
#include "platform/gfx/RecordingDC.h"
#include "viewer/Calibrage.h"
#include "viewer/PageImage.h"
#include "viewer/PageModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const std::string_view first = bytes.substr(0, split);
    const std::string_view second = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);

    qesh::DrawingStore store;
    const qesh::DrawingReadResult a = qesh::ReadDrawingCommands(first, 0, store);
    if (a.ok)
        qesh::ReadDrawingCommands(second, 1, store);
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
