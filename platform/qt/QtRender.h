#pragma once

#include "platform/gfx/DeviceContext.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

class QPagedPaintDevice;

namespace platform {

using PaintFunction = std::function<void(DeviceContext&)>;
using PagePaintFunction = std::function<void(DeviceContext& dc, int page)>; // pages from 0

// Paints into a new image of width x height pixels (96 dpi, filled with the background first):
// the bitmap export and the clipboard copy. A paint function that throws gives a null image.
QImage paintToImage(int width, int height, const PaintFunction& paint, QColor background = Qt::white);

// paintToImage on a thread of Qt's pool, waited for: the same image pixel for pixel. Qt spreads
// the fills of every large shape over its thread pool unless it paints on a thread of that pool,
// and a figure of many long lines then spends its time handing each line over and back (a page of
// 120,000 lines took seconds). The paint function runs off the calling thread: it must draw only
// on the device context given, touching no window. What it says (platform::ShowMessage) is said on
// the calling thread once the image is made, each message answered with its default button.
QImage paintToImageOnOneThread(int width, int height, const PaintFunction& paint, QColor background = Qt::white);

// Qt's PDF writer (printers on Linux print through it too) writes a document's fonts in the order of
// a hash table keyed by the font files, and that order follows the hash seed, drawn at random for each
// process: two prints of one document would differ in bytes from one run of the program to the next.
// While an object of this class lives, the seed is Qt's fixed one (a table takes its seed when it is
// first filled, and keeps it), so identical prints give identical files; the random seed comes back
// when the last one ends. Other tables made meanwhile merely hash with the fixed seed. paintPages
// holds one; a print that paints its printer itself holds one from before its painter begins until
// after it ends.
class FixedPrintOrder {
public:
    FixedPrintOrder();
    ~FixedPrintOrder();
    FixedPrintOrder(const FixedPrintOrder&) = delete;
    FixedPrintOrder& operator=(const FixedPrintOrder&) = delete;

private:
    static std::mutex& Mutex();
    static int& Count();
    static bool& RandomBefore();
};

// Paints pageCount pages on a printer or a PDF writer that the caller has set up, one device
// context a page (each starts from the default state; they share the fonts realised and the texts
// laid out). Returns false when the device cannot be painted on or a page's paint function throws.
bool paintPages(QPagedPaintDevice& device, int pageCount, const PagePaintFunction& paint);

// Writes pageCount pages to a PDF file at the given resolution. The file is written beside its
// final name and renamed over it only when complete, so a failure never leaves a half-written
// file nor destroys an earlier one. Returns false on failure; a file that could not be written
// gives its reason in `error` and the system's error number in `errorNumber` (both empty when the
// pages could not be painted).
bool paintToPdf(const std::filesystem::path& path, int pageCount, const PagePaintFunction& paint,
                const QPageSize& pageSize = QPageSize(QPageSize::A4),
                QPageLayout::Orientation orientation = QPageLayout::Portrait, int resolution = 600,
                std::string* error = nullptr, int* errorNumber = nullptr);
// The same for a name Qt gives (converted through the file-name encoding).
bool paintToPdf(const QString& path, int pageCount, const PagePaintFunction& paint,
                const QPageSize& pageSize = QPageSize(QPageSize::A4),
                QPageLayout::Orientation orientation = QPageLayout::Portrait, int resolution = 600);

} // namespace platform
