#include "platform/qt/QtRender.h"

#include "platform/qt/QtPainterDC.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace platform {

QImage paintToImage(int width, int height, const PaintFunction& paint, QColor background)
{
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    {
        QtPainterDC dc(painter);
        paint(dc);
    }
    painter.end();
    return image;
}

bool paintPages(QPagedPaintDevice& device, int pageCount, const PagePaintFunction& paint)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        QtPainterDC dc(painter);
        paint(dc, page);
    }
    return painter.end();
}

bool paintToPdf(const QString& path, int pageCount, const PagePaintFunction& paint, const QPageSize& pageSize,
                QPageLayout::Orientation orientation, int resolution)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(resolution);
        writer.setPageLayout(QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0)));
        painted = paintPages(writer, pageCount, paint);
    }
    if (!painted) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
