#include "platform/qt/QtRender.h"

#include "platform/qt/FileNames.h"

#include "platform/qt/QtPainterDC.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <QHashSeed>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <exception>
#include <mutex>

#include "platform/core/AtomicFile.h"
#include "platform/core/UserMessages.h"

namespace platform {

QImage paintToImage(int width, int height, const PaintFunction& paint, QColor background)
{
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    try {
        QtPainterDC dc(painter);
        paint(dc);
    } catch (const std::exception&) {
        // A picture cut short by a failure is no picture of the page: none is given.
        painter.end();
        return QImage();
    }
    painter.end();
    return image;
}

QImage paintToImageOnOneThread(int width, int height, const PaintFunction& paint, QColor background)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool == nullptr || pool->contains(QThread::currentThread()))
        return paintToImage(width, height, paint, background);
    QImage image;
    std::exception_ptr failure;
    // What the paint says (a text the language file lacks, looked up for the page) is said here once
    // the image is made: a message box opened on the pool's thread would be a window off the window
    // thread, while that thread waits for the image and cannot draw it or take its answer.
    RecordingUserMessages said;
    QSemaphore done;
    const bool started = pool->tryStart([&] {
        {
            const ScopedThreadUserMessages collect(said);
            try {
                image = paintToImage(width, height, paint, background);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        done.release();
    });
    // With every thread of the pool busy the image is painted here, as before.
    if (!started)
        return paintToImage(width, height, paint, background);
    done.acquire();
    for (const UserMessage& message : said.Shown())
        ShowMessage(message);
    if (failure)
        std::rethrow_exception(failure);
    return image;
}

FixedPrintOrder::FixedPrintOrder()
{
    const std::lock_guard<std::mutex> lock(Mutex());
    if (Count()++ == 0) {
        RandomBefore() = QHashSeed::globalSeed() != 0;
        QHashSeed::setDeterministicGlobalSeed();
    }
}

FixedPrintOrder::~FixedPrintOrder()
{
    const std::lock_guard<std::mutex> lock(Mutex());
    if (--Count() == 0 && RandomBefore())
        QHashSeed::resetRandomGlobalSeed();
}

std::mutex& FixedPrintOrder::Mutex()
{
    static std::mutex mutex;
    return mutex;
}

int& FixedPrintOrder::Count()
{
    static int count = 0;
    return count;
}

bool& FixedPrintOrder::RandomBefore()
{
    static bool random = false;
    return random;
}

bool paintPages(QPagedPaintDevice& device, int pageCount, const PagePaintFunction& paint)
{
    const FixedPrintOrder fixedOrder; // from the first font realised to the file's last byte
    QPainter painter;
    if (!painter.begin(&device)) return false;
    QtTextCache texts; // the pages' fonts and texts, realised and laid out once for the document
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        try {
            QtPainterDC dc(painter, texts);
            paint(dc, page);
        } catch (const std::exception&) {
            // A page cut short by a failure is not printed as if whole: the document fails.
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool paintToPdf(const std::filesystem::path& path, int pageCount, const PagePaintFunction& paint,
                const QPageSize& pageSize, QPageLayout::Orientation orientation, int resolution, std::string* error,
                int* errorNumber)
{
    if (error != nullptr)
        error->clear();
    if (errorNumber != nullptr)
        *errorNumber = 0;
    // The document is made in memory and saved through the atomic writer: a failed save keeps the
    // old file, and a link planted under the output's name is replaced, never written through.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(resolution);
        writer.setPageLayout(QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0)));
        painted = paintPages(writer, pageCount, paint);
    }
    buffer.close();
    if (!painted) return false;
    return WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error,
                               LinkRule::Replace, errorNumber);
}

bool paintToPdf(const QString& path, int pageCount, const PagePaintFunction& paint, const QPageSize& pageSize,
                QPageLayout::Orientation orientation, int resolution)
{
    return paintToPdf(PathFromQt(path), pageCount, paint, pageSize, orientation, resolution);
}

} // namespace platform
